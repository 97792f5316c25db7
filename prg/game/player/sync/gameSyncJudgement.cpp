// The host's judgements carried to the other machines of a LAN match (see
// gameSyncJudgement.h for the block's layout and the timing).
#include "prg/game/player/sync/gameSyncJudgement.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/player/sync/gameSync.h"

namespace {

struct Waiting {
    std::unique_ptr<gameEventRequest> request;
    bool sent = false;  // host: it went out with a frame
};

struct JudgementState {
    std::uint32_t matchCount = 0xFFFFFFFFu;
    std::deque<Waiting> waiting;
    // Set while this file posts: its own posts are never withheld again.
    bool posting = false;
};

JudgementState g_judgements;

JudgementState& state()
{
    // A new match starts with nothing waiting from the last one.
    const game::MatchState* s = game::gameMatch();
    const std::uint32_t count = s != nullptr ? s->matchCount : 0;
    if (count != g_judgements.matchCount) {
        g_judgements.waiting.clear();
        g_judgements.matchCount = count;
    }
    return g_judgements;
}

constexpr std::uint32_t kJudgementRequest = 19;

std::size_t sizeOfType(std::uint32_t type)
{
    switch (type) {
    case 1: return 72;
    case 2: return 60;
    case 3: return 72;
    case 4: return 32;
    default: return 0;
    }
}

void putF(std::uint8_t* p, float v) { gamePutLeFloat(p, v); }
float getF(const std::uint8_t* p) { return gameLeFloat(p); }
void put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// A float from a peer: a value that is not finite is none of ours.
bool finite(const std::uint8_t* p, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(getF(p + 4 * i)))
            return false;
    return true;
}

bool linked()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->network != 0 && gameSyncGetTransport() != nullptr;
}

// A member of a linked LAN match: it applies the host's judgements.
bool isMember() { return linked() && gameSyncState().sessionHost == 0; }

// The host of a linked LAN match: it judges and has peers to tell.
bool hostCarries() { return linked() && gameSyncState().sessionHost != 0 && gameSyncState().machineCount > 1; }

bool stoppageActive()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->status.byte(game::MatchStatus::kStoppageActive) != 0;
}

void post(std::unique_ptr<gameEventRequest> r)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || r == nullptr)
        return;
    // Brought on from now: nothing to catch up on any machine.
    r->postTimeMs = m->playTimeMs;
    r->handled = 0;
    g_judgements.posting = true;
    gameEventPost(*r);
    g_judgements.posting = false;
}

}  // namespace

std::size_t gameSyncJudgementEncode(const gameEventRequest& r, std::uint8_t* out, std::size_t room)
{
    const std::size_t n = sizeOfType(r.type);
    if (n == 0 || out == nullptr || room < n || r.code != gameMsg::kEventRequest)
        return 0;
    std::memset(out, 0, n);
    gamePutLe32(out, static_cast<std::uint32_t>(r.code));
    out[12] = r.origin;
    gamePutLe32(out + 16, static_cast<std::uint32_t>(n));
    gamePutLe32(out + 20, r.postTimeMs);
    gamePutLe32(out + 24, r.type);
    gamePutLe32(out + 28, r.tag);
    std::uint8_t* p = out + 32;
    switch (r.type) {
    case 1: {
        const auto* q = dynamic_cast<const gameEventDecisionRequest*>(&r);
        if (q == nullptr)
            return 0;
        const gameEventDecisionBlock& b = q->block;
        std::memcpy(p, b.bytes, 6);
        put16(p + 6, b.word);
        for (int i = 0; i < 3; ++i)
            putF(p + 8 + 4 * i, b.pos[i]);
        put16(p + 20, b.word2);
        for (int i = 0; i < 3; ++i)
            gamePutLe32(p + 24 + 4 * i, static_cast<std::uint32_t>(b.words[i]));
        std::memcpy(p + 36, b.tail, 4);
        break;
    }
    case 2: {
        const auto* q = dynamic_cast<const gameEventPlaceRequest*>(&r);
        if (q == nullptr)
            return 0;
        const gameEventPlaceBlock& b = q->block;
        for (int i = 0; i < 3; ++i)
            putF(p + 4 * i, b.pos[i]);
        p[12] = b.a;
        p[13] = b.b;
        put16(p + 14, b.word);
        p[16] = b.c;
        p[17] = b.d;
        putF(p + 20, b.f[0]);
        putF(p + 24, b.f[1]);
        break;
    }
    case 3: {
        const auto* q = dynamic_cast<const gameEventAreaRequest*>(&r);
        if (q == nullptr)
            return 0;
        const gameEventAreaBlock& b = q->block;
        for (int i = 0; i < 3; ++i)
            putF(p + 4 * i, b.pos[i]);
        for (int i = 0; i < 7; ++i)
            gamePutLe32(p + 12 + 4 * i, static_cast<std::uint32_t>(b.words[i]));
        break;
    }
    default: break;
    }
    return n;
}

