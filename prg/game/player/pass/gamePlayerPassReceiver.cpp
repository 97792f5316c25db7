// Who receives a pass and where it is aimed: the receiver choice by aim and
// distance, the target point with its lead in front of the receiver, the
// limit on a wing ball's sideways offset, the skill-pass mark and the
// notice that sends the receiver on his way.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBallContactCommon.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/pass/gamePlayerPassCommon.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

using namespace plshot;
using namespace plpass;

// Chooses the receiver of a pass, works out the point it is played to and sets the receiver
// moving. The choice gives each team-mate a cost from angle and distance and returns the cheapest
// slot, or 255 for none; it also stores the aim that the target step reads later. The slot has to
// be in the passer's target id before the target, notice and skill-pass steps run, as they look
// the receiver up there. The target has to be computed before the notice, which copies it to the
// receiver. Opponents and fallback receivers come from the match state's candidate pair, which the
// scans overwrite.
constexpr std::int32_t kBehindGoalX = 13273;

std::int32_t isqrtF(float v) { return v > 0.0f ? static_cast<std::int32_t>(std::sqrt(v)) : 0; }

// The point a player reaches after n frames at his present velocity.
struct Pt {
    float x = 0.0f, z = 0.0f;
};
Pt ahead(const Player& p, std::int32_t n)
{
    return {p.st.pos[0] + p.st.vel[0] * static_cast<float>(n), p.st.pos[2] + p.st.vel[2] * static_cast<float>(n)};
}
Pt along(Pt p, std::uint16_t a, std::int32_t len)
{
    return {p.x + gameAngleXf(a, static_cast<float>(len)), p.z + gameAngleZf(a, static_cast<float>(len))};
}
std::int32_t distSqPt(Pt a, Pt b) { return gameSquaredDistanceInt(a.x, a.z, b.x, b.z); }
std::int32_t distPt(Pt a, Pt b) { return isqrtF(static_cast<float>(distSqPt(a, b))); }
std::uint16_t angleFrom(Pt a, Pt b) { return plAngleBetween(a.x, a.z, b.x, b.z); }
Pt ballPathPt(std::int32_t i)
{
    const plBallPathPoint b = plBallPathAt(i);
    return {b.x, b.z};
}
Pt posOf(const Player& p) { return {p.st.pos[0], p.st.pos[2]}; }

// Returns a pointer into the live match state, so a later scan for the same side changes what it
// shows. Without a match it points to a pair of 255, which isSlot rejects.
std::uint8_t* candidatePairOf(std::uint8_t side)
{
    static std::uint8_t none[2] = {255, 255};
    MatchState* s = gameMatch();
    return s != nullptr ? s->aiFrame.candidatePair[side & 1] : none;
}
std::uint8_t sideOf(const Player& p) { return plcSideIndex(p); }
bool isSlot(std::uint32_t s) { return s >= 1 && s <= 22; }

// The slot itself when it is a team-mate; otherwise the team's first ball
// player, or its second when the first is the asking player.
std::uint8_t teamMateOrBallPlayer(Player& p, std::uint8_t slot)
{
    const Player* r = plcPlayerAt(slot);
    if (r != nullptr && sideOf(*r) == sideOf(p))
        return slot;
    const std::uint8_t first = gameSideBallPlayer(sideOf(p), 0);
    return first == p.st.slot ? gameSideBallPlayer(sideOf(p), 1) : first;
}

// Team-mates in the cone around a within the squared range.
bool mateInCone(Player& p, std::uint16_t a, std::uint16_t w)
{
    return plAiCountInCone(&p, a, w, 8729.0f * 8729.0f, 2) != 0;
}

}  // namespace

// ---------------------------------------------------------------- receiver

