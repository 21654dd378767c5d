/*
 * Builds two lists of picture file names, one for boat selection and one for the sea map, which
 * the launch sequence queues for decoding. Each list starts from a fixed table and then gains the
 * numbered files, whose names come from a pattern and a count constant. Nothing is loaded or
 * checked here, so the tables and counts have to agree with the picture files themselves.
 */
#include "app/prepared_pictures.hpp"

#include <cstdio>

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

// A file name from a pattern of the scene's own ("Boat_%d_%d.png"): extra numbers are ignored.
std::string fileName(const char* pattern, int a, int b = 0) {
    // Holds 63 characters and the end mark; snprintf cuts a longer name short instead of
    // overrunning. The longest built here, such as Saving_Cher_Front_3_4.png, has 25.
    char name[64];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

}  // namespace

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
