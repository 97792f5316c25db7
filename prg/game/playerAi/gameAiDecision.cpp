// The decision record: the touch of the present frame is described by the
// action that plays the ball, completed from the ball's flight once a frame
// and pushed onto the history of the last twenty touches, newest first.
#include "prg/game/playerAi/gameAiDecision.h"

#include <cstdint>

#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiCommon.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiTeam.h"

using namespace aidec;

namespace plai {

// Index 0 is the newest touch. A missing record or an index of 20 or more gives a shared empty
// entry, so the reference is always valid to read.
const gameAiDecisionEntry& entry(std::uint32_t i)
{
    static const gameAiDecisionEntry kEmpty{};
    const gameAiDecision* d = record();
    return d != nullptr && i < 20 ? d->history[i] : kEmpty;
}

// Looks at no more than the two opponents nearestOpponent gives. The range is squared and
// exclusive: for 1024 pass 1048576, and an opponent at exactly that distance does not count.
bool opponentWithin(const game::Player* p, float rangeSq)
{
    if (p == nullptr)
        return false;
    for (int k = 0; k < 2; ++k) {
        const std::uint8_t n = nearestOpponent(p, k);
        if (isNumber(n) && p->st.distSqTo[n] < rangeSq)
            return true;
    }
    return false;
}

}  // namespace plai

namespace {

using plai::absf;

bool keeperHoldsBall()
{
    const game::MatchState* s = plai::match();
    return s != nullptr && s->status.byte(game::MatchStatus::kKeeperHolds) != 0;
}

// The heading of the ball relative to the toucher's attack direction (the
// plain ball direction for a placed ball).
std::uint16_t relativeHeading(const game::Ball* b, const game::Player* t)
{
    const std::uint16_t d = b != nullptr ? b->dir : 0;
    // The sum wraps at 16 bits, one full turn: 0xF000 plus 0x2000 gives 0x1000.
    return static_cast<std::uint16_t>(t != nullptr ? d + t->st.baseFacing : d);
}

// Zeroes payload bytes 0 to 23. It is used before an entry changes kind, since the new kind would
// otherwise read the old one's bytes as its own fields.
void clearPayload(gameAiDecisionEntry& e)
{
    for (std::uint32_t i = 0; i < 24; ++i)
        e.setP8(i, 0);
}

// The lane takes the low four bits and the high four are kept: 0x21 with lane 3 becomes 0x23. The
// lane is not masked, so it must be 0 to 15.
void setLane(gameAiDecisionEntry& e, std::uint32_t lane) { e.setP8(kLaneBits, (e.p8(kLaneBits) & 0xF0u) | lane); }

// The ball's last landing point (the landing marker's point while it is
// shown).
bool lastLanding(float* x, float* z)
{
    const game::Ball* b = plai::ball();
    if (b == nullptr || b->landingMarkerOn == 0)
        return false;
    *x = b->landingPoint[0];
    *z = b->landingPoint[2];
    return true;
}

// An x of 0x7FFF marks that there is no landing point. On false the outputs are left untouched, so
// callers must test the result first.
bool landingPoint(float* x, float* z)
{
    const game::MatchState* s = plai::match();
    if (s == nullptr || s->ballLandingPoint[0] == 0x7FFF)
        return false;
    *x = static_cast<float>(s->ballLandingPoint[0]);
    *z = static_cast<float>(s->ballLandingPoint[1]);
    return true;
}

// Fills in the heading and the closest step of a pass, then lets the pass type decide whether the
// touch is really a clearance, a shot or another type of pass.
void completePass(gameAiDecision& d, game::Player* t, const game::Ball* b)
{
    gameAiDecisionEntry& c = d.current;
    c.setP16(kPassHeading, relativeHeading(b, t));
    const std::uint8_t target = c.p8(kPassTarget);
    // 255 stays when there is no valid target, or when no sampled step comes nearer to him than
    // the starting point.
    std::uint8_t closest = 255;
    if (plai::isNumber(target) && b != nullptr) {
        const game::Player* r = plai::player(target);
        const float tx = t != nullptr ? t->st.pos[0] : c.x();
        const float tz = t != nullptr ? t->st.pos[2] : c.z();
        // Distances here are |dx| + |dz|, and every second path step is sampled. From a start of
        // 3000, steps 10 at 2500 and 12 at 1800 leave 12 as the closest.
        float best = absf(tx - r->st.pos[0]) + absf(tz - r->st.pos[2]);
        for (int i = 0; i < game::kBallPathFrames - 1; i += 2) {
            const float v = absf(b->pathX[i] - r->st.pos[0]) + absf(b->pathZ[i] - r->st.pos[2]);
            if (v < best) {
                best = v;
                closest = static_cast<std::uint8_t>(i);
            }
        }
    }
    c.setP8(kClosestStep, closest);
    if (t == nullptr)
        return;
    const float dir = plai::dirOf(t);
    switch (c.p8(kPassType)) {
    case 1:
        if (plAiIsClearance(t))
            plAiSetClearanceDecision(t, 1);
        else if (plAiIsPassOnGoal(t, target))
            plAiSetShotDecision(t, 1);
        break;
    case 4: {
        // The widest angle allowed between the ball and baseFacing before the pass is set anew. It
        // grows in the half he attacks: 4000 past the middle gives 12240, and from 8192 on it
        // stays at 14336.
        std::int32_t m = 10240;
        if (dir * t->st.pos[0] > 0.0f) {
            m = 10240 + static_cast<std::int32_t>(absf(t->st.pos[0]) / 2.0f);
            if (m > 14336)
                m = 14336;
        }
        if (b != nullptr && plAngleDiff(b->dir, t->st.baseFacing) > m)
            plAiSetPassDecision(t, 0, target, 1);
        break;
    }
    case 5: {
        if (plAiIsClearance(t)) {
            plAiSetClearanceDecision(t, 2);
            break;
        }
        // Progress up the pitch whichever way he attacks: dir -1 and x -5000 give 5000. Type 5
        // becomes 8 only for a ball played from out wide that lands beyond 9264 and near the
        // middle.
        const float e = dir * t->st.pos[0];
        float lx = 0.0f, lz = 0.0f;
        if (e > 2048.0f && e < 7728.0f && absf(t->st.pos[2]) > 5160.0f && landingPoint(&lx, &lz) && dir * lx > 9264.0f &&
            absf(lz) < 2344.0f)
            c.setP8(kPassType, 8);
        break;
    }
    default:
        break;
    }
    // The kind is read again because the calls in the switch may have replaced the pass, and the
    // lane bits belong to passes only.
    if (c.kindValue() != kPass || b == nullptr)
        return;
    // Two tests, 0xA00 out to 2048 and 0x1000 out to 1024, with the ranges passed squared. Failing
    // either one is enough for lane 3.
    if (!gameAiIsDirectionClearFor(0xA00, b->dir, t, 2048.0f * 2048.0f))
        setLane(c, 3);
    if (!gameAiIsDirectionClearFor(0x1000, b->dir, t, 1024.0f * 1024.0f))
        setLane(c, 3);
}

}  // namespace

