#pragma once

#include <string>

#include "engine/core/Scene.h"

#include "ScreenTestFixture.h"
#include "ecology/CatDetailLayer.h"
#include "ecology/CatDetailScene.h"
#include "ecology/CatsLayer.h"
#include "ecology/CatsScene.h"

// A fresh device with the built game tables (46 cats), the intro's sheets, the recording
// host and the silent audio; helpers to open the encyclopedia and read its texts.
class EcologyTest : public ScreenTestFixture {
protected:
    static constexpr int CAT_COUNT = 46;

    void SetUp() override {
        ScreenTestFixture::SetUp();
        listenToHostAndAudio();
        closeContentServer();
        loadIntroAssets();
    }

    CatsLayer* openList() {
        CatsScene* scene = openScreen<CatsScene>(CatsScene::createScene());
        return scene ? scene->getCatsLayer() : nullptr;
    }

    CatDetailLayer* openDetail(int catId) {
        user()->setSelectedEcologyCatId(catId);
        CatDetailScene* scene = openScreen<CatDetailScene>(CatDetailScene::createScene());
        return scene ? scene->getDetailLayer() : nullptr;
    }

    // After a tap that changes screens: the new scene's screen once the fade is over.
    static std::string screenAfterFade() {
        runSeconds(0.5f);
        return runningScreenName();
    }

    static void harvest(int catId, int times = 1) {
        for (int i = 0; i < times; ++i)
            user()->addCatCropNumber(catId);
    }
};
