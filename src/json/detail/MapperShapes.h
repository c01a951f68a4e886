/*
 * Sorts C++ types at compile time into the shapes the mapper branches on, and turns map keys into
 * property names and back. Each trait answers false unless a partial specialization matches the
 * exact template, so a const-qualified type or a class derived from a container isn't recognized.
 * KeyText serves the writing of maps and KeyFromText the reading, which accepts a name only if the
 * whole text converts.
 */
#pragma once
// Which C++ shapes the object mapper understands, and the text form of map keys.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace json {

namespace mapping {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsPointer : std::false_type {};
template <typename T>
struct IsPointer<std::shared_ptr<T>> : std::true_type {};
// Matches the default deleter only, which fits the plain new that ReadCurrent uses to fill a
// pointer.
template <typename T>
struct IsPointer<std::unique_ptr<T>> : std::true_type {};
template <typename T>
struct IsFixedArray : std::false_type {};
template <typename T, size_t N>
struct IsFixedArray<std::array<T, N>> : std::true_type {};
template <typename T>
struct IsList : std::false_type {};
template <typename T, typename A>
struct IsList<std::vector<T, A>> : std::true_type {};
template <typename T, typename A>
struct IsList<std::deque<T, A>> : std::true_type {};
template <typename T, typename A>
struct IsList<std::list<T, A>> : std::true_type {};
template <typename T>
struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <typename K, typename V, typename H, typename E, typename A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

using TimePoint = std::chrono::system_clock::time_point;

// The types the writer writes directly (rule 3 of writing).
template <typename T>
constexpr bool IsDirectScalar =
    std::is_same_v<T, std::string> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, int64_t>;

// Types for which a JSON null gives their empty value instead of failing.
template <typename T>
constexpr bool IsReferenceLike =
    IsOptional<T>::value || IsPointer<T>::value || std::is_same_v<T, std::string> ||
    IsList<T>::value || IsMap<T>::value;

// Enums are written as their number, not their name: an enumerator of value 2 gives "2". A bool
// key gives "1" or "0".
template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else {
        static_assert(std::is_same_v<K, std::string>, "map keys must be text, numbers or enums");
    }
}

// Every failed conversion ends in the same invalid_argument. For enums the number is parsed as the
// underlying type and isn't checked against the enumerators.
template <typename K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        using Number = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>,
                                                   std::type_identity<K>>::type;
        size_t used = 0;
        Number value{};
        try {
            if constexpr (std::is_floating_point_v<Number>) {
                value = static_cast<Number>(std::stod(text, &used));
            } else if constexpr (std::is_signed_v<Number>) {
                long long wide = std::stoll(text, &used);
                if (wide < std::numeric_limits<Number>::min() ||
                    wide > std::numeric_limits<Number>::max())
                    throw std::out_of_range(text);
                value = static_cast<Number>(wide);
            } else {
                // stoull takes a minus sign and wraps around, so "-1" would otherwise turn into a
                // huge value.
                if (!text.empty() && text[0] == '-') throw std::out_of_range(text);
                unsigned long long wide = std::stoull(text, &used);
                if (wide > std::numeric_limits<Number>::max()) throw std::out_of_range(text);
                value = static_cast<Number>(wide);
            }
        } catch (const std::logic_error&) {
            // The range checks throw after used was set: "300" for an int8_t key leaves it at 3,
            // the full length, and would pass the test below with value 0.
            used = 0;
        }
        // A partial parse fails here: "12x" stops at 2 of 3 characters. The test for 0 catches
        // empty text, whose size is 0 as well.
        if (used == 0 || used != text.size()) {
            throw std::invalid_argument("The key '" + text + "' can't be converted");
        }
        return static_cast<K>(value);
    }
}

}  // namespace mapping

}  // namespace json
