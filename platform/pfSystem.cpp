/*
 * Answers questions about the desktop, folders, files and system version from SDL and POSIX calls.
 * The desktop mode, program folder and checked version can each be replaced through one shared
 * record, whose mutex both setters and readers take. A reader looks there first and goes on to its
 * normal answer only when the slot is empty.
 */
#include "platform/pfSystem.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <mutex>

#include "platform/pfWindow.h"

namespace pf {
namespace {

struct Overrides {
    std::mutex mutex;
    std::optional<DesktopMode> desktop;
    std::optional<std::string> programFolder;
    std::optional<CheckedSystemVersion> version;
};

Overrides& overrides()
{
    // Never destroyed, so code that runs during process exit can still take the mutex.
    static Overrides* o = new Overrides;  // lives to the end of the process
    return *o;
}

}  // namespace

bool withDisplayDriver(const std::function<void()>& query)
{
    if (videoIsHeadless())
        return false;
    // Video that already runs is used as it is and left running, since it was not started here.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        query();
        return true;
    }
    // Started only for the question: the window layer starts video its own
    // way (with its hints) when it makes the window.
    catchDisplayLoss();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real = driver != nullptr && SDL_strcmp(driver, "dummy") != 0 &&
                      SDL_strcmp(driver, "offscreen") != 0;
    if (real)
        query();
    // Balances the start above; real was worked out first because the driver name belongs to SDL.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

DesktopMode desktopMode()
{
    {
        Overrides& o = overrides();
        // The lock ends with this block, so it is not held during the SDL calls.
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.desktop)
            return *o.desktop;
    }
    DesktopMode mode = kHeadlessDesktop;
    withDisplayDriver([&] {
        SDL_DisplayMode m{};
        // A failed or empty answer leaves the headless mode whole.
        if (SDL_GetDesktopDisplayMode(0, &m) != 0 || m.w <= 0 || m.h <= 0)
            return;
        mode.width = m.w;
        mode.height = m.h;
        // A 32-bit desktop has 24 colour bits in SDL's count; the checks want
        // the bits a pixel takes.
        int bytes = SDL_BYTESPERPIXEL(m.format);
        // A 24-bit colour format stored in 4 bytes gives 32. Formats below one byte per pixel
        // report 0 bytes and fall back to SDL's bit count.
        mode.bitsPerPixel = bytes > 0 ? bytes * 8 : static_cast<std::int32_t>(SDL_BITSPERPIXEL(m.format));
    });
    return mode;
}

void setDesktopModeOverride(std::optional<DesktopMode> mode)
{
    Overrides& o = overrides();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.desktop = mode;
}

std::string programFolder()
{
    {
        Overrides& o = overrides();
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.programFolder)
            return *o.programFolder;
    }
    char path[PATH_MAX + 1];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
    if (n <= 0)
        return "./";
    std::string full(path, static_cast<std::size_t>(n));
    std::size_t slash = full.rfind('/');
    if (slash == std::string::npos)
        return "./";
    return full.substr(0, slash + 1);
}

void setProgramFolderOverride(std::optional<std::string> folder)
{
    Overrides& o = overrides();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.programFolder = std::move(folder);
}

bool setCurrentFolder(const std::string& folder) { return chdir(folder.c_str()) == 0; }

std::string currentFolder()
{
    char path[PATH_MAX + 1];
    if (getcwd(path, sizeof path) == nullptr)
        return {};
    return path;
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a link to nothing counts as missing, while a folder counts as
    // existing.
    return stat(path.c_str(), &st) == 0;
}

CheckedSystemVersion checkedSystemVersion()
{
    Overrides& o = overrides();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.version)
        return *o.version;
    return CheckedSystemVersion{6, 1};
}

void setCheckedSystemVersionOverride(std::optional<CheckedSystemVersion> version)
{
    Overrides& o = overrides();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.version = version;
}

}  // namespace pf
