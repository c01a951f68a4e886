/*
 * Turns one SDL event at a time into at most one host event, with pointer positions scaled to
 * output pixels. Translate chooses by event type and hands fingers to TranslateFinger, which may
 * also leave a pinch in followUps_ for TakeFollowUp to give out. A caller therefore drains
 * TakeFollowUp after each Translate and before the next one. The pause flag, the fingers held down
 * and the last pinch distance live on between calls, so one translator has to see the whole event
 * stream in order.
 */
#include "platform/host/SdlEvents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

Vec2 ToOutputPixels(int x, int y, const WindowGeometry& g) {
    return {x * static_cast<float>(g.outputWidth) / std::max(g.windowWidth, 1),
            y * static_cast<float>(g.outputHeight) / std::max(g.windowHeight, 1)};
}

// Finger positions come as shares of the window's width and height.
Vec2 FingerToOutputPixels(float x, float y, const WindowGeometry& g) {
    return {x * static_cast<float>(g.outputWidth), y * static_cast<float>(g.outputHeight)};
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

HostEvent Simple(HostEventType type) {
    HostEvent e;
    e.type = type;
    return e;
}

// Held keys repeat only where repeating is what the player means (deleting, moving the caret);
// a held back key must not close one dialog after another.
bool RepeatsWhenHeld(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
        case SDLK_DELETE:
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_UP:
        case SDLK_DOWN:
            return true;
        default:
            return false;
    }
}

std::string KeyName(const SDL_KeyboardEvent& key) {
    // Either code is enough to recognise the back key. Other names come from the keycode and so
    // follow the keyboard layout; a key SDL has no name for gives an empty string, which Translate
    // drops.
    if (key.keysym.sym == SDLK_AC_BACK || key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        return "Escape";  // a phone's back key is the desktop's Escape
    }
    return SDL_GetKeyName(key.keysym.sym);
}

}  // namespace

