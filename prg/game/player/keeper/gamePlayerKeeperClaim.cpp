// What happens when a save motion's hands reach the ball (caught, off the
// body, knocked or punched away, struck out of the hands), the parry rule
// of the diving saves, whether a keeper fails to hold a ball or stands
// crowded, and his landing choice when a save or catch motion ends.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/playerAi/plAi.h"

using namespace gameKeeper;

namespace {

// Gives how near the ball must be for canCatchNow, in units of 256 to the metre: 64 is a quarter
// metre and the default 160 about 0.6 m. Rows are tried in order and the first match wins, so a
// motion listed twice would take the smaller reach.
std::int32_t reachOf(std::int32_t m)
{
    if (inList(m, {254, 768, 769, 772, 773, 776, 793, 863, 886, 998, 1159, 1212, 1217, 1223, 1226, 1227}) ||
        inRange(m, 1113, 1127))
        return 64;
    if (inList(m, {568, 770, 774, 775, 777, 1222}) || inRange(m, 1231, 1233))
        return 64;
    if (inList(m, {376, 437, 767}) || inRange(m, 760, 762))
        return 80;
    if (inList(m, {48, 284, 353, 354, 413, 438, 607, 752, 753, 758, 759, 805, 808, 972, 1043, 1129, 1130}) ||
        inRange(m, 764, 766) || inRange(m, 1090, 1093))
        return 96;
    return 160;
}

// The same motions as the second and third rows of reachOf. keeperClaimBall lets the ball's place
// bend the direction for these.
bool isFist(std::int32_t m)
{
    return inList(m, {568, 770, 774, 775, 777, 1222, 376, 437, 767}) || inRange(m, 1231, 1233) || inRange(m, 760, 762);
}

bool isPlayOnOrHook() { return gameIsPlayOn() || gameManagerHook27(); }

std::int32_t gRS(std::int32_t n) { return gameRandomSigned(n); }

// The link position (1/10000 of the motion) the motion's record gives.
std::int32_t linkTime(std::int32_t m)
{
    // A motion without a record links at 0, so the follow-up starts from its beginning instead of
    // reading through null.
    const anmMotion* r = recordOf(m);
    return r != nullptr ? r->nextTime() : 0;
}

}  // namespace

