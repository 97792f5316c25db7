// Applying what the peers posted: a player's received record written back
// into him with the catch-up and the spread position correction, and the
// ball record, the ball token and the cursor and team-setting messages.
#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerMotionShortcuts.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/player/sync/gameSyncFields.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

// Takes the records and messages that peers posted into the shared gameSyncState and writes them
// into this machine's players, ball, cursors and team settings. gamePlayerApplyReceivedRecord
// checks a player's record and passes it to handle, which picks by code the fields to copy, the
// action to set and the kind of position correction. For the correction, applySyncPosition puts
// the player on the record's point, lets applySyncRecord replay the frames the record is behind,
// then puts him back and leaves the difference to stepSyncCorrection in small shares. The ball,
// token, cursor and team functions work on one message each and mark it kSyncNone once it is
// applied.
struct gameAiTeamSettingsRecord {
    std::uint8_t t1[2] = {}, t2[2] = {}, t3[2] = {};
};
gameAiTeamSettingsRecord& gameAiTeamSettings();

// The team tactics' re-assignment after a received pair of settings.
void gameAiReassignSettings();
void gameSetPieceDirectionSet(game::Player* player, std::uint8_t direction);

namespace {

// Twice gameSyncPeriod. The callers cut the result to a byte, so it only survives whole up to 255.
std::uint32_t holdTime() { return 2 * gameSyncPeriod(); }

// For byte timers: a scaled count above 255 would lose its high bits here.
std::uint8_t frames(std::uint32_t n) { return static_cast<std::uint8_t>(gameScaleFrames(n)); }

// Takes the sender's command word at offset 8 as this player's kept command and lets it stand for
// two sync periods.
void hold(game::Player& p, const plSyncRecord& r)
{
    p.st.commandCopy = r.u32(8);
    p.st.inputHoldTime = static_cast<std::uint8_t>(holdTime());
}

// Hold (67): a player in action 67 keeps his kept command word.
void hold67(game::Player& p, const plSyncRecord& r)
{
    // The test uses the action he is in at the time of the call. Callers that run setRecordAction
    // first therefore test the record's action, the others his own.
    if (p.st.action == 67)
        p.st.inputHoldTime = 0;
    else
        hold(p, r);
}

void setRecordAction(game::Player& p, const plSyncRecord& r) { p.setAction(r.u8(26), r.u16(28)); }

// Offsets 92 and 94 are the target point's x and z, carried as whole numbers.
void targetBack(game::Player& p, const plSyncRecord& r) { gameSyncBackFields(p, r, {92, 94}); }

// Undoes the scaling of the posted play speed: 12500 in the record gives 1.25.
float recordPlaySpeed(const plSyncRecord& r) { return r.f32(128) / 10000.0f; }

// The record's motion at the record's frame: the frame set when the channel
// plays it already, else started with a 3-frame blend.
void motionBack(game::Player& p, const plSyncRecord& r)
{
    gameAnime* a = p.anime;
    if (a == nullptr)
        return;
    const std::int32_t id = r.u16(124);
    const float frame = r.f32(132);
    // With the same motion already playing, only the frame is moved and a running blend is cut, so
    // he doesn't blend from a motion into itself.
    if (a->f.motionId == id) {
        a->setFrame(frame);
        a->stopBlend();
    } else {
        a->stopBlend();
        gamePlayerSetMotion(a, id, frame, 3.0f);
    }
    // Speed and mirror are written after both branches, so the record's values stand whether or
    // not the motion was started anew.
    a->f.frameStep = recordPlaySpeed(r);
    a->f.mirror = r.u8(136);
}

// The fields a code posted (beyond what its handling writes back itself).
void postedBack(game::Player& p, const plSyncRecord& r, std::uint16_t code)
{
    switch (code) {
    case 12: gameSyncBackFields(p, r, {89, 16, 88}); break;
    case 13: gameSyncBackField(p, r, 34); break;
    case 15: gameSyncBackFields(p, r, {16, 88, 68, 90, 18}); break;
    case 17: gameSyncBackFields(p, r, {34, 147, 89, 90}); break;
    case 21:
        // The range includes its last offset: 44 to 60 in steps of 4 restores actionWork[0] to
        // actionWork[4].
        gameSyncBackWork(p, r, 44, 60);
        gameSyncBackFields(p, r, {64, 68, 72, 18, 20, 88, 90, 38, 36});
        break;
    case 25:
        gameSyncBackWork(p, r, 44, 72);
        gameSyncBackFields(p, r, {35, 20, 88, 89, 76, 37});
        break;
    // Of the work words only 0, 1, 3, 4 and 6 (offsets 44, 48, 56, 60 and 68) come from the
    // record; the rest keep their local values.
    case 26: gameSyncBackFields(p, r, {16, 44, 48, 56, 60, 68, 86, 84, 76, 80, 18, 20, 88, 90, 35, 38, 37}); break;
    case 27: gameSyncBackFields(p, r, {80, 56, 60, 68, 86, 84, 35, 38, 37}); break;
    case 28:
        gameSyncBackWork(p, r, 44, 68);
        gameSyncBackFields(p, r, {88, 35, 38, 37});
        break;
    case 29:
        gameSyncBackWork(p, r, 44, 60);
        gameSyncBackFields(p, r, {88, 34});
        break;
    case 30:
        gameSyncBackWork(p, r, 44, 56);
        gameSyncBackFields(p, r, {52, 88});
        break;
    case 44: gameSyncBackFields(p, r, {34, 44, 88, 89, 90}); break;
    default: break;
    }
}

// Adds the fields that one action start needs beyond the set handle copies for all of them. Codes
// such as 18 or 31 have no case because the common set is enough.
void actionStartExtrasBack(game::Player& p, const plSyncRecord& r, std::uint16_t code)
{
    switch (code) {
    case 11: gameSyncBackField(p, r, 18); break;
    case 14: gameSyncBackFields(p, r, {16, 60, 89, 90}); break;
    case 16: gameSyncBackFields(p, r, {44, 48}); break;
    case 22:
        // Offsets 48 to 68 are actionWork[1] to actionWork[6]; word 0 keeps its local value.
        gameSyncBackWork(p, r, 48, 68);
        gameSyncBackField(p, r, 34);
        break;
    case 23: gameSyncBackFields(p, r, {64, 68, 38}); break;
    case 24:
        gameSyncBackWork(p, r, 44, 56);
        gameSyncBackField(p, r, 18);
        break;
    case 34: gameSyncBackField(p, r, 44); break;
    case 36:
    case 37:
    case 38:
    case 39:
    // Offset 86 replaces only the low 16 bits of kickAim.
    case 45: gameSyncBackFields(p, r, {68, 86}); break;
    case 40: gameSyncBackFields(p, r, {86, 137, 18}); break;
    case 41:
    case 42: gameSyncBackFields(p, r, {86, 137, 68, 18}); break;
    case 43: gameSyncBackFields(p, r, {44, 48, 34}); break;
    case 46:
        gameSyncBackFields(p, r, {106, 152});
        targetBack(p, r);
        break;
    default: break;
    }
}

// handle asks this before its own switch, so a code accepted here never reaches a case there.
// Codes 12, 13, 15, 17, 21, 25 to 30 and 44 must stay out, since they have cases of their own.
bool isActionStart(std::uint16_t c)
{
    return c == 11 || c == 14 || c == 16 || (c >= 18 && c <= 20) || (c >= 22 && c <= 24) || (c >= 31 && c <= 43) ||
           c == 45 || c == 46;
}

// Restores nearly the whole state of a player. The order matters: the action comes first, then the
// motion, then the bulk of the fields, so that the record's values overwrite what the action
// change derived.
void fullSnapshotBack(game::Player& p, const plSyncRecord& r, std::uint16_t code)
{
    auto& s = p.st;
    s.commandCopy = r.u32(8);
    s.contactState = 0;
    // This looks at the action he is in before the record's is set. applyActionDetail below may
    // write inputHoldTime again: to the full hold for a command word other than 0, and to 0 when
    // the new action is 67.
    if (s.action == 67) {
        s.inputHoldTime = 0;
    } else {
        s.buttonInput = r.u32(12);
        s.inputHoldTime = static_cast<std::uint8_t>(holdTime());
    }
    // Must run before the copies below: it can estimate targetX and targetZ from his velocity, and
    // offsets 92 and 94 then put the sender's real target in their place.
    p.applyActionDetail();
    motionBack(p, r);
    gameSyncBackFields(p, r, {16, 18, 20, 22, 24, 30, 33, 34, 35, 36, 37, 38});
    gameSyncBackWork(p, r, 44, 72);
    gameSyncBackFields(p, r, {76, 86, 88, 89, 90, 108, 112, 116, 120, 137, 146, 148, 92, 94});
    // The action tested is already the record's. Offset 164 carries actionWork[2] as a float, so
    // it replaces the integer that offset 52 brought a moment ago.
    if (s.role == 0 && s.action >= 128)
        gameSyncBackFields(p, r, {160, 164, 168});
    // A give-way snapshot files the same keep-off order the sender's
    // team-mate got, naming the player he gives way to.
    if (code == 64)
        plAiGiveOrder(gameTeamPlayerEntry(p.st.slot), static_cast<std::uint8_t>(s.actionWork[3] & 0xFF), -1.0f);
    // Height is corrected too, and mode 2 replays only animation and motion without running the
    // action's own logic.
    p.applySyncPosition(1, 2);
}

// Decodes bits 5 to 7 of the command word. For example 0x47 masked with 0xE0 is 0x40, which gives
// 4; 0, 0xA0 and 0xE0 all fall to the default 1.
std::uint8_t direction54(std::uint32_t command)
{
    switch (command & 0xE0u) {
    case 0x20: return 2;
    case 0x40: return 4;
    case 0x60: return 5;
    case 0x80: return 0;
    case 0xC0: return 3;
    default: return 1;
    }
}

// Handles one received record; false when the handling ended early.
bool handle(game::Player& p, plSyncRecord& r, std::uint16_t code)
{
    auto& s = p.st;
    const std::uint8_t sender = r.sender();
    // Action starts share one path: command, action, common fields, motion, extras for the code,
    // and the position last, so that the replay runs with the new state in place.
    if (isActionStart(code)) {
        hold(p, r);
        setRecordAction(p, r);
        gameSyncBackFields(p, r, {108, 24, 22, 112, 148, 16});
        if (gameAnime* a = p.anime; a != nullptr) {
            // The receiver keeps its own play speed for an action start.
            const float own = a->f.frameStep;
            // Remembered so that a blend is set only if setMotionAt really changed the motion; the
            // same motion just jumps to the record's frame.
            const std::int32_t before = a->f.motionId;
            a->setMotionAt(r.u16(124), r.f32(132));
            a->f.frameStep = own;
            if (a->f.motionId != before)
                a->setBlend(4, 2);
            a->f.mirror = r.u8(136);
        }
        actionStartExtrasBack(p, r, code);
        // Code 14 leaves the height alone and uses mode 3, which steps neither motion nor action
        // in the replay.
        if (code == 14)
            p.applySyncPosition(0, 3);
        else
            p.applySyncPosition(1, 1);
        return true;
    }
    switch (code) {
    case 2:
    case 62:
    case 63:
    case 64:
    case 65:
    case 69: fullSnapshotBack(p, r, code); return true;
    case 61:
        hold(p, r);
        gameSetPieceDirectionSet(&p, direction54(s.stickInput));
        fullSnapshotBack(p, r, code);
        return true;
    case 8:
        // Code 8 adds the motion and some fields, then goes on with the handling of codes 3 and
        // 66.
        if (gameAnime* a = p.anime; a != nullptr) {
            a->setMotionAt(r.u16(124), r.f32(132));
            a->setBlend(4, 2);
            a->f.frameStep = recordPlaySpeed(r);
            a->f.mirror = r.u8(136);
        }
        gameSyncBackFields(p, r, {108, 144, 34, 44, 20, 148});
        [[fallthrough]];
    case 3:
    case 66:
        // The target is copied before applyActionDetail, so on a change into sub-state 0 of
        // certain actions the target estimated there replaces the record's. fullSnapshotBack has
        // it the other way round.
        targetBack(p, r);
        p.applyActionDetail();
        // A zero command word means there is nothing to hold, and the command he already has stays
        // in force.
        if (r.u32(8) != 0)
            hold67(p, r);
        p.applySyncPosition(0, 1);
        return true;
    case 4:
        // The action is set again only when it differs, so a repeated record doesn't restart the
        // action he is in.
        if (s.action != r.u8(26) || s.subState != r.u16(28))
            p.applyActionDetail();
        if (gameAnime* a = p.anime; a != nullptr) {
            a->stopBlend();
            gamePlayerSetMotion(a, r.u16(124), r.f32(132), 3.0f);
            a->f.frameStep = recordPlaySpeed(r);
            a->f.mirror = r.u8(136);
        }
        gameSyncBackFields(p, r, {22, 148, 24, 108, 16, 150, 112});
        return true;
    case 5:
        // Mode 0 below replays nothing: he is steered to the record's own point plus one frame of
        // his velocity.
        targetBack(p, r);
        gameSyncBackFields(p, r, {20, 144, 44, 34, 146, 106});
        p.applySyncPosition(0, 0);
        return true;
    case 6:
        targetBack(p, r);
        gameSyncBackFields(p, r, {20, 144, 34, 44, 146});
        return true;
    case 7:
        targetBack(p, r);
        gameSyncBackField(p, r, 20);
        return true;
    case 9:
        // Only the action comes from the record; his sub-state is kept.
        p.setAction(r.u8(26), s.subState);
        gameSyncBackFields(p, r, {33, 34, 60, 72});
        targetBack(p, r);
        // With mode 0 nothing is replayed and the call just ends with the record marked kSyncNone.
        p.applySyncRecord(0);
        return true;
    case 10:
        targetBack(p, r);
        gameSyncBackField(p, r, 34);
        return true;
    case 12:
    case 13:
    case 15:
    case 17:
    case 21:
    case 30:
        // setRecordAction has to precede hold67, which then tests the record's action, and
        // postedBack follows both, so the posted fields stand over whatever the action change
        // wrote to them.
        targetBack(p, r);
        gameSyncBackField(p, r, 144);
        setRecordAction(p, r);
        hold67(p, r);
        postedBack(p, r, code);
        p.applySyncPosition(0, 3);
        return true;
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 44:
        // Unlike the group above, the command is stored even for action 67;
        // gamePlayerApplyReceivedRecord still clears the hold time for that action afterwards.
        hold(p, r);
        setRecordAction(p, r);
        targetBack(p, r);
        gameSyncBackField(p, r, 144);
        postedBack(p, r, code);
        p.applySyncPosition(0, 2);
        return true;
    case 47:
        gameSyncBackFields(p, r, {146, 16});
        // The motion starts at the fixed frame 6, not at the frame in the record, and the action
        // pair below is fixed as well.
        if (p.anime != nullptr)
            p.anime->setMotionAt(r.u16(124), 6.0f);
        p.setAction(5, 129);
        p.applySyncPosition(0, 3);
        return true;
    case 48:
        // Offsets 56 and 60 fill actionWork[3] and actionWork[4], which become the target point
        // below, so this copy must come first.
        gameSyncBackFields(p, r, {146, 38, 56, 60});
        p.setAction(5, 144);
        s.targetX = static_cast<float>(s.actionWork[3]);
        s.targetZ = static_cast<float>(s.actionWork[4]);
        return true;
    case 50:
        hold(p, r);
        targetBack(p, r);
        gameSyncBackFields(p, r, {144, 89});
        // In sub-state 48 he keeps his own wantDir.
        if (s.subState != 48)
            gameSyncBackField(p, r, 16);
        return true;
    case 51:
        hold(p, r);
        targetBack(p, r);
        gameSyncBackFields(p, r, {144, 16});
        return true;
    case 52:
        hold67(p, r);
        targetBack(p, r);
        gameSyncBackFields(p, r, {144, 34, 147});
        return true;
    case 53:
        hold(p, r);
        targetBack(p, r);
        gameSyncBackFields(p, r, {144, 64});
        return true;
    case 55:
        hold(p, r);
        targetBack(p, r);
        gameSyncBackFields(p, r, {144, 52});
        return true;
    case 57:
        hold(p, r);
        gameSyncBackField(p, r, 144);
        targetBack(p, r);
        // The record's action is not set for this code, so his own decides which extra field is
        // wanted: wantDir in action 5, workIntH in action 8.
        if (s.action == 5)
            gameSyncBackField(p, r, 16);
        if (s.action == 8)
            gameSyncBackField(p, r, 80);
        return true;
    case 58: {
        hold(p, r);
        const game::Manager* m = game::Manager::current();
        // Replaces the hold time set just above with 32 scaled frames when the ball's touch kind
        // is 9 or he is in action 54.
        if ((m != nullptr && m->ball != nullptr && m->ball->touchKind == 9) || s.action == 54)
            s.inputHoldTime = frames(32);
        return true;
    }
    case 59:
        s.commandCopy = 0x10000;
        s.inputHoldTime = static_cast<std::uint8_t>(gameSyncPeriod());
        // The first sender to arrive claims actionWork[0], with 255 standing for unclaimed. If it
        // holds 2, a record from sender 3 ends here, though the command and hold time above are
        // already written.
        if (s.actionWork[0] != 255 && s.actionWork[0] != sender)
            return false;
        s.actionWork[0] = sender;
        return true;
    case 60:
        // A request from a peer, acted on only by the machine that owns this player.
        if (!p.isSyncOwner())
            return false;
        if (s.action == 67) {
            // In action 67 the claim is kept in actionWork[5], by the same rule as code 59: 255 is
            // free, and one sender keeps it.
            if (s.actionWork[5] != 255 && s.actionWork[5] != sender)
                return false;
            s.actionWork[5] = sender;
        } else {
            p.setAction(67, 0);
        }
        // Each accepted request adds 6 scaled frames, so repeated requests build the count up; the
        // sum is cut to a byte.
        s.workByteD = static_cast<std::uint8_t>(s.workByteD + frames(6));
        return true;
    default: return false;
    }
}

}  // namespace

