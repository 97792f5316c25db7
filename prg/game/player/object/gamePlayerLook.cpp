// Where a player's head and eyes look: the look modes turned into targets
// and limits of the look controller of his animation player, looks at other
// players' faces, the presentation's look holds and choices, and the hands'
// holds on an opponent.
#include <cmath>

#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

namespace {

// Head and eyes share the controller's flag word. Each setter changes its own bit only, so one can
// be switched off while the other goes on looking.
constexpr std::uint32_t kHeadBit = 0x08;
constexpr std::uint32_t kEyeBit = 0x20;
constexpr std::uint16_t kTurn256 = 256;  // 1/256 of a turn in angle units

// Answers null when the player has no animation channel or the channel has no animation player;
// callers test for it before writing.
anmHeadLook* controllerOf(const game::Player& p)
{
    return p.anime != nullptr && p.anime->player != nullptr ? &p.anime->player->headLook : nullptr;
}

void setTarget(zqVec3& t, const float* v)
{
    t.x = v[0];
    t.y = v[1];
    t.z = v[2];
}

// Without a ball the point is the origin, so looks then go to the centre spot.
void ballPoint(float out[4])
{
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    const game::Ball* b = plMatchBall();
    if (b != nullptr) {
        const float* p = b->getPosition();
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
    }
}

// The head of a player's model (bone 16), the origin without a model.
void headPoint(const game::Player& p, float out[4])
{
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    if (p.anime != nullptr && p.anime->model != nullptr)
        p.anime->bonePos(16, out);
}

// The heading of the look bone: its present rotation turned back about its
// x axis by the controller's present head pitch, applied to the downward
// axis; the angle of the horizontal part.
std::uint16_t lookBoneHeading(const game::Player& p)
{
    anmPlayer* player = p.anime != nullptr ? p.anime->player : nullptr;
    anmSkeleton* skeleton = player != nullptr ? player->skeleton() : nullptr;
    const zqMatrix* w = skeleton != nullptr ? skeleton->worldMatrix(16) : nullptr;
    // Without a skeleton or bone matrix the body's facing stands in for the head's heading.
    if (w == nullptr)
        return p.st.facing;
    // Taking the present pitch out keeps a nod of the head from altering the heading that is
    // derived from it.
    const float c = std::cos(-player->headLook.headPitch), s = std::sin(-player->headLook.headPitch);
    // (0, -1, 0) through the turn about x, then through the bone's rotation.
    const float x = -c * w->m[1][0] - s * w->m[2][0];
    const float z = -c * w->m[1][2] - s * w->m[2][2];
    // The angle function takes integers, so the unit vector is scaled first: 0.5 becomes 2048,
    // where unscaled it would be cut to 0.
    return gameAngleOfVector(static_cast<std::int32_t>(x * 4096.0f), -static_cast<std::int32_t>(z * 4096.0f));
}

// The face point a looker aims at: the other's head moved 51 units along
// the looker's own look-bone heading.
void facePoint(const game::Player& looker, const game::Player& other, float out[4])
{
    headPoint(other, out);
    const std::uint16_t a = lookBoneHeading(looker);
    // The sum is made in whole units, which drops the fraction of the head position; the height in
    // out[1] is left as it is.
    out[0] = static_cast<float>(static_cast<std::int32_t>(out[0]) + gameAngleX(a, 51));
    out[2] = static_cast<float>(static_cast<std::int32_t>(out[2]) + gameAngleZ(a, 51));
}

bool channelActive(const game::Player& p) { return p.anime != nullptr && p.anime->f.visible == 1; }

// Measured from the centre spot, not from any player, so it tells which part of the pitch the ball
// is in.
std::uint16_t ballAngleFromCentre()
{
    float b[4];
    ballPoint(b);
    return plAngleBetween(0.0f, 0.0f, b[0], b[2]);
}

// n256 counts 1/256 turns: 64 is a quarter turn and 80 is 112.5 degrees. The limit itself is
// already outside.
bool within(std::uint16_t a, std::uint16_t b, std::int32_t n256) { return plAngleDiff(a, b) < n256 * kTurn256; }

// One of the player's two nearest opponents is nearer than the squared
// distance.
bool opponentWithin(const game::Player& p, float distSq)
{
    const int other = p.st.side == 0 ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        const std::uint8_t slot = p.st.nearBySide[other][i];
        // The slot is tested first because it indexes distSqTo; an empty row must not be read as a
        // distance.
        if (slot >= 1 && slot < kGameSlots && p.st.distSqTo[slot] < distSq)
            return true;
    }
    return false;
}

