// levelgen: makes every puzzle of the game from the Noto Emoji artwork and writes the
// catalogues, atlases and picture names under assets/. The same inputs give the same bytes.
//
//   levelgen [--assets DIR] [--cache DIR] [--curation FILE] [--edits FILE]
//            [--contact-sheet FILE.png] [--dump FILE.txt] [--pool FILE.txt]
//   levelgen --check-edits FILE
//
// With --contact-sheet it writes the pictures beside their grids instead of the assets; with
// --dump every shipped grid as text, for copying into the edits file and correcting; with
// --pool the best 10 x 10 grid of every usable emoji. --check-edits certifies hand-drawn grids.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "Catalogue.h"
#include "CatalogueFigures.h"
#include "Curation.h"
#include "Output.h"
#include "Sources.h"

namespace {

std::string DefaultCache() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/nonogram-levelgen";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.cache/nonogram-levelgen";
    return ".levelgen-cache";
}

int Usage() {
    std::fprintf(stderr,
                 "usage: levelgen [--assets DIR] [--cache DIR] [--curation FILE] "
                 "[--edits FILE] [--contact-sheet FILE.png] [--dump FILE.txt] [--pool FILE.txt]\n"
                 "       levelgen --check-edits FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = NONOGRAM_SOURCE_DIR "/assets";
    std::string curationFile = NONOGRAM_SOURCE_DIR "/tools/levelgen/curation.txt";
    std::string cache = DefaultCache();
    std::string editsFile = NONOGRAM_SOURCE_DIR "/tools/levelgen/edits.txt";
    std::string sheet, dump, pool, checkEdits;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--assets")
            assets = argv[++i];
        else if (arg == "--cache")
            cache = argv[++i];
        else if (arg == "--curation")
            curationFile = argv[++i];
        else if (arg == "--edits")
            editsFile = argv[++i];
        else if (arg == "--dump")
            dump = argv[++i];
        else if (arg == "--pool")
            pool = argv[++i];
        else if (arg == "--check-edits")
            checkEdits = argv[++i];
        else if (arg == "--contact-sheet")
            sheet = argv[++i];
        else
            return Usage();
    }
    try {
        using namespace levelgen;
        if (!checkEdits.empty()) return CheckGridEdits(ReadGridEdits(checkEdits)) == 0 ? 0 : 1;
        FetchSources(cache);
        const Curation curation = ReadCuration(curationFile);
        std::vector<Emoji> emoji = LoadEmoji(cache);
        for (Emoji& e : emoji) curation.Rename(e);
        ConversionStats stats;
        const GridEdits edits = ReadGridEdits(editsFile);
        const auto candidates = ConvertAll(emoji, curation, edits, cache, stats);
        std::printf("emoji with artwork %zu, left out by curation or missing names %d\n",
                    emoji.size(), stats.rejectedByCuration);
        const int sides[3] = {10, 15, 20};
        for (int s = 0; s < 3; ++s)
            std::printf(
                "side %d: %d emoji usable, %d rejected; %d candidates, %d of them repaired\n",
                sides[s], stats.candidates[s], stats.failed[s], stats.listed[s], stats.repaired[s]);
        if (!pool.empty()) {
            WritePoolDump(emoji, candidates, 10, pool);
            std::printf("pool written to %s\n", pool.c_str());
            return 0;
        }
        const Catalogue catalogue = BuildCatalogue(emoji, candidates);
        for (int tier = 0; tier < kTierCount; ++tier)
            std::printf("%s: %zu practice puzzles, %zu pictures\n", kTierNames[tier],
                        catalogue.practice[tier].size(), catalogue.pictures[tier].size());
        if (!dump.empty()) {
            WriteGridDump(catalogue, emoji, candidates, dump);
            std::printf("grids written to %s\n", dump.c_str());
            if (sheet.empty()) return 0;
        }
        if (!sheet.empty()) {
            WriteContactSheet(catalogue, emoji, cache, sheet);
            // Which emoji each picture is, for writing curation rules about what the sheet shows.
            for (int tier = 0; tier < kTierCount; ++tier)
                for (std::size_t i = 0; i < catalogue.pictures[tier].size(); ++i)
                    if (const int e = catalogue.pictures[tier][i].emoji; e >= 0)
                        std::printf("%s%zu %s %s\n", kTierNames[tier], i + 1,
                                    emoji[e].unified.c_str(), emoji[e].name.c_str());
            return 0;
        }
        WriteCatalogues(catalogue, assets);
        WriteAtlases(catalogue, emoji, cache, assets);
        WriteNames(catalogue, emoji, assets);
        WriteLicences(cache, assets);
        std::printf("written to %s\n", assets.c_str());
        PrintFigures(MeasureCatalogue(catalogue, emoji));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "levelgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
