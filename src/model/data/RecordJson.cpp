/*
 * Turns games and level records into JSON objects and back. A game is read in two stages: the
 * side, tier, solution and marks come first and a failure there ends the read, then
 * ReadRestOfTheGame fills the other members, falling back on the values of a new GameData or on
 * the grids already read. CheckGameData judges the result last, so rebuilt members are checked
 * along with stored ones. A level record has no such fallback: one bad member refuses it.
 */
#include "model/data/RecordJson.h"

#include "json/JsonException.h"
#include "model/GameDataCheck.h"
#include "model/LineRuns.h"
#include "model/MarkRules.h"
#include "model/data/JsonFields.h"
#include "model/data/MemberDefaults.h"

namespace model {

namespace {

using jsonfields::Member;

// The outer array holds the rows and each inner one the cells of a row by column, the order
// GridFromJson reads back. `convert` picks the JSON type of a cell: booleans for the solution and
// the filled cells, integers for the marks.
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
    // The shape is checked before the grid is made and before an index is used, so token[r] and
    // row[c] stay in range. With size 5, four rows or a row of six cells gives none.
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

// Reads a grid the game cannot do without. An absent member and a malformed one give the same
// reason, and an earlier reason is kept: when `_answer` and `_blockTypes` are both bad, the text
// names `_answer`. `reason` must not be null.
template <class T, class ReadCell>
std::optional<Grid<T>> GridMember(const json::JObject& object, const char* name, int size,
                                  ReadCell readCell, std::string* reason) {
    std::optional<Grid<T>> grid;
    if (object.ContainsKey(name)) grid = GridFromJson<T>(object[name], size, readCell);
    if (!grid && reason->empty()) *reason = std::string("member ") + name + " is not a square grid";
    return grid;
}

// The range is tested before the cast, so a number such as 3 or -1 never becomes a mark; it gives
// none, which makes GridFromJson refuse the whole grid.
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

// The members a game can do without: each one missing or of another type takes the value of a
// fresh game, or is rebuilt from the grids the game keeps, which agree with it in any game
// played by the rules.
void ReadRestOfTheGame(const json::JObject& object, GameData& data,
                       jsonfields::MemberDefaults defaults) {
    // `data` must arrive with its size, solution and marks set and the rest as a new GameData has
    // it, because Read leaves the target untouched when a member is missing or bad. `defaults` is
    // passed by value but holds only a pointer, so its notes still reach the caller's list.
    defaults.Read(object, "", "life", data.life, jsonfields::Int, "an integer");
    defaults.Read(object, "", "gameTime", data.gameTime, jsonfields::Float, "a number");
    defaults.Read(object, "", "textureId", data.textureId, jsonfields::Int, "an integer");
    // Read needs an int to write to, so the mode goes through a local that starts at the current
    // value; a missing or bad member casts back to the same mode.
    int mode = static_cast<int>(data._gameType2);
    defaults.Read(object, "", "_gameType2", mode, jsonfields::Int, "an integer");
    data._gameType2 = static_cast<GameType>(mode);
    defaults.Read(object, "", "numX", data.numX, jsonfields::Int, "an integer");
    // No note is made when the name is absent: GameDataToJson leaves the member out when it is
    // empty, so that is an ordinary record.
    if (const json::JToken name = object["fileName"]; name.IsString()) {
        data.fileName = name.AsString();
    }

    const int size = data._size;
    // Gives the stored value, or none after noting why, which tells the caller to rebuild the
    // member. The early return uses read(*found) only for its type; decltype does not evaluate it,
    // so the empty optional is not dereferenced.
    auto rebuilt = [&](const char* name, auto read, const char* expected, const char* from) {
        const std::string taken = std::string("it is rebuilt from ") + from;
        auto found = defaults.Find(object, "", name, taken);
        if (!found) return decltype(read(*found)){};
        auto value = read(*found);
        if (!value) defaults.Unreadable(name, *found, expected, taken);
        return value;
    };
    // A list of texts with the wrong length counts as unreadable: for size 5, four texts are
    // dropped and the clues are rebuilt. A stored list that is taken therefore has one text for
    // each line of the board.
    const auto clueList = [size](const json::JToken& token) {
        auto texts = jsonfields::TextList(token);
        if (texts && static_cast<int>(texts->size()) != size) texts.reset();
        return texts;
    };
    const std::string clueKind = "a list of " + std::to_string(size) + " clue texts";
    // `_v_num` holds the row clues and `_h_num` the column clues. Each is settled separately, so
    // damage to one leaves the other as stored.
    if (auto rows = rebuilt("_v_num", clueList, clueKind.c_str(), "_answer")) {
        data._v_num = std::move(*rows);
    } else {
        data._v_num = RowClueTexts(data._answer);
    }
    if (auto columns = rebuilt("_h_num", clueList, clueKind.c_str(), "_answer")) {
        data._h_num = std::move(*columns);
    } else {
        data._h_num = ColumnClueTexts(data._answer);
    }

    const auto grid = [size](const json::JToken& token) {
        return GridFromJson<bool>(token, size, jsonfields::Bool);
    };
    // The filled cells must be settled before the finished lines below, which are rebuilt from
    // them.
    if (auto filled = rebuilt("_answer_our", grid, "a square grid of booleans", "_blockTypes")) {
        data._answer_our = std::move(*filled);
    } else {
        data._answer_our = Grid<bool>(size, false);
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                // Only a Black mark counts as filled; a cell with another mark becomes false.
                data._answer_our.Set(r, c, data._blockTypes.At(r, c) == BlockType::Black);
            }
        }
    }

