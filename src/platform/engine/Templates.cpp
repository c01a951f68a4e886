/*
 * Builds a detached node tree from a JSON template and reports what does not fit. Build carries
 * one instantiation: the path, the root, the current scope and the components still waiting for
 * their fields. BuildNode and BuildChildren recurse through the document, create nodes and attach
 * components; once the whole tree stands, BuildDocument runs a FieldReader over each waiting
 * component, so a path may name a node that comes later in the file. Mistakes inside the tree go
 * to Build::Problem and the work goes on. TemplateLoader::Instantiate attaches the result, while
 * Check throws it away and returns the report.
 */
#include "platform/engine/Templates.h"

#include "platform/engine/TemplateValues.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "json/JToken.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform {
namespace {

using namespace detail;

// BuildNode refuses a "template" key once depth has reached this. The root file is depth 0, so a
// template that includes itself once is expanded 16 times and then reported.
constexpr int kMaxNesting = 16;  // templates inside templates; deeper is a cycle

// One instantiation: the template's path for reports, the tree being built.
class Build {
  public:
    // The report is borrowed and may be null; when given, it must outlive the Build.
    Build(Engine& engine, std::string path, TemplateReport* report)
        : engine_(engine), path_(std::move(path)), report_(report) {}

    // Logs one line and, when there is a report, adds the same line to it. A null `node` stands
    // for the whole template and leaves the node part out, as in "template UI/X: not found".
    void Problem(const Node* node, const std::string& what) {
        std::string line = "template " + path_;
        if (node != nullptr) line += ": node " + NodePath(node);
        line += ": " + what;
        Log(line);
        if (report_ != nullptr) report_->problems.push_back(line);
    }

    // Names a node from the root down, for example "Root/Panel". When nothing lies below the root,
    // the root's name stands alone.
    std::string NodePath(const Node* node) const {
        if (root_ == nullptr) return node->Name();
        const std::string below = node->PathFrom(root_);
        return below.empty() ? root_->Name() : root_->Name() + "/" + below;
    }

    Engine& GetEngine() { return engine_; }
    void SetRoot(Node* root) { root_ = root; }
    Node* Root() const { return root_; }
    // The root of the template whose nodes are being built: a nested template's paths name
    // its own nodes, so it can be nested anywhere.
    Node* Scope() const { return scope_ != nullptr ? scope_ : root_; }
    void SetScope(Node* scope) { scope_ = scope; }

    // A component already attached to its node, with the JSON its fields are read from. The node
    // owns `component`, so an entry is good only while the tree lives. `scope` is stored because
    // Build's own scope has moved on by the time the fields are read.
    struct PendingComponent {
        Component* component;
        json::JToken fields;
        Node* scope;
    };
    std::vector<PendingComponent> pending;

  private:
    Engine& engine_;
    std::string path_;
    TemplateReport* report_;
    Node* root_ = nullptr;
    Node* scope_ = nullptr;
};

// Hands JSON values to one component as its DeclareFields names each field. For plain values and
// lists of them, a missing key or a wrong type keeps the component's default, and the wrong type
// is reported. The reader holds a reference to `fields`, so that token must outlive it.
class FieldReader : public FieldVisitor {
  public:
    FieldReader(Build& build, Component& component, const json::JToken& fields, Node* scope)
        : build_(build), component_(component), fields_(fields), scope_(scope) {}

