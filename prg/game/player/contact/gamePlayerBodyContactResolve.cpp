// Finding body contacts and who reacts: the moving player's body running
// into a team-mate or an opponent, the ball player bumped by the nearest
// opponent, a carrier knocked off the ball, a fall near the opposing ball
// player and a fast ball striking a player's upper body. Contacts between
// opponents go to the referee when the victim is in play for the ball.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerContactRecord.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Finds contacts between players, and between the ball and a player, and starts the reaction. The
// checks pick an opponent or team-mate near the player, test angles, speeds and distance, and
// mostly hand over to resolveContact. That one snapshots the toucher into a contact record, lets
// reactToBody choose a fall or a push, and then decides whether the contact event is posted. In a
// network match the machine owning the toucher's slot drives the reaction, so the order of toucher
// and victim matters. The candidate pairs and the contact point are shared state.
std::uint8_t sideIndex(const Player& p) { return p.st.slot > 11 ? 1 : 0; }

// The first of a side's candidate pair after the nearest-two pick around
// the player (keepers included).
Player* nearestOfSide(Player& p, std::uint8_t side)
{
    plAiPickNearestTwoOfSide(&p, side, 1);
    const std::uint8_t* pair = gameAiCandidatePair(side);
    // The pair belongs to shared selection state, so it is read straight after the pick that fills
    // it.
    return pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
}

bool networkMatch()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->network != 0;
}

// This machine drives the slot (always in a local match).
bool ownsSlot(std::uint8_t slot)
{
    if (!networkMatch())
        return true;
    // The range test must come first because it guards the table index. In a network match a slot
    // out of range counts as not owned.
    return slot < kGameSlots && plShared().syncOwner[slot] != 0;
}

bool contactsAllowed()
{
    Manager* m = Manager::current();
    return m != nullptr && m->areFoulsOn();
}

// A negative chance becomes 0 before the cast; -5 would otherwise turn into 65531.
std::int32_t percentRoll(std::int32_t p) { return gameRandomPercent(static_cast<std::uint16_t>(p < 0 ? 0 : p)) ? 1 : 0; }

// The side of a against b: 1 when (a - b) as u16 is at most 0x8000.
std::int32_t sideOfAngle(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a - b) <= 0x8000 ? 1 : 0; }

std::uint16_t angleFrom(const Player& from, const Player& to) { return from.angleToPoint(to.st.pos[0], to.st.pos[2]); }

std::int64_t wholeDistSq(const Player& a, const Player& b)
{
    // Each difference is cut to whole units before squaring, and 64 bits keep the sum from
    // overflowing.
    const auto dx = static_cast<std::int64_t>(a.st.pos[0] - b.st.pos[0]);
    const auto dz = static_cast<std::int64_t>(a.st.pos[2] - b.st.pos[2]);
    return dx * dx + dz * dz;
}

// The whole distance (truncated) from a player to the contact point.
std::int32_t distToContactPoint(const Player& p)
{
    const float* cp = plcContactPoint();
    const float dx = p.st.pos[0] - cp[0], dz = p.st.pos[2] - cp[2];
    return plcTrunc(std::sqrt(dx * dx + dz * dz));
}

}  // namespace

// Builds the record locally and then constructs a copy in the caller's storage, which must be
// large enough and aligned for plContactRecord. A null toucher gives a record with default values.
void Player::fillContactRecord(void* record, Player* toucher)
{
    if (record == nullptr)
        return;
    plContactRecord r;
    if (toucher != nullptr) {
        r.slot = toucher->st.slot;
        r.motionId = plMotionId(toucher->anime);
        r.action = toucher->st.action;
        r.x = toucher->st.pos[0];
        r.z = toucher->st.pos[2];
        if (toucher->anime != nullptr) {
            float bone[4] = {};
            toucher->anime->bonePointPos(16, bone);
            r.height = bone[1];
            r.contactType = plContactTypeOf(plMotionContactKind(toucher->anime));
        }
    }
    new (record) plContactRecord(r);
}

