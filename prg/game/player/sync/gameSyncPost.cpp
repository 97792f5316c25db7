// Posting into the sync records: a player's event code with the fields it
// needs, the ball record, the ball token, and the cursor and team-setting
// messages.
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/player/sync/gameSyncFields.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "zq/zqUnbuilt.h"

// The team tactics' three per-side team settings that the team-setting
// messages carry.
struct gameAiTeamSettingsRecord {
    // Each array is indexed by side, 0 or 1. A pair message carries t3 and t2 of one side, a
    // single message carries t1; the posting functions at the end of the file pick which.
    std::uint8_t t1[2] = {}, t2[2] = {}, t3[2] = {};
};
gameAiTeamSettingsRecord& gameAiTeamSettings()
{
    // One record for the whole program, zero-filled on the first call. It is returned by
    // reference, so a write through the result is what the next team message sends.
    static gameAiTeamSettingsRecord record;
    return record;
}

// The state word of the match's restart object, which the action 54 set-up
// event sets to 3; it belongs to the restart code.
void gameRestartStateWordSet(std::uint32_t word);

namespace {

std::uint32_t frameCounter() { return static_cast<std::uint32_t>(plShared().frameCounter); }

void clearRecord(plSyncRecord& r)
{
    // The code is set by hand after the wipe, so an empty record reads as kSyncNone whatever a
    // fresh plSyncRecord holds.
    r = plSyncRecord{};
    r.setCode(kSyncNone);
}

bool holdsMoveCode(std::uint16_t c) { return c == 5 || c == 6 || c == 7 || c == 9 || c == 10; }

// The record is empty, or holds a movement code (then it is reset first).
bool freeOrMove(plSyncRecord& r)
{
    // This test has a side effect: a held movement code is wiped even when the caller then stores
    // nothing. A record that already reads kSyncNone is passed as it is, so field bytes left by an
    // earlier post stay in it.
    const std::uint16_t c = r.code();
    if (c == kSyncNone)
        return true;
    if (!holdsMoveCode(c))
        return false;
    clearRecord(r);
    return true;
}

void target(const game::Player& p, plSyncRecord& r) { gameSyncCopyFields(p, r, {92, 94}); }
void pos(const game::Player& p, plSyncRecord& r) { gameSyncCopyFields(p, r, {96, 100}); }
void motion(const game::Player& p, plSyncRecord& r, bool withSpeed)
{
    gameSyncCopyFields(p, r, {124, 132, 136});
    if (withSpeed)
        gameSyncCopyField(p, r, 128);
}
void turn(const game::Player& p, plSyncRecord& r) { gameSyncCopyFields(p, r, {22, 24, 108, 16, 148, 112}); }

void fullSnapshot(game::Player& p, plSyncRecord& r)
{
    // Fields that depend on the current action come in through copyActionDetail; the rest is
    // copied whatever the action is. The last three fields go along just for a role 0 player in an
    // action of 128 or more. The record is not cleared first.
    gameSyncCopyField(p, r, 8);
    p.copyActionDetail();
    motion(p, r, true);
    gameSyncCopyFields(p, r, {96, 98, 100, 16, 18, 20, 22, 24, 30, 33, 34, 35, 36, 37, 38});
    gameSyncCopyWork(p, r, 44, 72);
    gameSyncCopyFields(p, r, {76, 86, 88, 89, 90, 108, 112, 116, 120, 137, 146, 148});
    target(p, r);
    if (p.st.role == 0 && p.st.action >= 128)
        gameSyncCopyFields(p, r, {160, 164, 168});
}

// The extras of the action-start codes.
void actionStartExtras(game::Player& p, plSyncRecord& r, std::int32_t code)
{
    // Codes 18, 19, 20, 31, 32, 33 and 35 are action-start codes too but have no case here: they
    // travel with the common fields that postCode has already copied.
    switch (code) {
    case 11: gameSyncCopyField(p, r, 18); break;
    case 14: gameSyncCopyFields(p, r, {16, 60, 89, 90}); break;
    case 16: gameSyncCopyFields(p, r, {44, 48}); break;
    case 22:
        gameSyncCopyWork(p, r, 48, 68);
        gameSyncCopyField(p, r, 34);
        break;
    case 23: gameSyncCopyFields(p, r, {64, 68, 38}); break;
    case 24:
        gameSyncCopyWork(p, r, 44, 56);
        gameSyncCopyField(p, r, 18);
        break;
    case 34: gameSyncCopyField(p, r, 44); break;
    case 36:
    case 37:
    case 38:
    case 39:
    case 45: gameSyncCopyFields(p, r, {68, 86}); break;
    case 40: gameSyncCopyFields(p, r, {86, 137, 18}); break;
    case 41:
    case 42: gameSyncCopyFields(p, r, {86, 137, 68, 18}); break;
    case 43: gameSyncCopyFields(p, r, {44, 48, 34}); break;
    default: break;
    }
}

// postCode asks this before its own switch, so a code listed here takes the common action-start
// path and a case for it in that switch would not be reached. A new action-start code needs an
// entry here before its extras can have an effect.
bool isActionStartCode(std::int32_t c)
{
    return c == 11 || c == 14 || c == 16 || c == 18 || c == 19 || c == 20 || c == 22 || c == 23 || c == 24 ||
           (c >= 31 && c <= 43) || c == 45;
}

// How a post ends: the code stored, nothing stored, or a fallback code,
// which (like a direct 58) is stored on odd frames only.
struct Outcome {
    // A negative code tells postSyncEvent to leave the record's code alone. Field bytes that were
    // copied before that decision are not taken back.
    std::int32_t code = -1;  // -1 nothing stored
    bool fallback = false;
};
Outcome store(std::int32_t c) { return {c, false}; }
Outcome fallback(std::int32_t c) { return {c, true}; }
Outcome nothing() { return {}; }

// The light 58: the command word alone, only when there is one.
Outcome light58(game::Player& p, plSyncRecord& r, bool withClear)
{
    // Callers that have already copied fields pass withClear, so that the wipe drops those and the
    // 58 carries the command word alone. The action-start path has copied nothing by then and
    // passes false.
    if (p.st.stickInput == 0)
        return nothing();
    if (withClear)
        clearRecord(r);
    gameSyncCopyField(p, r, 8);
    return fallback(58);
}

// Fills the fields that a code needs and returns which code should be stored; it does not set the
// code itself. postSyncEvent does that last, after the odd-frame test, so the code that comes back
// may differ from the one asked for, or be none.
Outcome postCode(game::Player& p, plSyncRecord& r, std::int32_t code)
{
    const std::uint32_t frame = frameCounter(), period = gameSyncPeriod();
    const std::uint32_t slot = p.st.slot;
    // Spreads the large posts of the players over the frames. With a period of 8, slot 6 has its
    // turn on frames 6, 14 and 22, and slot 7 one frame later. The period must not be 0, since it
    // is a divisor.
    const bool onTurn = frame % period == slot % period;
    const std::uint16_t sub = p.st.subState;
    auto owner = [&] { return p.isSyncOwner(); };
    // Ownership is asked first and the && stops there, so a machine that does not drive the player
    // cannot wipe a movement code out of the record.
    auto ownerFree = [&] { return owner() && freeOrMove(r); };
    if (isActionStartCode(code)) {
        // Off its turn an action start shrinks to a 58 with the command word, or to nothing
        // without input. The held movement code is gone by then in either case.
        if (!ownerFree())
            return nothing();
        if (!onTurn)
            return light58(p, r, false);
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyField(p, r, 8);
        motion(p, r, false);
        turn(p, r);
        actionStartExtras(p, r, code);
        return store(code);
    }
    switch (code) {
    case 2:
    case 62:
        // No freeOrMove here: the snapshot is written over whatever the record holds. What
        // protects a held code is the gameSyncCodeMayReplace test that postSyncEvent made before
        // the call.
        if (!owner())
            return nothing();
        fullSnapshot(p, r);
        return store(code);
    case 61:
        if (!owner())
            return nothing();
        fullSnapshot(p, r);
        // Besides the snapshot, 61 changes this machine's own restart state at once, and it does
        // so only on the machine that drives the player.
        gameRestartStateWordSet(3);
        return store(code);
    case 63:
    case 64:
    case 65:
        // These three codes ask neither for ownership nor for the player's turn, so each machine
        // that posts them writes its own view of the player.
        fullSnapshot(p, r);
        return store(code);
    case 69:
        if (!freeOrMove(r) || !onTurn || !owner())
            return nothing();
        fullSnapshot(p, r);
        return store(code);
    case 3:
        if (!owner())
            return nothing();
        // The record is emptied without asking what it held; only the replace rule in
        // postSyncEvent stands before this.
        clearRecord(r);
        p.copyActionDetail();
        pos(p, r);
        target(p, r);
        gameSyncCopyField(p, r, 32);
        return store(3);
    case 4:
        if (!ownerFree())
            return nothing();
        // ownerFree lets a record with code kSyncNone through without wiping it, so this clear is
        // what removes field bytes left by an earlier post that stored no code.
        clearRecord(r);
        p.copyActionDetail();
        motion(p, r, true);
        gameSyncCopyFields(p, r, {148, 150, 112, 16, 108, 22, 24});
        return store(4);
    case 5:
        if (!ownerFree())
            return nothing();
        target(p, r);
        gameSyncCopyField(p, r, 20);
        if (onTurn) {
            gameSyncCopyFields(p, r, {144, 34, 44, 146});
            // A runner far from the ball goes out as 6, which leaves out the position and field
            // 106 that a 5 carries.
            if (p.isFarRunner())
                return store(6);
            pos(p, r);
            gameSyncCopyField(p, r, 106);
            return store(5);
        }
        // Between turns just the target and field 20 go out, as a 7, on every fourth frame. With a
        // period of 8, slot 6 posts its 5 or 6 on frame 6 and its 7 on frames 2 and 10. Code 7 is
        // not an odd-frame code, so the even frames do not stop it.
        return frame % 4 == slot % 4 ? fallback(7) : nothing();
    case 6:
        if (!owner() || !onTurn)
            return nothing();
        target(p, r);
        gameSyncCopyFields(p, r, {20, 144, 34, 44, 146});
        return store(6);
    case 7:
        if (!owner())
            return nothing();
        target(p, r);
        gameSyncCopyField(p, r, 20);
        return store(7);
    case 8:
        if (!ownerFree())
            return nothing();
        target(p, r);
        gameSyncCopyFields(p, r, {20, 144, 34, 44, 146});
        p.copyActionDetail();
        pos(p, r);
        motion(p, r, true);
        gameSyncCopyFields(p, r, {108, 148});
        return store(8);
    case 9: {
        if (!owner())
            return nothing();
        const game::Manager* m = game::Manager::current();
        const game::Ball* b = m != nullptr ? m->ball : nullptr;
        // A player in the other half from the ball posts no 9 unless a cursor holds him. With the
        // ball at x -500 and the player at x 300 the signs differ and the post ends here; x 0
        // counts as the positive half. The test stands before freeOrMove, so a movement code
        // already held survives it.
        if (b != nullptr && (b->pos[0] < 0.0f) != (p.st.pos[0] < 0.0f) && !gameIsCursorSlot(&p))
            return nothing();
        if (!freeOrMove(r))
            return nothing();
        target(p, r);
        gameSyncCopyField(p, r, 34);
        if (onTurn) {
            p.copyActionDetail();
            gameSyncCopyFields(p, r, {33, 60, 72});
            target(p, r);
            return store(9);
        }
        // Off turn the whole side shares a frame: side 0 posts its 10 on frames 0, 4 and 8, side 1
        // on frames 1, 5 and 9. Like 7, code 10 is not held to odd frames.
        return frame % 4 == p.st.side ? fallback(10) : nothing();
    }
    case 12:
        if (!ownerFree())
            return nothing();
        // The pattern of 12, 15, 17, 21 and 30: a few fields are copied on each post, and off turn
        // they go out under a lighter code of their own (50, 51, 52, 53, 55). On its turn the
        // player adds position, action detail and the rest under the full code.
        gameSyncCopyFields(p, r, {8, 144, 92, 94, 89});
        if (onTurn) {
            gameSyncCopyField(p, r, 16);
            p.copyActionDetail();
            pos(p, r);
            gameSyncCopyField(p, r, 88);
            return store(12);
        }
        // In sub-state 48 the light form leaves field 16 out; the full form on the player's turn
        // copies it regardless.
        if (sub != 48)
            gameSyncCopyField(p, r, 16);
        return fallback(50);
    case 13:
        if (!ownerFree())
            return nothing();
        target(p, r);
        gameSyncCopyField(p, r, 144);
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyFields(p, r, {8, 34});
        return store(13);
    case 15:
        if (!ownerFree())
            return nothing();
        gameSyncCopyFields(p, r, {8, 92, 94, 144, 16});
        if (!onTurn)
            return fallback(51);
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyFields(p, r, {88, 68, 90, 18});
        return store(15);
    case 17:
        if (!ownerFree())
            return nothing();
        gameSyncCopyFields(p, r, {8, 92, 94, 144, 34, 147});
        if (!onTurn)
            return fallback(52);
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyFields(p, r, {89, 90});
        return store(17);
    case 21:
        if (!ownerFree())
            return nothing();
        gameSyncCopyFields(p, r, {8, 92, 94, 144, 64});
        if (!onTurn)
            return fallback(53);
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyWork(p, r, 44, 60);
        gameSyncCopyFields(p, r, {68, 72, 18, 20, 88, 90, 38, 36});
        return store(21);
    case 25:
        if (!ownerFree())
            return nothing();
        gameSyncCopyFields(p, r, {8, 92, 94, 144});
        // The sub-state is asked before the turn, so a player in sub-state 2 sends the light 57
        // even when his turn has come. Codes 26 to 29 and 44 do the same with their own
        // sub-states.
        if (sub == 2)
            return fallback(57);
        if (!onTurn)
            return light58(p, r, true);
        // The five fields copied above must not travel with a 58, so the record is wiped before
        // the command word goes in.
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyWork(p, r, 44, 72);
        gameSyncCopyFields(p, r, {35, 20, 88, 89, 76, 37});
        return store(25);
    case 26:
        if (!ownerFree())
            return nothing();
        gameSyncCopyFields(p, r, {8, 92, 94, 144, 16});
        if (sub == 1 || sub == 129 || sub == 130)
            return fallback(57);
        if (!onTurn)
            return light58(p, r, true);
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyFields(p, r, {44, 48, 56, 60, 68, 86, 84, 76, 80, 18, 20, 88, 90, 35, 38, 37});
        return store(26);
    case 27:
        if (!ownerFree())
            return nothing();
        gameSyncCopyFields(p, r, {8, 92, 94, 144, 80});
        if (sub == 1 || sub == 2 || sub == 11)
            return fallback(57);
        // Codes 27 and 28 have no turn test: outside the sub-states above, the full set goes out
        // on each post that the record allows.
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyFields(p, r, {56, 60, 68, 86, 84, 35, 38, 37});
        return store(27);
    case 28:
        if (!ownerFree())
            return nothing();
        gameSyncCopyFields(p, r, {8, 92, 94, 144});
        if (sub == 1 || sub == 2)
            return fallback(57);
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyWork(p, r, 44, 68);
        gameSyncCopyFields(p, r, {88, 35, 38, 37});
        return store(28);
    case 29:
        if (!ownerFree())
            return nothing();
        gameSyncCopyFields(p, r, {8, 92, 94, 144});
        if (sub == 1)
            return fallback(57);
        if (!onTurn)
            return light58(p, r, true);
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyWork(p, r, 44, 60);
        gameSyncCopyFields(p, r, {88, 34});
        return store(29);
    case 30:
        if (!ownerFree())
            return nothing();
        gameSyncCopyFields(p, r, {8, 92, 94, 144, 52});
        if (!onTurn)
            return fallback(55);
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyWork(p, r, 44, 56);
        gameSyncCopyField(p, r, 88);
        return store(30);
    case 44:
        if (!ownerFree())
            return nothing();
        gameSyncCopyFields(p, r, {8, 92, 94, 144});
        if (sub == 0)
            return fallback(57);
        if (!onTurn)
            return light58(p, r, true);
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyFields(p, r, {34, 44, 88, 89, 90});
        return store(44);
    case 46:
        // The right to post 46 hangs on being the taker's machine, not on driving the player;
        // isSyncOwner is not asked.
        if (!freeOrMove(r) || !gameSyncIsTakerMachine() || !onTurn)
            return nothing();
        p.copyActionDetail();
        pos(p, r);
        gameSyncCopyField(p, r, 8);
        motion(p, r, false);
        turn(p, r);
        gameSyncCopyFields(p, r, {152, 92, 94, 106});
        return store(46);
    case 47:
        pos(p, r);
        gameSyncCopyFields(p, r, {146, 16, 124});
        return store(47);
    case 48:
        gameSyncCopyFields(p, r, {146, 38, 56, 60});
        return store(48);
    case 58:
        // Unlike light58, a direct 58 copies the command word even when it is 0. It counts as a
        // fallback, so postSyncEvent still drops it on even frames, after the record has been
        // emptied here.
        clearRecord(r);
        gameSyncCopyField(p, r, 8);
        return fallback(58);
    case 59:
        clearRecord(r);
        return store(59);
    case 60:
        clearRecord(r);
        gameSyncCopyField(p, r, 8);
        return store(60);
    case 66:
        clearRecord(r);
        p.copyActionDetail();
        if (p.st.stickInput != 0)
            gameSyncCopyField(p, r, 8);
        pos(p, r);
        target(p, r);
        return store(66);
    default: return store(code);
    }
}

bool isOddFrameCode(std::int32_t c)
{
    // Codes 7 and 10 are returned as fallbacks too but are missing here on purpose of their own
    // timing: each already picks one frame in four.
    return c == 50 || c == 51 || c == 52 || c == 53 || c == 55 || c == 57 || c == 58;
}

}  // namespace

