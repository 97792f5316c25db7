#pragma once
// What the match overlays share: reads of match notifications by their
// offsets, and a window base that builds its nodes from one layout,
// refuses a layout that lacks one of them, and then stays inert so that
// the match plays on without it.
#include <cstdint>
#include <string>
#include <vector>

#include "prg/game/replay/gameReplayStatus.h"
#include "prg/mn/mnWindow.h"

struct gameEventNotify;
class mnTextNode;

// A notification's bytes by offset from the message start: the 20-byte
// header (code, parameter, force, kind, class) and then the payload. A read
// past the posted payload answers 0.
std::uint8_t mnNoteByte(const gameEventNotify& m, std::uint32_t at);
std::uint16_t mnNoteU16(const gameEventNotify& m, std::uint32_t at);
std::uint32_t mnNoteU32(const gameEventNotify& m, std::uint32_t at);
float mnNoteF32(const gameEventNotify& m, std::uint32_t at);
// A zero-terminated text of at most `size` bytes at the offset.
std::string mnNoteText(const gameEventNotify& m, std::uint32_t at, std::uint32_t size);

// The goal notifications (kinds 5, own goal, and 6) as the match writes
// them: clock byte (+20), side (32-bit, +21), scorer's squad index (+25);
// kind 6 adds the penalty flag, the assist flag and the assisting player's
// squad index (255 none); then the ball position (four floats) and the two
// sides' scores (32-bit each), the payload's last eight bytes.
struct mnGoalNote {
    std::uint8_t clock = 0;
    std::uint32_t side = 0;
    std::uint8_t scorer = 255;
    std::uint8_t assist = 0;
    std::uint8_t assistIndex = 255;
    std::uint32_t scores[2] = {0, 0};
};
bool mnGoalNoteRead(const gameEventNotify& m, mnGoalNote* out);

// The replay status (0x3000031) as the replay posts it: the controlling
// port, the followed player's name (null: the ball), the shown flag and the
// position (0..1).
using mnReplayStatusMsg = gameReplayStatusMsg;

// The team emblems of a node's emblem widgets (flags and logos): cell 0
// shows `first`, cell 1 `second` (0xFFFF: the cell is left alone).
void mnOverlaySetEmblems(const mnNode* node, std::uint16_t first, std::uint16_t second = 0xFFFF);

// Hides every emblem cell of a node and the nodes below it that has no
// picture: such a cell would draw as a plain white box. The windows run it
// over the trees they make; a cell given a picture later is shown again by
// mnOverlaySetEmblems.
void mnOverlayHideEmptyEmblems(const mnNode* node);

// The text node `i` of a node (null when it has none).
mnTextNode* mnOverlayText(const mnNode* node, std::size_t i);
void mnOverlaySetText(const mnNode* node, std::size_t i, const char* text);

class mnOverlayWindow : public mnWindow {
public:
    explicit mnOverlayWindow(const char* layoutName);
    ~mnOverlayWindow() override;

    // Builds the nodes once the packages are in (false while the layout is
    // not yet registered); a layout without one of the nodes is refused.
    bool isReadyToOpen() override;
    // A package that will never load refuses the overlay as a bad layout
    // does, so that the director does not wait for it.
    void update() override;
    bool handleMessage(sysActorMessage* message) override;
    bool canEndStep() override;

    // Made from the layout, in the order of `nodeIds`; on a refused layout
    // the window shows nothing and takes no messages.
    virtual void setUp() {}
    virtual void onMessage(sysActorMessage*) {}
    virtual void release() {}

    mnNode* node(std::uint16_t id) const;
    // Plays pose n on a node's tree (restart); "held" leaves it at its end.
    static void pose(mnNode* n, std::uint32_t anim, bool held = true);
    // A pose stopped at its start (off) or at its end (fixed).
    static void poseOff(mnNode* n, std::uint32_t anim);
    static void poseFixed(mnNode* n, std::uint32_t anim);
    static void show(mnNode* n, bool on);

    const char* layoutName;
    std::vector<std::uint16_t> nodeIds;
    std::vector<mnNode*> nodes;
    // Further nodes the window makes later; the layout must hold them too.
    std::vector<std::uint16_t> requiredIds;
    const mnOpd* layout = nullptr;
    // Set once set-up has run (also on a refused layout).
    std::uint8_t ready = 0;
    std::uint8_t active = 0;
    // Why the layout was refused ("" when it was not).
    std::string error;
};

// A byte of the system options the settings pages keep (the current option
// record's block, `at` counted from the block's start); 0 past the block's
// end or without the record.
std::uint8_t mnOverlayOption(std::uint32_t at);

// The option bytes the overlays read, as block offsets. The settings pages
// and their notes count the same bytes from the start of the option data,
// whose 8-byte head comes before the block: the name panels' switch there
// is 0x35, here 0x2D. The defaults show every panel but gauges A.
constexpr std::uint32_t kMnOptView = 0x26;          // camera view: 9..11 stand the radar upright
constexpr std::uint32_t kMnOptRadarType = 0x2A;     // 0..3
constexpr std::uint32_t kMnOptRadarColour = 0x2B;   // side 0; side 1 the byte after: 0 team colour, 1..9 palette
constexpr std::uint32_t kMnOptShowNames = 0x2D;
constexpr std::uint32_t kMnOptShowGaugeA = 0x2E;
constexpr std::uint32_t kMnOptShowLevels = 0x2F;
constexpr std::uint32_t kMnOptShowClock = 0x30;
constexpr std::uint32_t kMnOptShowBoard = 0x31;
constexpr std::uint32_t kMnOptShowLamps = 0x32;
constexpr std::uint32_t kMnOptSoundSwitch = 0x33;   // the sound page's switch: non-zero lets the commentary panel show

// The menu texts formatted with one integer (a "%d" in the text; other
// conversions are not trusted and are shown as they stand).
std::string mnFormatInt(const char* format, long value);
