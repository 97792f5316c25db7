// The jostle: a player shoulders into the nearest opponent, who goes into
// the shoulder contact (motion 916, action 12); two players already
// jostling wear each other down until the one shielding the ball (motion
// 531) wins the duel with motion 915.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Lets a player shoulder the nearest man of the other side and writes the reaction into that
// opponent. startJostle runs through a chain of refusals, collects the angle and distance ones as
// bits in a mask, and lets the player's own motion drop or add bits before any remaining bit ends
// the attempt. What follows depends on the opponent's motion: in 916 the duel is already on and
// the player's skillC is worn down, otherwise 916 is started on him or he is sent to cut across.
bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), m) != list.end();
}

std::int32_t motionOf(const Player& p) { return p.anime != nullptr ? p.anime->f.motionId : -1; }
std::int32_t frameOf(const Player& p) { return plMotionFrame(p.anime); }
std::int32_t cls(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
std::int32_t framesAt(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

// The slot row of the other side in the distance-sorted lists.
int otherRow(const Player& p) { return p.st.slot >= 12 ? 0 : 1; }

// Actions in which an opponent can be jostled only in a plain-contact motion.
bool isOpenAction(std::uint8_t a)
{
    return inList(a, {0, 1, 2, 5, 6, 7, 10, 11, 12, 14, 15, 22, 23, 24, 27, 36, 38, 42, 64, 67});
}

// For an open action the contact kind alone decides, so an opponent in action 7 with kind 5 is
// refused even if he is not busy. The busy test counts only for the other actions.
bool canBeJostled(Player& o)
{
    if (isOpenAction(o.st.action)) {
        const std::int32_t k = plMotionContactKind(o.anime);
        return inList(k, {0, 1, 2, 3, 4, 8, 13, 17, 18});
    }
    return (motionOf(o) == 1075 && frameOf(o) < 9) || !o.isBusy();
}

// The refusals: O not facing the player (1), the player not facing O (2
// and, stricter, 8), O not running at the player (4), O too far for his
// speed (16).
std::uint32_t refusalMask(const Player& p, const Player& o, std::int32_t dist)
{
    const std::uint16_t toO = p.st.angleTo[o.st.slot];
    const std::uint16_t oToP = o.st.slot < kGameSlots ? o.st.angleTo[p.st.slot] : 0;
    std::uint32_t mask = 0;
    // The limit tightens with distance: an opponent facing 40 off the player passes at 200 units
    // and is refused at 300.
    const std::int32_t oFacing = cls(o.st.facing, oToP);
    if (oFacing > 32 && (dist > 256 || oFacing > 48))
        mask |= 1;
    if (cls(p.st.facing, toO) > 72)
        mask |= 2;
    if (cls(oToP, o.st.moveDir) >= (dist >= 256 ? 24 : 32))
        mask |= 4;
    // Bits 2 and 8 measure the same angle at two limits. At 60 only bit 8 is set, so a motion that
    // drops bit 8 widens the allowed angle from 48 to 72.
    if (cls(p.st.facing, toO) > 48)
        mask |= 8;
    if (dist > o.st.speed / 32 + 320)
        mask |= 16;
    return mask;
}

}  // namespace

void Player::startJostle()
{
    Manager* mg = Manager::current();
    MatchState* ms = gameMatch();
    if (mg == nullptr || ms == nullptr || anime == nullptr || st.slot < 1 || st.slot > 22)
        return;
    // 1.
    const std::int32_t m = motionOf(*this);
    // Only the machine that owns this player decides, since the code below also changes the
    // opponent.
    if (!isSyncOwner() || m == 394 || ((m == 987 || m == 993) && frameOf(*this) < plMotionKey(anime)))
        return;
    // 2.
    const std::uint8_t slotO = st.nearBySide[otherRow(*this)][0];
    // The range test must come before the slot is used as an index into the angle and distance
    // tables.
    Player* o = (slotO >= 1 && slotO <= 22) ? mg->getPlayerRef(slotO) : nullptr;
    if (o == nullptr || o->anime == nullptr)
        return;
    if (ms->ballControllerId == o->st.playerId || o->st.workWordB == 5)
        return;
    // The player may be at most 64 units farther from the ball than the opponent: 300 against 250
    // passes, 320 against 250 does not. Motions 366 and 912 are exempt.
    if (!(m == 366 || m == 912 || st.ballDist <= o->st.ballDist + 64))
        return;
    if (!(motionOf(*o) == 916 || o->st.speed != 0))
        return;
    if (o->st.action == 12 && o->st.subState == 81)
        return;
    // 3.
    if (!canBeJostled(*o))
        return;
    // 4.
    const std::uint16_t toO = st.angleTo[slotO];
    const std::uint16_t oToP = o->st.angleTo[st.slot];
    const auto dist = static_cast<std::int32_t>(std::sqrt(static_cast<double>(st.distSqTo[slotO])));
    if (!(cls(st.ballAngle, st.moveDir) > 16 || o->st.speed >= 1024))
        return;
    std::uint32_t mask = refusalMask(*this, *o, dist);
    // The player's own motion decides beside the mask.
    // How far O's run is off the line to the player.
    const std::int32_t oFromP = cls(oToP, o->st.moveDir);
    if (m == 73 || m == 79) {
        if (st.ballDist < o->st.ballDist && cls(o->st.facing, o->st.ballAngle) < 32)
            mask &= 1u | 4u;
    } else if (m == 25) {
        if (o->st.speed > 4352 && dist < 224)
            mask = 0;
    } else if (m == 54 || m == 55 || (m >= 502 && m <= 505)) {
        // refusalMask never sets bit 32; it is an extra refusal added here for an opponent whose
        // run misses the player.
        if (oFromP > 48)
            mask |= 32;
    } else if (m == 366 || m == 912) {
        if (oFromP <= 32)
            mask = 0;
        else
            mask |= 32;
    } else if (m == 932 || m == 934 || m == 938) {
        mask &= 1u | 4u | 16u;
    } else if (m == 1187) {
        if (cls(st.facing, toO) <= 88)
            mask &= 1u | 2u | 4u | 16u;
    }
    if (mask != 0)
        return;
    // 5.
    const std::int32_t om = motionOf(*o);
    if (om == 368)
        return;
    const std::int32_t strength = datmanScaleAbove(ability(4), 50);
    const std::int32_t strengthO = datmanScaleAbove(o->ability(4), 50);
    if (om == 916) {
        if (strength > strengthO + 20 || frameOf(*o) <= 9)
            return;
        // The lower bound of 1 keeps the modulo below from dividing by zero when the scaled count
        // comes out as 0.
        const std::int32_t step = std::max(framesAt(2), 1);
        if (plShared().frameCounter % step == 0) {
            // The weaker side tires faster: strength 30 against 40 takes at least 6 from his own
            // skillC, 40 against 43 takes 4, and 50 against 40 takes 2, each before the random
            // extra.
            std::int32_t down = 6;
            if (std::abs(strength - strengthO) < 6)
                down = 4;
            else if (strength > strengthO)
                down = 2;
            down += gameRandomBelow(down);
            // Clamping comes before the byte cast; 3 minus 5 would otherwise wrap to 254 and
            // refill the counter.
            st.skillC = static_cast<std::uint8_t>(std::max<std::int32_t>(st.skillC - down, 0));
        }
        if (st.skillC == 0 && m == 531) {
            // The roll only changes the result passed to resolveContact; motion 915 starts either
            // way, and skillC is refilled from strength.
            const bool win = gameRandomPercent(static_cast<std::uint16_t>(datmanScaleAbove(ability(3), 20)));
            resolveContact(o, this, win ? 2 : 0);
            st.skillA = static_cast<std::uint8_t>(datmanScaleAbove(ability(2), 20));
            st.skillC = static_cast<std::uint8_t>(strength);
            anime->startMotionAt(915, 0.0f, anime->f.mirror != 0, 6.0f, 2);
            // The step is reset only on entering action 12, so this has to look at the old action
            // before it is overwritten.
            if (o->st.action != 12)
                o->st.actionStep = 0;
            o->st.action = 12;
            o->st.subState = 11;
            postSyncEvent(65);
        }
        return;
    }
    if (o->isLocked() && !(om == 1075 && frameOf(*o) < 9))
        return;
    const std::int32_t facingLimit = dist <= 256 ? 48 : 32;
    if (oFromP > facingLimit)
        return;
    if (!(dist < 256 || (o->st.speed >= 3072 && oFromP <= 16)))
        return;
    // This comes before the 224-unit contact limit, so a fast opponent can be made to cut across
    // from farther off than a shoulder contact needs.
    if (o->st.speed > 6400) {
        o->startCutAcross(this, 1);
        return;
    }
    if (st.distSqTo[slotO] >= 50176.0f)
        return;
    o->anime->startMotionAt(916, 4.0f, o->anime->f.mirror != 0, 6.0f, 2);
    o->st.turnRate = 0;
    o->st.contactState = 3;
    o->st.workByteB = 0;
    o->st.actionWork[1] = 1;
    o->st.actionWork[3] = 0;
    o->st.actionWork[6] = st.slot;
    o->st.wantDir = st.moveDir;
    o->st.gaitState = 0;
    o->st.waitTimer = static_cast<std::uint8_t>(framesAt(16));
    o->st.workByteD = static_cast<std::uint8_t>(framesAt(8));
    o->st.motionSpeed = o->st.speed;
    // Called while the opponent's old action and sub-state are still in place; the lines after it
    // replace them.
    o->saveBallAction();
    if (o->st.action != 12)
        o->st.actionStep = 0;
    o->st.action = 12;
    o->st.subState = 80;
    postSyncEvent(65);
}

}  // namespace game
