// The player object without a match: construction and sides, setAction,
// the countdowns, the goal-line watch, stamina, the movement step, the
// retry snapshots against hand-written golden bytes, the dispatch table,
// the counted handles and the sync precedence rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low byte first: 0xBEEF at offset 34 becomes EF at 34 and BE at 35. Indexing is
// unchecked, so the buffer must already reach at + 1. The plain records are expected in this
// order, the packed ones in the order of be16 and be32.
void le16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
void le32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}
void be16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = std::uint8_t(v >> 8);
    b[at + 1] = std::uint8_t(v);
}
// The shift runs 24, 16, 8, 0, so the high byte lands first: 5650 (0x1612) becomes 00 00 16 12.
void be32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (24 - 8 * i));
}

// Bit patterns of the 32-bit floats 1, -2, 3, 0.5, 0.25, 2, 500 and 1.5. The expected bytes are
// built from these words, so no float conversion takes part in the comparison.
constexpr std::uint32_t kOne = 0x3F800000u, kMinusTwo = 0xC0000000u, kThree = 0x40400000u, kHalf = 0x3F000000u,
                        kQuarter = 0x3E800000u, kTwo = 0x40000000u, k500 = 0x43FA0000u, kOneAndHalf = 0x3FC00000u;

// A player whose state is all zero but for a hand-picked field of every
// kind and region of the block.
void handMade(game::Player& p)
{
    // This clears the whole state block, so it must come before the assignments below. It leaves
    // playerId at 4 * 8 + 1 = 0x21, the index above the three kind bits.
    plIdInit(&p.st, 1, 4);
    plState& s = p.st;
    s.slot = 7;
    s.attackDir = -1;
    s.subState = 0x1234;
    s.speed = 6400;
    s.facing = 0xBEEF;
    // Negative values are picked for signed fields so that their width shows in the bytes: -300 in
    // 16 bits is 65536 - 300 = 0xFED4, while the -2 below fills 32 bits as 0xFFFFFFFE.
    s.turnRate = -300;
    s.baseSpeed = 5650;
    s.targetX = 1.5f;
    s.actionWork[7] = -2;
    s.pos[0] = 1.0f;
    s.pos[1] = -2.0f;
    s.pos[2] = 3.0f;
    s.prevPos[0] = 0.5f;
    s.vel[1] = 0.25f;
    // The last angle, the first squared distance and the last neighbour entry sit at the edges of
    // adjoining arrays, so a wrong array length would shift at least one of them in the record.
    s.angleTo[22] = 0x4000;
    s.distSqTo[0] = 2.0f;
    s.nearBySide[1][10] = 22;
    s.kickAim = 0x00012345;
    s.waitX = -5;
    s.kickClock = 500.0f;
    s.holdIds[0] = 0x0A;
    s.holdIds[1] = 0xFF;
    s.holdParts[0] = -1;
    s.holdParts[1] = 16;
    s.sceneGroup = 3;
    s.savedActive = 1;
    s.goalLineState = 2;
}

// The 532-byte record of the hand-made player, written at the record's
// offsets (state block from byte 4).
Bytes goldenRecord()
{
    // Everything not written below must be zero, padding included. An offset added to o counts
    // from the start of the state block, so the goal-line state at o + 524 fills bytes 528 to 531,
    // the end of the record.
    Bytes b(532, 0);
    // The two leading bytes stand for the look targets, with 0xFF for none. In the packed form
    // they widen to the sixteen 0xFF bytes at its start.
    b[0] = b[1] = 0xFF;
    const std::size_t o = 4;
    b[o + 0] = 7;
    b[o + 7] = 0x21;
    le16(b, o + 10, 0xFFFF);
    le16(b, o + 14, 0x1234);
    le32(b, o + 20, 6400);
    le16(b, o + 30, 0xBEEF);
    le16(b, o + 48, 0xFED4);
    le32(b, o + 76, 5650);
    le32(b, o + 100, kOneAndHalf);
    le32(b, o + 144, 0xFFFFFFFEu);
    le32(b, o + 188, kOne);
    le32(b, o + 192, kMinusTwo);
    le32(b, o + 196, kThree);
    le32(b, o + 204, kHalf);
    le32(b, o + 224, kQuarter);
    // Entry 22 of the 16-bit angles: the array starts at o + 276, and 276 + 22 * 2 = 320. The
    // squared distances follow at o + 324.
    le16(b, o + 320, 0x4000);
    le32(b, o + 324, kTwo);
    // Entry [1][10] of the byte table that starts at o + 416, with eleven entries a side: 416 + 11
    // + 10 = 437.
    b[o + 437] = 22;
    le32(b, o + 460, 0x00012345);
    le16(b, o + 468, 0xFFFB);
    le32(b, o + 500, k500);
    b[o + 504] = 0x0A;
    b[o + 505] = 0xFF;
    le32(b, o + 508, 0xFFFFFFFFu);
    le32(b, o + 512, 16);
    b[o + 520] = 3;
    b[o + 521] = 1;
    le32(b, o + 524, 2);
    return b;
}

