// The kick scene's set-ups that the shoot-out makes at its steps: the two
// teams' line on the halfway line, the kicker behind the ball and the
// goalkeeper on his line for the scene before a kick, the motion sets of
// the kick, and the goalkeeper's reaction after it.
#include <cmath>

#include "prg/demo/demoGestures.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoShootoutKick.h"
#include "prg/demo/demoShootoutState.h"
#include "prg/demo/demoShootoutWait.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

#include "zq/zqUnbuilt.h"

namespace {

using game::DemoPlayer;
using game::ShootoutState;

std::uint8_t outcome() { return demoShootoutByte(ShootoutState::kResult); }

// Without a match this reads 0, which holds demoShootoutReturn at its frame test, so no later
// reaction starts there.
std::uint32_t phaseFrames()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->phaseFrames : 0;
}

// The side is checked before it indexes the goals, so a missing match or a side other than 0 and 1
// counts as no goals.
std::int16_t goalsOf(int side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && side >= 0 && side <= 1 ? s->result.shootOutGoals[side] : 0;
}

// Side 1's goals go first; demoShootoutKickerFlag keeps the same order for its own call.
bool decided() { return gameShootoutIsDecided(goalsOf(1), goalsOf(0)); }

std::uint8_t step()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr ? m->subPhase : 0;
}

// A player without data counts as absent, so the line-up leaves him where he is.
bool present(const game::Player* p)
{
    return p->data != nullptr && p->data->byte(game::SquadEntry::kAvailable) == 0;
}

bool sentOff(const game::Player* p) { return p->data != nullptr && p->data->byte(64) != 0; }

void playDefault(DemoPlayer* p, std::int32_t m)
{
    // The motion starts with the mirror the player already has. A caller that wants another mirror
    // must set it after this call, as demoShootoutPlaceKicker does.
    if (p->anime == nullptr)
        return;
    // Read before the new motion starts, because it depends on the motion being replaced: from
    // 2230 up the call passes 1.0 and 0 instead of 3.0 and 2.
    const bool cut = p->anime->f.motionId >= 2230;
    p->anime->startMotionAt(m, 0.0f, p->anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

// Slots run from 1 to 22 and 0 means nobody. The cast also gives null for a player of another
// type, so callers must test the result.
DemoPlayer* bySlot(std::uint8_t slot)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || slot == 0 || slot > 22)
        return nullptr;
    return dynamic_cast<DemoPlayer*>(m->getPlayerRef(slot));
}

// The three of a group: the first beside his own line place, the next two
// just behind the one before.
void groupPlace(DemoPlayer* p, std::uint32_t k, const DemoPlayer* previous)
{
    static const std::uint8_t kKinds[3] = {24, 25, 26};
    // k indexes a table of three, so it must stay in 0..2; the line-up ensures this by testing
    // grouped < 3 first.
    p->demo.sceneKind = kKinds[k];
    if (k == 0 || previous == nullptr) {
        p->st.pos[0] -= 1024.0f;
    } else if (k == 1) {
        p->st.pos[0] = previous->st.pos[0] + 16.0f;
        p->st.pos[2] = previous->st.pos[2] - 96.0f;
    } else {
        // The offsets add up from man to man. With the first at x -1524, the second stands at
        // -1508 and the third at -1488; in z they are 96 and 288 below the first.
        p->st.pos[0] = previous->st.pos[0] + 20.0f;
        p->st.pos[2] = previous->st.pos[2] - 192.0f;
    }
    if (p->anime != nullptr)
        p->anime->f.mirror = 0;
}

// The stadium's side word: the kicker of that side may take set 112.
std::int32_t stadiumSide()
{
    // Stands for the stadium manager's side word, which the stadium
    // rendering does not keep yet: side 0 until it does.
    KLV_UNBUILT();
    return 0;
}

// The slot may refuse while its old archive is still in use: the shoot-out
// asks again with the set kept in the record.
void require(std::uint32_t index)
{
    demoShootoutSetByte(demoShootoutBytes::kAskedSet, static_cast<std::uint8_t>(index));
    anmArcRequire(5, anmArcMotionSet(index));
}

}  // namespace

game::DemoPlayer* demoShootoutKickerPlayer() { return bySlot(demoShootoutByte(ShootoutState::kKicker)); }
game::DemoPlayer* demoShootoutKeeperPlayer() { return bySlot(demoShootoutByte(ShootoutState::kKeeper)); }

bool demoShootoutIsTaker(const DemoPlayer* p)
{
    // Slot 0 is refused first, since it would otherwise match a kicker or keeper byte that is
    // still 0.
    if (p == nullptr || p->st.slot == 0)
        return false;
    return p->st.slot == demoShootoutByte(ShootoutState::kKicker) || p->st.slot == demoShootoutByte(ShootoutState::kKeeper);
}

