// What every restart shares on the way from the dead ball to the kick: the
// players stood at their targets, the dead-ball walk of phase 3, the players
// a cursor holds let go once the placement stands, the restart's camera mode
// and messages, and each side's two ball players at the restart spot.
#include <climits>
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace {


// The stand blend: 3 frames in mode 2 below motion 2230, else 1 frame in
// mode 0.
void startStand(gameAnime* c)
{
    // Callers hand over p->anime unchecked, so a player with no animation is passed over here
    // instead of being tested at each call.
    if (c == nullptr)
        return;
    // The motion id is that of the motion being left. The mirror flag goes on into the stand, so a
    // mirrored player does not swap sides.
    const bool late = c->f.motionId >= 2230;
    c->startMotionAt(447, 0.0f, c->f.mirror != 0, late ? 1.0f : 3.0f, late ? 0 : 2);
}

// The waiting action: 163 for a goalkeeper in the special mode (waiting at
// his target), else 7.
void waitingAction(game::Player* p)
{
    const game::MatchState* s = game::gameMatch();
    // The wait coordinates are 16-bit and the cast cuts the fraction off, so a target of 100.9
    // waits at 100; targets must stay within the 16-bit range. With no match state the player
    // falls back to action 7.
    if (s != nullptr && s->specialMode == 1 && p->st.role == 0) {
        p->st.waitX = static_cast<std::int16_t>(p->st.targetX);
        p->st.waitZ = static_cast<std::int16_t>(p->st.targetZ);
        p->setAction(163, 0);
    } else {
        p->setAction(7, 0);
    }
}

// Without a ball the angle is taken to the origin of the pitch coordinates. The const_cast is
// there because angleToPoint is not a const method.
std::uint16_t angleToBall(const game::Player* p, const game::Manager* m)
{
    const float bx = m->ball != nullptr ? m->ball->pos[0] : 0.0f;
    const float bz = m->ball != nullptr ? m->ball->pos[2] : 0.0f;
    return const_cast<game::Player*>(p)->angleToPoint(bx, bz);
}

// Height runs downwards here: a negative pos[1] is off the ground, zero is on it.
bool standingOnGround(const game::Player* p) { return p->st.pos[1] >= 0.0f; }

// Each of the listed actions belongs to one restart kind; true means the player still carries one
// from a different kind. Action 48 under kind 1 gives false, under kind 2 true. The dead-ball step
// uses this to make such a player stand. Actions outside the list give false.
bool isTakerActionOfOtherKind(std::uint8_t action, std::uint8_t kind)
{
    switch (action) {
    case 43: return kind != 7;
    case 44: return kind != 2;
    case 45: return kind != 6;
    case 47: return kind != 3;
    case 48: return kind != 1;
    case 49:
    case 54: return kind != 4;
    default: return false;
    }
}

// A player without squad data counts as out, and the null test has to come first because the
// second half reads through the pointer.
bool outOfTeam(const game::Player* p)
{
    return p->data == nullptr || p->data->byte(game::SquadEntry::kLeavingB) != 0;
}

}  // namespace

