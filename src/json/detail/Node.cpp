/*
 * Implements the reference-counted nodes and texts of a JSON tree, taken from an arena or, without
 * one, from the heap. NewNode and NewText return one reference, and the Destroy functions run when
 * the last is gone. A value passed to an array or object function brings its reference along,
 * while a key passed as Text is retained separately. Large objects are searched through a KeyIndex
 * that the first lookup builds. Functions that change a node call Touch before doing so.
 */
#include "json/detail/Node.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace json::detail {

Arena::~Arena() {
    while (chunks) {
        Chunk* next = chunks->next;
        std::free(chunks);
        chunks = next;
    }
}

// The extra 8 bytes cover rounding the header up to a multiple of 8, which costs at most 7, so the
// request fits even in a chunk made just for it. What was left of the previous chunk goes unused.
void Arena::Grow(size_t bytes) {
    size_t size = nextChunkSize;
    if (size < bytes + sizeof(Chunk) + 8) size = bytes + sizeof(Chunk) + 8;
    auto* chunk = static_cast<Chunk*>(std::malloc(size));
    if (!chunk) throw std::bad_alloc();
    chunk->next = chunks;
    chunks = chunk;
    cursor = reinterpret_cast<char*>(chunk) + ((sizeof(Chunk) + 7) & ~size_t{7});
    limit = reinterpret_cast<char*>(chunk) + size;
    // Doubling keeps the number of chunks small for large documents and stops once the size
    // reaches 64 MiB.
    if (nextChunkSize < (size_t{64} << 20)) nextChunkSize *= 2;
}

uint64_t HashText(std::string_view text) {
    // Word-at-a-time multiply and shift mixing; good enough spread for an open-addressing table.
    const char* p = text.data();
    size_t n = text.size();
    // Mixing in the length keeps texts apart that differ only in trailing zero bytes, since the
    // tail below is padded with zeros.
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        uint64_t word;
        // memcpy, because the text needn't be aligned for 8-byte reads. An 11-byte text takes one
        // round here and leaves 3 bytes for the tail.
        std::memcpy(&word, p, 8);
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
        p += 8;
        n -= 8;
    }
    uint64_t word = 0;
    if (n) std::memcpy(&word, p, n);
    hash = (hash ^ word) * 0x94D049BB133111EBull;
    hash ^= hash >> 29;
    return hash;
}

KeyIndex::~KeyIndex() {
    delete[] slots;
}

// A slot holds a member's position plus one, with 0 meaning empty. Probing stops at an empty slot,
// so the table must never fill up. Because positions are stored rather than pointers, the index
// stays valid when the item array moves.
int64_t KeyIndex::Find(const Member* members, std::string_view key) const {
    uint32_t slot = static_cast<uint32_t>(HashText(key)) & mask;
    while (uint32_t entry = slots[slot]) {
        if (members[entry - 1].key->view() == key) return entry - 1;
        slot = (slot + 1) & mask;
    }
    return -1;
}

// The member must already be stored at position, with all earlier ones indexed. Tables stay at
// most half full: with 32 slots the 16th entry fits, and the 17th triggers a rebuild to 64.
void KeyIndex::Insert(const Member* members, uint32_t position) {
    if ((used + 1) * 2 > mask + 1) {
        // Covers only the members before position; the new one is added below.
        Rebuild(members, position);
    }
    uint32_t slot = static_cast<uint32_t>(HashText(members[position].key->view())) & mask;
    while (slots[slot]) slot = (slot + 1) & mask;
    slots[slot] = position + 1;
    ++used;
}

void KeyIndex::Rebuild(const Member* members, uint32_t count) {
    uint32_t capacity = 32;
    while (capacity < (count + 1) * 2 + 2) capacity *= 2;
    delete[] slots;
    // The parentheses zero the slots, which marks them all empty.
    slots = new uint32_t[capacity]();
    mask = capacity - 1;
    used = 0;
    for (uint32_t position = 0; position < count; ++position) {
        uint32_t slot = static_cast<uint32_t>(HashText(members[position].key->view())) & mask;
        while (slots[slot]) slot = (slot + 1) & mask;
        slots[slot] = position + 1;
        ++used;
    }
}

