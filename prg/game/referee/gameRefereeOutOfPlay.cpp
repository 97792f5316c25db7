// The referee's eye on the lines: whether the ball is out or in a goal, the
// out-of-play judgement request, and the handlers of the out-of-play and
// foul whistle events that every machine applies alike.
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"

using namespace game::outplay;

namespace {

// The side (0 or 1) of the latest toucher.
std::int32_t latestSide(const game::Manager* m)
{
    // Slots 1 to 11, and also 0 when nobody has touched the ball, count as side 0.
    const std::uint8_t n = m->state.gameToucherLog[0];
    return n >= 12 && n <= 22 ? 1 : 0;
}

// The player number of an actor id: 255 for the none id, 0 for the ball
// or an id of no player.
std::uint8_t numberOfId(std::uint8_t id)
{
    // Must come before the player test, which would turn the none id into 0 and lose the
    // difference.
    if (id == gameNoneId)
        return 255;
    if (!gameIsPlayerId(&id))
        return 0;
    return gamePlayerNumberOfId(&id);
}

float finiteOr0(float v, float limit)
{
    // Comparisons with NaN are false, so without this test a NaN would go through the limits
    // unchanged.
    if (!std::isfinite(v))
        return 0.0f;
    return v < -limit ? -limit : (v > limit ? limit : v);
}

std::uint8_t slotOr0(std::uint8_t v) { return v <= 22 ? v : 0; }

}  // namespace

// ------------------------------------------------------------ requests

namespace {

// Common start of the requests built here. Without a current manager the sender is peer 0.
void judgeHeader(gameEventRequest* r, std::uint32_t type)
{
    game::Manager* m = game::Manager::current();
    gameEventBuildHeader(r, m != nullptr ? m->localPeer : 0, type);
    r->tag = 3;
}

}  // namespace

void gameEventBuildOutJudgement(gameEventJudgeRequest* r, const gameEventDecisionBlock& block)
{
    judgeHeader(r, 19);
    // The sub-kind tells the judgements of event 19 apart: 1 offside, 2 foul, 3 ball out.
    r->subKind = 3;
    r->decision = block;
}

void gameEventPostOutJudgement(const gameEventJudgeRequest& r) { gameEventPostSized(r, 76); }

void gameEventBuildFoulJudgement(gameEventJudgeRequest* r, const float spot[3], const std::uint8_t record[28])
{
    judgeHeader(r, 19);
    r->subKind = 2;
    for (int i = 0; i < 3; ++i)
        r->area.pos[i] = spot[i];
    // The record travels as seven little-endian words, and gameOnFoulWhistleEvent writes them back
    // the same way, so the bytes match on any machine. Bytes 1, 2, 0, 0 become 513.
    for (int i = 0; i < 7; ++i)
        r->area.words[i] = static_cast<std::int32_t>(gameLe32(&record[4 * i]));
}

void gameEventPostFoulJudgement(const gameEventJudgeRequest& r) { gameEventPostSized(r, 76); }

void gameEventBuildContact(gameEventContactRequest* r, std::int32_t subKind, std::uint8_t first, std::uint8_t second)
{
    judgeHeader(r, 13);
    r->subKind = subKind;
    r->first = first;
    r->second = second;
}

void gameEventPostContact(const gameEventContactRequest& r) { gameEventPostSized(r, 40); }

void gameEventPostActor(std::uint32_t type, std::uint8_t actorId)
{
    gameEventActorRequest r;
    judgeHeader(&r, type);
    r.actor = actorId;
    gameEventPostSized(r, 36);
}

namespace game {

bool Manager::gameBallInGoal()
{
    // Tests the point where the ball crossed the line, not its present position, which may have
    // changed in the net.
    return ball != nullptr && std::fabs(ball->lineCrossPoint[0]) >= 13465.0f && ball->netMode == 1;
}

// The player credited with the ball that went over a goal line: the team
// AI's goal-line toucher, whose attack direction the judgement compares with
// the ball's x to tell a goal from an own goal.
std::uint8_t plAiGoalScorer() { return gameAiGoalLineToucher(); }

}  // namespace game

