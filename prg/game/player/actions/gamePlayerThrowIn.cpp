// The throw-in (action 44): the thrower chosen for a side, stood at the
// throw-in spot with the ball in his hands; he chooses the kind of throw
// (a person by button or analog aim, the computer by his receiver), charges
// a long throw, turns to his aim and throws; then he walks back onto the
// pitch.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

using namespace rtk;


namespace {

// Pad bits, tested in chooseThrow in this order: kShort gives throw kind 0, kLong kind 2, kLead
// kind 4. With several pressed at once, the first of these wins.
constexpr std::uint32_t kShort = 0x4000, kLong = 0x2000, kLead = 0x1000;
// Angle units per degree: a full turn is 65536, and 65536 / 360 is about 182.044. A limit of 48
// degrees is therefore about 8738 units.
constexpr float kDeg = 182.044f;
// Byte offsets in the throw-in record.
constexpr int kThrower = 0, kHold = 4, kTurnFrames = 6, kChosen = 8, kTurnSide = 11, kAimB = 12, kGauge = 13,
              kReceivers = 14;

// Without a match state every caller gets the same static buffer, so indexing the result needs no
// null check. The buffer is writable and keeps what is written to it between calls.
std::uint8_t* rec()
{
    static std::uint8_t none[game::ThrowInRecord::kSize] = {};
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->restart.throwIn.data.data() : none;
}

bool eligible(const game::Player* p) { return p != nullptr && p->st.active != 0 && const_cast<game::Player*>(p)->checkDataState(); }

float spotZ()
{
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    return z;
}

// Drops the fraction towards zero, so 3.7 gives 3 and -3.7 gives -3. Distances and targets
// compared as integers all go through it.
std::int32_t trunc(float v) { return static_cast<std::int32_t>(v); }

// Slots run from 1 to 22. The value 255, used here for "no player", falls outside the range and
// gives null, so callers can pass a target slot unchecked.
game::Player* slotPlayer(std::uint8_t n)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
}

// Top bit of ability byte 32. It spares the thrower the speed and lift cut in longThrowSpeed, and
// the computer charges a long throw only for a player who has it.
bool longThrowBit(const game::Player* p) { return p->abilities != nullptr && (p->abilities[32] & 0x80u) != 0; }

}  // namespace

// ------------------------------------------------------------ the thrower

std::uint8_t* gameChooseThrowInTaker(std::uint8_t* out, std::uint8_t k)
{
    // k is the first slot of a side, 1 or 12, and the ten slots after it are the candidates.
    // Selection falls through three stages: filtered by role, then plain nearest, then the side's
    // first ball player. If all fail, out keeps gameNoneId.
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (out == nullptr)
        return out;
    *out = gameNoneId;
    if (m == nullptr || s == nullptr || (k != 1 && k != 12))
        return out;
    game::Player* keeper = m->getPlayerRef(k);
    // The stored restart spot.
    const float sx = s->stoppageSpot[0], sz = s->stoppageSpot[2];
    // The ball's present place decides which half and which touch line count, while the stored
    // spot above is used for the distances.
    const float bz = m->ball != nullptr ? m->ball->pos[2] : 0.0f;
    const float bx = m->ball != nullptr ? m->ball->pos[0] : 0.0f;
    int lowRoles = 0;
    for (std::uint8_t n = k + 1; n <= k + 10; ++n) {
        const game::Player* p = m->getPlayerRef(n);
        if (p != nullptr && p->st.active != 0 && p->st.role <= 9)
            ++lowRoles;
    }
    // x times attackDir grows towards the end the side attacks. With attackDir 1 and the ball at x
    // -3000 the product is -3000, so the ball is in the own half; exactly 0 counts as own half
    // too.
    const bool ownHalf = keeper != nullptr && bx * static_cast<float>(keeper->st.attackDir) <= 0.0f;
    // Roles 1 to 7 may take the throw only when this holds: the ball in the own half and at least
    // five active players with a role of 9 or less.
    const bool d = lowRoles >= 5 && ownHalf;
    game::Player* best = nullptr;
    std::int32_t bestF = INT_MAX;
    for (std::uint8_t n = k + 1; n <= k + 10; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (!eligible(p))
            continue;
        const std::uint8_t a = p->st.action, role = p->st.role;
        if (a == 70 || a == 79 || a == 255 || role == 0 || role > 28 || (role <= 7 && !d))
            continue;
        // The sign tells on which flank the ball lies as seen along the side's attack. The first
        // group of roles is dropped when it is positive, the second when it is negative; roles in
        // neither group may throw on both flanks, and at 0 nobody is dropped.
        const float q = bz * static_cast<float>(p->st.attackDir);
        switch (role) {
        case 8: case 10: case 11: case 15: case 17: case 18: case 22: case 24: case 25:
            if (q > 0.0f)
                continue;
            break;
        case 9: case 13: case 14: case 16: case 20: case 21: case 23: case 27: case 28:
            if (q < 0.0f)
                continue;
            break;
        default: break;
        }
        std::int32_t f = trunc(std::sqrt(p->distSqToPointF(sx, sz)));
        // A handicap that makes these roles take the throw only when clearly nearer: at a distance
        // of 3000 one counts as 4000 + 2048 = 6048, so anyone without the handicap closer than
        // that is preferred.
        if ((role >= 24 && role <= 28) || (role >= 10 && role <= 14))
            f = 4 * f / 3 + 2048;
        // A strict comparison, so of two players with equal scores the one in the lower slot is
        // kept.
        if (f < bestF) {
            bestF = f;
            best = p;
        }
    }
    // Nobody passed the role and flank filters, so they are dropped here and the nearest eligible
    // player is taken. Action 255 no longer bars a player, but 70 and 79 still do.
    if (best == nullptr) {
        float bestD = 1e30f;
        for (std::uint8_t n = k + 1; n <= k + 10; ++n) {
            game::Player* p = m->getPlayerRef(n);
            if (!eligible(p) || p->st.action == 70 || p->st.action == 79)
                continue;
            const float dd = p->distSqToPointF(sx, sz);
            if (dd < bestD) {
                bestD = dd;
                best = p;
            }
        }
    }
    if (best == nullptr)
        best = slotPlayer(s->restart.ballPlayers[k == 1 ? 0 : 1][0]);
    if (best != nullptr)
        *out = best->st.playerId;
    return out;
}

