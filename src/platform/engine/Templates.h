// Templates: JSON files under assets/UI/ that describe a node tree. Instantiating one builds
// the tree detached, sets every component's fields (node references resolve against the
// finished tree), then attaches it under the parent, so Awake already sees its fields.
//
//   Node* board = engine.Templates().Instantiate("UI/GameBoard", engine.Root());
//   TemplateReport report;  engine.Templates().Instantiate("UI/Gallery", parent, &report);
//
// A template file is its root node:
//   {"name": "Dialog", "active": true,
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//             "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "localScale": [1, 1],
//             "rotation": 0},                     // or "rect": "stretch"; absent keys default
//    "components": [{"type": "Image", "enabled": true, "color": "#FFFFFF"},
//                   {"type": "Button", "target": "Panel/Ok"}],      // fields: Fields.h
//    "children": [{"name": "Panel", ...}, {"template": "UI/BlackBg", "name": "Dim"}]}
// A child with "template" is that template's tree (name, active and rect may be overridden).
//
// Problems (unknown component type, unknown or mistyped field, a path naming no node, a
// missing template) are logged as "template UI/X: node Root/Panel: ..." and collected in the
// report; the rest of the tree is still built with defaults.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace json {
class JToken;
}

namespace platform {

class Engine;
class Node;

struct TemplateReport {
    std::vector<std::string> problems;
    bool Ok() const { return problems.empty(); }
};

class TemplateLoader {
  public:
    explicit TemplateLoader(Engine& engine) : engine_(engine) {}

    // The new tree's root under `parent` (the scene root when null), or null when the
    // template is missing or not a node object.
    Node* Instantiate(std::string_view path, Node* parent, TemplateReport* report = nullptr);
    // Builds the template without attaching it (no lifecycle calls), then deletes it: the
    // problems a real instantiation would report.
    TemplateReport Check(std::string_view path);
    // The same for a document read elsewhere (a template as text), reported under `path`.
    TemplateReport Check(std::string_view path, const json::JToken& document);

  private:
    Engine& engine_;
};

}  // namespace platform
