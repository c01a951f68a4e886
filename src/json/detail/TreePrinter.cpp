/*
 * Prints a node tree as JSON text into an OutBuffer, either compact or indented with tabs. Both
 * printers recurse through arrays and objects in stored order and share PutScalar for leaves and
 * PutName for member names. Stack use grows with the nesting of the tree.
 */
#include "json/detail/NumberText.h"
#include "json/detail/Tree.h"

namespace json::detail {

namespace {

// Numbers reserve kMaxNumberText first because the Write functions do no bounds checks, and then
// commit the end they return. floats affects only Kind::Float; doubles have one form.
void PutScalar(OutBuffer& out, const Node* node, FloatText floats) {
    switch (node->kind) {
        case Kind::Bool:
            out.Put(node->b ? std::string_view("true") : std::string_view("false"));
            return;
        case Kind::Int: {
            char* p = out.Reserve(kMaxNumberText);
            out.Commit(WriteInt32(p, node->i));
            return;
        }
        case Kind::Long: {
            char* p = out.Reserve(kMaxNumberText);
            // The flag decides how the stored bits are read: -1 with kUnsignedLong prints as
            // 18446744073709551615.
            out.Commit(node->flags & kUnsignedLong ? WriteUInt64(p, static_cast<uint64_t>(node->l))
                                                   : WriteInt64(p, node->l));
            return;
        }
        case Kind::Float: {
            char* p = out.Reserve(kMaxNumberText);
            out.Commit(floats == FloatText::RoundTrip ? WriteJsonNumberRoundTrip(p, node->f)
                                                      : WriteJsonNumber(p, node->f));
            return;
        }
        case Kind::Double: {
            char* p = out.Reserve(kMaxNumberText);
            out.Commit(WriteJsonNumber(p, node->d));
            return;
        }
        case Kind::String:
            // A string node without text prints null, which is not the same as an empty string.
            if (node->text) {
                PutQuoted(out, node->text->view());
            } else {
                out.Put("null");
            }
            return;
        default:
            out.Put("null");
            return;
    }
}

// A value without a name gets the empty name "", so the output still has a key before the colon.
void PutName(OutBuffer& out, const Node* value) {
    // Members print the name of their token, which is the key unless the token was stored
    // under another key since.
    PutQuoted(out, value->name ? value->name->view() : std::string_view());
}

// Starts a new line; the extra reserved byte is for the line break.
void PutTabs(OutBuffer& out, int count) {
    char* p = out.Reserve(static_cast<size_t>(count) + 1);
    *p++ = '\n';
    for (int i = 0; i < count; ++i) *p++ = '\t';
    out.Commit(p);
}

}  // namespace

void PrintCompact(OutBuffer& out, const Node* node, FloatText floats) {
    if (node->kind == Kind::Array) {
        out.Put('[');
        for (uint32_t i = 0; i < node->array.size; ++i) {
            // Writing the comma before each item but the first leaves none at the end, and an
            // empty array prints as [].
            if (i) out.Put(',');
            PrintCompact(out, node->array.items[i], floats);
        }
        out.Put(']');
    } else if (node->kind == Kind::Object) {
        out.Put('{');
        for (uint32_t i = 0; i < node->object.size; ++i) {
            if (i) out.Put(',');
            const Node* value = node->object.items[i].value;
            PutName(out, value);
            out.Put(':');
            PrintCompact(out, value, floats);
        }
        out.Put('}');
    } else {
        PutScalar(out, node, floats);
    }
}

namespace {

// level is the indentation of the closing bracket, and children sit one tab deeper. [1] at level 0
// prints as a bracket, a line break, a tab and 1, a line break and a bracket.
void PrintPrettyAt(OutBuffer& out, const Node* node, int level) {
    if (node->kind == Kind::Array) {
        out.Put('[');
        for (uint32_t i = 0; i < node->array.size; ++i) {
            if (i) out.Put(',');
            PutTabs(out, level + 1);
            PrintPrettyAt(out, node->array.items[i], level + 1);
        }
        // Also runs without items, so an empty array prints its brackets on two lines.
        PutTabs(out, level);
        out.Put(']');
    } else if (node->kind == Kind::Object) {
        out.Put('{');
        for (uint32_t i = 0; i < node->object.size; ++i) {
            if (i) out.Put(',');
            PutTabs(out, level + 1);
            const Node* value = node->object.items[i].value;
            PutName(out, value);
            out.Put(": ");
            PrintPrettyAt(out, value, level + 1);
        }
        PutTabs(out, level);
        out.Put('}');
    } else {
        // The pretty form has no choice of float text and uses 7 significant digits.
        PutScalar(out, node, FloatText::General);
    }
}

}  // namespace

// Adds no line break after the last bracket.
void PrintPretty(OutBuffer& out, const Node* node) {
    PrintPrettyAt(out, node, 0);
}

}  // namespace json::detail
