// The match queries of the crowd scripts and the effects manager, answered
// from the match as it stands this frame: the manager's state and questions,
// the ball, and the players' actions, places and perception. The queries the
// match cannot answer yet come through sndSourceSituationQuery.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameSound/match/sndMatchIo.h"

std::int32_t sndSourceSituationQuery(sndQuery which, std::int32_t arg);

namespace {

// Places are in 1/256 m. The goal line lies at 13,440 along; the penalty
// box reaches 9,264 out from the centre line and 5,160 across.
constexpr float kBoxEdge = 9264.0f;
constexpr float kBoxHalfWidth = 5160.0f;
// A side presses while the ball is within 4 m (1,024) of the box.
constexpr float kPressDepth = kBoxEdge - 1024.0f;
// Reach at the ball or at a player: 1 m, squared (the kick's contact test).
constexpr float kReachSq = 65536.0f;
// A defender closes in within 3 m of the ball holder, squared.
constexpr float kCloseInSq = 589824.0f;

// Player actions the sound tells apart.
constexpr std::uint8_t kActBlock = 12;
constexpr std::uint8_t kActSlideTackle = 13;
constexpr std::uint8_t kActFall = 16;
constexpr std::uint8_t kActSlideAtBall = 68;

const game::Player* playerAt(const game::Manager& m, std::int32_t slot)
{
    if (slot < 1 || slot > 22)
        return nullptr;
    const game::Player* p = m.getPlayerRef(static_cast<std::uint32_t>(slot));
    // A player stands in his own side's slots only (1..11 side 0).
    return p != nullptr && p->st.side == (slot <= 11 ? 0 : 1) ? p : nullptr;
}

// The attack direction of a side: that of its first player on the pitch
// (slot 1 or 12); 0 when the side has no player there.
std::int32_t attackDirection(const game::Manager& m, std::int32_t side)
{
    const game::Player* p = m.getPlayerRef(static_cast<std::uint32_t>(side == 0 ? 1 : 12));
    return p != nullptr && p->st.side == side ? p->st.attackDir : 0;
}

// How far a point lies toward the goal the side attacks.
float depthFor(const game::Manager& m, std::int32_t side, float x)
{
    return x * static_cast<float>(attackDirection(m, side));
}

// The slot (1..22) of the ball holder, 0 without one.
std::int32_t holderSlot(const game::Manager& m)
{
    if (m.state.ballHolderId == 0xFF)
        return 0;
    for (std::int32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = playerAt(m, slot);
        if (p != nullptr && p->st.playerId == m.state.ballHolderId)
            return slot;
    }
    return 0;
}

bool sliding(const game::Player& p) { return p.st.action == kActSlideTackle || p.st.action == kActSlideAtBall; }

// 1 when a player of the side slides; 0 for a side other than 0 or 1.
std::int32_t sideSlides(const game::Manager& m, std::int32_t side)
{
    if (side != 0 && side != 1)
        return 0;
    for (std::int32_t slot = side * 11 + 1; slot <= side * 11 + 11; ++slot) {
        const game::Player* p = playerAt(m, slot);
        if (p != nullptr && sliding(*p))
            return 1;
    }
    return 0;
}

// A block or slide tackle within reach of the ball.
std::int32_t tackle(const game::Manager& m)
{
    for (std::int32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = playerAt(m, slot);
        if (p != nullptr && (p->st.action == kActBlock || p->st.action == kActSlideTackle) &&
            static_cast<float>(p->st.ballDistSq) <= kReachSq)
            return 1;
    }
    return 0;
}

// 2 while a player falls; 1 while an opponent is within reach of the ball
// holder (the two bump); else 0.
std::int32_t contact(const game::Manager& m)
{
    for (std::int32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = playerAt(m, slot);
        if (p != nullptr && p->st.action == kActFall)
            return 2;
    }
    const std::int32_t h = holderSlot(m);
    if (h == 0)
        return 0;
    const game::Player* holder = playerAt(m, h);
    for (std::int32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = playerAt(m, slot);
        if (p != nullptr && p->st.side != holder->st.side && holder->st.distSqTo[slot] <= kReachSq)
            return 1;
    }
    return 0;
}

// The players within reach of the ball.
std::int32_t challenge(const game::Manager& m)
{
    std::int32_t n = 0;
    for (std::int32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = playerAt(m, slot);
        if (p != nullptr && static_cast<float>(p->st.ballDistSq) <= kReachSq)
            ++n;
    }
    return n;
}

// The nearest opponent of the ball holder within 3 m, 0 none.
std::int32_t defencePlayer(const game::Manager& m)
{
    const std::int32_t h = holderSlot(m);
    if (h == 0)
        return 0;
    const game::Player* holder = playerAt(m, h);
    std::int32_t best = 0;
    float bestSq = kCloseInSq;
    for (std::int32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = playerAt(m, slot);
        if (p == nullptr || p->st.side == holder->st.side)
            continue;
        const float d = holder->st.distSqTo[slot];
        if (d <= bestSq) {
            best = slot;
            bestSq = d;
        }
    }
    return best;
}

// 2 when the player goes in to win the ball (block or slide), 1 when he
// closes down the ball holder of the other side, else 0.
std::int32_t defenceKind(const game::Manager& m, std::int32_t slot)
{
    const game::Player* p = playerAt(m, slot);
    if (p == nullptr)
        return 0;
    if (p->st.action == kActBlock || sliding(*p))
        return 2;
    const game::Player* holder = playerAt(m, holderSlot(m));
    return holder != nullptr && holder->st.side != p->st.side && holder->st.distSqTo[slot] <= kCloseInSq ? 1 : 0;
}

// The player holds the ball and no outfield player of the other side stands
// nearer the goal he attacks: only the keeper is left to beat.
std::int32_t keeperOnly(const game::Manager& m, std::int32_t slot)
{
    const game::Player* p = playerAt(m, slot);
    if (p == nullptr || holderSlot(m) != slot)
        return 0;
    const std::int32_t side = p->st.side;
    const float own = depthFor(m, side, p->st.pos[0]);
    for (std::int32_t s = 1; s <= 22; ++s) {
        const game::Player* o = playerAt(m, s);
        if (o != nullptr && o->st.side != side && o->st.role != 0 && depthFor(m, side, o->st.pos[0]) >= own)
            return 0;
    }
    return 1;
}

// The ball lies in the penalty box the side attacks.
bool ballInBox(const game::Manager& m, std::int32_t side)
{
    const float z = m.ball->pos[2];
    return depthFor(m, side, m.ball->pos[0]) > kBoxEdge && z > -kBoxHalfWidth && z < kBoxHalfWidth;
}

}  // namespace

