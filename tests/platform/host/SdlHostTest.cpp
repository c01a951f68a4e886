// The window host under SDL's offscreen video driver (set for every test run): a real SDL
// window without a display, fed synthetic window-system events.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/host/SdlEvents.h"

using namespace platform;
using namespace rendertest;

namespace {

// Fields not set here stay zero, so `which` is 0 and the event counts as a real mouse, not as
// SDL's mouse copy of a touch. The position is in window coordinates, which the translator has to
// scale.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The modifier field stays zero, so a test that needs Alt held sets keysym.mod on the returned
// event itself.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false,
              SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels. The default touch
// id 1 stands for a real touch device; SDL_MOUSE_TOUCHID marks a finger that SDL made out of the
// mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Fills only the precise deltas. The integer x and y stay 0, so a translator that read those would
// report no scrolling.
SDL_Event Wheel(float dx, float dy, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.preciseX = dx;
    e.wheel.preciseY = dy;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

}  // namespace

TEST(SdlEvents, PointerPositionsArriveInDrawablePixels) {
    SdlEventTranslator t;
    // The window is 540 by 960 and its drawable 1080 by 1920, so positions double on both axes:
    // (100, 200) becomes (200, 400).
    WindowGeometry hiDpi{540, 960, 1080, 1920};
    auto down = t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), hiDpi);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, HostEventType::PointerDown);
    EXPECT_EQ(down->pixel, (Vec2{200, 400}));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 5;
    // The geometry comes with each call and the earlier one leaves no trace: at one to one the
    // same translator keeps (10, 5) as it is.
    auto move = t.Translate(motion, WindowGeometry{540, 960, 540, 960});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->type, HostEventType::PointerMove);
    EXPECT_EQ(move->pixel, (Vec2{10, 5}));
    EXPECT_FALSE(down->secondary);
    // The right button is the same pointer, marked secondary; the middle one is not ours.
    auto right = t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), hiDpi);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->type, HostEventType::PointerDown);
    EXPECT_TRUE(right->secondary);
    EXPECT_EQ(right->pixel, (Vec2{2, 2}));
    auto rightUp = t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT), hiDpi);
    ASSERT_TRUE(rightUp);
    EXPECT_EQ(rightUp->type, HostEventType::PointerUp);
    EXPECT_TRUE(rightUp->secondary);
    EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_MIDDLE), hiDpi));
    // The window's far corner maps to the drawable's full size, one past its last pixel: the
    // position is not clamped.
    auto up = t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 540, 960), hiDpi);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, HostEventType::PointerUp);
    EXPECT_EQ(up->pixel, (Vec2{1080, 1920}));
}