namespace game {

void Player::postSyncEvent(std::int32_t code)
{
    // The one place that stores a code for an event. The replace rule is asked first, then the
    // fields are filled, and the code is set last, so a post that is turned down half way leaves
    // no new code behind.
    if (!gameIsNetworkMatch())
        return;
    plSyncRecord* r = gameSyncRecordOf(*this);
    // Code 1 locks the record: neither this nor copyActionDetail's callers in postCode get past
    // it, and postBallSyncEvent stops on it as well.
    if (r == nullptr || r->code() == 1 || (st.playerId & 7u) == 2)
        return;
    const std::uint16_t held = r->code();
    // The rule is asked about the code requested, not the one that ends up stored. A 12 that will
    // shrink to 50 off turn is still judged as a 12.
    if (held != kSyncNone && !gameSyncCodeMayReplace(held, static_cast<std::uint16_t>(code)))
        return;
    Outcome o;
    // These codes are stored without touching the fields. A 50 posted directly is not a fallback,
    // so it goes out on even frames too. A negative code also comes this way and is dropped by the
    // sign test below.
    if (code < 2 || code > 69 || code == 10 || (code >= 49 && code <= 57) || code == 67 || code == 68)
        o = store(code);
    else
        o = postCode(*this, *r, code);
    if (o.code < 0)
        return;
    // A 12 asked for off turn on frame 10 has become a fallback 50 and ends here; asked again on
    // frame 11 it is stored. The fields copied on frame 10 stay in the record without a code.
    if ((o.fallback || o.code == 58) && isOddFrameCode(o.code) && (frameCounter() & 1u) == 0)
        return;
    r->setCode(static_cast<std::uint16_t>(o.code));
}

void Player::copyActionDetail()
{
    // The field set follows the player's current action, not the event being posted, so the same
    // event code can carry different fields. It writes into the player's own record, which is the
    // one postCode is filling.
    plSyncRecord* r = gameSyncRecordOf(*this);
    if (r == nullptr)
        return;
    gameSyncCopyFields(*this, *r, {26, 28});
    switch (st.action) {
    case 0: gameSyncCopyFields(*this, *r, {18, 116}); break;
    case 1:
        gameSyncCopyFields(*this, *r, {8, 144});
        // The direction is worked out from the input at this moment and written directly, where
        // the other actions copy field 16 from the player.
        r->put16(16, plInputDirection(this));
        break;
    case 3:
    case 25: gameSyncCopyFields(*this, *r, {8, 144, 16, 22}); break;
    case 4: gameSyncCopyFields(*this, *r, {35, 8, 144}); break;
    case 5:
    case 8:
    case 9:
    case 11: gameSyncCopyFields(*this, *r, {8, 144}); break;
    case 7: gameSyncCopyFields(*this, *r, {144, 34, 44, 146}); break;
    case 15:
    case 67:
        if (st.subState == 4)
            gameSyncCopyFields(*this, *r, {56, 60});
        gameSyncCopyFields(*this, *r, {8, 144, 34, 147, 89, 90});
        break;
    case 22:
    case 23: gameSyncCopyFields(*this, *r, {8, 144, 34, 147, 89, 90}); break;
    case 24: gameSyncCopyField(*this, *r, 146); break;
    case 27: gameSyncCopyFields(*this, *r, {8, 144, 72, 16}); break;
    case 64:
        gameSyncCopyField(*this, *r, 34);
        if (st.workByteB == 1)
            gameSyncCopyField(*this, *r, 89);
        break;
    case 69: gameSyncCopyFields(*this, *r, {56, 146}); break;
    case 130: gameSyncCopyField(*this, *r, 33); break;
    default: break;
    }
}

bool Player::isFarRunner()
{
    // The reduced form is used just for action 7 in rate mode 2; in other cases the runner counts
    // as near and gets the full 5.
    if (st.action != 7 || gameSyncState().rateMode != 2)
        return false;
    const game::MatchState* s = game::gameMatch();
    const std::uint8_t id = s != nullptr ? s->ballControllerId : 0xFF;
    if (gameIsPlayerId(&id))
        return st.ballDist > 3072;
    const Manager* m = Manager::current();
    const Ball* b = m != nullptr ? m->ball : nullptr;
    if (b == nullptr)
        return true;
    // With frame counts unscaled this looks at path frames 0, 4, 8 and 12. The step is held to at
    // least 1, since a step of 0 would never end the loop, and the index stays inside the stored
    // path.
    const std::uint32_t end = gameScaleFrames(16), step = gameScaleFrames(4) > 0 ? gameScaleFrames(4) : 1;
    for (std::uint32_t i = 0; i < end && i < game::kBallPathFrames; i += step) {
        const float dx = b->pathX[i] - st.pos[0], dz = b->pathZ[i] - st.pos[2];
        // 9437184 is 3072 squared, the same distance as in the test above, so no square root is
        // needed. One sample inside that circle is enough to make the runner near.
        if (dx * dx + dz * dz < 9437184.0f)
            return false;
    }
    return true;
}

void Player::postBallSyncEvent(std::int32_t type)
{
    if (!gameIsNetworkMatch())
        return;
    gameSyncStateRecord& s = gameSyncState();
    plBallSyncRecord& r = s.ball;
    // The routine report gives way to an event already waiting in the ball record, while the other
    // types overwrite what is there.
    if (type == 2 && r.type() != kSyncNone)
        return;
    const game::MatchState* ms = game::gameMatch();
    // Who may write depends on the type: 5 comes from the machine that drives this player, 7 from
    // the one that drives the ball's holder and only when called on him, the rest from the machine
    // with the ball token.
    if (type == 5) {
        if (!isSyncOwner())
            return;
    } else if (type == 7) {
        const std::uint8_t holder = ms != nullptr ? ms->ballHolderId : 0xFF;
        if (st.slot != gamePlayerNumberOfId(&holder) || !isSyncOwner())
            return;
    } else if (!gameIsSyncHost()) {
        return;
    }
    if (const plSyncRecord* own = gameSyncRecordOf(*this); own != nullptr && own->code() == 1)
        return;
    const Manager* m = Manager::current();
    const Ball* b = m != nullptr ? m->ball : nullptr;
    if (b == nullptr || ms == nullptr)
        return;
    const std::uint32_t frame = static_cast<std::uint32_t>(plShared().frameCounter);
    if (type == 2) {
        const std::uint32_t two = gameScaleFrames(2) > 0 ? gameScaleFrames(2) : 1;
        // Just type 2 is thinned out. With a divisor of 4 and two frames unscaled it goes out on
        // frames 0, 4 and 8, and in ball state 3 also on 2 and 6. The divisor must not be 0.
        if (frame % gameSyncBallRateDivisor() != 0 && !(b->state == 3 && frame % two == 0))
            return;
    }
    // Starting from an empty record keeps the bytes of an earlier event out of a type 2 report,
    // which does not write the part from byte 64 on.
    r = plBallSyncRecord{};
    r.setType(static_cast<std::uint16_t>(type));
    r.put8(2, s.ownMachine);
    r.put8(3, st.slot);
    r.put32(4, gameSyncClock());
    // The coordinates go to bytes 8, 10 and 12, rounded to whole units, so the fraction is lost
    // and a value beyond 16 bits would wrap.
    for (int i = 0; i < 3; ++i)
        r.put16(8 + 2 * i, static_cast<std::uint16_t>(gameSyncRound(b->pos[i])));
    r.put16(14, b->dir);
    r.put16(16, b->curl);
    r.put8(18, b->curlLeft);
    r.put32(20, static_cast<std::uint32_t>(b->speed));
    r.put16(24, static_cast<std::uint16_t>(gameSyncRound(b->vspeed)));
    r.put8(26, b->state);
    r.put32(28, static_cast<std::uint32_t>(b->spin));
    r.put16(32, b->pathLength);
    r.put16(34, static_cast<std::uint16_t>(ms->ballLandingPoint[0]));
    r.put16(36, static_cast<std::uint16_t>(ms->ballLandingPoint[1]));
    r.put8(38, ms->ballHolderId);
    r.put8(39, ms->ballControllerId);
    r.put8(40, b->touchKind);
    r.put16(42, static_cast<std::uint16_t>(ms->kickTarget[0]));
    r.put16(44, static_cast<std::uint16_t>(ms->kickTarget[1]));
    r.put16(46, static_cast<std::uint16_t>(gameSyncRound(b->cameraEffect[0])));
    r.put16(48, static_cast<std::uint16_t>(gameSyncRound(b->cameraEffect[1])));
    // Ten bytes fill 50 to 59 and the next field starts at 60, so the copied length cannot grow
    // without moving what follows.
    std::memcpy(r.b + 50, ms->gameToucherLog, 10);
    r.put8(60, b->retouchDelay);
    r.put8(61, b->kickMark);
    r.put8(62, b->kickMark2);
    if (type != 2) {
        r.put16(64, static_cast<std::uint16_t>(gameSyncRound(st.kickClock)));
        // Only the token holder writes the last-touch record; the others
        // take it from here.
        if (s.ballToken != 0)
            if (const gameAiDecision* d = gameAiDecisionRecord())
                std::memcpy(r.b + kSyncBallTouchAt, d->current.raw(), kSyncBallTouchSize);
    }
}

}  // namespace game