// Slots 1 to 11 map to the side starting at 1, higher ones to the side starting at 12. The choice
// may leave gameNoneId in out, and that value is recorded like any other.
std::uint8_t* gameNoteThrowInTaker(std::uint8_t slot, std::uint8_t* out)
{
    gameChooseThrowInTaker(out, slot > 11 ? 12 : 1);
    game::MatchState* s = game::gameMatch();
    if (s != nullptr && out != nullptr) {
        s->restart.previousTakers[0] = *out;
        // Only the first taker noted while the field is empty is stored, so later calls update
        // previousTakers but leave firstTaker alone.
        if (s->restart.firstTaker == gameNoneId) {
            s->restart.firstTaker = *out;
            s->restart.firstTakerChanged = 0;
        }
    }
    return out;
}

std::uint8_t gameRestartTakerTarget()
{
    const game::Player* t = slotPlayer(gameRestartTakerSlot());
    return t != nullptr ? t->st.targetSlot : 255;
}

// Searches the three receiver bytes of the record and returns 0 to 2, or 255 for a null player or
// one not listed.
std::uint8_t gameThrowInReceiverIndex(const game::Player* p)
{
    if (p == nullptr)
        return 255;
    for (int i = 0; i < 3; ++i)
        if (rec()[kReceivers + i] == p->st.slot)
            return static_cast<std::uint8_t>(i);
    return 255;
}

bool gameIsThrowInReceiver(const game::Player* p) { return gameThrowInReceiverIndex(p) != 255; }

// Both sides' two players nearest to where they will be 16 frames on.
void gamePickThrowInCandidates(float x, float z)
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        // The search starts one slot after each side's first, so slots 1 and 12 are never
        // candidates. Both picks begin as this slot: if nobody qualifies the pair is {2, 2} or
        // {13, 13}, and with one match the second entry may still be this default.
        const std::uint8_t first = side == 0 ? 2 : 13;
        std::uint8_t pick[2] = {first, first};
        std::int64_t best[2] = {INT_MAX, INT_MAX};
        for (std::uint8_t n = first; n < first + 10; ++n) {
            game::Player* p = m->getPlayerRef(n);
            if (!eligible(p))
                continue;
            const std::uint8_t a = p->st.action;
            if (a == 255 || a == 20 || a == 44 || a == 70 || a == 79 || (a == 53 && p->st.subState != 48))
                continue;
            // The differences are widened to 64 bits before squaring, because a 32-bit square
            // overflows once a difference passes 46340.
            const std::int64_t dx = trunc(p->st.pos[0] + 16.0f * p->st.vel[0] - x);
            const std::int64_t dz = trunc(p->st.pos[2] + 16.0f * p->st.vel[2] - z);
            std::int64_t d = dx * dx + dz * dz;
            const std::uint8_t r = p->st.role;
            // Doubling the squared distance makes these roles count as about 1.41 times farther
            // away: one at 1000 units ranks level with another player at about 1414.
            if (r == 1 || r == 3 || r == 4 || r == 5 || r == 7)
                d *= 2;
            // A new nearest player pushes the old one into second place. Because equality passes,
            // of two players at the same distance the one in the higher slot comes first.
            if (d <= best[0]) {
                pick[1] = pick[0];
                best[1] = best[0];
                pick[0] = n;
                best[0] = d;
            } else if (d <= best[1]) {
                pick[1] = n;
                best[1] = d;
            }
        }
        // The team AI's candidate pair of the side holds the two.
        if (auto* pair = const_cast<std::uint8_t*>(gameAiCandidatePair(side)); pair != nullptr) {
            pair[0] = pick[0];
            pair[1] = pick[1];
        }
    }
}

// ------------------------------------------------------------ geometry

// Straight in: at right angles to the touch line into the pitch.
// The angle to (x, 0) from (x, z) is exactly a quarter turn: taken as such
// rather than through the arc tangent, which may miss it by a unit.
std::uint16_t gameThrowStraightIn(const game::Player* p)
{
    // This fixes the angle convention for the whole action: 0x4000 points towards falling z and
    // 0xC000 towards rising z. A z of exactly 0 counts as the negative touch line.
    return p->st.pos[2] > 0.0f ? 0x4000 : 0xC000;
}

namespace game {

// Returns the angle unchanged inside limitDeg either side of straight in, otherwise the nearer
// edge. With straight in at 16384, a limit of 48 and an angle of 30000, the difference of 13616
// exceeds 8738 and the result is 25122.
std::int32_t Player::clampThrowAngle(std::uint16_t a, std::int32_t limitDeg)
{
    const std::uint16_t c = gameThrowStraightIn(this);
    const float L = static_cast<float>(limitDeg) * kDeg;
    if (static_cast<float>(plAngleDiff(a, c)) < L)
        return a;
    // The 16-bit subtraction wraps, so a result up to 0x8000 means the angle lies on the rising
    // side of straight in, even across the step from 65535 to 0.
    const bool left = static_cast<std::uint16_t>(a - c) <= 0x8000;
    const float r = static_cast<float>(c) + (left ? L : -L);
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(r));
}

