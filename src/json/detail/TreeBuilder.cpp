/*
 * Parses JSON text into a tree of reference-counted nodes in one recursive pass. ParseValue picks
 * a parser by the first character, and arrays and objects call back into it. Children of
 * unfinished containers wait on stacks shared by all nesting levels; when a container closes, its
 * share is copied into an arena block of exact size and taken off the stack. StoreMember resolves
 * duplicate keys along the way. BuildTree runs the builder and turns a JsonException into one that
 * carries line and column.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "json/JsonException.h"
#include "json/detail/Lexer.h"
#include "json/detail/NumberText.h"
#include "json/detail/Tree.h"

namespace json::detail {

namespace {

// Equal keys have equal fingerprints; the duplicate-key check compares texts only on a match.
inline uint64_t Fingerprint(std::string_view key) {
    uint64_t head = 0;
    uint64_t tail = 0;
    size_t n = key.size();
    // Keys of 8 to 15 bytes have overlapping head and tail. Longer keys that differ only in the
    // middle share a fingerprint, which is why a match still needs the text comparison.
    if (n >= 8) {
        std::memcpy(&head, key.data(), 8);
        std::memcpy(&tail, key.data() + n - 8, 8);
    } else if (n) {
        std::memcpy(&head, key.data(), n);
    }
    return head ^ (tail * 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(n) << 56);
}

// Members of one object checked by fingerprint before the builder switches to a hash index.
constexpr uint32_t kLinearKeys = 64;

// Each builder serves one parse. A container remembers the stack height at its start as base, and
// everything above base belongs to it or to containers nested in it.
class TreeBuilder {
  public:
    // The arena starts at one and a half times the text size, with 1024 as the minimum: 2000 bytes
    // of text ask for 3000.
    explicit TreeBuilder(std::string_view json)
        : begin_(json.data()),
          lexer_(json.data(), json.data() + json.size()),
          arena_(new Arena(json.size() < 1024 ? 1024 : json.size() + json.size() / 2)) {}

    ~TreeBuilder() {
        // On success both stacks are empty; after an error they hold what was built so far.
        for (Node* item : items_) Release(item);
        // The last member of an unfinished object may have a key and still a null value.
        for (Member& member : members_) {
            Release(member.key);
            Release(member.value);
        }
        arena_->Release();
    }

    // How far the lexer got: the start of the token or value being read.
    size_t Offset() const { return static_cast<size_t>(lexer_.p - begin_); }

    // Accepts only an array or object as root and returns null when the text holds nothing but
    // space. Reading stops at the root's closing bracket, so what follows it is not examined.
    Node* Build() {
        if (!lexer_.SkipSpace()) return nullptr;
        char c = *lexer_.p;
        if (c != '[' && c != '{') lexer_.UnexpectedToken();
        Node* root = c == '[' ? ParseArray() : ParseObject();
        // Set only after the whole tree is built; an error leaves both fields untouched.
        arena_->root = root;
        arena_->pristine = true;
        return root;
    }

  private:
    void NextSignificant() {
        if (!lexer_.SkipSpace()) ThrowIncomplete();
    }

    void Enter() {
        // Level 1000 passes and level 1001 throws. The matching decrement sits where a container
        // closes; after an error the count no longer matters, as the builder is discarded.
        if (++depth_ > kMaxParseDepth) {
            throw JsonException("Maximum nesting depth of " + std::to_string(kMaxParseDepth) +
                                " exceeded");
        }
    }

    // Expects lexer_.p on the first character of a value, with space already skipped and the end
    // of the text ruled out.
    Node* ParseValue() {
        char c = *lexer_.p;
        switch (c) {
            case '{':
                return ParseObject();
            case '[':
                return ParseArray();
            case '"':
                return ParseString();
            case '\'':
                if (lexer_.allowSingleQuotedStrings) return ParseString();
                break;
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                return ParseNumber();
            case 't':
            case 'f': {
                lexer_.LexLiteral();
                Node* node = NewNode(Kind::Bool, arena_);
                // c was read before the lexer moved on, so it still tells true from false.
                node->b = c == 't';
                return node;
            }
            case 'n':
                lexer_.LexLiteral();
                return NewNode(Kind::Null, arena_);
            default:
                break;
        }
        lexer_.UnexpectedToken();
    }

    Node* ParseString() {
        std::string_view text = lexer_.LexString();
        Node* node = NewNode(Kind::String, arena_);
        node->text = NewText(text, arena_);
        return node;
    }

    Node* ParseNumber() {
        bool hasFraction;
        NumberScan scan;
        std::string_view text = lexer_.LexNumber(hasFraction, scan);
        NumberValue number = ClassifyNumber(text, hasFraction, scan);
        Node* node;
        switch (number.type) {
            case NumberValue::Type::Int:
                node = NewNode(Kind::Int, arena_);
                node->i = number.i;
                break;
            case NumberValue::Type::Long:
                node = NewNode(Kind::Long, arena_);
                node->l = number.l;
                break;
            case NumberValue::Type::UnsignedLong:
                node = NewNode(Kind::Long, arena_);
                // Keeps the bits in the signed field and marks them with the flag:
                // 18446744073709551615 is stored as -1. Readers must check kUnsignedLong and cast
                // back, as the printer does.
                node->l = static_cast<int64_t>(number.u);
                node->flags |= kUnsignedLong;
                break;
            case NumberValue::Type::Float:
                node = NewNode(Kind::Float, arena_);
                node->f = number.f;
                break;
            default:
                node = NewNode(Kind::Double, arena_);
                node->d = number.d;
                break;
        }
        return node;
    }

    // For [1,[2,3]] the inner array starts with base 1, collects 2 and 3, and cuts the stack back
    // to one item before the outer array pushes the finished inner node.
    Node* ParseArray() {
        Enter();
        ++lexer_.p;
        size_t base = items_.size();
        NextSignificant();
        if (*lexer_.p != ']') {
            for (;;) {
                items_.push_back(ParseValue());
                NextSignificant();
                char c = *lexer_.p;
                if (c == ',') {
                    ++lexer_.p;
                    // The next round must find a value, so a closing bracket right after a comma
                    // is an unexpected token.
                    NextSignificant();
                    continue;
                }
                if (c == ']') break;
                lexer_.UnexpectedToken();
            }
        }
        ++lexer_.p;
        --depth_;
        Node* node = NewNode(Kind::Array, arena_);
        auto count = static_cast<uint32_t>(items_.size() - base);
        if (count) {
            node->array.items = static_cast<Node**>(arena_->Allocate(sizeof(Node*) * count));
            Node* const* source = items_.data() + base;
            // The references move from the stack to the node, so no count changes and the resize
            // below only forgets the pointers. An empty array gets no item block.
            for (uint32_t i = 0; i < count; ++i) node->array.items[i] = source[i];
            node->array.size = node->array.capacity = count;
            items_.resize(base);
        }
        return node;
    }

    // Works like ParseArray, with members_ and fingerprints_ kept at equal length. Nested objects
    // pile up above the pending key and are gone again when StoreMember runs, so that key is once
    // more the last member.
    Node* ParseObject() {
        Enter();
        ++lexer_.p;
        size_t base = members_.size();
        // Stays null until StoreMember finds the object large enough for a hash index.
        std::unique_ptr<KeyIndex> index;
        NextSignificant();
        if (*lexer_.p != '}') {
            for (;;) {
                if (!lexer_.IsQuote(*lexer_.p)) lexer_.UnexpectedToken();
                Text* key = NewText(lexer_.LexString(), arena_);
                // Owned by the stack until the value is there, so an error releases it.
                members_.push_back(Member{key, nullptr});
                fingerprints_.push_back(Fingerprint(key->view()));
                NextSignificant();
                if (*lexer_.p != ':') lexer_.UnexpectedToken();
                ++lexer_.p;
                NextSignificant();
                Node* value = ParseValue();
                StoreMember(base, index, value);
                NextSignificant();
                char c = *lexer_.p;
                if (c == ',') {
                    ++lexer_.p;
                    NextSignificant();
                    continue;
                }
                if (c == '}') break;
                lexer_.UnexpectedToken();
            }
        }
        ++lexer_.p;
        --depth_;
        Node* node = NewNode(Kind::Object, arena_);
        auto count = static_cast<uint32_t>(members_.size() - base);
        if (count) {
            node->object.items = static_cast<Member*>(arena_->Allocate(sizeof(Member) * count));
            std::memcpy(node->object.items, members_.data() + base, sizeof(Member) * count);
            node->object.size = node->object.capacity = count;
            // Listed before release(), so if push_back throws, the unique_ptr still owns the
            // index. Its positions count from base and therefore stay right after the copy into
            // the arena block.
            if (index) arena_->indexes.push_back(index.get());
            node->object.index = index.release();
            members_.resize(base);
            fingerprints_.resize(base);
        }
        return node;
    }

    // The last member on the stack has its key; value joins it, or replaces the value of an
    // earlier member with the same key (which keeps its place).
    void StoreMember(size_t base, std::unique_ptr<KeyIndex>& index, Node* value) {
        // Fetched anew on each call, because parsing the value may have grown the vector and moved
        // its storage.
        Member* members = members_.data() + base;
        auto position = static_cast<uint32_t>(members_.size() - base - 1);
        Text* key = members[position].key;
        int64_t found = -1;
        if (index) {
            found = index->Find(members, key->view());
        } else {
            const uint64_t* prints = fingerprints_.data() + base;
            uint64_t print = prints[position];
            for (uint32_t i = 0; i < position; ++i) {
                if (prints[i] == print && members[i].key->view() == key->view()) {
                    found = i;
                    break;
                }
            }
        }
        if (found >= 0) {
            // For {"a":1,"b":2,"a":3} the first member becomes a:3 and the second a is dropped.
            // The new value is named by the earlier key text, which needs its own reference.
            // Positions do not change, so the index needs no update.
            Member& earlier = members[found];
            value->name = earlier.key;
            Retain(earlier.key);
            Release(earlier.value);
            earlier.value = value;
            members_.pop_back();
            fingerprints_.pop_back();
            Release(key);
            return;
        }
        value->name = key;
        // The key now has two holders, the member and the name of its value, and each needs a
        // reference.
        Retain(key);
        members[position].value = value;
        if (index) {
            // The 64th distinct key builds the index over all members so far; later keys are added
            // one by one.
            index->Insert(members, position);
        } else if (position + 1 >= kLinearKeys) {
            index = std::make_unique<KeyIndex>();
            index->Rebuild(members, position + 1);
        }
    }

    const char* begin_;
    Lexer lexer_;
    Arena* arena_;
    std::vector<Node*> items_;
    std::vector<Member> members_;
    std::vector<uint64_t> fingerprints_;  // beside members_
    int depth_ = 0;
};

}  // namespace

// Other exceptions, such as std::bad_alloc, pass through unchanged. The builder lives outside the
// try block so that the handler can still ask for its offset.
Node* BuildTree(std::string_view json) {
    TreeBuilder builder(json);
    try {
        return builder.Build();
    } catch (const JsonException& error) {
        // Positions are counted only on failure: reading stays one pass over the text.
        const std::string_view before = json.substr(0, std::min(builder.Offset(), json.size()));
        const size_t lineStart = before.rfind('\n') + 1;  // npos + 1 is 0: the first line
        int line = 1;
        for (char c : before) line += c == '\n';
        int column = 1;
        for (size_t i = lineStart; i < before.size(); ++i) {
            column += (static_cast<unsigned char>(before[i]) & 0xC0) != 0x80;
        }
        throw JsonParseException(error.what(), line, column);
    }
}

}  // namespace json::detail
