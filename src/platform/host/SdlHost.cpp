// The desktop window: SDL2 video, the shared software renderer drawing the frame, which is then
// copied into the window's surface (or, when SDL_RENDER_DRIVER names one, shown through an SDL
// renderer, falling back to SDL's software renderer when that cannot start).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/SdlEvents.h"
#include "platform/render/RenderLog.h"
#include "platform/render/SoftwareRenderer.h"

namespace platform {
namespace {

// SDL's dialog does not wrap: long lines break at a space once they pass this many bytes.
constexpr size_t kDialogLineBytes = 64;

std::string WrappedForDialog(const std::string& text) {
    std::string wrapped;
    size_t lineLength = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' && lineLength >= kDialogLineBytes) {
            wrapped += '\n';
            lineLength = 0;
            continue;
        }
        wrapped += c;
        lineLength = c == '\n' ? 0 : lineLength + 1;
    }
    return wrapped;
}

class SdlHost;

// Draws like the headless renderer, then puts the frame on the screen.
class WindowRenderer : public SoftwareRenderer {
  public:
    WindowRenderer(SdlHost& host, int w, int h) : SoftwareRenderer(w, h), host_(host) {}
    void Present(const DrawList& list) override;

  private:
    SdlHost& host_;
};

class SdlHost : public Host {
  public:
    static std::unique_ptr<SdlHost> Open(int width, int height, const std::string& title) {
        // Input methods (Chinese, Japanese) show their own composition window.
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            LogRender(std::string("cannot start the video system: ") + SDL_GetError());
            return nullptr;
        }
        SDL_Window* window =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            LogRender(std::string("cannot open a window: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        // By default the frame is copied straight into the window's own surface: no GPU
        // driver to load and no second copy of the frame. SDL_RENDER_DRIVER picks an SDL
        // renderer instead (for example "opengl"), falling back to its software one.
        const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (!chosen || !*chosen) {
            // Without this SDL would back the window surface with a GPU texture.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            if (SDL_GetWindowSurface(window)) {
                return std::unique_ptr<SdlHost>(new SdlHost(window, nullptr));
            }
            LogRender(std::string("no window surface (") + SDL_GetError() +
                      "), using an SDL renderer");
        }
        SDL_Renderer* renderer = CreateScreenRenderer(window);
        if (!renderer) {
            LogRender(std::string("cannot draw into the window: ") + SDL_GetError());
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        return std::unique_ptr<SdlHost>(new SdlHost(window, renderer));
    }

    ~SdlHost() override {
        if (hand_) SDL_FreeCursor(hand_);
        if (frame_) {
            SDL_DestroyTexture(frame_);
        }
        if (screen_) {
            SDL_DestroyRenderer(screen_);
        }
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Renderer& GetRenderer() override { return *renderer_; }
    bool IsHeadless() const override { return false; }

    bool PollEvent(HostEvent& event) override {
        if (!queued_.empty()) {
            event = std::move(queued_.front());
            queued_.pop_front();
            return true;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (IsFullScreenToggle(e)) {
                if (e.type == SDL_KEYDOWN && e.key.repeat == 0) ToggleFullScreen();
                continue;
            }
            if (e.type == SDL_WINDOWEVENT) NoteWindowedPlacement();
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (UpdateSize()) {
                    event = HostEvent{};
                    event.type = HostEventType::Resized;
                    event.width = renderer_->PixelWidth();
                    event.height = renderer_->PixelHeight();
                    return true;
                }
                continue;
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                ShowFrame();  // the window system dropped the picture; the last frame is still here
                continue;
            }
            if (auto translated = translator_.Translate(e, Geometry())) {
                event = std::move(*translated);
                while (auto followUp = translator_.TakeFollowUp()) {
                    queued_.push_back(std::move(*followUp));
                }
                return true;
            }
        }
        return false;
    }

    void PushEvent(const HostEvent& event) override { queued_.push_back(event); }

    void WaitForEvent(double maxSeconds) override {
        if (!queued_.empty() || maxSeconds <= 0) {
            return;
        }
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(maxSeconds, 3600.0) * 1000.0));
    }

    double NowSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    void StartTextInput() override { SDL_StartTextInput(); }
    void StopTextInput() override { SDL_StopTextInput(); }
    void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }
    void ShowError(const std::string& title, const std::string& text) override {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(),
                                 WrappedForDialog(text).c_str(), window_);
    }

    std::optional<WindowPlacement> Placement() const override {
        WindowPlacement placement = windowed_;
        placement.fullScreen = IsFullScreen();
        return placement;
    }

    // The system's own arrow and hand, so the pointer looks as in the player's other programs.
    void SetCursor(PointerCursor cursor) override {
        Host::SetCursor(cursor);
        if (cursor == PointerCursor::Hidden) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        if (cursor == PointerCursor::Hand && hand_ == nullptr)
            hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        SDL_Cursor* look = cursor == PointerCursor::Hand && hand_ ? hand_ : SDL_GetDefaultCursor();
        if (look != nullptr) SDL_SetCursor(look);
        SDL_ShowCursor(SDL_ENABLE);
    }

    void Place(const WindowPlacement& wanted) override {
        const WindowPlacement placement = OnAVisibleDisplay(wanted);
        SDL_SetWindowSize(window_, placement.width, placement.height);
        SDL_SetWindowPosition(window_, placement.x, placement.y);
        windowed_ = placement;
        windowed_.fullScreen = false;
        if (placement.fullScreen != IsFullScreen()) ToggleFullScreen();
    }

    // The whole frame again (the window system lost the picture).
    void ShowFrame() {
        ShowRegions({raster::PixelRect{0, 0, renderer_->PixelWidth(), renderer_->PixelHeight()}});
    }

    // Copies the parts of the frame that changed to the screen.
    void ShowRegions(const std::vector<raster::PixelRect>& regions) {
        if (regions.empty()) {
            return;  // the frame came out as before
        }
        if (!screen_) {
            ShowOnSurface(regions);
            return;
        }
        int w = renderer_->PixelWidth(), h = renderer_->PixelHeight();
        bool whole = false;
        if (!frame_ || frameWidth_ != w || frameHeight_ != h) {
            if (frame_) {
                SDL_DestroyTexture(frame_);
            }
            frame_ = SDL_CreateTexture(screen_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, w, h);
            frameWidth_ = w;
            frameHeight_ = h;
            whole = true;
            if (!frame_) {
                LogRender(std::string("cannot make the frame texture: ") + SDL_GetError());
                return;
            }
        }
        if (whole) {
            SDL_UpdateTexture(frame_, nullptr, renderer_->Pixels(), w * 4);
        } else {
            for (const SDL_Rect& r : ClippedRects(regions, w, h)) {
                SDL_UpdateTexture(frame_, &r,
                                  renderer_->Pixels() + static_cast<size_t>(r.y) * w + r.x, w * 4);
            }
        }
        // A GPU renderer shows whole frames: the texture holds the rest of it.
        SDL_RenderCopy(screen_, frame_, nullptr, nullptr);
        SDL_RenderPresent(screen_);
    }

  private:
    SdlHost(SDL_Window* window, SDL_Renderer* screen) : window_(window), screen_(screen) {
        SDL_StopTextInput();  // SDL starts with text input on; only input fields want it
        NoteWindowedPlacement();
        WindowGeometry g = Geometry();
        renderer_ = std::make_unique<WindowRenderer>(*this, g.outputWidth, g.outputHeight);
    }

    // F11, and Alt+Enter (the numeric pad's too), down or up.
    static bool IsFullScreenToggle(const SDL_Event& e) {
        if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
        const SDL_Keycode key = e.key.keysym.sym;
        const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
        return key == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT) != 0);
    }

    bool IsFullScreen() const {
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    // The desktop's size rather than a video mode change: switching is instant and the other
    // windows keep their place.
    // Leaving it, the window takes back the size and place it had before, which not every
    // video driver and window manager restores by itself.
    void ToggleFullScreen() {
        NoteWindowedPlacement();
        const bool leaving = IsFullScreen();
        if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            LogRender(std::string("cannot switch full screen: ") + SDL_GetError());
            return;
        }
        if (leaving) {
            SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }

    // The size and position to come back to: kept while the window is neither full screen nor
    // maximised nor minimised (the desktop's own state, which it restores by itself).
    void NoteWindowedPlacement() {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        if ((flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED |
                      SDL_WINDOW_HIDDEN)) != 0) {
            return;
        }
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }

    // A placement remembered on a display that is gone (or a desktop that shrank) would open
    // the window out of reach: such a window opens centred on the first display instead, no
    // smaller than the game can be played in and no larger than that display.
    static WindowPlacement OnAVisibleDisplay(WindowPlacement placement) {
        constexpr int kSmallestSide = 240;
        SDL_Rect display{0, 0, placement.width, placement.height};
        SDL_GetDisplayUsableBounds(0, &display);
        placement.width =
            std::clamp(placement.width, kSmallestSide, std::max(kSmallestSide, display.w));
        placement.height =
            std::clamp(placement.height, kSmallestSide, std::max(kSmallestSide, display.h));
        // Enough of the title bar's width on some display to grab the window by.
        const SDL_Rect grip{placement.x, placement.y, placement.width, 32};
        const int displays = SDL_GetNumVideoDisplays();
        for (int i = 0; i < displays; ++i) {
            SDL_Rect bounds, overlap;
            if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 &&
                SDL_IntersectRect(&grip, &bounds, &overlap) && overlap.w >= 64 && overlap.h >= 16) {
                return placement;
            }
        }
        placement.x = display.x + (display.w - placement.width) / 2;
        placement.y = display.y + (display.h - placement.height) / 2;
        return placement;
    }

    static std::vector<SDL_Rect> ClippedRects(const std::vector<raster::PixelRect>& regions,
                                              int width, int height) {
        std::vector<SDL_Rect> rects;
        for (const raster::PixelRect& region : regions) {
            const raster::PixelRect r = region.Intersect({0, 0, width, height});
            if (!r.Empty()) {
                rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
            }
        }
        return rects;
    }

    void ShowOnSurface(const std::vector<raster::PixelRect>& regions) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) {
            return;  // mid-resize; the next frame comes with the new size
        }
        const std::vector<SDL_Rect> rects =
            ClippedRects(regions, std::min(surface->w, renderer_->PixelWidth()),
                         std::min(surface->h, renderer_->PixelHeight()));
        if (rects.empty()) {
            return;
        }
        const int pitch = renderer_->PixelWidth();
        Uint32 format = surface->format->format;
        if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
            // The frame's own layout (X11 and most desktops): row copies.
            if (SDL_MUSTLOCK(surface)) {
                SDL_LockSurface(surface);
            }
            for (const SDL_Rect& r : rects) {
                const uint32_t* from = renderer_->Pixels() + static_cast<size_t>(r.y) * pitch + r.x;
                for (int y = 0; y < r.h; ++y) {
                    std::memcpy(static_cast<uint8_t*>(surface->pixels) +
                                    static_cast<size_t>(r.y + y) * surface->pitch +
                                    static_cast<size_t>(r.x) * 4,
                                from + static_cast<size_t>(y) * pitch,
                                static_cast<size_t>(r.w) * 4);
                }
            }
            if (SDL_MUSTLOCK(surface)) {
                SDL_UnlockSurface(surface);
            }
        } else {
            SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint32_t*>(renderer_->Pixels()), renderer_->PixelWidth(),
                renderer_->PixelHeight(), 32, pitch * 4, SDL_PIXELFORMAT_ARGB8888);
            if (frame) {
                for (SDL_Rect r : rects) {
                    SDL_Rect to = r;
                    SDL_BlitSurface(frame, &r, surface, &to);
                }
                SDL_FreeSurface(frame);
            }
        }
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }

    static SDL_Renderer* CreateScreenRenderer(SDL_Window* window) {
        const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (chosen && std::strcmp(chosen, "software") == 0) {
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        }
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) {
            LogRender(std::string("renderer '") + (chosen ? chosen : "default") + "' failed (" +
                      SDL_GetError() + "), using software");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        return renderer;
    }

    WindowGeometry Geometry() const {
        WindowGeometry g;
        SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
        if (!screen_) {
            SDL_GetWindowSizeInPixels(window_, &g.outputWidth, &g.outputHeight);
        } else if (SDL_GetRendererOutputSize(screen_, &g.outputWidth, &g.outputHeight) != 0) {
            g.outputWidth = g.windowWidth;
            g.outputHeight = g.windowHeight;
        }
        return g;
    }

    bool UpdateSize() {
        WindowGeometry g = Geometry();
        if (g.outputWidth == renderer_->PixelWidth() &&
            g.outputHeight == renderer_->PixelHeight()) {
            return false;
        }
        renderer_->Resize(g.outputWidth, g.outputHeight);
        return true;
    }

    SDL_Window* window_;
    SDL_Cursor* hand_ = nullptr;  // made the first time the pointer is over a control
    SDL_Renderer* screen_;
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::unique_ptr<WindowRenderer> renderer_;
    SdlEventTranslator translator_;
    std::deque<HostEvent> queued_;
    WindowPlacement windowed_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void WindowRenderer::Present(const DrawList& list) {
    SoftwareRenderer::Present(list);
    host_.ShowRegions(PresentedRegions());
}

}  // namespace

std::unique_ptr<Host> CreateSdlHost(int pixelWidth, int pixelHeight, const std::string& title) {
    return SdlHost::Open(pixelWidth, pixelHeight, title);
}

}  // namespace platform
