// Around the moment of a kick: whether the way in front of the kicker is
// blocked, the holder's hop out of an opponent's swinging leg, whether a
// defender screens the keeper, and the notice after a kick that sends
// team-mates and opponents after the ball and resets the kick clock.
#include <cmath>

#include "prg/game/ball/gameBallContactCommon.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/player/shot/gamePlayerShotSituations.h"
#include "zq/zqUnbuilt.h"

namespace game {

namespace {

using namespace plshot;

// Entry 0 of the cursors' pair for that side, the same entry setLead fills when a kick sends the
// opponents after the ball. Null when there is no manager, no cursors or a side above 1, so
// callers must test the answer.
Player* leadOf(std::uint8_t side)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->cursors == nullptr || side > 1)
        return nullptr;
    return plcPlayerAt(m->cursors->ballPlayerPair(side)[0]);
}

// Only the side is range-checked; the index is used as given, so callers pass 0 or 1.
void setLead(std::uint8_t side, int which, std::uint8_t slot)
{
    Manager* m = Manager::current();
    if (m != nullptr && m->cursors != nullptr && side <= 1)
        m->cursors->ballPlayerPair(side)[which] = slot;
}

void cursorRequest(Player* p, std::int32_t type)
{
    Manager* m = Manager::current();
    if (m != nullptr && m->cursors != nullptr)
        m->cursors->request(p, type);
}

bool goalLineDefence() { return gameIsGoalLineDefence(); }

std::uint8_t matchPhaseNow()
{
    const Manager* m = Manager::current();
    return m != nullptr ? m->phase : 0;
}

// A player sent after the ball by the notice.
void sendToChase(Player& q, std::uint16_t sub)
{
    plshot::kickTurnNext(q) = 0;
    q.setAction(27, sub);
    q.st.countF = 48;
    q.postSyncEvent(66);
}

}  // namespace

// Answers 1 when the way is blocked. The tests run from certain to doubtful: keeper close in
// front, contact countdown running, then the opposing lead by chance, distance and angle. Some
// steps draw at random, so two calls in the same situation can differ. Without a kicker the player
// asks for himself.
std::int32_t Player::keeperBlocksPath(Player* kicker)
{
    Player& p = kicker != nullptr ? *kicker : *this;
    Player* k = plshot::opposingKeeper(p);
    // Squared distances avoid the root: 0x40000 is 512 squared, so a keeper 500 units away counts
    // if he also stands within 48 of the goal direction.
    if (k != nullptr && p.st.distSqTo[k->st.slot] < static_cast<float>(0x40000) &&
        d8(p.st.angleTo[k->st.slot], p.st.goalAngle) <= 48)
        return 1;
    Player* L = leadOf(static_cast<std::uint8_t>((p.st.side & 1) ^ 1));
    if (plshot::contactCountdown(p) != 0)
        return 1;
    const std::int32_t s = sc(p, 18, 30);
    // A kicker slower than 0x1100 may be let off here whatever the lead does, but only after the
    // keeper and countdown tests have had their say.
    if (p.st.speed < 0x1100 && pct(s))
        return 0;
    if (L == nullptr)
        return 0;
    // The kicker's edge in ability 4 buys a way past the lead: scaled values of 90 and 60 hand 90
    // - 60 - 20 = 10 to the draw.
    if (pct(datmanScaleAbove(p.ability(4), 50) - datmanScaleAbove(L->ability(4), 50) - 20))
        return 0;
    const std::int32_t a = d8(plAngleBetween(p.st.pos[0], p.st.pos[2], L->st.pos[0], L->st.pos[2]), p.st.facing);
    const std::int32_t d2 = gameSquaredDistanceInt(p.st.pos[0], p.st.pos[2], L->st.pos[0], L->st.pos[2]);
    // The nearer the lead, the wider the angle that blocks: any angle within 288 units, up to 48
    // within 512, up to 16 within 1024.
    if (d2 < 0x14400 || (d2 < 0x40000 && a <= 48) || (d2 < 0x100000 && a <= 16))
        return 1;
    // What is left to decide is a lead between 512 and 640 units away and 17 to 48 off the facing;
    // he blocks unless the draw on s frees the kicker.
    if (pct(s) || d2 >= 0x64000 || a > 48)
        return 0;
    return 1;
}

