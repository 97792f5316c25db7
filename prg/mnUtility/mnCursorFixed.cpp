/*
 * Lets each player whose cursor level is 0 pick the squad member that the cursor stays on. The
 * sequence lists the ports concerned and opens a page for the first; code 7 from a page leads to
 * the next port, code 8 back to the previous one. A page builds its tree on the first
 * isReadyToOpen, fills one cell per player and stores a confirmed cell through choose. The cursor
 * words of the option block are the state the pages share: each page reads the other ports' words
 * to refuse a player already taken.
 */
#include "prg/mnUtility/mnCursorFixed.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/mn/mnCallHelper.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnNodeText.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/slSysOption.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/system/file/sysFileIds.h"

namespace {

// Offset inside a port's four-byte cursor word. Byte 0 of the same word is the cursor level, which
// decides whether this byte counts.
constexpr std::int32_t kCursorWordFixedByte = 2;
constexpr std::int32_t kStarters = 11;
// The position icon's cell by role.
constexpr std::uint8_t kRoleIcons[12] = {0, 3, 2, 28, 6, 5, 8, 11, 10, 12, 15, 14};

// The label text with the number put in place of its first "%d" (a text
// from data is never used as a format); "%%" is a percent sign. Without a
// "%d" the number follows the text.
std::string formatPort(const char* text, std::int32_t number)
{
    std::string out;
    bool placed = false;
    for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) {
        // Tested before the number so that "%%d" yields a literal "%d". Reading p[1] stays in
        // bounds because p[0] is not the terminator. For example, "Port %d" with 2 gives "Port 2".
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else if (!placed && p[0] == '%' && p[1] == 'd') {
            out += std::to_string(number);
            placed = true;
            ++p;
        } else {
            out += *p;
        }
    }
    // Null or empty text gives the bare number, without a leading space.
    if (!placed)
        out += (out.empty() ? "" : " ") + std::to_string(number);
    return out;
}

std::uint8_t* cursorWordOf(std::int32_t port)
{
    // Null stands for both a missing option block and a port outside the range, so callers have to
    // test the result. Words are four bytes apart: port 2 starts 8 bytes after the first.
    std::uint8_t* block = slOptionBlock();
    if (block == nullptr || port < 0 || port >= kSlPorts)
        return nullptr;
    return block + kSlOptCursorWords + 4 * port;
}

}  // namespace

// ---- the page ---------------------------------------------------------------------------------

mnCursorFixedPage* mnCursorFixedPageCreate(const mnSideRecord& lineUp, std::int32_t playerCount, std::int32_t port,
                                           std::int32_t side)
{
    return new (std::nothrow) mnCursorFixedPage(lineUp, playerCount, port, side);
}

mnWindow* slFixedCursorPageCreate(const mnSideRecord& sideRecord, std::uint8_t, std::int32_t slot, std::int32_t side)
{
    // Only the four controller ports have a cursor word to store into.
    if (slot < 0 || slot >= kSlPorts)
        return nullptr;
    return mnCursorFixedPageCreate(sideRecord, mnCursorFixedPage::kMaxPlayers, slot, side);
}

mnCursorFixedPage::mnCursorFixedPage(const mnSideRecord& record, std::int32_t count, std::int32_t padPort,
                                     std::int32_t teamSide)
    : lineUp(record), port(padPort), side(teamSide)
{
    useLayoutPackage(sysFileIdMenuCursorFixedLayouts);
    const std::int32_t squad = datmanSquadSizeValue();
    // The count is held to 0..kMaxPlayers and then to the squad size: a count of 40 with a squad
    // of 26 becomes 32, then 26. Later code relies on this when it indexes cells by playerCount.
    playerCount = count < 0 ? 0 : count > kMaxPlayers ? kMaxPlayers : count;
    if (squad < playerCount)
        playerCount = squad;
    chosenCell = fixedPlayerOf(port);
}

