#pragma once
// The persistent music and sound-effect players with their clips from assets/sounds.

#include "engine/core/objects.h"

namespace content {

// Two root objects: "MusicPlayer" (tagged "MusicPlayer") and "SfxPlayer".
void CreateAudioPlayers();

}  // namespace content
