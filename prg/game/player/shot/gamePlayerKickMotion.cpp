// The kick motion for a body direction and a kick direction: a standing or
// running kick for a kick played off the ball's path, and the foot and side
// kick for a kick played with the ball at the feet. Both leave the motion's
// direction (and mirror) in the kick helpers' result record. And after a
// lofted kick, who on each side goes after the ball where it comes down.
#include <cmath>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"

namespace game {

namespace {

using namespace plshot;

inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }

// Whether the kick motion, started at frame k in direction dir with the
// mirror given, can be timed to meet the ball: the run-up test of the
// contact code, which finds the ball's path entry from the motion's own
// contact frame at the play speed.
bool kickTiming(Player& p, std::int32_t q, std::int32_t k, std::uint16_t dir, std::int32_t mirror, float speed)
{
    return p.isRunningKick(q, k, dir, mirror, speed) != 0;
}

// The player's weak-foot class (bits 11-13 of ability word 28).
std::int32_t weakFootClass(const Player& p) { return static_cast<std::int32_t>((plcAbilityWord(p.abilities, 28) >> 11) & 7u); }

}  // namespace

std::int32_t Player::pickKickMotion(std::int32_t m, Player* player, std::uint16_t e, std::uint16_t c, std::int32_t D2)
{
    plMatchShared& out = plShared();
    if (player == nullptr) {
        out.motionChoiceDir = c;
        return 701;
    }
    Player& p = *player;
    const std::int32_t t = d8(c, e);
    const std::int32_t k = 4 * t;
    const std::int32_t sign = m == 1 ? -1 : 1;
    const float factor = p.motionSpeedFactor();
    const std::int32_t F = plMotionFrameCount(plMotionKeyFrameOf(12), factor);
    const auto turn = [k](std::int32_t q) { return static_cast<std::int32_t>(plMotionTurnAngle(q, 90)) * k / 256; };

    if (plBallPathAt(F).y < static_cast<float>(plcReach(p, 96))) {
        p.motionContactPoint(255, 0, p.st.facing, m);
        const std::int32_t q = plcContactPoint()[1] < plBallPathAt(F).y ? 256 : 255;
        out.motionChoiceDir = u16(c + sign * turn(q));
        return q;
    }
    if (D2 < 0x1900000) {
        out.motionChoiceDir = u16(c + sign * turn(701));
        return 701;
    }
    std::int32_t q;
    std::uint16_t dir;
    if (p.st.speed > 4864 && d8(p.st.moveDir, p.st.facing) <= 32 && d8(c, p.st.facing) <= 32) {
        q = D2 < 0x6400000 ? 10 : 12;
        dir = u16(c + sign * turn(q));
    } else {
        q = 10;
        const std::int32_t v = plMotionKeyFrameOf(10);
        dir = u16(c + sign * (v * 16380 / 36) * k / 256);
    }
    if (!kickTiming(p, q, 0, dir, m, factor)) {
        std::int32_t mir = m;
        const std::int32_t ba = p.getBallAction();
        if (d8(p.st.moveDir, e) <= 16 && ba != 8 && ba != 10 && ba != 65 && p.motionSideClass() != 0) {
            q = 395;
            mir = atOrLeftOf(p.st.facing, p.st.moveDir) ? 1 : 0;
            out.motionChoiceMirror = static_cast<std::uint8_t>(mir);
        } else {
            q = D2 >= 0x3100000 ? 262 : 226;
        }
        dir = plMotionEndFacing(c, q, mir);
    }
    out.motionChoiceDir = dir;
    return q;
}

