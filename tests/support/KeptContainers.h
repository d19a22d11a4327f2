#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

// The build's texture containers (".pvr.ccz": the sheets, backgrounds and rooms), deciphered
// once per process. Each costs XXTEA, zlib and a PNG decode, and every test starts on an
// empty texture cache: keep() takes from the cache the containers the test loaded, restore()
// puts every kept one back under the path the current resource root gives it, wherever that
// path leads to the build's own file (a test's own pictures are always read).
class KeptContainers {
public:
    static void keep() {
        const std::string root = engine::FileUtils::getInstance()->getResourceRoot();
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        for (const std::string& name : names()) {
            if (kept().count(name))
                continue;
            const std::string path = root + name;
            engine::Texture2D* texture = cache->getTextureForKey(path);
            if (texture && isBuilt(path, name))
                kept().emplace(name, texture);
        }
    }

    static void restore() {
        const std::string root = engine::FileUtils::getInstance()->getResourceRoot();
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        for (const auto& [name, texture] : kept()) {
            const std::string path = root + name;
            if (!isBuilt(path, name))
                continue;
            texture->setPath(path);
            cache->addTexture(texture.get(), path);
        }
    }

private:
    static std::string builtRoot() {
#ifdef SPRIG_RESOURCES_DIR
        return std::string(SPRIG_RESOURCES_DIR) + "/";
#else
        return std::string();
#endif
    }

    // By name below the build's resources. Never destroyed: textures must not outlive the
    // engine's own statics at exit.
    static std::map<std::string, engine::RefPtr<engine::Texture2D>>& kept() {
        static auto* textures = new std::map<std::string, engine::RefPtr<engine::Texture2D>>();
        return *textures;
    }

    static const std::vector<std::string>& names() {
        static const std::vector<std::string> found = [] {
            namespace fs = std::filesystem;
            std::vector<std::string> containers;
            const std::string root = builtRoot();
            std::error_code error;
            if (root.empty() || !fs::is_directory(root, error))
                return containers;
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, error)) {
                const std::string path = entry.path().string();
                const std::string suffix = ".pvr.ccz";
                if (path.size() > suffix.size() &&
                    path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    containers.push_back(path.substr(root.size()));
                }
            }
            return containers;
        }();
        return found;
    }

    static bool isBuilt(const std::string& path, const std::string& name) {
        std::error_code error;
        return std::filesystem::equivalent(path, builtRoot() + name, error);
    }
};
