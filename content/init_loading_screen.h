#pragma once
// The loading screen of "Init": the mark, the progress bar with its percentage, the
// retry panel and the update panel.

namespace content {

void BuildLoadingScreen();

}  // namespace content
