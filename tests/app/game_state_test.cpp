#include "app/game_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/obj_class.hpp"
#include "engine/platform/host_methods.hpp"

namespace {

// Every other test leans on this: a run must not leak its globals into the next. The launch
// values are written out here on purpose rather than taken from the code, as a second statement
// of them; the scenes' own pointers are many and alike, and come from the table the reset uses.
TEST(GameState, ResetRestoresEveryLaunchValue) {
    WhichBoatSelected = 3;
    WhichPackate = 2;
    WhichFood = 5;
    HowMuchLvlComplted = 4;
    HowmanyLvlComplted = 6;
    HowmuchLvlOpen = 9;
    HowMuchtimeTravale = 2;
    HowMuchStikerUnlock = 13;
    std::fill(std::begin(WhichLevelScreenOpen), std::end(WhichLevelScreenOpen), 7);
    isCompleted = isCleningCompleted = isFishingCompleted = true;
    isFoodCollectionViewOpen = isBroken_Boat_ViewOpen = true;
    MusicONOFF = SoudONOFF = 0;
    Scale_XY = 1.0f;
    int dummy = 0;
    pixColor = reinterpret_cast<eng::Renderer*>(&dummy);
    for (const app::SceneGlobal<eng::Sprite>& copy : app::kSnapshotCopies)
        *copy.global = reinterpret_cast<eng::Sprite*>(&dummy);
    for (const app::SceneGlobal<Hand_Indication>& hand : app::kTutorialHands)
        *hand.global = reinterpret_cast<Hand_Indication*>(&dummy);

    app::resetGameState();

    EXPECT_EQ(WhichBoatSelected, 0);
    EXPECT_EQ(WhichPackate, 0);
    EXPECT_EQ(WhichFood, 0);
    EXPECT_EQ(HowMuchLvlComplted, 0);
    EXPECT_EQ(HowmanyLvlComplted, 0);
    EXPECT_EQ(HowmuchLvlOpen, 0);
    EXPECT_EQ(HowMuchtimeTravale, 0);
    EXPECT_EQ(HowMuchStikerUnlock, 7);
    EXPECT_TRUE(std::all_of(std::begin(WhichLevelScreenOpen), std::end(WhichLevelScreenOpen),
                            [](int code) { return code == 0; }));
    EXPECT_FALSE(isCompleted || isCleningCompleted || isFishingCompleted);
    EXPECT_FALSE(isFoodCollectionViewOpen || isBroken_Boat_ViewOpen);
    EXPECT_EQ(MusicONOFF, 1);
    EXPECT_EQ(SoudONOFF, 1);
    EXPECT_FLOAT_EQ(Scale_XY, 0.8f);
    EXPECT_EQ(pixColor, nullptr);
    for (const app::SceneGlobal<eng::Sprite>& copy : app::kSnapshotCopies) EXPECT_EQ(*copy.global, nullptr) << copy.name;
    for (const app::SceneGlobal<Hand_Indication>& hand : app::kTutorialHands) EXPECT_EQ(*hand.global, nullptr) << hand.name;
}

TEST(ObjClass, ExitGameCallsTheActivityExitPopupOnlyWhenTheHostHasIt) {
    eng::HostMethods host;
    ObjClass::exitGame(host);
    ASSERT_EQ(host.calls().size(), 1u);
    // A call the host cannot answer is still recorded, marked as not found, and does not stop the
    // game.
    EXPECT_FALSE(host.calls().back().found);

    int shown = 0;
    host.registerStatic(AppActivityClassName, "exitpopup", "()V", [&] { ++shown; });
    ObjClass::exitGame(host);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls().back().classPath, AppActivityClassName);
    EXPECT_EQ(host.calls().back().method, "exitpopup");
    EXPECT_EQ(host.calls().back().signature, "()V");
}

}  // namespace
