/*
 * Turns zero-based grid indices into positions and names.
 */
#include "arena/spawn_grid.h"

namespace arena {

engine::Vector3 SpawnGridPoint(int row, int column, float minimumX, float minimumY) {
  // With minimumX at -93, column 7 gives x = -93 + 15 + 154 = 76.
  return {minimumX + kSpawnEdgeOffset + kSpawnSpacing * static_cast<float>(column),
          minimumY + kSpawnEdgeOffset + kSpawnSpacing * static_cast<float>(row), 0.0f};
}

std::string SpawnLocationName(int row, int column) {
  return "SpawnLocation-" + std::to_string((row + 1) * (column + 1));
}

}  // namespace arena
