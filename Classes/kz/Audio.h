#pragma once

#include <string>

#include "engine/core/Node.h"

namespace kz {

// The one place where music and sound effects start; it honours the player's sound setting
// (silent: nothing new starts, while pausing and stopping still act).
class Audio : public engine::Node {
public:
    // Created on first use and kept for the life of the process.
    static Audio* getInstance();

    void playBgm(const std::string& name, bool loop);
    void playBgm(const std::string& name);
    void pauseBgm();
    void resumeBgm();
    // The music stays loaded.
    void stopBgm();
    void playEffect(const std::string& name);
    void stopSe();
    void playYesEffect();
    void playNoEffect();

private:
    Audio() = default;
};

}  // namespace kz
