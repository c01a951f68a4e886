// The pages of a database file read as the file format lays them out, for what is left of a
// damaged store where SQLite's own reading stops: SQLite reaches a row only from its table's
// root, so a row whose way down lies on a lost page is out of its reach, though the row's own
// page is whole.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "platform/store/SqliteConnection.h"

namespace platform {

class StorePages {
  public:
    // Reads the whole file (a player's store is small); an unreadable file has no pages.
    explicit StorePages(const std::string& file);

    // The keys on every page of a table's tree, read loosely: candidates for a lookup.
    std::set<std::string> CandidateKeys() const;
    // The leaf pages that the tree with this root reaches over pages that read.
    std::set<uint32_t> LeavesUnder(uint32_t root) const;
    // Leaf pages of no tree and not free: a lost page above cut them off.
    std::set<uint32_t> CutOffLeaves(const std::set<uint32_t>& reached) const;
    // The rows of a leaf page (a key and a value, both text) that decode whole, overflow
    // pages and all.
    StoreRows RowsOn(uint32_t page) const;

  private:
    size_t Count() const { return pageSize_ == 0 ? 0 : bytes_.size() / pageSize_; }
    // The page's header offset and type, or type 0 when it is no page of a tree of ours.
    uint8_t TypeOf(uint32_t page, size_t& header) const;
    uint32_t Number(size_t at, int width) const;
    std::set<uint32_t> FreePages() const;
    // The payload of a cell of `page` starting at `at`, followed over its overflow pages;
    // false when it runs off the file or a page.
    bool Payload(uint32_t page, size_t at, std::string& payload) const;

    std::string bytes_;
    size_t pageSize_ = 0;
    size_t usable_ = 0;  // the page size less the bytes reserved at each page's end
};

}  // namespace platform
