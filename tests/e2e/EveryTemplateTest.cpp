// Every template under assets/UI/ builds without a single report (unknown component types,
// unknown or mistyped fields, paths naming no node) with every component type of the program
// registered, and survives a few frames in the scene.
#include <gtest/gtest.h>

#include "GameSetup.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

namespace {

TEST(EveryTemplate, InstantiatesWithoutReports) {
    platform::EngineOptions options;
    options.assetsRoot = NONOGRAM_TEST_ASSETS;
    options.inMemoryStore = true;
    auto engine = platform::CreateHeadlessEngine(options);
    RegisterComponentTypes(engine->Components());
    const std::vector<std::string> templates = engine->GetAssets().List("UI", ".json");
    // The gallery is always there; an empty list would mean the folder moved.
    ASSERT_NE(std::find(templates.begin(), templates.end(), "UI/WidgetGallery"), templates.end());
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        platform::TemplateReport report;
        platform::Node* root = engine->Templates().Instantiate(path, engine->Root(), &report);
        ASSERT_NE(root, nullptr);
        for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
        engine->RunFrames(3);
        root->Destroy();
        engine->RunFrame();
    }
}

}  // namespace