void demoShootoutLinePlace(DemoPlayer* p)
{
    // The kicker and the goalkeeper have their own placing functions, so a line place must not
    // overwrite theirs.
    if (p == nullptr || demoShootoutIsTaker(p))
        return;
    p->st.speed = 0;
    p->loopCount = 255;
    const float dir = static_cast<float>(p->st.attackDir);
    if (p->st.role == 0) {
        p->st.pos[0] = -12953.0f;
        p->st.pos[2] = -dir * 5160.0f;
        // The position is written before this, because the angle is taken from where the player
        // stands.
        p->st.facing = p->angleToPoint(-13465.0f, 0.0f);
        p->demo.sceneKind = 8;
    } else {
        // Gives x from -1791 to 0, so the line is spread over one side of x = 0.
        p->st.pos[0] = -static_cast<float>(sysRandomNext() % 1792u);
        const std::uint32_t r = sysRandomNext() & 255u;
        const float signedR = sysRandomNext() % 100u >= 50u ? -static_cast<float>(r) : static_cast<float>(r);
        // Slots 1..11 and 12..22 both map to rows 0..10, 256 apart. Slot 14 gives row 2, so 512;
        // with a signedR of -40 and an attackDir of 1, z becomes -(768 - 40 + 512) = -1240.
        const float row = static_cast<float>(((p->st.slot - 1u) % 11u) * 256u);
        p->st.pos[2] = -dir * (768.0f + signedR + row);
        p->st.facing = 32768;
        p->demo.sceneKind = sysRandomNext() % 100u >= 50u ? 8 : 36;
    }
    // All three directions are made equal so that no turn is left over from play.
    p->st.moveDir = p->st.facing;
    p->st.targetFacing = p->st.facing;
    plAiSetBehaviour(p, 55);
}

void demoShootoutLineUp()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    // Draws which of the two teams forms the group of three. In the other team each player whose
    // role is not 0 has a 30 percent chance of scene kind 28, until three have it.
    const std::uint32_t b = sysRandomNext() & 1u;
    for (std::uint32_t t = 0; t < 2; ++t) {
        game::TeamManager* team = m->teams[t];
        if (team == nullptr)
            continue;
        std::uint32_t grouped = 0;
        const DemoPlayer* previous = nullptr;
        for (std::uint32_t pos = 0; pos < kGameLineUp; ++pos) {
            DemoPlayer* p = dynamic_cast<DemoPlayer*>(game::gameTeamLineupTeamPlayerAt(team, pos));
            if (p == nullptr || demoShootoutIsTaker(p) || p->st.active == 0 || !present(p) || sentOff(p) ||
                p->st.action == 255)
                continue;
            // The order matters: the line place writes position and scene kind, the group or kind
            // 28 then overrides them, and demoShootoutSetKind comes last so that it starts the
            // final kind.
            demoShootoutLinePlace(p);
            if (p->st.role != 0 && grouped < 3) {
                if (t == b) {
                    groupPlace(p, grouped, previous);
                    // Each grouped man is placed from the one before him, so this must hold the
                    // last man placed, after his shift.
                    previous = p;
                    ++grouped;
                } else if (gameRandomPercent(30)) {
                    p->demo.sceneKind = 28;
                    ++grouped;
                }
            }
            demoShootoutSetKind(p);
        }
    }
}

void demoShootoutPlaceKicker(DemoPlayer* p)
{
    if (p == nullptr)
        return;
    game::Manager* m = game::Manager::current();
    // With no ball the kicker is placed as if it lay at the origin, at x 544 and z 0.
    float bx = 0.0f, bz = 0.0f;
    if (m != nullptr && m->ball != nullptr) {
        const float* b = m->ball->getPosition();
        bx = b[0];
        bz = b[2];
    }
    p->st.pos[0] = bx + 544.0f;
    p->st.pos[1] = 0.0f;
    p->st.pos[2] = bz;
    p->st.facing = 32768;
    p->st.moveDir = 32768;
    p->st.targetFacing = 32768;
    p->st.speed = 0;
    playDefault(p, 2309);
    // Must follow playDefault, which passes on the old mirror. The lowest bit of the ability word
    // decides the side.
    if (p->anime != nullptr && p->data != nullptr)
        p->anime->f.mirror = static_cast<std::uint8_t>(p->data->word(game::SquadEntry::kWorkingAbility) & 1u);
    gameFadeSetParam(0.5f);
    p->setAction(74, 1);
}

