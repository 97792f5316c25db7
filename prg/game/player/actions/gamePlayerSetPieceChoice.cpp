// The set-piece taker's choices: how a button word becomes a kick, how the
// computer writes that word, the power gauge, the turning of the aim, the
// speed and aim of a set-piece shot, its curl, the run-up motions of the
// kick styles, the standing kick, the approach step and the receiver.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/system/utility/sysRandom.h"

// Turns a restart taker's input into a prepared kick, for human and computer alike. The computer
// writes bits into the button word; one reader turns that word into a choice, and the stored kick
// type and kind then tell the gauge which input fills it. On the computer's shot path the side and
// aim are settled first, then speed and lift, and the motion is picked last, because later steps
// read flag bytes and the shared speed left by earlier ones. Those shared values belong to the
// match, not to the player. Random draws come from running sequences, so their order and number
// matter.
std::int32_t gameComLevelSetting();
void gameSetPiecePostKickNotice();

// The goal kick's receiver and the team's pass tendency (see
// gamePlayerRestartTakerServices.cpp).
std::uint8_t gameGoalKickReceiverSlot(game::Player* p);
std::int32_t gameTeamPassTendency(std::uint8_t side);

// The values are reset lazily, on the first call after the match number changes, so callers need
// not clear them. The result refers to one static object: a write through it is seen by later
// callers, and a reference kept across a change of match shows the reset values after the next
// call.
gameSetPieceValues& gameSetPieceShared()
{
    static gameSetPieceValues shared;
    static std::uint32_t forMatch = 0xFFFFFFFFu;
    const game::MatchState* m = game::gameMatch();
    const std::uint32_t id = m != nullptr ? m->matchCount : 0xFFFFFFFEu;
    if (id != forMatch) {
        shared = gameSetPieceValues{};
        forMatch = id;
    }
    return shared;
}


namespace game {

namespace {

using namespace plsp;

constexpr float kGoalX = 13465.0f;

// Angles are 16 bits for a full turn, but this difference is on an 8-bit scale, where 32 is 45
// degrees and 128 a half turn.
inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }
// Stretches the upper half of an ability: 50 and below give 0, 70 gives 40, 99 gives 98.
inline std::int32_t scale50(std::int32_t v) { return v <= 50 ? 0 : (v - 50) * 2; }

bool randomOn()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}

// Percent roll of the match's random sequence.
bool roll(std::int32_t p) { return p > 0 && gameRandomPercent(static_cast<std::uint16_t>(std::min(p, 65535))); }

std::uint8_t restartType()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartType : 0;
}

std::uint8_t restartKind()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartKind : 0;
}

bool isFreeKick() { return restartType() == kRestartFreeKick; }
std::uint8_t takerMode() { return gameSetPieceByte(kSetPieceTakerMode); }
bool twoTakers() { return takerMode() == 1 || takerMode() == 2; }

Ball* ballOf() { return plMatchBall(); }
std::int32_t ballSpeed()
{
    const Ball* b = ballOf();
    return b != nullptr ? b->speed : 0;
}

float ballX()
{
    const Ball* b = ballOf();
    return b != nullptr ? b->pos[0] : 0.0f;
}
float ballZ()
{
    const Ball* b = ballOf();
    return b != nullptr ? b->pos[2] : 0.0f;
}

// The ball's squared distance to the attacked goal centre.
float ballGoalSq(const Player& p)
{
    const float gx = static_cast<float>(p.st.attackDir) * kGoalX;
    return gameSquaredDistance(ballX(), ballZ(), gx, 0.0f);
}

std::uint16_t aimOf(Player& p) { return u16(aim(p)); }

void startDefault(gameAnime* c, std::int32_t motion, float frame, bool mirrored)
{
    if (c == nullptr)
        return;
    const bool late = c->f.motionId >= 2230;
    c->startMotionAt(motion, frame, mirrored, late ? 1.0f : 3.0f, late ? 0 : 2);
}

bool motionPresent(std::int32_t motion) { return anmArcEntry(static_cast<std::uint32_t>(motion)) != nullptr; }

}  // namespace

// ------------------------------------------------------------ button choice

