// The team plan record: construction, its 268-byte retry image laid out
// field by field, the packed form that keeps every field, the tolerant
// load, the status refresh from the team entries, the commit of a carried
// out plan and the comparison with the team's line-up.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg_game/teamAi/gameAiPlanFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/gameTeamManager.h"

namespace {

using aiplan::fake;

// A record with a distinct value in every field of its image.
gameAiTeamPlan distinct()
{
    // The constructor argument supplies side 1, the one header field not assigned below.
    gameAiTeamPlan p(1);
    p.control = 0x05;
    p.setupValue = 0x21;
    // In binary 1111 0110: bits 0-1 give 2, bit 2 is set, bit 3 is clear and bits 4-7 are all set.
    p.mode = 0xF6;  // setup mode 2, substitutions on, reshape off, high bits set
    // Four different bytes in each of these two values make a wrong byte order visible.
    p.lastMinute = 0x01020304;
    p.lastCountdown = 0xA0B0C0D0;
    p.changeMinute = 77;
    p.holdMinutes = 3;
    p.swapFlag = 1;
    p.averageForm = 4;
    p.pendingCount = 2;
    p.messageByte = 0x99;
    p.spare[0] = 0x11;
    p.spare[1] = 0x12;
    for (std::uint8_t i = 0; i < 7; ++i) {
        p.pendingIn[i] = static_cast<std::uint8_t>(0x30 + i);
        p.pendingOut[i] = static_cast<std::uint8_t>(0x40 + i);
    }
    // Both orders stay permutations of 0 to 31: the applied one runs backwards, the working one is
    // rotated by five, so working.order[31] is 4.
    for (std::uint8_t i = 0; i < 32; ++i) {
        p.applied.order[i] = static_cast<std::uint8_t>(31 - i);
        p.working.order[i] = static_cast<std::uint8_t>((i + 5) & 31);
    }
    // The two forms run in opposite directions, 100 up to 152 and 200 down to 148, so swapped
    // blocks or a shifted start are noticed.
    for (std::uint8_t i = 0; i < 53; ++i) {
        p.applied.form[i] = static_cast<std::uint8_t>(100 + i);
        p.working.form[i] = static_cast<std::uint8_t>(200 - i);
    }
    p.subs.planned = 2;
    p.subs.made = 3;
    // Each entry fills eight bytes, and the steps of 0x10 between the bases keep its spare and
    // tail bytes apart for all seven entries.
    for (std::uint8_t i = 0; i < 7; ++i) {
        gameAiSubsEntry& e = p.subs.entries[i];
        e.in = static_cast<std::uint8_t>(11 + i);
        e.out = static_cast<std::uint8_t>(i);
        e.spare[0] = static_cast<std::uint8_t>(0x50 + i);
        e.spare[1] = static_cast<std::uint8_t>(0x60 + i);
        e.reason = static_cast<std::uint8_t>(1 + i);
        e.tail[0] = static_cast<std::uint8_t>(0x70 + i);
        e.tail[1] = static_cast<std::uint8_t>(0x80 + i);
        e.tail[2] = static_cast<std::uint8_t>(0x90 + i);
    }
    return p;
}

// Reads one big-endian word. The first byte is widened to unsigned before its shift, since a value
// of 0x80 or more moved up by 24 would not fit a signed int.
std::uint32_t be(const std::uint8_t* w) { return std::uint32_t(w[0]) << 24 | w[1] << 16 | w[2] << 8 | w[3]; }

TEST(AiTeamPlanRecord, ConstructionGivesPlainOrdersAndTheDefaultFormation)
{
    const gameAiTeamPlan p(1);
    EXPECT_EQ(p.side, 1);
    EXPECT_EQ(p.control, 0);
    EXPECT_EQ(p.holdMinutes, 5u);
    EXPECT_EQ(p.changeMinute, 0u);
    // Expected roles by slot, 0 to 10, of the formation a new record carries before any team has
    // been loaded.
    static const std::uint8_t roles[11] = {0, 7, 3, 1, 14, 10, 16, 15, 26, 40, 36};
    for (std::uint8_t i = 0; i < 32; ++i) {
        EXPECT_EQ(p.applied.order[i], i);
        EXPECT_EQ(p.working.order[i], i);
    }
    for (std::uint8_t s = 0; s <= 10; ++s) {
        EXPECT_EQ(p.working.role(s), roles[s]) << int(s);
        EXPECT_EQ(p.applied.form[kAiFormFlags + s], 0) << int(s);
        EXPECT_EQ(p.applied.form[kAiFormDuties + s], 1) << int(s);
    }
    EXPECT_EQ(p.working.place(1, 0), 10);
    EXPECT_EQ(p.working.place(1, 1), 72);
    EXPECT_EQ(p.working.place(10, 1), 38);
    // 255 marks an unused player number; 0 could not, because it is a valid index in the order.
    for (const gameAiSubsEntry& e : p.subs.entries) {
        EXPECT_EQ(e.in, 255);
        EXPECT_EQ(e.out, 255);
        EXPECT_EQ(e.reason, 0);
    }
    EXPECT_EQ(p.pendingIn[6], 255);
    EXPECT_EQ(p.substitutionsLeft(), 7);
}

TEST(AiTeamPlanRecord, ImageIsLaidOutFieldByField)
{
    const gameAiTeamPlan p = distinct();
    ASSERT_EQ(p.size(), 268u);
    // The fill 0xEE is not among the expected values, so a listed byte that save() leaves
    // unwritten fails its check.
    std::vector<std::uint8_t> img(268, 0xEE);
    p.save(img.data());
    // The offsets add up from the blocks: 26 header bytes, 14 pending bytes, two line-ups of 32 +
    // 53 = 85, then 2 counters and 7 entries of 8 bytes. That is 26 + 14 + 170 + 58 = 268, and the
    // seventh entry starts at 212 + 6 x 8 = 260.
    struct At {
        std::uint32_t offset;
        std::uint8_t value;
    } table[] = {
        {0, 1},      {1, 0x05},   {2, 0x21},   {3, 0xF6},            // side, control, setup value, mode
        {4, 0x04},   {7, 0x01},                                     // last minute, little-endian
        {8, 0xD0},   {11, 0xA0},                                    // last countdown
        {12, 77},    {16, 3},                                       // change minute, hold minutes
        {20, 1},     {21, 4},     {22, 2},     {23, 0x99},          // swap, form, pending count, message
        {24, 0x11},  {25, 0x12},                                    // the two spare bytes
        {26, 0x30},  {32, 0x36},  {33, 0x40},  {39, 0x46},          // pending in and out
        {40, 31},    {71, 0},     {72, 100},   {124, 152},          // applied order, applied form
        {125, 5},    {156, 4},    {157, 200},  {209, 148},          // working order, working form
        {210, 2},    {211, 3},                                      // planned, made
        {212, 11},   {213, 0},    {214, 0x50}, {215, 0x60}, {216, 1},  // the first entry
        {217, 0x70}, {219, 0x90},
        {260, 17},   {264, 7},    {267, 0x96},                      // the seventh entry
    };
    for (const At& a : table)
        EXPECT_EQ(img[a.offset], a.value) << "offset " << a.offset;
}

TEST(AiTeamPlanRecord, PackKeepsEveryFieldAndUnpacksWhole)
{
    const gameAiTeamPlan p = distinct();
    std::vector<std::uint8_t> img(268);
    p.save(img.data());
    // Each field takes a whole 32-bit word, even a single byte. The header has 30 rather than 28
    // because the mode byte is split into three words; the total is 258 words, or 1032 bytes.
    ASSERT_EQ(p.packedSize(), 4u * (30 + 85 + 85 + 58));
    std::vector<std::uint8_t> packed(p.packedSize(), 0xCC);
    p.packBigEndian(packed.data(), img.data());
    const std::uint8_t* w = packed.data();
    // A byte field sits in the top byte of its word with the other three zero, so the 0xCC fill
    // has to be overwritten there as well.
    EXPECT_EQ(be(w + 0), 0x01000000u) << "side";
    EXPECT_EQ(be(w + 4), 0x05000000u) << "control";
    // Mode 0xF6 is taken apart here: its low two bits give 2, bit 2 gives 1 and bit 3 gives 0.
    // Bits 4-7 have no word of their own.
    EXPECT_EQ(be(w + 12), 0x02000000u) << "setup mode";
    EXPECT_EQ(be(w + 16), 0x01000000u) << "substitutions on";
    EXPECT_EQ(be(w + 20), 0x00000000u) << "reshape off";
    EXPECT_EQ(be(w + 24), 0x01020304u) << "last minute";
    EXPECT_EQ(be(w + 28), 0xA0B0C0D0u) << "last countdown";
    EXPECT_EQ(be(w + 32), 77u);
    EXPECT_EQ(be(w + 36), 3u);
    EXPECT_EQ(be(w + 40), 0x01000000u) << "swap flag";
    EXPECT_EQ(be(w + 4 * 16), 0x30000000u) << "first pending in";
    EXPECT_EQ(be(w + 4 * 29), 0x46000000u) << "last pending out";
    EXPECT_EQ(be(w + 4 * 30), 31u << 24) << "applied order[0]";
    EXPECT_EQ(be(w + 4 * (30 + 85)), 5u << 24) << "working order[0]";
    EXPECT_EQ(be(w + 4 * (30 + 170)), 2u << 24) << "planned";
    // Word 257 is the last of the 258: tail[2] of entry 6, which is 0x90 + 6.
    EXPECT_EQ(be(w + 4 * 257), 0x96u << 24) << "the last tail byte";

    // Unpacked over a block whose mode carries other high bits: those stay.
    std::vector<std::uint8_t> back(268, 0);
    // 0x50 differs from the 0xF0 of the saved mode, so the result shows whose high bits survive:
    // 0x50 from the target plus 0x06 from the words.
    back[3] = 0x50;
    p.unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(back[3], 0x56) << "mode: setup 2 and substitutions from the words, bits 4-7 kept";
    // The packed words cannot restore bits 4-7, so the mode byte is put back by hand before the
    // whole images are compared.
    back[3] = img[3];
    EXPECT_EQ(back, img);

    gameAiTeamPlan q(0);
    q.load(268, back.data());
    EXPECT_EQ(q.subs.entries[6].tail[2], 0x96);
    EXPECT_EQ(std::memcmp(q.working.form, p.working.form, 53), 0);
    EXPECT_EQ(q.lastCountdown, 0xA0B0C0D0u);
}

TEST(AiTeamPlanRecord, ShortLoadChangesOnlyWhatItCovers)
{
    gameAiTeamPlan p = distinct();
    std::vector<std::uint8_t> img(268);
    p.save(img.data());
    gameAiTeamPlan q(0);
    const gameAiTeamPlan before = q;
    // Five bytes cover side, control, setup value, mode and only the lowest byte of lastMinute.
    // Its upper 24 bits and everything after it must keep the values q had.
    q.load(5, img.data());
    EXPECT_EQ(q.side, 1);
    EXPECT_EQ(q.lastMinute & 0xFF, 0x04u);
    EXPECT_EQ(q.lastMinute >> 8, before.lastMinute >> 8);
    EXPECT_EQ(q.lastCountdown, before.lastCountdown);
    EXPECT_EQ(std::memcmp(q.working.order, before.working.order, 32), 0);
}

class AiTeamPlanStatus : public aiplan::PlanTest {};

TEST_F(AiTeamPlanStatus, RefreshReadsTheTeamEntries)
{
    // sentOff and canContinue are independent: two bookings or a red card set the first and leave
    // the second at 1, while the leave flag clears the second. The booked-twice and red card rows
    // also leave inMatch unset, which is why they expect active 0.
    struct Case {
        const char* what;
        gameAiSquadMember m;
        std::uint8_t active, canContinue, sentOff, injury;
    } cases[] = {
        {"fit", [] { gameAiSquadMember m; m.present = true; m.inMatch = 1; return m; }(), 1, 1, 0, 0},
        {"on the bench", [] { gameAiSquadMember m; m.present = true; return m; }(), 0, 1, 0, 0},
        {"one booking", [] { gameAiSquadMember m; m.present = true; m.inMatch = 1; m.bookings = 1; return m; }(), 1, 1, 0, 0},
        {"two bookings", [] { gameAiSquadMember m; m.present = true; m.bookings = 2; return m; }(), 0, 1, 1, 0},
        {"red card", [] { gameAiSquadMember m; m.present = true; m.redCard = 1; return m; }(), 0, 1, 1, 0},
        {"left hurt", [] { gameAiSquadMember m; m.present = true; m.leaveFlagB = 1; m.injuryLevel = 2; return m; }(), 0, 0, 0, 2},
        {"light knock", [] { gameAiSquadMember m; m.present = true; m.inMatch = 1; m.injuryLevel = 1; return m; }(), 1, 1, 0, 1},
    };
    // Case i becomes player i of side 0, so the same index reads its result from the plan.
    for (std::uint8_t i = 0; i < std::size(cases); ++i)
        fake().member[0][i] = cases[i].m;
    gameAiTeamPlan p(0);
    gameAiPlanRefreshStatus(p);
    for (std::uint8_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(p.active[i], cases[i].active) << cases[i].what;
        EXPECT_EQ(p.canContinue[i], cases[i].canContinue) << cases[i].what;
        EXPECT_EQ(p.sentOff[i], cases[i].sentOff) << cases[i].what;
        EXPECT_EQ(p.injuryLevel[i], cases[i].injury) << cases[i].what;
    }
}

TEST_F(AiTeamPlanStatus, AverageFormOfTheActiveStarters)
{
    gameAiTeamPlan p = loaded();
    const std::uint8_t forms[11] = {7, 6, 5, 0, 1, 2, 3, 4, 7, 7, 3};  // sum 45
    for (std::uint8_t i = 0; i <= 10; ++i)
        fake().member[0][i].form = forms[i];
    // Counting this player as a twelfth would give 45 / 12 = 3, so the expected 4 would fail.
    fake().member[0][20].form = 0;  // a bench player does not count
    gameAiPlanAverageForm(p);
    EXPECT_EQ(p.averageForm, 4) << "45 / 11";
    // Dropping the forms 7 and 6 leaves 32 / 9 = 3.56. The answer 3 shows that the average is
    // truncated, not rounded.
    p.active[0] = p.active[1] = 0;  // 32 over nine
    gameAiPlanAverageForm(p);
    EXPECT_EQ(p.averageForm, 3);
    for (std::uint8_t i = 0; i <= 10; ++i)
        p.active[i] = 0;
    // With no active starter there is nothing to divide by, so the earlier average has to stay.
    gameAiPlanAverageForm(p);
    EXPECT_EQ(p.averageForm, 3) << "nobody active: unchanged";
}

TEST_F(AiTeamPlanStatus, CommitCarriesThePlannedChangesIntoTheWorkingOrder)
{
    gameAiTeamPlan p = loaded();
    // After this swap player 6 stands in place 5, so the commit must look for the player's number
    // in the order and not use it as an index.
    p.working.order[5] = 6;  // a swap the decision made
    p.working.order[6] = 5;
    p.working.setRole(9, 38);
    // One change is already made, so the two planned ones are entries 1 and 2; entry 0 belongs to
    // the past and stays empty here.
    p.subs.made = 1;
    p.subs.planned = 2;
    p.subs.entries[1] = {20, 6, {255, 255}, 5, {}};
    p.subs.entries[2] = {21, 9, {255, 255}, 4, {}};
    p.pendingCount = 2;
    p.pendingIn[0] = 20;
    p.pendingOut[0] = 6;
    p.changeMinute = 60;
    p.swapFlag = 1;
    gameAiPlanCommit(p);
    EXPECT_EQ(p.changeMinute, 0u);
    EXPECT_EQ(p.pendingCount, 0);
    EXPECT_EQ(p.pendingIn[0], 255);
    EXPECT_EQ(p.swapFlag, 0);
    // The order of steps matters: the working line-up is copied to the applied one first, and the
    // substitutes are exchanged afterwards. The applied order therefore has the swap of 5 and 6
    // but still has 20 on the bench.
    EXPECT_EQ(p.applied.order[5], 6) << "the agreed order is the working one before the exchanges";
    EXPECT_EQ(p.applied.order[20], 20);
    // Entry 1 brings 20 on for 6. Player 6 is found in place 5, so places 5 and 20 trade their
    // numbers and the order remains a permutation.
    EXPECT_EQ(p.working.order[5], 20) << "the substitute takes the place of the player he replaces";
    EXPECT_EQ(p.working.order[20], 6);
    EXPECT_EQ(p.working.order[9], 21);
    EXPECT_EQ(p.working.order[21], 9);
    EXPECT_EQ(p.applied.role(9), 38);
}

TEST_F(AiTeamPlanStatus, DifferenceFromTheTeamsLineup)
{
    gameAiTeamPlan p = loaded();
    EXPECT_FALSE(gameAiPlanDiffersFromTeam(p));
    struct Change {
        const char* what;
        void (*apply)(gameAiLineup&);
        bool differs;
    } changes[] = {
        {"bench order", [](gameAiLineup& l) { std::swap(l.order[20], l.order[21]); }, true},
        {"a role", [](gameAiLineup& l) { l.setRole(4, 12); }, true},
        {"a place", [](gameAiLineup& l) { l.form[kAiFormPlaces + 19] = 1; }, true},
        {"a slot flag", [](gameAiLineup& l) { l.form[kAiFormFlags + 10] = 1; }, true},
        {"a slot duty", [](gameAiLineup& l) { l.form[kAiFormDuties + 0] = 2; }, true},
    };
    for (const Change& c : changes) {
        // Each change is applied to a fresh copy; otherwise the first difference would make all
        // later cases pass.
        gameAiTeamPlan q = p;
        c.apply(q.applied);
        EXPECT_EQ(gameAiPlanDiffersFromTeam(q), c.differs) << c.what;
    }
    gameAiTeamPlan w = p;
    std::swap(w.working.order[1], w.working.order[2]);
    EXPECT_FALSE(gameAiPlanDiffersFromTeam(w)) << "only the agreed line-up is compared";
}

}  // namespace

