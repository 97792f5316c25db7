// Whether a player may leave what he is doing for a cut-scene: his
// readiness, the goal-side test, the ball-watch test, and the restart
// code's class of a player that a scene takes over.
#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"
#include "prg/demo/demoScenes.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

std::int32_t motionOf(const game::Player* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }

bool atFrame(const game::Player* p, float f) { return p->anime != nullptr && p->anime->isAtFrame(f); }

float frameOf(const game::Player* p) { return p->anime != nullptr ? p->anime->currentFrame() : 0.0f; }

// Types 0 to 31 sit in the first mask word and 32 to 63 in the second, so type 40 is bit 8 of
// mask[1]. Larger types answer false before the mask is indexed.
bool incidentSet(const demoManager* m, std::uint32_t type)
{
    return type < 64 && (m->state.events.mask[type / 32] & (1u << (type % 32))) != 0;
}

// Key 1 of the animator (30 Hz); false when the motion has no second key.
bool keyOne(game::Player* p, std::int32_t* v)
{
    std::int32_t keys = 0;
    *v = 0;
    return game::demoAnimatorKeyOne(static_cast<game::DemoPlayer*>(p), &keys, v) && keys > 1;
}

// The limit is exclusive: 17 accepts a difference of up to 16 units, 16 only up to 15.
bool facingAgrees(const game::Player* p, std::uint16_t within)
{
    return plAngleDiff(p->st.facing, p->st.moveDir) < within;
}

}  // namespace

bool demoJustPastKeyFrame(game::Player* p)
{
    if (p == nullptr || p->anime == nullptr)
        return false;
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(p->anime->f.motionId));
    std::int32_t v = 0;
    if (m == nullptr || m->classByte() != 24 || !keyOne(p, &v))
        return false;
    // Key values count at 30 Hz and motion frames at twice that, hence the doubling. With v = 20
    // and a frameStep of 1, frames above 40 and below 44 pass, while 40 itself does not. A
    // frameStep of 0 leaves no window at all.
    const float f = frameOf(p);
    return static_cast<float>(2 * v) < f && f < static_cast<float>(2 * v) + 4.0f * p->anime->f.frameStep;
}

// The tests run in order and the first that decides ends the search, so moving one changes the
// answers. Asking can also alter the player: some accepted cases zero his speed or set his moveDir
// to his facing.
bool demoManager::sceneWantsPlayer(game::Player* p)
{
    if (p == nullptr || demoSceneBlockFlag())
        return false;
    // 2. The referee's body.
    if (p->st.slot == 0)
        return p->st.action != 225 && (p->st.speed == 0 || p->st.facing == p->st.moveDir);
    // 3. The player a cursor block holds stays.
    if (demoCursorBlockPlayer() == p)
        return false;
    const std::int32_t motion = motionOf(p);
    if ((motion == 0 || motion == 274 || motion == 447 || motion == 899) && p->st.speed > 0)
        return false;
    // A goal-scene case that does not return is not a refusal; it falls through to the turning
    // test and the general switch. Action 0 at speed 5, for example, breaks out here and is
    // refused only by the last default.
    if (currentKind == 0) {
        // Motion 447 with speed left was already refused above, so clearing the speed matters for
        // 1461.
        if (motion == 1461 || motion == 447) {
            p->st.speed = 0;
            return true;
        }
        if (!incidentSet(this, 1)) {
            if (p == game::demoFocusPlayer()) {
                if (motion == 860 && atFrame(p, 7.0f) && demoCelebrationPattern() != 4)
                    return true;
                // This answer is final: any frame but 32 refuses the player, whereas 860 away from
                // frame 7 goes on to the later tests.
                if (motion == 745)
                    return atFrame(p, 32.0f);
                if (motion >= 820 && motion <= 823 && frameOf(p) < 7.0f)
                    return true;
                if (motion == 1051)
                    return true;
                if (p->st.action == 4 || (p->st.action == 54 && p->st.subState == 2)) {
                    std::int32_t v = 0;
                    keyOne(p, &v);
                    // With v = 15 he is released only after frame 30. A v of 0 refuses him, since
                    // there is no key to wait for.
                    return v != 0 && frameOf(p) > static_cast<float>(2 * v);
                }
            } else if (p->st.side == localPeer && motion == 860 && atFrame(p, 7.0f)) {
                return true;
            }
        }
        switch (p->st.action) {
        case 0:
            if (p->st.speed == 0)
                return true;
            break;
        case 24:
            if (motion == 860)
                return false;
            return facingAgrees(p, 17);
        case 7:
        case 22:
            return facingAgrees(p, 17);
        case 130:
            // He must stand still and be clear of the short window after his key frame.
            return facingAgrees(p, 17) && !demoJustPastKeyFrame(p) && p->st.speed == 0;
        default:
            break;
        }
    } else if (currentKind == 15 && (motion == 1461 || motion == 447)) {
        p->st.speed = 0;
        return true;
    }
    // 7. Turning players wait, but for the one the referee names.
    if (!facingAgrees(p, 16) && p->st.action != 13 && p->st.playerId != game::demoRefereeIncidentId(0))
        return false;
    const game::MatchState& s = state;
    const std::uint8_t restartKind = s.restartKind;
    const std::uint8_t specialState = s.status.byte(1);
    switch (p->st.action) {
    case 7:
    case 50:
    case 253:
        return true;
    case 13:
        return phase == 3 && s.specialMode != 0 && specialState == 4;
    case 17: {
        if (phase == 5)
            return false;
        if (s.specialMode != 0 && specialState == 4 && p->anime != nullptr) {
            const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(motion));
            const std::uint16_t next = m != nullptr ? m->nextMotion() : 0;
            // Only the last two frames count: a 50-frame motion qualifies from frame 48, and then
            // only if no motion other than 447 follows it.
            if (frameOf(p) >= static_cast<float>(anmArcEntryFrames(static_cast<std::uint32_t>(motion)) - 2) &&
                (next == 0 || next == 447)) {
                p->st.moveDir = p->st.facing;
                return true;
            }
        }
        // The goal-kick taker may leave these two motions at any frame; the motions below qualify
        // only before frame 7.
        if (restartKind == 6 && p->st.playerId == gameRestartTaker(0) && (motion == 820 || motion == 1051))
            return true;
        return (motion == 822 || motion == 827) && frameOf(p) < 7.0f;
    }
    case 24:
        // Motion 1058 passes even while he moves. In kind 0 action 24 has already been decided
        // above.
        return motion != 860 && (motion == 1058 || p->st.speed == 0);
    case 71:
        // Refused only when all three hold: phase 5, a kind other than 15, and restart kind 5.
        return phase != 5 || currentKind == 15 || restartKind != 5;
    default:
        return false;
    }
}

