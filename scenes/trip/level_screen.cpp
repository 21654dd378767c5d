#include "scenes/trip/level_screen.hpp"

#include <string>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/progress_bar.hpp"
#include "kit/animations.hpp"
#include "kit/lost_boy.hpp"
#include "kit/sprite_def.hpp"
#include "kit/talking_cloud.hpp"
#include "scenes/trip/moonlight.hpp"

namespace {

constexpr eng::Vec2 kCentre{512, 384};
constexpr eng::Vec2 kClouds[] = {{603, 717}, {894, 606}, {417, 666}, {116, 610}, {196, 720}, {507, 674}};
constexpr std::uint8_t kCloudOpacity = 180;
constexpr float kIslandY = 415;
constexpr float kIslandWrapX = -350;
constexpr eng::Vec2 kIslandReentry{7680, 415};
constexpr eng::Vec2 kHull{212, 347};
constexpr float kLeadLeftEdge = -1024;
constexpr float kSwimmersLeftEdge = -1000;
constexpr float kHelpCallsFrom = 1024;
constexpr float kPirateAttacksBelow = 1000;
constexpr eng::Vec2 kPirateStops{500, 512};
constexpr int kStormZ = 100;
constexpr int kStormCloudZ = 105;
constexpr int kProgressZ = 100;
constexpr int kProgressMarksZ = 101;
constexpr int kSailSlot = 10;  // the last stop a cursor can reach
// Both the target of the fade in startNightfall and the divisor in followNightSky, so the tint
// reaches its full strength exactly when the fade ends.
constexpr float kNightSkyOpacity = 180;

// Where each encounter opens and how long its fade is; a code missing here has no scene.
struct Opening {
    int code;
    const char* scene;
    float fade;
};
// Codes 6, 7 and 10 are absent because no touch opens them: sailTowards starts the pirates, the
// storm and the nightfall through functions of their own.
constexpr Opening kOpenings[] = {
    {1, "Bed_Sea_Cleaning_Near_view", 2.0f}, {2, "Drowing_People_View", 2.0f}, {3, "Fishing_Near_View", 2.0f},
    {4, "Lost_Cher_Pick_View", 0.2f},        {5, "Lost_Person_Drop_View", 2.0f}, {8, "Take_Food_View", 2.0f},
    {9, "Food_Delivered_View", 2.0f},
};
const Opening* openingFor(int code) {
    for (const Opening& o : kOpenings) {
        if (o.code == code) return &o;
    }
    return nullptr;
}

// The final delivery of each package.
constexpr const char* kDeliveries[] = {"Puppy_Delivery_View", "Fruit_Delivery_View", "Gift_Delivery_View",
                                       "Mail_Delivery_View"};

// Progress after 1 to 4 won missions; any other count shows nothing.
float progressFor(int won) {
    switch (won) {
        case 1: return 27;
        case 2: return 55;
        case 3: return 80;
        case 4: return 100;
        default: return 0;
    }
}

// A cleared stop holds 0 and so is not a code.
bool isCode(int v) { return v >= 1 && v <= 10; }

// An encounter whose mission is not in this build is no target.
bool opensAScene(int code) {
    const Opening* o = openingFor(code);
    return o && app::sceneTable().contains(o->scene);
}

// The hints for a child who stops: nothing says the finger must stay on the sea to sail, so
// after 4 s the hand presses and holds there (longer than the voice line at 1.5 s takes); an
// encounter in view that is not tapped for 3 s gets a tap, where the child is looking already.
constexpr float kSailHintAfter = 4.0f;
constexpr float kTapHintAfter = 3.0f;
constexpr eng::Vec2 kHoldHintAt{820, 300};  // open sea, clear of the boat and the progress bar
// An encounter counts as in view with its middle this far inside the window.
constexpr float kInViewMargin = 150;
constexpr float kTapHintHeight = 0.2f;  // of the scenery's box, from its foot
constexpr float kUnderASwimmersFace = 0.5f;

}  // namespace

std::unique_ptr<Level_Screen> Level_Screen::create(eng::Services& services) {
    return kit::createLayer<Level_Screen>(services);
}

std::unique_ptr<eng::Scene> Level_Screen::createScene(eng::Services& services, eng::Sprite* snapshot) {
    return kit::createSceneOf<Level_Screen>(services, "Level_Screen", snapshot, _sprt_LvlScr);
}