// Handles a team-mate first and then goes on to the opponent, so one call can resolve both. It
// relies on the shared contact point being current for this player.
void Player::resolveContacts()
{
    // 1.
    if (st.speed < 1024 || st.slot < 1 || st.slot > 22)
        return;
    const std::uint8_t own = sideIndex(*this);
    // 2. A team-mate in the way.
    Player* M = nearestOfSide(*this, own);
    // The player must be moving towards the team-mate as well as roughly facing him, and the
    // team-mate must be within 128 units (half a metre) of the contact point.
    if (M != nullptr && M != this && plAngleDiff8(st.angleTo[M->st.slot], st.facing) < 96 && !M->isLocked() &&
        plAngleDiff8(st.angleTo[M->st.slot], st.moveDir) < 64 && distToContactPoint(*M) < 128)
        resolveContact(this, M, 2);
    // 3. An opponent in the way.
    Player* O = nearestOfSide(*this, own ^ 1);
    if (O == nullptr || plAngleDiff8(st.angleTo[O->st.slot], st.facing) >= 96)
        return;
    if (O->isLocked() || plAngleDiff8(st.angleTo[O->st.slot], st.moveDir) >= 64 || distToContactPoint(*O) >= 128)
        return;
    if (O->st.speed > 4352) {
        // Running into a fast opponent: the player himself bounces off.
        const std::int32_t m = plMotionId(anime);
        // In these motions he runs on without bouncing off.
        if (m == 48 || m == 354 || m == 764 || m == 765 || m == 766 || m == 787)
            return;
        // The roles are reversed here: the opponent is the toucher, so his slot decides which
        // machine acts.
        if (!ownsSlot(O->st.slot))
            return;
        bumpReaction(O, this, 2);
        postSyncEvent(65);
        return;
    }
    resolveContact(this, O, 0);
}

// Makes the victim react to the toucher and, between opponents, may post the contact event. It
// does nothing on a machine that does not own the toucher's slot.
void Player::resolveContact(Player* toucher, Player* victim, std::int32_t mode)
{
    if (toucher == nullptr || victim == nullptr || toucher == victim)
        return;
    if (toucher->st.slot < 1 || toucher->st.slot > 22 || victim->st.slot < 1 || victim->st.slot > 22)
        return;
    // 1.
    if (!ownsSlot(toucher->st.slot))
        return;
    if (toucher->anime == nullptr || toucher->anime->player == nullptr || victim->anime == nullptr)
        return;
    // Actions 16, 18 and 20 and a locked victim are left alone, so a new contact does not restart
    // his reaction.
    if (victim->isLocked() || victim->st.action == 16 || victim->st.action == 18 || victim->st.action == 20)
        return;
    // 2.
    plContactRecordSpace space;
    // The snapshot is taken before the reaction, so the choice of motion sees the toucher as he
    // was at the contact.
    fillContactRecord(space.bytes, toucher);
    reactToBody(victim, space.bytes);
    victim->postSyncEvent(65);
    victim->st.contactState = 3;
    // 3. The referee hears of contacts on a player in play for the ball.
    if (mode == 2 || toucher->st.side == victim->st.side)
        return;
    const MatchState* s = gameMatch();
    const Ball* b = plcBall();
    // Three ways to count as in play: he has the ball, he heads the toucher log with one of the
    // listed touch kinds, or he is his side's ball player. A touch of another kind still leaves
    // the last way open.
    bool inPlay = plcIsPossessor(*victim);
    if (!inPlay && s != nullptr && b != nullptr && s->gameToucherLog[0] == victim->st.slot) {
        switch (b->touchKind) {
        case 0: case 1: case 2: case 3: case 5: case 8: case 10: inPlay = true; break;
        default: break;
        }
    }
    if (!inPlay && gameSideBallPlayer(sideIndex(*victim), 0) == victim->st.slot)
        inPlay = true;
    if (inPlay)
        gamePostContactEvent(toucher, victim);
}

void Player::reactToBody(Player* victim, void* record)
{
    if (victim == nullptr || victim->anime == nullptr)
        return;
    // 0x7FFF means no fall was chosen, and the victim gets a push motion instead. Fall motion and
    // side are both chosen before either reaction starts.
    const std::int32_t m = chooseFallMotion(victim, record);
    const std::int32_t side = chooseFallSide(victim, record) ? 1 : 0;
    if (m != 0x7FFF)
        startFall(m, victim, side);
    else
        victim->reactToContact(choosePushMotion(victim, record), side);
}

