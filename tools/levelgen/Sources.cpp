/*
 * Brings the artwork and names into a local cache and joins them into one sorted list of emoji.
 * FetchSources must have filled the cache before LoadEmoji reads it, as the loader only opens
 * files and throws when one is absent. The join runs on the code points in emoji.json: as
 * lower-case hex they find the icon, and as UTF-8 text they find the names in three languages.
 * Both lookups try the full sequence first and then the one without its variation selectors.
 */
#include "Sources.h"

#include <spawn.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

// posix_spawnp takes the environment as an argument; passing this one gives the child the same
// variables as this process.
extern char** environ;

namespace levelgen {
namespace fs = std::filesystem;
namespace {

// Positions in the list SourcePackages returns; the two must be changed together.
enum PackageIndex { kEmojiData = 0, kNotoSvg, kCldr, kCldrDerived };

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return nlohmann::json::parse(in);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Drops each FE0F part and joins the rest again, leaving their case alone: "2764-FE0F" becomes
// "2764". Empty input gives empty output.
std::string WithoutVariationSelectors(const std::string& hex) {
    std::string out;
    std::size_t start = 0;
    while (start <= hex.size()) {
        std::size_t end = hex.find('-', start);
        if (end == std::string::npos) end = hex.size();
        std::string part = hex.substr(start, end - start);
        // Compared in lower case since LoadEmoji passes lower-case hex and FindName the upper-case
        // form.
        if (Lower(part) != "fe0f") {
            if (!out.empty()) out += '-';
            out += part;
        }
        start = end + 1;
    }
    return out;
}

// Turns each hex part into UTF-8 and appends it, so a sequence becomes one string. "2764" lies
// below 0x10000 and takes three bytes: E2, 9D, A4. A part that does not start with a number makes
// stoul throw.
std::string Utf8FromHex(const std::string& hex) {
    std::string out;
    std::size_t start = 0;
    while (start < hex.size()) {
        std::size_t end = hex.find('-', start);
        if (end == std::string::npos) end = hex.size();
        const unsigned long cp = std::stoul(hex.substr(start, end - start), nullptr, 16);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        start = end + 1;
    }
    return out;
}

// Text-to-speech names of one language: the plain annotations with the derived ones (sequences)
// on top.
std::map<std::string, std::string> LoadNames(const std::string& cacheDir, const char* locale) {
    std::map<std::string, std::string> names;
    const auto& packages = SourcePackages();
    const nlohmann::json plain = ReadJson(PackagePath(
        cacheDir, packages[kCldr], std::string("annotations/") + locale + "/annotations.json"));
    // Entries without a spoken name are passed over, and of several the first is taken. The keys
    // are the emoji's own characters, which is why FindName converts from hex.
    for (const auto& [key, value] : plain["annotations"]["annotations"].items())
        if (value.contains("tts") && !value["tts"].empty())
            names[key] = value["tts"][0].get<std::string>();
    const nlohmann::json derived =
        ReadJson(PackagePath(cacheDir, packages[kCldrDerived],
                             std::string("annotationsDerived/") + locale + "/annotations.json"));
    // Runs second so that a derived name replaces a plain one under the same key.
    for (const auto& [key, value] : derived["annotationsDerived"]["annotations"].items())
        if (value.contains("tts") && !value["tts"].empty())
            names[key] = value["tts"][0].get<std::string>();
    return names;
}

// The exact sequence wins over the shortened one. When neither is listed the name is empty, not an
// error.
std::string FindName(const std::map<std::string, std::string>& names, const std::string& hex) {
    for (const std::string& form : {hex, WithoutVariationSelectors(hex)}) {
        auto it = names.find(Utf8FromHex(form));
        if (it != names.end()) return it->second;
    }
    return {};
}

}  // namespace

const std::vector<SourcePackage>& SourcePackages() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The folder also names the archive that FetchSources expects from npm.
    static const std::vector<SourcePackage> packages = {
        {"emoji-datasource-google@16.0.0", "emoji-datasource-google-16.0.0"},
        {"@iconify-json/noto@1.2.9", "iconify-json-noto-1.2.9"},
        {"cldr-annotations-full@49.0.0", "cldr-annotations-full-49.0.0"},
        {"cldr-annotations-derived-full@49.0.0", "cldr-annotations-derived-full-49.0.0"},
    };
    return packages;
}

std::string PackagePath(const std::string& cacheDir, const SourcePackage& package,
                        const std::string& relative) {
    return (fs::path(cacheDir) / package.folder / "package" / relative).string();
}