bool Level_Screen::init() {
    using namespace eng::act;
    eng::AssetCatalog& assets = m_services.assets;
    encounterCode = 0;
    HowmanyLvlComplted = 1;
    scrollStep = 4;
    m_services.audio.resumeBackgroundMusic();

    m_sky = kit::addSprite(assets, *this, {.file = "Sky_BackGround.png", .position = kCentre});
    nightSky = kit::addSprite(assets, *this, {.file = "Dark_bg.png", .position = kCentre, .opacity = 0});
    buildClouds();
    buildIslands();
    kit::addSprite(assets, *this, {.file = "water_repeat.png", .position = {512, 330}});
    m_weather = kit::addTalkingCloud(assets, *this, {.side = kit::CloudSide::Left, .position = {291, 464},
                                                     .text = "The weather is \ngetting stormy.", .fontSize = 22});
    weatherCloud = m_weather.cloud;

    const kit::Boat& boat = buildBoat({.position = kHull, .scaleX = Scale_XY, .scaleY = 1.0f, .package = true,
                                       .cargo = true});
    boatHull = boat.hull;
    boatSnapshotCopy = boat.snapshot;
    captainFace = boat.captain.face;
    Fan_Animation();
    Flag_Animation();

    Drawing_People();
    Pirate_Attack();
    // The foreground water hides the swimmers' and the ship's lower parts; the boat is in front.
    kit::addSprite(assets, *this, {.file = "Saving_People_bg.png", .position = {512, 235}});
    Sea_Cleaning();
    Fishing_View();
    LostPersionHouse();
    Food_taking_View();
    Broken_Boat_Cher();
    Storm_View();
    Food_Dropping();

    addBackButton();
    buildProgress();

    const bool firstLine = m_services.random.range(1, 2) == 1;
    kit::playEffectAfter(*this, m_services.audio, 1.5f, firstLine ? "beautiful_weather.wav" : "continue_journey.wav");
    finishInit({.inputDelay = 1.0f, .keyBackDelay = 2.0f, .backButton = false});
    idleHint = kit::addIdleHint(m_services, *this, {.wanted = [this] { return wantedHint(); }});
    return true;
}

std::optional<kit::HintGesture> Level_Screen::wantedHint() const {
    using Kind = kit::HintGesture::Kind;
    // These come by themselves.
    if (isPirateTriggered || isStormStarted || isFinalStarted) return std::nullopt;
    const float width = m_services.director.winSize().width;
    for (const auto& [code, lead] : m_leads) {
        if (!openingFor(code) || !opensAScene(code)) continue;
        const eng::Rect box = lead.sprite->boundingBox();
        if (box.midX() < kInViewMargin || box.midX() > width - kInViewMargin) continue;
        return kit::HintGesture{.kind = Kind::Tap, .at = tapHintPoint(code), .step = 1,
                                .idleSeconds = kTapHintAfter};
    }
    return kit::HintGesture{.kind = Kind::Hold, .at = kHoldHintAt, .idleSeconds = kSailHintAfter};
}

void Level_Screen::buildClouds() {
    using namespace eng::act;
    eng::Random& random = m_services.random;
    for (int i = 0; i < 6; ++i) {
        const eng::Vec2 at = kClouds[i];
        eng::Sprite* cloud =
            kit::addSprite(m_services.assets, *this, {.file = kit::fileName("cloud_%d.png", i + 1), .position = at,
                                                      .opacity = kCloudOpacity, .onWholePixels = true});
        // Clouds 1, 3 and 5 rest before each crossing; 2, 4 and 6 cross without a pause.
        if (i % 2 == 0) {
            // The value is a duration and not a speed. Cloud 1 covers 753 units on its first
            // crossing, from x 603 to -150, and 1650 on later ones, from 1500, in the same time,
            // so the first looks slower.
            const auto d = static_cast<float>(random.range(15, 50));
            cloud->runAction(repeatForever(seq(delay(5.0f), moveTo(d, {-150, at.y}), place({1500, at.y}))));
        } else {
            const auto d = static_cast<float>(random.range(20, 50));
            cloud->runAction(repeatForever(seq(moveTo(d, {-100, at.y}), place({1200, at.y}))));
        }
    }
}

void Level_Screen::buildIslands() {
    for (int i = 0; i < 8; ++i) {
        // The centres stand 1024 apart: 512, 1536 and so on up to 512 + 7 * 1024 = 7680, which is
        // also the x of kIslandReentry.
        islandPositions[static_cast<std::size_t>(i)] = {512.0f + 1024.0f * static_cast<float>(i), kIslandY};
        islands[static_cast<std::size_t>(i)] =
            kit::addSprite(m_services.assets, *this, {.file = kit::fileName("island_%d.png", i + 1),
                                                      .position = islandPositions[static_cast<std::size_t>(i)]});
    }
}

