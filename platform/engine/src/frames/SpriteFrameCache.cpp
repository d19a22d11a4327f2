#include "engine/frames/SpriteFrameCache.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

SpriteFrameCache* gInstance = nullptr;

// The numbers of a text such as "{{1,2},{30,40}}", in order; false unless exactly `count`.
bool parseNumbers(const std::string& text, float* numbers, size_t count) {
    size_t found = 0;
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    while (cursor < end) {
        char ch = *cursor;
        if (ch == '{' || ch == '}' || ch == ',' || ch == ' ' || ch == '\t') {
            ++cursor;
            continue;
        }
        if (found == count)
            return false;
        auto [next, error] = std::from_chars(cursor, end, numbers[found]);
        if (error != std::errc())
            return false;
        ++found;
        cursor = next;
    }
    return found == count;
}

const Value* member(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!gInstance)
        gInstance = new SpriteFrameCache();
    return gInstance;
}

void SpriteFrameCache::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

std::string SpriteFrameCache::listKey(const std::string& plistPath) const {
    return FileUtils::getInstance()->fullPathForFilename(plistPath);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath,
                                               const std::string& texturePath) {
    addList(plistPath, texturePath, false);
}

void SpriteFrameCache::addSpriteFramesDecodedOnUse(const std::string& plistPath,
                                                   const std::string& texturePath) {
    addList(plistPath, texturePath, true);
}

void SpriteFrameCache::addList(const std::string& plistPath, const std::string& texturePath,
                               bool deferred) {
    std::string key = listKey(plistPath);
    if (key.empty()) {
        log("SpriteFrameCache: frame list not found: %s", plistPath.c_str());
        return;
    }
    TextureCache* textures = TextureCache::getInstance();
    if (_loadedLists.count(key)) {
        // Pixels let go since the list was read come back on a worker for the screen being made.
        Texture2D* texture = textures->isDecodingAhead() && !texturePath.empty()
                                 ? textures->getTextureForKey(texturePath)
                                 : nullptr;
        if (texture)
            texture->decodeAhead();
        return;
    }
    Value root = PropertyList::readFile(key);  // a damaged list logs its own line
    const ValueMap& list = root.asValueMap();
    if (list.empty())
        return;
    const Value* frames = member(list, "frames");
    if (!frames || frames->getType() != Value::Type::MAP) {
        log("SpriteFrameCache: %s has no \"frames\"", plistPath.c_str());
        return;
    }
    std::string textureFile = texturePath;
    if (textureFile.empty()) {
        const Value* metadata = member(list, "metadata");
        const Value* name = metadata ? member(metadata->asValueMap(), "textureFileName") : nullptr;
        if (!name || name->asString().empty()) {
            log("SpriteFrameCache: %s names no texture", plistPath.c_str());
            return;
        }
        textureFile = folderOf(key) + name->asString();
    }
    Texture2D* texture =
        deferred ? textures->addImageDeferred(textureFile) : textures->addImage(textureFile);
    if (!texture)
        return;  // the texture cache has logged why
    addFramesOfList(key, frames->asValueMap(), texture);
    _loadedLists.insert(key);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    addSpriteFramesWithFile(plistPath, std::string());
}

void SpriteFrameCache::addFramesOfList(const std::string& listKey, const ValueMap& frames,
                                       Texture2D* texture) {
    for (const auto& [name, value] : frames) {
        const ValueMap& entry = value.asValueMap();
        const Value* frameText = member(entry, "frame");
        float rect[4];
        if (!frameText || !parseNumbers(frameText->asString(), rect, 4)) {
            log("SpriteFrameCache: frame %s in %s has no readable \"frame\"", name.c_str(),
                listKey.c_str());
            continue;
        }
        const Value* rotated = member(entry, "rotated");
        if (rotated && rotated->asBool()) {
            log("SpriteFrameCache: rotated frame %s in %s is not supported", name.c_str(),
                listKey.c_str());
            continue;
        }
        float offset[2] = {0, 0};
        const Value* offsetText = member(entry, "offset");
        if (offsetText)
            parseNumbers(offsetText->asString(), offset, 2);
        float original[2] = {rect[2], rect[3]};
        const Value* sizeText = member(entry, "sourceSize");
        if (sizeText && !parseNumbers(sizeText->asString(), original, 2)) {
            original[0] = rect[2];
            original[1] = rect[3];
        }
        SpriteFrame* frame =
            SpriteFrame::create(texture, Rect(rect[0], rect[1], rect[2], rect[3]),
                                Vec2(offset[0], offset[1]), Size(original[0], original[1]));
        put(name, frame, listKey);
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    std::string key = listKey(plistPath);
    return !key.empty() && _loadedLists.count(key) > 0;
}

void SpriteFrameCache::put(const std::string& name, SpriteFrame* frame, const std::string& list) {
    frame->retain();
    auto found = _frames.find(name);
    if (found != _frames.end()) {
        found->second.frame->release();
        found->second = Entry{frame, list};
    } else {
        _frames.emplace(name, Entry{frame, list});
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: null frame for %s not added", name.c_str());
        return;
    }
    put(name, frame, std::string());
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = _frames.find(name);
    if (found == _frames.end())
        return;
    found->second.frame->release();
    _frames.erase(found);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    std::string key = listKey(plistPath);
    if (key.empty())
        return;
    for (auto it = _frames.begin(); it != _frames.end();) {
        if (it->second.list == key) {
            it->second.frame->release();
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
    _loadedLists.erase(key);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, entry] : _frames)
        entry.frame->release();
    _frames.clear();
    _loadedLists.clear();
}

}  // namespace engine
