// The caption overlays: event captions, side information, entrance board
// and the caption box.
#include "prg/online2D/mnCaptionWindow.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/system/file/sysFileIds.h"

namespace {

// "game_01": caption board, goal caption, cards, lists, boards, ..., the
// replay banner (29), a second banner (31) and the team header (28).
constexpr std::uint16_t kCaptionIds[11] = {1, 6, 9, 12, 18, 21, 24, 27, 29, 31, 28};
constexpr std::uint16_t kBoard = 1, kGoal = 6, kPlayer = 9, kLists = 12, kCounters = 18, kReplayBanner = 29,
                        kSecondBanner = 31, kHeader = 28;
constexpr std::uint16_t kInfoIds[12] = {2, 5, 7, 9, 12, 15, 18, 21, 24, 26, 29, 32};
constexpr std::uint16_t kEnterIds[4] = {0, 3, 7, 11};

std::uint8_t shirtOf(int side, std::uint32_t squad)
{
    const datmanSideRecord* r = datmanSideRecordOf(side);
    return (r != nullptr && squad < std::uint32_t(kDatmanRosterSlots)) ? r->players[squad].personal[kDatmanPersShirt] : 0;
}

std::string playerLine(int side, std::uint32_t squad)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d %s", int(shirtOf(side, squad)), mnGameTexMemberName(side, squad).c_str());
    return buf;
}

}  // namespace

std::int32_t mnCaptionGoalMinute(std::uint8_t period, std::int32_t minute)
{
    static constexpr std::int32_t kAdd[4] = {0, 45, 90, 105};
    return minute + kAdd[period & 3];
}

std::uint32_t mnCaptionCounterPoses(std::uint32_t value, std::uint32_t poses[2])
{
    if (value >= 100) {
        poses[0] = poses[1] = 73;
        return 2;
    }
    if (value >= 10) {
        poses[0] = 64 + value / 10;
        poses[1] = 64 + value % 10;
        return 2;
    }
    poses[0] = 64 + value;
    poses[1] = 0;
    return 1;
}

// ------------------------------------------------------------------ captions

mnCaptionWindow::mnCaptionWindow() : mnOverlayWindow("game_01") { nodeIds.assign(std::begin(kCaptionIds), std::end(kCaptionIds)); }

mnCaptionWindow* mnCaptionWindowCreate()
{
    auto* w = new mnCaptionWindow();
    w->useLayoutPackage(sysFileIdMenuGameLayouts);
    return w;
}

void mnCaptionWindow::setUp()
{
    for (std::uint32_t p : {50u, 52u, 20u, 44u, 46u})
        poseFixed(node(kBoard), p);
    show(node(kReplayBanner), false);
    show(node(kSecondBanner), false);
    show(node(kHeader), false);
    for (int s = 0; s < 2; ++s) {
        const std::uint8_t* rec = datmanTeamRecordAt(mnGameTexTeamId(s));
        if (rec != nullptr) {
            const std::string name(reinterpret_cast<const char*>(rec), strnlen(reinterpret_cast<const char*>(rec), 70));
            mnOverlaySetText(node(kHeader), std::size_t(s), name.c_str());
        }
    }
}

void mnCaptionWindow::drawCounters()
{
    for (int i = 0; i < 2; ++i) {
        const std::uint32_t n = mnCaptionCounterPoses(counters[i], counterPoses[i]);
        mnNode* c = node(kCounters);
        for (std::uint32_t k = 0; k < 2; ++k) {
            mnNode* d = c != nullptr && std::size_t(i * 2 + k) < c->childNodes.size() ? c->childNodes[std::size_t(i * 2 + k)] : nullptr;
            if (d == nullptr)
                continue;
            d->visible = k < n ? 1 : 0;
            if (k < n)
                pose(d, counterPoses[i][k]);
        }
    }
}

void mnCaptionWindow::goalCaption(const gameEventNotify& m)
{
    mnNode* n = node(kGoal);
    pose(n, 22);
    const std::uint8_t scorer = mnNoteByte(m, 27);
    if (scorer & 0x80) {
        show(n, false);
        return;
    }
    const std::uint8_t p = mnNoteByte(m, 20);
    const int side = mnNoteByte(m, 24) & 1;
    pose(n, p < 2 ? 55 : 56);
    scorerLine = playerLine(side, scorer);
    mnOverlaySetText(n, 0, scorerLine.c_str());
    const std::uint8_t assist = mnNoteByte(m, 28);
    if ((assist & 0x80) == 0) {
        assistLine = playerLine(side, assist);
        mnOverlaySetText(n, 1, assistLine.c_str());
        pose(n, 61);
    } else {
        assistLine.clear();
        mnOverlaySetText(n, 1, "");
        pose(n, 60);
    }
    minuteText = std::to_string(mnCaptionGoalMinute(p, mnNoteByte(m, 22)));
    mnOverlaySetText(n, 2, minuteText.c_str());
    show(n, true);
}

