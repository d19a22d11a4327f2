#pragma once

#include <string>

#include "engine/draw/Sprite.h"

// A silver or gold fish flying from a harvested plot to the header's counter; its amount is
// how far the counter climbs when it arrives.
class FishSprite : public engine::Sprite {
public:
    static constexpr const char* SILVER_FRAME = "fish_s1.png";
    static constexpr const char* GOLD_FRAME = "fish_g1.png";

    // Null (one log line) when the sprite-frame cache has no such frame.
    static FishSprite* createWithSpriteFrameName(const std::string& frameName);

    virtual bool getIsGold() const;
    virtual void setIsGold(bool isGold);
    virtual int getAmount() const;
    virtual void setAmount(int amount);

protected:
    FishSprite() = default;

private:
    bool _isGold = false;
    int _amount = 0;
};
