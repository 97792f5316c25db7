// The team management's record of a side: construction and match start,
// the two line-ups and their exchange with the team, the players' status,
// the commit of a plan the team has carried out, the retry image and its
// packed form, and the small accessors of the other parts of the match.
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/teamAi/gameAiSquad.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "zq/zqUnbuilt.h"

namespace {

// The image is a 40-byte header, the two line-ups and the substitution record: 40 + 2 * 85 + 58 =
// 268, the value of kImageSize. A line-up takes 32 order bytes and 53 formation bytes; the record
// takes two counts and seven entries of eight bytes.
constexpr std::uint32_t kHeaderBytes = 40;
constexpr std::uint32_t kLineupBytes = 85;
constexpr std::uint32_t kSubsBytes = 58;
// Six words for the first four bytes (mode fills three of them), four for the 32-bit values and
// twenty for the single bytes 20..39.
constexpr std::uint32_t kHeaderWords = 30;

// Shifts rather than a memory copy fix the byte order of the image whatever the machine's own
// order is: 0x01020304 is stored as 04 03 02 01.
void putLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
void putBe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
std::uint32_t be32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

void writeLineup(std::uint8_t* d, const gameAiLineup& l)
{
    std::memcpy(d, l.order, 32);
    std::memcpy(d + 32, l.form, 53);
}
void readLineup(const std::uint8_t* s, gameAiLineup& l)
{
    std::memcpy(l.order, s, 32);
    std::memcpy(l.form, s + 32, 53);
}
// Entries are written byte by byte at 2 + 8 * i, so entry 6 ends at byte 57, the last of the 58.
// readSubs must keep the same offsets.
void writeSubs(std::uint8_t* d, const gameAiSubsRecord& r)
{
    d[0] = r.planned;
    d[1] = r.made;
    for (int i = 0; i < 7; ++i) {
        std::uint8_t* e = d + 2 + 8 * i;
        const gameAiSubsEntry& x = r.entries[i];
        e[0] = x.in;
        e[1] = x.out;
        e[2] = x.spare[0];
        e[3] = x.spare[1];
        e[4] = x.reason;
        e[5] = x.tail[0];
        e[6] = x.tail[1];
        e[7] = x.tail[2];
    }
}
void readSubs(const std::uint8_t* s, gameAiSubsRecord& r)
{
    r.planned = s[0];
    r.made = s[1];
    for (int i = 0; i < 7; ++i) {
        const std::uint8_t* e = s + 2 + 8 * i;
        gameAiSubsEntry& x = r.entries[i];
        x.in = e[0];
        x.out = e[1];
        x.spare[0] = e[2];
        x.spare[1] = e[3];
        x.reason = e[4];
        x.tail[0] = e[5];
        x.tail[1] = e[6];
        x.tail[2] = e[7];
    }
}

// Squad indices end at 31, so 255 can never match a player when the entries are searched.
void initSubs(gameAiSubsRecord& r)
{
    r.planned = 0;
    r.made = 0;
    for (gameAiSubsEntry& e : r.entries) {
        e.in = e.out = 255;
        e.spare[0] = e.spare[1] = 255;
        e.reason = 0;
    }
}

// Null when no match is running, when the side is neither 0 nor 1, or when the manager has no team
// there; callers have to test for it.
const game::TeamManager* teamOf(std::uint8_t side)
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && side <= 1 ? m->teams[side] : nullptr;
}

// The cup's leg header keeps the away-goals rule in its byte 6.
bool awayGoalsRule() { return datmanCupTwoLeg() != 0 && datmanCupHeaderByte(0) != 0; }

// The competition record's decider byte (64 or more: a decisive match) has
// no place of its own in the database's record yet.
bool decisiveMatch()
{
    KLV_UNBUILT();
    return false;
}

// Kind 1 takes the index from the side's league entry and kind 2 has a single record at 0. Any
// other kind gives 7, which lies outside the 0..6 that objectiveOf accepts.
std::uint8_t objectiveIndex(std::uint8_t side)
{
    const int kind = datmanLCInfoKind();
    if (kind == 1)
        return static_cast<std::uint8_t>(datmanLeagueEntryByte(side));
    return kind == 2 ? 0 : 7;
}

