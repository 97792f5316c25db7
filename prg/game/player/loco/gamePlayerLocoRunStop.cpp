// The stop of a running player who turns to face a wanted direction: the
// braking, turning and standing motions chosen by the current motion, the
// speed and the angle between the run and the wanted direction.
#include <cmath>
#include <cstdlib>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace plloco;

namespace {

// Looks at the motion now playing and starts, skips ahead or keeps a stopping motion, leaving
// targetFacing, turnRate and motionSpeed behind for the code that plays it out. runToward first
// goes through a table of current motions; a case that returns has settled the matter, and one
// that breaks goes on to the general rules by speed and angle. The helpers above it hold steps
// shared by several of these branches. The mirror has to be set before a start helper is called,
// because the start takes the side from it.
constexpr float kGoalLine = 13465.0f;

std::uint8_t statusByte(std::uint32_t at)
{
    // Without a match the byte reads as 0, so callers see no stoppage.
    const MatchState* s = gameMatch();
    return s != nullptr ? s->status.byte(at) : 0;
}

void flipMirror(gameAnime* c) { c->f.mirror = c->f.mirror != 0 ? 0 : 1; }

// The hard braking motions of a run by its speed.
void brakeBySpeed(Player& p)
{
    // The slower the run, the later the entry into 857: speed 4000 starts at frame 10, 5000 at
    // frame 2. Above 6912 motion 36 plays from its beginning.
    if (p.st.speed < 4352)
        startBlend(p.anime, 857, 10.0f, 8);
    else if (p.st.speed <= 6912)
        startBlend(p.anime, 857, 2.0f, 4);
    else
        startBlend(p.anime, 36, 0.0f, 4);
}

// A turn off the run (motion 200) toward a quarter turn beside the movement.
void startSideTurn(Player& p, std::uint16_t w)
{
    // Mirrored when the wanted direction lies on the falling side of the movement. Movement 20000
    // and wanted 10000 give mirrored, sign -1 and a target of 3616. The target is the quarter
    // turn, not the wanted direction itself.
    p.anime->f.mirror = sideUp(p.st.moveDir, w) ? 1 : 0;
    startBlend(p.anime, 200, 4.0f, 6);
    p.st.targetFacing = add(p.st.moveDir, sign(p.anime) * 16384);
    p.setTurnRateToAngle(p.st.targetFacing);
    p.st.motionSpeed = p.st.speed;
    turnFrames(p) = frames(2);
}

}  // namespace

