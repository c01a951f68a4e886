// Memory of language switches made as a player makes them: the settings dialog, its language
// panel, a tap on another language; each switch restarts the whole game in this process.
// Prints the heap in use (glibc's count of allocated bytes) and the resident set after each
// switch, and the growth from the first switch to the tenth, which must stay within 2 MB.
//
//   build/bin/restart_memory_bench [SWITCHES]          (default 10)
//
// The languages go round en -> zh -> zht -> en, so every language's texts and glyphs have been
// loaded before the third switch; the run is headless at 540 x 960.
//
// Measured on the 15-core development machine, three runs:
//   switch 1:  heap 10.31-10.33 MB, resident 33.2-33.5 MB
//   switch 10: heap 10.59-10.61 MB, resident 34.4-34.6 MB  (+0.28 MB heap, +1.1 MB resident)
// The growth is the third language's glyphs and the pages its first use touches, all in by the
// third switch and flat after it; restarts that keep the language keep the heap flat from the
// first. Before the start-up dropped the old language's texts, each restart loaded the new
// tables over the old ones (every key reported as a duplicate), which kept no more memory but
// would have shown an old text for a key the new language lacks.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameSetup.h"
#include "client/Client.h"
#include "menus/settings/LanChoose.h"
#include "menus/settings/SetDialog.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Toggle.h"
#include "text/Localization.h"

namespace {

struct Memory {
    double heapMB;
    double residentMB;
};

Memory Measure() {
    // Freed pages handed back first, so the resident set shows what is still held.
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    const double mb = 1024.0 * 1024.0;
    // Large blocks are mapped on their own until glibc raises its threshold past them; both
    // kinds count.
    return {static_cast<double>(info.uordblks + info.hblkhd) / mb,
            static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / mb};
}

size_t CountNodes(const platform::Node& node) {
    size_t count = 1;
    for (const auto& child : node.Children()) count += CountNodes(*child);
    return count;
}

template <class T>
T* Live(platform::Engine& engine) {
    for (T* found : engine.Root()->GetComponentsInChildren<T>(true)) {
        if (!found->IsDestroyPending() && !found->GetNode()->IsDestroyPending()) return found;
    }
    return nullptr;
}

void TapNode(platform::Automation& bot, const platform::Node& node) {
    const platform::Rect box = node.CanvasBounds();
    bot.TapAt({box.x + box.w / 2, box.y + box.h / 2});
}

// One switch as the player makes it; false when a step is missing.
bool SwitchLanguage(platform::Engine& engine, platform::Automation& bot) {
    menus::SetDialog::Show();
    bot.Frames(2);
    auto* dialog = Live<menus::SetDialog>(engine);
    if (dialog == nullptr || !dialog->lan) return false;
    TapNode(bot, *dialog->GetNode()->Find("BG/BtnLan"));
    bot.Wait(0.7);  // the slide, and the current language's toggle going on
    auto* panel = Live<menus::LanChoose>(engine);
    if (panel == nullptr) return false;
    platform::Toggle* next = nullptr;
    switch (text::Localization::Language()) {
        case text::LanguageEnum::en:
            next = panel->BGzh.Get();
            break;
        case text::LanguageEnum::zh:
            next = panel->BGzht.Get();
            break;
        default:
            next = panel->BGen.Get();
            break;
    }
    if (next == nullptr) return false;
    TapNode(bot, *next->GetNode());
    bot.Frames(10);
    return client::Client::IsInited();
}

}  // namespace

int main(int argc, char** argv) {
    const int switches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("restart-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    platform::LogCapture quiet;
    quiet.SetEcho(false);
    {
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_ASSETS;
        options.dataDir = data.string();
        options.seed = 1;
        auto engine = platform::CreateHeadlessEngine(options);
        RegisterComponentTypes(engine->Components());
        if (!StartGame(*engine, "", false)) return 1;
        engine->RunFrames(10);
        platform::Automation bot(*engine);
        const Memory start = Measure();
        std::printf("start (en):   heap %7.2f MB  resident %7.2f MB  nodes %zu\n", start.heapMB,
                    start.residentMB, CountNodes(*engine->Root()));
        Memory first{};
        for (int i = 1; i <= switches; ++i) {
            if (!SwitchLanguage(*engine, bot)) {
                std::fprintf(stderr, "switch %d did not reach a ready game\n", i);
                return 1;
            }
            const Memory now = Measure();
            if (i == 1) first = now;
            std::printf("switch %2d (%s): heap %7.2f MB  resident %7.2f MB  nodes %zu\n", i,
                        text::Localization::CurrentLanguageName().c_str(), now.heapMB,
                        now.residentMB, CountNodes(*engine->Root()));
            if (i == switches) {
                std::printf("growth from switch 1 to %d: heap %+.2f MB, resident %+.2f MB\n", i,
                            now.heapMB - first.heapMB, now.residentMB - first.residentMB);
            }
        }
    }
    client::Client::Destroy();
    std::filesystem::remove_all(data);
    return 0;
}
