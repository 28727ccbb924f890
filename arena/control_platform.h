#pragma once
// Whether this run steers with the on-screen joystick, as on a phone, or with the
// mouse. The desktop uses the mouse unless the setting "touchControls" is true.

namespace arena {

bool IsMobilePlatform();

}  // namespace arena
