/*
 * Puts the engine's process-wide singletons and static settings back to a known state, so that one
 * test does not see what another left behind. The first call takes a snapshot of the configurable
 * values, and that call and later ones write the snapshot back. Time, random seed and locale come
 * from the caller's state instead, so anything a test configures itself has to be set after the
 * reset.
 */
#include "engine/testing/EngineReset.h"

#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Device.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/documents/DocumentLoader.h"
#include "engine/files/FileUtils.h"
#include "engine/frames/Animation.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/input/TextInput.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

namespace {

// What the first reset of the process finds, before any test has set anything.
struct Defaults {
    std::string resourceRoot;
    std::vector<std::string> searchPaths;
    std::string caFile;
    // The zeros here are placeholders that ofThisProcess() overwrites with the live values.
    int connectTimeout = 0;
    int readTimeout = 0;
    size_t derivedCacheBudget = 0;
    TextureContainer::Key textureKey{};  // all zero: no key set yet

    static Defaults ofThisProcess() {
        Defaults defaults;
        FileUtils* files = FileUtils::getInstance();
        defaults.resourceRoot = files->getResourceRoot();
        defaults.searchPaths = files->getSearchPaths();
        HttpClient* client = HttpClient::getInstance();
        defaults.caFile = client->getSSLVerification();
        defaults.connectTimeout = client->getTimeoutForConnect();
        defaults.readTimeout = client->getTimeoutForRead();
        defaults.derivedCacheBudget = Texture2D::getDerivedCacheBudget();
        defaults.textureKey = TextureContainer::getKey();
        return defaults;
    }
};

}  // namespace

void resetForTests(const TestResetState& state) {
    // A function-local static is initialised once, on the first call, and must stay ahead of the
    // setters below. If the connect timeout is 30 at that moment and a test changes it to 5, the
    // next reset puts back 30; a value changed before the first call becomes the baseline instead.
    static const Defaults defaults = Defaults::ofThisProcess();
    Director::getInstance()->reset();
    TextInput& input = TextInput::getInstance();
    input.detachAll();
    input.setFocusListener(nullptr);
    AudioEngine::getInstance()->reset();
    DocumentLoader::destroyInstance();
    SpriteFrameCache::destroyInstance();
    AnimationCache::destroyInstance();
    TextureCache* textures = TextureCache::getInstance();
    textures->removeAllTextures();
    // The cache instance is kept and only emptied, so this flag needs its own reset.
    textures->setDecodeAhead(false);  // a test may end in the middle of a screen's fade
    Texture2D::setDerivedCacheBudget(defaults.derivedCacheBudget);
    TextureContainer::setKey(defaults.textureKey);
    SettingsStore::getInstance()->close();
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(defaults.resourceRoot);
    files->setSearchPaths(defaults.searchPaths);
    files->setWritablePath("");  // the per-user folder, chosen on first use
    HttpClient* client = HttpClient::getInstance();
    client->setSSLVerification(defaults.caFile);
    client->setTimeoutForConnect(defaults.connectTimeout);
    client->setTimeoutForRead(defaults.readTimeout);
    lifecycle::clearEndRequest();
    // Drops a sink installed by an earlier test; one that captures log output must install its own
    // afterwards.
    setLogSink(nullptr);
    Clock& clock = Clock::getInstance();
    clock.setMode(Clock::Mode::VIRTUAL);
    clock.setVirtualSeconds(state.unixSeconds);
    // Reseeding on each call keeps a test's random sequence independent of how many numbers
    // earlier tests drew.
    Random::seed(state.seed);
    Device::setLocaleText(state.localeText);
}

}  // namespace engine
