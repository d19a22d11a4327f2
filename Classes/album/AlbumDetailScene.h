#pragma once

#include "album/AlbumListScene.h"
#include "kz/NativeUtility.h"

// One cat's album page ("album/AlbumDetailScene.csb"): its photos six at a time. A tap
// highlights a photo, a second tap makes it the best shot or clears that; the highlighted
// photo can be deleted after a confirmation or shared.
class AlbumDetailScene : public AlbumListScene {
public:
    static constexpr const char* DOCUMENT = "album/AlbumDetailScene.csb";
    static constexpr int TEXT_SHARE = 21;
    static constexpr const char* CONFIRM_NAME = "PhotoDeleteConfirmLayer";

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(AlbumDetailScene)

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    void showAlbum(engine::Ref* sender) override;
    void close(engine::Ref* sender) override;
    void showFrame(int slot) override;
    virtual void reloadData();
    virtual int getHighLightIndex() const;
    virtual void onShare(engine::Ref* sender);
    virtual void onDelete(engine::Ref* sender);
    virtual void onDeleted();
    virtual void onTweeted();

    int getCatId() const;

protected:
    AlbumDetailScene() = default;

private:
    // The highlighted photo's name, or empty when none is highlighted.
    std::string highlightedName() const;
    // The full path of a stored photo that is a plain name and exists, else empty.
    static std::string existingPhotoPath(const std::string& name);
    void readPhotos();
};

// Runs the album page's onTweeted when the host's share sheet is done; it keeps the page
// alive until then, since the answer may come after the page has been left.
class AlbumDetailTweetCallback : public kz::NativeUtilityTweetCallback {
public:
    explicit AlbumDetailTweetCallback(AlbumDetailScene* scene);
    ~AlbumDetailTweetCallback() override;
    void onTweeted() override;

private:
    AlbumDetailScene* _scene;
};
