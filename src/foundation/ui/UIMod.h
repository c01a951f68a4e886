// Screen stacks that open screens by name. UIMod<> resolves names to templates; UIMod<T> gives
// a concrete stack (ModMenu, ModTip) its single instance T::Ins(), set in the live engine when
// the stack's component is created and cleared when it is destroyed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/modules/InstanceSlot.h"
#include "foundation/ui/UIStack.h"

namespace foundation {

template <typename T = void>
class UIMod;

template <>
class UIMod<void> : public UIStack {
  public:
    // Finds a template by name; none when there is no such template. Without a resolver the
    // engine's templates are used ("UI/GameBoard" is assets/UI/GameBoard.json); the
    // localization layer installs one that prefers the current language's variant. The
    // resolver belongs to the live engine: setting one needs an engine (std::logic_error
    // without), clearing without one does nothing.
    using TemplateResolver = std::function<UITemplatePtr(std::string_view name)>;
    static void SetTemplateResolver(TemplateResolver resolver);

    UIGroupPtr Cover(const std::vector<std::string>& names, bool destroyBefore,
                     const UIArgs& args = {});
    UIGroupPtr Overlay(const std::vector<std::string>& names, const UIArgs& args = {});
    // A live instance from the pool, outside the stack.
    platform::Node* Spawn(const std::string& name);
    // Raises std::runtime_error naming the template when it cannot be found.
    UITemplatePtr GetTemplate(std::string_view name) const;

    // The template forms stay reachable as UIStack::Cover / UIStack::Overlay / UIPool::Spawn;
    // they are not overloads here because a braced list of two names would also read as a
    // pair of iterators.

  private:
    std::vector<UITemplatePtr> Resolve(const std::vector<std::string>& names) const;
};

template <typename T>
class UIMod : public UIMod<void> {
  public:
    static T* Ins() { return static_cast<T*>(Slot::Read()); }

    ~UIMod() override { registration_.Release(*this); }

  protected:
    UIMod() = default;
    void OnDestroy() override { registration_.Release(*this); }

  private:
    // Kept as the base: while T is still being built or torn down, `this` is no T yet.
    using Slot = InstanceSlot<UIMod>;
    typename Slot::Registration registration_{this};
};

// The stack of screens and dialogs.
class ModMenu : public UIMod<ModMenu> {};
// The stack of the floating tip text.
class ModTip : public UIMod<ModTip> {};

}  // namespace foundation
