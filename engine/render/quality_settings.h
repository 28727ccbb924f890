#pragma once
// The designer's list of quality levels, lowest first, and the one in use.

#include <string>
#include <vector>

namespace engine::QualitySettings {

const std::vector<std::string>& names();
// Starts at the highest level.
int GetQualityLevel();
// An index outside the list is refused with a log line.
void SetQualityLevel(int index);

}  // namespace engine::QualitySettings