// Header, characters and a terminating zero share one block. No constructor runs, so each field
// has to be set by hand.
Text* NewText(std::string_view text, Arena* arena) {
    size_t bytes = sizeof(Text) + text.size() + 1;
    void* memory;
    if (arena) {
        memory = arena->Allocate(bytes);
        // Counted only after Allocate has succeeded, so an exception leaves live correct.
        ++arena->live;
    } else {
        memory = ::operator new(bytes);
    }
    auto* result = static_cast<Text*>(memory);
    result->refs = 1;
    result->size = static_cast<uint32_t>(text.size());
    result->arena = arena;
    // An empty view may have a null data pointer, which memcpy must not be given.
    if (!text.empty()) std::memcpy(result->data(), text.data(), text.size());
    result->data()[text.size()] = '\0';
    return result;
}

void DestroyText(Text* text) {
    if (text->arena) {
        text->arena->Release();
    } else {
        ::operator delete(text);
    }
}

// Whatever the kind, the node starts nameless and with an empty object part; the caller fills in
// the actual value.
Node* NewNode(Kind kind, Arena* arena) {
    void* memory;
    if (arena) {
        memory = arena->Allocate(sizeof(Node));
        ++arena->live;
    } else {
        memory = ::operator new(sizeof(Node));
    }
    auto* node = static_cast<Node*>(memory);
    node->refs = 1;
    node->kind = kind;
    node->flags = 0;
    node->arena = arena;
    node->name = nullptr;
    node->object.items = nullptr;
    node->object.size = 0;
    node->object.capacity = 0;
    node->object.index = nullptr;
    return node;
}

void DestroyNode(Node* node) {
    // Destroying the root of a pristine arena drops the whole document without visiting its nodes.
    // Item arrays on the heap or values from elsewhere would be missed, so pristine must not hold
    // once such things are attached. The listed indexes live outside the chunks and are deleted
    // first.
    if (Arena* arena = node->arena; arena && arena->pristine && arena->root == node) {
        for (KeyIndex* index : arena->indexes) delete index;
        delete arena;
        return;
    }
    switch (node->kind) {
        case Kind::String:
            Release(node->text);
            break;
        case Kind::Array:
            for (uint32_t i = 0; i < node->array.size; ++i) {
                Node* item = node->array.items[i];
                if (--item->refs != 0) continue;
                // A nameless scalar of the same document only gives back its place; the
                // document outlives it because this array still counts in it.
                if (item->kind <= Kind::Double && !item->name && item->arena &&
                    item->arena == node->arena) {
                    --item->arena->live;
                } else {
                    DestroyNode(item);
                }
            }
            // Arrays without the flag lie in arena chunks and must not be passed to free.
            if (node->flags & kHeapItems) std::free(node->array.items);
            break;
        case Kind::Object:
            for (uint32_t i = 0; i < node->object.size; ++i) {
                Release(node->object.items[i].key);
                Release(node->object.items[i].value);
            }
            if (node->flags & kHeapItems) std::free(node->object.items);
            delete node->object.index;
            break;
        default:
            break;
    }
    Release(node->name);
    // Must stay last: the node lies inside the arena, whose memory may go with its last live item.
    if (node->arena) {
        node->arena->Release();
    } else {
        ::operator delete(node);
    }
}

namespace {

// Capacity doubles from at least 4: growing from 0 to hold 9 gives 16. The new block is allocated
// before anything changes, so a failure leaves the node as it was. Items move bytewise, without
// touching reference counts.
template <typename Item>
void GrowItems(Node* node, Item*& items, uint32_t& capacity, uint32_t size, uint32_t wanted) {
    if (wanted <= capacity) return;
    uint32_t newCapacity = capacity < 4 ? 4 : capacity;
    while (newCapacity < wanted) newCapacity *= 2;
    auto* grown = static_cast<Item*>(std::malloc(sizeof(Item) * newCapacity));
    if (!grown) throw std::bad_alloc();
    if (size) std::memcpy(grown, items, sizeof(Item) * size);
    if (node->flags & kHeapItems) std::free(items);
    items = grown;
    capacity = newCapacity;
    node->flags |= kHeapItems;
}

}  // namespace

void ArrayReserve(Node* array, uint32_t capacity) {
    Touch(array);
    GrowItems(array, array->array.items, array->array.capacity, array->array.size, capacity);
}

void ArrayAppend(Node* array, Node* item) {
    Touch(array);
    auto& a = array->array;
    if (a.size == a.capacity) {
        try {
            GrowItems(array, a.items, a.capacity, a.size, a.size + 1);
        } catch (...) {
            // The item's reference was handed over with the call, so it is released on failure
            // too; the caller must not release it again.
            Release(item);
            throw;
        }
    }
    a.items[a.size++] = item;
}