// Decides what a ball in the goal counts as. Results 7 and 8 are goals at the positive and
// negative x end; 3 to 6 treat it as an ordinary ball over the goal line. The caller must have
// checked that there is a ball.
std::uint8_t gameGoalLineOutKind(game::Manager* m, std::int32_t s)
{
    const bool p = m->ball->pos[0] > 0.0f;
    // The end side s defends in this period.
    const bool ownEnd = p == (gameSideAttackDir(s) < 0);
    const game::MatchStatus& st = m->state.status;
    // A direct free kick into the kicker's own goal is no goal. At the other end it falls through
    // and can count.
    if (st.byte(kDirectFreeKickTouch) != 0 && ownEnd)
        return static_cast<std::uint8_t>(6 - s);
    // From an indirect free kick that nobody else has touched, neither end gives a goal. Side 1
    // gets 5 at its own end and 3 at the other.
    if (st.byte(kIndirectFreeKickTouch) != 0)
        return static_cast<std::uint8_t>(ownEnd ? 6 - s : 4 - s);
    if (m->ball->touchKind != 6)
        return p ? 7 : 8;
    return static_cast<std::uint8_t>(ownEnd ? 6 - s : 4 - s);
}

// Returns 0 while the ball is in play, 1 or 2 over a touch line, 3 to 6 over a goal line and 7 or
// 8 for a goal, unless an override supplies its own value. Where the kind depends on a side, it is
// that of the latest toucher.
std::uint8_t gameDetectBallOut(game::Manager* m)
{
    if (m == nullptr || m->ball == nullptr)
        return 0;
    const game::Ball& b = *m->ball;
    const std::int32_t s = latestSide(m);
    if (b.overLine == 0) {
        if (std::fabs(b.pos[2]) <= 8743.0f || b.touchKind == 6)
            return 0;
        // An override of 9 means none. An override of 0 is passed on and so leaves the ball in
        // play.
        const std::int32_t k = m->touchLineOutOverride();
        return static_cast<std::uint8_t>(k != 9 ? k : 2 - s);
    }
    // Asked before the goal test, so an override can also replace a goal.
    const std::int32_t k = m->goalLineOutOverride();
    if (k != 9)
        return static_cast<std::uint8_t>(k);
    if (m->gameBallInGoal())
        return gameGoalLineOutKind(m, s);
    const bool ownEnd = (b.pos[0] > 0.0f) == (gameSideAttackDir(s) < 0);
    return static_cast<std::uint8_t>(!ownEnd ? 4 - s : 6 - s);
}

std::uint8_t gameRefereeWatchOut(game::Manager* m)
{
    if (m == nullptr || m->ball == nullptr || m->referees == nullptr)
        return 0;
    // In a network match only the judging machine decides; the others wait for the event.
    if (m->network != 0 && m->netJudge == 0)
        return 0;
    const std::uint8_t k = gameDetectBallOut(m);
    if (k == 0)
        return 0;
    game::RefereeManager& ref = *m->referees;
    // Offside goes before the ball out of play: the call is made now.
    if (game::refrec::offsideDelay(ref) != 0 && gamePostOffsideJudgement(m)) {
        // Cleared so that stepOffside does not post the same call again. If the offside could not
        // be posted, the ball out is judged as usual.
        game::refrec::setOffsideDelay(ref, 0);
        return k;
    }
    game::MatchState& s = m->state;
    const game::Ball& b = *m->ball;
    gameEventDecisionBlock d;
    d.tail[0] = d.tail[1] = d.tail[2] = d.tail[3] = gameNoneId;
    d.bytes[0] = k;
    d.word = static_cast<std::uint16_t>(s.gameToucherLog[0] | (s.gameToucherLog[1] << 8));
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 20; ++i) {
            std::uint8_t number = 0, flags = 0;
            // Bit 5 of the flags gives the side. The first entry of a side ends the search even
            // when its player cannot be found, and the tail then keeps the none id.
            if (!game::gameAiEventListEntry(i, &number, &flags) || ((flags >> 5) & 1) != side)
                continue;
            const game::Player* p = (number >= 1 && number <= 22) ? m->getPlayerRef(number) : nullptr;
            if (p != nullptr)
                d.tail[2 + side] = p->st.playerId;
            break;
        }
    for (int i = 0; i < 3; ++i)
        d.pos[i] = b.pos[i];
    // Direction, speeds and net mode go along so that gameOnOutOfPlayEvent can set the ball moving
    // again from this moment. The vertical speed loses its fraction: 12.7 is sent as 12.
    d.word2 = b.dir;
    d.words[0] = b.speed;
    d.words[1] = static_cast<std::int32_t>(b.vspeed);
    d.words[2] = b.netMode;
    d.bytes[1] = s.status.byte(kLastKickCode);
    d.bytes[2] = ref.offsideRecord.bytes[game::refrec::kFlaggedSlot];
    d.tail[0] = s.status.byte(game::MatchStatus::kRestartTakers);
    d.tail[1] = s.status.byte(game::MatchStatus::kRestartTakers + 1);
    d.bytes[4] = numberOfId(d.tail[0]);
    // 255 stands for no assist and remains unless a regular goal sets it below.
    d.bytes[3] = 255;
    d.bytes[5] = 0;
    if (k == 3 || k == 4) {
        game::gameAiShotWideNote(d.bytes[4]);
    } else if (k == 7 || k == 8) {
        const std::uint8_t scorer = game::plAiGoalScorer();
        d.bytes[4] = scorer;
        const game::Player* sp = (scorer >= 1 && scorer <= 22) ? m->getPlayerRef(scorer) : nullptr;
        // A negative product means that the ball is at the end behind the scorer. With an attack
        // direction of 1 and x = -13500 it is an own goal, which gets neither an assist nor a goal
        // note.
        if (sp != nullptr && sp->st.attackDir * b.pos[0] < 0.0f) {
            d.bytes[5] = 1;
        } else {
            d.bytes[3] = gameAiAssistProvider(scorer);
            std::uint8_t controller = s.ballControllerId;
            if (gameIsPlayerId(&controller))
                d.bytes[1] = 17;
            game::gameAiGoalNote(scorer, d.bytes[3]);
        }
    }
    gameEventJudgeRequest r;
    gameEventBuildOutJudgement(&r, d);
    gameEventPostOutJudgement(r);
    return k;
}

