/*
 * Implements the shared handle over a JSON node tree: a handle holds one count on its node, and a
 * null node means absent. Constructors make a fresh node and fill the field that matches its kind;
 * comparing, hashing, printing and writing switch on that kind to read the field back. Const
 * lookups hand out shared child nodes, while the non-const indexers return a slot that reads the
 * member first and stores through Set when assigned. Building the tree, finding object members and
 * formatting numbers are left to the detail helpers.
 */
#include "json/JToken.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "json/JsonWriter.h"
#include "json/detail/NodeAccess.h"
#include "json/detail/NumberText.h"
#include "json/detail/Tree.h"

namespace json {

using detail::Kind;
using detail::Node;

namespace detail {

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the smart pointer must release it with
    // std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

// Returns a node with one count for the container to take over. The extra Retain is needed because
// the caller's handle gives up its own count when it dies. An absent value turns into a new Null
// node, so a container never receives a null pointer from here.
Node* StorableNode(const JToken& value) {
    Node* node = value.NodeForLibrary();
    if (!node) return NewNode(Kind::Null);
    Retain(node);
    return node;
}

}  // namespace detail

namespace {

Node* NewScalar(Kind kind) {
    return detail::NewNode(kind);
}

}  // namespace

JToken::JToken(bool value) : node_(NewScalar(Kind::Bool)) {
    node_->b = value;
}
JToken::JToken(int32_t value) : node_(NewScalar(Kind::Int)) {
    node_->i = value;
}
JToken::JToken(int64_t value) : node_(NewScalar(Kind::Long)) {
    node_->l = value;
}
JToken::JToken(float value) : node_(NewScalar(Kind::Float)) {
    node_->f = value;
}
JToken::JToken(double value) : node_(NewScalar(Kind::Double)) {
    node_->d = value;
}

// A null pointer becomes a Null node, not a String node without text; JString(nullptr) makes the
// latter.
JToken::JToken(const char* text) {
    if (!text) {
        node_ = NewScalar(Kind::Null);
        return;
    }
    node_ = NewScalar(Kind::String);
    node_->text = detail::NewText(text);
}

JToken::JToken(std::string_view text) : node_(NewScalar(Kind::String)) {
    node_->text = detail::NewText(text);
}

JToken::JToken(const std::string& text) : JToken(std::string_view(text)) {}

// Both branches are spelled as JToken so that the conditional has a single type. Cutting a JNull
// down to JToken loses nothing, since JNull adds no fields.
JToken::JToken(const std::optional<bool>& value)
    : JToken(value ? JToken(*value) : JToken(JNull())) {}
JToken::JToken(const std::optional<int32_t>& value)
    : JToken(value ? JToken(*value) : JToken(JNull())) {}
JToken::JToken(const std::optional<int64_t>& value)
    : JToken(value ? JToken(*value) : JToken(JNull())) {}
JToken::JToken(const std::optional<float>& value)
    : JToken(value ? JToken(*value) : JToken(JNull())) {}
JToken::JToken(const std::optional<double>& value)
    : JToken(value ? JToken(*value) : JToken(JNull())) {}
JToken::JToken(const std::optional<std::string>& value)
    : JToken(value ? JToken(std::string_view(*value)) : JToken(JNull())) {}

JToken::JToken(const JToken& other) noexcept : node_(other.node_) {
    detail::Retain(node_);
}

// Retain comes before Release so that self-assignment, or assigning a token that only the current
// tree keeps alive, cannot free the node in between.
JToken& JToken::operator=(const JToken& other) noexcept {
    detail::Retain(other.node_);
    detail::Release(node_);
    node_ = other.node_;
    return *this;
}

JToken& JToken::operator=(JToken&& other) noexcept {
    // Without this check a self-move would release the node and then go on pointing at it without
    // owning a count.
    if (this != &other) {
        detail::Release(node_);
        node_ = std::exchange(other.node_, nullptr);
    }
    return *this;
}

JToken::~JToken() {
    detail::Release(node_);
}

// For operations that change the node: an absent handle has nothing to change, so it raises
// logic_error rather than a JSON exception.
Node* JToken::RequireNode() const {
    if (!node_) throw std::logic_error("changing an absent JToken");
    return node_;
}

void JToken::ThrowInvalid(std::string_view operation) const {
    detail::ThrowInvalid(node_, operation);
}

void JToken::ThrowCannotCast(const std::string& typeName) {
    throw JInvalidTypeException::ForCast(typeName, "JToken");
}

JToken JToken::Parse(std::string_view json) {
    // The handle adopts the count that comes with the built tree, so there is no Retain here.
    return JToken(detail::BuildTree(json));
}

// def is used only when Parse throws. An absent result raises nothing and is returned as it is,
// not replaced by def.
JToken JToken::OptParse(std::string_view json, JToken def) {
    try {
        return Parse(json);
    } catch (const std::exception&) {
        return def;
    }
}

JType JToken::Type() const {
    return detail::TypeOf(node_);
}

std::string JToken::Name() const {
    return std::string(detail::NameOf(node_));
}

bool JToken::HasName() const {
    return node_ && node_->name;
}

bool JToken::IsValue() const {
    if (!node_) return false;
    switch (node_->kind) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::Long:
        case Kind::Float:
        case Kind::Double:
        case Kind::String:
            return true;
        default:
            return false;
    }
}

