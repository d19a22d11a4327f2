#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/documents/DocumentLoader.h"

#include "common/Pager.h"
#include "kz/DateLayer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The album's first screen ("album/AlbumListScene.csb"): every cat, six to a page, with its
// best photo and its photo count; a cat with photos opens its album page. The paged list the
// friend book and the album page build on.
class AlbumListScene : public kz::DateLayer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "album/AlbumListScene.csb";
    static constexpr const char* SCREEN_NAME = "ALBUM";
    static constexpr int ITEMS_PER_PAGE = 6;
    static constexpr Pager PAGER{ITEMS_PER_PAGE};
    static constexpr int PHOTO_LIMIT = 30;
    static constexpr const char* NO_PICTURE = "cats/no_picture.png";
    static constexpr float NO_PICTURE_SCALE = 0.4f;
    // The side of the square a cover photo is fitted into, whatever its pixel size.
    static constexpr float COVER_SIDE = 128;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(AlbumListScene)

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    virtual void previous(engine::Ref* sender);
    virtual void next(engine::Ref* sender);
    virtual void addGestureLayer();
    virtual void showAlbum(engine::Ref* sender);
    virtual void close(engine::Ref* sender);
    virtual void showPage(int page);
    virtual void showFrame(int slot);
    // Scales a cover photo to fit its cell's square.
    static void fitCover(engine::Sprite* picture);
    virtual void updateArrowButtons();

    int getPage() const { return _page; }
    int getPageCount() const;
    // "Page"/"Node_%d" for slot 0 to 5.
    engine::Node* getSlotNode(int slot) const;
    // The index into the items of what the slot shows on this page, with the slot's node;
    // -1 when there is no node, or no item for the slot (its node is hidden then).
    int shownIndex(int slot, engine::Node** node) const;

protected:
    AlbumListScene() = default;

    // Every slot's "Button" calls showAlbum.
    void bindSlotButtons();
    // The slot number (1 to 6) a slot's button carries on its parent node, or 0.
    static int slotOf(engine::Ref* sender);
    void turnPage(int step);

    engine::ValueVector _items;
    int _page = 0;
};
