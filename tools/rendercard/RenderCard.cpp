// render-card [OUTPUT_DIR]: writes the test card at 540 x 960, 1080 x 1920 and 720 x 960.
// render-card --window [--exit-after-frames N]: shows it in a resizable window (Escape or
// closing the window ends it), redrawn at every new window size.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestCard.h"
#include "platform/host/Host.h"

namespace {

// Each pass empties the event queue before drawing, so several resizes in a row cost one redraw.
// Returns 1 when no host can be made, otherwise 0; an exitAfterFrames of 0 or less sets no limit.
int ShowWindow(int exitAfterFrames) {
    auto host = platform::CreateSdlHost(540, 960, "Render test card");
    if (!host) {
        return 1;
    }
    platform::Renderer& renderer = host->GetRenderer();
    auto textures = rendercard::MakeTestCardTextures(renderer);
    auto text = platform::CreateTextSystem(renderer, NONOGRAM_ASSETS);
    bool dirty = true;
    int frames = 0;
    for (;;) {
        platform::HostEvent event;
        while (host->PollEvent(event)) {
            if (event.type == platform::HostEventType::Quit ||
                (event.type == platform::HostEventType::KeyDown && event.key == "Escape")) {
                return 0;
            }
            if (event.type == platform::HostEventType::Resized) {
                dirty = true;
            }
            if (event.type == platform::HostEventType::PointerDown) {
                std::printf("pointer down at %.0f, %.0f pixels\n", event.pixel.x, event.pixel.y);
            }
        }
        if (dirty) {
            renderer.Present(
                rendercard::BuildTestCard(textures, text.get(), renderer.CanvasScale()));
            dirty = false;
            // The first test short-circuits, so frames advances only in a counted run: with 3, the
            // third Present is the last.
            if (exitAfterFrames > 0 && ++frames >= exitAfterFrames) {
                return 0;
            }
            dirty = exitAfterFrames > 0;  // a counted run redraws every frame
        }
        // A counted run passes 0 because its next frame is already due. Otherwise a pass that
        // wakes without a resize finds dirty false and draws nothing.
        host->WaitForEvent(exitAfterFrames > 0 ? 0 : 1.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string first = argc > 1 ? argv[1] : ".";
    if (first == "--window") {
        // argc > 3 is tested first, so argv[2] and argv[3] exist when read. atoi gives 0 for text
        // that is not a number, which means no limit.
        int frames =
            argc > 3 && std::string(argv[2]) == "--exit-after-frames" ? std::atoi(argv[3]) : 0;
        return ShowWindow(frames);
    }
    int sizes[][2] = {{540, 960}, {1080, 1920}, {720, 960}};
    for (auto& size : sizes) {
        auto renderer = platform::CreateHeadlessRenderer(size[0], size[1]);
        // Texture ids belong to the renderer that created them, so each size builds its own set.
        auto textures = rendercard::MakeTestCardTextures(*renderer);
        auto text = platform::CreateTextSystem(*renderer, NONOGRAM_ASSETS);
        renderer->Present(rendercard::BuildTestCard(textures, text.get(), renderer->CanvasScale()));
        std::string path =
            first + "/card-" + std::to_string(size[0]) + "x" + std::to_string(size[1]) + ".png";
        // The first failed save ends the run; cards already written stay on disk.
        if (!renderer->SaveScreenshot(path)) {
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
