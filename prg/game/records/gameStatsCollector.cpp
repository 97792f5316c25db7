// The statistics collector: tallies of the match notifications and of the
// play-on tick into the statistics block.
#include "prg/game/records/gameStatsCollector.h"

#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameStatsUpload.h"

namespace gamestats {
namespace {
// The block is read and written byte by byte, low byte first, so its layout depends neither on the
// host's byte order nor on a field's alignment. For example, bytes 0x34 0x12 give 0x1234.
std::uint16_t get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
void put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
std::uint32_t get32(const std::uint8_t* p) { return get16(p) | (std::uint32_t(get16(p + 2)) << 16); }
void put32(std::uint8_t* p, std::uint32_t v)
{
    put16(p, std::uint16_t(v));
    put16(p + 2, std::uint16_t(v >> 16));
}
// The float's bits travel through a 32-bit integer with memcpy, which keeps the stored form
// little-endian and avoids reading a float through a byte pointer of unknown alignment.
float getF(const std::uint8_t* p)
{
    const std::uint32_t b = get32(p);
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}
void putF(std::uint8_t* p, float f)
{
    std::uint32_t b;
    std::memcpy(&b, &f, 4);
    put32(p, b);
}
}  // namespace

std::uint8_t* team(datmanStatsStore* b, int side) { return b->object + (side & 1) * kDatmanStatsTeamSize; }
// A row holds eleven 16-bit counters in bytes 0 to 21, the two percent bytes at 22 and 23, then
// the 32-bit ticks at 24 and the type-4 ticks at 28. Index 5 is the totals row.
std::uint8_t* row(std::uint8_t* t, int r) { return t + kDatmanStatsEntries + kDatmanStatsEntrySize * r; }
std::uint8_t* player(std::uint8_t* t, int i) { return t + kDatmanStatsSubRecords + kDatmanStatsSubRecordSize * i; }
// A player's rows are 24 bytes apart, with the same 16-bit counter cells but no tick fields; the
// player's ticks sit in the 92 bytes ahead of the rows.
std::uint8_t* playerRow(std::uint8_t* p, int r) { return p + 92 + 24 * r; }
std::uint8_t* segment(std::uint8_t* t, int k) { return t + 20 + 8 * k; }
std::uint16_t counter(const std::uint8_t* r, int c) { return get16(r + 2 * c); }
std::uint16_t playerCounter(const std::uint8_t* r, int c) { return get16(r + 2 * c); }
std::uint8_t memberCount(const std::uint8_t* t) { return t[0]; }
std::uint8_t member(const std::uint8_t* t, int k) { return t[1 + k]; }
std::uint8_t percent(const std::uint8_t* r) { return r[22]; }
std::uint8_t type4Percent(const std::uint8_t* r) { return r[23]; }
std::uint32_t ticks(const std::uint8_t* r) { return get32(r + 24); }
std::uint32_t type4Ticks(const std::uint8_t* r) { return get32(r + 28); }
std::uint32_t segmentTicks(const std::uint8_t* s) { return get32(s); }
std::uint8_t segmentPercent(const std::uint8_t* s) { return s[4]; }
std::uint8_t segmentShots(const std::uint8_t* s) { return s[5]; }
std::uint32_t playerTicks(const std::uint8_t* p) { return get32(p + 4); }
std::uint32_t roleTicks(const std::uint8_t* p, int g) { return get32(p + 12 + 4 * g); }
float rating(const std::uint8_t* p) { return getF(p + 68); }
std::uint32_t result(const datmanStatsStore* b) { return static_cast<std::uint32_t>(b->mode); }

// The map is ordered by segment, then side, then cell. Segment 3, side 1, cell 10 is float (3 * 2
// + 1) * 48 + 10 = 346, at byte 1384. Without a work buffer the answer is 0. The arguments are not
// range checked.
float possessionCell(const datmanStatsStore* b, int seg, int side, int cell)
{
    if (b->workParts[0] == nullptr)
        return 0.0f;
    return getF(b->workParts[0] + 4 * ((seg * 2 + side) * 48 + cell));
}
// Work part 0 is the possession map, so the two zone grids are parts 1 and 2.
float zoneCell(const datmanStatsStore* b, int grid, int side, int cell)
{
    const std::uint8_t* w = b->workParts[1 + (grid & 1)];
    return w != nullptr ? getF(w + 4 * (side * 48 + cell)) : 0.0f;
}

namespace {
void add16(std::uint8_t* p, int n = 1) { put16(p, std::uint16_t(get16(p) + n)); }
void add32(std::uint8_t* p, std::uint32_t n = 1) { put32(p, get32(p) + n); }
}  // namespace

// Counter c of the period row and of the totals.
void count(std::uint8_t* t, int period, int c)
{
    add16(row(t, period) + 2 * c);
    add16(row(t, kTotals) + 2 * c);
}
void countPlayer(std::uint8_t* t, int index, int period, int c)
{
    // Indexes come straight from notification payloads and may hold 255 for no player, so one
    // outside the 32 records is dropped before it can write past them.
    if (index < 0 || index >= kPlayers)
        return;
    std::uint8_t* p = player(t, index);
    add16(playerRow(p, period) + 2 * c);
    add16(playerRow(p, kTotals) + 2 * c);
}
// Type-4 ticks are a subset of the ticks: a type-4 tick raises both fields.
void addTicks(std::uint8_t* r, bool type4)
{
    add32(r + 24);
    if (type4)
        add32(r + 28);
}
void addSegmentTicks(std::uint8_t* s) { add32(s); }
void addSegmentShot(std::uint8_t* s) { s[5] = std::uint8_t(s[5] + 1); }
void addPlayerTicks(std::uint8_t* p) { add32(p + 4); }
void addRoleTick(std::uint8_t* p, int g) { add32(p + 12 + 4 * g); }
void setRating(std::uint8_t* p, float v) { putF(p + 68, v); }
void addPossession(datmanStatsStore* b, int seg, int side, int cell, float v)
{
    if (b->workParts[0] == nullptr)
        return;
    std::uint8_t* c = b->workParts[0] + 4 * ((seg * 2 + side) * 48 + cell);
    putF(c, getF(c) + v);
}
void setZone(datmanStatsStore* b, int grid, int side, int cell, float v)
{
    if (std::uint8_t* w = b->workParts[1 + (grid & 1)])
        putF(w + 4 * (side * 48 + cell), v);
}
// Side 0 gets a x 100 / (a + b), 50 when both are 0; side 1 the rest.
std::uint8_t share(std::uint32_t a, std::uint32_t b)
{
    // The sum and the product are taken in 64 bits so that large tick counts cannot overflow. The
    // division rounds down: 1 against 2 gives 33, and callers store 100 - 33 = 67 for the other
    // side, so the pair adds up to 100.
    const std::uint64_t sum = std::uint64_t(a) + b;
    return sum == 0 ? 50 : std::uint8_t(std::uint64_t(a) * 100 / sum);
}
}  // namespace gamestats