std::int32_t Player::pickKickMotionAt(std::uint16_t e, std::int32_t j, std::uint16_t c, std::int32_t s)
{
    plMatchShared& out = plShared();
    const std::int32_t foot = plcStrongFoot(*this);
    const float factor = motionSpeedFactor();
    const std::int32_t u = plAngleDiff(c, e);
    std::int32_t mir = foot;
    bool sideKick = u >= 0x1800;
    if (u > 0x800) {
        const std::int32_t sidePrime = atOrLeftOf(c, e) ? 1 : 0;
        mir = sidePrime;
        if (sidePrime != foot && weakFootClass(*this) < 3) {
            // A weak-footed player plays a ball on his weak side with the
            // outside of his strong foot.
            if (u <= 0x1800) {
                out.motionChoiceDir = plMotionEndFacing(c, 468, foot);
                out.motionChoiceMirror = static_cast<std::uint8_t>(foot);
                return 244;
            }
            sideKick = true;
        }
    }
    if (!sideKick) {
        out.motionChoiceMirror = static_cast<std::uint8_t>(foot);
        if (foot == s) {
            out.motionChoiceDir = e;
            return 403;
        }
        out.motionChoiceDir = c;
        return 244;
    }
    std::int32_t q = 243;
    std::uint16_t dir = plMotionSideOffset(243, mir, c, plMotionTurnAngle(243, u16(plMotionTurnAbs(243))));
    if (!kickTiming(*this, 243, j, c, mir, factor)) {
        q = 732;
        dir = plMotionEndFacing(c, 732, mir);
    }
    out.motionChoiceDir = dir;
    out.motionChoiceMirror = static_cast<std::uint8_t>(mir);
    return q;
}

}  // namespace game

// ------------------------------------------------------------ after a lofted kick

namespace game {

namespace {

void cursorRequest(Player* q, std::int32_t kind)
{
    Manager* m = Manager::current();
    if (m != nullptr && m->cursors != nullptr)
        m->cursors->request(q, kind);
}

std::uint8_t* leadPair(std::uint8_t side)
{
    static std::uint8_t none[2] = {255, 255};
    Manager* m = Manager::current();
    return (m != nullptr && m->cursors != nullptr) ? m->cursors->ballPlayerPair(side) : none;
}

// Sends a player after the landing ball: the cursors are told first; a
// busy player keeps his action.
void takeForLanding(Player* q, std::int32_t kind, bool busyTest)
{
    if (q == nullptr)
        return;
    cursorRequest(q, kind);
    if (busyTest && q->isBusyForAction())
        return;
    // The pursuit begins in its plain approach.
    q->st.actionWork[7] = 2;
    q->setAction(27, 0);
    q->postSyncEvent(2);
}

// The first of a side's candidate pair, the second when the first is the
// kicker or nobody, the kicker when that is nobody too.
Player* firstNotKicker(Player& kicker, std::uint8_t side)
{
    const std::uint8_t* pair = gameAiCandidatePair(side);
    Player* a = plcPlayerAt(pair[0]);
    if (a != nullptr && a != &kicker)
        return a;
    Player* b = plcPlayerAt(pair[1]);
    return b != nullptr ? b : &kicker;
}

// Match type 4, in which the other side stays put and takes no one toward
// the landing ball.
bool isTrainingMatch()
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->clock.modeByte1 == 4;
}

// A post guard (action 26) for `side` at a restart, against the kicker's
// lofted ball: the side's near-post man of its corner placement when he
// plays the corner behaviour (1), else its player nearest the post line in
// front of its goal when he stands near that goal, level with the ball
// point within 8 m, is not the side's second lead and is free of the
// motions of group C. His spot across the goal is the kicker's spread
// less 64, toward the ball point's side.
void setRestartPostGuard(Player& kicker, std::uint8_t side)
{
    Manager* mgr = Manager::current();
    if (mgr == nullptr)
        return;
    const float* bp = mgr->actors.ballResultPoint;
    const float dir = static_cast<float>(kicker.st.attackDir);
    const auto guard = [&](Player* g) {
        if (g == nullptr || g->st.action == 26)
            return;
        const std::int32_t spread = kicker.randomAimSpread() - 64;
        g->setAction(26, 0);
        plGuardSpotZRef(g) = bp[2] >= 0.0f ? spread : -spread;
        g->postSyncEvent(2);
    };
    if (const gameAiTeam* t = gameAiTeamOf(side); t != nullptr && t->cornerPick2 >= 1 && t->cornerPick2 <= 22) {
        TeamPlayer** e = gameTeamPlayerEntry(t->cornerPick2);
        if (e != nullptr && *e != nullptr && (*e)->aiRecord.behaviour == 1) {
            guard(plcPlayerAt(t->cornerPick2));
            return;
        }
    }
    gameAiFindNearestTwo(side, 13721.0f * dir, 0.0f, 0, 0);
    const std::uint8_t* pair = gameAiCandidatePair(side);
    const std::uint8_t* lead = leadPair(side);
    Player* q = plcPlayerAt(pair[0] != lead[0] ? pair[0] : pair[1]);
    if (q == nullptr || q->st.slot == lead[1] || q->isInMotionGroupC())
        return;
    const float gx = 13465.0f * dir;
    if (gameSquaredDistance(q->st.pos[0], q->st.pos[2], gx, 0.0f) >= static_cast<float>(0x100000) ||
        std::fabs(q->st.pos[2] - bp[2]) > 2048.0f)
        return;
    guard(q);
}

}  // namespace

