// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and measures, by polling the X server every millisecond,
// how long it takes until one of its windows is mapped and viewable; then
// reports its memory a given time later.
//
// window_probe [--settle MS] [--min-size PX] [--title TEXT] [--timeout MS] [--keep]
//              -- program [args...]
// window_probe [--min-size PX] [--title TEXT] [--timeout MS] [--top-level]
//              [--click [--button N] | --activate WINDOW] --watch PID
//   (waits for a window of a program already running, which it leaves running;
//   with --click it first clicks button N (1) where the pointer is, with
//   --activate it first asks the window manager to bring WINDOW back, and
//   the time counts from there)
// Prints: startup_ms=<float> epoch_ms=<int> cpu_ms=<float> minflt=<int>
//         rss_kib=<int> pss_kib=<int> anon_kib=<int> pid=<int>
// epoch_ms is the wall-clock moment the window was found (Unix milliseconds);
// cpu_ms the program's CPU time then (user and system, all its threads) and
// minflt its minor page faults: what of the start-up was work, and what was
// waiting;
// pss_kib is the proportional set size (shared pages split between the
// processes that map them), anon_kib the pages the program wrote itself.
// With --title only a window whose title (UTF-8) begins with TEXT counts; with
// --top-level only a child of the root window (a popup menu, not a window
// framed by the window manager or docked in a panel).
// With --keep the program is left running; otherwise it is ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string WindowTitle(Display* dpy, Window w, Atom nameAtom, Atom utf8Atom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, nameAtom, 0, 256, False, utf8Atom, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (format == 8)
            title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return title;
}

struct Wanted {
    Atom pidAtom;
    Atom nameAtom;
    Atom utf8Atom;
    long pid;
    int minSize;
    const char* title; // nullptr: any title
    int maxDepth;
};

long WindowPid(Display* dpy, Window w, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

bool FindViewable(Display* dpy, Window w, const Wanted& wanted, int depth) {
    XWindowAttributes attrs;
    if (depth > 0 && XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable &&
        attrs.width >= wanted.minSize && attrs.height >= wanted.minSize &&
        WindowPid(dpy, w, wanted.pidAtom) == wanted.pid &&
        (!wanted.title ||
         WindowTitle(dpy, w, wanted.nameAtom, wanted.utf8Atom).rfind(wanted.title, 0) == 0))
        return true;
    if (depth >= wanted.maxDepth)
        return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < n && !found; ++i)
        found = FindViewable(dpy, children[i], wanted, depth + 1);
    if (children)
        XFree(children);
    return found;
}

// The value in KiB of the line that begins with key, or -1.
long KibOf(const std::string& file, const char* key) {
    std::ifstream lines(file);
    std::string line;
    const std::size_t length = std::strlen(key);
    while (std::getline(lines, line)) {
        if (line.compare(0, length, key) == 0)
            return std::strtol(line.c_str() + length, nullptr, 10);
    }
    return -1;
}

// A click as if from the mouse, where the pointer is. The test extension's
// library is loaded when needed: only its run-time part is installed.
bool Click(Display* dpy, unsigned int button) {
    using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
    void* const xtst = dlopen("libXtst.so.6", RTLD_NOW);
    const auto fake =
        xtst ? reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent")) : nullptr;
    if (!fake)
        return false;
    fake(dpy, button, True, CurrentTime);
    fake(dpy, button, False, CurrentTime);
    XFlush(dpy);
    return true;
}

// What a task bar does when its button is clicked.
void Activate(Display* dpy, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, DefaultRootWindow(dpy), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(dpy);
}

// The CPU time a process has used, its ended threads included; -1 when gone.
double CpuMs(pid_t pid) {
    clockid_t clock = 0;
    timespec spent{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &spent) != 0)
        return -1;
    return static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) / 1e6;
}

// The minor page faults of a process (/proc/PID/stat, field 10); -1 when gone.
long MinorFaults(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The fields after the command name, which may hold spaces: state is field 3.
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos)
        return -1;
    std::size_t at = end + 2;
    for (int field = 3; field < 10 && at != std::string::npos; ++field)
        at = text.find(' ', at) + 1;
    return at == 0 ? -1 : std::strtol(text.c_str() + at, nullptr, 10);
}