TEST(SdlEvents, FingersArePointersFromTheLowestFreeIdInDrawablePixels) {
    SdlEventTranslator t;
    const WindowGeometry hiDpi{540, 960, 1080, 1920};
    // An empty type means that Translate must return nothing. The rows share one translator, so
    // each builds on the fingers put down or lifted before it: 11 takes id 0, 22 takes id 1, 11
    // lifts, and 33 gets id 0 while 22 still holds 1. Expected pixels are the fraction times the
    // drawable size: 0.25 * 1080 = 270 and 0.5 * 1920 = 960.
    struct Step {
        SDL_Event event;
        std::optional<HostEventType> type;
        int pointerId = 0;
        Vec2 pixel{};
    } steps[] = {
        {FingerEvent(SDL_FINGERDOWN, 11, 0.25f, 0.5f), HostEventType::PointerDown, 0, {270, 960}},
        {FingerEvent(SDL_FINGERDOWN, 22, 0.75f, 0.5f), HostEventType::PointerDown, 1, {810, 960}},
        {FingerEvent(SDL_FINGERMOTION, 11, 0.25f, 0.75f),
         HostEventType::PointerMove,
         0,
         {270, 1440}},
        {FingerEvent(SDL_FINGERUP, 11, 0.25f, 0.75f), HostEventType::PointerUp, 0, {270, 1440}},
        // The primary pointer's id is free again: the next finger takes it.
        {FingerEvent(SDL_FINGERDOWN, 33, 0.5f, 0.25f), HostEventType::PointerDown, 0, {540, 480}},
        {FingerEvent(SDL_FINGERUP, 22, 0.75f, 0.5f), HostEventType::PointerUp, 1, {810, 960}},
        // A finger that went down before the window saw it.
        {FingerEvent(SDL_FINGERMOTION, 44, 0.1f, 0.1f), std::nullopt},
        {FingerEvent(SDL_FINGERUP, 44, 0.1f, 0.1f), std::nullopt},
        // SDL's copies: the mouse as a finger, a finger as the mouse.
        {FingerEvent(SDL_FINGERDOWN, 55, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), std::nullopt},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.event.tfinger.fingerId);
        auto h = t.Translate(s.event, hiDpi);
        // A mismatch ends the test, as later rows rest on the ids handed out so far.
        ASSERT_EQ(h.has_value(), s.type.has_value());
        if (h) {
            EXPECT_EQ(h->type, *s.type);
            EXPECT_EQ(h->pointerId, s.pointerId);
            EXPECT_EQ(h->pixel, s.pixel);
            EXPECT_TRUE(h->touch);
        }
    }
    // The other direction: a mouse event carrying SDL_TOUCH_MOUSEID repeats a touch that also
    // arrives as a finger event. If it were let through, one tap would press twice.
    SDL_Event copyDown = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    copyDown.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(t.Translate(copyDown, hiDpi));
    SDL_Event copyMove{};
    copyMove.type = SDL_MOUSEMOTION;
    copyMove.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(t.Translate(copyMove, hiDpi));
    EXPECT_FALSE(t.Translate(Wheel(0, 1, 10, 10, SDL_TOUCH_MOUSEID), hiDpi));
    // The same button and place as the copy above, but from a real mouse: it passes and is not
    // marked as touch.
    auto mouse = t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), hiDpi);
    ASSERT_TRUE(mouse);
    EXPECT_FALSE(mouse->touch);
    // Finger 11 moved while 22 was down, which changed their spread from 540 to about 722 pixels.
    // No one took a follow-up then, and none may linger past the later Translate calls.
    EXPECT_FALSE(t.TakeFollowUp());
}

TEST(SdlEvents, TheWheelArrivesAtThePointerInDrawablePixels) {
    SdlEventTranslator t;
    // Only the position is scaled by the geometry. The deltas come through unchanged, fraction and
    // sign included.
    auto wheel = t.Translate(Wheel(0.5f, -2, 100, 200), WindowGeometry{540, 960, 1080, 1920});
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->type, HostEventType::Wheel);
    EXPECT_EQ(wheel->wheel, (Vec2{0.5f, -2}));
    EXPECT_EQ(wheel->pixel, (Vec2{200, 400}));
}

