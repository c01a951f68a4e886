// The one owner of the game in progress: the record being played (its marks, lives and time)
// and the moments and keys under which it is kept. The play screen plays through it; the main
// menu's continue button and the level and daily starts load a saved record through it.
//
//   auto saved = board::PlaySession::LoadSaved(engine.Database(), "_justNow_game_data");
//   if (saved) board::GameBoard::Show(*saved);
//
// Besides the moments a game is left, a change of marks is kept shortly after it is made (see
// NoteMarkChanged), so a crash, a kill or a power cut loses at most the last second of play.
//
// Keys (by the record's mode `_gameType2`): a numbered level "level_" + the settings' curLevel,
// a daily challenge "Y/M/D" of the challenge being played, any other game "_justNow_game_data".
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "model/GameData.h"

namespace platform {
class SaveStore;
}

namespace board {

class PlaySession {
  public:
    PlaySession() = default;
    explicit PlaySession(model::GameData record) : record_(std::move(record)) {}

    model::GameData& Record() { return record_; }
    const model::GameData& Record() const { return record_; }

    // The key this record's game is kept under (needs the player's records).
    static std::string SaveKey(const model::GameData& game);
    // The share of cells whose filled state already agrees with the solution.
    static float CalcLevelPro(const model::GameData& game);
    // The saved record under `key`; none when there is none, or, with a log line naming the
    // key and the reason, when it cannot be read.
    static std::optional<model::GameData> LoadSaved(const platform::SaveStore& store,
                                                    const std::string& key);
    // Deletes the saved copy of `game`'s mode (when there is one).
    static void DeleteCurGameDataKey(const model::GameData& game, platform::SaveStore& store);
    // A lost game deletes its own saved copy and stores nothing; a finished one stores nothing;
    // any other is stored under its key, a numbered level also noting its progress ratio in
    // the level records.
    static void SaveGame(const model::GameData& game, platform::SaveStore& store);

    // The same on this session's record; a noted change is then kept.
    void SaveGame(platform::SaveStore& store, double now = 0);

    // ---- saves between the moments a game is left ----
    // The least time between two such saves: a save syncs the disk, strokes come faster.
    static constexpr double kChangeSaveInterval = 1.0;
    // A stroke changed a mark in `frame`; the game is kept by a later frame's SaveIfDue.
    void NoteMarkChanged(int64_t frame);
    // Keeps a noted change when it comes from an earlier frame than `frame` and the last save
    // is at least kChangeSaveInterval before `now` (engine seconds); true when it saved.
    bool SaveIfDue(int64_t frame, double now, platform::SaveStore& store);
    bool ChangePending() const { return changePending_; }
    void DeleteCurGameDataKey(platform::SaveStore& store) const {
        DeleteCurGameDataKey(record_, store);
    }

    // Seconds played; called at every fixed step while the game runs.
    void AdvanceTime(float seconds) { record_.gameTime += seconds; }
    // Lives after the change.
    int ChangeLife(int change) { return record_.life += change; }
    // The time as the play screen and the dialogs show it, "mm:ss".
    std::string TimeText() const;

  private:
    model::GameData record_;
    bool changePending_ = false;
    int64_t changeFrame_ = 0;
    double lastSave_ = -std::numeric_limits<double>::infinity();
};

}  // namespace board