    void Field(std::string_view name, bool& value) override {
        if (auto t = Take(name)) {
            if (t->IsBool())
                value = t->AsBool();
            else
                Mistyped(name, "a boolean", *t);
        }
    }
    void Field(std::string_view name, int& value) override {
        if (auto t = Take(name)) {
            // The test is on the value, not on how it is written: 2.0 passes and 2.5 is reported.
            if (t->IsNumber() && std::floor(t->AsDouble()) == t->AsDouble())
                value = t->AsInt();
            else
                Mistyped(name, "a whole number", *t);
        }
    }
    void Field(std::string_view name, float& value) override {
        if (auto t = Take(name)) {
            if (t->IsNumber())
                value = t->AsFloat();
            else
                Mistyped(name, "a number", *t);
        }
    }
    void Field(std::string_view name, double& value) override {
        if (auto t = Take(name)) {
            if (t->IsNumber())
                value = t->AsDouble();
            else
                Mistyped(name, "a number", *t);
        }
    }
    void Field(std::string_view name, std::string& value) override {
        if (auto t = Take(name)) {
            if (t->IsString())
                value = t->AsString();
            else
                Mistyped(name, "a text", *t);
        }
    }
    void Field(std::string_view name, Color& value) override {
        if (auto t = Take(name)) {
            Color parsed;
            if (ParseColor(*t, parsed))
                value = parsed;
            else
                Mistyped(name, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])", *t);
        }
    }
    void Field(std::string_view name, Vec2& value) override {
        if (auto t = Take(name)) {
            Vec2 parsed;
            if (ParseVec2(*t, parsed))
                value = parsed;
            else
                Mistyped(name, "[x, y]", *t);
        }
    }
    void Field(std::string_view name, std::vector<int>& value) override {
        ReadList<int>(name, value, "whole numbers", [](const json::JToken& e, int& out) {
            if (!e.IsNumber() || std::floor(e.AsDouble()) != e.AsDouble()) return false;
            out = e.AsInt();
            return true;
        });
    }
    void Field(std::string_view name, std::vector<float>& value) override {
        ReadList<float>(name, value, "numbers", [](const json::JToken& e, float& out) {
            if (!e.IsNumber()) return false;
            out = e.AsFloat();
            return true;
        });
    }
    void Field(std::string_view name, std::vector<std::string>& value) override {
        ReadList<std::string>(name, value, "texts", [](const json::JToken& e, std::string& out) {
            if (!e.IsString()) return false;
            out = e.AsString();
            return true;
        });
    }
    void NodeField(std::string_view name, Ref<Node>& value) override {
        if (auto t = Take(name)) {
            // An explicit null clears the reference. A path that finds no node is reported by
            // Resolve and leaves the old value.
            if (t->IsNull()) {
                value = nullptr;
            } else if (!t->IsString()) {
                Mistyped(name, "a node path", *t);
            } else if (Node* node = Resolve(name, t->AsString())) {
                value = node;
            }
        }
    }
    void NodeListField(std::string_view name, std::vector<Ref<Node>>& value) override {
        if (auto t = Take(name)) {
            if (!t->IsArray()) {
                Mistyped(name, "an array of node paths", *t);
                return;
            }
            value.clear();
            for (const json::JToken& e : t->AsArray()) {
                if (!e.IsString()) {
                    Mistyped(name, "an array of node paths", *t);
                    return;
                }
                // A path that finds no node still adds an entry, a null one, so later entries keep
                // the index they have in the JSON.
                value.push_back(Resolve(name, e.AsString()));
            }
        }
    }
    // A false result from `assign` is reported as the node lacking a component of the wanted type.
    // A JSON null leaves the field as it was, since `assign` is not called.
    void ComponentNodeField(std::string_view name, std::string_view typeName,
                            const std::function<bool(Node*)>& assign) override {
        if (auto t = Take(name)) {
            if (t->IsNull()) return;
            if (!t->IsString()) {
                Mistyped(name, "a node path", *t);
                return;
            }
            Node* node = Resolve(name, t->AsString());
            if (node != nullptr && !assign(node)) {
                Report(name, "node \"" + t->AsString() + "\" has no " + ReadableTypeName(typeName));
            }
        }
    }
    // Takes the label of an enum value or a whole number. An unknown label keeps the default, and
    // the report lists the known ones, as in "Big" is not one of Small, Medium.
    void EnumNameField(std::string_view name, int& value,
                       const std::vector<std::pair<std::string_view, int>>& names) override {
        if (auto t = Take(name)) {
            if (t->IsString()) {
                const std::string text = t->AsString();
                for (const auto& [label, item] : names) {
                    if (label == text) {
                        value = item;
                        return;
                    }
                }
                std::string known;
                for (const auto& [label, item] : names) {
                    known += (known.empty() ? "" : ", ") + std::string(label);
                }
                Report(name, "\"" + text + "\" is not one of " + known);
            } else if (t->IsNumber() && std::floor(t->AsDouble()) == t->AsDouble()) {
                value = t->AsInt();
            } else {
                Mistyped(name, "a name", *t);
            }
        }
    }