// The packed 884 bytes of the same player, cell by cell.
Bytes goldenPacked()
{
    // Small values get a four-byte cell each and sit at its front, which is why this form is
    // larger than the record. A byte goes in the first byte of its cell and a 16-bit value in the
    // first two, high byte first; the rest of the cell stays zero.
    Bytes b(884, 0);
    std::memset(b.data(), 0xFF, 16);  // no look targets
    b[16] = 7;
    be32(b, 36, 1);  // playerId 0x21: kind 1, index 4
    b[40] = 4;
    be16(b, 48, 0xFFFF);
    be16(b, 56, 0x1234);
    be32(b, 64, 6400);
    be16(b, 80, 0xBEEF);
    be16(b, 116, 0xFED4);
    be32(b, 204, 5650);
    be32(b, 260, kOneAndHalf);
    be32(b, 304, 0xFFFFFFFEu);
    be32(b, 348, kOne);
    be32(b, 352, kMinusTwo);
    be32(b, 356, kThree);
    be32(b, 368, kQuarter);
    // Angles are two bytes apart in the record but four here: they start at 436, and 436 + 22 * 4
    // = 524.
    be16(b, 524, 0x4000);
    be32(b, 528, kTwo);
    // The neighbour bytes are spread to one cell each too. The squared distances end at 528 + 23 *
    // 4 = 620, and entry 21 counted from there is at 620 + 21 * 4 = 704.
    b[704] = 22;
    be32(b, 764, 0x00012345);
    be16(b, 776, 0xFFFB);
    be32(b, 824, k500);
    be32(b, 828, 2);  // hold id 0x0A: kind 2, index 1
    b[832] = 1;
    // The second hold id is 0xFF, nobody held, and both its kind cell and its index cell are
    // filled with 0xFF instead of being split into 7 and 31.
    std::memset(&b[836], 0xFF, 8);
    be32(b, 844, 0xFFFFFFFFu);
    be32(b, 848, 16);
    b[856] = 3;
    // The previous position is out of record order here. In the record it lies between position
    // and velocity, at o + 204; in the packed form it comes after the scene group.
    be32(b, 860, kHalf);
    b[876] = 1;
    be32(b, 880, 2);
    return b;
}

TEST(PlayerObject, SidesAndTheSideMessage)
{
    game::Player a(0, 3, nullptr), b(1, 5, nullptr);
    EXPECT_EQ(a.st.attackDir, 1);
    EXPECT_EQ(a.st.baseFacing, 0);
    EXPECT_EQ(b.st.side, 1);
    EXPECT_EQ(b.st.attackDir, -1);
    EXPECT_EQ(b.st.baseFacing, 0x8000);
    // Index 5 above the three kind bits, with side 1 as the kind: 5 * 8 + 1 = 0x29.
    EXPECT_EQ(b.st.playerId, 0x29);
    EXPECT_EQ(b.st.staminaPenalty2, 129);
    EXPECT_EQ(b.st.holdIds[0], 0xFF);
    EXPECT_EQ(b.st.holdParts[1], -1);
    EXPECT_EQ(b.heightCm(), 148) << "no ability block";
    // The team data of a new period: whatever the message's byte, each player
    // keeps his side (and his half of the slot table); in the first half side
    // 1 still attacks toward -x and faces half a turn about.
    sysActorMessage m;
    m.code = 0x3000013;
    for (const std::int32_t param : {0, 1}) {
        m.param = param;
        b.handleMessage(&m);
        EXPECT_EQ(b.st.side, 1) << "side byte " << param;
        EXPECT_EQ(b.st.attackDir, -1) << "side byte " << param;
        EXPECT_EQ(b.st.baseFacing, 0x8000) << "side byte " << param;
    }
}

