// Shared pieces of the localization tests: a throw-away assets folder, a fresh engine on it
// and the locale variables set for one test and restored afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <unistd.h>

#include "platform/engine/Engine.h"
#include "text/Localization.h"
#include "text/LocalizedDict.h"

namespace text::testing {

// A folder of assets written by the test, removed with it.
class TempAssets {
  public:
    TempAssets() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("nonogram-l10n-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
        // The encrypted preferences read their key pair from the assets.
        std::filesystem::copy_file(std::string(NONOGRAM_TEST_ASSETS) + "/AESKey.json",
                                   root_ / "AESKey.json");
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& relativePath, const std::string& content) const {
        const std::filesystem::path file = root_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    std::string Root() const { return root_.string(); }

  private:
    std::filesystem::path root_;
};

inline std::unique_ptr<platform::Engine> MakeEngine(const std::string& assetsRoot) {
    platform::EngineOptions options;
    options.assetsRoot = assetsRoot;
    options.inMemoryStore = true;
    options.seed = 1;
    return platform::CreateHeadlessEngine(options);
}

// Sets the four locale variables for the test's lifetime (none: unset) and puts the old values
// back afterwards, so tests do not see the machine's locale.
class LocaleEnvironment {
  public:
    LocaleEnvironment(std::optional<std::string> language, std::optional<std::string> lcAll,
                      std::optional<std::string> lcMessages, std::optional<std::string> lang) {
        const std::pair<const char*, std::optional<std::string>> wanted[] = {
            {"LANGUAGE", language}, {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
        for (const auto& [name, value] : wanted) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(name, value);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_) Set(name.c_str(), value);
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

  private:
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

// Every test starts with no texts and no language, as a new run does.
inline void ResetLocalization() {
    LocalizedDict::Ins().UnLoad();
    Localization::Init(LanguageEnum::unkonwn);
}

}  // namespace text::testing
