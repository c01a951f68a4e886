#pragma once
// The JSON document model: a tree of tokens shared by reference.
//
//   JToken                       handle of any token; empty handle = "absent" (no token)
//   JValue: JBool JInt JLong JFloat JDouble JString     scalars
//   JCollection: JObject (members in insertion order), JArray
//   JNull (an explicit null), JNone (what a lookup of a missing member returns)
//
// Copying a handle shares the token; Copy() makes a deep copy. A tree is not synchronised and
// belongs to one thread at a time. Text in and out is UTF-8. A token taken out of a parsed
// document keeps that document's memory alive while it lives (copy it to let go).
//
// Every scalar reads three ways: strictly (AsInt, raising JInvalidTypeException), optionally
// (GetInt, an empty optional) or with a default (OptInt(def)).

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "json/JType.h"
#include "json/JsonException.h"

namespace json {

namespace detail {
struct Node;
std::string DemangledTypeName(const char* mangled);
}  // namespace detail

class JsonWriter;
class JCollection;
class JObject;
class JArray;
class JSlot;

class JToken {
  public:
    JToken() noexcept = default;
    JToken(std::nullptr_t) noexcept {}
    // Implicit conversions from plain values (an absent text or an empty optional gives JNull).
    JToken(bool value);
    JToken(int32_t value);
    JToken(int64_t value);
    JToken(float value);
    JToken(double value);
    JToken(const char* text);
    JToken(char* text) : JToken(static_cast<const char*>(text)) {}
    JToken(std::string_view text);
    JToken(const std::string& text);
    JToken(const std::optional<bool>& value);
    JToken(const std::optional<int32_t>& value);
    JToken(const std::optional<int64_t>& value);
    JToken(const std::optional<float>& value);
    JToken(const std::optional<double>& value);
    JToken(const std::optional<std::string>& value);
    // Any other pointer would silently become a JBool.
    template <typename T>
    JToken(T*) = delete;