// Filters a player's record before handle sees it: only in a network match, only from another
// machine, and never older than the last one accepted for his slot.
void gamePlayerApplyReceivedRecord(game::Player* player)
{
    if (player == nullptr || !gameIsNetworkMatch())
        return;
    plSyncRecord* r = gameSyncRecordOf(*player);
    if (r == nullptr)
        return;
    gameSyncStateRecord& s = gameSyncState();
    const std::uint16_t code = r->code();
    // Code 1 is what applySyncRecord sets while it replays, so a record in the middle of its
    // replay is not taken up a second time.
    if (code == 1 || code == kSyncNone || r->sender() == 0 || r->sender() == s.ownMachine)
        return;
    // The slot is known to be in range here, because gameSyncRecordOf gives null for any slot from
    // kGameSlots up.
    std::uint32_t& last = s.lastPlayerStamp[player->st.slot];
    // Stamps must not go back: with 500 accepted, 499 is dropped while 500 passes again.
    if (r->stamp() < last) {
        r->setCode(kSyncNone);
        return;
    }
    last = r->stamp();
    // Action 67 ends without a hold time whatever the handler wrote. A handler that returned false
    // leaves it untouched.
    if (handle(*player, *r, code) && player->st.action == 67)
        player->st.inputHoldTime = 0;
}

