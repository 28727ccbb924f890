#pragma once
// The backend client's way to a toast: the app shell's overlay registers itself
// here. Until one does (tests, a headless run), a toast is written as a warning.

#include <functional>
#include <string>

namespace api {

using ToastHandler = std::function<void(const std::string& note, float seconds, bool isError)>;

void SetToastHandler(ToastHandler handler);
void ShowToast(const std::string& note, float seconds, bool isError);

}  // namespace api