// One frame of the stick turning the waiting thrower.
void Player::turnThrowInFacing()
{
    // Works only until a throw is chosen; from then on the facing is left for the throw itself to
    // turn.
    std::uint8_t* r = rec();
    if (r[kChosen] != 0)
        return;
    const MatchState* s = gameMatch();
    const std::uint32_t pad = s != nullptr ? (s->plSteerOverride & 0xFFu) : 0u;
    // The same stick bit turns the thrower opposite ways on the two touch lines, because he faces
    // the other way there. Side 0 raises the facing and side 1 lowers it; with both bits set, 0x20
    // is tested last and wins.
    const bool zPos = spotZ() > 0.0f;
    int b = -1;
    if ((pad & 0x80u) != 0)
        b = zPos ? 0 : 1;
    if ((pad & 0x20u) != 0)
        b = zPos ? 1 : 0;
    if (b < 0)
        return;
    // Holding one side speeds the turn up frame by frame to a ceiling of 8, and changing side
    // starts again from 0. The step below thus runs from 4 * 32 = 128 units to 12 * 32 = 384, or
    // roughly 0.7 to 2.1 degrees a frame.
    if (b != r[kTurnSide])
        r[kTurnFrames] = 0;
    else if (r[kTurnFrames] < 8)
        ++r[kTurnFrames];
    r[kTurnSide] = static_cast<std::uint8_t>(b);
    const std::int32_t step = (r[kTurnFrames] + 4) * 32;
    st.facing = static_cast<std::uint16_t>(b == 1 ? st.facing - step : st.facing + step);
    const std::uint16_t c = gameThrowStraightIn(this);
    // The facing stops 48 degrees from straight in, at the edge on the side being turned to. It is
    // the same limit that runThrowIn puts on the throw direction.
    if (static_cast<float>(plAngleDiff(st.facing, c)) >= 48.0f * kDeg) {
        const float lim = 48.0f * kDeg;
        st.facing = static_cast<std::uint16_t>(static_cast<std::int32_t>(static_cast<float>(c) + (b == 1 ? -lim : lim)));
    }
}

// Kinds 2 and 6 are the long throws and get motion 2023 or 2026; the others get 2027.
// longThrowSpeed later reads the running motion, so this choice also affects how far the ball
// goes.
std::int32_t Player::throwInMotion()
{
    const std::uint8_t kind = plThrowKindRef(this);
    if (kind != 2 && kind != 6)
        return 2027;
    // Tests a point 320 units behind the thrower. The scene is asked only when that point lies
    // outside the inner rectangle.
    const std::uint16_t back = static_cast<std::uint16_t>(st.facing + 0x8000);
    const float px = st.pos[0] + static_cast<float>(gameAngleX(back, 320));
    const float pz = st.pos[2] + static_cast<float>(gameAngleZ(back, 320));
    const bool inside = std::fabs(px) < 13465.0f && std::fabs(pz) < 8729.0f;
    const bool free = inside || !gameSceneRejectsPoint(px, pz);
    // Motion 2023 also needs the thrower well up the attacking half and a gauge of at least 85, so
    // the charge must be over before this is called.
    if (free && st.pos[0] * static_cast<float>(st.attackDir) >= 6732.5f && st.kickPower >= 85)
        return 2023;
    return 2026;
}

// Long-throw speed and lift from the gauge.
void Player::longThrowSpeed(std::int32_t* speed, std::int32_t* lift)
{
    // The computer's long throw takes a fixed gauge of 85, which replaces whatever was charged.
    // That gives p = 85 >> 3 = 10, speed 10 * 288 + 16384 = 19264 and lift 34; without the ability
    // bit these fall to 16960 and 26.
    if (st.controlKind != 0)
        st.kickPower = 85;
    const std::int32_t p = st.kickPower >> 3;
    std::int32_t v = p * 288 + 16384, l = p + 24;
    if (!longThrowBit(this)) {
        v -= 2304;
        l -= 8;
    }
    if (plMotionId(anime) == 2023) {
        v += 2048;
        l += 4;
    }
    *speed = v;
    *lift = l;
}

}  // namespace game

// A simulated throw from the ball's place along the thrower's facing: the
// point where the ball has been on the ground for n frames (n 0: where it
// starts). A height at or below the ground counts as grounded, and at most
// 255 steps are taken.
void gameSimulateThrow(game::Player* p, std::int32_t speed, std::int32_t lift, std::int32_t n, float* out)
{
    game::Manager* m = game::Manager::current();
    game::Ball* b = m != nullptr ? m->ball : nullptr;
    if (b == nullptr || p == nullptr) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    game::BallMotion mo;
    mo.state = 1;
    mo.x = b->pos[0];
    mo.y = b->pos[1];
    mo.z = b->pos[2];
    mo.dir = p->st.facing;
    mo.speed = speed;
    // Height is negative upwards here, so a positive lift becomes a negative vertical speed: lift
    // 10 gives -1880. A negative lift starts the ball downwards.
    mo.vspeed = static_cast<float>(lift * -188);
    mo.spin = -2048;
    mo.curl = 0;
    const float f = game::gameFrameFactor();
    std::int32_t grounded = 0;
    for (int i = 0; i < 255 && n > 0; ++i) {
        b->step(&mo, f, true);
        // Grounded frames are added up over the whole flight, not only in a row, so a bounce
        // between two of them does not restart the count.
        if (mo.y >= -28.0f && ++grounded >= n)
            break;
    }
    out[0] = mo.x;
    out[1] = mo.y;
    out[2] = mo.z;
    // Every simulation leaves its end point in this shared field, including each trial run of
    // throwSpeedForDistance.
    if (m != nullptr) {
        m->actors.ballResultPoint[0] = mo.x;
        m->actors.ballResultPoint[1] = mo.y;
        m->actors.ballResultPoint[2] = mo.z;
    }
}

