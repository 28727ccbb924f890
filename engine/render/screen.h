#pragma once
// The size in pixels of what is drawn to: the window's drawable area, or the
// headless screen (1280×720 unless set) that headless runs and screenshots use.

namespace engine::Screen {

int width();
int height();
// The headless screen size; ignored while a window is open.
void SetHeadlessSize(int width, int height);

}  // namespace engine::Screen