using namespace gamestats;

// Callers fetch the block anew on each use and keep no copy, since it belongs to the manager of
// the current match. Each of them must handle null.
datmanStatsStore* gameStatsBlockGet()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? static_cast<datmanStatsStore*>(m->statistics) : nullptr;
}

int gameStatsSegment(const std::uint8_t* clock)
{
    // The low seven bits are the clock value and bit 0x80 moves it one segment back. A plain 45
    // gives 45 / 15 = 3, while 45 with the bit set gives 2 and so still counts for the period
    // before. The clamp below keeps 0 with the bit at segment 0 and anything past 119 at segment
    // 7.
    int s = (*clock & 0x7F) / 15;
    if (*clock & 0x80)
        --s;
    return s < 0 ? 0 : (s > 7 ? 7 : s);
}

int gameStatsPeriod(const std::uint8_t* clock)
{
    // Segments 0 to 2 are period 0, 3 to 5 period 1, 6 period 2 and 7 period 3. Period 4 is not
    // reachable from a clock; the shoot-out case of notify writes that row itself.
    static const int table[8] = {0, 0, 0, 1, 1, 1, 2, 3};
    return table[gameStatsSegment(clock)];
}

void gameStatsWriteRatings(const float ratings[2][32])
{
    // Without a block the ratings are dropped. Otherwise all 32 records of both sides are
    // overwritten, whether or not the player took part.
    datmanStatsStore* b = gameStatsBlockGet();
    if (b == nullptr)
        return;
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < kPlayers; ++i)
            setRating(player(team(b, s), i), ratings[s][i]);
}

