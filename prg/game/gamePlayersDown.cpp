// Injuries from fouls and players who stay down.
#include "prg/game/gamePlayersDown.h"

#include "prg/datman/player/datmanImpair.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

using namespace injuryData;

// Turns the impacts of a foul into injury data and answers which players stay down, come back or
// must be replaced. gameInjuryHandOff fills the notice and adds the impacts, gameInjuryFromFoul
// then rolls a level and sets the down records, and gameChooseTreatmentSpot completes the entry.
// Per-player values sit in the squad entry image, while the notice and both down records belong to
// the match state. The picking functions compare the times stamped there with matchTimeNow, and
// gameCheckDownPlayer clears the down records once their player is in neither action 20 nor 70.
Manager* mgr() { return Manager::current(); }

SquadEntry* entryOf(Player* p) { return p != nullptr ? p->data : nullptr; }

// A missing player or entry reads as 0, so callers can pass a line-up lookup straight in and have
// an empty place count as not on the pitch, not down and not leaving.
std::uint8_t dataByte(Player* p, std::uint32_t at)
{
    const SquadEntry* e = entryOf(p);
    return e != nullptr ? e->byte(at) : 0;
}

void setDataByte(Player* p, std::uint32_t at, std::uint8_t v)
{
    if (SquadEntry* e = entryOf(p))
        e->setByte(at, v);
}

// The impact is kept low byte first at kFoulImpact; addImpact writes it back in the same order.
std::uint16_t impactOf(const SquadEntry& e)
{
    return static_cast<std::uint16_t>(e.byte(kFoulImpact) | (e.byte(kFoulImpact + 1) << 8));
}

void addImpact(Player* p, std::uint32_t amount)
{
    SquadEntry* e = entryOf(p);
    if (e == nullptr)
        return;
    // The total is cut to 16 bits, so it wraps past 65535 instead of stopping there.
    const std::uint16_t sum = static_cast<std::uint16_t>(impactOf(*e) + amount);
    e->setByte(kFoulImpact, static_cast<std::uint8_t>(sum));
    e->setByte(kFoulImpact + 1, static_cast<std::uint8_t>(sum >> 8));
}

std::uint8_t* recordOf(SquadEntry* e) { return e != nullptr ? &e->image[kRecord] : nullptr; }

// Recovery value of the main (false) or secondary (true) part.
std::uint32_t injuryValue(const std::uint8_t* record, bool secondary)
{
    return record != nullptr ? datmanImpairDuration(record, secondary) : 0;
}

// The view holds copies of the class bytes, so this must follow each change to type, level or
// healed level; otherwise the view keeps judging the old injury.
void updateClasses(gameInjuryViewRecord& v)
{
    if (v.record == nullptr)
        return;
    gamePlayerValueClasses(v.record);
    // The k offsets count from the start of the entry image while the record begins at kRecord,
    // hence the subtraction: kClassMain 26 becomes record byte 18.
    v.classMain = v.record[kClassMain - kRecord];
    v.classSecondary = v.record[kClassSecondary - kRecord];
    v.fitness = injuryValue(v.record, true) > 20 ? 2 : 0;
}

// The one clock behind the injury, treatment and recovery stamps. Without a match it gives 0.
std::uint32_t matchTimeNow()
{
    const MatchState* s = gameMatch();
    if (s == nullptr)
        return 0;
    const MatchTimer& t = s->status.timer;
    return gameMatchTimeFrames(t.period, s->status.settings.matchLength, t.remainingFrames);
}

std::uint32_t timeWord(const SquadEntry& e, std::uint32_t at) { return e.word(at); }

// A side other than 0 or 1 gives null, as does a missing manager.
TeamManager* teamOfSide(int side)
{
    Manager* m = mgr();
    return m != nullptr && side >= 0 && side <= 1 ? m->teams[side] : nullptr;
}

// The line-up player at position p of a side with his squad entry.
Player* lineupPlayer(int side, std::uint32_t p)
{
    TeamManager* t = teamOfSide(side);
    if (t == nullptr)
        return nullptr;
    return gameTeamLineupTeamPlayerAt(t, p);
}

// The flag is tested as well as the id, because a cleared record still holds an id, 0xFF.
bool isRecorded(const gameDownRecord& r, const Player* p)
{
    return r.flag != 0 && p != nullptr && r.id == p->st.playerId;
}

