// The helpers a player uses at the ball: the holder's push ahead, whether
// a run reaches the ball's path, taking the ball at the contact point of
// the motion played, keeping a control motion going, a foot meeting an
// opponent's foot, and the body pushes of special and blocking actions.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Gives -1 when there is no animation, which matches none of the motion ids compared below.
std::int32_t motionOf(const Player& p) { return p.anime != nullptr ? p.anime->f.motionId : -1; }

bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), m) != list.end();
}

// The blend depends on the motion still playing, so its id is read before startMotionAt replaces
// it: from 2230 up the arguments are 1.0 and 0, below that 3.0 and 2. Callers must have checked
// anime for null.
void startWithDefaultBlend(Player& p, std::int32_t m, float frame, bool mirror)
{
    const bool cut = p.anime->f.motionId >= 2230;
    p.anime->startMotionAt(m, frame, mirror, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

// Squared in 64 bits because a difference of 46341 already gives 2147488281, past the signed
// 32-bit range.
std::int64_t sq(std::int64_t v) { return v * v; }

// Integer squared horizontal distance, each difference truncated.
std::int64_t intDistSq(float x1, float z1, float x2, float z2)
{
    return sq(plcTrunc(x1 - x2)) + sq(plcTrunc(z1 - z2));
}

}  // namespace

// Squared distance from the latest takeBallAtContact call that got as far as measuring it, hit or
// miss. Calls that return earlier leave the old value standing.
std::uint32_t plContactDistSq = 0;

void Player::dribbleTouch()
{
    Ball* ball = plcBall();
    if (ball == nullptr || anime == nullptr)
        return;
    // 1.
    if (st.action == 2 || !plHoldsBallToken())
        return;
    // 2.
    const std::int32_t s = st.speed;
    std::int32_t k;
    if (s == 0 && ball->speed == 0) {
        // Heights are negative upward. With player and ball both at rest, a ball less than 36
        // units up gets no push and a higher one gets 1024.
        k = ball->pos[1] > -36.0f ? 0 : 1024;
    } else {
        if (s >= 5376)
            k = isInMotionGroupB() ? s * 110 / 100 + 2048 : s + 1024;
        else
            k = s * 110 / 100 + 1024;
        // Above speed 2048 the push has a floor: at 3000 the sum is 3300 + 1024 = 4324, which is
        // raised to 4864.
        if (s > 2048)
            k = std::max(k, 4864);
    }
    // 3.
    const std::int32_t m = motionOf(*this);
    std::uint16_t a;
    if (m == 46 || m == 96) {
        a = st.wantDir;
    } else if (m == 25) {
        a = st.facing;
        k = s * 7 / 10 + 512;
    } else if (m == 594) {
        // A quarter turn to one side of the wanted direction, wrapping in 16 bits: mirrored,
        // 0x5000 + 0xC000 becomes 0x1000.
        a = static_cast<std::uint16_t>(st.wantDir + (anime->f.mirror != 0 ? 0xC000 : 0x4000));
    } else {
        if (m == 477 || m == 478)
            k += 2048;
        a = plcD8(ball->dir, st.facing) <= 24 ? plTurnToward(st.facing, ball->dir, 3072) : st.facing;
    }
    // 4.
    ball->kick(this, k, a, static_cast<float>(plcTrunc(-plBallPathAt(0).y * 0.03125f)));
    // 5.
    MatchState* ms = gameMatch();
    if (ms != nullptr)
        ms->ballControllerId = st.playerId;
    plAiAssessOnBall(this);
    ball->spin = -256 - static_cast<std::int32_t>(sysRandomNext() % 256u);
    // Must follow the kick and the spin change, so that the prediction starts from the ball as
    // pushed.
    ball->predictPath(kBallPathFrames);
    // While this delay is nonzero, takeBallAtContact refuses a ball whose touchKind is 11.
    ball->retouchDelay = static_cast<std::uint8_t>(plcT(4));
    clearBallTarget();
    postBallSyncEvent(1);
}

// Returns 1 when a sampled point of the ball's path lies within the run's reach. A 0 can come with
// side effects: a stop resets the contact state and sub-state and leaves the player in action 24,
// and a holder has had dribbleTouch called for him.
std::int32_t Player::canReachBallPath(std::int32_t ticksArg)
{
    const MatchState* ms = gameMatch();
    const Manager* mgr = Manager::current();
    Ball* ball = plcBall();
    if (ms == nullptr || mgr == nullptr || ball == nullptr || anime == nullptr)
        return 0;
    // 1. A stop.
    const bool otherPossessor = plcPossessorIsPlayer() && !plcIsPossessor(*this);
    const bool askVeto = mgr->phase == 5 || (plcHolderSlot() != st.slot && st.kickClock <= static_cast<float>(plcT(2))) ||
                         otherPossessor;
    // Restart kind 2 stops the player whatever the veto says; the veto itself counts only under
    // the conditions gathered in askVeto.
    if ((askVeto && plShared().contactVeto != 0) || ms->restartKind == 2) {
        st.contactState = 0;
        if (st.action != 24)
            setAction(24, 0);
        st.subState = 0;
        postSyncEvent(3);
        return 0;
    }
    // 2.-3.
    if (ball->kickMark != 0)
        return 0;
    if (plcIsHolder(*this)) {
        dribbleTouch();
        return 0;
    }
    // 4.
    const std::int32_t n = plcT(static_cast<std::uint8_t>(ticksArg));
    // The reach assumes at least 6400 less 12 per penalty point, so a standing player is not
    // judged by speed 0: a penalty of 50 gives 5800.
    const std::int32_t v = std::max(st.speed, 6400 - 12 * st.speedPenalty);
    const std::int64_t r = plcTrunc(static_cast<float>(n + 1) * static_cast<float>(v) / plcSpeedScale() + 224.0f);
    motionContactPoint(274, 0, st.facing, 0);
    const float* cp = plcContactPoint();
    const float cx = cp[0], cz = cp[2];
    // 5.
    const std::int32_t step = std::max(plcT(2), 1);
    // The step is at least 1, so the loop ends even if plcT(2) is 0. With n = 0 no point is tested
    // and the answer is 0.
    for (std::int32_t f = 0; f < n; f += step) {
        const plBallPathPoint b = plBallPathAt(f);
        if (intDistSq(cx, cz, b.x, b.z) <= r * r)
            return 1;
    }
    return 0;
}

// Tests ball state, then height, then horizontal distance, and returns 1 on a take. On a take,
// mode 1 moves the ball horizontally to its path point and mode 2 to the contact point moved on by
// the player's velocity; other modes leave its position alone here.
std::int32_t Player::takeBallAtContact(std::int32_t mode)
{
    MatchState* ms = gameMatch();
    Ball* ball = plcBall();
    if (ms == nullptr || ball == nullptr || anime == nullptr)
        return 0;
    // 1.
    if (!plHoldsBallToken())
        return 0;
    // 2.
    if (ball->touchKind == 11 && ((plcIsPossessor(*this) && st.kickClock < 0.0f) || ball->retouchDelay != 0))
        return 0;
    // 3.
    if (plcHolderSlot() != st.slot && st.kickClock <= static_cast<float>(plcT(2)))
        return 0;
    // 4. A goalkeeper's ball is never taken.
    if (gameIsPlayerId(&ms->ballHolderId) && ms->ballHolderId != st.playerId) {
        // Slots 1 and 12 are the goalkeepers. The holder's own id is excluded above, so a keeper
        // is not barred from a ball he holds himself.
        const Player* h = gameGetPlayerById(&ms->ballHolderId);
        if (h != nullptr && (h->st.slot == 1 || h->st.slot == 12))
            return 0;
    }
    // 5.-6.
    const plBallPathPoint B = plBallPathAt(0);
    const Player* O = plcPlayerAt(gameSideBallPlayer(st.slot > 11 ? 0 : 1, 0));
    plShared().takeTestWord = 0;
    // 7.
    const std::int32_t m = motionOf(*this);
    // Adding 0.4 before the cut moves late fractions to the next frame: 12.7 asks for frame 13,
    // 12.5 for frame 12.
    motionContactPoint(m, static_cast<std::int32_t>(anime->currentFrame() + 0.4f), st.facing, anime->f.mirror);
    const float* cp = plcContactPoint();
    const float P[3] = {cp[0], cp[1], cp[2]};
    const float c = P[1], h = B.y;
    // 8.
    if (h < -640.0f || h < c - 128.0f)
        return 0;
    // Together with the gate above, a contact height of -200 accepts balls from -328 to -64: 128
    // units higher by that gate, 136 lower by this one.
    if (inList(m, {246, 250, 251, 252, 257, 258, 280, 360, 412, 415, 416, 445, 517, 1052, 1053, 1054, 1056, 1057})) {
        if (std::fabs(h - c) > 136.0f)
            return 0;
    } else if (m == 926) {
        if (h < c - 64.0f)
            return 0;
    } else if (inList(m, {1016, 1027, 1029, 1030, 1035})) {
        if (!(std::fabs(h - c) < 128.0f))
            return 0;
    }
    // 9.
    const float px = P[0] + st.vel[0], pz = P[2] + st.vel[2];
    const std::int64_t d2 = intDistSq(px, pz, B.x, B.z);
    plContactDistSq = static_cast<std::uint32_t>(std::min<std::int64_t>(d2, 0xFFFFFFFF));
    // 10.
    std::int64_t radiusSq;
    // The order of cases matters: a nearer opposing lead, or a ball beyond 13657 in x, fixes the
    // radius at 56 before the motion is looked at, so even motions 951 and 1151 lose their 128.
    // The default is 80.
    if ((O != nullptr && O->st.ballDistSq < d2) || std::fabs(B.x) > 13657.0f)
        radiusSq = 3136;
    else if (m == 713)
        radiusSq = 1024;
    else if (inList(m, {246, 250, 251, 252, 257, 258}))
        radiusSq = 9604;
    else if (m == 951 || m == 1151)
        radiusSq = 16384;
    else
        radiusSq = 6400;
    // Comes last so that its 16 units override whichever radius was picked above.
    if (plcHolderSlot() != st.slot && plcPossessorIsPlayer() && st.kickClock <= static_cast<float>(plcT(8)))
        radiusSq = 256;
    // 11. The take.
    if (d2 <= radiusSq) {
        if (mode == 1) {
            ball->pos[0] = B.x;
            ball->pos[2] = B.z;
        } else if (mode == 2) {
            ball->pos[0] = px;
            ball->pos[2] = pz;
        }
        Manager* mgr = Manager::current();
        if (st.action != 5 && st.action != 6 && mgr != nullptr && mgr->cursors != nullptr)
            mgr->cursors->request(this, 4);
        // The former possessor is examined before gainBy hands the ball over. Team work drops only
        // if the kick clock is at most plcT(32) or the opposing lead's squared distance is within
        // 512 squared.
        if (plcPossessorIsPlayer() && !plcIsPossessor(*this)) {
            gameBallHolderClear();
            if (st.kickClock <= static_cast<float>(plcT(32)) || distToOpponentLead() <= 0x40000)
                gameTeamWorkAdd(-static_cast<float>(plcT(16)));
        }
        ball->gainBy(this, 0);
        if (plcHolderSlot() != st.slot)
            ball->touchHistoryPush(st.slot);
        postBallSyncEvent(1);
        return 1;
    }
    // 12.
    if (plcIsPossessor(*this)) {
        st.contactState = 3;
        ms->ballControllerId = gameNoneId;
    }
    return 0;
}

// Returns 1 when it replayed or started a motion, 0 while the current one simply runs on.
std::int32_t Player::loopControlMotion()
{
    if (anime == nullptr)
        return 0;
    const std::int32_t m = motionOf(*this);
    if (anime->isFinished()) {
        if (m >= 966 && m <= 968) {
            st.speed = 0;
            startWithDefaultBlend(*this, 0, 0.0f, anime->f.mirror != 0);
            anime->setBlend(4, 2);
        } else if (m == 986 || m == 992) {
            plMotionReplayBlend(anime);
            st.targetFacing = st.facing;
        } else if (m == 1031) {
            // Motion 704 is entered at frame 10 with the mirror flag flipped, unlike the other
            // follow-ups, which keep the side.
            startWithDefaultBlend(*this, 704, 10.0f, anime->f.mirror == 0);
            anime->setBlend(4, 2);
        } else {
            plMotionReplayBlend(anime);
        }
        return 1;
    }
    // Motion 492 can be left before its end, but only on stick input and past its release frame.
    if (m == 492 && plShared().touchStickBits != 0) {
        const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(m));
        if (r != nullptr && r->hasData() && anime->currentFrame() > static_cast<float>(r->releaseFrame())) {
            startWithDefaultBlend(*this, 0, 0.0f, anime->f.mirror != 0);
            anime->setBlend(4, 2);
            st.speed = 0;
            return 1;
        }
    }
    return 0;
}