namespace game {

// The player takes part: his data exists, he is not excluded, one of the
// two presence flags is set and his team entry is not out. The squad
// entry's leaving flags stand for the excluded and out flags, its in-play
// and available bytes for the presence flags.
bool Player::checkDataState()
{
    // The tests run from null pointer to flags, and either presence byte is enough: in play 0 with
    // available 1 still passes.
    if (data == nullptr || data->byte(SquadEntry::kLeavingA) != 0)
        return false;
    if (data->byte(SquadEntry::kInPlay) == 0 && data->byte(SquadEntry::kAvailable) == 0)
        return false;
    return data->byte(SquadEntry::kLeavingB) == 0;
}

// The match manager's answer whether a player may be walked to his
// dead-ball place now (0 no, 1 yes).
std::int32_t Manager::classifyForScene(Player* p)
{
    // This is not a pure query: it can put a player into action 24 (contact kind 1 below). A 0
    // means "not yet", since the dead-ball step leaves the player unmarked and asks again on its
    // next run.
    if (p == nullptr || p->isLocked() || p->st.pos[1] < 0.0f || gameIsPlayOn())
        return 0;
    const std::int32_t motion = plMotionId(p->anime);
    // These motions have to run out first; walking the player off now would cut them short.
    for (std::int32_t busy : {36, 106, 107, 200, 408, 857, 860, 1072})
        if (motion == busy)
            return 0;
    // plIdEquals takes pointers, hence the local copy of the taker's id.
    const std::uint8_t taker = gameRestartTaker(0);
    const bool isTaker = plIdEquals(&p->st.playerId, &taker);
    const std::int32_t klass = plMotionContactKind(p->anime);
    const MatchState& s = state;
    switch (p->st.action) {
    case 2:
    case 255: return 0;
    case 4:
    case 9:
    case 10:
    case 65: {
        // An unfinished motion of contact kind 5 or 6 whose facing is within 24 of the movement
        // direction gets a yes at once, skipping the hold-point test below. Otherwise the player
        // waits while he is inside the box of 13721 by 8729 and the play counter is above 10;
        // outside it the later tests decide.
        const bool free = p->anime != nullptr && !p->anime->isFinished();
        if ((klass == 5 || klass == 6) && free && plAngleDiff8(p->st.facing, p->st.moveDir) <= 24)
            return 1;
        if (std::fabs(p->st.pos[2]) < 8729.0f && std::fabs(p->st.pos[0]) < 13721.0f &&
            plShared().playCounter > 10)
            return 0;
        break;
    }
    case 24:
        // The second half of the stop begun under contact kind 1: the player stays in action 24
        // until his speed has fallen to 0, and then the general tests can let him go.
        if (p->st.speed >= 1)
            return 0;
        break;
    case 44:
    case 45:
        if (isTaker)
            return 0;
        break;
    case 47: {
        float sx = 0.0f, sz = 0.0f;
        gameGetRestartPosition(&sx, &sz);
        // The taker is left alone if he is already in the half, by sign of z, where the restart
        // takes place. With z at -500 and the spot at -8000 he stays; with z at 500 he goes on to
        // the later tests. Zero counts as the positive half.
        if (isTaker && (p->st.pos[2] < 0.0f) == (sz < 0.0f))
            return 0;
        break;
    }
    case 48:
        if (s.restart.specialPlayer != 0 && s.restart.specialPlayer == p->st.slot)
            return 0;
        if (isTaker)
            return 0;
        break;
    case 128:
    case 129:
    case 130:
    case 149:
    case 157:
    case 163:
        // These actions from 128 up are listed singly because the default below refuses that whole
        // range; here they hold the player back for kind 5 alone.
        if (s.restartKind == 5)
            return 0;
        break;
    default:
        if (p->st.action >= 128)
            return 0;
        break;
    }
    const std::uint8_t second = s.restart.lastHolder[1];
    // An x of 32767 means no hold point is set. The limit compares squares: 1280 squared is
    // 1638400, so a player exactly 1280 away is still refused, while one at dx 1000, dz 800 gives
    // 1640000 and passes.
    if (!gameIsPlayerId(&second) && s.restart.ballHoldPoint[0] != 32767) {
        const float dx = p->st.pos[0] - static_cast<float>(s.restart.ballHoldPoint[0]);
        const float dz = p->st.pos[2] - static_cast<float>(s.restart.ballHoldPoint[1]);
        if (dx * dx + dz * dz <= 1638401.0f)
            return 0;
    }
    switch (klass) {
    case 0:
    case 2:
    // The comparison is the whole condition of the ?:, so either a facing within 32 of the
    // movement direction or a speed of 1024 or less gives 1.
    case 13: return plAngleDiff8(p->st.facing, p->st.moveDir) < 32 || p->st.speed < 1025 ? 1 : 0;
    case 1:
        if (p->st.speed < 1)
            return 1;
        // A moving player is told to stop first and refused for this step; action 24 above keeps
        // refusing until he stands.
        p->setAction(24, 0);
        return 0;
    case 3: return p->st.speed == 0 ? 1 : 0;
    case 4: return 0;
    default: return p->isInMotionGroupC() ? 0 : 1;
    }
}

}  // namespace game

