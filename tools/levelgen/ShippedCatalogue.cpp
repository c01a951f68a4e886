/*
 * Loads the generator's JSON output into plain structs and throws at the first thing that does not
 * fit. The three readers share ReadJson for the file and Member for each lookup, while Records
 * turns one level list into records for the tier, level and daily files alike. All text and
 * numbers are copied out, so nothing returned depends on a parsed document. ParseClue and TierSide
 * stand apart: they interpret values of a record after it has been read, and reading itself does
 * not check clues or sizes.
 */
#include "ShippedCatalogue.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

// RapidJSON: the checks read the whole catalogue once per test process, also under the
// sanitizers, so parsing speed matters more here than anywhere in the generator.

namespace levelgen {
namespace {

using Value = rapidjson::Value;

rapidjson::Document ReadJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    // Parse copies the strings into the document, so the temporary text may go away after this
    // statement.
    document.Parse(text.str().c_str(), text.str().size());
    if (document.HasParseError())
        throw std::runtime_error(path + ": " +
                                 rapidjson::GetParseError_En(document.GetParseError()) +
                                 " at offset " + std::to_string(document.GetErrorOffset()));
    return document;
}

// The result refers into the caller's document, which must stay alive while it is used. The check
// comes first because RapidJSON's operator[] asserts on a missing member instead of reporting it.
const Value& Member(const Value& object, const char* name, const std::string& where) {
    if (!object.IsObject() || !object.HasMember(name))
        throw std::runtime_error(where + ": missing member " + name);
    return object[name];
}

int IntMember(const Value& object, const char* name, const std::string& where) {
    const Value& value = Member(object, name, where);
    // IsInt is strict: 3.0, a quoted "3" and numbers beyond 32 bits are all refused.
    if (!value.IsInt()) throw std::runtime_error(where + ": " + name + " not an int");
    return value.GetInt();
}

std::vector<std::string> Strings(const Value& object, const char* name, const std::string& where) {
    const Value& value = Member(object, name, where);
    if (!value.IsArray()) throw std::runtime_error(where + ": " + name + " not a list");
    std::vector<std::string> out;
    for (const Value& item : value.GetArray()) {
        if (!item.IsString()) throw std::runtime_error(where + ": " + name + " holds a non-string");
        // Passing the length keeps a string whole even if it holds a NUL character.
        out.emplace_back(item.GetString(), item.GetStringLength());
    }
    return out;
}

std::vector<ShippedRecord> Records(const Value& list, const std::string& file) {
    if (!list.IsArray()) throw std::runtime_error(file + ": the level list is not a list");
    std::vector<ShippedRecord> out;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        // Entries are counted from 0 in messages, the same number as record.index.
        const std::string where = file + " entry " + std::to_string(i);
        const Value& entry = list[i];
        ShippedRecord record;
        record.file = file;
        record.index = static_cast<int>(i);
        record.gameType = IntMember(entry, "_gameType", where);
        record.numX = IntMember(entry, "numX", where);
        record.levelSize = IntMember(entry, "levelSize", where);
        record.textureId = IntMember(entry, "textureId", where);
        record.rowClues = Strings(entry, "v_num_s", where);
        record.columnClues = Strings(entry, "h_num_s", where);
        const Value& blocks = Member(entry, "blocksData", where);
        if (!blocks.IsArray()) throw std::runtime_error(where + ": blocksData not a list");
        for (const Value& cell : blocks.GetArray()) {
            if (!cell.IsInt()) throw std::runtime_error(where + ": blocksData holds a non-int");
            record.blocks.push_back(cell.GetInt());
        }
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace

// Copies the records in a fixed order: tiers, then levels, then months. The file and index in each
// record still tell where it came from.
std::vector<ShippedRecord> ShippedCatalogue::All() const {
    std::vector<ShippedRecord> all;
    for (const auto& tier : tiers) all.insert(all.end(), tier.begin(), tier.end());
    all.insert(all.end(), levels.begin(), levels.end());
    for (const auto& month : daily) all.insert(all.end(), month.begin(), month.end());
    return all;
}

ShippedCatalogue ReadShippedCatalogue(const std::string& assetsDir) {
    static const char* kTiers[5] = {"Begin", "Easy", "Mid", "Hard", "Expert"};
    ShippedCatalogue catalogue;
    // The position in kTiers is the index into catalogue.tiers, so the names must stay in this
    // order.
    for (int tier = 0; tier < 5; ++tier) {
        const std::string file = std::string(kTiers[tier]) + ".json";
        // The document is a temporary that lives until the end of this full statement, long enough
        // for Records to copy from the list Member refers to. Keeping that reference in a variable
        // of its own would leave it dangling.
        catalogue.tiers[tier] =
            Records(Member(ReadJson(assetsDir + "/" + file), "LevelAssets", file), file);
    }
    const std::string levels = "Levels/LevelData.json";
    // Held in a variable because two members are read from this file, the records and the sprite
    // names.
    const rapidjson::Document levelData = ReadJson(assetsDir + "/" + levels);
    catalogue.levels = Records(Member(levelData, "levelData", levels), levels);
    catalogue.levelSprites = Strings(levelData, "sprites", levels);
    for (int month = 0; month < 12; ++month) {
        // Months are stored from 0 but named from 1: daily[0] comes from "Daily/2020-1.json".
        const std::string file = "Daily/2020-" + std::to_string(month + 1) + ".json";
        catalogue.daily[month] =
            Records(Member(ReadJson(assetsDir + "/" + file), "LevelAssets", file), file);
    }
    return catalogue;
}

ShippedAtlas ReadShippedAtlas(const std::string& path) {
    const rapidjson::Document json = ReadJson(path);
    ShippedAtlas atlas;
    const Value& texture = Member(json, "texture", path);
    if (!texture.IsString()) throw std::runtime_error(path + ": texture not a string");
    atlas.texture = texture.GetString();
    const Value& sprites = Member(json, "sprites", path);
    if (!sprites.IsArray()) throw std::runtime_error(path + ": sprites not a list");
    for (const Value& sprite : sprites.GetArray()) {
        const Value& name = Member(sprite, "name", path);
        if (!name.IsString()) throw std::runtime_error(path + ": sprite name not a string");
        // The order x, y, w, h must match the fields of AtlasSprite. If a name occurs twice, the
        // later entry replaces the earlier one.
        atlas.sprites[name.GetString()] = {
            IntMember(sprite, "x", path), IntMember(sprite, "y", path),
            IntMember(sprite, "w", path), IntMember(sprite, "h", path)};
    }
    return atlas;
}

std::map<std::string, std::string> ReadTextTable(const std::string& path) {
    const rapidjson::Document json = ReadJson(path);
    if (!json.IsObject()) throw std::runtime_error(path + ": not a JSON object");
    std::map<std::string, std::string> table;
    for (const auto& member : json.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (!member.value.IsString())
            throw std::runtime_error(path + ": " + key + " is not a text");
        // A repeated key keeps its last text.
        table[key] = std::string(member.value.GetString(), member.value.GetStringLength());
    }
    return table;
}

int TierSide(int gameType) {
    static const int kSides[5] = {5, 10, 10, 15, 20};
    // A type outside 0 to 4, such as the -1 a fresh record starts with, is taken as side 10.
    return gameType >= 0 && gameType < 5 ? kSides[gameType] : 10;
}

// Cuts at commas: "2,1" gives part "2" with end 1, then start 2 gives part "1" with end 3, and
// start 4 ends the loop with runs 2 and 1.
std::vector<int> ParseClue(const std::string& clue) {
    std::vector<int> runs;
    std::size_t start = 0;
    while (start < clue.size()) {
        std::size_t end = clue.find(',', start);
        if (end == std::string::npos) end = clue.size();
        const std::string part = clue.substr(start, end - start);
        // An empty part catches a leading or doubled comma, as in ",1" or "1,,2". The limit of
        // three digits keeps stoi within int, and the digit check refuses signs and spaces. "0"
        // passes and gives a run of 0.
        if (part.empty() || part.size() > 3 ||
            part.find_first_not_of("0123456789") != std::string::npos)
            throw std::invalid_argument("bad clue \"" + clue + "\"");
        runs.push_back(std::stoi(part));
        start = end + 1;
    }
    // After "2," start equals the size, so the loop ends without seeing the empty part behind the
    // comma; it is refused here.
    if (!clue.empty() && clue.back() == ',')
        throw std::invalid_argument("bad clue \"" + clue + "\"");
    return runs;
}

}  // namespace levelgen