// The 2-bit tendency of the eighth ability word (bits 6-7) mapped through
// {2, 1, 0}; the fourth value has no entry and counts as 0.
std::int32_t injuryTendency(const Player* p)
{
    if (p == nullptr || p->abilities == nullptr)
        return 0;
    static const std::int32_t kTable[4] = {2, 1, 0, 0};
    // Byte 28 is the low byte of the eighth 32-bit word. A byte of 0x40 has 1 in its top two bits
    // and gives 1, while 0x00 gives 2.
    return kTable[(p->abilities[28] >> 6) & 3];
}

// Bits 27-28 of the ninth ability word.
std::int32_t stayDownTendency(const Player* p)
{
    if (p == nullptr || p->abilities == nullptr)
        return 0;
    // Byte 35 is the top byte of the ninth word, so its bits 3 and 4 are bits 27 and 28 of that
    // word. The result runs from 0 to 3.
    return (p->abilities[35] >> 3) & 3;
}

// A level score is not a lead, and a missing team on either side also gives false.
bool teamLeads(int side)
{
    const TeamManager* a = teamOfSide(side);
    const TeamManager* b = teamOfSide(side ^ 1);
    return a != nullptr && b != nullptr && a->scoreWord > b->scoreWord;
}

}  // namespace

// ------------------------------------------------------------ the notice

void gameInjuryNoticeRecord::clear()
{
    pending = 0;
    offenderImpact = victimImpact = 0;
    offenderId = victimId = 0xFF;
}

// The image is zeroed first so that byte 1 and bytes 8 to 11, which hold no field, always come out
// the same.
void gameInjuryNoticeRecord::save(std::uint8_t* dst) const
{
    for (std::uint32_t i = 0; i < kSize; ++i)
        dst[i] = 0;
    dst[0] = pending;
    gamePutLe16(&dst[2], offenderImpact);
    gamePutLe16(&dst[4], victimImpact);
    dst[6] = offenderId;
    dst[7] = victimId;
}

// Must read the offsets that save writes: the impacts low byte first at 2 and 4, the ids at 6 and
// 7.
void gameInjuryNoticeRecord::takeImage(const std::uint8_t* image)
{
    pending = image[0];
    offenderImpact = gameLe16(&image[2]);
    victimImpact = gameLe16(&image[4]);
    offenderId = image[6];
    victimId = image[7];
}

// Each field in its own cell: flag, two impacts, two ids; the spare cells
// stay zero.
void gameInjuryNoticeRecord::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    for (std::uint32_t i = 0; i < kPackedSize; ++i)
        dst[i] = 0;
    dst[0] = src[0];
    // The two bytes of each impact change places: an impact of 0x0123 is 23 01 in the image and
    // becomes 01 23 in cell bytes 4 and 5.
    dst[4] = src[3];
    dst[5] = src[2];
    dst[8] = src[5];
    dst[9] = src[4];
    dst[12] = src[6];
    dst[16] = src[7];
}

// Reverses packBigEndian for the bytes that carry a field. Image byte 1 and bytes 8 to 11 are not
// written here, and takeImage does not read them.
void gameInjuryNoticeRecord::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    dst[0] = src[0];
    dst[2] = src[5];
    dst[3] = src[4];
    dst[4] = src[9];
    dst[5] = src[8];
    dst[6] = src[12];
    dst[7] = src[16];
}

// The pointer leads into the match state itself, so writes through it change the match. It is null
// when there is no match, which callers have to check.
gameInjuryRecords* gameInjuryState()
{
    MatchState* s = gameMatch();
    return s != nullptr ? &s->injuries : nullptr;
}

// ------------------------------------------------------------ views and rolls

gameInjuryViewRecord gameInjuryView(Player* player)
{
    // Without an entry the untouched view goes back, with null pointers and fitness 3; callers
    // test record before using it.
    gameInjuryViewRecord v;
    SquadEntry* e = entryOf(player);
    if (e == nullptr)
        return v;
    // These pointers lead into the squad entry, so a roll made through the view changes the
    // player's own data. The class bytes below are only copies.
    v.record = recordOf(e);
    v.downState = &e->image[kDownState];
    v.times = &e->image[kInjuryTime];
    v.classMain = e->byte(kClassMain);
    v.classSecondary = e->byte(kClassSecondary);
    v.fitness = injuryValue(v.record, true) > 20 ? 2 : 0;
    return v;
}

