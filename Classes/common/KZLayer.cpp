/*
 * Gives pop-ups a delayed removal of themselves and a way to put an alert on the running scene.
 */
#include "common/KZLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/documents/DocumentLoader.h"

#include "common/AlertLayer.h"
#include "common/AlertLayerReader.h"
#include "common/Popup.h"
#include "kz/Localization.h"

void KZLayer::delayClose() {
    if (_closing)
        return;
    // Set before the action starts and not cleared here, so repeated calls queue a single removal.
    _closing = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(CLOSE_DELAY_SECONDS),
                                       engine::RemoveSelf::create(), nullptr));
}

void KZLayer::showAlert(const std::string& message, bool plainBackdrop) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    // Checked before the new alert is added, since that one gets the same name and would be found
    // itself.
    if (scene->getChildByName(ALERT_NAME))
        plainBackdrop = true;
    AlertLayer* alert = AlertLayer::load();
    if (!alert)
        return;
    alert->setName(ALERT_NAME);
    showPopup(scene, alert);
    alert->showMessage(message, plainBackdrop);
}
