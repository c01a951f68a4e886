#include "platform/host/SdlEvents.h"

namespace platform {
namespace {

Vec2 ToOutputPixels(int x, int y, const WindowGeometry& g) {
    return {x * static_cast<float>(g.outputWidth) / std::max(g.windowWidth, 1),
            y * static_cast<float>(g.outputHeight) / std::max(g.windowHeight, 1)};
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
    if (key.keysym.sym == SDLK_AC_BACK || key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        return "Escape";  // a phone's back key is the desktop's Escape
    }
    return SDL_GetKeyName(key.keysym.sym);
}

}  // namespace

std::optional<HostEvent> SdlEventTranslator::Translate(const SDL_Event& e,
                                                       const WindowGeometry& g) {
    switch (e.type) {
        case SDL_QUIT:
            return Simple(HostEventType::Quit);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            HostEvent h = Simple(e.type == SDL_MOUSEBUTTONDOWN ? HostEventType::PointerDown
                                                               : HostEventType::PointerUp);
            h.pixel = ToOutputPixels(e.button.x, e.button.y, g);
            return h;
        }
        case SDL_MOUSEMOTION: {
            HostEvent h = Simple(HostEventType::PointerMove);
            h.pixel = ToOutputPixels(e.motion.x, e.motion.y, g);
            return h;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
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
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace platform
