// The marker's own judgements: whether the opponent he follows is about to
// get the ball, whether he should take up the mark the team AI assigned
// instead, whether he is the one to drop in front of a dangerous run, the
// fixed places at throw-ins and corners, and letting markers keep on a
// target who has just kicked.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/plHelpers.h"

namespace {

// Runs one think of a marker in behaviour 39 and answers the questions it depends on. plAiBehMark
// settles the sub-step, decides whom to follow and whether to go on, has a spot written to the
// side's shared place point, and runs there; plAiLeaveMarking is the way out when a test fails.
// Two targets matter: behaviourTarget is the man being followed, mk::target the one assigned, and
// plAiSwitchToAssignedMark decides when the first gives way to the second. Flag 3, set by
// plAiReleaseMarkers, carries a marker past the usual tests.
float absf(float v) { return v < 0.0f ? -v : v; }

// A slot read from the AI block, which a snapshot may have filled with
// anything: only 1..22 name a player.
game::TeamPlayer* slotPlayer(std::int32_t slot)
{
    return slot >= 1 && slot <= 22 ? mk::at(static_cast<std::uint32_t>(slot)) : nullptr;
}

}  // namespace

// The radius r is compared with squared distances, so callers pass it squared: 4194304 means 2048.
// The player himself and inactive team-mates are not counted.
std::int32_t plAiCountMatesWithin(game::Player* player, float r)
{
    if (player == nullptr)
        return 0;
    const std::uint32_t first = mk::firstSlot(mk::sideOf(player));
    std::int32_t n = 0;
    for (std::uint32_t k = first; k < first + 11; ++k) {
        const game::Player* q = mk::at(k);
        if (q == nullptr || q == player || !q->isActive())
            continue;
        if (player->st.distSqTo[k] < r)
            ++n;
    }
    return n;
}

// True when the player is in action 11 himself, or when an active team-mate in action 5, 6 or 8
// has him as target. A slot outside 1..22 gives false.
bool plAiIsKickTarget(std::int32_t slot)
{
    const game::TeamPlayer* t = slotPlayer(slot);
    if (t == nullptr)
        return false;
    if (t->st.action == 11)
        return true;
    const std::uint32_t first = mk::firstSlot(mk::sideOf(t));
    for (std::uint32_t k = first; k < first + 11; ++k) {
        const game::Player* q = mk::at(k);
        if (q == nullptr || q == t || !q->isActive())
            continue;
        const std::uint8_t a = q->st.action;
        if ((a == 5 || a == 6 || a == 8) && q->st.targetSlot == slot)
            return true;
    }
    return false;
}

// Sets flag 3 on the opponents who follow this slot. plAiBehMark then skips its threat tests for
// them, until it clears the flag once the man is no longer his side's first ball player or has no
// threat left.
void plAiReleaseMarkers(std::int32_t slot)
{
    const game::TeamPlayer* c = slotPlayer(slot);
    if (c == nullptr)
        return;
    const std::uint32_t first = mk::firstSlot(static_cast<std::uint8_t>(mk::sideOf(c) ^ 1));
    for (std::uint32_t k = first; k < first + 11; ++k) {
        game::TeamPlayer* q = mk::at(k);
        if (q != nullptr && q->aiRecord.behaviour == 39 && q->aiRecord.behaviourTarget() == slot)
            plAiSetFlag(q, 3, 1);
    }
}

bool plAiIsDangerMarker(game::Player* player)
{
    if (player == nullptr)
        return false;
    const std::uint8_t side = mk::sideOf(player);
    const gameAiTeam* o = gameAiTeamOf(static_cast<std::uint8_t>(side ^ 1));
    // Both conditions must hold for the opposing side before anyone is chosen.
    if (o == nullptr || o->spaceAhead == 0 || o->goalPathOpen == 0)
        return false;
    // The marker of the most dangerous runner who is nearest the ball.
    const game::Player* best = nullptr;
    // A marker 13465 or more from the ball is never chosen, and on equal distances the lower slot
    // wins.
    std::int32_t nearest = 13465;
    const std::uint32_t first = mk::firstOutfield(side);
    for (std::uint32_t k = first; k < first + 10; ++k) {
        game::TeamPlayer* q = mk::at(k);
        if (!mk::available(q))
            continue;
        const game::TeamPlayer* target = mk::at(mk::target(q));
        if (target == nullptr || target->threatLevel <= 98)
            continue;
        if (q->st.ballDist < nearest) {
            nearest = q->st.ballDist;
            best = q;
        }
    }
    return best == player;
}

