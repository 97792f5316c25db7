// The slide-motion search: a slide is started only when one of the slide
// motions, played from the player's state, brings its contact point onto
// the point where the ball (or its carrier) will be at the contact frame,
// at a speed close to the player's own. Also the small slide tests other
// decisions ask.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

std::int32_t F(std::int32_t n) { return plact::frames(n); }
std::int32_t pathIdx(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }
bool validSlot(std::uint32_t s) { return s >= 1 && s <= 22; }
std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }
Player* at(std::uint32_t slot) { return validSlot(slot) ? plact::playerAt(slot) : nullptr; }

// The holder may be of either side. Null means the ball is loose, which the search and the tests
// below treat as a case of its own.
Player* teamHolder()
{
    const MatchState* s = gameMatch();
    if (s == nullptr || !gameIsPlayerId(&s->ballHolderId))
        return nullptr;
    return gameGetPlayerById(&s->ballHolderId);
}

std::uint16_t bodyAngle(const Player& p) { return p.anime != nullptr ? p.anime->getBodyAngle() : p.st.facing; }

constexpr std::int32_t kSlide883ContactFrame = 60;

}  // namespace

// ------------------------------------------------------------------ record

void Player::slideSearchInit(SlideSearch& r)
{
    // The whole record is overwritten, so a caller that has filled in slider or target must save
    // them first. Without a ball the aim point stays at 0, 0.
    r = SlideSearch{};
    r.frames = plMotionFrameCount(kSlide883ContactFrame, motionSpeedFactor());
    if (const Ball* b = plact::ball()) {
        const std::int32_t i = pathIdx(r.frames);
        r.pointX = b->pathX[i];
        r.pointZ = b->pathZ[i];
    }
}

// Returns false only during a cut-scene. slideSearchInit has to run first, because the aim point
// it finds is shifted here and the slide direction is measured to it.
bool Player::slideSearchSetup(std::int32_t sliderSlot, std::int32_t targetSlot, SlideSearch& r)
{
    if (gameCutSceneFlagSet())
        return false;
    const std::uint16_t b = bodyAngle(*this);
    r.slider = static_cast<std::uint8_t>(sliderSlot);
    r.target = static_cast<std::uint8_t>(targetSlot);
    const std::uint8_t side = sideOf(*this);
    plAiPickNearestTwoOfSide(this, side, 0);
    const std::uint8_t first = gameSideBallPlayer(side, 0);
    r.partner = first == st.slot ? gameSideBallPlayer(side, 1) : first;

    Player* T = at(r.target);
    const Ball* ball = plact::ball();
    // With the ball held and a player as target, two cases shift the aim point off the predicted
    // ball. A target in action 4 at or past his contact frame (kinds 5 and 6) moves it 320 units
    // towards the middle of the goal line he attacks; the other case moves it 256 units along the
    // ball's direction.
    if (teamHolder() != nullptr && T != nullptr && ball != nullptr) {
        const std::int32_t k = plMotionContactKind(T->anime);
        if ((k == 5 || k == 6) && T->st.action == 4 && plMotionFrame(T->anime) >= plMotionContactFrame(T->anime)) {
            const float gx = static_cast<float>(T->st.attackDir) * 13465.0f;
            const std::uint16_t g = plAngleBetween(r.pointX, r.pointZ, gx, 0.0f);
            r.pointX += gameAngleXf(g, 320.0f);
            r.pointZ += gameAngleZf(g, 320.0f);
            r.aimed = 1;
        } else if ((k == 13 || k == 14) && T->keeperBallFrame() <= F(2) && T->st.speed >= 4352 &&
                   plAngleDiff8(T->st.moveDir, T->st.ballAngle) <= 20) {
            r.pointX += gameAngleXf(ball->dir, 256.0f);
            r.pointZ += gameAngleZf(ball->dir, 256.0f);
            r.aimed = 1;
        }
    }
    // Directions are 16-bit, 65536 to the turn, so 4096 is 22.5 degrees and 8192 is 45.
    // plAngleDiff8 measures in 1/256 turns, where 16 is 22.5 degrees.
    std::uint16_t l = angleToPoint(r.pointX, r.pointZ);
    if (st.speed > 7935 && plAngleDiff(l, b) > 4095)
        l = plTurnToward(b, l, 4096);
    l = plTurnToward(l, b, 8192);
    r.direction = l;
    r.turn = plAngleDiff8(l, b);
    return true;
}

