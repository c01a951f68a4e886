/*
 * Reads a database file as raw bytes and picks rows out of its b-tree pages without SQLite, so
 * damage in one place does not hide the rest. The constructor loads the file and settles the page
 * size, on which all later offsets depend. From there one path follows the tree from a root to its
 * leaves, and another finds leaves that neither the tree nor the free list accounts for. RowsOn
 * turns a leaf into rows, joining payloads that continue on overflow pages. Numbers taken from the
 * file are tested against page or file bounds, since they may be damaged.
 */
#include "platform/store/StorePages.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace platform {
namespace {

// The file format's numbers.
constexpr size_t kHeaderSize = 100;
constexpr uint8_t kIndexInterior = 0x02;  // a WITHOUT ROWID table is an index b-tree
constexpr uint8_t kIndexLeaf = 0x0a;

// A varint at `at`; false when it runs past `end`.
bool ReadVarint(const std::string& bytes, size_t& at, size_t end, uint64_t& value) {
    // Bytes come high end first, seven bits each, and a set top bit means that more follow. 0x81
    // 0x00 gives 1 shifted by 7, so 128. The ninth byte gives all its eight bits, which makes 8 *
    // 7 + 8 = 64. `at` has moved on even when the read fails.
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return false;
        const auto byte = static_cast<uint8_t>(bytes[at++]);
        if (i == 8) {
            value = value << 8 | byte;
            return true;
        }
        value = value << 7 | (byte & 0x7f);
        if ((byte & 0x80) == 0) return true;
    }
    return true;
}

// A record of two text columns (key, value); false for anything else.
bool DecodeRow(const std::string& record, std::pair<std::string, std::string>& row) {
    size_t at = 0;
    uint64_t headerSize = 0, keyType = 0, valueType = 0;
    if (!ReadVarint(record, at, record.size(), headerSize) || headerSize > record.size() ||
        !ReadVarint(record, at, headerSize, keyType) ||
        !ReadVarint(record, at, headerSize, valueType) || at != headerSize)
        return false;
    // An odd type of 13 or more is text of (type - 13) / 2 bytes. For the key "ab" and the value
    // "xyz" the types are 17 and 19, the header takes 3 bytes, and the record must be exactly 3 +
    // 2 + 3 = 8 bytes long.
    const auto text = [](uint64_t type) { return type >= 13 && type % 2 == 1; };
    if (!text(keyType) || !text(valueType)) return false;
    const uint64_t keySize = (keyType - 13) / 2, valueSize = (valueType - 13) / 2;
    if (headerSize + keySize + valueSize != record.size()) return false;
    row = {record.substr(headerSize, keySize), record.substr(headerSize + keySize, valueSize)};
    return true;
}

}  // namespace