std::int32_t Player::readSetPieceButtons()
{
    const std::uint32_t b = st.buttonInput, h = st.stickInput;
    // This test stands first because its button bit, 0x4000, is also that of the plain choice 0
    // below; the other way round choice 5 could never be reached.
    if ((b & 0x4000) != 0 && ballSpeed() == 0 && isFreeKick() && twoTakers() && (h & 0x400) != 0)
        return 5;
    if ((b & 0x4000) != 0)
        return 0;
    if ((b & 0x1000) != 0)
        return 1;
    // A shot from the own half is no choice: the test goes on below.
    if ((b & 0x8000) != 0 && ballX() * static_cast<float>(st.attackDir) > 0.0f)
        return 2;
    if ((b & 0x2000) != 0)
        return 3;
    if (isAimBActive() != 0)
        return 7;
    if (checkPadOption(1) != 0)
        return 6;
    return 255;
}

std::int32_t Player::chooseSetPieceKick()
{
    // A kick already chosen blocks a further choice until setPieceKick is back at 0, so a second
    // button cannot change the type once the gauge is filling.
    if (setPieceKick != 0)
        return 255;
    const std::int32_t c = readSetPieceButtons();
    // The choice is stored as two values that chargeSetPieceKick later reads to find what fills
    // the gauge. Choice 3 stores type 2 and kind 0, and the gauge then grows while 0x2000 is held;
    // choice 7 stores type 2 and kind 4, which is fed by isAimBActive instead. Choice 5 stores
    // kind 13, which nothing feeds, so its first gauge step already reports the end.
    switch (c) {
    case 5:
        kickKind(*this) = 13;
        setPieceKick = 1;
        break;
    case 0:
    case 1:
        setPieceKick = 1;
        kickKind(*this) = static_cast<std::uint8_t>(c);
        passDir = aimOf(*this);
        break;
    case 2:
        setPieceKick = 4;
        break;
    case 3:
        setPieceKick = 2;
        kickKind(*this) = 0;
        loftDir = aimOf(*this);
        break;
    case 6:
    case 7:
        // The aim comes from the controller's direction.
        aim(*this) = kickAimDirection();
        setPieceKick = c == 7 ? 2 : 1;
        kickKind(*this) = c == 7 ? 4 : 8;
        loftDir = passDir = aimOf(*this);
        break;
    default:
        return 255;
    }
    if (c == 0 || c == 1 || c == 3 || c == 6 || c == 7)
        plAiReleaseMarkers(st.targetSlot);
    return c;
}

// ------------------------------------------------------------ the computer