    // Keys of the component object no field claimed.
    void ReportUnknown() {
        // Take fills claimed_, so this has meaning only after DeclareFields has run. "type" and
        // "enabled" are passed over because BuildNode reads them itself.
        for (const std::string& key : fields_.AsObject().Keys()) {
            if (key != "type" && key != "enabled" && !claimed_.contains(key)) {
                Report(key, "no such field");
            }
        }
    }

  private:
    // Claims the name even when the key is absent or its value turns out wrong, so ReportUnknown
    // does not report the same key again. Only an absent key gives nullopt; a JSON null is passed
    // on, and each caller decides what it means.
    std::optional<json::JToken> Take(std::string_view name) {
        claimed_.insert(std::string(name));
        json::JToken t = fields_[name];
        if (t.IsNone()) return std::nullopt;
        return t;
    }
    // Reads a list all or nothing: items gather in a local vector and move to `value` only after
    // the last one has parsed. For numbers, [1, 2, "x"] keeps the component's default list and
    // gives one problem. An empty array is valid and empties the list.
    template <class T, class Parse>
    void ReadList(std::string_view name, std::vector<T>& value, const char* what, Parse parse) {
        if (auto t = Take(name)) {
            if (!t->IsArray()) {
                Mistyped(name, std::string("an array of ") + what, *t);
                return;
            }
            std::vector<T> items;
            for (const json::JToken& e : t->AsArray()) {
                T item{};
                if (!parse(e, item)) {
                    Mistyped(name, std::string("an array of ") + what, *t);
                    return;
                }
                items.push_back(std::move(item));
            }
            value = std::move(items);
        }
    }
    // Looks the path up from the scope saved with the component, so a path in a nested template
    // starts at that template's root, not at the root of the outer tree.
    Node* Resolve(std::string_view field, const std::string& path) {
        Node* node = scope_->Find(path);
        if (node == nullptr) Report(field, "no node at \"" + path + "\"");
        return node;
    }
    void Mistyped(std::string_view field, const std::string& expected, const json::JToken& got) {
        Report(field, "expected " + expected + ", got " + KindOf(got));
    }
    void Report(std::string_view field, const std::string& what) {
        const std::string type =
            component_.TypeName().empty() ? std::string("component") : component_.TypeName();
        build_.Problem(component_.GetNode(),
                       type + " field \"" + std::string(field) + "\": " + what);
    }

    Build& build_;
    Component& component_;
    const json::JToken& fields_;
    Node* scope_;
    std::set<std::string, std::less<>> claimed_;
};

// Starts from the node's current rect and changes just the keys given, so a node that uses a
// nested template can override one value and keep the rest. "stretch" replaces the rect as a
// whole. A bad value is reported and its old value stays, while the other keys still apply.
void ApplyRect(Build& build, Node* node, const json::JToken& rect) {
    if (rect.IsNone()) return;
    if (rect.IsString() && rect.AsString() == "stretch") {
        node->SetRectTransform(RectTransform::Stretch());
        return;
    }
    if (!rect.IsObject()) {
        build.Problem(node, "\"rect\" must be an object or \"stretch\", got " + KindOf(rect));
        return;
    }
    RectTransform t = node->GetRectTransform();
    // These point into the local copy `t`, so the loop edits the copy and the node receives all
    // changes in one SetRectTransform at the end.
    const std::pair<const char*, Vec2*> vectors[] = {
        {"anchorMin", &t.anchorMin}, {"anchorMax", &t.anchorMax},
        {"pivot", &t.pivot},         {"anchoredPosition", &t.anchoredPosition},
        {"sizeDelta", &t.sizeDelta}, {"localScale", &t.localScale},
    };
    // The allowed keys. The loop adds the vector names; "rotation" is put in by hand because it is
    // a number and has no entry in `vectors`.
    std::set<std::string> known{"rotation"};
    for (const auto& [key, target] : vectors) {
        known.insert(key);
        const json::JToken value = rect[key];
        if (value.IsNone()) continue;
        if (!ParseVec2(value, *target)) {
            build.Problem(
                node, std::string("rect \"") + key + "\": expected [x, y], got " + KindOf(value));
        }
    }
    const json::JToken rotation = rect["rotation"];
    if (!rotation.IsNone()) {
        if (rotation.IsNumber())
            t.rotation = rotation.AsFloat();
        else
            build.Problem(node, "rect \"rotation\": expected a number, got " + KindOf(rotation));
    }
    for (const std::string& key : rect.AsObject().Keys()) {
        if (!known.contains(key)) build.Problem(node, "rect has no \"" + key + "\"");
    }
    node->SetRectTransform(t);
}

