// The screen side of the screen stack. A screen is a component on the root node of a template
// instance that derives from UIBehaviour (or TypedUIBehaviour / SingleUiBehaviour) and hears:
//
//   OnUISpawned / OnUIDespawn    taken from / returned to the pool
//   OnUIShow(args)               opened on the stack, with the opener's arguments
//   OnUIPause(cover)             another page covers it (true) or a group overlays it (false)
//   OnUIResume(fromCover)        what covered or overlaid it went away
//   OnUIClose                    closed (before it is returned to the pool)
//
// A screen that wants typed arguments derives from TypedUIBehaviour<Self> and declares a
// public OnUIShowArgs with the parameters it takes:
//
//   class GameBoard : public foundation::TypedUIBehaviour<GameBoard> {
//     public:
//       void OnUIShowArgs(std::shared_ptr<GameData> record);
//   };
//   ModMenu::Ins()->Cover({"UI/GameBoard"}, false, {std::make_shared<GameData>(...)});
//
// After OnUIShow the framework calls it with the arguments in order; a count or type that
// does not match raises UIShowArgsError to the opener, naming the screen and both type lists.
#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/core/TypeName.h"
#include "foundation/modules/InstanceSlot.h"
#include "platform/engine/Component.h"

namespace foundation {

using UIArgs = std::vector<std::any>;

class UIShowArgsError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class IUIPoolBehaviour {
  public:
    virtual ~IUIPoolBehaviour() = default;
    virtual void OnUISpawned() = 0;
    virtual void OnUIDespawn() = 0;
};

class IUIStackBehaviour {
  public:
    virtual ~IUIStackBehaviour() = default;
    virtual void OnUIShow(const UIArgs& args) = 0;
    virtual void OnUIClose() = 0;
    virtual void OnUIPause(bool cover) = 0;
    virtual void OnUIResume(bool fromCover) = 0;
    // The typed entry hook; nothing for a behaviour that declares none.
    virtual void InvokeShowArgs(const UIArgs& /*args*/) {}
};

class UIBehaviour : public platform::Component, public IUIPoolBehaviour, public IUIStackBehaviour {
  public:
    void OnUISpawned() override {}
    void OnUIDespawn() override {}
    void OnUIShow(const UIArgs& /*args*/) override {}
    void OnUIClose() override {}
    void OnUIPause(bool /*cover*/) override {}
    void OnUIResume(bool /*fromCover*/) override {}
};

namespace detail {

std::string DescribeArgs(const UIArgs& args);

template <typename... P>
std::string DescribeParameters() {
    std::string text;
    ((text += (text.empty() ? "" : ", ") + TypeName<P>()), ...);
    return text;
}

template <typename P>
bool ArgFits(const std::any& arg) {
    using Bare = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<Bare, std::any>) {
        return true;
    } else {
        return arg.type() == typeid(Bare);
    }
}

template <typename P>
const std::remove_cvref_t<P>& ArgAs(const std::any& arg) {
    using Bare = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<Bare, std::any>) {
        return arg;
    } else {
        return *std::any_cast<Bare>(&arg);
    }
}

template <typename Self, typename C, typename... P, std::size_t... I>
void CallShowArgs(Self* self, void (C::*method)(P...), const UIArgs& args,
                  std::index_sequence<I...>) {
    bool fits = args.size() == sizeof...(P) && (ArgFits<P>(args[I]) && ...);
    if (!fits) {
        throw UIShowArgsError("screen " + TypeName<Self>() + ": OnUIShowArgs(" +
                              DescribeParameters<P...>() + ") does not take the arguments (" +
                              DescribeArgs(args) + ")");
    }
    (self->*method)(ArgAs<P>(args[I])...);
}

}  // namespace detail

template <typename Self>
class TypedUIBehaviour : public UIBehaviour {
  public:
    void InvokeShowArgs(const UIArgs& args) override {
        if constexpr (requires { &Self::OnUIShowArgs; }) {
            InvokeWith(&Self::OnUIShowArgs, args);
        }
    }

  private:
    template <typename C, typename... P>
    void InvokeWith(void (C::*method)(P...), const UIArgs& args) {
        detail::CallShowArgs(static_cast<Self*>(this), method, args,
                             std::index_sequence_for<P...>{});
    }
};

// A screen that is reachable as T::Ins() while it is shown (in the engine that shows it).
template <typename T>
class SingleUiBehaviour : public TypedUIBehaviour<T> {
  public:
    static T* Ins() { return static_cast<T*>(Slot::Read()); }

    void OnUIShow(const UIArgs& args) override {
        Slot::Register(this, this->GetEngine());
        TypedUIBehaviour<T>::OnUIShow(args);
    }
    void OnUIClose() override {
        TypedUIBehaviour<T>::OnUIClose();
        Release();
    }
    ~SingleUiBehaviour() override { Release(); }

  private:
    using Slot = InstanceSlot<SingleUiBehaviour>;

    // A screen is shown only on a node, so its node's engine holds the registration.
    void Release() {
        if (this->GetNode() != nullptr) Slot::Release(this, this->GetEngine());
    }
};

}  // namespace foundation