std::int32_t Player::decideSetPieceKick()
{
    st.buttonInput = 0;
    const float g = ballGoalSq(*this);
    const float gx = static_cast<float>(st.attackDir) * kGoalX;
    const bool random = randomOn();
    const MatchState* s = gameMatch();
    const bool indirect = s != nullptr && s->restart.indirectFreeKick == 1;
    // 1.
    bool A = true, B = false;
    // A decides whether the shot tests may run. With two takers at sub-state 1 an indirect free
    // kick rules them out for certain and a direct one in 80 of 100 cases. The indirect test comes
    // first, so no random number is drawn for it.
    if (isFreeKick() && twoTakers() && st.subState == 1 && (indirect || roll(80)))
        A = false;
    // 2.
    plAiSense(this, 1);
    gameAiRatePassReceivers(this);
    const std::uint8_t R = gameAiPickPassReceiver(this, aimOf(*this), 0x3000, 0);
    const bool validR = R >= 1 && R <= 22;
    // 3.
    if (validR && g > 7168.0f * 7168.0f && roll(gameTeamPassTendency(plcSideIndex(*this)) / 2))
        B = true;
    bool lofted = false;
    // The pass decision B skips the shot tests. It was rolled at half the team's pass tendency, so
    // a tendency of 60 passes in 30 of 100 cases, given a valid receiver and a ball more than 7168
    // from the goal.
    if (!B && A) {
        // 4. The shot tests.
        const std::int32_t style = static_cast<std::int32_t>(kickStyle);
        bool shot = false, tests = true;
        if (style == 2 && roll(70))
            shot = true, tests = false;
        else if (style >= 3 && style <= 5 && g < 8192.0f * 8192.0f && std::fabs(ballZ()) <= 4392.0f)
            shot = true, tests = false;
        if (tests) {
            // Three gates in a row: nearer than 8704, then two rolls capped at 80. Ability 19 at
            // 70 gives 40 + 20 = 60 percent, at 50 or less 20. Failing one gate means a lofted
            // ball, and the second roll is drawn only when the first succeeds.
            if (!(g < 8704.0f * 8704.0f && roll(std::min(80, scale50(ability(19)) + 20)) &&
                  roll(std::min(80, datmanScaleAbove(ability(2), 20) + 20)))) {
                lofted = true;
            } else {
                const std::int32_t d = d8(aimOf(*this), gameMatch() != nullptr ? gameMatch()->restart.takerFacing : 0);
                if (d <= 32) {
                    if ((random && gameRandomBelow(2) == 0) || datmanScaleAbove(ability(20), 50) >= 80 || d <= 24 ||
                        g < 5888.0f * 5888.0f)
                        shot = true;
                    else
                        lofted = true;
                } else {
                    // Leaves the button word empty in 15 of 16 calls, so the taker mostly waits
                    // here. With the random switch off he goes straight on to look for a team
                    // mate.
                    if (random && gameRandomBelow(16) != 0)
                        return 0;
                    const plBallPathPoint b = plBallPathAt(0);
                    if (gameAiFindNearestTwoInCone(plcSideIndex(*this), b.x, b.z, st.facing, 48, 4096 * 4096) != 255) {
                        st.buttonInput = 0x4000;
                        return 0;
                    }
                    lofted = true;
                }
            }
        }
        if (shot) {
            st.buttonInput = 0x8000;
            return 0;
        }
    } else {
        // 5.
        const std::uint16_t toGoal = plAngleBetween(ballX(), ballZ(), gx, 0.0f);
        const MatchState* ms = gameMatch();
        const std::uint16_t base = ms != nullptr ? ms->restart.takerFacing : st.baseFacing;
        // B needs a ball farther than 7168 and this branch a nearer one, so a hold never displaces
        // a pass already decided. The goal must also lie within 40, about 56 degrees, of the base
        // facing.
        if (indirect && g < 7168.0f * 7168.0f && d8(toGoal, base) <= 40 && (!random || roll(70))) {
            // The hold: decided again next frame. After about a second of
            // holds the computer plays the ball instead of waiting for ever.
            gameSetPieceValues& v = gameSetPieceShared();
            if (v.holdFrames < static_cast<std::uint32_t>(plcT(32) * 2)) {
                ++v.holdFrames;
                // Bit 4 is none of the bits readSetPieceButtons tests, so this word stands for
                // waiting and not for a kick.
                st.buttonInput = 4;
                return 0;
            }
            lofted = true;
        } else if (B) {
            st.targetSlot = R;
            st.buttonInput = 0x4000;
            return 0;
        } else {
            lofted = true;
        }
    }
    if (!lofted)
        return 0;
    // 6. The lofted pass into the box, or a ground pass when the target is
    // offside.
    // One draw a statement: the order of the draws must not be left to the
    // compiler, or two builds would play two different matches.
    const auto across = static_cast<std::int32_t>(sysRandomNext() & 0x7FF);
    const float pz = static_cast<float>(across) * (gameRandomBelow(2) == 0 ? 1.0f : -1.0f);
    const std::uint8_t side = plcSideIndex(*this);
    gameAiFindNearestTwo(side, static_cast<float>(st.attackDir) * 10800.0f, pz, 0, 1);
    const std::uint8_t* pair = gameAiCandidatePair(side);
    std::uint8_t T = 255;
    if (pair != nullptr)
        T = pair[0] != st.slot ? pair[0] : pair[1];
    Player* t = T >= 1 && T <= 22 ? plcPlayerAt(T) : nullptr;
    const gameAiTeam* other = gameAiTeamOf(static_cast<std::uint8_t>(side ^ 1));
    // Both x values are multiplied by attackDir, so larger means nearer the attacked goal for
    // either side: with -1, a player at -9000 and a line at -8000 compare as 9000 and 8000, and he
    // is beyond it.
    const bool beyondLine = t != nullptr && other != nullptr &&
                            t->st.pos[0] * static_cast<float>(st.attackDir) >
                                other->defensiveLineX * static_cast<float>(st.attackDir);
    if (t != nullptr && !beyondLine) {
        st.targetSlot = T;
        st.buttonInput = 0x2000;
        return 0;
    }
    // Three tries with a falling last argument; the first valid slot is taken. Only when all three
    // fail does the lofted ball go out after all, even to a target beyond the line.
    for (std::int32_t r : {35, 20, 1}) {
        const std::uint8_t q = gameAiPickPassReceiver(this, aimOf(*this), 0x3000, r);
        if (q >= 1 && q <= 22) {
            st.targetSlot = q;
            st.buttonInput = 0x4000;
            return 0;
        }
    }
    st.targetSlot = t != nullptr ? T : st.targetSlot;
    st.buttonInput = 0x2000;
    return 0;
}