// Picks an injury type for the location in record byte 0 by weighted draw, then refreshes the
// classes. The location itself is not changed.
void gameRollInjuryType(gameInjuryViewRecord& view)
{
    if (view.record == nullptr)
        return;
    struct Weight {
        std::uint8_t type, weight;
    };
    static const Weight kA[] = {{0, 15}, {2, 6}, {4, 3}, {5, 1}};
    static const Weight kB[] = {{0, 15}, {1, 15}, {2, 6}, {5, 1}};
    static const Weight kC[] = {{0, 15}, {1, 15}, {2, 6}, {3, 5}};
    static const Weight kD[] = {{0, 15}, {1, 15}, {2, 6}, {3, 5}, {5, 1}};
    const Weight* list = nullptr;
    std::uint32_t count = 0;
    // The location decides which types are possible: type 4 occurs only in the first list, for
    // example, and type 3 only for locations 8, 9, 12 and 13.
    switch (view.record[0]) {
    case 0: case 1: case 4: case 5: case 10: case 11: list = kA; count = 4; break;
    case 2: case 3: case 6: case 7: list = kB; count = 4; break;
    case 8: case 9: list = kC; count = 4; break;
    case 12: case 13: list = kD; count = 5; break;
    default: break;  // a location outside 0..13 keeps its type
    }
    if (list != nullptr) {
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < count; ++i)
            sum += list[i].weight;
        const std::uint32_t r = gameMatchRandom(sum);
        std::uint32_t run = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            run += list[i].weight;
            // The first type whose running weight reaches the draw wins. In kA the running weights
            // are 15, 21, 24 and 25, so a draw of 18 passes type 0 and stops at type 2.
            if (run >= r) {
                view.record[kType - kRecord] = list[i].type;
                break;
            }
        }
    }
    updateClasses(view);
}

void gameRollInjury(gameInjuryViewRecord& view)
{
    if (view.record == nullptr)
        return;
    std::uint8_t* r = view.record;
    // Only a level 5 record whose main recovery value is 20 or less gets a new location and type;
    // any other record just has its classes refreshed. The level read here is the one already in
    // the record.
    if (injuryValue(r, false) <= 20 && r[kLevel - kRecord] == 5) {
        const std::uint32_t before = injuryValue(r, false);
        const std::uint8_t location = static_cast<std::uint8_t>(gameMatchRandom(14));
        // The location is drawn once and only the type is rolled again. A try counts when its
        // recovery value is not below the old one; otherwise location and type are put back, so
        // after 100 failed tries the record is as it was.
        for (int i = 0; i < 100; ++i) {
            const std::uint8_t oldLocation = r[0];
            const std::uint8_t oldType = r[kType - kRecord];
            r[0] = location;
            gameRollInjuryType(view);
            if (injuryValue(r, false) >= before)
                break;
            r[0] = oldLocation;
            r[kType - kRecord] = oldType;
        }
    }
    updateClasses(view);
}

void gameRejudgeInjury(Player* player)
{
    gameInjuryViewRecord v = gameInjuryView(player);
    if (v.record == nullptr)
        return;
    std::uint8_t* r = v.record;
    updateClasses(v);
    // A player who plays on carries at most a light remainder.
    while (v.classSecondary > 1 && r[kHealed - kRecord] < r[kLevel - kRecord]) {
        ++r[kHealed - kRecord];
        updateClasses(v);
    }
}

// ------------------------------------------------------------ from a foul

bool gameInjuryHandOff(const gameFoulImpacts& impacts, Player* offender, Player* victim)
{
    // Returns true only when the fouled player stays down. If either impact is zero nothing is
    // written, and the previous notice remains.
    gameInjuryRecords* s = gameInjuryState();
    if (s == nullptr || impacts.offender == 0 || impacts.victim == 0)
        return false;
    // Whole-number division drops the remainder: an impact of 42 credits 8, and one below 5
    // credits 0.
    const std::uint16_t credited = static_cast<std::uint16_t>(impacts.offender / 5);
    s->notice.pending = 1;
    s->notice.offenderImpact = credited;
    s->notice.victimImpact = impacts.victim;
    s->notice.offenderId = offender != nullptr ? offender->st.playerId : gameNoneId;
    s->notice.victimId = victim != nullptr ? victim->st.playerId : gameNoneId;
    // Both impacts and the notice must be in place before gameInjuryFromFoul runs, since it reads
    // the victim's accumulated impact and the notice's victimImpact.
    addImpact(offender, credited);
    addImpact(victim, impacts.victim);
    // An impact of 15 leaves no chance of injury here; 16 is the first that is rolled. The spot is
    // chosen afterwards because the roll can reset kTreatmentStarted to 0, which
    // gameChooseTreatmentSpot sets to 1.
    if (impacts.victim > 15 && gameInjuryFromFoul(victim)) {
        gameChooseTreatmentSpot(victim);
        return true;
    }
    return false;
}