// Returning false means keep following the present man. The caller does the actual switch by
// copying the assigned slot into behaviourTarget.
bool plAiSwitchToAssignedMark(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return false;
    const std::uint8_t assigned = mk::target(p);
    const std::int32_t followed = p->aiRecord.behaviourTarget();
    if (assigned == 0 || assigned == followed)
        return false;
    const game::TeamPlayer* C = slotPlayer(followed);
    // While the ball is being played to the followed man, the marker does not let go of him.
    if (plAiIsKickTarget(followed))
        return false;
    const game::TeamPlayer* A = mk::at(assigned);
    // Leave a dangerous man only to a team-mate who has him close.
    if (C != nullptr && A != nullptr && C->threatLevel > 66 && A->threatLevel <= 66) {
        const std::uint8_t by = C->markedBy;
        // The range test on the slot comes before it is used as an index. The other marker must be
        // within 2048 of the man.
        if (by == 0 || by == p->st.slot || by > 22 || C->st.distSqTo[by] > 4194304.0f)
            return false;
    }
    const game::MatchState* s = game::gameMatch();
    const bool holderIsPlayer = s != nullptr && gameIsPlayerId(&s->ballControllerId);
    const bool firstBallPlayer = C != nullptr && mk::isFirstBallPlayer(C);
    // If the followed man is his side's first ball player and the ball is loose, he is not left.
    // Otherwise the switch goes ahead, except that a mark of kind 4 also needs a team-mate within
    // 2048 of the marker.
    if (!firstBallPlayer || holderIsPlayer) {
        if (mk::kind(p) != 4)
            return true;
        return plAiCountMatesWithin(p, 4194304.0f) > 0;
    }
    return false;
}

// Writes the place point for a throw-in or corner sub-step. False means there is no spot to take,
// and plAiBehMark then ends the marking. The assigned man becomes the followed one before the
// later tests, so that change stays even when the result is false.
bool plAiMarkAtRestart(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return false;
    const std::uint8_t slot = mk::target(p);
    const game::TeamPlayer* T = mk::at(slot);
    if (slot == 0 || T == nullptr)
        return false;
    p->aiRecord.behaviourTarget() = slot;
    gameAiTeam* t = gameAiTeamOf(mk::sideOf(p));
    if (t == nullptr)
        return false;
    const float xT = mk::x(T), zT = mk::z(T);
    const float dT = mk::dirOf(T);
    float& X = t->placePoint[0];
    float& Z = t->placePoint[1];
    const std::uint8_t step = p->aiRecord.subStep;
    if (step == 2) {
        // Throw-in: goal-side of him, further off once the throw is deep in
        // the half this side attacks.
        float sx = 0.0f, sz = 0.0f;
        gameGetRestartPosition(&sx, &sz);
        const float d = mk::dirOf(p);
        const std::uint16_t a = T->angleToPoint(dT * 13465.0f, 0.0f);
        // The distance grows with his speed: at 1600 it is 840 for a deep throw and 584 otherwise.
        const std::int32_t r = (d * sx > d * 6176.0f ? 640 : 384) + T->st.speed / 8;
        X = xT + static_cast<float>(gameAngleX(a, r));
        Z = zT + static_cast<float>(gameAngleZ(a, r));
        return true;
    }
    if (step != 3)
        return false;
    // Corner: the centre backs leave a man who stays out by the flag.
    if (p->formationByte < 3 && absf(xT) > 10649.0f)
        return false;
    // Near a goal line he stands on the ball side instead of the goal side: 160 toward the ball,
    // then 256 further from the middle of the pitch.
    if (absf(xT) > 9264.0f) {
        float bx = 0.0f, bz = 0.0f;
        mk::ball(&bx, &bz);
        const std::uint16_t a = T->angleToPoint(bx, bz);
        X = xT + static_cast<float>(gameAngleX(a, 160));
        Z = zT + static_cast<float>(gameAngleZ(a, 160));
        Z += Z < 0.0f ? -256.0f : 256.0f;
        return true;
    }
    const std::uint16_t a = T->angleToPoint(dT * 13465.0f, 0.0f);
    X = xT + static_cast<float>(gameAngleX(a, 256));
    Z = zT + static_cast<float>(gameAngleZ(a, 256));
    return true;
}

// ------------------------------------------------------------ behaviour 39