void gameAiCallRestartPlacement(std::uint8_t type)
{
    // A kick-off and a penalty kick have no placement callback.
    if (type == kRestartKickOff || type == kRestartPenalty || type > kRestartPenalty)
        return;
    gameAiRestartPlacementCallback(type);
}

// Puts players straight onto their targets with no walk. The placement callback runs before the
// flags are looked at, so it takes effect even when the function then returns without moving
// anyone.
void gameStandPlayersForRestart()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    gameAiCallRestartPlacement(s->restartType);
    if (!m->restartFlagsSet())
        return;
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || !p->checkDataState() || !p->inTeamMask())
            continue;
        startStand(p->anime);
        // The position is written before the angle is asked for, so the player faces the ball from
        // his new place and not from the old one.
        p->st.pos[0] = p->st.targetX;
        p->st.pos[1] = 0.0f;
        p->st.pos[2] = p->st.targetZ;
        p->st.moveDir = p->st.facing = angleToBall(p, m);
        waitingAction(p);
    }
}

// Brings all 22 slots to a common state before the placement: height and vertical speed are
// cleared, those who may stand are stood, and those outside the team mask go back to their initial
// position. The call at the end then overrides this for players in the mask if the restart flags
// are set.
void gamePrepareRestartPlayers()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    const game::RestartState& r = s->restart.state;
    const std::uint8_t taker = gameRestartTaker(0);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || !p->checkDataState())
            continue;
        p->holdMark = 0;
        p->st.pos[1] = 0.0f;
        p->st.vel[1] = 0.0f;
        bool stand = false;
        switch (p->st.action) {
        // A player already in action 7 is stood again once the set-up is done or while the restart
        // count is 0; other actions, apart from 48 and 53, depend on the count alone.
        case 7: stand = r.setUpDone != 0 || r.restartCount() == 0; break;
        case 48:
        case 53:
            // Actions 48 and 53 are moved to the target at once, whatever the count, and before
            // the angle to the ball is computed below.
            p->st.pos[0] = p->st.targetX;
            p->st.pos[2] = p->st.targetZ;
            stand = true;
            break;
        default: stand = r.restartCount() == 0; break;
        }
        if (stand) {
            waitingAction(p);
            startStand(p->anime);
            p->st.speed = 0;
            p->st.facing = angleToBall(p, m);
        }
        // The taker is spared even when he is outside the team mask, so that he is not sent away
        // from the restart.
        if (!p->inTeamMask() && !plIdEquals(&p->st.playerId, &taker))
            p->initPosition();
    }
    gameStandPlayersForRestart();
}

// Brings in players parked at x 32767. Writing the target over that marker takes them out of the
// test, so a second call passes them over unless they are parked again.
void gameStandDeadBallPlayers()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || p->anime == nullptr || p->st.loaded == 0 || p->st.pos[0] != 32767.0f)
            continue;
        startStand(p->anime);
        // This has to follow startStand, which passes its own blend; a player appearing from the
        // parking place has no earlier pose on the pitch to blend from.
        p->anime->setBlend(0, 0);
        p->st.pos[0] = p->st.targetX;
        p->st.pos[2] = p->st.targetZ;
        p->st.speed = 0;
        waitingAction(p);
    }
}

