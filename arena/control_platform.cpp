/*
 * Reads the setting at each call, with false as fallback.
 */
#include "arena/control_platform.h"

#include "engine/store/settings.h"

namespace arena {

bool IsMobilePlatform() { return engine::AppSettings().GetBool("touchControls", false); }

}  // namespace arena
