/*
 * Lets the two sides of a shoot-out change their kicking order by exchanging two rows at a time on
 * a copy of its record. The controllers turn decide and cancel into a result value; the page's
 * resultFromCode reads it, changes the record and redraws. The page needs isReadyToOpen to run
 * first, since that counts the takers and makes the halves and controllers. When the page closes
 * or cannot show, it sends a 7, on which the holder copies order and roles into its own record and
 * sends a 7 to its parent.
 */
#include "prg/gi/gmPkOrder.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/gi/gmLater.h"
#include "prg/gi/gmResultStats.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/slSysOption.h"
#include "prg/mn/transManager.h"
#include "prg/mnUtility/mnGameTex.h"

sysFileId giPkOrderLayoutPackage = sysFileIdMenuPkOrderLayouts;
sysFileId giPkOrderTextPackage = sysFileIdMenuLangTexts;

namespace {

constexpr const char* kLayout = "pk";
constexpr std::int32_t kRows = 11;
constexpr std::uint32_t kReadyText = 0x012B0030, kMarkerText = 0x012B0031, kTopText = 0x006C0023;
constexpr std::int32_t kDecide = 1, kCancel = 2, kUp = 5, kDown = 6;
// Values of a controller's result. An exchange runs kIdle, kPicking, kPicked, kSwap and back to
// kIdle; a dropped pick leaves kPicked through kDrop. The controller sets kPicking, kSwap and
// kDrop, and resultFromCode answers them.
constexpr std::int32_t kIdle = 253, kReady = 254, kPicking = 256, kPicked = 257, kSwap = 258, kDrop = 259;
// Nodes of a half (from 3 + 5 x side): its team name.
constexpr std::uint32_t kNameNode = 4;
const std::uint8_t kNormal[4] = {255, 255, 255, 255}, kHighlight[4] = {255, 220, 40, 255};

mnTextNode* textOf(const mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->widgets[3].size() ? dynamic_cast<mnTextNode*>(n->widgets[3][i]) : nullptr;
}

void setText(mnNode* n, std::size_t i, const char* s)
{
    if (mnTextNode* t = textOf(n, i))
        t->str.setString(s);
}

mnNode* childOf(mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->childNodes.size() ? n->childNodes[i] : nullptr;
}

}  // namespace

// ---- decisions ---------------------------------------------------------------------------------

giPkOrderRecord giPkOrderRecordOf(const gmShootOutRecord& s)
{
    giPkOrderRecord r;
    for (int side = 0; side < 2; ++side) {
        std::copy(std::begin(s.order[side]), std::end(s.order[side]), r.order[side]);
        std::copy(std::begin(s.roles[side]), std::end(s.roles[side]), r.roles[side]);
        if (const datmanSideRecord* team = datmanSideRecordOf(side))
            for (int m = 0; m < 32; ++m) {
                const std::uint8_t* p = team->players[m].personal;
                r.shirt[side][m] = p[kDatmanPersShirt];
                r.condition[side][m] = p[kDatmanPersCondition];
                r.mayTake[side][m] = p[kDatmanPersEmpty] == 0 ? 1 : 0;
            }
        // A port of 255, or no stored port at all, marks the side as the computer's; with any
        // other value createControllers ties the side's controller to that port.
        const std::uint8_t* port = slOptionLive(kSlRecControllingPorts + side);
        r.port[side] = port != nullptr ? *port : 255;
        r.computer[side] = r.port[side] == 255 ? 1 : 0;
    }
    return r;
}

// Counts those of the first eleven rows who may take a kick. The result is used as a row limit:
// with 9, rows 0-8 can be picked, whichever rows the nine stand in. The & 31 keeps the index
// inside the 32-member tables.
std::int32_t giPkOrderEligible(const giPkOrderRecord& r, std::int32_t side)
{
    if (side < 0 || side > 1)
        return 0;
    std::int32_t n = 0;
    for (int k = 0; k < kRows; ++k)
        n += r.mayTake[side][r.order[side][k] & 31] != 0 ? 1 : 0;
    return n;
}

