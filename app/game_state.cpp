#include "app/game_state.hpp"

#include <algorithm>
#include <iterator>

int WhichBoatSelected = 0;
int WhichPackate = 0;
int WhichFood = 0;
int HowMuchLvlComplted = 0;
int HowmanyLvlComplted = 0;
int HowmuchLvlOpen = 0;
int HowMuchtimeTravale = 0;
// Seven until the launch sequence replaces it with the stored count, clamped to 7 to 14.
int HowMuchStikerUnlock = app::kFirstStickers;
int WhichLevelScreenOpen[20] = {};
bool isCompleted = false;
bool isCleningCompleted = false;
bool isFishingCompleted = false;
bool isFoodCollectionViewOpen = false;
bool isBroken_Boat_ViewOpen = false;
int MusicONOFF = 1;
int SoudONOFF = 1;
float Scale_XY = 0.8f;
eng::Renderer* pixColor = nullptr;
const char* const AppActivityClassName = "com/wendo/boattrip/AppActivity";

eng::Sprite* _sprt_BCSV = nullptr;
eng::Sprite* _sprt_BS = nullptr;
eng::Sprite* _sprt_DPV = nullptr;
eng::Sprite* _sprt_FNV = nullptr;
eng::Sprite* _sprt_FV = nullptr;
eng::Sprite* _sprt_FDDV2 = nullptr;
eng::Sprite* _sprt_FDV = nullptr;
eng::Sprite* _sprt_GDV = nullptr;
eng::Sprite* _sprt_LC2 = nullptr;
eng::Sprite* _sprt_LvlScr = nullptr;
eng::Sprite* _sprt_LCPV = nullptr;
eng::Sprite* _sprt_LPDV1 = nullptr;
eng::Sprite* _sprt_MDV = nullptr;
eng::Sprite* _sprt_pass = nullptr;
eng::Sprite* _sprt_PAV = nullptr;
eng::Sprite* _sprt_PDV = nullptr;
eng::Sprite* _sprt_SV = nullptr;
eng::Sprite* _sprt_TF = nullptr;

Hand_Indication* hnd_BCSV = nullptr;
Hand_Indication* hnd_BS = nullptr;
Hand_Indication* hnd_FNV = nullptr;
Hand_Indication* hnd_FV = nullptr;
Hand_Indication* hnd_FDDV2 = nullptr;
Hand_Indication* hnd_FDV = nullptr;
Hand_Indication* hnd_GDV = nullptr;
Hand_Indication* hnd_LCPV = nullptr;
Hand_Indication* hnd_LPDV1 = nullptr;
Hand_Indication* hnd_MDV = nullptr;
Hand_Indication* hnd_PTV = nullptr;
Hand_Indication* hnd_PAV = nullptr;
Hand_Indication* hnd_PDV = nullptr;
Hand_Indication* hnd_SV = nullptr;

namespace app {

void resetGameState() {
    WhichBoatSelected = 0;
    WhichPackate = 0;
    WhichFood = 0;
    HowMuchLvlComplted = 0;
    HowmanyLvlComplted = 0;
    HowmuchLvlOpen = 0;
    HowMuchtimeTravale = 0;
    HowMuchStikerUnlock = kFirstStickers;
    std::fill(std::begin(WhichLevelScreenOpen), std::end(WhichLevelScreenOpen), 0);
    isCompleted = false;
    isCleningCompleted = false;
    isFishingCompleted = false;
    isFoodCollectionViewOpen = false;
    isBroken_Boat_ViewOpen = false;
    MusicONOFF = 1;
    SoudONOFF = 1;
    Scale_XY = 0.8f;
    pixColor = nullptr;

    for (const SceneGlobal<eng::Sprite>& copy : kSnapshotCopies) *copy.global = nullptr;
    for (const SceneGlobal<Hand_Indication>& hand : kTutorialHands) *hand.global = nullptr;
}

}  // namespace app
