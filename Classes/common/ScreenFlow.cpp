#include "common/ScreenFlow.h"

#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Helper.h"

#include "kz/GameData.h"
#include "kz/Localization.h"

namespace ScreenFlow {

namespace {

std::map<SceneID, SceneFactory>& factories() {
    static std::map<SceneID, SceneFactory> registered;
    return registered;
}

// The garden opened last, told apart by address only (it may be gone).
const engine::Scene* gGarden = nullptr;

// The scene opened last (by address only) and its id; the pictures each screen used when it
// was last left, decoded again on workers when it is next opened.
const engine::Scene* gOpened = nullptr;
SceneID gOpenedId = SceneID::MAIN;
std::map<SceneID, std::vector<std::string>>& picturesUsedBy() {
    static std::map<SceneID, std::vector<std::string>> used;
    return used;
}

// Once a fade has ended, the pictures only the scene before used are let go; the garden's
// own, used when it is first shown, are kept for good, since the game returns there often.
void keepOnlyShownPictures(engine::Scene* shown) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    textures->setDecodeAhead(false);
    if (shown == gGarden)
        textures->pinUsedPictures();
    textures->releaseUnusedPictures();
}

}  // namespace

engine::Node* loadDocument(const std::string& path) {
    engine::Node* node = engine::DocumentLoader::createNode(path);
    if (node)
        Localization::configureUI(node);
    return node;
}

engine::Node* loadDocumentWithVisibleSize(const std::string& path) {
    engine::Node* root = engine::DocumentLoader::createNode(path);
    if (!root)
        return nullptr;
    engine::Director* director = engine::Director::getInstance();
    root->setPosition(director->getVisibleOrigin());
    root->setContentSize(director->getVisibleSize());
    engine::ui::doLayout(root);
    Localization::configureUI(root);
    return root;
}

std::shared_ptr<const engine::Value> readDocument(const std::string& path) {
    return engine::DocumentLoader::getInstance()->loadDocument(path);
}

engine::Scene* sceneOf(engine::Node* screen, bool withPhysics) {
    engine::Scene* scene =
        withPhysics ? engine::Scene::createWithPhysics() : engine::Scene::create();
    if (scene && screen)
        scene->addChild(screen);
    return scene;
}

void replaceWithFade(engine::Scene* scene, float seconds) {
    if (!scene) {
        engine::log("ScreenFlow: no scene to fade to, the running one stays");
        return;
    }
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(seconds, scene));
}

void registerScene(SceneID id, SceneFactory factory) {
    factories()[id] = std::move(factory);
}

engine::Scene* createScene(SceneID id) {
    auto found = factories().find(id);
    if (found == factories().end() || !found->second) {
        engine::log("ScreenFlow: no scene registered for id %d", static_cast<int>(id));
        return nullptr;
    }
    return found->second();
}

void open(SceneID id) {
    // The new screen's pictures decode on worker threads during the fade: those made with the
    // scene during its first half, those its entry at the midpoint makes at once and in
    // parallel, until the fade is over.
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    if (gOpened && engine::Director::getInstance()->getRunningScene() == gOpened)
        picturesUsedBy()[gOpenedId] = textures->getUsedPictures();
    textures->setDecodeAhead(true);
    auto used = picturesUsedBy().find(id);
    if (used != picturesUsedBy().end())
        textures->decodeAhead(used->second);
    engine::Scene* scene = createScene(id);
    if (!scene)
        textures->setDecodeAhead(false);
    if (id == SceneID::MAIN)
        gGarden = scene;
    gOpened = scene;
    gOpenedId = id;
    engine::Director::getInstance()->setSceneShownListener(keepOnlyShownPictures);
    replaceWithFade(scene);
}

void openLastScene() {
    const bool fromHouse = kz::GameData::getInstance()->getLastSceneID() == SceneID::HOUSE;
    open(fromHouse ? SceneID::HOUSE : SceneID::MAIN);
}

}  // namespace ScreenFlow
