#include "platform/pfWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace pf {
namespace {

struct WindowObject {
    std::string className;
    SDL_Window* sdl = nullptr;
    void* userData = nullptr;
    bool destroying = false;
};

struct WindowState {
    std::mutex mutex;  // classes, windows, focus, cursor; never held across a procedure call
    std::map<std::string, WindowProc> classes;
    std::map<WindowHandle, WindowObject> windows;
    std::map<std::uint32_t, WindowHandle> bySdlId;
    WindowHandle nextHandle = 1;
    WindowHandle focus = kNoWindow;
    bool cursorShown = true;
    bool cursorOverridden = false;
    std::int32_t cursorX = 0;
    std::int32_t cursorY = 0;

    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<Message> queue;
};

WindowState& state()
{
    static WindowState* s = new WindowState;  // lives to the end of the process
    return *s;
}

WindowProc procedureOf(WindowHandle window)
{
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.windows.find(window);
    if (it == s.windows.end())
        return nullptr;
    auto cls = s.classes.find(it->second.className);
    return cls == s.classes.end() ? nullptr : cls->second;
}

SDL_Window* sdlWindowOf(WindowHandle window)
{
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.windows.find(window);
    return it == s.windows.end() ? nullptr : it->second.sdl;
}

bool videoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool isHeadlessDriver(const char* driver)
{
    return driver != nullptr &&
           (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

bool setAndNotEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Whether the environment asks for a display: one named in DISPLAY or
// WAYLAND_DISPLAY, a video driver that shows something, or OpenGL drawing.
bool displayAskedFor()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* gpu = std::getenv("KLV_GPU");
    return setAndNotEmpty("DISPLAY") || setAndNotEmpty("WAYLAND_DISPLAY") ||
           (driver != nullptr && *driver != '\0' && !isHeadlessDriver(driver)) ||
           (gpu != nullptr && std::strcmp(gpu, "gl") == 0);
}

// Starts SDL's video once; falls back to the dummy driver so that a machine
// without a display still runs the game. When a display was asked for and
// none answered (SDL then takes a driver that shows nothing), it says so once.
bool ensureVideo()
{
    if (videoRunning())
        return true;
    // A closed window is a question to the game, never a quit on its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // The display can go while the window is being made: from the first
    // connection on, its loss ends the game the one clean way.
    catchDisplayLoss();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
    }
    // Set again in case the driver put in its own.
    catchDisplayLoss();
    static std::atomic<bool> said{false};
    if (isHeadlessDriver(SDL_GetCurrentVideoDriver()) && displayAskedFor() && !said.exchange(true))
        std::fprintf(stderr, "KLVGAME: no display could be opened; the game runs headless\n");
    SDL_ShowCursor(cursorShown() ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

void pushMessage(const Message& m, bool next = false)
{
    WindowState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        if (next)
            s.queue.push_front(m);
        else
            s.queue.push_back(m);
    }
    s.queueChanged.notify_all();
}

LParam packPoint(std::int32_t x, std::int32_t y)
{
    return static_cast<LParam>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                               ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}

WindowHandle handleOfSdlId(std::uint32_t id)
{
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.bySdlId.find(id);
    if (it != s.bySdlId.end())
        return it->second;
    return s.focus;
}

std::uint32_t virtualKey(const SDL_Keysym& key)
{
    SDL_Keycode sym = key.sym;
    if (sym >= SDLK_a && sym <= SDLK_z)
        return VkA + static_cast<std::uint32_t>(sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return Vk0 + static_cast<std::uint32_t>(sym - SDLK_0);
    SDL_Scancode sc = key.scancode;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return VkF1 + static_cast<std::uint32_t>(sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24)
        return VkF1 + 12 + static_cast<std::uint32_t>(sc - SDL_SCANCODE_F13);
    switch (sc) {
    case SDL_SCANCODE_BACKSPACE: return VkBack;
    case SDL_SCANCODE_TAB: return VkTab;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return VkReturn;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return VkShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return VkControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return VkMenu;
    case SDL_SCANCODE_PAUSE: return VkPause;
    case SDL_SCANCODE_ESCAPE: return VkEscape;
    case SDL_SCANCODE_SPACE: return VkSpace;
    case SDL_SCANCODE_PAGEUP: return VkPrior;
    case SDL_SCANCODE_PAGEDOWN: return VkNext;
    case SDL_SCANCODE_END: return VkEnd;
    case SDL_SCANCODE_HOME: return VkHome;
    case SDL_SCANCODE_LEFT: return VkLeft;
    case SDL_SCANCODE_UP: return VkUp;
    case SDL_SCANCODE_RIGHT: return VkRight;
    case SDL_SCANCODE_DOWN: return VkDown;
    case SDL_SCANCODE_INSERT: return VkInsert;
    case SDL_SCANCODE_DELETE: return VkDelete;
    case SDL_SCANCODE_LGUI: return VkLWin;
    case SDL_SCANCODE_RGUI: return VkRWin;
    default: return 0;
    }
}

// Decodes one UTF-8 sequence; a malformed one yields U+FFFD and one byte.
char32_t nextCodePoint(const unsigned char*& p)
{
    unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (more < 0 || c > 0xF4)
        return 0xFFFD;
    char32_t cp = c & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if ((*p & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    return cp;
}

void translateWindowEvent(const SDL_WindowEvent& e)
{
    WindowState& s = state();
    WindowHandle h;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.bySdlId.find(e.windowID);
        if (it == s.bySdlId.end())
            return;
        h = it->second;
        if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            s.focus = h;
        else if (e.event == SDL_WINDOWEVENT_FOCUS_LOST && s.focus == h)
            s.focus = kNoWindow;
    }
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        pushMessage({h, MsgSysCommand, ScClose, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        pushMessage({h, MsgActivate, WaActive, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        pushMessage({h, MsgActivate, WaInactive, 0});
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        pushMessage({h, MsgSize, 0, packPoint(e.data1, e.data2)});
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        pushMessage({h, MsgPaint, 0, 0});
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        // The maximise button asks; the procedure decides what it means.
        if (SDL_Window* w = sdlWindowOf(h))
            SDL_RestoreWindow(w);
        pushMessage({h, MsgSysCommand, ScMaximize, 0});
        break;
    case SDL_WINDOWEVENT_LEAVE:
        pushMessage({h, MsgSetCursor, static_cast<WParam>(h), packPoint(HtNowhere, 0)});
        break;
    default:
        break;
    }
}

void translateEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        postQuitMessage(0);
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        std::uint32_t vk = virtualKey(e.key.keysym);
        if (vk == 0)
            break;
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        std::uint32_t msg = e.type == SDL_KEYDOWN ? (alt ? MsgSysKeyDown : MsgKeyDown)
                                                  : (alt ? MsgSysKeyUp : MsgKeyUp);
        pushMessage({handleOfSdlId(e.key.windowID), msg, vk, 0});
        break;
    }
    case SDL_TEXTINPUT: {
        WindowHandle h = handleOfSdlId(e.text.windowID);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(e.text.text);
        const unsigned char* end = p + strnlen(e.text.text, sizeof e.text.text);
        while (p < end) {
            std::int32_t byte = unicodeToCp1252(nextCodePoint(p));
            if (byte > 0)
                pushMessage({h, MsgChar, static_cast<WParam>(byte), 0});
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        WindowHandle h = handleOfSdlId(e.motion.windowID);
        pushMessage({h, MsgSetCursor, static_cast<WParam>(h), packPoint(HtClient, MsgMouseMove)});
        pushMessage({h, MsgMouseMove, 0, packPoint(e.motion.x, e.motion.y)});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        std::uint32_t msg;
        if (e.button.button == SDL_BUTTON_LEFT)
            msg = down ? MsgLButtonDown : MsgLButtonUp;
        else if (e.button.button == SDL_BUTTON_RIGHT)
            msg = down ? MsgRButtonDown : MsgRButtonUp;
        else
            break;
        pushMessage({handleOfSdlId(e.button.windowID), msg, 0, packPoint(e.button.x, e.button.y)});
        break;
    }
    default:
        break;
    }
}

// ------------------------------------------------------------- display loss

// The X server's connection once a window lives on one; -1 otherwise.
std::atomic<int> gDisplayFd{-1};

[[noreturn]] void endOnDisplayLoss()
{
    // Nothing may touch the dead connection any more: no destructors, no
    // window teardown. The process ends here and the kernel frees its locks.
    static const char text[] = "KLVGAME: the connection to the display was lost\n";
    ssize_t written = ::write(2, text, sizeof text - 1);
    (void)written;
    ::_exit(kExitDisplayLost);
}

extern "C" int onDisplayIoError(Display*)
{
    endOnDisplayLoss();
}

// The socket path of a local X display (":N", ":N.S", "unix:N"); false for
// any other.
bool localDisplaySocket(const char* display, char* path, std::size_t size)
{
    if (display == nullptr)
        return false;
    if (std::strncmp(display, "unix:", 5) == 0)
        display += 4;
    if (display[0] != ':' || display[1] < '0' || display[1] > '9')
        return false;
    std::size_t digits = 1;
    while (display[digits] >= '0' && display[digits] <= '9')
        ++digits;
    const int n = std::snprintf(path, size, "/tmp/.X11-unix/X%.*s", static_cast<int>(digits - 1),
                                display + 1);
    return n > 0 && static_cast<std::size_t>(n) < size;
}

char gFaultDisplaySocket[108];
// The socket file of the server the guard began with. Another server can
// take the same display number as soon as this one has gone (the number is
// free again): its socket answers, but it is not the display that was lost.
struct SocketFile {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
};
SocketFile gFaultSocketFile;
std::atomic<pid_t> gFaultGuardThread{0};
struct sigaction gFaultPrevious[2];
constexpr int kFaultSignals[2] = {SIGSEGV, SIGBUS};

SocketFile socketFile()
{
    SocketFile f;
    struct stat st {};
    if (::stat(gFaultDisplaySocket, &st) == 0) {
        f.known = true;
        f.device = st.st_dev;
        f.inode = st.st_ino;
        f.changed = st.st_ctim;
    }
    return f;
}

// Whether the socket file is still the one of the server the guard began
// with (an inode number can be given again at once; with the file's change
// time as well, a new socket is told apart).
bool sameSocketFile(const SocketFile& a, const SocketFile& b)
{
    return a.known == b.known && a.device == b.device && a.inode == b.inode &&
           a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

// Whether the display's server still takes connections (async-signal-safe):
// the one the guard began with, not a new server on the same number.
bool displayAnswers()
{
    if (gFaultSocketFile.known && !sameSocketFile(socketFile(), gFaultSocketFile))
        return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, gFaultDisplaySocket, sizeof gFaultDisplaySocket);
    const bool answers = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

// Whether the display's server has gone. A dying server can still accept
// connections on its socket for a moment after it dropped ours, so a fault
// caused by the loss may be seen before the socket closes: wait for that a
// little (up to 2 s) before deciding the fault is not the display's.
bool displayGone()
{
    for (int i = 0; i < 20; ++i) {
        if (!displayAnswers())
            return true;
        const timespec pause{0, 100 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    return !displayAnswers();
}

extern "C" void onFaultWhileMakingWindow(int signal)
{
    if (static_cast<pid_t>(::syscall(SYS_gettid)) == gFaultGuardThread.load() && displayGone())
        endOnDisplayLoss();
    // Not ours to explain: the fault gets its previous handling when the
    // faulting instruction runs again.
    for (int i = 0; i < 2; ++i)
        if (kFaultSignals[i] == signal)
            ::sigaction(signal, &gFaultPrevious[i], nullptr);
}

}  // namespace

DisplayFaultGuard::DisplayFaultGuard()
{
    if (!localDisplaySocket(std::getenv("DISPLAY"), gFaultDisplaySocket, sizeof gFaultDisplaySocket))
        return;
    gFaultSocketFile = socketFile();
    gFaultGuardThread.store(static_cast<pid_t>(::syscall(SYS_gettid)));
    struct sigaction action {};
    action.sa_handler = &onFaultWhileMakingWindow;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i)
        ::sigaction(kFaultSignals[i], &action, &gFaultPrevious[i]);
    active_ = true;
}

DisplayFaultGuard::~DisplayFaultGuard()
{
    if (!active_)
        return;
    for (int i = 0; i < 2; ++i)
        ::sigaction(kFaultSignals[i], &gFaultPrevious[i], nullptr);
    gFaultGuardThread.store(0);
}

void catchDisplayLoss()
{
    // A request written to a server that has just gone raises SIGPIPE, whose
    // default action ends the process before the X library can report the
    // loss. Ignored (unless the program handles it itself), the write fails
    // and the I/O error handler below ends the game the clean way.
    struct sigaction pipe {};
    if (::sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL &&
        (pipe.sa_flags & SA_SIGINFO) == 0)
        ::signal(SIGPIPE, SIG_IGN);
    if (void* lib = ::dlopen("libX11.so.6", RTLD_LAZY)) {
        using IoHandler = int (*)(Display*);
        using SetIoHandler = IoHandler (*)(IoHandler);
        auto set = reinterpret_cast<SetIoHandler>(::dlsym(lib, "XSetIOErrorHandler"));
        if (set != nullptr)
            set(&onDisplayIoError);
        // Stays loaded: the handler is kept in it.
    }
}

namespace {

// Watches the X connection of the window: the pump looks at it each time,
// and Xlib's fatal I/O error ends the game the same way (its own handler
// would run exit() and the destructors over the dead connection).
void watchDisplay(SDL_Window* window)
{
    if (gDisplayFd.load() >= 0)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    gDisplayFd.store(ConnectionNumber(info.info.x11.display));
    catchDisplayLoss();
}

// Whether the X server hung up (the server went away, a session ended).
bool displayHungUp()
{
    int fd = gDisplayFd.load();
    if (fd < 0)
        return false;
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    return (p.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0;
}

// Turns the waiting SDL events of the window, keyboard, text and mouse
// ranges into messages; later ranges (joysticks, controllers, audio devices)
// stay queued for the input and sound layers.
void pumpSdl()
{
    if (!videoRunning())
        return;
    if (displayHungUp())
        endOnDisplayLoss();
    SDL_PumpEvents();
    SDL_Event events[32];
    for (;;) {
        int n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_QUIT, SDL_MOUSEMOTION + 0xFF);
        if (n <= 0)
            break;
        for (int i = 0; i < n; ++i)
            translateEvent(events[i]);
    }
}

}  // namespace

bool registerClass(const std::string& name, WindowProc procedure)
{
    if (name.empty() || procedure == nullptr)
        return false;
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.classes.emplace(name, procedure).second;
}

WindowHandle createWindow(const std::string& className, const std::string& title,
                          std::uint32_t style, std::uint32_t /*exStyle*/, std::int32_t x,
                          std::int32_t y, std::int32_t clientWidth, std::int32_t clientHeight,
                          void* createParam)
{
    WindowState& s = state();
    WindowProc procedure;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto cls = s.classes.find(className);
        if (cls == s.classes.end())
            return kNoWindow;
        procedure = cls->second;
    }
    if (!ensureVideo())
        return kNoWindow;

    Uint32 flags = (style & WsVisible) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (style & WsMaximize)
        flags |= SDL_WINDOW_MAXIMIZED;
    if (style & WsMinimize)
        flags |= SDL_WINDOW_MINIMIZED;
    int px = x == kUseDefaultPosition ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : x;
    int py = y == kUseDefaultPosition ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : y;
    // On a real display the window can show OpenGL drawing (the GL graphics
    // backend); where GL is missing it is made without.
    SDL_Window* sdl = nullptr;
    DisplayFaultGuard guard;
    if (!videoIsHeadless())
        sdl = SDL_CreateWindow(title.c_str(), px, py, clientWidth > 0 ? clientWidth : 1,
                               clientHeight > 0 ? clientHeight : 1, flags | SDL_WINDOW_OPENGL);
    if (sdl == nullptr)
        sdl = SDL_CreateWindow(title.c_str(), px, py, clientWidth > 0 ? clientWidth : 1,
                               clientHeight > 0 ? clientHeight : 1, flags);
    if (sdl == nullptr)
        return kNoWindow;
    watchDisplay(sdl);

    WindowHandle h;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        do {
            h = s.nextHandle++;
        } while (h == kNoWindow || s.windows.count(h) != 0);
        WindowObject object;
        object.className = className;
        object.sdl = sdl;
        s.windows.emplace(h, object);
        s.bySdlId[SDL_GetWindowID(sdl)] = h;
    }
    CreateParams params{createParam};
    if (procedure(h, MsgCreate, 0, reinterpret_cast<LParam>(&params)) == -1) {
        destroyWindow(h);
        return kNoWindow;
    }
    return h;
}

bool destroyWindow(WindowHandle window)
{
    WindowState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.windows.find(window);
        if (it == s.windows.end() || it->second.destroying)
            return false;
        it->second.destroying = true;
    }
    sendMessage(window, MsgDestroy, 0, 0);
    SDL_Window* sdl = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.windows.find(window);
        if (it != s.windows.end()) {
            sdl = it->second.sdl;
            s.windows.erase(it);
        }
        if (sdl != nullptr)
            s.bySdlId.erase(SDL_GetWindowID(sdl));
        if (s.focus == window)
            s.focus = kNoWindow;
    }
    if (sdl != nullptr)
        SDL_DestroyWindow(sdl);
    return true;
}

bool isWindow(WindowHandle window)
{
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.windows.count(window) != 0;
}

void setWindowUserData(WindowHandle window, void* data)
{
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.windows.find(window);
    if (it != s.windows.end())
        it->second.userData = data;
}

void* windowUserData(WindowHandle window)
{
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.windows.find(window);
    return it == s.windows.end() ? nullptr : it->second.userData;
}

SDL_Window* sdlWindow(WindowHandle window) { return sdlWindowOf(window); }

bool showWindow(WindowHandle window, std::int32_t showCommand)
{
    SDL_Window* w = sdlWindowOf(window);
    if (w == nullptr)
        return false;
    switch (showCommand) {
    case SwHide: SDL_HideWindow(w); break;
    case SwShowMinimized:
    case SwMinimize:
    case SwShowMinNoActive: SDL_MinimizeWindow(w); break;
    case SwShowMaximized: SDL_MaximizeWindow(w); break;
    default: SDL_ShowWindow(w); break;
    }
    return true;
}

bool clientSize(WindowHandle window, std::int32_t& width, std::int32_t& height)
{
    SDL_Window* w = sdlWindowOf(window);
    if (w == nullptr)
        return false;
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w, &cw, &ch);
    width = cw;
    height = ch;
    return true;
}

LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam /*lParam*/)
{
    switch (message) {
    case MsgClose:
        destroyWindow(window);
        return 0;
    case MsgSysCommand:
        switch (wParam & 0xFFF0) {
        case ScClose:
            sendMessage(window, MsgClose, 0, 0);
            break;
        case ScMaximize:
            if (SDL_Window* w = sdlWindowOf(window))
                SDL_MaximizeWindow(w);
            break;
        case ScMinimize:
            if (SDL_Window* w = sdlWindowOf(window))
                SDL_MinimizeWindow(w);
            break;
        case ScRestore:
            if (SDL_Window* w = sdlWindowOf(window))
                SDL_RestoreWindow(w);
            break;
        default:
            break;
        }
        return 0;
    default:
        return 0;
    }
}