// ------------------------------------------------------------ token, messages

void gameSyncGiveBallToken(std::uint8_t machine)
{
    if (!gameIsNetworkMatch())
        return;
    gameSyncStateRecord& s = gameSyncState();
    // The token can be given away only by its holder, and not while the countdown runs.
    if (s.ballToken == 0 || s.tokenCountdown != 0)
        return;
    // The token is dropped here at once, not when the other machine answers, so two machines do
    // not hold it during the handover. The message names giver and receiver and carries the ball's
    // x and z from the newest history entry, or zeros without a ball.
    s.ballToken = 0;
    const game::Manager* m = game::Manager::current();
    const game::Ball* b = m != nullptr ? m->ball : nullptr;
    s.token = gameSyncMessage{};
    s.token.put32(0, 1);
    s.token.put8(4, s.ownMachine);
    s.token.put8(5, machine);
    s.token.putF(8, b != nullptr ? b->posHistory[0][0] : 0.0f);
    s.token.putF(12, b != nullptr ? b->posHistory[0][2] : 0.0f);
}

// The lead player of a side: the side's first ball player, the one the
// team tactics send to the ball (0 when the side has none).
std::uint8_t gameAiTeamLeadSlot(int side)
{
    if (side < 0 || side > 1)
        return 0;
    // Valid slots are 1 to 22; a number outside that range becomes 0, so callers have one value to
    // test for.
    const std::uint8_t slot = gameSideBallPlayer(static_cast<std::uint8_t>(side), 0);
    return slot >= 1 && slot <= 22 ? slot : 0;
}

