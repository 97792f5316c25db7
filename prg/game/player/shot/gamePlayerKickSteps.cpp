// The small steps the shot shares with the other kicks: whether the
// shooter must strike now, whether he may leave the kick motion for the
// ball, the kick feint, the curl amount and its scaling, the flight time to
// the goal line, the aim against the curl, the block contact and the foot
// clash with the nearest opponent.
#include <cmath>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/player/shot/gamePlayerTeamKicker.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/system/utility/sysMath.h"

namespace plshot {

// Flags of the motion now playing, looked up by its id; 0 when there is no animation or no such
// entry.
std::int32_t motionKickFlags(const gameAnime* c)
{
    const anmMotion* r = c != nullptr ? anmArcEntry(static_cast<std::uint32_t>(c->f.motionId)) : nullptr;
    return r != nullptr ? r->kickFlags() : 0;
}

std::int32_t motionContactFlags(const gameAnime* c)
{
    const anmMotion* r = c != nullptr ? anmArcEntry(static_cast<std::uint32_t>(c->f.motionId)) : nullptr;
    return r != nullptr ? r->contactFlags() : 0;
}

}  // namespace plshot

namespace game {

namespace {

using namespace plshot;

constexpr float kPitchX = 13529.0f, kPitchZ = 8793.0f;

bool offPitch(float x, float z) { return std::fabs(x) > kPitchX || std::fabs(z) > kPitchZ; }


// The player's set-piece class in his team: the first of the six restart
// classes (0 and 1 the free kicks by distance, 3 and 4 the corners, 5 the
// penalty) whose designated taker the team keeps him as, 255 when he takes
// none. No record gives the team entry a class byte of its own; the
// takers' list the team manager keeps is where his class is held.
std::int32_t teamClassByte(const Player& p)
{
    const Manager* m = Manager::current();
    const std::uint8_t side = plcSideIndex(p);
    if (m == nullptr || side > 1 || m->teams[side] == nullptr)
        return 255;
    const std::uint8_t index = gameActorIndex(p.st.playerId);
    // A man listed for several classes gets the lowest. The 255 for none also fails the test for
    // classes up to 2 in setCurlAmount.
    for (std::int32_t c = 0; c < 6; ++c)
        if (m->teams[side]->setPieceTakers[c] == index)
            return c;
    return 255;
}

// A copy of the ball's flight for a kick along `dir`: flight state 4, the
// ball's present position, curl and spin.
BallMotion kickCopy(const Ball& b, std::int32_t speed, std::uint16_t dir, std::int32_t lift)
{
    BallMotion m;
    m.state = 4;
    m.speed = speed;
    m.vspeed = -188.0f * static_cast<float>(lift);
    m.x = b.pos[0];
    m.y = b.pos[1];
    m.z = b.pos[2];
    m.dir = dir;
    m.curl = b.curl;
    m.curlLeft = b.curlLeft;
    m.spin = b.spin;
    return m;
}

}  // namespace

// Answers 1 to strike now and 0 when there is still time. Missing state, no holder or no keeper
// all count as now, while action 251 never hurries.
std::int32_t Player::mustShootNow()
{
    if (st.action == 251)
        return 0;
    const MatchState* s = gameMatch();
    Ball* b = plMatchBall();
    if (s == nullptr || b == nullptr || !gameIsPlayerId(&s->ballHolderId))
        return 1;
    if (s->ballHolderId == st.playerId) {
        const plBallPathPoint p0 = plBallPathAt(0);
        // The holder has time while the ball is low, not rising or falling fast, and within 288
        // units of him.
        if (p0.y > -160.0f && std::fabs(b->vspeed) < 3760.0f && st.ballDistSq < 0x14400)
            return 0;
    }
    if (distToOpponentLead() <= 0x64000)
        return 1;
    const plBallPathPoint p = plBallPathAt(frames(10));
    std::int32_t dist = plcTrunc(std::sqrt(static_cast<float>(gameSquaredDistanceInt(st.pos[0], st.pos[2], p.x, p.z))));
    Player* k = plshot::opposingKeeper(*this);
    if (k == nullptr)
        return 1;
    // A keeper running fast against the shooter's own movement closes the gap, so part of his
    // speed is taken off: 6400 takes 200 off the distance.
    if (d8(k->st.moveDir, st.moveDir) >= 96 && k->st.speed > 5376 - 12 * st.speedPenalty)
        dist -= k->st.speed / 32;
    if (dist <= 640)
        return 1;
    const std::int32_t mine = gameSquaredDistanceInt(st.pos[0], st.pos[2], b->pos[0], b->pos[2]);
    const std::int32_t his = gameSquaredDistanceInt(k->st.pos[0], k->st.pos[2], b->pos[0], b->pos[2]);
    // The last word goes to whoever is nearer the ball; on a tie the shooter must strike.
    return mine < his ? 0 : 1;
}

bool Player::mayCurlShot(std::uint16_t direction)
{
    // With the weaker foot the three-bit grade taken from ability word 28 must be 6 or 7.
    if (!plshot::strongFoot(*this) && ((plcAbilityWord(abilities, 28) >> 3) & 7u) < 6)
        return false;
    if (plshot::shotTurn(*this) >= 10240)
        return false;
    std::int32_t chance = sc(*this, 18, 30);
    // A blocked way costs 30 points of chance; keeperBlocksPath draws at random itself, so this
    // part is not repeatable either.
    if (keeperBlocksPath(this) != 0)
        chance -= 30;
    if (!(r100() < chance))
        return false;
    // The side of the goal direction on which the shot goes must match the mirror of the kick
    // motion, and the body must face the other side of it; otherwise no curl.
    const std::int32_t s1 = atOrLeftOf(direction, st.goalAngle) ? 1 : 0;
    if (s1 != plshot::mirror(*this))
        return false;
    const std::int32_t s2 = atOrLeftOf(st.baseFacing, st.goalAngle) ? 1 : 0;
    return s2 != s1;
}

// Works on the curl already stored on the ball, so setCurlAmount or another setter must come
// first, and a second call would scale it again.
void Player::scaleCurlBySpeed(std::int32_t speed, std::int32_t lift)
{
    Ball* b = plMatchBall();
    if (b == nullptr)
        return;
    if (st.action == 4 && (plshot::shotMarks(*this) & 1) != 0)
        return;
    const std::int32_t base =
        (st.action != 4 && kickStyle == 2 && plshot::mirror(*this) == b->curlLeft) ? 0x8000 : 0x6800;
    // Speeds within 2048 of the base add no curl; only the excess beyond that band counts, whether
    // faster or slower.
    std::int32_t e = std::abs(speed - base) - 2048;
    if (e < 0)
        e = 0;
    const std::int32_t k = sc(*this, 19, 50) / 4;
    const std::int32_t r = k != 0 ? static_cast<std::int32_t>(sysRandomNext() % static_cast<std::uint32_t>(k)) : 0;
    std::int64_t c = b->curl;
    // With e 5376 and r 0 the factor is 16128 / 10752, so a curl of 100 becomes 150; r of 50 would
    // give 125. Wide integers hold the product.
    c = c * (10752 + static_cast<std::int64_t>(e) * (100 - r) / 100) / 10752;
    // A lift of 52 is neutral and each step away from it adds a 64th: lift 84 turns 150 into 225.
    c = c * (std::abs(lift - 52) + 64) / 64;
    // Cut to the largest value the 16-bit curl can hold, since a plain cast would wrap to a small
    // one.
    b->curl = static_cast<std::uint16_t>(c > 0xFFFF ? 0xFFFF : c);
}

// Starts from 98 and lowers it through up to three nested draws to 94 or 88, then takes off skill
// and adds a random spread. A better player thus tends to a lower base value.
void Player::setCurlAmount()
{
    Ball* b = plMatchBall();
    if (b == nullptr)
        return;
    std::int32_t c = 98;
    const std::int32_t s20 = sc(*this, 20, 50);
    if (r100() < s20) {
        std::int32_t p = sc(*this, 26, 60) + (plIsTeamKicker(*this) ? 10 : 0);
        if (p > 99)
            p = 99;
        if (r100() < p) {
            c = 94;
            const std::int32_t cls = teamClassByte(*this);
            // The chance falls with the class: 30 for class 0, 24 for 1 and 18 for 2.
            if (cls <= 2 && r100() < (5 - cls) * 6)
                c = 88;
        }
    }
    // With s20 at 99 and ability 80 a base of 98 gives 98 - 10 - 40 = 48.
    std::int32_t curl = c - s20 * 10 / 99 - ((ability2(20) / 2) % 64);
    // In action 48 the spread grows with the skill: a value of 9 allows a fifth of the curl, 99
    // allows twice the curl. Other actions use a fifth.
    if (st.action == 48)
        curl += rnd(curl * 20 / (109 - sc(*this, 19, 50)));
    else
        curl += rnd(curl / 5);
    b->curl = static_cast<std::uint16_t>(curl);
}

// Answers 1 when he may leave the motion, 0 when he must stay. It is not a pure question: an
// answer of 1 also puts him on the ground, so ask only when ready to act on it.
std::int32_t Player::mayLeaveKick()
{
    if (st.action == 251)
        return 0;
    const MatchState* s = gameMatch();
    if (s == nullptr || anime == nullptr)
        return 0;
    const std::int32_t F = plMotionFrame(anime), C = plMotionKey(anime);
    std::int32_t result = -1;
    // Unsigned on purpose: a motion whose contact comes before frame 4 always passes.
    if (!isInMotionGroupC() && static_cast<std::uint32_t>(F) <= static_cast<std::uint32_t>(C - 4)) {
        // Before contact he may go once the kick clock has run down and somebody else holds the
        // ball. Otherwise the result stays at -1 and the later tests decide.
        if (static_cast<float>(frames(2)) >= st.kickClock && plcHolderSlot() != st.slot)
            result = 1;
    }
    if (result < 0) {
        if (F <= 32 && situationEvalD() == 0)
            return 0;
        const std::int32_t X = plMotionRelease(anime);
        // A release key of 0 means there is no point at which he may leave.
        if (X == 0 || F < X)
            return 0;
        Player* possessor = nullptr;
        if (gameIsPlayerId(&s->ballControllerId))
            possessor = gameGetPlayerById(&s->ballControllerId);
        if (possessor != nullptr && possessor != this && (possessor->st.slot == 1 || possessor->st.slot == 12))
            result = 1;
        else if (gameIsPlayerId(&s->ballHolderId) && isOffBall())
            result = 1;
        else {
            const Ball* b = plMatchBall();
            // A missing ball is treated as touch kind 0.
            switch (b != nullptr ? b->touchKind : 0) {
            case 0:
                result = (st.action == 5 && s->ballHolderId == st.playerId) ? 0 : 1;
                break;
            case 4:
                result = isOffBall() ? 1 : 0;
                break;
            case 5:
            case 11:
            case 13:
            case 15:
                result = 1;
                break;
            default:
                result = 0;
                break;
            }
        }
    }
    if (result == 1) {
        // Height and vertical speed are cleared together, so that he does not leave the motion in
        // the air or still rising.
        st.vel[1] = 0.0f;
        st.pos[1] = 0.0f;
    }
    return result;
}

// Needs input bit 0x4000 without bit 0x100. The marks for the trick action are filled first and
// the action is switched last, so it starts with all of them in place.
std::int32_t Player::feintShot()
{
    if (anime == nullptr || (st.stickInput & 0x4000u) == 0 || (st.stickInput & 0x100u) != 0 || isInMotionGroupC())
        return 0;
    const std::int32_t F = plMotionFrame(anime), C = plMotionKey(anime);
    plshot::feintMark(*this) = 1;
    // The frames left until contact are kept in a byte and cut to 8. Past contact the difference
    // wraps, as -2 becomes 254, and so also ends as 8.
    std::uint8_t left = static_cast<std::uint8_t>(C - F);
    plshot::feintFrames(*this) = left > 8 ? 8 : left;
    const std::uint16_t d = plInputDirection(this);
    // An input nearly along the facing names no side, so the strong foot decides; otherwise the
    // side of the input does.
    if (d8(d, st.facing) < 14)
        plshot::kickTurn(*this) = static_cast<std::uint8_t>(plcStrongFoot(*this));
    else
        plshot::kickTurn(*this) = atOrLeftOf(st.facing, d) ? 1 : 0;
    // The trick action plays the kick feint (kind 1) to the side kept above.
    plshot::feintKind(*this) = 1;
    plshot::feintStep(*this) = 0;
    plMotionPlayAtWrapped(anime, 704, 8000);
    const plBallPathPoint p = plBallPathAt(frames(8));
    // He turns toward where the ball will be shortly, by a step of 4096, and the movement follows
    // the new facing.
    st.facing = plTurnToward(plAngleBetween(st.pos[0], st.pos[2], p.x, p.z), st.facing, 4096);
    st.moveDir = st.facing;
    anime->setBlend(8, 2);
    plshot::setActionDirect(*this, 64, 0);
    return 1;
}

std::int32_t Player::feintPassTest()
{
    // The pass kicks read the same gesture but never feint through it.
    (void)((st.stickInput & 0x4000u) != 0 && (st.stickInput & 0x100u) == 0 && !isInMotionGroupC());
    return 0;
}

// Flies a copy of the ball in steps of four frames and answers the frames flown before the step
// that crossed: crossing on the third step gives 8. 256 means it did not get there in 64 steps.
// The last position stays in ballResultPoint, which the speed search also writes.
std::int32_t Player::framesToGoalLine(std::int32_t speed, std::uint16_t direction, std::int32_t lift)
{
    Ball* b = plMatchBall();
    Manager* m = Manager::current();
    if (b == nullptr)
        return 256;
    const float gx = 14489.0f * static_cast<float>(st.attackDir);
    // The flight also ends once the ball has gone as far as the middle of the goal line, so a kick
    // aimed elsewhere still gets a time.
    const std::int32_t G = gameSquaredDistanceInt(b->pos[0], b->pos[2], gx, 0.0f);
    BallMotion c = kickCopy(*b, speed, direction, lift);
    const float f = 4.0f * gameFrameFactor();
    for (std::int32_t i = 0; i < 64; ++i) {
        b->step(&c, f, true);
        if (m != nullptr) {
            m->actors.ballResultPoint[0] = c.x;
            m->actors.ballResultPoint[1] = c.y;
            m->actors.ballResultPoint[2] = c.z;
        }
        if (offPitch(c.x, c.z) || gameSquaredDistanceInt(b->pos[0], b->pos[2], c.x, c.z) > G)
            return 4 * i;
    }
    return 256;
}

// Flies the kick, sees where the curl takes it, and turns the aim by the same amount the other
// way. g is a squared distance at which the drift is measured. Without curl, or with the ball
// already outside, the direction comes back unchanged.
std::uint16_t Player::aimAgainstCurl(std::uint16_t direction, std::int32_t speed, std::int32_t lift, std::int32_t g)
{
    Ball* b = plMatchBall();
    if (b == nullptr || b->curl == 0 || offPitch(b->pos[0], b->pos[2]))
        return direction;
    BallMotion c = kickCopy(*b, speed, direction, lift);
    const float f = gameFrameFactor();
    for (std::int32_t i = 0; i < 255; ++i) {
        b->step(&c, f, true);
        // Leaving the pitch is ignored for the first 27 steps, so a kick taken near a line still
        // shows its drift.
        if (i >= 27 && offPitch(c.x, c.z))
            break;
        if (gameSquaredDistanceInt(b->pos[0], b->pos[2], c.x, c.z) > g)
            break;
    }
    const std::uint16_t a = plAngleBetween(b->pos[0], b->pos[2], c.x, c.z);
    // A kick aimed at 0x2000 that ends up at 0x2400 is aimed at 0x1C00 instead; the cast wraps the
    // angle.
    return static_cast<std::uint16_t>(2u * direction - a);
}

std::int32_t Player::shotBlockContact()
{
    // An exact frame test: the block is looked at on the second frame after contact and on no
    // other.
    if (anime == nullptr || plMotionFrame(anime) != plMotionKey(anime) + 2)
        return 0;
    const std::uint8_t other = static_cast<std::uint8_t>((st.side & 1) ^ 1);
    plAiPickNearestTwoOfSide(this, other, 0);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    Player* o1 = (pair[0] >= 1 && pair[0] <= 22) ? plcPlayerAt(pair[0]) : nullptr;
    if (o1 == nullptr)
        return 0;
    // The second man must be a valid slot different from the first, or he is treated as absent.
    Player* o2 = (pair[1] >= 1 && pair[1] <= 22 && pair[1] != pair[0]) ? plcPlayerAt(pair[1]) : nullptr;
    Player* pick = o1;
    std::int32_t dist = 0;
    if (o2 != nullptr) {
        float foot[4];
        // Bone 7 is the kicking foot of a mirrored motion, bone 8 of a plain one.
        anime->bonePos(plshot::mirror(*this) != 0 ? 7 : 8, foot);
        const std::int32_t d1 = gameSquaredDistanceInt(o1->st.pos[0], o1->st.pos[2], foot[0], foot[2]);
        const std::int32_t d2 = gameSquaredDistanceInt(o2->st.pos[0], o2->st.pos[2], foot[0], foot[2]);
        if (plshot::contactCountdown(*this) != 0) {
            // With the countdown running a real contact outranks distance. When both or neither
            // touch, a second man of role 0 ends the test, otherwise the nearer one is taken.
            const bool t1 = contactTest(o1, 8), t2 = contactTest(o2, 8);
            if (t1 && !t2) {
                pick = o1;
                dist = d1;
            } else if (t2 && !t1) {
                pick = o2;
                dist = d2;
            } else if (o2->st.role == 0) {
                return 0;
            } else {
                pick = d2 < d1 ? o2 : o1;
                dist = d2 < d1 ? d2 : d1;
            }
        } else {
            pick = d2 < d1 ? o2 : o1;
            dist = d2 < d1 ? d2 : d1;
        }
    } else {
        // With a single opponent the distance is taken from the shooter's body, not from his foot.
        dist = gameSquaredDistanceInt(st.pos[0], st.pos[2], o1->st.pos[0], o1->st.pos[2]);
    }
    bool contact;
    // During the countdown ability 4 helps him ride the contact: a scaled 80 leaves 30, and only
    // draws of 30 or more count. Without it the opponent must be in action 13 or 68 and within 256
    // units.
    if (plshot::contactCountdown(*this) != 0)
        contact = r100() >= sc(*this, 4, 50) - 50;
    else
        contact = (pick->st.action == 13 || pick->st.action == 68) && dist <= 65536;
    if (!contact)
        return 0;
    // The contact is reported either way, but the reaction is played only where the opponent is
    // the sync owner.
    if (!pick->isSyncOwner())
        return 1;
    // The tackler's contact pushes the shooter: his push reaction, and a
    // foul to judge when it put him into action 20.
    const std::uint8_t before = st.action;
    // The action was noted beforehand because the reaction may change it; the contact event is
    // raised only for a fresh change to action 20.
    bumpReaction(pick, this, 0);
    postSyncEvent(65);
    if (before != 20 && st.action == 20)
        gamePostContactEvent(pick, this);
    return 1;
}

// With 1 it only measures feet and changes nothing on either player; with 0 it also tries knee and
// hip and plays the reactions. Both need the player to be the sync owner.
std::int32_t Player::kickFootClash(std::int32_t reportOnly)
{
    if (!isSyncOwner() || anime == nullptr)
        return 0;
    const std::int32_t m = plshot::motionId(*this);
    if (m == 0 || m == 842 || m == 854)
        return 0;
    const std::uint8_t other = static_cast<std::uint8_t>((st.side & 1) ^ 1);
    plAiPickNearestTwoToPoint(0, this, st.pos[0], st.pos[2], 0);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    Player* o = (pair[0] >= 1 && pair[0] <= 22) ? plcPlayerAt(pair[0]) : nullptr;
    if (o == nullptr || o == this || o->anime == nullptr)
        return 0;
    if (d8(plAngleBetween(st.pos[0], st.pos[2], o->st.pos[0], o->st.pos[2]), st.facing) > 72)
        return 0;
    if (o->st.action == 16 || o->st.action == 20)
        return 0;
    // Motions 201 and 236 count only from three frames before contact onward.
    if ((m == 201 || m == 236) && !(plMotionFrame(anime) > plMotionKey(anime) - 4))
        return 0;
    // Squared reach: 128 units for most motions, 144 for the four listed, and 56 when only
    // reporting.
    std::int32_t R = (m == 246 || m == 250 || m == 251 || m == 258) ? 0x5100 : 0x4000;
    if (reportOnly == 1)
        R = 0xc40;
    float of8[4], of7[4];
    o->anime->bonePos(8, of8);
    o->anime->bonePos(7, of7);
    // Each foot is moved on by its owner's velocity, here and for the kicker below, so the clash
    // is tested where the feet are about to be.
    for (float* q : {of8, of7}) {
        q[0] += o->st.vel[0];
        q[1] += o->st.vel[1];
        q[2] += o->st.vel[2];
    }
    // Both of the opponent's feet more than 80 up means he is clear of the clash.
    if (of8[1] < -80.0f && of7[1] < -80.0f)
        return 0;
    std::int32_t side = plshot::mirror(*this);
    // Motion 787 uses the foot opposite to the one its mirror suggests.
    if (m == 787)
        side ^= 1;
    float foot[4];
    anime->bonePos(side == 0 ? 8 : 7, foot);
    foot[0] += st.vel[0];
    foot[1] += st.vel[1];
    foot[2] += st.vel[2];
    bool touch = false;
    std::int32_t last = 0x7FFFFFFF;
    float touchPoint[2] = {foot[0], foot[2]};
    for (const float* q : {of8, of7}) {
        last = gameSquaredDistanceInt(foot[0], foot[2], q[0], q[2]);
        if (last <= R) {
            touch = true;
            break;
        }
    }
    // When the feet miss, the kicker's knee and then hip are tried against the opponent's body
    // position, and the touching point replaces the foot.
    if (!touch && reportOnly == 0) {
        float knee[4], hip[4];
        anime->bonePos(side == 0 ? 5 : 4, knee);
        anime->bonePos(side == 0 ? 2 : 1, hip);
        for (const float* q : {knee, hip}) {
            last = gameSquaredDistanceInt(q[0], q[2], o->st.pos[0], o->st.pos[2]);
            if (last <= R) {
                touch = true;
                touchPoint[0] = q[0];
                touchPoint[1] = q[2];
                break;
            }
        }
    }
    if (reportOnly == 1)
        return touch ? 1 : 0;
    if (!touch)
        return 0;
    const bool anyTouch = m == 398 || m == 713 || m == 839 || m == 840 || (m >= 923 && m <= 926) || m == 928 ||
                          m == 929 || (m >= 1052 && m <= 1054) || m == 1056 || m == 1057;
    // Outside the listed motions a touch at 128 units or more counts only when it lies more than
    // 80 off the opponent's facing. This matters for the motions with the reach of 144: a squared
    // distance of 18000 in front of him is dropped.
    if (!anyTouch && !(last < 16384 ||
                       d8(plAngleBetween(o->st.pos[0], o->st.pos[2], touchPoint[0], touchPoint[1]), o->st.facing) > 80))
        return 0;
    // An opponent in action 12 or 2 is spared the roll unless the kicker is in action 145; kickers
    // in action 5 or 6 never cause it.
    if (!((o->st.action == 12 || o->st.action == 2) && st.action != 145)) {
        if (!o->isInMotionGroupC() && st.action != 5 && st.action != 6)
            contactRoll(o, this, -20, 0);
    }
    if (m == 398 || m == 839 || m == 840 || m == 924 || m == 925) {
        // These kicks ride the clash.
    } else if (m == 243) {
        reactToContact(745, plshot::mirror(*this));
        anime->setFrame(10.0f);
    } else if (st.action != 13 && st.action != 16 && st.action != 17 && st.action != 20) {
        // A kicker already in one of these four actions is not given a second contact result.
        resolveContact(this, o, 0);
    }
    // The kicker is put back on the ground whichever reaction was chosen, before the event is
    // posted.
    st.vel[1] = 0.0f;
    st.pos[1] = 0.0f;
    postSyncEvent(2);
    return 1;
}

}  // namespace game