bool postMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam)
{
    if (window != kNoWindow && !isWindow(window))
        return false;
    pushMessage({window, message, wParam, lParam});
    return true;
}

void postQuitMessage(std::int32_t exitCode)
{
    pushMessage({kNoWindow, MsgQuit, static_cast<WParam>(static_cast<std::uint32_t>(exitCode)), 0});
}

LResult sendMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam)
{
    WindowProc procedure = procedureOf(window);
    return procedure == nullptr ? 0 : procedure(window, message, wParam, lParam);
}

bool peekMessage(Message& message)
{
    pumpSdl();
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.queueMutex);
    if (s.queue.empty())
        return false;
    message = s.queue.front();
    s.queue.pop_front();
    return true;
}

bool getMessage(Message& message)
{
    WindowState& s = state();
    for (;;) {
        if (peekMessage(message))
            return message.message != MsgQuit;
        // SDL events are not signalled to us: look again every few ms.
        std::unique_lock<std::mutex> lock(s.queueMutex);
        s.queueChanged.wait_for(lock, std::chrono::milliseconds(5),
                                [&] { return !s.queue.empty(); });
    }
}

void translateMessage(const Message& message)
{
    if (message.message != MsgKeyDown)
        return;
    WParam ch;
    switch (message.wParam) {
    case VkReturn: ch = 0x0D; break;
    case VkBack: ch = 0x08; break;
    case VkTab: ch = 0x09; break;
    case VkEscape: ch = 0x1B; break;
    default: return;
    }
    // The character comes right after its key, before anything queued later.
    pushMessage({message.window, MsgChar, ch, 0}, true);
}