void gameStatsWriteZones(const float travel[2][48], const std::uint8_t wins[2][48])
{
    datmanStatsStore* b = gameStatsBlockGet();
    if (b == nullptr)
        return;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 48; ++c) {
            // Grid 0 takes the travel values and grid 1 the win counts, turned into floats because
            // both grids share one cell format. These are overwrites, not additions, so a repeated
            // call does not pile up.
            setZone(b, 0, s, c, travel[s][c]);
            setZone(b, 1, s, c, static_cast<float>(wins[s][c]));
        }
}

// ------------------------------------------------------------ collector

gameStatsCollector::gameStatsCollector() = default;

gameStatsCollector::~gameStatsCollector()
{
    // The kept pointer is compared with the present registry first: if that registry has been
    // replaced or is gone, the pointer must not be used for the removal.
    if (registry != nullptr && registry == gameListenerRegistry::instance())
        gameListenerRemove(registry, this);
}

bool gameStatsCollector::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    switch (message->code) {
    // The registry's address travels as an integer in the message's parameter; 0 means none was
    // given and nothing is registered.
    case gameMsg::kStarted:
        // The match message that names the registry.
        if (message->param != 0)
            listen(reinterpret_cast<gameListenerRegistry*>(message->param));
        break;
    case 0x300000B:
        tick();
        break;
    case gameMsg::kNotify: {
        const auto* n = static_cast<const gameEventNotify*>(message);
        // The pass chain goes first, so an open pass is closed in the lists before notify adds a
        // goal after it, starts an upload or, for kind 10, clears the lists.
        passChain(*n);
        notify(*n);
        break;
    }
    default:
        break;
    }
    return true;
}

void gameStatsCollector::listen(gameListenerRegistry* r)
{
    // A second call with the same registry does nothing, so the collector is not added twice and
    // each notification is tallied once.
    if (r == nullptr || r == registry)
        return;
    registry = r;
    gameListenerAdd(r, this);
}

namespace {
game::TeamManager* teamOf(int side)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->teams[side & 1] : nullptr;
}
// The mask keeps the result within the 32 player records whatever the order entry holds.
int pitchIndex(const game::TeamManager* t, int k) { return t->order[k] & 31; }
}  // namespace

