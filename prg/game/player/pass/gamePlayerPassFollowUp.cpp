// What follows a pass one frame step after the contact: the ball is in the
// air, the receiver is switched into his receiving run (or the loose-ball
// run), the team-mates and opponents nearest to the pass are sent after it,
// the referee judges the moment of the pass, the cursor goes to the
// receiver and the defending side chooses who chases.
#include <cmath>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/pass/gamePlayerPassActionFields.h"
#include "prg/game/player/pass/gamePlayerPassServices.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

using plpass::framesAt;
using plshot::d8;

// Slots run from 1 to 22, so 0 (none chosen yet) and 255 (no receiver) both fail before anyone
// looks up a player or indexes distSqTo with them.
bool validSlot(std::uint32_t s) { return s >= 1 && s <= 22; }

// A loose-ball run written straight into the action: sub-state 64 is its
// entry from a pass.
void sendAfterPass(Player& p) { plshot::setActionDirect(p, 27, 64); }

// Null when there is no current manager, so every user has to test the result; requests and lead
// writes then simply do not happen.
CursorManager* cursors()
{
    Manager* m = Manager::current();
    return m != nullptr ? m->cursors : nullptr;
}

void requestCursor(Player* p, std::int32_t type)
{
    if (CursorManager* c = cursors())
        c->request(p, type);
}

// A follow-up that passes its entry tests gets here once: in the branch without a receiver, or in
// the common part after the switch.
void judge()
{
    Manager* m = Manager::current();
    if (m != nullptr && m->referees != nullptr)
        m->referees->judge();
}

// The side's lead pair (first, second slot).
std::uint8_t* leadPair(std::uint8_t side)
{
    // The result points at the cursor manager's own pair, so writing through it changes who leads
    // the chase for that side.
    CursorManager* c = cursors();
    return c != nullptr ? c->ballPlayerPair(side) : nullptr;
}

// which is 0 for the first place and 1 for the second. Without a cursor manager the write is
// dropped.
void setLead(std::uint8_t side, int which, std::uint8_t slot)
{
    if (std::uint8_t* pair = leadPair(side))
        pair[which] = slot;
}

// The defending side's chase of the pass.
void defenceStep(Player& P, Player& R, const MatchState& ms)
{
    // Fills the lead pair of the side that does not have the ball. G stands for that side: slot 1
    // for a passer in 12..22, slot 12 for one in 1..11. His controlKind decides whether both
    // places are chosen and the first man sent at once, or only the second place is filled.
    Ball* b = plMatchBall();
    Player* G = plcPlayerAt(P.st.slot > 11 ? 1 : 12);
    const auto other = static_cast<std::uint8_t>((P.st.side & 1u) ^ 1u);
    std::uint8_t* lead = leadPair(other);
    if (G == nullptr || b == nullptr || lead == nullptr)
        return;
    const float tx = static_cast<float>(ms.passTarget[0]), tz = static_cast<float>(ms.passTarget[1]);
    if (G->st.controlKind != 0) {
        const std::uint8_t old = lead[0];
        // The search around the pass target runs only when the chaser search reports 0. Either way
        // the candidate pair is read afterwards, so the search has to come first.
        if (gameAiFindBallChasers(0, other, 35) == 0)
            gameAiFindNearestTwoFrom(other, tx, tz, 0);
        const std::uint8_t* cand = gameAiCandidatePair(other);
        const std::uint8_t C = cand[0], D = cand[1];
        // Up to level 2 both candidates are taken as they come; above it their marking duties are
        // weighed first.
        if (gameComLevelSetting() <= 2) {
            lead[0] = C;
            lead[1] = D;
        } else {
            Player* pc = plcPlayerAt(C);
            Player* pd = plcPlayerAt(D);
            const std::uint8_t markC = pc != nullptr ? pc->markedSlot : 0;
            const std::uint8_t markD = pd != nullptr ? pd->markedSlot : 0;
            // Also true when D marks nobody, so it really says that D leaves no other man free by
            // joining the chase.
            const bool dMarksReceiver = markD == 0 || markD == R.st.slot;
            // C stays with his man when that man is not the receiver and is at least as near to
            // him. If C marks slot 5 and the receiver is 9, D goes first only when his own mark is
            // 0 or 9; otherwise the first place keeps its earlier holder.
            if (pc != nullptr && pc->isNearerOwnMark(&R) && markC != 0 && markC != R.st.slot) {
                if (dMarksReceiver)
                    lead[0] = D;
            } else {
                lead[0] = C;
                if (dMarksReceiver)
                    lead[1] = D;
            }
            // Moving D up can leave one slot in both places. A pair of 7 and 9 with D = 9 becomes
            // 9 and 9, and the former first man then fills the second place: 9 and 7.
            if (lead[0] == lead[1])
                lead[1] = old;
        }
        Player* F = plcPlayerAt(lead[0]);
        if (F != nullptr && !F->isInMotionGroupC()) {
            F->setAction(22, 0);
            F->postSyncEvent(2);
        }
        return;
    }
    // 80 of the 128 steps in a half turn is 112.5 degrees, so G's request is left out only for
    // balls played well backward that have no landing marker.
    if (d8(P.st.baseFacing, b->dir) <= 80 || b->landingMarkerOn != 0)
        requestCursor(G, 0);
    // The fallback search is centred 1024 (4 m) beyond the pass target along the ball's direction,
    // so men on the far side of the target are favoured.
    if (gameAiFindBallChasers(0, other, 35) == 0)
        gameAiFindNearestTwoFrom(other, tx + static_cast<float>(gameAngleX(b->dir, 1024)),
                                 tz + static_cast<float>(gameAngleZ(b->dir, 1024)), 0);
    const std::uint8_t* cand = gameAiCandidatePair(other);
    Player* F = plcPlayerAt(lead[0]);
    CursorManager* cm = cursors();
    // The first place is not changed here. When the cursor is on that man, active or idle, the
    // best candidate becomes his partner; otherwise the second candidate does.
    const bool held = F != nullptr && cm != nullptr && (cm->isCursorActive(F) || cm->isCursorIdle(F));
    lead[1] = held ? cand[0] : cand[1];
}

}  // namespace

