#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/ui/Slider.h"

#include "ScreenTestFixture.h"
#include "TempFolder.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "shop/ShopCell.h"
#include "shop/ShopConfirmLayer.h"
#include "shop/ShopLayer.h"
#include "shop/ShopScene.h"

// A fresh device with the recording host and the silent audio backend, and helpers to open
// the shop and touch it as a player would.
class ShopTest : public ScreenTestFixture {
protected:
    static constexpr float SLIDE_SECONDS = 640.0f / 2000.0f;
    static constexpr int PLANTED_FIELD = 8;

    void SetUp() override {
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        // No server answers: the date request of the screens fails at once.
        closeContentServer();
        kz::GameData::getInstance();
        // A player with nothing (the first run's gifts taken back) but a seed in a plot, so
        // that nobody gets the free seed (and its alert) unless a test says so.
        kz::UserData* user = kz::UserData::getInstance();
        user->addSilver(-user->getSilver());
        user->addGold(-user->getGold());
        for (const engine::Value& owned : user->getSeeds())
            user->addItemNumber(owned.asValueMap().at("id").asInt(), -1000);
        for (const engine::Value& owned : user->getFoods())
            user->addItemNumber(owned.asValueMap().at("id").asInt(), -1000);
        user->setSeedIdForField(PLANTED_FIELD, 1);
    }

    // An item record as the item table holds it.
    static engine::ValueMap item(int id, int type, int price, bool gold = false) {
        engine::ValueMap record;
        record["id"] = engine::Value(id);
        record["type"] = engine::Value(type);
        record["price"] = engine::Value(price);
        record["need_purchase"] = engine::Value(gold);
        record["filename"] = engine::Value("item" + std::to_string(id));
        record["name"] = engine::Value("物品" + std::to_string(id));
        record["detail"] = engine::Value("说明" + std::to_string(id));
        return record;
    }

    // `count` seeds with ids 1, 2, ...
    static engine::ValueVector seedTable(int count) {
        engine::ValueVector items;
        for (int id = 1; id <= count; ++id)
            items.push_back(engine::Value(item(id, 1, 10 * id)));
        return items;
    }

    // Points the device at a resource root of its own: the build's assets, with this item
    // table in every language's data folder. Call before opening the shop.
    void useItemTable(const engine::ValueVector& items) {
        namespace fs = std::filesystem;
        const fs::path root = _resources.path();
        for (const fs::directory_entry& entry : fs::directory_iterator(SPRIG_RESOURCES_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("data-", 0) != 0) {
                fs::create_directory_symlink(entry.path(), root / name);
                continue;
            }
            fs::create_directory(root / name);
            for (const fs::directory_entry& table : fs::directory_iterator(entry.path())) {
                if (table.path().filename() != "items.plist")
                    fs::create_symlink(table.path(), root / name / table.path().filename());
            }
            engine::PropertyList::writeFile(engine::Value(items),
                                            (root / name / "items.plist").string());
        }
        engine::FileUtils::getInstance()->setResourceRoot(root.string());
        kz::GameData::destroyInstance();
        kz::GameData::getInstance();
    }

    // Runs the shop scene, its enter transition over.
    ShopLayer* openShop() {
        runScene(ShopScene::createScene());
        return shopLayer();
    }

    static ShopLayer* shopLayer() {
        return find<ShopLayer>(runningScene(), ShopScene::SHOP_LAYER_NAME);
    }

    static ShopConfirmLayer* confirmLayer() {
        return find<ShopConfirmLayer>(shopLayer(), "ShopConfirmLayer");
    }

    static engine::ui::Slider* sliderOf(ShopConfirmLayer* dialog) {
        return find<engine::ui::Slider>(dialog, "Slider");
    }

    static engine::Node* slot(int row, int slotNumber) {
        ShopCell* cell = shopLayer()->getCell(row);
        return cell ? cell->slotNode(slotNumber) : nullptr;
    }

    static engine::Node* slotChild(int row, int slotNumber, const std::string& name) {
        ShopCell* cell = shopLayer()->getCell(row);
        return cell ? cell->slotChild(slotNumber, name) : nullptr;
    }

    void tapItem(int row, int slotNumber) { tap(slotChild(row, slotNumber, "SeedButton")); }

    // A horizontal finger stroke across the middle of the screen, in four steps.
    static void swipe(float fromX, float toX) {
        const float y = 560;
        std::vector<engine::Vec2> points;
        for (int step = 0; step <= 4; ++step)
            points.emplace_back(fromX + (toX - fromX) * step / 4, y);
        strokeThrough(points);
    }

    void waitForSlide() { runFrames(static_cast<int>(SLIDE_SECONDS * 60) + 2); }

    std::vector<std::string> screensSent() const {
        std::vector<std::string> names;
        for (const host::Call& call : callsOf("sendScreen")) {
            if (!call.args.empty())
                names.push_back(call.args.front().text());
        }
        return names;
    }

private:
    TempFolder _resources;
};
