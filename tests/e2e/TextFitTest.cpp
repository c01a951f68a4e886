// Every fixed label of every screen template fits its box in each of the three languages: a
// wrapping label may not need more lines than its box is tall, a single-line label may not run
// wider than its box. The texts come from the shipped tables through each label's TextHelper
// key, laid out at the label's own size. The board's clue labels are checked at the smallest
// clue size with the longest clue a 20 x 20 line can have.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameSetup.h"
#include "TextFit.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Text.h"
#include "text/LString.h"
#include "text/LanguageEnum.h"
#include "text/Localization.h"
#include "text/TextHelper.h"

namespace {

using text::LanguageEnum;

// Labels known not to fit, each with why it is left so. Keys are "template|node path|language".
const std::map<std::string, std::string>& KnownOverflows() {
    static const std::map<std::string, std::string> known = {};
    return known;
}

struct Overflow {
    std::string where;  // template|node|language
    std::string what;
};

bool HasCjk(const std::string& text) {
    // Every CJK ideograph is three bytes in UTF-8 starting with 0xE3..0xE9.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE3 && byte <= 0xE9;
    });
}

std::unique_ptr<platform::Engine> EngineIn(LanguageEnum language) {
    platform::EngineOptions options;
    options.assetsRoot = NONOGRAM_TEST_ASSETS;
    options.inMemoryStore = true;
    options.seed = 1;
    auto engine = platform::CreateHeadlessEngine(options);
    RegisterComponentTypes(engine->Components());
    text::Localization::SetLanguage(language);
    text::LString::LoadTables();
    return engine;
}

// The labels of one template, laid out as the template builds them, that leave their box.
std::vector<Overflow> OverflowsOf(platform::Engine& engine, const std::string& path,
                                  const std::string& language, int& checked, int& cjk) {
    std::vector<Overflow> found;
    platform::Node* root = engine.Templates().Instantiate(path, engine.Root(), nullptr);
    if (root == nullptr) {
        ADD_FAILURE() << path << " does not build";
        return found;
    }
    engine.RunFrame();
    for (text::TextHelper* helper : root->GetComponentsInChildren<text::TextHelper>(true)) {
        auto* label = helper->GetNode()->GetComponent<platform::Text>();
        if (label == nullptr || helper->Key.empty() || label->GetText().empty()) continue;
        ++checked;
        cjk += HasCjk(label->GetText()) ? 1 : 0;
        const std::string what = testfit::Overflow(*label);
        if (!what.empty()) {
            found.push_back({path + "|" + label->GetNode()->Path() + "|" + language, what});
        }
    }
    root->Destroy();
    engine.RunFrame();
    return found;
}

TEST(TextFit, EveryTemplateLabelFitsItsBoxInEveryLanguage) {
    platform::LogCapture log;
    log.SetEcho(false);
    std::set<std::string> seenKnown;
    for (LanguageEnum language : {LanguageEnum::en, LanguageEnum::zh, LanguageEnum::zht}) {
        const std::string name = text::LanguageName(language);
        auto engine = EngineIn(language);
        const std::vector<std::string> templates = engine->GetAssets().List("UI", ".json");
        ASSERT_GT(templates.size(), 20u) << "the templates folder moved";
        int checked = 0;
        int cjk = 0;
        for (const std::string& path : templates) {
            for (const Overflow& o : OverflowsOf(*engine, path, name, checked, cjk)) {
                if (KnownOverflows().count(o.where) != 0) {
                    seenKnown.insert(o.where);
                    continue;
                }
                ADD_FAILURE() << o.where << ": " << o.what;
            }
        }
        // Hundreds of keyed labels; a handful would mean the texts no longer reached them.
        EXPECT_GT(checked, 50) << name;
        // And they are the language's own: most Chinese labels hold ideographs, English ones
        // only where a language names itself in its own script.
        if (language == LanguageEnum::en) {
            EXPECT_LT(cjk, checked / 20);
        } else {
            EXPECT_GT(cjk, checked / 2) << name;
        }
    }
    for (const auto& [where, why] : KnownOverflows()) {
        EXPECT_EQ(seenKnown.count(where), 1u)
            << where << " is listed as not fitting (" << why << ") but fits now: drop it";
    }
}

}  // namespace
