// The corner kick (action 47): the set-up stands the taker at the corner
// spot with his aim across the box, the other side's goalkeeper at his
// place and each side's post guard at the near post; the taker aims, then
// chooses a cross (button 0x2000) or a pass along the ground (0x4000) and
// hands the kick to the free-kick taker's confirmation step (48, 55).
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

using namespace rtk;

namespace {

constexpr std::uint32_t kCross = 0x2000;
constexpr std::uint32_t kGroundPass = 0x4000;
constexpr std::int32_t kAimLimit = 3328;   // 0xD00 either side of the base direction
constexpr std::int32_t kBaseLimit = 3584;  // 0xE00 off straight across

// Bit 0 of the first ability entry; a player without abilities counts as not having it. The corner
// set-up uses it to mirror the taker's motion and to choose the side he stands turned to.
bool footBit(const game::Player* p) { return p->abilities != nullptr && (p->abilities[0] & 1u) != 0; }

std::int32_t roundi(float v) { return static_cast<std::int32_t>(std::lround(v)); }

}  // namespace


// The corner's base direction from a corner spot: straight across the pitch
// turned toward the halfway line, at most 3584 off straight across.
std::uint16_t gameCornerBaseDirection(float ballX, float ballZ)
{
    // Both are exact quarter turns of the axes.
    const std::uint16_t a = roundi(ballZ) >= 0 ? 0x4000 : 0xC000;
    const std::uint16_t b = roundi(ballX) > 0 ? 0x8000 : 0;
    if (plAngleDiff(a, b) <= kBaseLimit)
        return b;
    // The unsigned 16-bit difference tells which way b lies from a. For x > 0 and z >= 0, a is
    // 0x4000 and b 0x8000; the difference 0x4000 turns a up to 0x4E00. For x <= 0 the difference
    // wraps to 0xC000 and a turns down to 0x3200.
    const bool bLeft = static_cast<std::uint16_t>(b - a) <= 0x8000;
    return static_cast<std::uint16_t>(bLeft ? a + kBaseLimit : a - kBaseLimit);
}

// The corner aim turned by a stick and kept within 3328 of the base.
std::uint16_t gameCornerTurnAim(std::uint16_t aim, std::uint16_t base, std::uint32_t stick)
{
    // Each call turns the aim by 64, so 52 calls with one bit held go from the base to the limit
    // (52 * 64 = 3328). With both bits set the two steps cancel out.
    if ((stick & 0x80u) != 0)
        aim = static_cast<std::uint16_t>(aim + 64);
    if ((stick & 0x20u) != 0)
        aim = static_cast<std::uint16_t>(aim - 64);
    // Read as signed 16 bits, the offset stays right across the wrap: aim 0x0040 against base
    // 0xFFC0 gives 128. The clamp also runs with no stick bit set, so an aim that starts outside
    // the range is pulled to the limit on the first call.
    const auto off = static_cast<std::int16_t>(aim - base);
    if (off > kAimLimit)
        return static_cast<std::uint16_t>(base + kAimLimit);
    if (off < -kAimLimit)
        return static_cast<std::uint16_t>(base - kAimLimit);
    return aim;
}