// The order is the order of preference, since the search starts the first motion that passes. The
// caller's default in r.motion is added last, so the list is never empty; it holds at most four
// entries.
std::int32_t Player::slideCandidates(std::int32_t* list, SlideSearch& r)
{
    std::int32_t n = 0;
    const Ball* ball = plact::ball();
    Player* H = teamHolder();
    const std::int32_t i = pathIdx(r.frames);
    if (H == nullptr) {
        if (ball != nullptr) {
            const std::int32_t j = pathIdx(r.frames * 3 / 2);
            if (std::fabs(ball->pathX[i]) < 13561.0f && std::fabs(ball->pathZ[i]) < 8825.0f &&
                (std::fabs(ball->pathX[j]) >= 13465.0f || std::fabs(ball->pathZ[j]) >= 8729.0f))
                list[n++] = 878;
        }
        const Player* O = at(gameSideBallPlayer(sideOf(*this) ^ 1, 0));
        if (O != nullptr && std::abs(const_cast<Player*>(O)->keeperBallFrame() - keeperBallFrame()) <= 16)
            list[n++] = 924;
        // Heights are negative upwards, so this asks for a ball lower than 64 units scaled by
        // stature.
        if (ball != nullptr && ball->pathY[i] > static_cast<float>(-scaleByStature(64)) && r.turn <= 24)
            list[n++] = 877;
    } else {
        const std::int32_t a = plAngleDiff8(bodyAngle(*H), bodyAngle(*this));
        const std::int32_t k = plMotionContactKind(H->anime);
        if (r.aimed != 0 && (k == 5 || k == 6) && H->st.action == 4) {
            list[n++] = 877;
            list[n++] = 924;
        } else if (st.speed > 4863) {
            // The two bodies point within 22.5 degrees of each other. The angle c then picks the
            // motion: 110 gives 875, 80 gives 876, 40 gives neither.
            if (a <= 16) {
                const std::int32_t c = plAngleDiff8(st.angleTo[H->st.slot], H->st.ballAngle);
                if (c > 103)
                    list[n++] = 875;
                else if (c > 55)
                    list[n++] = 876;
            }
            if (a <= 72 && ball != nullptr && ball->pathSpeed[i] > 1663)
                list[n++] = 878;
        }
    }
    list[n++] = r.motion;
    return n;
}

