// Named data cells of a state machine. Variable<> is the abstract cell; Variable<T> holds a
// value of type T.
#pragma once

#include <any>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "foundation/core/TypeName.h"

namespace foundation {

template <typename T = void>
class Variable;

template <>
class Variable<void> {
  public:
    virtual ~Variable() = default;
    virtual const std::type_info& Type() const = 0;
    virtual std::any GetValue() const = 0;
    // Raises std::bad_any_cast when the value is not of the cell's type.
    virtual void SetValue(const std::any& value) = 0;
    virtual void Reset() = 0;
    virtual std::string ToString() const = 0;
};

namespace detail {
template <typename T, typename = void>
struct IsStreamable : std::false_type {};
template <typename T>
struct IsStreamable<T, std::void_t<decltype(std::declval<std::ostream&>() << std::declval<T>())>>
    : std::true_type {};
template <typename T, typename = void>
struct IsNullable : std::false_type {};
template <typename T>
struct IsNullable<T, std::void_t<decltype(std::declval<T>() == nullptr)>> : std::true_type {};
}  // namespace detail

template <typename T>
class Variable : public Variable<void> {
  public:
    Variable() = default;
    explicit Variable(T value) : m_Value(std::move(value)) {}

    const T& Value() const { return m_Value; }
    void SetValue(T value) { m_Value = std::move(value); }

    const std::type_info& Type() const override { return typeid(T); }
    std::any GetValue() const override { return m_Value; }
    void SetValue(const std::any& value) override { m_Value = std::any_cast<T>(value); }
    void Reset() override { m_Value = T{}; }

    // The value's text, "<Null>" for an empty pointer, the type's name for a value that has
    // no text form.
    std::string ToString() const override {
        if constexpr (detail::IsNullable<T>::value) {
            if (m_Value == nullptr) return "<Null>";
        }
        if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(m_Value);
        } else if constexpr (detail::IsStreamable<const T&>::value) {
            std::ostringstream out;
            if constexpr (std::is_same_v<T, bool>) out << std::boolalpha;
            out << m_Value;
            return out.str();
        } else {
            return TypeName<T>();
        }
    }

  protected:
    T m_Value{};
};

}  // namespace foundation
