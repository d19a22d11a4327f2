#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Textures by full path. PNG files and our ".pvr.ccz" containers (deciphered with the
// key set on TextureContainer) are loaded once and kept until removed; their pixels may be
// let go in between (releaseUnusedPictures) and are then decoded again when next used.
class TextureCache {
public:
    static TextureCache* getInstance();
    // A PNG file under the writable folder that declares more pixels than this on a side is
    // refused from its header, before any decoding, like an unreadable file (one log line,
    // null).
    static constexpr int WRITABLE_PICTURE_SIDE_LIMIT = 4096;

    // The cached texture for the file, loading it on first use. A missing or unreadable
    // file logs one line and gives null. The cache owns the texture. A name asked for
    // before is found again without touching the file system. A PNG file of the resources
    // whose header reads gives at once a texture of its size whose pixels are decoded when
    // first used (on a worker at once while decode-ahead is on, or by preloadImage); a body
    // that fails to decode then leaves them transparent, after one log line.
    Texture2D* addImage(const std::string& path);
    // As addImage, and a container of the resources is deferred in the same way (a wrong
    // key then shows only at the first use).
    Texture2D* addImageDeferred(const std::string& path);
    // While on, the pixels of deferred textures made start decoding on worker threads at
    // once (a screen built for the fade that follows).
    void setDecodeAhead(bool on) { _decodeAhead = on; }
    bool isDecodingAhead() const { return _decodeAhead; }
    // Larger sides are loaded whole at once by addImageDeferred.
    static constexpr int DEFERRED_SIDE_LIMIT = 32767;
    // Starts reading and decoding the file on a worker thread, so that a later addImage only
    // takes the pixels (waiting for them if they are not ready yet). Containers use the key
    // in force now. A cached texture whose pixels are not held decodes them on a worker;
    // nothing happens for one that holds them, an already loading or a missing file.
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
    // Textures whose pixels are held now, and those pixels' bytes.
    size_t getDecodedTextureCount() const;
    size_t getDecodedBytes() const;

    // Keeps for good every texture used in the current use count (Texture2D::currentUse).
    void pinUsedPictures();
    // The keys of the file textures used in the current use count.
    std::vector<std::string> getUsedPictures() const;
    // Starts decoding on workers the pixels the cached textures under these keys let go;
    // keys no longer cached are skipped (nothing is loaded anew).
    void decodeAhead(const std::vector<std::string>& keys);
    // Lets go of the file textures that nothing but the cache holds and of the pixels of the
    // others unused in the current use count; pinned textures and made ones stay. Their
    // pixels are decoded again when next used. The number let go.
    size_t releaseUnusedPictures();

private:
    TextureCache();
    std::string keyFor(const std::string& path) const;
    Texture2D* adopt(cairo_surface_t* surface, const std::string& fullPath);
    void keep(Texture2D* texture, const std::string& fullPath);
    Texture2D* ready(Texture2D* texture) const;
    // A deferred texture of a resource whose header reads (containers only when asked), kept
    // in the cache; null when the header does not read.
    Texture2D* makeDeferred(const std::string& fullPath, bool containers);

    std::unordered_map<std::string, Texture2D*> _textures;
    std::unordered_map<std::string, std::future<cairo_surface_t*>> _preloads;
    RememberedPaths _loadedNames;  // names whose picture loaded
    std::unordered_set<std::string> _pinned;
    bool _decodeAhead = false;
};

}  // namespace engine