int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0; // windows come and go while we walk the tree
}

} // namespace

int main(int argc, char* argv[]) {
    int settleMs = 0;
    int minSize = 100;
    int timeoutMs = 30000;
    bool keep = false;
    bool click = false;
    int maxDepth = 4;
    unsigned int button = 1;
    Window activate = 0;
    pid_t watched = 0;
    const char* title = nullptr;
    int i = 1;
    for (; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--settle") && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--min-size") && i + 1 < argc)
            minSize = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--timeout") && i + 1 < argc)
            timeoutMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--title") && i + 1 < argc)
            title = argv[++i];
        else if (!std::strcmp(argv[i], "--keep"))
            keep = true;
        else if (!std::strcmp(argv[i], "--top-level"))
            maxDepth = 1;
        else if (!std::strcmp(argv[i], "--click"))
            click = true;
        else if (!std::strcmp(argv[i], "--button") && i + 1 < argc)
            button = static_cast<unsigned int>(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--activate") && i + 1 < argc)
            activate = static_cast<Window>(std::strtoul(argv[++i], nullptr, 0));
        else if (!std::strcmp(argv[i], "--watch") && i + 1 < argc) {
            watched = static_cast<pid_t>(std::atoi(argv[++i]));
            keep = true;
        } else if (!std::strcmp(argv[i], "--")) {
            ++i;
            break;
        }
    }
    if (i >= argc && !watched) {
        std::fprintf(stderr, "usage: window_probe [--settle MS] [--keep] -- program [args]\n"
                             "       window_probe [--click | --activate WINDOW] --watch PID\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    Wanted wanted{XInternAtom(dpy, "_NET_WM_PID", False),
                  XInternAtom(dpy, "_NET_WM_NAME", False),
                  XInternAtom(dpy, "UTF8_STRING", False),
                  0,
                  minSize,
                  title,
                  maxDepth};

    wanted.pid = watched;
    if ((click || activate) && watched && FindViewable(dpy, DefaultRootWindow(dpy), wanted, 0)) {
        std::fprintf(stderr, "window_probe: the window is already there\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    if (click && watched && !Click(dpy, button)) {
        std::fprintf(stderr, "window_probe: no XTest extension library to click with\n");
        return 2;
    }
    if (activate && watched)
        Activate(dpy, activate);
    const pid_t child = watched ? watched : fork();
    if (child == 0) {
        // The probe's own output is its report; the program writes to stderr,
        // so that a kept program does not hold the reader of that report.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[i], argv + i);
        _exit(127);
    }
    wanted.pid = child;
    double startupMs = -1;
    long long epochMs = -1;
    double cpuMs = -1;
    long minorFaults = -1;
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double, std::milli>(now - start).count();
        if (FindViewable(dpy, DefaultRootWindow(dpy), wanted, 0)) {
            startupMs = elapsed;
            cpuMs = CpuMs(child);
            minorFaults = MinorFaults(child);
            epochMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
            break;
        }
        int status = 0;
        if (elapsed > timeoutMs ||
            (watched ? kill(child, 0) != 0 : waitpid(child, &status, WNOHANG) == child))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (startupMs >= 0 && settleMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const std::string proc = "/proc/" + std::to_string(child);
    const long rss = KibOf(proc + "/status", "VmRSS:");
    const long pss = KibOf(proc + "/smaps_rollup", "Pss:");
    const long anon = KibOf(proc + "/smaps_rollup", "Anonymous:");
    std::printf("startup_ms=%.1f epoch_ms=%lld cpu_ms=%.1f minflt=%ld rss_kib=%ld pss_kib=%ld "
                "anon_kib=%ld pid=%d\n",
                startupMs, epochMs, cpuMs, minorFaults, rss, pss, anon, static_cast<int>(child));
    std::fflush(stdout);
    if (!keep) {
        kill(child, SIGTERM);
        for (int t = 0; t < 200 && waitpid(child, nullptr, WNOHANG) == 0; ++t)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(dpy);
    return startupMs >= 0 ? 0 : 1;
}