namespace game {

// Sets the record's action and sub-state, then copies the fields that this particular action
// depends on. A few values are derived here instead of copied, and only when the action or
// sub-state is new.
void Player::applyActionDetail()
{
    plSyncRecord* rp = gameSyncRecordOf(*this);
    if (rp == nullptr)
        return;
    const plSyncRecord& r = *rp;
    // Has to be read before setRecordAction, which makes both sides equal.
    const bool changed = st.action != r.u8(26) || st.subState != r.u16(28);
    setRecordAction(*this, r);
    if (r.u32(8) != 0) {
        st.commandCopy = r.u32(8);
        st.inputHoldTime = static_cast<std::uint8_t>(holdTime());
    }
    switch (st.action) {
    case 0: gameSyncBackFields(*this, r, {18, 116}); break;
    case 1: gameSyncBackFields(*this, r, {144, 16}); break;
    case 3:
    case 25: gameSyncBackFields(*this, r, {144, 16, 22}); break;
    case 4: gameSyncBackFields(*this, r, {35, 144}); break;
    case 5:
    case 8:
    case 9:
    case 11: gameSyncBackField(*this, r, 144); break;
    case 7:
        gameSyncBackFields(*this, r, {144, 34, 44, 146});
        // Only on entering sub-state 40, so that later records for the same state don't restart
        // this count.
        if (st.subState == 40 && changed)
            st.workByteE = frames(16);
        break;
    case 15:
    case 67:
        // In sub-state 4 the record also brings actionWork[3] and actionWork[4].
        if (st.subState == 4)
            gameSyncBackFields(*this, r, {56, 60});
        gameSyncBackFields(*this, r, {144, 34, 147, 89, 90});
        // Takes back the hold time set above for a command word other than 0.
        if (st.action == 67)
            st.inputHoldTime = 0;
        break;
    case 22:
    case 23: gameSyncBackFields(*this, r, {144, 34, 147, 89, 90}); break;
    case 24: gameSyncBackField(*this, r, 146); break;
    case 27: gameSyncBackFields(*this, r, {144, 72, 16}); break;
    case 64:
        st.kickPower = 0;
        gameSyncBackField(*this, r, 34);
        // workByteB has just come from the record, so this tests the sender's value; the copy must
        // stay ahead of it.
        if (st.workByteB == 1) {
            st.workByteF = 0;
            gameSyncBackField(*this, r, 89);
        }
        break;
    case 69: gameSyncBackFields(*this, r, {56, 146}); break;
    case 130: gameSyncBackField(*this, r, 33); break;
    default: break;
    }
    switch (st.action) {
    case 1:
    case 3:
    case 25:
    case 27:
    case 15:
    case 22:
    case 23:
    case 67:
        // On a fresh start the target is put where his present velocity takes him in 32 scaled
        // frames. With x at 100, a velocity of 2 and a factor of 32, targetX becomes 164.
        if (st.subState == 0 && changed) {
            const float f = static_cast<float>(gameScaleFrames(32));
            st.targetX = st.pos[0] + st.vel[0] * f;
            st.targetZ = st.pos[2] + st.vel[2] * f;
        }
        break;
    default: break;
    }
}

// Replays the frames by which the record is behind. Mode 1 runs animation, action and timers, mode
// 2 animation and motion, and mode 0 nothing; any other mode steps neither, leaving only the
// position check between passes. The record has code 1 during the work and kSyncNone after it.
void Player::applySyncRecord(std::int32_t mode)
{
    plSyncRecord* rp = gameSyncRecordOf(*this);
    if (rp == nullptr)
        return;
    rp->setCode(1);
    const std::uint32_t n = mode != 0 ? gameSyncFramesBehind(rp->stamp()) : 0;
    if (n > 0 && anime != nullptr) {
        // The state before the replay, to fall back on if a replayed frame leads into another
        // action or motion.
        const std::uint8_t keptAction = st.action;
        const std::uint16_t keptSub = st.subState;
        const float keptSpeed = anime->f.frameStep;
        const std::int32_t keptMotion = anime->f.motionId;
        const float keptFrame = static_cast<float>(anime->f.frame);
        const std::uint8_t keptMirror = anime->f.mirror;
        for (std::uint32_t i = 0; i < n; ++i) {
            // Taken anew in each pass, so a fallback returns to the directions he had just before
            // the pass that changed his action.
            const std::uint16_t facing = st.facing, moveDir = st.moveDir, wantDir = st.wantDir;
            const std::int16_t turnRate = st.turnRate;
            if (mode == 1) {
                anime->syncAndStep();
                dispatchAction();
                tickTimers();
            } else if (mode == 2) {
                anime->syncAndStep();
                stepMotion();
            }
            // Runs between passes and not after the last: for n of 3 it follows the first and
            // second pass.
            if (i + 1 < n)
                validatePosition();
            // The replay may not carry him into a new action. If it does, the kept action, motion,
            // start frame and speed are restored and the remaining frames are dropped; his
            // position is not rolled back here.
            if (anime->f.motionId != keptMotion || st.action != keptAction) {
                setAction(keptAction, keptSub);
                anime->stopBlend();
                anime->startMotionAt(keptMotion, keptFrame, anime->f.mirror != 0, 3.0f, 2);
                anime->f.frameStep = keptSpeed;
                anime->f.mirror = keptMirror;
                st.facing = facing, st.moveDir = moveDir, st.turnRate = turnRate, st.wantDir = wantDir;
                break;
            }
        }
    }
    rp->setCode(kSyncNone);
}

// Works out how far he is from where the sender has him now, and spreads that over 8 scaled frames
// so he slides there instead of jumping. withHeight of 0 leaves his height out; mode is passed on
// to applySyncRecord.
void Player::applySyncPosition(std::int32_t withHeight, std::int32_t mode)
{
    plSyncRecord* rp = gameSyncRecordOf(*this);
    if (rp == nullptr)
        return;
    syncCorrection& c = gameSyncState().corrections[st.slot];
    const float x = rp->s16(96), y = rp->s16(98), z = rp->s16(100);
    // Up to 2 units away on the ground counts as close enough: any pending correction is dropped
    // and no frames are replayed.
    if (distSqToPoint(x, z) <= 4) {
        c = syncCorrection{};
        stepSyncCorrection();
        return;
    }
    const float p0[3] = {st.pos[0], st.pos[1], st.pos[2]};
    // He stands on the record's point only for the replay; his own position, kept in p0, comes
    // back further down.
    st.pos[0] = x, st.pos[1] = y, st.pos[2] = z;
    applySyncRecord(mode);
    std::uint32_t frames8 = gameScaleFrames(8);
    // Keeps the divisor below from being zero.
    if (frames8 == 0)
        frames8 = 1;
    const float f = static_cast<float>(frames8);
    // The goal is the replayed position plus one frame of velocity. From x 100 to a replayed 115
    // with velocity 1 the gap is 16, so over 8 frames each share is 2.
    c.x = (st.pos[0] + st.vel[0] - p0[0]) / f;
    c.y = withHeight != 0 ? (st.pos[1] + st.vel[1] - p0[1]) / f : 0.0f;
    c.z = (st.pos[2] + st.vel[2] - p0[2]) / f;
    // Only the position is put back; velocity and other state changed by the replay stay.
    st.pos[0] = p0[0], st.pos[1] = p0[1], st.pos[2] = p0[2];
    c.frames = static_cast<std::int32_t>(frames8);
    // The first share is applied at once, leaving one frame fewer for later calls.
    stepSyncCorrection();
}

// Adds one share of the pending correction to the position and wipes the correction with the last
// share. With nothing pending it does nothing.
void Player::stepSyncCorrection()
{
    if (st.slot >= kGameSlots)
        return;
    syncCorrection& c = gameSyncState().corrections[st.slot];
    if (c.frames < 1)
        return;
    st.pos[0] += c.x;
    st.pos[1] += c.y;
    st.pos[2] += c.z;
    if (--c.frames == 0)
        c = syncCorrection{};
}

// The ball services a received ball record asks of its player.
void Player::seizeBall()
{
    if (Manager* m = Manager::current(); m != nullptr && m->ball != nullptr)
        m->ball->takeByPlayer(this);
}

void Player::deflectAfterTouch()
{
    if (Manager* m = Manager::current(); m != nullptr && m->ball != nullptr)
        m->ball->state = 4;
}

}  // namespace game