namespace {

// The match's own source: the plans load the team's line-up and read the
// squad entries' bytes.
TEST(AiTeamPlanMatchSource, LineupAndSquadEntriesOfTheTeam)
{
    gameAiSetSquadSource(nullptr);
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = game::Manager::current();
    game::TeamManager* t = m->teams[1];
    ASSERT_NE(t, nullptr);
    // A starter and a bench player trade places before the reset, so the plan must load this
    // team's order and not the plain 0 to 31.
    std::swap(t->order[2], t->order[20]);

    gameAiPlanResetAll();
    const gameAiTeamPlan& p = gameAiPlanOf(1);
    EXPECT_EQ(p.side, 1);
    EXPECT_EQ(std::memcmp(p.applied.order, t->order, 32), 0);
    EXPECT_EQ(std::memcmp(p.working.order, t->order, 32), 0);
    // The team's formation block has one leading byte that the plan's 53-byte form does not
    // include, hence the + 1.
    EXPECT_EQ(std::memcmp(p.applied.form, gameTeamFormationBlock(t) + 1, 53), 0);
    EXPECT_FALSE(gameAiPlanDiffersFromTeam(p));

    // The entries are changed only after the reset, so the results below come from the refresh or
    // from direct reads of the team.
    t->squad[3].setByte(65, 2);                 // a second booking
    t->squad[4].setByte(64, 1);                 // left the match
    // The stamina percentage is the counter over the maximum: 2500 of 10000 gives 25. Player 5 is
    // otherwise untouched and so also shows the normal active value of 1.
    t->squad[5].setWord(game::SquadEntry::kCounter, 2500);
    t->squad[5].setWord(game::SquadEntry::kMaximum, 10000);
    // The plan keeps a coarser injury level than the squad entry: the raw 25 is expected as 2 and
    // the 15 below as 1.
    t->squad[6].setByte(game::injuryData::kLevel, 25);
    t->squad[7].setByte(game::injuryData::kLevel, 15);
    t->squad[8].setByte(game::SquadEntry::kLeavingA, 1);
    t->coachParams[6] = 3;
    // This is the same record as p above, taken without const because the refresh writes to it.
    gameAiTeamPlan& q = gameAiPlanOf(1);
    gameAiPlanRefreshStatus(q);
    EXPECT_EQ(q.sentOff[3], 1);
    EXPECT_EQ(q.active[4], 0);
    EXPECT_EQ(q.active[5], 1);
    EXPECT_EQ(gameAiStaminaPercent(1, 5), 25);
    EXPECT_EQ(q.injuryLevel[6], 2);
    EXPECT_EQ(q.injuryLevel[7], 1);
    EXPECT_EQ(q.canContinue[8], 0);
    EXPECT_EQ(gameAiCoachParamsOf(1).changeEagerness(), 3);
}

}  // namespace
