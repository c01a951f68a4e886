// Input state of the current frame, read through engine.GetInput(). Pointer events go to
// components (Component.h); this is the polled side: the primary pointer, keys and text.
//
//   const Input& in = GetEngine().GetInput();
//   if (in.PointerPressedThisFrame()) start = in.PointerCanvasPosition();
//   if (in.BackPressedThisFrame()) CloseDialog();           // Escape or the phone's back key
//   if (in.AnyKeyOrTouchDownThisFrame()) SkipIntro();
//   Vec2 local = node->CanvasToLocal(in.ScreenToCanvas(pixel));
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

class Renderer;

class Input {
  public:
    // ---- the primary pointer (mouse or first finger) ----
    bool PointerHeld() const { return held_; }
    bool PointerPressedThisFrame() const { return pressedThisFrame_; }
    bool PointerReleasedThisFrame() const { return releasedThisFrame_; }
    Vec2 PointerScreenPosition() const { return screenPosition_; }  // output pixels
    Vec2 PointerCanvasPosition() const { return ScreenToCanvas(screenPosition_); }
    // The press now held (or released this frame) was made with the mouse's right button.
    bool PointerSecondary() const { return secondary_; }
    // The primary pointer is a finger (its last event came from a touch), not the mouse.
    bool PointerIsTouch() const { return touch_; }
    // The primary pointer is over the window: false before its first event and after the
    // mouse left the window, until it comes back. Its position then is where it was last.
    bool PointerInWindow() const { return inWindow_; }

    // ---- keys, by name ("Escape", "Return", "Backspace", "Left", "A", ...) ----
    bool KeyHeld(const std::string& key) const { return keysHeld_.contains(key); }
    bool KeyDownThisFrame(const std::string& key) const { return keysDown_.contains(key); }
    bool KeyUpThisFrame(const std::string& key) const { return keysUp_.contains(key); }
    // Escape on desktop, the back key on a phone.
    bool BackPressedThisFrame() const { return KeyDownThisFrame("Escape"); }
    bool AnyKeyOrTouchDownThisFrame() const { return !keysDown_.empty() || pressedThisFrame_; }
    // UTF-8 committed by the keyboard or an input method this frame, in order.
    const std::vector<std::string>& TextInputThisFrame() const { return textInput_; }

    // ---- coordinates ----
    Vec2 ScreenToCanvas(Vec2 pixel) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    float CanvasScale() const { return canvasScale_; }  // pixels per canvas unit

  private:
    friend class Engine;
    friend class PointerDispatcher;
    void BeginFrame(const Renderer& renderer);
    void UpdateCanvasMapping(const Renderer& renderer);

    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool secondary_ = false;
    bool touch_ = false;
    bool inWindow_ = false;
    Vec2 screenPosition_;
    std::set<std::string> keysHeld_, keysDown_, keysUp_;
    std::vector<std::string> textInput_;
    float canvasScale_ = 0.5f;
    Vec2 canvasOrigin_;
};

}  // namespace platform
