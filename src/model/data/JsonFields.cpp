/*
 * Converts single JSON tokens to C++ values and gives none when the token's type does not fit. The
 * list readers apply Int or Text to each item and give none for the whole list as soon as one item
 * fails, so a caller never gets a shortened list; an empty array is a valid, empty list.
 */
#include "model/data/JsonFields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

namespace model::jsonfields {

std::optional<int> Int(const json::JToken& token) {
    if (!token.IsNumber()) return std::nullopt;
    const json::JScalar value = token.AsValue();
    // Serves int64_t and double alike, as both hold the limits of int exactly.
    auto inRange = [](auto v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    if (auto* l = std::get_if<int64_t>(&value)) {
        // Tested before the cast: 3000000000 fits int64_t but gives none here, not a wrapped
        // number.
        if (inRange(*l)) return static_cast<int>(*l);
        return std::nullopt;
    }
    double d = 0;
    if (auto* f = std::get_if<float>(&value)) {
        d = *f;
    } else if (auto* dd = std::get_if<double>(&value)) {
        d = *dd;
    } else {
        return std::nullopt;  // unsigned beyond the signed range
    }
    // 5.0 passes and gives 5, 5.5 fails the floor test and 3e9 the range test. All three tests
    // must precede the cast, which is undefined for a value that int cannot hold.
    if (!std::isfinite(d) || std::floor(d) != d || !inRange(d)) return std::nullopt;
    return static_cast<int>(d);
}

std::optional<bool> Bool(const json::JToken& token) {
    return token.GetBool();
}

std::optional<float> Float(const json::JToken& token) {
    if (!token.IsNumber()) return std::nullopt;
    const double value = token.AsDouble();
    if (!std::isfinite(value)) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<std::string> Text(const json::JToken& token) {
    if (!token.IsString()) return std::nullopt;
    return token.AsString();
}

std::optional<std::vector<int>> IntList(const json::JToken& token) {
    if (!token.IsArray()) return std::nullopt;
    std::vector<int> values;
    for (const json::JToken& item : token.AsArray()) {
        auto value = Int(item);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<std::vector<std::string>> TextList(const json::JToken& token) {
    if (!token.IsArray()) return std::nullopt;
    std::vector<std::string> values;
    for (const json::JToken& item : token.AsArray()) {
        auto value = Text(item);
        if (!value) return std::nullopt;
        values.push_back(std::move(*value));
    }
    return values;
}

}  // namespace model::jsonfields
