// JObject and JArray: construction, list and map operations, Copy and Merge.
#include <stdexcept>
#include <vector>

#include "json/JToken.h"
#include "json/detail/NodeAccess.h"

namespace json {

using detail::Kind;
using detail::Node;

namespace detail {

// Copies a node with everything below it by recursion, so containers in the copy can change
// without touching the source. The caller receives the new node.
Node* CopyNode(const Node* node) {
    Node* copy = NewNode(node->kind);
    // Keeps only the unsigned mark; other flag bits of the source do not carry over.
    copy->flags = node->flags & kUnsignedLong;
    switch (node->kind) {
        case Kind::Bool:
            copy->b = node->b;
            break;
        case Kind::Int:
            copy->i = node->i;
            break;
        case Kind::Long:
            copy->l = node->l;
            break;
        case Kind::Float:
            copy->f = node->f;
            break;
        case Kind::Double:
            copy->d = node->d;
            break;
        case Kind::String:
            // Texts never change, so the copy shares the characters.
            Retain(node->text);
            copy->text = node->text;
            break;
        case Kind::Array:
            try {
                ArrayReserve(copy, node->array.size);
                for (uint32_t i = 0; i < node->array.size; ++i) {
                    ArrayAppend(copy, CopyNode(node->array.items[i]));
                }
            } catch (...) {
                // A failure deeper down must not leave the half-filled copy behind, so it is
                // released before the exception travels on.
                Release(copy);
                throw;
            }
            break;
        case Kind::Object:
            try {
                for (uint32_t i = 0; i < node->object.size; ++i) {
                    const Member& member = node->object.items[i];
                    ObjectSet(copy, member.key, CopyNode(member.value));
                }
            } catch (...) {
                Release(copy);
                throw;
            }
            break;
        // Any other kind is fully described by its kind and the flag copied above.
        default:
            break;
    }
    return copy;
}

}  // namespace detail

JCollection::Iterator JCollection::begin() const {
    return Iterator(node_, 0);
}

JCollection::Iterator JCollection::end() const {
    uint32_t size = 0;
    // Without a node the size stays 0, so begin and end describe the same position and a loop has
    // nothing to visit. The size is read once, when end is called.
    if (node_) size = node_->kind == Kind::Object ? node_->object.size : node_->array.size;
    return Iterator(node_, size);
}

// Yields the values of an object without their names. There is no check here: the node must exist
// and the position must be below the size.
JToken JCollection::Iterator::operator*() const {
    if (node_->kind == Kind::Object) return detail::Share(node_->object.items[position_].value);
    return detail::Share(node_->array.items[position_]);
}

// ---- JObject ----

JObject::JObject() : JCollection(detail::NewNode(Kind::Object)) {}

// Delegating to the default constructor first means the object is complete when Set runs, so if
// Set throws the destructor still cleans up. Members are set in list order.
JObject::JObject(std::initializer_list<std::pair<std::string_view, JToken>> members) : JObject() {
    for (const auto& [name, value] : members) Set(name, value);
}

JObject JObject::Parse(std::string_view json) {
    JToken token = JToken::Parse(json);
    return token.GetObject();
}

JObject JObject::OptParse(std::string_view json) {
    return OptParse(json, JObject());
}

JObject JObject::OptParse(std::string_view json, JObject def) {
    // Parsing can fail in two ways, by an exception or by an absent result, and both lead to the
    // default.
    try {
        JObject parsed = Parse(json);
        if (!parsed.IsAbsent()) return parsed;
    } catch (const std::exception&) {
    }
    return def;
}

bool JObject::Remove(std::string_view name) {
    return detail::ObjectRemove(RequireNode(), name);
}

void JObject::Clear() {
    detail::ObjectClear(RequireNode());
}

bool JObject::ContainsKey(std::string_view name) const {
    // An absent object has no members; a negative index from the search means the name was not
    // found.
    return node_ && detail::ObjectFind(node_, name) >= 0;
}

// Returns copies of the names in stored order, so the list stays usable while the object is
// changed, for instance when removing members in a loop.
std::vector<std::string> JObject::Keys() const {
    std::vector<std::string> keys;
    if (!node_) return keys;
    keys.reserve(node_->object.size);
    for (uint32_t i = 0; i < node_->object.size; ++i) {
        keys.emplace_back(node_->object.items[i].key->view());
    }
    return keys;
}

JObject JObject::Copy() const {
    // An absent object copies to an absent one, not to an empty one.
    return node_ ? JObject(detail::CopyNode(node_)) : JObject(nullptr);
}

// Merges member by member and changes the receiver: {"a":{"x":1},"b":2} merged with
// {"a":{"y":3},"b":4} becomes {"a":{"x":1,"y":3},"b":4}. Members that only the receiver has stay.
JObject& JObject::Merge(const JObject& other) {
    Node* self = RequireNode();
    // Merging with nothing or with itself would change nothing, so it ends here.
    if (other.IsAbsent() || other.node_ == self) return *this;
    // A snapshot, so merging a container that sits inside the receiver stays well defined.
    std::vector<std::pair<std::string, JToken>> members;
    members.reserve(other.node_->object.size);
    for (uint32_t i = 0; i < other.node_->object.size; ++i) {
        const detail::Member& member = other.node_->object.items[i];
        // The name is copied into a string of its own, so it no longer depends on the member list,
        // which may change in the loop below.
        members.emplace_back(std::string(detail::NameOf(member.value)),
                             detail::Share(member.value));
    }
    for (auto& [key, value] : members) {
        JToken held = static_cast<const JObject&>(*this)[std::string_view(key)];
        if (held.IsObject() && value.IsObject()) {
            // Merges in place: held stands for the receiver's own member, so no Set is needed
            // afterwards. Arrays work the same way.
            held.AsObject().Merge(value.AsObject());
        } else if (held.IsArray() && value.IsArray()) {
            held.AsArray().Merge(value.AsArray());
        } else {
            // Different kinds or plain values are replaced, not combined. Storing a copy keeps
            // later changes to one tree out of the other.
            Set(std::string_view(key), value.Copy());
        }
    }
    return *this;
}

// ---- JArray ----

JArray::JArray() : JCollection(detail::NewNode(Kind::Array)) {}

JArray::JArray(std::initializer_list<JToken> items) : JArray() {
    // The final size is known, so room is made once before the items are added.
    detail::ArrayReserve(node_, static_cast<uint32_t>(items.size()));
    for (const JToken& item : items) Add(item);
}

JArray JArray::Parse(std::string_view json) {
    return JToken::Parse(json).GetArray();
}

JArray JArray::OptParse(std::string_view json) {
    return OptParse(json, JArray());
}

JArray JArray::OptParse(std::string_view json, JArray def) {
    // As for objects, an exception and an absent result both fall back to the default.
    try {
        JArray parsed = Parse(json);
        if (!parsed.IsAbsent()) return parsed;
    } catch (const std::exception&) {
    }
    return def;
}

void JArray::Add(JToken item) {
    detail::ArrayAppend(RequireNode(), detail::StorableNode(item));
}

void JArray::Insert(int index, JToken item) {
    Node* self = RequireNode();
    auto count = static_cast<int>(self->array.size);
    // An index equal to the count is allowed and adds at the end; RemoveAt refuses it because no
    // item stands there.
    if (index < 0 || index > count)
        throw JIndexOutOfRangeException(index, count, detail::NameOf(self));
    detail::ArrayInsert(self, static_cast<uint32_t>(index), detail::StorableNode(item));
}

void JArray::RemoveAt(int index) {
    Node* self = RequireNode();
    auto count = static_cast<int>(self->array.size);
    if (index < 0 || index >= count)
        throw JIndexOutOfRangeException(index, count, detail::NameOf(self));
    detail::ArrayRemoveAt(self, static_cast<uint32_t>(index));
}

void JArray::Clear() {
    detail::ArrayClear(RequireNode());
}

// Compares with Equals, not by identity, and returns the first match. An absent item is never
// found.
int JArray::IndexOf(const JToken& item) const {
    if (!node_ || item.IsAbsent()) return -1;
    for (uint32_t i = 0; i < node_->array.size; ++i) {
        if (detail::Share(node_->array.items[i]).Equals(item)) return static_cast<int>(i);
    }
    return -1;
}

// Takes out only the first equal item; later duplicates stay.
bool JArray::Remove(const JToken& item) {
    int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void JArray::CopyTo(std::span<JToken> destination, int destinationIndex) const {
    int count = node_ ? static_cast<int>(node_->array.size) : 0;
    // The range is checked before anything is written, so a failed call leaves the destination as
    // it was. The sum is made in size_t, where two int values cannot overflow on 64-bit systems.
    if (destinationIndex < 0 ||
        static_cast<size_t>(destinationIndex) + static_cast<size_t>(count) > destination.size()) {
        throw JIndexOutOfRangeException(destinationIndex, count, detail::NameOf(node_));
    }
    for (int i = 0; i < count; ++i) {
        destination[static_cast<size_t>(destinationIndex + i)] =
            detail::Share(node_->array.items[i]);
    }
}

JToken JArray::First() const {
    if (!node_ || node_->array.size == 0) return JToken();
    return detail::Share(node_->array.items[0]);
}

JToken JArray::Last() const {
    // The empty check also protects the subtraction below, since size - 1 on an unsigned 0 would
    // wrap to a huge index.
    if (!node_ || node_->array.size == 0) return JToken();
    return detail::Share(node_->array.items[node_->array.size - 1]);
}

JArray JArray::Copy() const {
    return node_ ? JArray(detail::CopyNode(node_)) : JArray(nullptr);
}

// Merges by position, not by value: [1,2,3] merged with [9] gives [9,2,3], and [1] merged with
// [4,5] gives [4,5]. Items of the receiver beyond the other's length stay.
JArray& JArray::Merge(const JArray& other) {
    Node* self = RequireNode();
    if (other.IsAbsent() || other.node_ == self) return *this;
    // Collects the items up front, because the other array may sit inside the receiver and change
    // during the merge.
    std::vector<JToken> items;
    items.reserve(other.node_->array.size);
    for (uint32_t i = 0; i < other.node_->array.size; ++i) {
        items.push_back(detail::Share(other.node_->array.items[i]));
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const JToken& value = items[i];
        // The size is read again on each pass because Add makes the array grow. Once past the old
        // end, i equals the size every time, so the items are added in order.
        if (i < self->array.size) {
            JToken held = detail::Share(self->array.items[i]);
            if (held.IsObject() && value.IsObject()) {
                held.AsObject().Merge(value.AsObject());
            } else if (held.IsArray() && value.IsArray()) {
                held.AsArray().Merge(value.AsArray());
            } else {
                Set(static_cast<int>(i), value.Copy());
            }
        } else {
            Add(value.Copy());
        }
    }
    return *this;
}

}  // namespace json