bool gameInjuryFromFoul(Player* victim)
{
    gameInjuryRecords* s = gameInjuryState();
    MatchState* ms = gameMatch();
    if (s == nullptr || ms == nullptr || victim == nullptr || victim->data == nullptr)
        return false;
    // One player down at a time: while a record is set, a further foul cannot replace it.
    if (s->playerDown.flag != 0)
        return false;
    s->playerDown = gameDownRecord{};
    s->needsReplacing = gameDownRecord{};
    if (ms->clock.modeByte1 == 4)
        return false;
    const int side = victim->st.side != 0 ? 1 : 0;
    // No one is taken down when his side has no substitutes left and 7 or fewer players on the
    // pitch.
    if (gameTeamSubsLeft(teamOfSide(side)) <= 0 && gameSideShort(side))
        return false;
    if (victim->st.action != 20 && victim->st.action != 70)
        return false;

    gameInjuryViewRecord v = gameInjuryView(victim);
    std::uint8_t* r = v.record;
    const std::int32_t m = v.classMain;
    const std::int32_t c = dataByte(victim, kFatigue) < 99 ? dataByte(victim, kFatigue) : 99;
    const std::int32_t t = injuryTendency(victim);
    // f is 20 when tendency and main class are both 0, 120 when they add up to 2, and 60 for any
    // other sum.
    const std::int32_t f = t + m == 0 ? 20 : t + m == 2 ? 120 : 60;
    // Accumulated impact, a small draw, tendency, fatigue and existing injury add up to the risk.
    // An impact of 60, a draw of 2, f 20, fatigue 30 and class 0 give 20 + 2 + 20 + 30 = 72, which
    // the next line scales to 12.
    const std::int32_t a = impactOf(*victim->data) / 3 + static_cast<std::int32_t>(gameMatchRandom(6)) + f + c + 300 * m;
    const std::uint32_t b = static_cast<std::uint32_t>(static_cast<float>(a) * 100.0f / 590.6666f);

    (void)gameMatchRandom(10000);
    // The level stays 0 unless the first draw reaches 6. With b at 12 the second draw is made from
    // 120, and a 70 gives x 0.7 and level 1. Level 2 is never produced.
    std::int32_t level = 0;
    if (gameMatchRandom(b) >= 6) {
        const float x = static_cast<float>(gameMatchRandom(10 * b)) / 100.0f;
        level = x < 0.5f ? 0 : x < 1.0f ? 1 : x < 2.0f ? 3 : x < 3.0f ? 4 : 5;
        // A notice without a victim impact holds the result to level 1. This cannot happen through
        // gameInjuryHandOff, which turns away zero impacts.
        if (level >= 3 && s->notice.victimImpact == 0)
            level = 1;
    }

    // A new injury must be worse than the recorded one, except that level 5 always counts. A
    // player already in main class 2 gets no new one.
    const bool fresh = (level == 1 || level > 2) && (level > r[kLevel - kRecord] || level == 5) && m != 2;
    if (fresh) {
        gameRollInjury(v);
        r[kLevel - kRecord] = static_cast<std::uint8_t>(level);
        updateClasses(v);
        const std::uint32_t mainValue = injuryValue(r, false);
        // The test for zero comes first so that no draw is made from an empty range.
        if (m == 0 && mainValue != 0 && gameMatchRandom(mainValue) == 0) {
            r[kHealed - kRecord] = static_cast<std::uint8_t>(gameMatchRandom(static_cast<std::uint32_t>(level)));
            updateClasses(v);
            // A healed level is kept only if it makes the secondary class differ from the main
            // one; otherwise it goes back to 0.
            if (v.classMain == v.classSecondary) {
                r[kHealed - kRecord] = 0;
                updateClasses(v);
            }
        }
        victim->data->setWord(kInjuryTime, matchTimeNow());
        victim->data->setByte(kTreatmentStarted, 0);
        gameUpdateInjuryDisplay(teamOfSide(side), gameActorIndex(victim->st.playerId));
        // Only an injury with something left to recover marks the player both as down and as
        // needing replacement.
        if (injuryValue(r, true) != 0)
            s->playerDown = s->needsReplacing = gameDownRecord{1, victim->st.playerId};
    } else if (m == 0) {
        // An unhurt player may still stay down, on a draw of 0. In a leading side, tendency 0
        // draws from 15 and tendency 2 from 5; a side that does not lead draws from 30.
        // needsReplacing stays clear in this case.
        const std::uint32_t n = teamLeads(side) ? static_cast<std::uint32_t>(15 - 5 * stayDownTendency(victim)) : 30;
        if (gameMatchRandom(n) == 0)
            s->playerDown = gameDownRecord{1, victim->st.playerId};
    }
    if (s->playerDown.flag != 0) {
        // Stamped for both kinds of staying down; gamePickReturning measures the treatment from
        // this time.
        victim->data->setWord(kTreatmentStart, matchTimeNow());
        return true;
    }
    return false;
}

