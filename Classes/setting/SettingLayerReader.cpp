/*
 * Keeps one shared SettingLayerReader, created on first request and deleted by purge, and lets it
 * build a SettingLayer from document options, passing on null when creation fails.
 */
#include "setting/SettingLayerReader.h"

#include "setting/SettingLayer.h"

SettingLayerReader* SettingLayerReader::s_instance = nullptr;

SettingLayerReader* SettingLayerReader::getInstance() {
    if (!s_instance)
        s_instance = new SettingLayerReader();
    return s_instance;
}

void SettingLayerReader::purge() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Node* SettingLayerReader::createNodeWithOptions(const engine::DocumentNode& options) {
    SettingLayer* node = SettingLayer::create();
    if (node)
        setPropsWithOptions(node, options);
    return node;
}
