// The first frame of the replay camera's scripted goal and no-goal types:
// which camera-work script tells the replayed scene best, chosen from what
// the replay data say of it (its kind, the ball's state in the recorded
// frames, where the ball is), and the inputs the script starts from.
#include <cmath>

#include "prg/game/camera/gameCameraReplay.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/replay/datmanReplayFrame.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Script ids of the replay group.
constexpr std::int32_t kGoal1 = 11012;     // first goal replay, four variants
constexpr std::int32_t kGoal2 = 11016;     // second goal replay, four variants
constexpr std::int32_t kGoalCorner = 11020;
constexpr std::int32_t kGoalFreeKick = 11024;
constexpr std::int32_t kGoalPenalty = 11028;
constexpr std::int32_t kNoGoalGood = 11002;
constexpr std::int32_t kNoGoalBad = 11006;
constexpr std::int32_t kNoGoalFreeKick = 11009;

// Ball states of the recorded frames: the ball in open play, and placed on
// the penalty spot.
constexpr std::uint8_t kStateOpenPlay = 0;
constexpr std::uint8_t kStatePenaltySpot = 9;
constexpr std::uint8_t kStateSetPieceKick = 13;

constexpr float kGoalLine = 13465.0f;
constexpr float kTouchLine = 8729.0f;

// The presentation's random numbers (never the match's).
std::uint32_t rnd() { return sysRandomNext(sysRandomGenerator(0)); }

// Frames from `from` on to `to` in ring order.
std::int32_t ringAhead(std::int32_t from, std::int32_t to, std::int32_t length)
{
    return length > 0 ? ((to + length - from) % length + length) % length : 0;
}

// Whether the home side defends the goal at +x (the ends are swapped): its
// players attack toward -x.
bool homeDefendsPositiveX()
{
    const game::Manager* m = game::Manager::current();
    const game::Player* p = m != nullptr ? m->getPlayerRef(1) : nullptr;
    return p != nullptr && p->st.attackDir < 0;
}

}  // namespace

gameCameraReplayScene gameCameraReplayReadScene(const game::ReplayManager* r)
{
    gameCameraReplayScene s;
    if (r == nullptr)
        return s;
    const std::int32_t length = r->ringSize();
    const std::int32_t current = r->headIndex();
    const std::int32_t last = r->endIndex();
    // A damaged ring position reads as no scene.
    if (length <= 0 || current >= length || last >= length)
        return s;
    s.present = true;
    s.kind = r->sceneCode;
    s.sideFlag = homeDefendsPositiveX();
    s.current = current;
    s.last = last;
    s.ringLength = length;
    if (const std::uint8_t* f = r->frameAt(current); f != nullptr && !datmanReplayFrameEmpty(f)) {
        const zqVec3 b = datmanReplayBallPosition(f);
        s.ballValid = true;
        s.ballX = b.x;
        s.ballZ = b.z;
    }
    if (const std::uint8_t* f = r->frameAt(last); f != nullptr && !datmanReplayFrameEmpty(f))
        s.lastBallX = datmanReplayBallPosition(f).x;
    const std::int32_t n = ringAhead(current, last, length) + 1;
    s.frames.reserve(static_cast<std::size_t>(n));
    for (std::int32_t k = 0, i = current; k < n; ++k, i = (i + 1) % length) {
        const std::uint8_t* f = r->frameAt(i);
        if (f == nullptr || datmanReplayFrameEmpty(f))
            continue;
        s.frames.push_back({f[kDatmanReplayFrameState], datmanReplayBallPosition(f).x});
    }
    return s;
}

bool gameCameraReplayNearLine(float x, float z)
{
    return kGoalLine - std::fabs(x) < 2560.0f || kTouchLine - std::fabs(z) < 2560.0f;
}

