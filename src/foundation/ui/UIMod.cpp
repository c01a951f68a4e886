/*
 * Turns screen names into templates and passes them on to the template-based calls of the stack
 * and the pool. A lookup asks the installed resolver first and uses the loader of the node's
 * engine when none is set. Cover and Overlay resolve their whole list before they touch the stack,
 * while Spawn takes an instance from the pool without opening a page.
 */
#include "foundation/ui/UIMod.h"

#include <stdexcept>

#include "foundation/modules/EngineState.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"

namespace foundation {

namespace {
struct InstalledResolver {
    UIMod<>::TemplateResolver resolver;
};
}  // namespace

void UIMod<void>::SetTemplateResolver(TemplateResolver resolver) {
    if (!resolver) {
        if (auto* installed = EngineState<InstalledResolver>::Find()) installed->resolver = nullptr;
        return;
    }
    EngineState<InstalledResolver>::Require("a screen template resolver").resolver =
        std::move(resolver);
}

namespace {
// Templates of the engine's loader by path; the file is looked up first so that a wrong name
// fails before anything is built.
UITemplatePtr EngineTemplate(platform::Engine& engine, std::string_view name) {
    if (!engine.GetAssets().LoadJson(name)) return nullptr;
    std::string path(name);
    platform::Engine* owner = &engine;
    // The lambda keeps its own copy of the path because `name` is a view whose text may be gone
    // when the pool builds an instance later.
    return std::make_shared<UITemplate>(UITemplate{path, [owner, path](platform::Node* parent) {
                                                       return owner->Templates().Instantiate(
                                                           path, parent);
                                                   }});
}
}  // namespace

UITemplatePtr UIMod<void>::GetTemplate(std::string_view name) const {
    UITemplatePtr found;
    const InstalledResolver* installed = EngineState<InstalledResolver>::Find();
    // An installed resolver replaces the loader rather than preceding it: when it finds nothing,
    // the engine's templates are not tried and the error below is raised.
    if (installed != nullptr && installed->resolver) {
        found = installed->resolver(name);
    } else if (GetNode() != nullptr) {
        found = EngineTemplate(GetEngine(), name);
    }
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
