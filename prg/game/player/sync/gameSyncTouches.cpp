// The ball's contacts carried to every machine of a LAN match (see
// gameSyncTouches.h for the block's layout and the timing).
#include "prg/game/player/sync/gameSyncTouches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/records/gameRecords.h"

namespace {

struct Contact {
    std::uint8_t kind = 0;  // 1 contact, 2 kick, 3 clock mark
    std::uint8_t toucher = 0;
    std::uint16_t touchKind = 0;
    std::uint8_t restartKind = 0;
    float x = 0.0f, z = 0.0f;
    std::uint32_t frame = 0;
    bool sent = false;
};

constexpr std::uint8_t kContact = 1;
constexpr std::uint8_t kKick = 2;
// A clock mark: the toucher byte holds the mark, the touch kind the period
// (low byte) and the quarter (high byte).
constexpr std::uint8_t kClock = 3;
// Kept back beyond this (a frame that could not go out for long) the
// oldest contacts are dropped: the list keeps 20 entries, and a machine
// that sends nothing cannot catch up anyway.
constexpr std::size_t kKeptMax = 4 * kSyncTouchMax;

struct TouchState {
    std::uint32_t matchCount = 0xFFFFFFFFu;
    std::deque<Contact> own;
    // What each peer sent, by its machine number, not in the list yet.
    std::map<std::uint8_t, std::vector<Contact>> received;
    // Set while this file feeds the list: its own contacts go in.
    bool replaying = false;
};

TouchState g_touches;

TouchState& state()
{
    const game::MatchState* s = game::gameMatch();
    const std::uint32_t count = s != nullptr ? s->matchCount : 0;
    if (count != g_touches.matchCount) {
        g_touches.own.clear();
        g_touches.received.clear();
        g_touches.matchCount = count;
    }
    return g_touches;
}

bool linked()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->network != 0 && gameSyncGetTransport() != nullptr && gameSyncState().machineCount > 1;
}

void encode(const Contact& c, std::uint8_t* p)
{
    std::memset(p, 0, kSyncTouchEntry);
    p[0] = c.kind;
    p[1] = c.toucher;
    p[2] = static_cast<std::uint8_t>(c.touchKind);
    p[3] = static_cast<std::uint8_t>(c.touchKind >> 8);
    p[4] = c.restartKind;
    gamePutLeFloat(p + 8, c.x);
    gamePutLeFloat(p + 12, c.z);
    gamePutLe32(p + 16, c.frame);
}

bool decode(const std::uint8_t* p, Contact* out)
{
    Contact c;
    c.kind = p[0];
    c.toucher = p[1];
    c.touchKind = static_cast<std::uint16_t>(p[2] | (p[3] << 8));
    c.restartKind = p[4];
    c.x = gameLeFloat(p + 8);
    c.z = gameLeFloat(p + 12);
    c.frame = gameLe32(p + 16);
    if (c.kind == kClock) {
        if ((c.touchKind & 0xFF) > 3 || (c.touchKind >> 8) > 8 || p[4] != 0 || p[5] != 0 || p[6] != 0 || p[7] != 0 ||
            gameLe32(p + 8) != 0 || gameLe32(p + 12) != 0)
            return false;
        *out = c;
        return true;
    }
    if ((c.kind != kContact && c.kind != kKick) || c.toucher < 1 || c.toucher > 22 || c.touchKind > 255 ||
        (c.kind == kKick && c.touchKind != 0) || p[5] != 0 || p[6] != 0 || p[7] != 0 || !std::isfinite(c.x) ||
        !std::isfinite(c.z))
        return false;
    *out = c;
    return true;
}

void replay(const Contact& c)
{
    if (c.kind == kClock) {
        std::uint8_t r[kEventLogRecordMax] = {1, c.toucher, static_cast<std::uint8_t>(c.touchKind),
                                              static_cast<std::uint8_t>(c.touchKind >> 8)};
        gameEventLogAppend(r);
        return;
    }
    if (c.kind == kKick)
        gameBallTouchKick(c.toucher, c.restartKind, c.x, c.z, c.frame);
    else
        gameBallTouchRecord(c.toucher, c.touchKind, c.restartKind, c.x, c.z, c.frame);
}

}  // namespace

