// A circular reveal: the picture on this element shows only inside a circle around `pic` (the
// picture whose position is the centre) that grows by `rSpeed` canvas units a second of game
// time until it is kEndSlider wide, far beyond the screen's corners. Then it stops and lets go
// of assets nothing holds any more (the screen it opened over is usually gone by then).
//
//   {"type": "AutoRing", "pic": "Picture", "rSpeed": 2500}
//
// The two values are the design's ring parameters: Center ("_Center", the centre in the
// picture's own space) and Slider ("_Slider", the radius). Close() shuts the ring again.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Image;
}

namespace widgets {

class AutoRing : public platform::Component {
  public:
    static constexpr float kEndSlider = 5000;

    platform::Ref<platform::Node> pic;
    float rSpeed = 2500;

    platform::Vec2 Center() const { return center_; }
    float Slider() const { return slider_; }
    bool IsRunning() const { return running_; }

    // Starts the reveal from nothing (done once by itself when the element starts).
    void Play();
    void Close();

    void Start() override;
    void Update() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void Apply();

    platform::Ref<platform::Image> image_;
    platform::Vec2 center_;
    float slider_ = 0;
    bool running_ = false;
};

}  // namespace widgets
