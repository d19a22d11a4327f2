/*
 * Loads PNG textures once and returns the same object for later requests. addImage() resolves the
 * name, looks it up, and only on a miss reads, unpacks and decodes the file. Its entries are keyed
 * by full path, while addTexture() uses the caller's key as it stands, so lookup and removal by
 * key try the raw key first and then the resolved path. The cache holds one reference per entry
 * and gives it up on removal, so a texture retained elsewhere lives on.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TextureContainer.h"

namespace engine {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length check comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    // Created on the first call and not deleted, so it stays usable while static objects are
    // destroyed at exit.
    static TextureCache* instance = new TextureCache();
    return instance;
}

std::string TextureCache::keyFor(const std::string& path) const {
    // An empty name skips the file lookup; callers take an empty key to mean "not found".
    if (path.empty()) {
        return path;
    }
    return FileUtils::getInstance()->fullPathForFilename(path);
}

// Returns a pointer the cache owns; a caller that needs it beyond a removal must retain it.
// Failures are not stored, so the next request tries the file again.
Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = keyFor(path);
    if (fullPath.empty()) {
        log("TextureCache: image file not found: %s", path.c_str());
        return nullptr;
    }
    // Searching by resolved path lets different names for one file share a texture.
    auto found = _textures.find(fullPath);
    if (found != _textures.end()) {
        return found->second;
    }

    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.empty()) {
        log("TextureCache: cannot read image file: %s", fullPath.c_str());
        return nullptr;
    }
    // Either sign is enough: the content check finds containers under other names, and a .ccz file
    // goes to decode() even if its content does not look like one.
    if (endsWith(fullPath, ".ccz") || TextureContainer::looksLikeContainer(bytes)) {
        // decode names the file in its own log line.
        bytes = TextureContainer::decode(bytes, TextureContainer::getKey(), fullPath);
        if (bytes.empty()) {
            return nullptr;
        }
    }
    Texture2D* texture = Texture2D::createWithPngData(bytes.data(), bytes.size());
    if (!texture) {
        log("TextureCache: not a readable PNG image: %s", fullPath.c_str());
        return nullptr;
    }
    texture->setPath(fullPath);
    texture->retain();
    _textures[fullPath] = texture;
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) {
        return;
    }
    // Retained before the old entry is released: when the same texture is added again under its
    // key, the release could otherwise drop the last reference.
    texture->retain();
    auto found = _textures.find(key);
    if (found != _textures.end()) {
        found->second->release();
        found->second = texture;
    } else {
        _textures[key] = texture;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = _textures.find(key);
    if (found != _textures.end()) {
        return found->second;
    }
    std::string fullPath = keyFor(key);
    // An unresolvable name ends as not found; this lookup does not load anything.
    found = fullPath.empty() ? _textures.end() : _textures.find(fullPath);
    return found != _textures.end() ? found->second : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) {
        return;
    }
    // One texture may be stored under several keys, each with its own reference, so the search
    // goes on after a match. erase() supplies the next valid iterator.
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = _textures.find(key);
    if (found == _textures.end()) {
        std::string fullPath = keyFor(key);
        if (fullPath.empty()) {
            return;
        }
        found = _textures.find(fullPath);
        if (found == _textures.end()) {
            return;
        }
    }
    // Released through the iterator, so this has to happen before the entry is erased.
    found->second->release();
    _textures.erase(found);
}

void TextureCache::removeAllTextures() {
    // The map holds plain pointers, so clearing it alone would not give the references back.
    for (auto& entry : _textures) {
        entry.second->release();
    }
    _textures.clear();
}

}  // namespace engine
