#include "platform/store/StoreSalvage.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <set>

#include "platform/store/StoreImage.h"

namespace platform {
namespace {

// The file format's numbers (SQLite's "Database File Format").
constexpr size_t kHeaderSize = 100;
constexpr uint8_t kIndexInteriorPage = 0x02;  // a WITHOUT ROWID table is an index b-tree
constexpr uint8_t kIndexLeafPage = 0x0a;

uint32_t BigEndian(const std::string& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// A varint of the file format at `at`; false when it runs past `end`.
bool ReadVarint(const std::string& page, size_t& at, size_t end, uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return false;
        const auto byte = static_cast<uint8_t>(page[at++]);
        if (i == 8) {
            value = value << 8 | byte;
            return true;
        }
        value = value << 7 | (byte & 0x7f);
        if ((byte & 0x80) == 0) return true;
    }
    return true;
}

size_t PageSizeOf(const std::string& header) {
    if (header.size() < kHeaderSize) return 4096;
    const uint32_t stored = BigEndian(header, 16, 2);
    const size_t size = stored == 1 ? 65536 : stored;
    const bool powerOfTwo = size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
    return powerOfTwo ? size : 4096;  // a damaged header: SQLite's default is the best guess
}

// The first column (the key) of each cell of an index b-tree page. The page may be damaged:
// a key found here is only a candidate, which SQLite's own lookup then confirms or not.
void CollectKeys(const std::string& page, size_t headerAt, std::set<std::string>& keys) {
    if (headerAt + 12 > page.size()) return;
    const auto type = static_cast<uint8_t>(page[headerAt]);
    if (type != kIndexLeafPage && type != kIndexInteriorPage) return;
    const size_t pointers = headerAt + (type == kIndexLeafPage ? 8 : 12);
    const uint32_t cells = BigEndian(page, headerAt + 3, 2);
    for (uint32_t cell = 0; cell < cells && pointers + 2 * cell + 2 <= page.size(); ++cell) {
        size_t at = BigEndian(page, pointers + 2 * cell, 2);
        if (type == kIndexInteriorPage) at += 4;  // the left child's page number
        uint64_t payload = 0, headerSize = 0, keyType = 0;
        if (!ReadVarint(page, at, page.size(), payload)) continue;
        const size_t recordAt = at;
        if (!ReadVarint(page, at, page.size(), headerSize)) continue;
        if (!ReadVarint(page, at, page.size(), keyType)) continue;
        if (keyType < 13 || keyType % 2 == 0) continue;  // the key is text
        const uint64_t keySize = (keyType - 13) / 2;
        const uint64_t keyAt = recordAt + headerSize;
        if (keyAt + keySize > page.size() || headerSize + keySize > payload) continue;
        keys.insert(page.substr(keyAt, keySize));
    }
}

std::set<std::string> CandidateKeys(const std::string& file) {
    std::set<std::string> keys;
    std::ifstream in(file, std::ios::binary);
    std::string header(kHeaderSize, '\0');
    if (!in.read(header.data(), kHeaderSize)) return keys;
    const size_t pageSize = PageSizeOf(header);
    in.seekg(0);
    std::string page(pageSize, '\0');
    for (size_t number = 1; in.read(page.data(), pageSize) || in.gcount() > 0; ++number) {
        page.resize(in.gcount());
        CollectKeys(page, number == 1 ? kHeaderSize : 0, keys);
        page.resize(pageSize);
    }
    return keys;
}

}  // namespace

SalvagedRows SalvageRows(const std::string& file) {
    SalvagedRows salvaged;
    OpenFailure failure;
    auto image = StoreImage::Open(file, StoreImage::Journal::Ignored, failure);
    if (!image) return salvaged;
    // A listing stops at the first damaged page, so it runs from both ends; the keys on the
    // pages between are then looked up one by one, each lookup finding its own way down.
    std::map<std::string, std::string> found[2];
    for (int table = 0; table < 2; ++table) {
        for (bool fromHighEnd : {false, true}) {
            bool complete = false;
            for (auto& [key, value] :
                 image->Scan(StoreImage::kTables[table], fromHighEnd, complete))
                found[table].emplace(std::move(key), std::move(value));
            if (complete) break;
        }
    }
    for (const std::string& key : CandidateKeys(file)) {
        bool known = found[0].count(key) != 0 || found[1].count(key) != 0;
        bool refused = false;
        for (int table = 0; table < 2; ++table) {
            if (found[table].count(key) != 0) continue;
            int code = SQLITE_OK;
            if (auto value = image->Lookup(StoreImage::kTables[table], key, code)) {
                found[table].emplace(key, std::move(*value));
                known = true;
            } else if (code != SQLITE_DONE) {
                refused = true;
            }
        }
        if (!known && refused) ++salvaged.unreadable;
    }
    salvaged.settings.assign(found[0].begin(), found[0].end());
    salvaged.saves.assign(found[1].begin(), found[1].end());
    return salvaged;
}

}  // namespace platform
