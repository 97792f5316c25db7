/*
 * Shows the score, the possession gauge and thirteen pairs of values on one page, at a break in
 * the match (mode 0) or after it. isReadyToOpen builds the window once, using the small decision
 * functions to turn counters and codes into digits, animations and texts. After that the
 * controller's result is the shared state: the input handlers and acceptMessage set it, and
 * resultFromCode carries it out and moves it on. The notices run first, then the page idles until
 * decide opens the submenu, whose accepted choice closes the page. onClosed then answers the
 * owner, at a break through a holder that passes the message to the host.
 */
#include "prg/gi/gmResultStats.h"

#include "prg/gi/gmLater.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "prg/datman/stats/datmanStatsStore.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/game/gameManager.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/slSysOption.h"
#include "prg/mn/transManager.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/select/records/slRecords.h"
#include "prg/system/pad/sysPadManager.h"
#include "zq/zqUnbuilt.h"

sysFileId giResultLayoutPackage = sysFileIdMenuResultLayouts;
sysFileId giResultTextPackage = sysFileIdMenuLangTexts;

namespace {

constexpr const char* kLayout = "result_stats";
// Nodes of the layout.
constexpr std::uint32_t kTitleNode = 1, kFirstDigitNode = 3, kGaugeNode = 9, kNamesNode = 10, kFirstValueNode = 13;
// Counters (16-bit units of a side's statistics block) of the thirteen
// values, the possession share last (the low byte of counter 133).
constexpr int kGoalsCounter = 122;
constexpr int kValueCounters[12] = {42, 58, 74, 90, 106, 123, 124, 130, 126, 127, 131, 132};
constexpr int kPossessionByte = 266;
constexpr std::uint32_t kChoiceBreak13 = 0xA0041, kChoiceBreak2 = 0xA003E, kChoiceBreak4 = 0xB0010,
                        kChoiceAfter = 0x6C005A, kHeaderText = 0x6C00AC, kFooterText = 0xA00C6,
                        kNoticeText = 0x12B0001;
constexpr std::int32_t kDecide = 1, kCancel = 2;
// Values of the controller's result. The usual path is 276, 277, 253, 256, 257, and from there
// either 254 to close the page or 260 to go back to 253.
constexpr std::int32_t kStateIdle = 253, kStateClose = 254, kStateOpenChoice = 256, kStateChoiceOpen = 257,
                       kStateCloseChoice = 260, kStateNotice = 276, kStateNoticeRunning = 277;

// Null covers a missing node, too few widgets and a widget of another type alike, so isReadyToOpen
// can use this as its test for a usable text.
mnTextNode* textOf(const mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->widgets[3].size() ? dynamic_cast<mnTextNode*>(n->widgets[3][i]) : nullptr;
}

void setText(mnNode* n, std::size_t i, const char* s)
{
    if (mnTextNode* t = textOf(n, i))
        t->str.setString(s);
}

// Joins two bytes, low byte first, so the block needs no alignment. Goals of side 1, counter 122,
// start at kDatmanStatsTeamSize + 244. The object must not be null; giResultReadStats checks that.
std::uint16_t counter(const std::uint8_t* object, int side, int c)
{
    const std::uint8_t* p = object + (side & 1) * kDatmanStatsTeamSize + 2 * c;
    return std::uint16_t(p[0] | (p[1] << 8));
}

// 255 stands for a side without a port, and the notice scan skips such a side.
std::uint8_t portOfSide(int side)
{
    const std::uint8_t* b = slOptionLive(kSlRecControllingPorts + side);
    return b != nullptr ? *b : 255;
}

// The name at the start of a team record, bounded to the record.
}  // namespace

// The name ends at the first zero byte or after 64 bytes, so a name without a terminator cannot
// run on. A missing record gives an empty string.
std::string giTeamName(int team)
{
    const std::uint8_t* r = datmanTeamRecordAt(team);
    if (r == nullptr)
        return std::string();
    const char* c = reinterpret_cast<const char*>(r);
    std::size_t n = 0;
    while (n < 64 && c[n] != 0)
        ++n;
    return std::string(c, n);
}

// ---- decisions ---------------------------------------------------------------------------------