namespace game {

// Searches upwards from 10240 by simulating whole throws until the first grounded point is within
// 64 units of D or beyond it. The speed rises every round, so the loop ends at 20480 at the
// latest, and the value returned then may be slightly above that.
std::int32_t Player::throwSpeedForDistance(std::int32_t lift, std::int32_t D)
{
    const Ball* b = plMatchBall();
    std::int32_t s = 10240;
    bool first = true;
    while (true) {
        float land[3];
        gameSimulateThrow(this, s, lift, 1, land);
        const float x0 = b != nullptr ? b->pathX[0] : land[0], z0 = b != nullptr ? b->pathZ[0] : land[2];
        const std::int32_t c = trunc(std::sqrt((land[0] - x0) * (land[0] - x0) + (land[2] - z0) * (land[2] - z0)));
        if (c >= D - 64)
            return s;
        s += 512;
        // From the second round on the step grows with the shortfall: 640 units short adds 640 /
        // 64 * 48 = 480 to the fixed 512.
        if (!first)
            s += ((D - c) / 64) * 48;
        first = false;
        if (s >= 20480)
            return s;
    }
}

void Player::predictThrowLanding(std::int32_t speed, std::int32_t lift, std::int32_t n)
{
    float land[3];
    gameSimulateThrow(this, speed, lift, n, land);
    if (MatchState* s = gameMatch()) {
        s->passTarget[0] = trunc(land[0]);
        s->passTarget[1] = trunc(land[2]);
    }
}

void Player::sendChipReceiver(std::int32_t r, std::int32_t speed, std::int32_t lift)
{
    // The prediction must come first, because it fills passTarget, which is copied into the
    // receiver's target below. He is sent to the second grounded frame, not the first.
    predictThrowLanding(speed, lift, 2);
    Player* R = slotPlayer(static_cast<std::uint8_t>(r));
    const MatchState* s = gameMatch();
    if (R != nullptr && s != nullptr) {
        R->st.targetX = static_cast<float>(s->passTarget[0]);
        R->st.targetZ = static_cast<float>(s->passTarget[1]);
    }
}

// The computer's receiver for a throw: rating at least 240, straight in.
std::uint8_t Player::pickThrowInReceiverAi()
{
    gameAiRatePassReceivers(this);
    const std::uint8_t r = gameAiPickPassReceiver(this, gameThrowStraightIn(this), 0x3400, 240);
    // Any result outside the slot range becomes 255, the value the rest of this action treats as
    // "no target".
    return r >= 1 && r <= 22 ? r : 255;
}

// Stands in for a person's pad: it fills stickInput, buttonInput and the throw direction, which
// chooseThrow then reads as if they had been pressed. It does nothing for a thrower with
// controlKind 0.
void Player::decideThrowIn()
{
    if (st.controlKind == 0)
        return;
    MatchState* s = gameMatch();
    if (s == nullptr)
        return;
    const std::uint32_t w = s->restart.waitFrames;
    // At least 1, because the modulo below would otherwise divide by zero. The receiver is picked
    // again at this interval, or on every frame while there is none.
    const std::uint32_t f5 = std::max<std::uint32_t>(gameScaleFrames(5), 1);
    if (st.targetSlot == 255 || w % f5 == 0)
        st.targetSlot = pickThrowInReceiverAi();
    Player* R = slotPlayer(st.targetSlot);
    const std::uint16_t a = R != nullptr ? angleToPoint(R->st.pos[0], R->st.pos[2]) : gameThrowStraightIn(this);
    const bool zPos = spotZ() > 0.0f;
    // Within 12 degrees of the aim he stops turning. Beyond that, a stick bit is set to match what
    // turnThrowInFacing expects: at positive z, 0x80 raises the facing and 0x20 lowers it.
    if (static_cast<float>(plAngleDiff(a, st.facing)) < 12.0f * kDeg) {
        plRunUpStepRef(this) = 255;
    } else if (static_cast<std::uint16_t>(a - st.facing) <= 0x8000) {
        plRunUpStepRef(this) = 1;
        st.stickInput |= zPos ? 0x80u : 0x20u;
    } else {
        plRunUpStepRef(this) = 0;
        st.stickInput |= zPos ? 0x20u : 0x80u;
    }
    if (st.kickClock <= static_cast<float>(gameScaleFrames(22)))
        return;
    const std::uint32_t fps = gameFps();
    // He throws after three seconds whatever happens, even with no receiver. Before that he needs
    // a receiver moving at 0x680 or slower and more than half a second of waiting: at 60 frames a
    // second, 90 / 3 = 30 frames.
    const bool late = w > 3 * fps;
    const bool ready = R != nullptr && w > (3 * fps / 2) / 3 && R->st.speed <= 0x680;
    if (!late && !ready)
        return;
    // A long throw needs the ball far up the attacking end and the ability bit, and is then taken
    // in two draws out of three. The tests run left to right, so a random number is drawn only
    // when the others hold.
    const float bx = plMatchBall() != nullptr ? plMatchBall()->pos[0] : st.pos[0];
    if (bx * static_cast<float>(st.attackDir) >= 9264.0f && longThrowBit(this) && randomPlay() &&
        sysRandomNext() % 3u != 0) {
        st.buttonInput = kLong;
        plKickDirRef(this) = angleToPoint(static_cast<float>(st.attackDir * 10649), 0.0f);
        return;
    }
    st.buttonInput = kShort;
    if (R != nullptr) {
        plKickDirRef(this) = static_cast<std::uint16_t>(clampThrowAngle(a, 48));
        // Turns the aim into direction bits for the nearest of eight directions. Adding half a
        // sector before the shift rounds: 0x4000 becomes 0x5000 >> 13 = 2, giving 0x10, while
        // 0xF800 wraps to 0x0800 and gives entry 0.
        static const std::uint32_t kOctant[8] = {0x20, 0x30, 0x10, 0x90, 0x80, 0xC0, 0x40, 0x60};
        st.buttonInput |= kOctant[static_cast<std::uint16_t>(a + 0x1000) >> 13];
        st.stickInput = st.buttonInput;
    } else {
        plKickDirRef(this) = st.facing;
    }
}

// A person's aim for the kind chosen by a button.
std::uint16_t Player::aimThrowIn(std::uint8_t kind)
{
    MatchState* s = gameMatch();
    const std::uint32_t pad = plPadDirForCamera(st.stickInput, st.padIndex);
    if (s != nullptr)
        s->plSteerOverride = pad;
    const std::uint16_t c = gameThrowStraightIn(this);
    auto A = static_cast<std::uint16_t>(clampThrowAngle(st.facing, 48));
    if (pad != 0)
        A = static_cast<std::uint16_t>(clampThrowAngle(plInputDirection(this), 48));
    plKickKindRef(this) = 0;
    st.kickFlag = 0;
    plKickDirRef(this) = A;
    // The kind is saved and put back around the receiver pick, so the player's choice holds
    // whatever that call leaves in the field.
    const std::uint8_t keep = plThrowKindRef(this);
    const std::uint8_t R = gamePickGroundPassReceiver(this);
    plThrowKindRef(this) = keep;
    st.targetSlot = R;
    // These kinds are thrown in a direction, not to a player, so the target is cleared and the
    // present facing is the aim.
    if (kind == 2 || kind == 5 || kind == 6) {
        st.targetSlot = 255;
        return st.facing;
    }
    Player* r = slotPlayer(R);
    if (r == nullptr)
        return pad == 0 ? st.facing : A;
    float tx, tz;
    // The lead throw goes down the line: 512 units ahead of the receiver in attacking direction,
    // close to the thrower's own touch line. A receiver at x 2000 with attackDir 1, a thrower at
    // negative z and a difference of 50 give the target (2512, -8217).
    if (kind == 4 && plAngleDiff8(angleToPoint(r->st.pos[0], r->st.pos[2]), st.baseFacing) <= 64) {
        const std::uint16_t d8 = plAngleDiff8(angleToPoint(r->st.pos[0], r->st.pos[2]), st.baseFacing);
        const float sgn = st.pos[2] >= 0.0f ? 1.0f : -1.0f;
        tx = r->st.pos[0] + 512.0f * static_cast<float>(st.attackDir);
        tz = sgn * (d8 >= 44 ? 8217.0f : 8601.0f);
    } else {
        // The receiver is at too wide an angle for a lead throw, so it becomes a short one. This
        // takes effect because chooseThrow stores the kind before calling here.
        if (kind == 4)
            plThrowKindRef(this) = 0;
        tx = r->st.pos[0];
        tz = r->st.pos[2];
        if (r->st.speed != 0) {
            const std::uint16_t mdir = r->angleToPoint(r->st.targetX, r->st.targetZ);
            // How far the receiver moves until the key frame of the throwing motion. At 60 frames
            // a second the divisor is 256, so a key frame of 20 and a speed of 512 lead him by 40
            // units towards his own target.
            const std::int32_t L = keyFrameOf(2027) * r->st.speed / static_cast<std::int32_t>(gameFps() * 256 / 60);
            tx += static_cast<float>(gameAngleX(mdir, L));
            tz += static_cast<float>(gameAngleZ(mdir, L));
        }
    }
    st.targetX = static_cast<float>(trunc(tx));
    st.targetZ = static_cast<float>(trunc(tz));
    if (s != nullptr) {
        s->passTarget[0] = trunc(tx);
        s->passTarget[1] = trunc(tz);
    }
    const std::uint16_t r16 = angleToPoint(st.targetX, st.targetZ);
    // Wider than the 48 degrees used elsewhere; runThrowIn narrows the direction to 48 before the
    // throw starts.
    const float lim = 70.0f * kDeg;
    if (static_cast<float>(plAngleDiff(r16, c)) >= lim) {
        const bool right = static_cast<std::uint16_t>(r16 - c) > 0x8000;
        return static_cast<std::uint16_t>(static_cast<std::int32_t>(static_cast<float>(c) + (right ? -lim : lim)));
    }
    return r16;
}

// Charging a long throw: 1 while the gauge rose this frame.
std::int32_t Player::chargeThrowIn()
{
    const std::uint8_t kind = plThrowKindRef(this);
    bool held = false;
    // Each kind is charged by the control that chose it, with kAimB telling the two analog aims
    // apart. Other kinds have no charge and return 0 at once, which lets the throw begin.
    if (kind == 2)
        held = (st.stickInput & kLong) != 0;
    else if (kind == 6)
        held = rec()[kAimB] == 0 ? ((st.stickInput & 0x400u) != 0 && checkPadOption(1) != 0) : isAimBActive() != 0;
    if (!held)
        return 0;
    // Adds 8 a frame, in 32 bits so that the cap is tested before the value is narrowed. Starting
    // from 0, the sixteenth frame reaches 128 and returns 0, so a full gauge starts the throw even
    // with the button still held.
    const std::int32_t v = st.kickPower + 8;
    if (v >= 128) {
        st.kickPower = 128;
        return 0;
    }
    st.kickPower = static_cast<std::uint8_t>(v);
    return 1;
}

std::int32_t Player::startThrowIn(std::int32_t x, std::int32_t z)
{
    MatchState* s = gameMatch();
    Manager* m = Manager::current();
    if (anime != nullptr) {
        startStand(anime, 2024);
        anime->f.frameStep = 0.0f;
        anime->f.blend = 0.001f;
        anime->f.blendMode = 0;
    }
    plRunUpStepRef(this) = randomPlay() ? static_cast<std::uint8_t>(sysRandomNext() % 3u) : 0;
    st.workWordD = 0;
    st.waitTimer = static_cast<std::uint8_t>(gameFps() / 3);
    st.pos[0] = static_cast<float>(x);
    st.pos[1] = 0.0f;
    st.pos[2] = static_cast<float>(z);
    st.speed = 0;
    setAction(44, 5);
    if (m != nullptr && m->ball != nullptr && s != nullptr) {
        Ball& b = *m->ball;
        // This fills gameMotionContactPoint, which is copied to the ball right after, so the ball
        // starts in the hands of the opening stance.
        motionContactPoint(plMotionId(anime), 0, st.facing, anime != nullptr ? anime->f.mirror : 0);
        b.pos[0] = s->gameMotionContactPoint[0];
        b.pos[1] = s->gameMotionContactPoint[1];
        b.pos[2] = s->gameMotionContactPoint[2];
        b.speed = 0;
        b.handDelay = static_cast<std::uint8_t>(gameScaleFrames(16));
        b.takeByPlayer(this);
        gamePickThrowInCandidates(st.pos[0], st.pos[2]);
        st.targetSlot = 255;
        const int side = st.side <= 1 ? st.side : 0;
        const std::uint8_t first = s->restart.ballPlayers[side][0];
        Player* f = slotPlayer(first);
        // He first looks towards the side's first ball player. If there is none, or it is the
        // thrower himself, he looks towards the middle of the attacking end.
        const std::uint16_t face = f != nullptr && f != this ? angleToPoint(f->st.pos[0], f->st.pos[2])
                                                             : angleToPoint(static_cast<float>(st.attackDir * 10649), 0.0f);
        st.facing = static_cast<std::uint16_t>(clampThrowAngle(face, 48));
        b.touchHistoryPush(st.slot);
    }
    // Clearing kChosen reopens the stick turn and the choice of throw, both of which stop once it
    // is set.
    std::uint8_t* r = rec();
    r[kThrower] = st.slot;
    r[kChosen] = 0;
    r[kTurnFrames] = 0;
    return 1;
}

// The ball leaves the thrower's hands at the contact frame.
void Player::releaseThrowIn(std::uint8_t r)
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    if (m == nullptr || s == nullptr || m->ball == nullptr)
        return;
    Ball& b = *m->ball;
    const std::uint8_t kind = plThrowKindRef(this);
    if (kind == 5 || kind == 6)
        st.targetSlot = 255;
    // The kind is reduced to a case: 0 short to a receiver, 1 lead, 2 long by the gauge, 255 a
    // plain throw without a receiver. A slot that yields no player also ends in 255, so cases 0
    // and 1 may use R unchecked.
    int choice = 255;
    if (kind == 0 || kind == 5)
        choice = r != 255 ? 0 : 255;
    else if (kind == 2 || kind == 6)
        choice = 2;
    else if (kind == 4)
        choice = r != 255 ? 1 : 255;
    Player* R = slotPlayer(r);
    if (R == nullptr && (choice == 0 || choice == 1))
        choice = 255;
    std::int32_t speed = 0, lift = 0;
    switch (choice) {
    case 0: {
        // Aims 192 units short of the receiver, held between 1792 and 2944, which keeps the lift
        // between 2 and 7. A receiver 2600 away gives D = 2408 and lift 616 / 208 + 2 = 4.
        const std::int32_t D = std::clamp(trunc(std::sqrt(distSqToPointF(R->st.pos[0], R->st.pos[2]))) - 192, 1792, 2944);
        lift = (D - 1792) / 208 + 2;
        speed = throwSpeedForDistance(lift, D);
        break;
    }
    case 1: {
        const std::uint16_t d8 = plAngleDiff8(angleToPoint(R->st.pos[0], R->st.pos[2]), st.baseFacing);
        speed = d8 < 44 ? 0x3B00 : 0x3800;
        lift = d8 < 44 ? -14 : -20;
        break;
    }
    case 2: longThrowSpeed(&speed, &lift); break;
    default:
        lift = -8;
        // With nobody to aim at, the distance is the middle of the range allowed for a short
        // throw.
        speed = throwSpeedForDistance(-8, 2368);
        break;
    }
    // The speed search starts at 10240, so a near target can give less than this floor of 12288;
    // such throws leave faster than the search asked for.
    speed = std::max(speed, 0x3000);
    b.spin = -2048;
    b.curl = 0;
    b.launch(this, st.facing, speed, static_cast<float>(lift), false);
    setBallTouchTiming(this);
    b.contactDelay = static_cast<std::uint8_t>(gameScaleFrames(8));
    s->gameToucherLog[0] = st.slot;
    b.setLastToucher(6);
    if (anime != nullptr) {
        // The launch is followed by putting the ball at the contact point of the current motion
        // frame, so it leaves from where the hands are now.
        motionContactPoint(plMotionId(anime), static_cast<std::int32_t>(anime->f.frame), st.facing, anime->f.mirror);
        b.pos[0] = s->gameMotionContactPoint[0];
        b.pos[1] = s->gameMotionContactPoint[1];
        b.pos[2] = s->gameMotionContactPoint[2];
    }
    b.state = 4;
    b.notifyCamera();
    if (R != nullptr)
        plAiSetPassDecision(this, 0, R->st.slot, 14);
    if (kind == 2 || kind == 6) {
        setPieceHelperA(0, 0, static_cast<float>(s->ballLandingPoint[0]), static_cast<float>(s->ballLandingPoint[1]));
    } else if (kind == 4 && R != nullptr) {
        // Must come after the ball has been put in the hands, since the simulation starts from the
        // ball's position.
        sendChipReceiver(R->st.slot, speed, lift);
        if (m->cursors != nullptr)
            m->cursors->passCurrentOn(R);
        R->setAction(11, 16);
    } else {
        setPieceHelperA(0, 1, static_cast<float>(s->ballLandingPoint[0]), static_cast<float>(s->ballLandingPoint[1]));
    }
    setKickClocks(static_cast<float>(gameScaleFrames(36)));
    postRestartEnd();
    postBallSyncEvent(1);
}