// Exchanges two places in the order of 32. Roles go along only when both places are among the
// eleven rows, so that a row's role icon stays with its player. An index outside 0-31 changes
// nothing.
void giPkOrderSwap(giPkOrderRecord* r, std::int32_t side, std::int32_t a, std::int32_t b)
{
    if (r == nullptr || side < 0 || side > 1 || a < 0 || a > 31 || b < 0 || b > 31)
        return;
    std::swap(r->order[side][a], r->order[side][b]);
    if (a < kRows && b < kRows)
        std::swap(r->roles[side][a], r->roles[side][b]);
}

// Conditions 0-4 give 5-9, while 10, 11 and 12 run backwards to 13, 12 and 11. The -1 for all
// others makes drawRows hide the icon.
std::int32_t giPkOrderConditionAnim(std::uint8_t c)
{
    if (c <= 4)
        return 5 + c;
    switch (c) {
    case 10: return 13;
    case 11: return 12;
    case 12: return 11;
    default: return -1;
    }
}

// ---- the controller ------------------------------------------------------------------------------

bool giPkOrderControl::acceptsPick(std::int32_t row) const
{
    return page != nullptr && row >= 0 && row < kRows && row < page->eligible[side];
}

// On the top list a decide marks the side ready. On the rows, the first decide starts a pick and
// the next one asks for the exchange; the page has to turn kPicking into kPicked in between, as it
// notes the first row there.
void giPkOrderControl::onDecide()
{
    if (page == nullptr)
        return;
    if (current == giPkOrderPage::kTopList) {
        result = kReady;
        page->setReady(side, true);
        return;
    }
    mnChoice* rows = group != nullptr ? group->choice(giPkOrderPage::kRowList) : nullptr;
    switch (result) {
    case kIdle:
        if (rows != nullptr)
            setText(rows->item(page->currentRow(side)), 3, mnStrGet(kMarkerText));
        page->picked[side] = 1;
        result = kPicking;
        break;
    case kPicking:
        page->picked[side] = 0;
        result = kPicked;
        break;
    case kPicked:
        for (std::int32_t k = 0; rows != nullptr && k < kRows; ++k)
            if (mnNode* item = rows->item(k))
                item->setColor(kNormal);
        result = kSwap;
        break;
    default: break;
    }
}

// On the top list this takes back readiness; on the rows it counts only while a pick waits. The
// page restores the rows when it reads kDrop.
void giPkOrderControl::onCancel()
{
    if (page == nullptr)
        return;
    if (current == giPkOrderPage::kTopList) {
        result = kIdle;
        page->setReady(side, false);
        return;
    }
    if (result == kPicked) {
        page->picked[side] = 0;
        result = kDrop;
    }
}

// ---- the page ------------------------------------------------------------------------------------

giPkOrderPage::giPkOrderPage(const giPkOrderRecord& r) : record(r)
{
    useLayoutPackage(giPkOrderLayoutPackage);
    // The text package is one of the window's own packages: taken while
    // they load and given back at its end.
    textPackages.push_back(giPkOrderTextPackage);
}

// The controls go before the nodes their choice groups belong to. The controllers are owned
// through the control entries, so here they are only cleared.
giPkOrderPage::~giPkOrderPage()
{
    for (mnControlEntry& c : controls)
        mnControlDestroy(c.control);
    controls.clear();
    controllers[0] = controllers[1] = nullptr;
    delete root;
    root = nullptr;
    if (transKindCount() > 2)
        transIn(0, 2, 0.0f);
}

void giPkOrderPage::refuse(const char* why)
{
    std::fprintf(stderr, "shoot-out order: layout \"%s\" %s; the order stays as it is\n", kLayout, why);
    refused = 1;
    ready = 1;
}

void giPkOrderPage::update()
{
    mnPage::update();
    // A package that failed to load is treated as a refusal, so that the holder still gets its 7.
    if (!ready && state == 0 && failedPackage != 0)
        refuse("will never load");
    // A page that cannot show answers at once: the shoot-out goes on in
    // the order it had.
    if (refused && !answered) {
        // The flag is shared with onClosed and lets only one 7 go out.
        answered = 1;
        sendToParent(7);
    }
}

