#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layer.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

// Something a menu can press. Shows itself selected while a finger is on it and runs its
// callback when the finger is lifted over it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    static MenuItem* create(const Callback& callback = nullptr);
    bool init() override;
    virtual bool initWithCallback(const Callback& callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setCallback(const Callback& callback) { _callback = callback; }
    // The item's rectangle in its parent's space.
    Rect rect() const;

protected:
    MenuItem() = default;
    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

// An item that shows one of three nodes (normal, selected, disabled); the content size is
// the normal node's. A missing selected or disabled node shows the normal one.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  const Callback& callback = nullptr);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                              const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();
    Node* _normal = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

// A sprite item made from picture files. Null when the normal picture is missing.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile,
                                 const Callback& callback = nullptr);
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, const Callback& callback);

protected:
    MenuItemImage() = default;
};

// A layer of items with a swallowing touch listener at scene-graph priority. It sits at
// the centre of the window unless moved; items are placed in its space.
class Menu : public Layer {
public:
    static Menu* create();
    // Items up to a terminating null.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void onExit() override;
    // The layer's two-argument handlers stay reachable beside the menu's own.
    using Layer::onTouchBegan;
    using Layer::onTouchCancelled;
    using Layer::onTouchEnded;
    using Layer::onTouchMoved;

protected:
    Menu() = default;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    MenuItem* itemForTouch(const Touch* touch) const;
    void dropSelection();

    bool _enabled = true;
    bool _tracking = false;
    MenuItem* _selectedItem = nullptr;
    EventListenerTouchOneByOne* _touchListener = nullptr;
};

}  // namespace engine