// A side's 12-byte objective record: kind, then {enabled, own, opponent}
// and {enabled, spare, own, opponent} with 16-bit scores.
gameAiObjectiveRecord objectiveOf(std::uint8_t side)
{
    gameAiObjectiveRecord r;
    const int kind = datmanLCInfoKind();
    const std::uint8_t i = objectiveIndex(side);
    const std::uint8_t* e = nullptr;
    // The index is checked before the lookup, so a league byte above 6 ends as "not present" and
    // never reaches the database call.
    if ((kind == 1 && i <= 6) || (kind == 2 && i == 0))
        e = datmanSubEntry(side, i);
    if (e == nullptr)
        return r;
    r.present = true;
    r.kind = e[0];
    // The scores are stored low byte first: bytes 2 and 0 give 2, while 0xFF and 0x7F give 0x7FFF,
    // the mark for out of reach. In the second block byte 7 is the spare, so its scores start at
    // byte 8.
    r.first = {e[1] != 0, static_cast<std::uint16_t>(e[2] | e[3] << 8), static_cast<std::uint16_t>(e[4] | e[5] << 8)};
    r.second = {e[6] != 0, static_cast<std::uint16_t>(e[8] | e[9] << 8), static_cast<std::uint16_t>(e[10] | e[11] << 8)};
    // The second objective counts only in a record of kind 2; for other kinds its enabled byte is
    // still copied into second, but secondOn stays false.
    r.secondOn = r.kind == 2 && e[6] != 0;
    return r;
}

}  // namespace

// ------------------------------------------------------------ construction

gameAiTeamPlan::gameAiTeamPlan(std::uint8_t s)
{
    // These three are set here and not in reset(), so the reset at the start of a match keeps the
    // control bits, the setup value and the mode already chosen for the side.
    control = 0;
    setupValue = 0;
    mode = 0;
    reset(s);
    // This has to follow reset(), which zeroes both line-ups and would leave squad index 0 in
    // every slot. Until a team's line-up is loaded, slot i holds player i.
    for (std::uint8_t i = 0; i < 32; ++i)
        applied.order[i] = working.order[i] = i;
    datmanSetDefaultFormation(applied.form);
    datmanSetDefaultFormation(working.form);
}

void gameAiTeamPlan::reset(std::uint8_t s)
{
    side = s;
    // The clock marks start from the present minute and a full 45 minutes of frames: 2700 seconds
    // times the frame rate, or 162000 at 60 frames a second.
    lastMinute = gameAiGameMinute();
    lastCountdown = 2700u * game::gameFps();
    changeMinute = 0;
    holdMinutes = 5;
    swapFlag = averageForm = pendingCount = messageByte = 0;
    spare[0] = spare[1] = 0;
    for (int i = 0; i < 7; ++i)
        pendingIn[i] = pendingOut[i] = 255;
    initSubs(subs);
    // Both line-ups become all zeros, which is no usable order, so a line-up must be loaded after
    // each reset. The status arrays are not touched here; gameAiPlanRefreshStatus fills them.
    applied = gameAiLineup{};
    working = gameAiLineup{};
}

std::int8_t gameAiTeamPlan::substitutionsLeft() const
{
    // Planned changes use up the limit as soon as they are entered: with a limit of 5, two made
    // and one planned leave 2. The result is signed, so a record holding more than the limit gives
    // a negative number and not a large positive one.
    return static_cast<std::int8_t>(game::kGameSubsLimit - subs.made - subs.planned);
}

// ------------------------------------------------------------ retry image

void gameAiTeamPlan::save(std::uint8_t* d) const
{
    // The offsets here are the format that takeImage reads back and that both packing methods walk
    // through. A field that is added or moved has to change in all four, together with kImageSize
    // and kPackedSize.
    d[0] = side;
    d[1] = control;
    d[2] = setupValue;
    d[3] = mode;
    putLe32(d + 4, lastMinute);
    putLe32(d + 8, lastCountdown);
    putLe32(d + 12, changeMinute);
    putLe32(d + 16, holdMinutes);
    d[20] = swapFlag;
    d[21] = averageForm;
    d[22] = pendingCount;
    d[23] = messageByte;
    d[24] = spare[0];
    d[25] = spare[1];
    std::memcpy(d + 26, pendingIn, 7);
    std::memcpy(d + 33, pendingOut, 7);
    writeLineup(d + kHeaderBytes, applied);
    writeLineup(d + kHeaderBytes + kLineupBytes, working);
    writeSubs(d + kHeaderBytes + 2 * kLineupBytes, subs);
}

