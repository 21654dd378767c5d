#include "scenes/missions/bed_sea_cleaning_near_view.hpp"

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "kit/animations.hpp"
#include "kit/hand_indication.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/trip/mission_exit.hpp"

namespace {

constexpr eng::Vec2 kCentre{512, 384};
constexpr eng::Vec2 kHouse{812, 501};
constexpr eng::Vec2 kResidentInHouse{223, 228};
constexpr eng::Vec2 kHull{198, 455};
constexpr float kHullScale = 0.9f;
constexpr eng::Vec2 kWendoCloud{268, 569};
constexpr eng::Vec2 kResidentCloud{584, 530};

// One line of the visit's script: who speaks, when the cloud pops and how long it stays open.
struct Line {
    const char* text;
    const char* voice;
    float fontSize;
    float at;
    float hold;
};

const Line kAskForHelp{"There is so much garbage \naround. Please help me \nclean the sea and nearby.",
                       "so_much_garbage.wav", 17.0f, 2.0f, 6.5f};
const Line kWendoAgrees{"Sure, happy to do it.", "happy_to_do_it.wav", 20.0f, 9.0f, 3.0f};
// On the return visit this line runs from 2 s to 5 s, kStarsAfter is the same 5 s, and the exit
// follows at 9 s.
const Line kThanks{"You are so kind Wendo.", "so_kind_wendo.wav", 17.0f, 2.0f, 3.0f};

constexpr float kToCraneGame = 13.0f;
constexpr float kLeaveAfterThanks = 9.0f;
constexpr float kStarsAfter = 5.0f;
constexpr float kRewardAfter = 10.0f;
constexpr float kFade = 1.0f;

}  // namespace

std::unique_ptr<Bed_Sea_Cleaning_Near_view> Bed_Sea_Cleaning_Near_view::create(eng::Services& services) {
    return kit::createLayer<Bed_Sea_Cleaning_Near_view>(services);
}

std::unique_ptr<eng::Scene> Bed_Sea_Cleaning_Near_view::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Bed_Sea_Cleaning_Near_view>(services, "Bed_Sea_Cleaning_Near_view", snapshot,
                                                          _sprt_BCSV);
}

bool Bed_Sea_Cleaning_Near_view::init() {
    eng::AssetCatalog& assets = m_services.assets;
    eng::Audio& audio = m_services.audio;
    isReturnVisit = isCleningCompleted;

    hand = addHand(hnd_BCSV);
    kit::addSprite(assets, *this, {.file = "Sky_BackGround.png", .position = kCentre});
    kit::addSprite(assets, *this, {.file = "water_repeat.png", .position = kCentre});
    house = kit::addSprite(assets, *this, {.file = isReturnVisit ? "Bad_Sea_house_clean.png" : "Bad_Sea_house_dirty.png",
                                           .position = kHouse});
    resident = kit::addSprite(assets, *house, {.file = "Bed_Sea_Cher_body.png", .position = kResidentInHouse});
    residentFace = kit::addSprite(assets, *resident, {.file = isReturnVisit ? "Bed_Sea_happy.png" : "Bed_Sea_sad.png",
                                                      .atParentCentre = true});
    kit::addBlinkingEyes(assets, m_services.random, *resident, "Bed_Sea_eye_close.png");

    buildBoat({.position = kHull, .scaleX = kHullScale, .scaleY = kHullScale, .package = true, .cargo = true,
               .foodBeforeChild = true});

    const Line& residentLine = isReturnVisit ? kThanks : kAskForHelp;
    wendoCloud = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Left, .position = kWendoCloud,
                                                      .text = kWendoAgrees.text, .fontSize = kWendoAgrees.fontSize});
    residentCloud = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Right, .position = kResidentCloud,
                                                         .text = residentLine.text, .fontSize = residentLine.fontSize});

    // The reward is set up on either visit; the return visit leaves before it would open.
    if (isBroken_Boat_ViewOpen && (HowmuchLvlOpen == 3 || HowmuchLvlOpen == 4))
        offerStickerReward(HowMuchStikerUnlock, kRewardAfter);
    addBackButton();

    kit::speakLine(*this, audio, residentCloud, residentLine.voice, residentLine.at, residentLine.hold, Scale_XY, 1.0f);
    if (isReturnVisit) {
        if (hand) hand->Particle(kCentre, kStarsAfter, true);
        scheduleOnce("Replace_Screen", kLeaveAfterThanks, [this] { Replace_Screen(); });
    } else {
        kit::speakLine(*this, audio, wendoCloud, kWendoAgrees.voice, kWendoAgrees.at, kWendoAgrees.hold, Scale_XY, 1.0f);
        scheduleOnce("Replace_Screen", kToCraneGame, [this] { Replace_Screen(); });
    }

    finishInit({.inputDelay = 1.0f, .keyBackDelay = 2.0f});
    return true;
}

void Bed_Sea_Cleaning_Near_view::Replace_Screen() {
    // Both exits receive the boat's snapshot.
    eng::Sprite* snapshot = boat().snapshot;
    if (isReturnVisit) {
        missionExitRule(m_services, snapshot, kFade);
    } else {
        app::replaceSceneByName(m_services, "Bed_Sea_Cleaning_View", kFade, snapshot);
    }
}
