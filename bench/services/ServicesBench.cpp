// Costs of the platform services the game calls on the main thread: durable writes and reads
// of the player database, and the cipher path of one stored preference.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/store/PlayerDatabase.h"

namespace {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "nonogram-bench-XXXXXX";
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    std::string Str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// A saved game of a 20 x 20 board is a few kilobytes of JSON.
const std::string kRecord = R"({"side":20,"grid":")" + std::string(3000, '0') + "\"}";

void SaveRecordDurably(benchmark::State& state) {
    ScratchFolder folder;
    auto database = platform::PlayerDatabase::Open(folder.Str());
    std::string record = kRecord;
    int index = 0;
    for (auto _ : state) {
        // SQLite skips writing a row that did not change, so every save differs.
        record[record.size() - 3] = static_cast<char>('a' + index % 26);
        benchmark::DoNotOptimize(database->Save("game" + std::to_string(index++ % 16), record));
    }
    database->Checkpoint();
}
BENCHMARK(SaveRecordDurably);

void LoadRecord(benchmark::State& state) {
    ScratchFolder folder;
    auto database = platform::PlayerDatabase::Open(folder.Str());
    database->Save("game", kRecord);
    for (auto _ : state) benchmark::DoNotOptimize(database->Load("game"));
}
BENCHMARK(LoadRecord);

void GetSetting(benchmark::State& state) {
    ScratchFolder folder;
    auto database = platform::PlayerDatabase::Open(folder.Str());
    database->SetString("7572559ca86e781ba8fe8073a0b725c6", "HtsO5gRwNQBua8vlXwDMMQ==");
    for (auto _ : state)
        benchmark::DoNotOptimize(database->GetString("7572559ca86e781ba8fe8073a0b725c6"));
}
BENCHMARK(GetSetting);

// Digest of the key, then zero-filled AES and Base64 of a small value, both ways.
void PreferenceCipherRoundTrip(benchmark::State& state) {
    const std::string key = "0123456789abcdef", iv = "fedcba9876543210";
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::crypto::Md5Hex("CurrentStrength"));
        auto cipher =
            platform::crypto::AesCbcZeroFillEncrypt(platform::crypto::ToBytes("30"), key, iv);
        const std::string stored = platform::crypto::Base64Encode(*cipher);
        auto plain = platform::crypto::AesCbcZeroFillDecrypt(
            *platform::crypto::Base64Decode(stored), key, iv);
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(PreferenceCipherRoundTrip);

}  // namespace

BENCHMARK_MAIN();
