// How a player pushed by another reacts: he keeps running, his run is
// bent, he evades a fallen player, stumbles or falls, or a contact reaction
// starts; a fall or a reaction also reports the contact to the referee.
#include <cstdlib>
#include <initializer_list>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

using namespace plloco;

namespace {

// Decides how a player reacts when another runs into him and writes the outcome into his own
// state. bodyContact first measures angles, speeds and strength, then goes through a long row of
// refusals that leave him running, and after that tries the rules R1 to R5 in order, where the
// first one that acts ends the call. The order therefore matters: later rules rely on the cases
// earlier ones have taken out. Falls set action 16 and evasions action 12, and later calls read
// these actions and the motions started here to avoid setting off the same reaction again.
constexpr std::uint8_t kNoneId = 0xFF;

bool inList(std::int32_t v, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t x : list)
        if (x == v)
            return true;
    return false;
}

// The scaled physical ability: 0 up to 50, then 0..100.
std::int32_t strength(const Player& p)
{
    // Multiplying first keeps the fraction: 75 gives 25 * 100 / 50 = 50, while dividing first
    // would give 0.
    const std::int32_t v = p.ability(4);
    return v <= 50 ? 0 : (v - 50) * 100 / 50;
}

// Falls and dives: nobody reacts to a contact from one of these.
bool inFallOrDive(const Player& p)
{
    return inList(plMotionId(p.anime), {9, 12, 72, 205, 232, 255, 824, 839, 840, 860, 883, 924, 925, 926, 928, 1018, 1019});
}

// Height above the ground of a body part or bone (positions grow downward).
float partHeight(const Player& p, std::int32_t part)
{
    float out[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    p.anime->bodyPartPos(part, out);
    return -out[1];
}

float boneHeight(const Player& p, std::int32_t bone)
{
    float out[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    p.anime->bonePos(bone, out);
    return -out[1];
}

bool isNetworkMatch()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->network != 0;
}

// Without match state this reads as 0, so callers see the flag as not set.
std::uint8_t statusByte(std::uint32_t at)
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->status.byte(at) : 0;
}

// The contact report to the referee (event 13, sub-kind 0): o made the
// contact, p reacts. Players without a slot are not reported; in a LAN
// match only the machine that owns o reports.
void postContact(Player& o, Player& p)
{
    if (o.st.slot == 0 || p.st.slot == 0)
        return;
    if (isNetworkMatch() && !o.isSyncOwner())
        return;
    gameEventContactRequest r;
    const Manager* m = Manager::current();
    gameEventBuildHeader(&r, m != nullptr ? m->localPeer : 0, 13);
    r.tag = 3;
    r.subKind = 0;
    // The order carries the roles: first is the player who made the contact, second the one
    // reacting. Swapping the arguments would report the contact the wrong way round.
    r.first = o.st.playerId;
    r.second = p.st.playerId;
    gameEventPost(r);
}

// Each call draws a new number, so the result has to be kept if it is needed twice.
bool roll3() { return sysRandomNext() % 3 == 0; }

}  // namespace

}  // namespace game

void gameCameraFocusReset()
{
    // The camera's follow timing is restarted by the camera once it is
    // there; the focus actor is cleared here.
    if (game::MatchState* s = game::gameMatch())
        s->status.setByte(game::MatchStatus::kFocusActor, 0xFF);
}

