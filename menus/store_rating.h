#pragma once
// The rating button: the store's own page of this app. A desktop build has no store
// app to hand the page to, so it opens the store's web page in the browser, which is
// also where a phone goes when the store app cannot be started.

#include <string>

namespace menus {

// `store` is the member name of the build's store ("myket", "bazar"); any other
// value does nothing. False when nothing was opened.
bool RateTheApp(const std::string& store);

// The store's web page of this app: the store's web base address followed by
// "/app/" and the application identifier; empty for an unknown store.
std::string StoreWebPage(const std::string& store);

}  // namespace menus
