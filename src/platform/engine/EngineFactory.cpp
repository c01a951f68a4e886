/*
 * Builds an engine from its parts: a host that owns the renderer, a text system made on that
 * renderer, then the engine, which takes both over. The two variants differ in the host and the
 * final flag.
 */
#include "platform/engine/Engine.h"

namespace platform {

std::unique_ptr<Engine> CreateHeadlessEngine(EngineOptions options) {
    std::unique_ptr<Host> host = CreateHeadlessHost(options.pixelWidth, options.pixelHeight);
    std::unique_ptr<TextSystem> text = CreateTextSystem(host->GetRenderer(), options.assetsRoot);
    // options is moved only here, after the host and text system have read it.
    return std::make_unique<Engine>(std::move(host), std::move(text), std::move(options), true);
}

std::unique_ptr<Engine> CreateDesktopEngine(EngineOptions options, const std::string& title) {
    std::unique_ptr<Host> host = CreateSdlHost(options.pixelWidth, options.pixelHeight, title);
    std::unique_ptr<TextSystem> text = CreateTextSystem(host->GetRenderer(), options.assetsRoot);
    return std::make_unique<Engine>(std::move(host), std::move(text), std::move(options), false);
}

}  // namespace platform
