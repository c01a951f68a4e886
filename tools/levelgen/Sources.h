#pragma once

#include <string>
#include <vector>

namespace levelgen {

// One emoji of the artwork, with everything the catalogue needs to know about it.
struct Emoji {
    std::string unified;  // code points as upper-case hex joined by '-', as emoji.json writes them
    std::string name;     // emoji.json's English name, upper case
    std::string category;
    std::string subcategory;
    int sortOrder = 0;
    std::string svgBody;  // the icon's SVG content without the outer <svg> element
    int svgWidth = 128;
    int svgHeight = 128;
    std::string nameEn, nameZh, nameZht;  // CLDR text-to-speech names
};

// The npm packages the artwork and names come from, pinned so the output never drifts.
struct SourcePackage {
    const char* pinnedName;  // name@version, what `npm pack` is given
    const char* folder;      // where it is unpacked inside the cache
};
const std::vector<SourcePackage>& SourcePackages();

// Fetches every package missing from `cacheDir` with `npm pack` and unpacks it there.
// Throws when a download or an unpack fails.
void FetchSources(const std::string& cacheDir);

// Reads emoji.json, the SVG set and the CLDR names from the unpacked packages. Emoji without
// an SVG are left out; the names may be empty where CLDR has none.
std::vector<Emoji> LoadEmoji(const std::string& cacheDir);

// Path of a file inside an unpacked package.
std::string PackagePath(const std::string& cacheDir, const SourcePackage& package,
                        const std::string& relative);

// Runs a program (no shell) and returns its exit status; -1 when it cannot be started.
int RunProgram(const std::vector<std::string>& argv, const std::string& workingDir);

}  // namespace levelgen