namespace game {

// True when another ball player is on the move within a metre of where this keeper's motion will
// end. keeperFumbles uses it to pick the harder odds.
bool Player::keeperCrowded()
{
    // The point his motion ends at: where the running motion carries him.
    float end[4] = {st.pos[0], 0.0f, st.pos[2], 1.0f};
    // Adds the ground the clip still has to cover from its current frame to its end. Without an
    // animation the test falls back to where he stands now.
    if (anime != nullptr) {
        float d[4] = {};
        anime->displacementBetween(0, d, anime->f.motionId, anime->f.mirror != 0, anime->currentFrame(),
                                   static_cast<float>(plMotionLength(anime)));
        end[0] += d[0];
        end[2] += d[2];
    }
    for (int side = 0; side < 2; ++side)
        for (int which = 0; which < 2; ++which) {
            const Player* p = ballPlayer(static_cast<std::uint8_t>(side), which);
            if (p == nullptr || p == this)
                continue;
            // A standing player does not crowd him. The other man's present position is compared
            // with the keeper's future one, so his own run is not projected.
            const bool moving = p->st.speed > 1024 || p->st.vel[0] != 0.0f || p->st.vel[2] != 0.0f;
            if (moving && gameSquaredDistance(p->st.pos[0], p->st.pos[2], end[0], end[2]) < 256.0f * 256.0f)
                return true;
        }
    return false;
}

// Decides whether a plain catch goes wrong. In both branches that roll, c is the chance in percent
// of holding the ball, so anything added to c helps him.
bool Player::keeperFumbles()
{
    const Ball* b = ball();
    if (b == nullptr)
        return false;
    const std::int32_t r = reflexB(this);
    // A nearly still keeper holds on. With r at 65 or more he also needs a combined speed of 18432
    // before a fumble is possible; a lower r skips that allowance.
    if (st.speed < 1024 || (st.speed + b->speed < 18432 && r >= 65))
        return false;
    const float y = pathY(0);
    // Heights grow more negative upward, so this is a ball between half a metre and one and a half
    // metres up, before the stature scaling.
    const bool band = y <= static_cast<float>(scaleByStature(-128)) && y >= static_cast<float>(scaleByStature(-384));
    // A ball rising faster than 3008 adds to the holding chance: a vspeed of -3760 gives 20
    // points. The smallest bonus is 16, as nothing is added up to the threshold.
    const std::int32_t rise = b->vspeed < -3008.0f ? trunc(-b->vspeed / 188.0f) : 0;
    if (keeperCrowded()) {
        // The floor at 0 matters because of the unsigned cast: a chance of -5 would become 65531
        // and he would hold every time.
        if (isHolderSlot(this))
            return !gameRandomPercent(static_cast<std::uint16_t>(std::max(0, r + 10)));
        const std::int32_t draw = static_cast<std::int32_t>(rnd() % 20u);
        // With r 60, a draw of 10, a slow run and the ball in the band, c is 80, so 20 of the 100
        // rolls fumble. Outside the band or on a faster run it would be 60.
        std::int32_t c = (st.speed < 4864 && band) ? r - draw + 30 : r - draw + 10;
        c += rise;
        return static_cast<std::int32_t>(rnd() % 100u) >= c;
    }
    // Uncrowded, only a keeper with r under 65 can fumble, and only a ball of 12288 or faster, or
    // 16384 for the holder slot.
    if (r < 65) {
        if (b->speed < 12288 || (isHolderSlot(this) && b->speed < 16384))
            return false;
        std::int32_t c = r;
        if (st.speed < 4864 - 12 * st.speedPenalty && band)
            c = r + 30;
        else if (abilities != nullptr && (abilities[2] & 0x80u) != 0)
            c = r + 10;
        c += rise;
        return !gameRandomPercent(static_cast<std::uint16_t>(std::max(0, c)));
    }
    return false;
}

// Works in two steps: the motion picks an outcome letter with a direction, power and height, then
// the switch applies that letter to the ball. Returns 0 when nothing was touched and 1 once the
// hands met the ball, whatever came of it.
std::int32_t Player::keeperClaimBall()
{
    Ball* b = ball();
    MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return 0;
    // Leaving here or at the reach test below skips all the random draws further down.
    if (!isLocalMatch() && !gameNetAiOverride())
        return 0;
    const std::int32_t m = motionOf(this);
    if (!canCatchNow(reachOf(m)))
        return 0;
    const std::int32_t sg = mirrorSign(this);
    const float* hand = contactPoint();
    const float ballSpeed = static_cast<float>(b->speed);
    const std::int32_t runP = trunc(static_cast<float>(st.speed) * 12.0f / 10.0f);
    // One draw a statement: the order of the draws must not be left to the
    // compiler, or two builds would play two different matches.
    const auto pace = static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(st.speed / 2)));
    // Drawn for every motion, even those that do not use it. Moving it into the branches that do
    // would shift all later draws.
    const std::int32_t parryP = pace + st.speed / 2 - rndSwitch(0x1FF);
    std::uint16_t dir = st.facing;
    std::int32_t power = 0, height = 0;
    char outcome = 'K';
    // Only outcome H reads offset, which keeperParryOrCatch turns into a direction through
    // keeperDeflectAim. The other deflecting outcomes use dir.
    std::uint16_t offset = 0;
    // Bends the direction toward the line from hand to ball, with a limit of 0x1800 (33.75
    // degrees). Closer than 40 units that line is too short to give a useful angle, so the
    // direction stays.
    auto fistDir = [&](std::uint16_t& d) {
        const float dx = b->pathX[0] - hand[0], dz = b->pathZ[0] - hand[2];
        if (isqrt(dx * dx + dz * dz) >= 40)
            d = plTurnToward(plAngleBetween(hand[0], hand[2], b->pathX[0], b->pathZ[0]), d, 0x1800);
    };
    if (inList(m, {48, 354, 764, 765, 766})) {
        // The sg factor flips the sideways part for a mirrored motion, so one row serves both
        // sides.
        dir = static_cast<std::uint16_t>(st.facing - sg * 0x1400 + gRS(0x800));
        // An eighth of the shot's speed is carried over: a ball at 16384 leaves with 2048 + 12288
        // = 14336, or 11264 for motion 766.
        power = trunc(ballSpeed / 8.0f) + (m == 766 ? 0x2400 : 0x3000);
        height = 48 + static_cast<std::int32_t>(rnd() & 7u);
        outcome = 'C';
    } else if (m == 284) {
        // Holds for the kick only: keeperParryKick ends by writing the first path point into the
        // ball's position.
        b->pos[1] = hand[1];
        dir = st.facing;
        power = 1536;
        height = static_cast<std::int32_t>(rnd() & 1u);
        outcome = 'P';
    } else if (m == 376 || m == 760 || m == 761) {
        dir = m == 376 ? static_cast<std::uint16_t>(st.facing - sg * 0x1800 + gRS(0x800))
                       : static_cast<std::uint16_t>(guardDir(this) + gRS(0x800));
        power = runP + rndSwitch(0x7FF) + 0x3800;
        height = 48 + rndSwitch(7);
        outcome = 'A';
    } else if (m == 438) {
        dir = static_cast<std::uint16_t>(guardDir(this) + gRS(0x800));
        // The same punch as motion 376 at three quarters of the power and a tenth more height, so
        // a height of 48 becomes 52.
        power = (runP + rndSwitch(0x7FF) + 0x3800) * 75 / 100;
        height = (48 + rndSwitch(7)) * 11 / 10;
        outcome = 'B';
    } else if (m == 437 || m == 762) {
        dir = static_cast<std::uint16_t>(m == 437 ? st.facing - sg * 0x4800 + gRS(0x800) : st.facing + sg * 0x800 + gRS(0x800));
        power = st.speed / 2 + 0x2400;
        height = 24 + static_cast<std::int32_t>(rnd() % 9u);
        outcome = 'A';
    } else if (m == 767) {
        dir = static_cast<std::uint16_t>(st.facing - sg * 0x1800 + gRS(0x800));
        power = runP - (plAngleDiff(st.facing, st.moveDir) >> 3) + rndSwitch(0x7FF) + 0x2A20;
        height = 52 + rndSwitch(7);
        outcome = 'A';
    } else if (m == 758) {
        dir = static_cast<std::uint16_t>(st.facing - sg * 0x4800 + gRS(0x800));
        power = 0x600 + static_cast<std::int32_t>(rnd() & 0x1FFu);
        height = 28 + static_cast<std::int32_t>(rnd() & 7u);
        outcome = 'D';
    } else if (m == 759) {
        dir = static_cast<std::uint16_t>(st.facing + sg * 0x7C00 + gRS(0x800));
        // Always negative, from -4096 to -3073. Outcome D afterwards raises a ball slower than
        // 0x1800 to that speed.
        power = static_cast<std::int32_t>(rnd() & 0x3FFu) - 0x1000;
        height = trunc(ballSpeed / 3072.0f) + static_cast<std::int32_t>(rnd() & 7u) + 24;
        outcome = 'D';
    } else if (m == 805 || m == 1043) {
        dir = static_cast<std::uint16_t>(st.facing + sg * 0x2000);
        power = 0x2000;
        height = -32;
        outcome = 'F';
    } else if (inList(m, {413, 808, 972})) {
        dir = guardPlanDir(this);
        power = 0x2000;
        height = -32;
        outcome = 'F';
    } else if (inList(m, {1094, 1095, 1129, 1130, 1096, 1097})) {
        b->pos[1] = hand[1];
        std::uint16_t base = st.facing;
        if (m == 1096 || m == 1097) {
            base = static_cast<std::uint16_t>(st.facing - sg * 0x2000);
            if (std::fabs(b->pathX[0]) > 12953.0f)
                base = plTurnToward(st.baseFacing, base, 0x3800);
            // Lies between 3072 and 4096: the shot's speed only widens the draw, and the cap keeps
            // a hard shot from flying off.
            power = std::min(gameRandomBelow(trunc(ballSpeed / 8.0f)) + 0xC00, 0x1000);
        } else {
            power = 0x800 + static_cast<std::int32_t>(rnd() & 0x1FFu);
        }
        dir = plTurnToward(st.baseFacing, static_cast<std::uint16_t>(base + (rnd() & 0x7FFu)), 0x3800);
        // Needs the hand height stored in the ball above. At -352 the middle term is 0 and the
        // result is -16 to -14; at -512 it takes off 10 more, so a ball met higher is sent lower.
        height = static_cast<std::int32_t>(rnd() % 3u) - trunc(-(b->pos[1] + 352.0f) / 16.0f) - 16;
        outcome = 'P';
    } else if (m == 1102) {
        b->pos[1] = hand[1];
        // The tests short-circuit, so the two random ones are drawn only after the speed and time
        // tests pass. Reordering them, or moving the height test forward, would change how many
        // draws are used.
        const bool special = isPlayOnOrHook() && b->speed > 0x3C00 && st.kickClock <= static_cast<float>(frames(88)) &&
                             !gameRandomPercent(static_cast<std::uint16_t>(rating(ability(3), 20))) && rnd() % 3u == 0 &&
                             b->pathY[0] > -80.0f;
        if (special) {
            dir = st.facing;
            power = 0xC00 + static_cast<std::int32_t>(rnd() % 0x300u);
            height = 2;
            outcome = 'G';
        } else {
            outcome = 'X';
        }
    } else if (m == 1118) {
        offset = static_cast<std::uint16_t>(0x3E00 + rndSwitch(0xFFF));
        power = parryP;
        height = 4 + static_cast<std::int32_t>(rnd() % 3u);
        outcome = 'H';
    } else if (inList(m, {768, 769, 1113, 1115, 1212, 1217})) {
        offset = static_cast<std::uint16_t>(0x5000 + rndSwitch(0x7FF));
        power = parryP;
        height = static_cast<std::int32_t>(rnd() % 6u);
        outcome = 'H';
    } else if (inList(m, {773, 776, 1121, 1125, 1223, 1226})) {
        offset = static_cast<std::uint16_t>(0x5000 + rndSwitch(0x7FF));
        power = parryP;
        height = 4 + static_cast<std::int32_t>(rnd() & 3u);
        outcome = 'H';
    } else if (inList(m, {772, 1119, 1227})) {
        offset = static_cast<std::uint16_t>(0x5000 + rndSwitch(0x7FF));
        power = parryP;
        height = 2;
        outcome = 'H';
    } else if (inList(m, {568, 770, 774, 775, 777, 1222}) || inRange(m, 1231, 1233)) {
        offset = static_cast<std::uint16_t>(0x5000 + rndSwitch(0x7FF));
        power = parryP + 0x800;
        height = 0;
        outcome = 'H';
    } else if (inList(m, {254, 793, 863, 886, 998, 1114, 1116, 1117, 1120, 1123, 1124, 1126, 1127, 1159, 1122})) {
        // The team-work time is added before keeperParryOrCatch has decided between catch and
        // parry, so it counts for both.
        gameTeamWorkAdd(static_cast<float>(frames(8 + gameRandomBelow(rating(ability(3), 20) / 10))));
        offset = static_cast<std::uint16_t>(0x4000 + rndSwitch(0x7FF));
        // From 48 frames after the kick the power is negative without a skill roll. Negative power
        // is what opens the reflex branch in keeperParryOrCatch.
        power = (gameRandomPercent(st.skillC) || st.kickClock >= static_cast<float>(frames(48)))
                    ? -512 - rndSwitch(0x1FF)
                    : parryP + 0x800;
        height = 4 + static_cast<std::int32_t>(rnd() % 3u);
        outcome = 'H';
    } else if (m == 1305 || m == 1306) {
        // Under about 2.44 m and close to the goal line the ball comes back roughly the way it
        // came; otherwise it carries on past him.
        const bool low = b->pathY[0] >= -624.0f && std::fabs(st.pos[0]) >= 13177.0f;
        if (low) {
            dir = static_cast<std::uint16_t>(b->dir + 0x8000 + gRS(0x3400));
            power = static_cast<std::int32_t>(rnd() & 0x7FFu) - 0x200;
        } else {
            dir = static_cast<std::uint16_t>(b->dir + gRS(0x2800));
            power = static_cast<std::int32_t>(rnd() & 0xFFFu) + 0x300;
            if (b->speed > 0x5800)
                power += (2 * b->speed - 0xB000) / 3;
        }
        // Replaces only the direction; the power chosen above stays.
        if (m == 1306)
            dir = static_cast<std::uint16_t>(st.facing - sg * 0x4000 + gRS(0x1800));
        height = 44 + static_cast<std::int32_t>(rnd() & 15u);
        outcome = 'E';
    } else {
        outcome = 'X';
    }
    if (outcome == 'X') {
        // The default row: a fumble, or the catch.
        if (keeperFumbles()) {
            dir = static_cast<std::uint16_t>(st.facing + gRS(0x2000));
            power = 0x800 + static_cast<std::int32_t>(rnd() & 0x7FFu);
            height = static_cast<std::int32_t>(rnd() % 24u) - 16;
            outcome = 'F';
        } else {
            outcome = 'K';
        }
    }
    // Comes after the table so that the motion's own direction is the starting point, and before
    // the switch, where the launch uses it.
    if (isFist(m) && outcome != 'K')
        fistDir(dir);
    const std::uint8_t team = teamOf(this);
    switch (outcome) {
    case 'A':
        b->launch(this, dir, power, static_cast<float>(height), false);
        deflectOffKeeper();
        b->notifyCamera();
        setPieceHelperA(1, 1, static_cast<float>(s->ballLandingPoint[0]), static_cast<float>(s->ballLandingPoint[1]));
        break;
    case 'B':
        b->launch(this, dir, power, static_cast<float>(height), false);
        deflectOffKeeper();
        b->spin = -1024 - rndSwitch(0x3FF);
        break;
    case 'C':
        // Must precede the launch, so that the decision records the speed of the incoming shot.
        // keeperParryKick does it by saving the speed first.
        plAiSetKeeperDecision(this, 2, b->speed);
        b->launch(this, dir, power, static_cast<float>(height), false);
        deflectOffKeeper();
        gameTeamWorkSet(static_cast<float>(frames(0)));
        // The catch below reads this flag to let a fast shot past, so clearing it ends the effect
        // of the earlier team touch.
        teamTouchFlag(team) = 0;
        b->spin = 256 - static_cast<std::int32_t>(rnd() & 0x3FFu);
        b->setLastToucher(0);
        break;
    case 'D':
        reboundBall(dir, height, power, 20);
        if (b->speed < 0x1800) {
            // Half the missing speed goes into vspeed, so it must be worked out before speed is
            // raised. At 4096 the shortfall is 2048 and vspeed gains 1024, then is held to -3008
            // or beyond.
            b->vspeed += static_cast<float>(trunc(static_cast<float>(0x1800 - b->speed) / 2.0f));
            if (!(b->vspeed < -3008.0f))
                b->vspeed = -3008.0f;
            b->speed = 0x1800;
        }
        deflectOffKeeper();
        b->spin = -1024 - rndSwitch(0x3FF);
        // Multiplying by the attack direction makes his own end negative at either goal, so he
        // slows only when the ball is right by his own goal line.
        if (b->pos[0] * static_cast<float>(st.attackDir) < -13409.0f)
            st.speed = st.speed / 2;
        b->retouchDelay = static_cast<std::uint8_t>(frames(12));
        break;
    case 'E':
        reboundBall(dir, height, power, 20);
        deflectOffKeeper();
        break;
    case 'F':
        b->launch(this, dir, power, static_cast<float>(height), false);
        deflectOffKeeper();
        b->retouchDelay = static_cast<std::uint8_t>(frames(12));
        break;
    case 'G':
        plAiSetKeeperDecision(this, 2, b->speed);
        b->launch(this, dir, power, static_cast<float>(height), false);
        s->ballHolderId = st.playerId;
        deflectOffKeeper();
        b->retouchDelay = static_cast<std::uint8_t>(frames(16));
        teamTouchFlag(team) = 0;
        b->setLastToucher(0);
        break;
    case 'H':
        keeperParryOrCatch(offset, power, height);
        break;
    case 'P':
        keeperParryKick(height, dir, power);
        break;
    default:
        // The catch. A fast shot a team-mate just touched goes on past the
        // hands of a plain catching motion.
        if (inList(m, {353, 752, 1091}) || st.action == 140) {
            takeBallInHands();
        } else if (!(b->speed > 0x6000 && teamTouchFlag(team) == 1 && !holderIsPlayer() &&
                     st.kickClock <= static_cast<float>(frames(16)))) {
            takeBallInHands();
            b->pos[0] = hand[0];
            // The height is halfway between path and hand: -300 and -340 give -320.
            b->pos[1] = (b->pathY[0] + hand[1]) / 2.0f;
            b->pos[2] = hand[2];
            b->handDelay = static_cast<std::uint8_t>(frames(7));
        }
        break;
    }
    // Also reached when a fast shot was let past the hands, so a return of 1 does not mean he
    // holds the ball.
    postBallSyncEvent(3);
    return 1;
}

