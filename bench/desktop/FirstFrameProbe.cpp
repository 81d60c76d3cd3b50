// Start-up as the player sees it: the time from launching a program to the moment its window
// shows its first picture. Before the program starts, the X server is asked to report every
// drawing on the screen (DAMAGE on the root window, as raw rectangles) and every new
// top-level window. A frame is complete each time the drawing reported inside the program's
// mapped window has covered half of it; the first complete frame that is not all black is
// the picture. The program is then ended with SIGTERM.
//
//   usage: nt_first_frame_probe [--timeout SECONDS] [--report] [--trace]
//                               [--tap X Y [--taps N] [--settle SECONDS]] -- COMMAND [ARG...]
//
// With --tap, once the picture is there and the window has drawn nothing for --settle seconds
// (0.5 by default), the probe clicks at window point (X, Y) through the XTEST extension, as a
// mouse would, and takes the time from the click to the next drawing reported inside the
// window; N times (5 by default), each after the window has settled again. The times go to a
// line "tap-ms T1 T2 ..."; a click after which nothing was drawn for 2 s counts as -1. Then
// "animation-frames N fps F cpu-ms-per-frame C": the whole-window frames drawn after the
// clicks until the window settled, their rate (frames after each click's first, over the time
// from the first to the last), and the program's CPU time (all threads) per frame.
//
// Prints the milliseconds to the first picture on the first line. --report adds the window's
// geometry, when a window of the program was first mapped, when a frame was first complete
// (black or not), the number of complete frames up to the picture, how often a window was
// mapped before the probe could watch its Expose events (see FrameWatch), the number of
// shared objects the program has mapped at the picture, and its peak resident memory (from
// wait4, the figure GNU time reports). --trace logs the X events on standard error. The
// program's standard output goes to the probe's standard error, so the figures stay alone on
// standard output. Needs a server without compositing (Xvfb): a compositor redirects
// windows, and their drawing never reaches the root window.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Options {
    double timeoutSeconds = 30.0;
    bool report = false;
    bool trace = false;
    std::optional<std::pair<int, int>> tap;
    int taps = 5;
    double settleSeconds = 0.5;
    std::vector<char*> command;  // null-terminated for execvp
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "nt_first_frame_probe: %s\n", message.c_str());
    std::exit(1);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            ++i;
            break;
        }
        if (option == "--timeout" && i + 1 < argc) {
            options.timeoutSeconds = std::strtod(argv[++i], nullptr);
        } else if (option == "--report") {
            options.report = true;
        } else if (option == "--trace") {
            options.trace = true;
        } else if (option == "--tap" && i + 2 < argc) {
            options.tap.emplace(std::atoi(argv[i + 1]), std::atoi(argv[i + 2]));
            i += 2;
        } else if (option == "--taps" && i + 1 < argc) {
            options.taps = std::atoi(argv[++i]);
        } else if (option == "--settle" && i + 1 < argc) {
            options.settleSeconds = std::strtod(argv[++i], nullptr);
        } else {
            Fail(
                "usage: nt_first_frame_probe [--timeout SECONDS] [--report] [--trace] "
                "[--tap X Y [--taps N] [--settle SECONDS]] -- COMMAND [ARG...]");
        }
    }
    if (i >= argc) {
        Fail("no command to launch (put it after --)");
    }
    options.command.assign(argv + i, argv + argc);
    options.command.push_back(nullptr);
    return options;
}

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Overlaps(const Rect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
};