gameAiDecision* gameAiDecisionRecord()
{
    game::MatchState* s = plai::match();
    return s != nullptr ? &s->aiDecision : nullptr;
}

// Open without a manager or outside a network game; in a network game only the sync host passes,
// so the others do not work out entries of their own.
bool gameAiDecisionGate()
{
    const game::Manager* m = plai::manager();
    return m == nullptr || m->network == 0 || gameIsSyncHost();
}

// Marks the entry kNone rather than emptying it; commit then clears it without adding to the
// history.
void gameAiDecision::reset()
{
    if (!gameAiDecisionGate())
        return;
    current.setKind(kNone);
    state = 0;
}

void gameAiDecision::setKickOff()
{
    if (!gameAiDecisionGate())
        return;
    current.setKind(kKickOff);
    state = 0;
}

void gameAiDecision::setUntargetedKick()
{
    if (!gameAiDecisionGate())
        return;
    current.setKind(kUntargeted);
    state = 0;
}

void gameAiDecision::setMatchRestart(std::int32_t reason, const char* text)
{
    const gameAiDecisionEntry& h = history[0];
    // The same restart already at the head of the history, or a keeper holding the ball, resets
    // the entry, so one restart is not recorded twice in a row.
    if ((h.kindValue() == kRestart && h.p8(kRestartSub) == static_cast<std::uint8_t>(reason)) || keeperHoldsBall()) {
        reset();
        return;
    }
    // The payload of an entry that is already a restart is kept; only another kind's bytes are
    // wiped.
    if (current.kindValue() != kRestart)
        clearPayload(current);
    current.setKind(kRestart);
    state = 0;
    current.setP8(kRestartSub, static_cast<std::uint32_t>(reason));
    std::uint8_t bits = 0;
    // Bit 0 needs a reason from 6 to 11 and a text that is not empty: reason 8 with a text gives
    // 1, reason 5 gives 0.
    if (reason >= 6 && reason <= 11 && text != nullptr && text[0] != '\0')
        bits |= 1;
    current.setP8(kRestartBits, bits);
}