// Shortens the predicted path to the first entry that lies farther from the ball than the pass
// target. The search starts at half the length and may run framesAt(8) past its end: with length
// 60 and 8 frames, entries 30 to 67 are tried. Lengths of 1 or less and of 223 or more are left
// alone.
void Player::trimBallPathToTarget()
{
    Ball* b = plMatchBall();
    const MatchState* ms = gameMatch();
    if (b == nullptr || ms == nullptr)
        return;
    const std::int32_t L = b->pathLength;
    if (!(L > 1 && L < 223))
        return;
    // Both distances are measured from the ball's present position, in 64 bits because the square
    // of anything above 46340 no longer fits in 32.
    const auto sq = [&](float x, float z) {
        const std::int64_t dx = plcTrunc(x - b->pos[0]), dz = plcTrunc(z - b->pos[2]);
        return dx * dx + dz * dz;
    };
    const std::int64_t target = sq(static_cast<float>(ms->passTarget[0]), static_cast<float>(ms->passTarget[1]));
    const std::int32_t end = L + framesAt(8);
    for (std::int32_t i = L / 2; i < end && i < kBallPathFrames; ++i) {
        if (sq(b->pathX[i], b->pathZ[i]) > target) {
            b->pathLength = static_cast<std::uint16_t>(i);
            return;
        }
    }
    // The window may reach past the path's last entry: it then ends there.
    b->pathLength = static_cast<std::uint16_t>(end < kBallPathFrames - 1 ? end : kBallPathFrames - 1);
}

// Compares stored squared distances, with a tie counting for the mark. distSqTo is indexed by
// slot, so both slots are checked first; without a mark or a proper q the answer is false.
bool Player::isNearerOwnMark(Player* q)
{
    if (markedSlot == 0 || q == nullptr || !validSlot(markedSlot) || !validSlot(q->st.slot))
        return false;
    return st.distSqTo[markedSlot] <= st.distSqTo[q->st.slot];
}

