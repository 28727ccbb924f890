#pragma once
// Every key of the program's settings, with what it may hold.

#include <span>

#include "engine/store/settings.h"

namespace app {

std::span<const engine::SettingRule> SettingRules();

}  // namespace app
