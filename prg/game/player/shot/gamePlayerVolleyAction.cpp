// The volley at goal (action 34): the run-up and strike at the motion's
// contact frame, the lift the strike gives the ball, the flight and the
// landing, and the landing steps the other aerial actions share (the
// stumble or fall on landing, the recovery run and the return to the
// ball).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/shot/gamePlayerAerialCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"

namespace game {

using namespace plair;

namespace {

// This machine decides the ball (a local match, or the ball's owner).
bool decidesBall()
{
    const Manager* mgr = Manager::current();
    return mgr == nullptr || mgr->network == 0 || gameIsSyncHost();
}
bool networkMatch()
{
    const Manager* mgr = Manager::current();
    return mgr != nullptr && mgr->network != 0;
}

bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t v : list)
        if (v == m)
            return true;
    return false;
}

// The strike of the volley at the contact (sub-state 0).
void volleyStrike(Player& p, Ball& ball)
{
    // The direction error comes first, the lift is worked out from the direction it gives, and the
    // pace u then runs through steps 1 to 10. These steps also run on a machine that does not
    // decide the ball; such a machine leaves just before the launch.
    const std::int32_t motion = motionOf(p);
    const std::uint16_t aim = aimDir(p);
    // The last but one argument grows with the turn from the facing to the aim: (0 + 128) * 8 =
    // 1024 when he faces it, (128 + 128) * 8 = 2048 when it lies straight behind him.
    std::uint16_t K = p.kickDirectionError(aim, (d8(aim, p.st.facing) + 128) * 8, 0);
    // Must run before step 6: for the overhead motions volleyLift may raise the ball to the
    // contact height, and step 6 measures the height between the two.
    std::int32_t m = p.volleyLift(K);
    // Motion 124 counts as a full half turn, whatever the run. That sends it to the losses for
    // striking against the run and to the lower ceiling of step 8.
    const std::int32_t o = motion == 124 ? 128 : d8(p.st.moveDir, K);
    // Read before the launch replaces it. In step 3, 20480 adds (20480 - 14336) / 6 = 1024 if the
    // strike turns the ball by 48 or more, and 8192 costs (10240 - 8192) / 2 = 1024.
    const std::int32_t bs = ball.speed;
    const std::int32_t r21 = rating(p, 21, 50);
    // 1.
    std::int32_t u = 23040 - upTo(1023);
    if (r21 >= 90)
        u += below(10 * r21) + 10 * (r21 - 70);
    // 2. Off the motion's key frame the strike loses a tenth.
    if (p.anime != nullptr && !p.anime->isAtKeyFrame())
        u -= u / 10;
    u -= below(u / 8);
    // 3. The incoming ball.
    if (bs > 0x3800 && d8(ball.dir, K) >= 48)
        u += (bs - 0x3800) / 6;
    else if (bs < 0x2800)
        u -= (0x2800 - bs) / 2;
    // 4. The run behind the strike, or the turn against it.
    if (o < 16 || (o <= 32 && d8(p.st.moveDir, p.st.facing) <= 16)) {
        // A run of 4096 behind the strike adds 2048 + 1536 = 3584; a run of 3072 or slower adds
        // nothing.
        if (p.st.speed > 3072)
            u += p.st.speed / 2 + 1536;
    } else if (o > 64 && motion != 119 && motion != 131) {
        // The loss grows with the angle o between run and strike. In the milder arm, o = 80 with r
        // = 10 and a zero draw costs 1024 + 16 * 70 = 2144.
        const std::int32_t r = upTo(31);
        const std::int32_t q = 99 - rating(p, 18, 30);
        if (p.st.speed <= 4352 && o < 96)
            u += -1024 - (below(q / 5) + 16) * (o - r);
        else
            u += -2048 - (below(q / 2) + 32) * (o - r);
    }
    // 5. Pressed or just touched.
    if (contactCountdown(p) != 0 || p.distToOpponentLead() < 0x10000)
        u = u * (900 + below(rating(p, 4, 50))) / 1000;
    // 6. A lifted strike loses pace.
    if (m > 4) {
        // The height missed between ball and contact point costs pace: hd = 30 with a zero draw
        // takes 2 * 12 * 30 / 3 = 240. The next line adds a loss that grows with the lift and with
        // a ball that is coming down.
        const std::int32_t hd = plcTrunc(std::fabs(contact()[1] - ball.pos[1]));
        u -= 2 * (12 + below((99 - r21) / 15)) * hd / 3;
        u -= 2 * (16 - below(rating(p, 18, 30) / 10)) * (plcTrunc(ball.vspeed) / 188 + m) / 3;
    }
    // 7.
    if (m > 24 && p.st.speed < 6912) {
        // The better the rating, the likelier the heavy cut. With m = 40 and g = 0 it is -235 * 24
        // = -5640, against -117 * 24 = -2808 for the light one. The second pct is a fresh draw, so
        // failing the first does not rule out the light cut.
        const std::int32_t s = r21;
        const std::int32_t g = signedDraw(4);
        if (pct(s + 20) && (m > 40 || (m > 16 && pct(s - 10))))
            u += ((-15 - g) * 188 / 12) * (m - 16);
        else if (pct(s + 20))
            u += ((-15 - g) * 188 / 24) * (m - 16);
    }
    // 8. Limits.
    u = std::min(u, o > 48 ? 25600 : 31744);
    u = std::max(u, 8192 - upTo(1023));
    // This cut comes after the limits, so the pace can end below the floor just set.
    u -= below(u / 8);
    // 9. By motion.
    const std::int32_t d = d8(ball.dir, K);
    // Acts when the strike sends the ball on roughly the way it was going. It takes pace below d =
    // 32 and adds above it: d = 0 gives -2048, d = 40 gives +512. As d was taken before the cases
    // below turn K, those turns do not alter it.
    auto nearBonus = [&] {
        if (d < 48)
            u += (d - 32) * 64;
    };
    // The cap of 23552 is applied before the cut for a ball sent on its way, so such strikes end
    // lower still: d = 0 costs 1536 plus a draw.
    auto as151 = [&] {
        u = std::min(p.computeKickSpeed(u, m, 0x3800, 0x3000), 23552);
        if (d < 48)
            u += (d - 96) * 16 - upTo(511);
    };
    // The lift is floored first because computeKickSpeed takes it as input, and the launch then
    // uses the same floored value. nearBonus follows the cap, so the pace may end a little above
    // 20480.
    auto as125 = [&] {
        m = std::max(m, -24);
        u = std::min(p.computeKickSpeed(u, m, 0x2800, 0x3000), 20480);
        nearBonus();
    };
    switch (motion) {
    case 119: case 131: case 146: {
        // An overhead kick goes out behind the player: K is held within 0x2800, about 56 degrees,
        // of straight back from the facing.
        K = plTurnToward(K, u16(p.st.facing + 0x8000), 0x2800);
        // The ceiling follows the incoming ball. At bs = 16000 it is 22784; at 18000 the tighter
        // bs + 4096 applies and gives 22096.
        u = std::min({u * 9 / 10, 22784, bs + 8192});
        if (bs > 16384)
            u = std::min(u, bs + 4096);
        m = motion == 131 ? m - 16 : std::max(m, 12);
        // A lower rating may add more lift r, and every unit of it costs 96 to 143 of pace.
        const std::int32_t r = below((99 - r21) / 10);
        m += r;
        u -= r * (static_cast<std::int32_t>(rnd32() % 48u) + 96);
        break;
    }
    case 120:
        // The strike leaves to the side set by the mirror, 0x5000 (112.5 degrees) off the facing,
        // and the aim can shift it from that line by no more than 0xC00.
        K = plTurnToward(K, u16(mirrorOf(p) != 0 ? p.st.facing + 0x5000 : p.st.facing - 0x5000), 0xC00);
        as151();
        break;
    case 151: as151(); break;
    case 123:
        u = u * (static_cast<std::int32_t>(rnd32() % 11u) + 80) / 100;
        if (d < 48)
            u += (d - 96) * 16 - upTo(511);
        break;
    case 150: u = std::clamp(p.computeKickSpeed(u, m, 0x2800, 0x3000), 16384, 26624); break;
    case 152:
        u = std::min(p.computeKickSpeed(u * 95 / 100, m, 0x2800, 0x3000), 20480);
        nearBonus();
        break;
    case 130:
        u = u * 97 / 100;
        as125();
        break;
    case 125: as125(); break;
    case 763: case 1160:
        // A fast ball is sent higher: bs = 10240 adds 20. The limit of 64 lets this case pass the
        // 48 that volleyLift stops at.
        m = std::clamp(m + bs / 512, 32, 64);
        u = std::min(p.computeKickSpeed(u, m, -4096, 0x2000), 20480);
        break;
    default: nearBonus(); break;
    }
    // 10.
    const std::uint16_t dir = p.kickDirectionNoise(p.limitKickDirection(K));
    // 11. The launch, on the machine that decides the ball.
    if (!decidesBall())
        return;
    ball.curlLeft = atOrLeftOf(p.st.facing, dir) ? 1 : 0;
    ball.curl = static_cast<std::uint16_t>(160 - static_cast<std::int32_t>(rnd32() % 48u));
    // The spin is negative and grows with the pace: u = 24000 gives -1000, less the draw.
    ball.spin = -upTo(2047) - u / 24;
    ball.launch(&p, dir, u, static_cast<float>(m), false);
    p.setBallTouchTiming(&p);
    ball.state = 4;
    strikeDir(p) = dir;
    p.notifyKick(0);
    plAiSetShotDecision(&p, 4);
    // Posted last, when the ball, the strike direction and the shot decision already hold the new
    // values.
    if (networkMatch())
        p.postBallSyncEvent(6);
}

