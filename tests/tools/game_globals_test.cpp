/*
 * Checks reading and writing the game's global variables by name, as text. A value goes in through
 * set, comes back through valueText, can be brought to one spelling with canonical, and is dumped
 * as JSON by write. Both set and valueText work on the same live globals that the game code uses,
 * so some tests also look at the variables directly.
 */
#include "tools/game_globals.hpp"

#include <gtest/gtest.h>

#include "app/game_state.hpp"
#include "tools/json_writer.hpp"

namespace {

// The globals outlive a test, so they are reset on both sides: before, for known defaults, and
// after, so that later tests do not inherit changes.
struct GlobalsTest : ::testing::Test {
    void SetUp() override { app::resetGameState(); }
    void TearDown() override { app::resetGameState(); }
};

TEST_F(GlobalsTest, SetsEachKindOfGlobalFromText) {
    struct Case {
        const char* name;
        const char* text;
        const char* readsBack;
    };
    // The cases run in order on shared state, which the lists rely on: "5,0,0" follows
    // "1,3,2,4,7,10", so reading back 5,0,0,0,0,0 proves that the old 4, 7 and 10 were cleared.
    const Case cases[] = {
        {"WhichBoatSelected", "7", "7"},
        {"HowMuchStikerUnlock", "-3", "-3"},
        {"isCompleted", "true", "true"},
        {"isFishingCompleted", "1", "true"},
        {"isFishingCompleted", "0", "false"},
        {"Scale_XY", "0.5", "0.5"},
        {"WhichLevelScreenOpen", "1,3,2,4,7,10", "1,3,2,4,7,10"},
        {"WhichLevelScreenOpen", "5,0,0", "5,0,0,0,0,0"},
        {"WhichLevelScreenOpen", "0", "0,0,0,0,0,0"},
    };
    for (const Case& c : cases) {
        // set returns something that tests true when it refuses, so false here means success.
        EXPECT_FALSE(tools::GameGlobals::set(c.name, c.text)) << c.name << " " << c.text;
        EXPECT_EQ(tools::GameGlobals::valueText(c.name), c.readsBack) << c.name << " " << c.text;
    }
    // The list is stops 1 to 6, the ones the sea map reads; stop 0 and those after 6 are cleared.
    WhichLevelScreenOpen[0] = 4;
    // valueText shows just six stops, so leftovers beyond them can be seen only in the array
    // itself.
    WhichLevelScreenOpen[7] = 4;
    WhichLevelScreenOpen[19] = 4;
    ASSERT_FALSE(tools::GameGlobals::set("WhichLevelScreenOpen", "1,3,2,4,7,10"));
    // The first number of the text lands at index 1. The 13 entries not listed here are zero by
    // the language's rules, which makes stops 7 to 19 expected to be 0.
    const int stops[20] = {0, 1, 3, 2, 4, 7, 10};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(WhichLevelScreenOpen[i], stops[i]) << "stop " << i;
    // Still the 0.5 from the case table: setting other globals has not touched it.
    EXPECT_FLOAT_EQ(Scale_XY, 0.5f);
}

TEST_F(GlobalsTest, RefusesWrongValuesAndLeavesTheGlobalAlone) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Several values sit just past a limit: 2147483648 is one more than a 32-bit int holds, 11 is
    // one more than the 10 accepted above, and the seven-number list is one too long even though
    // its last number is 0. The last three rows are refused for the name given or the kind of
    // global, not for a badly written number.
    const Case cases[] = {
        {"WhichBoatSelected", "seven"},
        {"WhichBoatSelected", "2147483648"},
        {"WhichBoatSelected", "1.5"},
        {"isCompleted", "yes"},
        {"Scale_XY", "nan"},
        {"WhichLevelScreenOpen", "1,,2"},
        {"WhichLevelScreenOpen", "1,11"},
        {"WhichLevelScreenOpen", "-1"},
        {"WhichLevelScreenOpen", "1,2,3,8,9,10,0"},
        {"WhichLevelScreenOpen", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"},
        {"AppActivityClassName", "x"},
        {"pixColor", "set"},
        {"NoSuchGlobal", "1"},
    };
    for (const Case& c : cases) {
        // Compared with the value read beforehand rather than a fixed default, which also suits
        // names whose value is not known here.
        const auto before = tools::GameGlobals::valueText(c.name);
        EXPECT_TRUE(tools::GameGlobals::set(c.name, c.text)) << c.name << " " << c.text;
        EXPECT_EQ(tools::GameGlobals::valueText(c.name), before) << c.name;
    }
}

TEST_F(GlobalsTest, ComparesValuesInOneForm) {
    EXPECT_EQ(tools::GameGlobals::canonical("isCompleted", "0"), "false");
    // Relies on the reset in SetUp: "0.80" must come out as the default 0.8 does. Likewise "0,0"
    // below must be filled up to six zeros.
    EXPECT_EQ(tools::GameGlobals::canonical("Scale_XY", "0.80"), tools::GameGlobals::valueText("Scale_XY"));
    EXPECT_EQ(tools::GameGlobals::canonical("WhichLevelScreenOpen", "0,0"), tools::GameGlobals::valueText("WhichLevelScreenOpen"));
    EXPECT_EQ(tools::GameGlobals::canonical("pixColor", "null"), tools::GameGlobals::valueText("pixColor"));
    EXPECT_FALSE(tools::GameGlobals::canonical("NoSuchGlobal", "1"));
}

TEST_F(GlobalsTest, DumpsEveryGlobalByName) {
    tools::JsonWriter json;
    json.beginObject();
    tools::GameGlobals::write(json);
    json.endObject();
    // The whole text is compared, so the order of the globals counts too. Unlike valueText, the
    // dump gives all 20 entries of the plan.
    EXPECT_EQ(json.text(),
              R"({"WhichBoatSelected":0,"WhichPackate":0,"WhichFood":0,"HowMuchLvlComplted":0,"HowmanyLvlComplted":0,)"
              R"("HowmuchLvlOpen":0,"HowMuchtimeTravale":0,"HowMuchStikerUnlock":7,)"
              R"("WhichLevelScreenOpen":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"isCompleted":false,)"
              R"("isCleningCompleted":false,"isFishingCompleted":false,"isFoodCollectionViewOpen":false,)"
              R"("isBroken_Boat_ViewOpen":false,"MusicONOFF":1,"SoudONOFF":1,"Scale_XY":0.8,"pixColor":null,)"
              R"("AppActivityClassName":")" +
                  std::string(AppActivityClassName) + R"("})");
}

}  // namespace
