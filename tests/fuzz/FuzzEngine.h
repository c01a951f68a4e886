// The headless engine a fuzz target reads on: the packaged assets, settings and saves in memory,
// and the log kept off standard error (the readers log every fault the fuzzer feeds them).
// Made once per run; a target clears `log` at each input so that it does not grow.
#pragma once

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fuzzing {

struct FuzzEngine {
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;

    FuzzEngine() {
        log.SetEcho(false);
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_FUZZ_ASSETS;
        options.inMemoryStore = true;
        options.seed = 1;
        options.pixelWidth = 270;
        options.pixelHeight = 480;
        engine = platform::CreateHeadlessEngine(options);
    }
};

}  // namespace fuzzing