LResult dispatchMessage(const Message& message)
{
    if (message.window == kNoWindow)
        return 0;
    return sendMessage(message.window, message.message, message.wParam, message.lParam);
}

void clearMessages()
{
    pumpSdl();
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.queueMutex);
    s.queue.clear();
}

WindowHandle foregroundWindow()
{
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.focus;
}

WindowHandle activeWindow() { return foregroundWindow(); }

bool setForegroundWindow(WindowHandle window)
{
    SDL_Window* w = sdlWindowOf(window);
    if (w == nullptr)
        return false;
    SDL_RaiseWindow(w);
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.focus = window;
    return true;
}

void showCursor(bool show)
{
    {
        WindowState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.cursorShown = show;
    }
    if (videoRunning())
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool cursorShown()
{
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.cursorShown;
}

bool cursorPosition(std::int32_t& x, std::int32_t& y)
{
    {
        WindowState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.cursorOverridden) {
            x = s.cursorX;
            y = s.cursorY;
            return true;
        }
    }
    if (!videoRunning())
        return false;
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    x = gx;
    y = gy;
    return true;
}

void overrideCursorPosition(std::int32_t x, std::int32_t y)
{
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.cursorOverridden = true;
    s.cursorX = x;
    s.cursorY = y;
}

void clearCursorPositionOverride()
{
    WindowState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.cursorOverridden = false;
}