// ------------------------------------------------------------ gauge and aim

bool Player::chargeSetPieceKick()
{
    // The power before the step is kept because the result depends on it: true means charging is
    // over, either because nothing was added, as when the button is let go, or because 128 is
    // reached. At 4 a call an empty gauge fills in 32 calls; a shot at a rolling ball, at 8, needs
    // 16.
    const std::uint8_t before = st.kickPower;
    const std::uint32_t h = st.stickInput;
    std::int32_t add = 0;
    switch (setPieceKick) {
    case 4:
        if ((h & 0x8000) != 0)
            add = ballSpeed() > 0 ? 8 : 4;
        break;
    case 2:
    case 3:
        if (kickKind(*this) == 4)
            add = isAimBActive() != 0 ? 4 : 0;
        else
            add = (h & 0x2000) != 0 ? 4 : 0;
        break;
    case 1:
        switch (kickKind(*this)) {
        case 1: add = (h & 0x1000) != 0 ? 4 : 0; break;
        case 8: add = checkPadOption(1) != 0 ? 4 : 0; break;
        case 13: add = 0; break;
        default: add = (h & 0x4000) != 0 ? 4 : 0; break;
        }
        break;
    default: break;
    }
    st.kickPower = static_cast<std::uint8_t>(std::min(128, st.kickPower + add));
    return st.kickPower == before || st.kickPower >= 128;
}

// A turn starts on a direction bit in buttonInput and goes on while the same bit is set in
// stickInput. States 1 and 2 remember which way is turning, so the other direction has no effect
// until the first is released and the state has gone back to 0.
std::int32_t Player::turnSetPieceAim()
{
    if (!isFreeKick() || st.controlKind != 0)
        return 0;
    std::uint8_t state = gameSetPieceByte(kSetPieceAimTurnState);
    std::int32_t a = aim(*this);
    if (state == 0) {
        if ((st.buttonInput & 0x800) != 0) {
            a -= 32;
            state = 1;
        } else if ((st.buttonInput & 0x400) != 0) {
            a += 32;
            state = 2;
        }
    } else if (state == 1 && (st.stickInput & 0x800) != 0) {
        a -= 32;
    } else if (state == 2 && (st.stickInput & 0x400) != 0) {
        a += 32;
    } else {
        state = 0;
    }
    gameSetSetPieceByte(kSetPieceAimTurnState, state);
    // Within 0x1800 either side of the kick's base direction.
    const auto off = static_cast<std::int16_t>(u16(a) - kickDir(*this));
    const std::int32_t o = std::clamp<std::int32_t>(off, -0x1800, 0x1800);
    aim(*this) = u16(kickDir(*this) + o);
    return 0;
}

// ------------------------------------------------------------ shot speed and aim

