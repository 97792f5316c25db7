// The human-control cursors: construction, the saved and packed images, the
// controller set-up, the bookkeeping and the queries, and the requests and
// restart hand-overs that move a cursor.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks cursor entries, the manager that owns them, and the match code that moves them. The
// stand-alone tests build a manager or an entry directly and compare its saved bytes, ring links
// and pad sides. The CursorMatch tests build a whole match, send the set-up message and strip the
// cursors down to one person on side 0, then change shared match state such as the ball
// controller, the restart kind and the taker records before calling the manager. person() keeps
// the ring and the sides' current cursors in step with the entries it writes, because requests
// walk that ring from the current cursor.
TEST(CursorManagerAlone, ConstructionGivesCursorZeroToControllerZero)
{
    game::CursorManager cm;
    EXPECT_EQ(cm.cursor[0].controller, 0);
    EXPECT_EQ(cm.cursor[0].side, 0);
    EXPECT_EQ(cm.cursor[0].mode, 3);
    EXPECT_EQ(cm.cursor[0].held, 1);
    EXPECT_EQ(cm.cursor[0].next, 0) << "alone on its side";
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(cm.cursor[i].controller, 255) << i;
        EXPECT_EQ(cm.cursor[i].side, 255) << i;
        EXPECT_EQ(cm.cursor[i].next, 255) << i;
        // Cursors 0 to 3 start on the pad record of their own index; 4 to 7 all start on record 0,
        // so cursor 5 gives 0 and not 5.
        EXPECT_EQ(cm.cursor[i].padRecord, i < 4 ? i : 0) << i;
    }
    // 255 means none: side 1 has no cursor, so it has no current one. The taker cursor starts at
    // the valid index 0 instead.
    EXPECT_EQ(cm.currentCursor[0], 0);
    EXPECT_EQ(cm.currentCursor[1], 255);
    EXPECT_EQ(cm.takerCursor, 0);
    EXPECT_EQ(cm.keyPad[0], 255);
    EXPECT_EQ(cm.keyPad[1], 255);
    EXPECT_TRUE(cm.isSideHuman(0));
    EXPECT_TRUE(cm.isSideComputer(1));
}

TEST(CursorManagerAlone, ManagerImageRoundTripsByteExact)
{
    game::CursorManager cm;
    cm.currentCursor[0] = 2;
    cm.currentCursor[1] = 5;
    cm.takerCursor = 7;
    for (int s = 0; s < 2; ++s)
        for (int n = 0; n < 11; ++n) {
            // The timers run from 0x10 to 0x25 and the last cursors from 0x80 to 0x95, so a
            // swapped table, side or player shows up as a wrong byte.
            cm.lockTimer[s][n] = static_cast<std::uint8_t>(0x10 + 11 * s + n);
            cm.lastCursor[s][n] = static_cast<std::uint8_t>(0x80 + 11 * s + n);
        }
    cm.switchCount[0] = 9;
    cm.switchCount[1] = 10;
    cm.keyPad[0] = 255;
    cm.keyPad[1] = 3;
    // The image order is fixed: 2 current cursors, 1 taker cursor, 22 lock timers, 2 switch
    // counts, 2 key pads, 22 last cursors, which makes 3 + 22 + 4 + 22 = 51 bytes.
    Bytes golden = {2, 5, 7};
    for (int i = 0; i < 22; ++i)
        golden.push_back(static_cast<std::uint8_t>(0x10 + i));
    for (std::uint8_t b : {9, 10, 255, 3})
        golden.push_back(b);
    for (int i = 0; i < 22; ++i)
        golden.push_back(static_cast<std::uint8_t>(0x80 + i));
    ASSERT_EQ(cm.size(), 51u);
    Bytes img(51);
    cm.save(img.data());
    EXPECT_EQ(img, golden);

    // The 0xEE filling makes any byte that packing fails to write visible. Every image byte takes
    // a slot of four, so 51 bytes become 204.
    Bytes packed(cm.packedSize(), 0xEE);
    ASSERT_EQ(packed.size(), 204u);
    cm.packBigEndian(packed.data(), img.data());
    for (std::size_t i = 0; i < 51; ++i) {
        // The value sits in the first byte of its slot and the other three are zero.
        EXPECT_EQ(packed[4 * i], golden[i]);
        EXPECT_EQ(packed[4 * i + 1] | packed[4 * i + 2] | packed[4 * i + 3], 0);
    }
    Bytes back(51);
    cm.unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(back, golden);

    game::CursorManager other;
    other.load(51, back.data());
    Bytes again(51);
    other.save(again.data());
    EXPECT_EQ(again, golden);

    // A 10-byte image changes the current cursors, the taker cursor and the
    // first seven lock timers only.
    game::CursorManager shortLoad;
    shortLoad.switchCount[0] = 4;
    shortLoad.lockTimer[0][7] = 66;
    // Bytes 0 to 2 are the current and taker cursors and bytes 3 to 9 are timers 0 to 6. Timer 7
    // would be byte 10, just past the end, so its 66 must survive, as must the switch count at
    // byte 25.
    shortLoad.load(10, golden.data());
    EXPECT_EQ(shortLoad.currentCursor[1], 5);
    EXPECT_EQ(shortLoad.takerCursor, 7);
    EXPECT_EQ(shortLoad.lockTimer[0][6], 0x16);
    EXPECT_EQ(shortLoad.lockTimer[0][7], 66);
    EXPECT_EQ(shortLoad.switchCount[0], 4);
}

