// The three accessor families: As (strict), Get (optional), Opt (with a default).
#include <cfloat>
#include <cmath>
#include <limits>

#include "json/JToken.h"
#include "json/detail/NodeAccess.h"
#include "json/detail/NumberText.h"

namespace json {

using detail::Kind;
using detail::Node;

namespace {

// A null node counts as "not a number", so callers that test with this can dereference the node
// afterwards. The converters below lean on that test: their default branch treats whatever is not
// Int, Long or Float as a Double.
bool IsNumberNode(const Node* node) {
    return node && (node->kind == Kind::Int || node->kind == Kind::Long ||
                    node->kind == Kind::Float || node->kind == Kind::Double);
}

// A Long keeps its 64 bits in a signed field; this flag says they are to be read as unsigned.
// 18446744073709551615, for instance, sits there as -1.
bool IsUnsigned(const Node* node) {
    return node->flags & detail::kUnsignedLong;
}

// Truncation toward zero; beyond the range the nearest limit, NaN 0.
template <typename Integer, typename Float>
Integer Truncate(Float value) {
    // NaN compares false with both limits and would otherwise reach the cast, where the behaviour
    // is undefined.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<Float>(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    // The largest int32_t is not a float: it rounds up to 2147483648. Testing with >= therefore
    // also catches 2147483648.0f itself and returns 2147483647, where a plain > would let it
    // through to an overflowing cast.
    if (value >= static_cast<Float>(std::numeric_limits<Integer>::max()))
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

float NearestFloat(double value) {
    // Finite doubles outside the float range have no defined conversion, so they are settled by
    // hand; NaN and the infinities take the ordinary cast.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        // Past the largest float by at least half a step rounds to infinity.
        constexpr double kRoundsToInfinity = 3.4028235677973366e38;
        // 1e39 becomes infinity and -1e39 negative infinity, while 3.4028235e38, just past
        // FLT_MAX, still comes back as FLT_MAX.
        float limit = std::fabs(value) >= kRoundsToInfinity ? std::numeric_limits<float>::infinity()
                                                            : FLT_MAX;
        return value < 0 ? -limit : limit;
    }
    return static_cast<float>(value);
}

int32_t ToInt(const Node* node) {
    switch (node->kind) {
        case Kind::Int:
            return node->i;
        case Kind::Long:
            // Integers wrap to their low 32 bits instead of stopping at the limit: a Long of
            // 4294967297 gives 1, whereas a Double of 4294967297.0 gives 2147483647.
            return static_cast<int32_t>(static_cast<uint32_t>(node->l));
        case Kind::Float:
            return Truncate<int32_t>(node->f);
        default:
            return Truncate<int32_t>(node->d);
    }
}

int64_t ToLong(const Node* node) {
    switch (node->kind) {
        case Kind::Int:
            return node->i;
        case Kind::Long:
            // The bits are returned as stored without asking for the unsigned flag, so an unsigned
            // value above the signed range comes out negative.
            return node->l;
        case Kind::Float:
            return Truncate<int64_t>(node->f);
        default:
            return Truncate<int64_t>(node->d);
    }
}

double ToDouble(const Node* node) {
    switch (node->kind) {
        case Kind::Int:
            return node->i;
        case Kind::Long:
            // Going through uint64_t first keeps large unsigned values positive: stored bits of -1
            // yield about 1.8e19, not -1.0.
            return IsUnsigned(node) ? static_cast<double>(static_cast<uint64_t>(node->l))
                                    : static_cast<double>(node->l);
        case Kind::Float:
            return node->f;
        default:
            return node->d;
    }
}

float ToFloat(const Node* node) {
    switch (node->kind) {
        case Kind::Int:
            return static_cast<float>(node->i);
        case Kind::Long:
            return IsUnsigned(node) ? static_cast<float>(static_cast<uint64_t>(node->l))
                                    : static_cast<float>(node->l);
        case Kind::Float:
            return node->f;
        default:
            return NearestFloat(node->d);
    }
}

// A String node may carry no text. GetString and the text parsing of the Opt family treat such a
// node as absent.
bool IsPresentText(const Node* node) {
    return node && node->kind == Kind::String && node->text;
}

// Expects a node that passed IsScalar, since it dereferences at once and takes every kind not
// listed to be a String.
JScalar ScalarOf(const Node* node) {
    switch (node->kind) {
        case Kind::Bool:
            return node->b;
        case Kind::Int:
            return node->i;
        case Kind::Long:
            // Two separate returns keep the alternatives apart; a conditional expression would
            // turn both branches into uint64_t.
            if (IsUnsigned(node)) return static_cast<uint64_t>(node->l);
            return node->l;
        case Kind::Float:
            return node->f;
        case Kind::Double:
            return node->d;
        default:
            if (node->text) return std::string(node->text->view());
            return std::monostate{};
    }
}

bool IsScalar(const Node* node) {
    return IsNumberNode(node) || (node && (node->kind == Kind::Bool || node->kind == Kind::String));
}

bool IsContainer(const Node* node) {
    return node && (node->kind == Kind::Object || node->kind == Kind::Array);
}

}  // namespace

JScalar JToken::AsValue() const {
    // The next line dereferences the node, so the strict accessors depend on ThrowInvalid not
    // returning.
    if (!IsScalar(node_)) ThrowInvalid("AsValue");
    return ScalarOf(node_);
}

bool JToken::AsBool() const {
    if (!node_ || node_->kind != Kind::Bool) ThrowInvalid("AsBool");
    return node_->b;
}

int32_t JToken::AsInt() const {
    if (!IsNumberNode(node_)) ThrowInvalid("AsInt");
    return ToInt(node_);
}

int64_t JToken::AsLong() const {
    if (!IsNumberNode(node_)) ThrowInvalid("AsLong");
    return ToLong(node_);
}

float JToken::AsFloat() const {
    if (!IsNumberNode(node_)) ThrowInvalid("AsFloat");
    return ToFloat(node_);
}

double JToken::AsDouble() const {
    if (!IsNumberNode(node_)) ThrowInvalid("AsDouble");
    return ToDouble(node_);
}

std::string JToken::AsString() const {
    if (!node_ || node_->kind != Kind::String) ThrowInvalid("AsString");
    // Missing text reads as an empty string here, while GetString reports it as nullopt.
    return node_->text ? std::string(node_->text->view()) : std::string();
}

JCollection JToken::AsCollection() const {
    if (!IsContainer(node_)) ThrowInvalid("AsCollection");
    // Retain comes before a second handle is built over the same node. The other collection
    // accessors keep this pairing, and handles built on nullptr skip it.
    detail::Retain(node_);
    return JCollection(node_);
}

JArray JToken::AsArray() const {
    if (!node_ || node_->kind != Kind::Array) ThrowInvalid("AsArray");
    detail::Retain(node_);
    return JArray(node_);
}

JObject JToken::AsObject() const {
    if (!node_ || node_->kind != Kind::Object) ThrowInvalid("AsObject");
    detail::Retain(node_);
    return JObject(node_);
}

std::optional<JScalar> JToken::GetValue() const {
    // nullopt means no scalar at all; a String without text still yields a value, holding
    // monostate.
    if (!IsScalar(node_)) return std::nullopt;
    return ScalarOf(node_);
}

std::optional<bool> JToken::GetBool() const {
    if (!node_ || node_->kind != Kind::Bool) return std::nullopt;
    return node_->b;
}

std::optional<int32_t> JToken::GetInt() const {
    // Only the kind decides between value and nullopt. A number that does not fit is still
    // converted by the rules of ToInt, and numeric text is not parsed.
    if (!IsNumberNode(node_)) return std::nullopt;
    return ToInt(node_);
}

std::optional<int64_t> JToken::GetLong() const {
    if (!IsNumberNode(node_)) return std::nullopt;
    return ToLong(node_);
}

std::optional<float> JToken::GetFloat() const {
    if (!IsNumberNode(node_)) return std::nullopt;
    return ToFloat(node_);
}

std::optional<double> JToken::GetDouble() const {
    if (!IsNumberNode(node_)) return std::nullopt;
    return ToDouble(node_);
}

std::optional<std::string> JToken::GetString() const {
    if (!IsPresentText(node_)) return std::nullopt;
    return std::string(node_->text->view());
}

JCollection JToken::GetCollection() const {
    // Collections signal absence with a handle over nullptr instead of an optional.
    if (!IsContainer(node_)) return JCollection(nullptr);
    detail::Retain(node_);
    return JCollection(node_);
}

JArray JToken::GetArray() const {
    if (!node_ || node_->kind != Kind::Array) return JArray(nullptr);
    detail::Retain(node_);
    return JArray(node_);
}

JObject JToken::GetObject() const {
    if (!node_ || node_->kind != Kind::Object) return JObject(nullptr);
    detail::Retain(node_);
    return JObject(node_);
}

JScalar JToken::OptValue(JScalar def) const {
    // A String without text passes IsScalar, so the result is monostate and not the default.
    if (!IsScalar(node_)) return def;
    return ScalarOf(node_);
}

bool JToken::OptBool(bool def) const {
    if (node_ && node_->kind == Kind::Bool) return node_->b;
    bool value;
    // Text is tried only after a real Bool; numbers fall through to the default. The variable is
    // read only once the parse has reported success.
    if (IsPresentText(node_) && detail::ParseBoolText(node_->text->view(), value)) return value;
    return def;
}

int32_t JToken::OptInt(int32_t def) const {
    if (IsNumberNode(node_)) return ToInt(node_);
    int64_t value;
    // The int32_t limits go into the parse so that the narrowing below cannot change the value. A
    // Long node, by contrast, wraps: 3000000000 gives -1294967296.
    if (IsPresentText(node_) &&
        detail::ParseIntegerText(node_->text->view(), INT32_MIN, INT32_MAX, value)) {
        return static_cast<int32_t>(value);
    }
    return def;
}

int64_t JToken::OptLong(int64_t def) const {
    if (IsNumberNode(node_)) return ToLong(node_);
    int64_t value;
    if (IsPresentText(node_) &&
        detail::ParseIntegerText(node_->text->view(), INT64_MIN, INT64_MAX, value)) {
        return value;
    }
    return def;
}

float JToken::OptFloat(float def) const {
    if (IsNumberNode(node_)) return ToFloat(node_);
    float value;
    if (IsPresentText(node_) && detail::ParseFloatText(node_->text->view(), value)) return value;
    return def;
}

double JToken::OptDouble(double def) const {
    if (IsNumberNode(node_)) return ToDouble(node_);
    double value;
    if (IsPresentText(node_) && detail::ParseFloatText(node_->text->view(), value)) return value;
    return def;
}

std::string JToken::OptString(std::string_view def) const {
    if (!node_) return std::string(def);
    switch (node_->kind) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::Long:
        case Kind::Float:
        case Kind::Double:
        case Kind::String:
            // Scalars of each kind are rendered as text, so the default serves only null nodes,
            // containers and the remaining kinds.
            return ToString();
        default:
            return std::string(def);
    }
}

JCollection JToken::OptCollection() const {
    if (IsContainer(node_)) return GetCollection();
    // The fallback is a new array, even if the caller hoped for an object.
    return JArray();
}

JCollection JToken::OptCollection(JCollection def) const {
    // The kind is tested before GetCollection because that would answer a mismatch with a handle
    // over nullptr and the default would be lost.
    if (IsContainer(node_)) return GetCollection();
    return def;
}

JArray JToken::OptArray() const {
    if (node_ && node_->kind == Kind::Array) return GetArray();
    return JArray();
}

JArray JToken::OptArray(JArray def) const {
    if (node_ && node_->kind == Kind::Array) return GetArray();
    return def;
}

JObject JToken::OptObject() const {
    if (node_ && node_->kind == Kind::Object) return GetObject();
    return JObject();
}

JObject JToken::OptObject(JObject def) const {
    if (node_ && node_->kind == Kind::Object) return GetObject();
    return def;
}

}  // namespace json
