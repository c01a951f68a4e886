/*
 * Shows a life count as a row of hearts, either set at once or animated from the count now
 * visible. No count is stored: it is read back from the hearts' opacity, and the difference from
 * the requested number decides which hearts grow in or fly off. SetHearts must run first, since
 * the animations start from the positions it records.
 */
#include "board/play/LifeDisplay.h"

#include <algorithm>
#include <cmath>

#include "board/grid/WorldSpace.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTweens.h"
#include "widgets/audio/AudioManager.h"

namespace board {

void LifeDisplay::SetHearts(std::vector<platform::Ref<platform::Node>> hearts) {
    Hearts = std::move(hearts);
    homes_.clear();
    // An unset heart still gets an entry, so that homes_ and Hearts share the same index.
    for (const auto& heart : Hearts)
        homes_.push_back(heart ? heart->AnchoredPosition() : platform::Vec2{});
}

platform::Graphic* LifeDisplay::GraphicOf(int k) const {
    if (k < 0 || k >= static_cast<int>(Hearts.size()) || !Hearts[k]) return nullptr;
    return Hearts[k]->GetComponent<platform::Graphic>();
}

int LifeDisplay::VisibleCount() const {
    int count = 0;
    for (int k = 0; k < static_cast<int>(Hearts.size()); ++k) {
        if (platform::Graphic* g = GraphicOf(k); g != nullptr && g->Alpha() > 0.5f) ++count;
    }
    return count;
}

// The curve's start term drops out because both offsets are relative to the start. At t = 0.5 the
// world offset is x = 0.25 * 40 = 10 and y = 0.5 * 10 + 0.25 * 10 = 7.5.
platform::Vec2 LifeDisplay::FlightPoint(platform::Vec2 start, float t) {
    // A quadratic Bezier in world space (y up), brought back to canvas units (y down).
    const float u = 1 - t;
    const float wx = 2 * u * t * kControlOffset.x + t * t * kEndOffset.x;
    const float wy = 2 * u * t * kControlOffset.y + t * t * kEndOffset.y;
    return {start.x + wx * kCanvasUnitsPerWorldUnit, start.y - wy * kCanvasUnitsPerWorldUnit};
}

void LifeDisplay::SetLifeShow(int num, bool showAni) {
    if (num < 0) return;
    const int count = static_cast<int>(Hearts.size());
    if (showAni) {
        for (int k = 0; k < count; ++k) {
            if (platform::Graphic* g = GraphicOf(k)) {
                // Running tweens on the heart are stopped first, or they would go on moving it
                // after the reset.
                platform::TweenManagerOf(Hearts[k].Get()).Kill(Hearts[k].Get());
                Hearts[k]->SetAnchoredPosition(homes_[k]);
                Hearts[k]->SetLocalScale({1, 1});
                g->SetAlpha(k < num ? 1.0f : 0.0f);
            }
        }
        return;
    }
    // The count also serves as an index: hearts are taken to be filled from index 0 without gaps.
    const int visible = VisibleCount();
    if (visible == num) return;
    if (visible < num) {
        for (int k = visible; k < std::min(num, count); ++k) Grow(k);
        return;
    }
    widgets::AudioManager::PlaySfx("SoundEffect/LoseHP");
    // Going from 3 lives to 1 flies heart 2, then heart 1; both start in the same call.
    for (int k = visible - 1; k >= num; --k) Fly(k);
}

void LifeDisplay::Grow(int k) {
    platform::Node* heart = Hearts[k].Get();
    platform::Graphic* g = GraphicOf(k);
    if (g == nullptr) return;
    // An earlier flight may have left the heart off its place, so it is put back before growing.
    heart->SetAnchoredPosition(homes_[k]);
    heart->SetLocalScale({0, 0});
    platform::DOScale(heart, 1.0f, kAnimationSeconds);
    platform::DOFade(g, 1.0f, kAnimationSeconds);
}

void LifeDisplay::Fly(int k) {
    platform::Node* heart = Hearts[k].Get();
    platform::Graphic* g = GraphicOf(k);
    if (g == nullptr) return;
    const platform::Vec2 home = homes_[k];
    // The design moves the heart in 100 straight steps of 0.01 s through the curve's points;
    // one linear tween of the step index draws the same polyline.
    platform::Ref<platform::Node> ref = heart;
    // At p = 0.255, steps is 25.5: the heart lies halfway between the curve points for 0.25 and
    // 0.26. The cap on the second point matters at p = 1, where done + 1 would be 101.
    platform::DOVirtualFloat(
        heart->GetEngine(), 0.0f, 1.0f, kAnimationSeconds,
        [ref, home](float p) {
            if (!ref) return;
            const float steps = p * kFlightSteps;
            const float done = std::floor(steps);
            const platform::Vec2 a = FlightPoint(home, done / kFlightSteps);
            const platform::Vec2 b = FlightPoint(home, std::min(1.0f, (done + 1) / kFlightSteps));
            const float f = steps - done;
            ref->SetAnchoredPosition({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
        })
        ->SetEase(platform::Ease::Linear)
        ->SetTarget(heart);
    // Once faded out the heart goes back home unseen. The callbacks hold a Ref and test it, as the
    // node may be gone by then.
    platform::DOFade(g, 0.0f, kAnimationSeconds)->OnComplete([ref, home] {
        if (ref) ref->SetAnchoredPosition(home);
    });
}

}  // namespace board
