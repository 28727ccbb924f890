/*
 * Holds one handler for the whole process; setting another replaces it, and an empty one brings
 * the log fallback back.
 */
#include "api/toast_sink.h"

#include "engine/core/log.h"

namespace api {
namespace {

ToastHandler& Handler() {
  static ToastHandler handler;
  return handler;
}

}  // namespace

void SetToastHandler(ToastHandler handler) { Handler() = std::move(handler); }

void ShowToast(const std::string& note, float seconds, bool isError) {
  if (Handler()) Handler()(note, seconds, isError);
  else engine::Log::Warning("Toast: " + note);
}

}  // namespace api
