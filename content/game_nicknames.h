#pragma once
// The name labels' scene data: the label template (a small canvas in the world) and
// the designer's nickname lists, "nicknames/main.txt" and "nicknames/persian.txt".

#include <string>

#include "engine/core/objects.h"

namespace content {

const engine::ObjectTemplate& NicknameLabelTemplate();

struct NicknameLists {
  std::string main;
  std::string persian;
};
// Read once per run; a list that cannot be read is logged and left empty.
const NicknameLists& Nicknames();

}  // namespace content
