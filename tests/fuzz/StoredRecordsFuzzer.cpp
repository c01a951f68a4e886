// The player's four records come back from the store as text that a damaged file, an older
// game or a hand edit may have changed. Whatever the text, reading it must not crash, and a
// record that is read must be saved in a form that reads back to the same saved form: the game
// saves again at every pause, so a reading that drifts would change the record each time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/DateTime.h"
#include "records/RecordJson.h"
#include "records/Records.h"

namespace {

template <class Record>
void ReadAndSaveAgain(std::string_view text, const Record& fresh) {
    std::string problem;
    records::RecordNotes notes;
    const auto record = records::RecordFromText(text, fresh, &problem, &notes);
    if (!record) return;
    const std::string saved = records::RecordToText(*record);
    const auto again = records::RecordFromText(saved, fresh, &problem);
    if (!again || records::RecordToText(*again) != saved) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A fixed moment keeps a run reproducible from its input alone.
    static const records::DateTime kNow = records::DateTime::FromUnix(1709800245);
    ReadAndSaveAgain(text, records::SetData::New(kNow));
    ReadAndSaveAgain(text, records::StatisticsData{});
    ReadAndSaveAgain(text, records::DailyChallengeData{});
    static const records::LevelInfos kFreshLevels = records::LevelInfos::New();
    ReadAndSaveAgain(text, kFreshLevels);
    return 0;
}