giResultDigits giResultScoreDigits(std::uint32_t goals)
{
    // Two cells are the most the page can show, so 120 goals appear as 99.
    if (goals > 99)
        return {2, {9, 9}};
    // Tens come first: 12 gives the cells 1 and 2.
    if (goals >= 10)
        return {2, {std::uint8_t(goals / 10), std::uint8_t(goals % 10)}};
    return {1, {std::uint8_t(goals), 0}};
}

// Digit cells lie four to a row, each 62 wide and 84 high: digit 6 is at x 124, y 84.
void giResultDigitCell(std::uint32_t n, std::int32_t* x, std::int32_t* y)
{
    *x = std::int32_t(62 * (n % 4));
    *y = std::int32_t(84 * (n / 4));
}

// The shares 0, 1, 99 and 100 or more have animations of their own. All others return -1 with a
// frame between 1 and 2, so 55 gives frame 1.55, and showStatistics takes the -1 as the sign to
// set the frame instead.
giResultGauge giResultPossessionGauge(std::uint32_t p)
{
    if (p == 0)
        return {12, 0.0f};
    if (p == 1)
        return {13, 0.0f};
    if (p == 99)
        return {14, 0.0f};
    if (p >= 100)
        return {15, 0.0f};
    return {-1, float(p) / 100.0f + 1.0f};
}

// The top bit is dropped before dividing, which keeps the index inside the table: 127 / 15 is 8,
// the last entry. A byte of 50 gives index 3 and so period 1.
std::int32_t giResultPeriodCode(std::uint8_t timeByte)
{
    static constexpr std::int32_t kCodes[9] = {0, 0, 0, 1, 1, 1, 2, 3, 6};
    const std::uint32_t i = (timeByte & 0x7Fu) / 15u;  // 0 to 8
    return kCodes[i];
}

// At a break the other arguments do not count. After the match a set flag1 overrules the period,
// and -1 means the title is left without an animation.
std::int32_t giResultTitleAnim(std::int32_t mode, std::int32_t period, std::uint8_t flag1, std::uint8_t flag2)
{
    if (mode == 0)
        return 7;
    if (flag1 != 0)
        return -1;
    if (period == 1)
        return flag2 != 0 ? 11 : 8;
    if (period == 3)
        return flag2 != 0 ? 10 : 9;
    return -1;
}

// 0 means there is no choice to offer: buildSubmenu then sets no text, and acceptMessage refuses
// to close the page on the submenu's answer.
std::uint32_t giResultChoiceText(std::int32_t mode, std::int32_t breakKind, std::uint8_t matchModeByte)
{
    if (mode != 0)
        return matchModeByte == 0 ? kChoiceAfter : 0;
    switch (breakKind) {
    case 1:
    case 3: return kChoiceBreak13;
    case 2: return kChoiceBreak2;
    case 4: return kChoiceBreak4;
    default: return 0;
    }
}

// Resumes at *side and *member and leaves them on the member found, so the caller must step member
// on before asking again or it gets the same one. The start member counts for the first side only:
// from side 0, member 5, the scan covers 5 to 31 and then all of side 1. At the end side is 2, so
// further calls also return false.
bool giResultNoticeNext(const std::uint8_t codes[2][32], const std::uint8_t ports[2], std::int32_t* side,
                        std::int32_t* member)
{
    for (std::int32_t s = *side; s < 2; ++s) {
        if (ports[s] == 255)
            continue;
        for (std::int32_t m = (s == *side ? *member : 0); m < 32; ++m)
            if (codes[s][m] >= 1 && codes[s][m] <= 9) {
                *side = s;
                *member = m;
                return true;
            }
    }
    *side = 2;
    *member = 0;
    return false;
}

// A null object gives a default record, so the page can still be drawn without a statistics store.
// The last value is a single byte, unlike the 16-bit counters before it.
giResultSideStats giResultReadStats(const std::uint8_t* object, std::int32_t side)
{
    giResultSideStats s;
    if (object == nullptr)
        return s;
    s.goals = counter(object, side, kGoalsCounter);
    for (int k = 0; k < 12; ++k)
        s.values[k] = counter(object, side, kValueCounters[k]);
    s.values[12] = object[(side & 1) * kDatmanStatsTeamSize + kPossessionByte];
    return s;
}