namespace {

// With nobody on the ball: the lead player of the side whose lead is
// nearer the ball (side 0 only when strictly nearer), when the ball's path
// of the next frames passes within 3 m of him; else the last toucher.
game::Player* leadNearPath(game::Manager* m, const game::Ball* b, std::uint8_t holderSlot)
{
    game::Player* lead[2] = {m->getPlayerRef(gameAiTeamLeadSlot(0)), m->getPlayerRef(gameAiTeamLeadSlot(1))};
    game::Player* c = nullptr;
    // Both sides need a lead for the comparison. If one is missing, c stays null and the last
    // toucher is returned, even when the other side has a lead.
    if (lead[0] != nullptr && lead[1] != nullptr)
        c = lead[0]->st.ballDistSq < lead[1]->st.ballDistSq ? lead[0] : lead[1];
    if (c != nullptr && c->st.slot >= 1 && c->st.slot <= 22) {
        const std::uint32_t end = gameScaleFrames(16), step = gameScaleFrames(4) > 0 ? gameScaleFrames(4) : 1;
        for (std::uint32_t i = 0; i < end && i < game::kBallPathFrames; i += step) {
            const float dx = b->pathX[i] - c->st.pos[0], dz = b->pathZ[i] - c->st.pos[2];
            // 589824 is 768 squared, so 768 units are the 3 m and one metre is 256 units.
            if (dx * dx + dz * dz < 589824.0f)
                return c;
        }
    }
    return m->getPlayerRef(holderSlot);
}

}  // namespace