void gameAiTeamPlan::takeImage(const std::uint8_t* s)
{
    // The record's side comes from the image too, so an image has to go back into the record of
    // the side it was saved from.
    side = s[0];
    control = s[1];
    setupValue = s[2];
    mode = s[3];
    lastMinute = le32(s + 4);
    lastCountdown = le32(s + 8);
    changeMinute = le32(s + 12);
    holdMinutes = le32(s + 16);
    swapFlag = s[20];
    averageForm = s[21];
    pendingCount = s[22];
    messageByte = s[23];
    spare[0] = s[24];
    spare[1] = s[25];
    std::memcpy(pendingIn, s + 26, 7);
    std::memcpy(pendingOut, s + 33, 7);
    readLineup(s + kHeaderBytes, applied);
    readLineup(s + kHeaderBytes + kLineupBytes, working);
    readSubs(s + kHeaderBytes + 2 * kLineupBytes, subs);
}

// The packed form gives every field its own big-endian word: the header's
// thirty (the mode byte split into its three values), then each byte of
// both line-ups and of the substitution record, so that nothing of the
// image is lost and every byte of the packed form is written.
void gameAiTeamPlan::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // byteWord writes only the first byte of its word, so the other three rely on this clearing.
    std::memset(dst, 0, kPackedSize);
    std::uint8_t* w = dst;
    auto word = [&w](std::uint32_t v) {
        putBe32(w, v);
        w += 4;
    };
    // The value goes into the first byte of the word and not the last: 5 is written as 05 00 00
    // 00. unpackBigEndian accordingly reads w[0] and not the whole word.
    auto byteWord = [&w](std::uint8_t v) {
        w[0] = v;
        w += 4;
    };
    byteWord(src[0]);
    byteWord(src[1]);
    byteWord(src[2]);
    // A mode byte of 0x0D becomes the three words' values 1, 1 and 1: setup mode 1, substitutions
    // on, reshaping on.
    byteWord(static_cast<std::uint8_t>(src[3] & 3));
    byteWord(static_cast<std::uint8_t>((src[3] >> 2) & 1));
    byteWord(static_cast<std::uint8_t>((src[3] >> 3) & 1));
    // These four are true 32-bit values: they are read little-endian from the image and written
    // big-endian, so the packed bytes come out reversed.
    for (std::uint32_t at = 4; at < 20; at += 4)
        word(le32(src + at));
    for (std::uint32_t at = 20; at < kHeaderBytes; ++at)
        byteWord(src[at]);
    for (std::uint32_t at = kHeaderBytes; at < kImageSize; ++at)
        byteWord(src[at]);
}

void gameAiTeamPlan::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    const std::uint8_t* w = src;
    dst[0] = w[0];
    dst[1] = w[4];
    dst[2] = w[8];
    const std::uint8_t setup = static_cast<std::uint8_t>(w[12] & 3);
    const std::uint8_t subsOn = static_cast<std::uint8_t>(w[16] & 1);
    const std::uint8_t reshape = static_cast<std::uint8_t>(w[20] & 1);
    // Only the low four bits are rebuilt from the three words; the upper four remain what the
    // destination already held.
    dst[3] = static_cast<std::uint8_t>((dst[3] & ~0x0Fu) | setup | subsOn << 2 | reshape << 3);
    // From here on w moves with the image offset: past the six words for bytes 0..3, then one word
    // for each 32-bit value and one for each byte from 20 to 267.
    w += 4 * 6;
    for (std::uint32_t at = 4; at < 20; at += 4, w += 4)
        putLe32(dst + at, be32(w));
    for (std::uint32_t at = 20; at < kImageSize; ++at, w += 4)
        dst[at] = w[0];
    // 4 * 30 + 4 * (268 - 40) = 1032 bytes. The build stops here if the image grows and the packed
    // size is not adjusted to it.
    static_assert(4 * kHeaderWords + 4 * (kImageSize - kHeaderBytes) == gameAiTeamPlan::kPackedSize);
}

