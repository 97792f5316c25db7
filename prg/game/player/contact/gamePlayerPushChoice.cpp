// Which push a contact gives a player who stays on his feet, and the ways
// a push is started: by a toucher's body, by the roll of a challenge, by
// the stagger against the nearest opponent. Also the referee's question
// whether a header duel fouled the other player.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerContactRecord.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Turns a contact between two players into a push motion, or hands it on to resolveContact.
// contactRoll weighs the victim's ability, his stamina and the toucher's motion, then calls either
// resolveContact or pushContact. pushContact goes through bumpReaction, which fills a contact
// record, lets choosePushMotion pick the motion and starts it with reactToContact.
// staggerNearOpponent uses the same bump when the nearest opponent is close. Angles are 16-bit
// turns, or 8-bit ones after d8, and heights are negative upward.
std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
std::int32_t rnd(std::uint32_t n) { return static_cast<std::int32_t>(gameMatchRandom(n)); }
// The unsigned difference wraps, so the test holds across zero: 100 against 65000 gives 636 and
// answers 1. Equal and exactly opposite angles answer 1 as well.
std::int32_t sideOfAngle(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
std::uint16_t angleFrom(const Player& from, const Player& to) { return from.angleToPoint(to.st.pos[0], to.st.pos[2]); }
void bone(const Player& p, std::int32_t n, float out[4])
{
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    if (p.anime != nullptr)
        p.anime->bonePointPos(n, out);
}
std::int32_t kindOf(const Player* p) { return p != nullptr ? plMotionContactKind(p->anime) : 0; }

// Without a network each slot counts as owned. With one, the slot is checked against the array
// size before the owner table is read.
bool ownsSlot(std::uint8_t slot)
{
    const Manager* m = Manager::current();
    if (m == nullptr || m->network == 0)
        return true;
    return slot < kGameSlots && plShared().syncOwner[slot] != 0;
}

std::int64_t wholeDistSq(const Player& a, const Player& b)
{
    // Differences are cut to whole units and widened to 64 bits, which keeps the squares from
    // overflowing.
    const auto dx = static_cast<std::int64_t>(a.st.pos[0] - b.st.pos[0]);
    const auto dz = static_cast<std::int64_t>(a.st.pos[2] - b.st.pos[2]);
    return dx * dx + dz * dz;
}

// The first of the opposing candidate pair around the player.
Player* nearestOpponent(Player& p)
{
    const std::uint8_t other = p.st.slot > 11 ? 0 : 1;
    // The pick refreshes the candidate pair that is read two lines below, so the order matters.
    plAiPickNearestTwoOfSide(&p, other, 1);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    return pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
}

}  // namespace

