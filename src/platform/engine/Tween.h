// Tweens: values animated over time with an ease, started at once and advanced by the frame
// loop after LateUpdate. A tween bound to a node or component ends when its target is
// destroyed; TweenManager::Kill kills every tween of a target.
//
//   using namespace platform;
//   DOScale(node, 1.1f, 0.15)->SetEase(Ease::OutBack)->SetLoops(2, LoopType::Yoyo);
//   TweenPtr t = DOMove(node, {540, 960}, 0.3)->SetDelay(0.1)->OnComplete([] { ... });
//   t->Kill();            // stops where it is;  t->Kill(true) jumps to the end first
//   auto seq = engine.Tweens().NewSequence();
//   seq->Append(DOAnchorPos(a, {0, 0}, 0.2))->Join(DOScale(a, 0.9f, 0.2))
//      ->AppendInterval(0.5)->AppendCallback([] { ... })->Append(DORotate(a, 90, 0.2));
//   TweenTo<float>(image, [image] { return image->Alpha(); },
//                  [image](float a) { image->SetAlpha(a); }, 0.0f, 0.3)->SetRealTime(true);
//   engine.Tweens().Kill(node);   // every tween of that target
//
// Time: scaled by default (stands still at time scale 0); SetRealTime(true) runs on real
// time. Loops: a count (-1 is infinite) with Restart or Yoyo. A tween's start value is read
// when it starts (after its delay). The default ease is OutQuad; sequences default to Linear.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/DrawList.h"

namespace platform {

class Engine;
class Node;
class TweenManager;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for a linear progress p in 0..1.
float Evaluate(Ease ease, float p);

enum class LoopType { Restart, Yoyo };

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween() = default;

    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(double seconds);
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: infinite
    TweenPtr SetRealTime(bool realTime);
    // Decorative motion (an ornament's idle spin, see Component::SetDecorative): shown at a
    // lower rate when nothing else moves.
    TweenPtr SetDecorative(bool decorative);
    TweenPtr SetTarget(Object* target);  // ends with the target
    TweenPtr OnStart(std::function<void()> callback);
    TweenPtr OnUpdate(std::function<void()> callback);
    TweenPtr OnComplete(std::function<void()> callback);
    TweenPtr OnKill(std::function<void()> callback);

    // Kill stops the tween for good; with complete it first jumps to the end (the last loop's
    // end) and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsComplete() const { return completed_; }
    bool IsRealTime() const { return realTime_; }
    bool IsDecorative() const { return decorative_; }
    // One loop, without the delay.
    virtual double Duration() const = 0;
    // Every loop without the delay; infinity for infinite loops.
    double TotalDuration() const;
    int CompletedLoops() const { return currentLoop_; }
    const Ref<Object>& Target() const { return target_; }

  protected:
    // Puts the animated values where they are at `time` (0..Duration) of the forward timeline;
    // `eased` is Evaluate(ease, time / Duration). `forward` tells the direction of play.
    virtual void Render(double time, double eased, bool forward) = 0;
    // Read start values.
    virtual void Begin() {}
    // A new loop of a Restart tween begins (sequences re-arm their callbacks).
    virtual void BeginLoop() {}

    Ease ease_ = Ease::OutQuad;

  private:
    friend class TweenManager;
    friend class Sequence;

    // Time since the tween was started, delay included.
    void Advance(double seconds);
    void GotoElapsed(double elapsed);
    // Driven by a sequence: elapsed time in this tween (delay included), clamped to its end.
    void SequenceGoto(double elapsed);
    void RenderLoop(int loop, double local);
    void Finish();
    void FireKill();

    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false;
    bool decorative_ = false;
    Ref<Object> target_;
    bool hasTarget_ = false;
    std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;
    double elapsed_ = 0;
    bool firstAdvance_ = true;
    bool started_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool inSequence_ = false;
    int currentLoop_ = 0;
};