TEST(SdlEvents, TheFirstTwoFingersPinchAboutThePointBetweenThem) {
    SdlEventTranslator t;
    const WindowGeometry g{1000, 1000, 1000, 1000};
    // Translate returns at most one event per call, so a move that also pinches leaves the pinch
    // behind for TakeFollowUp. This helper checks the move and hands back the pinch, if there is
    // one.
    auto move = [&](SDL_FingerID finger, float x, float y) {
        auto h = t.Translate(FingerEvent(SDL_FINGERMOTION, finger, x, y), g);
        EXPECT_TRUE(h && h->type == HostEventType::PointerMove);
        return t.TakeFollowUp();
    };
    ASSERT_TRUE(t.Translate(FingerEvent(SDL_FINGERDOWN, 1, 0.4f, 0.5f), g));
    EXPECT_FALSE(move(1, 0.3f, 0.5f));  // one finger pinches nothing
    ASSERT_TRUE(t.Translate(FingerEvent(SDL_FINGERDOWN, 2, 0.5f, 0.5f), g));  // 200 apart
    auto spread = move(2, 0.6f, 0.5f);                                        // 300 apart
    ASSERT_TRUE(spread);
    EXPECT_EQ(spread->type, HostEventType::Pinch);
    // The scale is the new spread over the old, 300 / 200 = 1.5. The pixel is the middle of the
    // two fingers after the move: x is (300 + 600) / 2 = 450.
    EXPECT_FLOAT_EQ(spread->scale, 1.5f);
    EXPECT_EQ(spread->pixel, (Vec2{450, 500}));
    // Taking the follow-up empties it, so one move cannot deliver its pinch twice.
    EXPECT_FALSE(t.TakeFollowUp());
    auto close = move(1, 0.45f, 0.5f);  // 150 apart: half of the last spread
    ASSERT_TRUE(close);
    // Finger 1 is now at x 450 and finger 2 at 600. The scale compares with the 300 of the last
    // pinch, 150 / 300, and not with the 200 at the start, so the total zoom is the product of the
    // scales.
    EXPECT_FLOAT_EQ(close->scale, 0.5f);
    EXPECT_FALSE(move(1, 0.45f, 0.5f));  // no change of spread, no pinch
    ASSERT_TRUE(t.Translate(FingerEvent(SDL_FINGERDOWN, 3, 0.9f, 0.9f), g));
    EXPECT_FALSE(move(3, 0.1f, 0.1f));  // a third finger does not pinch
    // The first finger lifts: the second and third pinch, from their own spread.
    ASSERT_TRUE(t.Translate(FingerEvent(SDL_FINGERUP, 1, 0.45f, 0.5f), g));
    // Finger 2 is at (600, 500) and finger 3 at (100, 100), about 640.3 apart; the move to (100,
    // 200) makes that 583.1, a scale of about 0.911. If the new pair inherited the old spread of
    // 150, the scale would jump to nearly 3.9.
    auto pair = move(3, 0.1f, 0.2f);
    ASSERT_TRUE(pair);
    EXPECT_NEAR(pair->scale, std::hypot(500.0f, 300.0f) / std::hypot(500.0f, 400.0f), 1e-5);
}

TEST(SdlEvents, KeysByNameBackKeyAsEscapeAndNoRepeatedBack) {
    SdlEventTranslator t;
    WindowGeometry g;
    // An empty key means that Translate must return nothing. Repeats are dropped for Escape but
    // not in general: a held Backspace goes on reporting key presses.
    struct Case {
        SDL_Event event;
        std::optional<std::string> key;
    } cases[] = {
        {Key(SDL_KEYDOWN, SDLK_ESCAPE), "Escape"},
        {Key(SDL_KEYDOWN, SDLK_AC_BACK, false, SDL_SCANCODE_AC_BACK), "Escape"},
        {Key(SDL_KEYDOWN, SDLK_RETURN), "Return"},
        {Key(SDL_KEYDOWN, SDLK_a), "A"},
        {Key(SDL_KEYDOWN, SDLK_ESCAPE, true), std::nullopt},  // held back key: once only
        {Key(SDL_KEYDOWN, SDLK_BACKSPACE, true), "Backspace"},
        {Key(SDL_KEYUP, SDLK_ESCAPE), "Escape"},
    };
    for (const Case& c : cases) {
        auto h = t.Translate(c.event, g);
        ASSERT_EQ(h.has_value(), c.key.has_value()) << (c.key ? *c.key : "none");
        if (h) {
            EXPECT_EQ(h->key, *c.key);
            EXPECT_EQ(h->type,
                      c.event.type == SDL_KEYDOWN ? HostEventType::KeyDown : HostEventType::KeyUp);
        }
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text travels in a fixed array inside the event, so the copy is bounded by that array's
    // size. The two characters take six bytes of UTF-8.
    SDL_strlcpy(text.text.text, "数織", sizeof text.text.text);
    auto typed = t.Translate(text, g);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->type, HostEventType::TextInput);
    EXPECT_EQ(typed->text, "数織");
}