// Applies a judged ball out: takes over the block, puts the ball where it was judged, steps it
// forward to the present and then decides the stoppage by kind.
void gameOnOutOfPlayEvent(game::Manager* m, gameEventRequest* r)
{
    if (r == nullptr)
        return;
    r->handled = 1;
    auto* q = dynamic_cast<gameEventDecisionRequest*>(r);
    if (m == nullptr || q == nullptr || m->ball == nullptr)
        return;
    game::MatchState& s = m->state;
    game::MatchStatus& st = s.status;
    // With a stoppage already active the event is ignored, so a late one cannot replace its spot
    // or scorer.
    if (st.byte(game::MatchStatus::kStoppageActive) != 0)
        return;
    const gameEventDecisionBlock& d = q->block;
    // The block may come from a peer: numbers, kinds and floats are kept in
    // range before anything uses them.
    const std::uint8_t kind = d.bytes[0] <= 8 ? d.bytes[0] : 0;
    s.gameToucherLog[0] = slotOr0(static_cast<std::uint8_t>(d.word & 0xFF));
    s.gameToucherLog[1] = slotOr0(static_cast<std::uint8_t>(d.word >> 8));
    st.setByte(kOutToucher, s.gameToucherLog[0]);
    st.setByte(game::MatchStatus::kOutAiPlayers, d.tail[2]);
    st.setByte(game::MatchStatus::kOutAiPlayers + 1, d.tail[3]);
    // Taken before the ball is stepped forward, so the stoppage keeps the judged place while the
    // ball moves on.
    const float spot[3] = {finiteOr0(d.pos[0], 16000.0f), finiteOr0(d.pos[1], 8000.0f), finiteOr0(d.pos[2], 12000.0f)};
    for (int i = 0; i < 3; ++i)
        s.stoppageSpot[i] = spot[i];
    st.setByte(kLastKickCode, d.bytes[1]);
    st.setByte(game::MatchStatus::kRestartTakers, d.tail[0]);
    st.setByte(game::MatchStatus::kRestartTakers + 1, d.tail[1]);
    if (m->referees != nullptr)
        m->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = slotOr0(d.bytes[2]);
    const std::uint8_t assist = d.bytes[3] <= 22 ? d.bytes[3] : 255;
    st.setByte(kGoalAssist, assist);
    st.setByte(kGoalScorer, d.bytes[4] <= 22 || d.bytes[4] == 255 ? d.bytes[4] : 0);
    st.setByte(kOwnGoal, d.bytes[5] != 0 ? 1 : 0);
    game::Ball& b = *m->ball;
    for (int i = 0; i < 3; ++i)
        b.pos[i] = spot[i];
    b.dir = d.word2;
    b.speed = d.words[0];
    b.vspeed = static_cast<float>(d.words[1]);
    b.netMode = d.words[2];
    s.outKind = kind;
    // Bring the ball from the moment of the post to now.
    std::uint32_t n = 0;
    // Both the division and the unsigned subtraction need this test, as an event stamped in the
    // future would wrap to a huge delay. One step is 16 ms times the frame factor: 100 ms at
    // factor 1 gives 6 steps. More than 32 are cut off.
    if (m->playTimeMs > r->postTimeMs) {
        const float step = 16.0f * (s.clock.frameFactor > 0.0f ? s.clock.frameFactor : 1.0f);
        n = static_cast<std::uint32_t>(static_cast<float>(m->playTimeMs - r->postTimeMs) / step);
        if (n > 32)
            n = 32;
    }
    for (std::uint32_t i = 0; i < n; ++i)
        b.stepUpdate();
    ::plAiSetAllBehaviours(55);
    if (kind == 1 || kind == 2) {
        gameDecideStoppage(m, 3);
    } else if (kind >= 3 && kind <= 6) {
        // A touch less than two frames old is read from the kind history, a settled one from the
        // ball's current touch kind.
        const bool recent = s.gameToucherFrames[0] < 2;
        b.outTouchKind = recent ? b.kindHistory[0] : b.touchKind;
        b.outPrevTouchKind = recent ? b.kindHistory[1] : b.kindHistory[0];
        b.outSpeed = b.speed;
        game::gameReplaySetLastKick(m, st.byte(kLastKickCode));
        gameDecideStoppage(m, 3);
    } else if (kind == 7 || kind == 8) {
        s.clock.stopFlag = 0;
        st.setByte(kGoldenGoal, st.timer.period >= 2 && game::gameExtraTimeMode() == 2 ? 1 : 0);
        const std::uint8_t scorer = st.byte(kGoalScorer);
        const game::Player* sp = (scorer >= 1 && scorer <= 22) ? m->getPlayerRef(scorer) : nullptr;
        // The player's actor kind gives the side; his slot decides only when no player is found
        // for it.
        std::uint8_t side = (sp != nullptr && gameActorKind(sp->st.playerId) == 1) ? 1 : 0;
        if (sp == nullptr && scorer >= 12 && scorer <= 22)
            side = 1;
        if (st.byte(kOwnGoal) != 0)
            side ^= 1;
        st.setByte(kGoalSide, side);
        // The goal of this stoppage as the match records read it (actor
        // numbers, 255 none): their referee check counts it into the team
        // statistics, which hold the score.
        s.goalScorer = (scorer >= 1 && scorer <= 22) ? scorer : 0xFF;
        const std::uint8_t second = st.byte(kGoalAssist);
        s.goalSecond = (second >= 1 && second <= 22) ? second : 0xFF;
        s.ownGoalFlag = st.byte(kOwnGoal) != 0 ? 1 : 0;
        gameDecideStoppage(m, 2);
    }
}