std::int32_t Player::checkFootClash()
{
    MatchState* ms = gameMatch();
    if (ms == nullptr || anime == nullptr)
        return 0;
    if (motionOf(*this) == 713 && anime->currentFrame() >= 20.0f)
        return 0;
    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    plAiPickNearestTwoOfSide(this, other, 0);
    // Read straight after the pick above, because the candidate pair is shared match state that
    // later picks can overwrite.
    Player* O = plcPlayerAt(ms->aiFrame.candidatePair[other][0]);
    if (O == nullptr || O->anime == nullptr)
        return 0;
    float p7[4], p8[4], o7[4], o8[4];
    anime->bonePos(7, p7);
    anime->bonePos(8, p8);
    O->anime->bonePos(7, o7);
    O->anime->bonePos(8, o8);
    const bool o7High = o7[1] < -64.0f, o8High = o8[1] < -64.0f;
    if (o7High && o8High)
        return 0;
    auto clash = [](const float* a, const float* b) { return intDistSq(a[0], a[2], b[0], b[2]) <= 2704; };
    // The limit is 52 units, horizontally. Own bone 8 is compared only with opposing points that
    // are not high, own bone 7 with both; two high points have already ended the test.
    const bool hit = (!o7High && clash(p8, o7)) || (!o8High && clash(p8, o8)) || clash(p7, o7) || clash(p7, o8);
    if (!hit)
        return 0;
    resolveContact(this, O, 0);
    return 1;
}