// position may equal the size, which moves nothing and appends.
void ArrayInsert(Node* array, uint32_t position, Node* item) {
    Touch(array);
    auto& a = array->array;
    if (a.size == a.capacity) {
        try {
            GrowItems(array, a.items, a.capacity, a.size, a.size + 1);
        } catch (...) {
            Release(item);
            throw;
        }
    }
    std::memmove(a.items + position + 1, a.items + position, sizeof(Node*) * (a.size - position));
    a.items[position] = item;
    ++a.size;
}

// position must be below the size. Removing position 1 of 4 moves 2 items down.
void ArrayRemoveAt(Node* array, uint32_t position) {
    Touch(array);
    auto& a = array->array;
    Node* removed = a.items[position];
    std::memmove(a.items + position, a.items + position + 1,
                 sizeof(Node*) * (a.size - position - 1));
    --a.size;
    // Released only after the array has closed the gap and no longer refers to the item.
    Release(removed);
}

void ArrayClear(Node* array) {
    Touch(array);
    auto& a = array->array;
    // The array counts as empty before its items are released; its capacity is kept for reuse.
    uint32_t size = std::exchange(a.size, 0);
    for (uint32_t i = 0; i < size; ++i) Release(a.items[i]);
}

// Returns the position or -1. Small objects are scanned in order. From kIndexThreshold members on,
// the first lookup builds the index, so even a lookup on a const node can modify it.
int64_t ObjectFind(const Node* object, std::string_view key) {
    const auto& o = object->object;
    if (o.size >= kIndexThreshold) {
        if (!o.index) {
            Touch(const_cast<Node*>(object));
            auto* index = new KeyIndex();
            index->Rebuild(o.items, o.size);
            const_cast<Node*>(object)->object.index = index;
        }
        return o.index->Find(o.items, key);
    }
    for (uint32_t i = 0; i < o.size; ++i) {
        if (o.items[i].key->view() == key) return i;
    }
    return -1;
}

// Replacing a value keeps the member's position and its existing key. The new value is stored
// before the old one is released.
void ObjectSet(Node* object, Text* key, Node* value) {
    Touch(object);
    auto& o = object->object;
    int64_t found = ObjectFind(object, key->view());
    SetName(value, key);
    if (found >= 0) {
        Node* old = o.items[found].value;
        o.items[found].value = value;
        Release(old);
        return;
    }
    if (o.size == o.capacity) {
        try {
            GrowItems(object, o.items, o.capacity, o.size, o.size + 1);
        } catch (...) {
            Release(value);
            throw;
        }
    }
    // Retained only after growing has succeeded, so the failure path has only the value to
    // release.
    Retain(key);
    o.items[o.size] = Member{key, value};
    ++o.size;
    // The index reads the key through the item array, so the member has to be stored first.
    // Without an index nothing is needed; a later lookup builds it from all members.
    if (o.index) o.index->Insert(o.items, o.size - 1);
}

void ObjectSet(Node* object, std::string_view key, Node* value) {
    Touch(object);
    int64_t found = ObjectFind(object, key);
    if (found >= 0) {
        auto& member = object->object.items[found];
        // Reuses the stored key text, so replacing a value creates no new Text.
        SetName(value, member.key);
        Node* old = member.value;
        member.value = value;
        Release(old);
        return;
    }
    Text* text = NewText(key);
    ObjectSet(object, text, value);
    // Gives up the reference from NewText; by now the object holds its own.
    Release(text);
}

bool ObjectRemove(Node* object, std::string_view key) {
    Touch(object);
    auto& o = object->object;
    int64_t found = ObjectFind(object, key);
    if (found < 0) return false;
    // Copied out, because the move below overwrites the slot.
    Member removed = o.items[found];
    std::memmove(o.items + found, o.items + found + 1, sizeof(Member) * (o.size - found - 1));
    --o.size;
    // Members behind the removed one move down by one, which makes the stored positions wrong. The
    // next lookup rebuilds the index if the object is still large enough.
    delete o.index;
    o.index = nullptr;
    Release(removed.key);
    Release(removed.value);
    return true;
}

void ObjectClear(Node* object) {
    Touch(object);
    auto& o = object->object;
    // As in ArrayClear, the object is emptied first and its item storage kept; the index goes too,
    // since its positions no longer refer to members.
    uint32_t size = std::exchange(o.size, 0);
    delete o.index;
    o.index = nullptr;
    for (uint32_t i = 0; i < size; ++i) {
        Release(o.items[i].key);
        Release(o.items[i].value);
    }
}

}  // namespace json::detail