// One step of the walk to the restart places. restartMark carries the state between steps: while
// it is 0 the player is offered to classifyForScene, and once he has been sent it is set, after
// which the step just keeps him on his way.
void gameDeadBallStep(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    if (m->cursors != nullptr)
        m->cursors->update();
    gamePlayersRestartReset();
    // After a change of players: the parked ones stand at their places,
    // everybody is sent to his place again and, once the restart is set
    // up, the placement of its type runs again for the new line-up.
    game::RestartState& r = s.restart.state;
    if (r.standPending != 0) {
        gameStandDeadBallPlayers();
        gameSetPlayersRestartMark(2);
        if (r.setUpDone != 0)
            gameAiCallRestartPlacement(s.restartType);
        // Cleared last, so the block runs once for each change of line-up.
        r.standPending = 0;
    }
    const std::uint8_t kind = s.restartKind;
    const game::RestartFlow& f = s.restart;
    const bool special4 = s.specialMode == 1 && f.specialSubState == 4;
    // The extra actor of slot 0 belongs to the cut-scenes; the referee of a
    // match walks by his own placement.
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr)
            continue;
        // In a network match a player whose slot is not owned here is skipped, so this side
        // neither changes his action nor posts events for him.
        if (m->network != 0 && plShared().syncOwner[n] == 0)
            continue;
        if (standingOnGround(p) && isTakerActionOfOtherKind(p->st.action, kind)) {
            p->standForRestart(p);
            continue;
        }
        if (p->restartMark != 0) {
            // Already sent: a player in motion group C is left to finish, and one who has dropped
            // out of actions 7, 24, 253 or 255 is put back on the walk. An event is posted just
            // when the action really changes, not on each step.
            if (p->isInMotionGroupC())
                continue;
            if (special4 && f.specialPlayer == n) {
                if (f.state.kickTaken == 0) {
                    p->setAction(48, 70);
                    p->postSyncEvent(3);
                }
            } else if (p->st.action != 7 && p->st.action != 24 && p->st.action != 253 && p->st.action != 255) {
                p->setAction(253, 0);
                p->postSyncEvent(3);
            }
            continue;
        }
        const std::int32_t may = m->classifyForScene(p);
        if (may == 0)
            continue;
        if (!special4) {
            // A free kick's players and those the cut-scene takes over walk
            // in by the scene's walk; the others by the plain walk.
            p->setAction(kind == 5 || may == 2 ? 71 : 253, 0);
        } else if (f.specialPlayer >= 1 && f.specialPlayer <= 22) {
            // The designated player gets the cursor before his action 48. Others a cursor holds go
            // to action 1, and the rest stand in action 7 unless motion group C is still running.
            if (f.specialPlayer == n) {
                if (m->cursors != nullptr)
                    m->cursors->request(p, 1);
                p->setAction(48, 70);
            } else if (m->cursors != nullptr && m->cursors->isPlayerLocked(p)) {
                p->setAction(1, 48);
            } else if (!p->isInMotionGroupC()) {
                p->setAction(7, 0);
            }
        } else if (m->referees != nullptr) {
            // Without a designated player the referee's incident names the
            // two for the scene: the first (the offender) takes its centre,
            // everybody but the second reacts around him, and the second
            // keeps his action.
            const std::uint8_t* foul = m->referees->foulRecord.bytes;
            if (p->st.playerId == foul[game::refrec::kOffenderId])
                p->setAction(50, 0);
            else if (p->st.playerId != foul[game::refrec::kVictimId])
                p->setAction(72, 0);
        }
        // The mark is set even where no action was given, as for the second player of the
        // incident, so he is not picked up here again as a new case.
        p->restartMark = 1;
        p->postSyncEvent(3);
    }
    const std::uint32_t nDiv = game::gameFps();
    const std::uint32_t t = static_cast<std::uint32_t>(plShared().frameCounter);
    // The rate is a divisor below, so zero has to leave here.
    if (nDiv == 0)
        return;
    if (kind == 1 || kind == 2) {
        // The pulse sits half a period away from the kind step so the two do not fall on one
        // frame. At 60 frames a second it comes at 30, 90, 150 and the step at 0, 240, 480.
        if (t % nDiv == nDiv / 2)
            plAiMarkerPulse();
        if (t % (4 * nDiv) == 0)
            plAiRestartKindStep(0, kind == 2 ? 2 : 0);
    } else if (kind == 3) {
        if (t % nDiv == nDiv / 2)
            plAiMarkerPulse();
        // Kind 3 steps half as often as kinds 1 and 2: every 480 frames at a rate of 60.
        if (t % (8 * nDiv) == 0)
            plAiRestartKindStep(1, 1);
    }
}