// ------------------------------------------------------------ ball, token, messages

void gameSyncApplyBall()
{
    if (!gameIsNetworkMatch())
        return;
    gameSyncStateRecord& s = gameSyncState();
    plBallSyncRecord& r = s.ball;
    const std::uint16_t type = r.type();
    if (type == kSyncNone || type == 0 || r.sender() == 0 || r.sender() == s.ownMachine)
        return;
    // Only older stamps are dropped. A record that stops at one of the later checks keeps its
    // type, and since an equal stamp passes, the next call tries it again.
    if (r.stamp() < s.lastBallStamp) {
        r.setType(kSyncNone);
        return;
    }
    s.lastBallStamp = r.stamp();
    game::Manager* m = game::Manager::current();
    game::MatchState* ms = game::gameMatch();
    if (m == nullptr || m->ball == nullptr || ms == nullptr || r.slot() >= kGameSlots)
        return;
    game::Ball* b = m->ball;
    const std::uint32_t n = gameSyncFramesBehind(r.stamp());
    game::Player* p = m->getPlayerRef(r.slot());
    const std::uint8_t state = r.u8(26);
    // Types 1 and 4 to 9 go straight to the copy. For the rest, the player services depend on the
    // change of ball state, so the old b->state must be compared before it is overwritten below.
    if (!(type == 1 || (type >= 4 && type <= 9))) {
        // State 3 on both sides: apart from type 3, such a record has nothing to change here.
        if (type != 3 && state == 3 && b->state == 3)
            return;
        if (p != nullptr) {
            if (b->state != 3 && state == 3)
                p->seizeBall();
            else if (b->state != 4 && state == 4)
                p->deflectAfterTouch();
        }
    }
    // A type 2 record with touch kind 0 is passed over when its player is the one this machine
    // already has as ball controller.
    if (p != nullptr && p->st.playerId == ms->ballControllerId && r.u8(40) == 0 && type == 2)
        return;
    b->pos[0] = r.s16(8), b->pos[1] = r.s16(10), b->pos[2] = r.s16(12);
    b->dir = r.u16(14);
    b->curl = r.u16(16);
    b->curlLeft = r.u8(18);
    b->speed = r.s32(20);
    b->vspeed = r.s16(24);
    b->state = state;
    b->spin = r.s32(28);
    // The path is shortened by the record's age, in signed numbers so it can't wrap, and kept at 1
    // or more: 30 with an age of 4 gives 26, 3 with an age of 5 gives 1.
    const std::int32_t length = static_cast<std::int32_t>(r.u16(32)) - static_cast<std::int32_t>(n);
    b->pathLength = static_cast<std::uint16_t>(length < 1 ? 1 : length);
    ms->ballLandingPoint[0] = r.s16(34);
    ms->ballLandingPoint[1] = r.s16(36);
    ms->ballHolderId = r.u8(38);
    ms->ballControllerId = r.u8(39);
    b->touchKind = r.u8(40);
    ms->kickTarget[0] = r.s16(42);
    ms->kickTarget[1] = r.s16(44);
    b->cameraEffect[0] = r.s16(46);
    b->cameraEffect[1] = r.s16(48);
    b->retouchDelay = r.u8(60);
    b->kickMark = r.u8(61);
    b->kickMark2 = r.u8(62);
    // Predicted only after the record's flight values are in place, and before the ball is stepped
    // forward.
    b->predictPath(game::kBallPathFrames);
    std::memcpy(ms->gameToucherLog, r.b + 50, 10);
    // Steps the ball through the frames the record is behind; state 0 needs no replay. catchUp is
    // nonzero around each frameUpdate, which marks these steps as replayed ones.
    if (b->state != 0)
        for (std::uint32_t i = 0; i < n; ++i) {
            s.catchUp = static_cast<std::uint8_t>(n);
            b->frameUpdate();
            s.catchUp = 0;
        }
    if (type != 2) {
        s.catchUp = static_cast<std::uint8_t>(gameScaleFrames(6));
        gameTeamWorkSet(static_cast<float>(r.s16(64)) + static_cast<float>(n));
        // A machine that holds the ball token keeps its own decision record; the others take the
        // sender's touch data.
        if (s.ballToken == 0)
            if (gameAiDecision* d = gameAiDecisionRecord())
                std::memcpy(d->current.raw(), r.b + kSyncBallTouchAt, kSyncBallTouchSize);
    }
    r.setType(kSyncNone);
}