// Which pixels of the watched window have been drawn since the last frame, in the window's
// own coordinates, so that overlapping reports are counted once.
class Coverage {
  public:
    explicit Coverage(Rect window)
        : _window(window),
          _drawn(static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height)) {
    }

    const Rect& Window() const { return _window; }

    // Follows a move without forgetting what was drawn; a new size starts afresh.
    void Reshape(Rect window) {
        if (window.width != _window.width || window.height != _window.height) {
            *this = Coverage(window);
        } else {
            _window = window;
        }
    }

    // A rectangle in root coordinates.
    void Add(Rect damage) {
        const int left = std::max(damage.x, _window.x) - _window.x;
        const int top = std::max(damage.y, _window.y) - _window.y;
        const int right = std::min(damage.x + damage.width, _window.x + _window.width) - _window.x;
        const int bottom =
            std::min(damage.y + damage.height, _window.y + _window.height) - _window.y;
        for (int y = top; y < bottom; ++y) {
            auto row = _drawn.begin() + static_cast<std::ptrdiff_t>(y) * _window.width;
            for (auto pixel = row + left; pixel < row + right; ++pixel) {
                _count += *pixel == 0 ? 1 : 0;
                *pixel = 1;
            }
        }
    }

    bool HalfDrawn() const { return _count > 0 && 2 * _count >= _drawn.size(); }

    void Clear() {
        std::fill(_drawn.begin(), _drawn.end(), 0);
        _count = 0;
    }

  private:
    Rect _window;
    std::vector<std::uint8_t> _drawn;
    std::size_t _count = 0;
};

// A top-level window known from its CreateNotify: its inside (inside the border) on the root,
// and the number of the request that asked for its Expose events.
struct TopLevel {
    Rect inside;
    bool overrideRedirect = false;
    unsigned long exposeRequest = 0;
};

Rect Inside(int x, int y, int width, int height, int border) {
    return {x + border, y + border, width, height};
}

pid_t Launch(Options& options) {
    const pid_t pid = fork();
    if (pid < 0) {
        Fail(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        // Its own process group, so that ending it also ends whatever it started.
        setpgid(0, 0);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(options.command[0], options.command.data());
        std::fprintf(stderr, "nt_first_frame_probe: cannot run %s: %s\n", options.command[0],
                     std::strerror(errno));
        _exit(127);
    }
    setpgid(pid, pid);
    return pid;
}

// Distinct shared objects in the program's address space, dlopen'ed ones included.
std::size_t SharedObjects(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> objects;
    std::string line;
    while (std::getline(maps, line)) {
        const auto path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos) {
            objects.insert(line.substr(path));
        }
    }
    return objects.size();
}

