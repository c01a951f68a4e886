// Assets that exist once per language, read from the current language's folder
// ("TarnText" is en/TarnText.json while the language is en).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace text {

struct LResources {
    // The text asset at Localization::ConvertAssetPath(path), or null when there is none (or
    // no engine runs).
    static std::shared_ptr<const std::string> Load(std::string_view path);

    // Makes the screen stack find "UI/Name" in the current language's folder first
    // ("zh/UI/Name"), then in the shared UI folder.
    static void InstallTemplateResolver();
};

}  // namespace text