// Finishes the current entry and pushes it onto the history. The early returns leave the history
// as it was. With the gate closed nothing is worked out, and the entry is pushed with the fields
// it already holds.
void gameAiDecision::commit()
{
    const bool gate = gameAiDecisionGate();
    game::Manager* m = plai::manager();
    game::Ball* b = plai::ball();
    const game::MatchState* s = plai::match();
    if (gate) {
        current.setU8(5, b != nullptr ? b->touchPart : 255);
        current.setS32(20, static_cast<std::int32_t>(plai::frameNow()));
    }
    // In state 1 the entry waits: a commitDelay of 3 makes three calls return here and the fourth
    // go on. The touch part and frame above are refreshed on each waiting call.
    if (state == 1 && commitDelay != 0) {
        --commitDelay;
        return;
    }
    if (current.slot() == 0) {
        current.clear();
        return;
    }
    // Nothing is recorded outside the match proper or while the replay
    // plays its records back.
    if (m == nullptr || m->topState != 2 || (s != nullptr && s->gameReplayBallFlag != 0)) {
        current.clear();
        return;
    }
    const std::int32_t kind = current.kindValue();
    if (!gate) {
        if (kind == 0) {
            current.setSlot(0);
            return;
        }
        if (kind == kNone) {
            current.clear();
            return;
        }
    } else {
        // The path class over the next 32 ticks.
        std::uint32_t n = gameAiStepFrames(32);
        // Keeps n inside the path arrays, both here and in the shot case below, which uses it
        // again.
        if (n > static_cast<std::uint32_t>(game::kBallPathFrames))
            n = game::kBallPathFrames;
        std::uint8_t cls = kLowPath;
        if (b != nullptr) {
            for (std::uint32_t i = 0; i < n; ++i) {
                // Height is negative y. A high step settles the class and ends the scan, while a
                // middle one does not, as a later step may be higher: -100, -200, -800 ends as
                // kHighPath.
                if (b->pathY[i] < -716.8f) {
                    cls = kHighPath;
                    break;
                }
                if (b->pathY[i] < -153.6f)
                    cls = kMidPath;
            }
        }
        current.setU8(6, (current.pathBits() & ~0x07u) | cls);
        if (kind == 0) {
            current.setSlot(0);
            return;
        }
        if (kind == kNone) {
            current.clear();
            return;
        }
        const std::uint8_t slot = current.slot();
        // A slot that is no player number leaves t null, and the cases below have to cope with
        // that.
        game::Player* t = plai::isNumber(slot) ? plai::player(slot) : nullptr;
        switch (kind) {
        case kPass:
            completePass(*this, t, b);
            break;
        case kClearance:
            // A clearance that fails plAiIsClearance is recorded as something else when the
            // precheck gives 0: sub 1 becomes an untargeted kick, sub 2 a type 5 pass with target
            // 255, meaning none.
            if (t != nullptr && !plAiIsClearance(t)) {
                if (current.p8(kClearSub) == 1) {
                    if (plAiPrecheck(t, 1) == 0) {
                        clearPayload(current);
                        setUntargetedKick();
                    }
                } else if (current.p8(kClearSub) == 2) {
                    if (plAiPrecheck(t, 1) == 0) {
                        if (state <= 1)
                            state = 0;
                        clearPayload(current);
                        current.setKind(kPass);
                        current.setP8(kPassTarget, 255);
                        current.setP8(kPassType, 5);
                        current.setP32(kPassSpeed, b != nullptr ? b->speed : 0);
                        setLane(current, 1);
                    }
                }
            }
            break;
        case kShot: {
            current.setP16(kShotHeading, relativeHeading(b, t));
            current.setP16(kGoalHeading, t != nullptr ? static_cast<std::uint16_t>(t->st.goalAngle + t->st.baseFacing)
                                                      : relativeHeading(b, nullptr));
            std::uint8_t bits = current.p8(kShotBits);
            // The bits are added to those already set, outcome 1 as 0x01 and outcome 2 as 0x10;
            // outcome 0 adds nothing.
            const std::int32_t outcome = gameAiShotPathOutcome();
            if (outcome == 1)
                bits |= 0x01;
            else if (outcome == 2)
                bits |= 0x10;
            if (t != nullptr && plAiIsStrikeAtGoal(t))
                bits |= 0x08;
            current.setP8(kShotBits, bits);
            // Sub 6 stands only if some step within n is higher than 716.8 before passing 13465 in
            // x; otherwise it becomes 13.
            if (current.p32(kShotSub) == 6 && b != nullptr) {
                bool high = false;
                for (std::uint32_t i = 0; i < n; ++i)
                    if (b->pathY[i] < -716.8f && absf(b->pathX[i]) < 13465.0f)
                        high = true;
                if (!high)
                    current.setP32(kShotSub, 13);
            }
            break;
        }
        case kKeeper:
        case kShotFollow:
            current.setP16(kKeeperHeading, relativeHeading(b, t));
            break;
        case kRegain:
            if (t != nullptr && plAiInOwnPenaltyArea(t) && plAiIsClearance(t))
                plAiSetClearanceDecision(t, 1);
            break;
        default:
            break;
        }
        // Distances, by the kind as it now stands.
        const std::int32_t now = current.kindValue();
        float x = 0.0f, z = 0.0f;
        // Uses the kind read after the switch, since a clearance may have become a pass by now and
        // needs the pass distance.
        if (now == kPass && t != nullptr) {
            const std::uint8_t target = current.p8(kPassTarget);
            // The target player comes first, then the shown landing marker, then the frame's held
            // ball spot. All these distances are squared.
            if (plai::isNumber(target)) {
                current.setPf(kTargetDistSq, t->st.distSqTo[target]);
            } else if (lastLanding(&x, &z)) {
                current.setPf(kTargetDistSq, t->distSqToPointF(x, z));
            } else if (s != nullptr) {
                current.setPf(kTargetDistSq, t->distSqToPointF(static_cast<float>(s->aiFrame.heldBallSpot[0]),
                                                               static_cast<float>(s->aiFrame.heldBallSpot[1])));
            }
        } else if (now == kClearance && t != nullptr) {
            if (landingPoint(&x, &z) || lastLanding(&x, &z))
                current.setPf(kClearLanding, t->distSqToPointF(x, z));
        }
        const std::uint8_t mode = s != nullptr ? s->aiFrame.matchMode : 0;
        // The low two bits of the match mode go into bits 3 and 4, and the path class below them
        // is kept: mode 2 adds 0x10.
        current.setU8(6, (current.pathBits() & ~0x18u) | ((mode & 3u) << 3));
    }
    // Push onto the history.
    const gameAiDecisionEntry& newest = history[0];
    // Counts touches in a row by the same slot, so it must be read before the history shifts. If
    // the newest entry has this slot and a run of 2, the new run is 3; another slot starts again
    // at 1.
    current.setS32(24, newest.slot() == current.slot() ? newest.run() + 1 : 1);
    // Copies from the oldest end, so no entry is overwritten before it has moved; the twentieth
    // drops out.
    for (int i = 19; i > 0; --i)
        history[i] = history[i - 1];
    history[0] = current;
    current.clear();
    bounceCount = 0;
}

