// Host events into input state, pointer queues and application events; the quit path.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineGuard.h"
#include "platform/engine/PointerDispatcher.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {

using detail::Guarded;

namespace {

// After input the loop runs at the full rate this long, whatever else moves, so what the
// player touches answers at once and decorative motion under the pointer looks smooth.
constexpr double kInputAwakeSeconds = 0.25;

// Decides which events raise the loop to the full rate. Window, focus, file and quit events do not
// count.
bool IsInput(HostEventType type) {
    switch (type) {
        case HostEventType::PointerDown:
        case HostEventType::PointerUp:
        case HostEventType::PointerMove:
        case HostEventType::PointerLeft:
        case HostEventType::Wheel:
        case HostEventType::Pinch:
        case HostEventType::KeyDown:
        case HostEventType::KeyUp:
        case HostEventType::TextInput:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- events ----

void Engine::UpdatePointerCursor() {
    // Hidden wins over the hand, and the hand over the arrow. RunFrame calls this after the
    // pointer queue is dispatched, so the hover state already reflects this frame's events.
    const PointerCursor cursor = pointerHidden_                    ? PointerCursor::Hidden
                                 : pointers_->MouseHoversControl() ? PointerCursor::Hand
                                                                   : PointerCursor::Arrow;
    // The host is called only when the shape changes, not in each frame.
    if (cursor != host_->Cursor()) host_->SetCursor(cursor);
}

// Drains the host's queue in one go. Pointer events are only queued here, in canvas coordinates,
// and reach the scene in DispatchQueued; keys and text go straight into input_; application events
// are delivered at once, in the middle of this walk.
void Engine::PollEvents() {
    HostEvent event;
    const Renderer& renderer = host_->GetRenderer();
    while (host_->PollEvent(event)) {
        if (IsInput(event.type)) {
            KeepAwake(kInputAwakeSeconds);
        }
        switch (event.type) {
            case HostEventType::PointerDown:
            case HostEventType::PointerUp:
            case HostEventType::PointerMove: {
                const PointerAction action =
                    event.type == HostEventType::PointerDown ? PointerAction::Down
                    : event.type == HostEventType::PointerUp ? PointerAction::Up
                                                             : PointerAction::Move;
                // One press at a time: the other mouse button's down and up while a press
                // is held only move the pointer.
                const bool otherButton = action != PointerAction::Move && input_.held_ &&
                                         event.secondary != input_.secondary_;
                // With the left button held, a right press arrives with a different secondary flag
                // and is passed on as a move. The held state and its button stay as they were, so
                // the later left release still matches and ends the press. Touches and other
                // pointer ids skip this.
                if (otherButton && event.pointerId == 0 && !event.touch) {
                    input_.screenPosition_ = event.pixel;
                    input_.inWindow_ = true;
                    pointers_->Enqueue(PointerAction::Move, 0, input_.ScreenToCanvas(event.pixel));
                    break;
                }
                // Input tracks pointer 0 alone; further fingers leave this state untouched and are
                // only queued for the dispatcher below.
                if (event.pointerId == 0) {
                    // A touch does not bring back a mouse pointer hidden by the keyboard.
                    if (!event.touch) pointerHidden_ = false;
                    input_.screenPosition_ = event.pixel;
                    input_.touch_ = event.touch;
                    input_.inWindow_ = true;
                    if (action == PointerAction::Down) {
                        input_.held_ = true;
                        // Kept apart from held_, because a press and its release can arrive in the
                        // same poll: held_ then ends up false, yet both frame flags are set.
                        input_.pressedThisFrame_ = true;
                        // Recorded on the press only, as this is what later events are compared
                        // with to recognise the other button.
                        input_.secondary_ = event.secondary;
                    } else if (action == PointerAction::Up) {
                        input_.held_ = false;
                        input_.releasedThisFrame_ = true;
                    }
                }
                pointers_->Enqueue(action, event.pointerId, input_.ScreenToCanvas(event.pixel),
                                   event.touch, event.secondary);
                break;
            }
            case HostEventType::PointerLeft:
                // The held state is left alone, so a press survives the pointer leaving the
                // window.
                input_.inWindow_ = false;
                break;
            case HostEventType::Wheel:
                pointers_->EnqueueScroll(input_.ScreenToCanvas(event.pixel), event.wheel);
                break;
            case HostEventType::Pinch:
                // A host's zero or negative spread means nothing a handler could scale by.
                if (event.scale > 0 && std::isfinite(event.scale)) {
                    pointers_->EnqueuePinch(input_.ScreenToCanvas(event.pixel), event.scale);
                }
                break;
            case HostEventType::KeyDown:
                // A key that repeats while held counts as pressed once. The test has to come
                // before the insertion below, which would make it fail for new presses too.
                if (!input_.keysHeld_.contains(event.key)) {
                    input_.keysDown_.insert(event.key);
                }
                input_.keysHeld_.insert(event.key);
                break;
            case HostEventType::KeyUp:
                input_.keysHeld_.erase(event.key);
                input_.keysUp_.insert(event.key);
                break;
            case HostEventType::TextInput:
                input_.textInput_.push_back(event.text);
                break;
            case HostEventType::FileDropped:
                // Heard on the next frame's LateUpdate, so the handler may change screens
                // outside the event walk.
                if (fileDropHandler_) {
                    // The handler is tested again when the task runs, since it may have been taken
                    // away in between. This frame's posted tasks were already collected before
                    // polling, which is what moves the call to the next frame.
                    Post([this, path = event.text] {
                        if (fileDropHandler_) fileDropHandler_(path);
                    });
                }
                MarkDirty();
                break;
            case HostEventType::Resized:
                if (event.width > 0 && event.height > 0 &&
                    (renderer.PixelWidth() != event.width ||
                     renderer.PixelHeight() != event.height)) {
                    // Empty sizes and sizes the renderer already has are skipped, so no resize is
                    // done for nothing.
                    host_->GetRenderer().Resize(event.width, event.height);
                }
                // Refreshed at once, because pointer events later in this same walk are converted
                // with the new mapping.
                input_.UpdateCanvasMapping(renderer);
                MarkDirty();
                break;
            case HostEventType::Paused:
                // Stops the frame's draw step from here on; the components and listeners told next
                // already run with the window marked hidden.
                windowHidden_ = true;
                HandleApplicationEvent(ApplicationEvent::Paused);
                break;
            case HostEventType::Resumed:
                windowHidden_ = false;
                HandleApplicationEvent(ApplicationEvent::Resumed);
                // Forces one draw on return, even if nothing in the scene changed meanwhile.
                MarkDirty();
                break;
            case HostEventType::FocusLost:
                HandleApplicationEvent(ApplicationEvent::FocusLost);
                break;
            case HostEventType::FocusGained:
                HandleApplicationEvent(ApplicationEvent::FocusGained);
                break;
            case HostEventType::Quit:
                RequestQuit();
                break;
        }
    }
}

void Engine::SimulateApplicationEvent(ApplicationEvent event) {
    // Quit goes through the request, as it does for the host; the others are delivered before this
    // returns. A simulated pause does not set windowHidden_, which only the host's own events
    // change.
    if (event == ApplicationEvent::Quit) {
        RequestQuit();
    } else {
        HandleApplicationEvent(event);
    }
}

void Engine::HandleApplicationEvent(ApplicationEvent event) {
    CollectActiveComponents();
    // A copy, so a callback may cause another collection. Components that have not had their Start
    // yet are called as well, because the collection looks only at whether they are active and
    // enabled.
    const std::vector<Component*> components = frameComponents_;
    for (Component* c : components) {
        switch (event) {
            case ApplicationEvent::Paused:
                Guarded(c, "OnApplicationPause", [c] { c->OnApplicationPause(true); });
                break;
            case ApplicationEvent::Resumed:
                Guarded(c, "OnApplicationPause", [c] { c->OnApplicationPause(false); });
                break;
            case ApplicationEvent::FocusLost:
                Guarded(c, "OnApplicationFocus", [c] { c->OnApplicationFocus(false); });
                break;
            case ApplicationEvent::FocusGained:
                Guarded(c, "OnApplicationFocus", [c] { c->OnApplicationFocus(true); });
                break;
            case ApplicationEvent::Quit:
                Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
                break;
        }
    }
    // What is saved on the way out waits for the disk, however early that is.
    if (database_ && (event == ApplicationEvent::Paused || event == ApplicationEvent::Quit)) {
        database_->SyncEveryWrite();
    }
    // The listeners are copied so that one may add or remove others during the call; such changes
    // count from the next event.
    const std::vector<AppListener> listeners = appListeners_;
    for (const AppListener& listener : listeners) {
        Guarded("an application listener", [&] { listener.call(event); });
    }
    // Going to the background or quitting is a quiet moment: fold the write-ahead log back
    // once everyone above has saved what they hold.
    if (database_ && (event == ApplicationEvent::Paused || event == ApplicationEvent::Quit)) {
        // database_ is tested afresh here, since a listener may have opened the store after the
        // first test. Folding comes after the listeners so that their writes are included.
        database_->Checkpoint();
    }
}

void Engine::RequestQuit() {
    // Only a flag, so it can be set in the middle of an update; RunFrame acts on it as its last
    // step.
    quitRequested_ = true;
}

void Engine::PerformQuit() {
    if (quitDone_) return;
    HandleApplicationEvent(ApplicationEvent::Quit);
    // Set after the delivery, so HasQuit still answers false while the quit callbacks run.
    quitDone_ = true;
}

// ---- input ----

void Input::BeginFrame(const Renderer& renderer) {
    if (!held_) secondary_ = false;  // kept through the frame of the release
    // These flags and lists describe a single frame. RunFrame clears them before polling, so the
    // events of the new frame fill them again.
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    keysDown_.clear();
    keysUp_.clear();
    textInput_.clear();
    UpdateCanvasMapping(renderer);
}

void Input::UpdateCanvasMapping(const Renderer& renderer) {
    canvasScale_ = renderer.CanvasScale();
    canvasOrigin_ = renderer.CanvasOrigin();
}

Vec2 Input::ScreenToCanvas(Vec2 pixel) const {
    // Without a usable scale the pixel comes back unchanged, which avoids a division by zero.
    if (canvasScale_ <= 0) return pixel;
    // With a scale of 0.5 and an origin of (10, 0), pixel (280, 480) becomes canvas point (540,
    // 960).
    return {(pixel.x - canvasOrigin_.x) / canvasScale_, (pixel.y - canvasOrigin_.y) / canvasScale_};
}

Vec2 Input::CanvasToScreen(Vec2 canvas) const {
    // Undoes ScreenToCanvas for a positive scale: (540, 960) returns to pixel (280, 480) with the
    // same scale and origin.
    return {canvas.x * canvasScale_ + canvasOrigin_.x, canvas.y * canvasScale_ + canvasOrigin_.y};
}

}  // namespace platform
