// A headless engine (60 frames a second unless a test asks for another rate) with every
// widget type registered, boxes placed in
// canvas units, and a pointer to press them with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/FoundationComponents.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Widgets.h"
#include "widgets/WidgetComponents.h"

namespace widgets::testing {

class WidgetEngineTest : public ::testing::Test {
  protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit WidgetEngineTest(double frameSeconds = kFrameSeconds) : frameSeconds_(frameSeconds) {
        capture_.SetEcho(false);
        StartEngine(Options());
    }

    // What each test's engine starts with; a test may change it and start another.
    platform::EngineOptions Options() const {
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.inMemoryStore = true;
        options.seed = 1;
        options.pixelWidth = 270;
        options.pixelHeight = 480;
        options.virtualFrameSeconds = frameSeconds_;
        return options;
    }

    void StartEngine(const platform::EngineOptions& options) {
        bot_.reset();
        engine_.reset();
        engine_ = platform::CreateHeadlessEngine(options);
        platform::RegisterWidgets(engine_->Components());
        foundation::RegisterFoundationComponents(engine_->Components());
        RegisterWidgetComponents(engine_->Components());
        bot_ = std::make_unique<platform::Automation>(*engine_);
    }

    // A box of the given canvas rectangle (top-left corner and size) under `parent`.
    platform::Node* Box(const std::string& name, platform::Rect r,
                        platform::Node* parent = nullptr) {
        platform::Node* node = (parent != nullptr ? parent : engine_->Root())->CreateChild(name);
        node->SetAnchors({0, 0}, {0, 0});
        node->SetPivot({0.5f, 0.5f});
        node->SetAnchoredPosition({r.x + r.w / 2, r.y + r.h / 2});
        node->SetSizeDelta({r.w, r.h});
        return node;
    }

    // A box that is not active yet: components added to an active node wake at once, so a
    // test sets their fields first (as a template does) and then shows the box.
    platform::Node* HiddenBox(const std::string& name, platform::Rect r,
                              platform::Node* parent = nullptr) {
        platform::Node* node = Box(name, r, parent);
        node->SetActive(false);
        return node;
    }

    // Frames until `seconds` more of virtual time have passed.
    void Seconds(double seconds) {
        engine_->RunFrames(static_cast<int>(seconds / frameSeconds_ + 0.5));
    }

    void Press(const platform::Node* node) { bot_->Press(node->CanvasCenter()); }
    void Release() { bot_->Release(); }

    double frameSeconds_;
    platform::LogCapture capture_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Automation> bot_;
};

}  // namespace widgets::testing
