#pragma once
// The player setting page (layout "player_setting"): one row per controller
// port, standing on side 0, in the middle (not playing) or on side 1; a row
// may carry its side's lead mark, and each row has a small settings mode
// for its port's cursor settings. Opened in page mode 0 by the exhibition
// flow and in mode 1, 2 or 4 from the pause menu. Deciding writes the side
// record (8 bytes in the live match settings) and the cursor words, and
// tells the owner 0x4000000 (page as parameter); cancelling tells it
// 0x4000001.
//
// Layout: the root's children 0 to 3 are the rows of ports 0 to 3. A row
// node holds its place (held animations 7 side 0, 8 middle, 9 side 1; jumps
// 11 and 12) and has six children: 0 the device look (27 present, 26
// missing), 1 the lead mark (28/29 shown, 22/24 set, 23/25 removed), 2 and
// 3 the left and right arrows (5 shown, 6 hidden), 4 the cursor (shown or
// hidden), 5 the settings part (5 opening, 41..58 level). A layout that
// lacks one of these nodes is refused with a message naming it; the page
// then leaves the sides as they are and closes.
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"

class mnDialogAgreement;
class mnHelp;
class slPlayerSetting;

// ---- the side record -------------------------------------------------------

// Bytes 0-3 side of port 0..3 (0 side 0, 1 side 1, 2 not playing), 4 and 5
// the lead ports of side 0 and 1, 6 and 7 the controlling ports (255 none).
constexpr int kSlSideRecordSize = 8;
constexpr std::uint8_t kSlNoPort = 255;

// The live side record of the option data; null without one.
std::uint8_t* slPlayerSettingSideRecord();
// The record is kept in memory but may come from anywhere: a side byte
// above 1 becomes 2, a lead port that is not 0..3 or whose port does not
// stand on that side becomes 255, a controlling port that is not 0..3
// becomes 255. Answers whether anything was repaired.
bool slPlayerSettingSideCheck(std::uint8_t* record);
// Bytes 6 and 7 from bytes 0-3: for ports 0 to 3 in order a port on a side
// becomes its controlling port when the side has none yet or when its
// controller is of class 0x10.
void slPlayerSettingDeriveControlling(std::uint8_t* record);

// Cleared when a changed controller assignment was accepted; 1 at start.
std::uint8_t slPadAssignDefaultGet();
void slPadAssignDefaultSet(std::uint8_t value);

// How the page sees the controllers: the id class of a port's controller
// (padId & 0xF0), whether it has a device, and setting its class. The
// default reads the pad manager; tests put their own in.
struct slPlayerSettingPads {
    std::uint32_t (*padClass)(std::int32_t port) = nullptr;
    bool (*connected)(std::int32_t port) = nullptr;
    void (*setClass)(std::int32_t port, std::uint32_t padClass) = nullptr;
};
void slPlayerSettingPadsSet(const slPlayerSettingPads* pads);

// ---- texts and animations --------------------------------------------------

constexpr const char* kSlPlayerSettingLayout = "player_setting";
constexpr std::uint32_t kSlPsHelpText[3] = {0x00C90009, 0x00C90015, 0x00C90016};
constexpr std::uint32_t kSlPsAgreeText = 0x00C90013;
constexpr std::uint32_t kSlPsAllCentredText = 0x00C90014;
constexpr std::uint32_t kSlPsRowLabel = 0x006C0067;
constexpr std::int32_t kSlPsFooterBack = 0x006C0030, kSlPsFooterDecide = 0x0001002B,
                       kSlPsFooterSettings = 0x006C0098;
constexpr std::int32_t kSlPsMessageAccepted = 0x4000000, kSlPsMessageCancelled = 0x4000001;

// Animations of a row and its parts.
enum : std::uint32_t {
    kSlPsArrowShown = 5,
    kSlPsArrowHidden = 6,
    kSlPsPoseSide0 = 7,
    kSlPsPoseMiddle = 8,
    kSlPsPoseSide1 = 9,
    kSlPsJumpTo1 = 11,
    kSlPsJumpTo0 = 12,
    kSlPsLeadSet0 = 22,
    kSlPsLeadRemoved0 = 23,
    kSlPsLeadSet1 = 24,
    kSlPsLeadRemoved1 = 25,
    kSlPsMissing = 26,
    kSlPsPresent = 27,
    kSlPsLeadShown0 = 28,
    kSlPsLeadShown1 = 29,
    kSlPsEntryBase = 30,
    kSlPsRootMenus = 37,
    kSlPsRootPause = 38,
    kSlPsLevelBase = 41,
};
// The animation of a level lowered to n (0..9).
constexpr std::uint32_t slPsLevelLowered(std::int32_t n)
{
    constexpr std::uint32_t kTable[10] = {41, 42, 43, 58, 57, 56, 55, 54, 53, 52};
    return n >= 0 && n < 10 ? kTable[n] : 41;
}

