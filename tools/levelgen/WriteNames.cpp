/*
 * Writes one table of picture names per language and copies the licence texts beside the assets.
 * WriteNames goes through the pictures in the same order as WriteAtlases, so a key's tier and
 * number point to the sprite of that picture.
 */
#include <filesystem>
#include <stdexcept>

#include "BeginPuzzles.h"
#include "Output.h"

namespace levelgen {
namespace fs = std::filesystem;
namespace {

// CLDR writes English names in lower case ("dog face"); a title reads better capitalised.
std::string Capitalised(std::string text) {
    // Only a to z change, by the ASCII distance of 32: 'd' is 100 and becomes 68, 'D'. Names
    // starting with another character stay as they are.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
    return text;
}

void CopyFile(const fs::path& from, const fs::path& to) {
    if (!fs::exists(from)) throw std::runtime_error("missing licence text " + from.string());
    fs::create_directories(to.parent_path());
    // Without the overwrite option a second run would throw on the file left by the first.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

void WriteNames(const Catalogue& catalogue, const std::vector<Emoji>& emoji,
                const std::string& assetsDir) {
    // The order matters: the choices below take 0 as English, 1 as zh and the rest as zht.
    const char* folders[3] = {"en", "zh", "zht"};
    for (int language = 0; language < 3; ++language) {
        std::string table = "{\n";
        bool first = true;
        for (int tier = 0; tier < kTierCount; ++tier) {
            for (std::size_t i = 0; i < catalogue.pictures[tier].size(); ++i) {
                const PictureSource& source = catalogue.pictures[tier][i];
                std::string name;
                if (source.handDrawn >= 0) {
                    const HandDrawnPuzzle& puzzle = BeginPuzzles().at(source.handDrawn);
                    name = language == 0   ? puzzle.nameEn
                           : language == 1 ? puzzle.nameZh
                                           : puzzle.nameZht;
                } else {
                    const Emoji& e = emoji.at(source.emoji);
                    name = language == 0   ? Capitalised(e.nameEn)
                           : language == 1 ? e.nameZh
                                           : e.nameZht;
                }
                // A missing name stops the run. Tables of earlier languages are on disk by then,
                // since each is written when its own pass ends.
                if (name.empty()) throw std::runtime_error("picture without a name");
                // The key is the tier's name followed by the picture's number from 1, so the first
                // picture of a tier named "Easy" is "Easy1".
                table += (first ? "" : ",\n") +
                         JsonQuoted(std::string(kTierNames[tier]) + std::to_string(i + 1)) + ":" +
                         JsonQuoted(name);
                first = false;
            }
        }
        WriteText(fs::path(assetsDir) / folders[language] / "PictureText.json", table + "\n}\n");
    }
}

void WriteLicences(const std::string& cacheDir, const std::string& assetsDir) {
    const fs::path folder = fs::path(assetsDir) / "licenses";
    const auto& packages = SourcePackages();
    // This text comes from the system's own licence folder, not the cache; where that file is
    // absent the copy throws.
    CopyFile("/usr/share/common-licenses/Apache-2.0", folder / "NotoEmoji-Apache-2.0.txt");
    // The indices 0 and 2 follow the order of SourcePackages: the emoji data and the plain CLDR
    // annotations.
    CopyFile(PackagePath(cacheDir, packages[0], "LICENSE"), folder / "emoji-datasource-MIT.txt");
    CopyFile(PackagePath(cacheDir, packages[2], "LICENSE"), folder / "Unicode-CLDR-LICENSE.txt");
}

}  // namespace levelgen