// Answers 1 once a hop has been started, 0 with nothing changed on the player. Only the ball
// holder can hop, and a nonzero argument waives the demand that play is on.
std::int32_t Player::tryJumpClear(std::int32_t skipPlayTest)
{
    const MatchState* s = gameMatch();
    if (s == nullptr || anime == nullptr || matchPhaseNow() == 1 || isInMotionGroupC() || s->ballHolderId != st.playerId)
        return 0;
    const std::int32_t m = plshot::motionId(*this);
    if (m == 883 || m == 924 || m == 925 || (skipPlayTest == 0 && !gameIsPlayOn()))
        return 0;
    float f7[4], f8[4];
    anime->bonePos(7, f7);
    anime->bonePos(8, f8);
    // Heights are negative upward. The player is turned away only when both bones are more than 64
    // up: -70 and -80 end here, -70 and -10 go on.
    if (!(f7[1] >= -64.0f || f8[1] >= -64.0f))
        return 0;
    const std::uint8_t other = static_cast<std::uint8_t>((st.side & 1) ^ 1);
    // The pick leaves its result in the shared candidate pair, so the pair is read straight after
    // it, before another search can refill it.
    plAiPickNearestTwoOfSide(this, other, 0);
    Player* L = plcPlayerAt(gameAiCandidatePair(other)[0]);
    if (L == nullptr)
        return 0;
    const std::int32_t lm = plshot::motionId(*L);
    if (!(lm == 236 || lm == 238 || lm == 249 || lm == 431 || lm == 877 || lm == 878 || lm == 881 || lm == 883))
        return 0;
    const std::int32_t d2 = gameSquaredDistanceInt(st.pos[0], st.pos[2], L->st.pos[0], L->st.pos[2]);
    const std::uint16_t toL = plAngleBetween(st.pos[0], st.pos[2], L->st.pos[0], L->st.pos[2]);
    const std::int32_t a = d8(toL, st.facing);
    // Two zones: under 256 units the opponent must be less than 48 off the facing, under 224 units
    // up to 72 is enough.
    if (!((d2 < 0x10000 && a < 48) || (d2 < 0xC400 && a <= 72)))
        return 0;
    // A player in one of these motions, or moving more than 40 away from where he faces, gets
    // motion 506, its side taken from the movement. The others get motion 266 with the mirror
    // flipped.
    if (m == 213 || m == 248 || m == 313 || d8(st.moveDir, st.facing) > 40) {
        anime->startMotionAt(506, 0.0f, atOrLeftOf(st.facing, st.moveDir), 8.0f, 2);
        setAction(18, 5);
    } else {
        // Half a turn is added, so the direction points straight away from the opponent; the cast
        // wraps it, as 0xA000 becomes 0x2000.
        st.targetDir2 = static_cast<std::uint16_t>(toL + 0x8000);
        anime->startMotionAt(266, 0.0f, anime->f.mirror == 0, 8.0f, 2);
        setAction(18, 1);
    }
    anime->setBlend(8, 2);
    postSyncEvent(2);
    return 1;
}

