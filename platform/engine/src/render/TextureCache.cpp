/*
 * Maps full paths and caller-chosen keys to textures, holding one reference for each entry. A
 * request resolves its name, then returns the cached texture, makes one that knows only its size
 * and decodes later, takes over a finished preload, or loads the file on the spot. Worker threads
 * only read and decode; the maps are changed by the calling methods. Memory is regained by
 * comparing each texture's last use with the current one, so startNewUse() has to be called
 * between screens for the release to find anything stale.
 */
#include "engine/render/TextureCache.h"

#include <cairo.h>
#include <malloc.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureContainer.h"

namespace engine {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length test comes first, because the subtraction would wrap around for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Pictures in the writable folder come from the player's device and from restored backups:
// one that declares more pixels than this a side is refused before it is decoded.
bool isUnderWritableFolder(const std::string& fullPath) {
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    // An empty folder name would be a prefix of every path, so it is ruled out first.
    return !writable.empty() && fullPath.compare(0, writable.size(), writable) == 0;
}

bool declaresTooManyPixels(const std::vector<uint8_t>& bytes, const std::string& fullPath) {
    uint32_t width = 0;
    uint32_t height = 0;
    if (!png::declaredSize(bytes.data(), bytes.size(), &width, &height) ||
        (width <= TextureCache::WRITABLE_PICTURE_SIDE_LIMIT &&
         height <= TextureCache::WRITABLE_PICTURE_SIDE_LIMIT)) {
        return false;
    }
    log("TextureCache: the picture declares %u x %u pixels, more than %d a side; not decoded: "
        "%s",
        width, height, TextureCache::WRITABLE_PICTURE_SIDE_LIMIT, fullPath.c_str());
    return true;
}

// Reads and decodes one file: a new surface, or null after one log line. Touches no shared
// state, so it runs on worker threads too.
cairo_surface_t* loadSurface(const std::string& fullPath, const TextureContainer::Key& key,
                             bool limitPixels) {
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.empty()) {
        log("TextureCache: cannot read image file: %s", fullPath.c_str());
        return nullptr;
    }
    if (limitPixels && declaresTooManyPixels(bytes, fullPath)) {
        return nullptr;
    }
    // The content counts as well as the name, so a container stored under another extension is
    // still decoded as one.
    if (endsWith(fullPath, ".ccz") || TextureContainer::looksLikeContainer(bytes)) {
        // decode names the file in its own log line.
        return TextureContainer::decode(bytes, key, fullPath);
    }
    cairo_surface_t* surface = png::decode(bytes.data(), bytes.size());
    if (!surface) {
        log("TextureCache: not a readable PNG image: %s", fullPath.c_str());
    }
    return surface;
}

// Path, key and limit are copied when the decoder is made. It can thus run later on any thread,
// and a key set afterwards does not affect textures that already exist.
Texture2D::Decoder decoderFor(const std::string& fullPath) {
    return [fullPath, key = TextureContainer::getKey(), limit = isUnderWritableFolder(fullPath)] {
        return loadSurface(fullPath, key, limit);
    };
}

// The size a container or PNG file declares in its first bytes, without reading the rest;
// false when they are neither.
bool declaredSizeOfFile(const std::string& fullPath, int* width, int* height, bool* container) {
    std::vector<uint8_t> head(TextureContainer::HEADER_SIZE + 8);
    std::ifstream in(fullPath, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    // A file shorter than the buffer, or one that cannot be opened, leaves only the bytes really
    // read, so the parsers never see the zero filling as file content.
    head.resize(size_t(in.gcount()));
    uint32_t w = 0;
    uint32_t h = 0;
    *container = TextureContainer::declaredSize(head, &w, &h);
    if (!*container && !png::declaredSize(head.data(), head.size(), &w, &h)) {
        return false;
    }
    // Zero or oversized dimensions are turned down here, before the conversion to int; the callers
    // then fall back to loading the file whole.
    if (w == 0 || h == 0 || w > uint32_t(TextureCache::DEFERRED_SIDE_LIMIT) ||
        h > uint32_t(TextureCache::DEFERRED_SIDE_LIMIT)) {
        return false;
    }
    *width = int(w);
    *height = int(h);
    return true;
}

}  // namespace