TEST(PlayerObject, IdInitClearsTheBlockAndKeepsTheKindBits)
{
    plState s;
    s.speed = 99;
    plIdInit(&s, 9, 2);
    // Of the 9 passed as kind only the low bits survive: 2 * 8 + 1 = 0x11. Without the mask, bit 3
    // of the 9 would run into the index.
    EXPECT_EQ(s.playerId, 0x11);
    EXPECT_EQ(s.speed, 0);
    EXPECT_EQ(s.padIndex, 0) << "the all-zero record, not the member defaults";
}

TEST(PlayerObject, SetActionKeepsOrClearsTheStepCounter)
{
    game::Player p(0, 0, nullptr);
    p.setAction(27, 0);
    p.st.actionStep = 9;
    p.setAction(27, 4);
    EXPECT_EQ(p.st.subState, 4);
    EXPECT_EQ(p.st.actionStep, 9) << "same action";
    p.setAction(19, 4);
    EXPECT_EQ(p.st.action, 19);
    EXPECT_EQ(p.st.actionStep, 0) << "new action";
    // Actions 130 and 157 clear their work byte; 163 also takes the wait
    // point from the move target (truncated). No match: no stoppage, so a
    // keeper's 7 stays 7.
    struct Case {
        // The work byte is cleared only on entry with sub-state 0: the row with action 130 and
        // sub-state 1 keeps the 5 it starts with, as does action 7.
        std::uint16_t action, sub;
        std::uint8_t expectAction, expectWork;
    } cases[] = {{130, 0, 130, 0}, {157, 0, 157, 0}, {163, 0, 163, 0}, {130, 1, 130, 5}, {7, 0, 7, 5}};
    for (const Case& c : cases) {
        p.st.workByteA = 5;
        // Role 0 is the goalkeeper, the role whose action 7 can be redirected, so the last row
        // shows that the redirection also depends on a stoppage.
        p.st.role = 0;
        // The fractions tell truncation from other conversions: -12.7 gives -12 where rounding
        // down would give -13, and 300.9 gives 300 where rounding to nearest would give 301.
        p.st.targetX = -12.7f;
        p.st.targetZ = 300.9f;
        p.st.waitX = p.st.waitZ = 1;
        p.setAction(c.action, c.sub);
        EXPECT_EQ(p.st.action, c.expectAction) << c.action;
        EXPECT_EQ(p.st.workByteA, c.expectWork) << c.action << " " << c.sub;
        if (c.action == 163) {
            EXPECT_EQ(p.st.waitX, -12);
            EXPECT_EQ(p.st.waitZ, 300);
        }
    }
}

TEST(PlayerObject, TimersCountDownToZero)
{
    game::Player p(0, 0, nullptr);
    // Each timer starts at its own place in this table, so a failure names the timer by its index,
    // and the first one starts at zero.
    std::uint8_t* const bytes[] = {&p.st.waitTimer, &p.st.countA, &p.st.countG, &p.st.countH, &p.st.countD,
                                   &p.st.countB,    &p.st.countE, &p.st.countF, &p.st.inputHoldTime,
                                   &p.st.workBytes5[2]};
    for (int i = 0; i < 10; ++i)
        *bytes[i] = static_cast<std::uint8_t>(i);
    p.tickTimers();
    // The timer at 0 must stay there. These are unsigned bytes, so a plain decrement would wrap it
    // to 255 and start a long countdown.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(*bytes[i], i == 0 ? 0 : i - 1) << i;
    p.st.workByteA = 3;
    p.tickTimers();
    EXPECT_EQ(p.st.workByteA, 3) << "not a countdown";
}

TEST(PlayerObject, GoalLineStateChangesOnlyOnTheCrossingStep)
{
    game::Player p(0, 0, nullptr);
    struct Step {
        float fromX, fromZ, toX, toZ;
        std::int32_t before, after;
    } steps[] = {
        {13400, 0, 13420, 100, 0, 1},      // through the mouth
        {13400, 0, 13420, 2000, 0, 2},     // beside the post
        {-13400, 0, -13500, -900, 0, 1},   // the other end
        {13420, 0, 13500, 0, 1, 1},        // beyond the line: kept
        {13420, 0, 13500, 0, 2, 2},
        {13500, 0, 13000, 0, 2, 0},        // back inside
    };
    // The state is decided on the step that crosses the line and then kept: the fifth row stays 2
    // although z = 0 is in front of the goal mouth. Both positions are needed, since the same end
    // point gives a different result when the step began beyond the line.
    for (const Step& s : steps) {
        p.st.prevPos[0] = s.fromX;
        p.st.prevPos[2] = s.fromZ;
        p.st.pos[0] = s.toX;
        p.st.pos[2] = s.toZ;
        p.st.goalLineState = s.before;
        p.checkGoalLineCross();
        EXPECT_EQ(p.st.goalLineState, s.after) << s.fromX << " -> " << s.toX << ", " << s.toZ;
    }
}