// Looks from the opposing keeper toward the ball for one of his own side standing in a narrow cone
// and no farther off than the ball. A ball already more than 544 up cannot be screened and answers
// 0.
std::int32_t Player::isKeeperScreened(Player* kicker)
{
    Player& p = kicker != nullptr ? *kicker : *this;
    if (plBallPathAt(0).y < -544.0f)
        return 0;
    Player* K = plshot::opposingKeeper(p);
    if (K == nullptr)
        return 0;
    const std::uint8_t ks = static_cast<std::uint8_t>(K->st.side & 1);
    const auto axis = static_cast<std::uint16_t>(plshot::shotTurn(*K));
    // 255 means the cone holds nobody; otherwise the candidate pair is filled for the closer check
    // below.
    if (gameAiFindNearestTwoInCone(ks, K->st.pos[0], K->st.pos[2], axis, 8, K->st.ballDistSq) == 255)
        return 0;
    const std::int32_t bd = K->st.ballDist;
    // The allowed angle shrinks as the ball gets farther, since a body hides less of a distant
    // ball: 1500 units give 6, 2000 give 5, 4000 give 4.
    const std::int32_t w = bd <= 0x700 ? 6 : bd <= 0xE00 ? 5 : 4;
    const std::uint8_t* pair = gameAiCandidatePair(ks);
    for (int i = 0; i < 2; ++i) {
        Player* q = plcPlayerAt(pair[i]);
        if (q == nullptr)
            continue;
        // The search cone was 8 wide, more than w, so each candidate is measured again.
        if (plcTrunc(std::sqrt(K->st.distSqTo[q->st.slot])) <= bd && d8(K->st.angleTo[q->st.slot], axis) <= w)
            return 1;
    }
    return 0;
}

