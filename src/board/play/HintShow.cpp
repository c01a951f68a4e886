/*
 * Switches between two nodes and writes one price to several labels; unset nodes, and labels
 * without a Text, are skipped.
 */
#include "board/play/HintShow.h"

#include "platform/engine/Fields.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"

namespace board {

void HintShow::Show(bool on) {
    // The two nodes get opposite states, so when both are set exactly one is active.
    if (on_node) on_node->SetActive(on);
    if (off_node) off_node->SetActive(!on);
}

void HintShow::SetPrice(const std::string& price) {
    for (const auto& node : coinTexts) {
        if (!node) continue;
        if (auto* text = node->GetComponent<platform::Text>()) text->SetText(price);
    }
}

void HintShow::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("on_node", on_node);
    f.NodeField("off_node", off_node);
    f.NodeListField("coinTexts", coinTexts);
}

}  // namespace board