// Without a current manager the byte is 0, the value for which giResultChoiceText offers the
// after-match choice.
std::uint8_t giResultMatchModeByte()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr ? std::uint8_t(m->state.clock.modeByte1) : 0;
}

// Stands for the database's notice code of a member after a match
// (datmanNoticeCode: the member's entry in the side's squad list and a flag
// give a code 0-9, 1-9 opening a dialog). The database's services name the
// operation and its range but nothing says how the code is worked out, and
// the database has no such operation: until it has, no member has news and
// no dialog opens.
std::uint8_t giResultNoticeCode(std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return 0;
}

// ---- the controller ------------------------------------------------------------------------------

void giResultStatsControl::onDecide()
{
    // Decide opens the choice only from idle, so it has no effect while the notices run.
    if (result == kStateIdle) {
        mnSoundRequest(page != nullptr ? page->port : 16, 0);
        if (page != nullptr)
            page->clearFooterHelp(4);
        result = kStateOpenChoice;
    } else if (result == kStateChoiceOpen) {
        // The state stays as it is here; the choice itself arrives as the submenu's message in
        // acceptMessage.
        if (page != nullptr)
            page->clearFooterHelp(6);
    }
}

// Backing out only asks for the change of state. Holding the submenu and taking the header command
// away is left to resultFromCode.
void giResultStatsControl::onCancel()
{
    if (result == kStateChoiceOpen) {
        if (page != nullptr)
            page->setFooterHelp(4, std::int32_t(kFooterText));
        result = kStateCloseChoice;
    } else if (result == 271) {
        result = 272;
    }
}

// Flips between the two halves of the statistics, in idle only. The selected choice and the
// animation must change together: flag 0 goes with tree 5, flag 1 with tree 6.
void giResultStatsControl::switchPage()
{
    if (result != kStateIdle || page == nullptr || page->statistics == nullptr)
        return;
    pageFlag ^= 1;
    selectChoice(pageFlag);
    page->statistics->setAnimeTree(pageFlag != 0 ? 6 : 5, true);
}

// ---- the notice window ---------------------------------------------------------------------------

giResultNoticeWindow::giResultNoticeWindow(std::int32_t m, const std::uint8_t handed[2][32]) : mode(m)
{
    started = 1;
    for (int s = 0; s < 2; ++s) {
        ports[s] = portOfSide(s);
        // At a break the codes are those handed in, or zeros without any. After the match they are
        // worked out here, and only for sides with a port. When all are zero the first update
        // finishes the window.
        for (int k = 0; k < 32; ++k)
            codes[s][k] = mode == 0 ? (handed != nullptr ? handed[s][k] : 0)
                                    : (ports[s] != 255 ? giResultNoticeCode(s, k) : 0);
    }
}

// Shows one dialog at a time. A run either waits for the open dialog, or clears away the closed
// one and looks for the next member with news.
void giResultNoticeWindow::update()
{
    if (done)
        return;
    if (dialog != nullptr) {
        if (!dialogClosed)
            return;
        dialog->kill();
        dialog = nullptr;
        dialogClosed = 0;
        // giResultNoticeNext would find the member just shown again, so the scan has to move past
        // it. Member 32 is fine: the scan then goes on to the next side.
        ++member;
    }
    if (!giResultNoticeNext(codes, ports, &side, &member)) {
        // Set before the message and the kill, so a further update does nothing. The page drops
        // its pointer to this window when the 7 reaches it.
        done = 1;
        sendToParent(7);
        kill();
        return;
    }
    dialog = mnDialogVCreate(16);
    // If no dialog can be made, the member is skipped and the next update goes on, so the page
    // does not wait forever.
    if (dialog == nullptr) {
        ++member;
        return;
    }
    sysActorGroupAdd(this, dialog);
    dialog->setUp();
    const std::string name = mnGameTexMemberName(side, std::uint32_t(member));
    // The second line points into name, which therefore has to live until setMessage has run.
    const char* lines[2] = {mnStrGet(kNoticeText), name.c_str()};
    dialog->setMessage(lines, 2);
    ++dialogsOpened;
}

