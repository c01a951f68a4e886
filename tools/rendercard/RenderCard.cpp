#include <cstdio>
#include <string>

#include "TestCard.h"

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : ".";
    int sizes[][2] = {{540, 960}, {1080, 1920}, {720, 960}};
    for (auto& size : sizes) {
        auto renderer = platform::CreateHeadlessRenderer(size[0], size[1]);
        auto textures = rendercard::MakeTestCardTextures(*renderer);
        auto text = platform::CreateTextSystem(*renderer, NONOGRAM_ASSETS);
        renderer->Present(rendercard::BuildTestCard(textures, text.get(), renderer->CanvasScale()));
        std::string path =
            dir + "/card-" + std::to_string(size[0]) + "x" + std::to_string(size[1]) + ".png";
        if (!renderer->SaveScreenshot(path)) {
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