bool Player::reactToBallHit()
{
    const Ball* b = plcBall();
    if (b == nullptr || anime == nullptr || b->speed < 28672 || isLocked())
        return false;
    // Between 256/180 and 400/180 of the player's height above the ground
    // (1.0 m to 1.5625 m for a player of 1.80 m).
    const std::int32_t h = -heightCm();
    const float y = b->pos[1];
    if (!(y < static_cast<float>(h * 256 / 180)) || y < static_cast<float>(h * 400 / 180))
        return false;
    // Only a ball crossing the player's movement counts; one running along with it or head-on is
    // left out.
    const std::int32_t off = plAngleDiff8(b->dir, st.moveDir);
    if (off < 40 || off > 111)
        return false;
    anime->setMotionAt(1075, 8.0f);
    anime->setBlend(8, 2);
    anime->f.mirror = static_cast<std::uint8_t>(sideOfAngle(st.ballAngle, st.moveDir));
    anime->f.frameStep *= 1.2f;
    st.motionSpeed = st.speed;
    setAction(16, 3);
    return true;
}

// Treats the nearest opponent as the toucher and this player as the victim. It returns 1 once a
// contact was handed to resolveContact, even if that refuses it.
std::int32_t Player::bumpNearestOpponent()
{
    if (!gameIsPlayOn() || !contactsAllowed() || !(std::fabs(st.pos[0]) < 13465.0f) || std::fabs(st.pos[2]) > 8473.0f)
        return 0;
    Player* O = nearestOfSide(*this, sideIndex(*this) ^ 1);
    if (O == nullptr)
        return 0;
    // 1. A jostled ball player loses his balance now and then.
    if (st.jostleTime != 0 && gameMatchRandom(4) == 0 && st.speed >= 3072 &&
        (percentRoll(ability2(4) - 20) == 0 || gameMatchRandom(20) == 0)) {
        resolveContact(O, this, 0);
        return 1;
    }
    // 2. Too fast to keep clear of a close opponent.
    if (st.speed > 5888 - 12 * st.speedPenalty && wholeDistSq(*this, *O) <= 0xC400) {
        resolveContact(O, this, 0);
        return 1;
    }
    return 0;
}