// The record may be null. Then there is no toucher, the angle difference is 0 and the contact
// counts as low and frontal, which gives 738 below speed 1664 and 386 otherwise, before the last
// overrides.
std::int32_t Player::choosePushMotion(Player* V, void* record)
{
    const plContactRecord* r = plContactRecordAt(record);
    if (V == nullptr || V->anime == nullptr)
        return 386;
    Player* T = r != nullptr ? plcPlayerAt(r->slot) : nullptr;
    const std::uint16_t c = V->anime->getBodyAngle();
    const std::uint16_t a = T != nullptr ? angleFrom(*V, *T) : c;
    const std::int32_t b = plAngleDiff(a, c);
    const std::int32_t s = V->st.speed;
    const std::int32_t f = datmanScaleAbove(V->ability(4), 50);
    const std::uint8_t type = r != nullptr ? r->contactType : 255;
    // 1.
    float v9[4], t16[4];
    bone(*V, 9, v9);
    bone(T != nullptr ? *T : *V, 16, t16);
    // Types 19 and 18 settle the question themselves. For the others the push is high when the
    // victim's bone 9 is above the toucher's bone 16, a smaller y being higher.
    const bool high = type == 19 || (type != 18 && T != nullptr && v9[1] < t16[1]);
    std::int32_t m = 386;
    const auto speedRule = [&]() {
        if (s <= 1664)
            return 832;
        static const std::int32_t kFour[4] = {365, 832, 467, 921};
        return kFour[rnd(4)];
    };
    if (!high) {
        // 2. Low push.
        bool decided = false;
        // The toucher stands within 22.5 degrees of the body's front here, and within 22.5 degrees
        // of its back in the next branch.
        if (b <= 0x1000) {
            m = s < 1664 ? 738 : 386;
            decided = true;
        } else if (b >= 0x7000) {
            // The scaled ability is the chance to escape the plain push from behind: at 70, draws
            // of 70 to 99 take it. An escape leaves the choice to the check below or to the random
            // tables.
            if (rnd(100) >= f) {
                m = s < 1664 ? 745 : 388;
                decided = true;
            } else if (s <= 1664 && kindOf(T) == 24) {
                m = 745;
                decided = true;
            }
        }
        if (!decided) {
            const std::int32_t tm = T != nullptr ? plMotionId(T->anime) : 0;
            const bool shoved = r != nullptr && r->strong != 0 &&
                                (tm == 39 || tm == 40 || tm == 41 || tm == 42 || tm == 664 || tm == 708 || tm == 940);
            static const std::int32_t kStrong[3] = {365, 467, 921};
            static const std::int32_t kPlain[3] = {467, 365, 832};
            m = shoved ? kStrong[rnd(3)] : kPlain[rnd(3)];
        }
    } else {
        // 3. High push.
        if (static_cast<float>(b) >= 30.0f * 182.04444f && static_cast<float>(b) <= 110.0f * 182.04444f && s >= 1664 &&
            gameRandomPercent(static_cast<std::uint16_t>(f))) {
            // A high push from the side, 30 to 110 degrees, at speed 1664 or more. If the ability
            // roll in the condition fails, the later branches still choose.
            m = gameRandomPercent(70) ? 743 : 571;
        } else if (b <= 0x1000 && plMotionId(V->anime) == 89) {
            m = 745;
        } else if (b >= 0x6800) {
            if (s <= 1664 && kindOf(T) == 24) {
                m = 745;
            } else if (s <= 1664 && type == 19) {
                m = 381;
            } else {
                float t0[4];
                bone(T != nullptr ? *T : *V, 0, t0);
                // Both points of the toucher are at a height of 192 or less. The line between them
                // and his move direction are then compared with the victim's body.
                if (T != nullptr && t16[1] >= -192.0f && t0[1] >= -192.0f) {
                    const std::int32_t e = d8(plAngleBetween(t16[0], t16[2], t0[0], t0[2]), c);
                    const std::int32_t g = d8(T->st.moveDir, c);
                    // In 8-bit angles 96 is 135 degrees, 16 is 22.5 and 112 is 157.5: the toucher
                    // moves against the victim's body direction, or lies nearly along it.
                    if (g >= 96 || e <= 16 || e >= 112) {
                        static const std::int32_t kLow[3] = {298, 293, 743};
                        m = kLow[gameRandomBelow(3)];
                    } else {
                        m = speedRule();
                    }
                } else {
                    m = speedRule();
                }
            }
        } else {
            m = speedRule();
        }
    }
    // 4. The victim's own motion has the last word.
    const std::int32_t vm = plMotionId(V->anime);
    const std::int32_t vf = plMotionFrame(V->anime);
    // These overrides run last and replace what was chosen above. For motion 716 the order of the
    // tests matters: frames up to 16 give 745, 17 to 32 give 746, and later frames keep the
    // choice.
    if (vm == 57)
        m = 386;
    else if (vm == 88 && m == 741)
        m = 738;
    else if (vm == 89 && type == 18 && vf >= 14 && vf <= 28)
        m = 745;
    else if (vm == 716 && vf <= 16)
        m = 745;
    else if (vm == 716 && vf <= 32)
        m = 746;
    return m;
}

void Player::bumpReaction(Player* T, Player* V, std::int32_t kind)
{
    if (T == nullptr || V == nullptr || T->anime == nullptr || V->anime == nullptr || !T->anime->isReady())
        return;
    if (V->isLocked())
        return;
    plContactRecordSpace space;
    fillContactRecord(space.bytes, T);
    // Kind 4 marks the contact as strong, after the fill so that the fill cannot overwrite it.
    // choosePushMotion reads the mark for its low pushes.
    if (kind == 4)
        plContactRecordAt(space.bytes)->strong = 1;
    V->reactToContact(choosePushMotion(V, space.bytes), chooseFallSide(V, space.bytes) ? 1 : 0);
}

void Player::pushContact(Player* V, Player* T, std::int32_t kind)
{
    if (V == nullptr || T == nullptr || !ownsSlot(T->st.slot))
        return;
    // The action is kept from before the bump because only a fresh entry into action 20 posts the
    // contact event. A player already being pushed, or one whom the bump left alone, posts none.
    const std::uint8_t before = V->st.action;
    bumpReaction(T, V, kind);
    V->postSyncEvent(65);
    if (kind != 2 && before != 20 && V->st.action == 20)
        gamePostContactEvent(T, V);
}