// One frame of the action, driven by subState: 5 waits for the choice and the charge, 16 starts
// the throw, 14 turns to a wide aim, 6 throws and 7 walks back in. startThrowIn enters at 5; the
// result is 0 on every path.
std::int32_t Player::runThrowIn()
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    if (m == nullptr || s == nullptr)
        return 0;
    RestartFlow& f = s->restart;
    std::uint8_t* r = rec();
    const std::uint32_t fps = gameFps();
    switch (st.subState) {
    case 0: st.subState = 4; break;
    case 4:
        standStill(0);
        if (m->phase == 0)
            setAction(7, 0);
        break;
    case 5: {
        const std::int32_t motion = plMotionId(anime);
        if (anime != nullptr) {
            if (motion == 2024) {
                st.speed = 0;
                if (r[kChosen] == 0 && st.waitTimer == 0)
                    startStand(anime, 2025);
            } else if (motion == 2025) {
                st.speed = 0;
                if (anime->isFinished()) {
                    // Once a throw is chosen he must go back to motion 2024, because the throw can
                    // begin only from there. The random draw comes first in the test, so it is
                    // made either way.
                    if (gameRandomPercent(60) || r[kChosen] != 0) {
                        startStand(anime, 2024);
                        st.waitTimer = static_cast<std::uint8_t>(gameMatchRandom(fps) + fps / 2);
                    } else {
                        anime->loopMotion();
                    }
                }
            }
            // Read again, because the branches above may have just changed the motion.
            const std::int32_t now = plMotionId(anime);
            if ((now == 2024 || now == 2025 || now == 2027) && r[kChosen] == 0)
                turnThrowInFacing();
        }
        // Until the kick is allowed, or on a machine that does not own the sync, he only idles and
        // turns. Waiting time, choice and charge do not advance.
        if (f.state.kickAllowed == 0 || !isSyncOwner())
            break;
        makeOthersLook(0);
        ++f.waitFrames;
        st.speed = 0;
        if (r[kHold] > 0)
            --r[kHold];
        if (r[kChosen] != 1)
            chooseThrow();
        std::int32_t rising = 0;
        if (r[kChosen] != 0) {
            r[kGauge] = 1;
            rising = chargeThrowIn();
        }
        // Choice and start can fall in the same frame: an uncharged kind goes on at once from
        // motion 2024, while a charged one waits until chargeThrowIn stops reporting a rise.
        if (r[kChosen] != 0 && rising == 0 && plMotionId(anime) == 2024) {
            gamePostRestartEvent();
            st.subState = 16;
        }
        break;
    }
    case 16: {
        r[kGauge] = 1;
        // The restart event was posted on leaving sub-state 5; the throw holds here until
        // kickTaken is set.
        if (f.state.kickTaken == 0)
            break;
        const std::uint8_t kind = plThrowKindRef(this);
        if (st.controlKind != 0 && kind == 2)
            plKickDirRef(this) = angleToPoint(static_cast<float>(st.attackDir * 10649), 0.0f);
        plKickDirRef(this) = static_cast<std::uint16_t>(clampThrowAngle(plKickDirRef(this), 48));
        const std::uint16_t d = plAngleDiff(plKickDirRef(this), st.facing);
        // Aims 30 degrees or more away get a turning motion of their own; smaller ones are taken
        // by setting the facing directly.
        if (static_cast<float>(d) >= 30.0f * kDeg && anime != nullptr) {
            const bool mirror = static_cast<std::uint16_t>(plKickDirRef(this) - st.facing) <= 0x8000;
            startStandMirrored(anime, 2029, mirror);
            std::int32_t n = plMotionFrameCount(framesOf(2029) - 2, anime->f.frameStep);
            if (n < 1)
                n = 1;  // a turning motion too short to spread the turn over
            // Rate and motion are both sped up by 1.2 so that turn and animation stay together:
            // 6000 units over 20 frames is 300, then 360 a frame. n is worked out from the step
            // before it is raised.
            st.turnRate = static_cast<std::int16_t>(static_cast<float>(static_cast<std::int16_t>(d / n)) * 1.2f);
            anime->f.frameStep *= 1.2f;
            st.subState = 14;
        } else {
            if (anime != nullptr) {
                startStand(anime, throwInMotion());
                anime->setBlend(8, 2);
            }
            st.facing = plKickDirRef(this);
            updateMotionSpeed();
            st.subState = 6;
        }
        Player* R = slotPlayer(st.targetSlot);
        // Only a short throw sets its receiver moving this early; the receiver of a lead throw is
        // sent at the release.
        if (kind == 0 && R != nullptr) {
            R->st.actionWork[2] = 0;
            R->setAction(11, 32);
            R->postSyncEvent(69);
        }
        break;
    }
    case 14:
        updateMotionSpeed();
        // The turn stops at the aim: the turning motion may play longer
        // than the frames its rate was spread over.
        st.facing = plTurnToward(plKickDirRef(this), st.facing, static_cast<std::uint16_t>(std::abs(st.turnRate)));
        if (anime == nullptr || anime->isFinished()) {
            if (anime != nullptr)
                startStand(anime, throwInMotion());
            updateMotionSpeed();
            st.subState = 6;
        }
        break;
    case 6: {
        const std::uint8_t target = gameRestartTakerTarget();
        makeOthersLook(1);
        updateMotionSpeed();
        if (anime != nullptr) {
            if (anime->isAtKeyFrame()) {
                // Only the sync host, or a game without a network, releases the ball. Elsewhere
                // the frame ends here, without the finish test, the gauge or the sync event below.
                if (gameIsSyncHost() || m->network == 0) {
                    releaseThrowIn(target);
                } else {
                    st.heldFacing = st.facing;
                    return 0;
                }
            }
            if (anime->isFinished()) {
                plMotionReplayBlend(anime);
                st.waitTimer = static_cast<std::uint8_t>(gameScaleFrames(40));
                st.targetSlot = 255;
                r[kGauge] = 0;
                st.subState = 7;
            }
        }
        st.heldFacing = st.facing;
        break;
    }
    case 7:
        if (st.waitTimer == 0)
            setAction(7, 0);
        // Once less than 8601 from the centre line he turns to the ball. Until then he walks
        // straight in, towards z 0 at his own x.
        if (std::fabs(st.pos[2]) < 8601.0f) {
            startTurn(st.ballAngle);
        } else {
            m->actors.ballResultPoint[0] = st.pos[0];
            m->actors.ballResultPoint[2] = 0.0f;
            ballStepA(6400 - 12 * st.speedPenalty, 0, 0);
            const float n = static_cast<float>(gameScaleFrames(16));
            // The target is his own position 16 scaled frames ahead at the present velocity.
            st.targetX = st.pos[0] + n * st.vel[0];
            st.targetZ = st.pos[2] + n * st.vel[2];
        }
        break;
    default: break;
    }
    if (r[kGauge] != 0)
        showKickPower(st.kickPower);
    postSyncEvent(69);
    return 0;
}

