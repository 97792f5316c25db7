// The match queries of the crowd scripts and the effects manager, answered
// from the match as it stands this frame. Wherever the player AI asks the
// same question of the play (who challenges the holder, who slides at the
// ball, whether a shooter is free, whether an attack is dangerous), the
// sound asks it the same way, so that the crowd hears what the players see.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameSound/match/sndMatchIo.h"

namespace {

// The player of a number 1..22, null for any other number.
const game::Player* numbered(game::Manager& m, std::int32_t n)
{
    return n >= 1 && n <= 22 ? m.getPlayerRef(static_cast<std::uint32_t>(n)) : nullptr;
}

// A player's side, by the kind bits of his actor id.
std::int32_t sideOf(const game::Player& p) { return gameActorKind(p.st.playerId) == 1 ? 1 : 0; }

// The player in possession, null when the possession id names nobody.
const game::Player* possessor(game::Manager& m)
{
    const std::uint8_t* id = &m.state.ballControllerId;
    return gameIsPlayerId(id) ? gameGetPlayerById(id) : nullptr;
}

// The player who took the ball at his feet, null none.
const game::Player* holder(game::Manager& m)
{
    const std::uint8_t* id = &m.state.ballHolderId;
    return gameIsPlayerId(id) ? gameGetPlayerById(id) : nullptr;
}

// The attack direction of a side: that of its first player (1 or 12); 0
// when the side has no player there.
std::int32_t attackDirection(game::Manager& m, std::int32_t side)
{
    const game::Player* p = numbered(m, side == 0 ? 1 : 12);
    return p != nullptr ? p->st.attackDir : 0;
}

// The ball's touch kinds of a deflection off a player's body.
bool bodyDeflection(std::uint16_t kind)
{
    return kind == 21 || kind == 23 || kind == 24 || kind == 26 || kind == 27;
}

std::int32_t answer(game::Manager& m, sndQuery which, std::int32_t arg)
{
    game::Ball* ball = m.ball;
    const bool side = arg == 0 || arg == 1;
    switch (which) {
    case sndQuery::TopState:
        return m.topState;
    case sndQuery::MatchWinner:
        return gameMatchWinner();
    case sndQuery::AttackDepth: {
        if (ball == nullptr || !side)
            return 0;
        const float depth = ball->pos[0] * static_cast<float>(attackDirection(m, arg));
        // Truncated toward zero; the pitch is far inside the 32-bit range.
        return depth > -1.0e9f && depth < 1.0e9f ? static_cast<std::int32_t>(depth) : 0;
    }
    // The player AI's slider at the ball: action 13 within 4 m of it. A
    // slide running counts as one starting: the effects manager plays it once
    // and listens again when both sides have none.
    case sndQuery::SlideStarted:
    case sndQuery::SlideOn:
        return side ? gameAiFirstInAction13NearBall(static_cast<std::uint8_t>(arg)) : 0;
    case sndQuery::Tackle:
        return gameAiHolderInContact();
    case sndQuery::Contact:
        return gameAiBallPlayerContactState();
    // One challenger, from behind or not, or two.
    case sndQuery::Challenge: {
        const std::int32_t c = gameAiHolderChallenge();
        return c == 2 ? 2 : (c == 1 || c == 3 ? 1 : 0);
    }
    case sndQuery::BallHolderKind:
        return gameAiHolderChallenge();
    case sndQuery::BallBounce:
        return gameAiBallBounceStrength();
    // The goal's net test marks the ball inside the goal mouth with 1.
    case sndQuery::GoalNet:
        return ball != nullptr && ball->netMode == 1 ? 1 : 0;
    case sndQuery::BackTick:
        return ball != nullptr && bodyDeflection(ball->touchKind) ? 1 : 0;
    // The player who made the newest touch, and whether his side has just
    // won the ball: a regain, or a touch or interception by the side within
    // three seconds (2 when it cut out a long pass).
    case sndQuery::DefencePlayer: {
        const std::uint8_t n = m.state.aiDecision.history[0].slot();
        return n >= 1 && n <= 22 ? n : 0;
    }
    case sndQuery::DefenceKind: {
        const game::Player* p = numbered(m, arg);
        if (p == nullptr)
            return 0;
        std::uint8_t flag = 0;
        const std::uint8_t r = gameAiRecentSideSuccess(p, &flag);
        return r == 1 || r == 2 ? r : 0;
    }
    case sndQuery::ChanceSlot: {
        const game::Player* h = possessor(m);
        return h != nullptr ? h->st.slot : 0;
    }
    case sndQuery::ChanceNear: {
        const game::Player* p = numbered(m, arg);
        return p != nullptr && plAiInAttackedPenaltyArea(p) ? 1 : 0;
    }
    case sndQuery::KeeperOnly: {
        const game::Player* p = numbered(m, arg);
        return p != nullptr && plAiFreeToShoot(p) ? 1 : 0;
    }
    // The dangerous-attack question does not look at whose ball it is: the
    // side must hold it.
    case sndQuery::Pressure: {
        const game::Player* h = possessor(m);
        return side && h != nullptr && sideOf(*h) == arg && gameAiDangerousAttack(static_cast<std::uint8_t>(arg))
                   ? 1
                   : 0;
    }
    // The manager's scene cue (its question 98): 8 names a foul scene.
    case sndQuery::ManagerQuery98:
        return m.sceneCueAlt();
    // The incident word's first half: the referee's card incidents are
    // types 13 to 18 (0x2000 .. 0x40000).
    case sndQuery::BookingFlags:
        return static_cast<std::int32_t>(m.state.events.mask[0]);
    // The ball's last toucher, by slot: 1..11 play for side 0, the home side.
    case sndQuery::LastActorHome:
        return ball != nullptr && ball->toucherLog[0] >= 1 && ball->toucherLog[0] <= 11 ? 1 : 0;
    // The ball holder's slot while a pad steers him.
    case sndQuery::PlayerControlled: {
        const game::Player* h = holder(m);
        return h != nullptr && h->st.controlKind == 0 ? h->st.slot : 0;
    }
    // A fall in a penalty area is no mere bump.
    case sndQuery::BumpSafe:
        return ball != nullptr && gameAiPenaltyAreaSide(ball->pos[0], ball->pos[2]) != 0 ? 1 : 0;
    // A kick or touch sets the ball's speed; it is its power until the ball
    // slows.
    case sndQuery::KickPower:
        return ball != nullptr && ball->speed > 0 ? ball->speed : 0;
    // A feint within the holder's last touches: DODGE_H01/A01, or H02/A02
    // when he runs on at speed right after a touch (run state 3).
    case sndQuery::Dodge: {
        const game::Player* h = possessor(m);
        if (h == nullptr || !gameAiHolderRecentFeint())
            return 0;
        return 1 + 2 * sideOf(*h) + (gameAiHolderRunState() == 3 ? 1 : 0);
    }
    case sndQuery::CounterAttack: {
        const game::Player* h = possessor(m);
        if (h == nullptr)
            return 0;
        std::uint8_t flag = 0;
        const std::uint8_t r = gameAiRecentSideSuccess(h, &flag);
        return r == 1 || r == 2 ? sideOf(*h) + 1 : 0;
    }
    case sndQuery::FreePosition: {
        const game::Player* h = possessor(m);
        return h != nullptr && gameAiHolderAdvancesFree() ? sideOf(*h) + 1 : 0;
    }
    case sndQuery::InBox:
        return gameAiHolderEnteredBox() ? 1 : 0;
    case sndQuery::Cross:
        return gameAiBoxContactAfterPass();
    default:
        return 0;
    }
}

}  // namespace

std::int32_t sndSourceMatchQuery(sndQuery which, std::int32_t arg)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return which == sndQuery::MatchWinner ? 2 : 0;
    return answer(*m, which, arg);
}