void gameAiDecision::stepFlags()
{
    const gameAiDecisionEntry& h = history[0];
    std::uint32_t f = flags & ~1u;
    // Bit 1 is rebuilt on each call and tells that the newest touch belongs to the present frame.
    if (h.frame() == plai::frameNow() && h.kindValue() != 0)
        f |= 1u;
    // Bit 4 is cleared before bit 2 turns into it, so a fresh 4 lasts until the next call. In the
    // other order it would vanish at once: 2 becomes 4, then 0.
    if ((f & 4u) != 0)
        f &= ~4u;
    if ((f & 2u) != 0)
        f = (f & ~2u) | 4u;
    flags = f;
}

// ------------------------------------------------------------ the ball's flight

std::int32_t gameAiShotPathOutcome()
{
    const game::Ball* b = plai::ball();
    if (b == nullptr)
        return 0;
    // The first step beyond 13465 in x or 8729 in z decides. At x 13500 and z 400, a y of -300
    // gives 1, but -700 is too high and gives 0. Past 13465, a z above 5160 gives 2. A path that
    // stays inside gives 0.
    for (int i = 0; i < game::kBallPathFrames; ++i) {
        const float z = absf(b->pathZ[i]);
        if (absf(b->pathX[i]) > 13465.0f) {
            if (z < 911.0f && b->pathY[i] > -596.0f)
                return 1;
            return z > 5160.0f ? 2 : 0;
        }
        if (z > 8729.0f)
            return 2;
    }
    return 0;
}

// Reads the contact type from the current entry, so it has to be asked before commit clears that
// entry. The ball must also head within 0x1000, a sixteenth of a turn, of the player's goalAngle.
bool plAiIsStrikeAtGoal(const game::Player* player)
{
    const game::Ball* b = plai::ball();
    const gameAiDecision* d = plai::record();
    if (player == nullptr || b == nullptr || d == nullptr)
        return false;
    const std::uint8_t ct = d->current.contactType();
    return b->vspeed >= -4700.0f && b->vspeed <= 3384.0f && b->speed >= 0x4000 &&
           plAngleDiff(b->dir, player->st.goalAngle) <= 0x1000 && (ct == 7 || ct == 8);
}
