#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Textures by full path. PNG files and our ".pvr.ccz" containers (deciphered with the
// key set on TextureContainer) are loaded once and kept until removed.
class TextureCache {
public:
    static TextureCache* getInstance();
    // A PNG file under the writable folder that declares more pixels than this on a side is
    // refused from its header, before any decoding, like an unreadable file (one log line,
    // null).
    static constexpr int WRITABLE_PICTURE_SIDE_LIMIT = 4096;

    // The cached texture for the file, loading it on first use. A missing or unreadable
    // file logs one line and gives null. The cache owns the texture. A name asked for
    // before is found again without touching the file system.
    Texture2D* addImage(const std::string& path);
    // Starts reading and decoding the file on a worker thread, so that a later addImage only
    // takes the pixels (waiting for them if they are not ready yet). Containers use the key
    // in force now. Nothing happens for a cached, already loading or missing file.
    void preloadImage(const std::string& path);
    bool isPreloading(const std::string& path) const;
    // Keeps a made texture under a key (a retained entry, replacing any old one).
    void addTexture(Texture2D* texture, const std::string& key);
    // By the name given to addImage or by full path; null when absent (nothing is loaded).
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Also waits for and drops every preload in flight.
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    Texture2D* adopt(cairo_surface_t* surface, const std::string& fullPath);

    std::unordered_map<std::string, Texture2D*> _textures;
    std::unordered_map<std::string, std::future<cairo_surface_t*>> _preloads;
    RememberedPaths _loadedNames;  // names whose picture loaded
};

}  // namespace engine