// Either takes the ball in the hands or sends it off at an aimed angle. The arguments are an angle
// offset, a power and a height; the power and height are reworked before the rebound.
void Player::keeperParryOrCatch(std::uint16_t a, std::int32_t p, std::int32_t h)
{
    Ball* b = ball();
    if (b == nullptr)
        return;
    // A running save costs time whether he catches or parries: at speed 5120 it is 5 + 2 = 7
    // frames.
    if (st.speed > 4096)
        gameTeamWorkAdd(static_cast<float>(-framesDirect(st.speed / 1024 + 2)));
    if (!keeperMustParry()) {
        takeBallInHands();
        return;
    }
    const std::int32_t m = motionOf(this);
    if (inList(m, {568, 1212, 1217, 1222, 1223, 1226, 1227}) || inRange(m, 768, 770) || inRange(m, 772, 777) ||
        inRange(m, 1231, 1233)) {
        const auto pace = static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(st.speed / 2)));
        // For these motions the power passed in is thrown away and drawn afresh, always with the
        // extra 0x800.
        p = pace + st.speed / 2 - rndSwitch(0x1FF) + 0x800;
    }
    h = std::clamp(h, -80, 80);
    const std::uint16_t d = keeperDeflectAim(a, 1);
    if (p < 0 && static_cast<std::int32_t>(rnd() % 100u) < reflexOf(this) - 10) {
        // d8 is at most 128, so the first term is 0 for a ball sent straight behind him and falls
        // by 40 a step: at 80 it is -1920. The sharper the angle off his facing, the less is taken
        // off.
        p += (d8(d, st.facing) - 128) * 40 - static_cast<std::int32_t>(rnd() & 0x3FFu);
        // With speed 20000, vspeed 0 and p at -3000 the sum is 23000, which lifts the ball by 7.
        // It uses the p just changed above.
        h += trunc(static_cast<float>(trunc(std::fabs(b->vspeed) + static_cast<float>(b->speed - p))) / 3008.0f);
    } else {
        h += keeperLiftFromBall();
    }
    // He is turned at least 135 degrees from baseFacing, with the ball running his way and the
    // deflection also ahead of him. The fixed power overrides everything worked out so far.
    if (d8(st.baseFacing, st.facing) >= 96 && d8(b->dir, st.facing) <= 32 && d8(d, st.facing) <= 48)
        p = -3072;
    // The test on h keeps the random bound positive. From 4 the draw adds 0 to 11, so it does not
    // reach 16.
    if (inList(m, {568, 768, 769, 770, 1212, 1217, 1222}) && h < 16)
        h += gameRandomBelow(16 - h);
    const std::int32_t e = trunc(b->pathY[0] - contactPoint()[1]);
    // A ball below the hand must go down and one above must go up: e of 40 caps h at -20, e of -40
    // lifts it to at least 20.
    h = e > 0 ? std::min(h, -(e / 2)) : std::max(h, -(e / 2));
    // These floors come last and so win over the limit just applied: motion 568 with h at -20
    // still leaves at 24.
    if (inList(m, {568, 768, 1113, 1118, 1212}))
        h = std::max(h, 24);
    else if (inList(m, {769, 770, 1115, 1117, 1217, 1222}))
        h = std::max(h, 16);
    reboundBall(d, h, p, 20);
    b->contactDelay = static_cast<std::uint8_t>(frames(1));
    deflectOffKeeper();
    b->retouchDelay = static_cast<std::uint8_t>(frames(4));
}

