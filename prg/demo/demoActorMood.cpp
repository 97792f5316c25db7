// A player's mood for his reaction when a scene ends.
#include "prg/demo/demoActorMood.h"

#include <cmath>

#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Turns the state of the match into a mood number. demoPlayerMood gathers the facts with
// demoMoodFactsOf and passes them to demoMoodDecide, which picks a branch by mode state, restart
// and ball state and leaves the details to the helpers. Mode state 5 is tested first, then the
// restart, then the other modes, so that order decides which rule wins when several fit. Random
// numbers come only through the function passed in, so fixed draws give repeatable moods.
std::uint8_t bit(std::uint32_t (*draw)()) { return static_cast<std::uint8_t>(draw() & 1u); }

// Mode states 5 and 4 in a match that must be decided.
std::uint8_t decidedMatch(std::int32_t o, std::int32_t t, std::uint8_t T)
{
    if (o == t)
        return T <= 1 ? 2 : 1;
    // Behind, only temperament 3 gets away with 1; ahead, only temperament 0 still gets 1.
    if (o < t)
        return T == 3 ? 1 : 2;
    return T == 0 ? 1 : 0;
}

// A restart after a stoppage: the taker's mood and the others'.
std::uint8_t restartMood(const DemoMoodFacts& f, std::uint32_t (*draw)())
{
    // Only the chosen arm of each conditional runs, so the taker's mood uses up no random number.
    const std::int32_t o = f.own, t = f.other;
    const std::uint8_t T = f.temperament;
    const bool k = f.taker;
    if (f.matchType == 0) {
        if (o == t)
            return k ? (T == 0 ? 1 : 0) : 3;
        if (o > t)
            return k ? 0 : 3;
        if (T == 0)
            return k ? 2 : static_cast<std::uint8_t>(4 + bit(draw));
        if (T <= 2)
            return k ? 1 : 3;
        return k ? 0 : 3;
    }
    if (o == t) {
        if (T == 0)
            return k ? 2 : static_cast<std::uint8_t>(4 + 2 * bit(draw));
        // The others get 4 or 6 from the line above, but 4 or 5 here.
        if (T == 1)
            return k ? (f.standing ? 2 : 1) : static_cast<std::uint8_t>(4 + bit(draw));
        return k ? 1 : 3;
    }
    if (o > t) {
        if (T <= 1)
            return k ? 1 : 3;
        return k ? 0 : 3;
    }
    if (T == 3)
        return k ? 1 : 3;
    return k ? 2 : static_cast<std::uint8_t>(4 + 2 * bit(draw));
}

// The factor on the bit sets the second outcome. One goal behind with temperament 1, the mood is 1
// or 5 when matchType is 0, and 1 or 6 otherwise.
std::uint8_t timeUpMood(const DemoMoodFacts& f, std::uint32_t (*draw)())
{
    const std::int32_t o = f.own, t = f.other;
    const std::uint8_t T = f.temperament;
    if (f.matchType == 0) {
        if (o > t || T == 3)
            return 0;
        if (o == t)
            return T == 0 ? static_cast<std::uint8_t>(1 + 4 * bit(draw)) : static_cast<std::uint8_t>(5 * bit(draw));
        if (T == 0)
            return static_cast<std::uint8_t>(1 + 5 * bit(draw));
        if (T == 1)
            return static_cast<std::uint8_t>(1 + 4 * bit(draw));
        return static_cast<std::uint8_t>(5 * bit(draw));
    }
    // A level score has no case of its own from here on and is handled like a deficit: at 1-1
    // temperament 0 gives 1 or 6.
    if (o > t)
        return T == 0 ? 1 : 0;
    if (T <= 1)
        return static_cast<std::uint8_t>(1 + 5 * bit(draw));
    if (T == 2)
        return static_cast<std::uint8_t>(1 + 4 * bit(draw));
    return 0;
}

