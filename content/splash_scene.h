#pragma once
// The first scene of the build: the maker's splash, which fades the game's mark in
// and out and then enters the next scene of the build order.

namespace content {

inline constexpr const char* kSplashSceneName = "Splash";

void BuildSplashScene();

}  // namespace content