bool giResultNoticeWindow::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    // The dialog ends with 7 (or 8 when backed out of): the scan goes on.
    if (dialog != nullptr && param == reinterpret_cast<std::uintptr_t>(dialog) && (code == 7 || code == 8)) {
        // The dialog is only marked here; update kills it on its next run. Returning false ends
        // the message at this window.
        dialogClosed = 1;
        return false;
    }
    return true;
}

// ---- the page ------------------------------------------------------------------------------------

giResultStatsPage::giResultStatsPage(std::int32_t m, const gmBreakRecord* r) : mode(m)
{
    // With a record the kind of break is known now. Without one only the mode byte is read here,
    // and isReadyToOpen works out the kind from the store's time byte.
    if (r != nullptr) {
        record = *r;
        kind = r->breakKind;
        matchModeByte = r->matchMode;
        std::memcpy(noticeCodes, r->breakBytes, sizeof noticeCodes);
    } else {
        matchModeByte = giResultMatchModeByte();
    }
    useLayoutPackage(giResultLayoutPackage);
    useTexturePackage(sysFileIdMenuResultTextures);
    // The text package is one of the window's own packages: taken while
    // they load and given back at its end, so that it holds nothing past
    // its own life.
    textPackages.push_back(giResultTextPackage);
}

// The controllers go before the window whose choice group they were given. container is the same
// object as root, so only root is deleted.
giResultStatsPage::~giResultStatsPage()
{
    for (mnControlEntry& c : controls)
        mnControlDestroy(c.control);
    controls.clear();
    controller = nullptr;
    delete root;
    root = nullptr;
}

// Marks the page ready as well as refused, so isReadyToOpen stops trying to build it. The owner is
// not told here but from update.
void giResultStatsPage::refuse(const char* why)
{
    std::fprintf(stderr, "result screen: layout \"%s\" %s; the page answers at once\n", kLayout, why);
    refused = 1;
    ready = 1;
}

// Both update and onClosed can get here, and the answered mark keeps the owner from hearing twice.
// The message is 7 at a break and 0x4000022 after the match.
void giResultStatsPage::answerOwner()
{
    if (answered)
        return;
    answered = 1;
    sendToParent(mode == 0 ? 7 : 0x4000022);
}

void giResultStatsPage::update()
{
    mnPage::update();
    // A package that will never load is a refused layout too: the owner
    // must not wait for a page that cannot show.
    if (!ready && state == 0 && failedPackage != 0)
        refuse("will never load");
    // Also catches a refusal that isReadyToOpen made since the last update.
    if (refused && !answered)
        answerOwner();
}

// Needs the container built. Each side has three digit nodes, 3 to 5 for side 0 and 6 to 8 for
// side 1: the first for a one-digit score, the other two for tens and units.
void giResultStatsPage::showStatistics(const giResultSideStats stats[2], std::uint8_t possession0)
{
    for (int side = 0; side < 2; ++side) {
        const giResultDigits d = giResultScoreDigits(stats[side].goals);
        mnNode* one = container->findByIndex(kFirstDigitNode + 3 * std::uint32_t(side));
        mnNode* tens = container->findByIndex(kFirstDigitNode + 3 * std::uint32_t(side) + 1);
        mnNode* units = container->findByIndex(kFirstDigitNode + 3 * std::uint32_t(side) + 2);
        // 255 marks a hidden node: 7 goals give 7, 255, 255 and 12 goals give 255, 1, 2.
        shownDigits[side][0] = d.count == 1 ? d.cells[0] : 255;
        shownDigits[side][1] = d.count == 2 ? d.cells[0] : 255;
        shownDigits[side][2] = d.count == 2 ? d.cells[1] : 255;
        mnNode* nodes[3] = {one, tens, units};
        for (int k = 0; k < 3; ++k) {
            if (nodes[k] == nullptr)
                continue;
            nodes[k]->visible = shownDigits[side][k] == 255 ? 0 : 1;
            if (shownDigits[side][k] != 255)
                nodes[k]->setFrame(float(shownDigits[side][k]));
        }
        for (int k = 0; k < 13; ++k) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%d", int(stats[side].values[k]));
            // The sides alternate, so value k of a side is at node 13 + 2k + side; the last one, k
            // 12 of side 1, is node 38.
            if (statistics != nullptr)
                setText(statistics->findByIndex(kFirstValueNode + 2 * std::uint32_t(k) + std::uint32_t(side)), 0, buf);
        }
    }
    mnNode* names = container->findByIndex(kNamesNode);
    for (int side = 0; side < 2; ++side) {
        // The two sides are read from team records 298 and 299, for the names here and for the
        // emblems below.
        const int team = 298 + side;
        setText(names, std::size_t(side), giTeamName(team).c_str());
    }
    if (names != nullptr) {
        // Emblems are handed out in the order the widget lists hold them, the first to side 0 and
        // the second to side 1. A further emblem is left alone, so the order in the layout
        // matters.
        int side = 0;
        for (auto& list : names->widgets)
            for (mnObject* o : list)
                if (auto* e = dynamic_cast<mnEmblemPrim*>(o); e != nullptr && side < 2)
                    e->setTeamEmblem(0, std::uint16_t(298 + side++));
    }
    const giResultGauge g = giResultPossessionGauge(possession0);
    gaugeAnim = g.anim;
    gaugeFrame = g.frame;
    if (mnNode* gauge = container->findByIndex(kGaugeNode)) {
        if (g.anim >= 0)
            gauge->setAnimeTree(std::uint32_t(g.anim), true);
        else
            gauge->setFrame(g.frame);
    }
}