std::int32_t Player::prepareFreeKickShot()
{
    const float gx = static_cast<float>(st.attackDir) * kGoalX;
    const std::int32_t D = static_cast<std::int32_t>(std::sqrt(gameSquaredDistance(ballX(), ballZ(), gx, 0.0f)));
    // Cleared first, because only one branch below sets it again; a flag left over from an earlier
    // kick would change the motion gameFreeKickShotMotion picks.
    gameSetSetPieceByte(kSetPieceLiftFlag, 0);
    const std::int32_t style = static_cast<std::int32_t>(kickStyle);
    const bool far = gameSetPieceByte(kSetPieceFarPostFlag) != 0;
    // The spread shrinks as ability 19 grows: 50 gives 99 / 10 + 2 = 11, 99 gives 2. A human's
    // speed is changed by that many percent at most, so 242 with a draw of +10 becomes 266.
    const std::int32_t w = (99 - scale50(ability(19))) / 10 + 2;
    const auto randomPart = [w] { return gameRandomPercent(50) ? gameRandomBelow(w) : -gameRandomBelow(w); };
    std::int32_t speed;
    if (st.controlKind == 0) {
        const std::uint32_t h = st.stickInput;
        if ((h & 0x40) != 0) {
            speed = 208;
        } else if ((h & 0x10) != 0) {
            speed = 260;
            gameSetSetPieceByte(kSetPieceLiftFlag, 1);
        } else {
            speed = 242;
        }
        speed = speed * (100 + randomPart()) / 100;
    } else {
        std::int32_t b;
        // The computer's base speed comes from distance bands, and below 4608 the distance adds
        // nothing. At 5000 the base is 392 / 192 + 204 = 206, or 258 for style 2 or with the
        // far-post flag set.
        if (D <= 5632)
            b = std::max(0, D - 4608) / 192 + ((style == 2 || far) ? 256 : 204);
        else if (D <= 6144)
            b = (D - 5632) / 160 + 232;
        else if (D <= 6656)
            b = (D - 6144) / 192 + 248;
        else if (D <= 7168)
            b = (D - 6144) / 160 + 256;
        else
            b = (D - 7168) / 160 + (style == 2 ? (far ? 288 : 272) : 264);
        if (style == 2)
            b = std::max(b, 256);
        // Here the spread is added in plain units, not as a percentage. A base of 264 with a draw
        // of 0 gives (264 - 4) * 900 / 1000 = 234.
        speed = (b + randomPart() - 4) * 900 / 1000;
    }
    gameSetPieceShared().shotSpeed = static_cast<std::uint16_t>(std::clamp(speed, 0, 316));
    return gameSetPieceShared().shotSpeed;
}

std::int32_t Player::adjustFreeKickShotSpeed()
{
    // Works on the stored speed, so it must follow prepareFreeKickShot, and repeated calls add up:
    // 242 becomes 254, then 266.
    std::int32_t s = gameSetPieceShared().shotSpeed;
    if ((st.stickInput & 0x1000) != 0) {
        s = s * 105 / 100;
        gameSetSetPieceByte(kSetPieceLiftFlag, 1);
    } else if ((st.stickInput & 0x4000) != 0) {
        s = s * 100 / 105;
    }
    gameSetPieceShared().shotSpeed = static_cast<std::uint16_t>(std::clamp(s, 0, 316));
    return gameSetPieceShared().shotSpeed;
}

std::int32_t Player::aimFreeKickShot()
{
    Player* K = plcPlayerAt(st.slot >= 1 && st.slot <= 11 ? 12 : 1);
    const float kz = K != nullptr ? K->st.pos[2] : 0.0f;
    const float bz = ballZ();
    // 1.
    std::int32_t s;
    // The player in the other side's first slot decides the corner. Nearer than 256 to the middle
    // he gives no hint, and the ball's own side is taken; otherwise it is the side he is not on,
    // so kz = 400 gives -1.
    if (std::fabs(kz) < 256.0f)
        s = bz >= 0.0f ? 1 : -1;
    else
        s = kz >= 0.0f ? -1 : 1;
    // 2.
    const std::int32_t style = static_cast<std::int32_t>(kickStyle);
    bool flip = false;
    const std::int32_t v25 = ability(25);
    // With the random switch on, this roll is made only one time in five. Ability 25 at 70 gives
    // 30 * 100 / 60 = 50 percent, and 40 or less cannot flip here. The two rolls after it are
    // drawn only while flip is still false.
    if (!randomOn() || gameRandomBelow(5) == 0)
        flip = v25 > 40 && roll((v25 - 40) * 100 / 60);
    if (!flip && style == 2)
        flip = roll(70);
    if (!flip && ballSpeed() > 0)
        flip = roll(50);
    if (flip) {
        s = -s;
        // Must be set before prepareFreeKickShot runs further down, since that method reads the
        // flag for its base speed.
        gameSetSetPieceByte(kSetPieceFarPostFlag, 1);
    }
    // 3. Width by the computer's level.
    const std::int32_t level = gameComLevelSetting();
    const auto r = [](std::int32_t n) { return static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(n))); };
    std::int32_t v;
    if (style != 2) {
        if (level <= 1)
            v = r(10);
        else if (level <= 3)
            v = 90 - r(20);
        else if (level <= 5)
            v = 100;
        else
            v = 90 - r(20);
    } else {
        if (level <= 1)
            v = 75 - r(10);
        else if (level <= 5 && level >= 4)
            v = 100;
        else
            v = 100 - r(10);
    }
    // 4.
    const float x = static_cast<float>(st.attackDir) * kGoalX;
    // v is a percentage of the way from 469 to 883 off the goal's middle, which stays inside the
    // post at 939. With v = 90 the point lies at 469 + 372 = 841.
    const float z = static_cast<float>(s * (469 + v * 414 / 100));
    std::int32_t bonus;
    if ((bz >= 0.0f ? 1 : -1) != s) {
        gameSetSetPieceByte(kSetPieceCurlSide, 2);
        // The line to the near post turns the way of the strong foot.
        const std::uint16_t toPost = plAngleBetween(ballX(), bz, x, s * 939.0f);
        const bool left = u16(toPost - st.facing) <= 0x8000;
        bonus = (left ? 1 : 0) == plcStrongFoot(*this) ? 64 : 48;
    } else {
        gameSetSetPieceByte(kSetPieceCurlSide, 1);
        bonus = 48;
    }
    // 5.
    const std::uint16_t a = plAngleBetween(ballX(), bz, x, z);
    aimPointAngle(*this) = a;
    aim(*this) = a;
    if (Ball* b = ballOf())
        b->dir = a;
    st.targetX = x;
    st.targetZ = z;
    // Has to run before the bonus is added, because it stores a new shared speed and would wipe
    // the bonus out.
    prepareFreeKickShot();
    if (style != 2)
        gameSetPieceShared().shotSpeed =
            static_cast<std::uint16_t>(std::min(316, gameSetPieceShared().shotSpeed + bonus));
    return 0;
}