// Returns 0 when the player carries on and 1 when the challenge was acted on. The order counts:
// each refusal ends the method, and the kind of reaction is chosen only after the strength roll.
std::int32_t Player::shrugOffChallenge()
{
    if (st.countD != 0 || isLocked() || !contactsAllowed() || anime == nullptr)
        return 0;
    if (!(distToNearestOpponent() < 0x9000))
        return 0;
    const std::uint8_t* pair = gameAiCandidatePair(sideIndex(*this) ^ 1);
    Player* O = pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
    if (O == nullptr || O->anime == nullptr)
        return 0;
    const std::uint16_t body = anime->getBodyAngle();
    const std::uint16_t fromO = angleFrom(*O, *this);
    // 1.
    if (st.speed < 4864 && O->st.speed < 4864)
        return 0;
    // 2.
    const std::int32_t oOff = plAngleDiff8(O->st.facing, body);
    // The more the opponent's facing differs from the body, the stricter the test. From 60 the
    // push must come along the player's facing, from 40 to 59 the opponent must be cutting across,
    // and below 40 nothing more is asked.
    if (oOff >= 60) {
        if (plAngleDiff8(fromO, st.facing) > 55)
            return 0;
    } else if (oOff >= 40) {
        if (sideOfAngle(fromO, body) == sideOfAngle(O->st.moveDir, body))
            return 0;
    }
    // 3.
    if (st.action == 24)
        return 0;
    // 4. The base chance of a stumble.
    std::int32_t c = 0;
    // With a speed penalty of 50 the limit falls from 6400 to 5800.
    if (st.speed > 6400 - 12 * st.speedPenalty && O->st.speed <= 4352 &&
        plAngleDiff8(st.angleTo[O->st.slot], st.moveDir) <= 16) {
        c = 60;
    } else if (st.speed < 5376) {
        if (wholeDistSq(*this, *O) < 30976 && plAngleDiff8(angleFrom(*this, *O), O->st.moveDir) <= 31)
            c = 100;
        else
            return 0;
    } else {
        c = plAngleDiff8(O->st.angleTo[st.slot], O->st.moveDir) <= 31 ? 60 : 100;
    }
    // 5. Strength against strength.
    if (percentRoll(c - datmanScaleAbove(O->ability(4), 50) + datmanScaleAbove(ability(4), 50)) != 0)
        return 0;
    // 6. The carrier stumbles.
    const std::int32_t m = plMotionId(anime);
    // These motions go straight into fall 1066 with the present mirroring, without passing through
    // resolveContact or posting a contact event.
    if (m == 10 || m == 449 || (m >= 926 && m <= 928)) {
        startFall(1066, this, anime->f.mirror);
        postSyncEvent(2);
        return 1;
    }
    const std::int32_t moveOff = plAngleDiff8(st.moveDir, st.facing);
    const std::int32_t runs = plAngleDiff8(O->st.moveDir, st.moveDir);
    if (runs <= 32 && moveOff >= 96 && plAngleDiff8(O->st.facing, st.facing) >= 96 && O->st.speed >= 3840 &&
        st.speed >= 1664) {
        if (ownsSlot(O->st.slot)) {
            // The earlier action is kept so that the event is posted only when this bump brings
            // him into action 20, not when he was already in it.
            const std::uint8_t before = st.action;
            bumpReaction(O, this, 0);
            postSyncEvent(65);
            if (before != 20 && st.action == 20)
                gamePostContactEvent(O, this);
        }
        // Returns 1 even when another machine owns the opponent, so the later branches do not also
        // react here.
        return 1;
    }
    if (moveOff >= 32 && moveOff <= 96 && (runs <= 32 || runs >= 96) && O->st.speed >= 4864) {
        resolveContact(O, this, 0);
        return 1;
    }
    if (st.speed <= 2048)
        return 0;
    if (plAngleDiff8(fromO, st.facing) > 31 || plAngleDiff8(O->st.facing, fromO) <= 64)
        return 0;
    // A slow player in the zone near either goal line gets one more roll to stay up, weighted by
    // the opponent's ability(3) against his own ability(2).
    if (std::fabs(st.pos[2]) < 5160.0f && std::fabs(st.pos[0]) > 9264.0f && st.speed < 3840 &&
        percentRoll(30 - datmanScaleAbove(O->ability(3), 20) + datmanScaleAbove(ability(2), 20)) != 0)
        return 0;
    const std::int32_t om = plMotionId(O->anime);
    // In motions 746 and 1067 the opponent only counts when his mirroring matches the side he
    // meets the player on.
    if ((om == 746 || om == 1067) &&
        O->anime->f.mirror != sideOfAngle(angleFrom(*this, *O), O->st.facing))
        return 0;
    resolveContact(O, this, 0);
    return 1;
}

// Within 384 units (0x24000 is 384 squared) the fall becomes a contact made by the opposing ball
// player, and the motion and mirror passed in are not used. Farther away, or without such a
// player, the requested fall starts.
void Player::fallNearBallPlayer(std::int32_t motion, std::int32_t mirror)
{
    Player* O = plcPlayerAt(gameSideBallPlayer(sideIndex(*this) ^ 1, 0));
    if (O != nullptr && wholeDistSq(*this, *O) <= 0x24000) {
        resolveContact(O, this, 0);
        return;
    }
    startFall(motion, this, mirror);
    postSyncEvent(2);
}

bool Player::isNearKeyFrame()
{
    switch (plMotionId(anime)) {
    case 28: case 31: case 32: case 53: case 54: case 55: case 56: case 57: case 58:
    case 81: case 82: case 88: case 702: case 714: case 716: {
        // True from four frames before the key frame up to the key frame itself: with a key at 20,
        // frame 16 passes and frame 21 gives -1 and fails.
        const std::int32_t ahead = plMotionKey(anime) - plMotionFrame(anime);
        return ahead >= 0 && ahead <= 4;
    }
    default:
        return false;
    }
}

}  // namespace game