TEST(CursorManagerAlone, CursorEntryImageRoundTripsByteExact)
{
    gameCursor c;
    c.mode = 2;
    c.setupByte = 0x11;
    c.squadIndexSetting = 0x12;
    c.keeperSwitch = 1;
    c.controller = 3;
    c.side = 1;
    c.keySide = 255;
    c.busyWord = 0x04030201;
    c.prevController = 0x21;
    c.prevSide = 0x22;
    c.prevHeld = 0x23;
    c.prevMode = 0x24;
    c.next = 6;
    c.firstNumber = 12;
    c.request = 2;
    c.requestTimer = 0x30;
    c.holdTimer = 0x31;
    c.held = 17;
    c.heldAtRestart = 18;
    c.wantedSquadIndex = 0x40;
    c.padRecord = 3;
    c.padExcluded = 1;
    // The busy word is stored low byte first, as 1, 2, 3, 4 at bytes 8 to 11. Bytes 6, 16 to 19,
    // 28 to 31 and 33 belong to nothing set above, and a fresh entry must save them as zero.
    const Bytes golden = {2,    0x11, 0x12, 1,    3,    1,    0,    255,  1,    2,    3,    4,
                          0x21, 0x22, 0x23, 0x24, 0,    0,    0,    0,    6,    12,   2,    0x30,
                          0x31, 17,   18,   0x40, 0,    0,    0,    0,    3,    0,    1};
    ASSERT_EQ(c.size(), 35u);
    Bytes img(35);
    c.save(img.data());
    EXPECT_EQ(img, golden);
    // The packed entry has 36 slots for 35 image bytes, so it is 144 bytes long and not 140.
    Bytes packed(144, 0xEE);
    c.packBigEndian(packed.data(), img.data());
    for (std::size_t i = 0; i < 35; ++i)
        EXPECT_EQ(packed[4 * i], golden[i]);
    // The spare last slot must be written as zeros, not left at 0xEE.
    for (std::size_t i = 140; i < 144; ++i)
        EXPECT_EQ(packed[i], 0);
    Bytes back(35);
    c.unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(back, golden);
    gameCursor d;
    d.load(35, back.data());
    Bytes again(35);
    d.save(again.data());
    EXPECT_EQ(again, golden);
}