void gameChooseTreatmentSpot(Player* victim)
{
    if (victim == nullptr || victim->data == nullptr)
        return;
    const Manager* m = mgr();
    const std::uint32_t e1 = gameAiGoalAreaEventPosition(1);
    const std::uint32_t e0 = gameAiGoalAreaEventPosition(0);
    std::int32_t g = 0;
    if (m != nullptr && m->ball != nullptr) {
        const std::int32_t x = static_cast<std::int32_t>(m->ball->pos[0]);
        const std::int32_t z = static_cast<std::int32_t>(m->ball->pos[2]);
        // The sum is compared with 1 before the choice is made, so g is 1 only when the area side
        // and the 2 added for negative x total exactly 1.
        g = gamePenaltyAreaSide(x, z) + (x < 0 ? 2 : 0) == 1 ? 1 : 0;
    }
    std::uint8_t spot = 0;
    // An absent event has position 255, so with neither side's event in the first 20 the spot
    // stays 0.
    if (e1 < 20 || e0 < 20) {
        if (e1 < e0)
            spot = ((g != 1 && e1 <= 2) || (g == 1 && e1 <= 5)) ? 1 : 0;
        else
            spot = ((g == 1 && e0 < 6) || (g != 1 && e0 < 3)) ? 2 : 0;
    }
    victim->data->setByte(kTreatmentSpot, spot);
    victim->data->setByte(kTreatmentStarted, 1);
    gameReplayNoteInjuryFrame(matchTimeNow());
}

// ------------------------------------------------------------ counts and questions

std::int32_t gameCountOnPitch(int side)
{
    std::int32_t n = 0;
    for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p)
        if (dataByte(lineupPlayer(side, p), kOnPitch) != 0)
            ++n;
    return n;
}

// Seven players already count as short; eight do not.
bool gameSideShort(int side) { return gameCountOnPitch(side) < 8; }

std::int32_t gameTreatmentFrames(Player* player)
{
    const std::int32_t c = dataByte(player, kClassMain);
    const Manager* m = mgr();
    const std::int32_t fps = gameFps();
    const bool openPlay = m != nullptr && m->phase == 0;
    static const std::int32_t kOpen[3] = {7, 12, 17};
    static const std::int32_t kOther[3] = {4, 6, 12};
    const std::int32_t i = c == 0 ? 0 : c == 1 ? 1 : 2;
    // The tables are in seconds and the frame rate turns them into frames: main class 1 in open
    // play at 60 frames a second takes 12 * 60 = 720 frames. Without a manager the shorter table
    // applies.
    return fps * (openPlay ? kOpen[i] : kOther[i]);
}

void gameCheckDownPlayer(Player* player)
{
    gameInjuryRecords* s = gameInjuryState();
    // In actions 20 and 70 the player is still falling or lying, so the records have to stay.
    if (s == nullptr || player == nullptr || player->st.action == 20 || player->st.action == 70)
        return;
    if (isRecorded(s->playerDown, player) || isRecorded(s->needsReplacing, player)) {
        // Both records are cleared together, even if only one names him, and the rejudging then
        // raises his healed level as far as playing on needs.
        s->playerDown = gameDownRecord{};
        s->needsReplacing = gameDownRecord{};
        gameRejudgeInjury(player);
    }
}

