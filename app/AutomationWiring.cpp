/*
 * Fills the engine's automation hooks with three lambdas that capture nothing. One walks the menu
 * stack and then the tip stack for template names; the other two look up a node's text or image
 * component. Nothing is cached, so each call reports what is open or shown at that moment.
 */
#include "AutomationWiring.h"

#include <string>
#include <vector>

#include "foundation/ui/UIMod.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Every page of the stack, covered ones too (they are open, only hidden), oldest first.
void AddOpenScreens(const foundation::UIStack* stack, std::vector<std::string>& names) {
    if (stack == nullptr) return;
    for (const auto& page : stack->Pages) {
        for (const foundation::UIGroupPtr& group : page->Groups) {
            for (const foundation::UIItem& item : group->Items) {
                // An item without a template has no name to report and is left out.
                if (item.Template) names.push_back(item.Template->name);
            }
        }
    }
}

}  // namespace

void WireAutomationReports(platform::Engine& engine) {
    platform::AutomationHooks& hooks = engine.GetAutomationHooks();
    // The tips lie above the menus.
    hooks.openScreens = [] {
        std::vector<std::string> names;
        AddOpenScreens(foundation::ModMenu::Ins(), names);
        AddOpenScreens(foundation::ModTip::Ins(), names);
        return names;
    };
    hooks.nodeText = [](const platform::Node& node) -> std::optional<std::string> {
        if (const platform::Text* text = node.GetComponent<platform::Text>()) {
            return text->GetText();
        }
        return std::nullopt;
    };
    hooks.nodeImage = [](const platform::Node& node) -> std::optional<std::string> {
        const platform::Image* image = node.GetComponent<platform::Image>();
        // An image with no sprite path counts as no image, so an empty string is not reported.
        if (image == nullptr || image->SpritePath().empty()) return std::nullopt;
        return image->SpritePath();
    };
}
