// The loose ball after a foul: which player is expected to reach it first,
// so that the play-on decision does not give an advantage the fouled side
// is about to lose.
//
// A player's time to a point follows the referee's own reach estimate of
// the play-on test: a player free for a new action first spends 10 frames,
// the speed he still has to gain costs half its acceleration frames, and he
// then covers 33 units a frame. A player still in a contact reaction cannot
// run before its motion has played out, so its remaining frames are spent
// first as well.
#include <algorithm>
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/referee/gameRefereeRunStep.h"
#include "prg/game/teamAi/gameAiPickCandidates.h"

namespace game {

namespace {

constexpr std::int32_t kRunPerFrame = 33;

int sideOf(const Player* p) { return p->st.side != 0 ? 1 : 0; }

Player* numbered(std::uint8_t n)
{
    Manager* m = Manager::current();
    return m != nullptr && n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
}

Player* byId(std::uint8_t id) { return gameGetPlayerById(&id); }

bool inContactReaction(const Player* p) { return p->st.action == 16 || p->st.action == 20; }

// Frames of the run itself: the first t with d² < (33 t)².
std::int64_t runFrames(std::int64_t d2)
{
    std::int64_t t = static_cast<std::int64_t>(std::sqrt(static_cast<double>(d2))) / kRunPerFrame;
    while ((kRunPerFrame * t) * (kRunPerFrame * t) <= d2)
        ++t;
    return t;
}

}  // namespace

std::int32_t gameLooseBallReactionFrames(Player* p)
{
    if (p == nullptr || !inContactReaction(p))
        return 0;
    const std::int32_t left = plMotionLength(p->anime) - plMotionFrame(p->anime);
    return left > 0 ? static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(left))) : 0;
}

std::int64_t gameLooseBallFrames(Player* p, float x, float z)
{
    std::int64_t t = 0;
    if (gamePlayerIsFreeForAction(p))
        t += 10;
    t += ((0x2100 - p->st.speed) / gameRefereeRunStep(p)) / 2;
    t += gameLooseBallReactionFrames(p);
    return t + runFrames(static_cast<std::int64_t>(p->distSqToPoint(x, z)));
}

std::uint8_t gameLooseBallWinnerAt(Player* p, float x, float z, std::int32_t i)
{
    Manager* m = Manager::current();
    if (p == nullptr || m == nullptr)
        return 255;
    const int side = sideOf(p);
    const std::uint8_t* own = gameAiCandidatePair(side);
    const std::uint8_t* theirs = gameAiCandidatePair(side ^ 1);
    const std::uint8_t* theirBallPlayers = m->cursors != nullptr ? m->cursors->ballPlayerPair(side ^ 1) : nullptr;
    Player* rivals[3] = {numbered(theirs[0]), numbered(theirs[1]),
                         theirBallPlayers != nullptr ? numbered(theirBallPlayers[0]) : nullptr};
    std::uint8_t best = 255;
    std::int64_t bestFrames = 0;
    for (int c = 0; c < 2; ++c) {
        Player* cand = numbered(own[c]);
        if (cand == nullptr || !cand->isActive() || sideOf(cand) != side)
            continue;
        const std::int64_t frames = gameLooseBallFrames(cand, x, z);
        if (frames > i)
            continue;
        // An opponent running his way from nearer the ball gets there
        // first, and so does one close by who is already stretching for it.
        bool beaten = false;
        for (Player* r : rivals) {
            if (r == nullptr || sideOf(r) == side)
                continue;
            if (plAngleDiff8(r->st.facing, cand->st.facing) < 16 && r->st.ballDistSq < cand->st.ballDistSq)
                beaten = true;
        }
        for (std::uint32_t n = 1; n <= 22 && !beaten; ++n) {
            Player* r = m->getPlayerRef(n);
            if (r == nullptr || r->st.slot == 0 || sideOf(r) == side || inContactReaction(r))
                continue;
            if (cand->distSqToPoint(r->st.pos[0], r->st.pos[2]) < 409600 && gamePlayerInMotionGroupC(r))
                beaten = true;
        }
        if (!beaten && (best == 255 || frames < bestFrames)) {
            best = cand->st.slot;
            bestFrames = frames;
        }
    }
    return best;
}

std::uint8_t gamePredictNextBallWinner(Player* p)
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    if (p == nullptr || m == nullptr || s == nullptr || m->ball == nullptr)
        return 255;
    Ball& b = *m->ball;
    const float* spot = s->stoppageSpot;
    b.predictPath(kBallPathFrames);
    // The first frame the ball is more than 4 m from the spot; a ball that
    // stays near it is taken where the path ends.
    std::int32_t i = kBallPathFrames - 1;
    for (std::int32_t k = 0; k < kBallPathFrames; ++k) {
        const float dx = b.pathX[k] - spot[0], dz = b.pathZ[k] - spot[2];
        if (dx * dx + dz * dz > static_cast<float>(0x100000)) {
            i = k;
            break;
        }
    }
    const float x = b.pathX[i], z = b.pathZ[i];
    gameAiPickCandidates(x, z);
    gameAiPickCandidates(x, z);
    if (std::fabs(x) >= 7600.0f || std::fabs(z) >= 5672.0f)
        return 255;
    return gameLooseBallWinnerAt(p, x, z, i);
}

bool gameFreeBallWillBeWon()
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    if (m == nullptr || s == nullptr || m->referees == nullptr)
        return false;
    if (std::fabs(s->stoppageSpot[0]) >= 7984.0f || byId(s->ballControllerId) != nullptr)
        return false;
    const std::uint8_t vid = refByte(m->referees->foulRecord.bytes, refFoul::kVictimId);
    Player* v = byId(vid);
    return vid != gameNoneId && v != nullptr && gamePredictNextBallWinner(v) != 255;
}

}  // namespace game
