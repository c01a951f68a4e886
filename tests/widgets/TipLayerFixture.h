// A scene with a tip layer (ModTip) over one full-screen button, on a headless engine whose
// virtual clock advances 1/30 s a frame.
#pragma once

#include <gtest/gtest.h>

#include "WidgetEngineFixture.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace widgets::testing {

class TipLayerTest : public WidgetEngineTest {
  protected:
    // Drawing is most of a frame's cost; 30 frames a second keep the timelines quick without
    // losing their steps.
    static constexpr double kFrameSeconds = 1.0 / 30.0;

    TipLayerTest() : WidgetEngineTest(kFrameSeconds) {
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

    platform::Ref<platform::Node> tipLayer_;
    int clicks_ = 0;
};

}  // namespace widgets::testing