    JToken(const JToken& other) noexcept;
    JToken(JToken&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    JToken& operator=(const JToken& other) noexcept;
    JToken& operator=(JToken&& other) noexcept;
    ~JToken();

    // Parsing. Parse gives an absent handle for an empty or blank text and raises
    // JsonException on malformed text; text after the first complete value is not read.
    static JToken Parse(std::string_view json);
    static JToken OptParse(std::string_view json, JToken def);

    // Converts a value: nullptr -> JNull, a token -> itself, text, bool, int32, float, int64,
    // double and their optionals -> the scalar (JNull when empty), any other range -> JArray of
    // Create(element); anything else raises JInvalidTypeException.
    template <typename T>
    static JToken Create(const T& value);

    // Absent means "no token": neither JNone nor JNull. Reading an absent handle behaves as
    // reading a nameless JNone (Type() is None, Opt forms give their default, As forms raise);
    // changing a container through it raises std::logic_error.
    bool IsAbsent() const noexcept { return node_ == nullptr; }

    // Equality: scalars by class and value, JNull = JNull, JNone = JNone, containers by
    // identity. operator== also treats two absent handles as equal.
    bool Equals(const JToken& other) const;
    int32_t GetHashCode() const;
    friend bool operator==(const JToken& a, const JToken& b);

    // Compact JSON for containers; the plain text for scalars ("True", "5", the text itself),
    // "null" for JNull and JNone.
    std::string ToString() const;
    // ToString with every 32-bit float in a container written as the shortest text that reads
    // back as the same float, for records that must come back exactly (ToString keeps the
    // writer's 7 significant digits). Scalars alone give ToString's text.
    std::string ToRoundTripString() const;
    // Pretty JSON (tabs); a lone scalar raises "Can't add a value here".
    std::string ToFormatString() const;
    void Write(JsonWriter& writer) const;

    JType Type() const;
    // The key under which the token was last stored into an object (or the looked-up key of a
    // JNone); empty when it has none.
    std::string Name() const;
    bool HasName() const;
    bool Is(JType type) const { return Type() == type; }
    bool IsNone() const { return Type() == JType::None; }
    bool IsNull() const { return Type() == JType::Null; }
    bool IsValid() const { return !IsNone() && !IsNull(); }
    bool IsValue() const;
    bool IsBool() const { return Type() == JType::Bool; }
    bool IsNumber() const { return Type() == JType::Number; }
    bool IsString() const { return Type() == JType::String; }
    bool IsObject() const { return Type() == JType::Object; }
    bool IsArray() const { return Type() == JType::Array; }

    // Indexers. On a JObject a missing key reads as a new JNone named after it; the integer
    // indexer of a JObject uses the index's decimal text as key. On a JArray the key indexer
    // reads the key as a decimal integer. Other tokens raise JInvalidTypeException.
    // The non-const forms return a JSlot, which stores into the container when assigned; it
    // reads the member first, so a bad index or key raises the Get message. Set() raises the
    // Set[int] / Set[string] messages.
    JToken operator[](int index) const;
    JToken operator[](std::string_view key) const;
    JToken operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    JSlot operator[](int index);
    JSlot operator[](std::string_view key);
    JSlot operator[](const char* key);
    void Set(int index, JToken value);
    void Set(std::string_view key, JToken value);

    // "a.b.0": each part through the key indexer; a new JNone named after the part where the
    // way stops at a non-container.
    JToken Get(std::string_view path) const;
    int Count() const;
    JToken Copy() const;

    JScalar AsValue() const;
    bool AsBool() const;
    int32_t AsInt() const;
    int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    std::string AsString() const;  // an absent text reads as ""
    JCollection AsCollection() const;
    JArray AsArray() const;
    JObject AsObject() const;

    std::optional<JScalar> GetValue() const;
    std::optional<bool> GetBool() const;
    std::optional<int32_t> GetInt() const;
    std::optional<int64_t> GetLong() const;
    std::optional<float> GetFloat() const;
    std::optional<double> GetDouble() const;
    std::optional<std::string> GetString() const;  // also empty for an absent text
    JCollection GetCollection() const;             // absent handle when not a container
    JArray GetArray() const;
    JObject GetObject() const;

    // The Opt forms of a JString read its text as the requested scalar.
    JScalar OptValue(JScalar def) const;
    bool OptBool(bool def) const;
    int32_t OptInt(int32_t def) const;
    int64_t OptLong(int64_t def) const;
    float OptFloat(float def) const;
    double OptDouble(double def) const;
    std::string OptString(std::string_view def = {}) const;
    JCollection OptCollection() const;  // a new empty JArray when not a container
    JCollection OptCollection(JCollection def) const;
    JArray OptArray() const;  // a new empty JArray when not an array
    JArray OptArray(JArray def) const;
    JObject OptObject() const;  // a new empty JObject when not an object
    JObject OptObject(JObject def) const;

    template <typename E>
    E AsEnum() const {
        return static_cast<E>(AsInt());
    }
    template <typename E>
    E OptEnum(E def) const {
        return static_cast<E>(OptInt(static_cast<int32_t>(def)));
    }

    explicit operator int32_t() const { return AsInt(); }
    explicit operator int64_t() const { return AsLong(); }
    explicit operator float() const { return AsFloat(); }
    explicit operator double() const { return AsDouble(); }
    explicit operator std::string() const { return AsString(); }

    // For the library's own parts; the node stays owned by this handle.
    detail::Node* NodeForLibrary() const noexcept { return node_; }
    static JToken AdoptForLibrary(detail::Node* node) noexcept { return JToken(node); }

  protected:
    explicit JToken(detail::Node* adopted) noexcept : node_(adopted) {}
    detail::Node* RequireNode() const;
    [[noreturn]] void ThrowInvalid(std::string_view operation) const;

    detail::Node* node_ = nullptr;

    template <typename T>
    static JToken CreateArrayFrom(const T& range);
    [[noreturn]] static void ThrowCannotCast(const std::string& typeName);
};

// The result of indexing a non-const handle: the token found, remembering where it came from
// so that assigning to it stores into the container (obj["coins"] = 5).
class JSlot : public JToken {
  public:
    JSlot(const JSlot&) = default;
    JSlot& operator=(const JSlot& other) { return *this = static_cast<const JToken&>(other); }
    JSlot& operator=(JToken value);

  private:
    friend class JToken;
    JSlot(JToken owner, std::string_view key);
    JSlot(JToken owner, int index);
    JToken owner_;
    std::string key_;
    int index_ = 0;
    bool byIndex_ = false;
};

class JCollection : public JToken {
  public:
    JCollection(std::nullptr_t) noexcept {}

    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JToken;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JToken;
        Iterator(detail::Node* node, uint32_t position) : node_(node), position_(position) {}
        JToken operator*() const;
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++position_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.position_ == b.position_;
        }

      private:
        detail::Node* node_;
        uint32_t position_;
    };
    // The member tokens of an object, the elements of an array, in order.
    Iterator begin() const;
    Iterator end() const;

  protected:
    friend class JToken;
    explicit JCollection(detail::Node* adopted) noexcept : JToken(adopted) {}
};

// Implemented by records that turn themselves into a JObject.
class IToJson {
  public:
    virtual ~IToJson() = default;
    virtual JToken ToJson() const = 0;
};

class JObject : public JCollection, public IToJson {
  public:
    JObject();  // a new empty object
    JObject(std::nullptr_t) noexcept : JCollection(nullptr) {}
    JObject(std::initializer_list<std::pair<std::string_view, JToken>> members);

    // The parsed token when it is an object, else absent; raises on malformed text.
    static JObject Parse(std::string_view json);
    // The parsed object, or a new empty one (or def) on failure or a non-object.
    static JObject OptParse(std::string_view json);
    static JObject OptParse(std::string_view json, JObject def);