// Tests one motion and, if it fits, starts it: true means the player is already in action 13. His
// fields are written only after the tests have passed. With relaxed set, the partner test is
// skipped, speed and direction are limited instead of tested, and only a missing animation refuses
// the slide.
bool Player::slideTryMotion(SlideSearch& r)
{
    const std::int32_t m = r.motion;
    Player* partner = at(r.partner);
    if (r.relaxed == 0 && partner != nullptr && partner != this && plMotionId(partner->anime) == m)
        return false;
    const std::uint16_t b = bodyAngle(*this);
    Player* T = at(r.target);
    // The unsigned 16-bit difference wraps, so up to 0x8000 means one side of the body and more
    // means the other. Within 8/256 of straight ahead the strong foot decides.
    bool mirror = r.turn > 8 ? static_cast<std::uint16_t>(r.direction - b) <= 0x8000 : plcStrongFoot(*this) != 0;
    if ((m == 876 || m == 878) && T != nullptr)
        mirror = static_cast<std::uint16_t>(st.angleTo[T->st.slot] - bodyAngle(*T)) <= 0x8000;
    std::uint16_t dir = r.direction;
    // These motions are played 33.75 or 22.5 degrees off the direction searched, to the side set
    // by mirror. r.direction stays as it was, because it is stored below as the reference
    // direction.
    if (m == 880 || m == 884)
        dir = static_cast<std::uint16_t>(mirror ? dir - 6144 : dir + 6144);
    else if (m == 878 && T != nullptr)
        dir = static_cast<std::uint16_t>(mirror ? dir - 4096 : dir + 4096);

    const std::int32_t n = r.frames;
    // The result is read back through plcContactPoint. What separates that point from the aim
    // point has to be covered by the player's own travel, which gives the move direction o and the
    // speed v.
    motionContactPoint(m, n, dir, mirror ? 1 : 0);
    const float* C = plcContactPoint();
    std::uint16_t o = plAngleBetween(C[0], C[2], r.pointX, r.pointZ);
    const float dx = r.pointX - C[0], dz = r.pointZ - C[2];
    const std::int32_t d = plcTrunc(std::sqrt(dx * dx + dz * dz));
    std::int32_t v = 0;
    if (m == 883 || m == 884 || m == 924)
        v = plcTrunc(static_cast<float>(d) * plcSpeedScale() / static_cast<float>(n + 1));
    else
        v = plcSpeedFor(d, plMotionDistance(m, 0.0f, n, motionSpeedFactor()));

    std::int32_t w = m == 876 ? 4096 : (m == 878 || m == 924) ? 3072 : 1536;
    // The strict test accepts only a slide close to the present run. At speed 5000 with motion
    // 879, v must lie between 3464 and 6024 and the move direction within 45 degrees of the
    // facing. Relaxed, the speed is pulled into 2696 to 5000 instead, so the slide gains no speed.
    if (r.relaxed == 0) {
        if (v > st.speed + 1024 || v < st.speed - w || plAngleDiff8(st.facing, o) > 32)
            return false;
    } else {
        w += 768;
        v = std::max(std::min(v, st.speed), st.speed - w);
        o = plTurnToward(o, st.facing, 8192);
    }
    // The relaxed lower limit goes below zero for a slow player: speed 1000 with a width of 2304
    // allows -1304.
    if (v < 0)
        v = 0;

    // Start the slide.
    if (anime == nullptr)
        return false;
    const std::int32_t cur = plMotionId(anime);
    const anmMotion* rec = anmArcEntry(static_cast<std::uint32_t>(m));
    std::int32_t k = rec != nullptr ? rec->blendFrames() : 0;
    const std::int32_t left = std::max(plMotionFrames(m), 0);
    k = std::min(std::max(k, 6), std::max(left, 0));
    if (cur < 2230)
        anime->startMotionAt(m, 0.0f, mirror, anime->isReady() ? static_cast<float>(k) : 0.0f, anime->isReady() ? 2 : 0);
    else
        anime->startMotionAt(m, 0.0f, mirror, anime->isReady() ? static_cast<float>(k) : 0.0f, 0);
    anime->f.mirror = mirror ? 1 : 0;
    slideRefDir(*this) = r.direction;
    st.motionSpeed = st.speed = v;
    st.moveDir = o;
    // The facing turns onto the direction the contact point was planned
    // with, reaching it at the contact: the motion's step turns it toward
    // wantDir up to its key frame.
    st.wantDir = dir;
    st.turnRate = static_cast<std::int16_t>(plAngleDiff(dir, st.facing) / std::max(n, 1));
    st.targetSlot = r.target;
    const MatchState* s = gameMatch();
    slideHolderSlot(*this) = s != nullptr ? gamePlayerNumberOfId(&s->ballHolderId) : 255;
    setAction(13, 1);
    postSyncEvent(2);
    return true;
}

// The list is tried strictly, except for 875, which is relaxed from the start. If nothing fits,
// the default motion is tried once more relaxed, so after a successful set-up a player with an
// animation does end up sliding.
bool Player::slideMotionSearch(std::int32_t sliderSlot, std::int32_t targetSlot)
{
    SlideSearch r;
    slideSearchInit(r);
    if (!slideSearchSetup(sliderSlot, targetSlot, r))
        return false;
    // The default is 879, plus 1 for a turn above 24 and plus 4 below speed 1664: a turn of 30 at
    // speed 1000 gives 884.
    const std::int32_t D = 879 + (r.turn > 24 ? 1 : 0) + (st.speed < 1664 ? 4 : 0);
    r.motion = D;
    std::int32_t list[8] = {};
    const std::int32_t n = slideCandidates(list, r);
    for (std::int32_t i = 0; i < n; ++i) {
        r.motion = list[i];
        r.relaxed = list[i] == 875 ? 1 : 0;
        if (slideTryMotion(r))
            return true;
    }
    r.motion = D;
    r.relaxed = 1;
    return slideTryMotion(r);
}

// Tries motion 878 alone and strictly, with no fallback. The record must name this player as the
// slider.
bool Player::slidePokeTest(SlideSearch& r)
{
    // The caller's slider and target survive the record's set-up.
    const std::uint8_t slider = r.slider, target = r.target;
    slideSearchInit(r);
    if (slider != st.slot)
        return false;
    if (!slideSearchSetup(slider, target, r))
        return false;
    r.motion = 878;
    r.relaxed = 0;
    return slideTryMotion(r);
}

// ------------------------------------------------------------------ tests

