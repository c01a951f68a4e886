// The colours the play board marks its states with: one set, its defaults taken from the
// shared palette's roles. The level-data module holds the set the board reads; a scene layout
// may set each colour on the module under the name the design gives it.
//
//   label->SetColor(levels::ModData::Ins()->look.color_fontGrey);
#pragma once

#include "platform/engine/Fields.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Palette.h"

namespace levels {

struct BoardLook {
    platform::Color color_grey = platform::palette::kSurfaceSunken;  // finished clue background
    platform::Color color_mainGreen = platform::palette::kSuccess;   // base of the finish flash
    platform::Color color_fontGrey = platform::palette::kInkMuted;   // finished clue text at set-up
    platform::Color color_selected = platform::palette::kAccentSoft;  // cell while dragging
    platform::Color color_transparent = platform::Color{1, 1, 1, 0};  // cell at rest

    // The five colours as serialized fields of the component that holds the set.
    void DeclareFields(platform::FieldVisitor& fields) {
        fields.Field("color_grey", color_grey);
        fields.Field("color_mainGreen", color_mainGreen);
        fields.Field("color_fontGrey", color_fontGrey);
        fields.Field("color_selected", color_selected);
        fields.Field("color_transparent", color_transparent);
    }
};

}  // namespace levels