    void Add(std::string_view name, JToken value) { Set(name, std::move(value)); }
    bool Remove(std::string_view name);
    void Clear();
    bool ContainsKey(std::string_view name) const;
    std::vector<std::string> Keys() const;
    // Merges other into this (objects into objects, arrays into arrays, else a copy replaces).
    JObject& Merge(const JObject& other);
    JObject Copy() const;
    JToken ToJson() const override { return *this; }

  private:
    friend class JToken;
    explicit JObject(detail::Node* adopted) noexcept : JCollection(adopted) {}
};

class JArray : public JCollection {
  public:
    JArray();  // a new empty array
    JArray(std::nullptr_t) noexcept : JCollection(nullptr) {}
    JArray(std::initializer_list<JToken> items);
    // A new array holding Create(element) for each element of range.
    template <typename Range>
    static JArray From(const Range& range) {
        JArray array;
        array.AddRange(range);
        return array;
    }

    static JArray Parse(std::string_view json);
    static JArray OptParse(std::string_view json);
    static JArray OptParse(std::string_view json, JArray def);

    // Add and Insert store a JNull for an absent item and leave the item's name alone.
    void Add(JToken item);
    template <typename Range>
    void AddRange(const Range& range) {
        for (const auto& element : range) Add(JToken::Create(element));
    }
    void Insert(int index, JToken item);
    void RemoveAt(int index);
    void Clear();
    int IndexOf(const JToken& item) const;
    bool Contains(const JToken& item) const { return IndexOf(item) >= 0; }
    bool Remove(const JToken& item);
    void CopyTo(std::span<JToken> destination, int destinationIndex) const;
    JToken First() const;  // absent when empty
    JToken Last() const;
    bool IsReadOnly() const { return false; }
    JArray& Merge(const JArray& other);
    JArray Copy() const;

  private:
    friend class JToken;
    explicit JArray(detail::Node* adopted) noexcept : JCollection(adopted) {}
};

// Scalar token classes; each constructor makes a new token.
class JValue : public JToken {
  public:
    JScalar Value() const { return AsValue(); }

  protected:
    explicit JValue(JToken&& token) noexcept : JToken(std::move(token)) {}
};

class JBool : public JValue {
  public:
    explicit JBool(bool value) : JValue(JToken(value)) {}
};
class JInt : public JValue {
  public:
    explicit JInt(int32_t value) : JValue(JToken(value)) {}
};
class JLong : public JValue {
  public:
    explicit JLong(int64_t value) : JValue(JToken(value)) {}
    // A long carrying an unsigned value above the signed range, as the reader delivers it.
    static JLong Unsigned(uint64_t value);

  private:
    explicit JLong(JToken&& token) noexcept : JValue(std::move(token)) {}
};
class JFloat : public JValue {
  public:
    explicit JFloat(float value) : JValue(JToken(value)) {}
};
class JDouble : public JValue {
  public:
    explicit JDouble(double value) : JValue(JToken(value)) {}
};
class JString : public JValue {
  public:
    explicit JString(std::string_view text) : JValue(JToken(text)) {}
    explicit JString(std::nullptr_t);  // a JString whose text is absent
};
class JNull : public JToken {
  public:
    JNull();
};
class JNone : public JToken {
  public:
    JNone();
    explicit JNone(std::string_view name);
};

// ---- templates ----

namespace detail {
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
concept Enumerable = requires(const T& value) {
    std::begin(value);
    std::end(value);
};
}  // namespace detail

template <typename T>
JToken JToken::Create(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        return JNull();
    } else if constexpr (std::is_base_of_v<JToken, V>) {
        return value;
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
        return JToken(std::string_view(value));
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        return value ? JToken(std::string_view(value)) : JToken(JNull());
    } else if constexpr (std::is_array_v<V> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>) {
        return JToken(std::string_view(value));
    } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int32_t> ||
                         std::is_same_v<V, float> || std::is_same_v<V, int64_t> ||
                         std::is_same_v<V, double>) {
        return JToken(value);
    } else if constexpr (detail::IsOptional<V>::value) {
        using Inner = typename V::value_type;
        if constexpr (std::is_same_v<Inner, bool> || std::is_same_v<Inner, int32_t> ||
                      std::is_same_v<Inner, float> || std::is_same_v<Inner, int64_t> ||
                      std::is_same_v<Inner, double>) {
            return value ? JToken(*value) : JToken(JNull());
        } else {
            ThrowCannotCast(detail::DemangledTypeName(typeid(V).name()));
        }
    } else if constexpr (detail::Enumerable<V>) {
        return JArray::From(value);
    } else {
        ThrowCannotCast(detail::DemangledTypeName(typeid(V).name()));
    }
}

}  // namespace json

// Hashing follows GetHashCode, so tokens can key unordered containers (with operator==).
template <>
struct std::hash<json::JToken> {
    size_t operator()(const json::JToken& token) const {
        return static_cast<size_t>(static_cast<uint32_t>(token.GetHashCode()));
    }
};