void gameSyncDecideBallToken()
{
    if (!gameIsNetworkMatch())
        return;
    gameSyncStateRecord& s = gameSyncState();
    game::Manager* m = game::Manager::current();
    const game::MatchState* ms = game::gameMatch();
    // Run by the token holder during phase 0. While a countdown or a catch-up is under way the
    // ball's state is still settling between the machines, so no new handover is considered.
    if (m == nullptr || ms == nullptr || m->ball == nullptr || m->phase != 0 || s.ballToken == 0 ||
        s.tokenCountdown != 0 || s.catchUp != 0)
        return;
    const std::uint32_t eight = gameScaleFrames(8) > 0 ? gameScaleFrames(8) : 1;
    if (static_cast<std::uint32_t>(plShared().frameCounter) % eight != 0)
        return;
    const game::Ball* b = m->ball;
    // The toucher log holds slot numbers and is used directly, whereas the holder and controller
    // ids below must first go through gamePlayerNumberOfId.
    const std::uint8_t holderSlot = ms->gameToucherLog[0];
    game::Player* c = m->getPlayerRef(holderSlot);
    // The token stays while the last toucher is driven here and is within 320 units of the ball,
    // 1.25 m at 256 units per metre.
    if (c != nullptr && c->isSyncOwner() && c->st.ballDist < 320)
        return;
    const std::uint8_t holder = ms->ballHolderId, possessor = ms->ballControllerId;
    // The order decides who attracts the token: after touch kinds 4 and 6 the last toucher, then
    // the holder, then the controller, and with none of them the lead player near the ball's path.
    if (b->touchKind == 4 || b->touchKind == 6)
        c = m->getPlayerRef(holderSlot);
    else if (gameIsPlayerId(&holder))
        c = m->getPlayerRef(gamePlayerNumberOfId(&holder));
    else if (gameIsPlayerId(&possessor))
        c = m->getPlayerRef(gamePlayerNumberOfId(&possessor));
    else
        c = leadNearPath(m, b, holderSlot);
    if (c == nullptr)
        return;
    // A new player who is already within 159 units does not take the token over; at 160 or more
    // the search for his machine goes on.
    if (c->st.slot != holderSlot && c->st.ballDist <= 159)
        return;
    std::uint8_t machine = 0;
    if (m->cursors != nullptr)
        for (int i = 0; i < 8; ++i) {
            const gameCursor& k = m->cursors->cursor[i];
            if (k.held == c->st.slot && k.controller <= 7) {
                // Cursor index and machine number differ by one: a player held by cursor 2 belongs
                // to machine 3.
                machine = static_cast<std::uint8_t>(i + 1);
                break;
            }
        }
    if (machine == 0) {
        // Without a pad cursor a role 0 player draws no handover: decideSyncOwner lets him follow
        // the token, so moving the token to him would have no fixed target.
        if (c->st.role == 0 || c->isSyncOwner())
            return;
        // With peers missing, machines are shared out by slot: with 2 machines slot 7 gives 7 % 2
        // + 1 = 2. Otherwise the side decides.
        machine = gameLanPeersIncomplete() ? c->syncOwnerMachine() : gameLanPeerMachine(c->st.side);
    }
    if (machine != s.ownMachine)
        gameSyncGiveBallToken(machine);
}