bool JToken::Equals(const JToken& other) const {
    const Node* a = node_;
    const Node* b = other.node_;
    // Settles containers, which are equal by identity, and two absent handles. It also makes a NaN
    // token equal to itself, though two separate NaN tokens compare unequal below.
    if (a == b) return true;
    // Kinds must match exactly, so an Int 5 and a Long 5 are not equal.
    if (!a || !b || a->kind != b->kind) return false;
    switch (a->kind) {
        case Kind::None:
        case Kind::Null:
            return true;
        case Kind::Bool:
            return a->b == b->b;
        case Kind::Int:
            return a->i == b->i;
        case Kind::Long:
            // The bits alone are ambiguous: 18446744073709551615 is stored with the same bits as
            // -1, and only the flag tells them apart.
            return a->l == b->l &&
                   (a->flags & detail::kUnsignedLong) == (b->flags & detail::kUnsignedLong);
        case Kind::Float:
            return a->f == b->f;
        case Kind::Double:
            return a->d == b->d;
        case Kind::String:
            // A String without text equals only another one without text, not an empty string.
            if (!a->text || !b->text) return a->text == b->text;
            return a->text->view() == b->text->view();
        default:
            return false;  // containers are equal only to themselves
    }
}

bool operator==(const JToken& a, const JToken& b) {
    if (a.IsAbsent() || b.IsAbsent()) return a.IsAbsent() == b.IsAbsent();
    return a.Equals(b);
}

namespace {

// Mixes the high half into the low half: 0x100000005 gives 5 ^ 1 = 4.
int32_t FoldBits(uint64_t bits) {
    return static_cast<int32_t>(static_cast<uint32_t>(bits ^ (bits >> 32)));
}

}  // namespace

// Must give equal tokens equal hashes, so each case follows the rule Equals uses for that kind.
// Collisions between unequal tokens are allowed, such as Int 5 and Long 5, which both give 5.
int32_t JToken::GetHashCode() const {
    if (!node_) return 0;
    switch (node_->kind) {
        case Kind::None:
        case Kind::Null:
            return 0;
        case Kind::Bool:
            return node_->b ? 1 : 0;
        case Kind::Int:
            return node_->i;
        case Kind::Long:
            return FoldBits(static_cast<uint64_t>(node_->l));
        case Kind::Float: {
            // 0.0 and -0.0 compare equal but differ in their sign bit, so both are hashed as 0.0.
            float value = node_->f == 0 ? 0.0f : node_->f;
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            return static_cast<int32_t>(bits);
        }
        case Kind::Double: {
            double value = node_->d == 0 ? 0.0 : node_->d;
            uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            return FoldBits(bits);
        }
        case Kind::String:
            return node_->text ? FoldBits(std::hash<std::string_view>()(node_->text->view())) : 0;
        default:
            // Containers are equal by identity, so their address is hashed; changing their members
            // leaves the hash as it was.
            return FoldBits(reinterpret_cast<uintptr_t>(node_));
    }
}