void Level_Screen::buildProgress() {
    eng::AssetCatalog& assets = m_services.assets;
    eng::Sprite* frame = kit::addSprite(assets, *this, {.file = "LS_Progress_BG.png", .position = {514, 120},
                                                        .scaleX = Scale_XY, .z = kProgressZ});
    auto bar = eng::ProgressBar::create(assets.texture("LS_Progress.png"), "LS_Progress.png");
    bar->setMidpoint({0.0f, 0.5f});
    bar->setBarChangeRate({1.0f, 0.0f});
    // In the frame's own coordinates, because the bar becomes its child below.
    bar->setPosition(kit::centreOf(*frame));
    // HowMuchLvlComplted is read here as the number of won missions, so 2 gives 55. It is a
    // different global from HowmanyLvlComplted, the cursor into the stop list, though the names
    // are easily confused.
    bar->setPercentage(progressFor(HowMuchLvlComplted));
    progressBar = frame->addChild(std::move(bar));
    m_progressFrame = frame;
    kit::addSprite(assets, *frame, {.file = "LS_Number.png", .z = kProgressMarksZ, .atParentCentre = true});

    eng::Sprite* counter = kit::addSprite(assets, *this, {.file = "Btn_trips_counter.png", .position = {960, 707},
                                                          .scaleX = Scale_XY});
    m_tripCounter = counter;
    auto count = eng::Label::createWithTTF(assets, std::to_string(HowMuchtimeTravale), kit::kFont, 37);
    count->setTextColor({255, 255, 255, 255});
    count->setPosition({54, 70});
    tripCount = counter->addChild(std::move(count));
}

// Lays a face over a figure in layers: open eyes, blinking closed eyes, expression. The first and
// last may be null and are then left out; closedEyes is passed on untested, so callers must give a
// file.
void Level_Screen::addFigureFace(eng::Sprite& figure, const char* openEyes, const char* closedEyes,
                                 const char* expression) {
    eng::AssetCatalog& assets = m_services.assets;
    if (openEyes) kit::addSprite(assets, figure, {.file = openEyes, .atParentCentre = true});
    kit::addBlinkingEyes(assets, m_services.random, figure, closedEyes);
    if (expression) kit::addSprite(assets, figure, {.file = expression, .atParentCentre = true});
}

void Level_Screen::Drawing_People() {
    struct Swimmer {
        int number;
        eng::Vec2 at;
        eng::Vec2 returnTo;
        const char* closedEyes;
        const char* expression;
    };
    // In each row returnTo lies 1024 to the left of `at`, for example 2974 - 1024 = 1950, so
    // swimmers who were sailed past come back sooner than they first came, with their spacing
    // unchanged.
    static constexpr Swimmer kSwimmers[] = {
        {3, {2974, 411}, {1950, 411}, "Saving_Cher_eye_close_3_1.png", "Saving_Cher_sad_3_1.png"},
        {1, {2899, 413}, {1875, 413}, "Saving_Cher_eye_close1_1.png", "Saving_Cher_Sad_1_1.png"},
        {2, {3034, 425}, {2010, 425}, "Saving_Cher_eye_close_2_1.png", "Saving_Cher_sad_2_1.png"},
    };
    Lead lead;
    for (const Swimmer& s : kSwimmers) {
        eng::Sprite* body = kit::addSprite(m_services.assets, *this,
                                           {.file = kit::fileName("Saving_Cher_Front_%d_%d.png", s.number, 1), .position = s.at});
        addFigureFace(*body, nullptr, s.closedEyes, s.expression);
        // Stored by number and not by row: number 3, first in the table, goes into swimmers[2].
        // The paddling animations and openSwimmers depend on this.
        swimmers[static_cast<std::size_t>(s.number - 1)] = body;
        // Swimmer 3 stands for the group: its x decides when the calls begin and when all three
        // are moved back. The other two follow as companions.
        if (s.number == 3) {
            lead.sprite = body;
            lead.returnTo = s.returnTo;
        } else {
            lead.companions.emplace_back(body, s.returnTo);
        }
    }
    m_leads.emplace_back(2, std::move(lead));
    // These three dereference the swimmer pointers, so they have to follow the loop that fills
    // them.
    Cher1BodyAnimation();
    Cher2BodyAnimation();
    Cher3BodyAnimation();
}