// ------------------------------------------------------------ match start and line-ups

void gameAiPlanResetAll()
{
    for (std::uint8_t side = 0; side < 2; ++side)
        gameAiPlanResetSide(gameAiPlanOf(side), side);
}

void gameAiPlanResetSide(gameAiTeamPlan& plan, std::uint8_t side)
{
    // The reset must come first: it sets plan.side, by which the load picks the team, and it would
    // wipe a line-up loaded before it.
    plan.reset(side);
    gameAiPlanLoadFromTeam(plan);
}

void gameAiPlanSetLineup(gameAiTeamPlan& plan, const std::uint8_t order[32], const std::uint8_t form[53])
{
    // Both line-ups become equal, so nothing is left over between the agreed and the working
    // state. The pending lists and changeMinute are not touched; a caller that replaces a line-up
    // in the middle of a change has to clear them itself.
    plan.swapFlag = 0;
    std::memcpy(plan.applied.order, order, 32);
    std::memcpy(plan.working.order, order, 32);
    std::memcpy(plan.applied.form, form, 53);
    std::memcpy(plan.working.form, form, 53);
}

void gameAiPlanLoadFromTeam(gameAiTeamPlan& plan)
{
    gameAiLineup l;
    // When the squad has no line-up to give, the plan keeps the ones it holds.
    if (gameAiSquad().lineup(plan.side, &l))
        gameAiPlanSetLineup(plan, l.order, l.form);
}

void gameAiPlanCommit(gameAiTeamPlan& plan)
{
    plan.changeMinute = 0;
    for (int i = 0; i < 7; ++i)
        plan.pendingIn[i] = plan.pendingOut[i] = 255;
    plan.pendingCount = 0;
    plan.swapFlag = 0;
    // The agreed order is taken before the exchanges below, so the planned substitutions show in
    // the working order only. Moving this copy below the loop would put them into both.
    std::memcpy(plan.applied.order, plan.working.order, 32);
    // Planned entries start behind those already made: with made 1 and planned 2 the loop handles
    // entries 1 and 2. The second test keeps the index inside the seven entries whatever the
    // counts say.
    for (std::uint8_t i = 0; i < plan.subs.planned && plan.subs.made + i < 7; ++i) {
        const gameAiSubsEntry& e = plan.subs.entries[plan.subs.made + i];
        gameAiOrderSwapPlayers(plan.working.order, e.in, e.out);
    }
    std::memcpy(plan.applied.form, plan.working.form, 53);
}

bool gameAiPlanPendingCheck(gameAiTeamPlan& plan)
{
    // True means that a change is waiting and still holds. A waiting change that has become
    // invalid is dropped on the spot, so this check can alter the plan.
    if (plan.changeMinute == 0)
        return false;
    if (gameAiPlanPendingValid(plan))
        return true;
    gameAiPlanDropPending(plan);
    return false;
}

void gameAiPlanAverageForm(gameAiTeamPlan& plan)
{
    std::uint32_t sum = 0, n = 0;
    for (int slot = 0; slot <= 10; ++slot) {
        // The average covers the active starters of the working line-up, so the status must have
        // been refreshed beforehand. The range test keeps a stray order byte from indexing past
        // the 32 flags.
        const std::uint8_t p = plan.working.order[slot];
        if (p < 32 && plan.active[p] != 0) {
            sum += gameAiMemberOf(plan.side, p).form;
            ++n;
        }
    }
    // With no active starter the former average stays, which also avoids a division by zero. The
    // division drops the remainder: 17 over 3 players gives 5.
    if (n != 0)
        plan.averageForm = static_cast<std::uint8_t>(sum / n);
}

