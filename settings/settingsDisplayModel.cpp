/*
 * Works out which screen sizes the user may pick and ties them to screen mode and quality. Probing
 * fills two shared sets, the known sizes and those the display lists, and must come before the
 * page opens, or its list is empty. Each change of mode or quality rebuilds the list, which then
 * settles the selection and the enabled mode buttons. Edits stay in the model until ok() copies
 * them to the live record. A separate small state machine times the help pop-ups by cursor ticks.
 */
#include "settings/settingsDisplayModel.h"

#include <cstdio>

#include "platform/pfGpu.h"
#include "platform/pfSystem.h"
#include "settings/settingsStore.h"
#include "settings/settingsText.h"

namespace settingsTool {

namespace {

ResolutionSet gKnown;
ResolutionSet gFullScreen;

}  // namespace

const std::vector<Resolution>& settingsKnownResolutionTable()
{
    static const std::vector<Resolution> table = {
        {640, 480},   {720, 480},   {800, 600},   {960, 600},   {960, 720},
        {1024, 768},  {1280, 720},  {1280, 768},  {1280, 800},  {1280, 960},
        {1280, 1024}, {1366, 768},  {1400, 1050}, {1600, 900},  {1600, 1200},
        {1920, 1080}, {1920, 1200}, {2048, 1536}, {2560, 1600},
    };
    return table;
}

void settingsCollectDisplayModes()
{
    // Without a usable probe both sets stay as they were, so after a first run the page has no
    // sizes to list.
    const pf::GpuProbe probe = pf::gpuProbe();
    if (!probe.available)
        return;
    const std::vector<Resolution>& table = settingsKnownResolutionTable();
    gKnown.insert(table.begin(), table.end());
    // The display's modes, of any depth: a known resolution that the display
    // lists is offered in full screen.
    ResolutionSet desktopModes;
    for (const auto& m : probe.displayModes)
        desktopModes.insert(Resolution{m.first, m.second});
    for (const Resolution& r : desktopModes)
        if (gKnown.count(r) != 0)
            gFullScreen.insert(r);
}

const ResolutionSet& settingsKnownResolutions() { return gKnown; }

const ResolutionSet& settingsFullScreenModes()
{
    // The fallback is stored, not just returned, so it stays in the set for later calls.
    if (gFullScreen.empty())
        gFullScreen.insert(Resolution{640, 480});
    return gFullScreen;
}

void settingsClearDisplayModes()
{
    gKnown.clear();
    gFullScreen.clear();
}

// ------------------------------------------------------------------ display page

DisplayPageModel::DisplayPageModel(PageNotifier notify) : notify_(std::move(notify)) {}

void DisplayPageModel::init()
{
    const int q = settingsQuality();
    // A stored quality outside 0 to 2 becomes -1, which also holds the list to the smallest limit,
    // 720 x 480.
    quality_ = (q >= 0 && q <= 2) ? q : -1;
    wide_ = settingsWide();
    // A value other than 0 or 1 checks neither radio, and the list is then built by the windowed
    // rules.
    const int full = settingsFullScreen();
    fullScreen_ = full == 1;
    windowChecked_ = full == 0;
    if (full == 0 || full == 1)
        setScreenMode(full == 1);
    vsync_ = settingsVsync();
    frameSkip_ = settingsFrameSkip();
    // Built again with the record's size, which setScreenMode does not look at.
    updateResolutionList(full == 1, true, settingsWidth(), settingsHeight());
    vsyncEnabled_ = q != 0;
}

void DisplayPageModel::updateResolutionList(bool fullScreen, bool selectGiven, int width, int height)
{
    const pf::DesktopMode desktop = pf::desktopMode();
    // The selected size has to be copied before the list is cleared, as its index means nothing
    // afterwards.
    if (!selectGiven && hasSelection()) {
        width = list_[static_cast<std::size_t>(selection_)].width;
        height = list_[static_cast<std::size_t>(selection_)].height;
    }
    list_.clear();
    entries_.clear();
    selection_ = -1;

    int maxW = 0, maxH = 0;
    settingsMaxResolution(quality_, settingsVideoMemoryMB(), maxW, maxH);
    // The limit is a pixel count: at 1280 x 720 (921600), 1024 x 768 passes with 786432 and 1280 x
    // 768 fails with 983040.
    const std::int64_t maxPixels = std::int64_t{maxW} * maxH;
    const ResolutionSet& fullModes = settingsFullScreenModes();

    int remembered = -1;
    for (const Resolution& r : settingsKnownResolutions()) {
        const bool windowOnly = fullModes.count(r) == 0;
        const bool fullOnly = r.width > desktop.width || r.height > desktop.height;
        // A size that the display does not list and that exceeds the desktop is dropped in both
        // modes, so at most one note below applies.
        if ((windowOnly && fullScreen) || (fullOnly && !fullScreen))
            continue;
        if (std::int64_t{r.width} * r.height > maxPixels)
            continue;
        char text[32];
        std::snprintf(text, sizeof text, "(%4d,%4d)", static_cast<int>(r.width), static_cast<int>(r.height));
        std::string entry = text;
        if (windowOnly)
            entry += " - " + textGet(kTextOnlyWindows);
        else if (fullOnly)
            entry += " - " + textGet(kTextOnlyFullScreen);
        if (r.width == width && r.height == height)
            remembered = static_cast<int>(list_.size());
        list_.push_back(r);
        entries_.push_back(entry);
    }
    if (!list_.empty())
        selection_ = remembered >= 0 ? remembered : 0;
    updateModeButtons();
}

void DisplayPageModel::updateModeButtons()
{
    // An empty list has nothing selected: neither mode can be judged, so
    // both stay off rather than reading an entry that is not there.
    if (!hasSelection()) {
        windowEnabled_ = false;
        fullScreenEnabled_ = false;
        return;
    }
    const Resolution& r = list_[static_cast<std::size_t>(selection_)];
    const pf::DesktopMode desktop = pf::desktopMode();
    windowEnabled_ = r.width <= desktop.width && r.height <= desktop.height;
    fullScreenEnabled_ = settingsFullScreenModes().count(r) != 0;
}

void DisplayPageModel::selectResolution(int index)
{
    if (index < 0 || index >= static_cast<int>(list_.size()))
        return;
    selection_ = index;
    const Resolution& r = list_[static_cast<std::size_t>(index)];
    // Wide means wider than 4:3: 1280 x 720 gives 960 - 720 = 240 and is wide, 1280 x 960 gives 0
    // and is not.
    wide_ = !(r.width / 4 * 3 - r.height <= 0);
    updateModeButtons();
}

void DisplayPageModel::setScreenMode(bool fullScreen)
{
    fullScreen_ = fullScreen;
    windowChecked_ = !fullScreen;
    updateResolutionList(fullScreen, false, 0, 0);
}

void DisplayPageModel::setQuality(int q)
{
    if (q < 0 || q > 2)
        return;
    quality_ = q;
    // A refused 2 drops to 1 if the machine manages that, otherwise to 0; a refused 1 drops to 0.
    // Quality 0 is taken without a check.
    if ((q == 1 || q == 2) && !settingsMeetsQuality(q)) {
        if (notify_)
            notify_(kTextQualityRefused, kTextQuality);
        if (q == 1 || !settingsMeetsQuality(1))
            quality_ = 0;
        else
            quality_ = 1;
    }
    updateResolutionList(fullScreen_, false, 0, 0);
    vsyncEnabled_ = quality_ != 0;
}

void DisplayPageModel::ok() const
{
    settingsSetFullScreen(fullScreen_ ? 1 : 0);
    // With no radio checked (-1), 1 is stored.
    settingsSetQuality(quality_ == 0 ? 0 : (quality_ == 2 ? 2 : 1));
    settingsSetWide(wide_);
    if (hasSelection()) {
        settingsSetWidth(list_[static_cast<std::size_t>(selection_)].width);
        settingsSetHeight(list_[static_cast<std::size_t>(selection_)].height);
    }
    settingsSetVsync(vsync_);
    settingsSetFrameSkip(frameSkip_);
}

// ------------------------------------------------------------------ help pop-ups

HelpPopupModel::Action HelpPopupModel::tick(int x, int y, int control)
{
    Action a;
    // Movement restarts the count, but a pop-up stays open while the cursor remains over its
    // control.
    if (x != lastX_ || y != lastY_) {
        lastX_ = x;
        lastY_ = y;
        still_ = 0;
        if (shown_ != 0 && control != shown_) {
            a.kind = Action::Close;
            a.control = shown_;
            shown_ = 0;
        }
        return a;
    }
    if (shown_ != 0)
        return a;
    // If the cursor arrives at tick 1, tick 2 counts 1 and tick 3 counts 2, which shows the text.
    if (++still_ <= 1)
        return a;
    still_ = 0;
    for (const auto& [id, text] : texts_) {
        if (id == control) {
            a.kind = Action::Show;
            a.control = id;
            a.textId = text;
            shown_ = id;
            return a;
        }
    }
    return a;
}

void HelpPopupModel::reset()
{
    // This far-off position makes the next tick count as movement. No Close action is given for a
    // pop-up that was open.
    lastX_ = lastY_ = -1000000;
    still_ = 0;
    shown_ = 0;
}

}  // namespace settingsTool
