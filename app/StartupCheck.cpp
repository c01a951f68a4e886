/*
 * Tries out, before the game opens, the assets its first screen needs: the default font, the
 * templates with everything they include, and the text tables of the start-up language. It uses
 * the engine's own asset loader, so a file is found here the way the game finds it. Problems are
 * gathered into one list and not thrown, so a single run can name several. Only a missing assets
 * folder ends the check early.
 */
#include "StartupCheck.h"

#include <filesystem>
#include <memory>
#include <set>

#include "menus/mainmenu/Main_Board.h"
#include "menus/mainmenu/MenuComponents.h"
#include "menus/testboard/MainBoard.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "text/LString.h"
#include "text/Localization.h"

namespace {

namespace fs = std::filesystem;

// The loader's own line for a failed load: it names the file, and where a JSON error is.
std::string LoadProblem(platform::Assets& assets, const std::string& path) {
    // The fallback keeps a failed load from being reported as an empty line.
    const std::string logged = assets.ProblemWith(path);
    return logged.empty() ? "asset " + path + " did not load" : logged;
}

// Every "template" a node description includes, at any depth of its children.
void IncludedTemplates(const json::JToken& node, std::vector<std::string>& out) {
    // Collects names only and opens no other file; following them is left to Check::Template. A
    // child that is not an object is passed over without a report.
    if (!node.IsObject()) return;
    if (node["template"].IsString()) out.push_back(node["template"].AsString());
    if (!node["children"].IsArray()) return;
    for (const json::JToken& child : node["children"].AsArray()) IncludedTemplates(child, out);
}

// Each step adds to the same problem list, and seen_ is shared by all Template calls, so templates
// common to two screens are checked once. The engine is held by reference and must outlive the
// check.
class Check {
  public:
    explicit Check(platform::Engine& engine) : engine_(engine), assets_(engine.GetAssets()) {}

    bool AssetsFolder() {
        const std::string& root = assets_.Root();
        // With an error_code these calls do not throw; a path that cannot be examined is reported
        // as not existing.
        std::error_code error;
        if (!fs::exists(root, error)) {
            problems_.push_back("the assets folder " + root + " does not exist");
        } else if (!fs::is_directory(root, error)) {
            problems_.push_back("the assets folder " + root + " is not a folder");
        }
        // Tests the whole list, so the answer is about the folder only while this is the first
        // step to run.
        return problems_.empty();
    }

    void Font() {
        // A default style names the default font, and that is the one font checked.
        const platform::TextStyle style;
        const std::shared_ptr<const platform::FontAsset> font = assets_.LoadFont(style.font);
        if (!font) {
            problems_.push_back(LoadProblem(assets_, style.font));
            return;
        }
        // Measuring a letter opens the face the way drawing does: a file that is there but is
        // no font measures nothing.
        platform::TextSystem* text = engine_.GetTextSystem();
        // Without a text system only the loading of the font is checked. The negated comparison
        // also catches a width that is not a number.
        if (text != nullptr && !(text->Measure("A", style).x > 0)) {
            problems_.push_back("font " + style.font + ": " + font->file +
                                " cannot be read as a font");
        }
    }

    // The template and those it includes, each looked at once (a cycle ends there).
    void Template(const std::string& path) {
        // The path is noted before it is loaded, so when A includes B and B includes A, the second
        // visit to A returns here. A broken template included twice is reported once.
        if (!seen_.insert(path).second) return;
        const std::shared_ptr<const json::JToken> doc = assets_.LoadJson(path);
        if (!doc) {
            problems_.push_back(LoadProblem(assets_, path));
            return;
        }
        if (!doc->IsObject()) {
            problems_.push_back("template " + path + ": " + assets_.FindFile(path, {".json"}) +
                                " holds no node object");
            return;
        }
        std::vector<std::string> included;
        IncludedTemplates(*doc, included);
        for (const std::string& other : included) Template(other);
    }

    void TextTables() {
        const auto folder =
            text::Localization::LanguagePath().find(text::Localization::StartupLanguage());
        // A language without an entry gets no prefix. Prefix and name are joined as they are, so
        // the prefix has to bring its own slash.
        const std::string prefix =
            folder == text::Localization::LanguagePath().end() ? "" : folder->second;
        for (std::string_view name : text::LString::kTables) {
            const std::string path = prefix + std::string(name);
            const std::shared_ptr<const json::JToken> table = assets_.LoadJson(path);
            if (!table) {
                problems_.push_back(LoadProblem(assets_, path));
            } else if (!table->IsObject()) {
                problems_.push_back("text table " + path + ": " +
                                    assets_.FindFile(path, {".json"}) + " holds no JSON object");
            }
        }
    }

    // Moves the list out and leaves the check without its findings, so it belongs at the very end.
    std::vector<std::string> Problems() { return std::move(problems_); }

  private:
    platform::Engine& engine_;
    platform::Assets& assets_;
    std::set<std::string> seen_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> StartupProblems(platform::Engine& engine, const std::string& screen,
                                         bool testBoard) {
    Check check(engine);
    // Without the folder every file below would be reported again.
    if (!check.AssetsFolder()) return check.Problems();
    check.Font();
    if (screen.empty()) {
        // The scene opens its menu from code and not by a template include, so following the
        // scene's includes would not reach that screen; it is checked by name.
        check.Template(menus::kMenuScene);
        check.Template(testBoard ? menus::MainBoard::kScreen : menus::Main_Board::kScreen);
    } else {
        check.Template(screen);
    }
    check.TextTables();
    return check.Problems();
}