std::int32_t giPkOrderPage::currentRow(std::int32_t side) const
{
    const giPkOrderControl* c = side >= 0 && side < 2 ? controllers[side] : nullptr;
    const mnChoice* rows = halves[side] != nullptr ? halves[side]->choice(kRowList) : nullptr;
    if (c == nullptr || rows == nullptr)
        return 0;
    return rows->cursorRow;
}

void giPkOrderPage::setReady(std::int32_t side, bool on)
{
    mnChoice* top = halves[side] != nullptr ? halves[side]->choice(kTopList) : nullptr;
    setText(top != nullptr ? top->item(0) : nullptr, 1, on ? mnStrGet(kReadyText) : "");
}

void giPkOrderPage::highlightRows(std::int32_t side, bool on)
{
    highlighted[side] = on ? 1 : 0;
    mnChoice* rows = halves[side] != nullptr ? halves[side]->choice(kRowList) : nullptr;
    for (std::int32_t k = 0; rows != nullptr && k < 5; ++k)
        if (mnNode* item = rows->item(k))
            item->setColor(on ? kHighlight : kNormal);
}

// Redraws a half from the record, which also wipes the pick marker and reopens rows disabled
// during a pick. With 11 takers on one side and 9 on the other, shown is 9: the first side's rows
// 9 and 10 have no number but stay open, while the second side's are disabled.
void giPkOrderPage::drawRows(std::int32_t side)
{
    mnChoice* rows = halves[side] != nullptr ? halves[side]->choice(kRowList) : nullptr;
    for (std::int32_t k = 0; k < kRows; ++k) {
        const std::uint8_t member = record.order[side][k] & 31;
        if (k < shown)
            std::snprintf(orderText[side][k], sizeof orderText[side][k], "%d", int(k + 1));
        else
            orderText[side][k][0] = 0;
        rowDisabled[side][k] = k >= eligible[side] ? 1 : 0;
        mnNode* item = rows != nullptr ? rows->item(k) : nullptr;
        if (item == nullptr)
            continue;
        setText(item, 0, orderText[side][k]);
        char shirt[8];
        std::snprintf(shirt, sizeof shirt, "%d", int(record.shirt[side][member]));
        setText(item, 1, shirt);
        setText(item, 2, mnGameTexMemberName(side, member).c_str());
        setText(item, 3, "");
        if (mnNode* icon = childOf(item, 0)) {
            const int role = datmanPositionRole(record.roles[side][k]);
            icon->setFrame(float(std::clamp(role, 0, 16)));
        }
        if (mnNode* icon = childOf(item, 1)) {
            const std::int32_t anim = giPkOrderConditionAnim(record.condition[side][member]);
            icon->visible = anim >= 0 ? 1 : 0;
            if (anim >= 0)
                icon->setAnimeTree(std::uint32_t(anim), true);
        }
        item->setDisabled(rowDisabled[side][k]);
    }
}

