// A fresh engine per test on the headless backend with the virtual clock: each RunFrame is
// exactly one 1/60 s frame, so timed rules are stepped, never waited for.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace foundation::testing {

// Assets from the game's assets/ folder unless another root is given; settings and saves in
// memory.
inline std::unique_ptr<platform::Engine> MakeEngine(std::string assetsRoot = NONOGRAM_TEST_ASSETS) {
    platform::EngineOptions options;
    options.assetsRoot = std::move(assetsRoot);
    options.inMemoryStore = true;
    options.seed = 1;
    return platform::CreateHeadlessEngine(options);
}

}  // namespace foundation::testing
