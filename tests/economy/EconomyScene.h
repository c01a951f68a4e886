// A headless engine whose scene holds the economy's modules under a module controller, as the
// menu scene does; settings and saves in a data folder of the test's own when one is given,
// so a second engine on the same folder reads what the first saved.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "foundation/modules/ModController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace economy::testing {

inline std::filesystem::path FreshDataFolder(const std::string& purpose) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("nonogram-economy-" + purpose + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::unique_ptr<platform::Engine> MakeEngine(const std::string& dataDir,
                                                    double frameSeconds = 1.0 / 60.0) {
    platform::EngineOptions options;
    options.assetsRoot = NONOGRAM_TEST_ASSETS;
    options.dataDir = dataDir;
    options.inMemoryStore = dataDir.empty();
    options.seed = 1;
    options.pixelWidth = 270;
    options.pixelHeight = 480;
    options.virtualFrameSeconds = frameSeconds;
    return platform::CreateHeadlessEngine(options);
}

// Adds the module of type M on a child of a new "Mods" node, then the controller (which finds
// its modules when it wakes); the modules load in the next frame.
template <typename M>
M* AddModule(platform::Engine& engine) {
    platform::Node* mods = engine.Root()->CreateChild("Mods");
    M* module = mods->CreateChild(typeid(M).name())->AddComponent<M>();
    mods->AddComponent<foundation::ModController>();
    return module;
}

}  // namespace economy::testing
