#include "ShippedCatalogue.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace levelgen {
namespace {

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

const nlohmann::json& Member(const nlohmann::json& object, const char* name,
                             const std::string& where) {
    if (!object.is_object() || !object.contains(name))
        throw std::runtime_error(where + ": missing member " + name);
    return object[name];
}

int IntMember(const nlohmann::json& object, const char* name, const std::string& where) {
    const nlohmann::json& value = Member(object, name, where);
    if (!value.is_number_integer()) throw std::runtime_error(where + ": " + name + " not an int");
    return value.get<int>();
}

std::vector<std::string> Strings(const nlohmann::json& object, const char* name,
                                 const std::string& where) {
    const nlohmann::json& value = Member(object, name, where);
    if (!value.is_array()) throw std::runtime_error(where + ": " + name + " not a list");
    std::vector<std::string> out;
    for (const nlohmann::json& item : value) {
        if (!item.is_string())
            throw std::runtime_error(where + ": " + name + " holds a non-string");
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::vector<ShippedRecord> Records(const nlohmann::json& list, const std::string& file) {
    if (!list.is_array()) throw std::runtime_error(file + ": the level list is not a list");
    std::vector<ShippedRecord> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = file + " entry " + std::to_string(i);
        const nlohmann::json& entry = list[i];
        ShippedRecord record;
        record.file = file;
        record.index = static_cast<int>(i);
        record.gameType = IntMember(entry, "_gameType", where);
        record.numX = IntMember(entry, "numX", where);
        record.levelSize = IntMember(entry, "levelSize", where);
        record.textureId = IntMember(entry, "textureId", where);
        record.rowClues = Strings(entry, "v_num_s", where);
        record.columnClues = Strings(entry, "h_num_s", where);
        const nlohmann::json& blocks = Member(entry, "blocksData", where);
        if (!blocks.is_array()) throw std::runtime_error(where + ": blocksData not a list");
        for (const nlohmann::json& cell : blocks) {
            if (!cell.is_number_integer())
                throw std::runtime_error(where + ": blocksData holds a non-int");
            record.blocks.push_back(cell.get<int>());
        }
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace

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
    for (int tier = 0; tier < 5; ++tier) {
        const std::string file = std::string(kTiers[tier]) + ".json";
        catalogue.tiers[tier] =
            Records(Member(ReadJson(assetsDir + "/" + file), "LevelAssets", file), file);
    }
    const std::string levels = "Levels/LevelData.json";
    const nlohmann::json levelData = ReadJson(assetsDir + "/" + levels);
    catalogue.levels = Records(Member(levelData, "levelData", levels), levels);
    catalogue.levelSprites = Strings(levelData, "sprites", levels);
    for (int month = 0; month < 12; ++month) {
        const std::string file = "Daily/2020-" + std::to_string(month + 1) + ".json";
        catalogue.daily[month] =
            Records(Member(ReadJson(assetsDir + "/" + file), "LevelAssets", file), file);
    }
    return catalogue;
}

ShippedAtlas ReadShippedAtlas(const std::string& path) {
    const nlohmann::json json = ReadJson(path);
    ShippedAtlas atlas;
    const nlohmann::json& texture = Member(json, "texture", path);
    if (!texture.is_string()) throw std::runtime_error(path + ": texture not a string");
    atlas.texture = texture.get<std::string>();
    const nlohmann::json& sprites = Member(json, "sprites", path);
    if (!sprites.is_array()) throw std::runtime_error(path + ": sprites not a list");
    for (const nlohmann::json& sprite : sprites) {
        const nlohmann::json& name = Member(sprite, "name", path);
        if (!name.is_string()) throw std::runtime_error(path + ": sprite name not a string");
        atlas.sprites[name.get<std::string>()] = {
            IntMember(sprite, "x", path), IntMember(sprite, "y", path),
            IntMember(sprite, "w", path), IntMember(sprite, "h", path)};
    }
    return atlas;
}

std::map<std::string, std::string> ReadTextTable(const std::string& path) {
    const nlohmann::json json = ReadJson(path);
    if (!json.is_object()) throw std::runtime_error(path + ": not a JSON object");
    std::map<std::string, std::string> table;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) throw std::runtime_error(path + ": " + key + " is not a text");
        table[key] = value.get<std::string>();
    }
    return table;
}

int TierSide(int gameType) {
    static const int kSides[5] = {5, 10, 10, 15, 20};
    return gameType >= 0 && gameType < 5 ? kSides[gameType] : 10;
}

std::vector<int> ParseClue(const std::string& clue) {
    std::vector<int> runs;
    std::size_t start = 0;
    while (start < clue.size()) {
        std::size_t end = clue.find(',', start);
        if (end == std::string::npos) end = clue.size();
        const std::string part = clue.substr(start, end - start);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos)
            throw std::invalid_argument("bad clue \"" + clue + "\"");
        runs.push_back(std::stoi(part));
        start = end + 1;
    }
    if (!clue.empty() && clue.back() == ',')
        throw std::invalid_argument("bad clue \"" + clue + "\"");
    return runs;
}

}  // namespace levelgen