// The allocator setting below applies to the whole process, from the first getInstance() call on.
TextureCache::TextureCache() {
#ifdef M_MMAP_THRESHOLD
    // Pictures are large and come and go with the screens. glibc raises its threshold for
    // mapping a block of its own to the size of each one freed, after which pictures (those
    // decoded on workers too, in their threads' heaps) stay in heaps that keep the memory
    // once they are let go; a fixed threshold keeps each picture in a mapping of its own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

TextureCache* TextureCache::getInstance() {
    // Never deleted, so the cache outlives static objects that may still use it while the program
    // exits.
    static TextureCache* instance = new TextureCache();
    return instance;
}

// An empty result means that no file was found; callers test for it before using the key.
std::string TextureCache::keyFor(const std::string& path) const {
    if (path.empty()) {
        return path;
    }
    return FileUtils::getInstance()->fullPathForFilename(path);
}

// Returns a texture owned by the cache, or null after a log line. Callers that keep it past its
// removal from the cache must retain it.
Texture2D* TextureCache::addImage(const std::string& path) {
    if (const std::string* remembered = _loadedNames.find(path)) {
        // A remembered name skips the file lookup, but its texture may have been released since.
        // In that case the search goes on below as for a new name.
        auto found = _textures.find(*remembered);
        if (found != _textures.end()) {
            return ready(found->second);
        }
    }

    std::string fullPath = keyFor(path);
    if (fullPath.empty()) {
        log("TextureCache: image file not found: %s", path.c_str());
        return nullptr;
    }
    auto found = _textures.find(fullPath);
    if (found != _textures.end()) {
        _loadedNames.remember(path, fullPath);
        return ready(found->second);
    }

    // Only the header is read for these files, and the pixels follow on first use. A running
    // preload is left to be collected below, as its work would otherwise be wasted; writable
    // pictures are loaded whole so that their limit is checked now.
    if (!_preloads.count(fullPath) && !isUnderWritableFolder(fullPath) &&
        !endsWith(fullPath, ".ccz")) {
        if (Texture2D* texture = makeDeferred(fullPath, false)) {
            _loadedNames.remember(path, fullPath);
            return texture;
        }
    }
    cairo_surface_t* surface = nullptr;
    auto preload = _preloads.find(fullPath);
    if (preload != _preloads.end()) {
        // Waits if the worker is not done, and takes over its reference. The entry goes even after
        // a failure, so the next request reads the file again.
        surface = preload->second.get();
        _preloads.erase(preload);
    } else {
        surface =
            loadSurface(fullPath, TextureContainer::getKey(), isUnderWritableFolder(fullPath));
    }
    // Accepts null, for which loadSurface has already logged the reason.
    Texture2D* texture = adopt(surface, fullPath);
    if (texture) {
        _loadedNames.remember(path, fullPath);
    }
    return texture;
}

Texture2D* TextureCache::ready(Texture2D* texture) const {
    if (_decodeAhead) {
        texture->decodeAhead();  // pixels let go since, back for the screen being made
    }
    return texture;
}

// Like addImage, but containers are deferred too. Whatever cannot be deferred goes through
// addImage, so callers get the same result and the same log lines.
Texture2D* TextureCache::addImageDeferred(const std::string& path) {
    std::string fullPath = keyFor(path);
    if (fullPath.empty() || _textures.count(fullPath) || _preloads.count(fullPath) ||
        isUnderWritableFolder(fullPath)) {
        // Found, on its way, or to be checked whole now: the ordinary way says which.
        return addImage(path);
    }
    Texture2D* texture = makeDeferred(fullPath, true);
    if (!texture) {
        return addImage(path);
    }
    _loadedNames.remember(path, fullPath);
    return texture;
}

// Null means that the header gave no usable size, or that it is a container and those were not
// asked for. Nothing has been stored then, and the caller can load the file in full.
Texture2D* TextureCache::makeDeferred(const std::string& fullPath, bool containers) {
    int width = 0;
    int height = 0;
    bool container = false;
    if (!declaredSizeOfFile(fullPath, &width, &height, &container) || (container && !containers)) {
        return nullptr;
    }
    Texture2D* texture = Texture2D::createDeferred(width, height, decoderFor(fullPath));
    if (!texture) {
        return nullptr;
    }
    // Stored before any decoding; from here on other requests for the path find this same texture.
    keep(texture, fullPath);
    if (_decodeAhead) {
        texture->decodeAhead();
    }
    return texture;
}

// Takes over the caller's reference to the surface, whatever the outcome.
Texture2D* TextureCache::adopt(cairo_surface_t* surface, const std::string& fullPath) {
    if (!surface) {
        return nullptr;
    }
    // The player's pictures may be replaced under the same name: those are never decoded
    // again, only dropped whole once unused.
    Texture2D* texture = isUnderWritableFolder(fullPath)
                             ? Texture2D::createWithSurface(surface)
                             : Texture2D::createWithSurface(surface, decoderFor(fullPath));
    cairo_surface_destroy(surface);
    if (!texture) {
        log("TextureCache: not a readable image: %s", fullPath.c_str());
        return nullptr;
    }
    keep(texture, fullPath);
    return texture;
}

// The path must not be in the map yet: the assignment would overwrite an older pointer without
// releasing it. Callers look the path up first.
void TextureCache::keep(Texture2D* texture, const std::string& fullPath) {
    texture->setPath(fullPath);
    // Creation hands out an autoreleased object, so this reference is what keeps it alive between
    // frames.
    texture->retain();
    _textures[fullPath] = texture;
}

// Exempts the pictures touched in the current use from releaseUnusedPictures(). Pins add up over
// calls and are lifted only by removeAllTextures().
void TextureCache::pinUsedPictures() {
    const uint64_t use = Texture2D::currentUse();
    for (auto& [path, texture] : _textures) {
        if (texture->getLastUse() == use) {
            _pinned.insert(path);
        }
    }
}

std::vector<std::string> TextureCache::getUsedPictures() const {
    const uint64_t use = Texture2D::currentUse();
    std::vector<std::string> used;
    for (const auto& [path, texture] : _textures) {
        // A texture added under a made-up key has a path that differs from it, and such a key
        // could not be loaded from a file later.
        if (texture->getLastUse() == use && texture->getPath() == path) {
            used.push_back(path);
        }
    }
    return used;
}

// Takes keys as getUsedPictures() returns them. Those no longer in the cache are skipped, not
// loaded.
void TextureCache::decodeAhead(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        auto found = _textures.find(key);
        if (found != _textures.end()) {
            found->second->decodeAhead();
        }
    }
}

