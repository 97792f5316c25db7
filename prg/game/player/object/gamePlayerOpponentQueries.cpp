// Small per-player questions the handlers and the ball planning ask many
// times a frame: the opposing ball player and the nearest opponents, the
// candidate pairs those searches leave, the direction away from a marker,
// the speed rules for turning, the motion turn divisions, and the walking
// turn starters.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/gameAnime/gameAnime.h"


namespace game {

namespace {

constexpr std::int32_t kNobody = 1474560000;  // 150 m squared: no such player

// Slots 1..11 are side 0 and 12..22 side 1; slot 0 also counts as side 0.
std::uint8_t sideBySlot(const Player& p) { return p.st.slot > 11 ? 1 : 0; }
bool isSlot(std::uint32_t s) { return s >= 1 && s <= 22; }

// Returns the live pair inside the match state, so a later search for the same side overwrites
// what an earlier one left there. Without a match a static pair stands in, which lets callers
// write through the pointer without a null check.
std::uint8_t* candidatePair(std::uint8_t side)
{
    static std::uint8_t none[2] = {255, 255};
    MatchState* s = gameMatch();
    return s != nullptr ? s->aiFrame.candidatePair[side & 1] : none;
}

// The opposing lead ball player, or his second when he is in action 16.
std::uint8_t opposingLead(const Player& p)
{
    const std::uint8_t other = sideBySlot(p) ^ 1u;
    std::uint8_t o = gameSideBallPlayer(other, 0);
    if (isSlot(o)) {
        const Player* op = plcPlayerAt(o);
        if (op != nullptr && op->st.action == 16)
            o = gameSideBallPlayer(other, 1);
    }
    // The result can still lie outside 1..22, so callers test it with isSlot before indexing
    // angleTo.
    return o;
}

// Converts a count of motion frames by the step of the player's own channel; without a channel the
// general frame factor is used.
std::int32_t framesN(const Player& p, std::int32_t n)
{
    const float x = p.anime != nullptr ? p.anime->f.frameStep : gameFrameFactor();
    return plMotionFrameCount(n, x);
}

void beginWalkTurn(Player& p, std::int32_t motion, std::uint16_t a, float blendSeconds)
{
    if (p.anime == nullptr)
        return;
    // The subtraction wraps at 16 bits, where 0x10000 is a full turn. Facing 0x5000 and target
    // 0x3000 give 0x2000, so the motion is mirrored; target 0x7000 gives 0xE000 and it is not. A
    // target equal to the facing counts as mirrored.
    const bool mirror = static_cast<std::uint16_t>(p.st.facing - a) < 0x8000;
    // Taken from the running motion, so it has to be read before the new start.
    const bool cut = p.anime->f.motionId >= 2230;
    p.anime->startMotionAt(motion, 0.0f, mirror, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    // A motion that is not ready yet gets blend mode 0 and a tiny non-zero blend time instead of
    // the wanted one.
    const bool ready = p.anime->isReady();
    p.anime->f.blendMode = ready ? 2 : 0;
    p.anime->f.blend = ready ? blendSeconds : 0.001f;
    p.st.targetFacing = a;
}

}  // namespace

// ------------------------------------------------------------ opponents

std::uint16_t Player::angleToOpponentLead()
{
    // A return of 0 means either no opposing lead or a real angle of 0; the caller cannot tell
    // them apart.
    const std::uint8_t o = opposingLead(*this);
    return isSlot(o) ? st.angleTo[o] : 0;
}

// Publishes the player's two nearest opponents as the other side's candidate pair before
// measuring, so otherCandidate, asked by one of those opponents, sees this result. The distance is
// squared, and kNobody when the first entry is no slot.
std::int32_t Player::distToNearestOpponent()
{
    const std::uint8_t other = sideBySlot(*this) ^ 1u;
    std::uint8_t* pair = candidatePair(other);
    pair[0] = st.nearBySide[other][0];
    pair[1] = st.nearBySide[other][1];
    return isSlot(pair[0]) ? static_cast<std::int32_t>(st.distSqTo[pair[0]]) : kNobody;
}

std::int32_t Player::opponentLeadBallGap()
{
    const std::uint8_t other = sideBySlot(*this) ^ 1u;
    std::uint8_t o = gameSideBallPlayer(other, 0);
    const Player* op = plcPlayerAt(o);
    if (op != nullptr && op->st.action == 16)
        op = plcPlayerAt(gameSideBallPlayer(other, 1));
    if (op == nullptr)
        return kNobody;
    // Both the opponent and the ball are looked up the same n frames ahead, the opponent in a
    // straight line: position 1000 with velocity 50 and n 4 gives 1200. Action 14 uses the shorter
    // look-ahead.
    const std::int32_t n = op->st.action == 14 ? plcT(2) : plcT(4);
    const plBallPathPoint b = plBallPathAt(n);
    const float x = op->st.pos[0] + static_cast<float>(n) * op->st.vel[0];
    const float z = op->st.pos[2] + static_cast<float>(n) * op->st.vel[2];
    return gameSquaredDistanceInt(x, z, b.x, b.z);
}

std::int32_t Player::nearestOpponentTo(float x, float z)
{
    const std::uint8_t other = sideBySlot(*this) ^ 1u;
    // The search leaves its result in the other side's candidate pair, which is why the next line
    // reads the pair rather than a return value.
    gameAiFindNearestTwo(other, x, z, 0, 1);
    const Player* o = plcPlayerAt(candidatePair(other)[0]);
    return o != nullptr ? o->distSqToPoint(x, z) : kNobody;
}

// Unlike nearestOpponentTo, ranks the opponents by where their velocity takes them in plcT(4)
// frames, and fills the candidate pair itself. Inactive players and those in action 53 are passed
// over.
std::int32_t Player::nearestOpponentAhead(float x, float z)
{
    const std::uint8_t other = sideBySlot(*this) ^ 1u;
    const std::int32_t n = plcT(4);
    std::uint8_t first = 255, second = 255;
    std::int32_t d1 = 0x7FFFFFFF, d2 = 0x7FFFFFFF;
    const std::uint32_t from = other == 0 ? 1 : 12;
    for (std::uint32_t slot = from; slot < from + 11; ++slot) {
        const Player* o = plcPlayerAt(slot);
        if (o == nullptr || !plIsActiveAction(o) || o->st.action == 53)
            continue;
        const float ox = o->st.pos[0] + static_cast<float>(n) * o->st.vel[0];
        const float oz = o->st.pos[2] + static_cast<float>(n) * o->st.vel[2];
        const std::int32_t d = gameSquaredDistanceInt(ox, oz, x, z);
        // Ties go to the later player.
        if (d <= d1) {
            // The old best moves down before it is replaced. Distances 900, 400, 400 for slots 2,
            // 3, 4 end with slot 4 first and slot 3 second.
            second = first;
            d2 = d1;
            first = static_cast<std::uint8_t>(slot);
            d1 = d;
        } else if (d <= d2) {
            second = static_cast<std::uint8_t>(slot);
            d2 = d;
        }
    }
    std::uint8_t* pair = candidatePair(other);
    // Written even when nobody was found, so 255 replaces the entries of an earlier search.
    pair[0] = first;
    pair[1] = second;
    return first != 255 ? d1 : kNobody;
}

// Reads the pair of the player's own side, as the last search by an opponent left it. For slot 7,
// {7, 9} and {9, 7} both give 9, while {7, 255} gives his own slot 7.
std::int32_t Player::otherCandidate()
{
    const std::uint8_t* pair = candidatePair(sideBySlot(*this));
    if (pair[0] != st.slot && pair[0] != 255)
        return pair[0];
    if (pair[1] != 255)
        return pair[1];
    return st.slot;
}

std::int32_t Player::goalOrKeeperDistSq()
{
    // Slots 1 and 12 are the keepers, so side 0 measures to 12 and side 1 to 1. Both values
    // compared are squared distances.
    const std::uint32_t keeper = sideBySlot(*this) == 0 ? 12 : 1;
    return std::min(st.goalDistSq, static_cast<std::int32_t>(st.distSqTo[keeper]));
}

std::int32_t Player::teamMateFrontX(std::uint16_t dirArg)
{
    // The top bit of the angle picks the sign. Multiplying x by it makes the largest value the
    // foremost team-mate whichever way is forward.
    const std::int32_t dir = static_cast<std::int16_t>(dirArg) < 0 ? -1 : 1;
    // Starts one past the keeper's slot, so just the ten others of the side are compared.
    const std::uint32_t from = sideBySlot(*this) == 0 ? 2 : 13;
    std::int32_t best = -13465;
    for (std::uint32_t slot = from; slot < from + 10; ++slot) {
        const Player* q = plcPlayerAt(slot);
        if (q == nullptr || q == this || q->anime == nullptr || !q->isActive())
            continue;
        best = std::max(best, dir * static_cast<std::int32_t>(q->st.pos[0]));
    }
    const auto x = static_cast<std::int32_t>(st.pos[0]);
    // The answer is never more than 2048 behind the player. With dir 1 and x 5000, a foremost mate
    // at 1000 gives 2952, while one at 4000 gives 4000.
    if (best < dir * x - 2048)
        return x - dir * 2048;
    return dir * best;
}

// Gives the direction from the nearest opponent toward the player, bent sideways when that
// opponent charges at him. On false, out is untouched, but side has already been set to 0.
bool plcAwayFromOpponent(Player& p, std::int32_t limit, std::uint16_t& out, std::int32_t* side)
{
    if (side != nullptr)
        *side = 0;
    const std::uint8_t other = sideBySlot(p) ^ 1u;
    std::uint8_t m = p.st.nearBySide[other][0];
    const Player* M = plcPlayerAt(m);
    if (M != nullptr && M->st.action == 16) {
        // Index and pointer change together, because the distance and angle below are looked up by
        // m.
        m = p.st.nearBySide[other][1];
        M = plcPlayerAt(m);
    }
    // The null test must come first: it keeps an m without a player from indexing distSqTo.
    if (M == nullptr || M->anime == nullptr || !M->isActive() || static_cast<std::int32_t>(p.st.distSqTo[m]) >= limit)
        return false;
    std::uint16_t a = isSlot(p.st.slot) ? M->st.angleTo[p.st.slot] : 0;
    // The sidestep needs a player who is not the holder and a fast opponent, within 512 units
    // (262144 is 512 squared), whose facing is well apart from his.
    if (!plcIsHolder(p) && plcD8(M->st.facing, p.st.facing) > 95 && M->st.speed > 4352 && p.st.distSqTo[m] < 262144.0f) {
        const std::int32_t n = plcT(8);
        const float mx = M->st.pos[0] + static_cast<float>(n) * M->st.vel[0];
        const float mz = M->st.pos[2] + static_cast<float>(n) * M->st.vel[2];
        const std::uint16_t toP = plAngleBetween(mx, mz, p.st.pos[0], p.st.pos[2]);
        const bool left = static_cast<std::uint16_t>(toP - p.st.ballAngle) <= 0x8000;
        // Adds 135 degrees on one side or 225, which is 135 the other way, and wraps at 16 bits:
        // 0x1000 becomes 0x7000 or 0xB000.
        a = static_cast<std::uint16_t>(a + (left ? 0x6000 : 0xA000));
        if (side != nullptr)
            *side = left ? 1 : -1;
    }
    out = a;
    return true;
}

std::uint16_t Player::awayFromOpponentDir(std::int32_t limit)
{
    std::uint16_t a = 0;
    return plcAwayFromOpponent(*this, limit, a) ? a : 0;
}

std::uint16_t Player::receiveFacing(std::int32_t defaultArg)
{
    const std::uint8_t other = sideBySlot(*this) ^ 1u;
    std::uint8_t* pair = candidatePair(other);
    pair[0] = st.nearBySide[other][0];
    pair[1] = st.nearBySide[other][1];
    const Player* o = plcPlayerAt(pair[0]);
    // 1048576 is 1024 squared; an opponent at that distance or beyond leaves the default facing in
    // force.
    if (o != nullptr && st.distSqTo[pair[0]] < 1048576.0f) {
        // The holder takes the direction away from the opponent; anyone else takes the opponent's
        // own angle to the ball.
        const std::uint16_t t = plcIsHolder(*this) && isSlot(st.slot) ? o->st.angleTo[st.slot] : o->st.ballAngle;
        const std::int32_t way = plAiRunToGoalOpen(this);
        if (way == 1)
            return plTurnToward(t, st.facing, 16384);
        if (way == 2)
            return plTurnToward(t, st.facing, 8192);
    }
    return static_cast<std::uint16_t>(defaultArg);
}

// ------------------------------------------------------------ positions

void Player::returnToPitch(std::int32_t, std::int32_t)
{
    if (std::fabs(st.pos[0]) < 13721.0f && std::fabs(st.pos[2]) < 8985.0f)
        return;
    // Excluding action 253 with sub-state 31 keeps the action set below from being started again
    // while it runs.
    if (plcIsPossessor(*this) || (st.action == 1 && st.subState == 48) || (st.action == 253 && st.subState == 31))
        return;
    // Touch goes first when both limits are passed: from (14000, 9000) he heads for (14000, 0),
    // not for the middle of the pitch.
    const bool overTouch = std::fabs(st.pos[2]) >= 8985.0f;
    const std::uint16_t toR = overTouch ? angleToPoint(st.pos[0], 0.0f) : angleToPoint(0.0f, st.pos[2]);
    if (plcD8(toR, st.moveDir) > 64)
        setAction(253, 31);
}

// Answers 255 or 128, with 128 for every early refusal and for the case where no later test
// applies.
std::int32_t Player::nextBallActionGate()
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return 128;
    const bool someoneHolds = plcPossessorIsPlayer() && !plcIsPossessor(*this);
    if (someoneHolds || st.waitTimer != 0 || plMotionId(anime) == 1072)
        return 128;
    const MatchState* s = gameMatch();
    const std::uint8_t ownSide = sideBySlot(*this);
    const bool sideHasBall = s != nullptr && gameIsPlayerId(&s->ballControllerId) &&
                             (gameActorKind(s->ballControllerId) == 1 ? 1 : 0) == ownSide;
    if (!sideHasBall && b->touchKind == 1)
        return 128;
    const plBallPathPoint p = plBallPathAt(plcT(10));
    const std::int32_t d = distSqToPoint(p.x, p.z);
    const std::uint32_t stickBits = plcStickWord();
    const std::uint16_t sdir = plInputDirection(this);
    // Set while the ball's height at path point 0 is below the player's reach less 110.
    const bool high = plBallPathAt(0).y < static_cast<float>(plcReach(*this, 96) - 110);
    // 82945 is one more than 288 squared, so the ball's path point may be up to 288 units away.
    if (b->speed < 4096 && d < 82945 && high && stickBits != 0 && plcD8(st.facing, sdir) >= 64)
        return 255;
    if (d > 262144)
        return 255;
    if (!plcPossessorIsPlayer() && plcD8(b->dir, sdir) < 49)
        return 255;
    return 128;
}

// ------------------------------------------------------------ speed rules

std::uint16_t Player::scaleSpeedByTurn(std::int32_t a)
{
    // The speed lost is in proportion to the turn away from moveDir: a quarter turn, 16384, cuts
    // 6000 to 3000, and a half turn leaves 0. Differences up to 16 cost nothing.
    const std::int32_t c = plAngleDiff(static_cast<std::uint16_t>(a), st.moveDir);
    if (c > 16)
        st.speed = static_cast<std::int32_t>(static_cast<std::int64_t>(32768 - c) * st.speed / 32768);
    return static_cast<std::uint16_t>(c);
}

std::int32_t Player::limitSpeedByTurn(std::int32_t speed, std::uint16_t a, std::uint16_t b, std::int32_t k,
                                      std::int32_t strict)
{
    const std::int32_t m = plMotionId(anime);
    const std::int32_t f = (m == 200 && plMotionFrame(anime) > 10) ? 2048 : 1024;
    const bool group39 = isInMotionGroup39() != 0;
    // Slow players keep the wanted speed whatever the turn, unless their motion is in group 39.
    if (st.speed <= 2048 && !group39)
        return speed;
    const std::int32_t l = plAngleDiff8(a, b);
    if (strict != 0 && group39) {
        // The floor is applied after the 95 percent cap, so a slow player may still be given f.
        speed = std::min(speed, st.speed * 95 / 100);
        speed = std::max(speed, f);
    }
    if (l >= 17 && l <= 95) {
        // Turns of 17..32 count half, 33..95 in full. With speed 6000 and k 64, a turn of 32 gives
        // 6000 * 64 / 80 = 4800 and one of 64 gives 3000. From 96 on, the speed is simply capped
        // at f.
        const std::int32_t o = l > 32 ? l : l / 2;
        if (k + o != 0)
            speed = static_cast<std::int32_t>(static_cast<std::int64_t>(speed) * k / (k + o));
    } else if (l >= 96) {
        speed = std::min(speed, f);
    }
    return speed;
}

std::int32_t Player::turnRateByMotion()
{
    switch (plMotionId(anime)) {
    case 0: case 302: case 423:
        return st.speed / 64 + 128;
    case 17: case 18: case 19: case 20: case 36: case 800: case 809: case 1170:
        return 256;
    case 193:
        return plMotionFrame(anime) <= 10 ? 80 : 32;
    case 198: case 199: case 276: case 283: case 285: case 287: case 296: case 299: case 1128:
        return 64;
    case 420: case 422:
        return 16;
    case 421:
        return 48;
    default:
        return 80;
    }
}

// ------------------------------------------------------------ motion timing

std::int32_t Player::turnPerFrameToKey(std::int32_t deg)
{
    const std::int32_t m = plMotionId(anime);
    const std::int32_t n = framesN(*this, plMotionFrames(m) - plMotionKey(anime));
    // 182 angle units make about one degree: 90 degrees over 20 frames is 16380 / 20 = 819. With
    // no frames left the whole turn falls in one.
    return deg * 182 / (n > 0 ? n : 1);
}

std::int32_t Player::turnPerFrameLeft(std::uint16_t angle)
{
    const std::int32_t m = plMotionId(anime);
    const std::int32_t a = plAngleDiff(angle, 0);
    // Counts from the frame now playing, not from the motion's key as turnPerFrameToKey does.
    const std::int32_t n = framesN(*this, plMotionFrames(m) - plMotionFrame(anime));
    return n == 0 ? a : a / n;
}

// Divides by the motion's plain frame count, without the step conversion its neighbours make: 45
// degrees over 30 frames is 273.
std::int32_t Player::turnPerFrameOf(std::int32_t motion, std::int32_t deg)
{
    const std::int32_t f = plMotionFrames(motion);
    return deg * 182 / (f > 0 ? f : 1);
}

std::int32_t Player::stepFraction(std::int32_t a)
{
    const std::int32_t n = framesN(*this, plMotionFrames(plMotionId(anime)) - a);
    // 16380 is 90 * 182, a quarter turn spread over what the motion has left after frame a.
    return 16380 / (n > 0 ? n : 1);
}

// ------------------------------------------------------------ turn motions

void Player::startTurn898(std::uint16_t a)
{
    const std::uint16_t b = st.facing;
    beginWalkTurn(*this, 898, a, 0.1333f);
    st.moveDir = a;
    st.gaitState = 134;
    const std::int32_t n = framesN(*this, plMotionFrames(898));
    st.turnRate = static_cast<std::int16_t>(plAngleDiff(a, b) / (n > 0 ? n : 1));
}

void Player::startTurn897(std::uint16_t a)
{
    beginWalkTurn(*this, 897, a, 0.1f);
    // Must follow beginWalkTurn, because turnPerFrameLeft measures the motion that is running.
    st.turnRate = static_cast<std::int16_t>(turnPerFrameLeft(a));
    st.gaitState = 23;
}

// Returns 1 once the change is made, and 0 without a channel or while the current motion is still
// too early.
std::int32_t Player::switchTo484()
{
    if (anime == nullptr)
        return 0;
    const std::int32_t m = plMotionId(anime);
    const std::int32_t after = (m == 39 || m == 42 || m == 708) ? 10 : 16;
    if (plMotionFrame(anime) <= after)
        return 0;
    const float t = anmArcEntryNormTime(static_cast<std::uint32_t>(m), anime->f.time * 60.0f * anime->f.frameStep);
    // The new phase runs against the old one from an offset of 0.3: t 0.1 gives 0.2, and t 0.5
    // gives -0.2, which the next line wraps to 0.8. The added 10000 is needed because the
    // remainder of a negative number stays negative.
    std::int32_t phase = 3000 - static_cast<std::int32_t>(t * 10000.0f);
    phase = ((phase % 10000) + 10000) % 10000;
    const float frame = anmArcFrameAt(484, static_cast<float>(phase) / 10000.0f, false);
    anime->startMotionAt(484, frame, anime->f.mirror != 0, 0.0f, 0);
    const bool ready = anime->isReady();
    anime->f.blendMode = ready ? 2 : 0;
    anime->f.blend = ready ? 0.1333f : 0.001f;
    postSyncEvent(2);
    return 1;
}

void Player::stopAtRestartPlace()
{
    const MatchState* ms = gameMatch();
    const std::uint8_t kind = ms != nullptr ? ms->restartKind : 0;
    const bool taker = gameRestartTakerSlot() == st.slot;
    // The taker, and everybody at restart kinds 2, 3 and 6, just loses his speed; no stop motion
    // or action is started.
    if (kind == 2 || kind == 3 || kind == 6 || taker) {
        if (isAheadOffPitch(256) != 0)
            st.speed = 0;
        return;
    }
    if (st.speed < 4864) {
        if (isAheadOffPitch(256) == 0)
            return;
        st.speed = 0;
        if (anime != nullptr)
            anime->startMotionAt(447, 0.0f, anime->f.mirror != 0, 6.0f, 2);
        st.workByteD = 8;  // the set-up timer
        setAction(253, 19);
        return;
    }
    // A faster player is tested with 768 instead of 256, so his stop begins earlier.
    if (isAheadOffPitch(768) == 0)
        return;
    // The stop motion turns toward the restart spot: mirrored when the spot
    // lies within the half turn counter-clockwise of his facing.
    float sx = 0.0f, sz = 0.0f;
    gameGetRestartPosition(&sx, &sz);
    const bool mirror = static_cast<std::uint16_t>(angleToPoint(sx, sz) - st.facing) <= 0x8000;
    if (anime != nullptr)
        anime->startMotionAt(1319, 0.0f, mirror, 8.0f, 2);
    setAction(253, 20);
}

}  // namespace game