void Player::setPieceLanding(std::int32_t targetX, std::int32_t targetZ)
{
    (void)targetX;
    (void)targetZ;
    Ball* ball = plMatchBall();
    Manager* mgr = Manager::current();
    MatchState* s = gameMatch();
    if (ball == nullptr || mgr == nullptr || s == nullptr)
        return;
    ball->predictPath(kBallPathFrames);
    const std::uint8_t side = plcSideIndex(*this);
    const auto other = static_cast<std::uint8_t>(side ^ 1);
    std::uint8_t* own = leadPair(side);
    std::uint8_t* opp = leadPair(other);
    const std::uint8_t kind = plshot::kickKind(*this);

    if (kind == 2 || kind == 7) {
        gameTeamWorkSet(0.0f);
        gameAiFindBallChasers(1, side, 36);
        Player* o = firstNotKicker(*this, side);
        takeForLanding(o, 1, true);
        own[0] = o->st.slot;
        own[1] = gameAiCandidatePair(side)[1];
        gameAiFindBallChasers(0, other, 4);
        const std::uint8_t* pair = gameAiCandidatePair(other);
        const std::uint8_t a = pair[0], b = pair[1];
        takeForLanding(plcPlayerAt(a), 1, true);
        takeForLanding(plcPlayerAt(b), 4, true);
        opp[0] = a;
        opp[1] = b;
        return;
    }

    const float* bp = mgr->actors.ballResultPoint;
    ball->findPathFrame(-448, 0);
    s->gameMotionContactPoint[1] = -448.0f;
    gameAiFindNearestTwo(side, bp[0] - 640.0f * static_cast<float>(st.attackDir), bp[2], 0, 0);
    Player* o = firstNotKicker(*this, side);
    Player* R = plcPlayerAt(st.targetSlot);
    if (R != nullptr && R != o && d8(R->st.ballAngle, o->st.ballAngle) > 16)
        o = R;
    if (s->restartKind == 3 && o->st.slot == gameAiCandidatePair(side)[0] && o->st.playerId == gameRestartTaker(1)) {
        ball->findPathFrame(-64, 0);
        gameAiFindNearestTwoPlain(0, side, bp[0], bp[2]);
        o = firstNotKicker(*this, side);
    }
    takeForLanding(o, 1, true);
    own[0] = o->st.slot;

    if (o == this) {
        ball->findPathFrame(-128, 0);
        gameAiFindNearestTwo(side, bp[0], bp[2], 0, 0);
        const std::uint8_t* pair = gameAiCandidatePair(side);
        own[1] = pair[0] != o->st.slot ? pair[0] : pair[1];
    }
    // Otherwise the side's second lead stays who it was.

    if (isTrainingMatch())
        return;
    gameAiFindNearestTwo(other, bp[0], bp[2], 0, 0);
    if (Player* q = plcPlayerAt(gameAiCandidatePair(other)[0])) {
        if (!q->isInMotionGroupC())
            takeForLanding(q, 4, false);
        opp[1] = q->st.slot;
    }
    if (!gameIsPlayOn())
        setRestartPostGuard(*this, other);
}

}  // namespace game