// ------------------------------------------------------------ curl

std::int32_t Player::setSetPieceCurl(std::uint16_t direction)
{
    Ball* b = ballOf();
    if (b == nullptr)
        return 0;
    const std::int32_t m = anime != nullptr ? anime->f.mirror : 0;
    if (st.controlKind != 0) {
        const std::int32_t style = static_cast<std::int32_t>(kickStyle);
        // The computer's choice is written into the stick bits, so that from there on both kinds
        // of control run through the same code. Choice 0 leaves both bits clear, and the ball then
        // gets applyKickError instead of a curl.
        std::int32_t choice = 0;
        if (style == 2)
            choice = gameSetPieceByte(kSetPieceCurlSide) != 2 ? 1 : 2;
        else if (style == 3 || style == 4 || style == 5 || style == 8)
            choice = 2;
        else {
            const std::int32_t s20 = scale50(ability(20));
            if (s20 > 75 || static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(s20 + 20))) < 35 ||
                gameComLevelSetting() >= 3)
                choice = 2;
        }
        const std::uint32_t toward = m == 0 ? 0x20u : 0x80u, away = m == 0 ? 0x80u : 0x20u;
        st.stickInput &= ~0xA0u;
        if (choice == 1)
            st.stickInput |= toward;
        else if (choice == 2)
            st.stickInput |= away;
    }
    const std::uint32_t h = st.stickInput;
    std::int32_t side = -1;
    if ((h & 0x20) != 0)
        side = 0;
    if ((h & 0x80) != 0)
        side = 1;
    if (side < 0) {
        applyKickError(direction, this, 0);
        return 0;
    }
    b->curlLeft = static_cast<std::uint8_t>(side);
    // Only a curl whose side equals the mirror flag, and not with style 2, gets its amount here:
    // 160, or 113 to 160 with the random switch on.
    if (kickStyle != 2 && side == m)
        b->curl = u16(160 - (randomOn() ? gameRandomBelow(48) : 0));
    else
        setCurlAmount();
    return 0;
}

// ------------------------------------------------------------ run-up motions

std::int32_t gameFreeKickShotMotion(Player* p)
{
    // prepareFreeKickShot and adjustFreeKickShotSpeed write this flag, so the speed must be
    // settled before the motion is picked.
    const bool lift = gameSetPieceByte(kSetPieceLiftFlag) != 0;
    switch (p != nullptr ? p->kickStyle : 0) {
    case 1: return 1941;
    case 3: return lift && p->ability(36) != 0 ? 1961 : 1959;
    case 4: return 1940;
    case 5: return 1952;
    case 6: return 1942;
    case 7: return 1954;
    case 8: return 1958;
    case 9: return 1956;
    default: return lift ? 1941 : 1955;
    }
}