std::int32_t gameCameraReplaySituationCode(const gameCameraReplayScene& s)
{
    auto anyOpenPlay = [&] {
        for (const gameCameraSceneFrame& f : s.frames)
            if (f.state == kStateOpenPlay)
                return true;
        return false;
    };
    std::int32_t code = 1;
    switch (s.kind) {
    case 1: code = anyOpenPlay() ? 1 : 3; break;
    case 3: code = anyOpenPlay() ? 1 : 2; break;
    case 4: {
        // A penalty: from the kick's set-up on, the ball is only ever on the
        // spot, struck from it or over the line. A scene that does not show
        // the set-up is told as an ordinary goal.
        bool seenSpot = false;
        bool clean = true;
        for (const gameCameraSceneFrame& f : s.frames) {
            if (!seenSpot && f.state != kStatePenaltySpot)
                continue;
            seenSpot = true;
            if (!(std::fabs(f.x) > kGoalLine || f.state == kStatePenaltySpot || f.state == kStateSetPieceKick)) {
                clean = false;
                break;
            }
        }
        code = seenSpot && clean ? 4 : 1;
        break;
    }
    default: code = 1; break;
    }
    // A corner scene that begins with the ball near a line is told as an
    // ordinary goal.
    if (code == 2 && s.ballValid && gameCameraReplayNearLine(s.ballX, s.ballZ))
        code = 1;
    return code;
}

std::int32_t gameCameraReplayStartSceneWith(gameCameraReplay* c, const gameCameraReplayScene& s,
                                            const gameCameraMouthReplay& mouth)
{
    if (c == nullptr)
        return 0;
    std::int32_t script = 0;
    switch (c->type) {
    case 25:
        script = kGoal1 + static_cast<std::int32_t>(rnd() & 3u);
        break;
    case 26:
    case 27: {
        std::int32_t code = 0;
        if (c->type == 27 || rnd() % 100u > 19u)
            code = gameCameraReplaySituationCode(s);
        c->scriptChoice = code;
        if (code == 0) {
            // The view from behind the goal: the goal-mouth camera, with the
            // near plane pulled in for the net and the post beside it.
            gameCameraGoalMouthStart(c->goalMouth, mouth);
            c->setNearDistance(0.001f);
            return 0;
        }
        const std::int32_t base = code == 2 ? kGoalCorner : code == 3 ? kGoalFreeKick : code == 4 ? kGoalPenalty : kGoal2;
        script = base + static_cast<std::int32_t>(rnd() & 3u);
        break;
    }
    case 29: {
        const bool near = s.ballValid && gameCameraReplayNearLine(s.ballX, s.ballZ);
        if (s.kind == 12 && !near)
            script = kNoGoalFreeKick + static_cast<std::int32_t>(rnd() % 3u);
        else if (s.kind == 7 || s.kind == 8)
            script = kNoGoalBad + static_cast<std::int32_t>(rnd() % 3u);
        else
            script = kNoGoalGood + static_cast<std::int32_t>(rnd() & 3u);
        break;
    }
    default:
        return 0;
    }

    using namespace gameCameraScript;
    initInputs();
    Inputs& in = inputs();
    // A scene that ends in the half at -x is framed from the other side.
    if (s.lastBallX < 0.0f)
        in.startFlags = 512;
    // The script may run for the rest of the recorded scene.
    const std::int32_t rest = ringAhead(s.current, s.last, s.ringLength);
    in.maxDuration = static_cast<float>(rest) / 60.0f;
    // The subjects: the ball, the replay's subject and the keeper of the
    // goal the ball is at.
    in.subjects[1] = 27;
    in.subjects[2] = static_cast<std::uint8_t>(gameCameraChannelToSubject(c->subject));
    if (s.ballX < 0.0f)
        in.subjects[3] = s.sideFlag ? 12 : 1;
    else
        in.subjects[3] = s.sideFlag ? 1 : 12;
    if (c->type == 29)
        c->segmentFrames = static_cast<std::uint16_t>(rest);
    runScript(lookupScript(script));
    return script;
}

void gameCameraReplayStartScene(gameCameraReplay* c)
{
    const game::ReplayManager* r = game::gameCurrentReplayManager();
    const gameCameraMouthPlayback mouth(r);
    gameCameraReplayStartSceneWith(c, gameCameraReplayReadScene(r), mouth);
}
