#pragma once
// Building a tree from text and printing a tree as text, without going through the streaming
// reader and writer (which give the same tokens and the same text, one call at a time).

#include <string_view>

#include "json/detail/Node.h"
#include "json/detail/OutBuffer.h"

namespace json::detail {

// Deepest nesting of arrays and objects the tree builder accepts; the tree is walked
// recursively, so deeper input is refused instead of exhausting the stack.
inline constexpr int kMaxParseDepth = 1000;

// The tree of the first value of the text (one reference), or null for a blank text.
Node* BuildTree(std::string_view json);

// How 32-bit floats are printed: the writer's 7 significant digits, or the shortest text that
// reads back as the same float.
enum class FloatText { General, RoundTrip };

void PrintCompact(OutBuffer& out, const Node* node, FloatText floats = FloatText::General);
// The writer's pretty form with IndentValue 1; node must be an object or an array.
void PrintPretty(OutBuffer& out, const Node* node);

}  // namespace json::detail
