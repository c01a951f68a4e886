#pragma once
// The storage behind JToken handles. Not part of the public interface.
//
// Every token is a Node with an intrusive reference count. Counts are not atomic: a tree
// belongs to one thread at a time (it may be handed to another thread, never shared by two).
// Nodes and texts built by the parser live in one Arena per parsed document; the arena keeps a
// count of its live objects and frees all its memory when the last one is released, so a parse
// costs a few large allocations instead of one per value.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace json::detail {

struct Arena;

// Immutable shared text: keys, names and string values, the characters follow the header.
// Held as UTF-8; a lone surrogate from a \u escape is kept as its 3-byte form so that the
// writer gives back the same code unit.
struct Text {
    uint32_t refs;
    uint32_t size;
    Arena* arena;

    const char* data() const { return reinterpret_cast<const char*>(this + 1); }
    char* data() { return reinterpret_cast<char*>(this + 1); }
    std::string_view view() const { return {data(), size}; }
};

enum class Kind : uint8_t { None, Null, Bool, Int, Long, Float, Double, String, Object, Array };

struct Node;
struct KeyIndex;

struct Member {
    Text* key;
    Node* value;
};

enum NodeFlags : uint8_t {
    kUnsignedLong = 1,  // a Long that carries an unsigned value above the signed range
    kHeapItems = 2,     // the container's item buffer was allocated on the heap
};

struct Node {
    uint32_t refs;
    Kind kind;
    uint8_t flags;
    Arena* arena;
    Text* name;  // null when the token has no name
    union {
        bool b;
        int32_t i;
        int64_t l;
        float f;
        double d;
        Text* text;  // String: null for an absent text
        struct {
            Node** items;
            uint32_t size;
            uint32_t capacity;
        } array;
        struct {
            Member* items;
            uint32_t size;
            uint32_t capacity;
            KeyIndex* index;  // built for large objects, else null
        } object;
    };
};

// Bump allocator of one parsed document.
//
// While a document is pristine (since it was built, no reference was taken to any of its nodes
// or texts other than the root handle, and nothing in it changed), everything in the arena is
// reachable only from the root, so releasing the root frees the arena without visiting nodes.
struct Arena {
    size_t live = 1;  // objects alive in it, plus one held by the builder
    bool pristine = false;
    struct Node* root = nullptr;
    std::vector<struct KeyIndex*> indexes;  // built by the parser; freed with a pristine arena
    struct Chunk {
        Chunk* next;
    };
    Chunk* chunks = nullptr;
    char* cursor = nullptr;
    char* limit = nullptr;
    size_t nextChunkSize;

    explicit Arena(size_t firstChunkSize) : nextChunkSize(firstChunkSize) {}
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena();

    void* Allocate(size_t bytes) {
        bytes = (bytes + 7) & ~size_t{7};
        if (static_cast<size_t>(limit - cursor) < bytes) Grow(bytes);
        void* result = cursor;
        cursor += bytes;
        return result;
    }
    void Grow(size_t bytes);
    void Release() {
        if (--live == 0) delete this;
    }
};

// Open-addressing index from key to member position, for objects with many members.
struct KeyIndex {
    uint32_t* slots = nullptr;  // position + 1, 0 for an empty slot
    uint32_t mask = 0;
    uint32_t used = 0;

    KeyIndex() = default;
    KeyIndex(const KeyIndex&) = delete;
    KeyIndex& operator=(const KeyIndex&) = delete;
    ~KeyIndex();

    // Position of key among members, or -1.
    int64_t Find(const Member* members, std::string_view key) const;
    void Insert(const Member* members, uint32_t position);
    void Rebuild(const Member* members, uint32_t count);
};

uint64_t HashText(std::string_view text);

// Members at or above this count are looked up through a KeyIndex.
inline constexpr uint32_t kIndexThreshold = 16;

Text* NewText(std::string_view text, Arena* arena = nullptr);
inline void Retain(Text* text) {
    if (text) {
        ++text->refs;
        if (text->arena) text->arena->pristine = false;
    }
}
void DestroyText(Text* text);
inline void Release(Text* text) {
    if (text && --text->refs == 0) DestroyText(text);
}

Node* NewNode(Kind kind, Arena* arena = nullptr);
inline void Retain(Node* node) {
    if (node) {
        ++node->refs;
        if (node->arena) node->arena->pristine = false;
    }
}
// Called before a container changes.
inline void Touch(Node* node) {
    if (node->arena) node->arena->pristine = false;
}
void DestroyNode(Node* node);
inline void Release(Node* node) {
    if (node && --node->refs == 0) DestroyNode(node);
}

// Replaces the node's name (retains the new one).
inline void SetName(Node* node, Text* name) {
    Retain(name);
    Release(node->name);
    node->name = name;
}

// Container storage; these keep the invariants (counts, index, buffer ownership).
void ArrayReserve(Node* array, uint32_t capacity);
void ArrayAppend(Node* array, Node* item);  // takes over one reference
void ArrayInsert(Node* array, uint32_t position, Node* item);
void ArrayRemoveAt(Node* array, uint32_t position);
void ArrayClear(Node* array);

int64_t ObjectFind(const Node* object, std::string_view key);
// Stores value under key (replacing at its place or appending), sets the value's name.
// Takes over one reference to value; key is retained.
void ObjectSet(Node* object, Text* key, Node* value);
void ObjectSet(Node* object, std::string_view key, Node* value);
bool ObjectRemove(Node* object, std::string_view key);
void ObjectClear(Node* object);

}  // namespace json::detail
