#include "house/HouseSceneReader.h"

#include "house/HouseScene.h"

HouseSceneReader* HouseSceneReader::s_instance = nullptr;

HouseSceneReader* HouseSceneReader::getInstance() {
    if (!s_instance)
        s_instance = new HouseSceneReader();
    return s_instance;
}

void HouseSceneReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* HouseSceneReader::createNodeWithOptions(const engine::DocumentNode& options) {
    HouseScene* node = HouseScene::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