TEST(CursorManagerAlone, RingLinksAndPadSides)
{
    game::CursorManager cm;
    for (int i : {0, 2, 5}) {
        cm.cursor[i].side = 0;
        cm.cursor[i].mode = 3;
        cm.cursor[i].controller = static_cast<std::uint8_t>(i);
    }
    cm.cursor[3].side = 0;
    cm.cursor[3].mode = 0;  // a fixed cursor is left out of the ring
    cm.cursor[3].squadIndexSetting = 9;
    // Cursor 6 keeps controller 255 from construction and is still linked and made current: the
    // ring goes by side and mode, not by controller.
    cm.cursor[6].side = 1;
    cm.cursor[6].mode = 4;
    cm.relink();
    EXPECT_EQ(cm.cursor[0].next, 2);
    EXPECT_EQ(cm.cursor[2].next, 5);
    EXPECT_EQ(cm.cursor[5].next, 0);
    // A cursor alone on its side points at itself, so stepping along the ring stays valid without
    // a special case.
    EXPECT_EQ(cm.cursor[6].next, 6);
    // For the fixed cursor, relink() carries its squad index setting over as the wanted index.
    EXPECT_EQ(cm.cursor[3].wantedSquadIndex, 9);
    cm.updateCurrentCursors();
    EXPECT_EQ(cm.currentCursor[0], 0);
    EXPECT_EQ(cm.currentCursor[1], 6);

    // Side 1's key pad is controller 2: cursor 2 gets no controller, and
    // side 1 counts as a person's side without a cursor.
    game::CursorManager pads;
    const std::uint8_t setup[8] = {0, 2, 1, 2, 255, 2, 7, 8};
    pads.setPadSides(setup);
    EXPECT_EQ(pads.cursor[0].controller, 0);
    EXPECT_EQ(pads.cursor[0].side, 0);
    EXPECT_EQ(pads.cursor[1].controller, 255);
    EXPECT_EQ(pads.cursor[2].controller, 255);
    EXPECT_EQ(pads.cursor[2].side, 255);
    EXPECT_EQ(pads.cursor[2].keySide, 1);
    EXPECT_EQ(pads.keyPad[1], 2);
    EXPECT_EQ(pads.padExtra[3], 8);
    EXPECT_TRUE(pads.isSideHuman(1));
    EXPECT_FALSE(pads.isSideComputer(1));
}

// GoogleTest builds a new fixture for every test, so changes to the clock, the players or the
// cursors do not leak from one test to the next. Cases looped inside one test do share the match
// and must reset what they touch.
class CursorMatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so the tests
        // can use m and cm without checking them.
        ASSERT_TRUE(match.build());
        m = match.manager;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        cm = m->cursors;
        ASSERT_NE(cm, nullptr);
        // One person on side 0 with cursor 0 (mode 3), everything else free.
        for (int i = 0; i < 8; ++i) {
            gameCursor& c = cm->cursor[i];
            // 255 stands for none in all of these fields. Fields not named here keep what the
            // set-up message gave them.
            c.controller = c.side = c.next = 255;
            c.mode = 3;
            c.held = 255;
            c.keeperSwitch = 0;
        }
        cm->keyPad[0] = cm->keyPad[1] = 255;
        // This has to follow the loop, which would otherwise wipe entry 0, and the relink inside
        // it reads all the entries.
        person(0, 0, 3, 2);
        m->state.restartKind = 0;
        m->state.ballControllerId = 0xFF;
        // Numbers 1 to 11 are side 0 and 12 to 22 are side 1. All start at the origin in action 1,
        // from which a cursor may switch away, so a test that depends on distance has to place its
        // players or the ball.
        for (std::uint8_t n = 1; n <= 22; ++n) {
            game::Player* p = m->getPlayerRef(n);
            p->st.active = 1;
            p->st.action = 1;
            p->st.pos[0] = p->st.pos[2] = 0.0f;
        }
    }
    // Writes one entry, then rebuilds the ring before the current cursors are chosen again. The
    // controller defaults to 0, so a second person needs a number of his own, and 8 makes the
    // cursor the computer's.
    void person(int i, std::uint8_t side, std::uint8_t mode, std::uint8_t held, std::uint8_t controller = 0)
    {
        gameCursor& c = cm->cursor[i];
        c.controller = controller;
        c.side = side;
        c.mode = mode;
        c.held = held;
        cm->relink();
        cm->updateCurrentCursors();
    }
    game::Player* player(std::uint8_t n) { return m->getPlayerRef(n); }
    // Fills the whole predicted path with one point, so a query sees the ball there whichever
    // frame ahead it reads.
    void ballAt(float x, float z)
    {
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            m->ball->pathX[i] = x;
            m->ball->pathZ[i] = z;
        }
    }

    gametest::Match match;
    game::Manager* m = nullptr;
    game::CursorManager* cm = nullptr;
};

