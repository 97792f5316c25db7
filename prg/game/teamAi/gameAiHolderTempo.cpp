// The tempo of a computer side's possession: how its ball holder means to
// use the ball (codes 1 to 15), chosen afresh only when the side's tempo
// timer has run out, and the chances of the special codes 10 to 15.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"

using namespace aitask;

namespace {

// The match draw: 0..n-1, for a negative n -(|n|-1)..0 (a chance worked
// out from abilities can fall below 0); 0 without a draw while the match's
// random switch is off or for n = 0.
std::int32_t draw(std::int32_t n)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || m->randomSwitch == nullptr || n == 0)
        return 0;
    return gameRandomBelow(n);
}

// The score reads 0 when the manager or the team is missing, so with neither team present a
// comparison of the two sides comes out level.
std::int32_t goalsOf(std::uint8_t side)
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && side < 2 && m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0;
}

bool defends(std::uint8_t side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->gameSideLostBall[side] != 0;
}

// The scaled count is cut to eight bits; 192 is the largest count asked for here.
std::uint8_t frames(std::uint32_t n) { return static_cast<std::uint8_t>(gameScaleFrames(n)); }

// Over the side's eleven active players.
template <class F>
std::int32_t sumSide(std::uint8_t side, F f)
{
    std::int32_t n = 0;
    // Inactive players and empty slots add nothing, so a side a man short has a smaller sum.
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11u; ++slot)
        if (const game::Player* q = playerAt(slot); q != nullptr && q->isActive())
            n += f(q);
    return n;
}

std::int32_t setPiece(const game::Player* p, std::uint8_t code) { return gameCheckSetPieceRole(p, code); }

}  // namespace

// A percentage from 0 to 100, which the caller compares with draw(100). While the random switch is
// off that draw is 0, so a chance of 1 or more succeeds. Unknown codes give 0.
std::uint8_t gameAiTempoChance(game::Player* p, std::uint8_t code)
{
    if (p == nullptr)
        return 0;
    const std::uint8_t side = sideOf(p);
    std::int32_t c = 0;
    switch (code) {
    case 10:
        c = gameAiTacticSliderE(side) / 2 +
            sumSide(side, [](const game::Player* q) { return setPiece(q, 4) + (topBit(q, 24) ? 5 : 0); });
        break;
    case 11: {
        const std::int32_t s25 = scaled(p, 25, 40);
        // Below 50 the lack counts half: 44 adds 3, while 50 or more adds nothing.
        c = (s25 < 50 ? (50 - s25) / 2 : 0) +
            sumSide(side, [](const game::Player* q) { return setPiece(q, 4) + (topBit(q, 24) ? 10 : 0); });
        break;
    }
    case 12: {
        // What each active player has above 90 is summed: 95 and 92 give 5 + 2 = 7, and a 90 gives
        // nothing.
        c = sumSide(side, [](const game::Player* q) {
            const std::int32_t v = scaled(q, 6, 40);
            return v > 90 ? v - 90 : 0;
        });
        if (topBit(p, 21))
            c += 10;
        if (const std::int32_t s12 = scaled(p, 12, 30); s12 > 59)
            c += (s12 - 60) / 4;
        c += setPiece(p, 0);
        // This stands after all the additions, so it halves the whole chance within 2048 of
        // frontX, not just the player's own share.
        if (std::fabs(p->st.pos[0] - gameAiShapeOf(side).frontX) <= 2048.0f)
            c /= 2;
        break;
    }
    case 13: {
        c = (100 - gameAiTacticSliderB(side)) / 2 + sumSide(side, [](const game::Player* q) { return setPiece(q, 2); });
        if (const std::int32_t s10 = scaled(p, 10, 40); s10 > 59)
            c += (s10 - 60) / 4;
        break;
    }
    case 15:
        c = gameAiTacticSliderA(side) / 2 +
            sumSide(side, [](const game::Player* q) { return setPiece(q, 4) + (topBit(q, 24) ? 5 : 0); }) +
            setPiece(p, 13) + setPiece(p, 1);
        break;
    default:
        return 0;
    }
    // The clamp comes before the cast, as a negative sum would otherwise wrap to a large byte.
    return static_cast<std::uint8_t>(c < 0 ? 0 : c > 100 ? 100 : c);
}

