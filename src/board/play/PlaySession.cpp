/*
 * Keeps the game in progress in the save store and reads it back. The game's mode selects the key,
 * and saving, loading and deleting must agree on it. Mark changes are only noted at first;
 * SaveIfDue, polled with the current frame and time, writes them later and at a limited rate.
 */
#include "board/play/PlaySession.h"

#include <vector>

#include "foundation/core/Log.h"
#include "foundation/util/TimeUtil.h"
#include "model/MarkRules.h"
#include "model/StaticData.h"
#include "model/data/RecordJson.h"
#include "platform/store/SaveStore.h"
#include "records/DataController.h"

namespace board {

// The level number comes from the current settings, not from the game, so save or delete before
// curLevel moves on. Level and daily keys need a live DataController.
std::string PlaySession::SaveKey(const model::GameData& game) {
    // A practice key needs no records (a screen torn down with the scene still saves).
    switch (game._gameType2) {
        case model::GameType::Level: {
            records::DataController* records = records::DataController::Ins();
            return records->strLevel + std::to_string(records->SetData().curLevel);
        }
        case model::GameType::Daily:
            return records::DataController::Ins()->GetDailyModeDate();
        default:
            return model::StaticData::_justNow_game_data();
    }
}

// Empty cells that agree count too: an untouched board of 100 cells with 40 to fill already gives
// 0.6. Empty or mismatched grids give 0, which also avoids dividing by zero.
float PlaySession::CalcLevelPro(const model::GameData& game) {
    const auto& ours = game._answer_our.Cells();
    const auto& answer = game._answer.Cells();
    if (answer.empty() || ours.size() != answer.size()) return 0.0f;
    int agreeing = 0;
    for (std::size_t k = 0; k < answer.size(); ++k) agreeing += ours[k] == answer[k] ? 1 : 0;
    return static_cast<float>(agreeing) / static_cast<float>(answer.size());
}

std::optional<model::GameData> PlaySession::LoadSaved(const platform::SaveStore& store,
                                                      const std::string& key) {
    std::optional<std::string> text = store.Load(key);
    if (!text) return std::nullopt;
    std::string problem;
    std::vector<std::string> notes;
    std::optional<model::GameData> game = model::GameDataFromText(*text, &problem, &notes);
    if (!game) {
        foundation::Log("the saved game " + key + " cannot be read: " + problem);
        return std::nullopt;
    }
    // Notes do not stop the load; the game is returned and they are only logged.
    for (const std::string& note : notes) foundation::Log(key + ": " + note);
    return game;
}

void PlaySession::DeleteCurGameDataKey(const model::GameData& game, platform::SaveStore& store) {
    const std::string key = SaveKey(game);
    if (store.Exists(key)) store.Delete(key);
}

void PlaySession::SaveGame(const model::GameData& game, platform::SaveStore& store) {
    if (game.life <= 0) {
        DeleteCurGameDataKey(game, store);
        return;
    }
    // A finished game returns before any write, so a copy saved earlier stays until
    // DeleteCurGameDataKey removes it.
    if (model::JudgeGameDone(game)) return;
    const std::string key = SaveKey(game);
    // A failed write returns here, so the level's progress is not updated for a game that was not
    // stored.
    if (!store.Save(key, model::GameDataToText(game))) {
        foundation::Log("the game in progress could not be saved under " + key);
        return;
    }
    if (game._gameType2 == model::GameType::Level) {
        records::DataController* records = records::DataController::Ins();
        const int level = records->SetData().curLevel;
        auto& infos = records->LevelInfomation();
        // Levels count from 1, so the number of records is itself a valid level.
        if (level >= 1 && level <= static_cast<int>(infos.infos.size())) {
            infos.SetPro(level, CalcLevelPro(game));
        } else {
            foundation::Log("level " + std::to_string(level) + " has no level record to note");
        }
    }
}

void PlaySession::SaveGame(platform::SaveStore& store, double now) {
    SaveGame(record_, store);
    changePending_ = false;
    lastSave_ = now;
}

void PlaySession::NoteMarkChanged(int64_t frame) {
    changePending_ = true;
    changeFrame_ = frame;
}

// With the last save at 10.0, a change noted in frame 200 is refused in that frame and at 10.4,
// and saved by a later frame at 11.0. lastSave_ starts at minus infinity, so the first change
// waits only for the next frame.
bool PlaySession::SaveIfDue(int64_t frame, double now, platform::SaveStore& store) {
    // The frame of the stroke itself is never delayed by the disk: the save waits a frame.
    if (!changePending_ || frame <= changeFrame_ || now - lastSave_ < kChangeSaveInterval) {
        return false;
    }
    SaveGame(store, now);
    return true;
}

std::string PlaySession::TimeText() const {
    return foundation::PimUtil::TimeUtil::FormatTime(record_.gameTime, "mm:ss");
}

}  // namespace board