// The three swimmers paddle at their own pace.
void Level_Screen::Cher1BodyAnimation() {
    kit::loopFrames(m_services.assets, *swimmers[0], kit::frameFiles("Saving_Cher_Front_%d_%d.png", 1, 1, 4), 0.3f);
}
void Level_Screen::Cher2BodyAnimation() {
    kit::loopFrames(m_services.assets, *swimmers[1], kit::frameFiles("Saving_Cher_Front_%d_%d.png", 2, 1, 4), 0.4f);
}
void Level_Screen::Cher3BodyAnimation() {
    kit::loopFrames(m_services.assets, *swimmers[2], kit::frameFiles("Saving_Cher_Front_%d_%d.png", 3, 1, 4), 0.2f);
}

void Level_Screen::Pirate_Attack() {
    eng::AssetCatalog& assets = m_services.assets;
    pirateShip = kit::addSprite(assets, *this, {.file = "pirate_ship_1.png", .position = {2856, 512}, .scaleX = Scale_XY});
    kit::addSprite(assets, *pirateShip, {.file = "pirate_ship_2.png", .z = 5, .atParentCentre = true});
    eng::Sprite* pirate = kit::addSprite(assets, *pirateShip, {.file = "Pirate_body.png", .position = {102, 111}});
    addFigureFace(*pirate, nullptr, "Pirate_eye_close.png", "Pirate_happy.png");
    // The return place is left empty because the branch for code 6 never moves the ship back.
    m_leads.emplace_back(6, Lead{pirateShip, {}, {}});
}

void Level_Screen::Sea_Cleaning() {
    seaCleaningHouse = kit::addSprite(m_services.assets, *this, {.file = "Bad_Sea_house_dirty.png", .position = {2902, 500},
                                                                 .scaleX = 0.8f * Scale_XY, .scaleY = 0.8f});
    eng::Sprite* resident = kit::addSprite(m_services.assets, *seaCleaningHouse,
                                           {.file = "Bed_Sea_Cher_body.png", .position = {223, 228}});
    addFigureFace(*resident, nullptr, "Bed_Sea_eye_close.png", "Bed_Sea_sad.png");
    // At 4 units a step the house needs 982 steps from 2902 to fall to -1024 or below; it then
    // waits at 1878 for the next round.
    m_leads.emplace_back(1, Lead{seaCleaningHouse, {1878, 500}, {}});
}

void Level_Screen::Fishing_View() {
    eng::AssetCatalog& assets = m_services.assets;
    fishingHouse = kit::addSprite(assets, *this, {.file = "Fishing_House_1.png", .position = {2875, 497},
                                                  .scaleX = 0.9f * Scale_XY, .scaleY = 0.9f});
    kit::addSprite(assets, *fishingHouse, {.file = "Fishing_House_2.png", .atParentCentre = true});
    eng::Sprite* fisherman = kit::addSprite(assets, *fishingHouse, {.file = "fishing_body.png", .position = {39, 161}});
    // The fisherman is the one figure here whose open eyes are a separate picture.
    addFigureFace(*fisherman, "Fishing_eye_open.png", "Fishing_eye_close.png", "Fishing_Ex_sad.png");
    m_leads.emplace_back(3, Lead{fishingHouse, {1851, 497}, {}});
}

void Level_Screen::LostPersionHouse() {
    // Nobody waits at the house: the lost child arrives on Wendo's boat.
    dropOffHouse = kit::addSprite(m_services.assets, *this, {.file = "lost_person_house.png", .position = {2804, 520},
                                                             .scaleX = 0.9f * Scale_XY, .scaleY = 0.9f});
    m_leads.emplace_back(5, Lead{dropOffHouse, {1780, 465}, {}});
}

void Level_Screen::Food_taking_View() {
    eng::AssetCatalog& assets = m_services.assets;
    // While food waits on deck the earlier choice stays, so house, deck and delivery agree.
    if (!isFoodCollectionViewOpen) WhichFood = m_services.random.range(1, 6);
    fruitHouse = kit::addSprite(assets, *this, {.file = "fruit_house.png", .position = {2823, 470},
                                                .scaleX = 0.9f * Scale_XY, .scaleY = 0.9f});
    eng::Sprite* boy = kit::addSprite(assets, *fruitHouse, {.file = "Food_Cher_boy.png", .position = {223, 228}});
    addFigureFace(*boy, nullptr, "Food_Cher_boy_eye_close.png", nullptr);
    kit::addSprite(assets, *fruitHouse, {.file = kit::fileName("fruit_%d.png", WhichFood), .position = {311, 158}});
    m_leads.emplace_back(8, Lead{fruitHouse, {1799, 459}, {}});
}