namespace {

// Text for display rather than JSON: booleans are capitalised and strings are neither quoted nor
// escaped. The node must not be null.
std::string PlainText(const Node* node) {
    char text[detail::kMaxNumberText];
    switch (node->kind) {
        case Kind::Bool:
            return node->b ? "True" : "False";
        case Kind::Int:
            return std::string(text, detail::WriteInt32(text, node->i));
        case Kind::Long:
            return std::string(text, node->flags & detail::kUnsignedLong
                                         ? detail::WriteUInt64(text, static_cast<uint64_t>(node->l))
                                         : detail::WriteInt64(text, node->l));
        case Kind::Float:
            return std::string(text, detail::WriteGeneral(text, node->f));
        case Kind::Double:
            return std::string(text, detail::WriteGeneral(text, node->d));
        case Kind::String:
            return node->text ? std::string(node->text->view()) : std::string();
        default:
            return "null";
    }
}

// Printing reuses one buffer per thread, so a large text does not pay for growing its buffer
// (and touching fresh pages) on every call; a very large one is given back afterwards.
template <typename Print>
std::string PrintWith(Print print, const Node* node) {
    // The variable belongs to the template instantiation, so the compact, round-trip and pretty
    // printers each keep their own buffer per thread. A printer must not re-enter its own
    // instantiation, because the nested call would clear the text in progress.
    thread_local std::unique_ptr<detail::OutBuffer> shared;
    if (!shared) shared = std::make_unique<detail::OutBuffer>();
    detail::OutBuffer& out = *shared;
    // Drops anything left behind by an earlier print that ended in an exception.
    out.Clear();
    // Runs after Take has built the result, and also when print throws, so the buffer is not
    // dropped while still in use. The limit is 8 << 20 = 8388608; past it, the next call starts
    // with a new buffer.
    struct Trim {
        std::unique_ptr<detail::OutBuffer>& buffer;
        ~Trim() {
            if (buffer->capacity() > (size_t{8} << 20)) buffer.reset();
        }
    } trim{shared};
    print(out, node);
    return out.Take();
}

}  // namespace

std::string JToken::ToString() const {
    // An absent handle gives an empty string, while a JNull gives "null".
    if (!node_) return std::string();
    if (node_->kind == Kind::Object || node_->kind == Kind::Array) {
        return PrintWith(
            [](detail::OutBuffer& out, const Node* n) { detail::PrintCompact(out, n); }, node_);
    }
    return PlainText(node_);
}

std::string JToken::ToRoundTripString() const {
    if (node_ && (node_->kind == Kind::Object || node_->kind == Kind::Array)) {
        return PrintWith(
            [](detail::OutBuffer& out, const Node* n) {
                detail::PrintCompact(out, n, detail::FloatText::RoundTrip);
            },
            node_);
    }
    return ToString();
}

std::string JToken::ToFormatString() const {
    if (node_ && (node_->kind == Kind::Object || node_->kind == Kind::Array)) {
        return PrintWith(detail::PrintPretty, node_);
    }
    // Scalars, JNull, JNone and an absent handle go through a writer, which decides whether a lone
    // value is acceptable.
    JsonWriter writer;
    writer.SetPrettyPrint(true);
    Write(writer);
    return writer.ToString();
}