bool giResultStatsPage::isReadyToOpen()
{
    // Everything below may run to its end only once: it makes the window, the controller and the
    // submenu, and buildSubmenu enters the match in the play records.
    if (ready)
        return true;
    const datmanStatsStore* store = datmanStatsStoreGet();
    const std::uint8_t* object = store != nullptr ? store->object : nullptr;
    const std::uint8_t timeByte = store != nullptr ? store->flags[2] : 0;
    const std::uint8_t flag1 = store != nullptr ? store->flags[0] : 0, flag2 = store != nullptr ? store->flags[1] : 0;
    if (mode != 0)
        kind = giResultPeriodCode(timeByte);

    mnOpd* l = mnDataFind(kLayout);
    if (l == nullptr) {
        refuse("is not there");
        return true;
    }
    // Checked on the layout data before any window exists, so a refusal here has nothing to give
    // back.
    for (std::uint32_t n : {kTitleNode, kFirstDigitNode, kGaugeNode, kNamesNode, std::uint32_t(11)})
        if (l->node(n) == nullptr) {
            refuse("lacks a node");
            return true;
        }
    mnTex::resolve(l);
    container = mnWindowCreate(l, 0);
    statistics = container != nullptr ? dynamic_cast<mnChoiceGroup*>(container->choiceGroup(0)) : nullptr;
    // The second check is on the built window: digit nodes 3 to 8, and nodes 13 to 38 with a text
    // in first place. Testing complete in the loop conditions keeps a null container or group from
    // being used.
    bool complete = statistics != nullptr && statistics->choice(0) != nullptr;
    for (std::uint32_t n = kFirstDigitNode; complete && n < kFirstDigitNode + 6; ++n)
        complete = container->findByIndex(n) != nullptr;
    for (std::uint32_t n = kFirstValueNode; complete && n < kFirstValueNode + 26; ++n)
        complete = textOf(statistics->findByIndex(n), 0) != nullptr;
    if (!complete) {
        // root is not set yet, so the container must be deleted here, and the pointers cleared so
        // that nothing reaches the freed window.
        delete container;
        container = nullptr;
        statistics = nullptr;
        refuse("lacks a node");
        return true;
    }
    root = container;
    statistics->select(0);
    statistics->showCursors(1);

    const giResultSideStats stats[2] = {giResultReadStats(object, 0), giResultReadStats(object, 1)};
    // The gauge is driven by side 0's share alone.
    showStatistics(stats, std::uint8_t(stats[0].values[12]));
    if (std::getenv("KLV_LOG_STATUS") != nullptr)
        std::fprintf(stderr, "result screen: %s, scores %u %u\n", mode == 0 ? "break" : "after the match",
                     unsigned(stats[0].goals), unsigned(stats[1].goals));

    if (sysPadController* pad = sysPadManagerFindPad(0, 0x10))
        port = pad->padNumber;
    controller = new (std::nothrow) giResultStatsControl(this);
    // Without a controller the page is still drawn, so the code from here on has to test for null
    // before using it.
    if (controller != nullptr) {
        controller->setChoiceGroup(statistics, port);
        controls.push_back({controller, 1});
    }

    // Has to come after kind is settled above, since the title after the match depends on the
    // period.
    titleAnim = giResultTitleAnim(mode, kind, flag1, flag2);
    if (titleAnim >= 0)
        if (mnNode* title = container->findByIndex(kTitleNode))
            title->setAnimeTree(std::uint32_t(titleAnim), true);

    // After the match the page's close brings in the cover the next screen
    // takes away; at a break the match comes back under it, so there the
    // page plays its own animations only.
    if (mode != 0)
        setTransitions(5, 5, 5, 5, container);
    else
        setTransitions(4, 4, 4, 4, container);
    buildSubmenu();
    if (controller != nullptr)
        controller->selectChoice(0);
    if (mnFooter* f = mnFooterGet())
        mnFooterShow(f);
    if (footerHelp[4] != std::int32_t(kFooterText))
        setFooterHelp(4, std::int32_t(kFooterText));
    ready = 1;
    return true;
}

