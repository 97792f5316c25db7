// Which fall a body contact gives the victim and to which side he goes,
// the start of the fall (action 16, or the block action for motion 389)
// and the fall variants asked for after a failed reach or challenge.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerContactRecord.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Turns a body contact into a fall. chooseFallMotion reads the contact record and both players and
// stores a motion id in the record's reaction field; chooseFallSide works out the mirror flag from
// the same record. startFall takes a motion and a mirror flag as arguments, may swap the motion by
// chance, and writes animation, action, speeds and facing into the victim. fallRecoveryVariant
// starts from a kind number instead of a record and sends kinds 2 and 4 through startFall. Neither
// chooser is a pure query: the first draws random numbers and the second can turn the victim, so
// an extra call can change the result.
constexpr float kDeg = 65536.0f / 360.0f;

std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
// The folded difference 0..32768, compared with angles in degrees.
float degOff(std::uint16_t a, std::uint16_t b) { return static_cast<float>(plAngleDiff(a, b)); }
// Gives 1 when a lies 0 to 0x8000 units past b, else 0; the cast makes the difference wrap. For a
// = 0x1000 and b = 0x2000 it is 0xF000, so the result is 0. Equal and exactly opposite angles both
// give 1.
std::int32_t sideOfAngle(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
std::uint16_t angleFrom(const Player& from, const Player& to) { return from.angleToPoint(to.st.pos[0], to.st.pos[2]); }
float boneY(const Player& p, std::int32_t bone)
{
    float q[4] = {};
    if (p.anime != nullptr)
        p.anime->bonePointPos(bone, q);
    return q[1];
}
std::int32_t rnd(std::uint32_t n) { return static_cast<std::int32_t>(gameMatchRandom(n)); }
std::int32_t kindOf(const Player& p) { return plMotionContactKind(p.anime); }
std::int32_t scaled(std::int32_t v, std::int32_t t) { return datmanScaleAbove(v, t); }

bool modelBound(const gameAnime* c) { return c != nullptr && c->isReady(); }

// The default start blend: 3 frames in mode 2 below motion id 2230, else
// 1 frame in mode 0.
void startWithDefaultBlend(gameAnime* c, std::int32_t m, float frame, std::int32_t mirror)
{
    const bool cut = c->f.motionId >= 2230;
    c->startMotionAt(m, frame, mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

}  // namespace

std::int32_t Player::chooseFallMotion(Player* V, void* record)
{
    plContactRecord* r = plContactRecordAt(record);
    // This exit leaves the record's reaction unwritten, while a missing T below also picks 1070
    // but still passes the motion 716 test and is stored.
    if (V == nullptr || r == nullptr || V->anime == nullptr)
        return 1070;
    Player* T = plcPlayerAt(r->slot);
    // 0x7FFF stands until a branch picks a motion. One low-hit branch keeps it on purpose, so it
    // can be returned as the result.
    std::int32_t m = 0x7FFF;
    if (T == nullptr || T->anime == nullptr) {
        m = 1070;
    } else {
        const std::uint16_t c = V->anime->getBodyAngle();
        const std::uint16_t t = T->anime->getBodyAngle();
        // The bearing from T to the victim, that is, the way the push drives him. The tests below
        // compare it with his body angle, facing and movement.
        const std::uint16_t a = angleFrom(*T, *V);
        const std::int32_t s = V->st.speed;
        const bool sideways = d8(V->st.moveDir, V->st.facing) >= 40 && d8(V->st.moveDir, V->st.facing) <= 88;
        // 1.
        const bool high = r->contactType == 18 || r->contactType == 19 || boneY(*V, 9) < r->height;
        if (high) {
            // 2. k: how squarely the push meets the victim's back.
            const float k = degOff(static_cast<std::uint16_t>(a - c + 0x8000), 0);
            if (k <= 80.0f * kDeg) {
                // The victim's front is turned toward T here: with a = 0 and c = 0x8000, k is 0.
                // With a equal to c, k is 180 degrees and T is directly behind him.
                if (r->contactType == 19)
                    m = 871;
                else if (sideways)
                    m = sideOfAngle(a, V->st.facing) != sideOfAngle(V->st.moveDir, V->st.facing) ? 689 : 1089;
                else
                    m = s <= 4096 ? 1073 : 1070;
            } else if (k <= 100.0f * kDeg && s >= 4352) {
                m = sideways ? (sideOfAngle(a, V->st.facing) == 0 ? 1089 : 689) : 871;
            } else if (r->contactType == 18 && s <= 2432 && k >= 145.0f * kDeg) {
                m = 380;
            } else if (s <= 4096) {
                m = 871;
            } else if (gameRandomPercent(20)) {
                // The speed needed for the second motion drops by 12 for each point of
                // speedPenalty: at 100 points it is 6400 - 1200 = 5200.
                if (kindOf(*T) == 24 || s >= 6400 - 12 * V->st.speedPenalty)
                    m = rnd(2) == 0 ? 1266 : 1274;
                else
                    m = 1266;
            } else {
                m = 871;
            }
        } else {
            // 3. Low hit.
            const float j = degOff(V->st.angleTo[T->st.slot], c);
            const std::int32_t across = d8(T->st.moveDir, V->st.moveDir);
            if (across >= 80 && d8(a, V->st.moveDir) < 56 && r->height > -256.0f) {
                // A crossing T with a contact height above -256 picks no fall. This test comes
                // first because the later ones would match many of the same contacts.
                m = 0x7FFF;
            } else if (T->st.action == 145 && d8(T->st.facing, V->st.facing) >= 80) {
                m = 871;
            } else if (j >= 110.0f * kDeg) {
                // j uses the victim's stored bearing to T, so a large value means that T is behind
                // him. The key-frame test wins over speed.
                m = V->isNearKeyFrame() ? 393 : (s > 4096 ? 1070 : 1073);
            } else if (j >= 70.0f * kDeg && d8(t, c) >= 48) {
                m = s > 4352 ? 1069 : 1067;
            } else if (d8(V->st.moveDir, c) >= 96) {
                m = 1066;
            } else if (d8(t, c) >= 96 && s <= 4352 && T->st.speed - V->st.speed >= 1536) {
                m = 1066;
            } else if (across >= 80 && kindOf(*T) != 20 && kindOf(*T) != 21 && gameRandomPercent(40) &&
                       (V->st.speed >= 5888 - 12 * V->st.speedPenalty || T->st.speed >= 5888 - 12 * T->st.speedPenalty)) {
                // The random draw comes after the angle and kind tests and before the speed test.
                // Moving it changes how many draws are made, and with that the numbers later draws
                // receive.
                m = 1075;
            } else if (d8(V->st.moveDir, V->st.facing) >= 40) {
                m = 1067;
            } else if (d8(V->st.moveDir, V->st.facing) <= 16 && d8(T->st.moveDir, T->st.facing) <= 16 &&
                       d8(a, V->st.facing) <= 32 && d8(t, c) >= 40 && d8(t, c) <= 72) {
                m = 1069;
            } else {
                m = s >= 4352 ? 44 : 391;
            }
        }
    }
    // 4.
    if (plMotionId(V->anime) == 716) {
        // A victim in motion 716 overrides whatever was chosen above, 0x7FFF included, but only up
        // to frame 32. Frame 16 gives 1066, frame 17 gives 1067, and frame 33 keeps the earlier
        // choice.
        const std::int32_t f = plMotionFrame(V->anime);
        if (f <= 16)
            m = 1066;
        else if (f <= 32)
            m = 1067;
    }
    r->reaction = m;
    return m;
}

bool Player::chooseFallSide(Player* V, void* record)
{
    if (V == nullptr || V->anime == nullptr)
        return false;
    plContactRecord* r = plContactRecordAt(record);
    // His present mirror flag is the fallback when the record, its motion entry or T is missing,
    // so the fall keeps the side he already shows.
    const bool own = V->anime->f.mirror != 0;
    if (r == nullptr || anmArcEntry(static_cast<std::uint32_t>(r->motionId)) == nullptr)
        return own;
    Player* T = plcPlayerAt(r->slot);
    if (T == nullptr || T->anime == nullptr)
        return own;
    const std::uint16_t c = V->anime->getBodyAngle();
    const std::uint16_t a = angleFrom(*T, *V);
    // 2.
    std::int32_t s0 = static_cast<std::uint16_t>(a - c) > 0x8000 ? 1 : 0;
    const anmMotion* rec = anmArcEntry(static_cast<std::uint32_t>(r->motionId));
    const std::int32_t kind = rec != nullptr ? rec->classByte() : 0;
    // Squared distance: the limits 30976 and 25600 used below are 176 and 160 units.
    const float distSq = static_cast<float>(T->distSqToPoint(V->st.pos[0], V->st.pos[2]));
    // 3.
    if (kind == 19) {
        if (plMotionId(T->anime) == 875 && d8(c, a) >= 120)
            return T->anime->f.mirror == 0;
        // At close range, with the push running along his body and T moving against it, T's
        // movement settles the side instead of his position.
        if (distSq <= 30976.0f && d8(a, c) <= 48 && d8(T->st.moveDir, c) >= 96)
            return static_cast<std::uint16_t>(T->st.moveDir - c) > 0x8000;
        return s0 != 0;
    }
    if (kind == 24)
        return s0 != 0;
    if (kind != 18 && T->st.speed >= 1664) {
        // The victim's movement is the reference while it roughly agrees with his facing; beyond
        // 39 he is moving sideways or backwards and the facing is used.
        const std::uint16_t ref = d8(V->st.moveDir, V->st.facing) <= 39 ? V->st.moveDir : V->st.facing;
        // s0 is 1 for differences above 0x8000, but sideOfAngle is 1 up to 0x8000. Equality
        // therefore means that the two differences lie in opposite halves: a - c = 0xF000 gives s0
        // = 1, a movement difference of 0x3000 also gives 1, and s0 flips to 0.
        if ((distSq < 25600.0f || d8(a, c) <= 4) && d8(T->st.moveDir, ref) >= 40 &&
            sideOfAngle(T->st.moveDir, V->st.moveDir) == s0)
            s0 ^= 1;
    }
    // 4.
    if (plMotionId(T->anime) == 938 && d8(V->st.moveDir, a) <= 32) {
        // This choice also changes the victim: facing and movement both turn toward the reverse of
        // T's facing, whether or not the side flips. The angles a and c were read before the turn,
        // so the 15 degree test uses the old pose.
        const std::uint16_t back = static_cast<std::uint16_t>(T->st.facing + 0x8000);
        V->st.facing = plTurnToward(back, V->st.facing, 5120);
        V->st.moveDir = plTurnToward(back, V->st.moveDir, 5120);
        if (T->anime->f.mirror != s0 && degOff(a, c) < 15.0f * kDeg)
            s0 ^= 1;
    }
    const std::int32_t vm = plMotionId(V->anime);
    if (vm == 236 || vm == 259) {
        // For these two motions the side found so far is dropped. The present mirror flag counts,
        // flipped when the push is more than 64 away from the wanted direction.
        s0 = V->anime->f.mirror != 0 ? 1 : 0;
        if (d8(a, V->st.wantDir) > 64)
            s0 ^= 1;
    }
    return s0 != 0;
}

void Player::startFall(std::int32_t motion, Player* V, std::int32_t mirror)
{
    if (V == nullptr || V->anime == nullptr)
        return;
    gameAnime* ch = V->anime;
    std::int32_t m = motion;
    // 1. The balance roll and the mirrored variants.
    const std::int32_t f = scaled(V->ability(4), 50);
    // f works as a percentage. With f = 30, about 30 in 100 falls of 1070 become 707 and of 871
    // become 498, but 1073 is the reverse: about 70 in 100 become 80.
    if (m == 1070 && rnd(100) < f)
        m = 707;
    else if (m == 871 && gameRandomPercent(static_cast<std::uint16_t>(f)))
        m = 498;
    else if (m == 1073 && !(rnd(100) < f))
        m = 80;
    // These two motions need the opposite flag, and the swap must precede the start, since the
    // blend call, the stored flag and the lean all use it.
    if (m == 689 || m == 1089)
        mirror = mirror != 0 ? 0 : 1;
    Player* O = plcPlayerAt(gameSideBallPlayer(V->st.slot > 11 ? 0 : 1, 0));
    // When the other side's first ball player is already in motion 1070, the victim takes 707, so
    // the two do not play the same fall.
    if (m == 1070 && O != nullptr && plMotionId(O->anime) == 1070)
        m = 707;
    // 2.
    float frame = 0.0f;
    if (m == 1266 || m == 1274)
        frame = 8.0f;
    else if (m == 871)
        frame = 10.0f;
    else if (m == 1067)
        frame = 12.0f;
    startWithDefaultBlend(ch, m, frame, mirror);
    ch->f.mirror = static_cast<std::uint8_t>(mirror != 0 ? 1 : 0);
    V->st.pos[1] = 0.0f;
    V->st.vel[1] = 0.0f;
    V->st.turnRate = 0;
    // The motion first moves at his running speed; at 1024 or below, the motion's own base speed
    // replaces it further down.
    V->st.motionSpeed = V->st.speed;
    // Taken after the new motion has started and before the switch, whose branches add their lean
    // to this value.
    V->st.facing = ch->getBodyAngle();
    V->st.skillA = static_cast<std::uint8_t>(scaled(V->ability(2), 20));
    V->st.skillC = static_cast<std::uint8_t>(f);
    V->st.contactState = 3;
    // 3.
    const std::int32_t lean = mirror != 0 ? 5120 : -5120;
    switch (m) {
    case 44: case 391: case 689: case 690: case 710: case 1069: case 1070: case 1075: case 1089: case 1197:
        V->setAction(16, 3);
        break;
    case 80: case 380: case 393: case 498: case 707: case 709: case 871: case 1073:
        V->setAction(16, 2);
        break;
    case 1266: case 1274:
        V->st.facing = static_cast<std::uint16_t>(V->st.facing + lean);
        V->setAction(16, 2);
        break;
    case 389: {
        // Down in the block action, aimed at the opposing ball player.
        V->st.wantDir = ch->getBodyAngle();
        V->st.waitTimer = static_cast<std::uint8_t>(gameScaleFrames(16));
        V->st.countB = static_cast<std::uint8_t>(gameScaleFrames(12));
        // The side index is reversed to get the other team. If that gives no slot from 1 to 22,
        // his own side's first ball player is used.
        std::uint8_t target = gameSideBallPlayer(V->st.slot > 11 ? 0 : 1, 0);
        if (target < 1 || target > 22)
            target = gameSideBallPlayer(V->st.slot > 11 ? 1 : 0, 0);
        blockTarget(*V) = target;
        V->st.workBytes5[1] = 0;
        V->st.workBytes5[3] = 1;
        V->st.workBytes5[4] = 0;
        blockReachFrame(*V) = 0;
        V->setAction(12, 80);
        break;
    }
    default: {
        V->st.turnRate = static_cast<std::int16_t>(V->turnPerFrame(plMotionTurnDegrees(ch)));
        const std::int32_t sign = mirror != 0 ? -1 : 1;
        // Makes up the turn for frames skipped at the start. At frame 12 with a turn rate of 200
        // and no mirror, the facing changes by 2400 - 5120 = -2720; mirrored, it changes by +2720.
        V->st.facing = static_cast<std::uint16_t>(V->st.facing + sign * V->st.turnRate * plMotionFrame(ch) + lean);
        V->setAction(16, 2);
        break;
    }
    }
    // 4.
    if (V->st.speed <= 1024)
        V->st.motionSpeed = plMotionBaseSpeed(ch);
    ch->f.baseAngle = ch->f.angle;
    if (!modelBound(ch)) {
        ch->setBlend(0, 0);
    } else {
        // The blend lasts until the motion's recovery frame: recovery at 30 and a start at 10 give
        // 20 frames. A motion with no recovery frame gets 8.
        const std::int32_t rec = plMotionRecover(ch);
        ch->setBlend(rec != 0 ? rec - plMotionFrame(ch) : 8, 2);
    }
    // 5. Nobody keeps the ball on the ground.
    if (plcIsPossessor(*V) && V->st.ballDist > 320)
        gameBallHolderClear();
    V->postSyncEvent(2);
}

std::int32_t Player::fallRecoveryVariant(std::int32_t kind, std::int32_t mirror)
{
    if (anime == nullptr)
        return 1;
    gameAnime* ch = anime;
    // Read before any new motion is set, because the cases choose mirror and turn by the motion he
    // is leaving.
    const std::int32_t cur = plMotionId(ch);
    switch (kind) {
    case 0: case 1: {
        std::int32_t mr = mirror;
        if (cur == 118 || cur == 139 || cur == 144)
            mr = mr != 0 ? 0 : 1;
        ch->setMotionAt(382, 0.0f);
        ch->setBlend(8, 2);
        if (d8(st.moveDir, st.facing) <= 32)
            st.facing = plTurnToward(st.moveDir, st.facing, 6144);
        mirror = mr;
        setAction(16, 3);
        break;
    }
    case 2:
        startFall(1067, this, mirror);
        break;
    case 3: {
        // p is the side he is moving toward relative to his facing. By default it becomes the
        // mirror flag and turns him a quarter circle that way; motions 123, 138, 142 and 143 each
        // replace part of this.
        const std::int32_t p = sideOfAngle(st.moveDir, st.facing);
        std::int32_t mr = p;
        ch->setMotionAt(383, 0.0f);
        ch->setBlend(8, 2);
        if (cur == 123) {
            mr = ch->f.mirror;
        } else if (cur == 138) {
            st.facing = static_cast<std::uint16_t>(st.facing + (p == 1 ? 4096 : -4096));
        } else if (cur == 142) {
        } else if (cur == 143) {
            mr = ch->f.mirror != 0 ? 0 : 1;
        } else {
            st.facing = static_cast<std::uint16_t>(st.facing + (p == 1 ? 0x4000 : -0x4000));
        }
        mirror = mr;
        setAction(16, 1);
        break;
    }
    case 4:
        startFall(1066, this, mirror);
        break;
    case 5:
        reactToContact(745, ch->f.mirror);
        // Read back after the reaction so that the common write at the end keeps the flag the
        // animation now has.
        mirror = ch->f.mirror;
        break;
    default:
        return 1;
    }
    const std::int32_t own = plMotionBaseSpeed(ch);
    // The motion's base speed is a floor. A slower player is raised to it, while a faster one
    // keeps his speed and passes it on to the motion.
    if (st.speed <= own)
        st.speed = own;
    else
        st.motionSpeed = st.speed;
    ch->f.mirror = static_cast<std::uint8_t>(mirror != 0 ? 1 : 0);
    return 1;
}

}  // namespace game
