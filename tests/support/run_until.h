#pragma once
// Runs engine frames (fixed 1/60 s of game time each) until `done` holds or
// `realSeconds` of wall-clock time have passed, sleeping a little between frames so
// that network transfers and server threads get on. False when time ran out.

#include <functional>

namespace engine {
class Engine;
}

namespace test {

bool RunUntil(engine::Engine& engine, const std::function<bool()>& done, double realSeconds = 10.0);

}  // namespace test