void demoShootoutPlaceKeeper(DemoPlayer* p)
{
    if (p == nullptr)
        return;
    p->st.pos[0] = -13305.0f;
    p->st.pos[1] = 0.0f;
    p->st.pos[2] = 0.0f;
    p->st.pos[3] = 1.0f;
    p->st.facing = 0;
    p->st.moveDir = 0;
    p->st.targetFacing = 0;
    playDefault(p, (sysRandomNext() & 1u) != 0 ? 2553 : 2552);
    p->st.speed = 0;
    // Clears the mark that demoShootoutReturn sets once the last reaction has started; left at 1,
    // it would block that reaction after this kick.
    p->demo.bytes[2] = 0;
    p->setAction(74, 2);
}

bool demoShootoutKickerFlag()
{
    // Three times in four the answer is no before anything else is looked at, so even a deciding
    // kick gets a yes in at most about a quarter of calls.
    if (sysRandomNext() % 100u < 75u)
        return false;
    const DemoPlayer* k = demoShootoutKickerPlayer();
    if (k == nullptr)
        return false;
    // Works on copies and counts this kick as a goal in advance. At 3 to 2 with a side 1 kicker,
    // the test is made on 4 to 2, while the real score stays as it is.
    std::int16_t a = goalsOf(1), b = goalsOf(0);
    if (k->st.side == 1)
        ++a;
    else
        ++b;
    if (gameShootoutIsDecided(a, b))
        return true;
    // Takes bits 8 to 10 of the word, a value of 0..7, so 6 and 7 pass.
    return k->data != nullptr && ((k->data->word(game::SquadEntry::kWorkingAbility + 32) >> 8) & 7u) >= 6u;
}

void demoShootoutPrepareKick()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    // Old motions are stopped before anyone is placed, because placing starts new ones that a
    // later stop would end. Empty slots and players without an animator are passed over.
    for (std::uint32_t n = 0; n <= 22; ++n)
        if (game::Player* p = m->getPlayerRef(n))
            if (p->anime != nullptr) {
                p->anime->stopPlayer();
                p->anime->syncPlayer();
            }
    demoShootoutPlaceKicker(demoShootoutKickerPlayer());
    demoShootoutPlaceKeeper(demoShootoutKeeperPlayer());
    demoShootoutLineUp();
}

bool demoShootoutCpuSide(const DemoPlayer* p)
{
    game::Manager* m = game::Manager::current();
    if (p == nullptr || m == nullptr)
        return false;
    const std::int32_t mode = m->controlMode();
    // In modes 0 and 3 no side counts as CPU, whatever the cursors say.
    if (mode == 0 || mode == 3)
        return false;
    if (const game::CursorManager* c = m->cursors)
        for (const gameCursor& cur : c->cursor)
            if (cur.controller <= 7 && cur.side == p->st.side)
                return false;
    return true;
}

void demoShootoutLoadKickerSet()
{
    const DemoPlayer* k = demoShootoutKickerPlayer();
    if (k == nullptr)
        return;
    if (demoShootoutCpuSide(k))
        require(115);
    else if (static_cast<std::int32_t>(k->st.side) == stadiumSide())
        require((sysRandomNext() & 1u) != 0 ? 112 : 110);
    else
        require(110);
}

void demoShootoutLoadKeeperSet()
{
    const DemoPlayer* k = demoShootoutKeeperPlayer();
    if (k == nullptr)
        return;
    // Drawn before the side is known, so one random number is used in either case. A CPU side gets
    // 113 or 114, a human side 110 or 111.
    const bool other = (sysRandomNext() & 1u) != 0;
    if (demoShootoutCpuSide(k))
        require(other ? 114 : 113);
    else
        require(other ? 111 : 110);
}

// The end set is the motion set file 180 (the set table's entry 116).
void demoShootoutLoadEndSet() { require(anmArcMotionSetIndex(180)); }

// Picks the scene kind from where the goalkeeper is and how he faces. p must not be null here, and
// demoShootoutReturn has tested it.
void demoShootoutKeeperDown(DemoPlayer* p, bool a)
{
    if (a) {
        p->st.targetFacing = p->angleToPoint(0.0f, 8729.0f);
        p->demo.sceneKind = 39;
        demoShootoutSetKind(p);
        return;
    }
    const bool mirror = p->anime != nullptr && p->anime->f.mirror != 0;
    // Slots 1 and 12 head the two elevens and are opposite cases: what slot 12 does unmirrored,
    // slot 1 does mirrored.
    const bool outward = (p->st.slot == 12 && !mirror) || (p->st.slot == 1 && mirror);
    if (std::fabs(p->st.pos[2]) > 1067.0f) {
        p->demo.sceneKind = outward ? (sysRandomNext() % 100u >= 50u ? 40 : 38) : 41;
        p->st.targetFacing = p->angleToPoint(0.0f, 0.0f);
    } else if (p->st.facing >= 14336 && p->st.facing <= 51200) {
        p->st.pos[1] = 0.0f;
        p->st.targetFacing = 0;
        p->demo.sceneKind = 42;
    } else {
        // Near the middle and already facing about the right way, he keeps his current motion and
        // no scene starts.
        return;
    }
    demoShootoutSetKind(p);
    plAiSetBehaviour(p, 55);
}