std::uint8_t mnCursorFixedPage::fixedPlayerOf(std::int32_t p)
{
    const std::uint8_t* word = cursorWordOf(p);
    return word != nullptr ? word[kCursorWordFixedByte] : 255;
}

bool mnCursorFixedPage::takenByOtherPort(std::int32_t cell) const
{
    for (std::int32_t p = 0; p < kSlPorts; ++p) {
        if (p == port)
            continue;
        const std::uint8_t* word = cursorWordOf(p);
        // Only a port whose cursor is fixed (level 0) holds its player.
        if (word != nullptr && word[0] == 0 && word[kCursorWordFixedByte] == cell)
            return true;
    }
    return false;
}

bool mnCursorFixedPage::isReadyToOpen()
{
    if (built != 0)
        return true;
    // The value 2 means the build failed and is set before anything can fail, so each early return
    // below leaves it in place. The page still reports ready, and resultFromCode turns the failure
    // into a cancel. Only the end of the build sets 1, and a later call does not try again.
    built = 2;
    mnOpd* layout = mnDataFind("cursor_fixed");
    if (layout == nullptr) {
        std::fprintf(stderr, "fixed-cursor page: layout \"cursor_fixed\" is not loaded\n");
        return true;
    }
    mnTex::resolve(layout);
    mnWindowContainer* tree = mnWindowCreateRoot(layout);
    if (tree == nullptr)
        return true;
    group = dynamic_cast<mnChoiceGroup*>(tree->choiceGroup(0));
    mnChoice* list = group != nullptr ? group->choice(0) : nullptr;
    // The loop below takes one item for each player, so a shorter list has to be refused here.
    if (list == nullptr || list->items.size() < std::size_t(playerCount)) {
        std::fprintf(stderr, "fixed-cursor page: layout \"cursor_fixed\" lacks the list of %d players\n",
                     int(playerCount));
        // root is not set yet, so the destructor would not delete this tree. group was taken from
        // it and must not outlive it.
        delete tree;
        group = nullptr;
        return true;
    }
    root = tree;
    control = new (std::nothrow) mnControl();
    if (control == nullptr)
        return true;
    control->setChoiceGroup(group, port);
    controls.push_back({control, 1});

    // The header: the port, the team's emblem and name.
    mnNodeSetText(tree, 0, formatPort(mnStrGet(kPortLabel), port + 1).c_str());
    const std::uint16_t team = mnGameTexTeamId(side);
    // The name may fill all 70 bytes without a terminator, so its length is bounded before the
    // string is built.
    if (const std::uint8_t* rec = datmanTeamRecordAt(team))
        mnNodeSetText(tree, 1, std::string(reinterpret_cast<const char*>(rec), strnlen(reinterpret_cast<const char*>(rec), 70)).c_str());
    // Emblems are found by their type in all widget lists of the tree. The loop variable hides the
    // choice list of the same name, which is visible again after the loops.
    for (auto& list : tree->widgets)
        for (mnObject* o : list)
            if (auto* emblem = dynamic_cast<mnEmblemPrim*>(o))
                emblem->setTeamEmblem(0, team);
    // Points at the position codes inside the page's own copy of the side record, indexed by cell
    // for the starters.
    const std::uint8_t* codes = lineUp.data() + kDatmanSquadFormations + kDatmanFormLayout + kDatmanLayoutCodes;
    for (std::int32_t cell = 0; cell < playerCount; ++cell) {
        mnNode* item = list->item(cell);
        // A cell is a place in the line-up, not a roster slot. The first bytes of the record map
        // one to the other; shirt number and name go by the slot, while the stored choice is the
        // cell.
        const std::uint8_t rosterSlot = lineUp[std::size_t(cell)];
        char number[8];
        std::snprintf(number, sizeof number, "%d", int(datmanRosterShirtNumber(team, rosterSlot)));
        mnNodeSetText(item, 0, number);
        mnNodeSetText(item, 1, mnGameTexMemberName(side, rosterSlot).c_str());
        // Only the eleven starters get a position icon. The test for children is needed because
        // front() on an empty container is undefined.
        if (cell < kStarters && !item->childNodes.empty()) {
            const int role = datmanPositionRole(codes[cell]);
            // kRoleIcons has 12 entries, so a role outside 0 to 11 leaves the icon as it is.
            if (role >= 0 && role < 12)
                item->childNodes.front()->stopAnimeAtEndTree(kRoleIcons[role]);
        }
        if (takenByOtherPort(cell))
            item->setDisabled(1);
    }
    list->layout(std::int16_t(playerCount), 1, std::int16_t(playerCount));
    control->selectChoice(0);
    placeCursorOnFixed();
    openKind = closeKind = reopenKind = hideKind = 4;
    built = 1;
    return true;
}

