/*
 * Implements clickable menu items and the menu that handles touches for them. A touch that begins
 * on an item makes the menu track it: the item under the finger is selected, sliding moves the
 * selection, and lifting activates whatever is selected. Menu holds a reference to the selected
 * item from selection until release, so retain and release must stay paired in the touch handlers.
 * Sprite items react to selection and enabling by switching which of their images is visible.
 */
#include "engine/ui/Menu.h"

#include <cstdarg>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"
#include "engine/draw/Sprite.h"

namespace engine {

// --- MenuItem ----------------------------------------------------------------

MenuItem* MenuItem::create(const Callback& callback) {
    return engine::autoreleased(new MenuItem(),
                                [&](MenuItem* item) { return item->initWithCallback(callback); });
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) {
        return;
    }
    // The callback may remove the item (or the whole menu); keep it alive until it returns.
    retain();
    // Calling a copy keeps the running function intact if the callback replaces the item's own.
    Callback callback = _callback;
    callback(this);
    release();
}

void MenuItem::selected() {
    _selected = true;
}

void MenuItem::unselected() {
    _selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    _enabled = enabled;
}

Rect MenuItem::rect() const {
    return getBoundingBox();
}

// --- MenuItemSprite ----------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
    return engine::autoreleased(new MenuItemSprite(), [&](MenuItemSprite* item) {
        return item->initWithNormalSprite(normal, selected, disabled, callback);
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const Callback& callback) {
    // The normal image is required because it gives the item its size and stands in for the other
    // two. The base must be initialised before images are added as children.
    if (!normal || !initWithCallback(callback)) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to the member pointer, so one routine serves all three images. The slot
// itself takes no reference; the image is owned through the child list.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same image again must stop here, or the image would be removed with cleanup and
    // then added back.
    if (image == slot) {
        return;
    }
    if (slot) {
        removeChild(slot, true);
    }
    slot = image;
    if (image) {
        addChild(image);
        // Anchoring at the bottom left corner and placing at the origin lines the images up with
        // the item's content rectangle.
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    if (_normal) {
        // Only the normal image sets the size, so the touch area stays the same when another image
        // is shown.
        setContentSize(_normal->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabled, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The normal image is the fallback. Being disabled outranks being selected: a disabled item
    // that is selected shows the disabled image, or the normal one if it has none.
    Node* shown = _normal;
    if (!_enabled && _disabled) {
        shown = _disabled;
    }
    if (_enabled && _selected && _selectedImage) {
        shown = _selectedImage;
    }
    for (Node* image : {_normal, _selectedImage, _disabled}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

// --- MenuItemImage -----------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback) {
    return create(normalFile, selectedFile, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
    return engine::autoreleased(new MenuItemImage(), [&](MenuItemImage* item) {
        return item->initWithFiles(normalFile, selectedFile, disabledFile, callback);
    });
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, const Callback& callback) {
    // Sprite::create logs a missing file.
    Sprite* normal = Sprite::create(normalFile);
    if (!normal) {
        return false;
    }
    // The selected and disabled images are optional; a null one leaves its slot empty and the
    // normal image shows in that state.
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return initWithNormalSprite(normal, selected, disabled, callback);
}

// --- Menu --------------------------------------------------------------------

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(MenuItem* item, ...) {
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // The number of arguments is not passed, so the caller must end the list with a null pointer.
    // A null first item gives an empty menu.
    for (MenuItem* next = item; next; next = va_arg(args, MenuItem*)) {
        items.push_back(next);
    }
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return engine::autoreleased(new Menu(), [&](Menu* menu) { return menu->initWithArray(items); });
}

Menu::~Menu() {
    if (_touchListener) {
        // The listener's callbacks hold a plain pointer to this menu, so it must be unregistered
        // before the menu is gone.
        getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener->release();
    }
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    // The origin sits at the window's centre, which is why the align methods spread items around
    // (0, 0).
    setPosition(Vec2(win.width / 2, win.height / 2));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    int z = 0;
    for (MenuItem* item : items) {
        if (item) {
            // Rising z orders draw later items on top and keep the given order for alignment. Null
            // entries are skipped without using up a number.
            addChild(item, z++);
        }
    }

    // Initialising again keeps the existing listener, so touches are not handled twice.
    if (!_touchListener) {
        _touchListener = EventListenerTouchOneByOne::create();
        _touchListener->retain();
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
        _touchListener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
        _touchListener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    std::vector<Node*> ordered = getChildrenInDrawOrder();
    // Walks from the topmost item down, so the item seen on top wins where items overlap. Hidden
    // and disabled items are skipped, letting the touch reach one beneath.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        // Testing in the item's own space takes its rotation and scale into account.
        Vec2 local = item->convertToNodeSpace(touch->getLocation());
        if (Rect(Vec2::ZERO, item->getContentSize()).containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one touch is tracked, a second finger is refused, since there is only one selected
    // item.
    if (_tracking || !_enabled || !isVisible()) {
        return false;
    }
    // Visibility is stored per node, so a hidden ancestor has to be looked for separately.
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    _tracking = true;
    _selectedItem = item;
    // The item may be removed from the menu during the touch; this reference keeps the pointer
    // valid until the touch handlers release it.
    _selectedItem->retain();
    _selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* item = itemForTouch(touch);
    // Staying on the same item, or outside all of them, changes nothing. Sliding off leaves the
    // selection null but _tracking set, so the finger can come back or move to another item.
    if (item == _selectedItem) {
        return;
    }
    if (_selectedItem) {
        _selectedItem->unselected();
        _selectedItem->release();
    }
    _selectedItem = item;
    if (_selectedItem) {
        _selectedItem->retain();
        _selectedItem->selected();
    }
}

void Menu::onTouchEnded(Touch*) {
    _tracking = false;
    MenuItem* item = _selectedItem;
    // The state is cleared before activate, because the callback may take the menu off the scene
    // and so run dropSelection, which must not release the item a second time. After activate only
    // the local item is used, as the menu itself may be gone.
    _selectedItem = nullptr;
    if (!item) {
        return;
    }
    item->unselected();
    item->activate();
    item->release();
}

void Menu::onTouchCancelled(Touch*) {
    dropSelection();
}

void Menu::dropSelection() {
    _tracking = false;
    if (!_selectedItem) {
        return;
    }
    _selectedItem->unselected();
    _selectedItem->release();
    _selectedItem = nullptr;
}

void Menu::onExit() {
    // A menu that leaves during a touch must stop tracking here, or it would refuse new touches
    // when it comes back.
    dropSelection();
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    std::vector<Node*> items = getChildrenInDrawOrder();
    // Starting at minus one padding leaves a gap only between items. Two items 40 high with
    // padding 10 give 90, so the centres land at 25 and -25.
    float height = -padding;
    for (Node* item : items) {
        height += item->getContentSize().height * item->getScaleY() + padding;
    }
    float y = height / 2;
    for (Node* item : items) {
        float h = item->getContentSize().height * item->getScaleY();
        // Half the height is subtracted because items are anchored in the middle unless changed;
        // the first in draw order goes on top.
        item->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    std::vector<Node*> items = getChildrenInDrawOrder();
    float width = -padding;
    for (Node* item : items) {
        width += item->getContentSize().width * item->getScaleX() + padding;
    }
    // Runs from left to right around the origin: widths 60 and 40 with padding 20 total 120, start
    // at -60 and put the centres at -30 and 40.
    float x = -width / 2;
    for (Node* item : items) {
        float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace engine