TEST(SdlEvents, MinimiseAndHideAreOnePauseUntilShownAgain) {
    SdlEventTranslator t;
    WindowGeometry g;
    // The translator remembers whether it is paused, so the order of the rows matters: minimising
    // pauses, hiding on top of that reports nothing, and restoring resumes. The next hide then
    // pauses afresh.
    struct Step {
        Uint8 event;
        std::optional<HostEventType> result;
    } steps[] = {
        {SDL_WINDOWEVENT_SHOWN, std::nullopt},  // not paused: nothing to resume
        {SDL_WINDOWEVENT_MINIMIZED, HostEventType::Paused},
        {SDL_WINDOWEVENT_HIDDEN, std::nullopt},
        {SDL_WINDOWEVENT_RESTORED, HostEventType::Resumed},
        {SDL_WINDOWEVENT_HIDDEN, HostEventType::Paused},
        {SDL_WINDOWEVENT_SHOWN, HostEventType::Resumed},
        {SDL_WINDOWEVENT_FOCUS_LOST, HostEventType::FocusLost},
        {SDL_WINDOWEVENT_FOCUS_GAINED, HostEventType::FocusGained},
        {SDL_WINDOWEVENT_LEAVE, HostEventType::PointerLeft},
        {SDL_WINDOWEVENT_ENTER, std::nullopt},  // the mouse's next move says where it is
        {SDL_WINDOWEVENT_MOVED, std::nullopt},
    };
    for (const Step& s : steps) {
        auto h = t.Translate(Window(s.event), g);
        ASSERT_EQ(h.has_value(), s.result.has_value()) << int(s.event);
        if (h) {
            EXPECT_EQ(h->type, *s.result) << int(s.event);
        }
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(t.Translate(quit, g)->type, HostEventType::Quit);
}

TEST(SdlHost, WindowShowsTheSamePixelsAsTheHeadlessRenderer) {
    auto host = CreateSdlHost(540, 960, "render test");
    ASSERT_TRUE(host);
    EXPECT_FALSE(host->IsHeadless());
    Renderer& r = host->GetRenderer();
    EXPECT_EQ(r.PixelWidth(), 540);
    EXPECT_EQ(r.PixelHeight(), 960);
    // The canvas is 1080 by 1920 units, so this window shows it at 540 / 1080 = 0.5.
    EXPECT_FLOAT_EQ(r.CanvasScale(), 0.5f);
    DrawList list = ListOn(0xF4F6FB);
    ShapeCommand card;
    card.rect = {48, 48, 984, 600};
    card.cornerRadius = 32;
    card.fill = Color::FromHex(0xFFFFFF);
    card.shadowBlur = 24;
    card.shadowColor = {0.12f, 0.16f, 0.27f, 0.12f};
    list.commands.push_back(card);
    r.Present(list);
    auto headless = CreateHeadlessRenderer(540, 960);
    headless->Present(list);
    // The comparison is exact, with no tolerance, so the rounded corners and the blurred shadow
    // must also come out the same on both paths.
    EXPECT_EQ(r.ReadPixels().rgba, headless->ReadPixels().rgba);
}

TEST(SdlHost, QueuedEventsComeFirstAndCtrlCQuits) {
    auto host = CreateSdlHost(540, 960, "render test");
    ASSERT_TRUE(host);
    HostEvent event;
    // Opening a window can queue events of its own. They are drained first so that the checks
    // below see what the test sends.
    while (host->PollEvent(event)) {
    }
    HostEvent scripted;
    scripted.type = HostEventType::KeyDown;
    scripted.key = "Escape";
    host->PushEvent(scripted);
    host->WaitForEvent(5);  // returns at once: an event is waiting
    ASSERT_TRUE(host->PollEvent(event));
    EXPECT_EQ(event.key, "Escape");

    // The host must have replaced the default handling of this signal, which would end the
    // process. Other window events may be mixed in, so the loop polls until the queue is empty and
    // looks for a Quit anywhere in it.
    std::raise(SIGINT);
    bool quit = false;
    while (host->PollEvent(event)) {
        quit |= event.type == HostEventType::Quit;
    }
    EXPECT_TRUE(quit);
    host->StartTextInput();
    host->StopTextInput();
}

TEST(SdlHost, AFingersMoveArrivesBeforeThePinchItMakes) {
    auto host = CreateSdlHost(540, 960, "render test");
    ASSERT_TRUE(host);
    HostEvent event;
    while (host->PollEvent(event)) {
    }
    // SDL_PushEvent copies the event, so the address of the loop variable will do. The fingers
    // start 0.2 of the width apart, 108 pixels, and end 0.4 apart, 216 pixels, which gives the
    // scale of 2.
    for (SDL_Event e :
         {FingerEvent(SDL_FINGERDOWN, 1, 0.2f, 0.5f), FingerEvent(SDL_FINGERDOWN, 2, 0.4f, 0.5f),
          FingerEvent(SDL_FINGERMOTION, 2, 0.6f, 0.5f)}) {
        SDL_PushEvent(&e);
    }
    std::vector<HostEventType> types;
    float scale = 0;
    while (host->PollEvent(event)) {
        types.push_back(event.type);
        if (event.type == HostEventType::Pinch) scale = event.scale;
    }
    // Three SDL events make four host events. The pinch found with the third one has to be handed
    // out by a further poll before the queue may read as empty.
    EXPECT_EQ(types,
              (std::vector<HostEventType>{HostEventType::PointerDown, HostEventType::PointerDown,
                                          HostEventType::PointerMove, HostEventType::Pinch}));
    EXPECT_FLOAT_EQ(scale, 2.0f);
}

TEST(SdlHost, ResizingTheWindowResizesTheCanvasAndIsReported) {
    auto host = CreateSdlHost(540, 960, "render test");
    ASSERT_TRUE(host);
    SDL_Window* window = nullptr;
    // The window is looked up by trying SDL's ids in turn. Ids rise as windows are created, so
    // tests run earlier in the process may have used up the low ones. The first live window is
    // taken, which is the host's only as long as no other is open.
    for (Uint32 id = 1; id < 64 && !window; ++id) {
        window = SDL_GetWindowFromID(id);
    }
    ASSERT_NE(window, nullptr);
    HostEvent event;
    while (host->PollEvent(event)) {
    }
    SDL_SetWindowSize(window, 1080, 1200);
    bool resized = false;
    while (host->PollEvent(event)) {
        if (event.type == HostEventType::Resized) {
            resized = true;
            EXPECT_EQ(event.width, 1080);
            EXPECT_EQ(event.height, 1200);
        }
    }
    ASSERT_TRUE(resized);
    Renderer& r = host->GetRenderer();
    EXPECT_EQ(r.PixelWidth(), 1080);
    // The height is the tighter side: 1200 / 1920 = 0.625, against 1080 / 1080 = 1 for the width.
    // The canvas is then 675 pixels wide, and half of the 405 left over, 202.5, rounds to an
    // origin of 203.
    EXPECT_FLOAT_EQ(r.CanvasScale(), 1200 / 1920.0f);
    EXPECT_EQ(r.CanvasOrigin(), (Vec2{std::round((1080 - 1080 * 0.625f) / 2), 0}));
    r.Present(ListOn(0x3D7BF7));
    // This corner lies outside the canvas, which ends at x 203 + 675 = 878, so the background has
    // to fill the whole surface and not just the canvas.
    EXPECT_EQ(At(r.ReadPixels(), 1079, 1199), Hex(0x3D7BF7));
    // The frame reached the window itself, corner to corner.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 1080);
    ASSERT_EQ(shown->h, 1200);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1079, 1199}, std::pair{500, 600}}) {
        Uint8 red = 0, green = 0, blue = 0;
        // Rows are found by pitch, which counts bytes and may exceed width * 4. The read takes
        // four bytes per pixel, and SDL_GetRGB then sorts out the channel order from the surface's
        // format.
        Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) +
                                                        y * shown->pitch + x * 4);
        SDL_GetRGB(pixel, shown->format, &red, &green, &blue);
        EXPECT_EQ((Rgba{red, green, blue, 255}), Hex(0x3D7BF7)) << x << "," << y;
    }
}