namespace game {

using namespace plloco;

// This player is the one who reacts and other is the one running into him. a is compared with both
// run directions to tell a push from behind from a head-on clash; d is the gap, with 32 or less
// counting as tight and more than 96 as loose.
void Player::bodyContact(Player* other, std::uint16_t a, std::int32_t d)
{
    if (other == nullptr || anime == nullptr || other->anime == nullptr)
        return;
    Player& O = *other;
    const MatchState* ms = gameMatch();
    if (isNetworkMatch() && !isSyncOwner())
        return;
    if (st.playerId == kNoneId || (st.playerId & 7) > 1)
        return;
    if ((ms != nullptr && ms->restartKind == 2) || inFallOrDive(*this))
        return;
    const std::int32_t motion = plMotionId(anime);
    if (inList(motion, {368, 916, 1078})) {
        // The braking comes before the refusals, so a player in one of these motions loses speed
        // even if no reaction follows. At a frame factor of 1, 3000 drops to 2488 and 400 drops to
        // 0.
        const float lim = 512.0f * gameFrameFactor();
        const auto ms0 = static_cast<float>(st.motionSpeed);
        st.motionSpeed = ms0 <= lim ? 0 : static_cast<std::int32_t>(ms0 - lim);
    }

    const bool rivals = st.side != O.st.side;
    const std::int32_t rP = strength(*this), rO = strength(O);
    // The strength lead counts only between opponents. Team-mates get 0 and so pass each g > -15
    // test below, which stands for "not clearly weaker".
    const std::int32_t g = rivals ? rP - rO : 0;
    const std::uint16_t bP = anime->getBodyAngle();
    const std::uint16_t bO = O.anime->getBodyAngle();
    const std::int32_t eP = plAngleDiff8(st.moveDir, bP);
    const std::int32_t eO = plAngleDiff8(O.st.moveDir, bO);
    const std::uint16_t u = angleFromPlayer(&O, this);
    const std::int32_t m = plAngleDiff8(O.st.moveDir, st.moveDir);
    const std::int32_t speedGap = std::abs(st.speed - O.st.speed);
    // The angle tables are used only for valid slots. Otherwise u stands in for the direction to
    // O, and the way back is u plus half a turn, wrapped to 16 bits.
    const std::uint16_t toO = O.st.slot < kGameSlots && O.st.slot != 0 ? st.angleTo[O.st.slot] : u;
    const std::uint16_t toP = st.slot < kGameSlots && st.slot != 0 ? O.st.angleTo[st.slot] : static_cast<std::uint16_t>(u + 32768);
    const bool ready = anime->isReady() && O.anime->isReady();
    // Bone positions are compared only when both animations are ready; if one is not, higher stays
    // false and the rules treat him as not above O's bone.
    const bool higher = ready && boneHeight(*this, 9) > boneHeight(O, 16);
    const std::int32_t uOff = plAngleDiff8(u, st.moveDir);

    std::int32_t k = 0;
    // k marks a clash that overrides many of the refusals. 1 is nearly head-on: together faster
    // than 8192, runs at least 80 apart (112.5 degrees) and O within 16 of straight ahead. 2 is a
    // crossing, with O slightly to one side and running toward the other.
    if (st.speed + O.st.speed > 8192 && m >= 80 && uOff <= 16)
        k = 1;
    else if (st.speed > 4096 && uOff >= 16 && uOff <= 32 && sideUp(u, st.moveDir) != sideUp(O.st.moveDir, st.moveDir) &&
             m >= 32 && m <= 96)
        k = 2;
    // c marks a chase for the ball: an opponent ahead, in line with the ball and nearer to it,
    // with the ball less than 512 away. Like k, it keeps the contact alive through refusals that
    // would otherwise drop it.
    const bool c = uOff <= 24 && rivals && m >= 20 && plAngleDiff8(u, st.ballAngle) <= 24 && st.ballDist > O.st.ballDist &&
                   st.ballDist < 512;

    // On a loose contact a player who is not clearly weaker runs on at speeds up to 6400. Above
    // that his strength is the percentage chance of running on, so rP = 70 is tried as 70 percent.
    if (k == 0 && !c && O.st.action != 20 && g > -15 && d > 96) {
        if (st.speed <= 6400 || gameRandomPercent(static_cast<std::uint16_t>(rP)))
            return;
    }
    if (st.role == 0 && st.action >= 128)
        return;
    if (k == 0 && !c && ((d > 96 && eP >= 24) || (g > -15 && plAngleDiff8(bO, bP) <= 64 && m <= 32)))
        return;
    if (m <= 64 && d > 96 && k == 0 && g > -15 && !c && (plAngleDiff8(u, bP) >= 64 || speedGap <= 4096))
        return;
    if ((O.st.speed <= 3072 && !rivals) || (O.st.speed < 3072 && g > -15 && plAngleDiff8(toO, st.moveDir) >= 48))
        return;
    if ((st.speed < 4352 && d > 32 && g > -15 && !c && k == 0) || (k == 0 && !c && m <= 40 && O.st.action == 16))
        return;
    // The height limit follows the player's stature, so short and tall players are judged alike.
    // One whose body is already below it, such as in a stumble, gets no new reaction.
    const float upright = static_cast<float>(scaleByStature(160));
    if (!(partHeight(*this, 0) > upright))
        return;
    if (inList(motion, {871, 44, 709, 924, 925, 1069}))
        return;
    if (st.speed >= 1664 && speedGap <= 1024 && m <= 24 && plAngleDiff8(bO, bP) <= 24)
        return;
    if (st.role == 0 && statusByte(MatchStatus::kKeeperHolds) != 0)
        return;
    const std::int32_t kind = kindOf(anime);
    if (kind == 22 && plMotionFrame(anime) <= limitOf(motion))
        return;
    const bool rough = (kind == 6 || kind == 9) && roll3();
    if (d > 32 && eP > 32)
        return;
    if (st.speed < 5888 && d > 32 && !rough && st.action != 24) {
        // The chance to run on is 20 plus the strength lead: 60 against 40 gives 40 percent. 10
        // against 50 gives -20, which must be cut to 0 because the unsigned cast would turn it
        // into 65516.
        const std::int32_t keep = 20 - rO + rP;
        if (gameRandomPercent(static_cast<std::uint16_t>(keep > 0 ? keep : 0)))
            return;
    }
    // The list holds 368 and 916, the two motions evade starts, so an evasion under way is not
    // started over by the next contact.
    if (inList(motion, {368, 556, 557, 900, 916, 938}))
        return;

    auto setMirror = [&](bool on) { anime->f.mirror = on ? 1 : 0; };
    // Stepping round a fallen or evading player.
    auto evade = [&](std::int32_t blend) {
        startBlend(anime, st.speed < 6400 ? 916 : 368, 4.0f, blend);
        st.turnRate = 0;
        st.contactState = 3;
        st.workByte1 = 0;  // the run kind
        st.workByteC = O.st.slot;  // the evaded player
        savedRunDir(*this) = bP;
        decisionCountdown(*this) = frames(16);
        st.workByte2 = frames(8);
        st.savedAction = 255;
        setAction(12, 80);
        postSyncEvent(2);
    };
    auto fallStart = [&](std::int32_t fall, float frame, std::uint16_t subState) {
        startDefault(anime, fall, frame);
        // The fall begins on the ground with no vertical speed, and the facing is taken from the
        // body angle so the fall goes the way the body is turned.
        st.pos[1] = 0.0f;
        st.vel[1] = 0.0f;
        st.motionSpeed = st.speed;
        st.turnRate = 0;
        st.facing = bP;
        const std::int32_t v2 = ability(2);
        st.workBytes6[0] = static_cast<std::uint8_t>(v2 <= 20 ? 0 : (v2 - 20) * 100 / 80);
        st.workBytes6[1] = static_cast<std::uint8_t>(rP);
        st.contactState = 3;
        setAction(16, subState);
        // A player at 1024 or slower would hardly move through the fall, so the motion's own base
        // speed replaces his. This has to follow startDefault, as it is read from the motion just
        // started.
        if (st.speed <= 1024)
            st.motionSpeed = plMotionBaseSpeed(anime);
        const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(fall));
        // Blend lengths are in sixtieths of a second: 8 frames give 0.1333, the same as the
        // fallback for a motion with no entry or no blend frames.
        const std::int32_t frames60 = r != nullptr ? r->blendFrames() : 0;
        if (anime->isReady()) {
            anime->f.blend = frames60 > 0 ? static_cast<float>(frames60) / 60.0f : 0.1333f;
            anime->f.blendMode = 2;
        } else {
            anime->f.blend = 0.001f;
            anime->f.blendMode = 0;
        }
        if (ms != nullptr && ms->ballControllerId == st.playerId && st.ballDist > 320)
            gameCameraFocusReset();
        postSyncEvent(2);
    };
    auto fallOnRun = [&](std::int32_t fall, std::uint16_t subState, bool mirror) {
        // Unlike fallStart, this enters the fall at frame 10 and leaves facing and height alone,
        // so the run carries over into it.
        st.motionSpeed = st.speed;
        st.savedAction = 255;
        startBlend(anime, fall, 10.0f, 8);
        setMirror(mirror);
        setAction(16, subState);
        postSyncEvent(2);
    };