// Takes players out of the cursors' hold by giving them a new action, except those the restart
// still needs under control. Kind 4 releases nobody.
void gameReleasePlayersAfterRestart()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || m->cursors == nullptr)
        return;
    const std::uint8_t kind = s->restartKind;
    if (kind == 4)
        return;
    const std::uint8_t taker = gameRestartTaker(0), partner = gameRestartTaker(1);
    const std::uint8_t mode = gameSetPieceByte(kSetPieceTakerMode);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || !p->inTeamMask())
            continue;
        const bool isTaker = plIdEquals(&p->st.playerId, &taker);
        const bool isPartner = plIdEquals(&p->st.playerId, &partner);
        // The side is checked before it is used as an index, since sideFlags is read here for
        // sides 0 and 1 alone.
        const bool defending = p->st.side <= 1 && s->restart.sideFlags[p->st.side] == 1;
        bool chosen = true;
        switch (kind) {
        case 1:
            // Besides the taker, the partner stays held at a free kick in taker mode 1 or 2, as do
            // players in action 53 and the defending goalkeeper.
            chosen = !isTaker && !(s->restartType == kRestartFreeKick && (mode == 1 || mode == 2) && isPartner) &&
                     p->st.action != 53 && !(defending && p->st.role == 0);
            break;
        case 2:
        case 6: chosen = p->st.role != 0 && !isTaker; break;
        // An attacking goalkeeper is released here, while the defending one stays held.
        case 3: chosen = !isTaker && (!defending || p->st.role != 0); break;
        case 7: chosen = p->st.role != 0 && !isTaker && !isPartner; break;
        default: break;
        }
        // Players no cursor holds are left as they are, so their current action is not disturbed.
        if (!chosen || !m->cursors->isPlayerLocked(p) || outOfTeam(p))
            continue;
        if (p->st.role != 0) {
            p->setAction(1, 48);
        } else if (s->specialMode == 1) {
            // Rounded to the nearest whole number, so 100.9 becomes 101. The wait point is stored
            // before the action that waits there is set.
            p->st.waitX = static_cast<std::int16_t>(std::lround(p->st.targetX));
            p->st.waitZ = static_cast<std::int16_t>(std::lround(p->st.targetZ));
            p->setAction(163, 0);
        } else {
            p->setAction(130, 0);
        }
        p->st.workByteA = 0;  // the keeper mode
    }
}

// Input sources are assigned before the camera is looked at, so they are refreshed even when there
// is no camera.
void gameSetRestartCamera(game::Manager* m)
{
    if (m == nullptr)
        return;
    if (m->cursors != nullptr)
        m->cursors->assignInputSources();
    if (m->camera == nullptr)
        return;
    auto setMode = [m](std::int32_t mode) {
        // The mode is compared first so that asking for the current one does not set it anew.
        if (m->camera->getMode() != mode)
            m->camera->setMode(mode);
    };
    if (m->phase == 3) {
        setMode(2);
        return;
    }
    const std::uint8_t kind = m->state.restartKind;
    const std::uint8_t takerSlot = gameRestartSlotOfId(gameRestartTaker(0));
    // A slot outside 1 to 22 gives no taker, which then counts as not held, and the views meant
    // for a held taker are not used.
    game::Player* taker = takerSlot >= 1 && takerSlot <= 22 ? m->getPlayerRef(takerSlot) : nullptr;
    const bool takerHeld = taker != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(taker);
    switch (kind) {
    case 0:
    case 2: setMode(2); break;
    case 7: setMode(5); break;
    case 4: {
        // The goalkeeper facing the kick is the other side's.
        game::Player* keeper = m->getPlayerRef(takerSlot > 11 ? 1 : 12);
        const bool keeperHeld = keeper != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(keeper);
        // Mode 20 needs the taker held and the keeper not; if both are held, or neither, it is 19.
        setMode(takerHeld && !keeperHeld ? 20 : 19);
        break;
    }
    case 1:
    case 3:
    case 6:
        setMode(2);
        if (takerHeld)
            setMode(kind == 1 ? 7 : kind == 3 ? 8 : 9);
        break;
    default: break;
    }
}

// Tells the owner which side restarts. A taker in slot 14 gives 1 in the second byte, and the
// third is the opposite of his side. With no valid taker the bytes are 0 and 1, the same as for a
// taker of side 0.
void gameSendRestartSideMessage(game::Manager* m, std::uint8_t last)
{
    if (m == nullptr || m->owner == nullptr)
        return;
    const std::uint8_t slot = gameRestartSlotOfId(gameRestartTaker(0));
    const game::Player* t = slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
    gameRestartSideMsg msg;
    msg.code = 0x3000034;
    msg.bytes[0] = 1;
    msg.bytes[1] = slot >= 12 && slot <= 22 ? 1 : 0;
    msg.bytes[2] = t != nullptr ? static_cast<std::uint8_t>(t->st.side ^ 1u) : 1;
    msg.bytes[3] = 0;
    msg.bytes[4] = last;
    zqNode::sendMessage(m->owner, msg.code, &msg);
}

