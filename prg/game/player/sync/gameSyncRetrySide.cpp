// The blocks that came beside the peer frames the retry recorder keeps
// (see gameSyncRetrySide.h).
#include "prg/game/player/sync/gameSyncRetrySide.h"

#include <cstring>
#include <vector>

#include "prg/game/player/sync/gameSyncJudgement.h"
#include "prg/game/player/sync/gameSyncTouches.h"

namespace {

struct Side {
    bool kept = false;
    std::uint32_t index = 0;  // the ring position it was kept for
    std::uint8_t sender = 0;
    std::uint8_t judgements[kSyncJudgementSize] = {};
    std::uint8_t touches[kSyncTouchSize] = {};
};

std::vector<Side> g_side;

}  // namespace

void gameSyncRetrySideRecord(std::uint32_t index, std::uint32_t capacity, std::uint8_t sender,
                             const std::uint8_t* judgements, const std::uint8_t* touches)
{
    if (capacity == 0)
        return;
    if (g_side.size() != capacity)
        g_side.assign(capacity, Side{});
    Side& s = g_side[index % capacity];
    s = Side{};
    s.kept = true;
    s.index = index;
    s.sender = sender;
    if (judgements != nullptr)
        std::memcpy(s.judgements, judgements, kSyncJudgementSize);
    if (touches != nullptr)
        std::memcpy(s.touches, touches, kSyncTouchSize);
}

bool gameSyncRetrySidePlay(std::uint32_t index, std::uint32_t capacity, std::uint8_t* sender,
                           std::uint8_t* judgements, std::uint8_t* touches)
{
    if (capacity == 0 || g_side.size() != capacity)
        return false;
    const Side& s = g_side[index % capacity];
    // A position written over since, or never written, has nothing for it.
    if (!s.kept || s.index != index)
        return false;
    if (sender != nullptr)
        *sender = s.sender;
    if (judgements != nullptr)
        std::memcpy(judgements, s.judgements, kSyncJudgementSize);
    if (touches != nullptr)
        std::memcpy(touches, s.touches, kSyncTouchSize);
    return true;
}

void gameSyncRetrySideReset() { g_side.clear(); }
