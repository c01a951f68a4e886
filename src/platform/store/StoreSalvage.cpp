#include "platform/store/StoreSalvage.h"

#include <map>
#include <set>

#include "platform/store/StoreImage.h"
#include "platform/store/StorePages.h"

namespace platform {
namespace {

constexpr int kSettings = 0, kSaves = 1;

// The save store holds records as JSON text, objects or arrays; settings are any text.
bool LooksLikeRecords(const StoreRows& rows) {
    for (const auto& [key, value] : rows) {
        const size_t first = value.find_first_not_of(" \t\r\n");
        if (first == std::string::npos || (value[first] != '{' && value[first] != '['))
            return false;
    }
    return true;
}

}  // namespace

SalvagedRows SalvageRows(const std::string& file) {
    SalvagedRows salvaged;
    std::map<std::string, std::string> found[2];
    const StorePages pages(file);
    std::set<uint32_t> reached;
    std::set<std::string> refused;  // keys SQLite failed to look up in a table
    OpenFailure failure;
    if (auto image = StoreImage::Open(file, StoreImage::Journal::Ignored, failure)) {
        image->TolerateDamage();
        // A listing stops at the first damaged page, so it runs from both ends; the keys on
        // the pages between are then looked up one by one, each lookup finding its own way.
        for (int table : {kSettings, kSaves}) {
            for (bool fromHighEnd : {false, true}) {
                bool complete = false;
                for (auto& [key, value] :
                     image->Scan(StoreImage::kTables[table], fromHighEnd, complete))
                    found[table].emplace(std::move(key), std::move(value));
                if (complete) break;
            }
            const std::set<uint32_t> leaves =
                pages.LeavesUnder(image->RootPage(StoreImage::kTables[table]));
            reached.insert(leaves.begin(), leaves.end());
        }
        for (const std::string& key : pages.CandidateKeys()) {
            for (int table : {kSettings, kSaves}) {
                if (found[table].count(key) != 0) continue;
                int code = SQLITE_OK;
                if (auto value = image->Lookup(StoreImage::kTables[table], key, code))
                    found[table].emplace(key, std::move(*value));
                else if (code != SQLITE_DONE)
                    refused.insert(key);
            }
        }
    }
    // Leaves that lost the page above them are out of SQLite's reach but may be whole. Which
    // table a page was part of is gone with that page; what its rows hold tells.
    for (uint32_t page : pages.CutOffLeaves(reached)) {
        const StoreRows rows = pages.RowsOn(page);
        const int table = LooksLikeRecords(rows) ? kSaves : kSettings;
        for (const auto& [key, value] : rows) {
            if (found[kSettings].count(key) != 0 || found[kSaves].count(key) != 0) continue;
            found[table].emplace(key, value);
        }
    }
    for (const std::string& key : refused)
        if (found[kSettings].count(key) == 0 && found[kSaves].count(key) == 0)
            ++salvaged.unreadable;
    salvaged.settings.assign(found[kSettings].begin(), found[kSettings].end());
    salvaged.saves.assign(found[kSaves].begin(), found[kSaves].end());
    return salvaged;
}

}  // namespace platform
