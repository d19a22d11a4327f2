#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/documents/DocumentLoader.h"

#include "kz/SceneID.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// How a screen comes to be and how the game moves from one screen to the next. A screen is a
// document whose root class is made by its reader; a scene is opened by its SceneID through
// the factory registered for it, so no screen includes another to open it.
namespace ScreenFlow {

// Every change of screen fades this long (the reload after a data restore excepted).
constexpr float FADE_SECONDS = 0.2f;

// The document at `path`, built and its texts localised; null when it cannot be loaded.
engine::Node* loadDocument(const std::string& path);

// The document at `path` as a T made by Reader (registered first): null when the document
// cannot be loaded or its root is not a T.
template <typename T, typename Reader>
T* load(const std::string& path) {
    engine::DocumentLoader::getInstance()->registerReader(Reader::NAME, Reader::getInstance);
    return dynamic_cast<T*>(loadDocument(path));
}

// A new scene holding the screen, with a physics world when asked; a screen that could not
// be made (null) leaves the scene empty. What every createScene() returns.
engine::Scene* sceneOf(engine::Node* screen, bool withPhysics = false);

// The document at `path`, its root placed at the visible origin with the visible size, laid
// out and its texts localised; null when it cannot be loaded.
engine::Node* loadDocumentWithVisibleSize(const std::string& path);

// The document at `path` as read, without building it (the loader keeps it for the build that
// follows); null when it cannot be read.
std::shared_ptr<const engine::Value> readDocument(const std::string& path);

// As load(), with the root placed and laid out over the visible area (a whole screen made
// for tall displays: loadDocumentWithVisibleSize).
template <typename T, typename Reader>
T* loadWithVisibleSize(const std::string& path) {
    engine::DocumentLoader::getInstance()->registerReader(Reader::NAME, Reader::getInstance);
    return dynamic_cast<T*>(loadDocumentWithVisibleSize(path));
}

// Replaces the running scene through the fade. A null scene (one that could not be made)
// logs a line and leaves the running scene as it is.
void replaceWithFade(engine::Scene* scene, float seconds = FADE_SECONDS);

using SceneFactory = std::function<engine::Scene*()>;

// The factory that makes a fresh scene for the id; registering again replaces it.
void registerScene(SceneID id, SceneFactory factory);
// A fresh scene for the id; null (with a log line) when none is registered.
engine::Scene* createScene(SceneID id);
// Fades to a fresh scene of the id.
void open(SceneID id);
// Where a screen opened from the garden or the house goes back to when it closes: the
// house when the house was the last scene, else the garden.
void openLastScene();

}  // namespace ScreenFlow