TEST(PlayerObject, StaminaPenaltyAtSixtyFrames)
{
    game::Player p(0, 0, nullptr);
    struct Case {
        std::int32_t stamina, maximum;
        std::uint8_t speed, second;
    } cases[] = {{0, 100, 20, 30}, {50, 100, 0, 0}, {80, 100, 0, 0}, {25, 100, 12, 25}, {1, 100, 24, 49}, {40, 60, 0, 0}, {10, 60, 20, 20}};
    // Empty stamina is a case of its own and not the worst one: 0 of 100 gives 20 and 30, while 1
    // of 100 gives 24 and 49. At half the maximum or more the rows expect no penalty.
    for (const Case& c : cases) {
        p.setStaminaPenalty(c.stamina, c.maximum);
        EXPECT_EQ(p.st.speedPenalty, c.speed) << c.stamina;
        EXPECT_EQ(p.st.staminaPenalty2, c.second) << c.stamina;
        // Each penalty point takes 16 off the top speed, so a penalty of 12 leaves 7542 - 192 =
        // 7350.
        EXPECT_EQ(p.st.topSpeed, 7542 - 16 * c.speed);
    }
}

TEST(PlayerObject, MovementStep)
{
    game::Player p(0, 0, nullptr);
    p.anime = gameAnimeChannelNew(nullptr);
    p.motionSnapshot.anime2 = p.anime;
    // Needed for the steps below to have an effect, as the last check shows by clearing it.
    p.st.active = 1;
    p.st.pos[0] = 100.0f;
    p.st.pos[2] = 50.0f;
    p.st.vel[1] = -4.0f;
    p.st.speed = 0;
    p.integrateMotion();
    EXPECT_FLOAT_EQ(p.st.pos[0], 100.0f) << "speed 0 keeps x and z";
    EXPECT_FLOAT_EQ(p.st.pos[2], 50.0f);
    // The vertical velocity counts in units per step: -4 is added whole in one call, without being
    // divided by the frame rate.
    EXPECT_FLOAT_EQ(p.st.pos[1], -4.0f) << "and still adds the vertical velocity";
    // 2560 a second along x at 60 frames: 10 units a step.
    p.st.vel[1] = 0.0f;
    p.st.speed = 2560;
    p.st.moveDir = 0;
    // The facing differs from the movement direction on purpose. The player must move along x by
    // moveDir alone, while the animation channel is turned to the facing.
    p.st.facing = 0x1234;
    p.integrateMotion();
    EXPECT_NEAR(p.st.pos[0], 110.0f, 0.05f);
    EXPECT_NEAR(p.st.pos[2], 50.0f, 0.05f);
    EXPECT_EQ(p.anime->f.angle, 0x1234) << "the channel takes the facing";
    p.st.active = 0;
    p.integrateMotion();
    EXPECT_NEAR(p.st.pos[0], 110.0f, 0.05f) << "an inactive player does not move";
}

TEST(PlayerSnapshot, SaveAndPackMatchTheGoldenBytesAndRoundTrip)
{
    game::Player p(1, 4, nullptr);
    handMade(p);
    EXPECT_EQ(p.size(), 532u);
    EXPECT_EQ(p.packedSize(), 884u);
    // The 0xCC fill exposes any byte that save leaves unwritten, because the golden record expects
    // zero in the unused places.
    Bytes rec(532, 0xCC);
    p.save(rec.data());
    EXPECT_EQ(rec, goldenRecord());

    Bytes packed(884, 0xCC);
    p.packBigEndian(packed.data(), rec.data());
    EXPECT_EQ(packed, goldenPacked());

    Bytes back(532, 0);
    p.unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(back, rec);

    // Built with another side and index than p, so the identity in the second save has to come
    // from the loaded record.
    game::Player q(0, 0, nullptr);
    q.load(static_cast<std::uint32_t>(rec.size()), rec.data());
    Bytes again(532, 0);
    q.save(again.data());
    EXPECT_EQ(again, rec);
    EXPECT_EQ(q.headLookTarget, nullptr);
    EXPECT_EQ(q.st.loaded, 0) << "kind 1 rebinds its channel";
}