std::int32_t Player::choosePassReceiver()
{
    const Ball* ball = plMatchBall();
    MatchState* s = gameMatch();
    if (ball == nullptr || s == nullptr)
        return 255;
    const std::uint8_t side = sideOf(*this);
    const bool person = st.controlKind == 0;
    std::uint16_t a = st.facing;
    if (!person) {
        const std::uint8_t t = targetId(*this);
        if (t == 255)
            return 255;
        if (t != 0) {
            // A stored target that is a team-mate is returned at once, before any aim is written.
            // Any other slot is dropped, and the search runs along the goal angle.
            const std::uint8_t v = teamMateOrBallPlayer(*this, t);
            if (v == t)
                return v;
            a = st.goalAngle;
        } else {
            a = angleToPoint(12057.0f * static_cast<float>(st.attackDir), 0.0f);
            // With no mate in the cone towards the far goal, two turned aims are tried with a
            // wider cone, the second from the opposite angle. If both are empty the straight aim
            // stays.
            if (!mateInCone(*this, a, 0x2000)) {
                const std::uint16_t a2 = plTurnToward(st.ownGoalAngle, a, 0x2000);
                if (mateInCone(*this, a2, 0x3000)) {
                    a = a2;
                } else {
                    const std::uint16_t a3 = plTurnToward(static_cast<std::uint16_t>(a2 + 0x8000), a, 0x2000);
                    if (mateInCone(*this, a3, 0x3000))
                        a = a3;
                }
            }
        }
    } else {
        if (passKind(*this) == 8) {
            // This kind has no receiver: only its speed is set, and 255 tells the caller that
            // nobody was chosen.
            passSpeed(*this) = d8(plpass::passDir(*this), st.facing) < 112 ? 2048 : 1024;
            return 255;
        }
        // The facing is the default, action 2 replaces it with the kick direction, the stick goes
        // before both, and a stored restart aim overrides them all.
        const std::uint32_t stick = plcStickWord();
        if (stick != 0)
            a = plPadDirectionAngle(stick);
        else if (st.action == 2)
            a = kickDir(*this);
        std::uint16_t stored = 0;
        if (restartStoredAim(*this, stored))
            a = stored;
    }
    // Both copies are set before the search. computePassTarget reads the start copy, so it depends
    // on this call having got this far.
    setPassDir(*this, a);
    passDirStart(*this) = a;

    const std::int32_t fps6 = fps() / 6, fps4 = fps() / 4;
    const bool playOn = gameIsPlayOn();
    const std::uint8_t restart = s->restartKind;
    const Pt B = ballPathPt(frames(4));
    const std::uint32_t from = side == 0 ? 1 : 12;
    std::int64_t best = -1;
    std::uint8_t chosen = 255;
    bool first = true;
    const std::int32_t kind = passKind(*this);
    const bool ahead13 = kind == 1 || kind == 3;
    for (std::uint32_t slot = from; slot < from + 11; ++slot) {
        Player* c = plcPlayerAt(slot);
        // Cleared before the first skip, so it marks the team's lowest slot even when that player
        // is missing or inactive. That slot is not told to step aside below.
        const bool wasFirst = first;
        first = false;
        if (c == nullptr || c == this || !c->isActive() || c->st.action == 255)
            continue;
        if (restart == 6 && static_cast<float>(st.attackDir) * c->st.pos[0] > 0.0f)
            continue;
        const Pt L = ahead(*c, frames(8));
        const std::uint16_t A = angleFrom(B, L);
        const std::int32_t dsq = distSqPt(B, L);
        // Skips a man whose bearing would swing by a quarter turn or more within the eight frames,
        // since the angle to him now says little about where he will be.
        if (d8(st.angleTo[slot], A) >= 64)
            continue;
        std::int32_t dA = d8(A, a);
        if (dsq < 0x31000) {
            // Too near the ball to be passed to; in the way when the ball
            // comes straight at the passer, so he steps aside.
            if (d8(ball->dir, st.ballAngle) <= 8 && st.ballDist < 384 && !wasFirst && !contact::isFreeForAction(c))
                c->setAction(27, 64);
            continue;
        }
        // The squared limits are 10240 in general and 7680 for a man 40/256 of a turn or more off
        // the passer's facing.
        if (dsq > 0x6400000)
            continue;
        if (d8(A, st.facing) >= 40 && dsq > 0x3840000)
            continue;
        std::int32_t cone = 0;
        if (static_cast<float>(st.attackDir) * st.pos[0] < -9264.0f && d8(a, st.baseFacing) <= 32)
            cone = 48;
        else if (ahead13)
            cone = playOn ? 64 : 32;
        else
            cone = dsq > 0x2400000 ? 28 : 32;
        if (dA > cone)
            continue;
        if (restart == 1) {
            if (c->isInMotionGroupC())
                continue;
        } else if (restart == 6) {
            if (dA > 24)
                continue;
        } else if (holdFrames(*this) < fps6 && dsq > 0x2400000) {
            // The cone has been tested already, so this raises only the cost: after a short hold,
            // a man beyond 6144 who is 10 off the aim counts as 36.
            dA = 2 * dA + 16;
        }
        const std::int32_t d = isqrtF(static_cast<float>(dsq));
        if (d8(A, st.facing) >= 72 && dA >= 24 && !ahead13)
            dA = dA * 15 / 10;
        std::int64_t k = 0;
        if (person && kind != 2 && holdFrames(*this) >= fps4) {
            if (d8(a, st.facing) > 72)
                continue;
            if (d < 4096)
                dA += (4096 - d) / 256;
            // A long hold asks for a long ball, so the cost is lowest around 9216. At 10 off the
            // aim, a man at 9216 costs 1600, while one at 3072 costs 14 * 160 + 6144 = 8384.
            k = 160 * static_cast<std::int64_t>(dA) + std::abs(d - 9216);
        } else {
            if (dA >= 20)
                dA = dA * 11 / 10;
            if (!playOn)
                dA /= 8;
            else if (d > 4096 && !ahead13)
                dA += (d - 4096) / 256;
            // One 256th of a turn weighs as much as 160 units of distance. In open play, with a
            // kind other than 1 or 3, a man 16 off at 5120 counts as 20 off and costs 3200 + 5120
            // = 8320.
            k = 160 * static_cast<std::int64_t>(dA) + d;
        }
        // Past 40 the whole cost grows by a sixteenth per unit, so 48 makes it half as large
        // again.
        if (dA > 40)
            k += (dA - 40) * k / 16;
        if (restart == 6) {
            if (c->st.ballDist > 10240)
                continue;
            const std::int32_t o = isqrtF(static_cast<float>(c->nearestOpponentTo(c->st.pos[0], c->st.pos[2])));
            if (d8(c->st.facing, c->st.ballAngle) >= 80)
                dA *= 2;
            const Player* F = plcPlayerAt(candidatePairOf(side ^ 1)[0]);
            const std::int32_t fd = F != nullptr ? F->st.ballDist : 0x7FFFFFFF;
            if (c->st.ballDist > fd && !(o >= 1024 && o >= c->st.ballDist / 4))
                continue;
            // On this restart the candidate must be at least 128 nearer the ball than the other
            // side's first listed player.
            if (F != nullptr && c->st.ballDist + 128 > fd)
                continue;
            // Replaces the cost worked out above, so the earlier distance terms and the surcharge
            // past 40 do not count here; only changes made to dA itself carry over.
            k = 384 * static_cast<std::int64_t>(dA) + 4 * d / 5;
        }
        // On equal cost the later candidate wins.
        if (best < 0 || k <= best) {
            best = k;
            chosen = static_cast<std::uint8_t>(slot);
        }
    }
    if (chosen != 255)
        return chosen;
    if (person)
        return 255;
    // Fallback for a computer player: the scan within 4096 fills his own side's pair, which is
    // read straight afterwards. The passer himself may be listed, so the second entry is tried
    // before giving up.
    gameAiFindNearestTwoInCone(side, st.pos[0], st.pos[2], st.facing, 48, 0x1000000);
    const std::uint8_t* pair = candidatePairOf(side);
    std::uint8_t r = pair[0];
    if (r == st.slot || !isSlot(r))
        r = pair[1];
    if (!isSlot(r))
        r = st.slot;
    if (r == st.slot)
        return 255;
    // The fallback man was not chosen for the old kind, so the kind becomes 0 and
    // computePassTarget takes its kind 0 branch.
    passKind(*this) = 0;
    return r;
}