void Level_Screen::Broken_Boat_Cher() {
    eng::AssetCatalog& assets = m_services.assets;
    brokenBoat = kit::addSprite(assets, *this, {.file = "broken_boat.png", .position = {2862, 489},
                                                .scaleX = 0.9f * Scale_XY, .scaleY = 0.9f});
    lostChild = kit::addLostBoy(m_services, *this, {.position = {2750, 525}, .scaleX = Scale_XY}, kit::LostBoyFace::Sad);
    // The front of the wreck covers the child's legs.
    brokenBoatPart = kit::addSprite(assets, *this, {.file = "broken_boat_part.png", .position = {2862, 489},
                                                    .scaleX = 0.9f, .scaleY = 0.9f, .z = 2});
    // The child and the front of the wreck are children of the layer and not of the wreck, so
    // without this companion list scrolling would leave them behind.
    m_leads.emplace_back(4, Lead{brokenBoat, {1838, 489}, {{lostChild, {1726, 525}}, {brokenBoatPart, {1838, 489}}}});
}

// The overlays start transparent and wait for startStorm to fade them in. No lead is registered,
// since the storm is an event in time and not something to sail up to.
void Level_Screen::Storm_View() {
    rain = kit::addSprite(m_services.assets, *this, {.file = "SV_Rain_1.png", .position = kCentre, .z = kStormZ,
                                                     .opacity = 0});
    stormCloud = kit::addSprite(m_services.assets, *this, {.file = "Storm_cloud.png", .position = {512, 702},
                                                           .z = kStormCloudZ, .opacity = 0});
}

void Level_Screen::Food_Dropping() {
    eng::AssetCatalog& assets = m_services.assets;
    foodDeliveryHouse = kit::addSprite(assets, *this, {.file = "lost_person_house.png", .position = {2835, 520},
                                                       .scaleX = 0.9f * Scale_XY, .scaleY = 0.9f});
    eng::Sprite* child = kit::addLostBoy(m_services, *foodDeliveryHouse, {.position = {191, 188}}, kit::LostBoyFace::Happy);
    // Bubble and fruit are children of the child, who is a child of the house, so moving the house
    // alone carries them all.
    kit::addSprite(assets, *child, {.file = "Think_Popup.png", .position = {198, 175}, .scaleX = 0.7f, .scaleY = 0.7f});
    kit::addSprite(assets, *child, {.file = kit::fileName("fruit_%d.png", WhichFood), .position = {200, 188},
                                    .scaleX = 0.9f, .scaleY = 0.9f});
    m_leads.emplace_back(9, Lead{foodDeliveryHouse, {1799, 459}, {}});
}

void Level_Screen::Tap_Sound() {
    m_services.audio.playEffect("Pick.mp3", false, 1.0f, 0.0f, 1.0f);
}

// Returns null for codes 7 and 10, which have no sprites registered; those branches of sailTowards
// do not use the pointer.
const Level_Screen::Lead* Level_Screen::leadFor(int code) const {
    for (const auto& [c, lead] : m_leads) {
        if (c == code) return &lead;
    }
    return nullptr;
}

bool Level_Screen::onTouchesBegan(const eng::Touch& touch) {
    trackTouch(touch);
    auto hits = [this](const eng::Sprite* s) { return s && s->boundingBox().containsPoint(touchPoint); };
    // An encounter without its mission in this build: the touch sails on.
    const auto opens = opensAScene;
    if (opens(3) && hits(fishingHouse)) {
        openEncounter(3, *fishingHouse);
    } else if (opens(9) && hits(foodDeliveryHouse)) {
        openEncounter(9, *foodDeliveryHouse);
    } else if (opens(1) && hits(seaCleaningHouse)) {
        openEncounter(1, *seaCleaningHouse);
    } else if (opens(2) && (hits(swimmers[2]) || hits(swimmers[1]) || hits(swimmers[0]))) {
        openSwimmers();
    } else if (opens(5) && hits(dropOffHouse)) {
        openEncounter(5, *dropOffHouse);
    } else if (opens(8) && hits(fruitHouse)) {
        openEncounter(8, *fruitHouse);
    } else if (opens(4) && hits(brokenBoat)) {
        openEncounter(4, *brokenBoat);
    } else {
        startSailing();
    }
    return true;
}

void Level_Screen::onTouchesEnded(const eng::Touch& touch) {
    trackTouch(touch);
    // Lifting the finger silences the engine and any voice line.
    m_services.audio.stopAllEffects();
    pressBackButtonIfHit();
    stopSailing();
}