TEST(PlayerSnapshot, AShortRecordChangesOnlyWhatItCovers)
{
    game::Player src(1, 4, nullptr);
    handMade(src);
    Bytes rec(532, 0);
    src.save(rec.data());

    game::Player p(0, 2, nullptr);
    // Both fields lie beyond the first 100 bytes and differ from the source's 500 and 2, so a load
    // that ran past its length would show.
    p.st.kickClock = 77.0f;
    p.st.goalLineState = 1;
    Bytes before(532, 0);
    p.save(before.data());
    // The length counts the four leading bytes too, so 100 bytes cover the state block up to
    // offset 96: the base speed at 76 is taken over, the target at 100 is not.
    p.load(100, rec.data());
    Bytes after(532, 0);
    p.save(after.data());
    // The comparison starts behind the four leading bytes, which are not part of the state block.
    for (std::size_t i = 4; i < 532; ++i) {
        if (i < 100)
            EXPECT_EQ(after[i], rec[i]) << i;
        else
            EXPECT_EQ(after[i], before[i]) << i;
    }
}

TEST(PlayerSnapshot, SquadPlayerRecordAndPackedForm)
{
    game::TeamPlayer p(1, 4, nullptr);
    handMade(p);
    p.aiRecord.condition = 9;
    p.aiRecord.behaviour = 37;
    p.aiRecord.workWords[2] = -7;
    const std::uint32_t oneF = kOne;
    std::memcpy(&p.aiRecord.rest[24], &oneF, 4);  // the float at block byte 80
    EXPECT_EQ(p.size(), 628u);
    EXPECT_EQ(p.packedSize(), 1048u);
    Bytes rec(628, 0xCC);
    p.save(rec.data());
    // Two length words come first, then the player record and the 88-byte block: 8 + 532 + 88 =
    // 628. The block therefore starts at 540.
    Bytes golden(628, 0);
    le32(golden, 0, 532);
    le32(golden, 4, 88);
    const Bytes player = goldenRecord();
    std::memcpy(&golden[8], player.data(), 532);
    golden[540] = 9;
    golden[540 + 1 + 1] = 1;  // the byte the constructor sets
    golden[540 + 24] = 37;
    le32(golden, 540 + 36, 0xFFFFFFF9u);
    le32(golden, 540 + 80, kOne);
    EXPECT_EQ(rec, golden);

    Bytes packed(1048, 0xCC);
    p.packBigEndian(packed.data(), rec.data());
    // The packed form adds a third length word, the packed size of the player, so the player
    // starts at 12 and the block at 12 + 884 = 896. Inside the block offsets widen as well: byte
    // 24 moves to 48, the word at 36 to 64 and the float at 80 to 144.
    Bytes gp(1048, 0);
    be32(gp, 0, 532);
    be32(gp, 4, 88);
    be32(gp, 8, 884);
    const Bytes pp = goldenPacked();
    std::memcpy(&gp[12], pp.data(), 884);
    gp[896] = 9;  // block byte 2 (set by the constructor) is padding: not packed
    gp[896 + 48] = 37;
    be32(gp, 896 + 64, 0xFFFFFFF9u);
    be32(gp, 896 + 144, kOne);
    EXPECT_EQ(packed, gp);

    Bytes back(628, 0);
    p.unpackBigEndian(back.data(), packed.data());
    Bytes expect = rec;
    // The packed form does not carry this byte, so a trip through it gives 0 where the plain
    // record had 1. The plain load below does not lose it.
    expect[540 + 2] = 0;
    EXPECT_EQ(back, expect);

    game::TeamPlayer q(0, 0, nullptr);
    q.load(628, rec.data());
    Bytes again(628, 0);
    q.save(again.data());
    EXPECT_EQ(again, rec);
}