void Player::pushNearbyPlayers()
{
    MatchState* ms = gameMatch();
    if (ms == nullptr)
        return;
    const std::int32_t amount = plShared().contactHoldOff != 0 && plShared().contactHoldOffTime >= 15.0f ? 100 : 0;
    const std::uint8_t own = st.slot > 11 ? 1 : 0;
    // The nearest player is picked anew for each side, own side first, so up to two players can be
    // rolled in one call.
    for (const std::uint8_t side : {own, static_cast<std::uint8_t>(own ^ 1u)}) {
        plAiPickNearestTwoOfSide(this, side, 0);
        Player* Q = plcPlayerAt(ms->aiFrame.candidatePair[side][0]);
        if (Q == nullptr || Q == this)
            continue;
        bool roll = contactTest(Q, 4) && !Q->isLocked();
        if (!roll && Q->anime != nullptr) {
            const std::int32_t qm = Q->anime->f.motionId;
            // The second way to a roll ignores the lock: a kind 7 motion qualifies up to two
            // frames past its key frame, so a key of 10 allows frames up to 12.
            roll = plMotionKindOf(qm) == 7 && Q->anime->currentFrame() <= static_cast<float>(plMotionKeyFrameOf(qm) + 2);
        }
        if (roll)
            contactRoll(Q, this, amount, 2);
    }
}