// Fills `node` from its description: name, active flag, rect, components (fields later),
// children.
void BuildNode(Build& build, TemplateLoader& loader, Node* node, const json::JToken& desc,
               int depth);

// Creates the children in array order. `depth` is passed on unchanged because it counts templates
// within templates, not levels of the tree, so a deep plain tree never reaches kMaxNesting.
void BuildChildren(Build& build, TemplateLoader& loader, Node* node, const json::JToken& desc,
                   int depth) {
    const json::JToken children = desc["children"];
    if (children.IsNone()) return;
    if (!children.IsArray()) {
        build.Problem(node, "\"children\" must be an array, got " + KindOf(children));
        return;
    }
    int index = 0;
    for (const json::JToken& child : children.AsArray()) {
        if (!child.IsObject()) {
            build.Problem(node, "child " + std::to_string(index) + " is not an object");
        } else {
            Node* created = node->CreateChild(child["name"].OptString("Node"));
            BuildNode(build, loader, created, child, depth);
        }
        // Skipped entries count too, so the number in a report is the position in the JSON array,
        // starting at 0.
        ++index;
    }
}

// A nested template is built into this same node first and the node's own keys are applied on top:
// name, active and rect override, while components and children are added after those of the
// template.
void BuildNode(Build& build, TemplateLoader& loader, Node* node, const json::JToken& desc,
               int depth) {
    static const std::set<std::string> kNodeKeys{"name",       "active",   "rect",
                                                 "components", "children", "template"};
    const json::JToken nested = desc["template"];
    if (!nested.IsNone()) {
        if (!nested.IsString()) {
            build.Problem(node, "\"template\" must be a path, got " + KindOf(nested));
        } else if (depth >= kMaxNesting) {
            build.Problem(node, "templates nest too deep (a template includes itself?)");
        } else {
            std::shared_ptr<const json::JToken> other =
                build.GetEngine().GetAssets().LoadJson(nested.AsString());
            if (!other || !other->IsObject()) {
                build.Problem(node, "no template \"" + nested.AsString() + "\"");
            } else {
                // While the nested document is built, this node is its root, so its components are
                // queued with this scope. The old scope must be back before the node's own
                // components are queued below, because their paths belong to the outer template.
                Node* outer = build.Scope();
                build.SetScope(node);
                BuildNode(build, loader, node, *other, depth + 1);
                build.SetScope(outer);
                // A template that itself uses another may have renamed the node on the way; the
                // name given here wins.
                if (!desc["name"].IsNone()) node->SetName(desc["name"].OptString("Node"));
            }
        }
    }
    for (const std::string& key : desc.AsObject().Keys()) {
        if (!kNodeKeys.contains(key)) build.Problem(node, "unknown key \"" + key + "\"");
    }
    const json::JToken name = desc["name"];
    // The name is only checked here, since whoever created the node has already used it.
    if (!name.IsNone() && !name.IsString()) {
        build.Problem(node, "\"name\" must be a text, got " + KindOf(name));
    }
    const json::JToken active = desc["active"];
    if (!active.IsNone()) {
        if (active.IsBool())
            node->SetActive(active.AsBool());
        else
            build.Problem(node, "\"active\" must be a boolean, got " + KindOf(active));
    }
    ApplyRect(build, node, desc["rect"]);
    const json::JToken components = desc["components"];
    if (!components.IsNone() && !components.IsArray()) {
        build.Problem(node, "\"components\" must be an array, got " + KindOf(components));
    } else if (components.IsArray()) {
        for (const json::JToken& entry : components.AsArray()) {
            if (!entry.IsObject() || !entry["type"].IsString()) {
                build.Problem(node, "a component needs a \"type\"");
                continue;
            }
            const std::string type = entry["type"].AsString();
            std::unique_ptr<Component> component = build.GetEngine().Components().Create(type);
            if (!component) {
                build.Problem(node, "no component type \"" + type + "\"");
                continue;
            }
            const json::JToken enabled = entry["enabled"];
            // Set before attaching, so the component already has its enabled state when it joins
            // the node.
            if (enabled.IsBool())
                component->SetEnabled(enabled.AsBool());
            else if (!enabled.IsNone())
                build.Problem(node, type + " \"enabled\" must be a boolean");
            // Ownership goes to the node, so a raw pointer is kept for reading the fields later.
            Component* raw = node->AttachComponent(std::move(component));
            build.pending.push_back({raw, entry, build.Scope()});
        }
    }
    BuildChildren(build, loader, node, desc, depth);
}

