/*
 * Loads the player's records from the save store on demand, caches each in an optional and hands
 * out references, so callers edit the cached copy in place. Load turns stored text into a record
 * or falls back to makeNew; ValueSave sends the cached records through Write, which turns them
 * back into text. The two directions share unwritable_: a key whose read failed goes in during
 * Load, and Write skips it from then on.
 */
#include "records/PlayerRecords.h"

#include "records/RecordJson.h"

namespace records {

PlayerRecords::PlayerRecords(std::function<platform::SaveStore&()> store,
                             std::function<DateTime()> now,
                             std::function<void(std::string_view)> log)
    : store_(std::move(store)), now_(std::move(now)), log_(std::move(log)) {}

std::string PlayerRecords::BackupKey(std::string_view key, const DateTime& at) {
    return std::string(key) + ".unreadable-" + std::to_string(at.unixSeconds);
}

template <class Record, class MakeNew>
Record PlayerRecords::Load(const char* key, MakeNew makeNew) {
    platform::SaveStore& store = store_();
    platform::SaveStore::ReadResult read = store.Read(key);
    if (read.failed) {
        // The stored record may be whole: this run plays on a new one and leaves it alone.
        unwritable_.insert(key);
        log_(std::string(key) + " could not be read from the store; a new record is used for " +
             "this run and the stored one is not written over");
        return makeNew();
    }
    std::optional<std::string>& text = read.text;
    // No failure and no text means nothing is stored under this key yet, so the key stays writable
    // and there is nothing to log.
    if (!text) return makeNew();

    std::string problem;
    RecordNotes notes;
    // makeNew() supplies values for members the text lacks, so a partly damaged record still
    // succeeds here and only leaves notes.
    if (auto record = RecordFromText(*text, makeNew(), &problem, &notes)) {
        for (const std::string& note : notes) log_(std::string(key) + ": " + note);
        return std::move(*record);
    }
    const std::string backup = BackupKey(key, now_());
    if (store.Save(backup, *text)) {
        log_(std::string(key) + " is unreadable (" + problem + "); kept as " + backup +
             ", a new record takes its place");
    } else {
        // The damaged copy stays under its own key until the next save replaces it.
        log_(std::string(key) + " is unreadable (" + problem + ") and could not be kept as " +
             backup + "; a new record takes its place");
    }
    return makeNew();
}

SetData& PlayerRecords::GetSetData() {
    // The reference points into the optional, which is filled once and not reset here, so it stays
    // good while this object lives.
    if (!setData) setData = Load<SetData>(strSetData, [this] { return SetData::New(now_()); });
    return *setData;
}

StatisticsData& PlayerRecords::GetStatisticsData() {
    if (!statisticsData) {
        statisticsData = Load<StatisticsData>(strStatisticsData, [] { return StatisticsData{}; });
    }
    return *statisticsData;
}

DailyChallengeData& PlayerRecords::GetDailyChallengeData() {
    if (!dailyChallengeData) {
        dailyChallengeData =
            Load<DailyChallengeData>(strDailyChallengeData, [] { return DailyChallengeData{}; });
    }
    return *dailyChallengeData;
}

LevelInfos& PlayerRecords::GetLevelInfos() {
    if (!levelInfomation) {
        levelInfomation = Load<LevelInfos>(strLevelInfomation, [] { return LevelInfos::New(); });
    }
    return *levelInfomation;
}

template <class Record>
void PlayerRecords::Write(const char* key, const std::optional<Record>& record) {
    // This test comes before store_(), so saving with nothing loaded does not even open the store.
    if (!record || unwritable_.count(key) != 0) return;
    if (!store_().Save(key, RecordToText(*record))) {
        log_(std::string("could not write ") + key + "; it is kept in memory for the next save");
    }
}

void PlayerRecords::ValueSave() {
    Write(strSetData, setData);
    Write(strStatisticsData, statisticsData);
    Write(strDailyChallengeData, dailyChallengeData);
    Write(strLevelInfomation, levelInfomation);
}

}  // namespace records