// Finds the player whose injury is oldest among those on the pitch with recovery left, and null
// when nobody qualifies.
Player* gamePickReplacement()
{
    const MatchState* ms = gameMatch();
    if (ms == nullptr)
        return nullptr;
    if (ms->restartType == kRestartFreeKick || ms->restartType == kRestartPenalty ||
        ms->restartType == kRestartKickOff)
        return nullptr;
    const std::uint32_t now = matchTimeNow();
    const std::uint32_t wait = 20u * gameFps();
    Player* best = nullptr;
    std::uint32_t bestTime = 0;
    for (int side = 0; side < 2; ++side) {
        // A side with 7 or fewer on the pitch is passed over.
        if (gameCountOnPitch(side) <= 7)
            continue;
        for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
            Player* pl = lineupPlayer(side, p);
            SquadEntry* e = entryOf(pl);
            if (e == nullptr || e->byte(kOnPitch) == 0 || injuryValue(recordOf(e), true) == 0)
                continue;
            const std::uint32_t at = timeWord(*e, kInjuryTime);
            // The first test keeps the unsigned subtraction from wrapping when the stamp lies
            // ahead of the clock. An injury exactly 20 seconds old still waits.
            if (now < at || now - at <= wait)
                continue;
            // Only a strictly earlier time displaces the choice, so of two equal times the first
            // found stays, side 0 before side 1.
            if (best == nullptr || at < bestTime) {
                best = pl;
                bestTime = at;
            }
        }
    }
    return best;
}

// Finds the player off for treatment whose time is up and whose treatment began first. Main class
// 2 never qualifies.
Player* gamePickReturning()
{
    const MatchState* ms = gameMatch();
    if (ms == nullptr || ms->restartKind == 7 || gameAnyTeamFlag())
        return nullptr;
    const std::uint32_t now = matchTimeNow();
    Player* best = nullptr;
    std::uint32_t bestTime = 0;
    for (int side = 0; side < 2; ++side) {
        for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
            Player* pl = lineupPlayer(side, p);
            SquadEntry* e = entryOf(pl);
            if (e == nullptr || e->byte(kDownState) != 1 || e->byte(kClassMain) > 1)
                continue;
            const std::uint32_t at = timeWord(*e, kTreatmentStart);
            // Unlike the wait in gamePickReplacement, a treatment that has lasted exactly its full
            // time is enough here.
            if (now < at || now - at < static_cast<std::uint32_t>(gameTreatmentFrames(pl)))
                continue;
            if (best == nullptr || at < bestTime) {
                best = pl;
                bestTime = at;
            }
        }
    }
    return best;
}

void gameInjuredLeave(bool skip, bool withSubs)
{
    if (skip)
        return;
    for (int side = 0; side < 2; ++side) {
        Player* first[kGameLineUp] = {};
        Player* second[kGameLineUp] = {};
        std::int32_t n1 = 0, n2 = 0;
        for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
            Player* pl = lineupPlayer(side, p);
            SquadEntry* e = entryOf(pl);
            if (e == nullptr || e->byte(kClassMain) != 2 || (e->byte(kOnPitch) == 0 && e->byte(kDownState) == 0))
                continue;
            if (injuryValue(recordOf(e), true) == 3)
                first[n1++] = pl;
            else
                second[n2++] = pl;
        }
        std::int32_t n = (withSubs ? gameTeamSubsLeft(teamOfSide(side)) : 0) - (n1 + n2) - gameCountOnPitch(side) + 7;
        while (n > 0 && (n1 > 0 || n2 > 0)) {
            if (n1 > 0) {
                const std::int32_t i = static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(n1)));
                setDataByte(first[i], kLeaveMarked, 1);
                // The last entry fills the gap, so the list stays dense and the same player cannot
                // be drawn twice.
                first[i] = first[--n1];
            } else {
                gameInjuryViewRecord v = gameInjuryView(second[--n2]);
                gameRollInjury(v);
            }
            --n;
        }
    }
}

void gameClearInjuryState()
{
    if (gameInjuryRecords* s = gameInjuryState())
        s->reset();
}

