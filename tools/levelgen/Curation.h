#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Conversion.h"
#include "Sources.h"

namespace levelgen {

// The hand-kept decisions about the artwork, read from a text file of one rule a line
// ('#' starts a comment):
//   reject-category <category>            e.g. "reject-category Flags"
//   reject-subcategory <subcategory>
//   reject-name <words>                   any emoji whose name contains the words
//   keep <UNIFIED>                        exempts one emoji from the name and subcategory rules
//   reject <UNIFIED> <why>                one emoji, after looking at the contact sheet
//   variant <UNIFIED> <side|*> <carved|filled|thick>
//   name <UNIFIED> <en|zh|zht> <text>      replaces a CLDR name that reads badly
struct Curation {
    std::set<std::string> categories, subcategories, keep, rejects;
    std::vector<std::string> nameWords;
    std::map<std::pair<std::string, int>, VariantKind> variants;  // side 0 = every side
    std::map<std::pair<std::string, std::string>, std::string> names;

    bool Rejects(const Emoji& emoji) const;
    // The variant forced for this emoji at side n, or none.
    const VariantKind* ForcedVariant(const std::string& unified, int n) const;
    // Applies the name overrides to the emoji's names.
    void Rename(Emoji& emoji) const;
};

// Throws std::runtime_error naming the file and line of a rule it does not understand.
Curation ReadCuration(const std::string& path);

// What a picture shows, for keeping one subject out of a list twice. Two emoji share a subject
// when they share any of these keys: the name without the words that only tell a colour or who
// does it (RED APPLE and GREEN APPLE are apples, WOMAN RUNNING and MAN RUNNING are running),
// and the code points without joiners, gender signs, person bases and skin tones (MOUNTAIN
// BICYCLIST and WOMAN MOUNTAIN BIKING are both 1F6B5).
std::vector<std::string> SubjectsOf(const Emoji& emoji);

}  // namespace levelgen