void mnCaptionWindow::onMessage(sysActorMessage* msg)
{
    mnNode* board = node(kBoard);
    if (msg->code == gameMsg::kNotify) {
        const auto& m = *static_cast<gameEventNotify*>(msg);
        const int side = mnNoteByte(m, 24) & 1;
        switch (m.kind) {
        case 2:
        case 3: {
            // Cards: kind 2 reads its flags one byte later than kind 3.
            const std::uint32_t f = m.kind == 2 ? 30 : 29;
            const std::uint8_t slot = mnNoteByte(m, 28);
            if (slot < 32) {
                if (mnNoteByte(m, f))
                    status[side][slot] = 1;
                else if (mnNoteByte(m, f + 1)) {
                    status[side][slot] = 2;
                    finalCard = 1;
                } else if (mnNoteByte(m, f + 2))
                    status[side][slot] = 3;
            }
            const std::uint8_t slot2 = m.kind == 2 ? mnNoteByte(m, 29) : slot;
            const int side2 = m.kind == 2 ? side ^ 1 : side;
            const std::uint32_t f2 = m.kind == 2 ? 34 : 32;
            if (slot2 < 32) {
                if (mnNoteByte(m, f2))
                    status2[side2][slot2] = 1;
                else if (mnNoteByte(m, f2 + 1))
                    status2[side2][slot2] = 2;
            }
            break;
        }
        case 5:
        case 6: {
            mnGoalNote g;
            if (!mnGoalNoteRead(m, &g))
                break;
            // The goal counts for the scoring side: an own goal for the
            // other one.
            const int s = int(m.kind == 5 ? (g.side ^ 1) : g.side) & 1;
            std::copy_backward(goals[s], goals[s] + 4, goals[s] + 5);
            goals[s][0] = {g.scorer, std::uint8_t(g.clock & 0x7F), std::uint8_t(g.clock >> 7),
                           std::uint8_t(m.kind == 6 ? g.assist : 0)};
            goalCount[s] = std::uint8_t(std::min(goalCount[s] + 1, 5));
            break;
        }
        case 12:
            for (std::uint32_t p : {58u, 50u, 52u})
                poseOff(board, p);
            break;
        case 13:
            period = mnNoteByte(m, 20) & 3;
            break;
        case 14: {
            const std::uint8_t sub = mnNoteByte(m, 21);
            if (sub == 0 && period == 0) {
                pose(board, 23);
                pose(board, 57);
            } else if (sub == 2) {
                drawCounters();
                pose(board, 24);
                pose(board, 57);
            }
            break;
        }
        case 21:
            if (mnNoteByte(m, 20) == 0) {
                poseOff(node(kPlayer), 44);
                poseOff(node(kPlayer), 46);
            } else {
                const int s = mnNoteByte(m, 21) & 1;
                const std::uint8_t idx = mnNoteByte(m, 22);
                mnOverlaySetText(node(kPlayer), 0, playerLine(s, idx).c_str());
                pose(node(kPlayer), 34 + (idx < 32 ? status[s][idx] : 0));
                pose(node(kPlayer), s == 0 ? 43 : 45);
            }
            break;
        case 23:
            goalCaption(m);
            break;
        case 25:
            if (mnNoteByte(m, 24) != 0) {
                poseOff(board, 33);
                poseOff(board, 20);
                if (mnNoteByte(m, 20) != 19)
                    poseOff(board, 58);
            }
            break;
        case 26:
            if (mnNoteByte(m, 24) == 0) {
                for (std::uint32_t p : {33u, 20u, 58u})
                    poseOff(board, p);
            } else if (mnNoteByte(m, 20) == 2 || mnNoteByte(m, 20) == 7) {
                if (mnNoteByte(m, 20) == 7)
                    finalBoard = 1;
                drawCounters();
                pose(board, 24);
                pose(board, 57);
            }
            break;
        default:
            break;
        }
        return;
    }
    switch (msg->code) {
    case 0x300001D:
        pose(board, 21);
        show(node(kReplayBanner), true);
        break;
    case 0x300001E:
        show(node(kReplayBanner), false);
        show(node(kHeader), false);
        break;
    case 0x3000020:
        menuOpen = 1;
        show(node(kReplayBanner), true);
        show(node(kHeader), true);
        show(node(kSecondBanner), secondBanner != 0);
        poseOff(board, 58);
        break;
    case 0x3000021:
        menuOpen = 0;
        show(node(kReplayBanner), false);
        show(node(kSecondBanner), false);
        show(node(kHeader), false);
        break;
    case 0x3000022:
    case 0x3000023:
        for (std::uint32_t p : {58u, 50u, 52u})
            poseOff(board, p);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ information board

mnInfoWindow::mnInfoWindow() : mnOverlayWindow("game_02") { nodeIds.assign(std::begin(kInfoIds), std::end(kInfoIds)); }

mnInfoWindow* mnInfoWindowCreate()
{
    auto* w = new mnInfoWindow();
    w->useLayoutPackage(sysFileIdMenuGameLayouts);
    return w;
}

void mnInfoWindow::setUp()
{
    for (mnNode* n : nodes)
        show(n, false);
    for (std::uint32_t p : {37u, 44u, 46u, 30u, 3u, 3u, 32u})
        poseFixed(nodes.empty() ? nullptr : nodes[0], p);
}

void mnInfoWindow::onMessage(sysActorMessage* msg)
{
    mnNode* first = nodes.empty() ? nullptr : nodes[0];
    if (msg->code == gameMsg::kNotify) {
        const auto& m = *static_cast<gameEventNotify*>(msg);
        switch (m.kind) {
        case 12:
            for (std::uint32_t p : {30u, 3u, 3u, 38u})
                poseOff(first, p);
            break;
        case 13:
            parity = mnNoteByte(m, 20) & 1;
            break;
        case 18:
            pose(first, 9 + mnNoteByte(m, 20));
            pose(first, 33);
            break;
        default:
            break;
        }
        return;
    }
    switch (msg->code) {
    case 0x300001D:
        for (mnNode* n : nodes)
            show(n, false);
        break;
    case 0x300001E:
        for (mnNode* n : nodes)
            show(n, true);
        break;
    case 0x400001C:
        poseOff(first, 30);
        poseOff(first, 3);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ entrance board

mnEntranceWindow::mnEntranceWindow(std::uint8_t s) : mnOverlayWindow("enter"), side(s)
{
    nodeIds.assign(std::begin(kEnterIds), std::end(kEnterIds));
}

mnEntranceWindow* mnEntranceWindowCreate(std::uint8_t side)
{
    auto* w = new mnEntranceWindow(side);
    w->useLayoutPackage(sysFileIdMenuEnterLayouts);
    return w;
}

void mnEntranceWindow::setUp()
{
    const std::uint32_t fixed[4] = {6, 14, 8, 10};
    for (std::size_t i = 0; i < 4 && i < nodes.size(); ++i)
        poseFixed(nodes[i], fixed[i]);
}

void mnEntranceWindow::onMessage(sysActorMessage* msg)
{
    if (msg->code != 0x6005005)
        return;
    const auto& m = *static_cast<mnDemoWindowMsg*>(msg);
    const auto lineUp = [&](int team, mnNode* n, std::uint32_t anim) {
        const datmanSideRecord* r = datmanSideRecordOf(team);
        for (int i = 0; i < 11; ++i) {
            char buf[96];
            const std::uint8_t shirt = r != nullptr ? r->players[i].personal[kDatmanPersShirt] : 0;
            std::snprintf(buf, sizeof buf, "%d %s", int(shirt), mnGameTexMemberName(team, std::uint32_t(i)).c_str());
            lines[i] = buf;
            mnOverlaySetText(n, std::size_t(i), buf);
        }
        pose(n, anim);
    };
    switch (m.subCommand) {
    case 0x6002001:
        if (m.shown)
            pose(node(0), 5);
        break;
    case 0x6002002:
        if (m.shown)
            lineUp(0, node(3), 13);
        break;
    case 0x6002003:
        if (m.shown)
            lineUp(1, node(7), 7);
        break;
    case 0x6002004:
        pose(node(11), m.shown ? 9 : 10);
        break;
    default:
        pose(node(0), 6, false);
        pose(node(3), 14, false);
        pose(node(7), 8, false);
        pose(node(11), 10);
        break;
    }
}

// ------------------------------------------------------------------ caption box

mnCaptionBox* mnCaptionBoxCreate(std::uint8_t kind)
{
    auto* b = new (std::nothrow) mnCaptionBox();
    if (b != nullptr)
        b->kind = kind;
    return b;
}

mnCaptionBox* mnCaptionBoxCreateDefault() { return mnCaptionBoxCreate(16); }

void mnCaptionBoxSetText(mnCaptionBox* box, const char* text, std::uint8_t colourKind)
{
    static constexpr std::int32_t kColours[4] = {0, 1, 2, 0};
    if (box == nullptr)
        return;
    box->text = text != nullptr ? text : "";
    if (colourKind != 3)
        box->colourIndex = kColours[colourKind & 3];
}

void mnCaptionBoxDelete(mnCaptionBox* box) { delete box; }