namespace {

// The throw-in and corner values must stay equal to restart kinds 2 and 3, because plAiBehMark
// compares the sub-step directly with the restart kind to see whether that restart is still on.
constexpr std::uint8_t kSubMark = 1, kSubThrowIn = 2, kSubCorner = 3, kSubClose1 = 5, kSubSetPiece = 6,
                       kSubExchanged = 7, kSubClose4 = 10;

// The sub-step the mark kind asks for; 0 when the kind asks for none.
std::uint8_t expectedSubStep(std::uint8_t kind)
{
    switch (kind) {
    case 0: return kSubMark;
    case 1: return kSubClose1;
    case 2: return kSubExchanged;
    case 4: return kSubClose4;
    default: return 0;
    }
}

void runToPlacePoint(game::TeamPlayer* p)
{
    const gameAiTeam* t = gameAiTeamOf(mk::sideOf(p));
    if (t == nullptr)
        return;
    if (gameIsPlayOn())
        plAiRunTo(p, t->placePoint[0], t->placePoint[1]);
    else
        plAiRunDirect(p, t->placePoint[0], t->placePoint[1]);
}

}  // namespace

// Ends the mark and sends him on his way. X and Z are references to the side's place point, so a
// write to it before the run at the end changes where he goes. They start as his present target,
// which stands if neither case below applies.
void plAiLeaveMarking(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    gameAiTeam* t = p != nullptr ? gameAiTeamOf(mk::sideOf(p)) : nullptr;
    if (t == nullptr)
        return;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    float& X = t->placePoint[0];
    float& Z = t->placePoint[1];
    X = p->st.targetX;
    Z = p->st.targetZ;

    // Heading upfield away from a man who is not on the ball: back to the
    // role position while the side attacks, else carry on the present run
    // briefly when the man was no great danger.
    const float d = mk::dirOf(p);
    const std::uint8_t other = static_cast<std::uint8_t>(mk::sideOf(p) ^ 1);
    const std::uint8_t target = mk::target(p);
    if (d * mk::x(p) < d * X && target != gameSideBallPlayer(other, 0) && target != gameSideBallPlayer(other, 1)) {
        if (plAiSideAttacking(p)) {
            X = ai.homeX();
            Z = ai.homeZ();
        } else if (const game::TeamPlayer* T = mk::at(target); T != nullptr && T->threatLevel <= 66) {
            const auto f = static_cast<float>(gameAiStepFrames(11));
            X = mk::x(p) + f * p->st.vel[0];
            Z = mk::z(p) + f * p->st.vel[2];
        }
    }

    const std::uint8_t b = ai.behaviour;
    // In these three behaviours he keeps his behaviour, and with presetMarkMode 2 or more he keeps
    // his mark as well. In the others the mark is cleared and the next behaviour follows from the
    // restart kind, with 40 as the default.
    if (b == 14 || b == 37 || b == 41) {
        if (p->presetMarkMode < 2)
            plAiClearMarking(p);
        ai.markWait() = static_cast<std::uint8_t>(gameAiStepFrames(1));
    } else {
        plAiClearMarking(p);
        std::int32_t next = 40;
        switch (mk::restartKind()) {
        case 1: next = 2; break;
        case 2: next = 3; break;
        case 3: next = 1; break;
        case 6: next = 4; break;
        default: break;
        }
        plAiSetBehaviour(p, next);
        if (p->presetMarkMode < 2) {
            const std::uint8_t code = p->formationByte;
            ai.markWait() = static_cast<std::uint8_t>(gameAiStepFrames(code < 10 ? 1 : code > 23 ? 4 : 2));
        }
    }
    plAiRunTo(p, X, Z);
}