void gameSyncPostCursorMsg(std::int32_t type, std::int32_t cursor)
{
    if (!gameIsNetworkMatch())
        return;
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->cursors == nullptr)
        return;
    gameSyncStateRecord& s = gameSyncState();
    gameSyncMessage& msg = s.cursor;
    const int own = s.ownMachine - 1;
    // The held bytes go in first and the header after the switch, so a refused request leaves the
    // waiting message as it was. The message is not cleared between posts: held bytes of earlier
    // cursors remain, while byte 3 names the cursor of the latest post.
    switch (type) {
    case 1:
    case 3:
        if (cursor < 0 || cursor > 7)
            return;
        msg.put8(8 + cursor, m->cursors->cursor[cursor].held);
        msg.put8(3, static_cast<std::uint32_t>(cursor));
        break;
    case 2:
        if (own < 0 || own > 7)
            return;
        // Type 2 ignores the cursor argument and reports this machine's own cursor.
        msg.put8(8 + own, m->cursors->cursor[own].held);
        msg.put8(3, static_cast<std::uint32_t>(own));
        break;
    case 5:
        if (!gameIsSessionHost())
            return;
        [[fallthrough]];
    case 4:
        for (int i = 0; i < 8; ++i)
            msg.put8(8 + i, m->cursors->cursor[i].held);
        // Indexes run from 0 to 7, so 8 in this byte marks a message that covers all the cursors.
        msg.put8(3, 8);
        break;
    default: return;
    }
    // The type takes just two bytes here, because bytes 2 and 3 hold the machine and the cursor
    // index. The team messages use four for theirs.
    msg.put16(0, static_cast<std::uint32_t>(type));
    msg.put8(2, s.ownMachine);
    msg.put32(4, gameSyncClock());
}

