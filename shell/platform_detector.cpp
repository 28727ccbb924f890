/*
 * Writes two platform checks to the log and to a debug text. The first asks the engine; the second
 * is a constant false from the header, so its line reads "False" on every device.
 */
#include "shell/platform_detector.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/device/platform_info.h"

namespace shell {
namespace {

const char* Shown(bool value) { return value ? "True" : "False"; }

}  // namespace

engine::Ref<PlatformDetector> PlatformDetector::instance;

bool PlatformDetector::IsMobilePlatform() const { return engine::Device::IsMobilePlatform(); }

void PlatformDetector::Awake() {
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  engine::Text* text = debugText.get();
  // Adds to what the text already holds, so earlier lines stay. Without a debug text only the log
  // gets the results. The plain pointer is used only within this Awake.
  auto append = [text](const std::string& line) {
    if (text) text->SetText(text->text() + line);
  };
  const char* mobile = Shown(IsMobilePlatform());
  engine::Log::Info(std::string("<b>#1 ==> isRunningOnMobilePlatform: ") + mobile + "</b>");
  append(std::string("#1 ==> [BuiltIn] isRunningOnMobilePlatform: ") + mobile + "\r\n");
  const char* external = Shown(IsMobilePlatformExternal());
  engine::Log::Info(std::string("<b>#2 ==> isRunningOnMobileExternal: ") + external + "</b>");
  append(std::string("#2 ==> [JsLib] isRunningOnMobileExternal: ") + external + "\r\n");
}

}  // namespace shell
