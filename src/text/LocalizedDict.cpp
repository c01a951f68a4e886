/*
 * Merges JSON text tables into one map of keys to texts and looks texts up in it. Load fetches a
 * table for the current language and passes it to LoadText; entries accumulate over several loads
 * until UnLoad. A table that is absent or malformed is logged and skipped, and a failed lookup
 * shows the key itself.
 */
#include "text/LocalizedDict.h"

#include <memory>

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/modules/EngineState.h"
#include "json/JToken.h"
#include "text/LResources.h"
#include "text/Localization.h"
#include "text/LocalizedUtil.h"

namespace text {

LocalizedDict& LocalizedDict::Ins() {
    return foundation::EngineState<LocalizedDict>::Require("LocalizedDict");
}

void LocalizedDict::Load(std::string_view dictionaryPath) {
    const std::shared_ptr<const std::string> text = LResources::Load(dictionaryPath);
    if (!text) {
        const std::string localized = Localization::ConvertAssetPath(dictionaryPath);
        foundation::Log("没有找到当前语言对应的资源" + localized +
                        " (the current language has no text table " + localized + ")");
        return;
    }
    // The path passed here only labels log messages.
    LoadText(*text, Localization::ConvertAssetPath(dictionaryPath));
}

void LocalizedDict::LoadText(std::string_view text, std::string_view source) {
    json::JToken table;
    try {
        // Parsing finishes before the first entry is merged, so a malformed table leaves earlier
        // entries untouched.
        table = json::JToken::Parse(text);
    } catch (const std::exception& error) {
        foundation::Log("text table " + std::string(source) + ": not JSON: " + error.what());
        return;
    }
    if (!table.IsObject()) {
        foundation::Log("text table " + std::string(source) + ": not a JSON object");
        return;
    }
    for (const json::JToken& member : table.AsObject()) {
        const std::string key = member.Name();
        // Numbers and the like read as their plain text; a null or nested value has no text.
        const std::string value = member.IsValue() ? member.ToString() : std::string();
        // try_emplace keeps an existing value, so a duplicate is overwritten below and the last
        // one wins. If "a" is "x" and a later table has null for it, the text becomes empty and
        // Localized returns "a".
        auto [entry, added] = dict_.try_emplace(key, value);
        if (!added) {
            foundation::Log(foundation::Format("发现重复的key{0},将替换该key对应的值", key));
            entry->second = value;
        }
    }
}

void LocalizedDict::UnLoad() {
    dict_.clear();
}

std::string LocalizedDict::Localized(std::string_view key,
                                     const std::vector<std::string>& args) const {
    const auto found = dict_.find(key);
    if (found != dict_.end() && !found->second.empty()) {
        std::string text = found->second;
        // Without arguments the template is not formatted, so a placeholder such as {0} stays in
        // the text.
        if (!args.empty()) {
            try {
                text = foundation::FormatTemplate(found->second, args);
            } catch (const std::exception&) {
                // A placeholder number too large to read: the text is shown as it is stored.
                foundation::Log("text of " + std::string(key) + ": placeholder out of range");
            }
        }
        // This runs after formatting, so it acts on the inserted arguments too.
        return LocalizedUtil::RecoverNewLine(text);
    }
    foundation::Log("没有找到相应的本地化字符串:" + std::string(key) + " (no text for the key " +
                    std::string(key) + " in the current language's tables)");
    return std::string(key);
}

}  // namespace text
