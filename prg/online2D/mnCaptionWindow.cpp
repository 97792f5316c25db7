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
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/mn/mnDs.h"
#include "prg/mn/mnNode.h"
#include "zq/zqGpuDevice.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/transManager.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/online2D/mnHudMatch.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/datman/lcInfo/datmanStadium.h"
#include "prg/datman/option/datmanEnvData.h"

namespace {

// "game_01": caption board, goal caption, cards, lists, boards, ..., the
// replay banner (29), a second banner (31) and the team header (28).
constexpr std::uint16_t kCaptionIds[11] = {1, 6, 9, 12, 18, 21, 24, 27, 29, 31, 28};
// Node roles: the board (1), the goal caption (6), the player caption (9),
// the left and right substitution lists (12, 21), the counters (18), the
// goal list caption (24), the team caption (27), the banners and header.
constexpr std::uint16_t kBoard = 1, kGoal = 6, kPlayer = 9, kLists[2] = {12, 21}, kCounters = 18, kGoalList = 24,
                        kReplayBanner = 29, kSecondBanner = 31, kHeader = 28;
constexpr std::uint16_t kInfoIds[12] = {2, 5, 7, 9, 12, 15, 18, 21, 24, 26, 29, 32};
constexpr std::uint16_t kEnterIds[4] = {0, 3, 7, 11};

// A squad index past the roster, or a side without a record, gives shirt 0 instead of an
// out-of-range read, which matters because some callers pass a raw message byte.
std::uint8_t shirtOf(int side, std::uint32_t squad)
{
    const datmanSideRecord* r = datmanSideRecordOf(side);
    return (r != nullptr && squad < std::uint32_t(kDatmanRosterSlots)) ? r->players[squad].personal[kDatmanPersShirt] : 0;
}

// Joins the shirt number and the name, as in "10 Name". snprintf stops at 95 bytes plus the
// terminator, so a long name is cut rather than overrunning the buffer.
std::string playerLine(int side, std::uint32_t squad)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d %s", int(shirtOf(side, squad)), mnGameTexMemberName(side, squad).c_str());
    return buf;
}

}  // namespace

// Turns a minute counted within its period into a match minute: period 1, minute 12 gives 45 + 12
// = 57, and period 3, minute 4 gives 109. The mask keeps the index inside the table, so period 4
// is treated as 0.
std::int32_t mnCaptionGoalMinute(std::uint8_t period, std::int32_t minute)
{
    static constexpr std::int32_t kAdd[4] = {0, 45, 90, 105};
    return minute + kAdd[period & 3];
}