// SIGTERM to the program's group, then SIGKILL if it is still there after five seconds.
// Returns the program's resource use.
rusage End(pid_t pid) {
    rusage usage{};
    kill(-pid, SIGTERM);
    const double deadline = NowMs() + 5000.0;
    int status = 0;
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (NowMs() > deadline) {
            kill(-pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        usleep(5000);
    }
    return usage;
}

// Whether any pixel of three rows and the middle column of the window is not black. A
// sample rather than the whole window keeps the probe's own round trip short while the
// program goes on drawing.
bool ShowsPicture(Display* display, Window window, const Rect& size) {
    const Rect strips[] = {{0, size.height / 4, size.width, 1},
                           {0, size.height / 2, size.width, 1},
                           {0, size.height * 3 / 4, size.width, 1},
                           {size.width / 2, 0, 1, size.height}};
    for (const Rect& strip : strips) {
        XImage* image =
            XGetImage(display, window, strip.x, strip.y, static_cast<unsigned>(strip.width),
                      static_cast<unsigned>(strip.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            continue;  // the window is gone or unmapped
        }
        const unsigned long colour = image->red_mask | image->green_mask | image->blue_mask;
        const unsigned long mask = colour != 0 ? colour : ~0UL;
        bool picture = false;
        for (int y = 0; y < strip.height && !picture; ++y) {
            for (int x = 0; x < strip.width && !picture; ++x) {
                picture = (XGetPixel(image, x, y) & mask) != 0;
            }
        }
        XDestroyImage(image);
        if (picture) {
            return true;
        }
    }
    return false;
}

// Follows the program's window from its creation to its first picture.
//
// Mapping a window makes the server paint its background (unless it has none), and that
// painting is reported like any drawing, so only drawing after the window's Expose event
// counts: the server sends Expose right after that painting, before it handles anything
// the program asks for next. The probe asks for the window's Expose events as soon as it sees
// the window created; the sequence number in the MapNotify event then tells whether that
// request came in time. When it did not, drawing counts from the map on, and only the
// passing over of black frames keeps a black background from being taken for the picture.
//
// A frame is complete once half the window is drawn and no more drawing inside it is queued
// for the probe: a frame drawn in bands ends with its last band, and pixels are not sampled
// while drawing already reported waits to be counted.
class FrameWatch {
  public:
    FrameWatch(Display* display, int damageEvent, double start, bool trace)
        : _display(display),
          _root(XDefaultRootWindow(display)),
          _damageEvent(damageEvent),
          _start(start),
          _trace(trace) {}

    std::optional<double> Mapped() const { return _mapped; }
    std::optional<double> Drawn() const { return _drawn; }
    std::optional<double> Picture() const { return _picture; }
    int Frames() const { return _frames; }
    int ExposeMissed() const { return _exposeMissed; }
    std::optional<Rect> Geometry() const {
        return _coverage ? std::optional<Rect>(_coverage->Window()) : std::nullopt;
    }

    void Handle(const XEvent& event) {
        if (event.type == _damageEvent + XDamageNotify) {
            OnDamage(*reinterpret_cast<const XDamageNotifyEvent*>(&event));
        } else if (event.type == CreateNotify && event.xcreatewindow.parent == _root) {
            OnCreate(event.xcreatewindow);
        } else if (event.type == ConfigureNotify) {
            OnConfigure(event.xconfigure);
        } else if (event.type == MapNotify && _watched == 0) {
            OnMap(event.xmap);
        } else if (event.type == Expose && event.xexpose.window == _watched && !_coverage) {
            Trace("Expose");
            _coverage.emplace(_created[_watched].inside);
        } else if (event.type == UnmapNotify && event.xunmap.window == _watched) {
            // A program may replace its first window (SDL does when the renderer needs another
            // visual); the next one mapped is watched instead. What the server paints where
            // the window was is not the program's drawing.
            Trace("window unmapped");
            _watched = 0;
            _coverage.reset();
        }
    }

  private:
    void OnDamage(const XDamageNotifyEvent& notify) {
        const Rect area{notify.area.x, notify.area.y, notify.area.width, notify.area.height};
        if (_trace) {
            Trace("damage " + std::to_string(area.width) + "x" + std::to_string(area.height) + "+" +
                  std::to_string(area.x) + "+" + std::to_string(area.y));
        }
        if (!_coverage) {
            return;
        }
        _coverage->Add(area);
        if (!_coverage->HalfDrawn() || MoreDrawingQueued(_coverage->Window())) {
            return;
        }
        const double now = NowMs() - _start;
        ++_frames;
        if (!_drawn) {
            _drawn = now;
        }
        const bool picture = ShowsPicture(_display, _watched, _coverage->Window());
        Trace("frame " + std::to_string(_frames) + (picture ? ", a picture" : ", black"));
        if (picture) {
            _picture = now;
        }
        _coverage->Clear();
    }

    bool MoreDrawingQueued(const Rect& window) {
        struct Search {
            int damageEvent;
            Rect window;
            bool found;
        } search{_damageEvent, window, false};
        XEvent unused;
        // The predicate never matches, so every queued event is looked at and none taken.
        XCheckIfEvent(
            _display, &unused,
            [](Display*, XEvent* event, XPointer argument) -> Bool {
                auto& s = *reinterpret_cast<Search*>(argument);
                if (event->type == s.damageEvent + XDamageNotify) {
                    const auto& area = reinterpret_cast<XDamageNotifyEvent*>(event)->area;
                    s.found =
                        s.found || s.window.Overlaps({area.x, area.y, area.width, area.height});
                }
                return False;
            },
            reinterpret_cast<XPointer>(&search));
        return search.found;
    }

    void OnCreate(const XCreateWindowEvent& e) {
        Trace("window created" + std::string(e.override_redirect != 0 ? " (pop-up)" : ""));
        TopLevel& window = _created[e.window];
        window.inside = Inside(e.x, e.y, e.width, e.height, e.border_width);
        window.overrideRedirect = e.override_redirect != 0;
        window.exposeRequest = NextRequest(_display);
        XSelectInput(_display, e.window, ExposureMask);
        XFlush(_display);
    }

    void OnConfigure(const XConfigureEvent& e) {
        const auto known = _created.find(e.window);
        if (known == _created.end()) {
            return;
        }
        known->second.inside = Inside(e.x, e.y, e.width, e.height, e.border_width);
        if (e.window == _watched && _coverage) {
            _coverage->Reshape(known->second.inside);
        }
    }

    // The program's window is the top-level window it has mapped, pop-ups aside.
    void OnMap(const XMapEvent& e) {
        const auto known = _created.find(e.window);
        if (known == _created.end() || known->second.overrideRedirect ||
            known->second.inside.width <= 0 || known->second.inside.height <= 0) {
            return;
        }
        Trace("window mapped");
        _watched = e.window;
        if (!_mapped) {
            _mapped = NowMs() - _start;
        }
        if (e.serial < known->second.exposeRequest) {
            Trace("mapped before its Expose events were asked for: counting from the map");
            ++_exposeMissed;
            _coverage.emplace(known->second.inside);
        }
    }

    void Trace(const std::string& what) const {
        if (_trace) {
            std::fprintf(stderr, "%8.1f ms %s\n", NowMs() - _start, what.c_str());
        }
    }

    Display* _display;
    Window _root;
    int _damageEvent;
    double _start;
    bool _trace;
    std::map<Window, TopLevel> _created;
    Window _watched = 0;
    std::optional<Coverage> _coverage;
    std::optional<double> _mapped;
    std::optional<double> _drawn;
    std::optional<double> _picture;
    int _frames = 0;
    int _exposeMissed = 0;
};

// Waits for the next drawing reported inside `window`, at most until `deadline`, and hands
// it to `seen`; true when there was one.
template <typename Seen>
bool WaitForDrawing(Display* display, int damageEvent, const Rect& window, double deadline,
                    Seen seen) {
    const int connection = XConnectionNumber(display);
    while (NowMs() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                const auto& area = reinterpret_cast<XDamageNotifyEvent*>(&event)->area;
                if (window.Overlaps({area.x, area.y, area.width, area.height})) {
                    seen(Rect{area.x, area.y, area.width, area.height});
                    return true;
                }
            }
        }
        pollfd fd{connection, POLLIN, 0};
        poll(&fd, 1, std::max(1, static_cast<int>(deadline - NowMs())));
    }
    return false;
}