// Choosing the kind of throw while waiting (sub-state 5).
void Player::chooseThrow()
{
    MatchState* s = gameMatch();
    std::uint8_t* r = rec();
    // Must run first: for the computer it fills the stick and button fields that the rest of this
    // method reads.
    decideThrowIn();
    if ((st.stickInput & 0xF0u) != 0 && s != nullptr)
        s->plSteerOverride = plPadDirForCamera(st.stickInput, st.padIndex);
    int kind = -1;
    if (checkPadOption(1) != 0)
        kind = 5;
    // Later tests override earlier ones, so either aim control turns kind 5 into 6, and the second
    // one wins if both are in use.
    if (isAimAHeld() != 0) {
        kind = 6;
        r[kAimB] = 0;
    }
    if (isAimBActive() != 0) {
        kind = 6;
        r[kAimB] = 1;
    }
    if (kind >= 0) {
        const std::uint16_t a = plInputDirection(this);
        // An analog aim too far from straight in is ignored and chooses nothing, and the buttons
        // are not looked at in that frame either.
        if (plAngleDiff8(a, gameThrowStraightIn(this)) <= 80) {
            plThrowKindRef(this) = static_cast<std::uint8_t>(kind);
            plKickDirRef(this) = static_cast<std::uint16_t>(clampThrowAngle(a, 48));
            r[kChosen] = 1;
        }
        return;
    }
    const std::uint32_t b = st.buttonInput;
    if ((b & kShort) != 0)
        kind = 0;
    else if ((b & kLong) != 0)
        kind = 2;
    else if ((b & kLead) != 0)
        kind = 4;
    if (kind < 0)
        return;
    plThrowKindRef(this) = static_cast<std::uint8_t>(kind);
    r[kChosen] = 1;
    // Only a person's direction is worked out here; decideThrowIn has already set the computer's.
    if (st.controlKind == 0)
        plKickDirRef(this) = aimThrowIn(static_cast<std::uint8_t>(kind));
}