// F11 and Alt+Enter switch full screen in the host and never reach the game; a held key's
// repeats switch nothing; the size to come back to is the one before full screen.
TEST(SdlHost, FullScreenKeysToggleTheWindowAndAreNotPassedOn) {
    auto host = CreateSdlHost(540, 960, "full screen test");
    ASSERT_TRUE(host);
    HostEvent event;
    while (host->PollEvent(event)) {
    }
    ASSERT_TRUE(host->Placement());
    const WindowPlacement windowed = *host->Placement();
    EXPECT_FALSE(windowed.fullScreen);

    // The presses run in order on one window, so fullScreenAfter depends on the rows before it:
    // on, still on for the repeat, off, on by Alt+Enter, and off by F11. Either key can undo the
    // other.
    struct Press {
        const char* what;
        SDL_Event down;
        bool fullScreenAfter;
    };
    SDL_Event altEnter = Key(SDL_KEYDOWN, SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    const std::vector<Press> presses = {
        {"F11", Key(SDL_KEYDOWN, SDLK_F11), true},
        {"F11 held", Key(SDL_KEYDOWN, SDLK_F11, true), true},
        {"F11 again", Key(SDL_KEYDOWN, SDLK_F11), false},
        {"Alt+Enter", altEnter, true},
        {"F11 back", Key(SDL_KEYDOWN, SDLK_F11), false},
    };
    // Taken by value because SDL_PushEvent wants a pointer to a non-const event and the table is
    // const.
    for (Press press : presses) {
        SDL_Event up = press.down;
        // The release is sent too, since a KeyUp without its KeyDown must not leak to the game
        // either.
        up.type = SDL_KEYUP;
        SDL_PushEvent(&press.down);
        SDL_PushEvent(&up);
        while (host->PollEvent(event)) {
            EXPECT_NE(event.type, HostEventType::KeyDown) << press.what << ": " << event.key;
            EXPECT_NE(event.type, HostEventType::KeyUp) << press.what << ": " << event.key;
        }
        ASSERT_TRUE(host->Placement());
        EXPECT_EQ(host->Placement()->fullScreen, press.fullScreenAfter) << press.what;
        // Checked in full screen as well: Placement goes on giving the windowed size there, not
        // the size of the display.
        EXPECT_EQ(host->Placement()->width, windowed.width) << press.what;
        EXPECT_EQ(host->Placement()->height, windowed.height) << press.what;
    }
    // Enter alone is the game's key.
    SDL_Event enter = Key(SDL_KEYDOWN, SDLK_RETURN);
    SDL_PushEvent(&enter);
    bool heard = false;
    while (host->PollEvent(event)) heard |= event.type == HostEventType::KeyDown;
    EXPECT_TRUE(heard);
    EXPECT_FALSE(host->Placement()->fullScreen);
}

// A remembered placement comes back as it was; one off every display (a monitor unplugged
// since) opens centred on the first display instead, at no less than a playable size.
TEST(SdlHost, APlacementOnADisplayComesBackAndOneOffEveryDisplayIsCentred) {
    auto host = CreateSdlHost(540, 960, "placement test");
    ASSERT_TRUE(host);
    HostEvent event;
    while (host->PollEvent(event)) {
    }
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0) << SDL_GetError();

    // The position is counted from the display's usable area, which need not start at (0, 0) when
    // a panel takes up an edge.
    const WindowPlacement onScreen{display.x + 20, display.y + 10, 400, 500, false};
    host->Place(onScreen);
    ASSERT_TRUE(host->Placement());
    EXPECT_EQ(host->Placement()->x, onScreen.x);
    EXPECT_EQ(host->Placement()->y, onScreen.y);
    EXPECT_EQ(host->Placement()->width, 400);
    EXPECT_EQ(host->Placement()->height, 500);

    // Starts 5000 pixels beyond the right edge and asks for 10 by 10, so both the position and the
    // size have to be replaced.
    host->Place(WindowPlacement{display.x + display.w + 5000, display.y, 10, 10, false});
    const WindowPlacement centred = *host->Placement();
    EXPECT_GE(centred.width, 200);
    EXPECT_GE(centred.height, 200);
    // Centring uses the size after it was raised. On a usable width of 1024 starting at 0, for
    // example, a window 200 wide would open at x (1024 - 200) / 2 = 412.
    EXPECT_EQ(centred.x, display.x + (display.w - centred.width) / 2);
    EXPECT_EQ(centred.y, display.y + (display.h - centred.height) / 2);
}
