// Component types by name, so templates can attach them. Every library registers its types
// once at start-up (the widgets with their own Register function, the game with its
// behaviours); a test registers what it uses on its fresh engine.
//
//   engine.Components().Register<Blinker>("Blinker");
//   std::unique_ptr<Component> c = engine.Components().Create("Blinker");  // null if unknown
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    // Registering a name again replaces its factory (the last registration wins).
    void Register(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    // A new component of that type with its TypeName set, or null for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace platform