void gameSyncTakeBallToken()
{
    if (!gameIsNetworkMatch())
        return;
    gameSyncStateRecord& s = gameSyncState();
    gameSyncMessage& t = s.token;
    // The message names its receiver in byte 5, so other machines leave it alone.
    if (t.u8(5) != s.ownMachine || t.u32(0) == kSyncNone)
        return;
    if (t.u32(0) == 1) {
        s.ballToken = 1;
        s.tokenCountdown = static_cast<std::uint8_t>(gameScaleFrames(6));
        const game::Manager* m = game::Manager::current();
        // The giver's last-frame ball point belongs to the frame it was
        // sent in; a hand-over that waited frames keeps this ball's own.
        if (m != nullptr && m->ball != nullptr && s.tokenWaiting == 0) {
            // Only x and z are set; the height entry of the last point stays.
            m->ball->posHistory[0][0] = t.f32(8);
            m->ball->posHistory[0][2] = t.f32(12);
        }
    }
    // Reached for any message addressed to this machine, so one whose first word is not 1 is
    // cleared without handing over the token.
    t.put32(0, kSyncNone);
    s.tokenWaiting = 0;
}

void gameSyncApplyCursorMsg()
{
    if (!gameIsNetworkMatch())
        return;
    gameSyncStateRecord& s = gameSyncState();
    gameSyncMessage& msg = s.cursor;
    s.cursorRefused = 0;
    const std::uint16_t type = msg.u16(0);
    const std::uint8_t index = msg.u8(3);
    const std::uint32_t stamp = msg.u32(4);
    // Index 8 is let through although there are only eight cursors: it names none of them and
    // skips the stamp check below, which would otherwise read past them.
    if (type == kSyncNone || msg.u8(2) == 0 || msg.u8(2) == s.ownMachine || index > 8)
        return;
    game::Manager* m = game::Manager::current();
    const game::MatchState* ms = game::gameMatch();
    if (m == nullptr || m->cursors == nullptr || ms == nullptr)
        return;
    gameCursor* cursors = m->cursors->cursor;
    if (index != 8 && s.lastCursorStamp[index] > stamp) {
        s.cursorRefused = 1;
        msg.put16(0, kSyncNone);
        return;
    }
    if (type >= 1 && type <= 3) {
        msg.put16(0, kSyncNone);
        // Bytes 8 to 15 hold one player slot per cursor, with 255 for no change.
        for (int i = 0; i < 8; ++i) {
            const std::uint8_t slot = msg.u8(8 + i);
            if (slot == 255 || slot >= kGameSlots || slot == cursors[i].held)
                continue;
            // A player held by any cursor is not given to a second one. The host also reports the
            // clash in cursorRefused.
            bool taken = false;
            for (int j = 0; j < 8; ++j)
                if (cursors[j].held == slot)
                    taken = true;
            if (taken) {
                if (gameIsSessionHost())
                    s.cursorRefused = 1;
                continue;
            }
            s.lastCursorStamp[i] = stamp;
            cursors[i].held = slot;
            cursors[i].holdTimer = static_cast<std::uint8_t>(gameScaleFrames(20));
            // A quarter of the clock's frame rate: 15 at 60 frames per second.
            cursors[i].requestTimer = static_cast<std::uint8_t>(ms->clock.fps / 4);
        }
    } else if (type == 4 || type == 5) {
        // Types 4 and 5 set the cursors without looking at who holds whom, so two cursors can swap
        // players in one message, which the check above would not allow.
        for (int i = 0; i < 4; ++i)
            s.lastCursorStamp[i] = stamp;
        for (int i = 0; i < 8; ++i) {
            const std::uint8_t slot = msg.u8(8 + i);
            if (slot != 255 && slot < kGameSlots)
                cursors[i].held = slot;
        }
        msg.put16(0, kSyncNone);
    }
}

