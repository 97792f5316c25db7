// The manager's per-frame input hand-off to the retry data object: the
// frame's pad records and play time go into the input ring, or come out of
// it while a retry plays back.
#include <cstring>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/records/gameRetryData.h"
#include "zq/zqClock.h"

namespace {

constexpr std::uint32_t kPadsCarried = 5;

}  // namespace

void gameRetryInputBuild(const game::Manager* m, std::uint8_t out[kRetryInputSize])
{
    std::memset(out, 0, kRetryInputSize);
    if (m == nullptr)
        return;
    gamePutLe32(out, m->playTimeMs);
    gamePutLe32(out + 4, kPadsCarried);
    for (int c = 0; c < 8; ++c)
        out[8 + c] = m->cursors != nullptr ? m->cursors->cursor[c].padRecord : 0;
    for (std::uint32_t n = 0; n < kPadsCarried; ++n) {
        const std::uint32_t* w = m->state.padRecords[n];
        std::uint8_t* e = out + 16 + 24 * n;
        for (int k = 0; k < 6; ++k)
            gamePutLe32(e + 4 * k, w[k]);
    }
}

void gameRetryInputTake(game::Manager* m, const std::uint8_t in[kRetryInputSize])
{
    if (m == nullptr)
        return;
    m->playTimeMs = gameLe32(in);
    const std::uint32_t carried = gameLe32(in + 4);
    for (std::uint32_t n = 0; n < kPadsCarried; ++n) {
        std::uint32_t* w = m->state.padRecords[n];
        const std::uint8_t* e = in + 16 + 24 * n;
        for (int k = 0; k < 6; ++k)
            w[k] = n < carried ? gameLe32(e + 4 * k) : 0;
    }
}

void gameRetryInputHandOff(game::Manager* m)
{
    if (m == nullptr || m->retryLink == nullptr)
        return;
    gameRetryData& d = gameRetryDataObject();
    std::uint8_t record[kRetryInputSize];
    gameRetryInputBuild(m, record);
    const bool playback = d.state == gameRetryData::kInput || d.state == gameRetryData::kInputAndSync;
    // A read outside the window arms the object and records this frame's
    // own input instead (the record is then left as built).
    const bool replayed = playback && d.playInput(record);
    if (!playback)
        d.recordInput(record);
    gameRetryInputTake(m, record);
    if (replayed)
        m->startTimeMs = zqGetTimeMs() - m->playTimeMs;
    if (m->network != 0 && m->localPeer >= 2 && m->localPeer <= 4 && gameLanLayerState() < 7) {
        std::uint32_t* from = m->state.padRecords[0];
        std::uint32_t* to = m->state.padRecords[m->localPeer - 1];
        std::memcpy(to, from, sizeof m->state.padRecords[0]);
        std::memset(from, 0, sizeof m->state.padRecords[0]);
    }
}