void Player::actThrowIn() { runThrowIn(); }

}  // namespace game

void gameSetupThrowIn()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || m->ball == nullptr)
        return;
    game::RestartFlow& f = s->restart;
    f.restartKickFlag = 0;
    s->ballHolderId = gameNoneId;
    game::Player* t = slotPlayer(gameRestartTakerSlot());
    if (t == nullptr)
        return;
    const int side = t->st.side <= 1 ? t->st.side : 0;
    f.defendingSide[side] = 0;
    f.defendingSide[1 - side] = 1;
    s->ballLandingPoint[0] = 0x7fff;
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    m->ball->pos[0] = x;
    m->ball->pos[2] = z;
    gamePrepareRestartPlayers();
    // Comes after the ball is on the spot and the other players are prepared, because it then
    // moves the ball into the thrower's hands.
    t->startThrowIn(static_cast<std::int32_t>(x), static_cast<std::int32_t>(z));
    if (m->cursors != nullptr) {
        if (f.state.restartCount() == 0) {
            m->cursors->request(t, 6);
            m->cursors->prepareCursors();
        } else {
            m->cursors->assignAtRestart();
        }
    }
    // Uses the thrower's new position, so it has to follow startThrowIn.
    gamePickRestartBallPlayers(t->st.pos[0], t->st.pos[2]);
    m->ball->dir = t->angleToPoint(static_cast<float>(t->st.attackDir * 10649), 0.0f);
    // Input left from before the restart is cleared, so that a button already pressed is not taken
    // as the choice of throw.
    t->st.stickInput = 0;
    t->st.buttonInput = 0;
    // Bytes 6 and 11 are kTurnFrames and kTurnSide, so the stick turn starts at its slowest.
    s->restart.throwIn.data[6] = 0;
    s->restart.throwIn.data[11] = 0;
    updateAnglesToBall();
    // The computer's half-second and three-second limits in decideThrowIn count from here.
    f.waitFrames = 0;
}