void gameSyncApplyTeamMsg()
{
    if (!gameIsNetworkMatch())
        return;
    gameSyncStateRecord& s = gameSyncState();
    gameSyncMessage& msg = s.team;
    // Cleared on every call in a network match, so the flags tell only of a message accepted in
    // this call.
    s.pairReceived[0] = s.pairReceived[1] = 0;
    s.singleReceived[0] = s.singleReceived[1] = 0;
    const std::uint32_t type = msg.u32(0);
    const std::uint32_t side = msg.u32(8);
    // side indexes arrays of two, so anything above 1 is refused.
    if (type == kSyncNone || msg.u8(12) == 0 || msg.u8(12) == s.ownMachine || side > 1)
        return;
    gameAiTeamSettingsRecord& t = gameAiTeamSettings();
    const bool host = gameIsSessionHost();
    const std::uint32_t stamp = msg.u32(4);
    if (type == 2) {
        if (host)
            return;
        // Byte 14 belongs to side 0 and byte 15 to side 1, while byte 13 is read for either side.
        t.t3[side] = msg.u8(14 + side);
        t.t2[side] = msg.u8(13);
        s.pairReceived[side] = 1;
        gameAiReassignSettings();
    } else if (type == 3 || type == 6) {
        // Types 3 and 6 are for the host alone and need a strictly newer stamp; both types and
        // both sides share the one lastTeamStamp.
        if (!host || stamp <= s.lastTeamStamp)
            return;
        s.lastTeamStamp = stamp;
        if (type == 3) {
            t.t3[side] = msg.u8(14 + side);
            t.t2[side] = msg.u8(13);
            s.pairReceived[side] = 1;
        } else {
            t.t1[side] = msg.u8(14 + side);
            s.singleReceived[side] = 1;
        }
    } else {
        // The remaining types carry a single setting and are taken only by machines that are not
        // the host.
        if (host)
            return;
        t.t1[side] = msg.u8(14 + side);
    }
    msg.put32(0, kSyncNone);
}