namespace {

bool teamPhaseOpen()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && (m->phase == 0 || m->phase == 7);
}

void writeTeamHeader(gameSyncMessage& msg, std::int32_t type, std::int32_t side)
{
    // The header covers bytes 0 to 12; the settings sit behind it, t2 in byte 13 and the side's
    // own value in byte 14 or 15, so the two can be written in either order.
    msg.put32(0, static_cast<std::uint32_t>(type));
    msg.put32(4, gameSyncClock());
    msg.put32(8, static_cast<std::uint32_t>(side));
    msg.put8(12, gameSyncState().ownMachine);
}

bool forwardTeam(const std::uint32_t (&flags)[2], std::int32_t type)
{
    const bool any = flags[0] != 0 || flags[1] != 0;
    // A client only reports whether something came in; passing it on to the others is the host's
    // part. The flags are read and not reset here.
    if (gameIsNetworkMatch() && !gameIsSessionHost())
        return any;
    if (!any)
        return false;
    // One message names one side. With both flags set, side 0 is taken and side 1 is left for a
    // later call.
    const int side = flags[0] != 0 ? 0 : 1;
    if (gameIsNetworkMatch() && teamPhaseOpen()) {
        gameSyncMessage& msg = gameSyncState().team;
        const gameAiTeamSettingsRecord& t = gameAiTeamSettings();
        if (type == 2) {
            msg.put8(14 + side, t.t3[side]);
            msg.put8(13, t.t2[side]);
        } else {
            msg.put8(14 + side, t.t1[side]);
        }
        writeTeamHeader(msg, type, side);
    }
    // True means that a setting was received, even when the phase kept the message from being
    // written or the match is local.
    return true;
}

}  // namespace