    // R1: a crossing clash or a fallen player in the way.
    if (eP < 32 && partHeight(O, 0) > upright) {
        if (k == 2) {
            // A crossing only bends the run by up to 1024 (about 5.6 degrees) toward O's
            // direction, and no reaction is started.
            st.moveDir = plTurnToward(O.st.moveDir, st.moveDir, 1024);
            return;
        }
        if (c && !higher && O.st.action == 16) {
            evade(4);
            return;
        }
    }
    // R2: pushed from behind.
    if (plAngleDiff8(a, st.moveDir) >= 40 && eO <= 16 && plAngleDiff8(a, O.st.moveDir) <= 24 &&
        sideUp(toP, bO) != sideUp(st.moveDir, bO) && plAngleDiff8(a, st.facing) > 80 && st.speed > 3584 &&
        plMotionId(O.anime) != 1069) {
        // When he runs straight, the side O is on picks the mirror; when he already runs across
        // his facing, that sideways lean does. It is set before the branch below because
        // contactReaction is handed the value.
        if (plAngleDiff8(st.moveDir, st.facing) < 16)
            setMirror(sideUp(toP, st.moveDir));
        else
            setMirror(sideUp(st.moveDir, st.facing));
        if (kindOf(O.anime) == 19)
            contactReaction(871, anime->f.mirror);
        else
            fallStart(1069, 0.0f, 3);
        postContact(O, *this);
        st.savedAction = 255;
        postSyncEvent(2);
        return;
    }
    // R3: head-on.
    if (st.speed > 2048 && O.st.speed > 2048 && sideUp(st.moveDir, a) == sideUp(O.st.moveDir, a) && eP <= 32 &&
        plAngleDiff8(bO, bP) >= 96 && plAngleDiff8(a, st.moveDir) >= 96 && m >= 64) {
        // Speed and strength are added into one score, with a strength point worth 20 speed. O at
        // 5000 with strength 30 scores 5600 and beats a player at 4000 with strength 60, who
        // scores 5200. If he does not fall he still leaves here and keeps running.
        const bool stronger = O.st.speed + 20 * rO > st.speed + 20 * rP;
        const bool falls = (stronger && st.action != 12 && O.st.action != 16) || O.st.action == 12 ||
                           (O.st.role == 0 && O.st.action >= 128);
        if (falls) {
            setMirror(sideUp(st.moveDir, u));
            fallStart(1069, 0.0f, 3);
        }
        return;
    }
    // Placed after R1 to R3 so that a player already reacting can still be bent, pushed over or
    // knocked down head-on, but not caught by the slower rules that follow.
    if ((st.action == 12 && kind != 13) || st.action == 16)
        return;
    if ((m <= 80 && (plAngleDiff8(a, st.moveDir) <= 96 || m <= 32) && st.speed > 2048 && O.st.speed > 2048 && g > -15 &&
         k < 2 && speedGap <= 6144) ||
        (m <= 48 && st.speed > 2048))
        return;
    // R4: a slow player.
    if (st.speed < 2048) {
        // A slow player reacts to tight contact, or to an O running at 5120 or more nearly along
        // his own body axis, forward or backward. O within 56 of the body's front gives 380, 56 to
        // 95 gives 1067, and from 96 on he stays up.
        const bool close = d <= 32 || (O.st.speed >= 5120 && (eO < 32 || eO >= 96));
        const std::int32_t side = plAngleDiff8(toO, bP);
        if (!close || side >= 96)
            return;
        setMirror(sideUp(a, bP));
        if (side < 56) {
            fallStart(380, 0.0f, 2);
        } else {
            fallStart(1067, 12.0f, 2);
            st.turnRate = static_cast<std::int16_t>(turnPerFrame(plMotionTurnDegrees(anime)));
            // 1067 is entered at frame 12, so the turn of the skipped frames is added by hand. At
            // a turn rate of 200 that is 2400, then 5120 is taken back the other way, which leaves
            // a mirrored player turned by -2720.
            const std::int32_t turned = plMotionFrame(anime) * st.turnRate;
            const std::int32_t s = anime->f.mirror != 0 ? 1 : -1;
            st.facing = add(st.facing, s * turned);
            st.facing = add(st.facing, -s * 5120);
        }
        st.savedAction = 255;
        postSyncEvent(2);
        return;
    }
    // R5: contact at run speed.
    if (k == 0) {
        if (st.speed < 4352 && O.st.speed < 3584)
            return;
    } else {
        // In a clash, a slower player gives way to a faster O or to a keeper who holds the ball.
        // This is reported to the referee, unlike the reactions further down in R5.
        const bool keeperHolder = O.st.role == 0 && ms != nullptr && O.st.playerId == ms->ballHolderId;
        if ((O.st.speed > st.speed || keeperHolder) && st.speed < 4352 && statusByte(MatchStatus::kStoppageActive) == 0) {
            reactToContact(388, anime->f.mirror);
            postContact(O, *this);
            return;
        }
    }
    if (plAngleDiff8(toO, st.moveDir) >= 30 && d > 96)
        return;
    if ((st.speed < 6656 && plAngleDiff8(st.facing, O.st.facing) <= 32 && plAngleDiff8(st.facing, st.moveDir) <= 32 &&
         plAngleDiff8(u, st.moveDir) <= 32) ||
        (st.speed < 3584 && plAngleDiff8(u, st.facing) <= 48) ||
        (st.speed < 6400 && O.st.speed < 3072 && plAngleDiff8(st.facing, O.st.facing) <= 48 &&
         plAngleDiff8(u, st.facing) <= 48)) {
        contactReaction(389, anime->f.mirror);
        return;
    }
    const bool controller = ms != nullptr && ms->ballControllerId == st.playerId;
    // The player controlling the ball steps round only what lies within 32 of his run; others do
    // so up to 48.
    if (!higher && eP < 32 && (O.st.speed < 2048 || st.speed <= 4864) && plAngleDiff8(u, st.facing) <= 48 &&
        plAngleDiff8(a, st.moveDir) <= 96 && uOff <= (controller ? 32 : 48)) {
        evade(8);
        return;
    }
    const std::int32_t oMotion = plMotionId(O.anime);
    if (kindOf(O.anime) == 18 && (oMotion == 918 || oMotion == 919)) {
        contactReaction(871, anime->f.mirror);
        return;
    }
    // The limit rises with ability(40): a value of 32 gives 180 * 256 / 180 = 256. A bone of O
    // below it makes him stumble over O instead of falling.
    if (ready && boneHeight(O, 16) < static_cast<float>((148 + ability(40)) * 256 / 180)) {
        const bool mirror = sideUp(st.moveDir, toO);
        if (motion == 1055 || motion == 458)
            reactToContact(388, mirror ? 1 : 0);
        else
            contactReaction(871, mirror ? 1 : 0);
        return;
    }
    if (oMotion == 709) {
        fallOnRun(roll3() ? 44 : 710, 3, sideUp(a, bP));
        return;
    }
    if (oMotion == 710 || m <= 24) {
        // Set before the choice because contactReaction may follow too. In a ball chase, a player
        // more than 512 faster than O but below 6912 gets the reaction 389; the rest fall.
        st.motionSpeed = st.speed;
        if (c && statusByte(MatchStatus::kKeeperHolds) == 0 && st.speed < 6912 && st.speed > O.st.speed + 512)
            contactReaction(389, anime->f.mirror);
        else
            fallOnRun(709, 2, anime->f.mirror != 0);
        return;
    }
    // This is the last way to stay on his feet in a fast head-on clash, with his strength as the
    // percentage chance.
    if (plAngleDiff8(bO, bP) >= 80 && st.speed + O.st.speed > 8192 && m >= 80 && st.action != 15 && st.action != 12 &&
        oMotion != 1075 && gameRandomPercent(static_cast<std::uint16_t>(rP))) {
        contactReaction(871, sideUp(a, st.moveDir) ? 1 : 0);
        return;
    }
    // The roll is drawn only at speeds up to 6144, so a faster player takes 710 without using up a
    // random number.
    const std::int32_t fall = st.speed <= 6144 && roll3() ? 391 : 710;
    fallOnRun(fall, 2, oMotion == 938 ? sideUp(st.moveDir, O.st.facing) : sideUp(st.moveDir, toO));
}

}  // namespace game