TEST(PlayerSnapshot, PlayerTableRecordRoundTrips)
{
    gameActorTable table;
    table.word0 = 0x01020304u;
    table.ballResultPoint[0] = 1.0f;
    table.ballResultPoint[1] = -2.0f;
    table.ballResultPoint[2] = 0.5f;
    // The record works on the table it is given: save reads from that table and load writes into
    // it, as the check on the second table shows.
    gameActorTableRecord r(&table);
    EXPECT_EQ(r.size(), 16u);
    EXPECT_EQ(r.packedSize(), 16u);
    Bytes rec(16, 0);
    r.save(rec.data());
    Bytes golden(16, 0);
    le32(golden, 0, 0x01020304u);
    le32(golden, 4, kOne);
    le32(golden, 8, kMinusTwo);
    le32(golden, 12, kHalf);
    EXPECT_EQ(rec, golden);
    // All four values are 32 bits wide, so packing changes only the byte order and the size stays
    // 16.
    Bytes packed(16, 0);
    r.packBigEndian(packed.data(), rec.data());
    Bytes gp(16, 0);
    be32(gp, 0, 0x01020304u);
    be32(gp, 4, kOne);
    be32(gp, 8, kMinusTwo);
    be32(gp, 12, kHalf);
    EXPECT_EQ(packed, gp);
    Bytes back(16, 0);
    r.unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(back, rec);
    gameActorTable other;
    gameActorTableRecord r2(&other);
    // Eight bytes cover the leading word and the first float; the other two floats keep what the
    // table held.
    r2.load(8, rec.data());
    EXPECT_EQ(other.word0, 0x01020304u);
    EXPECT_FLOAT_EQ(other.ballResultPoint[0], 1.0f);
    EXPECT_FLOAT_EQ(other.ballResultPoint[1], 0.0f) << "a short load copies only what it has";
}

TEST(PlayerDispatch, EveryCodeReachesItsHandler)
{
    struct Row {
        std::vector<std::uint32_t> codes;
        const char* handler;
    } rows[] = {
        {{0}, "actIdle"},               {{1}, "actRun"},               {{2}, "actChallenge"},
        {{3}, "actDash"},            {{4, 251}, "stepShot"},        {{5, 6}, "actPass"},
        {{7}, "freeRun"},               {{8}, "actKickToReceiver"},    {{9}, "actKickToBox"},
        {{10, 65}, "actKick10"},        {{11}, "stepPassRun"},         {{12}, "actBlock"},
        {{13, 68}, "plActSlideTackle"},     {{14}, "actReceive"},          {{15, 67}, "actPress"},
        {{16}, "doContactReaction"},    {{17}, "actHalt"},             {{18}, "actJumpClear"},
        {{19}, "actDribble"},           {{20}, "doPushReaction"},      {{21}, "actAction21"},
        {{22}, "actMarkRun"},           {{23}, "actPositionRun"},      {{26}, "actGuardPost"},
        {{24}, "actPlayOn"},            {{25}, "actSprintDribble"},         {{27}, "actOffBallMove"},
        {{29}, "actCornerRun"},         {{30}, "actOneTouch30"},       {{31}, "actOneTouch31"},
        {{32}, "actOneTouch32"},        {{33}, "actOneTouch33"},       {{34}, "actOneTouch34"},
        {{38, 39, 40}, "actOneTouch38"}, {{42}, "actOneTouch42"},      {{66}, "actOneTouch66"},
        {{36, 37}, "doBallReach"},      {{43}, "actKickOff"},          {{44}, "actThrowIn"},
        {{45}, "actGoalKick"},          {{47}, "actCornerKick"},       {{48}, "actFreeKick"},
        {{49}, "actPenaltyKick"},       {{53}, "actFreeKickWall"},     {{54}, "runPenaltyTaker"},
        {{64}, "actKickFeint"},         {{69}, "actGiveWay"},          {{224}, "actDeadBallMove"},
        {{253}, "actStandAfter"},       {{255}, "actOffPitch"},
    };
    std::vector<std::string> byCode(256);
    for (const Row& r : rows)
        for (std::uint32_t c : r.codes)
            byCode[c] = r.handler;
    // All 256 codes are checked, not just the listed ones, so a code that gains a handler without
    // a row here fails the test.
    for (std::uint32_t c = 0; c < 256; ++c) {
        const std::string want = byCode[c].empty() ? "dispatchSpecialAction" : byCode[c];
        EXPECT_EQ(gamePlayerActionHandlerName(c), want) << "code " << c;
    }
    // EXPECT_STREQ compares the characters. With two C strings EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(gamePlayerActionHandlerName(28), "dispatchSpecialAction");
    EXPECT_STREQ(gamePlayerActionHandlerName(200), "dispatchSpecialAction");
}