// Called once, from isReadyToOpen, after the controller is made, because it also sets the state
// the page starts in.
void giResultStatsPage::buildSubmenu()
{
    submenu = mnSubmenuCreate(16);
    if (submenu != nullptr) {
        sysActorGroupAdd(this, submenu);
        submenu->setUp();
        // Backing out of the choice is the page's cancel, not the submenu's.
        if (submenu->controller != nullptr)
            submenu->controller->modes[kCancel] = mnControl::kOff;
        choiceText = giResultChoiceText(mode, kind, matchModeByte);
        if (choiceText != 0)
            submenu->setChoiceIds(&choiceText, 1);
        // Held back until kStateOpenChoice releases it.
        submenu->hold();
    }
    // Starting in the notice state puts the notices before everything else; decide has no effect
    // until they end and the state is idle.
    if (controller != nullptr)
        controller->result = kStateNotice;
    // After the match the play records take the match in.
    if (mode != 0)
        slRecordsAfterMatch();
}

// Carries out the state code and returns 0 while the page stays open. Only kStateClose can return
// 1. A refused page answers through update instead.
std::int32_t giResultStatsPage::resultFromCode(std::int32_t code)
{
    if (refused)
        return 0;
    switch (code) {
    case kStateNotice:
        notice = new (std::nothrow) giResultNoticeWindow(mode, noticeCodes);
        if (notice != nullptr)
            sysActorGroupAdd(this, notice);
        // If the window could not be made, its closing message would never come, so the page goes
        // straight to idle.
        if (controller != nullptr)
            controller->result = notice != nullptr ? kStateNoticeRunning : kStateIdle;
        return 0;
    case kStateOpenChoice:
        if (controller != nullptr) {
            controller->modes[kDecide] = mnControl::kPress;
            controller->modes[kCancel] = mnControl::kPress;
        }
        if (submenu != nullptr) {
            submenu->setCursor(0);
            // A submenu that was backed out of is hidden: it opens again.
            if (submenu->state == 8)
                submenu->resume();
            else
                submenu->release();
        }
        // The mark pairs each push with one pop: the command is not pushed again while it stands,
        // and both kStateCloseChoice and onClosed take it away only when it is set.
        if (!headerPushed) {
            pushHeaderCommand(std::int32_t(kHeaderText));
            headerPushed = 1;
        }
        if (controller != nullptr)
            controller->result = kStateChoiceOpen;
        return 0;
    case kStateCloseChoice:
        if (submenu != nullptr)
            submenu->hold();
        if (headerPushed) {
            mnHeaderPopCommand();
            if (headerCommands > 0)
                --headerCommands;
            headerPushed = 0;
        }
        if (controller != nullptr)
            controller->result = kStateIdle;
        return 0;
    case kStateClose: {
        // The page closes once no transition runs on the second row.
        const std::int32_t t = transCurrentState(1);
        // While a transition still runs this gives 0 and the state stays kStateClose, so the page
        // can close on a later call.
        return (t == kTransIdle || t == kTransNone) ? 1 : 0;
    }
    default: return 0;
    }
}