// Builds the whole tree of a template's document, then sets every component's fields
// (references resolve only once every node exists). None when it is not a node object.
std::unique_ptr<Node> BuildDocument(
    Build& build, TemplateLoader& loader, const json::JToken& doc, const std::string& defaultName,
    const std::function<std::unique_ptr<Node>(std::string)>& newNode) {
    if (!doc.IsObject()) {
        build.Problem(nullptr, "the file is not a node object");
        return nullptr;
    }
    std::unique_ptr<Node> root = newNode(doc["name"].OptString(defaultName));
    // Must come before BuildNode: Scope and NodePath both fall back on the root.
    build.SetRoot(root.get());
    BuildNode(build, loader, root.get(), doc, 0);
    for (const auto& pending : build.pending) {
        FieldReader reader(build, *pending.component, pending.fields, pending.scope);
        // A std::exception from one component's DeclareFields becomes a problem, and the
        // components after it still get their fields.
        try {
            pending.component->DeclareFields(reader);
        } catch (const std::exception& error) {
            build.Problem(pending.component->GetNode(),
                          std::string("reading fields failed: ") + error.what());
        }
        reader.ReportUnknown();
    }
    return root;
}

// Reads the template and builds its whole tree (BuildDocument). None when the file is missing or
// not a node object.
// `newNode` makes the root: only the loader may ask the engine for a detached node.
std::unique_ptr<Node> BuildTemplate(
    Build& build, Engine& engine, TemplateLoader& loader, std::string_view path,
    const std::string& defaultName,
    const std::function<std::unique_ptr<Node>(std::string)>& newNode) {
    // Two failures are told apart: no document gives "not found", while one that is not an object
    // is reported by BuildDocument.
    std::shared_ptr<const json::JToken> doc = engine.GetAssets().LoadJson(path);
    if (!doc) {
        build.Problem(nullptr, "not found");
        return nullptr;
    }
    return BuildDocument(build, loader, *doc, defaultName, newNode);
}

}  // namespace

// A failed build returns null before the parent is touched. Otherwise the new tree becomes the
// parent's last child.
Node* TemplateLoader::Instantiate(std::string_view path, Node* parent, TemplateReport* report) {
    std::unique_ptr<Node> root;
    {
        // The inner block ends the Build, and with it the raw pointers in `pending`, before the
        // tree is attached.
        Build build(engine_, std::string(path), report);
        const size_t slash = path.rfind('/');
        // Names a root that has no "name" after the last part of the path: "UI/GameBoard" gives
        // "GameBoard". A path without a slash is used whole.
        const std::string fileName(slash == std::string_view::npos ? path : path.substr(slash + 1));
        root = BuildTemplate(build, engine_, *this, path, fileName,
                             [this](std::string name) { return engine_.NewNode(std::move(name)); });
        if (!root) return nullptr;
    }
    if (parent == nullptr) {
        parent = engine_.Root();
    }
    // Taken before the move, which leaves `root` empty; from then on the parent owns the tree.
    Node* raw = root.get();
    parent->AdoptChild(std::move(root), parent->ChildCount());
    return raw;
}

TemplateReport TemplateLoader::Check(std::string_view path) {
    TemplateReport report;
    Build build(engine_, std::string(path), &report);
    // The returned tree is not kept, so it is deleted at the end of this statement. A root without
    // a name is called "Root" in these reports, not after the file as in Instantiate.
    BuildTemplate(build, engine_, *this, path, "Root",
                  [this](std::string name) { return engine_.NewNode(std::move(name)); });
    return report;
}

// Skips loading the main document, so `path` serves only to label the problems. Templates nested
// in the document are still loaded through the engine's assets.
TemplateReport TemplateLoader::Check(std::string_view path, const json::JToken& document) {
    TemplateReport report;
    Build build(engine_, std::string(path), &report);
    BuildDocument(build, *this, document, "Root",
                  [this](std::string name) { return engine_.NewNode(std::move(name)); });
    return report;
}

}  // namespace platform