// Stands each side's guard so that the contact point of motion 2011 falls on the post point,
// instead of putting his own position there. A side whose guard slot is outside 1 to 22 is
// skipped.
void gamePlaceCornerPostGuards()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        const std::uint8_t slot = s->restart.cornerPostGuard[side];
        if (slot < 1 || slot > 22)
            continue;
        game::Player* g = m->getPlayerRef(slot);
        if (g == nullptr)
            continue;
        float x = 0.0f, z = 0.0f;
        gameGetRestartPosition(&x, &z);
        // The signs of the restart position choose the end and the post on the corner's side; a
        // coordinate of exactly 0 counts as positive.
        const float sx = x < 0.0f ? -1.0f : 1.0f;
        const float sz = z < 0.0f ? -1.0f : 1.0f;
        const float postX = 13441.0f * sx, postZ = 939.0f * sz;
        const bool mirror = sx == sz;
        // He faces straight along z toward the corner's z, since the point keeps his own x. This
        // is measured from his old place, before the position is rewritten below.
        const std::uint16_t gAngle = g->angleToPoint(g->st.pos[0], z);
        g->motionContactPoint(2011, 0, gAngle, mirror ? 1 : 0);
        const float* c = s->gameMotionContactPoint;
        // Direction and distance from the guard to the contact point must be taken while he still
        // stands where that point was worked out. Moving him first would spoil both.
        const std::uint16_t ca = g->angleToPoint(c[0], c[2]);
        const std::int32_t d = static_cast<std::int32_t>(std::lround(std::sqrt(g->distSqToPointF(c[0], c[2]))));
        rtk::startStandMirrored(g->anime, 2011, mirror);
        // Stepping back from the post by the same distance puts the contact point on it: if the
        // contact lies 50 units ahead of him along ca, he stands 50 units from the post on the
        // opposite side.
        const auto back = static_cast<std::uint16_t>(ca + 0x8000);
        g->st.pos[0] = postX + static_cast<float>(gameAngleX(back, d));
        g->st.pos[2] = postZ + static_cast<float>(gameAngleZ(back, d));
        g->st.moveDir = g->st.facing = gAngle;
        // The spread is shifted by 64 and given the corner's z sign, so the same draw mirrors
        // between the two sides: 80 gives 16 at positive z and -16 at negative z.
        plGuardSpotZRef(g) = static_cast<std::int32_t>(sz) * (g->randomAimSpread() - 64);
        g->setAction(26, 4);
    }
}

// Places the ball before the players are prepared, then sets up the taker, the other side's
// keeper, the post guards and the cursors in that order. With no taker it stops early, leaving the
// ball on the spot and no controller.
void gameSetupCorner()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || m->ball == nullptr)
        return;
    game::RestartFlow& f = s->restart;
    game::Ball& b = *m->ball;
    f.restartKickFlag = 0;
    // The players' places for the corner came with the restart placement.
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    b.pos[0] = x;
    b.pos[2] = z;
    s->ballControllerId = gameNoneId;
    gamePrepareRestartPlayers();
    game::Player* t = taker();
    if (t == nullptr)
        return;
    t->kickStyle = static_cast<std::uint32_t>(t->resetForRestart());
    s->ballHolderId = gameNoneId;
    s->ballControllerId = t->st.playerId;
    const auto tx = static_cast<float>(t->st.attackDir * 11417);
    // Aims from the spot at the point (tx, 0): x goes in as target minus ball, z as ball minus
    // target.
    const std::uint16_t aim = gameAngleOfVector(roundi(tx - x), roundi(z));
    plActionClockRef(t) = aim;
    b.dir = aim;
    b.placeAt(x, z);
    s->gameToucherLog[0] = t->st.slot;
    b.setLastToucher(0);
    const bool mirror = footBit(t);
    if (t->anime != nullptr)
        t->anime->f.mirror = mirror ? 1 : 0;
    // The body is turned 4096, a sixteenth of a circle, off the aim, to the side the mirror flag
    // picks. The offset stored further down is therefore 4096, or 0xF000 when mirrored.
    const auto face = static_cast<std::uint16_t>(mirror ? aim + 4096 : aim - 4096);
    t->st.facing = face;
    // The fixed centre that the aiming sub-state clamps against; the aim itself is kept in
    // plActionClockRef and turns each frame.
    plKickDirRef(t) = gameCornerBaseDirection(b.pos[0], b.pos[2]);
    t->setAction(47, 1);
    t->placeForRestart(face);
    plCornerAimOffsetRef(t) = static_cast<std::uint16_t>(aim - face);
    updateAnglesToBall();
    // Slots 1 to 11 are one side and 12 to 22 the other, so this is the first slot of the side not
    // taking the corner.
    const std::uint32_t keeperSlot = t->st.slot < 12 ? 12 : 1;
    if (game::Player* k = m->getPlayerRef(keeperSlot); k != nullptr && k->st.active != 0) {
        k->st.pos[0] = k->st.targetX;
        k->st.pos[2] = k->st.targetZ;
        k->st.speed = 0;
        // Taken after the move, so he faces the ball from his new place.
        k->st.moveDir = k->st.facing = k->angleToPoint(b.pos[0], b.pos[2]);
        rtk::startStand(k->anime, 447);
        k->st.waitX = static_cast<std::int16_t>(std::lround(k->st.targetX));
        k->st.waitZ = static_cast<std::int16_t>(std::lround(k->st.targetZ));
        plKeeperModeRef(k) = 0;
        k->setAction(163, 0);
        // Written again after setAction, so the wait point is his target whatever the action
        // change did to it.
        k->st.waitX = static_cast<std::int16_t>(std::lround(k->st.targetX));
        k->st.waitZ = static_cast<std::int16_t>(std::lround(k->st.targetZ));
    }
    gamePlaceCornerPostGuards();
    if (m->cursors != nullptr) {
        if (f.state.restartCount() != 0) {
            m->cursors->assignAtRestart();
        } else {
            m->cursors->request(t, 6);
            m->cursors->prepareCursors();
        }
    }
    gamePickRestartBallPlayers(t->st.pos[0], t->st.pos[2]);
    f.waitFrames = 0;
}

