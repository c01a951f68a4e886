// Costs of the foundation's hot paths: a preference write and read (digest, key resource,
// cipher context, Base64 and one SQLite transaction each, with no cache), the read of an
// oversized (damaged) entry at start-up, a typed broadcast to a handful of listeners, and a
// queued messenger round.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/events/EventCenter.h"
#include "foundation/events/Messenger.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"
#include "platform/store/PlayerDatabase.h"

namespace {

using foundation::EncryptedPrefs;
using foundation::PrefsAccess;

std::optional<std::string> KeyResource(std::string_view) {
    return std::string(R"({"key":"0123456789abcdef","iv":"fedcba9876543210"})");
}

void BM_EncryptedPrefsSetInt(benchmark::State& state) {
    auto db = platform::PlayerDatabase::OpenInMemory();
    PrefsAccess::Override(db.get(), KeyResource);
    int value = 0;
    for (auto _ : state) EncryptedPrefs::SetInt("CurrentStrength", ++value);
    PrefsAccess::Override(nullptr, nullptr);
}
BENCHMARK(BM_EncryptedPrefsSetInt);

void BM_EncryptedPrefsGetInt(benchmark::State& state) {
    auto db = platform::PlayerDatabase::OpenInMemory();
    PrefsAccess::Override(db.get(), KeyResource);
    EncryptedPrefs::SetInt("CurrentStrength", 30);
    for (auto _ : state) benchmark::DoNotOptimize(EncryptedPrefs::GetInt("CurrentStrength", 0));
    PrefsAccess::Override(nullptr, nullptr);
}
BENCHMARK(BM_EncryptedPrefsGetInt);

// A damaged store holding megabytes under one key: refused on its length, before any decoding,
// so the read costs about what fetching the text from SQLite does.
void BM_EncryptedPrefsGetOversizedEntry(benchmark::State& state) {
    auto db = platform::PlayerDatabase::OpenInMemory();
    PrefsAccess::Override(db.get(), KeyResource);
    const std::string stored(static_cast<size_t>(state.range(0)) << 20, 'A');  // valid Base64
    db->SetString(EncryptedPrefs::StorageKey("CommonInfo"), stored);
    platform::LogCapture quiet;
    quiet.SetEcho(false);
    for (auto _ : state) benchmark::DoNotOptimize(EncryptedPrefs::GetString("CommonInfo", "{}"));
    PrefsAccess::Override(nullptr, nullptr);
}
BENCHMARK(BM_EncryptedPrefsGetOversizedEntry)->Arg(200)->Unit(benchmark::kMillisecond);

struct Cell {
    int marks = 0;
    void OnState(int mark, int, int) { marks += mark; }
};

void BM_EventCenterBroadcast(benchmark::State& state) {
    foundation::EventCenter::Clear();
    std::vector<Cell> cells(static_cast<std::size_t>(state.range(0)));
    for (auto& cell : cells) {
        foundation::EventCenter::AddListener(foundation::EventDefine::BlockState, &cell,
                                             &Cell::OnState);
    }
    for (auto _ : state)
        foundation::EventCenter::Broadcast(foundation::EventDefine::BlockState, 1, 2, 3);
    benchmark::DoNotOptimize(cells.front().marks);
    foundation::EventCenter::Clear();
}
BENCHMARK(BM_EventCenterBroadcast)->Arg(2)->Arg(16);

void BM_MessengerQueuedRound(benchmark::State& state) {
    foundation::Messenger::Reset();
    Cell cell;
    auto listener = foundation::Callback<int>::FromCallable([&cell](int v) { cell.marks += v; });
    foundation::Messenger::AddListener(5u, listener);
    for (auto _ : state) {
        foundation::Messenger::Broadcast(5u, 1);
        foundation::Messenger::Update();
    }
    benchmark::DoNotOptimize(cell.marks);
    foundation::Messenger::Reset();
}
BENCHMARK(BM_MessengerQueuedRound);

}  // namespace

BENCHMARK_MAIN();
