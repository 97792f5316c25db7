/*
 * Holds the state and logic behind the controller pages and the capture dialog, between the input
 * devices and the stored settings. showController lists the devices and ends in selectDevice,
 * which stores the choice and turns the stored codes into control names. tick polls the devices,
 * maps pressed controls back to actions through the same codes and redraws the pad picture when
 * the lit set changes. CaptureModel finds a fresh press, and applyCapture writes it into the
 * codes. Devices are looked up by guid at each use, and the action index is shared by the table,
 * codes, texts, overlays and mask bits.
 */
#include "settings/settingsButtonModel.h"

#include <algorithm>
#include <cctype>
#include <istream>

#include "settings/qul/peripheral/input.h"
#include "settings/qul/storage/memory_streambuf.h"
#include "settings/settingsArt.h"
#include "settings/settingsStore.h"
#include "settings/settingsText.h"
#include "zq/zqResource.h"

namespace settingsTool {

using qul::peripheral::input_device_dx8;
using qul::peripheral::input_dx8;

namespace {

// The row number is the action index, used for kParts, the stored codes, texts_ and the bits of
// mask_, so rows can't be reordered alone. The last two values are the overlay's left and top
// position in the pad picture.
constexpr std::array<ActionInfo, kActionCount> kActions = {{
    {1033, 137, 1049, 169, 191, 93},  {1036, 145, 1052, 177, 208, 109}, {1035, 136, 1051, 168, 188, 125},
    {1034, 138, 1050, 170, 170, 110}, {1020, 157, 1011, 189, 47, 45},   {1031, 154, 1047, 186, 181, 45},
    {1012, 133, 1013, 166, 28, 65},   {1032, 153, 1048, 185, 177, 65},  {1030, 135, 1046, 167, 143, 111},
    {1042, 156, 1058, 188, 90, 111},  {1029, 152, 1045, 184, 37, 109},  {1041, 155, 1057, 187, 144, 143},
    {1021, 141, 1014, 173, 84, 137},  {1024, 142, 1017, 174, 99, 152},  {1023, 139, 1016, 171, 84, 167},
    {1022, 140, 1015, 172, 69, 152},  {1025, 149, 1018, 181, 47, 108},  {1027, 150, 1043, 182, 47, 138},
    {1026, 148, 1019, 180, 32, 123},  {1028, 151, 1044, 183, 62, 123},  {1037, 146, 1053, 178, 155, 142},
    {1039, 147, 1055, 179, 155, 172}, {1038, 144, 1054, 176, 140, 157}, {1040, 143, 1056, 175, 170, 157},
}};

constexpr int kExcludedKeys[] = {1, 28, 69, 70, 112, 148, 156, 57, 58, 219, 220};

// Marks "no device": the "--" entry carries it, and selectDevice doesn't search for a device when
// it meets it.
const pf::InputGuid kZeroGuid{};

// Registers the drawn pictures first, since the lookup would not find them before. A missing
// resource leaves the image empty and answers false.
bool loadImage(int id, qul::graphic::image_dib& image)
{
    settingsArtRegister();
    const zqResourceData res = zqFindResource(static_cast<std::uint32_t>(id));
    if (!res.data) {
        image.clear();
        return false;
    }
    qul::storage::memory_streambuf buf(res.data, res.size);
    std::istream in(&buf);
    return image.load(in);
}

// Relies on each negative control kind being its positive kind plus 1; an axis counts as present
// when either half is.
bool hasAxis(const input_device_dx8& d, int positiveKind, int number)
{
    return d.find_control(positiveKind, number) >= 0 || d.find_control(positiveKind + 1, number) >= 0;
}

// An axis's number: how many axes earlier in the order X, Y, Rx, Ry,
// slider 0, slider 1, Z, Rz the device has.
int axisNumber(const input_device_dx8& d, int positiveKind, int sliderNumber)
{
    using namespace qul::peripheral;
    const std::pair<int, int> order[] = {
        {control_x_pos, 0},      {control_y_pos, 0},      {control_rx_pos, 0}, {control_ry_pos, 0},
        {control_slider_pos, 0}, {control_slider_pos, 1}, {control_z_pos, 0},  {control_rz_pos, 0},
    };
    int n = 0;
    for (const auto& [kind, number] : order) {
        // The match is tested before counting, so an axis doesn't count itself. With X, Y and both
        // sliders, slider 1 is passed by X, Y and slider 0 and gets number 3; with X, Y and Z
        // alone, Z gets 2.
        if (kind == positiveKind && (kind != control_slider_pos || number == sliderNumber))
            return n;
        if (hasAxis(d, kind, number))
            ++n;
    }
    return n;
}

// A code holds the kind in its low byte and the number in the next: 0x0102 is kind 2, number 1.
// The upper 16 bits take no part in the comparison.
bool codeMatches(std::uint32_t code, const std::pair<int, int>& conv)
{
    return static_cast<int>(code & 0xFF) == conv.first && static_cast<int>((code >> 8) & 0xFF) == conv.second;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (prefix.size() > text.size())
        return false;
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // can have.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace

const std::array<ActionInfo, kActionCount>& actionTable() { return kActions; }

// Entries are action indices; the two lists together hold each of the 24 once.
const std::array<int, 12> kLeftColumnActions = {4, 6, 12, 15, 14, 13, 16, 18, 17, 19, 10, 9};
const std::array<int, 12> kRightColumnActions = {5, 7, 0, 3, 2, 1, 20, 22, 21, 23, 11, 8};

bool keyExcluded(int key)
{
    return std::find(std::begin(kExcludedKeys), std::end(kExcludedKeys), key) != std::end(kExcludedKeys);
}

// Translates a device's control into the kind and number kept in a code: 0 for buttons, 2 and 3
// for the positive and negative half of an axis, 8 to 11 for hat directions. The hat's number is
// dropped, so the same direction on two hats gives the same code. Empty when the device lacks the
// control or its kind has no code.
std::optional<std::pair<int, int>> controlToCode(const input_device_dx8& d, int control)
{
    using namespace qul::peripheral;
    int kind = 0, number = 0;
    if (!d.control_kind(control, kind, number))
        return std::nullopt;
    switch (kind) {
    case control_button: return std::make_pair(0, number & 0xFF);
    case control_hat_left: return std::make_pair(10, 0);
    case control_hat_right: return std::make_pair(11, 0);
    case control_hat_down: return std::make_pair(9, 0);
    case control_hat_up: return std::make_pair(8, 0);
    default: break;
    }
    if (kind >= control_slider_pos && kind <= control_rz_neg) {
        // Even kinds are positive halves. Kind 11 (Rx negative) gives positive kind 10 and code
        // kind 3; on a device with X and Y its axis number is 2.
        const int positive = (kind % 2 == 0) ? kind : kind - 1;
        const int codeKind = (kind % 2 == 0) ? 2 : 3;
        return std::make_pair(codeKind, axisNumber(d, positive, positive == control_slider_pos ? number : 0));
    }
    return std::nullopt;
}

// Searches rather than computes, since axis numbers depend on which axes the device has. The first
// match wins; -1 means none, which is also the result for a given-up code, as no control converts
// to kind 0xFF.
int controlForCode(const input_device_dx8& d, std::uint32_t code)
{
    for (int c = 0; c < d.control_count(); ++c) {
        const auto conv = controlToCode(d, c);
        if (conv && codeMatches(code, *conv))
            return c;
    }
    return -1;
}

// Null also when no input object exists, so callers have to check before use.
input_device_dx8* findDevice(const pf::InputGuid& guid)
{
    input_dx8* in = input_dx8::current();
    return in ? in->find(guid) : nullptr;
}

// ------------------------------------------------------------------ pad picture

void PadPicture::load()
{
    // The working copy has 32 bits per pixel, so overlay colours can be written directly, while
    // the source stays untouched for restore. If loading fails, both stay empty.
    loadImage(kPictureId, source_);
    working_.clear();
    if (!source_.empty()) {
        working_.create(source_.width(), source_.height(), 32);
        working_.copy_from(source_);
    }
}

void PadPicture::restore()
{
    if (!source_.empty())
        working_.copy_from(source_);
}

void drawOverlay(const qul::graphic::image& overlay, qul::graphic::image& target, int x, int y)
{
    for (int j = 0; j < overlay.height(); ++j)
        for (int i = 0; i < overlay.width(); ++i) {
            const qul::graphic::colour c = overlay.get_pixel(i, j);
            // The key ink has green 255 and is skipped; the other inks have at most 232 and are
            // drawn.
            if (c.g < 254)
                target.set_pixel(x + i, y + j, c);
        }
}

const std::array<qul::graphic::image_dib, kActionCount>& padOverlays()
{
    // Shared by all pages. This array must be declared before the flag, whose initialiser fills
    // it.
    static std::array<qul::graphic::image_dib, kActionCount> overlays;
    static const bool loaded = [] {
        for (int i = 0; i < kActionCount; ++i)
            loadImage(kActions[static_cast<std::size_t>(i)].overlayId, overlays[static_cast<std::size_t>(i)]);
        return true;
    }();
    (void)loaded;
    return overlays;
}

// ------------------------------------------------------------------ controller page

ButtonPageModel::ButtonPageModel(int page, PageNotifier notify) : page_(page), notify_(std::move(notify))
{
    // Only the stored guid is taken here; the device and player lists are filled by
    // showController.
    n_ = page;
    guid_ = settingsControllerRecord(page).guid;
    padOverlays();
    picture_.load();
}

bool ButtonPageModel::enabled(int id) const
{
    const auto it = enabled_.find(id);
    // Ids that were never set count as enabled.
    return it == enabled_.end() ? true : it->second;
}

// Leaves the default button and the two input mode choices alone; their state is set elsewhere.
void ButtonPageModel::enableAssignment(bool enable)
{
    for (int id : {int(kIdPicture), int(kIdPlayerLabel), int(kIdPlayerBox), int(kIdDeviceLabel), int(kIdDeviceBox)})
        setEnabled(id, enable);
    for (const ActionInfo& a : kActions) {
        setEnabled(a.buttonId, enable);
        setEnabled(a.textBoxId, enable);
    }
}

// 0 stands for the keyboard, higher numbers for pads. The devices are refreshed first, so the list
// shows what is attached now.
void ButtonPageModel::showController(int n)
{
    n_ = n;
    if (input_dx8* in = input_dx8::current())
        in->refresh();
    devices_.clear();
    players_.clear();
    playerSel_ = -1;
    deviceSel_ = -1;
    guid_ = settingsControllerRecord(n).guid;
    guids_.clear();
    int remembered = -1;

    if (n > 0) {
        players_.push_back(textGet(kTextController) + " 1");
        // There is one player entry, so pad 1 selects entry 0 and any higher pad leaves nothing
        // selected.
        playerSel_ = n - 1 < static_cast<int>(players_.size()) ? n - 1 : -1;
        // devices_ and guids_ are parallel: each entry pushed to one needs its partner in the
        // other, because selectDevice uses the same index for both.
        devices_.push_back("--");
        guids_.push_back(kZeroGuid);
        xinput_ = settingsUseXInput();
        if (input_dx8* in = input_dx8::current()) {
            for (int i = 0;; ++i) {
                input_device_dx8* d = in->device(qul::peripheral::device_game_controller, i);
                if (!d)
                    break;
                const std::string base = d->name();
                std::string entry = base;
                // A name is taken when an existing entry begins with it, ignoring case. Three
                // devices called "Pad" become "Pad", "Pad - 2" and "Pad - 3", and "Pad" listed
                // after "Pad Pro" also becomes "Pad - 2".
                auto taken = [&](const std::string& text) {
                    return std::any_of(devices_.begin(), devices_.end(),
                                       [&](const std::string& e) { return startsWithNoCase(e, text); });
                };
                for (int k = 2; taken(entry); ++k)
                    entry = base + " - " + std::to_string(k);
                devices_.push_back(entry);
                guids_.push_back(d->guid());
                if (d->guid() == guid_ && !xinput_)
                    remembered = static_cast<int>(devices_.size()) - 1;
            }
        }
        for (int id : {int(kIdPlayerLabel), int(kIdPlayerBox), int(kIdDeviceLabel), int(kIdDirectInput), int(kIdXInput)})
            setEnabled(id, true);
        // Comes after the loop above because it covers some of the same ids: with XInput on, the
        // player and device fields end up disabled while the two mode choices stay enabled.
        enableAssignment(!xinput_);
        if (remembered < 0) {
            // The stored pad is not attached (or XInput drives the pads): the
            // record gives up its device and takes the default codes.
            guid_ = kZeroGuid;
            settingsSetControllerRecord(n, kZeroGuid, nullptr);
        }
    } else {
        devices_.push_back(textGet(kTextKeyboard));
        guids_.push_back(pf::kInputGuidSysKeyboard);
        xinput_ = false;
        // Enables the whole group first, then the loop below takes back what the keyboard page
        // doesn't use. In the other order those fields would end up enabled.
        enableAssignment(true);
        for (int id : {int(kIdPlayerLabel), int(kIdPlayerBox), int(kIdDeviceLabel), int(kIdDirectInput), int(kIdXInput),
                       int(kIdDeviceBox)})
            setEnabled(id, false);
    }
    // Entry 0 is "--" for a pad and the keyboard itself on the keyboard page.
    selectDevice(remembered < 0 ? 0 : remembered);
}

void ButtonPageModel::selectPlayer(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(players_.size()))
        return;
    showController(entry + 1);
}

void ButtonPageModel::selectDevice(int entry)
{
    // Cleared before the range check, so an invalid entry blanks the texts but leaves the selected
    // device as it was.
    texts_.fill(std::string());
    if (entry < 0 || entry >= static_cast<int>(guids_.size()))
        return;
    deviceSel_ = entry;
    const pf::InputGuid guid = guids_[static_cast<std::size_t>(entry)];
    input_device_dx8* d = guid == kZeroGuid ? nullptr : findDevice(guid);
    // Reached for "--" and for a device that is no longer found. In both cases a pad's record
    // loses its device, and the default button is disabled, as onDefault needs a device name.
    if (!d) {
        guid_ = kZeroGuid;
        if (n_ > 0)
            settingsSetControllerRecord(n_, kZeroGuid, nullptr);
        setEnabled(kIdDefault, false);
        return;
    }
    guid_ = guid;
    if (n_ > 0)
        settingsSetControllerRecord(n_, guid, d->name().c_str());
    // Read after the record has taken its device. Actions whose code matches no control on this
    // device keep the empty text set above.
    if (const auto codes = settingsControllerCodes(n_)) {
        for (int i = 0; i < kActionCount; ++i) {
            const int c = controlForCode(*d, (*codes)[static_cast<std::size_t>(i)]);
            if (c >= 0)
                texts_[static_cast<std::size_t>(i)] = d->control_name(c);
        }
    }
    setEnabled(kIdDefault, true);
}

input_device_dx8* ButtonPageModel::captureDevice() const { return findDevice(guid_); }

// kNoControl, a bad index, a missing device or missing codes leave the settings unchanged.
void ButtonPageModel::applyCapture(int index, int control)
{
    if (index < 0 || index >= kActionCount || control == kNoControl)
        return;
    input_device_dx8* d = captureDevice();
    auto codes = settingsControllerCodes(n_);
    if (!d || !codes)
        return;
    if (const auto conv = controlToCode(*d, control)) {
        // A control drives one action: whichever action held it gives it up.
        for (std::uint32_t& code : *codes)
            if (codeMatches(code, *conv))
                code = (code & 0xFFFF0000u) | 0xFFu;
        // Written after the loop has cleared every holder, so capturing the control an action
        // already has clears it and sets it again. Button 5 gives low bits 0x0500, a given-up code
        // has 0x00FF; the upper 16 bits survive both.
        std::uint32_t& target = (*codes)[static_cast<std::size_t>(index)];
        target = (target & 0xFFFF0000u) | static_cast<std::uint32_t>(conv->first & 0xFF) |
                 (static_cast<std::uint32_t>(conv->second & 0xFF) << 8);
    }
    settingsSetControllerCodes(*codes, n_);
    // Rebuilds all texts, since another action may have just lost its control.
    selectDevice(deviceSel_);
}

void ButtonPageModel::onDefault()
{
    input_device_dx8* d = captureDevice();
    if (!d)
        return;
    // The reset changes the stored codes only; selecting the same entry again brings the shown
    // texts up to date.
    settingsResetController(d->name().c_str(), n_);
    selectDevice(deviceSel_);
}

void ButtonPageModel::onDirectInput()
{
    xinput_ = false;
    enableAssignment(true);
    settingsSetUseXInput(false);
}

void ButtonPageModel::onXInput()
{
    // This system always takes the numbered pad slots, so the choice is
    // never refused.
    xinput_ = true;
    // All four pad records give up their device, not only the one shown.
    for (int k = 1; k <= 4; ++k)
        settingsSetControllerRecord(k, kZeroGuid, nullptr);
    // Picks "--", which clears the texts and disables the default button; enableAssignment doesn't
    // cover that button.
    selectDevice(0);
    enableAssignment(false);
    settingsSetUseXInput(true);
}

// Answers true only when the working picture was redrawn. hot_ can change on a false answer too,
// for example when the cursor moves onto a part already lit by a held button.
bool ButtonPageModel::tick(std::optional<std::pair<int, int>> cursor)
{
    input_dx8* in = input_dx8::current();
    if (!in)
        return false;
    // Polls before the capturing_ test, because CaptureModel::tick reads the device states without
    // polling; moving it below would stop this refresh during a capture.
    in->poll();
    if (capturing_)
        return false;
    input_device_dx8* d = captureDevice();
    if (!d)
        return false;

    // Bit i stands for action i, so the 24 actions fit. Several actions with the same code light
    // up together.
    std::uint32_t mask = 0;
    if (const auto codes = settingsControllerCodes(n_)) {
        for (int c = 0; c < d->control_count(); ++c) {
            if (!d->pressed(c))
                continue;
            const auto conv = controlToCode(*d, c);
            if (!conv)
                continue;
            for (int i = 0; i < kActionCount; ++i)
                if (codeMatches((*codes)[static_cast<std::size_t>(i)], *conv))
                    mask |= 1u << i;
        }
    }
    hot_ = -1;
    if (cursor) {
        const auto& overlays = padOverlays();
        // Runs from the last overlay to the first, the reverse of the drawing order below, so
        // where parts overlap the one on top is hit.
        for (int k = kActionCount - 1; k >= 0; --k) {
            const auto& o = overlays[static_cast<std::size_t>(k)];
            const ActionInfo& a = kActions[static_cast<std::size_t>(k)];
            const int px = cursor->first, py = cursor->second;
            // Key-coloured pixels have green 255 and don't count, so a stick's ring is hit on its
            // rim but not in its hole. The strict comparisons leave out the overlay's first column
            // and row, and keep the pixel lookup within its bounds.
            if (px > a.x && py > a.y && px < a.x + o.width() && py < a.y + o.height() &&
                o.get_pixel(px - a.x, py - a.y).g < 250) {
                hot_ = k;
                mask |= 1u << k;
                break;
            }
        }
    }
    if (mask == mask_)
        return false;
    mask_ = mask;
    // Starts again from the plain picture; otherwise parts lit by the previous mask would stay
    // lit.
    picture_.restore();
    qul::graphic::image_dib& working = picture_.working();
    for (int k = 0; k < kActionCount; ++k)
        if (mask & (1u << k))
            drawOverlay(padOverlays()[static_cast<std::size_t>(k)], working,
                        kActions[static_cast<std::size_t>(k)].x, kActions[static_cast<std::size_t>(k)].y);
    return true;
}

// ------------------------------------------------------------------ capture dialog

void CaptureModel::open()
{
    // Everything counts as held: a control held while the dialog opens is
    // taken only after it was released and pressed again.
    last_.fill(true);
    // applyCapture ignores this value, so a dialog that ends without a press changes nothing.
    result_ = kNoControl;
}

bool CaptureModel::tick()
{
    input_device_dx8* d = findDevice(device_);
    if (!d)
        return false;
    std::array<bool, 256> now{};
    // The arrays hold 256 states, so controls beyond that are not looked at.
    const int count = std::min(d->control_count(), 256);
    int press = kNoControl;
    for (int c = 0; c < count; ++c) {
        now[static_cast<std::size_t>(c)] = d->pressed(c);
        // A press is a change from released to held between two ticks. If several controls go down
        // in the same tick, the lowest number is taken.
        if (press == kNoControl && now[static_cast<std::size_t>(c)] && !last_[static_cast<std::size_t>(c)])
            press = c;
    }
    // Stored before the checks below, so an excluded key that stays down is not seen as a new
    // press on the next tick.
    last_ = now;
    if (press == kNoControl)
        return false;
    // The exclusion list holds key codes, so it applies to keyboards only; a pad control with the
    // same number is accepted.
    if (d->type() == qul::peripheral::device_keyboard && keyExcluded(press))
        return false;
    result_ = press;
    return true;
}

}  // namespace settingsTool
