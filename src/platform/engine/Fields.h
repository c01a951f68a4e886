// Serialized fields: how a component tells a template loader (or any other visitor) which of
// its members a template may set. A component overrides DeclareFields and names each member:
//
//   void Blinker::DeclareFields(FieldVisitor& f) {
//       f.Field("period", period_);                 // JSON number
//       f.Field("label", label_);                   // JSON string
//       f.Field("tint", tint_);                     // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] 0..1
//       f.Field("offset", offset_);                 // [x, y]
//       f.NodeField("target", target_);             // path of a node in the same template
//       f.ComponentField("icon", icon_);            // node path; that node's component of the type
//       f.EnumField("mode", mode_, {{"Once", Mode::Once}, {"Loop", Mode::Loop}});
//   }
//
// Fields absent from a template keep their values. A field of the wrong JSON type or a path
// that names no node is reported by the loader with the template and node path.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/DrawList.h"

namespace platform {

class Node;

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, Vec2& value) = 0;
    virtual void Field(std::string_view name, std::vector<int>& value) = 0;
    virtual void Field(std::string_view name, std::vector<float>& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;

    // A node of the same template by path from the template's root ("" is the root itself).
    virtual void NodeField(std::string_view name, Ref<Node>& value) = 0;
    virtual void NodeListField(std::string_view name, std::vector<Ref<Node>>& value) = 0;

    // A component found on the node at a path; `assign` returns false when that node has no
    // component of the wanted type, and `typeName` names the type in the report.
    virtual void ComponentNodeField(std::string_view name, std::string_view typeName,
                                    const std::function<bool(Node*)>& assign) = 0;

    // An enumeration written as the name of its value.
    virtual void EnumNameField(std::string_view name, int& value,
                               const std::vector<std::pair<std::string_view, int>>& names) = 0;

    template <class T>
    void ComponentField(std::string_view name, Ref<T>& value);

    template <class E>
    void EnumField(std::string_view name, E& value,
                   std::initializer_list<std::pair<std::string_view, E>> names) {
        std::vector<std::pair<std::string_view, int>> table;
        for (const auto& [text, item] : names) {
            table.emplace_back(text, static_cast<int>(item));
        }
        int raw = static_cast<int>(value);
        EnumNameField(name, raw, table);
        value = static_cast<E>(raw);
    }
};

}  // namespace platform