bool demoManager::sceneAlsoWantsPlayer(game::Player* p)
{
    if (p == nullptr || demoRefereeStateByte() == 4 || demoSceneBlockFlag() || p->st.role != 0)
        return false;
    // The ball's state word (its touch state), not its flight state, which
    // never reaches 7, 9 or 11.
    const std::int32_t ballState = ball != nullptr ? ball->touchKind : 0;
    if (ballState != 4 && ballState != 7 && ballState != 9 && ballState != 11)
        return false;
    if (state.restartKind == 5 || p->anime == nullptr)
        return false;
    // The mirror must fit his quarter of the pitch.
    const float x = p->st.pos[0];
    const float z = p->st.pos[2];
    const bool mirror = (x <= 0.0f && z <= 0.0f) || (x > 0.0f && z > 0.0f);
    if ((p->anime->f.mirror != 0) != mirror)
        return false;
    // The subtraction wraps to 16 bits, so the test asks on which side of his facing the point (0,
    // z) lies. Facing 100 against an angle of 200 gives 65436, which counts as false.
    const bool toward = static_cast<std::uint16_t>(p->st.facing - p->angleToPoint(0.0f, z)) < 32769;
    if (toward != mirror)
        return false;
    if (p->st.action == 131 && p->st.subState == 144)
        return false;
    const std::uint8_t situation = demoSituationByte();
    if (situation == 8 || (situation == 15 && p->st.playerId != gameRestartTaker(0)))
        return false;
    return demoJustPastKeyFrame(p);
}

// Kinds 0 and 15 answer without looking at the player. Otherwise every test below must pass, and p
// must not be null.
bool demoBallWatch(demoManager* m, game::Player* p)
{
    if (m->currentKind == 0)
        return !incidentSet(m, 10);
    if (m->currentKind == 15)
        return true;
    if (demoSceneBlockFlag())
        return false;
    if (p->st.role == 0 && !demoJustPastKeyFrame(p))
        return false;
    const game::Ball* b = m->ball;
    if (b == nullptr)
        return false;
    // 0x6000 is 24576 of the 65536 units in a turn, so path point 0 may lie up to 135 degrees to
    // either side of his facing.
    if (plAngleDiff(p->angleToPoint(b->pathX[0], b->pathZ[0]), p->st.facing) > 0x6000)
        return false;
    const float dx = b->pathX[1] - p->st.pos[0];
    const float dz = b->pathZ[1] - p->st.pos[2];
    // The limit is 8192 squared, taken against path point 1: offsets of 6000 and 5000 sum to
    // 61,000,000 and pass. The negated form also rejects a distance that is not a number.
    if (!(dx * dx + dz * dz < 67108864.0f))
        return false;
    if (p->st.role == 0)
        return true;
    // A player with a role keeps out of the goal mouth ahead of him.
    const auto* d = static_cast<const game::DemoPlayer*>(p);
    // One look-ahead (1792, as for the pitch's edge) below a run, two from
    // a run up.
    const std::int32_t lookAhead = p->st.speed < 4864 ? 1792 : 2 * 1792;
    return !game::demoActorAheadInGoal(d, lookAhead);
}

// The base class decides first and only its answers 0 and 1 can be replaced; others pass through
// unchanged. The null check has to precede demoBallWatch, which reads the player directly.
std::int32_t demoManager::classifyForScene(game::Player* player)
{
    const std::int32_t a = game::Manager::classifyForScene(player);
    if (player == nullptr)
        return a;
    // Readiness is asked only for class 0, which matters because sceneWantsPlayer can change his
    // speed or direction. The goal-side test runs only if readiness says no.
    if ((a == 1 && demoBallWatch(this, player)) || (a == 0 && (sceneWantsPlayer(player) || sceneAlsoWantsPlayer(player))))
        return demoSceneTakesOver();
    return a;
}
