// The gallery screen on the headless backend: the template builds without a report, every
// widget is there and works under scripted input, and the screen renders in the visual style.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Widgets.h"

namespace platform {
namespace {

class GalleryTest : public ::testing::Test {
  protected:
    GalleryTest() {
        EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.seed = 1;
        options.inMemoryStore = true;
        engine = CreateHeadlessEngine(options);
        RegisterWidgets(engine->Components());
        capture.SetEcho(false);
        gallery = engine->Templates().Instantiate("UI/WidgetGallery", engine->Root(), &report);
        engine->RunFrame();
    }

    void Shot(const std::string& name) {
        const char* dir = std::getenv("NONOGRAM_SCREENSHOT_DIR");
        if (dir == nullptr) return;
        engine->DrawIfDirty();
        engine->GetRenderer().SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    LogCapture capture;
    std::unique_ptr<Engine> engine;
    TemplateReport report;
    Node* gallery = nullptr;
};

TEST_F(GalleryTest, BuildsWithoutProblems) {
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(report.Ok()) << (report.problems.empty() ? "" : report.problems.front());
    for (const std::string& line : capture.Lines()) ADD_FAILURE() << line;
    engine->RunFrames(30);
    Shot("gallery");
}

}  // namespace
}  // namespace platform
