// How the desktop loop paces frames: the full rate while something real moves, the decorative
// rate while only decorative motion does, idle wakes otherwise; a hidden window shows nothing
// and does not wake for decorative motion. The loop runs here on a host whose clock moves only
// while the loop waits, so every gap between frames is exactly the wait the loop chose.
#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Tween.h"

namespace platform::testing {
namespace {

// An ornament that turns a little every frame, the way a sparkle or an idle spin does.
class Twinkle : public Component {
  public:
    Twinkle() { SetDecorative(true); }
    void Update() override {
        GetNode()->SetRotation(GetNode()->Rotation() + 1);
        GetEngine().KeepAwake(0.1);
    }
};

HostEvent EventOf(HostEventType type) {
    HostEvent e;
    e.type = type;
    return e;
}

// Time passes only in WaitForEvent, up to the next scheduled event or the end of the wait.
class ClockedHost : public FakeHost {
  public:
    double NowSeconds() const override { return now_; }
    void WaitForEvent(double seconds) override {
        if (!scheduled_.empty() && scheduled_.front().first <= now_ + seconds) {
            now_ = std::max(now_, scheduled_.front().first);
            PushEvent(scheduled_.front().second);
            scheduled_.pop_front();
            return;
        }
        now_ += seconds;
    }
    void At(double seconds, HostEventType type) { scheduled_.emplace_back(seconds, EventOf(type)); }

  private:
    double now_ = 0;
    std::deque<std::pair<double, HostEvent>> scheduled_;
};

struct Frame {
    double at;
    bool drawn;
};

TEST(FramePacing, DecorativeMotionAloneRunsAtTheLowRateInputBringsTheFullRateHiddenStops) {
    auto owned = std::make_unique<ClockedHost>();
    ClockedHost& host = *owned;
    Engine engine(std::move(owned), nullptr, EngineOptions{}, false);
    PlaceBox(engine.Root(), "Sparkle", {100, 100, 40, 40})->AddComponent<Twinkle>();
    std::vector<Frame> frames;
    int64_t presented = 0;
    engine.AddFrameHook(FramePhase::EndOfFrame, [&] {
        frames.push_back({host.NowSeconds(), engine.PresentedFrames() != presented});
        presented = engine.PresentedFrames();
    });
    host.At(1.0, HostEventType::PointerMove);
    host.At(2.0, HostEventType::Paused);  // minimised
    host.At(3.0, HostEventType::Resumed);
    host.At(4.0, HostEventType::Quit);
    engine.Run();

    // The frames of a span of time, and the gaps between them.
    auto within = [&](double from, double to) {
        std::vector<Frame> span;
        for (const Frame& f : frames) {
            if (f.at >= from && f.at < to) span.push_back(f);
        }
        return span;
    };
    auto gapsAre = [&](const std::vector<Frame>& span, double gap) {
        for (size_t i = 1; i < span.size(); ++i) {
            if (std::abs(span[i].at - span[i - 1].at - gap) > 1e-9) return false;
        }
        return span.size() > 1;
    };
    const auto first = within(0.1, 1.0);
    EXPECT_TRUE(gapsAre(first, 1.0 / 20)) << first.size() << " frames";
    for (const Frame& f : first) EXPECT_TRUE(f.drawn);
    // The pointer moved at 1 s: a frame at once, then the full rate for a moment, then the low
    // rate again.
    const auto touched = within(1.0, 1.25);
    ASSERT_FALSE(touched.empty());
    EXPECT_DOUBLE_EQ(touched.front().at, 1.0);
    EXPECT_TRUE(gapsAre(touched, 1.0 / 60)) << touched.size() << " frames";
    EXPECT_TRUE(gapsAre(within(1.35, 2.0), 1.0 / 20));
    // Hidden: only the idle wakes, and nothing drawn.
    const auto hidden = within(2.0 + 1e-9, 3.0);
    EXPECT_TRUE(gapsAre(hidden, 0.2)) << hidden.size() << " frames";
    for (const Frame& f : hidden) EXPECT_FALSE(f.drawn);
    // Shown again: drawn at once, then the low rate.
    const auto shown = within(3.0, 4.0);
    ASSERT_FALSE(shown.empty());
    EXPECT_DOUBLE_EQ(shown.front().at, 3.0);
    EXPECT_TRUE(shown.front().drawn);
    EXPECT_TRUE(gapsAre(within(3.3, 4.0), 1.0 / 20));
}

// What the loop would do after one frame of each situation (on the virtual clock).
TEST(FramePacing, PaceFollowsWhatMoves) {
    struct Case {
        const char* name;
        bool twinkle;  // a decorative component animating
        bool decorativeTween;
        bool realTween;
        bool pointer;
        bool hidden;
        Engine::Pace expected;
    };
    using P = Engine::Pace;
    const Case cases[] = {
        {"nothing moves", false, false, false, false, false, P::Idle},
        {"a decorative component", true, false, false, false, false, P::Decorative},
        {"a decorative tween", false, true, false, false, false, P::Decorative},
        {"a tween", false, false, true, false, false, P::Full},
        {"a tween beside decorative motion", true, true, true, false, false, P::Full},
        {"the pointer beside decorative motion", true, false, false, true, false, P::Full},
        {"decorative motion in a hidden window", true, true, false, false, true, P::Idle},
        {"a tween in a hidden window", false, false, true, false, true, P::Full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<FakeHost>();
        FakeHost& host = *owned;
        Engine engine(std::move(owned), nullptr, EngineOptions{}, true);
        Node* node = PlaceBox(engine.Root(), "N", {0, 0, 10, 10});
        engine.RunFrames(30);  // the first frames draw the new scene
        if (c.hidden) host.PushEvent(EventOf(HostEventType::Paused));
        if (c.twinkle) node->AddComponent<Twinkle>();
        if (c.decorativeTween) DORotate(node, 360, 10)->SetLoops(-1)->SetDecorative(true);
        if (c.realTween) DOScale(node, 2.0f, 10);
        engine.RunFrames(2);
        if (c.pointer) host.PushEvent(EventOf(HostEventType::PointerMove));
        engine.RunFrame();
        EXPECT_EQ(engine.NextPace(), c.expected);
    }
}

}  // namespace
}  // namespace platform::testing