TEST(PlayerHelpers, CountedHandles)
{
    int value = 5, other = 6;
    sysRefHandle h = gamePlayerHandleMake(&value);
    ASSERT_NE(h, nullptr);
    // Raised by hand so that the first release is not the last one: the count drops to 1 and the
    // handle stays set.
    h->count = 2;
    sysRefHandleRelease(&h);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 1);
    // A block that is not alive is left alone, handle and all.
    sysRefBlock dead{&value, 0, 1};
    sysRefHandle d = &dead;
    sysRefHandleRelease(&d);
    EXPECT_EQ(d, &dead);
    EXPECT_EQ(dead.count, 1);
    // A second handle made for the same object. Equality goes by the object referred to, so it
    // matches h, while the handle for the other object does not.
    sysRefHandle same = gamePlayerHandleMake(&value);
    sysRefHandle diff = gamePlayerHandleMake(&other);
    EXPECT_TRUE(sysRefHandleEquals(h, same)) << "releases the second handle";
    EXPECT_TRUE(sysRefHandleDiffers(h, diff));
    // The count is down to 1, so this release is the last and also clears the caller's handle.
    sysRefHandleRelease(&h);
    EXPECT_EQ(h, nullptr);
    sysRefHandle none = nullptr;
    sysRefHandleRelease(&none);
    EXPECT_EQ(none, nullptr);
}

TEST(PlayerHelpers, SyncPrecedence)
{
    struct Case {
        std::uint16_t pending, next;
        bool may;
    } cases[] = {{0, 5, true},   {2, 2, true},   {2, 3, false}, {69, 69, true}, {69, 4, false}, {47, 1, false},
                 {61, 0, false}, {66, 12, false}, {8, 3, false}, {4, 3, true},   {4, 5, false},  {4, 58, false},
                 {4, 50, false}, {4, 59, true},  {4, 11, true}, {4, 49, true},  {12, 10, false}};
    // The order is not a plain comparison of numbers: a pending 4 gives way to 3, 11, 49 and 59
    // but not to 5, 50 or 58. A pending 0 gives way to 5, and 2 and 69 each accept their own code
    // again.
    for (const Case& c : cases)
        EXPECT_EQ(gameSyncCodeMayReplace(c.pending, c.next), c.may) << c.pending << " <- " << c.next;
}

TEST(PlayerHelpers, StoppageRequest)
{
    gameEventRequest r;
    gameStoppageRequestInit(&r, 3);
    EXPECT_EQ(r.code, 0x3000010);
    // Only the origin comes from the caller; the code, type and tag are the same fixed values the
    // checks around it expect.
    EXPECT_EQ(r.origin, 3);
    EXPECT_EQ(r.type, 6u);
    EXPECT_EQ(r.tag, 1u);
}

TEST(PlayerHelpers, AnglesAndTurns)
{
    EXPECT_EQ(plAngleDiff(0, 32768), 32768);
    // The difference is taken the shorter way round: 65536 - 32769 = 32767. Exactly half a turn
    // stays 32768, the largest result.
    EXPECT_EQ(plAngleDiff(0, 32769), 32767);
    // The same distance in 256 steps to the turn: 32768 / 256 = 128, and 32767 / 256 truncates to
    // 127.
    EXPECT_EQ(plAngleDiff8(0, 32768), 128);
    EXPECT_EQ(plAngleDiff8(0, 32769), 127);
    // The arguments are target, current angle and largest step, so a step of 0 returns the current
    // angle.
    EXPECT_EQ(plTurnToward(1000, 0, 0), 0);
    EXPECT_EQ(plTurnToward(1000, 1000, 0), 1000);
    EXPECT_EQ(plTurnToward(40000, 0, 65535), 40000);
    EXPECT_EQ(plTurnToward(1000, 0, 300), 300);
    // From 100 to 65000 the shorter way leads down through zero, 100 + 536 = 636 units. That
    // exceeds the step, so the angle goes down by 300 and wraps to 65336.
    EXPECT_EQ(plTurnToward(65000, 100, 300), std::uint16_t(100 - 300));
    EXPECT_EQ(plTurnTowardDir(1000, 0, 1, 300), std::uint16_t(0 - 300)) << "forced the long way";
    // The gap of 100 is smaller than the step of 300, so the turn stops on the target instead of
    // passing it.
    EXPECT_EQ(plTurnTowardDir(1000, 900, 0, 300), 1000);
    EXPECT_TRUE(plIsBallTouchMotion(2004));
    EXPECT_FALSE(plIsBallTouchMotion(2230));
    EXPECT_FALSE(plIsBallTouchMotion(447));
}