bool randomBit() { return (gameMatchRandom(2) & 1) != 0; }

}  // namespace

namespace game {

// ------------------------------------------------------------ head and eyes

void Player::setHeadLook(std::int32_t mode)
{
    anmHeadLook* c = controllerOf(*this);
    if (c == nullptr)
        return;
    // The old mode has to be read before the new one is stored. Only requests 1 and 2 give way to
    // it; mode 0 or 3 still ends such a look.
    const std::int32_t old = anime->f.headLook;
    // A request to watch the ball does not interrupt watching a player, the
    // goal or a point.
    if ((mode == 1 || mode == 2) && old >= 4 && old <= 6)
        mode = old;
    anime->f.headLook = mode;
    float t[4];
    switch (mode) {
    case 1:
    case 2:
        ballPoint(t);
        setTarget(c->headTarget, t);
        // Limits are in radians: 60 degrees and -25 degrees here, 70 and 20 degrees in mode 3.
        c->headLimits[0] = 1.0472f;
        c->headLimits[1] = -0.4363f;
        c->headLimits[2] = 0.0f;
        c->flags |= kHeadBit;
        break;
    case 3:
        ballPoint(t);
        setTarget(c->headTarget, t);
        c->headLimits[0] = 1.2217f;
        c->headLimits[2] = 0.3491f;
        c->flags |= kHeadBit;
        break;
    case 4:
        // The remembered player is looked up again so the target point follows him. With nobody
        // remembered the head bit is cleared, though the mode stays recorded as 4.
        if (headLookTarget != nullptr)
            lookAtPlayer(headLookTarget);
        else
            c->flags &= ~kHeadBit;
        break;
    case 5:
        t[0] = static_cast<float>(st.attackDir * kGameGoalLineX);
        t[1] = -324.0f;
        t[2] = 0.0f;
        setTarget(c->headTarget, t);
        c->headLimits[0] = 1.0472f;
        c->headLimits[2] = 0.0f;
        c->flags |= kHeadBit;
        break;
    case 6: {
        // A point beside the target player (or the ball), turned toward
        // the side away from the centre spot.
        const Manager* m = Manager::current();
        const Player* target = nullptr;
        // Only slots 1..22 name a player here; any other value falls back to the ball.
        if (m != nullptr && st.targetSlot >= 1 && st.targetSlot <= 22)
            target = m->getPlayerRef(st.targetSlot);
        float p[4];
        if (target != nullptr) {
            const float* q = target->getPositionRef();
            p[0] = q[0];
            p[2] = q[2];
        } else {
            ballPoint(p);
        }
        const float vx = p[0] - st.pos[0], vz = p[2] - st.pos[2];
        const std::uint16_t l = angleToPoint(p[0], p[2]), c0 = angleToPoint(0.0f, 0.0f);
        // The unsigned 16-bit difference picks the side across the wrap: c0 = 1000 and l = 60000
        // give 6536, which selects the positive turn. The turn is about 110 degrees.
        const float r = static_cast<std::uint16_t>(c0 - l) <= 0x8000 ? 1.9199f : -1.9199f;
        // Turned about the vertical axis as the game's angles turn.
        const float cr = std::cos(r), sr = std::sin(r);
        // A rotation keeps the length, so the new point is as far from the player as the target
        // was.
        t[0] = st.pos[0] + (vx * cr + vz * sr);
        t[1] = -460.8f;
        t[2] = st.pos[2] + (-vx * sr + vz * cr);
        setTarget(c->headTarget, t);
        c->headLimits[0] = 1.3963f;
        c->headLimits[2] = 0.0f;
        c->flags |= kHeadBit;
        break;
    }
    default:
        c->flags &= ~kHeadBit;
        break;
    }
}

// The requested mode is what gets stored; only the local copy is remapped below. Mode 1 makes the
// eyes follow the head, so setHeadLook has to run first if both change in the same step.
void Player::setEyeLook(std::int32_t mode)
{
    anmHeadLook* c = controllerOf(*this);
    if (c == nullptr)
        return;
    anime->f.eyeLook = mode;
    if (mode == 1) {
        const std::int32_t head = anime->f.headLook;
        // Following the head means no eye look when the head has none, and a fresh ball look for
        // head modes 1..3. Other head modes copy the head's target.
        if (head == 0)
            mode = 0;
        else if (head >= 1 && head <= 3)
            mode = 2;
    }
    float t[4];
    switch (mode) {
    case 1:
        c->eyeTarget = c->headTarget;
        c->flags |= kEyeBit;
        break;
    case 2:
        ballPoint(t);
        // A ball more than 112.5 degrees off the facing is let go instead of straining the eyes
        // toward it.
        if (plAngleDiff(angleToPoint(t[0], t[2]), st.facing) <= 80 * kTurn256) {
            setTarget(c->eyeTarget, t);
            c->eyeLimits[0] = c->eyeLimits[1] = 0.2618f;
            c->flags |= kEyeBit;
        } else {
            c->flags &= ~kEyeBit;
        }
        break;
    case 3: {
        headPoint(*this, t);
        // The glance kind changes only when the draw hits 0 and is kept on the channel in between,
        // so the eyes rest on one direction instead of jittering.
        if (gameRandomSigned(500) == 0)
            anime->glanceKind = static_cast<std::uint8_t>(gameMatchRandom(0x7FFF) % 5);
        std::uint16_t dir = st.facing;
        float dy = 0.0f;
        switch (anime->glanceKind) {
        // 1024 is about 5.6 degrees to one side. The vertical glances shift the point by 512 at a
        // distance of 2560.
        case 1: dir = static_cast<std::uint16_t>(st.facing - 1024); break;
        case 2: dir = static_cast<std::uint16_t>(st.facing + 1024); break;
        case 3: dy = -512.0f; break;
        case 4: dy = 512.0f; break;
        default: anime->glanceKind = 0; break;
        }
        t[0] += static_cast<float>(gameAngleX(dir, 2560));
        t[1] += dy;
        t[2] += static_cast<float>(gameAngleZ(dir, 2560));
        setTarget(c->eyeTarget, t);
        c->flags |= kEyeBit;
        break;
    }
    case 4:
        if (eyeLookTarget != nullptr)
            eyeLookAtPlayer(eyeLookTarget);
        else
            c->flags &= ~kEyeBit;
        break;
    case 5:
        // Switches the eyes on with whatever target they already had.
        c->flags |= kEyeBit;
        break;
    case 6: {
        headPoint(*this, t);
        // Radians become angle units, so 0.1 gives 1043. The step through a signed integer
        // matters, since converting a negative float straight to an unsigned type is undefined.
        const auto pitch = static_cast<std::uint16_t>(
            static_cast<std::int32_t>(c->eyePitch * (65536.0f / 6.2831855f)));
        t[0] += static_cast<float>(gameAngleX(st.facing, 2560));
        t[1] -= static_cast<float>(gameAngleX(pitch, 2560));
        t[2] += static_cast<float>(gameAngleZ(st.facing, 2560));
        setTarget(c->eyeTarget, t);
        c->flags |= kEyeBit;
        break;
    }
    default:
        c->flags &= ~kEyeBit;
        break;
    }
    // The rates are set on each call that finds a controller, even when the eyes were just
    // switched off.
    switch (st.action) {
    case 2: case 11: case 14: case 19: case 22: case 25:
        c->eyeRates[0] = 0.3f;
        break;
    default:
        c->eyeRates[0] = 0.1f;
        break;
    }
    c->eyeRates[1] = 1.0f;
}

// The target and mode 4 are stored before the controller and the other's channel are checked. If
// either check fails, the look is remembered but the controller keeps its old target and head bit,
// and a later call can complete it.
void Player::lookAtPlayer(Player* other)
{
    if (other == nullptr || anime == nullptr || other->anime == nullptr)
        return;
    headLookTarget = other;
    anime->f.headLook = 4;
    anmHeadLook* c = controllerOf(*this);
    if (c == nullptr || !channelActive(*other))
        return;
    float t[4];
    facePoint(*this, *other, t);
    setTarget(c->headTarget, t);
    c->flags |= kHeadBit;
}

// The eyes keep their own remembered player, so they can watch someone other than the head does.
void Player::eyeLookAtPlayer(Player* other)
{
    if (other == nullptr || anime == nullptr || other->anime == nullptr)
        return;
    eyeLookTarget = other;
    anime->f.eyeLook = 4;
    anmHeadLook* c = controllerOf(*this);
    if (c == nullptr || !channelActive(*other))
        return;
    float t[4];
    facePoint(*this, *other, t);
    setTarget(c->eyeTarget, t);
    c->flags |= kEyeBit;
}

void Player::stopHeadLook()
{
    setHeadLook(0);
    // 128 is the waiting value of stepLookHold, so a new look may be chosen at its next step.
    st.lookHoldTime = 128;
}

// ------------------------------------------------------------ presentation

std::int32_t Player::stepLookHold()
{
    // Read before the reset on the next line, because the running look is restored from it further
    // down.
    const std::int32_t oldHead = headLookMode();
    setHeadLook(0);
    if (st.active == 0)
        return 0;
    std::uint8_t& hold = st.lookHoldTime;
    if (hold == 0) {
        hold = 255;
        return 0;
    }
    if (hold > 128) {
        --hold;
        return 0;
    }
    if (hold == 128) {
        switch (st.action) {
        case 0: case 1: case 2: case 3: case 7: case 19: case 25: case 128: case 130: case 163:
            return 1;
        default:
            return 0;
        }
    }
    --hold;
    if (oldHead == 5)
        setHeadLook(5);
    else if (headLookTarget != nullptr)
        lookAtPlayer(headLookTarget);
    const std::uint16_t b = ballAngleFromCentre();
    // When the ball's bearing from the centre is more than a quarter turn off his movement or his
    // facing, the look ends. The 0 makes the next call start the long pause at 255.
    if (plAngleDiff(b, st.moveDir) > 64 * kTurn256 || plAngleDiff(b, st.facing) > 64 * kTurn256)
        hold = 0;
    return 0;
}

// Tries the goal, then an opponent, then a team mate. When nothing fits, the hold time is left
// alone, so a counter waiting at 128 asks again at the next step.
void Player::chooseFreeLook()
{
    const std::uint16_t b = ballAngleFromCentre();
    float ball[4];
    ballPoint(ball);
    // The team AI's attack zone: the ball more than 3008 into the attacked
    // half.
    const bool attackZone = static_cast<float>(st.attackDir) * ball[0] > 3008.0f;
    if (within(b, st.facing, 80) && within(b, st.moveDir, 64) && attackZone) {
        st.lookHoldTime = 30;
        setHeadLook(5);
        return;
    }
    const int other = st.side == 0 ? 1 : 0;
    // The distance is squared: 2359296 is 1536 * 1536. Once this branch is entered it returns even
    // without finding anyone, so team mates are not considered.
    if (abilities != nullptr && (abilities[20] & 0x80) != 0 && !opponentWithin(*this, 2359296.0f)) {
        for (std::uint32_t n = 1; n <= 10; ++n) {
            Player* o = gameTeamLineupPlayer(n, other);
            // Skipping the player last looked at makes the choice move on to another opponent.
            if (o == nullptr || o == headLookTarget || !o->isActive())
                continue;
            const float* q = o->getPositionRef();
            const bool ahead = static_cast<float>(st.attackDir) * (q[0] - st.pos[0]) > 0.0f;
            if (ahead && std::fabs(q[2] - st.pos[2]) > 3072.0f) {
                lookAtPlayer(o);
                st.lookHoldTime = 20;
                return;
            }
        }
        return;
    }
    // Needs the side's switch at 0, while TeamPlayer::chooseLook needs it at 1, so the two never
    // choose among team mates for the same side under the same setting.
    if (plShared().lookSwitch[st.side & 1] == 0 && gameAiAttackingTeamInState4()) {
        for (std::uint32_t n = 1; n <= 10; ++n) {
            Player* mate = gameTeamLineupPlayer(n, st.side);
            // The random bit comes last, so only active mates use up a draw.
            if (mate == nullptr || mate == this || !mate->isActive() || !randomBit())
                continue;
            const float* q = mate->getPositionRef();
            if (static_cast<float>(st.attackDir) * q[0] > 9264.0f && std::fabs(q[2]) < 2344.0f) {
                lookAtPlayer(mate);
                st.lookHoldTime = 30;
                return;
            }
        }
    }
}

// The hold time is written to this object's own state, while the look itself is given to the
// owner. A fixed lookAtSlot comes before the role, match-state and ball tests.
void TeamPlayer::chooseLook(bool force)
{
    if (plShared().lookSwitch[st.side & 1] != 1 || ownerPlayer == nullptr)
        return;
    Player* owner = ownerPlayer;
    if (lookAtSlot != 0) {
        st.lookHoldTime = 30;
        for (std::uint32_t n = 1; n <= 10; ++n) {
            Player* mate = gameTeamLineupPlayer(n, st.side);
            // The slot is searched among line-up numbers 1..10; the hold time stays set even if no
            // mate has it.
            if (mate == nullptr || mate->st.slot != lookAtSlot)
                continue;
            if (mate->anime != nullptr && owner->anime != nullptr)
                owner->lookAtPlayer(mate);
            break;
        }
        return;
    }
    if (st.role != 0)
        return;
    const Ball* ball = plMatchBall();
    if (!(gameAiAttackingTeamInState4() || force) || ball == nullptr || ball->touchKind == 3 ||
        !gameAiBallLowCentral())
        return;
    st.lookHoldTime = 30;
    Player* designated = gameRefereeDesignatedPlayer();
    if (designated != nullptr)
        owner->lookAtPlayer(designated);
    for (std::uint32_t n = 1; n <= 10; ++n) {
        Player* mate = gameTeamLineupPlayer(n, st.side);
        if (mate == nullptr || !mate->isActive())
            continue;
        const float* q = mate->getPositionRef();
        const bool deep = static_cast<float>(st.attackDir) * q[0] < -9264.0f && std::fabs(q[2]) < 2344.0f;
        // The loop does not stop at a match, so a later mate replaces an earlier one. While the
        // owner still looks at the designated player, an active mate is taken without the draw or
        // the position test.
        if ((designated != nullptr && owner->headLookTarget == designated) || (randomBit() && deep))
            owner->lookAtPlayer(mate);
    }
}

// ------------------------------------------------------------ hands

void Player::updateLook(std::int32_t hand, std::int32_t part) { updateHold(static_cast<int>(hand), part); }

void Player::updateHold(int hand, std::int32_t part)
{
    if (hand < 0 || hand > 1 || st.holdIds[hand] == 0xFF)
        return;
    gamePlayerHoldStep(this, hand, part);
}

}  // namespace game

