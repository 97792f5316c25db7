#include "platform/pfMessageBox.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/pfMessageBoxX11.h"

namespace pf {
namespace {

std::mutex& hookMutex()
{
    static std::mutex* m = new std::mutex;
    return *m;
}

MessageBoxHook& hook()
{
    static MessageBoxHook* h = new MessageBoxHook;
    return *h;
}

std::uint32_t buttonsOf(std::uint32_t flags) { return flags & 0xF; }

// Boxes open now (a signal handler reads it: lock-free).
std::atomic<int> gOpenBoxes{0};
static_assert(std::atomic<int>::is_always_lock_free);

// A box drawn by a helper process (SDL's boxes on some displays fork one)
// must not outlive the game: a child made while a box is open ends with
// its parent, or at once when the parent is already gone.
std::atomic<pid_t> gForkingParent{0};

void beforeFork() { gForkingParent.store(getpid()); }

void inForkedChild()
{
    if (gOpenBoxes.load() == 0)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != gForkingParent.load())
        _exit(1);
}

void watchForks()
{
    static std::once_flag once;
    std::call_once(once, [] { pthread_atfork(&beforeFork, nullptr, &inForkedChild); });
}

struct OpenBox {
    OpenBox() { gOpenBoxes.fetch_add(1); }
    ~OpenBox() { gOpenBoxes.fetch_sub(1); }
};

// What the player would have read in the box; the answer taken is the
// box's documented headless default and means nothing to a reader.
void writeToStandardError(const std::string& text, const std::string& title)
{
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
}

}  // namespace

std::int32_t messageBoxHeadlessAnswer(std::uint32_t flags)
{
    return buttonsOf(flags) == MbAbortRetryIgnore ? IdIgnore : IdOk;
}

void setMessageBoxHook(MessageBoxHook h)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    hook() = std::move(h);
}

bool messageBoxOpen() { return gOpenBoxes.load() != 0; }

std::int32_t messageBox(const std::string& text, const std::string& title, std::uint32_t flags,
                        WindowHandle owner)
{
    OpenBox open;
    {
        MessageBoxHook h;
        {
            std::lock_guard<std::mutex> lock(hookMutex());
            h = hook();
        }
        if (h)
            return h(text, title, flags);
    }

    std::int32_t fallback = messageBoxHeadlessAnswer(flags);
    if (videoIsHeadless()) {
        writeToStandardError(text, title);
        return fallback;
    }

    watchForks();
    x11box::Request request;
    request.text = text;
    request.title = title;
    request.owner = sdlWindow(owner);
    std::vector<SDL_MessageBoxButtonData> buttons;
    bool secondDefault = (flags & MbDefButton2) != 0;
    auto add = [&](std::int32_t id, const char* label, bool isDefault, bool isEscape) {
        Uint32 f = 0;
        if (isDefault)
            f |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (isEscape)
            f |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({f, id, label});
        request.buttons.push_back({id, label, isDefault, isEscape});
    };
    switch (buttonsOf(flags)) {
    case MbOkCancel:
        add(IdOk, "OK", !secondDefault, false);
        add(IdCancel, "Cancel", secondDefault, true);
        break;
    case MbAbortRetryIgnore:
        add(IdAbort, "Abort", !secondDefault, false);
        add(IdRetry, "Retry", secondDefault, false);
        add(IdIgnore, "Ignore", false, false);
        break;
    default:
        add(IdOk, "OK", true, true);
        break;
    }

    // On X the box is our own; elsewhere (or without fonts to draw it) SDL's.
    const std::int32_t drawn = x11box::show(request);
    if (drawn == x11box::kClosed)
        return buttonsOf(flags) == MbOkCancel ? IdCancel : fallback;
    if (drawn != x11box::kNotShown)
        return drawn;

    Uint32 icon = SDL_MESSAGEBOX_INFORMATION;
    switch (flags & 0xF0) {
    case MbIconError: icon = SDL_MESSAGEBOX_ERROR; break;
    case MbIconWarning: icon = SDL_MESSAGEBOX_WARNING; break;
    default: break;
    }

    SDL_MessageBoxData data{};
    data.flags = icon;
    data.window = sdlWindow(owner);
    data.title = title.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // The display could not draw it (an X server without the fonts a
        // box needs, and no dialog program): the player reads it here.
        std::fprintf(stderr, "KLVGAME: no message box could be shown on the display (%s)\n", SDL_GetError());
        writeToStandardError(text, title);
        return fallback;
    }
    if (pressed < 0)
        return buttonsOf(flags) == MbOkCancel ? IdCancel : fallback;
    return pressed;
}

}  // namespace pf
