// Start-up of a windowed program as the X server sees it, watched from outside: starts the
// program, then reports when its window was mapped and when its first presented frames reached
// the window (damage the program drew, not the map's own exposure), with the program's resident
// memory read from /proc at that moment and its highest over a span after start.
//
//   window_watch SPAN_SECONDS FRAMES PROGRAM ARGS...
//
// One line out, for scripts: "map_ms=.. frame1_ms=.. [frameN_ms=..] rss_frameN_kb=..
// rss_max_kb=.. hwm_kb=..", times from just before the exec. FRAMES is how many presented
// frames to time (the main menu is the second: the first is the start scene). Needs DISPLAY.
// With WINDOW_WATCH_WALL set, each frame's wall-clock time goes to standard error as well
// (to line the frames up with `strace -tt` of the same run).
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKb(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    return 0;
}

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_watch SPAN_SECONDS FRAMES PROGRAM ARGS...\n");
        return 2;
    }
    const double span = std::atof(argv[1]);
    const int frames = std::max(1, std::atoi(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_watch: no display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "window_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    // The new top-level window is announced here (no window manager reparents it under Xvfb).
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program's own output would mix with the one line this prints.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    double mapped = -1;
    std::vector<double> frameTimes;
    long rssAtFrame = 0, rssMax = 0;
    Window window = 0;  // the first window mapped
    std::vector<std::pair<Window, Damage>> damages;
    const int fd = ConnectionNumber(display);
    while (MillisSince(start) < span * 1000) {
        rssMax = std::max(rssMax, ResidentKb(child, "VmRSS"));
        if (waitpid(child, nullptr, WNOHANG) == child) break;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify) {
                // Watched from its creation, before the program can draw: every present seen.
                const Window created = event.xcreatewindow.window;
                damages.emplace_back(created,
                                     XDamageCreate(display, created, XDamageReportNonEmpty));
            } else if (event.type == MapNotify && window == 0) {
                window = event.xmap.window;
                mapped = MillisSince(start);
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (notify.drawable == window && static_cast<int>(frameTimes.size()) < frames) {
                    frameTimes.push_back(MillisSince(start));
                    if (std::getenv("WINDOW_WATCH_WALL") != nullptr) {
                        timespec wall{};
                        clock_gettime(CLOCK_REALTIME, &wall);
                        std::fprintf(stderr, "frame %zu at %ld.%06ld\n", frameTimes.size(),
                                     static_cast<long>(wall.tv_sec), wall.tv_nsec / 1000);
                    }
                    if (static_cast<int>(frameTimes.size()) == frames) {
                        rssAtFrame = ResidentKb(child, "VmRSS");
                    }
                }
                XDamageSubtract(display, notify.damage, None, None);
            }
        }
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 5);  // resident memory sampled at least every 5 ms
    }
    const long hwm = ResidentKb(child, "VmHWM");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("map_ms=%.1f", mapped);
    for (size_t i = 0; i < frameTimes.size(); ++i)
        std::printf(" frame%zu_ms=%.1f", i + 1, frameTimes[i]);
    std::printf(" rss_frame%d_kb=%ld rss_max_kb=%ld hwm_kb=%ld\n", frames, rssAtFrame, rssMax, hwm);
    XCloseDisplay(display);
    return frameTimes.size() == static_cast<size_t>(frames) ? 0 : 1;
}