// Answers true on every path: a layout that is missing or incomplete is refused at once, not
// waited for, and update then sends the answer.
bool giPkOrderPage::isReadyToOpen()
{
    if (ready)
        return true;
    mnGameTexGet();
    // Counted once for the page's life, because exchanging two of the eleven rows does not change
    // how many of them may take a kick.
    eligible[0] = giPkOrderEligible(record, 0);
    eligible[1] = giPkOrderEligible(record, 1);
    shown = std::min(eligible[0], eligible[1]);

    mnOpd* l = mnDataFind(kLayout);
    if (l == nullptr) {
        refuse("is not there");
        return true;
    }
    mnTex::resolve(l);
    container = mnWindowCreate(l, 0);
    bool complete = container != nullptr;
    for (int side = 0; complete && side < 2; ++side) {
        halves[side] = dynamic_cast<mnChoiceGroup*>(container->choiceGroup(std::size_t(side)));
        complete = halves[side] != nullptr && halves[side]->choice(kTopList) != nullptr &&
                   halves[side]->choice(kRowList) != nullptr;
    }
    if (complete)
        for (int side = 0; side < 2; ++side) {
            halves[side]->choice(kTopList)->layout(1, 1, 1);
            halves[side]->choice(kRowList)->layout(kRows, 1, kRows);
            // The last row is asked for after layout has set eleven rows; without it the page is
            // refused.
            complete = complete && halves[side]->choice(kTopList)->item(0) != nullptr &&
                       halves[side]->choice(kRowList)->item(kRows - 1) != nullptr;
        }
    if (!complete) {
        // The container is not yet root, and the destructor deletes only root, so it has to be
        // freed here.
        delete container;
        container = nullptr;
        halves[0] = halves[1] = nullptr;
        refuse("lacks a node");
        return true;
    }
    root = container;
    for (int side = 0; side < 2; ++side) {
        const int team = 298 + side;
        // This gives node 7 for side 0 and node 12 for side 1.
        mnNode* name = halves[side]->findByIndex(3 + 5 * std::uint32_t(side) + kNameNode);
        setText(name, 0, giTeamName(team).c_str());
        for (auto& list : halves[side]->widgets)
            for (mnObject* o : list)
                if (auto* e = dynamic_cast<mnEmblemPrim*>(o))
                    e->setTeamEmblem(0, std::uint16_t(team));
        setText(halves[side]->choice(kTopList)->item(0), 0, mnStrGet(kTopText));
        setText(halves[side]->choice(kTopList)->item(0), 1, "");
        drawRows(side);
    }
    createControllers();
    setTransitions(4, 4, 4, 4, container);
    ready = 1;
    return true;
}

void giPkOrderPage::createControllers()
{
    for (int side = 0; side < 2; ++side) {
        auto* c = new (std::nothrow) giPkOrderControl(this, side);
        if (c == nullptr)
            continue;
        controllers[side] = c;
        const bool computer = record.computer[side] != 0;
        c->setChoiceGroup(halves[side], computer ? 0 : std::int32_t(record.port[side]));
        // A computer side is ready from the start and takes no input.
        controls.push_back({c, std::uint8_t(computer ? 0 : 1)});
        c->selectChoice(kRowList);
        if (mnChoice* top = halves[side]->choice(kTopList))
            top->setCursorVisible(0);
        // The last open row, with 0 as the floor when nobody may take. With 9 takers it is 8, so
        // the rules join row 8 and the top list and the cursor passes over the disabled rows 9 and
        // 10.
        const std::int16_t last = std::int16_t(std::max(eligible[side] - 1, 0));
        keyRules[side][0] = c->addKeyRule(kUp, kRowList, kTopList, 0, 0);
        keyRules[side][1] = c->addKeyRule(kDown, kRowList, kTopList, last, 0);
        keyRules[side][2] = c->addKeyRule(kUp, kTopList, kRowList, 0, last);
        keyRules[side][3] = c->addKeyRule(kDown, kTopList, kRowList, 0, 0);
        // This rule is kept at index 4 because resultFromCode switches it off while a pick waits.
        keyRules[side][4] = c->addKeyRule(kCancel, kRowList, kTopList, -1, 0);
        if (computer) {
            c->result = kReady;
            setReady(side, true);
        }
    }
}

