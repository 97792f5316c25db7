// The meeting points of a linked match (see gameSyncMeet.h).
#include "prg/game/player/sync/gameSyncMeet.h"

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/sync/gameSync.h"

namespace {

constexpr std::uint32_t kNowhere = 0;
// Peers whose frames name different points: nobody meets until they agree.
constexpr std::uint32_t kMixed = 0xFFFFFFFFu;

struct MeetState {
    std::uint32_t matchCount = 0xFFFFFFFFu;
    // Where this copy asked to go on since its last frame went out.
    std::uint32_t waiting = kNowhere;
    // What the frame of this match frame says of this copy, and of the
    // peers whose frames came.
    std::uint32_t sent = kNowhere;
    std::uint32_t peers = kNowhere;
    int peerFrames = 0;
    // Inside a match frame whose frames were exchanged.
    bool open = false;
};

MeetState g_meet;

MeetState& state()
{
    const game::MatchState* s = game::gameMatch();
    const std::uint32_t count = s != nullptr ? s->matchCount : 0;
    if (count != g_meet.matchCount) {
        g_meet = MeetState{};
        g_meet.matchCount = count;
    }
    return g_meet;
}

std::uint32_t le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::uint32_t gameSyncMeetPoint(std::uint8_t topState, std::uint8_t phase, std::uint8_t subPhase)
{
    return 0x01000000u | static_cast<std::uint32_t>(topState) << 16 | static_cast<std::uint32_t>(phase) << 8 |
           subPhase;
}

bool gameSyncMeet(std::uint32_t point)
{
    if (!gameIsNetworkMatch())
        return true;
    MeetState& m = state();
    if (!m.open || m.peerFrames == 0)
        return true;
    if (m.sent == point && m.peers == point) {
        // Met: a second ask in this frame is a new wait.
        m.sent = kNowhere;
        m.peers = kNowhere;
        m.waiting = kNowhere;
        return true;
    }
    m.waiting = point;
    return false;
}

void gameSyncMeetBegin()
{
    MeetState& m = state();
    // A copy that no longer asks (its flow went on some other way) waits
    // nowhere: only a point asked again in this frame's steps goes out in
    // the next frame.
    m.sent = m.waiting;
    m.waiting = kNowhere;
    m.peers = kNowhere;
    m.peerFrames = 0;
    m.open = true;
}

void gameSyncMeetPrepare(std::uint8_t* frame)
{
    if (frame == nullptr)
        return;
    const std::uint32_t w = state().sent;
    for (int k = 0; k < 4; ++k)
        frame[kSyncFrameMeet + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(w >> (8 * k));
}

void gameSyncMeetTake(const std::uint8_t* frame)
{
    if (frame == nullptr)
        return;
    MeetState& m = state();
    const std::uint32_t w = le32(frame + kSyncFrameMeet);
    m.peers = m.peerFrames == 0 || m.peers == w ? w : kMixed;
    ++m.peerFrames;
}

void gameSyncMeetFrameEnd() { state().open = false; }

void gameSyncMeetReset() { g_meet = MeetState{}; }

namespace game {

// The hold test: in a linked match the copies meet here (see
// gameSyncMeet.h); a local match never waits.
bool Manager::mayProceed(std::int32_t, std::int32_t)
{
    return gameSyncMeet(gameSyncMeetPoint(topState, phase, subPhase));
}

}  // namespace game