std::unique_ptr<gameEventRequest> gameSyncJudgementDecode(const std::uint8_t* p, std::size_t n, std::size_t* used)
{
    if (used != nullptr)
        *used = 0;
    if (p == nullptr || n < 32)
        return nullptr;
    const std::uint32_t type = gameLe32(p + 24);
    const std::size_t size = sizeOfType(type);
    // The header as the builders make it: only origin, post time and tag
    // may vary; the size names the type's own.
    if (size == 0 || n < size || gameLe32(p) != static_cast<std::uint32_t>(gameMsg::kEventRequest) ||
        gameLe32(p + 4) != 0 || gameLe32(p + 8) != 0 || p[13] != 0 || p[14] != 0 || p[15] != 0 ||
        gameLe32(p + 16) != size)
        return nullptr;
    const std::uint8_t* b = p + 32;
    std::unique_ptr<gameEventRequest> r;
    switch (type) {
    case 1: {
        if (!finite(b + 8, 3) || b[22] != 0 || b[23] != 0)
            return nullptr;
        auto q = std::make_unique<gameEventDecisionRequest>();
        std::memcpy(q->block.bytes, b, 6);
        q->block.word = get16(b + 6);
        for (int i = 0; i < 3; ++i)
            q->block.pos[i] = getF(b + 8 + 4 * i);
        q->block.word2 = get16(b + 20);
        for (int i = 0; i < 3; ++i)
            q->block.words[i] = static_cast<std::int32_t>(gameLe32(b + 24 + 4 * i));
        std::memcpy(q->block.tail, b + 36, 4);
        r = std::move(q);
        break;
    }
    case 2: {
        if (!finite(b, 3) || !finite(b + 20, 2) || b[18] != 0 || b[19] != 0)
            return nullptr;
        auto q = std::make_unique<gameEventPlaceRequest>();
        for (int i = 0; i < 3; ++i)
            q->block.pos[i] = getF(b + 4 * i);
        q->block.a = b[12];
        q->block.b = b[13];
        q->block.word = get16(b + 14);
        q->block.c = b[16];
        q->block.d = b[17];
        q->block.f[0] = getF(b + 20);
        q->block.f[1] = getF(b + 24);
        r = std::move(q);
        break;
    }
    case 3: {
        if (!finite(b, 3))
            return nullptr;
        auto q = std::make_unique<gameEventAreaRequest>();
        for (int i = 0; i < 3; ++i)
            q->block.pos[i] = getF(b + 4 * i);
        for (int i = 0; i < 7; ++i)
            q->block.words[i] = static_cast<std::int32_t>(gameLe32(b + 12 + 4 * i));
        r = std::move(q);
        break;
    }
    default: r = std::make_unique<gameEventRequest>(); break;
    }
    r->code = gameMsg::kEventRequest;
    r->param = 0;
    r->force = 0;
    r->origin = p[12];
    r->handled = 0;
    r->size = static_cast<std::uint32_t>(size);
    r->postTimeMs = gameLe32(p + 20);
    r->type = type;
    r->tag = gameLe32(p + 28);
    if (used != nullptr)
        *used = size;
    return r;
}

bool gameSyncJudgementWithhold(const gameEventRequest& r)
{
    if (g_judgements.posting)
        return false;
    // A member's referee asks for no judgement of its own.
    if (r.type == kJudgementRequest && isMember())
        return true;
    if (sizeOfType(r.type) == 0 || !hostCarries())
        return false;
    JudgementState& s = state();
    Waiting w;
    w.request = r.clone();
    s.waiting.push_back(std::move(w));
    return true;
}