void Level_Screen::startSailing() {
    // Boat_Move ignores the elapsed time it is offered, so the distance sailed depends on how
    // often it is called and on scrollStep.
    schedule("Boat_Move", 0.0f, [this](float) { Boat_Move(); });
}

void Level_Screen::stopSailing() {
    // Ends the scrolling alone. A storm or nightfall already begun is scheduled under other names
    // and runs on after the finger lifts.
    unschedule("Boat_Move");
}

void Level_Screen::openEncounter(int code, const eng::Sprite& lead) {
    using namespace eng::act;
    Tap_Sound();
    Touch_Disable();
    // Clears the stop under the cursor, which Boat_Move left on the encounter now in reach, so the
    // map does not offer it again on return.
    valueReset();
    ++HowmuchLvlOpen;
    // Carries the choice over the delay to Replace_Screen, which looks up scene and fade by this
    // code.
    encounterCode = code;
    // The lost child is aboard from the moment the pickup is opened.
    if (code == 4) isBroken_Boat_ViewOpen = true;
    const eng::Vec2 at = lead.position();
    boatHull->runAction(all(moveTo(2.0f, {at.x - 500, at.y}), scaleBy(2.0f, 0.9f)));
    // The scene change begins at 1 s, halfway through the boat's 2 s approach, so the boat is
    // still moving when the fade starts.
    scheduleOnce("Replace_Screen", 1.0f, [this] { Replace_Screen(); });
}

// Differs from openEncounter in that the repeated cries must be silenced, Wendo answers them, and
// any of the three swimmers may have been touched while swimmer 3 sets the boat's goal.
void Level_Screen::openSwimmers() {
    using namespace eng::act;
    Tap_Sound();
    m_services.audio.playEffect("dont_worry.wav", false, 1.0f, 0.0f, 1.0f);
    // Ends the calls for help.
    stopAllActions();
    Touch_Disable();
    valueReset();
    ++HowmuchLvlOpen;
    encounterCode = 2;
    const eng::Vec2 at = swimmers[2]->position();
    boatHull->runAction(all(moveTo(2.0f, {at.x - 500, at.y + 100}), scaleBy(1.0f, 0.9f)));
    // 3 s lets the boat finish its 2 s approach before the scene changes.
    scheduleOnce("Replace_Screen", 3.0f, [this] { Replace_Screen(); });
}

// Sets the stop under the cursor to 0 if it holds a code from 1 to 10 and leaves other values as
// they are. With the cursor at 1 and code 4 there, stop 1 becomes 0 and the next search moves on
// to stop 2. A cursor outside 0 to 19 changes nothing.
void Level_Screen::valueReset() {
    if (HowmanyLvlComplted < 0 || HowmanyLvlComplted >= 20) return;
    int& stop = WhichLevelScreenOpen[HowmanyLvlComplted];
    if (isCode(stop)) stop = 0;
}

void Level_Screen::Boat_Move() {
    eng::Audio& audio = m_services.audio;
    // One engine sound while sailing: started once, and again only after something stopped it.
    if (m_boatSound == 0 || !audio.isEffectPlaying(m_boatSound)) {
        m_boatSound = audio.playEffect("Boat-Sound.mp3", true, 1.0f, 0.0f, 1.0f);
    }
    for (int i = 0; i < 7; ++i) {
        eng::Sprite* island = islands[static_cast<std::size_t>(i)];
        // An island that starts at 512 stands at -352 after 216 steps of 4. The next step finds it
        // past -350, puts it at 7680 and moves it on to 7676 at once.
        if (island->position().x <= kIslandWrapX) island->setPosition(kIslandReentry);
        island->setPosition(island->position() - eng::Vec2{static_cast<float>(scrollStep), 0});
    }

    // Beyond stop 2 the search starts again from 1 and walks over cleared stops. With stops 1 and
    // 2 at 0 and code 5 at stop 3, the cursor goes 1, 2, 3 and stays there for this call; the next
    // call begins at 1 and arrives at stop 3 again.
    if (HowmanyLvlComplted > 2) HowmanyLvlComplted = 1;
    int cursor = HowmanyLvlComplted;
    // Each pass steps over one cleared stop at most and then tests where it landed. A value that
    // is neither 0 nor a code holds the cursor in place, so the pass limit is what ends the loop
    // then.
    for (int pass = 0; pass < 10; ++pass) {
        if (cursor < 0 || cursor > kSailSlot) break;
        if (WhichLevelScreenOpen[cursor] == 0) ++cursor;
        if (cursor > kSailSlot + 1) break;
        const int code = WhichLevelScreenOpen[cursor];
        if (isCode(code)) {
            // Stored before sailTowards runs, because that call may advance the cursor or clear
            // the stop it points at.
            HowmanyLvlComplted = cursor;
            sailTowards(code);
            return;
        }
    }
    HowmanyLvlComplted = cursor;
}