std::optional<HostEvent> SdlEventTranslator::Translate(const SDL_Event& e,
                                                       const WindowGeometry& g) {
    followUps_.clear();  // they follow the last event only
    switch (e.type) {
        case SDL_QUIT:
            return Simple(HostEventType::Quit);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A finger's copy as a mouse: the finger itself arrives as a touch event.
            const bool left = e.button.button == SDL_BUTTON_LEFT;
            // Only the left and right buttons pass, so further down "not left" can only mean
            // right.
            if ((!left && e.button.button != SDL_BUTTON_RIGHT) ||
                e.button.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            HostEvent h = Simple(e.type == SDL_MOUSEBUTTONDOWN ? HostEventType::PointerDown
                                                               : HostEventType::PointerUp);
            h.secondary = !left;
            h.pixel = ToOutputPixels(e.button.x, e.button.y, g);
            return h;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            HostEvent h = Simple(HostEventType::PointerMove);
            h.pixel = ToOutputPixels(e.motion.x, e.motion.y, g);
            return h;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            HostEvent h = Simple(HostEventType::Wheel);
            // The precise amounts keep the fractions of a step that smooth wheels and touchpads
            // report.
            h.wheel = {e.wheel.preciseX, e.wheel.preciseY};
            h.pixel = ToOutputPixels(e.wheel.mouseX, e.wheel.mouseY, g);
            return h;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return TranslateFinger(e.tfinger, g, e.type);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL marks only presses as repeats, so the release of a key still gets through.
            if (e.key.repeat && !RepeatsWhenHeld(e.key.keysym.sym)) {
                return std::nullopt;
            }
            std::string name = KeyName(e.key);
            if (name.empty()) {
                return std::nullopt;
            }
            HostEvent h =
                Simple(e.type == SDL_KEYDOWN ? HostEventType::KeyDown : HostEventType::KeyUp);
            h.key = std::move(name);
            return h;
        }
        case SDL_TEXTINPUT: {
            HostEvent h = Simple(HostEventType::TextInput);
            h.text = e.text.text;
            return h;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            // The window events below share this flag, so however many signs of hiding arrive, one
            // Paused goes out: minimised and then hidden gives a single event. Resumed likewise
            // needs an earlier Paused, which is why the first "shown" of a new window yields
            // nothing.
            if (!paused_) {
                paused_ = true;
                return Simple(HostEventType::Paused);
            }
            return std::nullopt;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) {
                paused_ = false;
                return Simple(HostEventType::Resumed);
            }
            return std::nullopt;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!paused_) {
                        paused_ = true;
                        return Simple(HostEventType::Paused);
                    }
                    return std::nullopt;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (paused_) {
                        paused_ = false;
                        return Simple(HostEventType::Resumed);
                    }
                    return std::nullopt;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return Simple(HostEventType::FocusGained);
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return Simple(HostEventType::FocusLost);
                case SDL_WINDOWEVENT_LEAVE:
                    return Simple(HostEventType::PointerLeft);
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

std::optional<HostEvent> SdlEventTranslator::TakeFollowUp() {
    if (followUps_.empty()) {
        return std::nullopt;
    }
    HostEvent next = std::move(followUps_.front());
    followUps_.erase(followUps_.begin());
    return next;
}

std::optional<HostEvent> SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& finger,
                                                             const WindowGeometry& g, Uint32 type) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return std::nullopt;  // the mouse's copy as a finger: the mouse arrives as itself
    }
    HostEvent h;
    h.touch = true;
    h.pixel = FingerToOutputPixels(finger.x, finger.y, g);
    auto found = fingers_.find(finger.fingerId);
    if (type == SDL_FINGERDOWN) {
        h.type = HostEventType::PointerDown;
        if (found == fingers_.end()) {
            // With pointers 0 and 1 down, lifting 0 and pressing again gives the new finger 0
            // while the other stays 1. The search ends because n fingers hold at most n ids; the
            // lambda is made anew on each pass and so sees the raised number.
            int free = 0;  // the lowest id no finger holds; 0 makes the primary pointer
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [free](const auto& f) { return f.second.pointerId == free; })) {
                ++free;
            }
            found = fingers_.emplace(finger.fingerId, Finger{free, h.pixel}).first;
        }
        // A finger already down lost its lift: its new press goes to the same pointer.
        found->second.pixel = h.pixel;
        h.pointerId = found->second.pointerId;
        // Has to run after the map has changed: the new finger may have joined the pair, and a
        // distance kept from before would make the next move look like a sudden zoom.
        RestartPinch();
        return h;
    }
    // Dropping unknown fingers means the host gets no touch move or lift without a press before
    // it.
    if (found == fingers_.end()) {
        return std::nullopt;  // went down before the window could see it
    }
    // Read before the erase below, which invalidates the iterator.
    h.pointerId = found->second.pointerId;
    if (type == SDL_FINGERUP) {
        h.type = HostEventType::PointerUp;
        fingers_.erase(found);
        RestartPinch();
        return h;
    }
    h.type = HostEventType::PointerMove;
    // Stored first, because PinchPair reads the positions from the map.
    found->second.pixel = h.pixel;
    // Only a change of the pair's spread is a pinch; a third finger's moves leave it as it was.
    if (const auto pair = PinchPair()) {
        const float distance = Distance(pair->first, pair->second);
        // The scale is relative to the previous distance, not to the start of the gesture: 100,
        // 110, 121 gives 1.1 twice, and a receiver multiplies them up to 1.21. When the fingers
        // meet at distance 0 no pinch is sent, and the next move only sets a new base to measure
        // from.
        if (pinchDistance_ > 0 && distance > 0 && distance != pinchDistance_) {
            HostEvent pinch;
            pinch.type = HostEventType::Pinch;
            pinch.touch = true;
            pinch.pixel = {(pair->first.x + pair->second.x) / 2,
                           (pair->first.y + pair->second.y) / 2};
            pinch.scale = distance / pinchDistance_;
            followUps_.push_back(pinch);
        }
        pinchDistance_ = distance;
    }
    return h;
}

std::optional<std::pair<Vec2, Vec2>> SdlEventTranslator::PinchPair() const {
    const Finger* first = nullptr;
    const Finger* second = nullptr;
    // The map is ordered by SDL's finger id, not by pointer id, so all entries are looked at.
    // Pointer ids met as 2, 0, 1 make first 2, then first 0 with second 2, then second 1.
    for (const auto& [id, finger] : fingers_) {
        if (first == nullptr || finger.pointerId < first->pointerId) {
            second = first;
            first = &finger;
        } else if (second == nullptr || finger.pointerId < second->pointerId) {
            second = &finger;
        }
    }
    if (second == nullptr) {
        return std::nullopt;
    }
    return std::pair{first->pixel, second->pixel};
}

// Sets a new base without sending a pinch; with fewer than two fingers down it becomes 0, which
// keeps the next move from dividing by it.
void SdlEventTranslator::RestartPinch() {
    const auto pair = PinchPair();
    pinchDistance_ = pair ? Distance(pair->first, pair->second) : 0;
}

}  // namespace platform
