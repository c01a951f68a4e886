/*
 * Turns catalogue text into a LoadedCatalogue. Both parse functions open the text with
 * ParseObject, require their list member and pass it to ReadRecords, which reads, checks and
 * stores one record at a time. Two levels of failure are kept apart: text without the expected
 * list gives none, while a bad record costs only itself and leaves a line in `problems`.
 */
#include "model/data/CatalogueJson.h"

#include "json/JToken.h"
#include "json/JsonException.h"
#include "model/data/CatalogueEntryCheck.h"
#include "model/data/JsonFields.h"
#include "model/data/RecordJson.h"

namespace model {

namespace {

// Catches JsonException here, so callers see broken text and a non-object alike as none. `problem`
// may be null, and the reason is then dropped.
std::optional<json::JObject> ParseObject(std::string_view text, std::string* problem) {
    try {
        json::JToken token = json::JToken::Parse(text);
        if (token.IsObject()) return token.AsObject();
        if (problem) *problem = "not a JSON object";
    } catch (const json::JsonException& error) {
        if (problem) *problem = std::string("not JSON: ") + error.what();
    }
    return std::nullopt;
}

// Reads the records of `list`; refused ones become placeholders with a line in `problems`.
std::vector<LevelInfo> ReadRecords(const json::JArray& list, std::optional<GameType> tier,
                                   std::vector<std::string>& problems) {
    std::vector<LevelInfo> entries;
    // Made anew for each list, so a picture may appear in two catalogues without counting as a
    // repeat.
    PictureRepeats repeats;
    int index = 0;
    for (const json::JToken& item : list) {
        std::string problem;
        std::optional<LevelInfo> info = LevelInfoFromJson(item, &problem);
        if (info) problem = CheckCatalogueEntry(*info, tier);
        // Daily months and numbered levels show a tier's pictures again; a practice list not.
        if (info && problem.empty() && tier) problem = repeats.Check(*info, index);
        // After this an empty `info` stands for both kinds of refusal, a record that could not be
        // read and one that failed a check, and both take the branch below.
        if (!problem.empty()) info.reset();
        if (!info) {
            problems.push_back("entry " + std::to_string(index) + " refused: " + problem);
            // Holds the place of the refused record: if entry 1 of three is refused, the last is
            // still entry 2.
            entries.emplace_back();
        } else {
            entries.push_back(std::move(*info));
        }
        ++index;
    }
    return entries;
}

}  // namespace

// One field is enough, because CheckCatalogueEntry accepts no entry whose `_gameType` is not a
// tier.
bool IsPlaceholder(const LevelInfo& info) {
    return info._gameType == GameType::Defaut;
}

std::optional<LoadedCatalogue> ParseLevelAssetText(std::string_view text,
                                                   std::optional<GameType> tier,
                                                   std::string* problem) {
    auto object = ParseObject(text, problem);
    if (!object) return std::nullopt;
    if (!object->ContainsKey("LevelAssets") || !(*object)["LevelAssets"].IsArray()) {
        if (problem) *problem = "no LevelAssets list";
        return std::nullopt;
    }
    LoadedCatalogue catalogue;
    catalogue.entries = ReadRecords((*object)["LevelAssets"].AsArray(), tier, catalogue.problems);
    return catalogue;
}

std::optional<LoadedCatalogue> ParseLevelDataText(std::string_view text, std::string* problem) {
    auto object = ParseObject(text, problem);
    if (!object) return std::nullopt;
    if (!object->ContainsKey("levelData") || !(*object)["levelData"].IsArray()) {
        if (problem) *problem = "no levelData list";
        return std::nullopt;
    }
    LoadedCatalogue catalogue;
    catalogue.entries =
        ReadRecords((*object)["levelData"].AsArray(), std::nullopt, catalogue.problems);
    const json::JToken sprites = (*object)["sprites"];
    if (sprites.IsArray()) {
        int index = 0;
        for (const json::JToken& item : sprites.AsArray()) {
            auto name = jsonfields::Text(item);
            if (!name || name->empty()) {
                catalogue.problems.push_back("sprite " + std::to_string(index) + " is not a name");
            }
            // A bad name is pushed as an empty one, so the names after it stay beside their
            // levels.
            catalogue.sprites.push_back(name.value_or(""));
            ++index;
        }
    } else {
        catalogue.problems.push_back("no sprites list");
    }
    if (catalogue.sprites.size() != catalogue.entries.size()) {
        catalogue.problems.push_back(std::to_string(catalogue.sprites.size()) + " sprites for " +
                                     std::to_string(catalogue.entries.size()) + " levels");
        // Makes the lists equally long after the real counts were reported: 3 names for 5 levels
        // gain two empty ones, and 6 names lose the last.
        catalogue.sprites.resize(catalogue.entries.size());
    }
    return catalogue;
}

}  // namespace model