void gameStatsCollector::tick()
{
    datmanStatsStore* b = gameStatsBlockGet();
    if (b == nullptr)
        return;
    game::Manager* m = game::Manager::current();
    // The tick takes the present clock from the match, while notify takes the clock carried in
    // each payload.
    const std::uint8_t clock = gameClockStamp();
    const int seg = gameStatsSegment(&clock);
    const int period = gameStatsPeriod(&clock);
    // 255 means no touch has been accepted yet. Otherwise the byte unpacks as index x 8 + side: 73
    // is side 73 & 7 = 1 and index 73 >> 3 = 9. The whole tick goes to that side and player until
    // another touch is accepted, even while the ball is loose.
    if (lastToucher != 255) {
        const int side = lastToucher & 7;
        const int index = lastToucher >> 3;
        std::uint8_t* t = team(b, side);
        addSegmentTicks(segment(t, seg));
        addTicks(row(t, period), lastType4 != 0);
        addTicks(row(t, kTotals), lastType4 != 0);
        if (index < kPlayers)
            addPlayerTicks(player(t, index));
        std::uint8_t* t0 = team(b, 0);
        std::uint8_t* t1 = team(b, 1);
        // The percents are worked out again after this tick was added. Both sides' bytes must be
        // written, since one side's tick changes the other's share too.
        const std::uint8_t sp = share(segmentTicks(segment(t0, seg)), segmentTicks(segment(t1, seg)));
        segment(t0, seg)[4] = sp;
        segment(t1, seg)[4] = std::uint8_t(100 - sp);
        for (int r : {period, kTotals}) {
            const std::uint8_t p = share(ticks(row(t0, r)), ticks(row(t1, r)));
            row(t0, r)[22] = p;
            row(t1, r)[22] = std::uint8_t(100 - p);
            const std::uint8_t q = share(type4Ticks(row(t0, r)), type4Ticks(row(t1, r)));
            row(t0, r)[23] = q;
            row(t1, r)[23] = std::uint8_t(100 - q);
        }
        if (side <= 1 && m != nullptr && m->ball != nullptr) {
            // The pitch runs from -13465 to 13465 in x and -8729 to 8729 in z, cut into 8 by 6
            // cells. A ball at x 5000, z -5000 gives cx = 18465 / 3366.25 = 5 and cz = 3729 /
            // 2909.67 = 1, so cell 5 * 6 + 1 = 31. The clamps put a ball on or beyond the lines
            // into the border cell.
            int cx = static_cast<int>((m->ball->pos[0] + 13465.0f) / 3366.25f);
            int cz = static_cast<int>((m->ball->pos[2] + 8729.0f) / 2909.6667f);
            cx = cx < 0 ? 0 : (cx > 7 ? 7 : cx);
            cz = cz < 0 ? 0 : (cz > 5 ? 5 : cz);
            addPossession(b, seg, side, cx * 6 + cz, 1.0f);
        }
    }
    // Role ticks run for the first eleven of each side's order on every tick, whoever has the ball
    // and even before the first touch. recomputeMainRoles later picks the largest of them.
    for (int s = 0; s < 2; ++s) {
        const game::TeamManager* t = teamOf(s);
        if (t == nullptr)
            continue;
        for (int k = 0; k < 11; ++k) {
            const int i = pitchIndex(t, k);
            const int g = gameStatsRoleGroupOf(m, s, i);
            if (g >= 0 && g < kRoleGroups)
                addRoleTick(player(team(b, s), i), g);
        }
    }
    if (started != 0)
        for (int s = 0; s < 2; ++s) {
            const std::uint8_t d = gameStatsDesignatedOf(m, s);
            // Only a change to a real player is counted. A 255 does not replace the remembered
            // index, so going from 7 to none and back to 7 adds nothing. The first player seen
            // after the start does count, as the memory begins at 255.
            if (d != designated[s] && d != 255) {
                designated[s] = d;
                if (d < kPlayers) {
                    std::uint8_t* p = player(team(b, s), d);
                    p[kDesignated] = std::uint8_t(p[kDesignated] + 1);
                }
            }
        }
    // The two zone grids are left to the zone statistics alone: filling
    // them with random counts meanwhile would also draw from the match's
    // generator and change a seeded match.
}

namespace {
// Takes over the record: it is deleted when there are no lists to hold it. Otherwise the same
// pointer goes into its own list and into list 4, so it may be freed through only one of them.
void addRecord(datmanStatsStore* b, int list, datmanStatsRecord* r)
{
    if (b->lists == nullptr) {
        delete r;
        return;
    }
    b->lists->lists[list].push_back(r);
    b->lists->lists[4].push_back(r);
}
}  // namespace

// Links each pass to what came next. A touch of type 1 or 12 is held in pending; the next touch
// names the receiver, and the other kinds let through here close the pass with 255. Kinds 7, 11
// and those above 12 leave it open.
void gameStatsCollector::passChain(const gameEventNotify& n)
{
    if (n.kind < 1 || n.kind > 12 || n.kind == 7 || n.kind == 11)
        return;
    datmanStatsStore* b = gameStatsBlockGet();
    gameNotifyReader pr{pending};
    pr.u8();
    // The passer is read out into locals before pending can be overwritten further down. The
    // reader hands out fields in payload order, so the clock byte has to be skipped first.
    const std::uint32_t pside = pr.u32();
    const std::uint8_t pindex = pr.u8();
    auto link = [&](std::uint8_t next) {
        if (b != nullptr) {
            auto* r = new gameStatsLinkRecord;
            // Both ends are packed as index x 8 + side. A pass by player 5 of side 1 stores 41 and
            // goes to list 3. The list follows the passer's side, even when the next touch is the
            // opponent's.
            r->passer = std::uint8_t(pindex * 8 + (pside & 1));
            r->next = next;
            addRecord(b, 2 + (pside & 1), r);
        }
        hasPending = false;
    };
    if (n.kind != 12) {
        if (hasPending)
            link(255);
        return;
    }
    gameNotifyReader r{n};
    r.u8();
    const std::uint32_t side = r.u32();
    const std::uint8_t index = r.u8();
    const gameBallTouchEntry e = r.touch();
    // One touch can end a pass and begin the next. The old link must be written first, because
    // link clears hasPending and would otherwise drop the new pass.
    if (hasPending)
        link(std::uint8_t(index * 8 + (side & 1)));
    if (e.type == 1 || e.type == 12) {
        pending = n;
        hasPending = true;
    }
}