// Keeps one hand on the held player: it either lets go by writing 0xFF to the hold id or hands the
// arm a new target point. It repeats the checks of updateHold because it can also be called
// directly.
void gamePlayerHoldStep(game::Player* player, int hand, [[maybe_unused]] std::int32_t part)
{
    if (player == nullptr || hand < 0 || hand > 1 || player->st.holdIds[hand] == 0xFF)
        return;
    plState& st = player->st;
    gameAnime* c = player->anime;
    const bool grip = c != nullptr && (c->handGrip[hand] == 2 || c->handGripFlag[hand] != 0);
    game::Player* held = gameGetPlayerById(&st.holdIds[hand]);
    if (!grip || held == nullptr || held->anime == nullptr || c->player == nullptr ||
        !c->player->motionHasData()) {
        // Only a lost grip ends the hold here. A missing player or motion data just skips this
        // step, and the hold is tried again at the next one.
        if (!grip)
            st.holdIds[hand] = 0xFF;
        return;
    }
    float pt[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    held->anime->bodyPartPos(st.holdParts[hand], pt);
    const float dx = pt[0] - st.pos[0], dz = pt[2] - st.pos[2];
    // Compared in squares, so no root is needed; beyond 192 units on the ground the hand lets go.
    if (dx * dx + dz * dz > 192.0f * 192.0f) {
        st.holdIds[hand] = 0xFF;
        return;
    }
    if ((hand == 1 && st.holdParts[hand] == 1) || (hand == 0 && st.holdParts[hand] == 3)) {
        // Sideways offset in the player's own frame.
        const float fx = gameAngleXf(st.facing, 1.0f), fz = gameAngleZf(st.facing, 1.0f);
        // The cross product of the offset with the facing gives the sideways distance: facing
        // along (0, 1) it is simply dx. Within 51.2 units of the body's middle line these hand and
        // part pairs let go.
        const float side = dx * fz - dz * fx;
        if (std::fabs(side) < 51.2f) {
            st.holdIds[hand] = 0xFF;
            return;
        }
    }
    if (c->handState[hand] == 1) {
        // The pull grows by 5.12 a call and reaches its cap of 38.4 at the eighth call from 0.
        // Both hands share this one value.
        st.holdPull += 5.12f;
        if (st.holdPull > 38.4f)
            st.holdPull = 38.4f;
        // Moves the point back against the held player's facing, so the hand trails behind him as
        // the pull grows.
        pt[0] -= gameAngleXf(held->st.facing, st.holdPull);
        pt[2] -= gameAngleZf(held->st.facing, st.holdPull);
        const float ox = st.pos[0] - pt[0], oz = st.pos[2] - pt[2];
        const float len = std::sqrt(ox * ox + oz * oz);
        // Guards the division when the point lies exactly on the player. Otherwise the target is
        // drawn 12.8 units toward him.
        if (len > 0.0f) {
            pt[0] += ox / len * 12.8f;
            pt[2] += oz / len * 12.8f;
        }
        held->modelFlags = 255;
    }
    c->setPartTarget(hand == 1 ? 1 : 0, pt);
}