// Works on the passer alone; the object it is called on lends no state of its own. Each kind of
// pass picks who runs in the switch, and the common part then sends the men along the ball's line
// and starts the defence.
void Player::followUpPass(Player* passer)
{
    Ball* b = plMatchBall();
    MatchState* ms = gameMatch();
    Manager* mg = Manager::current();
    if (passer == nullptr || b == nullptr || ms == nullptr || mg == nullptr)
        return;
    Player& P = *passer;
    // Holds only while the passer is still the last logged toucher and his kick is less than
    // framesAt(8) old, so a ball touched by someone else since gets no follow-up.
    if (P.st.slot != ms->gameToucherLog[0] || !(P.st.kickClock < static_cast<float>(framesAt(8))))
        return;
    const std::uint16_t touch = b->touchKind;
    if (!(touch == 0 || touch == 1 || touch == 2 || touch == 7))
        return;
    // In a network match only the sync owner shortens the path.
    if (mg->network == 0 || P.isSyncOwner())
        trimBallPathToTarget();

    Player* R = validSlot(P.st.targetSlot) ? plcPlayerAt(P.st.targetSlot) : nullptr;
    // With nobody to receive, the passer takes the receiver's place in the defence's marking tests
    // and no team-mate is sent.
    if (R == nullptr) {
        judge();
        defenceStep(P, P, *ms);
        return;
    }
    if (CursorManager* c = cursors())
        c->notePassSwitch(&P);
    const std::uint8_t side = P.st.side & 1u;
    const auto other = static_cast<std::uint8_t>(side ^ 1u);
    const std::uint16_t attack = P.st.baseFacing;
    const float tx = static_cast<float>(ms->passTarget[0]), tz = static_cast<float>(ms->passTarget[1]);
    const std::int32_t kind = plpass::kickKind(P);
    // Reads whatever the latest candidate search for this side left behind, so each use below has
    // to follow its own search directly.
    const auto sideCandidate = [&P]() { return plcPlayerAt(P.otherCandidateSlot()); };
    // Kinds 3, 5 and 7 turn this off, and defenceStep is then skipped at the end.
    bool defence = true;

    switch (kind) {
    case 1:
    case 3: {
        if (kind == 3)
            P.setPieceHelperA(2, 1, static_cast<float>(ms->kickTarget[0]), static_cast<float>(ms->kickTarget[1]));
        // The search point lies 1024 short of the target, on the side the passer's base facing
        // comes from.
        const float qx = tx - static_cast<float>(gameAngleX(attack, 1024));
        const float qz = tz - static_cast<float>(gameAngleZ(attack, 1024));
        gameAiFindNearestTwoPlain(0, side, qx, qz);
        // With no other candidate the side's pick falls back on the passer,
        // who cannot receive his own pass: the receiver keeps it.
        Player* M = sideCandidate();
        Player* X = R;
        // The candidate replaces the receiver unless he is more than 1280 (5 m) from the target
        // and would have to run over 45 degrees away from the attack. In that case he is only sent
        // after the loose ball and R keeps the pass.
        if (M != nullptr && M != &P) {
            if (M->distSqToPoint(tx, tz) > 1638400 && d8(M->angleToPoint(tx, tz), attack) > 32) {
                if (M != R && !M->isBusyForAction())
                    sendAfterPass(*M);
            } else {
                X = M;
            }
        }
        if (canTakePassRun(X, 1) && P.isSyncOwner()) {
            requestCursor(X, 1);
            P.st.targetSlot = X->st.slot;
            plAiReleaseMarkers(X->st.slot);
            plAiSetPassDecision(&P, 2, X->st.slot, 4);
            const std::uint16_t a = X->angleToPoint(tx, tz);
            // The run is started normally only when it heads within 67.5 degrees of the attack and
            // within 22.5 degrees of the line from passer to receiver; any other run enters at
            // sub-state 16.
            if (d8(attack, a) < 48 && d8(P.st.angleTo[X->st.slot], a) <= 16) {
                X->setAction(11, 0);
                plpass::argC(*X) = 0;
            } else {
                plshot::setActionDirect(*X, 11, 16);
            }
            X->postSyncEvent(63);
        }
        defence = kind == 1;
        break;
    }
    case 4:
    case 7: {
        if (kind == 7)
            P.setPieceHelperA(2, 1, static_cast<float>(ms->kickTarget[0]), static_cast<float>(ms->kickTarget[1]));
        if (canTakePassRun(R, 1)) {
            requestCursor(R, 1);
            plshot::setActionDirect(*R, 11, 16);
            R->postSyncEvent(63);
        }
        gameAiFindNearestTwoPlain(0, side, tx, tz);
        Player* N = sideCandidate();
        if (N != nullptr && N != R && N != &P && !N->isBusyForAction()) {
            sendAfterPass(*N);
            N->postSyncEvent(63);
        }
        defence = kind == 4;
        break;
    }
    // A cross is open to both sides: the receiver and the best placed opponent each get a
    // loose-ball run and the first place of their pair. targetSlot follows them in turn, so the
    // decision record names the opponent.
    case 5: {
        if (canTakePassRun(R, 1)) {
            requestCursor(R, 1);
            P.st.targetSlot = R->st.slot;
            plAiReleaseMarkers(R->st.slot);
            setLead(side, 0, R->st.slot);
            R->setAction(27, 0);
            plpass::argG(*R) = 1;
            R->postSyncEvent(2);
        }
        gameAiFindNearestTwoPlain(0, other, tx, 0.0f);
        const std::uint8_t* cand = gameAiCandidatePair(other);
        Player* O = plcPlayerAt(cand[0]);
        if (O != nullptr && !O->isInMotionGroupC()) {
            requestCursor(O, 5);
            P.st.targetSlot = O->st.slot;
            plAiReleaseMarkers(O->st.slot);
            plAiSetPassDecision(&P, 2, O->st.slot, 1);
            setLead(other, 0, O->st.slot);
            O->setAction(27, 0);
            plpass::argG(*O) = 1;
            O->postSyncEvent(2);
        }
        setLead(other, 1, gameAiCandidatePair(other)[1]);
        defence = false;
        break;
    }
    case 6: {
        // The point found for the moving ball replaces the pass target before defenceStep reads it
        // at the end.
        P.searchPassPoint(b->dir, b->dir, b->speed, ms->passTarget[0], ms->passTarget[1], plcTrunc(b->vspeed), 0, 0);
        ms->passTarget[0] = plcTrunc(gameTargetPoint[0]);
        ms->passTarget[1] = plcTrunc(gameTargetPoint[2]);
        if (!R->isInMotionGroupC()) {
            requestCursor(R, 1);
            setLead(side, 1, R->st.slot);
            R->setAction(27, 0);
            plpass::argG(*R) = 2;
            R->postSyncEvent(2);
        }
        break;
    }
    default: {
        // After these motions another team-mate may take the pass over, provided he is at least
        // 1024 from the ball. assignOwnChasers has to run before sideCandidate reads the pair.
        if (R->st.role != 0 &&
            (plshot::motionId(P) == 223 || plshot::motionId(P) == 231 || plshot::motionId(P) == 457 ||
             plshot::motionId(P) == 698 || plshot::motionId(P) == 985 || plshot::motionId(P) == 988 ||
             plshot::motionId(P) == 994 || plshot::motionId(P) == 1020)) {
            P.assignOwnChasers(0);
            Player* M = sideCandidate();
            if (M != nullptr && !(M->st.ballDist < 1024))
                R = M;
        }
        if (canTakePassRun(R, 1) && P.isSyncOwner()) {
            requestCursor(R, 1);
            R->setAction(11, 0);
            // The receiver's run mode is set here, and for kinds 2 and 9 he also remembers the
            // passer. Leaving kind 2 on the passer makes runsOnAfterPass answer true; the else
            // branch below puts it back to 0 when the receiver cannot run.
            if (kind == 2 || kind == 9) {
                plpass::argC(*R) = kind == 2 ? 2 : 3;
                R->st.targetSlot = P.st.slot;
                plpass::kickKind(P) = 2;
            } else {
                plpass::argC(*R) = plpass::argF(P) != 0 ? 1 : 0;
                if (plpass::flag(P, 3) == 1)
                    plpass::kickKind(P) = 2;
            }
            R->postSyncEvent(63);
        } else {
            plpass::kickKind(P) = 0;
        }
        break;
    }
    }

    // Common part: the referee, and the nearest team-mates in the ball's
    // cone sent after it.
    judge();
    // The cone reaches as far as the pass was meant to go. The square is formed in 64 bits and
    // capped, so a length above 46340 cannot wrap to a negative range.
    const std::int32_t kd = plpass::kickDistance(P);
    const std::int64_t range = static_cast<std::int64_t>(kd) * kd;
    gameAiFindNearestTwoInCone(side, b->pos[0], b->pos[2], b->dir, 24,
                               range > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(range));
    const std::uint8_t* cand = gameAiCandidatePair(side);
    const std::uint8_t pair[2] = {cand[0], cand[1]};
    for (std::uint8_t slot : pair) {
        Player* c = plcPlayerAt(slot);
        if (c == nullptr || c == &P || c->st.role == 0 || c->st.action == 27 || c->isBusyForAction())
            continue;
        plpass::ballStance(*c) = 0;
        sendAfterPass(*c);
    }
    // Cleared only now because the branches above still read and write it; defenceStep gets the
    // receiver through R instead.
    P.st.targetSlot = 255;
    if (defence)
        defenceStep(P, *R, *ms);
}

}  // namespace game