void gameStatsCollector::recomputeMainRoles()
{
    datmanStatsStore* b = gameStatsBlockGet();
    if (b == nullptr)
        return;
    for (int s = 0; s < 2; ++s) {
        const game::TeamManager* t = teamOf(s);
        if (t == nullptr)
            continue;
        for (int k = 0; k < 11; ++k) {
            std::uint8_t* p = player(team(b, s), pitchIndex(t, k));
            int best = -1;
            std::uint32_t most = 0;
            for (int g = 0; g < kRoleGroups; ++g)
                if (roleTicks(p, g) > most) {
                    most = roleTicks(p, g);
                    best = g;
                }
            p[kMainRoleGroup] = best < 0 ? p[kRoleGroup] : std::uint8_t(best);
        }
    }
}

// Rewrites the side's member list from the team's present order: byte 0 the count, bytes 1 to 18
// the indexes, with unused places at 255.
void gameStatsCollector::rebuildMembers(int side)
{
    datmanStatsStore* b = gameStatsBlockGet();
    const game::TeamManager* t = teamOf(side);
    if (b == nullptr || t == nullptr)
        return;
    std::uint8_t* tb = team(b, side);
    std::memset(tb + 1, 255, 18);
    int n = 0;
    for (int k = 0; k < kGameSquadSize && n < 18; ++k) {
        // The entry is read without the mask of pitchIndex on purpose of the test below: masked, a
        // 255 would turn into player 31 instead of being skipped.
        const std::uint8_t i = t->order[k];
        if (i >= kPlayers)
            continue;
        tb[1 + n++] = i;
    }
    tb[0] = std::uint8_t(n);
}

// The callers settle the result in mode before coming here. The uploader is not touched again
// after its release.
void gameStatsCollector::startUpload()
{
    gameStatsUploader* u = gameStatsUploaderGet();
    u->send(gameStatsUploadHost());
    u->release();
}

