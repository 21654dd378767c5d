#pragma once

#include "engine/assets/asset_catalog.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/voice_mixer.hpp"
#include "engine/core/diagnostics.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/host_methods.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/director.hpp"
#include "engine/settings/settings_store.hpp"

namespace eng {

// The platform services a game is handed by its host. The host owns them all; the game keeps
// this bundle by reference.
struct Services {
    Director& director;
    AssetCatalog& assets;
    Audio& audio;
    SettingsStore& store;
    Random& random;
    HostMethods& host;
    Renderer& renderer;
    Diagnostics& diagnostics;
};

}  // namespace eng
