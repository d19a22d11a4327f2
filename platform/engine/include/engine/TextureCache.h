#pragma once

#include <string>
#include <unordered_map>

#include "engine/Texture2D.h"

namespace engine {

// Textures by full path. PNG files and our ".pvr.ccz" containers (deciphered with the
// key set on TextureContainer) are loaded once and kept until removed.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture for the file, loading it on first use. A missing or unreadable
    // file logs one line and gives null. The cache owns the texture.
    Texture2D* addImage(const std::string& path);
    // Keeps a made texture under a key (a retained entry, replacing any old one).
    void addTexture(Texture2D* texture, const std::string& key);
    // By the name given to addImage or by full path; null when absent (nothing is loaded).
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    std::unordered_map<std::string, Texture2D*> _textures;
};

}  // namespace engine
