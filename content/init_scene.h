#pragma once
// "Init", the boot scene: the app-wide services that persist across scene loads, the
// reminder notification and the loading screen, which synchronises with the backend
// and then loads "Menu".

#include <string>

#include "data/catalogs/catalogs.h"

namespace content {

// The designer catalogs the boot manager hands out, read once; false with a line
// naming the file and the field when one cannot be read.
bool LoadInitCatalogs(std::string& error);

void BuildInitScene();

}  // namespace content