std::int32_t sndSourceMatchQuery(sndQuery which, std::int32_t arg)
{
    game::Manager* m = game::Manager::current();
    const bool ball = m != nullptr && m->ball != nullptr;
    switch (which) {
    case sndQuery::TopState:
        return m != nullptr ? m->topState : 0;
    case sndQuery::MatchWinner:
        return m != nullptr ? gameMatchWinner() : 2;
    case sndQuery::AttackDepth: {
        if (!ball || (arg != 0 && arg != 1))
            return 0;
        const float depth = depthFor(*m, arg, m->ball->pos[0]);
        // Truncated toward zero; the pitch is far inside the 32-bit range.
        return depth > -1.0e9f && depth < 1.0e9f ? static_cast<std::int32_t>(depth) : 0;
    }
    // The effects manager plays the slide once and waits for both sides'
    // slides to end before it listens again, so a slide running counts as
    // one starting.
    case sndQuery::SlideStarted:
    case sndQuery::SlideOn:
        return m != nullptr ? sideSlides(*m, arg) : 0;
    case sndQuery::Tackle:
        return m != nullptr ? tackle(*m) : 0;
    case sndQuery::Contact:
        return m != nullptr ? contact(*m) : 0;
    case sndQuery::Challenge:
        return m != nullptr ? challenge(*m) : 0;
    // The player AI's bounce on the pitch this frame: 2 a strong rebound
    // upward, 1 a weak one.
    case sndQuery::BallBounce:
        return m != nullptr ? gameAiBallBounceStrength() : 0;
    // The goal's net test marks the ball inside the goal mouth with 1.
    case sndQuery::GoalNet:
        return ball && m->ball->netMode == 1 ? 1 : 0;
    case sndQuery::DefencePlayer:
        return m != nullptr ? defencePlayer(*m) : 0;
    case sndQuery::DefenceKind:
        return m != nullptr ? defenceKind(*m, arg) : 0;
    // The holder through on goal.
    case sndQuery::ChanceSlot: {
        const std::int32_t h = m != nullptr ? holderSlot(*m) : 0;
        return h != 0 && keeperOnly(*m, h) != 0 ? h : 0;
    }
    // Near the goal: past the edge of the box he attacks.
    case sndQuery::ChanceNear: {
        const game::Player* p = m != nullptr ? playerAt(*m, arg) : nullptr;
        return p != nullptr && depthFor(*m, p->st.side, p->st.pos[0]) > kBoxEdge ? 1 : 0;
    }
    case sndQuery::KeeperOnly:
        return m != nullptr ? keeperOnly(*m, arg) : 0;
    // The side holds the ball within 4 m of the box it attacks.
    case sndQuery::Pressure: {
        if (!ball || (arg != 0 && arg != 1))
            return 0;
        const game::Player* h = playerAt(*m, holderSlot(*m));
        return h != nullptr && h->st.side == arg && depthFor(*m, arg, m->ball->pos[0]) > kPressDepth ? 1 : 0;
    }
    // The manager's scene cue (its question 98): 8 names a foul scene.
    case sndQuery::ManagerQuery98:
        return m != nullptr ? m->sceneCueAlt() : 0;
    // The ball's last toucher, by slot: 1..11 play for side 0, the home side.
    case sndQuery::LastActorHome:
        return ball && m->ball->toucherLog[0] >= 1 && m->ball->toucherLog[0] <= 11 ? 1 : 0;
    // The ball holder's slot while a pad steers him.
    case sndQuery::PlayerControlled: {
        const std::int32_t h = m != nullptr ? holderSlot(*m) : 0;
        return h != 0 && playerAt(*m, h)->st.controlKind == 0 ? h : 0;
    }
    // A kick or touch sets the ball's speed; it is its power until the ball
    // slows.
    case sndQuery::KickPower:
        return ball && m->ball->speed > 0 ? m->ball->speed : 0;
    // The ball carried into the box the holder's side attacks.
    case sndQuery::InBox: {
        const game::Player* h = ball ? playerAt(*m, holderSlot(*m)) : nullptr;
        return h != nullptr && ballInBox(*m, h->st.side) ? 1 : 0;
    }
    // The player AI's cross: a contact in the box the toucher attacks right
    // after a crossed pass, 1 by side 0, 2 by side 1.
    case sndQuery::Cross:
        return m != nullptr ? gameAiBoxContactAfterPass() : 0;
    // The player AI's challenge on the holder: 1 by one opponent, 2 by two,
    // 3 by one from behind.
    case sndQuery::BallHolderKind:
        return m != nullptr ? gameAiHolderChallenge() : 0;
    default:
        return sndSourceSituationQuery(which, arg);
    }
}
