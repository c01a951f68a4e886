#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "GridEdits.h"
#include "Sources.h"

namespace levelgen {

// Writes the catalogues: assets/<Tier>.json, assets/Levels/LevelData.json and
// assets/Daily/2020-<month>.json.
void WriteCatalogues(const Catalogue& catalogue, const std::string& assetsDir);

// Writes assets/Atlas/<Tier>.png and .json (the solution pictures by textureId) and
// assets/Atlas/LevelPreview.png and .json (one small picture per numbered level, named by the
// level number).
void WriteAtlases(const Catalogue& catalogue, const std::vector<Emoji>& emoji,
                  const std::string& cacheDir, const std::string& assetsDir);

// Writes the picture names, keys <Tier><textureId>, to assets/{en,zh,zht}/PictureText.json.
void WriteNames(const Catalogue& catalogue, const std::vector<Emoji>& emoji,
                const std::string& assetsDir);

// Copies the licence texts of the artwork and the names next to the assets.
void WriteLicences(const std::string& cacheDir, const std::string& assetsDir);

// Pictures beside their grids, every shipped puzzle, tier by tier, for looking them over.
void WriteContactSheet(const Catalogue& catalogue, const std::vector<Emoji>& emoji,
                       const std::string& cacheDir, const std::string& path);

// Every shipped puzzle as text, one block each: its label (Easy12, L37, D3-14), emoji,
// side, English name, rendering and score, then its grid in the edits file's '#'/'.' lines.
void WriteGridDump(const Catalogue& catalogue, const std::vector<Emoji>& emoji,
                   const std::vector<EmojiCandidates>& candidates, const std::string& path);

// The best grid of every usable emoji at side n, best score first, as text like the dump's:
// the pool a reviewer draws hand edits from.
void WritePoolDump(const std::vector<Emoji>& emoji, const std::vector<EmojiCandidates>& candidates,
                   int n, const std::string& path);

// Certifies every hand-drawn grid of the edits file and prints one line each ("ok" or what is
// wrong, with a repaired grid where a few flips make it solvable). Returns how many fail.
int CheckGridEdits(const GridEdits& edits);

// A grid as the edits file writes it: one line of '#' (filled) and '.' (empty) a row.
void WriteGridRows(std::ostream& out, const Grid& grid);

// Helpers shared by the writers.
void WriteText(const std::filesystem::path& path, const std::string& text);
std::string JsonQuoted(const std::string& text);

// The picture of one puzzle source at `size` px.
Image PictureOf(const PictureSource& source, const std::vector<Emoji>& emoji,
                const std::string& cacheDir, int size);

}  // namespace levelgen
