// The match's entry to replays and what the rest of the match reads of a
// replay on screen: the replayed ball and player positions, the camera's
// target and channels, and the helpers beside them.
#include <cmath>
#include <new>

#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameMatchSummary.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/records/gameReports.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameHighlightShow.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

namespace {

constexpr std::uint32_t kStatusGoalScorer = 1845;

// A null manager falls back to the current replay manager, but a manager without a replay of its
// own gives null, so callers test the result.
ReplayManager* replayOf(const Manager* m)
{
    return m != nullptr ? m->recordStore : gameCurrentReplayManager();
}

}  // namespace

// ------------------------------------------------------------ the match's side

void Manager::makeRecordStore()
{
    // A second call leaves the existing replay manager in place.
    if (recordStore != nullptr)
        return;
    // The match's replay manager also shows the highlights after the match.
    auto* r = new (std::nothrow) HighlightManager();
    if (r == nullptr)
        return;
    // A store that fails to attach is deleted before anything points to it, so recordStore stays
    // null.
    if (!r->attachStore()) {
        delete r;
        return;
    }
    sysActor::attachTo(this, r);
    recordStore = recordStoreView = r;
}

// Each source is optional: one that is missing leaves its fields as f was initialised.
ReplayMatchFacts gameReplayTakeFacts(Manager* m)
{
    ReplayMatchFacts f;
    const MatchState* s = gameMatch();
    if (s != nullptr) {
        // A clock rate of zero is replaced by 60, so the rate handed on is never zero.
        f.fps = s->clock.fps != 0 ? s->clock.fps : 60;
        f.frameFactor = s->clock.frameFactor;
        f.controlByte0 = static_cast<std::uint8_t>(s->clock.modeByte0);
        f.controlByte1 = static_cast<std::uint8_t>(s->clock.modeByte1);
        const std::uint8_t scorer = s->status.byte(kStatusGoalScorer);
        // Only slots 1 to 22 are taken as a scorer; a byte of 23 or more becomes 0, the same as no
        // scorer.
        f.scorerSlot = scorer >= 1 && scorer <= 22 ? scorer : 0;
    }
    if (ReplayManager* r = replayOf(m))
        f.sceneCode = r->sceneCode;
    const sysEnv* env = sysEnv::get();
    f.halfRateGame = env != nullptr && env->frameRate() < 60;
    // The rate the record was made at is the snapshot's.
    if (const datmanReplayDataManager* store = datmanReplayManager())
        f.rateByte = store->record[kReplaySnapshotRate];
    // replayOf copes with a null manager, but the referee and focus facts are asked for only with
    // a real one.
    if (m != nullptr) {
        gameReplayRefereeFacts(m, &f.foulSlot, f.foulSpot, &f.foulLength);
        f.markerValue = gameReplayRefereeMarkerValue(m);
        gameReplayFocusFacts(m, &f);
    }
    return f;
}

std::uint32_t gameReplayFoulLength(Manager* m)
{
    std::uint8_t slot = 0;
    float spot[2];
    std::uint32_t length = 0;
    gameReplayRefereeFacts(m, &slot, spot, &length);
    return length;
}

// ------------------------------------------------------------ accessors

const float* gameReplayBallPosition()
{
    // One buffer serves every call, so a caller that wants to keep a position must copy it before
    // the next call. Without a ball channel it is reset to the origin, so no stale position is
    // returned.
    static float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const ReplayManager* r = replayOf(Manager::current());
    if (r != nullptr && r->channels[0] != nullptr) {
        r->channels[0]->getPosition(position, 0);
    } else {
        position[0] = position[1] = position[2] = 0.0f;
        position[3] = 1.0f;
    }
    return position;
}

// Target 0 and targets from 23 up pass unchanged. When the sides are swapped, 1 to 11 trade places
// with 12 to 22: target 3 becomes 14, and 14 becomes 3.
std::int32_t gameReplayTargetForMatch()
{
    const ReplayManager* r = replayOf(Manager::current());
    const std::int32_t t = r != nullptr ? r->targetChannel : 0;
    if (t == 0 || t >= 23)
        return t;
    if (gameReplaySideSwap())
        return t < 12 ? t + 11 : t - 11;
    return t;
}

// Packs two numbers: the ring size in the high 16 bits and the index found in the low 16. A ring
// of 600 with a hit at index 37 gives 600 * 65536 + 37 = 39321637. If no frame qualifies, the
// index is the end frame's; without a replay or a ring the result is 0.
std::int32_t gameReplayGoalLineFrame()
{
    const ReplayManager* r = replayOf(Manager::current());
    if (r == nullptr || r->ringSize() <= 0)
        return 0;
    const std::int32_t size = r->ringSize();
    std::int32_t i = r->startIndex();
    for (std::int32_t k = 0; k < size; ++k) {
        const std::uint8_t* f = r->frameAt(i);
        // The absolute value lets either end of the pitch count, and a missing frame is passed
        // over.
        if (f != nullptr && std::fabs(datmanReplayBallPosition(f).x) >= 13493.0f)
            break;
        if (i == r->endIndex())
            break;
        // The index wraps, so 599 in a ring of 600 is followed by 0; the count k ends the walk
        // even if the end index is never met.
        i = (i + 1) % size;
    }
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(size) << 16) | static_cast<std::uint32_t>(i));
}

