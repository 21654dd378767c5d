#pragma once

#include <cstdint>

namespace eng {
class Renderer;
class Sprite;
}  // namespace eng

class Hand_Indication;

// The game's whole progress: plain globals that every scene reads and writes. They hold their
// launch values when the process starts and keep their values across scene changes; only the
// keys below survive a restart.

extern int WhichBoatSelected;        // boat picked at boat selection, 1 to 7
extern int WhichPackate;             // package of this trip: 1 puppy, 2 fruit, 3 gift, 4 letter
extern int WhichFood;                // food item of the food errand, 1 to 6
extern int HowMuchLvlComplted;       // missions won in this trip
extern int HowmanyLvlComplted;       // the sea map's cursor into WhichLevelScreenOpen
extern int HowmuchLvlOpen;           // encounters opened from the sea map since launch
extern int HowMuchtimeTravale;       // trips completed since launch
extern int HowMuchStikerUnlock;      // stickers available for decorating, 7 to 14
extern int WhichLevelScreenOpen[20];  // the trip plan, one encounter code per stop
extern bool isCompleted;             // the mid-trip screen has been shown
extern bool isCleningCompleted;      // the crane game was won on this trip
extern bool isFishingCompleted;      // the fishing game was won on this trip
extern bool isFoodCollectionViewOpen;  // food waits on deck for delivery
extern bool isBroken_Boat_ViewOpen;  // the lost child is on board
extern int MusicONOFF;               // music switch: 1 on, 0 off
extern int SoudONOFF;                // sound-effects switch: 1 on, 0 off
extern float Scale_XY;               // extra factor on the horizontal scale of buttons and some sprites
extern eng::Renderer* pixColor;      // boat selection's pixel-accurate hit tester
// The host activity class whose static "exitpopup" shows the exit confirmation.
extern const char* const AppActivityClassName;

// Each scene that receives the boat snapshot keeps its own copy here while it lives, and each
// scene with hints keeps its tutorial hand. The scene kit clears an entry when its scene ends.
extern eng::Sprite* _sprt_BCSV;
extern eng::Sprite* _sprt_BS;
extern eng::Sprite* _sprt_DPV;
extern eng::Sprite* _sprt_FNV;
extern eng::Sprite* _sprt_FV;
extern eng::Sprite* _sprt_FDDV2;
extern eng::Sprite* _sprt_FDV;
extern eng::Sprite* _sprt_GDV;
extern eng::Sprite* _sprt_LC2;
extern eng::Sprite* _sprt_LvlScr;
extern eng::Sprite* _sprt_LCPV;
extern eng::Sprite* _sprt_LPDV1;
extern eng::Sprite* _sprt_MDV;
extern eng::Sprite* _sprt_pass;
extern eng::Sprite* _sprt_PAV;
extern eng::Sprite* _sprt_PDV;
extern eng::Sprite* _sprt_SV;
extern eng::Sprite* _sprt_TF;

extern Hand_Indication* hnd_BCSV;
extern Hand_Indication* hnd_BS;
extern Hand_Indication* hnd_FNV;
extern Hand_Indication* hnd_FV;
extern Hand_Indication* hnd_FDDV2;
extern Hand_Indication* hnd_FDV;
extern Hand_Indication* hnd_GDV;
extern Hand_Indication* hnd_LCPV;
extern Hand_Indication* hnd_LPDV1;
extern Hand_Indication* hnd_MDV;
extern Hand_Indication* hnd_PTV;
extern Hand_Indication* hnd_PAV;
extern Hand_Indication* hnd_PDV;
extern Hand_Indication* hnd_SV;

namespace app {

// The keys the game keeps in the settings store (booleans and integers, flushed after every write).
namespace keys {
inline constexpr const char* FirstTimeLaunch = "FirstTimeLaunch";
inline constexpr const char* HowMuchStikerUnlock = "HowMuchStikerUnlock";
inline constexpr const char* isFirstTimeOnBoat = "isFirstTimeOnBoat";
inline constexpr const char* FirstTimeMove = "FirstTimeMove";
}  // namespace keys

// The sticker count is never raised past this.
inline constexpr int kMaxStickers = 14;
// Stickers a fresh installation starts with.
inline constexpr int kFirstStickers = 7;

// A scene's own global pointer, by name.
template <class T>
struct SceneGlobal {
    const char* name;
    T** global;
};

// Every scene's copy of the boat snapshot and every tutorial hand above: the reset clears each.
inline constexpr SceneGlobal<eng::Sprite> kSnapshotCopies[] = {
    {"_sprt_BCSV", &_sprt_BCSV},   {"_sprt_BS", &_sprt_BS},     {"_sprt_DPV", &_sprt_DPV},
    {"_sprt_FNV", &_sprt_FNV},     {"_sprt_FV", &_sprt_FV},     {"_sprt_FDDV2", &_sprt_FDDV2},
    {"_sprt_FDV", &_sprt_FDV},     {"_sprt_GDV", &_sprt_GDV},   {"_sprt_LC2", &_sprt_LC2},
    {"_sprt_LvlScr", &_sprt_LvlScr}, {"_sprt_LCPV", &_sprt_LCPV}, {"_sprt_LPDV1", &_sprt_LPDV1},
    {"_sprt_MDV", &_sprt_MDV},     {"_sprt_pass", &_sprt_pass}, {"_sprt_PAV", &_sprt_PAV},
    {"_sprt_PDV", &_sprt_PDV},     {"_sprt_SV", &_sprt_SV},     {"_sprt_TF", &_sprt_TF},
};
inline constexpr SceneGlobal<Hand_Indication> kTutorialHands[] = {
    {"hnd_BCSV", &hnd_BCSV},   {"hnd_BS", &hnd_BS},   {"hnd_FNV", &hnd_FNV},     {"hnd_FV", &hnd_FV},
    {"hnd_FDDV2", &hnd_FDDV2}, {"hnd_FDV", &hnd_FDV}, {"hnd_GDV", &hnd_GDV},     {"hnd_LCPV", &hnd_LCPV},
    {"hnd_LPDV1", &hnd_LPDV1}, {"hnd_MDV", &hnd_MDV}, {"hnd_PTV", &hnd_PTV},     {"hnd_PAV", &hnd_PAV},
    {"hnd_PDV", &hnd_PDV},     {"hnd_SV", &hnd_SV},
};

// Puts every global above back to its launch value (a fresh process, before any scene runs).
void resetGameState();

}  // namespace app
