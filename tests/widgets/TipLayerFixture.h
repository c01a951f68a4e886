// A scene with a tip layer (ModTip) over one full-screen button, on a headless engine whose
// virtual clock advances 1/30 s a frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "foundation/FoundationComponents.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"
#include "widgets/WidgetComponents.h"

namespace widgets::testing {

class TipLayerTest : public ::testing::Test {
  protected:
    TipLayerTest() {
        capture_.SetEcho(false);
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.inMemoryStore = true;
        options.seed = 1;
        // Drawing is most of a frame's cost; a small output and 30 frames a second keep the
        // timelines quick without losing their steps.
        options.pixelWidth = 270;
        options.pixelHeight = 480;
        options.virtualFrameSeconds = kFrameSeconds;
        engine_ = platform::CreateHeadlessEngine(options);
        platform::RegisterWidgets(engine_->Components());
        foundation::RegisterFoundationComponents(engine_->Components());
        RegisterWidgetComponents(engine_->Components());

        platform::Node* under = Stretched("Under");
        under->AddComponent<platform::Image>();
        under->AddComponent<platform::Button>()->onClick.AddListener([this] { ++clicks_; });
        MakeTipLayer();
        engine_->RunFrame();
    }

    platform::Node* Stretched(const char* name) {
        platform::Node* node = engine_->Root()->CreateChild(name);
        node->SetRectTransform(platform::RectTransform::Stretch());
        return node;
    }

    foundation::ModTip* MakeTipLayer() {
        platform::Node* tips = Stretched("Tips");
        tips->AddComponent<platform::Canvas>()->SetSortingOrder(10000);
        tipLayer_ = tips;
        return tips->AddComponent<foundation::ModTip>();
    }

    // Frames until `seconds` more of virtual time have passed.
    void Seconds(double seconds) {
        engine_->RunFrames(static_cast<int>(seconds / kFrameSeconds + 0.5));
    }

    static constexpr double kFrameSeconds = 1.0 / 30.0;

    platform::LogCapture capture_;
    std::unique_ptr<platform::Engine> engine_;
    platform::Ref<platform::Node> tipLayer_;
    int clicks_ = 0;
};

}  // namespace widgets::testing