bool gameAiPlanDiffersFromTeam(const gameAiTeamPlan& plan)
{
    gameAiLineup t;
    // A team without a line-up counts as no difference, so gameAiPlanResync drops nothing on its
    // account.
    if (!gameAiSquad().lineup(plan.side, &t))
        return false;
    // The agreed line-up is compared, not the working one, so a change still being prepared is no
    // difference. The order is compared over all 32 places, so an exchange on the bench counts as
    // well.
    if (std::memcmp(plan.applied.order, t.order, 32) != 0)
        return true;
    for (std::uint32_t slot = 0; slot <= 10; ++slot) {
        if (plan.applied.role(slot) != t.role(slot) || plan.applied.form[kAiFormFlags + slot] != t.form[kAiFormFlags + slot] ||
            plan.applied.form[kAiFormDuties + slot] != t.form[kAiFormDuties + slot])
            return true;
        // The goalkeeper's slot has no place bytes; place() would return 0 for it on both sides.
        if (slot >= 1 && (plan.applied.place(slot, 0) != t.place(slot, 0) || plan.applied.place(slot, 1) != t.place(slot, 1)))
            return true;
    }
    return false;
}

void gameAiPlanRefreshStatus(gameAiTeamPlan& plan)
{
    const std::uint8_t minute = gameAiGameMinute();
    for (std::uint8_t p = 0; p < 32; ++p) {
        const gameAiSquadMember m = gameAiMemberOf(plan.side, p);
        plan.active[p] = m.inMatch != 0 ? 1 : 0;
        plan.canContinue[p] = m.leaveFlagA == 0 && m.leaveFlagB == 0 ? 1 : 0;
        // A second booking counts as a sending-off even when no red card is recorded.
        plan.sentOff[p] = m.bookings > 1 || m.redCard != 0 ? 1 : 0;
        // The minute is taken only on the change from fit to injured. A player first seen at level
        // 1 in minute 30 who is at level 2 in minute 40 keeps 30; once the level is back to 0 the
        // minute is cleared, and a new injury gets its own.
        if (m.injuryLevel == 0)
            plan.injuryMinute[p] = 0;
        else if (plan.injuryLevel[p] == 0)
            plan.injuryMinute[p] = minute;
        // The level is stored last because the test above needs the one from the previous refresh.
        plan.injuryLevel[p] = m.injuryLevel;
    }
}

void gameAiPlanResync(std::uint8_t side)
{
    gameAiTeamPlan& plan = gameAiPlanOf(side);
    // The substitution record is brought in from the team before the comparison, and the plan's
    // own goes back at the end whether or not the pending change was dropped.
    gameAiPlanSubsFromTeam(plan);
    if (gameAiPlanDiffersFromTeam(plan))
        gameAiPlanDropPending(plan);
    gameAiPlanSubsToTeam(plan);
}

std::uint8_t gameAiPlanKeeperForTeam(std::uint8_t side)
{
    gameAiTeamPlan& plan = gameAiPlanOf(side);
    // The choice rests on the status flags, so they are brought up to date first. The rating is
    // not needed here, and a result of 11 means that no starter qualifies.
    gameAiPlanRefreshStatus(plan);
    std::int32_t best = 0;
    return gameAiBestKeeperSlot(plan, gameAiCoachParamsOf(side), &best);
}

bool gameAiPlanKeeperIsOutfielder(const gameAiTeamPlan& plan)
{
    return gameAiMemberOf(plan.side, plan.working.order[0]).outfieldBits != 0;
}

// ------------------------------------------------------------ what the management reads of the match

gameAiCoachParams gameAiCoachParamsOf(std::uint8_t side)
{
    // Without a team all sixteen values stay 0, so every reader of the block gets 0.
    gameAiCoachParams c;
    if (const game::TeamManager* t = teamOf(side); t != nullptr)
        std::memcpy(c.values, t->coachParams, 16);
    return c;
}

gameAiCompetitionView gameAiCompetitionNow()
{
    gameAiCompetitionView c;
    // Without a competition record everything keeps its default: present is false, the kind is 0
    // and neither side has an objective.
    if (datmanLCInfoGet() == nullptr)
        return c;
    c.present = true;
    c.kind = datmanLCInfoKind();
    c.decisive = decisiveMatch();
    c.twoLeg = datmanCupTwoLeg() != 0;
    c.secondLeg = datmanIsSecondLeg() != 0;
    c.awayGoalsRule = awayGoalsRule();
    for (std::uint8_t side = 0; side < 2; ++side) {
        // The goals are read as a signed 16-bit number, so 0xFFFF becomes -1 and not 65535.
        c.firstLegGoals[side] = static_cast<std::int16_t>(datmanFirstLegGoals(side));
        c.objective[side] = objectiveOf(side);
    }
    return c;
}

