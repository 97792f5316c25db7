#pragma once
// Operating-system stand-in: what the start-up checks ask of the machine
// besides the graphics device: the desktop's size and colour depth, the
// program's folder, the current folder, file existence and the system
// version the checks compare against their minimum.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pf {

struct DesktopMode {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
};

// The headless desktop: what a machine without a display reports.
inline constexpr DesktopMode kHeadlessDesktop{1280, 720, 32};

// The desktop of the primary display: SDL's desktop display mode when a real
// video driver runs (started for the question when it is not running yet),
// else kHeadlessDesktop. Answers the override when one is set.
DesktopMode desktopMode();
void setDesktopModeOverride(std::optional<DesktopMode> mode);

// Runs the query with SDL's video started on a real (not dummy) driver: when
// video already runs on one, at once; when it does not run yet, it is started
// for the query and stopped again afterwards. False (the query not run) when
// there is no display or no driver starts.
bool withDisplayDriver(const std::function<void()>& query);

// The folder of the running program (from /proc/self/exe) ending in "/";
// "./" when it cannot be read. Answers the override when one is set (tests).
std::string programFolder();
void setProgramFolderOverride(std::optional<std::string> folder);

// Makes the folder the current one; false when that fails.
bool setCurrentFolder(const std::string& folder);
// The current folder, or "" when it cannot be read.
std::string currentFolder();

// Whether something exists at the path.
bool fileExists(const std::string& path);

// The system version that the start-up checks compare against the oldest
// system they support. This system is always new enough, so the answer is a
// fixed 6.1 (a "newer than the oldest supported" version), unless a test
// overrides it.
struct CheckedSystemVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};
CheckedSystemVersion checkedSystemVersion();
void setCheckedSystemVersionOverride(std::optional<CheckedSystemVersion> version);

}  // namespace pf
