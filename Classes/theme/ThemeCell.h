#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/documents/DocumentLoader.h"

#include "common/KZLayer.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

// One banner of the theme screens ("theme/ThemeCell.csb"): an owned theme shows its picture
// and name, the one in use its marker; a locked one shows the blank banner under a panel
// telling how it is earned, which stays.
class ThemeCell : public KZLayer, public engine::WidgetCallbackHandler {
public:
    using Callback = std::function<void(engine::Node* sender)>;

    static constexpr const char* DOCUMENT = "theme/ThemeCell.csb";
    static constexpr const char* LOCKED_IMAGE = "theme/banner_bg_no.png";
    static constexpr const char* BANNER_FRAME_FORMAT = "banner_%s.png";
    static constexpr const char* BANNER_BUTTON = "BannerButton";
    static constexpr const char* NAME_TEXT = "NameText";
    static constexpr const char* MARKER_SPRITE = "MarkerSprite";
    static constexpr const char* INFO_PANEL = "InfoPanel";
    static constexpr const char* INFO_TEXT = "InfoText";
    static constexpr float INFO_LINE_SPACING = 10;
    // Characters (UTF-16 units) a name may have before it is drawn smaller.
    static constexpr int NAME_LIMIT = 8;
    static constexpr int NAME_LIMIT_ENGLISH = 16;

    ENGINE_CREATE_FUNC(ThemeCell)

    void onEnter() override;

    virtual Callback getCallback() const { return _callback; }
    virtual void setCallback(const Callback& callback) { _callback = callback; }
    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    // A field or house theme record; the empty map hides the cell.
    void showTheme(const engine::ValueMap& record);

    void onBannerClick(engine::Ref* sender);
    void onInfoClick(engine::Ref* sender);
    void onInfoPanelClick(engine::Ref* sender);

    // "banner_<filename>.png".
    static std::string bannerFrameName(const engine::ValueMap& record);
    // Shows the name, its font shrunk by limit / length when it is longer than the
    // language's limit.
    static void showFittedName(engine::ui::Text* text, const std::string& name);

protected:
    ThemeCell() = default;

private:
    void setInfoText(const std::string& text);

    Callback _callback;
};