// ---------------------------------------------------------------- target

std::int32_t Player::crossLateralLimit(Player* other, std::uint16_t direction)
{
    // The deviation runs from 0 for a ball straight across to 64 for one along the pitch, so the
    // base runs from 512 to 3072. At 32 it is 1792, and with u at 80 the blend is (1792 * 20 +
    // 1536 * 20) / 40 = 1664. The result does not exceed the sideways distance, which counts as at
    // least 1280.
    const std::int32_t dev = std::min(d8(direction, 0x4000), d8(direction, 0xC000));
    std::int32_t lat = other != nullptr ? static_cast<std::int32_t>(std::fabs(st.pos[2] - other->st.pos[2])) : 0;
    lat = std::max(lat, 1280);
    const std::int32_t base = dev * 2560 / 64 + 512;
    const std::int32_t u = datmanScaleAbove(ability(25), 40);
    if (u <= 60)
        return std::min(base, lat);
    // The weights 100 - u and u - 60 add up to 40: from base at 60 to 1536
    // at 100.
    const std::int32_t blend = (base * (100 - u) + 1536 * (u - 60)) / 40;
    return std::min(blend, lat);
}

// Kind 0 has its own rules for a point in front of the receiver, kinds 1, 3, 4 and 7 go to
// computeLeadTarget, and the rest use the point the receiver runs to. Without a valid receiver or
// a ball only the flag bit is cleared, and the old target and lead stay.
void Player::computePassTarget()
{
    setPassFlags(*this, passFlags(*this) & ~2u);
    const std::uint8_t rid = targetId(*this);
    Player* R = isSlot(rid) ? plcPlayerAt(rid) : nullptr;
    const Ball* ball = plMatchBall();
    if (R == nullptr || ball == nullptr)
        return;
    // The early returns below rely on this zero, and so does the lead loop, which writes a value
    // only for a step that passes.
    leadDist(*this) = 0;
    const std::int32_t r = relationTo(R) + 1;
    std::int32_t dR = isqrtF(st.distSqTo[rid]);
    const std::int32_t dir = st.attackDir;
    const std::uint16_t att = st.baseFacing;
    const std::uint8_t other = sideOf(*this) ^ 1;
    const Pt me = posOf(*this);
    auto setTarget = [this](Pt t) {
        targetX(*this) = static_cast<std::int32_t>(t.x);
        targetZ(*this) = static_cast<std::int32_t>(t.z);
    };
    const std::int32_t kind = passKind(*this);

    if (kind == 0) {
        // A fast receiver nearby is treated as 2560 away. This changes the run time and also the
        // later tests on dR.
        if (dR < 3072 && R->st.speed > 6912)
            dR = 2560;
        // A man running back towards the passer is predicted only eight frames ahead. Otherwise
        // the time grows with distance: 3200 adds 3200 / 160 = 20 frames, before scaling, to the
        // fixed 16.
        const std::int32_t n = d8(R->st.moveDir, st.angleTo[rid]) >= 96 ? frames(8)
                                                                        : gameScaleFrames(dR / 160) + frames(16);
        Pt L = ahead(*R, n);
        const std::int32_t toL = distSqPt(me, L);
        if (toL < 0x240000 && d8(R->st.moveDir, st.moveDir) >= 88) {
            setTarget(along(L, passDirStart(*this), 512));
            return;
        }
        const std::uint16_t dirBL = angleFrom(ballPathPt(frames(6)), L);
        const std::int32_t o = nearestOpponentTo(L.x, L.z);
        if (o <= 0x24000 || (toL <= 0xC40000 && st.ownGoalDistSq <= 0xC400000 && o < 0x51000)) {
            const Player* F = plcPlayerAt(candidatePairOf(other)[0]);
            if (F != nullptr && d8(R->st.ballAngle, F->st.ballAngle) >= 40) {
                // With an opponent close to the point, the target moves 512 along the line from
                // that opponent to the receiver, but only if this widens the gap to the nearest
                // opponent.
                const Pt L2 = along(L, F->st.angleTo[rid], 512);
                if (nearestOpponentTo(L2.x, L2.z) > o) {
                    setTarget(L2);
                    return;
                }
            }
        }
        // Any one of these cases plays the ball to the predicted point with the lead left at 0,
        // for instance when the point is over 4096 away with an opponent within 4096 of it.
        if ((toL > 0x1000000 && o <= 0x1000000) || d8(dirBL, st.facing) >= 104 ||
            (d8(att, dirBL) <= 64 && toL >= 0x2400000) ||
            (static_cast<float>(dir) * st.pos[0] < -2048.0f && d8(att, R->st.facing) >= 48 &&
             d8(R->st.facing, R->st.angleTo[st.slot]) >= 80) ||
            (d8(R->st.moveDir, att) >= 48 && R->st.speed > 4352)) {
            setTarget(L);
            return;
        }
        if (plBallPathAt(0).y < static_cast<float>(plcReach(*this, 96)) && dR < 2560 && std::fabs(L.z) > 8217.0f) {
            setTarget({L.x, std::clamp(L.z, -8665.0f, 8665.0f)});
            return;
        }
        if (R->st.action == 44) {
            setTarget({L.x, std::clamp(L.z, -8601.0f, 8601.0f)});
            return;
        }
        const std::int32_t s12 = datmanScaleAbove(ability(12), 30);
        std::int32_t m = 0;
        if (d8(dirBL, att) < 96)
            m = dR < 2048 ? 512 : 5 * s12 + 768;
        else
            m = std::max(dR / 2, 512);
        std::int32_t t0 = 0;
        if (pct(s12))
            t0 = R->st.goalDistSq <= 0x1900000 ? gameScaleFrames(32)
                                               : gameScaleFrames(isqrtF(static_cast<float>(R->st.ownGoalDistSq)) / 1280);
        // Lengthens the lead in steps of 256 while the receiver gets there before the nearest
        // opponent. The receiver's side grows by 256 * 256 / 6400 = 10 for the first step, and t0
        // is added to the opponent's side, so a larger t0 allows a longer lead. The first failing
        // step ends the search, and the last good one stays.
        for (std::int32_t l = 256; l <= m; l += 256) {
            const float x = L.x + static_cast<float>(dir * l);
            if (std::fabs(x) > 11417.0f)
                break;
            const std::int32_t od = isqrtF(static_cast<float>(nearestOpponentTo(x, L.z)));
            if (l * 256 / 6400 + frames(24) >= od * 256 / 8448 + t0)
                break;
            leadDist(*this) = l;
        }
        // The bands by the aim's angle off the attack direction.
        const Pt aimPt = along(L, att, leadDist(*this));
        const std::uint16_t aimDir = angleFrom(ballPathPt(0), aimPt);
        const std::int32_t e = d8(aimDir, att);
        const std::int32_t dPL = distPt(me, aimPt);
        const std::int32_t e1 = d8(dirBL, st.facing), e2 = d8(att, st.facing);
        // True for a person who holds the stick farther from the attack direction than the aim
        // lies and whose starting aim was at least 24 off it. The lead is then dropped, so the
        // ball is not pushed forward against his input.
        auto stickRule = [&]() {
            return st.controlKind == 0 && d8(plInputDirection(this), att) > e && d8(passDirStart(*this), aimDir) >= 24;
        };
        // A reference to the stored lead, so each cap takes effect in the player's own field. Caps
        // only lower it, and a lead already set to 0 stays 0 through them.
        std::int32_t& lead = leadDist(*this);
        auto cap = [&lead](std::int32_t c) { lead = std::min(lead, c); };
        bool nextBand = false;
        if (e < 24) {
            lead = 0;
        } else if (e >= 48 && e < 72) {
            if (stickRule())
                lead = 0;
            else if (e1 > 40) {
                if (static_cast<float>(dir) * R->st.pos[0] >= 8240.0f && dR >= 1024 && toL >= 0x240000)
                    cap(dPL / 2);
                else
                    cap(1024);
            }
        } else if (e >= 72 && e < 104) {
            if (e2 > 32) {
                if (stickRule())
                    lead = 0;
                // A nearer pass by a man turned away is handed on to the next band's rule, which
                // is why that band is tested separately and not as another else.
                if (toL < 0x1900000 && (e1 > 32 || e2 > 72))
                    nextBand = true;
                else
                    cap(512);
            }
        }
        if (nextBand || (e >= 104 && e < 136)) {
            // Deep in his own half the passer may lead by only a quarter of the distance to the
            // aim point, elsewhere by half; within 3072 of the predicted point there is no lead at
            // all.
            cap(static_cast<float>(dir) * st.pos[0] <= -6732.5f ? dPL / 4 : dPL / 2);
            if (toL < 0x900000)
                lead = 0;
        } else if (e >= 136 || (e >= 24 && e < 48)) {
            if (toL > 0x1900000)
                cap(dPL / 2);
            if (dPL < 1024)
                cap(512);
        }
        if (st.distSqTo[rid] <= 0x190000 && d8(R->st.facing, R->st.ballAngle) >= 64 && d8(R->st.moveDir, att) <= 32 &&
            d8(st.angleTo[rid], att) <= 48) {
            const Pt f = along(posOf(*R), att, 1024);
            // Runs after the caps so that it can raise the lead again: a close receiver already
            // heading forward gets at least 1024 if no opponent is within 1024 of that point.
            if (nearestOpponentTo(f.x, f.z) >= 1024 * 1024)
                lead = std::max(lead, 1024);
        }
        // With a lead the base is only four frames ahead, because the lead already covers the run;
        // the full prediction would count it twice.
        Pt base = lead != 0 ? ahead(*R, frames(4)) : L;
        // Reads the target stored before this call, so it has to come before setTarget overwrites
        // it.
        const std::uint16_t toCur = angleToPoint(static_cast<float>(targetX(*this)), static_cast<float>(targetZ(*this)));
        if (d8(toCur, st.ownGoalAngle) <= 12 && d8(toCur, att) <= 88)
            base = along(base, att, 192);
        Pt t{base.x + static_cast<float>(dir * lead), base.z};
        // Keeps the point from lying behind the passer's own goal: with an attack direction of -1,
        // an x of 13500 becomes 13273.
        if (static_cast<float>(dir) * t.x < -static_cast<float>(kBehindGoalX))
            t.x = -static_cast<float>(kBehindGoalX * dir);
        setTarget(t);
        return;
    }

    if (kind == 1 || kind == 3 || kind == 4 || kind == 7) {
        computeLeadTarget(*this, *R, dR, r);
        return;
    }

    // Kinds 2, 5, 6, 8 and 9: where the receiver runs to.
    std::int32_t d = dR;
    if (d < 3072 && R->st.speed > 6400 - 12 * st.speedPenalty)
        d = 3072;
    // The distance was raised to at least 3072 for a fast man, so he is given at least 3072 / 128
    // = 24 frames, before scaling, on top of the fixed part.
    const std::int32_t n = gameScaleFrames(d / 128) +
                           (R->st.ballDist >= 1024 && d8(att, R->st.moveDir) > 48 ? frames(18) : frames(24));
    setTarget(ahead(*R, n));
    leadDist(*this) = 0;
}