// A one-time message: state 1 is sent as 0, any other non-zero state as 1. The state is cleared
// even when there is no owner to receive it, so it does not wait for one.
void gameSendPendingWhistleMessage(game::Manager* m)
{
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    game::RestartFlow& f = s->restart;
    if (f.state.whistleMsgState == 0)
        return;
    if (m->owner != nullptr) {
        sysActorMessage msg;
        msg.code = 0x3000037;
        msg.param = f.state.whistleMsgState != 1 ? 1 : 0;
        zqNode::sendMessage(m->owner, msg.code, &msg);
    }
    f.whistlePresentation[0] = f.whistlePresentation[1] = 0;
    f.state.whistleMsgState = 0;
}

// Chooses two players on each side for the ball at the given point. Side 0 comes from the shared
// search; side 1 is searched here over slots 13 to 22, which leaves out its goalkeeper in slot 12.
void gamePickRestartBallPlayers(float x, float z)
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    gameAiFindNearestTwo(0, x, z, 0, 1);
    const std::uint8_t* pair0 = gameAiCandidatePair(0);
    s->restart.ballPlayers[0][0] = pair0[0];
    s->restart.ballPlayers[0][1] = pair0[1];
    // Slot 13 is the fallback: with no fit player both places hold 13, and if 17 is the sole
    // candidate the pair is 17 and 13.
    std::uint8_t first = 13, second = 13;
    std::int64_t best = INT_MAX, secondBest = INT_MAX;
    for (std::uint32_t n = 13; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || p->st.active == 0 || p->data == nullptr || p->data->byte(game::SquadEntry::kLeavingA) != 0)
            continue;
        if (p->data->byte(game::SquadEntry::kInPlay) == 0 && p->data->byte(game::SquadEntry::kAvailable) == 0)
            continue;
        const std::uint8_t a = p->st.action;
        if (a == 255 || a == 20 || a == 44 || a == 70 || a == 79 || (a == 53 && p->st.subState != 48))
            continue;
        // Distance is measured from where the player will be after 16 steps at his present
        // velocity: x 1000 with velocity 20 counts as 1320. One running towards the spot can
        // therefore beat a nearer one running away.
        const float ax = p->st.pos[0] + 16.0f * p->st.vel[0];
        const float az = p->st.pos[2] + 16.0f * p->st.vel[2];
        // The squares need 64 bits: a difference of 60000 gives 3600000000, beyond a 32-bit int.
        // Because the best values start at INT_MAX, a player farther off than that is not taken.
        const std::int64_t dx = std::lround(ax - x), dz = std::lround(az - z);
        const std::int64_t d = dx * dx + dz * dz;
        // The old first moves down to second before it is replaced. On equal distances the higher
        // slot wins.
        if (d <= best) {
            second = first;
            secondBest = best;
            first = static_cast<std::uint8_t>(n);
            best = d;
        } else if (d <= secondBest) {
            second = static_cast<std::uint8_t>(n);
            secondBest = d;
        }
    }
    // The pair is also written into the AI frame state, so the candidates there agree with the
    // ball players stored for the restart.
    s->aiFrame.candidatePair[1][0] = first;
    s->aiFrame.candidatePair[1][1] = second;
    s->restart.ballPlayers[1][0] = first;
    s->restart.ballPlayers[1][1] = second;
}

// The placement stands: the players a cursor holds are let go, and the
// presentation hears whose restart it is and of a pending whistle.
void gameRestartPlacementFinish(game::Manager* m)
{
    // The release works on the current manager and the match state, while the two messages go to
    // the owner of the manager passed in.
    gameReleasePlayersAfterRestart();
    gameSendRestartSideMessage(m, 0);
    gameSendPendingWhistleMessage(m);
}
