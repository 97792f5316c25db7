#pragma once
// The display page without its toolkit: the two resolution sets, and the
// rules of the page's controls (screen mode, resolution list, screen shape,
// quality, the two options). The view shows what the model holds and calls
// the handler of each control; the model reads and writes the live record.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace settingsTool {

struct Resolution {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int64_t key() const { return std::int64_t{width} * 65535 + height; }
    bool operator<(const Resolution& o) const { return key() < o.key(); }
    bool operator==(const Resolution& o) const { return width == o.width && height == o.height; }
};
using ResolutionSet = std::set<Resolution>;

// The 19 resolutions the page can offer.
const std::vector<Resolution>& settingsKnownResolutionTable();

// Fills the known set and the set of known resolutions that the display
// supports in full screen; a second run changes nothing.
void settingsCollectDisplayModes();
const ResolutionSet& settingsKnownResolutions();
// The full-screen set; 640 x 480 is added when it is empty.
const ResolutionSet& settingsFullScreenModes();
// Empties both sets (tests, which probe several machines in one process).
void settingsClearDisplayModes();

// Control ids of the display page.
enum DisplayControl : int {
    kIdWindow = 1003,
    kIdFullScreen = 1004,
    kIdResolution = 1006,
    kIdLow = 1007,
    kIdMedium = 1008,
    kIdHigh = 1009,
    kIdShape43 = 1073,
    kIdShape169 = 1074,
    kIdVsync = 1104,
    kIdFrameSkip = 1105,
};

// The refusal messages the page shows: (text id, caption id).
using PageNotifier = std::function<void(int textId, int captionId)>;

class DisplayPageModel {
public:
    explicit DisplayPageModel(PageNotifier notify = {});

    // Sets the controls from the live record (the page opens).
    void init();
    // The user picked entry `index` of the resolution box.
    void selectResolution(int index);
    // The window or full-screen radio was clicked.
    void setScreenMode(bool fullScreen);
    // A quality radio was clicked (0, 1, 2).
    void setQuality(int quality);
    void setShapeWide(bool wide) { wide_ = wide; }
    void setVsync(bool on) { vsync_ = on; }
    void setFrameSkip(bool on) { frameSkip_ = on; }
    // OK: the page's values into the live record.
    void ok() const;

    // What the view shows.
    bool fullScreen() const { return fullScreen_; }
    bool windowChecked() const { return windowChecked_; }
    bool wide() const { return wide_; }
    int quality() const { return quality_; }  // -1: no radio checked
    bool vsync() const { return vsync_; }
    bool vsyncEnabled() const { return vsyncEnabled_; }
    bool frameSkip() const { return frameSkip_; }
    const std::vector<Resolution>& resolutions() const { return list_; }
    const std::vector<std::string>& entries() const { return entries_; }
    int selection() const { return selection_; }
    bool windowEnabled() const { return windowEnabled_; }
    bool fullScreenEnabled() const { return fullScreenEnabled_; }

private:
    void updateResolutionList(bool fullScreen, bool selectGiven, int width, int height);
    void updateModeButtons();
    bool hasSelection() const { return selection_ >= 0 && selection_ < static_cast<int>(list_.size()); }

    PageNotifier notify_;
    bool fullScreen_ = false;
    bool windowChecked_ = false;
    bool wide_ = false;
    int quality_ = -1;
    bool vsync_ = false;
    bool vsyncEnabled_ = true;
    bool frameSkip_ = false;
    std::vector<Resolution> list_;
    std::vector<std::string> entries_;
    int selection_ = -1;
    bool windowEnabled_ = false;
    bool fullScreenEnabled_ = false;
};

// The help pop-ups of the pages: shown when the cursor has rested over a
// control for two timer ticks, closed when it leaves the control.
class HelpPopupModel {
public:
    struct Action {
        enum Kind { None, Show, Close } kind = None;
        int control = 0;
        int textId = 0;
    };
    // The control -> text table of one page.
    explicit HelpPopupModel(std::vector<std::pair<int, int>> texts) : texts_(std::move(texts)) {}
    // One tick: the cursor position and the control under it (0: none).
    Action tick(int x, int y, int controlUnderCursor);
    void reset();
    int shown() const { return shown_; }

private:
    std::vector<std::pair<int, int>> texts_;
    int lastX_ = -1000000;
    int lastY_ = -1000000;
    int still_ = 0;
    int shown_ = 0;
};

}  // namespace settingsTool
