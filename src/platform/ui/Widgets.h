// The widgets, all components on nodes, and where to find them:
//
//   Palette.h       colour roles (palette::kAccent ...), type scale, radii, spacing, motion
//   Graphic.h       base of what draws: colour with alpha, raycast target
//   Image.h         sprite from an atlas ("Atlas/Icons#heart") or a file; simple, 9-sliced or
//                   filled (horizontal, vertical, radial 90/180/360); preserve aspect; native size
//   Text.h          text with font, size, bold, colour, alignment, line spacing, wrap and
//                   <color=...> rich text; preferred size; glyph modifier (vertical text)
//   Shape.h         rounded rectangle or ellipse with outline and soft shadow
//   Selectable.h    pressed / hovered / disabled state and tint, interactable (with CanvasGroups)
//   Button.h        onClick
//   Toggle.h        isOn, onValueChanged, SetIsOnWithoutNotify, on/off graphics, group
//   ToggleGroup.h   single choice, allowSwitchOff
//   Scrollbar.h     value and size 0..1, handle drag, onValueChanged
//   ScrollRect.h    dragged content with inertia and elastic or clamped edges, scroll bars
//   CanvasGroup.h   group alpha, interactable, blocks raycasts; Mask (rectangular clip)
//   InputField.h    single-line entry: placeholder, caret, text input incl. CJK, limit, password
//   ListView.h      recycling list / GridView: visible cells only, fill callback, middle item,
//                   row at an offset from the top
//   ParticleEmitter.h  play, stop, clear; scaled or real time
//   UiTweens.h      DOColor, DOFade, DOFillAmount for widgets (node tweens are the engine's)
//   UiEvent.h       the listener list the widgets' events use
//   NodeLayout.h    AddNode / AddStretched for cells built in code
//   WidgetGallery.h the behaviour of the gallery screen UI/WidgetGallery
// Drawing layers with sort orders are the engine's Canvas (platform/engine/Canvas.h).
//
// RegisterWidgets adds every type under the name templates use: Image, Text, Shape, Button,
// Toggle, ToggleGroup, Scrollbar, ScrollRect, Mask, CanvasGroup, InputField, ListView,
// GridView, ParticleEmitter and WidgetGallery.
//
//   platform::RegisterWidgets(engine.Components());
#pragma once

namespace platform {

class ComponentRegistry;

void RegisterWidgets(ComponentRegistry& registry);

}  // namespace platform