// A human player's per-frame evaluation, unless he holds a ball in touch
// state 4.
void humanEval(Player& p, const Ball& ball)
{
    if (!gameIsCursorPlayer(&p))
        return;
    if (plcIsHolder(p) && ball.touchKind == 4)
        return;
    p.situationEvalC();
}

}  // namespace

// Builds a base lift from the rating and the goal distance, then bends it by how far the ball is
// off the contact point: a ball above it goes up, one below it is kept down. The result is capped
// at 48 but has no common lower limit; without a ball it is 0.
std::int32_t Player::volleyLift(std::int32_t kickDir)
{
    Ball* ball = plMatchBall();
    if (ball == nullptr)
        return 0;
    const std::int32_t s = plain(*this, 21);
    const std::int32_t C = plcTrunc(std::sqrt(static_cast<float>(std::max(st.goalDistSq, 0))));
    const float cy = contact()[1];
    const std::int32_t diff = plcTrunc(cy - plBallPathAt(0).y);  // > 0: the ball above the contact
    const std::int32_t motion = motionOf(*this);
    const std::int32_t skill = st.skillA;
    // 1.
    const std::int32_t span = (99 - s) / 3;
    // One draw a statement: the order of the draws must not be left to the
    // compiler, or two builds would play two different matches.
    const std::int32_t spread = span > 0 ? static_cast<std::int32_t>(rnd32() % static_cast<std::uint32_t>(span)) : 0;
    const std::int32_t jitter = upTo(7);
    const std::int32_t slack = upTo(98 - s);
    // With s = 60 the spread is 0 to 12. At C = 7680 the distance gives 10, with or without slack,
    // so l starts at 2 plus spread and jitter.
    std::int32_t l = spread + jitter + C / (768 - slack) - 8;
    // 2. Tall players keep the ball down.
    const std::int32_t height = ability(40) + 148;
    // At a height of 190 the cut is 10 over a divisor of 3 to 5, so 3 or 2.
    if (height > 180)
        l -= (height - 180) / (static_cast<std::int32_t>(rnd32() % 3u) + 3);
    // 3. Overhead kicks.
    if (motion == 119 || motion == 131 || motion == 146) {
        // The overhead motions leave here with a lift of 24 to 48 and skip the later steps.
        // Heights are negative upward, so the test below finds a ball under the contact point and
        // moves it up to that point.
        l = std::max(l, 24);
        if (ball->pos[1] > cy)
            ball->pos[1] = cy;
        return std::min(l, 48);
    }
    if (motion == 150) {
        // 4.
        l = diff > 0 ? std::max(l, diff) : std::min(l, diff);
    } else if (diff >= 0) {
        // 5. The ball above the contact point.
        l = std::max(l, diff / 2);
        // At diff = 36 or more, l is already at least 18, and adding 36 + 12 brings it to 66 or
        // more, so the cap at the end makes it 48 whatever the draw.
        if (diff >= 36 || (diff >= 20 && !pct(skill - 80)))
            l += upTo(31) + diff + 12;
        else if (diff < 16 || pct(s))
            l += below((99 - s) / 10) + diff;
        else
            l += below(2 * diff) + (diff >= 24 ? 2 * diff : diff);
    } else {
        // 6. The ball below it.
        l = std::min(l, std::abs(diff) / 2);
        if (diff >= -8) {
            l += upTo(7) + 4;
        } else if (diff < -24 || pct(skill - 40)) {
            // Adds -28 to -17, which keeps the strike low.
            l += static_cast<std::int32_t>(rnd32() % 12u) - 28;
            // Close to goal, with no contact countdown and a clear line, the strike goes lower
            // again. C below 2048 gives at most 15 before 16 is taken off, so this term cannot
            // raise l.
            if (l > -16 && C < 2048 && contactCountdown(*this) == 0 &&
                gameAiIsDirectionClearFor(0x2000, ball->goalAngle, this, 262144.0f))
                l += C / 128 - upTo(7) - 16;
        } else {
            const std::int32_t bit7 = abilities != nullptr ? (abilities[22] >> 7) & 1 : 0;
            // Reached for diff from -24 to -9 once the first skill draw has failed. This second
            // draw gets ten points more when the ability bit is set.
            if (pct(skill - 40 + 10 * bit7))
                l -= static_cast<std::int32_t>(rnd32() % 12u);
            else
                l += upTo(7) + 4;
        }
    }
    // 7.
    if (diff >= 24 && l < 24)
        l = 24 + static_cast<std::int32_t>(rnd32() % 24u);
    else if (diff < -24 && l > -32)
        l = -32 - upTo(15);
    else if (diff < -8)
        l = std::min(l, diff / 2);
    // 8. At the ball's height: its own lift returned, or a flat strike.
    if (std::abs(diff) <= 8) {
        // A ball struck on along its own path keeps part of its vertical speed with the sign
        // turned: rising at -3760 it gets 2 * (5 to 8), a lift of 10 to 16, and falling at 3760
        // the same amount downward.
        if (d8(kickDir, ball->dir) <= 32 && std::fabs(ball->vspeed) > 3008.0f)
            l = plcTrunc(-ball->vspeed * static_cast<float>(upTo(3) + 5) / 1880.0f);
        else if (l > 16)
            l = 16 + signedDraw(8);
        else if (l < -16)
            l = -16 + signedDraw(8);
    }
    return std::min(l, 48);
}

