/*
 * Grows a circular clip on the element's Image frame by frame. Play fixes the centre and resets
 * the radius, Update advances the radius up to the end value, and Apply hands both to the image.
 */
#include "widgets/effects/AutoRing.h"

#include "foundation/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"

namespace widgets {

void AutoRing::Start() {
    image_ = GetNode()->GetComponent<platform::Image>();
    if (!image_) foundation::Log("AutoRing on " + GetNode()->Path() + ": no Image to reveal");
    Play();
}

void AutoRing::Play() {
    const platform::Node* centre = pic.Get();
    // Converted once per Play, so the circle does not follow a pic that moves later.
    center_ = centre != nullptr ? GetNode()->CanvasToLocal(centre->Position()) : platform::Vec2{};
    slider_ = 0;
    running_ = true;
    Apply();
}

void AutoRing::Close() {
    slider_ = 0;
    Apply();
}

void AutoRing::Update() {
    if (!running_) return;
    // At the default speed 5000 is reached after 2 seconds. The check comes before the step, so
    // the last radius may overshoot a little and the unload runs on the following update, once per
    // reveal.
    if (slider_ >= kEndSlider) {
        running_ = false;
        GetEngine().GetAssets().UnloadUnused();
        return;
    }
    const float dt = GetEngine().GetTime().deltaTime;
    if (dt <= 0) return;
    slider_ += rSpeed * dt;
    Apply();
    GetEngine().KeepAwake(0.1);
}

void AutoRing::Apply() {
    if (platform::Image* image = image_.Get()) image->SetCircleClip({center_, slider_});
}

void AutoRing::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("pic", pic);
    f.Field("rSpeed", rSpeed);
}

}  // namespace widgets