// Recurses once per nesting level, so stack use grows with the depth of the tree.
void JToken::Write(JsonWriter& writer) const {
    const Node* node = node_;
    if (!node) {
        writer.WriteNull();
        return;
    }
    switch (node->kind) {
        case Kind::Bool:
            writer.Write(node->b);
            return;
        case Kind::Int:
            writer.Write(node->i);
            return;
        case Kind::Long:
            if (node->flags & detail::kUnsignedLong) {
                // The cast selects the unsigned overload; otherwise a value above the signed range
                // would be written as a negative number.
                writer.Write(static_cast<uint64_t>(node->l));
            } else {
                writer.Write(node->l);
            }
            return;
        case Kind::Float:
            writer.Write(node->f);
            return;
        case Kind::Double:
            writer.Write(node->d);
            return;
        case Kind::String:
            // A String without text is written as null, although ToString gives an empty string
            // for it.
            if (node->text) {
                writer.Write(node->text->view());
            } else {
                writer.WriteNull();
            }
            return;
        case Kind::Object:
            writer.WriteObjectStart();
            for (uint32_t i = 0; i < node->object.size; ++i) {
                Node* value = node->object.items[i].value;
                // The key is read from the name held by the value node, so that name has to match
                // the key the member is stored under.
                writer.WritePropertyName(detail::NameOf(value));
                detail::Share(value).Write(writer);
            }
            writer.WriteObjectEnd();
            return;
        case Kind::Array:
            writer.WriteArrayStart();
            for (uint32_t i = 0; i < node->array.size; ++i) {
                detail::Share(node->array.items[i]).Write(writer);
            }
            writer.WriteArrayEnd();
            return;
        default:
            writer.WriteNull();
            return;
    }
}

// ---- indexers ----

JToken JToken::operator[](int index) const {
    const Node* node = node_;
    if (node && node->kind == Kind::Array) {
        auto count = static_cast<int>(node->array.size);
        // Negative indexes do not count from the end; they raise like those past the end.
        if (index < 0 || index >= count) {
            throw JIndexOutOfRangeException(index, count, detail::NameOf(node));
        }
        return detail::Share(node->array.items[index]);
    }
    // Index 7 looks up the key "7". The temporary string lives until the end of the full
    // expression, so the view stays valid during the lookup.
    if (node && node->kind == Kind::Object) return (*this)[std::string_view(std::to_string(index))];
    ThrowInvalid("Get[int]");
}

namespace {

// The limits keep the cast from losing bits. They admit negative numbers, which the integer
// indexer or Set then rejects as out of range. On failure index is left unset.
bool KeyAsIndex(std::string_view key, int& index) {
    int64_t value;
    if (!detail::ParseIntegerText(key, INT32_MIN, INT32_MAX, value)) return false;
    index = static_cast<int>(value);
    return true;
}

}  // namespace

JToken JToken::operator[](std::string_view key) const {
    const Node* node = node_;
    if (node && node->kind == Kind::Object) {
        int64_t found = detail::ObjectFind(node, key);
        if (found >= 0) return detail::Share(node->object.items[found].value);
        // A missing key is not an error and adds nothing to the object; the result only remembers
        // the name.
        return JNone(key);
    }
    int index;
    if (node && node->kind == Kind::Array && KeyAsIndex(key, index)) return (*this)[index];
    ThrowInvalid("Get[string]");
}

JSlot JToken::operator[](int index) {
    // The slot receives its own handle of this container, which keeps the node alive even if this
    // handle goes away first.
    return JSlot(*this, index);
}
JSlot JToken::operator[](std::string_view key) {
    return JSlot(*this, key);
}
JSlot JToken::operator[](const char* key) {
    // key must not be null, because a string_view cannot be built from a null pointer.
    return JSlot(*this, std::string_view(key));
}

void JToken::Set(int index, JToken value) {
    Node* node = node_;
    if (node && node->kind == Kind::Array) {
        auto count = static_cast<int>(node->array.size);
        if (index < 0 || index >= count) {
            throw JIndexOutOfRangeException(index, count, detail::NameOf(node));
        }
        // Taken only after the bounds check, so a bad index does not leave an extra count behind.
        Node* stored = detail::StorableNode(value);
        detail::Touch(node);
        Node* old = node->array.items[index];
        node->array.items[index] = stored;
        // The old node is released last, once the array holds the new one. Storing the element
        // already at that index therefore works, as its new count was taken first.
        detail::Release(old);
        return;
    }
    if (node && node->kind == Kind::Object) {
        Set(std::string_view(std::to_string(index)), std::move(value));
        return;
    }
    ThrowInvalid("Set[int]");
}