bool Player::tryRecoverToBall()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || ball->touchKind == 4 || ball->touchKind == 8)
        return false;
    return isKickReady();
}

// True ends the landing step of actVolleyShot for this frame. False does not prove that nothing
// happened: fall variant 0 is started and posted, yet answers false, so the caller goes on to the
// recovery test and the motion step.
bool Player::tryLandingReaction()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return false;
    const std::int32_t motion = motionOf(*this);
    const std::int32_t mirror = mirrorOf(*this);
    // 1.
    if (distToOpponentLead() >= 0x14400 && st.speed < 1024)
        return false;
    std::int32_t turn = d8(st.moveDir, st.facing);
    // Motion 120 is measured from a facing turned a quarter to the side, so a run straight along
    // the real facing counts as 64.
    if (motion == 120)
        turn = d8(st.moveDir - st.facing + (mirror != 0 ? -0x4000 : 0x4000), 0);
    if (!anime->isAtFrame(static_cast<float>(plMotionRecover(anime) + 1)))
        return false;
    // 2.
    const bool holder = plcIsHolder(*this);
    const std::uint16_t takeoff = takeoffSpeed(*this);
    bool fail = false;
    // fail is read in the big-turn path alone, where it ends the call before a fall starts. With a
    // plain rating of 80 it is set in about 70 cases of 100 after a fast take-off without the
    // ball, and in about 20 otherwise.
    if (takeoff > 4352 && !holder)
        fail = !pct(plain(*this, 4) - 50);
    else
        fail = r100() >= plain(*this, 4);
    auto started = [&](bool answer) {
        postSyncEvent(2);
        return answer;
    };
    // 3.
    bool small = false;
    // Some motions override the measured turn. A turn of 128 always leads to the first group of
    // the big-turn path, 64 to the second, and small picks the other path whatever the turn.
    switch (motion) {
    case 120: case 124: case 125: turn = 128; break;
    case 135: case 149: case 150: turn = 64; break;
    case 140: case 141:
        if (contactCountdown(*this) == 0 && pct(rating(*this, 4, 50)))
            return false;
        small = turn < 48;
        break;
    case 142:
        if (contactCountdown(*this) == 0 && pct(rating(*this, 4, 50)))
            return false;
        turn = 64;
        break;
    case 143: case 146: case 148:
        fail = true;
        turn = 64;
        break;
    case 145: case 147: small = true; break;
    default: small = turn < 48; break;
    }
    if (!small) {
        // 4. Big-turn path.
        bool choice = false;
        // Decides whether a big turn brings a reaction at all: an arm either goes on or returns
        // false. Turn 128 passes this first test in about 64 cases of 100, turn 64 in 32.
        if (r100() < turn / 2)
            choice = true;
        else if (contactCountdown(*this) != 0 && !pct(rating(*this, 4, 50)))
            choice = true;
        else if (takeoff > 4352 && !holder)
            choice = true;
        else if (st.speed <= 1024)
            return false;
        else if (contactCountdown(*this) != 0)
            choice = true;
        else if ((rnd32() & 1u) != 0)
            return false;
        else
            choice = true;
        (void)choice;
        if (turn >= 96) {
            if (pct(plain(*this, 4)) && (holder || takeoff <= 2048 || (rnd32() & 1u) == 0)) {
                reactToContact(745, mirror);
                return started(true);
            }
            if (fail)
                return false;
            // In 16 bits, adding 0xC000 equals taking away 0x4000, so the facing becomes the same
            // quarter-turned one that turn was measured from.
            if (motion == 120)
                st.facing = u16(st.facing + (mirror != 0 ? -0xC000 : 0xC000));
            fallRecoveryVariant(4, mirror);
            return started(true);
        }
        if (pct(plain(*this, 4))) {
            fallRecoveryVariant(3, mirror);
            return started(true);
        }
        if (fail)
            return false;
        fallRecoveryVariant(2, atOrLeftOf(st.moveDir, st.facing) ? 1 : 0);
        return started(true);
    }
    // 5. Small-turn path.
    const std::int32_t cd = contactCountdown(*this);
    const bool slow = (ball->touchKind == 8 && !isFirstLead(*this)) || (st.speed < 3072 && !(cd != 0 && rnd32() % 3u == 0));
    if (slow) {
        if (rnd32() % 3u == 0) {
            fallRecoveryVariant(1, mirror);
            return started(true);
        }
        if (inList(motion, {119, 131, 146, 151}))
            return false;
        // A speed above 6144 can get here only through the touch kind 8 arm of slow, as the other
        // arm needs less than 3072.
        if (rnd32() % 4u == 0 || (st.speed > 6144 && rnd32() % 3u == 0) || (cd != 0 && (rnd32() & 1u) != 0)) {
            if (motion == 120)
                st.facing = st.moveDir;
            fallRecoveryVariant(0, mirror);
            return started(false);
        }
        return false;
    }
    const bool keepFeet = st.action == 12 || (!inList(motion, {119, 120, 131, 146}) && rnd32() % 3u != 0 &&
                                              d8(st.moveDir, st.facing) < 48);
    if (!keepFeet) {
        fallRecoveryVariant(1, mirror);
        return started(true);
    }
    if (cd == 0 && (rnd32() % 4u == 0 || (st.speed > 2048 && (rnd32() & 1u) != 0))) {
        fallRecoveryVariant(0, mirror);
        return started(false);
    }
    if ((rnd32() & 1u) != 0) {
        fallRecoveryVariant(0, mirror);
        return started(false);
    }
    st.motionSpeed = st.speed;
    // Multiplying by attackDir lets one limit on the x position serve both directions of attack.
    if (rnd32() % 3u == 0 && cd != 0 && st.pos[0] * static_cast<float>(st.attackDir) >= 9264.0f)
        reactToContact(832, mirror);
    else
        contactReaction(1070, mirror);
    return started(true);
}

