// The saved form of the puzzle record and of a level record: one JSON object whose members
// are the fields under their own names, in field order. Grids are arrays of rows; enumerations
// are their integer values.
//
//   {"_size":5,"life":3,"gameTime":12.5,"textureId":7,"_answer":[[true,...],...],
//    "_answer_our":[[...]],"_gameType":0,"_gameType2":1,"_blockTypes":[[0,1,2,...],...],
//    "_v_num":["2,1",...],"_h_num":[...],"_v_nums":[2],"_h_nums":[],"numX":0}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/JToken.h"
#include "model/GameData.h"
#include "model/LevelInfo.h"

namespace model {

json::JObject GameDataToJson(const GameData& data);
// Compact JSON whose floats (gameTime) read back bit for bit.
std::string GameDataToText(const GameData& data);
// A saved game is read member by member. Its side, tier, solution and marks (`_size`,
// `_gameType`, `_answer`, `_blockTypes`) it cannot do without: one of them missing or of the
// wrong type, or a shape that is unsound (see CheckGameData), gives none with the reason in
// `problem`. Any other member missing or of the wrong type takes the value of a fresh game
// (life 3, no time, picture 0, practice mode, no X) or is rebuilt from the grids (clue texts
// from the solution, filled cells from the Black marks, finished lines from the filled cells),
// with one line in `notes` for each. Members other than the fourteen are ignored.
std::optional<GameData> GameDataFromJson(const json::JToken& token, std::string* problem,
                                         std::vector<std::string>* notes = nullptr);
std::optional<GameData> GameDataFromText(std::string_view text, std::string* problem,
                                         std::vector<std::string>* notes = nullptr);

json::JObject LevelInfoToJson(const LevelInfo& info);
// None, with the reason, when a member is missing or of the wrong type. Whether the record
// fits its tier is a separate question (CheckLevelInfo).
std::optional<LevelInfo> LevelInfoFromJson(const json::JToken& token, std::string* problem);

}  // namespace model