// Mind the argument order: height comes first, then direction and power, unlike launch and kick.
void Player::keeperParryKick(std::int32_t h, std::uint16_t d, std::int32_t p)
{
    Ball* b = ball();
    MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return;
    // Saved before the kick changes the ball, because the keeper decision below wants the shot's
    // speed.
    const std::int32_t v = b->speed;
    b->kick(this, p, d, static_cast<float>(h));
    s->ballHolderId = st.playerId;
    setBallTouchTiming(this);
    deflectOffKeeper();
    plAiSetKeeperDecision(this, 4, v);
    b->pos[0] = b->pathX[0];
    b->pos[1] = b->pathY[0];
    b->pos[2] = b->pathZ[0];
    st.speed = trunc(static_cast<float>(st.speed) * 8.0f / 10.0f);
    gameTeamWorkSet(static_cast<float>(frames(16)));
    teamTouchFlag(teamOf(this)) = 0;
    b->spin = -4096 - static_cast<std::int32_t>(rnd() & 0x7FFu);
    b->setLastToucher(0);
}

// Picks what follows a save or catch by the first case that fits: ball in hand, a named follow-up,
// a fast run, a turned body, then a plain halt. Returns the action, or 0 without an animation, by
// which time the contact state is already set.
std::int32_t Player::startAction132()
{
    st.contactState = 3;
    toGround(this);
    // The old motion and its mirroring are read up front, since the branches below start a new
    // motion and need the side of the old one.
    const std::int32_t m = motionOf(this);
    const std::int32_t next = followUpOf(m);
    const bool mirrored = mirrorOf(this) != 0;
    if (anime == nullptr)
        return 0;
    if (isPossessor(this)) {
        if (next == 344) {
            setAction(129, 0);
        } else if (inList(m, {1113, 1115, 1119, 1121, 1125})) {
            // Starts at the old motion's link position rather than at 0, so that the catch runs on
            // into the carry without a jump.
            plMotionPlayClamped(385, anime, linkTime(m));
            setAction(132, 209);
        } else if (inList(m, {1114, 1116, 1117, 1118, 1120, 1122, 1123, 1124, 1126, 1127})) {
            plMotionPlayClamped(384, anime, linkTime(m));
            setAction(132, 208);
        } else {
            st.turnRate = 509;
            anime->startMotionAt(806, 0.0f, mirrored, static_cast<float>(frames(4)), 1);
            setAction(132, 128);
        }
        return st.action;
    }
    // Aims at where the ball will be in 10 frames, so he gets up toward its path and not its
    // present place.
    const std::uint16_t a = angleToPoint(pathX(frames(10)), pathZ(frames(10)));
    if (next == 0 || next == 344) {
        stopToStand();
        return st.action;
    }
    if (next == 370 || next == 384 || next == 810) {
        if (next == 810) {
            const bool near = d8(a, st.facing) <= 48;
            anime->startMotionAt(near ? 810 : 811, 0.0f, mirrored, static_cast<float>(frames(4)), 2);
            st.motionSpeed = st.speed;
            setAction(132, near ? 136 : 137);
        } else if (d8(a, st.facing) <= 48 ||
                   (rnd() % 3u == 0 && d8(st.ballAngle, st.ownGoalAngle) <= 32)) {
            anime->startMotionAt(370, 4.0f, mirrored, static_cast<float>(frames(8)), 2);
            st.motionSpeed = st.speed;
            setAction(131, 128);
        } else {
            st.facing = plTurnTowardDir(a, st.facing, mirrorOf(this) ^ 1, 0x5000);
            anime->startMotionAt(377, 4.0f, mirrored, static_cast<float>(frames(8)), 2);
            st.motionSpeed = st.speed;
            setAction(131, 129);
        }
        // Scales the step of the clip just started, so it has to follow the startMotionAt calls.
        if (isRestartPhase())
            anime->f.frameStep *= 1.2f;
        return st.action;
    }
    const Ball* b = ball();
    // Without a ball his own facing stands in, which makes the turn from his facing zero.
    const std::uint16_t bdir = b != nullptr ? b->dir : st.facing;
    const std::int32_t sg = mirrorSign(this);
    // Above 3840 this is certain, from 3073 to 3840 an even chance. When the inner test fails he
    // drops through to the cases below.
    if (st.speed > 3840 || (st.speed > 3072 && rnd() % 2u == 0)) {
        if (!gameIsPlayOn() || (d8(static_cast<std::uint16_t>(st.facing - sg * 0x4000), st.moveDir) <= 32 &&
                                d8(st.baseFacing, saveRefDir(this)) > 80)) {
            anime->startMotionAt(797, 0.0f, mirrored, static_cast<float>(frames(6)), 0);
            st.turnRate = static_cast<std::int16_t>(turnPerFrame(180));
            st.motionSpeed = trunc(static_cast<float>(st.speed) * 12.0f / 10.0f);
            setAction(132, 160);
            return st.action;
        }
    }
    const float ax = std::fabs(st.pos[0]), az = std::fabs(st.pos[2]);
    // Covers about 2.2 to 3.7 m from the middle near the goal line, at either post and either end
    // thanks to the absolute values.
    const bool byPost = az >= 555.0f && az <= 939.0f && ax >= 13209.0f;
    if (plAngleDiff(bdir, st.facing) >= 32 && (st.speed > 4096 || (st.speed > 2816 && rnd() % 3u == 0))) {
        if (byPost) {
            anime->startMotionAt(814, 0.0f, mirrored, static_cast<float>(frames(8)), 0);
            setAction(132, 0);
        } else {
            anime->startMotionAt(816, 0.0f, mirrored, static_cast<float>(frames(8)), 0);
            st.turnRate = 455;
            setAction(132, 8);
        }
        return st.action;
    }
    if (m == 413) {
        plMotionReplay(anime);
        startHaltMotion();
        return st.action;
    }
    if (d8(st.baseFacing, bdir) > 48 && st.speed > 1024) {
        // The lower motion is for the holder slot only: two times in three during play, and a
        // quarter of that otherwise.
        const bool low = isHolderSlot(this) && rnd() % 3u != 0 && (gameIsPlayOn() || (rnd() & 3u) == 0);
        anime->startMotionAt(low ? 819 : 815, 0.0f, mirrored, static_cast<float>(frames(8)), 0);
        setAction(132, 4);
        return st.action;
    }
    float head[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The bone must be read while the old pose still stands; once motion 820 starts, the point he
    // turns toward would be lost.
    anime->bonePos(16, head);
    st.facing = angleToPoint(head[0], head[2]);
    anime->startMotionAt(820, 0.0f, mirrored, static_cast<float>(frames(8)), 0);
    startHalt();
    return st.action;
}

}  // namespace game
