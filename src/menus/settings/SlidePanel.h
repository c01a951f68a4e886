// The settings dialog's slide-in panels (language, play mode, redeem code): the dialog
// activates a panel, which then slides to the local position (0, 72) — just below the dialog's
// title bar, whose height the panel leaves free — and its close button slides it off by its own
// width, deactivating it when the slide ends. The dialog's card clips the panel while it moves.
#pragma once

namespace platform {
class Node;
}

namespace menus {

struct SlidePanel {
    static constexpr float kShownY = 72;
    static constexpr double kSlideSeconds = 0.5;

    // Slides a panel that was just activated in from where it lies (off to the side).
    static void SlideIn(platform::Node& panel);
    // Slides it off to the side, then deactivates it.
    static void SlideOut(platform::Node& panel);
    // Off to the side and inactive at once, as the dialog opens.
    static void Hide(platform::Node& panel);
};

}  // namespace menus