// Menu sound slots the rows play.
constexpr std::int32_t kSlPsSoundRefused = 4, kSlPsSoundSettings = 6, kSlPsSoundMove = 11;

// ---- the page ---------------------------------------------------------------

class slPlayerSettingRow : public mnControl {
public:
    // Positions of a row.
    static constexpr std::uint8_t kSide0 = 0, kMiddle = 1, kSide1 = 2;
    // Children of a row node.
    enum Part { kState, kLead, kArrowLeft, kArrowRight, kCursor, kSettings, kParts };

    slPlayerSettingRow(slPlayerSetting* page, std::int32_t port);

    void onLeft() override { move(false); }
    void onRight() override { move(true); }
    void onDecide() override;
    void onCancel() override;
    void onAction3() override;
    void onAction4() override;
    void onAction13() override;

    void move(bool right);
    // Plays an animation on the row's tree (every node of it that has it).
    void play(std::uint32_t anim);
    void playPart(Part part, std::uint32_t anim);
    void setLead(bool on, bool animate);
    void setArrow(std::int32_t which, bool shown);
    void setCursorShown(bool shown);
    void placeAt(std::uint8_t newPosition);
    void enterSettings();
    void leaveSettings();
    // The device watch of one frame.
    void watchDevice();

    std::int32_t rowMode = 0;  // 0 choosing the side, 1 settings mode
    mnNode* node = nullptr;
    mnNode* parts[kParts] = {};
    std::uint8_t portIndex = 0;
    std::uint8_t position = kMiddle, positionAtOpening = kMiddle, leadSide = kMiddle;
    std::uint8_t movable = 1, lead = 0, primary = 0, present = 0, enabled = 0;
    std::uint8_t arrowShown[2] = {0, 0};
    slPlayerSetting* page = nullptr;
    // Cursor settings: level 0..10, cursor choice 0..2, on/off choice.
    std::int32_t level = 0, savedLevel = 0;
    std::int32_t cursorChoice = 0, onOff = 0;
    std::int32_t savedChoice = 0, savedOnOff = 0;
    std::uint8_t editing = 0;
};

class slPlayerSetting : public mnPage {
public:
    slPlayerSetting(std::int32_t port, std::int32_t mode);
    ~slPlayerSetting() override;

    bool isReadyToOpen() override;
    void beforeControls() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onFirstOpened() override;
    void onReopened() override;
    void onHidden() override;
    void onSuspend() override {}
    bool canEndStep() override;

    slPlayerSettingRow* row(std::int32_t port) const;
    void setAllResults(std::int32_t code);
    bool allCentred() const;
    bool markTakenOnSide(const slPlayerSettingRow* r) const;
    bool changed() const;
    bool settingsChanged() const;
    void commit();
    void resetRows();
    void restoreRows();
    // The usable main-controller row back to its place (the entry question
    // answered yes).
    void resetMainRow();
    void confirmOthers();
    void hideRowCursors();
    void refreshFooter();
    void loadRowSettings(slPlayerSettingRow* r);
    void leaveSettingsAll();
    // Opens a two-choice question for the opener; answers whether it opened.
    bool openDialog(std::uint32_t text, std::uint8_t kind, bool forCancel);
    void openHelp();
    // The frame's arrows of one row.
    void showArrows(slPlayerSettingRow* r);
    void refuse(const char* what);
    bool held() const { return dialog != nullptr || help != nullptr; }

    std::int32_t pageMode = 0;
    std::int32_t openerPort = 0;
    std::uint8_t allCentredFlag = 0, confirmOnEntry = 0, askOnCancel = 0, dialogKind = 0;
    std::uint8_t leadAtOpening[2] = {kSlNoPort, kSlNoPort};
    std::uint8_t controllingAtOpening[2] = {kSlNoPort, kSlNoPort};
    std::uint8_t capability[4] = {1, 1, 1, 1};
    std::uint8_t built = 0, refused = 0, answered = 0;
    mnHelp* help = nullptr;
    mnDialogAgreement* dialog = nullptr;
    // The message of the question that is open (0x006C0084 for the
    // discard question).
    std::uint32_t dialogText = 0;
    mnWindowContainer* container = nullptr;
    slPlayerSettingRow* rows[4] = {};
};

// Mode 0 from the menus; 1, 2 or 4 from the pause menu. Port 16 stands for
// the current device's port.
slPlayerSetting* slPlayerSettingCreate(std::int32_t port, std::int32_t mode);
// For the main controller (the first controller of class 0x10), mode 0.
slPlayerSetting* slPlayerSettingCreateMain();