// Called again on later frames of sub-state 3 until it succeeds or the state changes, so its draws
// are repeated. Apart from the special motions, a speed below 1024 fails, 1024 to 2047 with no
// contact countdown passes one try in three, and 2048 or more passes.
bool Player::startLandingRecovery()
{
    if (anime == nullptr)
        return false;
    const std::int32_t motion = motionOf(*this);
    // 1.
    if (inList(motion, {125, 140, 141, 142, 151}))
        return false;
    if (motion == 1018 || motion == 1032) {
        const std::int32_t r4 = plain(*this, 4);
        // With r4 = 60 the speed must reach 888 plus a draw below 120.
        if (st.speed < 768 + 2 * r4 + below(2 * r4))
            return false;
    } else if (st.speed < 1024 || (rnd32() % 3u != 0 && contactCountdown(*this) == 0 && st.speed < 2048)) {
        return false;
    }
    // 2.
    std::uint16_t b = st.facing;
    // A holder is judged by where the ball will be four frames on, but no more than 0x2000 (45
    // degrees) off his facing. b only picks the motion and the backward run; the facing itself
    // stays.
    if (plcIsHolder(*this)) {
        const plBallPathPoint p4 = plBallPathAt(frames(4));
        b = plTurnToward(angleToPoint(p4.x, p4.z), st.facing, 0x2000);
    }
    const std::int32_t t = d8(st.moveDir, b);
    // 3.
    saveBallAction();
    // Comes after saveBallAction, because sub-state 128 later goes back to savedAction and this
    // call replaces the current action.
    setActionDirect(*this, 34, 128);
    // 4.
    if (t >= 96) {
        anime->startMotionAt(127, 0.0f, mirrorOf(*this) != 0, 8.0f, 2);
        st.moveDir = u16(b + 0x8000);
        return true;
    }
    if (t >= 48)
        anime->startMotionAt(128, 0.0f, atOrLeftOf(st.moveDir, st.facing), 8.0f, 2);
    else
        anime->startMotionAt(126, 0.0f, mirrorOf(*this) != 0, 8.0f, 2);
    updateMotionSpeed();
    postSyncEvent(2);
    return true;
}

