// The shot (action 4, and action 251 when a cut-scene plays it): the aiming
// step, in which the gauge fills while the shoot button is held and the
// shot start picks the kick, then the kick sub-states, which play the kick
// motion and strike the ball at its contact frame.
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "zq/zqUnbuilt.h"

namespace game {

// The volley kicks' foot clash (true when it gave a contact reaction).
bool gameVolleyFootClash(Player& p);

namespace {

using namespace plshot;


enum Tests : std::uint8_t {
    kPlaced = 1,
    kChip = 2,
    kAim = 4,
    kCancel = 8,
    kFeint = 16,
    kAll = 31,
    kSwitchesIdle = 32,  // the placed and chip switches run with 0, results ignored
    kUpToContact = 64,   // the tests run while F <= C (else while F <= C - 2)
};

// One kick sub-state: clamp, interrupt tests, kind reset, aim spread and
// strength (-1: the shot strength), and the lift of the strike.
struct KickRow {
    std::uint16_t sub;
    bool clamp;
    std::uint8_t tests;
    bool kindZero;
    std::int32_t spread;
    std::int32_t aimStrength;
    std::int32_t lift;
};

constexpr KickRow kRows[] = {
    {16, false, kAll, true, 1280, -1, 10},
    {17, true, kAll, true, 896, -1, 8},
    {18, false, kPlaced | kChip | kCancel | kFeint, false, 0, 232, 4},
    {19, false, kPlaced | kChip | kCancel | kFeint, false, 512, -1, 6},
    {20, false, kSwitchesIdle | kCancel | kFeint, false, 1536, -1, 5},
    {22, false, kSwitchesIdle | kCancel | kFeint, false, 512, 208, 4},
    {24, true, kSwitchesIdle | kCancel, false, 2560, 216, 18},
    {27, false, kCancel | kUpToContact, true, 2560, 192, 20},
    {28, false, kAll, false, 1536, 228, 12},
    {29, false, kCancel | kFeint | kUpToContact, false, 2048, 168, 2},
    {30, false, kCancel | kFeint | kUpToContact, false, 2048, 168, 2},
    {33, true, kCancel | kUpToContact, true, 1024, -1, 8},
    {34, true, kAll, true, 1024, -1, 2},
    {35, false, kAll, true, 1280, -1, 8},
    {36, false, kSwitchesIdle, false, 2560, 176, 8},
    {37, false, kAll, true, 1024, -1, 14},
    {39, false, kSwitchesIdle | kCancel | kFeint, false, 2048, 208, 4},
};

const KickRow* rowOf(std::uint16_t sub)
{
    for (const KickRow& r : kRows)
        if (r.sub == sub)
            return &r;
    return nullptr;
}

std::int32_t r7() { return static_cast<std::int32_t>(sysRandomNext() & 7u); }
std::int32_t r15() { return static_cast<std::int32_t>(sysRandomNext() & 15u); }
std::int32_t r3() { return static_cast<std::int32_t>(sysRandomNext() & 3u); }

// The strike strength of sub-state 24; all byte arithmetic wraps first.
std::int32_t strength24(Player& p, std::uint16_t d)
{
    std::uint8_t b = static_cast<std::uint8_t>(sc(p, 17, 30) / 5 + r3());
    b = static_cast<std::uint8_t>(b + (p.ability2(17) >= 95 ? 224 : 212));
    std::int32_t v = b;
    const std::int32_t m = plshot::motionId(p);
    if (m == 275 || m == 734)
        v = v * 70 / 100;
    if (m == 840) {
        v = v * 85 / 100;
        Ball* ball = plMatchBall();
        const float fy = plcContactPoint()[1];
        if (ball != nullptr && fy < ball->pathY[0])
            ball->pathY[0] = fy;
    }
    const Ball* ball = plMatchBall();
    if (ball != nullptr && ball->speed > 6144 && d8(ball->dir, d) <= 32)
        v = v * 92 / 100;
    return v;
}

std::int32_t strikeStrength(Player& p, std::uint16_t sub, std::uint16_t d)
{
    switch (sub) {
    case 22: {
        std::int32_t v = 212 + r7();
        return plshot::motionId(p) == 516 ? v * 110 / 100 : v;
    }
    case 24:
        return strength24(p, d);
    case 27:
        return sc(p, 17, 30) / 5 + r7() + 228;
    case 28:
        return 228 + r7();
    case 29:
    case 30:
        return 168 + r15();
    case 36:
        return (plshot::motionId(p) == 925 ? 228 : 212) + r15();
    case 39:
        return 192 + r3();
    default:
        return plshot::shotStrength(p);
    }
}

// The interrupt tests; true when one of them acted (the frame ends).
bool interrupted(Player& p, const KickRow& row)
{
    if ((row.tests & kSwitchesIdle) != 0) {
        p.tryShotKind1(0);
        p.tryShotKind2(0);
    }
    if ((row.tests & kPlaced) != 0 && p.tryShotKind1(1) != 0)
        return true;
    if ((row.tests & kChip) != 0 && p.tryShotKind2(1) != 0)
        return true;
    if ((row.tests & kAim) != 0 && p.tryShotKindPlain(1) != 0)
        return true;
    if ((row.tests & kCancel) != 0 && p.cancelShotOnDash() != 0)
        return true;
    if ((row.tests & kFeint) != 0 && p.st.action != 251 && p.feintShot() != 0)
        return true;
    return false;
}

}  // namespace

void Player::stepShot()
{
    addStamina(-400);
    const std::int32_t F = plMotionFrame(anime);
    const std::int32_t C = plMotionKey(anime);
    setHeadLook(C != 0 && F > C ? 1 : 0);
    setEyeLook(2);
    const MatchState* s = gameMatch();
    const Ball* ball = plMatchBall();
    const bool holderIsPlayer = s != nullptr && gameIsPlayerId(&s->ballHolderId);
    const bool iHold = s != nullptr && s->ballHolderId == st.playerId;
    const bool shootHeld = (st.stickInput & 0x8000u) != 0;

    switch (st.subState) {
    case 0:
        st.kickPower = 8;
        if (st.controlKind == 0 || plshot::kickKind(*this) > 3)
            plshot::kickKind(*this) = 0;
        plshot::shotMarks(*this) = 0;
        plshot::shotWait(*this) = 0;
        // The aim offset shares its word with other actions' work: a new
        // shot aims at the goal's centre until the aim rolls an offset.
        plshot::aimOffset(*this) = 0;
        [[fallthrough]];
    case 1:
        plshot::runUpSpeed(*this) = d8(st.moveDir, st.facing) <= 32 ? std::min(st.speed, st.topSpeed) : 0;
        plshot::aimBallDist(*this) = st.ballDist;
        checkShotKindLine();
        clearBallTarget();
        plshot::moveModeHold(*this) = 0;
        plshot::replanMark(*this) = 0;
        plshot::touchHold(*this) = 0;
        st.subState = 2;
        [[fallthrough]];
    case 2: {
        setHeadLook(3);
        setEyeLook(1);
        st.contactState = 4;
        if (shootHeld)
            st.kickPower = static_cast<std::uint8_t>(std::min(st.kickPower + 8, 255));
        tryShotKind1(0);
        if (st.action != 251)
            tryShotKind2(0);
        if ((st.stickInput & 0x4000u) != 0 && (st.stickInput & 0x100u) == 0)
            plshot::kickKind(*this) = 3;
        if (getBallAction() == 4 && (st.buttonInput & 0x200u) != 0) {
            plshot::shotMarks(*this) |= 4;
            plshot::kickKind(*this) = 0;
        }
        if (plshot::shotWait(*this) < 255)
            ++plshot::shotWait(*this);
        if (st.action != 251 && canReceive()) {
            setAction(24, 0);
            break;
        }
        const std::int32_t g = ball != nullptr ? d8(ball->dir, st.facing) : 0;
        bool started = false;
        if (mustShootNow() != 0) {
            started = true;
            // 10 is the own-half answer: nothing was started.
            const std::int32_t r = tryStartShot(0);
            if (r != 255 && r != 10)
                break;
        }
        if (!(holderIsPlayer && !started && shootHeld && st.kickPower < 64)) {
            started = true;
            if (startShot() != 0) {
                postSyncEvent(2);
                break;
            }
        }
        if (onBallStep(1) != 0)
            break;
        // The possessor's touch is the holder's push: only with the ball at
        // his feet. One still in possession with the ball run on ahead of
        // him leaves it to roll until he takes it again.
        if (s != nullptr && s->ballControllerId == st.playerId && s->ballHolderId == st.playerId)
            dribbleTouch();
        if (!(ball != nullptr && ball->touchKind == 1 && ball->pathLength > 1) && st.controlKind != 0 &&
            !holderIsPlayer && situationEvalC() == 0) {
            setAction(24, 0);
            break;
        }
        if (!holderIsPlayer && d8(st.goalAngle, st.facing) >= 96 && g <= 32)
            plshot::shotWait(*this) = static_cast<std::uint8_t>(std::min(plshot::shotWait(*this) + 2, 255));
        if (cancelShotOnDash() != 0)
            break;
        const std::int32_t T = fps() * (st.action == 251 ? 2 : 1);
        // A loose ball at rest ends the aim too, however near: the run-up
        // keeps a planned point that lies within half a metre of the ball,
        // so a shooter standing on it with the ball just behind him, whom
        // no kick fits, was never moved and aimed for the rest of the half.
        const bool ballAtRest = ball != nullptr && ball->speed == 0;
        if (plshot::shotWait(*this) > T && !iHold && (st.ballDist >= 320 || ballAtRest)) {
            setAction(1, 0);
            break;
        }
        if (started)
            break;
        if (holderIsPlayer && shootHeld) {
            const plBallPathPoint h = plBallPathAt(frames(8));
            const bool high = aboveReach(*this, h.y, 96) && ball != nullptr && ball->speed + 2048 < st.speed;
            if (!high && st.kickPower < 64)
                break;
        }
        if (startShot() != 0)
            postSyncEvent(2);
        break;
    }
    case 32:
        stepMotion();
        break;
    default: {
        const KickRow* row = rowOf(st.subState);
        if (row == nullptr || anime == nullptr)
            break;
        const std::uint16_t sub = st.subState;
        stepMotion();
        if (row->clamp && F < C)
            clampMotionEnd();
        if (F <= C && shootHeld)
            st.kickPower = static_cast<std::uint8_t>(std::min(st.kickPower + 8, 255));
        if ((sub == 24 || sub == 33) && F < C && st.action != 251) {
            const bool notMine = sub == 24 ? !iHold : plcHolderSlot() != st.slot;
            if (notMine && canReceive()) {
                setAction(24, 0);
                break;
            }
        }
        if (C != 0) {
            const bool window = (row->tests & kUpToContact) != 0 ? F <= C : F <= C - 2;
            if (window && interrupted(*this, *row))
                break;
        }
        bool struck = false;
        if (C != 0 && anime->isAtKeyFrame()) {
            if (sub == 17 || sub == 33 || sub == 39)
                st.contactState = 3;
            if (situationEvalE(1) != 0) {
                if (row->kindZero)
                    plshot::kickKind(*this) = 0;
                const std::int32_t aimS = row->aimStrength < 0 ? plshot::shotStrength(*this) : row->aimStrength;
                const std::uint16_t d = computeShotDirection(row->spread, aimS);
                std::int32_t lift = row->lift;
                if (sub == 16 && plshot::motionId(*this) == 737)
                    lift = 6;
                strikeShot(strikeStrength(*this, sub, d), d, lift);
                struck = true;
                if (sub == 28) {
                    Ball* b = plMatchBall();
                    if (b != nullptr)
                        b->curlLeft = atOrLeftOf(b->dir, st.facing) ? 1 : 0;
                }
            }
        }
        (void)struck;
        if (st.action != 4 && st.action != 251)
            break;
        const std::int32_t Fn = F;
        auto jump = [&](std::int32_t margin) { return Fn > C + margin && tryJumpClear(0) != 0; };
        auto leaveRun = [&]() {
            if (mayLeaveKick() != 0) {
                runToBallTarget();
                return true;
            }
            return false;
        };
        // The ready test only asks: it hands the kicker to nothing, so the
        // frame goes on and the motion's end still ends the kick (else a
        // kicker free to leave would stand in his kick for as long as the
        // break-off test holds, e.g. while the keeper holds the ball).
        auto leaveReady = [&]() {
            if (mayLeaveKick() != 0)
                isKickReady();
            return false;
        };
        auto block = [&]() { return shotBlockContact() != 0; };
        auto end = [&]() { return checkMotionEnd() != 0; };
        auto clash = [&]() { return kickFootClash(0) != 0; };
        // A bump's reaction (a motion with no strike in it) has taken over
        // the kick's motion and kept his action. The kicks with no end of
        // their own let him go only by the break-off test, which the
        // reaction's release never passes: the reaction's end ends the kick
        // (else he stood at its last frame for good, the ball his to take).
        auto reactionEnd = [&]() {
            if (C == 0)
                end();
        };
        switch (sub) {
        case 16:
            if (block() || jump(2) || leaveRun() || end())
                break;
            break;
        case 17:
        case 33:
            if (block() || (sub == 17 ? leaveRun() : end()) || (sub == 17 ? end() : leaveReady()) || clash())
                break;
            jump(2);
            break;
        case 18:
            if (block() || leaveReady() || end())
                break;
            jump(2);
            break;
        case 19:
            if (block())
                break;
            if (anime->isFinished()) {
                if (plshot::motionId(*this) == 216) {
                    anime->setMotionAt(857, 8.0f);
                    anime->setBlend(8, 2);
                    plshot::setActionDirect(*this, 1, 24);
                    break;
                }
                if (end())
                    break;
            }
            if (leaveReady() || clash())
                break;
            jump(4);
            break;
        case 20:
            if (block() || end() || jump(4))
                break;
            clash();
            break;
        case 22:
            if (F > C)
                st.contactState = 3;
            if (jump(4) || leaveRun())
                break;
            reactionEnd();
            break;
        case 24:
            if (F >= C)
                st.contactState = 3;
            if (F >= C) {
                if (end() || jump(4) || leaveRun())
                    break;
                clash();
            }
            break;
        case 27:
            end();
            break;
        case 28:
            if (F == C + 2) {
                if (plshot::contactCountdown(*this) != 0 || plshot::runUpSpeed(*this) >= 7424) {
                    anime->startMotionAt(9, 0.0f, anime->f.mirror != 0, 3.0f, 2);
                    st.motionSpeed = st.speed * 256 / 203;
                    st.subState = 32;
                    break;
                }
            }
            if (end())
                break;
            jump(2);
            break;
        case 29:
            if (jump(4))
                break;
            if (anime->isFinished()) {
                plMotionReplay(anime);
                setAction(1, 0);
            }
            break;
        case 30:
            if (jump(4) || leaveRun() || clash())
                break;
            reactionEnd();
            break;
        case 34:
            if (block() || leaveRun() || end())
                break;
            jump(2);
            break;
        case 35:
        case 37:
            if (block() || end() || jump(2))
                break;
            leaveRun();
            break;
        case 36: {
            const std::int32_t m = plshot::motionId(*this);
            if ((m == 399 || m == 515 || m == 713 || m == 923) && jump(2))
                break;
            if (leaveRun() || gameVolleyFootClash(*this))
                break;
            reactionEnd();
            break;
        }
        case 39:
            reactionEnd();
            break;
        default:
            break;
        }
        break;
    }
    }
    // The frame end, on every path.
    if (st.kickPower > 128)
        st.kickPower = 128;
    showKickPower(st.kickPower);
    isContactFrame();
    makeTeamMatesGiveWay(0);
    avoidGoalFrame();
    postSyncEvent(25);
}

}  // namespace game