// ------------------------------------------------------------ small accessors

std::int8_t gameAiPlanSubstitutionsLeft(const gameAiTeamPlan& plan) { return plan.substitutionsLeft(); }

bool gameAiPlanIsPlannedOut(const gameAiTeamPlan& plan, std::uint8_t p)
{
    // Only the planned window counts. With made 2 and planned 1 just entry 2 is looked at, so a
    // player who went off in entry 0 is not reported.
    for (std::uint8_t i = 0; i < plan.subs.planned && plan.subs.made + i < 7; ++i)
        if (plan.subs.entries[plan.subs.made + i].out == p)
            return true;
    return false;
}

bool gameAiPlanIsPlannedIn(const gameAiTeamPlan& plan, std::uint8_t p)
{
    for (std::uint8_t i = 0; i < plan.subs.planned && plan.subs.made + i < 7; ++i)
        if (plan.subs.entries[plan.subs.made + i].in == p)
            return true;
    return false;
}

void gameAiPlanSetControl(std::uint8_t side, std::uint8_t bits) { gameAiPlanOf(side).control |= bits; }
void gameAiPlanClearControl(std::uint8_t side, std::uint8_t bits)
{
    // The complement is an int, hence the cast; control bits not named in `bits` stay as they are.
    gameAiPlanOf(side).control = static_cast<std::uint8_t>(gameAiPlanOf(side).control & ~bits);
}
bool gameAiPlanAutoReshape(std::uint8_t side) { return gameAiPlanOf(side).autoReshape(); }
bool gameAiPlanAutoSubstitute(std::uint8_t side) { return gameAiPlanOf(side).autoSubstitute(); }
bool gameAiPlanComputerSide(std::uint8_t side) { return gameAiPlanOf(side).computerSide(); }

void gameAiPlanUpdateComputerSide(std::uint8_t side)
{
    const game::Manager* m = game::Manager::current();
    // A side counts as the computer's when there is no match or no cursor manager to ask. Only bit
    // 0 follows the answer, so the automatic substitution and reshaping bits survive.
    const bool free = m == nullptr || m->cursors == nullptr || m->cursors->isSideComputer(side);
    if (free)
        gameAiPlanSetControl(side, 1);
    else
        gameAiPlanClearControl(side, 1);
}

std::uint8_t gameAiPlanSetupMode(std::uint8_t side) { return gameAiPlanOf(side).mode & 3; }
void gameAiPlanSetSetupMode(std::uint8_t side, std::uint8_t v)
{
    gameAiTeamPlan& p = gameAiPlanOf(side);
    // Just two bits are taken, so 5 is stored as 1, and the substitution and reshape switches in
    // bits 2 and 3 are kept.
    p.mode = static_cast<std::uint8_t>((p.mode & ~3u) | (v & 3u));
}
std::uint8_t gameAiPlanSetupValue(std::uint8_t side) { return gameAiPlanOf(side).setupValue; }
void gameAiPlanSetSetupValue(std::uint8_t side, std::uint8_t v) { gameAiPlanOf(side).setupValue = v; }

void gameAiPlanSetActive(gameAiTeamPlan& plan, std::uint8_t p, std::uint8_t v)
{
    if (p < 32)
        plan.active[p] = v;
}
void gameAiPlanSetCanContinue(gameAiTeamPlan& plan, std::uint8_t p, std::uint8_t v)
{
    if (p < 32)
        plan.canContinue[p] = v;
}
void gameAiPlanSetSentOff(gameAiTeamPlan& plan, std::uint8_t p, std::uint8_t v)
{
    if (p < 32)
        plan.sentOff[p] = v;
}
void gameAiPlanSetInjuryLevel(gameAiTeamPlan& plan, std::uint8_t p, std::uint8_t v)
{
    if (p < 32) {
        // This follows the rule of gameAiPlanRefreshStatus, and again the old level has to be
        // tested before it is overwritten. Setting the level to 0 leaves the minute standing here;
        // a refresh that finds the player fit clears it.
        if (v != 0 && plan.injuryLevel[p] == 0)
            plan.injuryMinute[p] = gameAiGameMinute();
        plan.injuryLevel[p] = v;
    }
}