// The digit poses run from 64 for 0 to 73 for 9, and the result says how many digits to draw. 47
// gives poses 68 and 71 and answers 2; 7 gives pose 71 and answers 1, with the unused second entry
// set to 0.
std::uint32_t mnCaptionCounterPoses(std::uint32_t value, std::uint32_t poses[2])
{
    // With two digits at most, values from 100 up are held at 99: both poses become 64 + 9 = 73.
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

// Brings the board to its starting poses, hides the banners and the header, and fills the header
// with both teams' emblems and names here, so that the replay and menu messages later only have to
// show or hide it.
void mnCaptionWindow::setUp()
{
    for (std::uint32_t p : {50u, 52u, 20u, 44u, 46u})
        poseFixed(node(kBoard), p);
    show(node(kReplayBanner), false);
    show(node(kSecondBanner), false);
    show(node(kHeader), false);
    mnOverlaySetEmblems(node(kHeader), mnGameTexTeamId(0), mnGameTexTeamId(1));
    for (int s = 0; s < 2; ++s) {
        const std::uint8_t* rec = datmanTeamRecordAt(mnGameTexTeamId(s));
        if (rec != nullptr) {
            // The record is read as text from its first byte. strnlen bounds the name at 70 bytes,
            // so one that fills the field without a terminator does not run into the bytes behind
            // it.
            const std::string name(reinterpret_cast<const char*>(rec), strnlen(reinterpret_cast<const char*>(rec), 70));
            mnOverlaySetText(node(kHeader), std::size_t(s), name.c_str());
        }
    }
}

// Each counter uses two neighbouring children of the counter node: 0 and 1 for the first counter,
// 2 and 3 for the second. With counters 7 and 12, child 0 takes pose 71, child 1 is hidden, and
// children 2 and 3 take poses 65 and 66.
void mnCaptionWindow::drawCounters()
{
    for (int i = 0; i < 2; ++i) {
        const std::uint32_t n = mnCaptionCounterPoses(counters[i], counterPoses[i]);
        mnNode* c = node(kCounters);
        for (std::uint32_t k = 0; k < 2; ++k) {
            // A missing counter node or a layout with fewer than four children yields null here,
            // and that digit is skipped.
            mnNode* d = c != nullptr && std::size_t(i * 2 + k) < c->childNodes.size() ? c->childNodes[std::size_t(i * 2 + k)] : nullptr;
            if (d == nullptr)
                continue;
            // Visibility is set on each draw, so the second digit comes back when a counter grows
            // from 9 to 10.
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
    // The high bit marks a goal without a scorer to name: the caption is hidden and its texts stay
    // as they were.
    if (scorer & 0x80) {
        show(n, false);
        return;
    }
    const std::uint8_t p = mnNoteByte(m, 20);
    const int side = mnNoteByte(m, 24) & 1;
    // Periods 0 and 1 share pose 55; later periods take 56.
    pose(n, p < 2 ? 55 : 56);
    scorerLine = playerLine(side, scorer);
    mnOverlaySetText(n, 0, scorerLine.c_str());
    const std::uint8_t assist = mnNoteByte(m, 28);
    if ((assist & 0x80) == 0) {
        assistLine = playerLine(side, assist);
        mnOverlaySetText(n, 1, assistLine.c_str());
        pose(n, 61);
    } else {
        // The text row is emptied as well, since the node would otherwise keep the assist of an
        // earlier goal.
        assistLine.clear();
        mnOverlaySetText(n, 1, "");
        pose(n, 60);
    }
    // Byte 22 counts within the period in byte 20, so it has to be converted: period 1 with minute
    // 12 is shown as "57".
    minuteText = std::to_string(mnCaptionGoalMinute(p, mnNoteByte(m, 22)));
    mnOverlaySetText(n, 2, minuteText.c_str());
    show(n, true);
}

void mnCaptionWindow::substitutions(const gameEventNotify& m)
{
    // Two 61-byte side blocks from +58: the two change counts, seven
    // 8-byte slots (out, in, ...) and the announced count at block byte 58.
    for (int screen = 0; screen < 2; ++screen) {
        // The lists belong to the halves of the screen, not to the sides, and the sides swap
        // halves in odd periods. In period 1 screen 0, the left list, therefore shows side 1.
        const int side = (period & 1) ^ screen;
        // Side 0 starts at byte 58 and side 1 at 58 + 61 = 119.
        const std::uint32_t block = 58 + 61 * std::uint32_t(side);
        const std::uint32_t changes = std::uint32_t(mnNoteByte(m, block)) + mnNoteByte(m, block + 1);
        // All changes of this side have been announced already, so its list keeps its texts and
        // pose.
        if (mnNoteByte(m, block + 58) >= changes)
            continue;
        // The cap matches the seven slots of a block: the last one starts at block byte 2 + 8 * 6
        // = 50, before the announced count at 58. It also keeps the row index within the 14 rows.
        const std::uint32_t n = std::min<std::uint32_t>(changes, 7);
        mnNode* list = node(kLists[screen]);
        mnOverlaySetEmblems(list, mnGameTexTeamId(side));
        // The pose depends on the number of changes: 5 to 11 on the left and 12 to 18 on the
        // right. Three changes give 7 and 14. The two ranges touch, so a larger cap would make the
        // left list reach into the right one's poses.
        pose(list, (screen == 0 ? 4 : 11) + n);
        for (auto& row : subRows[screen])
            row.clear();
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint8_t out = mnNoteByte(m, block + 2 + 8 * i), in = mnNoteByte(m, block + 3 + 8 * i);
            subRows[screen][i] = mnGameTexMemberName(side, out & 31);
            // Players going out fill the rows from 0 upwards and those coming in from 13
            // downwards, so a pair sits at mirrored rows. With three changes, rows 0 to 2 and 13
            // to 11 are used and the rows between them stay empty.
            subRows[screen][13 - i] = mnGameTexMemberName(side, in & 31);
        }
        // Every row, so that a shorter list leaves none of a longer one.
        for (std::size_t r = 0; r < 14; ++r)
            mnOverlaySetText(list, r, subRows[screen][r].c_str());
        pose(list, screen == 0 ? 49 : 51);
    }
    poseFixed(node(kBoard), 58);
}

void mnCaptionWindow::playerCaption(const gameEventNotify& m)
{
    mnNode* n = node(kPlayer);
    const int side = mnNoteByte(m, 28) & 1;
    // The mask limits the squad index to 0..31, whatever the byte holds.
    const std::uint8_t squad = mnNoteByte(m, 32) & 31;
    mnOverlaySetEmblems(n, mnGameTexTeamId(side));
    playerLines[0] = playerLine(side, squad);
    mnOverlaySetText(n, 0, playerLines[0].c_str());
    const std::uint8_t second = mnNoteByte(m, 59);
    // Zero means there is no second text. The old one is cleared, and the pose switches between 42
    // with the text and 41 without it.
    if (second != 0) {
        playerLines[1] = std::to_string(second);
        mnOverlaySetText(n, 1, playerLines[1].c_str());
        pose(n, 42);
    } else {
        playerLines[1].clear();
        mnOverlaySetText(n, 1, "");
        pose(n, 41);
    }
    const std::uint8_t st = mnNoteByte(m, 57);
    // States 1 to 3 map to poses 35 to 37; 0 and unexpected values fall back to the neutral pose
    // 34. Kind 21 uses the same base of 34 for the states kept from card messages.
    pose(n, st >= 1 && st <= 3 ? 34u + st : 34u);
    const std::uint8_t card = mnNoteByte(m, 58);
    // Card 1 gives pose 39 and card 2 gives 40; other values give 38, which replaces the card pose
    // of the previous caption.
    pose(n, card == 1 ? 39 : card == 2 ? 40 : 38);
}

void mnCaptionWindow::goalListCaption(const gameEventNotify& m)
{
    mnNode* n = node(kGoalList);
    const int side = mnNoteByte(m, 28) & 1;
    const std::uint32_t lines = mnNoteByte(m, 44) == 2 ? 2 : 4;
    mnOverlaySetEmblems(n, mnGameTexTeamId(side));
    for (std::uint32_t i = 0; i < 4; ++i) {
        goalLines[i].clear();
        // The goals are stored newest first, so the caption lists the latest ones. Rows past the
        // two or four wanted lines, or past the goals scored, are written as empty text to remove
        // what an earlier caption left there.
        if (i < lines && i < goalCount[side]) {
            const Goal& g = goals[side][i];
            char buf[96];
            std::snprintf(buf, sizeof buf, "%d %s", int(g.minute), mnGameTexMemberName(side, g.squad & 31).c_str());
            goalLines[i] = buf;
        }
        mnOverlaySetText(n, i, goalLines[i].c_str());
    }
    pose(n, lines == 2 ? 47 : 48);
    pose(node(kBoard), 19);
}

// Match notifications are handled first and return; the second switch serves the replay and menu
// messages. Some kinds only store state that others read: kind 13 sets the period that kinds 14
// and 20 use, kinds 5 and 6 fill the goal lists shown by kind 26, and kinds 2 and 3 set the card
// states shown by kind 21.
void mnCaptionWindow::onMessage(sysActorMessage* msg)
{
    mnNode* board = node(kBoard);
    if (msg->code == gameMsg::kNotify) {
        // The code decides the message's real type, so this cast is valid only after the check
        // above.
        const auto& m = *static_cast<gameEventNotify*>(msg);
        const int side = mnNoteByte(m, 24) & 1;
        switch (m.kind) {
        case 2:
        case 3: {
            // Cards: kind 2 reads its flags one byte later than kind 3.
            const std::uint32_t f = m.kind == 2 ? 30 : 29;
            const std::uint8_t slot = mnNoteByte(m, 28);
            if (slot < 32) {
                // The flags are tested in order and the first one set wins; when none is set, the
                // player's earlier state stays. Kind 3 reads bytes 29 to 31 and kind 2 reads 30 to
                // 32.
                if (mnNoteByte(m, f))
                    status[side][slot] = 1;
                else if (mnNoteByte(m, f + 1)) {
                    status[side][slot] = 2;
                    finalCard = 1;
                } else if (mnNoteByte(m, f + 2))
                    status[side][slot] = 3;
            }
            // Kind 2 names a second player, in byte 29, on the opposite side. Kind 3 applies its
            // second group of flags to the same player as the first.
            const std::uint8_t slot2 = m.kind == 2 ? mnNoteByte(m, 29) : slot;
            const int side2 = m.kind == 2 ? side ^ 1 : side;
            const std::uint32_t f2 = m.kind == 2 ? 34 : 32;
            // Same bound as for the first slot: an index of 32 or more names no player and changes
            // nothing.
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
            // Moves entries 0 to 3 up by one to free the front for the new goal; the fifth and
            // oldest entry drops out. The ranges overlap towards the end of the array, which is
            // why the copy has to run backwards.
            std::copy_backward(goals[s], goals[s] + 4, goals[s] + 5);
            // The clock is split at bit 7: a value of 140 is stored as minute 12 and 1 in the
            // field after it. An assist is stored only for kind 6.
            goals[s][0] = {g.scorer, std::uint8_t(g.clock & 0x7F), std::uint8_t(g.clock >> 7),
                           std::uint8_t(m.kind == 6 ? g.assist : 0)};
            // The count stops at the five entries the list can hold. The sum is an int, so it
            // cannot wrap before it is capped.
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
            // Play mode 4 is tested first, so there the opening poses 23 and 57 are not used, even
            // in period 0.
            if (sub == 0 && mnHudMatchPlayMode() == 4) {
                poseFixed(board, 58);
            } else if (sub == 0 && period == 0) {
                pose(board, 23);
                pose(board, 57);
            } else if (sub == 2) {
                drawCounters();
                pose(board, 24);
                pose(board, 57);
            }
            break;
        }
        case 20:
            // Once the final board is up, substitution messages are ignored, both those that show
            // the lists and those that take them off.
            if (finalBoard)
                break;
            if (mnNoteByte(m, 20) != 0) {
                substitutions(m);
            } else {
                poseOff(board, 50);
                poseOff(board, 52);
            }
            break;
        case 21:
            if (mnNoteByte(m, 20) == 0) {
                poseOff(node(kPlayer), 44);
                poseOff(node(kPlayer), 46);
            } else {
                const int s = mnNoteByte(m, 21) & 1;
                const std::uint8_t idx = mnNoteByte(m, 22);
                mnOverlaySetText(node(kPlayer), 0, playerLine(s, idx).c_str());
                // The index comes straight from the message, so it is checked before the state
                // table is read. State 2 gives pose 36, and an index past the table gives the
                // neutral 34.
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
                // Code 19 leaves pose 58 on the board while the other two poses are taken off.
                if (mnNoteByte(m, 20) != 19)
                    poseOff(board, 58);
            }
            break;
        case 26: {
            // Byte 24 is the on/off switch and is looked at before the caption code: at 0 the
            // board poses go off, whichever caption the message names.
            if (mnNoteByte(m, 24) == 0) {
                for (std::uint32_t p : {33u, 20u, 58u})
                    poseOff(board, p);
                break;
            }
            switch (mnNoteByte(m, 20)) {
            case 1: case 3: case 4: case 5:
                playerCaption(m);
                pose(node(kPlayer), 32);
                break;
            case 2:
                drawCounters();
                pose(board, 24);
                pose(board, 57);
                break;
            case 6:
                goalListCaption(m);
                break;
            case 7:
                // Draws the same counters as code 2, but also latches the flag that makes later
                // messages of kind 20 have no effect.
                finalBoard = 1;
                drawCounters();
                pose(board, 24);
                pose(board, 57);
                break;
            default:
                break;
            }
            break;
        }
        default:
            break;
        }
        return;
    }
    switch (msg->code) {
    case 0x300001D:
        // The replay start's first data byte travels as the message's value.
        pose(board, 21);
        show(node(kReplayBanner), true);
        if ((msg->param & 0xFF) != 0)
            show(node(kHeader), true);
        break;
    case 0x300001E:
        show(node(kReplayBanner), false);
        show(node(kHeader), false);
        break;
    case 0x3000020:
        menuOpen = 1;
        show(node(kReplayBanner), true);
        show(node(kHeader), true);
        // The second banner is shown only while the menu is open, and only if its flag is set;
        // closing the menu hides it without changing that flag.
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
    case 0x3000031: {
        const auto& r = *static_cast<mnReplayStatusMsg*>(msg);
        if (r.shown == 0) {
            show(node(kReplayBanner), false);
            show(node(kHeader), false);
        } else {
            show(node(kReplayBanner), true);
            // The header belongs to the open menu. Without it, a replay status shows the banner
            // alone and leaves the header as it is.
            if (menuOpen)
                show(node(kHeader), true);
        }
        break;
    }
    default:
        break;
    }
}

// ------------------------------------------------------------------ information board

namespace {

// "game_02" node roles: the two side badges (2, 5), the number banner (7),
// the restart banner (9) and its second banner (12), the two name nodes
// (15, 18), the two line nodes (21, 24), the left and right team name nodes
// (26, 29) and the display scene's panel (32).
constexpr std::uint16_t kBadge[2] = {2, 5}, kNumber = 7, kRestart = 9, kRestart2 = 12, kNames[2] = {15, 18},
                        kLines[2] = {21, 24}, kTeamNames[2] = {26, 29}, kScenePanel = 32;
// Creating, finding, binding and destroying the scene all go through this id, so they must keep
// using the same value.
constexpr std::int32_t kInfoScene = 513;
// The match's view, whose world (the pitch, the players) the board's scene
// draws through its own camera.
constexpr std::int32_t kMatchScene = 1;
// The scene's picture as a texture: its copy layer, refreshed every frame.
constexpr std::uint32_t kPictureLayer = 256;
constexpr std::int32_t kOwnTargetType = 3;
// The ids do not rise evenly: entries 4 and 5 are 0x67000B and 0x67000C, while 6 and 7 go back to
// 0x670009 and 0x67000A. The text therefore has to be looked up and cannot be computed from the
// index.
constexpr std::uint32_t kLineTexts[8] = {0x670005, 0x670006, 0x670007, 0x670008,
                                         0x67000B, 0x67000C, 0x670009, 0x67000A};

std::uint8_t infoOption(std::uint32_t at) { return mnOverlayOption(at); }

// A text with one "%s %s"-like pair of strings substituted in order; other
// conversions are shown as they stand.
std::string formatTwo(const char* format, const char* a, const char* b)
{
    std::string out;
    const char* args[2] = {a, b};
    int used = 0;
    for (const char* p = format != nullptr ? format : ""; *p != 0; ++p) {
        // Reading p[1] stays in bounds, because at the last character it is the terminator. With
        // "A" and "B", the format "%s - %s %d" becomes "A - B %d"; a third "%s" would also be
        // copied as it stands. Both arguments must be non-null, as they are appended directly.
        if (p[0] == '%' && p[1] == 's' && used < 2) {
            out += args[used++];
            ++p;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

}  // namespace

mnInfoWindow::mnInfoWindow() : mnOverlayWindow("game_02") { nodeIds.assign(std::begin(kInfoIds), std::end(kInfoIds)); }

mnInfoWindow* mnInfoWindowCreate()
{
    auto* w = new mnInfoWindow();
    w->useLayoutPackage(sysFileIdMenuGameLayouts);
    return w;
}

void mnInfoWindow::setUp()
{
    // Everything starts hidden, and the messages show each node when it is needed. The starting
    // poses below are applied to the hidden nodes.
    for (mnNode* n : nodes)
        show(n, false);
    poseFixed(node(kNumber), 37);
    poseFixed(node(kBadge[0]), 44);
    poseFixed(node(kBadge[1]), 46);
    poseFixed(node(kNumber), 30);
    poseFixed(node(kRestart), 3);
    poseFixed(node(kRestart2), 3);
    poseFixed(node(kRestart2), 32);
    // The board's display scene: a render target of a quarter of the back
    // buffer, without a camera of its own. Made here, it draws to that
    // target the match's world as its camera sees it (the demo window's
    // close-up and bench shots), and copies its picture for the panel.
    if (dsSceneManager* m = dsSceneManagerGet()) {
        // A scene that already exists under this id is used but not owned. Only one created here
        // gets the type, source and picture layer below, and only that one is destroyed in
        // release().
        dsScene* scene = m->find(kInfoScene);
        if (scene == nullptr && (scene = m->createScene(kInfoScene, 6)) != nullptr)
            ownScene = 1;
        if (scene != nullptr) {
            // A quarter of 1280 by 720 is 320 by 180. The lower limit of 1 keeps the target from
            // getting a zero size when the back buffer is under four pixels or reports no size.
            scene->setRenderTarget(std::max(1u, zqGpuBackBufferWidth() / 4), std::max(1u, zqGpuBackBufferHeight() / 4));
            // The scene has no camera of its own, so an earlier one is removed even when the scene
            // was found rather than created.
            scene->setCamera(nullptr, false);
            if (ownScene) {
                scene->type = kOwnTargetType;
                if (m->find(kMatchScene) != nullptr)
                    scene->setSource(kMatchScene);
                scene->addLayers(kPictureLayer);
            }
            target = mnRenderTargetBind(kInfoScene);
            // The second transition row (the demo window's cuts between
            // its shots) plays in this scene, not over the whole screen.
            if (ownScene && transAttachScene(1))
                ownRow = 1;
        }
    }
}

void mnInfoWindow::update()
{
    // The base update runs first; the panel work after it is skipped while the window is inactive
    // or has no panel node.
    mnOverlayWindow::update();
    mnNode* panel = active ? node(kScenePanel) : nullptr;
    if (panel == nullptr)
        return;
    // The scene is looked up again on each update instead of keeping a pointer, so a scene that
    // has gone away simply switches the panel off.
    dsScene* scene = target != nullptr ? dsSceneFind(kInfoScene) : nullptr;
    const void* source = scene != nullptr ? scene->findLayer(kPictureLayer) : nullptr;
    const bool shown = scene != nullptr && scene->enabled != 0 && source != nullptr;
    // The texture is fetched again only when there is none yet or when the layer behind it is a
    // different object; otherwise the one already held is reused.
    if (shown && (picture == nullptr || source != pictureSource)) {
        // A new picture (the targets were made again): a texture over it.
        picture = mnRenderTargetTexture(target);
        // The layer is remembered only if the texture was made, so that a failure leads to another
        // try on the next update.
        pictureSource = picture != nullptr ? source : nullptr;
    }
    const bool on = shown && picture != nullptr;
    // Pose 0 is set only on the change from hidden to shown; setting it on each update would keep
    // putting the panel back to that pose.
    if (on && panel->visible == 0)
        poseFixed(panel, 0);
    // Without a picture the override is removed and the panel is hidden, so it never goes on using
    // a texture whose scene is no longer shown.
    panel->setTextureOverride(on ? picture : nullptr);
    show(panel, on);
}

// Takes things down in the reverse order of use: the panel drops the texture, then the target
// handle goes, then the transition row leaves the scene, and last the scene itself. Each pointer
// and flag is cleared on the way, so a second call finds nothing to release.
void mnInfoWindow::release()
{
    // The handle releases the panel's texture with it.
    if (mnNode* panel = node(kScenePanel))
        panel->setTextureOverride(nullptr);
    picture = nullptr;
    pictureSource = nullptr;
    if (target != nullptr)
        mnRenderTargetDelete(target);
    target = nullptr;
    if (ownRow) {
        // The scene takes the row's hook with it: the row lets go first.
        transStopCurrent(1);
        transDetachScene(1);
    }
    ownRow = 0;
    // A scene that was found in setUp() belongs to someone else and stays alive.
    if (ownScene)
        if (dsSceneManager* m = dsSceneManagerGet())
            m->destroyScene(kInfoScene);
    ownScene = 0;
}

// Notifications carry the match events; the codes after them come with packed values or steer all
// nodes at once. The parity from kind 13 decides which team's data goes to which half in kind 20,
// and hideFlag from kind 27 decides whether kind 25 hides the number and line nodes.
void mnInfoWindow::onMessage(sysActorMessage* msg)
{
    if (msg->code == gameMsg::kNotify) {
        const auto& m = *static_cast<gameEventNotify*>(msg);
        switch (m.kind) {
        case 12:
            // The banner in state 3 is hidden outright, before the poses that are taken off in
            // every state.
            if (bannerState == 3 && node(kRestart) != nullptr && node(kRestart)->visible)
                show(node(kRestart), false);
            poseOff(node(kNumber), 30);
            poseOff(node(kRestart), 3);
            poseOff(node(kRestart2), 3);
            poseOff(node(kNumber), 38);
            break;
        case 13:
            parity = mnNoteByte(m, 20) & 1;
            break;
        case 17: {
            mnNode* r = node(kRestart);
            mnNode* r2 = node(kRestart2);
            const std::uint8_t sub = mnNoteByte(m, 20), second = mnNoteByte(m, 21);
            // Kept for kind 12, which treats state 3 differently when the banner is cleared.
            bannerState = sub;
            show(r, true);
            switch (sub) {
            case 1: case 2: case 4:
                // The pose is 4 plus the state: 5, 6 and 8 here, and 7 for state 3 below. State 3
                // stands apart because it ignores the second byte and so never shows the second
                // banner.
                pose(r, sub == 1 ? 5 : sub == 2 ? 6 : 8);
                pose(r, 35);
                if (second) {
                    show(r2, true);
                    pose(r2, 31);
                }
                break;
            case 3:
                pose(r, 7);
                pose(r, 35);
                break;
            case 5:
                poseFixed(r, 36);
                poseFixed(r2, 32);
                break;
            case 255:
                pose(r, 36);
                if (second) {
                    show(r2, true);
                    pose(r2, 32);
                }
                break;
            default:
                break;
            }
            break;
        }
        case 18:
            pose(node(kRestart), 9 + mnNoteByte(m, 20));
            pose(node(kRestart), 33);
            break;
        case 20:
            // Zero brings the two line nodes back. Any other value fills in the names and line
            // poses, then hides the line nodes again, so the poses are already in place when they
            // are next shown.
            if (mnNoteByte(m, 20) == 0) {
                show(node(kLines[0]), true);
                show(node(kLines[1]), true);
                break;
            }
            for (int screen = 0; screen < 2; ++screen) {
                // The two 16-byte names lie at bytes 22 and 38, followed by their 16-bit numbers
                // at 54 and 56. When parity is 1 the left half takes the second name and number,
                // and the right half the first.
                const std::uint32_t at = ((parity ^ std::uint32_t(screen)) & 1) ? 38 : 22;
                nameTexts[screen] = mnNoteText(m, at, 16);
                mnNode* n = node(kTeamNames[screen]);
                // An empty name leaves the node alone: it keeps its visibility, text and pose.
                if (!nameTexts[screen].empty()) {
                    show(n, true);
                    mnOverlaySetText(n, 0, nameTexts[screen].c_str());
                    pose(n, screen == 0 ? 39 : 41);
                }
                const std::uint16_t v = mnNoteU16(m, ((parity ^ std::uint32_t(screen)) & 1) ? 56 : 54);
                const std::uint8_t radar = infoOption(kMnOptRadarType);
                const bool plain = infoOption(kMnOptView) < 9 && (radar == 0 || radar == 2);
                // The plain view uses poses 19 and 20, the others 21 and 22; the higher of each
                // pair is for a non-zero number. The right half adds 4, so a number of 3 on the
                // right in a view that is not plain gives 22 + 4 = 26.
                std::uint32_t anim = plain ? (v == 0 ? 19 : 20) : (v == 0 ? 21 : 22);
                if (screen == 1)
                    anim += 4;
                pose(node(kLines[screen]), anim);
            }
            show(node(kLines[0]), false);
            show(node(kLines[1]), false);
            break;
        case 25:
            if (mnNoteByte(m, 24) == 0 && hideFlag) {
                show(node(kNumber), false);
                show(node(kLines[0]), false);
                show(node(kLines[1]), false);
            }
            break;
        case 27: {
            mnNode* num = node(kNumber);
            // Only when both bytes are zero is the number shown; otherwise its pose is taken off
            // and the restart banners are cleared below.
            if (mnNoteByte(m, 22) == 0 && mnNoteByte(m, 23) == 0) {
                // The byte is signed: 0xFF is shown as -1, not 255.
                const std::int32_t value = std::int8_t(mnNoteByte(m, 21));
                bannerText = mnFormatInt(mnStrGet(0x000A0096), value);
                mnOverlaySetText(num, 0, bannerText.c_str());
                show(num, true);
                if (value > 0)
                    pose(num, 29);
                const game::Manager* mgr = game::Manager::current();
                if (mgr != nullptr) {
                    const std::uint32_t a = mnNoteU32(m, 32), b = mnNoteU32(m, 28);
                    // The masks keep both indices within the eight texts. The number at byte 32
                    // supplies the first text and the one at byte 28 the second.
                    lineText = formatTwo(mnStrGet(0x000B004A), mnStrGet(kLineTexts[a & 7]), mnStrGet(kLineTexts[b & 7]));
                    // This local hides the member of the same name, which holds the render target.
                    mnNode* target = node(kNames[mnNoteByte(m, 20) == 0 ? 0 : 1]);
                    mnOverlaySetText(target, 0, lineText.c_str());
                    show(target, true);
                    pose(target, 0);
                    hideFlag = 1;
                    // Leaves the whole case with hideFlag set, so the clean-up below is reached
                    // only when no line text was shown.
                    break;
                }
            } else {
                poseOff(num, 30);
            }
            poseOff(node(kRestart), 3);
            poseOff(node(kRestart2), 3);
            hideFlag = 0;
            break;
        }
        default:
            break;
        }
        return;
    }
    switch (msg->code) {
    case 0x3000033:
    case 0x3000037:
    case 0x3000039: {
        // These carry their bytes from +12 in the message's value word:
        // byte 0 the side or value, byte 1 the flag, bytes 2-3 the number.
        const std::uint32_t v = std::uint32_t(msg->param);
        // For example, 0x00050101 splits into side 1, flag 1 and number 5, which shows the text
        // "5" on badge 1 with pose 49. The number is read as signed 16 bits, so 0xFFFF in the
        // upper half means -1.
        const std::uint8_t b0 = std::uint8_t(v), b1 = std::uint8_t(v >> 8);
        const std::int32_t number = std::int16_t(v >> 16);
        if (msg->code == 0x3000033) {
            const int side = b0 & 1;
            mnNode* badge = node(kBadge[side]);
            if (b1) {
                show(badge, true);
                pose(badge, side == 0 ? 43 : 45, false);
                badgeTexts[side] = std::to_string(number);
                mnOverlaySetText(badge, 0, badgeTexts[side].c_str());
                // A zero has its own pose on each side: 48 instead of 47 for side 0, and 50
                // instead of 49 for side 1.
                pose(badge, side == 0 ? (number == 0 ? 48 : 47) : (number == 0 ? 50 : 49));
                badgeShown[side] = 1;
            } else {
                poseOff(badge, side == 0 ? 44 : 46);
                badgeShown[side] = 0;
            }
        } else if (msg->code == 0x3000037) {
            mnNode* num = node(kNumber);
            if (b0 == 0) {
                poseOff(num, 38);
            } else {
                show(num, true);
                // Only the low byte of the number counts here: zero selects pose 28 and anything
                // else 27, before pose 37 follows.
                pose(num, (number & 0xFF) == 0 ? 28 : 27);
                pose(num, 37);
            }
        } else {
            const std::int32_t value = std::int8_t(b0);
            mnNode* num = node(kNumber);
            pose(num, value >= 1 ? 29 : 30, false);
            if (value != lastNumber) {
                lastNumber = value;
                bannerText = mnFormatInt(mnStrGet(0x000A0096), value);
                mnOverlaySetText(num, 0, bannerText.c_str());
            }
            show(num, true);
        }
        break;
    }
    case 0x400001C:
        poseOff(node(kNumber), 30);
        poseOff(node(kRestart), 3);
        poseOff(node(kRestart2), 3);
        break;
    case 0x300001D:
        for (mnNode* n : nodes)
            show(n, false);
        break;
    case 0x300001E:
        for (mnNode* n : nodes)
            show(n, true);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ entrance board

namespace {

// Indexed by language. Each entry of the second table is the id right after its partner here, and
// entries 6 to 8 repeat entry 0.
constexpr std::uint32_t kCommentaryFirst[10] = {0x360016, 0x360018, 0x36001A, 0x36001C, 0x36001E,
                                                0x360014, 0x360016, 0x360016, 0x360016, 0x360067};
constexpr std::uint32_t kCommentarySecond[10] = {0x360017, 0x360019, 0x36001B, 0x36001D, 0x36001F,
                                                 0x360015, 0x360017, 0x360017, 0x360017, 0x360068};
// The sound page's first option byte: the commentary is on.
constexpr std::uint32_t kCommentaryOption = kMnOptSoundSwitch;

// Gives an empty string when the team has no record, so callers can use the result without a
// check.
std::string teamName(int side)
{
    const std::uint8_t* rec = datmanTeamRecordAt(mnGameTexTeamId(side));
    return rec != nullptr ? std::string(reinterpret_cast<const char*>(rec), strnlen(reinterpret_cast<const char*>(rec), 70))
                          : std::string();
}

}  // namespace

std::uint32_t mnEntranceCommentaryText(std::uint32_t languageIndex, int line)
{
    if (languageIndex >= 10)
        languageIndex = 0;
    return line == 0 ? kCommentaryFirst[languageIndex] : kCommentarySecond[languageIndex];
}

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
    // Listed in the order of the node ids 0, 3, 7 and 11. These are the same poses that the
    // closing branch of onMessage() uses, so the boards start out in their closed state.
    const std::uint32_t fixed[4] = {6, 14, 8, 10};
    for (std::size_t i = 0; i < 4 && i < nodes.size(); ++i)
        poseFixed(nodes[i], fixed[i]);
}

void mnEntranceWindow::onMessage(sysActorMessage* msg)
{
    if (msg->code != 0x6005005)
        return;
    const auto& m = *static_cast<mnDemoWindowMsg*>(msg);
    // Fills a line-up board: text 0 is the team name and texts 1 to 11 are the first eleven squad
    // entries. The kept lines are shared by both teams, so they hold the team shown last.
    const auto lineUp = [&](int team, mnNode* n, std::uint32_t anim) {
        const datmanSideRecord* r = datmanSideRecordOf(team);
        mnOverlaySetEmblems(n, mnGameTexTeamId(team));
        mnOverlaySetText(n, 0, teamName(team).c_str());
        for (int i = 0; i < 11; ++i) {
            char buf[96];
            // Without a side record the names are still listed, each with shirt number 0.
            const std::uint8_t shirt = r != nullptr ? r->players[i].personal[kDatmanPersShirt] : 0;
            std::snprintf(buf, sizeof buf, "%d %s", int(shirt), mnGameTexMemberName(team, std::uint32_t(i)).c_str());
            lines[i] = buf;
            mnOverlaySetText(n, std::size_t(i) + 1, buf);
        }
        pose(n, anim);
    };
    switch (m.subCommand) {
    case 0x6002001:
        if (m.shown) {
            const std::uint8_t* cond = datmanConditionBlock();
            matchUp[0] = mnStrGet(0x00360000);
            matchUp[1] = teamName(0);
            matchUp[2] = teamName(1);
            // With no condition block the stadium falls back to number 0.
            matchUp[3] = datmanStadiumName(cond != nullptr ? cond[kDatmanCondStadium] : 0);
            for (std::size_t i = 0; i < 4; ++i)
                mnOverlaySetText(node(0), i, matchUp[i].c_str());
            mnOverlaySetEmblems(node(0), mnGameTexTeamId(0), mnGameTexTeamId(1));
            pose(node(0), 5);
        }
        break;
    case 0x6002002:
        if (m.shown)
            lineUp(0, node(3), 13);
        break;
    case 0x6002003:
        if (m.shown)
            lineUp(1, node(7), 7);
        break;
    case 0x6002004: {
        // With the commentary switched off, this board ignores both its show and its hide message.
        if (mnOverlayOption(kCommentaryOption) == 0)
            break;
        if (m.shown) {
            const std::uint32_t language = sysFileLanguageIndex(sysFileKindRs);
            commentary[0] = mnStrGet(mnEntranceCommentaryText(language, 0));
            commentary[1] = mnStrGet(mnEntranceCommentaryText(language, 1));
            commentary[2] = mnStrGet(0x0036005E);
            for (std::size_t i = 0; i < 3; ++i)
                mnOverlaySetText(node(11), i, commentary[i].c_str());
            pose(node(11), 9);
        } else {
            pose(node(11), 10);
        }
        break;
    }
    default:
        // Any other sub-command closes all four boards. The two team boards and the match-up have
        // no hide step of their own, since a message with shown at 0 does nothing for them.
        pose(node(0), 6, false);
        pose(node(3), 14, false);
        pose(node(7), 8, false);
        pose(node(11), 10);
        break;
    }
}

// ------------------------------------------------------------------ caption box

mnCaptionBox::mnCaptionBox()
{
    // Creation may give null. The box then still works as a holder of text and colour, and the
    // functions that use the node check for it.
    node = mnTextNodeCreateNoId(nullptr);
    if (node != nullptr) {
        node->str.setBoxWidth(width);
        node->str.setBoxHeight(height);
    }
}

// The box owns its text node; deleting a null node has no effect.
mnCaptionBox::~mnCaptionBox() { delete node; }

// Answers null when there is no memory, so callers must check the result; the set-text and delete
// functions accept a null box.
mnCaptionBox* mnCaptionBoxCreate(std::uint8_t kind)
{
    auto* b = new (std::nothrow) mnCaptionBox();
    if (b != nullptr)
        b->kind = kind;
    return b;
}

mnCaptionBox* mnCaptionBoxCreateDefault() { return mnCaptionBoxCreate(16); }

// Keeps its own copy of the text and passes it on to the node. A null text empties the box.
void mnCaptionBoxSetText(mnCaptionBox* box, const char* text, std::uint8_t colourKind)
{
    static constexpr std::int32_t kColours[4] = {0, 1, 2, 0};
    // The box's three text colours: plain, highlighted, warning.
    static constexpr std::uint8_t kRgba[3][4] = {{255, 255, 255, 255}, {255, 220, 40, 255}, {255, 80, 60, 255}};
    if (box == nullptr)
        return;
    box->text = text != nullptr ? text : "";
    // Kind 3 changes the text but keeps the current colour. Other values are masked to two bits,
    // so 4 counts as 0, and 7 reaches the last table entry, which is also colour 0.
    if (colourKind != 3)
        box->colourIndex = kColours[colourKind & 3];
    if (box->node != nullptr) {
        box->node->str.setString(box->text.c_str());
        // A negative index means no colour has been chosen, so the node keeps the one it has; it
        // also must not reach the table as an index.
        if (box->colourIndex >= 0)
            box->node->setColor(kRgba[box->colourIndex]);
    }
}

void mnCaptionBoxDelete(mnCaptionBox* box) { delete box; }
