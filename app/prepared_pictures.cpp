#include "app/prepared_pictures.hpp"

#include <cstdio>

#include "app/game_state.hpp"
#include "engine/assets/asset_catalog.hpp"
#include "engine/scene/scene.hpp"

namespace app {
namespace {

// The numbered files count from 1, so each constant is also the highest number in its file names.
constexpr int kBoats = 7;
constexpr int kFanFrames = 4;
constexpr int kFlagFrames = 6;
constexpr int kRippleFrames = 19;
constexpr int kStickers = 15;
constexpr int kClouds = 6;

constexpr int kIslands = 8;
constexpr int kSwimmers = 3;
constexpr int kSwimFrames = 4;
constexpr int kFoods = 6;

const char* const kBoatSelection[] = {
    "Sky_BackGround.png", "boat_selectiobg.png", "water_repeat.png", "Back_Btn.png",
    "BSV_Btn_next.png", "BSV_Btn_previous.png", "ContinueBtn.png", "Sticker_Panel.png",
};

const char* const kSeaMap[] = {
    "Dark_bg.png", "Saving_People_bg.png", "LS_Progress_BG.png", "LS_Progress.png", "LS_Number.png",
    "Btn_trips_counter.png",
    // the three swimmers' faces
    "Saving_Cher_eye_close1_1.png", "Saving_Cher_Sad_1_1.png", "Saving_Cher_eye_close_2_1.png",
    "Saving_Cher_sad_2_1.png", "Saving_Cher_eye_close_3_1.png", "Saving_Cher_sad_3_1.png",
    "pirate_ship_1.png", "pirate_ship_2.png", "Pirate_body.png", "Pirate_eye_close.png", "Pirate_happy.png",
    "Bad_Sea_house_dirty.png", "Bed_Sea_Cher_body.png", "Bed_Sea_eye_close.png", "Bed_Sea_sad.png",
    "Fishing_House_1.png", "Fishing_House_2.png", "fishing_body.png", "Fishing_eye_open.png",
    "Fishing_eye_close.png", "Fishing_Ex_sad.png",
    "lost_person_house.png", "fruit_house.png", "Food_Cher_boy.png", "Food_Cher_boy_eye_close.png",
    "broken_boat.png", "broken_boat_part.png", "Lost_Persion_boy.png", "Lost_Persion_eye_open.png",
    "Lost_Persion_eye_close.png", "Lost_Persion_sad.png", "Lost_Persion_happy.png", "Think_Popup.png",
    "SV_Rain_1.png", "Storm_cloud.png",
};

constexpr int kPackages = 4;
constexpr int kRescueBoats = 7;
constexpr int kBalloons = 7;
constexpr int kTrash = 13;
constexpr int kCleanFish = 4;

// Encounter codes of the sea map's stops whose missions build slowest.
constexpr int kDrowningCode = 2;
constexpr int kPirateCode = 6;
constexpr int kStormCode = 7;
constexpr int kPlanStops = 20;

// What the talking scenes share: the captain's friend who speaks, the talking cloud, the hand.
const char* const kTalking[] = {
    "Common_Cher_BODY.png", "Common_Cher_bubble_1.png", "Common_Cher_bubble_2.png", "Common_Cher_bubble_3.png",
    "Common_cher_eye_close.png", "Common_cher_eyeball.png", "talking_cloud_left.png", "Hand_Indication.png",
};

// The water ripple's last frames, which boat selection does not show.
const char* const kRippleEnd[] = {"Water_Ani_20.png", "Water_Ani_21.png"};

const char* const kPackagePickup[] = {
    "Package_Taking_house.png", "Tracking_BOY.png", "Tracking_eye_close.png", "Common_Cher_Happy.png",
    "talking_cloud_right.png",
};

const char* const kStorm[] = {
    "Storm_BG.png", "Storm_cloud.png", "Storm_rays.png", "Storm_water_repeat.png", "SV_Rain_1.png", "SV_Rain_2.png",
    "SV_Left_Arrow.png", "SV_Right_Arrow.png", "Common_Cher_sad.png",
};

const char* const kPirate[] = {
    "Pirate_bg_1.png", "Pirate_Target.png", "Pirate_canon_1.png", "Pirate_canon_2.png", "Pirate_crack_1.png",
    "Pirate_crack_2.png", "talking_cloud_left.png", "Hand_Indication.png",
};

const char* const kDrowning[] = {
    "Drowing_Cher_body.png", "Drowing_Cher_SAD.png", "Drowing_Cher_eye_close.png", "Ring_Full_.png",
    "Ring_lifebou_1.png", "Ring_lifebou_2.png", "Saving_Cher_Happy_1_1.png", "Saving_Cher_2_1_happy.png",
    "Saving_Cher_happy_3_1.png", "Common_Cher_bubble_1.png", "Common_Cher_bubble_2.png",
    "Common_Cher_bubble_3.png", "Hand_Indication.png", "talking_cloud_right.png", "water_repeat2.png",
    "Water_Part.png",
};

const char* const kCrane[] = {
    "bed_Sea_Cleanes_bg.png", "Dirty_Sea_BG.png", "Dirty_fishs.png", "BS_dustbin.png", "Fishing_Panel.png",
    "Moving_Dummy.png", "PAnel_Tool_1.png", "PAnel_Tool_2.png", "Use_machine_open.png", "ball_Use_white.png",
    "grab_button_released.png", "machine_UpPartOpen.png", "move_button.png", "move_button_panel.png",
    "Hand_Indication.png",
};

// A file name from a pattern of the scene's own ("Boat_%d_%d.png"): extra numbers are ignored.
std::string fileName(const char* pattern, int a, int b = 0) {
    // Holds 63 characters and the end mark; snprintf cuts a longer name short instead of
    // overrunning. The longest built here, such as Saving_Cher_Front_3_4.png, has 25.
    char name[64];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

template <std::size_t N>
void add(std::vector<std::string>& out, const char* const (&names)[N]) {
    out.insert(out.end(), std::begin(names), std::end(names));
}

// The package the trip carries, as the scenes that show it on deck draw it.
std::string packagePicture() {
    return fileName("Taking_Main_object_%d.png", WhichPackate);
}

// The first stop of the plan not yet cleared (cleared stops are zero), or 0 at the trip's end.
int nextStop() {
    for (int i = 1; i < kPlanStops; ++i)
        if (WhichLevelScreenOpen[i] != 0) return WhichLevelScreenOpen[i];
    return 0;
}

std::vector<std::string> afterSeaMap() {
    std::vector<std::string> out;
    switch (nextStop()) {
    case kStormCode:
        add(out, kTalking);
        add(out, kStorm);
        for (int i = 1; i <= kRescueBoats; ++i) out.push_back(fileName("Rescue_Boat_%d.png", i));
        out.push_back(packagePicture());
        break;
    case kPirateCode:
        add(out, kPirate);
        add(out, kRippleEnd);
        for (int i = 1; i <= kBalloons; ++i) out.push_back(fileName("Pirate_Ballon_%d.png", i));
        break;
    case kDrowningCode:
        add(out, kDrowning);
        add(out, kRippleEnd);
        for (int s = 1; s <= 3; ++s)
            for (int f = 1; f <= 4; ++f) out.push_back(fileName("Saving_Cher_Back_%d_%d.png", s, f));
        out.push_back(packagePicture());
        break;
    default: break;
    }
    return out;
}

}  // namespace

std::vector<std::string> picturesAfter(std::string_view sceneClass) {
    std::vector<std::string> out;
    if (sceneClass == "Boat_Selection_View") {
        // The package is drawn when pickup is built: any of them.
        add(out, kTalking);
        add(out, kPackagePickup);
        add(out, kRippleEnd);
        for (int p = 1; p <= kPackages; ++p) {
            out.push_back(fileName("Taking_Main_object_%d.png", p));
            out.push_back(fileName("Taking_obj_Shadow_%d.png", p));
            out.push_back(fileName("Taking_obj_eye_close_%d.png", p));
        }
    } else if (sceneClass == "Level_Screen") {
        out = afterSeaMap();
    } else if (sceneClass == "Bed_Sea_Cleaning_Near_view") {
        add(out, kCrane);
        for (int i = 1; i <= kTrash; ++i) out.push_back(fileName("Bed_Sea_Trash_Obj_%d.png", i));
        for (int i = 1; i <= kCleanFish; ++i) out.push_back(fileName("BS_fish_%d.png", i));
    }
    return out;
}

void decodeAhead(eng::Scene& scene, eng::AssetCatalog& assets, const std::vector<std::string>& pictures) {
    assets.queuePictures(pictures);
    scene.schedule("decode_pictures_ahead", 0.0f, [&assets](float) { assets.decodeQueued(); });
}

// Comes to 91 names: 8 fixed, 21 boat parts, 10 fan frames (4 for boat 1 and one for each of the
// other 6), 12 flag frames, 19 ripples, 15 stickers and 6 clouds.
std::vector<std::string> boatSelectionPictures() {
    std::vector<std::string> out(std::begin(kBoatSelection), std::end(kBoatSelection));
    for (int b = 1; b <= kBoats; ++b) {
        for (int part = 1; part <= 3; ++part) out.push_back(fileName("Boat_%d_%d.png", b, part));
        // The first boat shown turns its fan and waves its flag from the start.
        for (int f = 1; f <= (b == 1 ? kFanFrames : 1); ++f) out.push_back(fileName("Boat_Fan_%d_%d.png", b, f));
        for (int f = 1; f <= (b == 1 ? kFlagFrames : 1); ++f) out.push_back(fileName("Boat_Flag_%d_%d.png", b, f));
    }
    for (int i = 1; i <= kRippleFrames; ++i) out.push_back(fileName("Water_Ani_%d.png", i));
    for (int i = 1; i <= kStickers; ++i) out.push_back(fileName("sticker_%d.png", i));
    for (int i = 1; i <= kClouds; ++i) out.push_back(fileName("cloud_%d.png", i));
    return out;
}

// Comes to 67 names: 41 fixed, 8 islands, 12 swimmer frames (3 swimmers by 4) and 6 foods.
std::vector<std::string> seaMapPictures() {
    std::vector<std::string> out(std::begin(kSeaMap), std::end(kSeaMap));
    for (int i = 1; i <= kIslands; ++i) out.push_back(fileName("island_%d.png", i));
    for (int s = 1; s <= kSwimmers; ++s)
        for (int f = 1; f <= kSwimFrames; ++f) out.push_back(fileName("Saving_Cher_Front_%d_%d.png", s, f));
    // The food on offer is drawn when the map is built.
    for (int i = 1; i <= kFoods; ++i) out.push_back(fileName("fruit_%d.png", i));
    return out;
}

}  // namespace app