// Sub-state 0 runs up and strikes, 1 passes in one frame, 2 is the flight until the motion's
// recover frame, and 3 is the landing. 128 is entered only from startLandingRecovery and ends by
// going back to the saved action or a default one.
void Player::actVolleyShot()
{
    Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return;
    // Common head.
    if (!getBallTarget(this) || st.ballDist <= 288)
        ballTargetStep(-640, 1);
    // Taken before stepMotion, so f is the frame at entry. Code that needs the frame after the
    // step calls frameNow again.
    const float f = frameNow(*this);
    setHeadLook(0);
    setEyeLook(2);
    switch (st.subState) {
    case 0: {
        stepMotion();
        if (st.speed < 4608 && abilityB(*this, 21) >= 70 && f < static_cast<float>(st.contactFrame))
            correctRunUp(st.contactFrame);
        const bool atContact = anime->isAtFrame(static_cast<float>(st.contactFrame));
        if (frameNow(*this) >= 11.5f) {
            // Refreshes the shared contact point first, since the lift and the strike read it
            // through contact().
            motionContactPoint(motionOf(*this), plcTrunc(f), st.facing, mirrorOf(*this));
            const std::int32_t now = contactDistanceNow();
            const bool close = now < 96 && now < contactDistanceAtStart();
            // The strike may come before the contact frame, when the ball is within 96 and nearer
            // than at the start. Sub-state 0 still lasts until the contact frame itself.
            if ((atContact || close) && strikeBallAtContact(1) != 0)
                volleyStrike(*this, *ball);
        }
        // The strike can end in another action. Returning here, and not breaking, also skips the
        // common tail, which belongs to action 34.
        if (st.action != 34)
            return;
        if (checkMotionEnd() != 0)
            return;
        if (atContact)
            st.subState = 1;
        break;
    }
    case 1:
        motionEndPos();
        st.subState = 2;
        break;
    case 2:
        stepMotion();
        // The flight loses 2 percent a frame, and the landing frame another 5: 4096 becomes 4014,
        // then 3813.
        st.speed = st.speed * 98 / 100;
        humanEval(*this, *ball);
        if (f >= static_cast<float>(plMotionRecover(anime))) {
            st.pos[1] = 0.0f;
            st.vel[1] = 0.0f;
            st.speed = st.speed * 95 / 100;
            st.motionSpeed = st.speed;
            st.subState = 3;
        }
        break;
    case 3: {
        setHeadLook(1);
        anime->f.frameStep = static_cast<float>(100 + signedDraw(20)) * gameFrameFactor() / 100.0f;
        // The action is tested again because the reaction may have changed it before answering
        // false. Either success skips the motion step but still runs the common tail.
        if (tryLandingReaction() || (st.action == 34 && startLandingRecovery()))
            break;
        stepMotion();
        const std::int32_t m = motionOf(*this);
        if ((m >= 119 && m <= 124) || inList(m, {130, 142, 144, 149, 150, 151, 152, 362, 450, 720}))
            tryRecoverToBall();
        checkMotionEnd();
        humanEval(*this, *ball);
        break;
    }
    case 128: {
        setHeadLook(1);
        stepMotion();
        updateKickPower();
        if (plcIsHolder(*this) && frameNow(*this) >= 16.0f) {
            if (motionOf(*this) == 127)
                anime->f.mirror ^= 1u;
            st.facing = plTurnTowardScaled(0x1000, st.facing, st.ballAngle);
            // Compared after the limited turn above, so 106 is used only if that turn has brought
            // the facing within 22 of the ball.
            const std::int32_t m = d8(st.ballAngle, st.facing) <= 22 ? 106 : 109;
            anime->startMotionAt(m, 3.0f, atOrLeftOf(st.facing, st.ballAngle), 4.0f, 2);
            st.targetDir2 = st.ballAngle;
            st.moveDir = st.facing;
            // 255 marks that no action was saved. With the ball he then takes action 1; in the
            // branch without it, action 0.
            if (st.savedAction == 255)
                setAction(1, 0);
            else
                resumeSavedAction();
            postSyncEvent(2);
        } else {
            if (anime->isFinished()) {
                anime->startMotionAt(0, 0.0f, mirrorOf(*this) != 0, 4.0f, 2);
                setAction(st.savedAction == 255 ? 0 : st.savedAction, 0);
                postSyncEvent(2);
            }
            decideNextAction(22);
        }
        break;
    }
    default: break;
    }
    // Common tail.
    if (!gameIsCursorPlayer(this))
        st.kickPower = 0;
    updateKickPower();
    showKickPower(st.kickPower);
    postSyncEvent(40);
}

// The dispatcher's entry of action 34.
void Player::actOneTouch34() { actVolleyShot(); }

}  // namespace game
