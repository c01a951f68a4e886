/*
 * Keeps a map from type name to factory, from which callers build a fresh component by string.
 */
#include "platform/engine/ComponentRegistry.h"

namespace platform {

void ComponentRegistry::Register(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto found = factories_.find(name);
    if (found == factories_.end()) {
        return nullptr;
    }
    std::unique_ptr<Component> component = found->second();
    if (component) {
        // The name is stamped here from the map's own key, so factories need not set it; a
        // factory's null passes through untouched.
        component->typeName_ = found->first;
    }
    return component;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) {
        // The map is ordered, so the names come out sorted.
        names.push_back(name);
    }
    return names;
}

}  // namespace platform