// A value of type T (float, Vec2 or Color) from its value at the start to `end`.
template <class T>
class Tweener : public Tween {
  public:
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration) {}
    double Duration() const override { return duration_; }
    // Sets the start value instead of reading it when the tween starts.
    TweenPtr From(T start) {
        start_ = start;
        hasStart_ = true;
        return shared_from_this();
    }

  protected:
    void Begin() override {
        if (!hasStart_) start_ = getter_();
    }
    void Render(double, double eased, bool) override { setter_(Lerp(start_, end_, eased)); }

  private:
    static float Lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
    static Vec2 Lerp(Vec2 a, Vec2 b, double t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
    static Color Lerp(Color a, Color b, double t) {
        return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    double duration_;
    bool hasStart_ = false;
};

class Sequence : public Tween {
  public:
    Sequence() { ease_ = Ease::Linear; }
    double Duration() const override { return duration_; }

    // At the end of the sequence so far.
    std::shared_ptr<Sequence> Append(TweenPtr tween);
    // At the same start time as the last appended tween, interval or callback.
    std::shared_ptr<Sequence> Join(TweenPtr tween);
    std::shared_ptr<Sequence> Insert(double atSeconds, TweenPtr tween);
    std::shared_ptr<Sequence> AppendInterval(double seconds);
    std::shared_ptr<Sequence> PrependInterval(double seconds);
    std::shared_ptr<Sequence> AppendCallback(std::function<void()> callback);
    std::shared_ptr<Sequence> InsertCallback(double atSeconds, std::function<void()> callback);

  protected:
    void Render(double time, double eased, bool forward) override;
    void BeginLoop() override { lastTime_ = -1; }

  private:
    struct Item {
        double start;
        TweenPtr tween;  // null for a callback
        std::function<void()> callback;
    };
    void Add(double start, TweenPtr tween);

    std::vector<Item> items_;
    double duration_ = 0;
    double lastStart_ = 0;
    double lastTime_ = -1;
};

class TweenManager {
  public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}
    ~TweenManager();

    // Registers a tween to be advanced from this frame on (factories do this).
    TweenPtr Add(TweenPtr tween);
    std::shared_ptr<Sequence> NewSequence();
    // Runs `callback` after `seconds` (scaled unless realTime).
    TweenPtr DelayedCall(double seconds, std::function<void()> callback, bool realTime = false);

    // Every tween whose target is `target`; returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    int ActiveCount() const;
    // Whether a tween is playing that is decorative, or not.
    bool HasPlaying(bool decorative = false) const;

    // The frame loop's step: advances by this frame's scaled and real time.
    void Update(double scaledSeconds, double realSeconds);

  private:
    Engine& engine_;
    std::vector<TweenPtr> tweens_;
};

// ---- tweens of a node's rect transform (the node is the target) ----
TweenPtr DOMove(Node* node, Vec2 canvasPosition, double duration);
TweenPtr DOLocalMove(Node* node, Vec2 localPosition, double duration);
TweenPtr DOAnchorPos(Node* node, Vec2 anchoredPosition, double duration);
TweenPtr DOScale(Node* node, Vec2 scale, double duration);
TweenPtr DOScale(Node* node, float scale, double duration);
TweenPtr DORotate(Node* node, float degrees, double duration);
TweenPtr DOSizeDelta(Node* node, Vec2 sizeDelta, double duration);

// Any value through a getter and a setter, bound to `target` (a node or component; null for
// none) and registered with the target's engine (or the current engine without target).
template <class T>
TweenPtr TweenTo(Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                 double duration);

// A float from `from` to `to` handed to `setter` (nothing is read).
TweenPtr DOVirtualFloat(Engine& engine, float from, float to, double duration,
                        std::function<void(float)> setter);

TweenManager& TweenManagerOf(Object* target);

template <class T>
TweenPtr TweenTo(Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                 double duration) {
    auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    if (target != nullptr) tween->SetTarget(target);
    return TweenManagerOf(target).Add(tween);
}

}  // namespace platform
