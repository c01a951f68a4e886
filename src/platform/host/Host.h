// The host of the game on this machine: a desktop window (SDL) or a headless surface. It owns
// the renderer and turns window-system events into host events in pixel coordinates; the
// engine maps them to canvas units and routes them to nodes. A phone build is one more host.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/Renderer.h"

namespace platform {

enum class HostEventType {
    PointerDown,  // the mouse's left or right button (see secondary), or a finger (touch)
    PointerUp,
    PointerMove,
    PointerLeft,  // the mouse left the window (it is over the window again at its next event)
    Wheel,        // pixel: the pointer's position; wheel: how far the wheel turned
    Pinch,    // two fingers: pixel is the point between them, scale their spread since the last one
    KeyDown,  // key: the key's name ("Escape", "Return", "Backspace", "A", ...)
    KeyUp,
    TextInput,    // text: UTF-8 committed by the keyboard or an input method
    FileDropped,  // text: the path of a file dropped on the window
    Resized,      // width, height: the new output size in pixels
    Paused,       // window minimised or hidden
    Resumed,
    FocusLost,
    FocusGained,
    Quit,  // window closed, or the terminal's interrupt
};

// The mouse pointer's look over the window: the arrow, a hand over a control that takes a
// click, or none while the keyboard plays (it shows again when the mouse moves).
enum class PointerCursor { Arrow, Hand, Hidden };

struct HostEvent {
    HostEventType type = HostEventType::PointerMove;
    Vec2 pixel;          // pointer position in output pixels
    int pointerId = 0;   // 0 is the primary pointer (mouse or first finger)
    bool touch = false;  // a finger rather than the mouse (a lifted finger hovers nothing)
    // PointerDown / PointerUp of the mouse's right button: it moves the primary pointer like
    // the left one, but its press clicks no control (on the board it strokes crosses).
    bool secondary = false;
    // Wheel notches (fractions on precise wheels and touchpads) as the system reports them, its
    // "natural scrolling" setting applied: x > 0 scrolls right, y > 0 scrolls up (on the usual
    // setting, the wheel turned away from the player).
    Vec2 wheel;
    // Pinch: the fingers' distance now over their distance at the previous pinch event; above 1
    // they spread apart (zoom in), below 1 they close.
    float scale = 1.0f;
    std::string key;
    std::string text;
    int width = 0, height = 0;
};

// Where a desktop window sits and how big it is, in window units (the desktop's own, not the
// drawable's pixels). The size and position are those of the window when not full screen, so a
// window that was full screen comes back to them when the player leaves full screen.
struct WindowPlacement {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullScreen = false;
};

class Host {
  public:
    virtual ~Host() = default;

    virtual Renderer& GetRenderer() = 0;
    virtual bool IsHeadless() const = 0;

    // Next pending event, false when none is left this frame.
    virtual bool PollEvent(HostEvent& event) = 0;
    // Headless hosts take scripted events this way (any type, wheel and pinch included); a window
    // host queues them too.
    virtual void PushEvent(const HostEvent& event) = 0;
    // Sleeps until an event arrives or the time runs out (idle frames cost no CPU).
    virtual void WaitForEvent(double maxSeconds) = 0;
    // Monotonic real time in seconds since the host started.
    virtual double NowSeconds() const = 0;

    // Keyboard text entry (shows the on-screen keyboard on a phone).
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
    // The window's title; nothing for a host without a window.
    virtual void SetTitle(const std::string& /*title*/) {}
    // Why the program cannot go on, told to the person at the window (a dialog that waits to
    // be closed); nothing for a host without a window, whose standard error says it.
    virtual void ShowError(const std::string& /*title*/, const std::string& /*text*/) {}
    // The window's placement now; none for a host without a window.
    virtual std::optional<WindowPlacement> Placement() const { return std::nullopt; }
    // Moves and sizes the window (and makes it full screen) as `placement` says, kept on a
    // display that is there now and at least the smallest size the game can be played in.
    virtual void Place(const WindowPlacement& /*placement*/) {}
    // The mouse pointer's look; a host without a mouse only remembers it.
    virtual void SetCursor(PointerCursor cursor) { cursor_ = cursor; }
    PointerCursor Cursor() const { return cursor_; }

  private:
    PointerCursor cursor_ = PointerCursor::Arrow;
};

// A resizable window of the given size in window units (540 x 960 to start), high-DPI aware:
// the renderer draws at the drawable's pixel size and pointer positions come in those pixels.
// The window's close button and the terminal's Ctrl+C arrive as Quit, Escape (and a phone's
// back key) as key "Escape". F11 and Alt+Enter toggle full screen in the host itself, as in
// other desktop games, and reach the game as no key at all. Null, with a log line, when no
// window can be opened.
std::unique_ptr<Host> CreateSdlHost(int pixelWidth, int pixelHeight, const std::string& title);
// A software surface of the given pixel size; needs no display. Ctrl+C arrives as Quit.
std::unique_ptr<Host> CreateHeadlessHost(int pixelWidth, int pixelHeight);

}  // namespace platform