// Lead and companions move by the same step, so the group keeps its shape and the lead's x can
// speak for all.
void Level_Screen::scrollLead(const Lead& lead) {
    const eng::Vec2 step{static_cast<float>(scrollStep), 0};
    lead.sprite->setPosition(lead.sprite->position() - step);
    for (const auto& [companion, returnTo] : lead.companions) companion->setPosition(companion->position() - step);
}

void Level_Screen::sailTowards(int code) {
    const Lead* lead = leadFor(code);
    switch (code) {
        case 1: case 3: case 4: case 5: case 8: case 9:
            scrollLead(*lead);
            // An encounter sailed past unvisited waits right of the window again.
            if (lead->sprite->position().x <= kLeadLeftEdge) {
                lead->sprite->setPosition(lead->returnTo);
                for (const auto& [companion, returnTo] : lead->companions) companion->setPosition(returnTo);
                // Moves on without clearing the stop: its code stays in the list, so the encounter
                // can come round again.
                ++HowmanyLvlComplted;
            }
            break;
        case 2:
            scrollLead(*lead);
            if (lead->sprite->position().x <= kSwimmersLeftEdge) {
                m_services.audio.stopAllEffects();
                // The cries repeat as actions of this layer, so silencing the sounds alone would
                // let them start again.
                stopAllActions();
                lead->sprite->setPosition(lead->returnTo);
                for (const auto& [companion, returnTo] : lead->companions) companion->setPosition(returnTo);
                // Left set, so the test below does not start the cries anew for the group just
                // moved back.
                isHelpCallStarted = true;
                ++HowmanyLvlComplted;
            }
            // From 2974 at 4 units a step, swimmer 3 first passes this mark on step 488, at x
            // 1022.
            if (lead->sprite->position().x <= kHelpCallsFrom && !isHelpCallStarted) startHelpCalls();
            break;
        case 6:
            scrollLead(*lead);
            // The ship stays below the mark on later steps too, so the flag is what keeps the
            // attack from starting twice.
            if (!isPirateTriggered && pirateShip->position().x < kPirateAttacksBelow) startPirateAttack();
            break;
        case 7:
            // There is nothing to sail up to, so the storm starts on the first step that reaches
            // its stop. The flag matters because the stop keeps its code, and this branch is
            // entered again, until the storm scene opens.
            if (!isStormStarted) startStorm();
            break;
        case 10:
            if (!isFinalStarted) startNightfall();
            break;
        default:
            break;
    }
}

void Level_Screen::startHelpCalls() {
    // Set at once, as the next step would otherwise start a second set of cries.
    isHelpCallStarted = true;
    // The two ranges, 1 to 2 and 3 to 5, do not overlap, so the two cries never get the same time.
    const auto a = static_cast<float>(m_services.random.range(1, 2));
    const auto b = static_cast<float>(m_services.random.range(3, 5));
    kit::repeatEffect(*this, m_services.audio, a, "help.wav");
    kit::repeatEffect(*this, m_services.audio, b, "please_help.wav");
}

void Level_Screen::startPirateAttack() {
    using namespace eng::act;
    eng::Audio& audio = m_services.audio;
    // Without the attack scene in this build the ship only sails by.
    if (!app::sceneTable().contains("Pirate_Attack_View")) return;
    // The stop is cleared only after the scene is known to exist; otherwise the ship would vanish
    // from the list without an attack.
    valueReset();
    isPirateTriggered = true;
    Touch_Disable();
    if (captainFace) captainFace->setTexture(m_services.assets, "Common_Cher_hostile.png");
    // Further scrolling would pull the ship against its own move to kPirateStops.
    stopSailing();
    // Must come before the voice line at 0.6 s, which stopping all effects would cut off.
    runAction(seq(delay(0.5f), callFunc([&audio] { audio.stopAllEffects(); })));
    kit::playEffectAfter(*this, audio, 0.6f, "pirate__attack.wav");
    pirateShip->runAction(moveTo(1.5f, kPirateStops));
    scheduleOnce("replace_Pirate", 4.0f, [this] { replace_Pirate(); });
}

