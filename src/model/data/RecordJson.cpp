#include "model/data/RecordJson.h"

#include "json/JsonException.h"
#include "model/GameDataCheck.h"
#include "model/data/JsonFields.h"

namespace model {

namespace {

using jsonfields::Member;

template <class T, class Convert>
json::JArray GridToJson(const Grid<T>& grid, Convert convert) {
    json::JArray rows;
    for (int r = 0; r < grid.Size(); ++r) {
        json::JArray row;
        for (int c = 0; c < grid.Size(); ++c) row.Add(convert(grid.At(r, c)));
        rows.Add(row);
    }
    return rows;
}

// A square grid of `size` rows of `size` cells; none for any other shape or a bad cell.
template <class T, class ReadCell>
std::optional<Grid<T>> GridFromJson(const json::JToken& token, int size, ReadCell readCell) {
    if (!token.IsArray() || token.Count() != size) return std::nullopt;
    Grid<T> grid(size);
    for (int r = 0; r < size; ++r) {
        const json::JToken row = token[r];
        if (!row.IsArray() || row.Count() != size) return std::nullopt;
        for (int c = 0; c < size; ++c) {
            auto cell = readCell(row[c]);
            if (!cell) return std::nullopt;
            grid.Set(r, c, *cell);
        }
    }
    return grid;
}

template <class T, class ReadCell>
std::optional<Grid<T>> GridMember(const json::JObject& object, const char* name, int size,
                                  ReadCell readCell, std::string* reason) {
    std::optional<Grid<T>> grid;
    if (object.ContainsKey(name)) grid = GridFromJson<T>(object[name], size, readCell);
    if (!grid && reason->empty()) *reason = std::string("member ") + name + " is not a square grid";
    return grid;
}

std::optional<BlockType> ReadBlockType(const json::JToken& token) {
    auto value = jsonfields::Int(token);
    if (!value || *value < 0 || *value > 2) return std::nullopt;
    return static_cast<BlockType>(*value);
}

json::JArray TextsToJson(const std::vector<std::string>& texts) {
    json::JArray array;
    for (const std::string& text : texts) array.Add(text);
    return array;
}

json::JArray IntsToJson(const std::vector<int>& values) {
    json::JArray array;
    for (int value : values) array.Add(value);
    return array;
}

}  // namespace

json::JObject GameDataToJson(const GameData& data) {
    json::JObject object;
    object.Add("_size", data._size);
    object.Add("life", data.life);
    object.Add("gameTime", data.gameTime);
    object.Add("textureId", data.textureId);
    object.Add("_answer", GridToJson(data._answer, [](bool v) { return json::JToken(v); }));
    object.Add("_answer_our", GridToJson(data._answer_our, [](bool v) { return json::JToken(v); }));
    object.Add("_gameType", static_cast<int32_t>(data._gameType));
    object.Add("_gameType2", static_cast<int32_t>(data._gameType2));
    object.Add("_blockTypes", GridToJson(data._blockTypes, [](BlockType v) {
                   return json::JToken(static_cast<int32_t>(v));
               }));
    object.Add("_v_num", TextsToJson(data._v_num));
    object.Add("_h_num", TextsToJson(data._h_num));
    object.Add("_v_nums", IntsToJson(data._v_nums));
    object.Add("_h_nums", IntsToJson(data._h_nums));
    object.Add("numX", data.numX);
    return object;
}

std::string GameDataToText(const GameData& data) {
    return GameDataToJson(data).ToString();
}

std::optional<GameData> GameDataFromJson(const json::JToken& token, std::string* problem) {
    std::string reason;
    auto fail = [&](std::string why) -> std::optional<GameData> {
        if (problem) *problem = reason.empty() ? std::move(why) : reason;
        return std::nullopt;
    };
    if (!token.IsObject()) return fail("not a JSON object");
    const json::JObject object = token.AsObject();
    GameData data;
    auto size = Member(object, "_size", jsonfields::Int, &reason);
    auto life = Member(object, "life", jsonfields::Int, &reason);
    auto gameTime = Member(object, "gameTime", jsonfields::Float, &reason);
    auto textureId = Member(object, "textureId", jsonfields::Int, &reason);
    auto gameType = Member(object, "_gameType", jsonfields::Int, &reason);
    auto gameType2 = Member(object, "_gameType2", jsonfields::Int, &reason);
    auto vNum = Member(object, "_v_num", jsonfields::TextList, &reason);
    auto hNum = Member(object, "_h_num", jsonfields::TextList, &reason);
    auto vNums = Member(object, "_v_nums", jsonfields::IntList, &reason);
    auto hNums = Member(object, "_h_nums", jsonfields::IntList, &reason);
    auto numX = Member(object, "numX", jsonfields::Int, &reason);
    if (!reason.empty()) return fail(reason);
    if (*size < 1 || *size > kMaxBoardSide) return fail("_size is out of range");

    auto answer = GridMember<bool>(object, "_answer", *size, jsonfields::Bool, &reason);
    auto answerOur = GridMember<bool>(object, "_answer_our", *size, jsonfields::Bool, &reason);
    auto blockTypes = GridMember<BlockType>(object, "_blockTypes", *size, ReadBlockType, &reason);
    if (!reason.empty()) return fail(reason);

    data._size = *size;
    data.life = *life;
    data.gameTime = *gameTime;
    data.textureId = *textureId;
    data._gameType = static_cast<GameType>(*gameType);
    data._gameType2 = static_cast<GameType>(*gameType2);
    data._v_num = std::move(*vNum);
    data._h_num = std::move(*hNum);
    data._v_nums = std::move(*vNums);
    data._h_nums = std::move(*hNums);
    data.numX = *numX;
    data._answer = std::move(*answer);
    data._answer_our = std::move(*answerOur);
    data._blockTypes = std::move(*blockTypes);
    if (std::string unsound = CheckGameData(data); !unsound.empty()) return fail(unsound);
    return data;
}

std::optional<GameData> GameDataFromText(std::string_view text, std::string* problem) {
    try {
        return GameDataFromJson(json::JToken::Parse(text), problem);
    } catch (const json::JsonException& error) {
        if (problem) *problem = std::string("not JSON: ") + error.what();
        return std::nullopt;
    }
}

json::JObject LevelInfoToJson(const LevelInfo& info) {
    json::JObject object;
    object.Add("_gameType", static_cast<int32_t>(info._gameType));
    object.Add("numX", info.numX);
    object.Add("levelSize", info.levelSize);
    object.Add("textureId", info.textureId);
    object.Add("v_num_s", TextsToJson(info.v_num_s));
    object.Add("h_num_s", TextsToJson(info.h_num_s));
    object.Add("blocksData", IntsToJson(info.blocksData));
    return object;
}

std::optional<LevelInfo> LevelInfoFromJson(const json::JToken& token, std::string* problem) {
    if (!token.IsObject()) {
        if (problem) *problem = "not a JSON object";
        return std::nullopt;
    }
    const json::JObject object = token.AsObject();
    std::string reason;
    auto gameType = Member(object, "_gameType", jsonfields::Int, &reason);
    auto numX = Member(object, "numX", jsonfields::Int, &reason);
    auto levelSize = Member(object, "levelSize", jsonfields::Int, &reason);
    auto textureId = Member(object, "textureId", jsonfields::Int, &reason);
    auto vNum = Member(object, "v_num_s", jsonfields::TextList, &reason);
    auto hNum = Member(object, "h_num_s", jsonfields::TextList, &reason);
    auto blocks = Member(object, "blocksData", jsonfields::IntList, &reason);
    if (!reason.empty()) {
        if (problem) *problem = reason;
        return std::nullopt;
    }
    LevelInfo info;
    info._gameType = static_cast<GameType>(*gameType);
    info.numX = *numX;
    info.levelSize = *levelSize;
    info.textureId = *textureId;
    info.v_num_s = std::move(*vNum);
    info.h_num_s = std::move(*hNum);
    info.blocksData = std::move(*blocks);
    return info;
}

}  // namespace model