bool Player::teamMateSliding()
{
    const std::uint32_t first = st.slot < 12 ? 1 : 12;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        const Player* q = plact::playerAt(n);
        if (q != nullptr && q != this && q->anime != nullptr && q->st.active != 0 && q->st.action == 13)
            return true;
    }
    return false;
}

// The distance comes in squared, so the limits are 2048 units, and 1024 for the three touch kinds
// below. A ball predicted to be higher than 144 scaled units at the look-ahead frame rules the
// slide out.
bool Player::maySlideAtDistance(std::int32_t d)
{
    const Ball* b = plact::ball();
    if (b == nullptr || static_cast<std::int64_t>(d) > 2048LL * 2048LL)
        return false;
    if (b->pathY[pathIdx(F(16))] <= static_cast<float>(-scaleByStature(144)))
        return false;
    if (teamHolder() != nullptr && !isOffBall())
        return false;
    if (b->touchKind == 10 || b->touchKind == 11 || b->touchKind == 15)
        return static_cast<std::int64_t>(d) <= 1024LL * 1024LL;
    return true;
}

bool Player::meetPointAtTouchLine()
{
    const Ball* b = plact::ball();
    Manager* m = Manager::current();
    if (b == nullptr || m == nullptr)
        return false;
    const std::int32_t i = F(16);
    if (teamHolder() != nullptr || b->pathY[pathIdx(i)] < static_cast<float>(-scaleByStature(96)))
        return false;
    // A ball still inside 8729 passes only when the player faces between 33.75 and 146.25 degrees
    // away from baseFacing and the ball is far up or down the field.
    if (std::fabs(b->pathZ[pathIdx(i + F(4))]) <= 8729.0f) {
        const std::int32_t off = plAngleDiff8(st.facing, st.baseFacing);
        if (!(off >= 24 && off <= 104 && std::fabs(b->pathX[pathIdx(i)]) >= 7961.0f))
            return false;
    }
    if (!getBallTarget(this))
        findInterceptFrame(st.speed, 0, 192, -scaleByStature(420));
    return std::fabs(m->actors.ballResultPoint[2]) >= 8473.0f;
}

bool Player::jumpOverSlide(Player* S)
{
    if (S == nullptr || anime == nullptr)
        return false;
    if (st.speed < 4864 || isInMotionGroupC() || staminaPercent() < 30)
        return false;
    const std::uint16_t body = anime->getBodyAngle();
    const std::uint16_t toS = plAngleBetween(st.pos[0], st.pos[2], S->st.pos[0], S->st.pos[2]);
    const std::int32_t g = plAngleDiff8(body, toS);
    if (g >= 56)
        return false;
    if (plMotionId(S->anime) == 918) {
        if (sysRandomNext() % 3u != 0)
            return false;
    } else {
        const std::uint8_t a = st.action;
        const bool passing = a == 5 || a == 6 || a == 8 || a == 9 || a == 11;
        if (!passing && sysRandomNext() % 3u != 0)
            return false;
        // Either ability roll is enough; the second is drawn only when the first fails. A player
        // in one of the passing actions skips the one-in-three roll but not these.
        if (!gameRandomPercent(static_cast<std::uint16_t>(datmanScaleAbove(ability(4), 50))) &&
            !gameRandomPercent(static_cast<std::uint16_t>(datmanScaleAbove(ability(8), 50))))
            return false;
    }
    const float dx = S->st.pos[0] - st.pos[0], dz = S->st.pos[2] - st.pos[2];
    const float d2 = dx * dx + dz * dz;
    if (d2 >= 512.0f * 512.0f)
        return false;
    if (S->st.action == 13 && plMotionContactKind(S->anime) == 19 && plAngleDiff8(st.facing, st.moveDir) <= 32) {
        st.facing = st.moveDir = body;
        const bool side = static_cast<std::uint16_t>(toS - body) <= 0x8000;
        // Less than 45 degrees off the body or closer than 256 units takes motion 462. At an angle
        // of 40 and a distance of 300 neither holds, so 555 is played.
        if (g < 32 || d2 < 256.0f * 256.0f) {
            anime->startMotionAt(462, 0.0f, side, 4.0f, 2);
            st.turnRate = static_cast<std::int16_t>(turnPerFrame(45));
            setAction(18, 4);
        } else {
            anime->startMotionAt(555, 0.0f, side, 4.0f, 2);
            setAction(18, 1);
        }
        postSyncEvent(2);
        return false;
    }
    setAction(18, 0);
    postSyncEvent(2);
    return true;
}

}  // namespace game