// Takes the messages of the page's own children, told apart by their address in param and by the
// current state, and returns false for those. Everything else goes to mnPage.
bool giResultStatsPage::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    if (code == 7 && controller != nullptr) {
        if (controller->result == kStateChoiceOpen && submenu != nullptr &&
            param == reinterpret_cast<std::uintptr_t>(submenu)) {
            const std::int32_t row = submenu->selected();
            // Only row 0 with a choice text closes the page. Any other answer of the open submenu
            // is swallowed and the state stays as it was.
            if ((mode == 0 || matchModeByte == 0) && choiceText != 0 && row == 0) {
                chosenRow = row;
                controller->result = kStateClose;
            }
            return false;
        }
        if (controller->result == kStateNoticeRunning && notice != nullptr &&
            param == reinterpret_cast<std::uintptr_t>(notice)) {
            // The notice window kills itself after sending this message, so the pointer must not
            // be kept.
            notice = nullptr;
            controller->result = kStateIdle;
            return false;
        }
    }
    // Backing out of the submenu is the page's cancel.
    if (code == 8 && controller != nullptr && controller->result == kStateChoiceOpen && submenu != nullptr &&
        param == reinterpret_cast<std::uintptr_t>(submenu)) {
        setFooterHelp(4, std::int32_t(kFooterText));
        // Same way out as onCancel, so both kinds of backing out end in the one clean-up in
        // resultFromCode.
        controller->result = kStateCloseChoice;
        return false;
    }
    return mnPage::acceptMessage(code, param);
}

void giResultStatsPage::onClosed()
{
    // Closing through the choice skips kStateCloseChoice, so the header command is still there and
    // has to be taken away here.
    if (headerPushed) {
        mnHeaderPopCommand();
        if (headerCommands > 0)
            --headerCommands;
        headerPushed = 0;
    }
    suspend();
    // The owner is answered only for row 0, the row acceptMessage stores when it lets the page
    // close.
    if (chosenRow == 0)
        answerOwner();
}

// Clears the two footer entries that the page and its controller use, and never holds the step
// back.
bool giResultStatsPage::canEndStep()
{
    clearFooterHelp(4);
    clearFooterHelp(6);
    return true;
}

// ---- the holder and the creators -----------------------------------------------------------------

giResultBreakHolder::~giResultBreakHolder()
{
    // A page that never joined the holder is the holder's alone.
    if (page != nullptr && !pageAdded)
        delete page;
}

// A join that fails leaves pageAdded at 0, so the next update tries again and the destructor still
// deletes the page.
void giResultBreakHolder::update()
{
    // The page joins once the holder is in the host's tree: a group that
    // is in no tree yet cannot take children, and a page left out would
    // never be updated or drawn.
    if (page != nullptr && !pageAdded)
        pageAdded = sysActorGroupAdd(this, page) ? 1 : 0;
    gmSubScreenPage::update();
}

// The page's 7 is replaced by one that carries the holder's address, because the holder is what
// the creator hands out, not the page inside it. Other messages take the usual way.
bool giResultBreakHolder::handleMessage(sysActorMessage* m)
{
    if (m != nullptr && m->code == 7 && page != nullptr && m->param == reinterpret_cast<std::uintptr_t>(page)) {
        sysActorMessage out;
        out.code = 7;
        out.param = reinterpret_cast<std::uintptr_t>(this);
        out.force = 1;
        sysActorSendToParent(&out, this);
        return false;
    }
    return gmSubScreenPage::handleMessage(m);
}

// Gives a holder complete with its page, or null. The holder keeps its own copy of the record
// beside the one the page takes.
gmSubScreenPage* giResultStatsBreakPageCreate(const gmBreakRecord& record)
{
    auto* holder = new (std::nothrow) giResultBreakHolder();
    if (holder == nullptr)
        return nullptr;
    holder->breakRecord = record;
    holder->page = new (std::nothrow) giResultStatsPage(0, &record);
    if (holder->page == nullptr) {
        delete holder;
        return nullptr;
    }
    return holder;
}

// Needs no holder: the page answers its parent itself. With no record, it reads the mode byte and
// the period on its own.
mnWindow* giResultStatsPageAfterMatch() { return new (std::nothrow) giResultStatsPage(1, nullptr); }
