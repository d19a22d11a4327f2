/*
 * Encodes mono samples to an Ogg Vorbis stream in memory and decodes such streams back to floats.
 * Encoding goes through the library in stages, from analysis blocks to packets to pages, and the
 * pages are appended to one string. The clipping check uses both directions: it encodes, decodes
 * the result, measures the peak and, if that is too high, scales the source and starts again.
 * Decoding reads the string through callbacks that act like a file, so a file on disk is first
 * loaded whole.
 */
#include "Vorbis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include "Description.h"

namespace soundgen {
namespace {

constexpr int FEED_SAMPLES = 4096;
constexpr float DECODED_CEILING = 0.95f;
// At most four turn-downs, so five encodings; the last is returned whatever its peak.
constexpr int CEILING_ROUNDS = 4;

// A file's bytes held in memory, read through the decoder's callbacks.
struct MemoryFile {
    // Borrowed: the string must outlive the reader. The position stays between 0 and its size.
    const std::string* bytes;
    size_t position;
};

size_t readMemory(void* into, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    const size_t wanted = size * count;
    const size_t left = file->bytes->size() - file->position;
    // Like fread, this delivers whole items only: with size 4, count 10 and 30 bytes left, 28 are
    // copied and 7 is returned. A size of 0 gives 0 without a division by it.
    const size_t taken = std::min(wanted, left) / (size ? size : 1) * size;
    std::memcpy(into, file->bytes->data() + file->position, taken);
    file->position += taken;
    return size ? taken / size : 0;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->position)
                                                  : static_cast<ogg_int64_t>(file->bytes->size());
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target, as the library seeks there to learn the length. A refused
    // seek leaves the position alone.
    if (target < 0 || target > static_cast<ogg_int64_t>(file->bytes->size()))
        return -1;
    file->position = static_cast<size_t>(target);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->position);
}

// No close callback: the bytes belong to the caller.
const ov_callbacks MEMORY_CALLBACKS = {readMemory, seekMemory, nullptr, tellMemory};

void appendPage(const ogg_page& page, std::string* out) {
    out->append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out->append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string encodeVorbis(const std::vector<float>& samples, uint32_t serialNumber, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, SAMPLE_RATE, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serialNumber));

    std::string out;
    ogg_page page;
    ogg_packet header, commentHeader, codeHeader;
    // A decoder needs these three packets first and in this order.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The audio starts on a page of its own, as players expect.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(page, &out);

    size_t fed = 0;
    bool ended = false;
    while (!ended) {
        // A count of 0 means that all has been fed; telling the library so marks the end of the
        // stream and releases its last blocks. Empty input gets here on the first turn.
        const size_t count = std::min<size_t>(FEED_SAMPLES, samples.size() - fed);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy(samples.begin() + static_cast<long>(fed),
                      samples.begin() + static_cast<long>(fed + count), buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            fed += count;
        }
        // One feed may complete no block or several, so whatever is ready is drained before more
        // is fed.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (!ended && ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page, &out);
                    ended = ogg_page_eos(&page) != 0;
                }
            }
        }
        // Packets too few to fill a page may still be waiting, and flushing writes them out.
        // Setting ended afterwards stops the loop even if no page carried the end mark.
        if (count == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) {
                appendPage(page, &out);
                ended = ogg_page_eos(&page) != 0;
            }
            ended = true;
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::string encodeVorbisUnclipped(std::vector<float> samples, uint32_t serialNumber) {
    for (int round = 0;; ++round) {
        std::string bytes = encodeVorbis(samples, serialNumber);
        Decoded decoded;
        std::string error;
        if (!decodeVorbisBytes(bytes, &decoded, &error))
            throw std::runtime_error("the encoded sound does not decode: " + error);
        float peak = 0;
        for (float v : decoded.samples)
            peak = std::max(peak, std::fabs(v));
        // Silence has a peak of 0 and returns here, before the division.
        if (peak <= DECODED_CEILING || round == CEILING_ROUNDS)
            return bytes;
        // Aims 3 % under the ceiling, as the ripple can change with each encoding: a peak of 1.05
        // gives a factor of 0.9215 / 1.05, about 0.88. The source is scaled, not the decoded copy,
        // so coding losses do not add up.
        for (float& v : samples)
            v *= DECODED_CEILING * 0.97f / peak;
    }
}

bool decodeVorbisBytes(const std::string& bytes, Decoded* decoded, std::string* error) {
    MemoryFile memory{&bytes, 0};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, MEMORY_CALLBACKS) != 0) {
        *error = "not an Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    decoded->channels = info->channels;
    decoded->rate = info->rate;
    decoded->samples.clear();
    int section = 0;
    while (true) {
        float** channels = nullptr;
        const long frames = ov_read_float(&file, &channels, FEED_SAMPLES, &section);
        if (frames == 0)
            break;
        // Frames decoded before the fault stay in decoded.
        if (frames < 0) {
            *error = "a damaged stream";
            ov_clear(&file);
            return false;
        }
        for (long i = 0; i < frames; ++i) {
            // Counting from 0, frame 3 of a stereo stream lands at indexes 6 and 7.
            for (int c = 0; c < decoded->channels; ++c)
                decoded->samples.push_back(channels[c][i]);
        }
    }
    ov_clear(&file);
    return true;
}

bool decodeVorbis(const std::string& path, Decoded* decoded, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + " cannot be read";
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!decodeVorbisBytes(bytes, decoded, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace soundgen