// Takes the wanted direction w and answers 0 on every path; the result is in the motion and the
// turn fields.
std::uint16_t Player::runToward(std::uint16_t w)
{
    if (anime == nullptr)
        return 0;
    const Manager* mg = Manager::current();
    const std::uint8_t phase = mg != nullptr ? mg->phase : 0;
    const MatchState* ms = gameMatch();
    // S2 is the standing motion a finished stop goes to, chosen by phase, restart and slot.
    // Without a manager the phase counts as 0 and the last two rules decide.
    std::int32_t S2;
    if (phase == 3)
        S2 = statusByte(MatchStatus::kStoppageActive) == 1 && statusByte(MatchStatus::kStoppageReason) == 4 ? 1461 : 447;
    else if (phase == 5)
        S2 = st.action == 7 || st.slot == 0 ? 447 : 1461;
    else if (phase == 7 && ms != nullptr && ms->restartKind == 5)
        S2 = 1461;
    else if (st.slot == 0)
        S2 = 447;
    else
        S2 = st.ballDistSq > 0x240000 ? 447 : 0;

    // Two angles steer the choices: m from the movement to w and fa from the facing to w. They
    // differ when he runs sideways or backward.
    std::int32_t m = plAngleDiff8(st.moveDir, w);
    std::int32_t fa = plAngleDiff8(st.facing, w);
    std::int32_t motion = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    const std::int32_t mark = plMotionLoopEnd(anime);
    const bool playOn = gameIsPlayOn();

    switch (motion) {
    case 277: case 279: case 281: case 283: case 285: case 290: case 292: case 296: case 299: case 421: case 857:
    case 1128:
        // These motions are cut short into the stand, and the turn-lock holds off a new turn while
        // most of the blend runs.
        startBlend(anime, S2, 0.0f, 6);
        turnLock(*this) = frames(5);
        return 0;
    case 1047: case 1048: case 1049:
        startDefault(anime, S2, 0.0f);
        brake(*this);
        return 0;
    // Already standing motions: restarting one on each call would hold it at its first frame, so
    // only the speed is taken down.
    case 0: case 274: case 302: case 423: case 447:
        brake(*this);
        return 0;
    // A turn already under way is left to play out with the target and rate it was started with.
    case 188: case 193: case 200: case 1060: case 1061:
        return 0;
    case 1063:
        startBlend(anime, 447, 0.0f, 8);
        turnLock(*this) = frames(3);
        return 0;
    case 276:
        st.motionSpeed = st.speed;
        anime->f.mirror = sideUp(st.moveDir, w) ? 1 : 0;
        anime->setFrame(static_cast<float>(mark));
        st.targetFacing = add(st.moveDir, sign(anime) * 16384);
        return 0;
    case 287: case 294:
        // When slow or during play the stop is dropped for the stand; otherwise it jumps to its
        // exit part. The blend set afterwards applies to both.
        if (st.speed < 2048 || playOn)
            startDefault(anime, S2, 0.0f);
        else
            anime->setFrame(static_cast<float>(mark));
        st.targetFacing = st.moveDir;
        anime->setBlend(6, 2);
        return 0;
    case 1:
        if (st.speed > 2048) {
            st.targetFacing = w;
            if (frame < mark)
                anime->setFrame(static_cast<float>(mark));
        } else {
            // The blend lasts 2 to 4 steps by speed, and the lock covers the same span: speed 1500
            // gives 1 + 2 = 3.
            const std::int32_t n = st.speed / 1024 + 2;
            anime->startMotionBlend(S2, n);
            turnLock(*this) = frames(n);
        }
        return 0;
    case 2:
        if (frame < mark)
            anime->setFrame(static_cast<float>(mark));
        st.targetFacing = w;
        savedRunDir(*this) = 113;
        return 0;
    case 93:
        startDefault(anime, 93, static_cast<float>(mark));
        st.targetFacing = w;
        return 0;
    case 17: case 20: case 190: case 1170:
        // In the first half of the cycle the side is swapped, and the motions started below
        // inherit it. Only the side turn sets its own mirror again.
        if (anime->getNormTime() < 0.5f)
            flipMirror(anime);
        if (m <= 22) {
            // Looks 768 units ahead along the run. From 13000 straight toward the line he would
            // reach 13768, past 13465, so the shorter braking motions are taken even when play is
            // stopped.
            const float ahead = st.pos[0] + static_cast<float>(gameAngleX(st.moveDir, 768));
            if (!playOn && std::fabs(ahead) <= kGoalLine) {
                if (st.speed > 7424)
                    startBlend(anime, 36, 0.0f, 8);
                else
                    startBlend(anime, 854, static_cast<float>(markOf(854)), 4);
            } else if (st.speed > 7424) {
                startBlend(anime, 856, 4.0f, 4);
            } else if (st.speed > 5376) {
                startBlend(anime, 858, 10.0f, 4);
            } else {
                startBlend(anime, 857, 0.0f, 4);
            }
            st.motionSpeed = st.speed;
        } else if (m <= 96) {
            startSideTurn(*this, w);
            if (st.action == 7) {
                st.subState = 16;
                postSyncEvent(3);
            }
        } else {
            addTurnMotionFacing();
            // Motion 188 is played out by turning at turnRate, so the rate carries the turn to w,
            // while targetFacing keeps the old movement direction.
            startBlend(anime, 188, 0.0f, 6);
            st.motionSpeed = st.speed;
            setTurnRateToAngle(w);
            st.targetDir2 = w;
            st.targetFacing = st.moveDir;
        }
        return 0;
    case 43: case 45: case 1247: case 1248:
        // Switched to 854 at the same phase, then handled by the 854 rules.
        anime->switchMotionKeepPhase(854);
        motion = 854;
        [[fallthrough]];
    case 854:
        if (m < 22) {
            if (!playOn) {
                bool flipped = false;
                // A swap of side in the first half needs the longer blend of 12 frames instead of
                // 4. At or past the loop end the motion simply plays on.
                if (anime->getNormTime() < 0.5f) {
                    flipMirror(anime);
                    flipped = true;
                }
                if (plMotionFrame(anime) < plMotionLoopEnd(anime)) {
                    anime->startMotionAt(854, static_cast<float>(plMotionLoopEnd(anime)), anime->f.mirror != 0,
                                         flipped ? 12.0f : 4.0f, 3);
                }
                st.motionSpeed = st.speed;
            } else {
                brakeBySpeed(*this);
                st.motionSpeed = st.speed;
                updateMotionSpeed();
            }
            return 0;
        }
        break;
    case 194: case 195: case 196: case 197: case 198:
        anime->switchMotionKeepPhase(182);
        [[fallthrough]];
    case 182:
        // The same turn as startSideTurn, except that the sub-state and its event are left to the
        // sync owner.
        if (m >= 41 && m <= 79) {
            anime->f.mirror = sideUp(st.moveDir, w) ? 1 : 0;
            startBlend(anime, 200, 4.0f, 6);
            if (isSyncOwner() && st.action == 7) {
                st.subState = 16;
                postSyncEvent(3);
            }
            st.targetFacing = add(st.moveDir, sign(anime) * 16384);
            setTurnRateToAngle(st.targetFacing);
            st.motionSpeed = st.speed;
            turnFrames(*this) = frames(2);
            return 0;
        }
        break;
    case 183:
        // The phase is carried over in ten-thousandths, so a turn halfway through goes on at 5000.
        plMotionPlayAtWrapped(anime, 188, static_cast<std::int32_t>(anime->getNormTime() * 10000.0f));
        st.motionSpeed = st.speed;
        setTurnRateToAngle(w);
        st.targetDir2 = w;
        st.targetFacing = st.moveDir;
        return 0;
    case 191:
        if (m >= 23 && m <= 79) {
            anime->f.mirror = sideUp(st.moveDir, w) ? 1 : 0;
            // The old target moves at most 6144 toward w, so a new wish bends the running turn
            // instead of restarting it.
            st.targetFacing = plTurnToward(w, st.targetFacing, 6144);
            std::int32_t f20 = frames(20);
            // Spreads the remaining angle over 20 steps: 8000 at 20 frames gives 400 a frame. The
            // check keeps a frame count of 0 from dividing.
            st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.facing, st.targetFacing) / (f20 > 0 ? f20 : 1));
            anime->setFrame(static_cast<float>(mark + 2));
            anime->setBlend(4, 2);
            return 0;
        }
        break;
    case 106:
        if (st.speed < 2048) {
            startBlend(anime, S2, 0.0f, 6);
            turnLock(*this) = frames(4);
            return 0;
        }
        break;
    case 107:
        // Between frames 8 and 12 the motion is not interrupted; outside them the general rules
        // decide.
        if (frame >= 8 && frame <= 12)
            return 0;
        break;
    default:
        break;
    }

    // The general rules.
    if (st.speed < 512) {
        if (playOn)
            startTurn(w);
        else
            startStandingTurn(w);
        return 0;
    }
    bool held = false;
    const std::int32_t kind = kindOf(anime);
    // Kinds 5 and 6 cannot turn off before their limit frame. Until then w is replaced by his own
    // facing, so fa is 0 and the stop follows the way he faces.
    if ((kind == 5 || kind == 6) && plMotionFrame(anime) <= limitOf(plMotionId(anime))) {
        w = st.facing;
        held = true;
        m = plAngleDiff8(st.moveDir, w);
        fa = 0;
    }
    const std::int32_t off = plAngleDiff8(st.moveDir, st.facing);
    const bool behindLine = std::fabs(st.pos[0]) >= kGoalLine;
    if (st.speed <= 3328 && !held) {
        if (statusByte(MatchStatus::kStoppageActive) != 0 && m >= 48) {
            // Both movement and facing point well away from w, so he turns the whole way in 1060.
            if (m >= 96 && fa >= 96) {
                anime->f.mirror = sideUp(st.facing, w) ? 1 : 0;
                startBlend(anime, 1060, 0.0f, 16);
                setTurnRateToAngle(w);
                return 0;
            }
            // The side is taken the other way round here, for 294 and 1061. Motion 193 needs the
            // usual side and flips it back before its quarter-turn target is worked out.
            anime->f.mirror = sideUp(w, st.moveDir) ? 1 : 0;
            if (fa <= 32) {
                startBlend(anime, 294, static_cast<float>(markOf(294)), 6);
            } else if (st.speed >= 1664) {
                flipMirror(anime);
                startBlend(anime, 193, 0.0f, 6);
                st.targetFacing = add(st.moveDir, sign(anime) * 16384);
                st.turnRate = static_cast<std::int16_t>(turnPerFrame(90));
            } else {
                startBlend(anime, 1061, 0.0f, 10);
                setTurnRateToAngle(w);
                st.targetFacing = w;
            }
            return 0;
        }
        if (st.speed > 2048 && m <= 48) {
            startBlend(anime, 857, 10.0f, 4);
            st.motionSpeed = st.speed;
        } else {
            startBlend(anime, S2, 0.0f, 6);
            turnLock(*this) = frames(4);
        }
        return 0;
    }
    // Reached unheld only above 3328, so this covers speeds up to 3839, or up to 6400 once he is
    // at or past the goal line.
    if ((st.speed < 3840 || behindLine) && !held && st.speed <= 6400 && off <= 32) {
        if (m < 32) {
            startBlend(anime, 857, 0.0f, 4);
            return 0;
        }
        if (m < 80) {
            anime->f.mirror = sideUp(st.moveDir, w) ? 1 : 0;
            // Starts from the quarter turn and moves up to 6144 toward w: movement 0 and w 10000
            // give 16384 - 6144 = 10240.
            st.targetFacing = plTurnToward(w, add(st.moveDir, sign(anime) * 16384), 6144);
            std::int32_t f20 = frames(20);
            st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.facing, st.targetFacing) / (f20 > 0 ? f20 : 1));
            startBlend(anime, 191, static_cast<float>(markOf(191) + 2), 4);
            return 0;
        }
    }
    if (m <= 40 && !held && off <= 32) {
        if (st.speed < 1024) {
            startBlend(anime, S2, 0.0f, 6);
        } else if (playOn || behindLine) {
            brakeBySpeed(*this);
        } else {
            st.motionSpeed = st.speed;
            // The phase picks side and entry: 0.1 flips and enters six frames past the mark, 0.5
            // flips and enters at the mark, 0.8 keeps the side.
            const float t = anime->getNormTime();
            if (t < 0.75f)
                flipMirror(anime);
            const float from = static_cast<float>(markOf(854) + (t < 0.25f ? 6 : 0));
            if (anime->isReady())
                anime->startMotionAt(854, from, anime->f.mirror != 0, 4.0f, 3);
            else
                startBlend(anime, 854, from, 6);
        }
        return 0;
    }
    // He moves nearly opposite to his facing. Motion 1 turns him toward targetFacing while he
    // slows down.
    if (off >= 96) {
        if (!held && st.speed <= 2048) {
            const std::int32_t n = st.speed / 1024 + 2;
            anime->startMotionBlend(S2, n);
            turnLock(*this) = frames(n);
        } else {
            startBlend(anime, 1, static_cast<float>(markOf(1)), 6);
            st.targetFacing = w;
        }
        return 0;
    }
    if (m <= 96) {
        // The side comes from w when movement and facing agree, otherwise from the facing, so the
        // turn goes on the way his body already points.
        const bool byMove = !held && off < 32;
        anime->f.mirror = (byMove ? sideUp(st.moveDir, w) : sideUp(st.moveDir, st.facing)) ? 1 : 0;
        startBlend(anime, 200, 4.0f, 6);
        // Turns at most 20480 off the movement, a little more than a quarter turn, even when w
        // lies further round.
        st.targetFacing = plTurnToward(w, st.moveDir, 20480);
        setTurnRateToAngle(st.targetFacing);
        st.motionSpeed = st.speed;
        return 0;
    }
    addTurnMotionFacing();
    // For the largest turns the side is measured from the facing, because the turn rate is applied
    // to the facing.
    anime->f.mirror = sideUp(st.facing, w) ? 1 : 0;
    startBlend(anime, 188, 0.0f, 6);
    setTurnRateToAngle(w);
    st.motionSpeed = st.speed;
    st.targetDir2 = w;
    st.targetFacing = st.moveDir;
    return 0;
}

}  // namespace game