// Handles one think. The order matters: flag upkeep, leaving, choice of sub-step, restart spots,
// then the open mark. Several branches change the sub-step and return, so the new one takes effect
// on the next call.
void plAiBehMark(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    gameAiTeam* t = p != nullptr ? gameAiTeamOf(mk::sideOf(p)) : nullptr;
    const game::Manager* m = mk::manager();
    if (t == nullptr || m == nullptr || m->ball == nullptr)
        return;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    const std::uint8_t other = static_cast<std::uint8_t>(mk::sideOf(p) ^ 1);
    const bool playOn = gameIsPlayOn();

    // Keep on a kicker only while he is still their threatening ball player.
    if (slotPlayer(ai.behaviourTarget()) != nullptr && m->ball->touchKind != 1) {
        const game::TeamPlayer* T = slotPlayer(ai.behaviourTarget());
        if (!(T->st.slot == gameSideBallPlayer(other, 0) && T->threatLevel != 0))
            plAiSetFlag(p, 3, 0);
    }
    // In open play the first ball player of a side goes for the ball instead of marking.
    if ((playOn && mk::isFirstBallPlayer(p)) || p->st.action == 26) {
        plAiLeaveMarking(p);
        return;
    }
    ai.setTargetOffset(0.0f, 0.0f);

    // A fresh start when the sub-step does not fit the kind of mark. The
    // set-piece sub-steps are left to the restart test below, which ends
    // them once their restart is over.
    const std::uint8_t want = expectedSubStep(mk::kind(p));
    std::uint8_t& step = ai.subStep;
    const bool setPiece = step == kSubThrowIn || step == kSubCorner || step == kSubSetPiece;
    if (step == 0 || (want != 0 && step != want && !setPiece)) {
        const std::int32_t s = datmanScaleAbove(p->ability(3), 20);
        // Seeds the weight that plAiHoldLineBlend moves from call to call: a scaled ability of 60
        // starts it at 70, and 100 is the ceiling.
        ai.workWords[5] = 40 + s / 2 < 100 ? 40 + s / 2 : 100;  // the line-holding weight
        if (mk::restartKind() == 2) {
            step = kSubThrowIn;
            return;
        }
        step = want != 0 ? want : kSubMark;
    }

    if (step == kSubThrowIn || step == kSubCorner) {
        if (mk::restartKind() != step) {
            step = kSubMark;
            return;
        }
        if (!plAiMarkAtRestart(p)) {
            plAiLeaveMarking(p);
            return;
        }
        runToPlacePoint(p);
        return;
    }
    // Kinds without a sub-step of their own pass the fresh-start test above, so a leftover close
    // sub-step is put back here.
    if ((step == kSubClose1 || step == kSubClose4) && mk::kind(p) != 1 && mk::kind(p) != 4)
        step = kSubMark;
    if (step == kSubMark || step == kSubSetPiece || step == kSubExchanged || step == kSubClose1 || step == kSubClose4) {
        const bool tight = p->presetMarkMode == 2 || p->presetMarkMode == 3 || step == kSubClose1 ||
                           step == kSubSetPiece || step == kSubExchanged || step == kSubClose4;
        if (ai.behaviourTarget() == 0) {
            plAiLeaveMarking(p);
            return;
        }
        if (plAiSwitchToAssignedMark(p)) {
            ai.behaviourTarget() = mk::target(p);
            if (mk::kind(p) == 2)
                mk::kind(p) = 0;
        }
        // Once he follows his assigned man the special kinds lapse. Kind 4 becomes 1, so the next
        // call wants sub-step 5 instead of 10 and starts afresh with a new line weight.
        if (mk::target(p) == ai.behaviourTarget()) {
            if (mk::kind(p) == 2)
                mk::kind(p) = 0;
            else if (mk::kind(p) == 4)
                mk::kind(p) = 1;
        }
        game::TeamPlayer* T = slotPlayer(ai.behaviourTarget());
        bool goOn = plAiTestFlag(p, 3);
        if (!goOn && T != nullptr) {
            const game::MatchState* s = game::gameMatch();
            const bool held = s != nullptr && gameIsPlayerId(&s->ballControllerId);
            const bool hasMark = mk::target(p) != 0 || (!held && T->st.slot == gameSideBallPlayer(other, 0));
            // In open play a man of threat 66 or less is kept only under a tight mark or by a
            // marker with formationByte above 7. Threat 50 with formationByte 5 and no tight mark
            // ends it.
            goOn = hasMark && !plAiCannotMark(T) && T->threatLevel != 0 &&
                   (T->threatLevel > 66 || tight || p->formationByte > 7 || !playOn);
        }
        if (!goOn || T == nullptr) {
            plAiLeaveMarking(p);
            return;
        }
        // Must run before gameAiMarkPosition, which can blend from the z already in the place
        // point and leaves the point untouched when it returns early.
        plAiDefensiveRolePosition(p);
        gameAiMarkPosition(p, T->st.slot);
        if (plAiIsDangerMarker(p)) {
            // Drop in front of the run, a step at a time.
            const float d = mk::dirOf(p);
            const float bx = m->ball->pos[0], bz = m->ball->pos[2];
            // Halfway from the mark to the midpoint between ball and own goal line, then at most
            // 1280 from where he is. With d 1, ball at 1000, mark at -3000 and himself at -2000:
            // midpoint -6232.5, blend -4616.25, result -3280.
            const float x = gameAiStepToward(gameAiBlend(t->placePoint[0], (bx - d * 13465.0f) / 2.0f, 50.0f), mk::x(p), 1280.0f);
            const float z = gameAiStepToward(gameAiBlend(t->placePoint[1], bz / 2.0f, 20.0f), mk::z(p), 1280.0f);
            plAiIssueGoToPoint(p, x, z, p->distSqToPoint(x, z) > 1048576 ? 1 : 0);
            return;
        }
    }
    runToPlacePoint(p);
}