namespace game {

void Player::actCornerKick()
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    if (m == nullptr || s == nullptr) {
        postSyncEvent(69);
        return;
    }
    RestartFlow& f = s->restart;
    // The highlight store counts the frames from the corner on (a scene kept
    // soon after it is a corner's).
    if (HighlightDataManager* h = gameHighlightStore(m))
        h->cornerCount = 1;
    setHeadLook(1);
    setEyeLook(1);
    switch (st.subState) {
    // Sub-state 0 only hands the player on: role 0 in a special mode goes to action 163 with his
    // target as wait point, anyone else to action 7.
    case 0:
        st.speed = 0;
        if (st.role == 0 && s->specialMode != 0) {
            st.waitX = static_cast<std::int16_t>(st.targetX);
            st.waitZ = static_cast<std::int16_t>(st.targetZ);
            plKeeperModeRef(this) = 0;
            setAction(163, 0);
        } else {
            setAction(7, 0);
        }
        break;
    case 1: {
        if (anime != nullptr)
            anime->loopMotion();
        updateMotionSpeed();
        const int side = st.side <= 1 ? st.side : 0;
        f.ballPlayers[side][0] = st.slot;
        plActionClockRef(this) =
            gameCornerTurnAim(static_cast<std::uint16_t>(plActionClockRef(this)), plKickDirRef(this), st.stickInput);
        st.kickPower = 0;
        // The aim above already turns before the kick is allowed, but no frame is counted and no
        // button is read until then, and only on the sync owner.
        if (f.state.kickAllowed == 0 || !isSyncOwner())
            break;
        ++f.waitFrames;
        const std::uint32_t fps = gameFps();
        // Integer arithmetic: at 60 frames a second 3 * 60 / 2 is 90, times 3 is 270, halved is
        // 135, so a taker with a nonzero controlKind chooses on the 136th counted frame, about
        // 2.25 seconds in.
        if (st.controlKind != 0 && f.waitFrames > (3 * fps / 2 * 3) / 2) {
            gameAiRatePassReceivers(this);
            const std::uint16_t dir = m->ball != nullptr ? m->ball->dir : st.facing;
            st.targetSlot = gameAiPickPassReceiver(this, dir, 0x4000, 80);
            st.kickPower = 85;
            const bool found = st.targetSlot >= 1 && st.targetSlot <= 22;
            // Without random play a found receiver always gets the ground pass; with it he gets it
            // one time in six, otherwise a cross. No receiver always means a cross. The choice is
            // written as a button, so the test below serves both kinds of taker.
            const bool roll = !randomPlay() || sysRandomNext() % 6u == 0;
            st.buttonInput = found && roll ? kGroundPass : kCross;
        }
        // Refreshed on every frame that may kick, so the stick on the frame of the button press
        // decides.
        f.cornerFarPost[side] = (st.stickInput & 0x400u) != 0 ? 1 : 0;
        // The cross is tested first and wins when both buttons are down. With neither, the
        // sub-state stays at 1 and the aiming goes on next frame.
        if ((st.buttonInput & kCross) != 0)
            setPieceKick = 3;
        else if ((st.buttonInput & kGroundPass) != 0)
            setPieceKick = 1;
        else
            break;
        plKickKindRef(this) = 0;
        setAction(48, 55);
        break;
    }
    default: break;
    }
    postSyncEvent(69);
}

}  // namespace game