std::int32_t gameSetPiecePassMotion(Player* p)
{
    const std::uint32_t s = p != nullptr ? p->kickStyle : 0;
    if (s == 0) {
        if (restartKind() == 3)
            return p != nullptr && std::fabs(p->st.pos[0]) <= kGoalX ? 1936 : 1937;
        return 1968;
    }
    return (s == 1 || s == 3 || s == 8 || s == 9) ? 1968 : 1969;
}

std::int32_t gameSetPieceLoftMotion(Player* p)
{
    const std::uint32_t s = p != nullptr ? p->kickStyle : 0;
    // A free kick charged below 32, a quarter of the gauge, takes the motion of the restart kind
    // even for a player with a style of his own. At other restarts the power does not matter.
    const bool byStyle = (p != nullptr && p->st.kickPower >= 32) || !isFreeKick();
    if (byStyle) {
        switch (s) {
        case 3: return 1959;
        case 4: return 1940;
        case 7: return 1954;
        case 8: return 1958;
        case 9: return 1956;
        default: break;
        }
    }
    switch (restartKind()) {
    case 1:
        for (std::int32_t m : {1968, 1969, 1970, 1971})
            if (motionPresent(m))
                return m;
        return 447;
    case 3: return 1935;
    case 6: return 1962;
    default: return 1970;
    }
}

// ------------------------------------------------------------ standing kick and style-2 start

std::int32_t Player::startStandingKick()
{
    const std::uint16_t a0 = st.controlKind == 0 ? aimOf(*this) : aimPointAngle(*this);
    // The bound of the aim error in 16-bit angle units: ability 19 at 50 or less gives 2038, about
    // 11 degrees, and 99 gives 2038 - 1764 = 274, about 1.5 degrees.
    const std::int32_t n = std::max(0, 2038 - 18 * scale50(ability(19)));
    const std::int32_t e = gameRandomPercent(50) ? gameRandomBelow(n) : -gameRandomBelow(n);
    const std::uint16_t a = u16(a0 + e);
    kickDir(*this) = a;
    aim(*this) = a;
    const std::int32_t d = static_cast<std::int32_t>(plAngleDiff(a, st.facing)) >> 8;
    const std::int32_t motion = d >= 48 ? (st.kickPower < 64 ? 262 : 733) : 732;
    const float gx = static_cast<float>(st.attackDir) * kGoalX;
    const bool goalLeft = u16(angleToPoint(gx, 0.0f) - st.facing) <= 0x8000;
    if (anime != nullptr) {
        startDefault(anime, motion, 0.0f, goalLeft);
        anime->setBlend(plcT(6), 2);
    }
    const std::int32_t k = plMotionFrameCount(plMotionKeyFrameOf(motion), 1.0f);
    // A motion too short to turn in is turned in one frame.
    const std::int32_t len = plMotionFrames(motion) / 2 - 2;
    const std::int32_t rate = static_cast<std::int32_t>(plAngleDiff(a, st.facing)) / std::max(1, len);
    st.turnRate = static_cast<std::int16_t>(rate);
    const std::int32_t sign = u16(a - st.facing) <= 0x8000 ? 1 : -1;
    // Predicts the facing at the key frame and lines the motion up with the ball there. With 12000
    // to turn and a motion of 64 frames, len is 30 and the rate 400, so a key frame of 20 puts him
    // 8000 further round.
    setMotionToBallFrame(u16(st.facing + sign * rate * k), k, std::max(1, k));
    return motion;
}

std::int32_t Player::startStyle2RunUp()
{
    const std::int32_t strong = plcStrongFoot(*this);
    if (anime != nullptr) {
        startDefault(anime, 1957, 0.0f, strong != 0);
        anime->setBlend(plcT(4), 2);
        anime->f.mirror = static_cast<std::uint16_t>(strong);
    }
    st.moveDir = st.facing;
    runUpStep(*this) = 0;
    kickDir(*this) = st.facing;
    st.subState = 6;
    return 0;
}

// ------------------------------------------------------------ approach step