void gameSyncJudgementPrepare(std::uint8_t* block)
{
    if (block == nullptr)
        return;
    std::memset(block, 0, kSyncJudgementSize);
    if (!hostCarries())
        return;
    JudgementState& s = state();
    // The host withholds a judged event for a frame, and its referee may ask
    // again meanwhile: the request then finds the first judgement posted but
    // its stoppage not yet entered, and judges the same ball a second time.
    // On one machine that second request would have found the ball dead and
    // been consumed. Once the first stoppage has begun, the second goes
    // nowhere: the host would ignore it, but a member keeps what comes during
    // its dead ball until its restart, and would stop play with it then.
    if (stoppageActive())
        std::erase_if(s.waiting, [](const Waiting& w) { return !w.sent; });
    std::size_t at = kSyncJudgementHead;
    int count = 0;
    for (Waiting& w : s.waiting) {
        if (w.sent)
            continue;
        if (count == kSyncJudgementMax)
            break;  // the rest goes with the next frame
        const std::size_t n = gameSyncJudgementEncode(*w.request, block + at, kSyncJudgementSize - at);
        if (n == 0)
            break;
        at += n;
        ++count;
        w.sent = true;
    }
    if (count == 0)
        return;
    block[0] = kSyncJudgementVersion;
    block[1] = static_cast<std::uint8_t>(count);
    put16(block + 2, static_cast<std::uint16_t>(at - kSyncJudgementHead));
}

bool gameSyncJudgementTake(const std::uint8_t* block, std::uint8_t sender)
{
    if (block == nullptr)
        return false;
    bool empty = true;
    for (std::size_t i = 0; i < kSyncJudgementSize && empty; ++i)
        empty = block[i] == 0;
    if (empty)
        return false;
    gameSyncStateRecord& sync = gameSyncState();
    auto refuse = [&sync] {
        ++sync.refused;
        return false;
    };
    // Only the host judges, and only a machine that does not judge takes
    // its judgements.
    if (!isMember() || sender == 0 || sender != gameSyncHostMachine())
        return refuse();
    const int count = block[1];
    const std::size_t bytes = get16(block + 2);
    if (block[0] != kSyncJudgementVersion || count < 1 || count > kSyncJudgementMax ||
        bytes > kSyncJudgementSize - kSyncJudgementHead)
        return refuse();
    std::vector<std::unique_ptr<gameEventRequest>> taken;
    std::size_t at = kSyncJudgementHead;
    for (int i = 0; i < count; ++i) {
        std::size_t used = 0;
        auto r = gameSyncJudgementDecode(block + at, kSyncJudgementHead + bytes - at, &used);
        if (r == nullptr)
            return refuse();
        at += used;
        taken.push_back(std::move(r));
    }
    if (at != kSyncJudgementHead + bytes)
        return refuse();
    for (std::size_t i = at; i < kSyncJudgementSize; ++i)
        if (block[i] != 0)
            return refuse();
    JudgementState& s = state();
    if (s.waiting.size() + taken.size() > kSyncJudgementWaitingMax)
        return refuse();
    for (auto& r : taken) {
        Waiting w;
        w.request = std::move(r);
        w.sent = true;
        s.waiting.push_back(std::move(w));
    }
    return true;
}

void gameSyncJudgementApply()
{
    JudgementState& s = state();
    if (s.waiting.empty())
        return;
    const bool member = isMember();
    // A member whose ball is still dead from a stoppage of its own waits
    // until its restart has put it back in play.
    if (member && stoppageActive())
        return;
    while (!s.waiting.empty() && s.waiting.front().sent) {
        std::unique_ptr<gameEventRequest> r = std::move(s.waiting.front().request);
        s.waiting.pop_front();
        post(std::move(r));
    }
}

std::size_t gameSyncJudgementsWaiting() { return state().waiting.size(); }

void gameSyncJudgementReset()
{
    g_judgements.waiting.clear();
    g_judgements.posting = false;
}