// Unless the page is refused or the code is kReady, runs the pending step of both sides. The
// refused test comes first because such a page has no halves or controllers to work on.
std::int32_t giPkOrderPage::resultFromCode(std::int32_t code)
{
    if (refused)
        return 0;
    if (code == kReady)
        return 1;
    for (int side = 0; side < 2; ++side) {
        giPkOrderControl* c = controllers[side];
        if (c == nullptr)
            continue;
        switch (c->result) {
        case kPicking: {
            firstPick[side] = currentRow(side);
            // A row past the side's takers goes back to kIdle; the redraw removes the marker that
            // onDecide has already written.
            if (!c->acceptsPick(firstPick[side])) {
                picked[side] = 0;
                c->result = kIdle;
                drawRows(side);
                break;
            }
            highlightRows(side, true);
            c->result = kPicked;
            picked[side] = 1;
            // While a pick waits, cancel drops it rather than leaving the
            // rows.
            c->setKeyRuleEnabled(keyRules[side][4], 0);
            const std::uint8_t member = record.order[side][firstPick[side]] & 31;
            mnChoice* rows = halves[side]->choice(kRowList);
            if (record.mayTake[side][member] == 0)
                for (std::int32_t k = eligible[side]; k < kRows; ++k)
                    if (mnNode* item = rows->item(k))
                        item->setDisabled(1);
            // With shown at 9, a pick in row 9 or 10 disables those of rows 0-8 whose player may
            // not take a kick. The next drawRows sets the rows back.
            if (firstPick[side] >= shown)
                for (std::int32_t k = 0; k < shown; ++k)
                    if (record.mayTake[side][record.order[side][k] & 31] == 0)
                        if (mnNode* item = rows->item(k))
                            item->setDisabled(1);
            break;
        }
        case kSwap:
            // The second row is wherever the cursor stands now; choosing the same row twice
            // changes nothing. The exchange must come before drawRows and before firstPick is
            // cleared.
            if (picked[side] != 0 || firstPick[side] >= 0)
                giPkOrderSwap(&record, side, firstPick[side], currentRow(side));
            highlightRows(side, false);
            firstPick[side] = -1;
            picked[side] = 0;
            drawRows(side);
            c->setKeyRuleEnabled(keyRules[side][4], 1);
            c->result = kIdle;
            break;
        case kDrop:
            highlightRows(side, false);
            firstPick[side] = -1;
            picked[side] = 0;
            c->result = kIdle;
            drawRows(side);
            c->setKeyRuleEnabled(keyRules[side][4], 1);
            break;
        default: break;
        }
    }
    return 0;
}

void giPkOrderPage::onClosed()
{
    suspend();
    if (!answered) {
        answered = 1;
        sendToParent(7);
    }
}

// ---- the holder and the creator ------------------------------------------------------------------

bool giPkOrderHolder::handleMessage(sysActorMessage* m)
{
    // Only a 7 that carries this holder's own page counts; other messages go to the base class.
    // The record is read straight from the page, so the page must still exist when its message is
    // handled.
    if (m != nullptr && m->code == 7 && page != nullptr && m->param == reinterpret_cast<std::uintptr_t>(page)) {
        for (int side = 0; side < 2; ++side) {
            std::copy(std::begin(page->record.order[side]), std::end(page->record.order[side]), shootOut.order[side]);
            std::copy(std::begin(page->record.roles[side]), std::end(page->record.roles[side]), shootOut.roles[side]);
        }
        sysActorMessage out;
        out.code = 7;
        out.param = reinterpret_cast<std::uintptr_t>(this);
        out.force = 1;
        sysActorSendToParent(&out, this);
        return false;
    }
    return gmSubScreenPage::handleMessage(m);
}

giPkOrderHolder::~giPkOrderHolder()
{
    // A page that never joined the holder is the holder's alone.
    if (page != nullptr && !pageAdded)
        delete page;
}

void giPkOrderHolder::update()
{
    // The page joins once the holder is in the host's tree: a group that
    // is in no tree yet cannot take children.
    if (page != nullptr && !pageAdded)
        pageAdded = sysActorGroupAdd(this, page) ? 1 : 0;
    gmSubScreenPage::update();
}

// Gives back a holder with its page, or null, never a half-made pair. The page is not joined yet;
// the holder's update does that, and until then the holder's destructor frees it.
gmSubScreenPage* giPkOrderPageCreate(sysActor*, const gmShootOutRecord& record)
{
    auto* holder = new (std::nothrow) giPkOrderHolder();
    if (holder == nullptr)
        return nullptr;
    holder->shootOut = record;
    holder->page = new (std::nothrow) giPkOrderPage(giPkOrderRecordOf(record));
    if (holder->page == nullptr) {
        delete holder;
        return nullptr;
    }
    return holder;
}
