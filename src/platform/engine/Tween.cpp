// Include order matters: tweeny's headers use fixed-width integer types without including
// <cstdint> themselves.
#include <cstdint>
// clang-format off
#include <tweeny/easing.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineGuard.h"
#include "platform/engine/Tween.h"

namespace platform {
namespace {

// Runs a tween's callback through the engine's guard. The label is passed as a lambda, so the
// text, such as "a tween's OnComplete", is built only if the guard asks for it.
template <class Call>
void Safely(const char* what, Call&& call) {
    detail::Guarded([what] { return std::string("a tween's ") + what; }, call);
}

}  // namespace

// Maps linear progress to eased progress by running the library's curve from 0 to 1. The input is
// clamped, but the result need not stay in that range: the Back and Elastic curves overshoot, so
// setters must cope with values slightly past either end.
float Evaluate(Ease ease, float p) {
    using e = tweeny::easing;
    p = std::clamp(p, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return e::linear.run(p, 0.0f, 1.0f);
        case Ease::InQuad:
            return e::quadraticIn.run(p, 0.0f, 1.0f);
        case Ease::OutQuad:
            return e::quadraticOut.run(p, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return e::quadraticInOut.run(p, 0.0f, 1.0f);
        case Ease::InCubic:
            return e::cubicIn.run(p, 0.0f, 1.0f);
        case Ease::OutCubic:
            return e::cubicOut.run(p, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return e::cubicInOut.run(p, 0.0f, 1.0f);
        case Ease::InQuart:
            return e::quarticIn.run(p, 0.0f, 1.0f);
        case Ease::OutQuart:
            return e::quarticOut.run(p, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return e::quarticInOut.run(p, 0.0f, 1.0f);
        case Ease::InQuint:
            return e::quinticIn.run(p, 0.0f, 1.0f);
        case Ease::OutQuint:
            return e::quinticOut.run(p, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return e::quinticInOut.run(p, 0.0f, 1.0f);
        case Ease::InSine:
            return e::sinusoidalIn.run(p, 0.0f, 1.0f);
        case Ease::OutSine:
            return e::sinusoidalOut.run(p, 0.0f, 1.0f);
        case Ease::InOutSine:
            return e::sinusoidalInOut.run(p, 0.0f, 1.0f);
        case Ease::InExpo:
            return e::exponentialIn.run(p, 0.0f, 1.0f);
        case Ease::OutExpo:
            return e::exponentialOut.run(p, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return e::exponentialInOut.run(p, 0.0f, 1.0f);
        case Ease::InCirc:
            return e::circularIn.run(p, 0.0f, 1.0f);
        case Ease::OutCirc:
            return e::circularOut.run(p, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return e::circularInOut.run(p, 0.0f, 1.0f);
        case Ease::InBack:
            return e::backIn.run(p, 0.0f, 1.0f);
        case Ease::OutBack:
            return e::backOut.run(p, 0.0f, 1.0f);
        case Ease::InOutBack:
            return e::backInOut.run(p, 0.0f, 1.0f);
        case Ease::InElastic:
            return e::elasticIn.run(p, 0.0f, 1.0f);
        case Ease::OutElastic:
            return e::elasticOut.run(p, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return e::elasticInOut.run(p, 0.0f, 1.0f);
        case Ease::InBounce:
            return e::bounceIn.run(p, 0.0f, 1.0f);
        case Ease::OutBounce:
            return e::bounceOut.run(p, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return e::bounceInOut.run(p, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return p;
}

// ---- Tween ----

TweenPtr Tween::SetEase(Ease ease) {
    // The setters return shared_from_this so calls can be chained; the tween must therefore
    // already be owned by a shared_ptr.
    ease_ = ease;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, which means endless, and 0 becomes 1, so loops_ is never 0.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetRealTime(bool realTime) {
    realTime_ = realTime;
    return shared_from_this();
}
TweenPtr Tween::SetTarget(Object* target) {
    target_ = target;
    // Remembers that a target was given, so Update can tell a target that has since gone from a
    // tween that never had one.
    hasTarget_ = target != nullptr;
    return shared_from_this();
}
TweenPtr Tween::OnStart(std::function<void()> callback) {
    onStart_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnKill(std::function<void()> callback) {
    onKill_ = std::move(callback);
    return shared_from_this();
}

// The length of all loops without the delay; callers that need the delay add it themselves. Three
// loops of 2 s give 6, and endless loops give infinity.
double Tween::TotalDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return Duration() * loops_;
}

void Tween::Advance(double seconds) {
    if (killed_ || paused_) return;
    if (firstAdvance_) {
        // The frame a tween is made in shows its start; time runs from the next frame.
        firstAdvance_ = false;
    } else {
        elapsed_ += seconds;
    }
    // elapsed_ includes the delay. Until it has passed nothing begins, so Begin and OnStart wait
    // for the end of the delay.
    if (elapsed_ < delay_) return;
    GotoElapsed(elapsed_ - delay_);
}

// Shows one moment of one loop, with `local` in 0..Duration(). Odd Yoyo loops mirror the time
// before easing, so the way back retraces the same curve: with a duration of 2, local 0.5 in loop
// 1 becomes time 1.5 and progress 0.75. A zero duration counts as progress 1 and shows the end
// value.
void Tween::RenderLoop(int loop, double local) {
    const double duration = Duration();
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    const double time = backward ? duration - local : local;
    const float progress = duration > 0 ? static_cast<float>(time / duration) : 1.0f;
    Safely("update", [&] { Render(time, Evaluate(ease_, progress), !backward); });
}

// Moves a free-running tween to `t` seconds after its delay: begins it on first use, closes the
// loops that were passed, renders once at the new place and finishes it when the total is reached.
// With a duration of 1 and three loops, t = 1.25 gives loop 1 and local 0.25.
void Tween::GotoElapsed(double t) {
    if (killed_) return;
    if (!started_) {
        started_ = true;
        Safely("start", [&] { Begin(); });
        if (onStart_) Safely("OnStart", onStart_);
    }
    const double duration = Duration();
    const double total = TotalDuration();
    const bool done = t >= total || duration <= 0;
    if (done) {
        t = std::isinf(total) ? t : total;
    }
    int loop;
    double local;
    if (duration <= 0) {
        loop = std::max(0, loops_ - 1);
        local = 0;
    } else if (done) {
        // At exactly the total, the division below would give a loop one past the last, so the end
        // is set by hand as the last loop at its full length.
        loop = loops_ - 1;
        local = duration;
    } else {
        loop = static_cast<int>(std::floor(t / duration));
        local = t - loop * duration;
    }
    // A long frame can pass several loops. Each is rendered at its end, so nothing due late in a
    // loop is skipped, and with Restart the next one is begun afresh.
    while (currentLoop_ < loop) {
        RenderLoop(currentLoop_, duration);  // finish the loop that was left behind
        ++currentLoop_;
        if (loopType_ == LoopType::Restart) BeginLoop();
    }
    RenderLoop(loop, duration <= 0 ? 0 : local);
    if (onUpdate_) Safely("OnUpdate", onUpdate_);
    if (done && !std::isinf(total)) {
        Finish();
    }
}

// The counterpart of GotoElapsed for a tween inside a sequence. `elapsed` includes the delay and
// may go down as well as up, so the tween is not finished or killed here; Sequence::Render fires
// its OnComplete. Before the delay is over an unstarted tween is left alone, but one already
// started is held at its beginning.
void Tween::SequenceGoto(double elapsed) {
    if (elapsed < delay_ && !started_) return;
    if (!started_) {
        started_ = true;
        Safely("start", [&] { Begin(); });
        if (onStart_) Safely("OnStart", onStart_);
    }
    const double duration = Duration();
    const double t = std::max(0.0, elapsed - delay_);
    int loop = 0;
    double local = 0;
    if (duration > 0) {
        if (t >= TotalDuration()) {
            loop = loops_ - 1;
            local = duration;
        } else {
            loop = static_cast<int>(std::floor(t / duration));
            local = t - loop * duration;
        }
    }
    // Jumps straight to the loop wanted, in either direction, without rendering the loops between.
    if (loop != currentLoop_) {
        currentLoop_ = loop;
        if (loopType_ == LoopType::Restart) BeginLoop();
    }
    RenderLoop(loop, local);
    if (onUpdate_) Safely("OnUpdate", onUpdate_);
}

// The flags are set before the callbacks run, so a Kill from inside OnComplete returns at once.
// OnKill comes last.
void Tween::Finish() {
    completed_ = true;
    killed_ = true;
    if (onComplete_) Safely("OnComplete", onComplete_);
    FireKill();
}

void Tween::FireKill() {
    if (onKill_) {
        // Moved out before the call, so OnKill fires at most once even if the callback comes back
        // to this tween. The member is then cleared because a moved-from std::function has no
        // specified content.
        auto callback = std::move(onKill_);
        onKill_ = nullptr;
        Safely("OnKill", callback);
    }
}

// Without `complete` the value stays where it is and only OnKill fires. With it the tween jumps to
// its end, passing over any remaining delay, and fires OnComplete and then OnKill. A second call
// does nothing.
void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        // Begin has to run before the end can be rendered. As started_ is now set, GotoElapsed
        // does not fire OnStart on this path.
        if (!started_) {
            started_ = true;
            Safely("start", [&] { Begin(); });
        }
        // Endless loops have no total to go to, so the current loop is taken to its end instead.
        if (loops_ < 0) {
            RenderLoop(currentLoop_, Duration());
            Finish();
        } else {
            GotoElapsed(TotalDuration());
        }
        return;
    }
    killed_ = true;
    FireKill();
}

// ---- Sequence ----

void Sequence::Add(double start, TweenPtr tween) {
    // Delay and loops must be set before a tween is added: the sequence's length is measured here
    // and does not follow later changes. inSequence_ makes the manager leave the tween to the
    // sequence. A null tween adds nothing.
    if (!tween) return;
    tween->inSequence_ = true;
    if (tween->loops_ < 0) tween->loops_ = 1;  // a sequence must end: nested loops are finite
    items_.push_back({start, tween, {}});
    duration_ = std::max(duration_, start + tween->delay_ + tween->TotalDuration());
}

std::shared_ptr<Sequence> Sequence::Append(TweenPtr tween) {
    // Saved before Add makes duration_ grow, so a following Join starts together with this tween.
    // After appending 1 s and then 2 s, the second starts at 1, a Join also starts at 1, and the
    // length is 3.
    lastStart_ = duration_;
    Add(duration_, std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

// lastStart_ is left as it is, so several Joins in a row all start together.
std::shared_ptr<Sequence> Sequence::Join(TweenPtr tween) {
    Add(lastStart_, std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

// An absolute time; a later Join still goes by the last append, not by this.
std::shared_ptr<Sequence> Sequence::Insert(double atSeconds, TweenPtr tween) {
    Add(std::max(0.0, atSeconds), std::move(tween));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendInterval(double seconds) {
    lastStart_ = duration_;  // a Join after an interval starts with the interval
    duration_ += std::max(0.0, seconds);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::PrependInterval(double seconds) {
    seconds = std::max(0.0, seconds);
    // Items, length and lastStart_ shift together, so a later Join still lines up with the same
    // tween.
    for (Item& item : items_) item.start += seconds;
    duration_ += seconds;
    lastStart_ += seconds;
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendCallback(std::function<void()> callback) {
    lastStart_ = duration_;
    return InsertCallback(duration_, std::move(callback));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(double atSeconds,
                                                   std::function<void()> callback) {
    // An item without a tween is a callback.
    items_.push_back({std::max(0.0, atSeconds), nullptr, std::move(callback)});
    // Extends the sequence as far as the callback, so that the timeline reaches it.
    duration_ = std::max(duration_, atSeconds);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::Render(double time, double eased, bool forward) {
    // The sequence's own ease bends its timeline; nested tweens keep theirs.
    const double t = duration_ > 0 ? eased * duration_ : time;
    // Callbacks and completions fire on crossing a moment between the last position and this one,
    // so the old position is kept before it is overwritten.
    const double previous = lastTime_;
    lastTime_ = t;
    // Items in start order, so a later tween of the same value wins and reads its start value
    // where the earlier one left it.
    std::vector<const Item*> order;
    for (const Item& item : items_) order.push_back(&item);
    std::stable_sort(order.begin(), order.end(),
                     [](const Item* a, const Item* b) { return a->start < b->start; });
    for (const Item* item : order) {
        if (item->tween == nullptr) {
            // One end of the range is left out, so landing exactly on a callback fires it once:
            // for one at 1.0, a step from 0.9 to 1.0 fires it and the step from 1.0 to 1.1 does
            // not. Playing backward swaps the ends.
            const bool crossed = forward ? (item->start > previous && item->start <= t)
                                         : (item->start < previous && item->start >= t);
            if (crossed && item->callback) Safely("callback", item->callback);
            continue;
        }
        Tween& child = *item->tween;
        const double childTotal = child.delay_ + child.TotalDuration();
        const double local = t - item->start;
        if (local < 0 && !child.started_) continue;  // not reached yet: leave its value alone
        // The clamp holds a child that is over at its end value, and one that has been rewound
        // past its start at its beginning.
        child.SequenceGoto(std::clamp(local, 0.0, childTotal));
        const double before = previous - item->start;
        // Fires only on the forward step that crosses the child's end, not on the later steps that
        // hold it there.
        if (forward && local >= childTotal && before < childTotal && child.onComplete_) {
            Safely("OnComplete", child.onComplete_);
        }
    }
}

// ---- manager ----

TweenManager::~TweenManager() {
    // Drops the tweens without calling Kill, so no OnComplete or OnKill is fired from here.
    tweens_.clear();
}

TweenPtr TweenManager::Add(TweenPtr tween) {
    if (tween) {
        tweens_.push_back(tween);
        engine_.MarkDirty();
    }
    return tween;
}

// The sequence is registered while still empty. It has to be filled before the next Update, since
// an empty one has no length and completes at once.
std::shared_ptr<Sequence> TweenManager::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    Add(sequence);
    return sequence;
}

// A sequence with nothing but a wait and a callback at its end. Killing the returned tween without
// `complete` before then cancels the call.
TweenPtr TweenManager::DelayedCall(double seconds, std::function<void()> callback, bool realTime) {
    auto sequence = NewSequence();
    sequence->AppendInterval(seconds)->AppendCallback(std::move(callback));
    sequence->SetRealTime(realTime);
    return sequence;
}

int TweenManager::Kill(const Object* target, bool complete) {
    int killed = 0;
    // A copy, because callbacks may add tweens and so change tweens_ during the loop.
    const std::vector<TweenPtr> tweens = tweens_;
    for (const TweenPtr& tween : tweens) {
        // hasTarget_ keeps a null `target` from matching tweens that were never given one.
        if (tween->IsActive() && tween->hasTarget_ && tween->target_.Get() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    const std::vector<TweenPtr> tweens = tweens_;
    for (const TweenPtr& tween : tweens) {
        if (!tween->inSequence_) tween->Kill(complete);
    }
    // Also drops tweens that callbacks added during the loop.
    tweens_.clear();
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
        // Nested tweens may stay in the list until the next Update, so they are left out and a
        // sequence counts as one.
        return t->IsActive() && !t->inSequence_;
    }));
}

bool TweenManager::HasPlaying() const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [](const TweenPtr& t) { return t->IsPlaying() && !t->inSequence_; });
}

void TweenManager::Update(double scaledSeconds, double realSeconds) {
    // A snapshot: callbacks may start or kill tweens.
    const std::vector<TweenPtr> tweens = tweens_;
    for (const TweenPtr& tween : tweens) {
        // Checked again for each tween, since a callback of an earlier one may have killed it or
        // put it in a sequence. Tweens added during this loop are not in the copy and first
        // advance on the next Update.
        if (tween->inSequence_ || !tween->IsActive()) continue;
        if (tween->hasTarget_ && !tween->target_) {
            tween->killed_ = true;  // its target is gone: nothing to touch, no callbacks
            continue;
        }
        tween->Advance(tween->realTime_ ? realSeconds : scaledSeconds);
    }
    // Nested tweens can leave the list because their sequence's items keep them alive.
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->inSequence_; });
    if (!tweens_.empty()) engine_.MarkDirty();
}

// ---- factories ----

TweenManager& TweenManagerOf(Object* target) {
    // Picks the engine of a node, or of a component that sits on a node. Anything else, null
    // included, falls back to the current engine, and without one this throws.
    Engine* engine = nullptr;
    if (auto* node = dynamic_cast<Node*>(target)) {
        engine = &node->GetEngine();
    } else if (auto* component = dynamic_cast<Component*>(target);
               component != nullptr && component->GetNode() != nullptr) {
        engine = &component->GetEngine();
    } else {
        engine = Engine::Current();
    }
    if (engine == nullptr) throw std::logic_error("a tween needs a running engine");
    return engine->Tweens();
}

namespace {

// Builds a tween from a getter and setter pair of Node. Both lambdas hold the raw pointer, so the
// tween must not run once the node is gone.
template <class T, class Get, class Set>
TweenPtr NodeTween(Node* node, Get get, Set set, T end, double duration) {
    if (node == nullptr) throw std::invalid_argument("tween of a null node");
    return TweenTo<T>(
        node, [node, get] { return (node->*get)(); }, [node, set](T v) { (node->*set)(v); }, end,
        duration);
}

}  // namespace

TweenPtr DOMove(Node* node, Vec2 canvasPosition, double duration) {
    return NodeTween<Vec2>(node, &Node::Position, &Node::SetPosition, canvasPosition, duration);
}
TweenPtr DOLocalMove(Node* node, Vec2 localPosition, double duration) {
    return NodeTween<Vec2>(node, &Node::LocalPosition, &Node::SetLocalPosition, localPosition,
                           duration);
}
TweenPtr DOAnchorPos(Node* node, Vec2 anchoredPosition, double duration) {
    return NodeTween<Vec2>(node, &Node::AnchoredPosition, &Node::SetAnchoredPosition,
                           anchoredPosition, duration);
}
TweenPtr DOScale(Node* node, Vec2 scale, double duration) {
    return NodeTween<Vec2>(node, &Node::LocalScale, &Node::SetLocalScale, scale, duration);
}
// Uniform scale: the same factor on both axes.
TweenPtr DOScale(Node* node, float scale, double duration) {
    return DOScale(node, Vec2{scale, scale}, duration);
}
// The angle is passed on as a plain number; nothing here wraps it or picks the shorter way round.
TweenPtr DORotate(Node* node, float degrees, double duration) {
    return NodeTween<float>(node, &Node::Rotation, &Node::SetRotation, degrees, duration);
}
TweenPtr DOSizeDelta(Node* node, Vec2 sizeDelta, double duration) {
    return NodeTween<Vec2>(node, &Node::SizeDelta, &Node::SetSizeDelta, sizeDelta, duration);
}

// Drives a setter instead of a node. No target is set here, so the tween does not end with any
// object: whatever `setter` captures must live until the tween finishes or is killed.
TweenPtr DOVirtualFloat(Engine& engine, float from, float to, double duration,
                        std::function<void(float)> setter) {
    auto tween =
        std::make_shared<Tweener<float>>([from] { return from; }, std::move(setter), to, duration);
    tween->From(from);
    return engine.Tweens().Add(tween);
}

}  // namespace platform