void mnCursorFixedPage::placeCursorOnFixed()
{
    mnChoice* list = group != nullptr ? group->choice(0) : nullptr;
    const std::uint8_t fixed = fixedPlayerOf(port);
    // A port without a cursor word reads as 255, which is above any playerCount, so the cursor
    // then stays where it is.
    if (list != nullptr && fixed < playerCount && list->isSelectable(fixed))
        list->setCursor(fixed);
}

void mnCursorFixedPage::onResume()
{
    placeCursorOnFixed();
    if (control != nullptr)
        control->setResult(mnControl::kStay);
}

bool mnCursorFixedPage::choose(std::int32_t cell)
{
    // Nothing is written before this test passes, so a refused cell leaves the page and the
    // records unchanged.
    if (cell < 0 || cell >= playerCount || takenByOtherPort(cell))
        return false;
    chosenCell = std::uint8_t(cell);
    std::uint8_t* word = cursorWordOf(port);
    // With inMatch set, the option block stays as it is and only the live word below takes the
    // choice.
    if (word != nullptr && inMatch == 0)
        word[kCursorWordFixedByte] = chosenCell;
    if (std::uint8_t* live = slOptionLiveCursorWord(port))
        live[kCursorWordFixedByte] = chosenCell;
    // Cell 11 is the first one beyond the starters. The helper message goes out during a match
    // too, whereas the option byte is written only outside one.
    if (cell >= kStarters) {
        if (std::uint8_t* block = slOptionBlock(); block != nullptr && inMatch == 0)
            block[kViewOptionNext] = 8;
        mnCallHelper(kBenchAnnounce, this);
    }
    return true;
}

std::int32_t mnCursorFixedPage::resultFromCode(std::int32_t code)
{
    // This has to come before the code below, which uses control: after a failed build control can
    // be null. Setting 3 makes the cancel go out only once.
    if (built == 2) {
        // Nothing to choose from: as if cancelled.
        built = 3;
        sendToParent(8);
        return 0;
    }
    if (code == mnControl::kClose) {
        const mnChoice* list = group != nullptr ? group->choice(0) : nullptr;
        // Turns the cursor's row and column into a cell: with 4 columns, row 2 and column 1 give
        // 9. Without a list the result is -1, which choose refuses.
        const std::int32_t cell = list != nullptr ? list->cursorRow * list->cols + list->cursorCol : -1;
        if (choose(cell))
            return 1;
        // A refused cell keeps the page open for another choice.
        control->setResult(mnControl::kStay);
        return 0;
    }
    if (code == mnControl::kHide) {
        control->setResult(mnControl::kStay);
        // The page reports the cancel itself and returns 0; the sequence takes code 8 as a step
        // back to the previous port.
        sendToParent(8);
        return 0;
    }
    return 0;
}

// ---- the sequence -----------------------------------------------------------------------------

slFixedCursorSequence* slFixedCursorSequenceCreate(const slFixedCursorOpenerRecord& record, std::uint8_t backToStart)
{
    return new (std::nothrow) slFixedCursorSequence(record, backToStart);
}