std::uint32_t gameLeavingMask()
{
    std::uint32_t mask = 0;
    const Manager* m = mgr();
    if (m == nullptr)
        return 0;
    // Player references count from 1 but bits from 0: reference 12 sets bit 11, which is 0x800.
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (dataByte(m->getPlayerRef(n), kLeavesPitch) != 0)
            mask |= 1u << (n - 1);
    return mask;
}

// Looks at the line-up of the given player's own side, and he counts himself.
bool gameSideHasPlayerDown(Player* player)
{
    if (player == nullptr)
        return false;
    const int side = player->st.side != 0 ? 1 : 0;
    for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p)
        if (dataByte(lineupPlayer(side, p), kDownState) != 0)
            return true;
    return false;
}

void gamePlayerLeaves(Player* player)
{
    if (player == nullptr)
        return;
    gameTeamOnPlayerOut(teamOfSide(player->st.side != 0 ? 1 : 0), gameActorIndex(player->st.playerId));
}

// The healed level is raised after the flag is cleared, so that a player who stays on carries a
// lighter remainder.
void gameCancelLeave(Player* player)
{
    setDataByte(player, kLeavesPitch, 0);
    gameRejudgeInjury(player);
}

void gameEventPostDownPlayer(Player* player)
{
    Manager* m = mgr();
    if (m == nullptr || player == nullptr)
        return;
    // In a network match only the peer that owns the player's slot posts the event. The range test
    // must come first, as the slot indexes syncOwner.
    if (m->network != 0 && (player->st.slot >= kGameSlots || plShared().syncOwner[player->st.slot] == 0))
        return;
    // Asked last because it answers once a fall; asked earlier, it could be used up by a call that
    // posts nothing.
    if (!m->mayReportDownPlayer(player))
        return;
    gameEventActorRequest r;
    gameEventBuildHeader(&r, m->localPeer, 14);
    r.actor = player->st.playerId;
    gameEventPost(r);
}

void gameReportFallenPlayer(Player* player)
{
    const gameInjuryRecords* s = gameInjuryState();
    if (s == nullptr || player == nullptr || player->st.action != 20 || !isRecorded(s->playerDown, player))
        return;
    gameEventPostDownPlayer(player);
}

// Goes through the whole squad, substitutes included, rather than the line-up alone.
void gameResetDownBytes()
{
    for (int side = 0; side < 2; ++side) {
        TeamManager* t = teamOfSide(side);
        if (t == nullptr)
            continue;
        for (SquadEntry& e : t->squad) {
            e.setByte(kDownState, 0);
            e.setByte(kLeavesPitch, 0);
        }
    }
}

// Both recovery words start from the same frame, for every squad entry of both sides.
void gameInitRecoveryTimes()
{
    const std::uint32_t now = matchTimeNow();
    for (int side = 0; side < 2; ++side) {
        TeamManager* t = teamOfSide(side);
        if (t == nullptr)
            continue;
        for (SquadEntry& e : t->squad) {
            e.setWord(kRecoveryA, now);
            e.setWord(kRecoveryB, now);
        }
    }
}

}  // namespace game

// ------------------------------------------------------------ the match's hooks

void gameCheckDownPlayers(game::Manager* m)
{
    if (m == nullptr)
        return;
    for (std::uint32_t n = 1; n <= 22; ++n)
        game::gameCheckDownPlayer(m->getPlayerRef(n));
}

// Gives the action the player should change to, or -1 for no change.
std::int32_t gameActionForDownPlayer(game::Player* p)
{
    using namespace game;
    gameInjuryRecords* s = gameInjuryState();
    const MatchState* ms = gameMatch();
    if (p == nullptr || s == nullptr || ms == nullptr)
        return -1;
    if (p->st.action == 70) {
        gameCheckDownPlayer(p);
        return -1;
    }
    // The player recorded as down is sent to action 70 before the restart is looked at.
    if (isRecorded(s->playerDown, p))
        return 70;
    std::uint8_t taker = ms->status.byte(MatchStatus::kRestartTakers);
    const bool freeKickWithTaker = ms->restartType == kRestartFreeKick && gameGetPlayerById(&taker) != nullptr;
    // Anyone else gets 79, unless a free kick with a known taker is due and play on does not
    // apply.
    if (gameIsPlayOn() || !freeKickWithTaker)
        return 79;
    return -1;
}