// The return value is 0 on every path and tells the caller nothing; the work is in the side
// effects. Without a match state or a ball nothing at all is done.
std::int32_t Player::notifyKick(std::int32_t kind)
{
    MatchState* s = gameMatch();
    Ball* b = plMatchBall();
    Manager* mgr = Manager::current();
    if (s == nullptr || b == nullptr)
        return 0;
    plShared().lastKickKind = static_cast<std::uint8_t>(kind);
    b->predictPath(224);
    const std::uint8_t side = static_cast<std::uint8_t>(st.side & 1);
    // The support runner, halfway between the ball and the attacked goal.
    const float gx = static_cast<float>(st.attackDir) * 13465.0f;
    // With attack direction 1 and the ball at x 1000, z 600 the search centre is x 7232.5, z 300.
    gameAiFindNearestTwo(side, (gx + b->pos[0]) / 2.0f, b->pos[2] / 2.0f, 0, 1);
    {
        const std::uint8_t* pair = gameAiCandidatePair(side);
        for (int i = 0; i < 2; ++i) {
            Player* q = plcPlayerAt(pair[i]);
            if (q == nullptr || q == this)
                continue;
            // Only the first candidate who is not the kicker is considered. If he is busy nobody
            // is sent, because the loop ends either way.
            if (contact::isFreeForAction(q)) {
                sendToChase(*q, 48);
                setLead(side, 1, q->st.slot);
            }
            break;
        }
    }
    // Team-mates already running along the ball's line join the chase.
    if (gameAiFindNearestTwoInCone(side, b->pos[0], b->pos[2], b->dir, 16, 0x1000000) != 255) {
        const std::uint8_t* pair = gameAiCandidatePair(side);
        // Copied because the candidate pair is shared and could be refilled while the orders are
        // given.
        const std::uint8_t found[2] = {pair[0], pair[1]};
        for (std::uint8_t slot : found) {
            Player* q = plcPlayerAt(slot);
            if (q != nullptr && q->st.action == 7) {
                q->setAction(27, 64);
                q->postSyncEvent(66);
            }
        }
    }
    // The opponents who reach the ball first go after it.
    const std::uint8_t other = static_cast<std::uint8_t>(side ^ 1);
    gameAiFindBallChasers(0, other, 0);
    {
        const std::uint8_t* pair = gameAiCandidatePair(other);
        const std::uint8_t found[2] = {pair[0], pair[1]};
        // Both leads are stored before either man is checked, so the pair names the two chasers
        // even when no order follows.
        setLead(other, 0, found[0]);
        setLead(other, 1, found[1]);
        for (int i = 0; i < 2; ++i) {
            Player* q = plcPlayerAt(found[i]);
            if (q == nullptr)
                continue;
            // In actions 15 and 67 only the first chaser is ordered off; the second is passed
            // over.
            if (q->st.action == 15 || q->st.action == 67) {
                if (i != 0)
                    continue;
                cursorRequest(q, 1);
                sendToChase(*q, 0);
                break;
            }
            // A busy chaser whose role is not 0 is pulled out of his action, again only when he is
            // the first. A busy one of role 0 falls through to the next candidate.
            if (!contact::isFreeForAction(q) && q->st.role != 0) {
                if (i != 0)
                    continue;
                cursorRequest(q, 5);
                plshot::kickTurnNext(*q) = 0;
                const float az = std::fabs(q->st.pos[2]);
                // A goal line defender standing still 311 to 950 off the centre, beyond x 13081 at
                // his own end, gets action 26 instead of the chase.
                if (goalLineDefence() && q->st.speed == 0 && az > 311.0f && az <= 950.0f &&
                    q->st.pos[0] < -13081.0f * static_cast<float>(q->st.attackDir)) {
                    cursorRequest(q, 2);
                    q->setAction(26, 0);
                    q->postSyncEvent(66);
                } else {
                    sendToChase(*q, 0);
                }
                break;
            }
            // A free man needs no order, so the second chaser is not looked at either.
            if (contact::isFreeForAction(q))
                break;
        }
    }
    // The referee and the ball.
    b->setLastToucher(4);
    const std::int32_t q6 = fps() / 6;
    const std::int32_t v = q6 != 0 ? static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(q6))) : 0;
    // judge runs only when the offside countdown did not start.
    if (mgr != nullptr && mgr->referees != nullptr && !mgr->referees->startOffsideCountdown(this, v))
        mgr->referees->judge();
    plshot::lateApproach(*b) = static_cast<std::uint8_t>(frames(2));
    // The kick clock: how long the keeper and the others wait to react.
    gameTeamWorkSet(static_cast<float>(static_cast<std::int32_t>(sysRandomNext() & 1u) - b->speed / 4096 + 2));
    Player* K = plshot::opposingKeeper(*this);
    // A skilled kicker shortens the wait from farther out. With s18 at 99 the limit t is 2560 and
    // the divisor -640, so a keeper 5760 units away takes 5 off the clock.
    const std::int32_t s18 = sc(*this, 18, 30);
    if (K != nullptr) {
        const std::int32_t d = plcTrunc(std::sqrt(st.distSqTo[K->st.slot]));
        const std::int32_t t = (99 - s18) * 15 + 0xA00;
        if (d > t)
            gameTeamWorkAdd(static_cast<float>((d - t) / (4 * (-160 - (99 - s18)))));
    }
    if (st.action != 48) {
        const std::int32_t df = d8(st.facing, b->dir);
        // A kick close to the facing adds 2 or 3, one 64 or more away changes the clock by -1 to
        // 1, and angles between leave it alone.
        if (df <= 40)
            gameTeamWorkAdd(static_cast<float>(2 + static_cast<std::int32_t>(sysRandomNext() % 2u)));
        else if (df >= 64)
            gameTeamWorkAdd(static_cast<float>(static_cast<std::int32_t>(sysRandomNext() % 3u) - 1));
        // The floor of -8 comes before the next two adjustments, so a screened keeper can still
        // take the clock below it.
        if (st.kickClock <= -8.0f)
            gameTeamWorkSet(-8.0f);
        if (isKeeperScreened(this) != 0)
            gameTeamWorkAdd(static_cast<float>(-6 - static_cast<std::int32_t>(sysRandomNext() % 3u)));
        // A body turned farther from the goal than from the ball's line adds 2.
        if (d8(st.baseFacing, st.goalAngle) > d8(st.baseFacing, b->dir))
            gameTeamWorkAdd(2.0f);
    }
    // The clock ends as a whole number. At other frame rates it is divided by the frame factor
    // with half a factor added for rounding: 5 at factor 2 gives (5 + 1) / 2 = 3. A factor of 0
    // takes the first branch to avoid the division.
    const std::int32_t c = static_cast<std::int32_t>(st.kickClock);
    const float f = gameFrameFactor();
    if (fps() == 60 || f == 0.0f)
        gameTeamWorkSet(static_cast<float>(c));
    else
        gameTeamWorkSet(static_cast<float>(static_cast<std::int32_t>((static_cast<float>(c) + f / 2.0f) / f)));
    return 0;
}

}  // namespace game