// Frees memory in two degrees. A picture that only the cache holds is removed whole, whatever its
// last use; one still held elsewhere but not touched in the current use loses just its pixels. The
// result counts both kinds.
size_t TextureCache::releaseUnusedPictures() {
    const uint64_t use = Texture2D::currentUse();
    size_t released = 0;
    for (auto it = _textures.begin(); it != _textures.end();) {
        Texture2D* texture = it->second;
        if (_pinned.count(it->first) || texture->getPath() != it->first) {
            // Releasing these could lose them, as a made texture has no file under its key to come
            // back from.
            ++it;  // kept for good, or a made texture kept under a key
        } else if (texture->getReferenceCount() == 1) {
            texture->release();
            it = _textures.erase(it);
            ++released;
        } else {
            // The holders' pointers stay valid, and the pixels are decoded again when next needed.
            // releasePixels() returns false for textures without a decoder, which are then not
            // counted.
            if (texture->getLastUse() != use && texture->releasePixels()) {
                ++released;
            }
            ++it;
        }
    }
    return released;
}

// Counts four bytes a pixel, so a decoded 1024 x 1024 picture adds 4194304. Row padding and the
// derived copies are not included.
size_t TextureCache::getDecodedBytes() const {
    size_t bytes = 0;
    for (const auto& entry : _textures) {
        if (entry.second->hasPixels()) {
            bytes +=
                size_t(entry.second->getPixelsWide()) * size_t(entry.second->getPixelsHigh()) * 4;
        }
    }
    return bytes;
}

size_t TextureCache::getDecodedTextureCount() const {
    size_t decoded = 0;
    for (const auto& entry : _textures) {
        decoded += entry.second->hasPixels() ? 1 : 0;
    }
    return decoded;
}

// Starts loading on a worker thread and returns at once. addImage() collects the result later, so
// a preload never asked for keeps its surface until removeAllTextures(). An unknown file is
// ignored without a log line.
void TextureCache::preloadImage(const std::string& path) {
    std::string fullPath = keyFor(path);
    auto cached = fullPath.empty() ? _textures.end() : _textures.find(fullPath);
    if (cached != _textures.end()) {
        cached->second->decodeAhead();  // its pixels were let go, or never decoded
        return;
    }
    if (fullPath.empty() || _preloads.count(fullPath)) {
        return;
    }
    // The key and the folder test are evaluated here, on the calling thread, and copied into the
    // task.
    _preloads.emplace(
        fullPath, std::async(std::launch::async, loadSurface, fullPath, TextureContainer::getKey(),
                             isUnderWritableFolder(fullPath)));
}

// Stays true after the worker has finished, until addImage() or removeAllTextures() takes the
// entry out.
bool TextureCache::isPreloading(const std::string& path) const {
    std::string fullPath = keyFor(path);
    return !fullPath.empty() && _preloads.count(fullPath) > 0;
}

// The cache takes its own reference, and a texture already under the key is replaced. The path is
// left as it is, which is how releaseUnusedPictures() tells made textures apart.
void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) {
        return;
    }
    // Retained before the old one is released: if both are the same object, the count cannot drop
    // to zero in between.
    texture->retain();
    auto found = _textures.find(key);
    if (found != _textures.end()) {
        found->second->release();
        found->second = texture;
    } else {
        _textures[key] = texture;
    }
}

// Never loads anything. The key is tried as given, for made textures and full paths, and then as a
// file name to resolve. The result is borrowed.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = _textures.find(key);
    if (found != _textures.end()) {
        return found->second;
    }
    std::string fullPath = keyFor(key);
    found = fullPath.empty() ? _textures.end() : _textures.find(fullPath);
    return found != _textures.end() ? found->second : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) {
        return;
    }
    // The search does not stop at the first match, since one texture can stand under several keys,
    // each with its own reference.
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
        // Not a stored key as written, so it may be a short file name whose full path is stored.
        std::string fullPath = keyFor(key);
        if (fullPath.empty()) {
            return;
        }
        found = _textures.find(fullPath);
        if (found == _textures.end()) {
            return;
        }
    }
    found->second->release();
    _textures.erase(found);
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) {
        entry.second->release();
    }
    _textures.clear();
    for (auto& entry : _preloads) {
        // Waits for each worker still running and frees its picture, which nobody else owns.
        // Clearing the map alone would leak those surfaces.
        if (cairo_surface_t* surface = entry.second.get()) {
            cairo_surface_destroy(surface);
        }
    }
    _preloads.clear();
    _loadedNames.clear();
    _pinned.clear();
}

}  // namespace engine
