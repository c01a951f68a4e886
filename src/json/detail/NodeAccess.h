#pragma once
// Helpers shared by the token implementation files.

#include <string_view>

#include "json/JToken.h"
#include "json/detail/Node.h"

namespace json::detail {

inline JType TypeOf(const Node* node) {
    if (!node) return JType::None;
    switch (node->kind) {
        case Kind::None:
            return JType::None;
        case Kind::Null:
            return JType::Null;
        case Kind::Bool:
            return JType::Bool;
        case Kind::Int:
        case Kind::Long:
        case Kind::Float:
        case Kind::Double:
            return JType::Number;
        case Kind::String:
            return JType::String;
        case Kind::Object:
            return JType::Object;
        case Kind::Array:
            return JType::Array;
    }
    return JType::None;
}

inline std::string_view NameOf(const Node* node) {
    return node && node->name ? node->name->view() : std::string_view();
}

[[noreturn]] inline void ThrowInvalid(const Node* node, std::string_view operation) {
    throw JInvalidTypeException::ForOperation(operation, JTypeName(TypeOf(node)), NameOf(node));
}

// A new reference to node wrapped in a handle.
inline JToken Share(Node* node) {
    Retain(node);
    return JToken::AdoptForLibrary(node);
}

// The node to store for a value: a new JNull for an absent one. Returns a new reference.
Node* StorableNode(const JToken& value);

Node* CopyNode(const Node* node);

}  // namespace json::detail