bool screenToClient(WindowHandle window, std::int32_t& x, std::int32_t& y)
{
    SDL_Window* w = sdlWindowOf(window);
    if (w == nullptr)
        return false;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w, &wx, &wy);
    x -= wx;
    y -= wy;
    return true;
}

bool videoIsHeadless()
{
    if (videoRunning())
        return isHeadlessDriver(SDL_GetCurrentVideoDriver());
    if (isHeadlessDriver(std::getenv("SDL_VIDEODRIVER")))
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0');
}

std::string commandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string line;
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            end = raw.size();
        std::string arg = raw.substr(start, end - start);
        if (!line.empty())
            line += ' ';
        if (arg.empty() || arg.find_first_of(" \t\r\n\v\f") != std::string::npos)
            line += '"' + arg + '"';
        else
            line += arg;
        start = end + 1;
    }
    return line;
}

namespace {
// Characters of bytes 0x80 to 0x9F; the five bytes the code page leaves
// unassigned map to the control characters of the same number.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}  // namespace

char32_t cp1252ToUnicode(std::uint8_t byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kCp1252High[byte - 0x80];
    return byte;
}

std::int32_t unicodeToCp1252(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<std::int32_t>(ch);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == ch)
            return 0x80 + i;
    return -1;
}

}  // namespace pf