namespace {

// One root of the meeting time of a move too short to reach top speed:
// (2a) t^2 + 4 delta t + (delta^2 / a - 2 D) = 0, the larger root first.
float shortMoveTime(float a, float delta, float D, float t1, float t2)
{
    const float A = 2.0f * a;
    const float B = 4.0f * delta;
    const float C = delta * delta / a - 2.0f * D;
    if (A == 0.0f)
        return delta != 0.0f ? -C / B : t1 + t2 / 2.0f;
    const float disc = B * B - 4.0f * A * C;
    // Without a real root the estimate is t1 plus half of t2. The caller comes here with t2
    // negative, so this shortens the first phase: t1 = 2 and t2 = -1 give 1.5.
    if (disc < 0.0f)
        return t1 + t2 / 2.0f;
    const float r = std::sqrt(disc);
    const float t = (-B + r) / (2.0f * A);
    // The second root may be zero or negative too, which the caller tests for.
    return t > 0.0f ? t : (-B - r) / (2.0f * A);
}

}  // namespace

// Advances speed v and distance s by dt along a three-phase move over D: ramp to top speed in t1,
// cruise for t2, ramp to ve in t3. T is the time from rest to V. With v = 0, ve = 0, D = 10, V = 2
// and T = 1, a is 2, t1 and t3 are 1 and t2 is 4, covering 1 + 8 + 1. V and T must not be zero.
void gameReplayMoveProfileStep(float* v, float* s, float ve, float D, float V, float T, float dt)
{
    ve = std::fmax(-V, std::fmin(V, ve));
    float t1, t2, t3, p, a;
    // With no distance to cover the phases have no length, so any dt from 0 up sets the end speed
    // at once.
    if (D == 0.0f) {
        t1 = t2 = t3 = 0.0f;
        p = ve;
        a = V / T;
    } else {
        const float P = D > 0.0f ? V : -V;
        a = P / T;
        t1 = (P - *v) / a;
        t3 = (P - ve) / a;
        t2 = ((t1 * (*v + P - 2.0f * ve) + t3 * (P - ve) - 2.0f * D) * 0.5f) / (ve - P);
        p = P;
        // With v = 0, ve = 0, D = 1, V = 2 and T = 1, t2 comes out as -0.5. The triangle then has
        // t1 = t3 = 0.71 and a peak speed p of 1.41, which covers 1.
        if (t2 < 0.0f) {
            // Too short to reach top speed: a triangle, accelerating the
            // other way when the first solution lies in the past.
            const float delta = *v - ve;
            t1 = shortMoveTime(a, delta, D, t1, t2);
            // The negated test is also true for a NaN, which then tries the reversed acceleration
            // as well.
            if (!(t1 > 0.0f)) {
                a = -a;
                t1 = shortMoveTime(a, delta, D, t1, t2);
            }
            t3 = t1 - (ve - *v) / a;
            // Both phases of zero length: nothing to divide by, the end
            // speed is reached at once.
            const float both = t3 + t1;
            p = both != 0.0f ? (ve * both + t1 * (ve - *v) + 2.0f * D) / both : ve;
            t2 = 0.0f;
        }
        if (t1 + t2 + t3 <= 0.0f) {
            t1 = std::fabs(ve - *v) / std::fabs(a);
            t2 = t3 = 0.0f;
            p = ve;
        }
    }
    // In each branch s is advanced before v, because the distance needs the speed at the start of
    // the step. From v = 0 to p = 2 in t1 = 1, a dt of 0.5 adds 0.25 to s and makes v 1.
    if (dt < t1) {
        *s += ((p - *v) * dt / t1 + 2.0f * *v) * 0.5f * dt;
        *v += (p - *v) * dt / t1;
    } else if (dt < t1 + t2) {
        *s += (*v + p) / 2.0f * t1 + p * (dt - t1);
        *v = p;
    } else if (dt >= t1 + t2 + t3) {
        *s += D;
        *v = ve;
    } else {
        // This branch is reached only with dt short of the total, so t3 is above zero and can
        // divide. In the move of 10 above, dt = 5.5 gives tau = 0.5, w = 1 and a distance of 9.75.
        const float tau = dt - t1 - t2;
        const float w = p + (ve - p) * tau / t3;
        *s += (*v + p) / 2.0f * t1 + p * t2 + tau * (p + w) / 2.0f;
        *v = w;
    }
}

}  // namespace game