void gameAiPlanSetRole(gameAiTeamPlan& plan, std::uint8_t slot, std::uint8_t code)
{
    // Slot 0 is refused here although setRole itself would accept it, so the goalkeeper's role
    // cannot be changed this way.
    if (slot < 1 || slot > 10)
        return;
    plan.working.setRole(slot, code);
    // The slot's flag and duty go back to 0 with every new role, even when the code is the same; a
    // caller that wants other values must set them afterwards.
    plan.working.form[kAiFormFlags + slot] = 0;
    plan.working.form[kAiFormDuties + slot] = 0;
}

void gameAiPlanSwapSlots(gameAiTeamPlan& plan, std::uint8_t i, std::uint8_t j)
{
    // Only the order changes. Role, place, flag and duty belong to the slot, so the two players
    // take over each other's tasks; a slot above 10 brings in a player from outside the eleven.
    if (i < 32 && j < 32) {
        const std::uint8_t t = plan.working.order[i];
        plan.working.order[i] = plan.working.order[j];
        plan.working.order[j] = t;
    }
}

std::int32_t gameAiPlanSlotOf(const gameAiTeamPlan& plan, std::uint8_t p)
{
    for (std::int32_t i = 0; i < 32; ++i)
        if (plan.working.order[i] == p)
            return i;
    return -1;
}

void gameAiOrderSwapPlayers(std::uint8_t order[32], std::uint8_t a, std::uint8_t b)
{
    // Both places are found before anything is written. If either player is missing, as with the
    // 255 of an unused entry, the order stays unchanged, so no player can end up in it twice.
    int ia = -1, ib = -1;
    for (int i = 0; i < 32; ++i) {
        if (order[i] == a && ia < 0)
            ia = i;
        else if (order[i] == b && ib < 0)
            ib = i;
    }
    if (ia >= 0 && ib >= 0) {
        order[ia] = b;
        order[ib] = a;
    }
}

void gameAiRoleMasks(std::uint8_t group, std::uint32_t masks[3])
{
    static constexpr std::uint32_t kA[13] = {0x1000000, 0x80000, 0x80000, 0x80000, 0x80012, 0x880100, 0x80012,
                                             0x800100,  0,       0,       0,       0,       0};
    static constexpr std::uint32_t kB[13] = {0, 0, 0, 0, 0x12, 0, 0xe00, 0x900, 0xe00, 0x900, 0x600, 0x11910, 0x1000};
    // A group above 12 reads the masks of group 0, which keeps the index inside both tables.
    // masks[0] is 0 for every group.
    const std::uint8_t g = group <= 12 ? group : 0;
    masks[0] = 0;
    masks[1] = kA[g];
    masks[2] = kB[g];
}

std::uint8_t gameAiRoleClass(std::uint8_t group)
{
    // This is a finer division than gameAiGroupLine: groups 5 to 9 share one line there but fall
    // into classes 1, 2 and 3 here. Groups 0 to 4 and anything above 12 give 0.
    if (group == 5 || group == 6)
        return 1;
    if (group == 7)
        return 2;
    if (group == 8 || group == 9)
        return 3;
    if (group >= 10 && group <= 12)
        return 4;
    return 0;
}

std::uint8_t gameAiRoleGroup(std::uint8_t code) { return static_cast<std::uint8_t>(datmanPositionGroup(code)); }

std::uint8_t gameAiRoleLine(std::uint8_t code)
{
    // The line comes straight from the role code, without its group: 9 is still defence, 10 to 28
    // are midfield, and 29 and everything above count as attack.
    if (code == 0)
        return 0;
    if (code <= 9)
        return 1;
    return code <= 28 ? 2 : 3;
}

std::uint8_t gameAiGroupLine(std::uint8_t group)
{
    if (group >= 1 && group <= 4)
        return 1;
    if (group >= 5 && group <= 9)
        return 2;
    // An unknown group above 12 gives 0, the same answer as the goalkeeper's group.
    return group >= 10 && group <= 12 ? 3 : 0;
}