slFixedCursorSequence::slFixedCursorSequence(const slFixedCursorOpenerRecord& record, std::uint8_t back)
    : opener(record), backToStart(back)
{
    list.fill(255);
    // The sequence runs from its own step, not the window's open states.
    started = 0;
    root = nullptr;
}

void slFixedCursorSequence::buildList()
{
    // The list is emptied first because backing out with backToStart runs this step again.
    count = 0;
    list.fill(255);
    const std::uint8_t* sides = slOptionLive(kSlRecSideRecord);
    // Slots 4 to 7 of the side record are the lead and controlling ports,
    // not players: only the four controller ports are listed.
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        const std::uint8_t* word = slOptionLiveCursorWord(slot);
        // With sides 0, 2, 1, 0 and levels 0, 0, 1, 0 the list becomes 0, 3 and count 2: slot 1
        // does not play and slot 2 has another level.
        if (sides != nullptr && word != nullptr && sides[slot] < 2 && word[0] == 0)
            list[std::size_t(count++)] = std::int16_t(slot);
    }
}

void slFixedCursorSequence::openPage(std::int32_t p)
{
    const std::int32_t slot = list[std::size_t(p)];
    const std::uint8_t* sides = slOptionLive(kSlRecSideRecord);
    // Without a live side record the page is opened for side 0.
    const std::int32_t d = sides != nullptr ? (sides[slot] & 1) : 0;
    if (mnWindow* page = slFixedCursorPageCreate(opener.sides[d], opener.sideBytes[d], slot, d))
        openChild(this, page, mnPackageSet{});
    // position is one more than the open page's index, so it is also the index of the next page,
    // and 0 means that no page is left.
    position = std::uint8_t(p + 1);
}

void slFixedCursorSequence::backedOut()
{
    // Going back to kBuild makes the next update list the ports afresh, so changed sides or levels
    // are taken into account.
    if (backToStart != 0) {
        count = 0;
        position = 0;
        step = kBuild;
        return;
    }
    step = kCancelled;
    if (!children.empty()) {
        // The child is taken out of both the children list and the actor group before it is
        // killed, so neither still refers to it.
        mnWindow* last = children.back();
        children.pop_back();
        sysActorGroupRemove(this, last);
        last->kill();
    }
}

void slFixedCursorSequence::updateStep2()
{
    switch (step) {
    case kBuild:
        buildList();
        // With no port to ask, the sequence counts as done rather than cancelled; the next update
        // reports 7.
        if (count == 0) {
            step = kDone;
        } else {
            openPage(0);
            step = kRunning;
        }
        break;
    case kRunning:
        if (position == 0)
            backedOut();
        break;
    case kDone:
    case kCancelled:
        // The parent is told before the sequence kills itself: 7 when finished, 8 when given up.
        sendToParent(step == kDone ? 7 : 8);
        kill();
        break;
    default:
        break;
    }
}

bool slFixedCursorSequence::acceptMessage(std::int32_t code, std::uintptr_t)
{
    // Codes that arrive before the first page is open or after the end are ignored, so they cannot
    // move position.
    if (step != kRunning)
        return false;
    if (code == 7) {
        // With count 2, the first page leaves position at 1. The first code 7 opens page 1 and
        // makes it 2; the second finds 2 < 2 false and finishes. Earlier pages stay as children
        // until then, so that code 8 can resume them.
        if (position < count) {
            openPage(position);
        } else {
            sceneKillAllChildren(this);
            step = kDone;
        }
    } else if (code == 8) {
        // Position 2 becomes 1 and the previous page resumes; position 1 becomes 0, which means
        // the first page was left.
        if (position > 0) {
            mnEndChildAndResume(this);
            --position;
        }
        if (position == 0)
            backedOut();
    }
    return false;
}

mnCursorFixedPage::~mnCursorFixedPage()
{
    // A page ended before its window took the tree down.
    delete root;
    root = nullptr;
}