void gameSyncPostTeamMsg(std::int32_t type, std::int32_t side)
{
    if (!gameIsNetworkMatch() || !teamPhaseOpen() || side < 0 || side > 1)
        return;
    gameSyncMessage& msg = gameSyncState().team;
    const gameAiTeamSettingsRecord& t = gameAiTeamSettings();
    const bool host = gameIsSessionHost();
    // Callers ask with the neutral types 1 and 4, and the role picks the one sent: 1 becomes 2 on
    // the host and 3 on a client, 4 becomes 5 or 6.
    if (type == 1)
        type = host ? 2 : 3;
    if (type == 4) {
        if (host) {
            type = 5;
        } else {
            // The client's single value is written here because the block below fills in settings
            // for types 2, 3 and 5 but not for 6.
            msg.put8(14 + side, t.t1[side]);
            type = 6;
        }
    }
    if (type == 2 || type == 3) {
        msg.put8(14 + side, t.t3[side]);
        msg.put8(13, t.t2[side]);
    } else if (type == 5) {
        msg.put8(14 + side, t.t1[side]);
    }
    writeTeamHeader(msg, type, side);
}

// The types passed on, 2 for the pair and 5 for the single value, are the ones the host uses for
// its own changes in gameSyncPostTeamMsg, so both kinds of change leave the host in the same form.
bool gameSyncPostTeamPairIfChanged() { return forwardTeam(gameSyncState().pairReceived, 2); }
bool gameSyncPostTeamSingleIfChanged() { return forwardTeam(gameSyncState().singleReceived, 5); }

// The cursor code's network hooks.
bool gameNetMayChangeCursor(std::int32_t cursor) { return gameSyncMayDriveCursor(cursor); }
void gameNetPostCursorSync(std::int32_t type, std::int32_t cursor) { gameSyncPostCursorMsg(type, cursor); }
// The same test guards event 46 in postCode, so the cursor code and the posting agree on which
// machine has the taker.
bool gameNetIsLocalTaker() { return gameSyncIsTakerMachine(); }
bool gameNetMayApplyCursor(std::int32_t cursor) { return gameSyncMayDriveCursor(cursor); }