// The foul counterpart of gameOnOutOfPlayEvent: spot and foul record are stored before the
// stoppage is decided, and an active stoppage makes it leave the state as it is.
void gameOnFoulWhistleEvent(game::Manager* m, gameEventRequest* r)
{
    if (r == nullptr)
        return;
    r->handled = 1;
    auto* q = dynamic_cast<gameEventAreaRequest*>(r);
    if (m == nullptr || q == nullptr)
        return;
    if (m->state.status.byte(game::MatchStatus::kStoppageActive) != 0)
        return;
    // Index 1 is the height and has the tighter limit.
    for (int i = 0; i < 3; ++i)
        m->state.stoppageSpot[i] = finiteOr0(q->block.pos[i], i == 1 ? 8000.0f : 16000.0f);
    if (m->referees != nullptr)
        for (std::uint32_t i = 0; i < 7; ++i)
            gamePutLe32(&m->referees->foulRecord.bytes[4 * i], static_cast<std::uint32_t>(q->block.words[i]));
    gameDecideStoppage(m, 4);
}

void gameWatchBallNetted(game::AiEventRecord*)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return;
    game::MatchStatus& st = m->state.status;
    // The mark is set once and not cleared here. Phase 7 is ignored, and phases above 1 count only
    // with restart kind 5 or 7.
    if (st.byte(kBallNetted) != 0 || m->phase == 7)
        return;
    if (m->phase > 1 && m->state.restartKind != 5 && m->state.restartKind != 7)
        return;
    if (m->ball->overLine != 0 && m->gameBallInGoal())
        st.setByte(kBallNetted, 1);
}

std::int32_t gameTeamShortageAny(game::Manager* m)
{
    if (m == nullptr)
        return 0;
    const std::int32_t a = m->teamShortage(0), b = m->teamShortage(1);
    // A shortage of 1 on either side outranks a 2: values of 2 and 1 give 1.
    if (a == 1 || b == 1)
        return 1;
    if (a == 2 || b == 2)
        return 2;
    return 0;
}
