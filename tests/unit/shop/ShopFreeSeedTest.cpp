/*
 * Checks when the shop hands a player a first seed as it opens, by the change in the seed count
 * and by the alert placed over the shop. The base fixture leaves a player with no money but a seed
 * in one plot, and the fixture here empties that plot so that the gift becomes possible. Each case
 * then adds money or a seed before openShop(), since the outcome is looked at as soon as the shop
 * is open.
 */
#include "engine/draw/Label.h"

#include "ShopTestFixture.h"
#include "common/AlertLayer.h"
#include "kz/Localization.h"

namespace {

// Looks at the direct children only and returns the first alert, or null when there is none. Null
// is the expected answer in the cases without a gift.
AlertLayer* alertOf(const ShopLayer* layer) {
    for (engine::Node* child : layer->getChildren()) {
        if (auto* alert = dynamic_cast<AlertLayer*>(child))
            return alert;
    }
    return nullptr;
}

// Amounts are added to a player who starts at zero. A seed id of 0 means that no seed is owned or
// planted.
struct FreeSeedCase {
    const char* what;
    int silver;
    int gold;
    int ownedSeed;
    int plantedSeed;
    bool given;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FreeSeedCase. Failures then show the case's text instead of its raw bytes.
void PrintTo(const FreeSeedCase& c, std::ostream* out) {
    *out << c.what;
}

}  // namespace

// A player with no seed anywhere and almost no money gets the first seed of the table.
class ShopFreeSeedTest : public ShopTest, public ::testing::WithParamInterface<FreeSeedCase> {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Must come after the base SetUp(), which plants seed 1 in this field. Left there, that
        // seed would rule out the gift in every case.
        kz::UserData::getInstance()->setSeedIdForField(PLANTED_FIELD, 0);
    }
};

TEST_P(ShopFreeSeedTest, OnlyWhenEveryConditionHolds) {
    const FreeSeedCase& c = GetParam();
    kz::UserData* user = kz::UserData::getInstance();
    user->addSilver(c.silver);
    user->addGold(c.gold);
    if (c.ownedSeed)
        user->addItemNumber(c.ownedSeed, 1);
    if (c.plantedSeed)
        user->setSeedIdForField(4, c.plantedSeed);
    const engine::ValueMap firstSeed = kz::GameData::getInstance()->getSeeds()[0].asValueMap();
    const int firstId = firstSeed.at("id").asInt();
    // Counted before the shop opens and compared as a difference, so a seed the case itself added
    // cannot pass for the gift.
    const int before = user->getItemNumber(firstId);

    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(user->getItemNumber(firstId) - before, c.given ? 1 : 0);
    AlertLayer* alert = alertOf(layer);
    ASSERT_EQ(alert != nullptr, c.given);
    if (!alert)
        return;
    EXPECT_EQ(alert->getLocalZOrder(), 1);
    auto* message = find<engine::Label>(alert, "MessageText");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), Localization::getFreeSeed(firstSeed.at("name").asString()));
}

// The first case sits just under both limits, 9 silver and 49 gold. Each refusing case breaks a
// single condition, so a failure points at the check concerned.
INSTANTIATE_TEST_SUITE_P(Conditions, ShopFreeSeedTest,
                         ::testing::Values(FreeSeedCase{"at the limits", 9, 49, 0, 0, true},
                                           FreeSeedCase{"nothing at all", 0, 0, 0, 0, true},
                                           FreeSeedCase{"ten silver", 10, 0, 0, 0, false},
                                           FreeSeedCase{"fifty gold", 0, 50, 0, 0, false},
                                           FreeSeedCase{"a seed owned", 0, 0, 2, 0, false},
                                           FreeSeedCase{"a seed planted", 0, 0, 0, 3, false}));

// The player meets every condition here, and the table's one item is of type 2, not a seed.
// GetParam() must not be called in this test, as TEST_F supplies no parameter.
TEST_F(ShopFreeSeedTest, NoneWithoutSeedsInTheTable) {
    useItemTable(engine::ValueVector{engine::Value(item(13, 2, 30))});
    ShopLayer* layer = openShop();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(alertOf(layer), nullptr);
    EXPECT_EQ(kz::UserData::getInstance()->getItemNumber(13), 0);
}