TEST_F(CursorMatch, InputSourcesFollowTheCursors)
{
    // In mode 3 the person's whole side gets kind 0, although cursor 0 holds only player 2. Side 1
    // has no cursor, so 12 to 22 get kind 1.
    cm->assignInputSources();
    for (std::uint8_t n = 1; n <= 22; ++n)
        EXPECT_EQ(player(n)->st.controlKind, n <= 11 ? 0 : 1) << n;

    // A mode-1 person leaves the rest of his side to the computer; the
    // computer's cursor marks its player.
    cm->cursor[0].mode = 1;
    // person() relinks after the mode change above, so both edits are in place before the sources
    // are assigned.
    person(4, 1, 10, 15, 8);
    cm->assignInputSources();
    EXPECT_EQ(player(2)->st.controlKind, 0);
    EXPECT_EQ(player(3)->st.controlKind, 2);
    EXPECT_EQ(player(15)->st.controlKind, 2);
    EXPECT_EQ(player(16)->st.controlKind, 1);
}

TEST_F(CursorMatch, QueriesOfHeldPlayers)
{
    person(1, 1, 0, 14, 1);  // a fixed cursor of side 1
    person(2, 1, 2, 20, 2);
    person(3, 1, 10, 21, 8);
    struct Case {
        std::uint8_t number;
        std::int32_t index;
        bool locked, fixed, active, idle;
        std::int32_t kind;
    } cases[] = {
        // Only the computer's cursor (controller 8) holds its player idle;
        // a player no cursor holds is not idle either.
        {2, 0, true, false, false, false, 1},
        {14, 1, true, true, false, false, 2},
        {20, 2, true, false, true, false, 1},
        {21, 3, false, false, false, true, 1},
        {5, 255, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        game::Player* p = player(c.number);
        // The query also reads this stored field, as the value 2 further down shows, so it is set
        // to 0 to let the cursors alone decide the answer.
        p->st.controlKind = 0;
        EXPECT_EQ(cm->cursorIndexOf(p), c.index) << int(c.number);
        EXPECT_EQ(cm->isPlayerLocked(p), c.locked) << int(c.number);
        EXPECT_EQ(cm->isFixedCursorPlayer(p), c.fixed) << int(c.number);
        EXPECT_EQ(cm->isCursorActive(p), c.active) << int(c.number);
        EXPECT_EQ(cm->isCursorIdle(p), c.idle) << int(c.number);
        EXPECT_EQ(cm->controlKind(p), c.kind) << int(c.number);
        EXPECT_EQ(gameIsCursorPlayer(p), c.index != 255);
        // Being held by the cursor passed in does not count: player 2 on cursor 0 gives false,
        // player 14 on cursor 1 gives true.
        EXPECT_EQ(cm->isHeldByOtherCursor(p, 0), c.index != 255 && c.index != 0);
    }
    // Side 1 counts its fixed cursor and its mode-2 cursor but not the one with controller 8,
    // hence 2 of 3.
    EXPECT_EQ(cm->countHumanCursors(0), 1);
    EXPECT_EQ(cm->countHumanCursors(1), 2);
    // The ball controller and a computer-driven player.
    game::Player* p = player(5);
    m->state.ballControllerId = p->st.playerId;
    EXPECT_EQ(cm->controlKind(p), 1);
    m->state.ballControllerId = 0xFF;
    p->st.controlKind = 2;
    EXPECT_EQ(cm->controlKind(p), 0);
}

// "A person's cursor holds him" is one question wherever it is asked (the
// manager's lock query, the on-ball actions', the goalkeeper's): true when
// any cursor with a person's controller (0..7) holds the player, whichever
// cursor holds him first.
TEST_F(CursorMatch, APersonsCursorHoldsHimWhereverItSitsInTheList)
{
    struct Holder {
        int cursor;
        std::uint8_t controller;  // 0..7 a person, 8 the computer, 255 none
    };
    struct Case {
        const char* what;
        std::vector<Holder> holders;  // the cursors holding player 5, in order
        bool held;
    } cases[] = {
        {"no cursor holds him", {}, false},
        {"a person's cursor", {{0, 0}}, true},
        {"the computer's cursor only", {{0, 8}}, false},
        {"the computer's cursor first, then a person's", {{0, 8}, {1, 1}}, true},
        {"a cursor without a controller first, then a person's", {{0, 255}, {2, 2}}, true},
        {"a person's first, then the computer's", {{0, 0}, {1, 8}}, true},
    };
    game::Player* p = player(5);
    for (const Case& c : cases) {
        // Clears all eight entries, including the cursor SetUp gave to player 2, so that only the
        // holders of this case remain.
        for (gameCursor& e : cm->cursor) {
            e.controller = e.side = 255;
            e.held = 255;
        }
        for (const Holder& h : c.holders) {
            cm->cursor[h.cursor].controller = h.controller;
            cm->cursor[h.cursor].side = h.controller == 255 ? 255 : 0;
            cm->cursor[h.cursor].held = 5;
        }
        // In the fourth case the first holder is cursor 0, the computer's, yet all three questions
        // must answer true because of cursor 1. The result of cursorIndexOf() is therefore not
        // enough to decide this.
        EXPECT_EQ(cm->isPlayerLocked(p), c.held) << c.what;
        EXPECT_EQ(plact::heldByController(*p), c.held) << c.what;
        EXPECT_EQ(gameKeeper::personCursorHolds(p), c.held) << c.what;
        // The index query still names the first cursor holding him.
        EXPECT_EQ(cm->cursorIndexOf(p), c.holders.empty() ? 255 : c.holders.front().cursor) << c.what;
    }
}

TEST_F(CursorMatch, LocksScaleWithTheFrameRate)
{
    game::Player* p = player(14);
    m->state.clock.setRate(30);
    cm->setLock(p, 1);
    // Player 14 is the third of side 1, index 14 - 12 = 2. At 30 frames a second the 20 frames of
    // a 60-frame rate become 10.5, cut to 10.
    EXPECT_EQ(cm->lockTimer[1][2], 10) << "int((1 + 20) / 2)";
    EXPECT_EQ(cm->lastCursor[1][2], 255) << "no cursor holds him";
    cm->setLock(player(2), 3);
    EXPECT_EQ(cm->lockTimer[0][1], 8);
    // A new lock replaces the running one even when it is shorter: 8 drops to 2.
    cm->setLock(player(2), 2);
    EXPECT_EQ(cm->lockTimer[0][1], 2);
    m->state.clock.setRate(60);
    cm->setLock(player(2), 0);
    EXPECT_EQ(cm->lockTimer[0][1], 20);
    // setLock() also notes which cursor held the player, here cursor 0 on player 2.
    EXPECT_EQ(cm->lastCursor[0][1], 0);
}

TEST_F(CursorMatch, PreparingCursorsClearsTheUnusedAndMarksTheComputer)
{
    // Mode 3 is given on purpose: prepareCursors() must turn any cursor with controller 8 into
    // mode 10.
    person(5, 1, 3, 13, 8);
    // Cursor 6 has no controller, so the player it still names must be dropped.
    cm->cursor[6].held = 9;
    cm->prepareCursors();
    EXPECT_EQ(cm->cursor[5].mode, 10);
    EXPECT_EQ(cm->cursor[0].firstNumber, 1);
    EXPECT_EQ(cm->cursor[5].firstNumber, 12);
    EXPECT_EQ(cm->cursor[6].held, 255);
    EXPECT_EQ(cm->currentCursor[1], 5);
}

// Requests: a hand-over moves the side's current cursor along its ring.
TEST_F(CursorMatch, RequestsHandTheCursorOver)
{
    person(1, 0, 3, 7, 1);
    const std::uint8_t q = m->state.clock.fps / 4;
    EXPECT_EQ(cm->currentCursor[0], 0);
    // The current cursor 0 leaves player 2 for player 4, starts its two timers, and the turn
    // passes to cursor 1, the next in the ring.
    cm->request(player(4), 1);
    EXPECT_EQ(cm->cursor[0].held, 4);
    EXPECT_EQ(cm->cursor[0].holdTimer, q);
    EXPECT_EQ(cm->cursor[0].requestTimer, m->state.clock.framesTable[20]);
    EXPECT_EQ(cm->currentCursor[0], 1);
    EXPECT_EQ(cm->ballPlayerPair(0)[0], 4);
    cm->request(player(5), 4);
    EXPECT_EQ(cm->cursor[1].held, 5) << "the next cursor of the ring takes the next";
    EXPECT_EQ(cm->currentCursor[0], 0);

    // Type 9 never moves a cursor to a goalkeeper.
    cm->request(player(1), 9);
    EXPECT_NE(cm->cursor[0].held, 1);
    EXPECT_NE(cm->cursor[1].held, 1);
    // A player in action 255 or an unknown type is refused.
    player(6)->st.action = 255;
    cm->request(player(6), 1);
    EXPECT_NE(cm->cursor[0].held, 6);
    cm->request(player(8), 10);
    EXPECT_NE(cm->cursor[0].held, 8);

    // Type 2 leaves a switch-button request for the update.
    cm->request(player(4), 2);
    // Types 2 and 0 only leave a mark in the entry, unlike type 1, which moves the cursor at once.
    EXPECT_EQ(cm->cursor[0].request, 2);
    // Type 0 asks the nearest, but not of a mode-2 cursor.
    cm->cursor[0].request = 0;
    cm->request(player(4), 0);
    EXPECT_EQ(cm->cursor[0].request, 1);
    cm->cursor[0].mode = 2;
    cm->cursor[0].request = 0;
    cm->request(player(4), 0);
    EXPECT_EQ(cm->cursor[0].request, 0);
}

// Request type 5 (a player asks for the ball): the cursor follows only where
// the situation lets it.
TEST_F(CursorMatch, BallRequestsFollowTheBallSituation)
{
    struct Case {
        const char* what;
        std::uint8_t mode;
        float ballX;
        bool heldBall;
        bool moves;
    } cases[] = {
        {"loose ball 2 m away", 3, 512.0f, false, true},
        {"loose ball 4 m away", 3, 1024.0f, false, false},
        {"ball at an opponent's feet", 3, 100.0f, true, false},
        {"mode 4 follows whatever the ball", 4, 4000.0f, true, true},
        {"mode 2, loose ball far", 2, 4000.0f, false, false},
    };
    for (const Case& c : cases) {
        // Puts the cursor back on player 2; without this a move in one case would still read as 9
        // in the next.
        person(0, 0, c.mode, 2);
        // Player 9 stands at the origin, so ballX is also his distance from the ball, at 256 units
        // a metre. The limit for a loose ball lies between 512 and 1024.
        ballAt(c.ballX, 0.0f);
        // Player 15 is on side 1, an opponent. With him in control even a ball 100 units away does
        // not bring the cursor.
        m->state.ballControllerId = c.heldBall ? player(15)->st.playerId : 0xFF;
        cm->request(player(9), 5);
        EXPECT_EQ(cm->cursor[0].held == 9, c.moves) << c.what;
    }
}

TEST_F(CursorMatch, SetPieceHandsTheTakersCursorOver)
{
    person(1, 0, 3, 7, 1);
    // The restart began with cursor 1 holding the taker, player 7.
    m->state.restartType = 3;
    m->state.restartKind = 3;
    // The taker record holds a player id, not a shirt number, so the value must come from
    // st.playerId.
    m->state.status.data[game::MatchStatus::kRestartTakers] = player(7)->st.playerId;
    // Finds the cursor that holds the taker and stores in each entry whom it holds now: 2 for
    // cursor 0 and 7 for cursor 1.
    cm->markRestartTaker();
    EXPECT_EQ(cm->takerCursor, 1);
    EXPECT_EQ(cm->cursor[0].heldAtRestart, 2);
    // Then the cursors moved; a new taker, player 10, is named and held by
    // cursor 0.
    cm->cursor[0].held = 10;
    cm->cursor[1].held = 3;
    m->state.status.data[game::MatchStatus::kRestartTakers] = player(10)->st.playerId;
    cm->assignAtRestart();
    EXPECT_EQ(cm->cursor[1].held, 10) << "the taker's cursor takes the taker";
    // Cursor 1 was on player 3 just before the call, but cursor 0 receives 7, the player noted by
    // markRestartTaker(). The marking must therefore come before the cursors move.
    EXPECT_EQ(cm->cursor[0].held, 7) << "the other takes what the taker's cursor held";
    EXPECT_EQ(cm->takerCursor, 1);

    // Direct assignment: a cursor of the player's side with a person first.
    person(4, 1, 10, 13, 8);
    EXPECT_TRUE(cm->assignToPlayer(18, 0));
    EXPECT_EQ(cm->cursor[4].held, 18) << "only the computer's cursor plays side 1";
    EXPECT_FALSE(cm->assignToPlayer(18, 0)) << "already held";
    // Player numbers end at 22, so 23 is refused.
    EXPECT_FALSE(cm->assignToPlayer(23, 0));
}

TEST_F(CursorMatch, SwitchingHelpers)
{
    game::Player* p = player(3);
    struct Case {
        std::uint8_t action;
        bool canSwitch;
    } cases[] = {{1, true}, {10, true}, {27, true}, {65, true}, {7, false}, {26, false}, {70, false}};
    for (const Case& c : cases) {
        p->st.action = c.action;
        EXPECT_EQ(cm->canSwitchAway(p), c.canSwitch) << int(c.action);
    }
    // Action 7 was refused in the table above; controlling the ball overrides that, unless the
    // side is flagged as having lost it.
    p->st.action = 7;
    m->state.ballControllerId = p->st.playerId;
    EXPECT_TRUE(cm->canSwitchAway(p)) << "the ball controller";
    m->state.gameSideLostBall[0] = 1;
    EXPECT_FALSE(cm->canSwitchAway(p));
    // Both values go back to neutral because keeperChoice() below depends on who has the ball.
    m->state.gameSideLostBall[0] = 0;
    m->state.ballControllerId = 0xFF;

    // The goalkeeper by the key combination.
    gameCursor& c = cm->cursor[0];
    game::Player* keeper = player(1);
    // 2 means no switch to the goalkeeper. Here the cursor's keeperSwitch setting is still 0.
    EXPECT_EQ(cm->keeperChoice(keeper, &c), 2);
    c.keeperSwitch = 1;
    // Word 2 of a pad record is the held buttons. Both bits are needed: with 0x400 alone, further
    // down, the answer falls back to 2.
    m->state.padRecords[0][2] = 0x10400;
    EXPECT_EQ(cm->keeperChoice(keeper, &c), 0) << "defending: straight to the keeper";
    m->state.ballControllerId = player(4)->st.playerId;
    EXPECT_EQ(cm->keeperChoice(keeper, &c), 1) << "his side has the ball: scored";
    m->state.padRecords[0][2] = 0x400;
    EXPECT_EQ(cm->keeperChoice(keeper, &c), 2);

    // Who a restart leaves alone.
    m->state.status.data[game::MatchStatus::kRestartTakers] = player(8)->st.playerId;
    m->state.restartKind = 6;
    // 2 leaves the player out and 1 lets him be chosen: the taker is left out, his team-mate is
    // not.
    EXPECT_EQ(cm->restartExclusion(player(8)), 2);
    EXPECT_EQ(cm->restartExclusion(player(9)), 1);
    m->state.restartKind = 3;
    game::Player* d = player(16);
    d->st.action = 26;
    d->st.subState = 4;
    EXPECT_EQ(cm->restartExclusion(d), 2) << "a defender in the wall of a corner";
    // The record still names player 8, but without a restart running it no longer excludes him.
    m->state.restartKind = 0;
    EXPECT_EQ(cm->restartExclusion(player(8)), 1);
}

// The re-sort at a restart hands the side's cursors, along their ring, the
// best-placed players of the situation.
TEST_F(CursorMatch, ResortHandsTheRingTheBestPlayersOfTheSituation)
{
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::uint8_t askedBy;
        std::uint8_t first, second;  // what cursors 0 and 1 hold afterwards
    } cases[] = {
        {"kick-off: nearest to the asking player", 7, 10, 10, 9},
        {"shoot-out kick: the two takers", 8, 3, 5, 6},
        {"goal kick of the side: the lowest role classes", 6, 3, 7, 8},
    };
    for (const Case& c : cases) {
        // Both cursors go back to players 2 and 3, so each case starts from the same ring, 0 to 1
        // and back.
        person(0, 0, 3, 2, 0);
        person(1, 0, 3, 3, 1);
        m->state.restartKind = c.kind;
        m->state.gameSideLostBall[0] = 0;
        // The two takers of a shoot-out kick sit in neighbouring slots of the status data, and
        // they win there whatever their positions.
        m->state.status.data[game::MatchStatus::kRestartTakers] = player(5)->st.playerId;
        m->state.status.data[game::MatchStatus::kRestartTakers + 1] = player(6)->st.playerId;
        // The common values come first and the exceptions after the loop, which would overwrite
        // them. For the kick-off the rest stand at 3100 or more, so player 10 at 0 and player 9 at
        // 300 are the nearest two.
        for (std::uint8_t n = 1; n <= 22; ++n) {
            game::Player* p = player(n);
            p->st.action = 0;
            p->st.role = 30;
            p->st.pos[0] = c.kind == 6 ? 0.0f : 3000.0f + 100.0f * n;
            p->st.pos[2] = 0.0f;
        }
        player(10)->st.pos[0] = 0.0f;
        player(9)->st.pos[0] = 300.0f;
        // Roles 5 and 12 against 30 for all the others decide the goal kick, where cursor 0 takes
        // the lower one.
        player(7)->st.role = 5;
        player(8)->st.role = 12;
        // Type 8 re-sorts the whole side of the asking player, so this one call moves both
        // cursors.
        cm->request(player(c.askedBy), 8);
        EXPECT_EQ(cm->cursor[0].held, c.first) << c.what;
        EXPECT_EQ(cm->cursor[1].held, c.second) << c.what;
    }
}

