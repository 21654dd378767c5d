/*
 * Supplies the players for scenes that need one button pressed or one thing dragged, and the table
 * that gives a scene class its player. These players answer each question at once and keep in a
 * flag what they did last, so that a press or a drop is followed by a wait before the next try.
 * The table holds factories, so a new visit of a scene starts with a new player and a cleared
 * flag.
 */
#include "tools/autoplay_players.hpp"

#include "engine/scene/sprite.hpp"
#include "tools/boat_selection_player.hpp"
#include "tools/pirate_player.hpp"
#include "tools/sea_cleaning_players.hpp"
#include "tools/drowning_player.hpp"
#include "tools/errand_players.hpp"
#include "tools/fishing_players.hpp"
#include "tools/sea_map_player.hpp"
#include "tools/storm_player.hpp"

namespace tools {
namespace {

constexpr double kPressAgainAfter = 2.0;
constexpr double kDragSeconds = 0.6;
// A missed drop sends the package back with a short jump; the next try waits for it.
constexpr double kAfterDrop = 1.0;

// The flag is set as the tap is asked for, so the next call gives 2 s of waiting and the one after
// looks for the button afresh. A button that does not show yet is looked for again after 0.1 s.
class ButtonPlayer : public ScenePlayer {
public:
    explicit ButtonPlayer(std::string file) : m_file(std::move(file)) {}

    Move next(const SceneView& view) override {
        if (m_pressed) {
            m_pressed = false;
            return Move::wait(kPressAgainAfter);
        }
        const eng::Sprite* button = view.shownSprite(m_file);
        if (!button) return Move::wait(0.1);
        m_pressed = true;
        return Move::tap(windowCentre(*button));
    }

private:
    std::string m_file;
    bool m_pressed = false;
};

class PackagePlayer : public ScenePlayer {
public:
    PackagePlayer(std::string packageFile, std::string ontoFile)
        : m_package(std::move(packageFile)), m_onto(std::move(ontoFile)) {}

    Move next(const SceneView& view) override {
        if (m_dropped) {
            m_dropped = false;
            return Move::wait(kAfterDrop);
        }
        const eng::Sprite* package = view.shownSprite(m_package);
        // An empty file name makes the hidden copy of the package the target. Either sprite may be
        // absent for now; then no drop is noted and the search is repeated 0.1 s later.
        const eng::Sprite* onto = m_onto.empty() ? hiddenCopy(view) : view.shownSprite(m_onto);
        if (!package || !onto) return Move::wait(0.1);
        m_dropped = true;
        return Move::drag(windowCentre(*package), windowCentre(*onto), kDragSeconds);
    }

private:
    const eng::Sprite* hiddenCopy(const SceneView& view) const {
        // Shown copies are skipped, since the drag starts from one of them and would otherwise end
        // where it began.
        for (const eng::Sprite* s : view.sprites(m_package))
            if (!isShown(*s)) return s;
        return nullptr;
    }

    std::string m_package;
    std::string m_onto;
    bool m_dropped = false;
};

// The end of a trip: the next trip, or the end of the run.
class EndOfTripPlayer : public ScenePlayer {
public:
    Move next(const SceneView& view) override {
        // In a run of two trips the first end compares 1 >= 2 and presses the button; the second
        // compares 2 >= 2 and ends the run.
        if (view.tripsDone >= view.trips) return Move::finished();
        return m_newTrip.next(view);
    }

private:
    ButtonPlayer m_newTrip{"LC_Yes.png"};
};

}  // namespace

PlayerFactory buttonPlayer(std::string file) {
    // The name is copied into each player because the factory stays in the table and is used again
    // on later visits.
    return [file = std::move(file)](eng::Random&) { return std::make_unique<ButtonPlayer>(file); };
}

PlayerFactory packagePlayer(std::string packageFile, std::string ontoFile) {
    return [packageFile = std::move(packageFile), ontoFile = std::move(ontoFile)](eng::Random&) {
        return std::make_unique<PackagePlayer>(packageFile, ontoFile);
    };
}

// The keys must match the class names the driver reports letter for letter, odd spellings
// included. A scene without a row stops the run.
PlayerTable defaultPlayers() {
    return {
        {"Splace_Screen", statelessPlayer([](const SceneView&) { return Move::wait(0.5); })},
        {"MainScreen", buttonPlayer("Ms_Btn_play.png")},
        {"Boat_Selection_View", boatSelectionPlayer()},
        {"Package_Taking_View", packagePlayer("Taking_Main_object_%d.png", "Boat_%d_1.png")},
        {"Level_Screen", seaMapPlayer()},
        {"Bed_Sea_Cleaning_Near_view", seaCleaningVisitPlayer()},
        {"Bed_Sea_Cleaning_View", craneGamePlayer()},
        {"Level_Complate_2", buttonPlayer("LS_Con.png")},
        {"Pirate_Attack_View", piratePlayer()},
        {"Drowing_People_View", drowningPlayer()},
        {"Fishing_Near_View", fishingVisitPlayer()},
        {"Fishing_View", fishingGamePlayer()},
        {"Puppy_Delivery_View", packagePlayer("Puppy_dog.png")},
        {"Fruit_Delivery_View", packagePlayer("Taking_Main_object_2.png")},
        {"Gift_Delivery_View", packagePlayer("Taking_Main_object_3.png")},
        {"Mail_Delivery_View", packagePlayer("Taking_Main_object_4.png")},
        {"Lost_Cher_Pick_View", packagePlayer("Lost_Persion_boy.png", "Boat_%d_1.png")},
        {"Lost_Person_Drop_View", errandPlayer("Lost_Persion_boy.png")},
        {"Take_Food_View", packagePlayer("fruit_%d.png", "Boat_%d_1.png")},
        {"Food_Delivered_View", errandPlayer("fruit_%d.png")},
        {"LevelComplete", [](eng::Random&) { return std::make_unique<EndOfTripPlayer>(); }},
        {"Storm_View", stormPlayer()},
    };
}

}  // namespace tools
