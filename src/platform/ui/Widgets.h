// Registers every widget type with a component registry under the name templates use:
// Image, Text, Shape, Button, Toggle, ToggleGroup, Scrollbar, ScrollRect, Mask, CanvasGroup,
// InputField, ListView, GridView, ParticleEmitter, and the gallery screen's WidgetGallery.
//
//   platform::RegisterWidgets(engine.Components());
#pragma once

namespace platform {

class ComponentRegistry;

void RegisterWidgets(ComponentRegistry& registry);

}  // namespace platform
