// The visual system in one place: colours named by their role, the type scale, corner radii,
// spacing and motion timings. Screens and templates name a role ("accent", "ink-muted"), never a
// literal colour, so a change of palette is a change of this file.
#pragma once

#include <optional>
#include <string_view>

#include "platform/render/DrawList.h"

namespace platform::palette {

// Colour roles.
inline const Color kBackground = Color::FromHex(0xF4F6FB);     // screens
inline const Color kSurface = Color::FromHex(0xFFFFFF);        // cards, dialogs, board cells
inline const Color kInk = Color::FromHex(0x1E2A44);            // text, filled cells
inline const Color kInkMuted = Color::FromHex(0x7A869A);       // secondary text, finished clues, X
inline const Color kAccent = Color::FromHex(0x3D7BF7);         // primary buttons, selection, on
inline const Color kAccentSoft = Color::FromHex(0xDCE7FF);     // stroke highlight, selected day
inline const Color kSuccess = Color::FromHex(0x2FB67C);        // finish flash, won days
inline const Color kWarning = Color::FromHex(0xF5A623);        // coins, strength, trophies
inline const Color kDanger = Color::FromHex(0xE5484D);         // wrong touch, lost heart
inline const Color kGridLine = Color::FromHex(0xD5DBE6);       // cell borders
inline const Color kGridLineMajor = Color::FromHex(0x9AA5B8);  // every fifth line
// Derived roles, so the same decisions are not made again per screen.
inline const Color kOnAccent = Color::FromHex(0xFFFFFF);       // text and icons on accent
inline const Color kAccentPressed = Color::FromHex(0x2F66D6);  // accent under the finger
inline const Color kSurfaceSunken = Color::FromHex(0xEAEEF5);  // tracks, wells, off toggles
inline const Color kDisabled = Color::FromHex(0xB8C0CE);       // non-interactable controls
inline const Color kDimmer = Color::FromHex(0x1E2A44, 0.5f);   // under dialogs
inline const Color kShadow = Color::FromHex(0x1E2A44, 0.12f);  // soft shadow of cards
inline const Color kClueGrey = Color{0.5f, 0.5f, 0.5f, 1.0f};  // a clue finished in play

// A colour by role name as templates write it ("accent", "ink-muted", "grid-line-major"), or
// none for a name that is not a role.
std::optional<Color> ColorByRole(std::string_view role);

// A template colour field: a role name, or "#RRGGBB" / "#RRGGBBAA"; none when it is neither.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace platform::palette

namespace platform::typescale {
// Canvas units.
constexpr float kTitle = 72;    // bold
constexpr float kHeading = 56;  // bold
constexpr float kBody = 44;
constexpr float kCaption = 34;
}  // namespace platform::typescale

namespace platform::metrics {
// Canvas units.
constexpr float kSafeMargin = 48;
constexpr float kTouchTarget = 120;  // smallest touch target side
constexpr float kDialogButtonHeight = 140;
constexpr float kCardRadius = 32;  // cards and dialogs
constexpr float kButtonRadius = 24;
constexpr float kCellGroupRadius = 8;  // a board's 5 x 5 group frame
constexpr float kFilledCellInset = 6;
constexpr float kShadowBlur = 24;
// Seconds. Entering eases out, leaving eases in.
constexpr float kMotionShort = 0.15f;
constexpr float kMotionMedium = 0.2f;
constexpr float kMotionLong = 0.3f;
constexpr float kDialogStartScale = 0.9f;
}  // namespace platform::metrics
