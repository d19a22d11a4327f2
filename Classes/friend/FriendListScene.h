#pragma once

#include "album/AlbumListScene.h"

// The friend book ("friend/FriendListScene.csb"): every friend, six to a page, with its
// picture, its friendship count and the progress towards the field theme it brings; a
// befriended friend opens its detail.
class FriendListScene : public AlbumListScene {
public:
    static constexpr const char* DOCUMENT = "friend/FriendListScene.csb";
    static constexpr const char* SCREEN_NAME = "FRIEND_INFO";
    static constexpr const char* GAUGE_ON = "friend/gauge_friend_on.png";
    static constexpr const char* THUMBNAILS_SHEET = "friend/thumbnails";
    static constexpr float NAME_FONT_SIZE = 28;
    static constexpr float CHINESE_NAME_FONT_SIZE = 32;
    static constexpr size_t ENGLISH_NAME_UNITS = 22;
    static constexpr size_t NAME_UNITS = 10;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(FriendListScene)

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool init() override;
    void showAlbum(engine::Ref* sender) override;
    void close(engine::Ref* sender) override;
    void showFrame(int slot) override;

    // The thumbnails both friend screens show.
    static void loadThumbnails();
    // "Number" and "Gauge" of a progress node: the count, or its share of the theme's need
    // with the gauge cut to it; `successText` at or past the need (else the count).
    static void showProgress(engine::Node* gaugeNode, int friendId, int count, bool successText);

protected:
    FriendListScene() = default;

private:
    engine::ValueVector _friends;
};