// ---------------------------------------------------------------- notice

void Player::notifyPassReceiver(Player* passer)
{
    Player& P = passer != nullptr ? *passer : *this;
    const std::uint8_t rid = targetId(P);
    Player* R = isSlot(rid) ? plcPlayerAt(rid) : nullptr;
    const std::int32_t kind = passKind(P);
    // Only a pass close to its intended direction is announced, and only for kinds 0, 1, 3, 4 and
    // 7.
    if (R == nullptr || R == &P || passDirError(P) > 4 || kind == 2 || kind == 5 || kind == 6 || kind > 7)
        return;
    const std::int32_t a = d8(R->st.facing, R->st.angleTo[P.st.slot]);
    // Role 0 is not sent. Within 3072 of the passer the receiver may face up to 80/256 of a turn
    // away from him, farther out only 64.
    const bool run = a <= 80 && R->st.role != 0 &&
                     ((d8(P.st.facing, R->st.moveDir) >= 80 && a <= 48) || (P.st.distSqTo[rid] <= 0x900000 && a <= 88) ||
                      a <= 64);
    if (run) {
        if (kickBusy(*R)) {
            targetId(*R) = P.st.slot;
            R->setAction(5, 144);
            // The timer has eight bits, so the scaled 80 frames must stay below 256 or the wait
            // wraps round to a short one.
            R->st.waitTimer = static_cast<std::uint8_t>(gameScaleFrames(80));
            targetX(*R) = targetX(P);
            targetZ(*R) = targetZ(P);
        } else {
            // A man who is not busy keeps his action and only gets a new point to run to; the
            // target fields of his own next pass are left alone.
            R->st.targetX = static_cast<float>(targetX(P));
            R->st.targetZ = static_cast<float>(targetZ(P));
        }
        R->postSyncEvent(48);
        return;
    }
    // A one-touch return.
    if (plcIsHolder(P) && !contact::isFreeForAction(R) && pct(P.relationTo(R) + 1 - 59) &&
        d8(R->st.facing, R->st.angleTo[P.st.slot]) <= 64 && R->st.role != 0 && R->st.action != 70 &&
        R->st.action != 79) {
        targetX(*R) = targetX(P);
        targetZ(*R) = targetZ(P);
        // The passer becomes the receiver's own target, so the ball is meant to come straight back
        // to him.
        targetId(*R) = P.st.slot;
        R->setAction(5, 144);
        R->st.waitTimer = static_cast<std::uint8_t>(gameScaleFrames(80));
        R->postSyncEvent(48);
    }
}

