#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// Mono samples at SAMPLE_RATE as an Ogg Vorbis file's bytes. The same samples give the same
// bytes: the stream's serial number is the one given and nothing else varies (no time stamps,
// no comments but the library's vendor string).
std::string encodeVorbis(const std::vector<float>& samples, uint32_t serialNumber,
                         float quality = 0.4f);

// The same, turned down until its decoded peaks stay below full scale: the encoder's ripple
// can lift a transient above its source.
std::string encodeVorbisUnclipped(std::vector<float> samples, uint32_t serialNumber);

// A decoded Ogg Vorbis file: every channel's samples interleaved.
struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;
};

// Decodes a file or its bytes; false (and a reason) when they are not readable Ogg Vorbis.
bool decodeVorbis(const std::string& path, Decoded* decoded, std::string* error);
bool decodeVorbisBytes(const std::string& bytes, Decoded* decoded, std::string* error);

}  // namespace soundgen
