// A store that refuses to read a record (locked, an I/O error) may still hold it whole: the run
// plays on a new record and must never write that new record over the stored one.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PinnedClock.h"
#include "platform/store/PlayerDatabase.h"
#include "records/PlayerRecords.h"
#include "records/RecordJson.h"

namespace records {
namespace {

// An in-memory database behind a store that can refuse to read chosen keys. Only reads are
// refused; saves and deletes still go through, so a wrong write over the refused record would
// succeed and show up in inner.
class RefusingStore : public platform::SaveStore {
  public:
    bool Exists(const std::string& key) const override { return inner->Exists(key); }
    bool Save(const std::string& key, const std::string& json) override {
        return inner->Save(key, json);
    }
    // A refused key gives no text here, just like a missing one; only Read tells the two apart.
    std::optional<std::string> Load(const std::string& key) const override {
        return Read(key).text;
    }
    ReadResult Read(const std::string& key) const override {
        // No text, and the flag that marks the read as refused.
        if (refused.count(key) != 0) return {std::nullopt, true};
        return inner->Read(key);
    }
    bool Delete(const std::string& key) override { return inner->Delete(key); }

    std::unique_ptr<platform::PlayerDatabase> inner = platform::PlayerDatabase::OpenInMemory();
    std::set<std::string> refused;
};

TEST(RecordsOnARefusingStore, TheRefusedRecordIsNeverWrittenOverTheOthersAre) {
    test_support::PinnedClock clock(1709800245, 3600);
    RefusingStore store;
    SetData stored = SetData::New(DateTime::Now());
    stored.curMaxLevel = 120;
    const std::string storedText = RecordToText(stored);
    ASSERT_TRUE(store.Save(PlayerRecords::strSetData, storedText));
    // Refused only after the save, so the database holds a whole record that the run cannot see.
    store.refused.insert(PlayerRecords::strSetData);

    std::vector<std::string> lines;
    PlayerRecords records([&]() -> platform::SaveStore& { return store; },
                          [] { return DateTime::Now(); },
                          [&](std::string_view line) { lines.emplace_back(line); });
    // 1 is the new record's value; the stored 120 would mean the refusal had been passed by.
    EXPECT_EQ(records.GetSetData().curMaxLevel, 1);  // played on a new record
    records.GetSetData().curLevel = 1;
    records.GetStatisticsData().games[0] = 3;
    records.ValueSave();

    // Read through inner, past the refusal: the stored text must be unchanged to the byte.
    EXPECT_EQ(store.inner->Load(PlayerRecords::strSetData), storedText);
    EXPECT_FALSE(
        store.inner->Exists(PlayerRecords::BackupKey(PlayerRecords::strSetData, DateTime::Now())));
    const auto statistics = store.inner->Load(PlayerRecords::strStatisticsData);
    ASSERT_TRUE(statistics);
    EXPECT_NE(statistics->find("\"games\":[3"), std::string::npos) << *statistics;
    // Only the refused record is reported; the statistics, which were never stored, start new
    // without a line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(PlayerRecords::strSetData) +
                            " could not be read from the store; a new record is used for this "
                            "run and the stored one is not written over");
}

}  // namespace
}  // namespace records