void Player::contactRoll(Player* V, Player* T, std::int32_t chance, std::int32_t type)
{
    if (V == nullptr || T == nullptr)
        return;
    // 1.
    std::int32_t d = V->ability2(4) - 30;
    if (d < 20)
        d = 20;
    // 2.
    if (V->staminaPercent() < 15)
        chance -= 20;
    // 3.
    switch (kindOf(T)) {
    case 18: case 24:
        break;
    case 19:
        // From the mark frame on, the chance is set to 100, which also overrides the stamina
        // deduction. With a share of at least 20 the roll then cannot fail. Before that frame a
        // victim in possession gets 60 less.
        if (plMotionFrame(T->anime) >= plMotionContactMarkFrameOf(plMotionId(T->anime)))
            chance = 100;
        else if (plcIsPossessor(*V))
            chance -= 60;
        break;
    default:
        chance += 40;
        break;
    }
    // 4. In front of the goal he attacks the referee does not always hear.
    std::int32_t k = 0;
    const Ball* b = plcBall();
    // The attack direction's sign makes the product grow toward the goal he attacks, so one limit
    // covers both ends. The value 2 set here keeps pushContact from posting its contact event.
    if (V->st.pos[0] * static_cast<float>(V->st.attackDir) > 9200.0f && std::fabs(V->st.pos[2]) <= 5224.0f) {
        if (type == 1)
            k = 2;
        else if (type == 2 && b != nullptr && b->touchKind != 0 && b->touchKind != 5)
            k = 2;
    }
    // 5.
    if (rnd(100) < d + chance)
        resolveContact(T, V, k);
    else
        pushContact(V, T, k);
}

// The mirror argument is used only when no opponent is found; otherwise the side comes from the
// contact record or from the opponent's position.
void Player::staggerNearOpponent(std::int32_t mirror)
{
    Player* O = nearestOpponent(*this);
    if (O == nullptr) {
        reactToContact(386, mirror);
        postSyncEvent(2);
        return;
    }
    // The limit is 384 squared. Within it the opponent counts as the toucher in a full bump;
    // beyond it a simple motion is chosen below.
    if (wholeDistSq(*this, *O) <= 0x24000) {
        if (!ownsSlot(st.slot))
            return;
        const std::uint8_t before = st.action;
        bumpReaction(O, this, 4);
        postSyncEvent(65);
        if (before != 20 && st.action == 20)
            gamePostContactImpactEvent(O, this);
        return;
    }
    const std::uint16_t c = anime != nullptr ? anime->getBodyAngle() : st.facing;
    const std::int32_t side = sideOfAngle(c, angleFrom(*O, *this));
    std::int32_t m = 386;
    // The random draw is made only at speed 1664 or more; slower players always get 386.
    if (st.speed >= 1664 && rnd(2) != 0)
        m = 832;
    reactToContact(m, side);
    postSyncEvent(2);
    gamePostContactImpactEvent(O, this);
}

// Answers true when the header's contact point comes close to the opponent but stays well away
// from the ball.
bool Player::isAerialFoulContact(Player* O)
{
    if (O == nullptr || anime == nullptr)
        return false;
    // 1. Never in front of his own goal.
    if (st.pos[0] * static_cast<float>(st.attackDir) <= -8976.0f && std::fabs(st.pos[2]) <= 4904.0f)
        return false;
    // 2.
    const std::int32_t m = plMotionId(anime);
    if (m != 366 && m != 912)
        return false;
    // 3.
    motionContactPoint(m, plcTrunc(anime->currentFrame() + 0.4f), st.facing, anime->f.mirror);
    // The contact point is read right after motionContactPoint has been called for the current
    // frame; adding the velocity once moves it one step ahead.
    const float* cp = plcContactPoint();
    const float px = cp[0] + st.vel[0], pz = cp[2] + st.vel[2];
    // 4.
    if (O->distSqToPoint(px, pz) > 0x4000)
        return false;
    const plBallPathPoint q0 = plBallPathAt(0);
    const auto dx = static_cast<std::int64_t>(q0.x - px), dz = static_cast<std::int64_t>(q0.z - pz);
    // The opponent must be within 128 units of the point and the ball at least 256 away. A ball
    // 300 off gives 90000 against 65536 and answers true; at 200 it gives 40000 and answers false.
    return dx * dx + dz * dz >= 0x10000;
}

}  // namespace game
