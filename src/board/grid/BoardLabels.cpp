/*
 * Finds the parts of a clue label in the node tree and writes its text, with missing nodes
 * tolerated throughout: LabelOf leaves null what it cannot find and WriteLabel skips a label
 * without text, so one feeds the other unchecked.
 */
#include "board/grid/BoardLabels.h"

#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace board {

int LabelCount(const platform::Node* panel) {
    return panel != nullptr ? panel->ChildCount() : 0;
}

LabelParts LabelOf(const platform::Node* panel, int index) {
    LabelParts parts;
    platform::Node* label = panel != nullptr ? panel->Child(index) : nullptr;
    if (label == nullptr) return parts;
    parts.background = label->GetComponent<platform::Graphic>();
    if (platform::Node* text = label->Child(0)) parts.text = text->GetComponent<platform::Text>();
    return parts;
}

void WriteLabel(const LabelParts& label, const std::string& text, int fontSize) {
    if (label.text == nullptr) return;
    label.text->SetText(text);
    label.text->SetFontSize(static_cast<float>(fontSize));
}

// Linear in each channel: base 0.2 and tint 1.0 at amount 0.25 give 0.4. The amount is not
// clamped.
platform::Color Mixed(platform::Color base, platform::Color tint, float amount) {
    auto mix = [amount](float a, float b) { return a + (b - a) * amount; };
    return {mix(base.r, tint.r), mix(base.g, tint.g), mix(base.b, tint.b), mix(base.a, tint.a)};
}

}  // namespace board
