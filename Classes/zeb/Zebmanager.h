#pragma once

#include <string>

// The alternate distribution's rewarded videos: sends the host the offer a player accepted,
// keeps a cool-down per offer in the stored settings (device clock), and turns the host's
// answer codes into rewards.
class Zebmanager {
public:
    static constexpr const char* OFFER_GOLD = "ADMove01";
    static constexpr const char* OFFER_FOOD = "ADMove02";
    static constexpr const char* OFFER_FEEDING_BOOST = "ADMove03";
    static constexpr const char* COMMAND_START = "Start";
    static constexpr const char* KEY_REWARD = "Reward";
    static constexpr int GOLD_COOL_DOWN = 300;
    static constexpr int LONG_COOL_DOWN = 1800;
    static constexpr int FEEDING_BOOST_SECONDS = 1800;

    // Answer codes of the host.
    static constexpr int ANSWER_GOLD = 1;
    static constexpr int ANSWER_FOOD = 2;
    static constexpr int ANSWER_FEEDING_BOOST = 3;
    static constexpr int ANSWER_END = 50;
    static constexpr int ANSWER_FLAG_A = 98;
    static constexpr int ANSWER_FLAG_B = 99;

    static Zebmanager* getInstance();

    // Makes this the receiver of the host's "ZebCallC" answers and tells the host to start.
    void initJni();
    // Sends `command` to the host; an offer key also starts that offer's cool-down.
    void ZebManagerCallJni(const char* command, bool withCoolDown);
    // Seconds until the offer may be asked again (0: now). A device clock set back before
    // the last request starts the cool-down again in full.
    int getCD(const char* key);
    // The key's cool-down minus `elapsed`, not below 0.
    int getCD2(const char* key, int elapsed);
    // Whether the feeding boost of answer 3 runs; clears it once it is over.
    bool isexexpTime();
    void JavaCallBack(int code);
    int getNowTime();

    // The food item that a draw of 0 to 9 gives for answer 2.
    static int foodForDraw(int draw);

    bool getFlagA() const { return _flagA; }
    bool getFlagB() const { return _flagB; }

private:
    Zebmanager() = default;
    static bool isOfferKey(const std::string& key);
    void giveRandomFood();

    // Set by answers 98 and 99; their meaning is the host's, nothing here reads them.
    bool _flagA = false;
    bool _flagB = true;
};