int RunProgram(const std::vector<std::string>& argv, const std::string& workingDir) {
    // Arguments go to the program as they are: nothing here passes through a shell.
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which outlive the child's start. The cast is needed
    // only because the spawn interface takes non-const pointers.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // The argument list must end with a null pointer.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The directory changes in the child alone; this process keeps its own, so relative paths used
    // elsewhere still hold.
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    pid_t pid = 0;
    // The first argument is the program, looked up on PATH when it has no slash.
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal has no exit status and also gives -1, so callers that compare with
    // 0 treat it as a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void FetchSources(const std::string& cacheDir) {
    fs::create_directories(cacheDir);
    for (const SourcePackage& package : SourcePackages()) {
        const fs::path folder = fs::path(cacheDir) / package.folder;
        // The package's own package.json marks it as unpacked, so a filled cache needs neither npm
        // nor the network.
        if (fs::exists(folder / "package" / "package.json")) continue;
        const fs::path tarball = fs::path(cacheDir) / (std::string(package.folder) + ".tgz");
        // An archive already in the cache is used again. npm pack writes into its working
        // directory, hence the cache as the second argument.
        if (!fs::exists(tarball) &&
            RunProgram({"npm", "pack", "--silent", package.pinnedName}, cacheDir) != 0)
            throw std::runtime_error(std::string("npm pack failed for ") + package.pinnedName);
        // Even a successful npm run may have named the archive differently from what the folder
        // entry predicts.
        if (!fs::exists(tarball)) throw std::runtime_error("npm pack left no " + tarball.string());
        // tar's -C needs an existing directory. npm archives hold their files under "package", the
        // level PackagePath adds.
        fs::create_directories(folder);
        if (RunProgram({"tar", "xzf", tarball.string(), "-C", folder.string()}, "") != 0)
            throw std::runtime_error("cannot unpack " + tarball.string());
    }
}

std::vector<Emoji> LoadEmoji(const std::string& cacheDir) {
    const auto& packages = SourcePackages();
    const nlohmann::json list = ReadJson(PackagePath(cacheDir, packages[kEmojiData], "emoji.json"));
    const nlohmann::json icons = ReadJson(PackagePath(cacheDir, packages[kNotoSvg], "icons.json"));
    const nlohmann::json chars = ReadJson(PackagePath(cacheDir, packages[kNotoSvg], "chars.json"));
    // Sizes for the whole icon set, used for each icon that does not state its own.
    const int defaultWidth = icons.value("width", 128);
    const int defaultHeight = icons.value("height", 128);
    const auto en = LoadNames(cacheDir, "en");
    const auto zh = LoadNames(cacheDir, "zh");
    const auto zht = LoadNames(cacheDir, "zh-Hant");

    std::vector<Emoji> out;
    for (const nlohmann::json& entry : list) {
        Emoji emoji;
        emoji.unified = entry.value("unified", "");
        // value() falls back only when the key is absent and would throw on a null name, so the
        // type is tested here.
        emoji.name = entry["name"].is_string() ? entry["name"].get<std::string>() : "";
        emoji.category = entry.value("category", "");
        emoji.subcategory = entry.value("subcategory", "");
        emoji.sortOrder = entry.value("sort_order", 0);
        std::string iconName;
        for (const std::string& form :
             {Lower(emoji.unified), WithoutVariationSelectors(Lower(emoji.unified))}) {
            if (chars.contains(form)) {
                iconName = chars[form].get<std::string>();
                break;
            }
        }
        // Leaves out an emoji with no icon before any names are looked up.
        if (iconName.empty() || !icons["icons"].contains(iconName)) continue;
        const nlohmann::json& icon = icons["icons"][iconName];
        emoji.svgBody = icon["body"].get<std::string>();
        emoji.svgWidth = icon.value("width", defaultWidth);
        emoji.svgHeight = icon.value("height", defaultHeight);
        emoji.nameEn = FindName(en, emoji.unified);
        emoji.nameZh = FindName(zh, emoji.unified);
        emoji.nameZht = FindName(zht, emoji.unified);
        out.push_back(std::move(emoji));
    }
    // Pictures refer to emoji by position in this list, so it must not be reordered once those
    // positions have been handed out.
    std::sort(out.begin(), out.end(),
              [](const Emoji& a, const Emoji& b) { return a.sortOrder < b.sortOrder; });
    return out;
}

}  // namespace levelgen