// Turns one notification into tallies, flags and list records. Each case must read its payload
// fields in their exact order through the reader, including those it does not need, since every
// read moves on to the next field.
void gameStatsCollector::notify(const gameEventNotify& n)
{
    datmanStatsStore* b = gameStatsBlockGet();
    if (b == nullptr || n.kind > 39)
        return;
    game::Manager* m = game::Manager::current();
    gameNotifyReader r{n};
    // An empty payload counts as clock 0. The payloads of kinds 29 and 31 begin with a 32-bit word
    // instead of a clock, so their cases must not use clock, period or seg.
    const std::uint8_t clock = n.payload.empty() ? 0 : n.payload[0];
    const int period = gameStatsPeriod(&clock);
    const int seg = gameStatsSegment(&clock);
    switch (n.kind) {
    case 0: {
        // Only a kind-0 notification at clock 0 sets up the starting elevens and empties the
        // member lists. Later ones leave the players alone and just store the clock and refresh
        // the main roles.
        if ((clock & 0x7F) == 0)
            for (int s = 0; s < 2; ++s) {
                const game::TeamManager* t = teamOf(s);
                if (t == nullptr)
                    continue;
                std::uint8_t* tb = team(b, s);
                std::memset(tb + 1, 255, 18);
                tb[0] = 0;
                for (int k = 0; k < 11; ++k) {
                    const int i = pitchIndex(t, k);
                    std::uint8_t* p = player(tb, i);
                    p[kTookPart] = 1;
                    p[kCameOn] = clock;
                    p[kRoleGroup] = gameStatsRoleGroupOf(m, s, i);
                    // The count in byte 0 doubles as the write position, so the index is stored
                    // before the count goes up.
                    tb[1 + tb[0]] = std::uint8_t(i);
                    tb[0] = std::uint8_t(tb[0] + 1);
                }
            }
        b->flags[2] = clock;
        recomputeMainRoles();
        break;
    }
    case 1: {
        r.u8();
        const int side = int(r.u32() & 1);
        const std::uint8_t a = r.u8();
        std::uint8_t* t = team(b, side);
        // A foul with play going on counts as a foul as well as in its own counter, and the other
        // side gets the matching suffered tally.
        count(t, period, kFouls);
        count(t, period, kFoulsPlayOn);
        countPlayer(t, a, period, pFouls);
        countPlayer(t, a, period, pFoulsPlayOn);
        count(team(b, side ^ 1), period, kSufferedPlayOn);
        break;
    }
    case 2: {
        r.u8();
        const int side = int(r.u32() & 1);
        const std::uint8_t a = r.u8();
        // Not used, but it must be read to bring the reader to the three flags.
        r.u8();  // B
        const std::uint8_t g0 = r.u8(), g1 = r.u8(), g12 = r.u8();
        std::uint8_t* t = team(b, side);
        count(t, period, kFouls);
        countPlayer(t, a, period, pFouls);
        // g1 belongs to both tests. With g1 alone set, one caution and one sending-off are
        // counted; g0 alone gives only the caution, g12 alone only the sending-off.
        if (g0 != 0 || g1 != 0) {
            count(t, period, kCautions);
            countPlayer(t, a, period, pCautions);
        }
        if (g1 != 0 || g12 != 0) {
            count(t, period, kSendingsOff);
            countPlayer(t, a, period, pSendingsOff);
        }
        break;
    }
    case 3: {
        r.u8();
        const int side = int(r.u32() & 1);
        const std::uint8_t a = r.u8();
        // This payload has no extra byte before the flags, unlike kind 2, and no foul is counted.
        const std::uint8_t g0 = r.u8(), g1 = r.u8(), g12 = r.u8();
        std::uint8_t* t = team(b, side);
        if (g0 != 0 || g1 != 0) {
            count(t, period, kCautions);
            countPlayer(t, a, period, pCautions);
        }
        if (g1 != 0 || g12 != 0) {
            count(t, period, kSendingsOff);
            countPlayer(t, a, period, pSendingsOff);
        }
        break;
    }
    case 5:
    case 6: {
        r.u8();
        const int side = int(r.u32() & 1);
        const std::uint8_t index = r.u8();
        std::uint8_t kick8 = 0, hasSecond = 0, second = 255;
        // Only kind 6 carries these three bytes; for kind 5 the defaults stand.
        if (n.kind == 6) {
            kick8 = r.u8();
            hasSecond = r.u8();
            second = r.u8();
        }
        // The newest kept touch that is not of type 11.
        const gameEventNotify* touch = nullptr;
        // kept[0] is the newest touch, so the search runs from new to old and stops at the first
        // fit. With no fit the goal is still recorded, with distance 0.
        for (int k = 0; k < keptCount && touch == nullptr; ++k) {
            gameNotifyReader kr{kept[k]};
            kr.u8();
            kr.u32();
            kr.u8();
            if (kr.touch().type != 11)
                touch = &kept[k];
        }
        auto* g = new gameStatsGoalRecord;
        g->clock = clock;
        g->side = std::uint8_t(side);
        g->scorer = index;
        if (touch != nullptr) {
            gameNotifyReader kr{*touch};
            kr.u8();
            const int ts = int(kr.u32() & 1);
            const std::uint8_t ti = kr.u8();
            const gameBallTouchEntry e = kr.touch();
            const bool same = n.kind == 5 ? (ts == side && ti == index) : ti == index;
            if (same) {
                // The distance from the touch to the middle of the nearer goal line, divided by
                // 256. A touch at x 12697, z 1024 is 768 short of the line, so the root of 768² +
                // 1024² is 1280 and the distance 5.0. The absolute value makes both ends alike.
                g->distance = std::sqrt(e.z * e.z + (13465.0f - std::fabs(e.x)) * (13465.0f - std::fabs(e.x))) / 256.0f;
                if (n.kind == 6) {
                    std::uint8_t* t = team(b, side);
                    if (e.type == 3) {
                        // The touch's own notification already counted this shot, and counted it
                        // on target if the low flag bit was set. Only a clear bit leaves the
                        // on-target tally to be made up here; adding it regardless would count it
                        // twice.
                        if ((e.flag & 1) == 0) {
                            count(t, period, kOnTarget);
                            countPlayer(t, index, period, pOnTarget);
                        }
                        if (e.kickKind == 10)
                            g->special = 1;
                    } else {
                        // A touch of another type was not counted as a shot when it happened, so
                        // the goal now brings its shot and its on-target shot with it.
                        addSegmentShot(segment(t, seg));
                        count(t, period, kShots);
                        countPlayer(t, index, period, pShots);
                        count(t, period, kOnTarget);
                        countPlayer(t, index, period, pOnTarget);
                        if (e.touchKind >= 11 && e.touchKind <= 13)
                            g->special = 1;
                    }
                }
            }
        }
        if (n.kind == 5) {
            // An own goal counts for the other side and goes into that side's list, and no
            // player's goal tally rises. The record's side and scorer still name the player who
            // put it in: side 0's own goal raises side 1 and lands in list 1 with side 0.
            count(team(b, side ^ 1), period, kGoals);
            g->ownGoal = 1;
            addRecord(b, side ^ 1, g);
        } else {
            std::uint8_t* t = team(b, side);
            count(t, period, kGoals);
            countPlayer(t, index, period, pGoals);
            if (hasSecond != 0 && second < kPlayers)
                countPlayer(t, second, period, pAssists);
            g->second = hasSecond != 0 ? second : 255;
            g->kick8 = kick8;
            addRecord(b, side, g);
        }
        break;
    }
    case 7: {
        r.u8();
        const int side = int(r.u32() & 1);
        count(team(b, side), period, kGoals);
        auto* g = new gameStatsGoalRecord;
        g->clock = clock;
        g->side = std::uint8_t(side);
        g->scorer = 0;
        // Marks that the scorer index 0 set above is only a filler, so that the goal is not taken
        // for one by player 0; no player tally is raised either.
        g->noTouch = 1;
        g->distance = 10.0f;
        addRecord(b, side, g);
        break;
    }
    case 8:
    case 9: {
        // The clock and the four floats are skipped only to reach the byte that tells whether the
        // match is over.
        r.u8();
        for (int i = 0; i < 4; ++i)
            r.f32();
        const std::uint8_t over = r.u8();
        for (int s = 0; s < 2; ++s) {
            const game::TeamManager* t = teamOf(s);
            if (t == nullptr)
                continue;
            for (int k = 0; k < 11; ++k) {
                std::uint8_t* p = player(team(b, s), pitchIndex(t, k));
                if (p[kTookPart] != 0)
                    p[kWentOff] = clock;
            }
        }
        // Kind 9 always closes the match; kind 8 does so only with its byte set and otherwise ends
        // here. Without a manager the result is taken as 2, and a winner outside 0 to 2 leaves the
        // stored result alone.
        if (n.kind == 9 || over != 0) {
            const std::int32_t res = m != nullptr ? gameMatchWinner() : 2;
            if (res >= 0 && res <= 2)
                b->mode = res;
            startUpload();
            recomputeMainRoles();
        }
        break;
    }
    case 10: {
        r.u8();
        for (int i = 0; i < 4; ++i)
            r.f32();
        r.u8();
        const std::uint32_t w0 = r.u32(), w1 = r.u32();
        // The side with the larger word gets the match: 0 against 3 gives side 1. Equal words give
        // side 0.
        const int awarded = w0 < w1 ? 1 : 0;
        datmanStatsObjectResetForMode(b->object, awarded);
        // The goals and links gathered so far go together with the tallies, so that the lists do
        // not contradict the reset block.
        if (b->lists != nullptr)
            b->lists->clear();
        b->flags[0] = 1;
        b->mode = awarded;
        startUpload();
        recomputeMainRoles();
        break;
    }
    case 11: {
        r.u8();
        const int side = int(r.u32() & 1);
        const std::uint32_t places = r.u32();
        // The payload holds eleven entries for each array whatever the number of places, so both
        // are read in full. Only the first places entries are used, and the loop's bound of 11
        // keeps a larger number inside the arrays.
        std::uint8_t on[11], off[11];
        for (auto& v : on)
            v = r.u8();
        for (auto& v : off)
            v = r.u8();
        std::uint8_t* t = team(b, side);
        for (std::uint32_t k = 0; k < places && k < 11; ++k) {
            if (on[k] < kPlayers) {
                std::uint8_t* p = player(t, on[k]);
                p[kTookPart] = 1;
                p[kCameOn] = clock;
                p[kRoleGroup] = gameStatsRoleGroupOf(m, side, on[k]);
            }
            if (off[k] < kPlayers)
                player(t, off[k])[kWentOff] = clock;
        }
        // The list is taken from the team's order, not from the two arrays above.
        rebuildMembers(side);
        break;
    }
    case 12: {
        // While the restart kind is 8, touches change neither the tallies nor the last toucher.
        // The pass chain has already seen the touch by then.
        if (m != nullptr && m->state.restartKind == 8)
            break;
        r.u8();
        const int side = int(r.u32() & 1);
        const std::uint8_t index = r.u8();
        const gameBallTouchEntry e = r.touch();
        // With both bits of 0x18 clear any touch is accepted. With either set, only these kicks
        // and touches still pass: type 3 with kick kind 10 is kept, type 4 is dropped.
        const bool accepted = (e.type == 3 && (e.kickKind == 8 || e.kickKind == 10)) ||
                              (e.type == 1 && (e.touchKind == 6 || (e.touchKind >= 11 && e.touchKind <= 13) ||
                                               e.touchKind == 16)) ||
                              (e.flagBits & 0x18) == 0;
        if (!accepted)
            break;
        // The older copy must be moved before the new one is stored, or both places would hold the
        // same touch. The goal case looks through these two.
        kept[1] = kept[0];
        kept[0] = n;
        if (keptCount < 2)
            ++keptCount;
        // From here on tick credits possession to this player.
        lastToucher = std::uint8_t(index * 8 + side);
        lastType4 = e.type == 4 ? 1 : 0;
        std::uint8_t* t = team(b, side);
        if (e.type == 1) {
            if (e.touchKind == 6 || e.touchKind == 16) {
                count(t, period, kTouch6);
                countPlayer(t, index, period, pTouch6);
            } else if (e.touchKind >= 11 && e.touchKind <= 13) {
                count(t, period, kSpecial);
                countPlayer(t, index, period, pSpecial);
            }
        } else if (e.type == 3) {
            addSegmentShot(segment(t, seg));
            // The special kicks below are tallied on top of the shot, not instead of it.
            count(t, period, kShots);
            countPlayer(t, index, period, pShots);
            if (e.flag & 1) {
                count(t, period, kOnTarget);
                countPlayer(t, index, period, pOnTarget);
            }
            if (e.kickKind == 8) {
                count(t, period, kKick8);
                countPlayer(t, index, period, pKick8);
            } else if (e.kickKind == 10) {
                count(t, period, kSpecial);
                countPlayer(t, index, period, pSpecial);
            }
        }
        break;
    }
    case 13:
        started = 1;
        break;
    case 29: {
        const std::uint32_t step = r.u32();
        const std::uint32_t code = r.u32();
        // Other steps change nothing. At step 3 a code above 2 leaves the stored result as it is,
        // but the upload still starts.
        if (step == 3) {
            if (code <= 2)
                b->mode = std::int32_t(code);
            startUpload();
            recomputeMainRoles();
        }
        break;
    }
    case 31: {
        const int side = int(r.u32() & 1);
        const std::uint8_t kicker = r.u8();
        const std::uint8_t scored = r.u8();
        // Set at the first kick, scored or not, so the flag tells that a shoot-out took place.
        b->flags[1] = 1;
        if (scored != 0) {
            // Row 4 is raised directly and not through count, which would add the shoot-out goal
            // to the match totals as well.
            add16(row(team(b, side), 4) + 2 * kGoals);
            if (kicker < kPlayers)
                add16(playerRow(player(team(b, side), kicker), 4) + 2 * pGoals);
        }
        break;
    }
    case 39:
        rebuildMembers(0);
        rebuildMembers(1);
        break;
    default:
        break;
    }
}