// A pass hands the passer's side's turn on to the next cursor of the ring,
// so that the side's next request moves that cursor and not the passer's.
// Side 0: cursors 0 (player 2) and 2 (player 5) point at each other; side
// 1: the computer's cursor 4 (player 15) and a person's cursor 5 (player
// 16).
TEST_F(CursorMatch, APassHandsTheSidesTurnToTheNextCursor)
{
    person(2, 0, 3, 5, 1);
    person(4, 1, 10, 15, 8);
    person(5, 1, 3, 16, 3);
    // The cases rely on these links: 0 and 2 form side 0's ring, 4 and 5 side 1's. The computer's
    // mode-10 cursor is part of its ring.
    ASSERT_EQ(cm->cursor[0].next, 2);
    ASSERT_EQ(cm->cursor[5].next, 4);
    struct Case {
        std::uint8_t side, current, passer, want;
        const char* why;
    } cases[] = {
        {0, 0, 2, 2, "cursor 0's passer: cursor 2 is next"},
        {0, 2, 5, 0, "cursor 2's passer: back round the ring to cursor 0"},
        {0, 2, 7, 2, "a passer nobody holds changes nothing"},
        {1, 5, 16, 4, "a person's cursor on side 1 hands on"},
        {1, 5, 15, 5, "the computer's cursor does not"},
    };
    for (const Case& c : cases) {
        // Sets the turn by hand, so no case depends on the result of the one before.
        cm->currentCursor[c.side] = c.current;
        cm->notePassSwitch(player(c.passer));
        EXPECT_EQ(cm->currentCursor[c.side], c.want) << c.why;
    }
    // A null passer has to be accepted; the check is only that the call returns.
    cm->notePassSwitch(nullptr);
}

}  // namespace