void demoShootoutKeeperTurn(DemoPlayer* p)
{
    const bool d = sysRandomNext() % 100u < 50u;
    const bool mirror = p->anime != nullptr && p->anime->f.mirror != 0;
    if ((p->st.slot == 12 && !mirror) || (p->st.slot == 1 && mirror))
        p->demo.sceneKind = d ? 45 : 46;
    else
        p->demo.sceneKind = d ? 44 : 43;
    // The target shares his own z, so he turns straight along the x axis and not towards the
    // centre spot.
    p->st.targetFacing = p->angleToPoint(0.0f, p->st.pos[2]);
    demoShootoutSetKind(p);
    plAiSetBehaviour(p, 55);
}

namespace {

// The keyed-motion test of the kick scene: just past the motion's key
// frame, on the ground.
bool keyedPassed(DemoPlayer* p)
{
    std::int32_t keys = 0, v = 0;
    if (p->anime == nullptr || !game::demoAnimatorKeyOne(p, &keys, &v) || keys <= 1)
        return false;
    const float f = p->anime->currentFrame();
    // The window opens at twice the key value and is four frame steps wide. With v = 20 and a step
    // of 1, frames 41 to 43 pass, while 40 and 44 do not. The height must be exactly 0.
    return f > 2.0f * v && f < 2.0f * v + 4.0f * p->anime->f.frameStep && p->st.pos[1] == 0.0f;
}

}  // namespace

void demoShootoutReturn()
{
    DemoPlayer* p = demoShootoutKeeperPlayer();
    if (p == nullptr || p->st.action == 54)
        return;
    const std::uint8_t s = step();
    if (p->st.action == 74) {
        // At the end scene the goalkeeper takes his last reaction once:
        // the reactions' own sub-states lie outside 8..13 and would start
        // it again at every tick.
        if (s != 12 || (p->st.subState >= 8 && p->st.subState <= 13) || p->demo.bytes[2] != 0)
            return;
        // Set before the reaction starts, so the next tick in action 74 returns at the test above.
        p->demo.bytes[2] = 1;
        if (outcome() == 1) {
            demoShootoutBackKind(p, true);
            demoShootoutSetKind(p);
            plAiSetBehaviour(p, 55);
            p->demo.bytes[1] = 3;
        } else {
            p->setAction(74, 8);
            plAiSetBehaviour(p, 55);
        }
    }
    if (phaseFrames() <= 5)
        return;
    const bool keyed = keyedPassed(p);
    if (outcome() == 1 || (demoShootoutFlag(demoShootoutBytes::kKeyedFlag) && keyed)) {
        // The final variant needs both a decided shoot-out and result 1; entering through the
        // keyed flag with another result leaves it false.
        const bool a = decided() && outcome() == 1;
        if (!keyed) {
            // A motion that may not be cut yet is left to run, and the test is made again on a
            // later tick.
            if (demoShootoutFreeForScene(p)) {
                demoShootoutBackKind(p, a);
                demoShootoutSetKind(p);
                plAiSetBehaviour(p, 55);
            }
        } else {
            demoShootoutKeeperDown(p, a);
        }
        p->demo.bytes[1] = 3;
    }
    // Past this point the result is 0, or it is still 255 after six seconds' worth of frames: at
    // 60 frames a second, from frame 361 on.
    if (outcome() != 0 && !(outcome() == 255 && phaseFrames() > 6u * game::gameFps()))
        return;
    if (decided()) {
        if (keyed || demoShootoutFreeForScene(p)) {
            p->setAction(74, 8);
            plAiSetBehaviour(p, 55);
        }
        return;
    }
    if (!keyed) {
        if (demoShootoutFreeForScene(p)) {
            p->demo.bytes[1] = 3;
            p->st.speed = 0;
            demoShootoutBackKind2(p);
            demoShootoutSetKind(p);
            plAiSetBehaviour(p, 55);
        }
        return;
    }
    // Reached with the shoot-out undecided and the motion just past its key frame, where he can
    // turn without waiting for the motion to be free.
    demoShootoutKeeperTurn(p);
}