void Level_Screen::startStorm() {
    using namespace eng::act;
    // Without the storm scene in this build the storm does not come.
    if (!app::sceneTable().contains("Storm_View")) return;
    isStormStarted = true;
    m_services.audio.stopAllEffects();
    kit::playEffectAfter(*this, m_services.audio, 3.0f, "stormy_weather.wav");
    kit::showTalkingCloud(m_weather, 3.0f, 3.0f);
    // The sky darkens at 4 s, together with the closing of input and 1 s after the warning has
    // begun; the scene follows at 7 s.
    for (eng::Sprite* overlay : {rain, stormCloud}) overlay->runAction(seq(delay(4.0f), fadeTo(1.0f, 250)));
    scheduleOnce("Touch_Disable", 4.0f, [this] { Touch_Disable(); });
    // Sailing goes on while the finger stays down, until the storm scene opens.
    scheduleOnce("changeScreenStorm", 7.0f, [this] { changeScreenStorm(); });
}

void Level_Screen::startNightfall() {
    using namespace eng::act;
    isFinalStarted = true;
    // 5 s of waiting and 2 s of fading end at 7 s, just when ReplaceLastScreen is due. The colour
    // update below runs from the start, but the opacity of 0 leaves the day colours as they are
    // for the first 5 s.
    nightSky->runAction(seq(delay(5.0f), fadeTo(2.0f, static_cast<std::uint8_t>(kNightSkyOpacity))));
    // The night layer covers only the sky, so everything else follows it into moonlight.
    schedule("Nightfall_Colours", 0.0f, [this](float) { followNightSky(); });
    scheduleOnce("ReplaceLastScreen", 7.0f, [this] { ReplaceLastScreen(); });
}

void Level_Screen::followNightSky() {
    // Runs from 0 by day to 1 at full night; an opacity of 90 gives 0.5. Taking it from the
    // layer's real opacity keeps the colours in step with the fade without a second clock.
    const float k = static_cast<float>(nightSky->opacity()) / kNightSkyOpacity;
    // The day sky goes out altogether, sun and all, behind the night layer's moon and stars.
    m_sky->setColor(trip::dusk(trip::kNoLight, k));
    // For these two seconds the boat is tinted piece by piece; the deliveries veil it instead.
    const kit::Boat& boat = this->boat();
    const eng::Color3B moonlight = trip::dusk(trip::kMoonlight, k);
    for (const auto& child : children()) {
        const eng::Node* c = child.get();
        // Both skies are handled on their own, and the speech cloud, back button, progress bar and
        // trip counter keep their colours, as they are not part of the sea picture.
        if (c == m_sky || c == nightSky || c == weatherCloud || c == backButton() || c == m_progressFrame ||
            c == m_tripCounter)
            continue;
        trip::tintTree(*child, moonlight, {boat.captain.body, boat.package, boat.lostChild, boat.food});
    }
}

void Level_Screen::Replace_Screen() {
    const Opening* o = openingFor(encounterCode);
    // A code without a row in kOpenings leaves the map open.
    if (!o) return;
    app::replaceSceneByName(m_services, o->scene, o->fade, boatSnapshotCopy);
}

void Level_Screen::replace_Pirate() {
    app::replaceSceneByName(m_services, "Pirate_Attack_View", 1.0f, boatSnapshotCopy);
}

void Level_Screen::changeScreenStorm() {
    // The stop is cleared here and not in startStorm, since Boat_Move may go on during those 7 s
    // and would turn to the next stop. It must also precede the increment: valueReset works on the
    // cursor, and afterwards it would clear the wrong stop.
    valueReset();
    ++HowmanyLvlComplted;
    stopSailing();
    m_services.audio.stopAllEffects();
    app::replaceSceneByName(m_services, "Storm_View", 0.5f, boatSnapshotCopy);
}

void Level_Screen::ReplaceLastScreen() {
    m_services.audio.stopAllEffects();
    stopSailing();
    // Keeps the index in range: package 3 gives kDeliveries[2], the gift, while a value outside 1
    // to 4 leaves the night map on screen with sailing stopped.
    if (WhichPackate < 1 || WhichPackate > 4) return;
    app::replaceSceneByName(m_services, kDeliveries[WhichPackate - 1], 0.5f, boatSnapshotCopy);
}

eng::Vec2 Level_Screen::tapHintPoint(int code) const {
    // Low on the scenery, so that the hand hangs over the water below it and hides none of it;
    // a swimmer's lower half is under water already, so there it points just below a face.
    if (code == 2) return kit::lowOn(swimmers[1]->boundingBox(), kUnderASwimmersFace);
    return kit::lowOn(leadFor(code)->sprite->boundingBox(), kTapHintHeight);
}
