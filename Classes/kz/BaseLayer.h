#pragma once

#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"

namespace kz {

// A layer that hears the application going to the background and coming back, from its
// initialisation until it is left.
class BaseLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(BaseLayer)
    ~BaseLayer() override;

    bool init() override;
    void onExit() override;

    virtual void onEnterBackground(engine::EventCustom* event);
    virtual void onEnterForeground(engine::EventCustom* event);

protected:
    BaseLayer() = default;

private:
    void removeLifecycleListeners();

    // Held here too, so that removing them later never touches a listener that is gone.
    engine::RefPtr<engine::EventListenerCustom> _backgroundListener;
    engine::RefPtr<engine::EventListenerCustom> _foregroundListener;
};

}  // namespace kz
