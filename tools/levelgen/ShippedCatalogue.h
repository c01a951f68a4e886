#pragma once

// Reads the committed catalogues back, for the checks and the benchmark that certify them.

#include <map>
#include <string>
#include <vector>

namespace levelgen {

struct ShippedRecord {
    std::string file;  // e.g. "Easy.json", "Daily/2020-3.json"
    int index = 0;     // position in its list, from 0
    int gameType = -1;
    int numX = 0;
    int levelSize = 0;
    int textureId = 0;
    std::vector<std::string> rowClues, columnClues;
    std::vector<int> blocks;
};

struct AtlasSprite {
    int x = 0, y = 0, w = 0, h = 0;
};

struct ShippedAtlas {
    std::string texture;
    std::map<std::string, AtlasSprite> sprites;
};

struct ShippedCatalogue {
    std::vector<ShippedRecord> tiers[5];  // Begin .. Expert practice lists
    std::vector<ShippedRecord> levels;
    std::vector<std::string> levelSprites;
    std::vector<ShippedRecord> daily[12];
    std::vector<ShippedRecord> All() const;
};

// Throws std::runtime_error naming the file and the member that is missing or of the wrong
// type.
ShippedCatalogue ReadShippedCatalogue(const std::string& assetsDir);
ShippedAtlas ReadShippedAtlas(const std::string& path);
// A text table: member name to text.
std::map<std::string, std::string> ReadTextTable(const std::string& path);

// The side a tier is played at: 5, 10, 10, 15, 20.
int TierSide(int gameType);
// Run lengths of a clue string such as "2,1"; "" gives none.
std::vector<int> ParseClue(const std::string& clue);

}  // namespace levelgen