// The thread ids of `pid`.
std::vector<int> Threads(pid_t pid) {
    std::vector<int> ids;
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* tasks = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] != '.')
                ids.push_back(std::atoi(entry->d_name));
        }
        closedir(tasks);
    }
    return ids;
}

// CPU time of every thread of `pid` so far, in milliseconds.
double CpuMs(pid_t pid) {
    double total = 0.0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    for (int tid : Threads(pid)) {
        std::ifstream stat(tasks + std::to_string(tid) + "/schedstat");
        double ns = 0.0;
        if (stat >> ns)
            total += ns / 1e6;
    }
    return total;
}

// What followed the clicks: the frames drawn (drawing that covered the whole window at once)
// until the window settled, the time from the first to the last of them, and the program's
// CPU time meanwhile.
struct Animation {
    int frames = 0;
    double spanMs = 0.0;
    double cpuMs = 0.0;
};

// Clicks at the option's window point as often as asked, each time once the window has
// settled, and returns the milliseconds from each click to the next drawing in the window.
std::vector<double> Taps(Display* display, int damageEvent, const Rect& window,
                         const Options& options, pid_t pid, Animation& animation) {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        Fail("the X server has no XTEST extension");
    }
    std::vector<double> times;
    const double settle = options.settleSeconds * 1000.0;
    std::optional<double> firstFrame;
    double lastFrame = 0.0;
    double cpuBefore = 0.0;
    for (int tap = 0; tap <= options.taps; ++tap) {
        // Settled: nothing drawn for `settle` ms. Whole-window drawing until then is a frame
        // of the animation the click started.
        const auto frame = [&](const Rect& area) {
            if (area.width < window.width || area.height < window.height)
                return;
            const double now = NowMs();
            firstFrame = firstFrame.value_or(now);
            lastFrame = now;
            ++animation.frames;
        };
        while (WaitForDrawing(display, damageEvent, window, NowMs() + settle, frame)) {
        }
        if (firstFrame) {
            animation.spanMs += lastFrame - *firstFrame;
            firstFrame.reset();
        }
        if (tap > 0)
            animation.cpuMs += CpuMs(pid) - cpuBefore;
        if (tap == options.taps)
            break;
        cpuBefore = CpuMs(pid);
        XTestFakeMotionEvent(display, -1, window.x + options.tap->first,
                             window.y + options.tap->second, CurrentTime);
        XSync(display, False);
        while (WaitForDrawing(display, damageEvent, window, NowMs() + 50.0, [](const Rect&) {})) {
        }
        const double clicked = NowMs();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        // A click that changes nothing (the game was not ready for it) counts as missed.
        if (WaitForDrawing(display, damageEvent, window, clicked + 2000.0, [](const Rect&) {})) {
            times.push_back(NowMs() - clicked);
        } else {
            times.push_back(-1.0);
        }
    }
    return times;
}

