// Where puzzles come from: the tier catalogues, the numbered levels and the daily months, each
// read on first use and kept for the run; the practice sequence of each tier with its progress
// in the save store; the game builders. The logic of the level-data module, without the
// engine: everything outside comes through CatalogueServices.
//
// Levels handed out for play are always sound records (every field checked against its tier
// when the catalogue is loaded, see CheckCatalogueEntry). A fixed entry, a day or a numbered
// level that was refused or is missing is none, with a log line, and its builder yields no
// record; the practice sequence passes over such an entry to the next good one instead.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "model/CatalogueRules.h"
#include "model/GameData.h"
#include "model/LevelInfo.h"
#include "model/data/CatalogueJson.h"
#include "model/data/CatalogueServices.h"

namespace model {

class LevelCatalogue {
  public:
    // Every service must outlive the catalogue; any may be null (then reads find nothing,
    // writes are dropped and the hint count reads its default).
    explicit LevelCatalogue(CatalogueServices services);

    // ---- catalogue access ----
    // The tier's practice list; none (with "gameType有误:{0}") for values outside Begin..Expert,
    // and none when the asset is missing or unreadable.
    const LevelAsset* GetLevelAsset(GameType gameType);
    // Level numbers start at 1. None out of range or for a refused record.
    std::optional<LevelInfo> GetLevelInfo(int levelno);
    // The name of level `levelno`'s preview picture in the level preview atlas; "" if none.
    std::string GetLevelSpriteName(int levelno);
    // The localized picture name of the level (key "Easy12" for Easy picture 12); "" if none.
    std::string GetLevelName(int levelno);
    // Entry `id` (from 0) of the tier's practice list.
    std::optional<LevelInfo> GetLevelById(GameType type, int id);
    // The next puzzle of the tier's practice sequence; stores the progress at once. A position
    // whose entry was refused or is missing moves on to the next good one (starting over at 0
    // past the last), and the progress stored is that one's.
    std::optional<LevelInfo> GetSequenceLevel(GameType gameType);
    // Entry day - 1 of the month's list; the year plays no part.
    std::optional<LevelInfo> GetDailyLevel(const CalendarDate& date);

    // ---- practice progress and hints ----
    // GameType value -> index last handed out (-1: none yet), created with 0..6 at -1.
    std::map<int, int> LevelProDict();
    void SetLevelProDict(int key, int value);
    int HintNum();
    void SetHintNum(int value);
    // Deletes the key from the save store if it is present.
    void DeleteSaveKey(const std::string& key);

    // ---- game builders (mode left at Easy; callers set Level or Daily) ----
    std::optional<GameData> BuildSequenceGame(const LevelInfo& levelinfo);
    std::optional<GameData> BuildSequenceGame(GameType gameType);
    std::optional<GameData> BuildFixedGame(GameType type, int id);
    std::optional<GameData> BuildDailyGame(const CalendarDate& date);

  private:
    struct Cached {
        LevelAsset asset;
        bool loaded = false;
    };

    // Loads on first use; null when the asset is missing or unreadable (tried once).
    const LevelAsset* TierCatalogue(GameType tier);
    const LevelAsset* DailyCatalogue(int month);
    bool LoadLevelData();
    std::optional<LoadedCatalogue> Load(const std::string& path, std::optional<GameType> tier,
                                        bool levelData);
    std::optional<LevelInfo> Playable(const LevelAsset* asset, int index, const std::string& where);
    void Log(const std::string& line);

    CatalogueServices services_;
    std::map<GameType, std::unique_ptr<Cached>> tiers_;  // LevelAssetBegin .. LevelAssetExpert
    std::map<int, std::unique_ptr<Cached>> months_;
    bool levelDataTried_ = false;
    std::vector<LevelInfo> levelDatas;
    std::vector<std::string> sprites;
    std::map<int, int> _levelProDict;
};

}  // namespace model
