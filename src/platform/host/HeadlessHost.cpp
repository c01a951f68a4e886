// The host of tests, screenshots and scripted play: a software surface, events only from
// PushEvent (and the terminal's interrupt), no display and no window system.
#include <chrono>
#include <csignal>
#include <deque>

#include "platform/host/Host.h"
#include "platform/render/SoftwareRenderer.h"

namespace platform {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

class HeadlessHost : public Host {
  public:
    HeadlessHost(int width, int height) : renderer_(width, height) {
        interrupted = 0;
        previousHandler_ = std::signal(SIGINT, OnInterrupt);
    }
    ~HeadlessHost() override {
        std::signal(SIGINT, previousHandler_ == SIG_ERR ? SIG_DFL : previousHandler_);
    }

    Renderer& GetRenderer() override { return renderer_; }
    bool IsHeadless() const override { return true; }

    bool PollEvent(HostEvent& event) override {
        if (interrupted) {
            interrupted = 0;
            HostEvent quit;
            quit.type = HostEventType::Quit;
            events_.push_back(quit);
        }
        if (events_.empty()) {
            return false;
        }
        event = std::move(events_.front());
        events_.pop_front();
        if (event.type == HostEventType::Resized) {
            renderer_.Resize(event.width, event.height);
            event.width = renderer_.PixelWidth();
            event.height = renderer_.PixelHeight();
        }
        return true;
    }
    void PushEvent(const HostEvent& event) override { events_.push_back(event); }
    // The engine's virtual clock drives a headless run: waiting would only slow it down.
    void WaitForEvent(double) override {}
    double NowSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    void StartTextInput() override {}
    void StopTextInput() override {}

  private:
    SoftwareRenderer renderer_;
    std::deque<HostEvent> events_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace

std::unique_ptr<Host> CreateHeadlessHost(int pixelWidth, int pixelHeight) {
    return std::make_unique<HeadlessHost>(pixelWidth, pixelHeight);
}

}  // namespace platform