// Windows of the program may be gone by the time the probe asks for their events or pixels.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    signal(SIGPIPE, SIG_IGN);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        Fail("cannot open the X display (is DISPLAY set?)");
    }
    XSetErrorHandler(IgnoreErrors);
    int damageEvent = 0;
    int damageError = 0;
    int major = 0;
    int minor = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XDamageQueryVersion(display, &major, &minor)) {
        Fail("the X server has no DAMAGE extension");
    }
    const Window root = XDefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    const Damage damage = XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    const double start = NowMs();
    const pid_t pid = Launch(options);

    FrameWatch watch(display, damageEvent, start, options.trace);
    const int connection = XConnectionNumber(display);
    const double deadline = start + options.timeoutSeconds * 1000.0;
    while (!watch.Picture()) {
        if (XPending(display) == 0) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                Fail(std::string(options.command[0]) + " ended before showing a picture");
            }
            if (NowMs() > deadline) {
                End(pid);
                Fail("no picture within the time-out");
            }
            // Short waits only so that an early exit of the program is noticed.
            pollfd fd{connection, POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        watch.Handle(event);
    }

    std::vector<double> taps;
    Animation animation;
    if (options.tap) {
        taps = Taps(display, damageEvent, *watch.Geometry(), options, pid, animation);
    }
    const std::size_t objects = options.report ? SharedObjects(pid) : 0;
    const rusage usage = End(pid);
    std::printf("%.1f\n", *watch.Picture());
    if (options.tap) {
        std::printf("tap-ms");
        for (const double ms : taps) {
            std::printf(" %.1f", ms);
        }
        std::printf("\n");
        const int gaps = animation.frames - options.taps;
        std::printf("animation-frames %d fps %.1f cpu-ms-per-frame %.2f\n", animation.frames,
                    gaps > 0 && animation.spanMs > 0.0 ? 1000.0 * gaps / animation.spanMs : 0.0,
                    animation.frames > 0 ? animation.cpuMs / animation.frames : 0.0);
    }
    if (options.report) {
        const Rect window = *watch.Geometry();
        std::printf("window %dx%d+%d+%d\n", window.width, window.height, window.x, window.y);
        std::printf("mapped-ms %.1f\n", *watch.Mapped());
        std::printf("first-drawn-ms %.1f\n", *watch.Drawn());
        std::printf("frames %d\n", watch.Frames());
        std::printf("expose-missed %d\n", watch.ExposeMissed());
        std::printf("shared-objects %zu\n", objects);
        std::printf("max-rss-kib %ld\n", usage.ru_maxrss);
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
