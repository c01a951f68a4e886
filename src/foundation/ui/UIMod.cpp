#include "foundation/ui/UIMod.h"

#include <stdexcept>

namespace foundation {

namespace {
UIMod<>::TemplateResolver& Resolver() {
    static UIMod<>::TemplateResolver resolver;
    return resolver;
}
}  // namespace

void UIMod<void>::SetTemplateResolver(TemplateResolver resolver) {
    Resolver() = std::move(resolver);
}

UITemplatePtr UIMod<void>::GetTemplate(std::string_view name) const {
    UITemplatePtr found = Resolver() ? Resolver()(name) : nullptr;
    if (!found) throw std::runtime_error("no screen template \"" + std::string(name) + "\"");
    return found;
}

std::vector<UITemplatePtr> UIMod<void>::Resolve(const std::vector<std::string>& names) const {
    // Every name is resolved before anything changes, so a wrong name opens nothing.
    std::vector<UITemplatePtr> templates;
    for (const auto& name : names) templates.push_back(GetTemplate(name));
    return templates;
}

UIGroupPtr UIMod<void>::Cover(const std::vector<std::string>& names, bool destroyBefore,
                              const UIArgs& args) {
    return UIStack::Cover(Resolve(names), destroyBefore, args);
}

UIGroupPtr UIMod<void>::Overlay(const std::vector<std::string>& names, const UIArgs& args) {
    return UIStack::Overlay(Resolve(names), args);
}

platform::Node* UIMod<void>::Spawn(const std::string& name) {
    return UIStack::Spawn(GetTemplate(name));
}

}  // namespace foundation