    // A finished line is one whose filled cells match the solution (the rule that finished it).
    if (auto rows =
            rebuilt("_v_nums", jsonfields::IntList, "a list of row indices", "the filled cells")) {
        data._v_nums = std::move(*rows);
    } else {
        // The list starts empty and each row is put to the rule again, so the result owes nothing
        // to the damaged member.
        data._v_nums.clear();
        for (int r = 0; r < size; ++r) CheckAndFinishRow(data, r);
    }
    if (auto columns = rebuilt("_h_nums", jsonfields::IntList, "a list of column indices",
                               "the filled cells")) {
        data._h_nums = std::move(*columns);
    } else {
        data._h_nums.clear();
        for (int c = 0; c < size; ++c) CheckAndFinishColumn(data, c);
    }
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
    // Enumerations are saved by number and cast back on reading, so renumbering GameType or
    // BlockType would change what existing saves mean.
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
    // Only a puzzle file's game carries a name, so a catalogue game's record keeps its form.
    if (!data.fileName.empty()) object.Add("fileName", data.fileName);
    return object;
}

std::string GameDataToText(const GameData& data) {
    return GameDataToJson(data).ToRoundTripString();
}

std::optional<GameData> GameDataFromJson(const json::JToken& token, std::string* problem,
                                         std::vector<std::string>* notes) {
    // Kept apart from `problem`, which may be null: the readers below write here, and whether it
    // is still empty decides if reading goes on.
    std::string reason;
    auto fail = [&](std::string why) -> std::optional<GameData> {
        if (problem) *problem = reason.empty() ? std::move(why) : reason;
        return std::nullopt;
    };
    if (!token.IsObject()) return fail("not a JSON object");
    const json::JObject object = token.AsObject();
    // Without its side, tier, solution and marks the game cannot be shown as it was left.
    auto size = Member(object, "_size", jsonfields::Int, &reason);
    auto gameType = Member(object, "_gameType", jsonfields::Int, &reason);
    // An empty `reason` is what allows *size and *gameType to be dereferenced below; the second
    // test does the same for the two grids.
    if (!reason.empty()) return fail(reason);
    // The side is bounded before it serves as the expected shape of the grids: 1 and kMaxBoardSide
    // pass, 0 and kMaxBoardSide + 1 do not.
    if (*size < 1 || *size > kMaxBoardSide) return fail("_size is out of range");
    auto answer = GridMember<bool>(object, "_answer", *size, jsonfields::Bool, &reason);
    auto blockTypes = GridMember<BlockType>(object, "_blockTypes", *size, ReadBlockType, &reason);
    if (!reason.empty()) return fail(reason);

    // These four fields are set before ReadRestOfTheGame is called, since it takes the side from
    // `data` and rebuilds clues and filled cells from its grids.
    GameData data;
    data._size = *size;
    data._gameType = static_cast<GameType>(*gameType);
    data._answer = std::move(*answer);
    data._blockTypes = std::move(*blockTypes);
    ReadRestOfTheGame(object, data, jsonfields::MemberDefaults(notes));
    // Notes written up to this point stay in the caller's list even when the game is refused here.
    if (std::string unsound = CheckGameData(data); !unsound.empty()) return fail(unsound);
    return data;
}

std::optional<GameData> GameDataFromText(std::string_view text, std::string* problem,
                                         std::vector<std::string>* notes) {
    // A parse error is turned into the same outcome as a bad record, none with a text in
    // `problem`, so callers need not handle JsonException themselves.
    try {
        return GameDataFromJson(json::JToken::Parse(text), problem, notes);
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
    // All the members are tried before this test, and the optionals are dereferenced only once it
    // has passed. Unlike a saved game, a level record gets no defaults and no notes.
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