// ------------------------------------------------------------ placeholders built here

const gamePlayerRecordedEntry* gamePlayerRecorded(std::uint8_t recordSlot)
{
    // The entry is shared by all slots, so asking for a second player overwrites the first one's
    // values.
    static gamePlayerRecordedEntry entry;
    const game::ReplayManager* r = game::replayOf(game::Manager::current());
    // Channel 0 is the ball, so record slot 0 is channel 1. The sum is made in 32 bits, so slot
    // 255 becomes 256 and is refused instead of wrapping to the ball.
    const std::int32_t c = recordSlot + 1;
    if (r == nullptr || c >= game::kReplayChannels || r->channels[c] == nullptr)
        return nullptr;
    for (int i = 0; i < 4; ++i)
        entry.pos[i] = r->channels[c]->position[i];
    entry.facing = r->channels[c]->facingAngle();
    return &entry;
}

const float* gameReplayPlayerPosition(int slot)
{
    // The range is checked before the cast to a byte, which would otherwise turn 256 into slot 0.
    if (slot < 0 || slot > 24)
        return nullptr;
    const gamePlayerRecordedEntry* e = gamePlayerRecorded(static_cast<std::uint8_t>(slot));
    return e != nullptr ? e->pos : nullptr;
}

bool gameCameraPlaybackChannel(std::int32_t channel, gameCameraPlaybackSubject* out)
{
    const game::ReplayManager* r = game::replayOf(game::Manager::current());
    if (out == nullptr || r == nullptr || r->playing == 0 || channel < 0 || channel >= game::kReplayChannels ||
        r->channels[channel] == nullptr)
        return false;
    const game::ReplayChannel* c = r->channels[channel];
    // A hidden character is refused, while the ball answers even when hidden. On every refusal out
    // is left untouched.
    if (channel != 0 && c->visible == 0)
        return false;
    c->getPosition(out->position, 0);
    out->facing = c->facingAngle();
    out->mirrored = 0;
    return true;
}

float gameCameraReplaySpeedFactor()
{
    // The subjects' live velocities are scaled by the speed the replay
    // plays at; 1 in live play.
    const game::ReplayManager* r = game::replayOf(game::Manager::current());
    if (r == nullptr || r->playing == 0)
        return 1.0f;
    // The distance between the last two play positions, without its sign: 10.0 to 10.5 gives 0.5,
    // as does playing backwards from 10.5 to 10.0, and a standing replay gives 0.
    return std::fabs(r->playPosition - r->previousPosition);
}

bool gameCameraReplayPlayState(bool firstFrame, std::uint8_t* state, std::uint16_t* frame, std::uint16_t* mark)
{
    // Failure sets state 17 and frame 0 but leaves mark alone; on success mark is written only
    // when firstFrame is set.
    const game::ReplayManager* r = game::replayOf(game::Manager::current());
    datmanReplayRing* ring = r != nullptr && r->playing != 0 ? r->playedRing() : nullptr;
    const std::int32_t size = r != nullptr ? r->ringSize() : 0;
    if (ring == nullptr || size <= 0 || size > game::kReplayTimeline) {
        *state = 17;
        *frame = 0;
        return false;
    }
    const bool valid = datmanReplayIsValid(ring);
    // State 17 also stands for a frame that is missing, empty or in an invalid ring.
    auto stateAt = [&](std::int32_t i) -> std::uint8_t {
        const std::uint8_t* f = r->frameAt(i);
        return valid && f != nullptr && !datmanReplayFrameEmpty(f) ? f[kDatmanReplayFrameState] : 17;
    };
    // Frames are reported as counted from the start index: in a ring of 600 starting at 590, head
    // index 5 is frame 15.
    const std::int32_t first = r->startIndex();
    *state = stateAt(r->headIndex());
    *frame = static_cast<std::uint16_t>((r->headIndex() - first + size) % size);
    if (firstFrame) {
        // Where the ball last came into state 4: the frame before the last
        // run of state-4 frames, walking back from the end.
        std::uint16_t m = 0;
        // Starting from 17 keeps the end frame from matching by itself. For the states 2, 2, 4, 4,
        // 3 the walk back stops at the second 2 and the mark is 1; if the run of 4 reaches back to
        // the start, the mark stays 0.
        std::uint8_t previous = 17;
        std::int32_t i = r->endIndex();
        for (std::int32_t k = 0; k < size; ++k) {
            const std::uint8_t st = stateAt(i);
            if (st != 4 && previous == 4) {
                m = static_cast<std::uint16_t>((i - first + size) % size);
                break;
            }
            previous = st;
            if (i == first)
                break;
            i = (i + size - 1) % size;
        }
        *mark = m;
    }
    return true;
}