StorePages::StorePages(const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;  // a folder in its place
    std::ifstream in(file, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    if (!in) return;
    bytes_ = std::move(whole).str();
    if (bytes_.size() < kHeaderSize) return;
    // The two-byte field cannot hold 65536, so the format stores 1 for it.
    const uint32_t stored = Number(16, 2);
    pageSize_ = stored == 1 ? 65536 : stored;
    const bool powerOfTwo =
        pageSize_ >= 512 && pageSize_ <= 65536 && (pageSize_ & (pageSize_ - 1)) == 0;
    if (!powerOfTwo) pageSize_ = 4096;  // a damaged header: SQLite's default is the best guess
    // Bytes at the end of each page may be set apart for extensions. A count too large for the
    // page is taken as damage and ignored: a page of 512 bytes claiming 200 reserved is used
    // whole.
    const size_t reserved = static_cast<uint8_t>(bytes_[20]);
    usable_ = pageSize_ > reserved + 480 ? pageSize_ - reserved : pageSize_;
}

// Reads the high byte first, as the format stores its numbers: 0x10 0x00 is 4096. There is no
// bounds test here, so the caller must make sure that `width` bytes from `at` lie within the file.
uint32_t StorePages::Number(size_t at, int width) const {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | static_cast<uint8_t>(bytes_[at + i]);
    return value;
}

// Returns 0 for a page outside the file or not of an index tree, and callers skip those. Page 1
// begins with the file header, so its page header lies 100 bytes in; with pages of 4096 bytes,
// page 3 has its header at 8192. `header` is set only for a page number in range.
uint8_t StorePages::TypeOf(uint32_t page, size_t& header) const {
    if (page == 0 || page > Count()) return 0;
    header = (page - 1) * pageSize_ + (page == 1 ? kHeaderSize : 0);
    const auto type = static_cast<uint8_t>(bytes_[header]);
    return type == kIndexLeaf || type == kIndexInterior ? type : 0;
}

// Looks at every page, whether or not a tree still leads to it and without asking the free list,
// so a key found here may be out of date. Interior pages count too, because in an index tree their
// cells hold rows of their own.
std::set<std::string> StorePages::CandidateKeys() const {
    std::set<std::string> keys;
    for (uint32_t page = 1; page <= Count(); ++page) {
        size_t header = 0;
        const uint8_t type = TypeOf(page, header);
        if (type == 0) continue;
        const size_t start = (page - 1) * pageSize_, end = start + pageSize_;
        // An interior page header is four bytes longer, for the number of its right-most child.
        // The list of two-byte cell offsets follows the header.
        const size_t pointers = header + (type == kIndexLeaf ? 8 : 12);
        const uint32_t cells = Number(header + 3, 2);
        for (uint32_t cell = 0; cell < cells && pointers + 2 * cell + 2 <= end; ++cell) {
            // Cell offsets count from the start of the page, not from its header, which matters on
            // page 1. An interior cell begins with the four-byte number of its left child.
            size_t at = start + Number(pointers + 2 * cell, 2) + (type == kIndexInterior ? 4 : 0);
            uint64_t payload = 0, headerSize = 0, keyType = 0;
            if (!ReadVarint(bytes_, at, end, payload)) continue;
            const size_t record = at;
            if (!ReadVarint(bytes_, at, end, headerSize) || !ReadVarint(bytes_, at, end, keyType))
                continue;
            if (keyType < 13 || keyType % 2 == 0) continue;  // the key is text
            const uint64_t keySize = (keyType - 13) / 2;
            // The key must lie whole on this page and within the payload's stated size. A key that
            // runs on to overflow pages is passed over, as this method does not follow them.
            if (record + headerSize + keySize > end || headerSize + keySize > payload) continue;
            keys.insert(bytes_.substr(record + headerSize, keySize));
        }
    }
    return keys;
}

// Walks down with a stack of its own instead of recursion. Root 0, as RootPage gives for an
// unknown table, yields an empty set. Rows held on interior pages are not covered by the result.
std::set<uint32_t> StorePages::LeavesUnder(uint32_t root) const {
    std::set<uint32_t> leaves, seen;
    std::vector<uint32_t> pending{root};
    while (!pending.empty()) {
        const uint32_t page = pending.back();
        pending.pop_back();
        size_t header = 0;
        const uint8_t type = TypeOf(page, header);
        // Damaged pointers can form a loop or lead to one page twice; each page is taken up once,
        // so the walk ends.
        if (type == 0 || !seen.insert(page).second) continue;
        if (type == kIndexLeaf) {
            leaves.insert(page);
            continue;
        }
        const size_t start = (page - 1) * pageSize_, end = start + pageSize_;
        const uint32_t cells = Number(header + 3, 2);
        pending.push_back(Number(header + 8, 4));  // the right-most child
        for (uint32_t cell = 0; cell < cells && header + 12 + 2 * cell + 2 <= end; ++cell) {
            const size_t at = start + Number(header + 12 + 2 * cell, 2);
            if (at + 4 <= end) pending.push_back(Number(at, 4));
        }
    }
    return leaves;
}

// The file header holds the number of the first trunk page at offset 32. Trunks go into the set
// along with the pages they list.
std::set<uint32_t> StorePages::FreePages() const {
    std::set<uint32_t> free;
    if (Count() == 0) return free;
    // Trunk pages: the next trunk, a count, then that many free leaf pages.
    for (uint32_t trunk = Number(32, 4);
         trunk != 0 && trunk <= Count() && free.insert(trunk).second;
         trunk = Number((trunk - 1) * pageSize_, 4)) {
        const size_t at = (trunk - 1) * pageSize_;
        const uint32_t count = Number(at + 4, 4);
        // The stated count is held to what fits on a page: with 4096 usable bytes, (4096 - 8) / 4
        // = 1022 numbers.
        for (uint32_t i = 0; i < count && 8 + 4 * (i + 1) <= usable_; ++i)
            free.insert(Number(at + 8 + 4 * i, 4));
    }
    return free;
}

// `reached` should hold the leaves of every tree still readable. A leaf outside it, and not free,
// has probably lost the interior page above it; a leaf missing from `reached` for another reason
// is reported just the same.
std::set<uint32_t> StorePages::CutOffLeaves(const std::set<uint32_t>& reached) const {
    std::set<uint32_t> cutOff;
    const std::set<uint32_t> free = FreePages();
    for (uint32_t page = 1; page <= Count(); ++page) {
        size_t header = 0;
        if (TypeOf(page, header) == kIndexLeaf && reached.count(page) == 0 && free.count(page) == 0)
            cutOff.insert(page);
    }
    return cutOff;
}

bool StorePages::Payload(uint32_t page, size_t at, std::string& payload) const {
    const size_t end = page * pageSize_;
    uint64_t size = 0;
    // No payload can be larger than the file that holds it, so a greater size is damage.
    if (!ReadVarint(bytes_, at, end, size) || size > bytes_.size()) return false;
    // How much of a payload an index page keeps itself; the rest goes to overflow pages.
    const size_t most = (usable_ - 12) * 64 / 255 - 23, least = (usable_ - 12) * 32 / 255 - 23;
    size_t local = size;
    if (size > most) {
        // With 4096 usable bytes, most is 1002 and least is 489. A payload of 5000 keeps 489 +
        // 4511 % 4092 = 908 bytes here, and the other 4092 fill one overflow page exactly. For
        // 2000 the sum is 2000, above most, so only 489 stay.
        local = least + (size - least) % (usable_ - 4);
        if (local > most) local = least;
    }
    if (at + local > end) return false;
    payload = bytes_.substr(at, local);
    if (local == size) return true;
    if (at + local + 4 > end) return false;
    std::set<uint32_t> seen;
    // Each overflow page starts with the number of the next, followed by up to usable_ - 4 bytes
    // of data. A chain that ends early, leaves the file or returns to a page fails the whole
    // payload, so no shortened value is passed on as complete.
    for (uint32_t next = Number(at + local, 4); payload.size() < size;) {
        if (next == 0 || next > Count() || !seen.insert(next).second) return false;
        const size_t start = (next - 1) * pageSize_;
        const size_t take = std::min(usable_ - 4, size - payload.size());
        payload.append(bytes_, start + 4, take);
        next = Number(start, 4);
    }
    return true;
}

// Needs only the leaf itself, so it also works for pages from CutOffLeaves. A cell that cannot be
// read or is not two texts is skipped, and the others on the page are still returned.
StoreRows StorePages::RowsOn(uint32_t page) const {
    StoreRows rows;
    size_t header = 0;
    if (TypeOf(page, header) != kIndexLeaf) return rows;
    const size_t start = (page - 1) * pageSize_, end = start + pageSize_;
    const uint32_t cells = Number(header + 3, 2);
    for (uint32_t cell = 0; cell < cells && header + 8 + 2 * cell + 2 <= end; ++cell) {
        std::string record;
        std::pair<std::string, std::string> row;
        if (Payload(page, start + Number(header + 8 + 2 * cell, 2), record) &&
            DecodeRow(record, row))
            rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace platform
