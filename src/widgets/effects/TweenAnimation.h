// A tween written in a template: one property of the element animated from where it starts
// (or `from`) to `to`, with the view layer's eases and loops. Plays by itself when the element
// starts unless `autoPlay` is off; TweenOnUIShow replays it each time its screen opens.
//
//   {"type": "TweenAnimation", "kind": "Scale", "from": [0.9], "to": [1], "duration": 0.3,
//    "ease": "OutBack"}
//   {"type": "TweenAnimation", "kind": "AnchorPos", "to": [0, -24], "relative": true,
//    "loops": -1, "loopType": "Yoyo", "ease": "InOutSine"}
//
// Kinds: AnchorPos and Size take [x, y]; Scale takes [x, y] or one number for both; Rotate
// (degrees) and Fade (the element's CanvasGroup, else its graphic) take one number.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace widgets {

class TweenAnimation : public platform::Component {
  public:
    enum class Kind { AnchorPos, Scale, Rotate, Fade, Size };

    Kind kind = Kind::Scale;
    std::vector<float> from;  // empty: the value the element has when it awakes
    std::vector<float> to;
    bool relative = false;  // `to` is added to the start value
    float duration = 0.3f;
    float delay = 0;
    platform::Ease ease = platform::Ease::OutQuad;
    int loops = 1;
    platform::LoopType loopType = platform::LoopType::Restart;
    bool autoPlay = true;
    bool realTime = false;

    // Back to the start value, the tween stopped.
    void Rewind();
    // From the start value to the end, from the beginning.
    void PlayForward();
    bool IsPlaying() const { return tween_ && tween_->IsActive(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    platform::Vec2 Read() const;
    void Write(platform::Vec2 value);
    platform::Vec2 Parse(const std::vector<float>& values, platform::Vec2 fallback) const;

    platform::Vec2 start_;
    platform::Vec2 end_;
    platform::TweenPtr tween_;
    bool ready_ = false;
};

}  // namespace widgets