TEST(PlayerHelpers, IntegerSquaredDistanceSaturatesFarPoints)
{
    game::Player p(0, 0, nullptr);
    p.st.pos[0] = -10000.0f;
    p.st.pos[2] = 0.0f;
    // 300 and 400 apart: 90,000 + 160,000.
    EXPECT_EQ(p.distSqToPoint(-9700.0f, 400.0f), 250000);
    // 42767 and 32767 apart: 1,829,016,289 + 1,073,676,289 = 2,902,692,578,
    // beyond the 32-bit range (it used to wrap to -1,392,274,718, "near").
    EXPECT_EQ(p.distSqToPoint(32767.0f, 32767.0f), 0x7FFFFFFF);
    // 32767 both ways from the origin still fits: 2 x 1,073,676,289.
    p.st.pos[0] = 0.0f;
    // This is 131,069 below the largest 32-bit value, so it must come back exact: the limit
    // applies only to sums that really exceed the range.
    EXPECT_EQ(p.distSqToPoint(32767.0f, 32767.0f), 2147352578);
}

}  // namespace

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameMatchState.h"

namespace {

TEST(PlayerStep, KeeperRunDuringAStoppageAndTheLockedThink)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    sysActorMessage setUp;
    setUp.code = gameMsg::kSetUp;
    setUp.force = 1;
    zqNode::sendMessageEx(m, true, setUp.code, &setUp);
    game::MatchState* s = game::gameMatch();
    ASSERT_NE(s, nullptr);

    // A goalkeeper sent to run during a stoppage waits at the target.
    game::Player* keeper = m->getPlayerRef(1);
    ASSERT_NE(keeper, nullptr);
    keeper->st.role = 0;
    keeper->st.targetX = 1000.6f;
    keeper->st.targetZ = -20.2f;
    s->status.setByte(game::MatchStatus::kStoppageActive, 1);
    // With a stoppage on, sub-state 0 turns the goalkeeper's 7 into 163, and 163 takes its wait
    // point from the move target set above, truncated: 1000.6 gives 1000 and -20.2 gives -20.
    keeper->setAction(7, 0);
    EXPECT_EQ(keeper->st.action, 163);
    EXPECT_EQ(keeper->st.waitX, 1000);
    EXPECT_EQ(keeper->st.waitZ, -20);
    keeper->setAction(7, 1);
    EXPECT_EQ(keeper->st.action, 7) << "sub-state 1";
    // Cleared again so that the input checks below run outside a stoppage.
    s->status.setByte(game::MatchStatus::kStoppageActive, 0);

    // Action 46 keeps the last command word; an input lock drops the
    // buttons and keeps the stick bits.
    game::Player* p = m->getPlayerRef(5);
    ASSERT_NE(p, nullptr);
    p->setAction(46, 0);
    p->st.commandCopy = 0x80A0u;
    p->st.buttonInput = 0x8000u;
    s->clock.inputHoldA = 1;
    p->think();
    // The kept word 0x80A0 holds the button bit 0x8000 and the stick bits 0xA0; under the lock
    // only the latter pass.
    EXPECT_EQ(p->st.stickInput, 0xA0u);
    EXPECT_EQ(p->st.buttonInput, 0u);
    s->clock.inputHoldA = 0;
    // The locked step cleared this field, so it is set again. The kept command word needs no
    // reset: the lock masks what is handed on, not the copy.
    p->st.buttonInput = 0x8000u;
    p->think();
    EXPECT_EQ(p->st.stickInput, 0x80A0u) << "no lock: the kept word whole";
    EXPECT_EQ(p->st.buttonInput, 0x8000u);

    // A player without a slot is never driven.
    game::Player free(0, 30, nullptr);
    free.st.stickInput = 0x10;
    free.st.commandCopy = 0x20;
    free.think();
    // The kept word 0x20 was not handed on and the flags stayed 0, so think returned before
    // touching the input.
    EXPECT_EQ(free.st.stickInput, 0x10u);
    EXPECT_EQ(free.st.frameFlags, 0u);
    match.end();
}

}  // namespace
