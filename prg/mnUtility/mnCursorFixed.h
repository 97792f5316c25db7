#pragma once
// The fixed-cursor page (layout "cursor_fixed"): for one controller port,
// the squad of its side, from which the player that the port's cursor
// stays on is chosen; and the sequence that runs one such page for every
// human player whose cursor level is 0, one after another.
//
// The choice is the squad index (the cell of the list); it goes to byte 2
// of the port's cursor word in the option block and in the live record,
// so that the cursor settings in the word's other bytes survive. A choice
// beyond the eleventh cell stores 8 in the byte after the view option
// (block 0x27) and posts 0x4000016 to the page's helper.
#include <array>
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnScene.h"
#include "prg/mn/mnWindow.h"

class mnChoiceGroup;

constexpr int kMnSideRecordSize = 428;
using mnSideRecord = std::array<std::uint8_t, kMnSideRecordSize>;

class mnCursorFixedPage : public mnPage {
public:
    static constexpr std::int32_t kMaxPlayers = 32;
    static constexpr std::int32_t kBenchAnnounce = 0x4000016;
    static constexpr std::uint32_t kPortLabel = 0x12B0081;
    // The byte after the view option.
    static constexpr int kViewOptionNext = 0x27;

    // `port` is the controller port (0..3) whose record is edited.
    mnCursorFixedPage(const mnSideRecord& lineUp, std::int32_t playerCount, std::int32_t port, std::int32_t side);
    ~mnCursorFixedPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    // Back on this page: the cursor goes back to the port's fixed player.
    void onResume() override;

    // Stores the cell as the port's fixed player; answers false for a cell
    // outside the list or taken by another port.
    bool choose(std::int32_t cell);
    // The fixed player of a port (0..3) as stored (255 outside).
    static std::uint8_t fixedPlayerOf(std::int32_t port);
    // Whether another port has fixed its cursor on the cell.
    bool takenByOtherPort(std::int32_t cell) const;
    void placeCursorOnFixed();

    mnSideRecord lineUp{};
    std::int32_t port = 0;
    std::int32_t side = 0;
    std::int32_t playerCount = 0;
    std::uint8_t inMatch = 0;
    std::uint8_t chosenCell = 255;
    mnControl* control = nullptr;
    mnChoiceGroup* group = nullptr;
    std::uint8_t built = 0;
};

mnCursorFixedPage* mnCursorFixedPageCreate(const mnSideRecord& lineUp, std::int32_t playerCount, std::int32_t port,
                                           std::int32_t side);
// The sequence's creator of a page for a player slot: the port is the
// slot (slots 0..3 are the controller ports); null for another slot.
mnWindow* slFixedCursorPageCreate(const mnSideRecord& sideRecord, std::uint8_t sideByte, std::int32_t slot,
                                  std::int32_t side);

// The opener's record: the two side records, one byte per side, two bytes
// not used here.
struct slFixedCursorOpenerRecord {
    mnSideRecord sides[2]{};
    std::uint8_t sideBytes[2] = {0, 0};
};

class slFixedCursorSequence : public mnScene {
public:
    // Steps.
    static constexpr std::int16_t kBuild = 0, kRunning = 1, kDone = 2, kCancelled = 3;
    static constexpr std::int32_t kSlots = 4;

    slFixedCursorSequence(const slFixedCursorOpenerRecord& record, std::uint8_t backToStart);

    void updateStep2() override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;

    // Lists the slots 0..3 that play (side byte below 2) and whose cursor
    // level is 0.
    void buildList();
    void openPage(std::int32_t position);
    // The first page was backed out of: start again or give up.
    void backedOut();

    slFixedCursorOpenerRecord opener;
    std::int16_t step = kBuild;
    std::int16_t count = 0;
    std::array<std::int16_t, 8> list{};
    std::uint8_t position = 0;
    std::uint8_t backToStart = 0;
};

slFixedCursorSequence* slFixedCursorSequenceCreate(const slFixedCursorOpenerRecord& record, std::uint8_t backToStart);
