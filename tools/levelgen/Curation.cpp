/*
 * Reads the curation rules, one a line, into sets, a list and maps, then answers from them whether
 * an emoji is left out, which variant is forced on it and which names replace its own.
 * ReadCuration fills the Curation; the const methods only look things up in it, which is what lets
 * the conversion's worker threads query one filled object together. SubjectsOf uses no rules: it
 * strips an emoji's name and code points down to keys that come out equal for the same subject.
 */
#include "Curation.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace levelgen {
namespace {

// Takes what is left of the line after the words already read, so a value may hold spaces: "  Food
// & Drink \r" gives "Food & Drink". A blank remainder gives an empty string.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const std::size_t start = rest.find_first_not_of(" \t\r");
    if (start == std::string::npos) return {};
    return rest.substr(start, rest.find_last_not_of(" \t\r") - start + 1);
}

}  // namespace

// The order of the tests is the precedence: a rejected code or category wins over keep, and keep
// wins over the subcategory and name rules.
bool Curation::Rejects(const Emoji& emoji) const {
    if (rejects.count(emoji.unified) > 0 || categories.count(emoji.category) > 0) return true;
    if (keep.count(emoji.unified) > 0) return false;
    if (subcategories.count(emoji.subcategory) > 0) return true;
    // The added spaces make the match one of whole words: "CAR" is found in " RED CAR " but not in
    // " CARD INDEX ". Case has to agree.
    const std::string padded = " " + emoji.name + " ";
    for (const std::string& words : nameWords)
        if (padded.find(" " + words + " ") != std::string::npos) return true;
    return false;
}

// An entry for the exact side wins over the one for every side. The pointer leads into the map, so
// it is good only while this Curation lives and keeps the entry.
const VariantKind* Curation::ForcedVariant(const std::string& unified, int n) const {
    auto it = variants.find({unified, n});
    if (it == variants.end()) it = variants.find({unified, 0});
    return it == variants.end() ? nullptr : &it->second;
}

void Curation::Rename(Emoji& emoji) const {
    auto apply = [&](const char* language, std::string& name) {
        auto it = names.find({emoji.unified, language});
        if (it != names.end()) name = it->second;
    };
    apply("en", emoji.nameEn);
    apply("zh", emoji.nameZh);
    apply("zht", emoji.nameZht);
}

Curation ReadCuration(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    Curation curation;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        // The comment goes before anything is parsed, so no value can contain '#', and a line with
        // only a comment is skipped like a blank one.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string rule;
        if (!(in >> rule)) continue;
        // Throws every time, so the code after a failed check never runs with a half-read rule or
        // an unset kind.
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + why);
        };
        if (rule == "reject-category") {
            curation.categories.insert(Rest(in));
        } else if (rule == "reject-subcategory") {
            curation.subcategories.insert(Rest(in));
        } else if (rule == "reject-name") {
            curation.nameWords.push_back(Rest(in));
        } else if (rule == "keep" || rule == "reject") {
            // Only the code is read; the reason written after a reject is ignored.
            std::string unified;
            if (!(in >> unified)) fail("missing emoji");
            (rule == "keep" ? curation.keep : curation.rejects).insert(unified);
        } else if (rule == "variant") {
            std::string unified, side, name;
            VariantKind kind;
            if (!(in >> unified >> side >> name) || !ParseVariantName(name, kind))
                fail("expected: variant <UNIFIED> <side|*> <carved|filled|thick>");
            // "*" is stored as side 0, the key ForcedVariant falls back to. A later line for the
            // same emoji and side replaces the earlier one.
            curation.variants[{unified, side == "*" ? 0 : std::stoi(side)}] = kind;
        } else if (rule == "name") {
            std::string unified, language;
            if (!(in >> unified >> language) ||
                (language != "en" && language != "zh" && language != "zht"))
                fail("expected: name <UNIFIED> <en|zh|zht> <text>");
            const std::string text = Rest(in);
            if (text.empty()) fail("empty name");
            curation.names[{unified, language}] = text;
        } else {
            fail("unknown rule " + rule);
        }
    }
    return curation;
}

std::vector<std::string> SubjectsOf(const Emoji& emoji) {
    static const std::set<std::string> kIncidentalWords = {
        "MAN",    "WOMAN",  "MEN",  "WOMEN",  "PERSON", "PEOPLE", "RED",   "ORANGE",
        "YELLOW", "GREEN",  "BLUE", "PURPLE", "BROWN",  "BLACK",  "WHITE", "LARGE",
        "SMALL",  "MEDIUM", "WITH", "AND",    "OF",     "THE",    "FACE"};
    static const std::set<std::string> kIncidentalCodes = {"FE0F",  "200D",  "2640",  "2642",
                                                           "1F468", "1F469", "1F9D1", "1F3FB",
                                                           "1F3FC", "1F3FD", "1F3FE", "1F3FF"};
    // "WOMAN RUNNING" loses WOMAN and leaves RUNNING, the same as "MAN RUNNING".
    std::istringstream words(emoji.name);
    std::string word, byName;
    while (words >> word) {
        if (kIncidentalWords.count(word) > 0) continue;
        if (!byName.empty()) byName += ' ';
        byName += word;
    }
    std::string byCode;
    std::size_t start = 0;
    // Walks the codes between dashes: "1F3C3-200D-2640-FE0F" leaves only 1F3C3. The last code has
    // no dash after it, so its end is the string's end.
    while (start < emoji.unified.size()) {
        std::size_t end = emoji.unified.find('-', start);
        if (end == std::string::npos) end = emoji.unified.size();
        const std::string code = emoji.unified.substr(start, end - start);
        if (kIncidentalCodes.count(code) == 0) byCode += (byCode.empty() ? "" : "-") + code;
        start = end + 1;
    }
    // If every word or code was incidental, the full text is used; a bare "name:" or "code:" would
    // make unrelated emoji share a subject. The prefixes keep a name from ever equalling a code.
    return {"name:" + (byName.empty() ? emoji.name : byName),
            "code:" + (byCode.empty() ? emoji.unified : byCode)};
}

}  // namespace levelgen