void JToken::Set(std::string_view key, JToken value) {
    Node* node = node_;
    if (node && node->kind == Kind::Object) {
        // The count taken by StorableNode passes to the object along with the node.
        detail::ObjectSet(node, key, detail::StorableNode(value));
        return;
    }
    int index;
    if (node && node->kind == Kind::Array && KeyAsIndex(key, index)) {
        Set(index, std::move(value));
        return;
    }
    ThrowInvalid("Set[string]");
}

// The base is initialised before the members, so owner is read before it is moved from. The cast
// selects the const indexer; the non-const one would build another JSlot and recurse without end.
// The key is copied, so the slot does not depend on the caller's text.
JSlot::JSlot(JToken owner, std::string_view key)
    : JToken(static_cast<const JToken&>(owner)[key]), owner_(std::move(owner)), key_(key) {}

JSlot::JSlot(JToken owner, int index)
    : JToken(static_cast<const JToken&>(owner)[index]),
      owner_(std::move(owner)),
      index_(index),
      byIndex_(true) {}

JSlot& JSlot::operator=(JToken value) {
    // Done before storing so that the container and this slot end up sharing one Null node,
    // instead of the slot turning absent.
    if (value.IsAbsent()) value = JNull();
    if (byIndex_) {
        owner_.Set(index_, value);
    } else {
        owner_.Set(std::string_view(key_), value);
    }
    // Makes the slot read as the new value: after obj["coins"] = 5 it refers to the stored Int,
    // not the old member. If Set throws, this is not reached and the slot keeps its earlier token.
    // The qualified name avoids calling this operator again.
    JToken::operator=(std::move(value));
    return *this;
}

// Walks one part per pass: "a.b.0" looks up "a", then "b", then "0". If "a" is missing, the lookup
// gives a JNone and the next pass returns a JNone named "b". An empty path is one empty part. A
// bad array index still raises, since the indexer does the lookup.
JToken JToken::Get(std::string_view path) const {
    if (!node_ || (node_->kind != Kind::Object && node_->kind != Kind::Array)) return JNone(path);
    JToken current = *this;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        std::string_view part = path.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        JType type = current.Type();
        if (type != JType::Object && type != JType::Array) return JNone(part);
        // The new handle owns its own count, so the child survives when the handle on its parent
        // is replaced. part points into path, not into the tree, and stays valid.
        current = static_cast<const JToken&>(current)[part];
        if (dot == std::string_view::npos) return current;
        start = dot + 1;
    }
}

int JToken::Count() const {
    if (node_ && node_->kind == Kind::Array) return static_cast<int>(node_->array.size);
    if (node_ && node_->kind == Kind::Object) return static_cast<int>(node_->object.size);
    ThrowInvalid("Count");
}

JToken JToken::Copy() const {
    // The copied node is adopted, and an absent handle copies to an absent one.
    return node_ ? JToken(detail::CopyNode(node_)) : JToken();
}

// ---- the scalar classes ----

JLong JLong::Unsigned(uint64_t value) {
    Node* node = detail::NewNode(Kind::Long);
    node->l = static_cast<int64_t>(value);
    // Values up to INT64_MAX stay unflagged and so equal an ordinary JLong. 9223372036854775808 is
    // stored with the bits of INT64_MIN, and the flag makes it print and compare as unsigned.
    if (value > static_cast<uint64_t>(INT64_MAX)) node->flags |= detail::kUnsignedLong;
    return JLong(JToken::AdoptForLibrary(node));
}

JString::JString(std::nullptr_t) : JValue(JToken::AdoptForLibrary(detail::NewNode(Kind::String))) {
    node_->text = nullptr;
}

// Each JNull or JNone gets its own node rather than a shared constant, because a node carries a
// name that differs from one use to the next.
JNull::JNull() : JToken(detail::NewNode(Kind::Null)) {}
JNone::JNone() : JToken(detail::NewNode(Kind::None)) {}
JNone::JNone(std::string_view name) : JToken(detail::NewNode(Kind::None)) {
    node_->name = detail::NewText(name);
}

}  // namespace json
