#include "text/Localization.h"

#include <memory>

#include "foundation/core/Log.h"
#include "foundation/modules/EngineState.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "text/CultureInfo.h"
#include "text/DeviceLanguage.h"

namespace text {

namespace {

// The language of the run and who hears of its changes belong to the live engine: a new
// engine speaks no language until it is given one.
struct LanguageState {
    LanguageEnum language = LanguageEnum::unkonwn;
    foundation::MulticastDelegate<LanguageEnum, LanguageEnum> listeners;
};

LanguageEnum CurrentLanguage() {
    const LanguageState* state = foundation::EngineState<LanguageState>::Find();
    return state != nullptr ? state->language : LanguageEnum::unkonwn;
}

std::string_view Trimmed(std::string_view text) {
    // A UTF-8 byte order mark and the line end an editor adds are not part of the name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The packaged language file's language, or none when there is no file (or no engine to read
// it with) or it names no language.
std::optional<LanguageEnum> PackagedLanguage() {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) return std::nullopt;
    platform::Assets& assets = engine->GetAssets();
    const std::string file(Localization::kLanguageFile);
    if (assets.FindFile(file, {""}).empty()) return std::nullopt;
    const std::shared_ptr<const std::string> text = assets.LoadText(file);
    if (!text) return std::nullopt;
    const std::string_view name = Trimmed(*text);
    const std::optional<LanguageEnum> language = ParseLanguageName(name);
    if (!language) {
        // A build that ships a wrong name still starts, in the device's language.
        foundation::Log("language.txt names no language: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    foundation::Log("使用StreamingAsset中的语言:" + std::string(name) + " => " +
                    LanguageName(*language));
    return language;
}

}  // namespace

const std::map<LanguageEnum, std::string>& Localization::LanguagePath() {
    static const std::map<LanguageEnum, std::string> paths = [] {
        std::map<LanguageEnum, std::string> table;
        for (LanguageEnum language : AllLanguages()) table[language] = LanguageFolder(language);
        return table;
    }();
    return paths;
}

const std::map<LanguageEnum, std::string>& Localization::CultureInfos() {
    static const std::map<LanguageEnum, std::string> cultures = [] {
        std::map<LanguageEnum, std::string> table;
        for (LanguageEnum language : AllLanguages()) {
            if (auto culture = LanguageCulture(language)) table[language] = *culture;
        }
        return table;
    }();
    return cultures;
}

LanguageEnum Localization::Language() {
    return CurrentLanguage();
}

std::string Localization::CurrentLanguageName() {
    if (CurrentLanguage() != LanguageEnum::unkonwn) return LanguageName(CurrentLanguage());
    return foundation::EncryptedPrefs::GetString(kLanguagePreference, std::string_view{});
}

void Localization::SetLanguage(LanguageEnum lang) {
    foundation::Log("设置语言:" + LanguageName(lang));
    LanguageState& state = foundation::EngineState<LanguageState>::Require("Localization");
    const LanguageEnum old = state.language;
    state.language = lang;
    const auto culture = CultureInfos().find(lang);
    CultureInfo::SetCurrentCulture(
        CultureInfo::ForName(culture != CultureInfos().end() ? culture->second : "en-US"));
    if (OnLanguageChanged()) OnLanguageChanged()(old, lang);
}

std::string Localization::CurrentPath() {
    const auto path = LanguagePath().find(CurrentLanguage());
    return path != LanguagePath().end() ? path->second : "";
}

std::string Localization::ConvertAssetPath(std::string_view path) {
    return CurrentPath() + std::string(path);
}

LanguageEnum Localization::SystemLang() {
    if (const std::optional<LanguageEnum> packaged = PackagedLanguage()) return *packaged;
    const std::string device = DeviceLanguageName();
    const LanguageEnum language = LanguageOfDevice(device);
    foundation::Log("没有找到StreamingAsset中的语言,使用系统语言:" + device + " => " +
                    LanguageName(language));
    return language;
}

LanguageEnum Localization::StartupLanguage() {
    const std::string stored =
        foundation::EncryptedPrefs::GetString(kLanguagePreference, std::string_view{});
    // "unkonwn" has no texts of its own, so a stored "unkonwn" is no choice.
    const std::optional<LanguageEnum> chosen = ParseLanguageNameIgnoringCase(stored);
    if (chosen && *chosen != LanguageEnum::unkonwn) return *chosen;
    const LanguageEnum system = SystemLang();
    if (system == LanguageEnum::zh || system == LanguageEnum::zht || system == LanguageEnum::en) {
        return system;
    }
    return LanguageEnum::en;
}

void Localization::StoreLanguage(LanguageEnum lang) {
    foundation::EncryptedPrefs::SetString(kLanguagePreference, LanguageName(lang));
}

foundation::MulticastDelegate<LanguageEnum, LanguageEnum>& Localization::OnLanguageChanged() {
    return foundation::EngineState<LanguageState>::Require("Localization").listeners;
}

}  // namespace text
