#pragma once
// The controller pages and the key capture dialog without their toolkit:
// the action table, the conversion between device controls and settings
// codes, the page's rules (player and device boxes, DirectInput or XInput,
// defaults, capturing a control, lighting the pad picture) and the capture
// dialog's wait for a new press.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/pfInput.h"
#include "settings/qul/graphic/image.h"
#include "settings/settingsDisplayModel.h"

namespace qul::peripheral {
class input_device_dx8;
}

namespace settingsTool {

constexpr int kActionCount = 24;

// One action slot of a controller record and the controls that show it.
struct ActionInfo {
    int buttonId;
    int iconId;     // built-in 20 x 20 bitmap of the pad part
    int textBoxId;
    int overlayId;  // built-in bitmap drawn over the pad picture when lit
    int x;          // the overlay's place on the pad picture
    int y;
};
const std::array<ActionInfo, kActionCount>& actionTable();

// The action indexes of the page's two columns, top to bottom.
extern const std::array<int, 12> kLeftColumnActions;
extern const std::array<int, 12> kRightColumnActions;

// Control ids of a controller page.
enum ButtonControl : int {
    kIdDeviceBox = 1005,
    kIdPicture = 1072,
    kIdDeviceLabel = 1080,
    kIdPlayerLabel = 1095,
    kIdPlayerBox = 1096,
    kIdXInput = 1100,
    kIdDirectInput = 1101,
    kIdDefault = 1102,
};

constexpr int kPictureId = 160;
constexpr int kNoControl = 255;

// The keys that cannot be assigned.
bool keyExcluded(int key);

// A control of a device as a code's kind and number (bytes 0 and 1); none
// for a control that gives no code.
std::optional<std::pair<int, int>> controlToCode(const qul::peripheral::input_device_dx8& device,
                                                 int control);
// The first control of the device whose conversion equals the code's bytes
// 0 and 1; -1 for none.
int controlForCode(const qul::peripheral::input_device_dx8& device, std::uint32_t code);

// The device with the id, looked up through the program-wide input object.
qul::peripheral::input_device_dx8* findDevice(const pf::InputGuid& guid);

// The pad picture: the picture as loaded and a 32-bit working copy with the
// lit overlays drawn in.
class PadPicture {
public:
    // Reads the picture (resource 160) and makes the working copy.
    void load();
    void restore();
    const qul::graphic::image_dib& working() const { return working_; }
    qul::graphic::image_dib& working() { return working_; }

private:
    qul::graphic::image_dib source_;
    qul::graphic::image_dib working_;
};

// Draws the overlay into the image at (x, y), leaving out its pure green
// (and white) pixels.
void drawOverlay(const qul::graphic::image& overlay, qul::graphic::image& target, int x, int y);

// The 24 overlays, read once from the built-in bitmaps.
const std::array<qul::graphic::image_dib, kActionCount>& padOverlays();

class ButtonPageModel {
public:
    // Page 0 edits the keyboard, page 1 the pads.
    explicit ButtonPageModel(int page, PageNotifier notify = {});

    // The page is shown (controller n).
    void showController(int n);
    void selectPlayer(int entry);
    void selectDevice(int entry);
    void onDefault();
    void onDirectInput();
    void onXInput();
    // The page's device, through which a capture runs; null without one.
    qul::peripheral::input_device_dx8* captureDevice() const;
    // The capture dialog ended with `control` (kNoControl: nothing) for the
    // action `index`.
    void applyCapture(int index, int control);
    void setCaptureRunning(bool on) { capturing_ = on; }
    bool captureRunning() const { return capturing_; }
    // One timer tick: polls the devices and lights the actions whose
    // controls are pressed and the spot under the cursor (picture
    // coordinates; none when the cursor is elsewhere). True when the picture
    // changed.
    bool tick(std::optional<std::pair<int, int>> cursor);

    int page() const { return page_; }
    int controller() const { return n_; }
    const pf::InputGuid& guid() const { return guid_; }
    const std::vector<std::string>& playerEntries() const { return players_; }
    int playerSelection() const { return playerSel_; }
    const std::vector<std::string>& deviceEntries() const { return devices_; }
    int deviceSelection() const { return deviceSel_; }
    const std::vector<pf::InputGuid>& deviceGuids() const { return guids_; }
    bool xinput() const { return xinput_; }
    bool enabled(int id) const;
    const std::array<std::string, kActionCount>& texts() const { return texts_; }
    std::uint32_t lightMask() const { return mask_; }
    int hotSpot() const { return hot_; }
    const PadPicture& picture() const { return picture_; }

private:
    void enableAssignment(bool enable);
    void setEnabled(int id, bool on) { enabled_[id] = on; }

    int page_;
    PageNotifier notify_;
    int n_ = 0;
    pf::InputGuid guid_{};
    std::vector<pf::InputGuid> guids_;
    std::vector<std::string> players_;
    int playerSel_ = -1;
    std::vector<std::string> devices_;
    int deviceSel_ = -1;
    bool xinput_ = false;
    std::map<int, bool> enabled_;
    std::array<std::string, kActionCount> texts_{};
    std::uint32_t mask_ = 0;
    int hot_ = -1;
    bool capturing_ = false;
    PadPicture picture_;
};

// The key capture dialog: waits for a control of the device that is pressed
// after the dialog opened (one held at the start counts only once released
// and pressed again); on the keyboard the excluded keys are ignored.
class CaptureModel {
public:
    explicit CaptureModel(const pf::InputGuid& device) : device_(device) {}
    void open();
    // One tick, reading the states the page's timer polled; true when the
    // dialog ends with a control (result()).
    bool tick();
    int result() const { return result_; }

private:
    pf::InputGuid device_;
    std::array<bool, 256> last_{};
    int result_ = kNoControl;
};

}  // namespace settingsTool