void Player::pushOpponentAhead()
{
    MatchState* ms = gameMatch();
    if (ms == nullptr || anime == nullptr)
        return;
    // 1.
    if (st.speed < 1024)
        return;
    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    gameAiFindNearestTwo(other, st.pos[0], st.pos[2], 1, 1);
    const std::uint8_t qSlot = ms->aiFrame.candidatePair[other][0];
    Player* Q = plcPlayerAt(qSlot);
    // One of the two must be moving at 2048 or more; two slow players do not push each other.
    if (Q == nullptr || Q->isLocked() || (st.speed < 2048 && Q->st.speed < 2048))
        return;
    const std::int32_t m = motionOf(*this);
    const std::int32_t K = plMotionKeyFrameOf(m);
    const float frame = anime->currentFrame();
    const std::uint16_t toQ = st.angleTo[qSlot];
    // 2.
    const auto dQ = static_cast<std::int64_t>(st.distSqTo[qSlot]);
    if (st.action == 13 && Q->st.speed >= 4864 && K != 0 && std::fabs(frame - static_cast<float>(K)) <= 6.0f &&
        dQ >= 128 * 128 && dQ <= 320 * 320 && plcD8(toQ, st.facing) <= 16 &&
        !(std::fabs(Q->st.pos[2]) < 5416.0f && std::fabs(Q->st.pos[0]) > 8240.0f)) {
        // If the reaction does not start, control falls through to the ordinary push below.
        if (Q->startBlockerReaction(this) != 0)
            return;
    }
    // 3.
    const std::int32_t e = plcD8(toQ, st.facing);
    if (e >= 96)
        return;
    const std::int32_t kind = plMotionKindOf(m);
    if (kind == 19 || kind == 18 || m == 924 || m == 925) {
        // These motions push until 8 frames past the key frame and need a contact test, where the
        // others go by distance and angle.
        if (frame <= static_cast<float>(K + 8) && contactTest(Q, 0))
            contactRoll(Q, this, 0, 0);
    } else if (e <= 64 && plcTrunc(std::sqrt(st.distSqTo[qSlot])) < 192 - e) {
        // The allowed distance shrinks as the opponent lies further off the facing: under 192
        // straight ahead, under 128 at e = 64.
        contactRoll(Q, this, 0, 0);
    }
}

}  // namespace game