std::int32_t Player::stepSetPieceApproach()
{
    Ball* b = ballOf();
    if (b == nullptr)
        return 0;
    // A resting ball is taken where it lies, a rolling one where its path puts it, 8 frames ahead
    // within 512 and 16 beyond. He thus turns to the meeting point and not to where the ball is
    // now.
    std::int32_t n = 0;
    if (b->speed != 0)
        n = st.ballDist <= 512 ? 8 : 16;
    const plBallPathPoint q = n == 0 ? plBallPathPoint{b->pos[0], b->pos[1], b->pos[2]} : plBallPathAt(plcT(n));
    st.ballAngle = angleToPoint(q.x, q.z);
    const std::int32_t m = plMotionId(anime);
    const auto in = [m](std::int32_t lo, std::int32_t hi) { return m >= lo && m <= hi; };
    // The motion now playing decides how the player is moved: those listed here are advanced by
    // stepMotion alone, the next two groups loop or turn towards the ball, and the rest bring him
    // to the ball through ballStepA.
    if (in(1935, 1937) || in(1940, 1942) || in(1952, 1959) || m == 1961 || in(1965, 1967) || m == 2007 ||
        in(1175, 1182)) {
        stepMotion();
    } else if (m == 1945 || m == 1968 || m == 1969) {
        if (m != 1945)
            updateLocomotion(st.ballAngle, st.ballAngle, 0x100, 0);
        if (anime != nullptr) {
            anime->loopMotion();
            if (anime->isFinished())
                plMotionReplay(anime);
        }
    } else if (m == 1970 || m == 1971 || m == 2003 || m == 2005 || m == 2009) {
        if (restartKind() == 3) {
            st.facing = st.moveDir = st.ballAngle;
            updateMotionSpeed();
        } else {
            updateLocomotion(st.ballAngle, st.ballAngle, 0x400, 0);
        }
    } else {
        if (Manager* mg = Manager::current()) {
            mg->actors.ballResultPoint[0] = q.x;
            mg->actors.ballResultPoint[2] = q.z;
        }
        const std::int32_t before = m;
        ballStepA(st.motionSpeed, 1, 0);
        if (anime != nullptr && plMotionId(anime) != before)
            anime->setBlend(4, 2);
    }
    return 0;
}

bool Player::endSetPiecePractice()
{
    Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    if (m == nullptr || s == nullptr)
        return false;
    if (!(m->topState == 2 && m->phase == 7 && s->specialMode == 1 && isFreeKick() &&
          gameSetPieceByte(kSetPieceQuickKickFlag) == 0))
        return false;
    gameSetPiecePostKickNotice();
    setAction(24, 0);
    return true;
}

// ------------------------------------------------------------ receiver

std::int32_t Player::chooseSetPieceReceiver()
{
    if (restartKind() == 6) {
        st.targetSlot = gameGoalKickReceiverSlot(this);
        return st.targetSlot;
    }
    if (st.controlKind == 0) {
        st.targetSlot = static_cast<std::uint8_t>(choosePassReceiver());
        return st.targetSlot;
    }
    gameAiRatePassReceivers(this);
    const std::uint16_t toGoal = st.goalAngle;
    std::uint8_t r = 0;
    // quickTakerSlot is 255 when there is none, which matches no slot from 1 to 22. The limit
    // 6732.5 is half of 13465, so the ball must be in the last quarter of the field.
    if (isFreeKick() && st.slot == gameSetPieceShared().quickTakerSlot &&
        ballX() * static_cast<float>(st.attackDir) > 6732.5f) {
        r = gameAiPickPassReceiver(this, toGoal, 0x4000, 20);
        // The range test must stay in front, because r is used as an index into angleTo. A
        // receiver within 24, about 34 degrees, of the goal direction gets kind 1 in 20 of 100
        // cases.
        if (r >= 1 && r <= 22 && d8(st.angleTo[r], toGoal) <= 24 && roll(20))
            kickKind(*this) = 1;
    }
    // r starts at 0, so a taker who skipped the quick test, or found nobody in it, lands here.
    // This pick may fail too, and targetSlot is then stored outside 1 to 22.
    if (!(r >= 1 && r <= 22))
        r = gameAiPickPassReceiver(this, aimOf(*this), 0x5800, 50);
    st.targetSlot = r;
    return r;
}

}  // namespace game
