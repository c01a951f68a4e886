/*
 * Steps tweens through frames of 1/60 s and compares positions, scales, rotations and callback
 * counts with the values due at that time. A tween runs from the moment it is made, without a
 * separate start call, but its first frame shows the start value; that is why many tests run one
 * extra frame before they count time. Linear easing is set where a value is checked midway, so
 * progress equals elapsed time over duration. Sequences put tweens, pauses and callbacks on one
 * shared timeline.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "platform/engine/Tween.h"

namespace platform::testing {
namespace {

using TweenTest = EngineTest;

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    // Relies on InOutBounce being the last ease and on the values running from 0 without gaps; an
    // ease added after it would not be covered until this bound is moved.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(i), 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(i), 1.0f), 1.0f, 1e-3f);
    }
}

TEST(EaseTest, ShapesOfCommonEases) {
    EXPECT_NEAR(Evaluate(Ease::Linear, 0.25f), 0.25f, 1e-5f);
    // By hand: 1 - 0.5 * 0.5 = 0.75 for OutQuad, and 0.5 cubed = 0.125 for InCubic.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::InCubic, 0.5f), 0.125f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-5f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
}

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnce) {
    Node* n = Root()->CreateChild("N");
    int completed = 0;
    DOAnchorPos(n, {600, -60}, 1.0)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    engine().RunFrame();  // the frame it was made in shows the start
    EXPECT_EQ(n->AnchoredPosition(), (Vec2{0, 0}));
    // Thirty steps after the start frame make 0.5 s, half of the way to (600, -60).
    engine().RunFrames(30);
    EXPECT_NEAR(n->AnchoredPosition().x, 300, 0.5f);
    EXPECT_NEAR(n->AnchoredPosition().y, -30, 0.5f);
    // Now at 59 steps, 0.983 s, one short of the end.
    engine().RunFrames(29);
    EXPECT_EQ(completed, 0);
    // Runs past the end on purpose: the value must land exactly on the target and the callback
    // must not fire again.
    engine().RunFrames(5);
    EXPECT_EQ(n->AnchoredPosition(), (Vec2{600, -60}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine().Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DelayStartsLaterAndReadsStartValueThen) {
    Node* n = Root()->CreateChild("N");
    DORotate(n, 90, 0.5)->SetDelay(0.5)->SetEase(Ease::Linear);
    engine().RunFrames(20);
    n->SetRotation(45);  // changed during the delay: the tween starts from here
    engine().RunFrames(11);
    EXPECT_NEAR(n->Rotation(), 45, 0.01f);
    // At 45 steps, 0.75 s, the turn is half done: from 45 towards 90 that is 67.5. A start value
    // read when the tween was made would give 45 here.
    engine().RunFrames(15);
    EXPECT_NEAR(n->Rotation(), 67.5f, 1.0f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    Node* a = Root()->CreateChild("A");
    Node* b = Root()->CreateChild("B");
    DOScale(a, 2.0f, 0.5)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Restart);
    DOScale(b, 2.0f, 0.5)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
    engine().RunFrames(1 + 45);  // three quarters of the way: second loop half done
    EXPECT_NEAR(a->LocalScale().x, 1.5f, 0.02f);
    EXPECT_NEAR(b->LocalScale().x, 1.5f, 0.02f);  // on its way back
    // Halfway through the second loop both kinds read 1.5, so the end tells them apart: Restart
    // finishes at 2, Yoyo back at its start of 1.
    engine().RunFrames(20);
    EXPECT_NEAR(a->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    Node* a = Root()->CreateChild("A");
    Node* b = Root()->CreateChild("B");
    int completed = 0;
    TweenPtr ta = DOAnchorPos(a, {100, 0}, 1.0)->OnComplete([&] { ++completed; });
    TweenPtr tb = DOAnchorPos(b, {100, 0}, 1.0)->SetLoops(-1)->OnComplete([&] { ++completed; });
    engine().RunFrames(10);
    // A plain Kill leaves the node where it was and skips OnComplete, so this value must still
    // hold ten frames later.
    const float where = a->AnchoredPosition().x;
    ta->Kill();
    engine().RunFrames(10);
    EXPECT_EQ(a->AnchoredPosition().x, where);
    EXPECT_FALSE(ta->IsActive());
    EXPECT_EQ(completed, 0);
    tb->Kill(true);  // infinite loops jump to the end of the current loop
    EXPECT_EQ(b->AnchoredPosition().x, 100);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroRealTimeOnesRun) {
    Node* a = Root()->CreateChild("A");
    Node* b = Root()->CreateChild("B");
    DOAnchorPos(a, {100, 0}, 0.5)->SetEase(Ease::Linear);
    DOAnchorPos(b, {100, 0}, 0.5)->SetEase(Ease::Linear)->SetRealTime(true);
    engine().GetTime().timeScale = 0;
    // About 0.65 s of real time, enough for the 0.5 s tween that ignores the time scale.
    engine().RunFrames(40);
    EXPECT_EQ(a->AnchoredPosition().x, 0);
    EXPECT_EQ(b->AnchoredPosition().x, 100);
}

TEST_F(TweenTest, TweensEndWithTheirTargetAndCanBeKilledByTarget) {
    Node* a = Root()->CreateChild("A");
    Node* b = Root()->CreateChild("B");
    int completed = 0;
    DOAnchorPos(a, {100, 0}, 0.5)->OnComplete([&] { ++completed; });
    DOScale(b, 2.0f, 0.5);
    DORotate(b, 30, 0.5);
    engine().RunFrames(5);
    a->Destroy();
    engine().RunFrames(60);  // the dead target is never touched (ASan would tell)
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine().Tweens().ActiveCount(), 0);

    DOScale(b, 3.0f, 0.5);
    DORotate(b, 60, 0.5);
    // Returns how many tweens it ended; with true both jump to their end values at once, without a
    // frame in between.
    EXPECT_EQ(engine().Tweens().Kill(b, true), 2);
    EXPECT_EQ(b->LocalScale().x, 3.0f);
    EXPECT_EQ(b->Rotation(), 60);
}

TEST_F(TweenTest, SequenceAppendsJoinsIntervalsAndCallbacksInOrder) {
    Node* n = Root()->CreateChild("N");
    auto seq = engine().Tweens().NewSequence();
    // The timeline: first move 0 to 0.5 s with the scale joined at 0, pause to 1.0 s, callback at
    // 1.0 s, second move to 1.5 s. Join starts with the item before it and adds no length here,
    // since the scale is the shorter of the two.
    seq->Append(DOAnchorPos(n, {100, 0}, 0.5)->SetEase(Ease::Linear))
        ->Join(DOScale(n, 2.0f, 0.25)->SetEase(Ease::Linear))
        ->AppendInterval(0.5)
        ->AppendCallback(
            [&] { j.Add("callback@" + std::to_string(engine().GetTime().frameCount)); })
        ->Append(DOAnchorPos(n, {100, 200}, 0.5)->SetEase(Ease::Linear));
    seq->OnComplete([&] { j.Add("done@" + std::to_string(engine().GetTime().frameCount)); });
    EXPECT_NEAR(seq->Duration(), 1.5, 1e-9);
    engine().RunFrame();     // frame 1: start
    engine().RunFrames(15);  // 0.25 s
    EXPECT_NEAR(n->AnchoredPosition().x, 50, 0.5f);
    EXPECT_NEAR(n->LocalScale().x, 2.0f, 1e-4f);
    engine().RunFrames(30);  // 0.75 s: first move done, in the interval
    EXPECT_EQ(n->AnchoredPosition(), (Vec2{100, 0}));
    EXPECT_TRUE(j.lines.empty());
    engine().RunFrames(30);  // 1.25 s: callback passed, second move half way (from 100,0)
    EXPECT_NEAR(n->AnchoredPosition().y, 100, 0.5f);
    // The second move takes its start when its turn comes, at (100, 0), so x stays put while y
    // goes from 0 to 200.
    EXPECT_EQ(n->AnchoredPosition().x, 100);
    engine().RunFrames(20);
    EXPECT_EQ(n->AnchoredPosition(), (Vec2{100, 200}));
    // One start frame plus 60 steps for 1.0 s is frame 61; plus 90 steps for 1.5 s is frame 91.
    EXPECT_EQ(j.Joined(), "callback@61 done@91");
}

TEST_F(TweenTest, JoinAfterAnIntervalStartsWithTheInterval) {
    Node* n = Root()->CreateChild("N");
    auto seq = engine().Tweens().NewSequence();
    // The rotation is joined to the pause, so it runs from 0.5 to 1.0 s and the total stays 1.0 s.
    // At 0.75 s it is half done, 45 degrees.
    seq->Append(DOAnchorPos(n, {60, 0}, 0.5)->SetEase(Ease::Linear))
        ->AppendInterval(0.5)
        ->Join(DORotate(n, 90, 0.5)->SetEase(Ease::Linear));
    EXPECT_NEAR(seq->Duration(), 1.0, 1e-9);
    engine().RunFrame();
    engine().RunFrames(45);  // 0.75 s: the rotation runs alongside the interval
    EXPECT_NEAR(n->Rotation(), 45, 1.0f);
}

TEST_F(TweenTest, SequenceLoopsReplayItsChildrenAndCallbacks) {
    Node* n = Root()->CreateChild("N");
    int calls = 0;
    auto seq = engine().Tweens().NewSequence();
    seq->Append(DOAnchorPos(n, {60, 0}, 0.25)->SetEase(Ease::Linear))->AppendCallback([&] {
        ++calls;
    });
    seq->SetLoops(3, LoopType::Restart);
    engine().RunFrame();
    // A loop takes 15 steps, so this is 8 steps into the second, with x near 32; without a rewind
    // it would still be 60.
    engine().RunFrames(15 + 8);  // into the second loop
    EXPECT_LT(n->AnchoredPosition().x, 60);
    engine().RunFrames(40);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->AnchoredPosition().x, 60);
}

TEST_F(TweenTest, FloatThroughASetterAndDelayedCall) {
    Node* n = Root()->CreateChild("N");
    float value = 0;
    // The getter supplies the start value, 0, and the setter receives the values on the way to 10.
    TweenTo<float>(
        n, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5)
        ->SetEase(Ease::Linear);
    // Lies outside the range from 2 to 4, so the later check cannot pass unless the setter was
    // called.
    float virt = -1;
    DOVirtualFloat(engine(), 2, 4, 0.5, [&](float v) { virt = v; })->SetEase(Ease::Linear);
    bool called = false;
    engine().Tweens().DelayedCall(0.25, [&] { called = true; });
    // Fifteen steps are 0.25 s: half of both tweens, giving 5 and 3, and just the delay of the
    // call.
    engine().RunFrames(1 + 15);
    EXPECT_NEAR(value, 5, 0.05f);
    EXPECT_NEAR(virt, 3, 0.05f);
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace platform::testing
