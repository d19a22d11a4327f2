/*
 * Fills a pop-up with the name, picture and remaining growth time of one plot. The plot comes in
 * through setField and is retained until it is replaced or the layer is destroyed. On entering,
 * the cat's record is chosen once the plot has a cat, otherwise the seed's item record, and that
 * one record feeds the title, showPicture and showDetail. The texts are set on entering and do not
 * count down afterwards.
 */
#include "main/FieldDetailLayer.h"

#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Text.h"

#include "Config/Config.h"
#include "common/CSUtils.h"
#include "common/CallbackTable.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "main/FieldDetailLayerReader.h"
#include "main/FieldSprite.h"

namespace {

int intField(const engine::ValueMap& record, const char* key) {
    return KZMapAt(record, key).asInt();
}

}  // namespace

FieldDetailLayer* FieldDetailLayer::load() {
    return ScreenFlow::load<FieldDetailLayer, FieldDetailLayerReader>(DOCUMENT);
}

FieldDetailLayer::~FieldDetailLayer() {
    if (_plot)
        _plot->release();
}

void FieldDetailLayer::setField(FieldSprite* plot) {
    // The new plot is retained before the old one is released, so setting the same plot again
    // cannot drop its last reference in between.
    if (plot)
        plot->retain();
    if (_plot)
        _plot->release();
    _plot = plot;
}

std::function<void(engine::Ref*)> FieldDetailLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (FieldDetailLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"close", &FieldDetailLayer::close},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

void FieldDetailLayer::onEnter() {
    engine::Layer::onEnter();
    if (!_plot || _plot->getSeedId() <= 0)
        return;
    kz::GameData* data = kz::GameData::getInstance();
    engine::ValueMap record = _plot->getCatId() > 0 ? data->getCatData(_plot->getCatId())
                                                    : data->getItemData(_plot->getSeedId());
    if (record.empty())
        return;
    if (auto* title = findDescendantByName<engine::ui::Text*>(TITLE_TEXT))
        title->setString(KZMapAt(record, "name").asString());
    showPicture(record);
    showDetail(record);
}

void FieldDetailLayer::showPicture(const engine::ValueMap& record) {
    auto* picture = findDescendantByName<engine::Sprite*>(PICTURE);
    if (!picture)
        return;
    // Cat pictures are sprite frames that depend on the phase; seed pictures are separate texture
    // files, shown at a reduced scale.
    if (_plot->getCatId() > 0) {
        picture->setSpriteFrame(FieldSprite::getImageName(record, _plot->getPhase()));
        return;
    }
    picture->setTexture("items/" + KZMapAt(record, "filename").asString() + ".png");
    picture->setScale(SEED_PICTURE_SCALE);
}

void FieldDetailLayer::showDetail(const engine::ValueMap& record) {
    auto* text = findDescendantByName<engine::ui::Text*>(DETAIL_TEXT);
    if (!text || !text->getParent())
        return;
    engine::Label* label =
        CSUtils::replaceLabel(text->getParent(), text, false, engine::Color4B(0, 0, 0, 255));
    if (!label)
        return;
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setLineHeight(DETAIL_LINE_HEIGHT);
    label->setString(getDetail(record));
}

std::string FieldDetailLayer::getDetail(const engine::ValueMap& record) const {
    if (!_plot || _plot->getSeedId() <= 0)
        return "";
    if (_plot->getWater() <= 0)
        return Localization::getText(TEXT_DRY);
    // Seconds of growth still needed, as long as the soil keeps enough water.
    const long grown = _plot->getGrowthSeconds();
    if (_plot->getCatId() <= 0) {
        // A seed with a phase1 of 600 that has grown 150 seconds still needs 450.
        const long left = intField(record, "phase1") - grown;
        return Localization::getFieldDetailSeedGrowth(
            kz::GameData::getTextFromSeconds(static_cast<int>(left)));
    }
    switch (_plot->getPhase()) {
        case 1: {
            // Growth seconds start again with each phase, so a phase 1 cat still has both later
            // stages ahead: phase2 100 and phase3 200 with 30 grown leave 270 seconds.
            const long left = intField(record, "phase2") + intField(record, "phase3") - grown;
            return Localization::getFieldDetailCatGrowth(
                kz::GameData::getTextFromSeconds(static_cast<int>(left)));
        }
        case 2: {
            // The phase2 seconds were already subtracted when the cat reached phase 2, so phase3
            // alone counts here.
            const long left = intField(record, "phase3") - grown;
            return Localization::getFieldDetailCatGrowth(
                kz::GameData::getTextFromSeconds(static_cast<int>(left)));
        }
        default:
            return Localization::getText(TEXT_GROWN);
    }
}

void FieldDetailLayer::close(engine::Ref*) {
    kz::Audio::getInstance()->playEffect("return.mp3");
    removeFromParent();
}