bool gameSyncTouchDivert(bool kick, std::uint8_t toucher, std::uint16_t touchKind, std::uint8_t restartKind, float x,
                         float z, std::uint32_t frame)
{
    if (g_touches.replaying || !linked())
        return false;
    // Only the token holder's contacts count; the others' checks follow a
    // ball they do not play.
    if (!gameIsSyncHost())
        return true;
    TouchState& s = state();
    Contact c;
    c.kind = kick ? kKick : kContact;
    c.toucher = toucher;
    c.touchKind = kick ? 0 : touchKind;
    c.restartKind = restartKind;
    c.x = x;
    c.z = z;
    c.frame = frame;
    s.own.push_back(c);
    while (s.own.size() > kKeptMax)
        s.own.pop_front();
    return true;
}

bool gameSyncClockDivert(const std::uint8_t mark[3], std::uint32_t frame)
{
    if (g_touches.replaying || !linked())
        return false;
    // The host's clock is the match's: the others' marks are dropped.
    if (gameSyncState().sessionHost == 0)
        return true;
    TouchState& s = state();
    Contact c;
    c.kind = kClock;
    c.toucher = mark[0];
    c.touchKind = static_cast<std::uint16_t>(mark[1] | (mark[2] << 8));
    c.frame = frame;
    s.own.push_back(c);
    while (s.own.size() > kKeptMax)
        s.own.pop_front();
    return true;
}

void gameSyncTouchPrepare(std::uint8_t* block)
{
    if (block == nullptr)
        return;
    std::memset(block, 0, kSyncTouchSize);
    if (!linked())
        return;
    TouchState& s = state();
    int count = 0;
    for (Contact& c : s.own) {
        if (c.sent)
            continue;
        if (count == kSyncTouchMax)
            break;  // the rest goes with the next frame
        encode(c, block + kSyncTouchHead + kSyncTouchEntry * static_cast<std::size_t>(count));
        c.sent = true;
        ++count;
    }
    if (count == 0)
        return;
    block[0] = kSyncTouchVersion;
    block[1] = static_cast<std::uint8_t>(count);
}

bool gameSyncTouchTake(const std::uint8_t* block, std::uint8_t sender)
{
    if (block == nullptr)
        return false;
    bool empty = true;
    for (std::size_t i = 0; i < kSyncTouchSize && empty; ++i)
        empty = block[i] == 0;
    if (empty)
        return false;
    gameSyncStateRecord& sync = gameSyncState();
    auto refuse = [&sync] {
        ++sync.refused;
        return false;
    };
    if (!linked() || sender == 0 || sender == sync.ownMachine || sender > sync.machineCount)
        return refuse();
    const int count = block[1];
    if (block[0] != kSyncTouchVersion || count < 1 || count > kSyncTouchMax || block[2] != 0 || block[3] != 0)
        return refuse();
    std::vector<Contact> taken;
    for (int i = 0; i < count; ++i) {
        Contact c;
        if (!decode(block + kSyncTouchHead + kSyncTouchEntry * static_cast<std::size_t>(i), &c))
            return refuse();
        // Only the session host's clock counts.
        if (c.kind == kClock && sync.sessionHost != 0)
            return refuse();
        c.sent = true;
        taken.push_back(c);
    }
    for (std::size_t i = kSyncTouchHead + kSyncTouchEntry * static_cast<std::size_t>(count); i < kSyncTouchSize; ++i)
        if (block[i] != 0)
            return refuse();
    TouchState& s = state();
    std::vector<Contact>& into = s.received[sender];
    // A sender's contacts wait at most one exchange: two blocks of one
    // machine before an apply come only from frames taken up together.
    if (into.size() + taken.size() > kKeptMax)
        return refuse();
    into.insert(into.end(), taken.begin(), taken.end());
    return true;
}

void gameSyncTouchApply()
{
    TouchState& s = state();
    const std::uint8_t own = gameSyncState().ownMachine;
    std::vector<Contact> ownSent;
    while (!s.own.empty() && s.own.front().sent) {
        ownSent.push_back(s.own.front());
        s.own.pop_front();
    }
    if (ownSent.empty() && s.received.empty())
        return;
    std::map<std::uint8_t, std::vector<Contact>> byMachine = std::move(s.received);
    s.received.clear();
    if (!ownSent.empty()) {
        std::vector<Contact>& mine = byMachine[own];
        mine.insert(mine.begin(), ownSent.begin(), ownSent.end());
    }
    s.replaying = true;
    for (const auto& [machine, contacts] : byMachine)
        for (const Contact& c : contacts)
            replay(c);
    s.replaying = false;
}

std::size_t gameSyncTouchesWaiting()
{
    TouchState& s = state();
    std::size_t n = s.own.size();
    for (const auto& [machine, contacts] : s.received)
        n += contacts.size();
    return n;
}

void gameSyncTouchReset()
{
    g_touches.own.clear();
    g_touches.received.clear();
    g_touches.replaying = false;
}