// ---------------------------------------------------------------- skill pass

bool Player::canSkillPass()
{
    if ((plcAbilityWord(abilities, 32) & (1u << 29)) == 0 || !isSlot(targetId(*this)))
        return false;
    if (d8(plpass::passDir(*this), st.baseFacing) > 48 || d8(plpass::passDir(*this), st.facing) > 66)
        return false;
    if (static_cast<float>(st.attackDir) * st.pos[0] < -8976.667f)
        return false;
    if (plAiCountInCone(this, st.facing, 0x2000, 2359296.0f, 0) == 0)
        return false;
    // Remainders 2 to 9 pass, which is eight in ten. The draw comes last, so the random sequence
    // moves on only when the other conditions hold, and asking twice can give two answers.
    return sysRandomNext() % 10u > 1;
}

void markSkillPass(Player& p)
{
    // Calls the check once because each call may draw anew; on false the step keeps its value.
    if (p.canSkillPass())
        p.st.actionStep = 1;
}

bool kickBusy(Player& p)
{
    switch (p.st.action) {
    case 4: case 5: case 6: case 8: case 9: case 15: case 18: case 24: case 44: case 48: case 67: return true;
    // Action 16 counts as not busy without asking isFreeForAction, which decides for the actions
    // not listed.
    case 16: return false;
    default: return !contact::isFreeForAction(&p);
    }
}

}  // namespace game