// Returns the code without storing it. attackSituation is read as the code in force and handed
// back wherever nothing new is chosen; 0 means that the player or a team record is missing.
std::uint8_t gameAiChooseHolderTempo(game::Player* p)
{
    if (p == nullptr)
        return 0;
    const std::uint8_t side = sideOf(p);
    gameAiTeam* t = gameAiTeamOf(side);
    const gameAiTeam* o = gameAiTeamOf(side ^ 1);
    if (t == nullptr || o == nullptr)
        return 0;
    // The tempo lock has no place of its own in the record: it takes the
    // first of the record's unnamed bytes. Nothing reads it yet.
    std::uint8_t& lock = t->workBytes134[0];
    const std::int32_t s10 = scaled(p, 10, 40);
    if (t->goalPathOpen != 0 && !defends(side))
        lock = 1;

    // The tempo stands while its timer runs; the timer runs faster while the
    // play is quick.
    if (t->carrierFlag != 0) {
        // The timer normally loses 1 each gameAiStepFrames(4) frames; any of the three other
        // conditions takes 1 off at every call. The test for 0 guards the modulo.
        const std::uint32_t step = gameAiStepFrames(4);
        if ((step != 0 && gameAiTeamFrameCounter() % step == 0) || t->spaceAhead != 0 || t->goalPathOpen != 0 ||
            o->pressingCountdown != 0)
            --t->carrierFlag;
        return t->attackSituation;
    }
    // The timer restarts before any choice, so even a path below that returns the old code holds
    // it for another full period.
    t->carrierFlag = frames(128);
    if (t->goalPathOpen == 0) {
        const std::int32_t s25 = scaled(p, 25, 40);
        const game::Player* rival = gameAiPlayerOfSlot(ballPlayer(side ^ 1, 0));
        const std::int32_t so3 = rival != nullptr ? scaled(rival, 3, 20) : 0;
        if (t->ballPlayerFacesBack != 0) {
            lock = 0;
        } else {
            switch (t->attackSituation) {
            case 3:
                if (draw((s10 - so3 + 30) * 10 - 3 * s25) == 0 || roleClass(p) == 5)
                    lock = 1;
                break;
            case 13:
                if (plAiBallInAttackHalf(p) && draw((s10 - so3 + 40) * 10 - 3 * s25) == 0 && p->st.role >= 10)
                    lock = 1;
                break;
            default:
                lock = 0;
                break;
            }
            if (gameAiBallInAttackZone(p) && goalsOf(side) < goalsOf(side ^ 1) && gameMatchTypeByte() != 0 && s10 >= 50 &&
                draw(3 * (100 - s25)) == 0 && p->st.role >= 10)
                lock = 1;
        }
    }

    const float d = dirOf(p);
    // Longer possessions may take the codes 7 to 15; a shorter one falls through to the split
    // between 1 and 6 further down.
    if (t->possessionTicks >= frames(60)) {
        if (!plAiBallInAttackHalf(p))
            return t->attackSituation;
        t->carrierFlag = frames(192);
        // Drawn out of 150, the slider counts for two thirds of its value: 75 succeeds half the
        // time.
        if (!plAiBallInAttackMid(p) && o->pressingCountdown == 0 && draw(150) < gameAiTacticSliderE(side))
            return 7;
        if (draw(100) < gameAiTempoChance(p, 13))
            return 13;
        if (std::fabs(p->st.pos[2]) > 5160.0f && draw(100) < gameAiTacticSliderD(side))
            return 8;
        const std::uint8_t type = gameMatchTypeByte();
        // Multiplying both sides by the direction of play keeps "behind midX" the same for either
        // side: 9 up to that line, 14 beyond it.
        if (((type == 1 && gameMatchOptionValue() > 30) || type > 1) && goalsOf(side) > goalsOf(side ^ 1))
            return p->st.pos[0] * d <= gameAiShapeOf(side).midX * d ? 9 : 14;
        // Each code has its own draw and the first success wins, so order matters. With 12 at 20
        // and 11 at 50, code 11 comes out in 40 of 100 cases.
        for (std::uint8_t code : {12, 11, 15, 10})
            if (draw(100) < gameAiTempoChance(p, code))
                return code;
        return t->attackSituation;
    }

    // Early in a possession a code from 1 to 6 stands; a fresh one is drawn only when another code
    // was in force.
    if (t->attackSituation >= 1 && t->attackSituation <= 6)
        return t->attackSituation;
    // b is the percentage for the group 1 to 3 against 4 to 6. A base of 50 outside the own half
    // with comLevel 5 gives 50 + 10 + 30 = 90.
    std::int32_t b = gameAiStepRate(gameAiForwardRunRate(side), gameAiForwardRunStep(side));
    if (!plAiBallInOwnHalf(p))
        b += 10;
    if (t->comLevel > 4)
        b += 30;
    if (t->matchStateLevel != 0)
        b += 30;
    if (strategyLevel(side) == 0)
        b -= 30;
    b = b < 0 ? 0 : b > 100 ? 100 : b;
    // Near lineX the middle of the pitch raises both sliders: z = 0 adds 32, 1024 adds 16. Wider
    // than 2048 the term turns negative, so 4096 takes off 32.
    std::int32_t k = 0;
    if (std::fabs(p->st.pos[0] - gameAiShapeOf(side).lineX) <= 2048.0f)
        k = (2048 - std::abs(static_cast<std::int32_t>(std::lround(p->st.pos[2])))) / 64;
    const std::int32_t a = gameAiTacticSliderA(side) + k;
    const std::int32_t bb = gameAiTacticSliderB(side) + k;
    // The second slider is asked first and the other shares what is left. With bb 40 and a 50,
    // code 5 gets 40 in 100, and 4 and 6 get 30 each.
    if (draw(100) >= b) {
        if (draw(100) < bb)
            return 5;
        return draw(100) < a ? 4 : 6;
    }
    // The same order of draws for the other group: 2 first, then 1, with 3 as the remainder.
    if (draw(100) < bb)
        return 2;
    return draw(100) < a ? 1 : 3;
}