std::uint8_t goalMood(const DemoMoodFacts& f, std::uint32_t (*draw)())
{
    const bool inside = std::fabs(f.x) < 12697.0f;
    if (f.pattern == 14 && f.focus && inside)
        return 2;
    // The draw comes before the position test, so a decisive goal uses up a number even when the
    // actor stands too far out. Remainders 6 to 9 pass, four in ten.
    if (f.decisiveGoal && draw() % 10 >= 6 && inside)
        return 2;
    // A deficit of six or more is outside the range and goes on to the later tests.
    const std::int32_t behind = f.other - f.own;
    if (behind >= 3 && behind <= 5)
        return 2;
    if (f.own == f.other && f.standing)
        return 2;
    // A goal that is not decisive returns before drawing.
    if (!f.decisiveGoal || bit(draw) == 1)
        return 1;
    return 2;
}

}  // namespace

std::uint8_t demoMoodDecide(const DemoMoodFacts& f, std::uint32_t (*draw)())
{
    const std::int32_t o = f.own, t = f.other;
    // The mask keeps the temperament in 0..3. The helpers that read it get it masked, through T or
    // a copy of the facts; goalMood does not use it.
    const std::uint8_t T = f.temperament & 3;
    if (f.modeState == 5) {
        if (f.matchType != 0)
            return decidedMatch(o, t, T);
        if (o == t)
            return T == 0 ? 1 : 0;
        if (o < t)
            return T == 0 ? 2 : (T <= 2 ? 1 : 0);
        return 0;
    }
    const std::uint32_t b = f.ballState;
    // Standing before the switch, this overrides mode states 2, 3 and 4, but not 5.
    if (f.setUpType == 2 && (b == 4 || b == 7 || b == 9 || b == 13)) {
        DemoMoodFacts g = f;
        g.temperament = T;
        return restartMood(g, draw);
    }
    switch (f.modeState) {
    case 3: {
        DemoMoodFacts g = f;
        g.temperament = T;
        return timeUpMood(g, draw);
    }
    case 4:
        if (f.matchType != 0)
            return decidedMatch(o, t, T);
        if (o == t)
            return T == 0 ? 1 : 0;
        if (o > t)
            return 0;
        // Temperament 3 gives 1 here, where mode state 5 gives 0 for the same deficit.
        return T == 0 ? 2 : 1;
    case 2: return goalMood(f, draw);
    default: return 1;
    }
}

DemoMoodFacts demoMoodFactsOf(const DemoPlayer* actor)
{
    DemoMoodFacts f;
    demoManager* m = demoManager::instance();
    // The default facts lead demoMoodDecide to its last case, mood 1.
    if (actor == nullptr || m == nullptr)
        return f;
    const MatchState& s = m->state;
    // The match status's first two bytes: the kind of match and the
    // special mode's state.
    f.matchType = s.status.byte(0);
    f.modeState = s.status.byte(1);
    // Any side other than 0 or 1 is read as 0, so that side and side ^ 1 both stay valid indices
    // into teams.
    const std::uint8_t side = actor->st.side <= 1 ? actor->st.side : 0;
    const TeamManager* own = m->teams[side];
    const TeamManager* other = m->teams[side ^ 1];
    f.own = own != nullptr ? own->scoreWord : 0;
    f.other = other != nullptr ? other->scoreWord : 0;
    // Bits 11-12 of the team entry's status word.
    f.temperament =
        actor->data != nullptr ? static_cast<std::uint8_t>((actor->data->word(SquadEntry::kAvailable) >> 11) & 3u) : 0;
    f.taker = actor->st.playerId == gameRestartTaker(0);
    f.setUpType = s.restartType;
    f.ballState = m->ball != nullptr ? m->ball->touchKind : 0;
    f.pattern = demoCelebrationPattern();
    f.focus = demoFocusPlayer() == actor;
    f.x = actor->st.pos[0];
    f.decisiveGoal = demoDecisiveGoalFlag();
    f.standing = demoSideStandingTest(side);
    return f;
}

std::uint8_t demoPlayerMood(const DemoPlayer* actor)
{
    // The lambda captures nothing, which is what lets it convert to the plain function pointer.
    return demoMoodDecide(demoMoodFactsOf(actor), [] { return sysRandomNext(); });
}

}  // namespace game
