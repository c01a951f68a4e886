/*
 * Serves puzzles from the catalogues and keeps the practice progress of the tiers. Tier and month
 * catalogues are read through Load on first use and cached, and LoadLevelData does the same for
 * the numbered levels. Lookups by number test the range and then the placeholder mark, so a
 * refused record is not handed out as a puzzle. GetSequenceLevel also stores a new practice
 * position, so a successful call has a lasting effect. The Build functions pass what the lookups
 * find to BuildGameData.
 */
#include "model/data/LevelCatalogue.h"

#include "json/JToken.h"
#include "json/JsonException.h"
#include "model/GameBuilder.h"
#include "model/StaticData.h"
#include "model/data/JsonFields.h"

namespace model {

namespace {

// The progress record: {"0":-1,"1":5,...}, GameType values as decimal keys.
std::string ProgressToText(const std::map<int, int>& progress) {
    json::JObject object;
    for (const auto& [key, value] : progress) object.Add(std::to_string(key), value);
    return object.ToString();
}

// Entry by entry: one damaged tier's progress costs only that tier (it starts over), noted in
// `dropped`. None when the text is not a JSON object at all.
std::optional<std::map<int, int>> ProgressFromText(const std::string& text,
                                                   std::vector<std::string>& dropped) {
    json::JToken token;
    try {
        token = json::JToken::Parse(text);
    } catch (const json::JsonException&) {
        return std::nullopt;
    }
    if (!token.IsObject()) return std::nullopt;
    std::map<int, int> progress;
    const json::JObject object = token.AsObject();
    for (const std::string& key : object.Keys()) {
        auto value = jsonfields::Int(object[key]);
        // Counts the characters stoi consumed, so that a key must be a number to its last
        // character: "3" uses 1 of 1 and passes, "3a" uses 1 of 2 and is dropped.
        size_t used = 0;
        int number = 0;
        try {
            number = std::stoi(key, &used);
        } catch (const std::exception&) {
            // stoi throws for a key that does not start with a number or exceeds int; 0 sends both
            // cases to the dropped branch.
            used = 0;
        }
        if (!value || used == 0 || used != key.size()) {
            dropped.push_back(key);
            continue;
        }
        progress[number] = *value;
    }
    return progress;
}

// The practice position `index`, or else the first one after it (past `max` the sequence
// starts over at 0) whose entry was accepted: a refused or missing entry is passed over, so
// one bad entry never stops a tier's practice. None when no position holds a playable entry.
std::optional<int> PlayablePosition(const LevelAsset& asset, int index, int max) {
    const int count = static_cast<int>(asset.LevelAssets.size());
    // max + 1 steps visit each position once, the starting one included. From index 98 with max 99
    // the order is 98, 99, 0, 1 and so on up to 97.
    for (int step = 0; step <= max; ++step) {
        const int position = (index + step) % (max + 1);
        // A list may be shorter than max + 1 entries; positions past its end are skipped, and the
        // bound must be tested before the element is read.
        if (position < count && !IsPlaceholder(asset.LevelAssets[position])) return position;
    }
    return std::nullopt;
}

}  // namespace

// The services are held as plain pointers and not owned, so what they point to must outlive the
// catalogue.
LevelCatalogue::LevelCatalogue(CatalogueServices services) : services_(std::move(services)) {}

void LevelCatalogue::Log(const std::string& line) {
    if (services_.log) services_.log(line);
}

// `levelData` chooses the parser, and `tier` matters only to the LevelAssets one. A missing or
// unreadable text ends in none with one logged line, while faults of single records are logged and
// the catalogue is kept.
std::optional<LoadedCatalogue> LevelCatalogue::Load(const std::string& path,
                                                    std::optional<GameType> tier, bool levelData) {
    std::optional<std::string> text;
    if (services_.source) text = services_.source->ReadText(path);
    if (!text) {
        Log("catalogue " + path + " is missing");
        return std::nullopt;
    }
    std::string problem;
    auto catalogue = levelData ? ParseLevelDataText(*text, &problem)
                               : ParseLevelAssetText(*text, tier, &problem);
    if (!catalogue) {
        Log("catalogue " + path + " is unreadable: " + problem);
        return std::nullopt;
    }
    for (const std::string& line : catalogue->problems) Log("catalogue " + path + ": " + line);
    return catalogue;
}

// Expects a value that passed IsTier, as GetLevelAsset ensures, because the path is dereferenced
// without a test. The returned pointer leads into the cache, which keeps ownership.
const LevelAsset* LevelCatalogue::TierCatalogue(GameType tier) {
    auto& cached = tiers_[tier];
    if (!cached) {
        // The slot is filled before loading, so a failed catalogue is remembered as not loaded and
        // is neither read nor logged again.
        cached = std::make_unique<Cached>();
        if (auto loaded = Load(*LevelAssetPath(tier), tier, false)) {
            cached->asset.LevelAssets = std::move(loaded->entries);
            cached->loaded = true;
        }
    }
    return cached->loaded ? &cached->asset : nullptr;
}

const LevelAsset* LevelCatalogue::DailyCatalogue(int month) {
    auto& cached = months_[month];
    if (!cached) {
        cached = std::make_unique<Cached>();
        if (auto loaded = Load(DailyAssetPath(month), std::nullopt, false)) {
            cached->asset.LevelAssets = std::move(loaded->entries);
            cached->loaded = true;
        }
    }
    return cached->loaded ? &cached->asset : nullptr;
}

bool LevelCatalogue::LoadLevelData() {
    if (!levelDataTried_) {
        // Set before the attempt, so that a failed read is not repeated by each later lookup.
        levelDataTried_ = true;
        if (auto loaded = Load(kLevelDataPath, std::nullopt, true)) {
            levelDatas = std::move(loaded->entries);
            sprites = std::move(loaded->sprites);
        }
    }
    return !levelDatas.empty();
}

std::optional<LevelInfo> LevelCatalogue::Playable(const LevelAsset* asset, int index,
                                                  const std::string& where) {
    // Needs no line of its own: Load logged the reason when the catalogue was first tried.
    if (!asset) return std::nullopt;
    if (index < 0 || index >= static_cast<int>(asset->LevelAssets.size())) {
        Log(where + ": no entry " + std::to_string(index));
        return std::nullopt;
    }
    const LevelInfo& info = asset->LevelAssets[index];
    if (IsPlaceholder(info)) {
        Log(where + ": entry " + std::to_string(index) + " was refused when loading");
        return std::nullopt;
    }
    // The caller gets a copy, so changing it does not touch the cached catalogue.
    return info;
}

const LevelAsset* LevelCatalogue::GetLevelAsset(GameType gameType) {
    if (!IsTier(gameType)) {
        Log(BadGameTypeMessage(gameType));
        return nullptr;
    }
    return TierCatalogue(gameType);
}

std::optional<LevelInfo> LevelCatalogue::GetLevelInfo(int levelno) {
    LoadLevelData();
    // Level numbers start at 1: level 1 is index 0, while level 0 gives -1 and is turned away
    // below.
    const int index = levelno - 1;
    if (index < 0 || index >= static_cast<int>(levelDatas.size())) {
        Log(std::string(kLevelDataPath) + ": no level " + std::to_string(levelno));
        return std::nullopt;
    }
    if (IsPlaceholder(levelDatas[index])) {
        Log(std::string(kLevelDataPath) + ": level " + std::to_string(levelno) +
            " was refused when loading");
        return std::nullopt;
    }
    return levelDatas[index];
}

std::string LevelCatalogue::GetLevelSpriteName(int levelno) {
    LoadLevelData();
    const int index = levelno - 1;
    // Placeholders are not looked at here, so a refused level still gives its sprite name.
    if (index < 0 || index >= static_cast<int>(sprites.size())) return "";
    return sprites[index];
}

std::string LevelCatalogue::GetLevelName(int levelno) {
    const auto info = GetLevelInfo(levelno);
    if (!info) return "";
    const std::string key = LevelNameKey(*info);
    return services_.localizedText ? services_.localizedText(key) : key;
}

std::optional<LevelInfo> LevelCatalogue::GetLevelById(GameType type, int id) {
    const LevelAsset* asset = GetLevelAsset(type);
    if (!asset) return std::nullopt;
    return Playable(asset, id, *LevelAssetPath(type));
}

// Picks the tier's next practice puzzle and stores the new position in the same call.
// NextSequenceStep turns the stored value into an index, and PlayablePosition moves that past
// unusable entries. The new position is written only once a playable entry is found, so a call
// that finds none does not advance the tier.
std::optional<LevelInfo> LevelCatalogue::GetSequenceLevel(GameType gameType) {
    const LevelAsset* asset = GetLevelAsset(gameType);
    if (!asset) return std::nullopt;
    // at() finds a row here, because GetLevelAsset gave null for anything but the five tiers and
    // the table has them all.
    const int max = StaticData::gameMode_maxNum().at(gameType);
    const std::map<int, int> progress = LevelProDict();
    const auto found = progress.find(static_cast<int>(gameType));
    // A tier absent from the record counts as -1, the value LevelProDict gives to new keys.
    const int stored = found == progress.end() ? -1 : found->second;
    const SequenceStep step = NextSequenceStep(stored, max);
    if (!step.index) {
        Log("practice progress " + std::to_string(stored) + " of " + GameTypeName(gameType) +
            " is beyond its last entry " + std::to_string(max));
        return std::nullopt;
    }
    const std::string path = *LevelAssetPath(gameType);
    const auto position = PlayablePosition(*asset, *step.index, max);
    if (!position) {
        Log(path + " holds no playable puzzle for practice");
        return std::nullopt;
    }
    int next = step.stored;
    if (*position != *step.index) {
        const bool present = *step.index < static_cast<int>(asset->LevelAssets.size());
        Log(path + ": entry " + std::to_string(*step.index) +
            (present ? " was refused when loading" : " is missing") +
            "; practice moves on to entry " + std::to_string(*position));
        // Records the entry really handed out: with entry 4 refused and 5 playable, 5 is stored in
        // place of the value worked out for entry 4.
        next = *position;
    }
    SetLevelProDict(static_cast<int>(gameType), next);
    return asset->LevelAssets[*position];
}

std::optional<LevelInfo> LevelCatalogue::GetDailyLevel(const CalendarDate& date) {
    // Tested before the cache is touched, so a bad month neither adds a slot nor causes a read.
    if (date.month < 1 || date.month > 12) {
        Log("no daily puzzles for month " + std::to_string(date.month));
        return std::nullopt;
    }
    // Only month and day are used, so a date gives the same puzzle whatever its year. Day 1 is
    // index 0, and Playable turns away a day outside the list.
    return Playable(DailyCatalogue(date.month), date.day - 1, DailyAssetPath(date.month));
}

// Reads the stored record again on each call when there is one, so the store takes precedence over
// the copy in memory. A readable record is returned without adding the tiers it lacks. Otherwise a
// full record is built and saved at once.
std::map<int, int> LevelCatalogue::LevelProDict() {
    if (services_.saves && services_.saves->Exists(kLevelProDictKey)) {
        const auto text = services_.saves->Load(kLevelProDictKey);
        std::vector<std::string> dropped;
        if (auto progress = text ? ProgressFromText(*text, dropped) : std::nullopt) {
            for (const std::string& key : dropped) {
                Log(std::string(kLevelProDictKey) + ": entry \"" + key +
                    "\" is unreadable; the practice of that tier starts over");
            }
            _levelProDict = *progress;
            return _levelProDict;
        }
        Log(std::string(kLevelProDictKey) + " is unreadable; practice starts over");
        // Drops the old values, since the emplace below would otherwise keep them.
        _levelProDict.clear();
    }
    // emplace adds only the keys that are absent, so without a store the progress set earlier in
    // this object survives.
    for (int key = 0; key <= 6; ++key) _levelProDict.emplace(key, -1);
    if (services_.saves &&
        !services_.saves->Save(kLevelProDictKey, ProgressToText(_levelProDict))) {
        Log(std::string("could not store ") + kLevelProDictKey);
    }
    return _levelProDict;
}

void LevelCatalogue::SetLevelProDict(int key, int value) {
    // Starts from the whole record, because Save replaces all of it and the other tiers' progress
    // must be written back too.
    std::map<int, int> progress = LevelProDict();
    progress[key] = value;
    _levelProDict = progress;
    if (services_.saves && !services_.saves->Save(kLevelProDictKey, ProgressToText(progress))) {
        Log(std::string("could not store ") + kLevelProDictKey);
    }
}

int LevelCatalogue::HintNum() {
    // Without a preference store the count is always the default, and SetHintNum has no effect.
    return services_.preferences ? services_.preferences->GetInt(kHintNumKey, kHintNumDefault)
                                 : kHintNumDefault;
}

void LevelCatalogue::SetHintNum(int value) {
    if (services_.preferences) services_.preferences->SetInt(kHintNumKey, value);
}

void LevelCatalogue::DeleteSaveKey(const std::string& key) {
    if (services_.saves && services_.saves->Exists(key)) services_.saves->Delete(key);
}

std::optional<GameData> LevelCatalogue::BuildSequenceGame(const LevelInfo& levelinfo) {
    return BuildGameData(levelinfo._gameType, levelinfo);
}

std::optional<GameData> LevelCatalogue::BuildSequenceGame(GameType gameType) {
    // Advances the tier's progress through GetSequenceLevel, unlike BuildFixedGame, which looks up
    // an id and leaves the progress alone.
    return BuildGameData(gameType, GetSequenceLevel(gameType));
}

std::optional<GameData> LevelCatalogue::BuildFixedGame(GameType type, int id) {
    return BuildGameData(type, GetLevelById(type, id));
}

std::optional<GameData> LevelCatalogue::BuildDailyGame(const CalendarDate& date) {
    const auto level = GetDailyLevel(date);
    // Must come before the next line, which reads the tier from the entry itself: a month's
    // puzzles have no common tier.
    if (!level) return std::nullopt;
    return BuildGameData(level->_gameType, *level);
}

}  // namespace model
