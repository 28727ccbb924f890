#pragma once
// The persistent services of "Init", each on its own root object.

#include "data/catalogs/catalogs.h"

namespace content {

void CreatePersistentServices(const data::Catalogs& catalogs);
// The overlay that shows toasts over every scene.
void CreateToastCanvas();
void CreateReminderNotification();

}  // namespace content
