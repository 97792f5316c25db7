// The match sound status: its record, its message handling and its children.
#include "prg/gameSound/match/sndGameStats.h"

#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameNotify.h"
#include "prg/gameSound/match/sndMatchIo.h"
#include "prg/gameSound/match/seManager.h"
#include "prg/gameSound/match/supporterManager.h"

namespace {

// Turns the match's messages into one record that sound code can query at any moment. create()
// makes the single status, start() resets it, joins the listener registry and makes the children
// for the mode. From then on handleMessage() updates the flag word and fields, gives notifications
// to notify() and hands unforced messages on to the children. notify() takes the common fields
// from sndNotifyDecode() and reads positions, touches and raw records with a reader of its own.
// gCurrent points to the live status and is null before create() and after the status has agreed
// to end.
sndGameStats* gCurrent = nullptr;

// Packs a player into one byte, the index in bits 3 to 7 and the side in bit 0: side 1, index 10
// gives 81, and 81 >> 3 is 10 again. Bits 1 and 2 stay clear, so a packed player can't equal 0xFF,
// which is kept for no player.
std::uint8_t actorOf(std::uint32_t side, std::uint8_t index)
{
    if (index == 0xFF)
        return 0xFF;
    return static_cast<std::uint8_t>(((index & 0x1F) << 3) | (side & 1));
}

}  // namespace

// Reduces a notification to kind, actor, value and extra. The payload has no field names, so the
// reads must follow its layout exactly; a field that isn't wanted is still read to move the reader
// on to the next one.
sndNotifyView sndNotifyDecode(const gameEventNotify& n)
{
    sndNotifyView v;
    v.kind = n.kind;
    gameNotifyReader r{n};
    switch (n.kind) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 12: {
        r.u8();  // clock
        const std::uint32_t side = r.u32();
        const std::uint8_t index = r.u8();
        v.actor = actorOf(side, index);
        v.extra = side;
        if (n.kind == 2) {
            r.u8();  // B
            // Four bytes become bits 0 to 3, set for any non-zero byte: 0, 1, 0, 1 gives 10.
            // notify() chooses the foul's sub-kind and restart type from these bits.
            std::uint32_t bits = 0;
            for (int i = 0; i < 4; ++i)
                bits |= (r.u8() != 0 ? 1u : 0u) << i;
            v.value = bits;
        } else if (n.kind == 4) {
            // Four floats lie between the player index and the restart type; notify() reads the
            // first three as the position.
            for (int i = 0; i < 4; ++i)
                r.f32();
            v.value = r.u32();
        } else if (n.kind == 12) {
            v.value = r.touch().type;
        }
        break;
    }
    case 8: case 9: case 10:
        r.u8();
        for (int i = 0; i < 4; ++i)
            r.f32();
        v.value = r.u8();
        break;
    case 14:
        v.value = r.u8();
        v.extra = r.u8();
        break;
    // The single byte serves as both value and actor. It is taken as it comes, without the packing
    // of actorOf().
    case 17: case 18: case 19: case 32:
        v.value = r.u8();
        v.actor = static_cast<std::uint8_t>(v.value);
        break;
    case 20: case 27: case 30:
        v.value = r.u8();
        break;
    case 25: case 26:
        v.extra = r.u32();
        v.value = r.u8();
        v.actor = r.u8();
        break;
    case 29:
        v.extra = r.u32();
        v.value = r.u32();
        break;
    case 31: {
        const std::uint32_t side = r.u32();
        const std::uint8_t kicker = r.u8();
        v.actor = actorOf(side, kicker);
        v.extra = side;
        v.value = r.u8();
        break;
    }
    case 33: {
        const std::uint8_t side = r.u8();
        const std::uint8_t slot = r.u8();
        v.actor = actorOf(side, slot);
        v.extra = side;
        break;
    }
    case 34:
        v.value = r.u8();
        break;
    case 35: case 36: case 37: case 38:
        v.value = r.u32();
        break;
    default:
        break;
    }
    return v;
}

// Refuses a second status while one is current. The new one holds only its default values until
// start() is called.
sndGameStats* sndGameStats::create(sysActor* owner)
{
    if (owner == nullptr || gCurrent != nullptr)
        return nullptr;
    auto* s = new sndGameStats();
    gCurrent = s;
    sysActor::attachTo(owner, s);
    return s;
}

sndGameStats* sndGameStats::current() { return gCurrent; }

sndGameStats::~sndGameStats()
{
    if (gameListenerRegistry* r = gameListenerRegistry::instance())
        gameListenerRemove(r, this);
    // canEnd() may already have released the pointer and a new status may have been created since,
    // so it is cleared only if it still points here.
    if (gCurrent == this)
        gCurrent = nullptr;
}

// Leaves the mode, timer, children and ball snapshot alone; start() sets the first three itself
// after the reset.
void sndGameStats::reset()
{
    flags = 0;
    restart = sndRestartRecord{};
    foul = sndFoulRecord{};
    lastActor = bookedActor = 0xFF;
    cardValue = cardCount = 0;
    setPieceKind = 0;
    // The count is a byte raised before use, so the first kind 29 wraps it from 255 to 0 and the
    // first set piece has number 0.
    setPieceCount = 255;
    situation = pauseByte = restartSubPhase = subPhaseByte = markedPlayer = 0;
    playerByte = 0xFF;
    teamByte = 0;
    goalSide = periodEnd = 0;
    stepSituation = stepValue = stepProgramme = 0;
    step = 0;
    ceremonyVariant = 0;
    cutSceneBytes[0] = cutSceneBytes[1] = 0;
    cutSceneCounter = 0;
    compareCount[0] = compareCount[1] = 0;
    compareLimit[0] = compareLimit[1] = 0;
    for (sndTouchRecord& t : history)
        t = sndTouchRecord{};
    teamSnapshotFilled = false;
    std::memset(playerState, 0, sizeof playerState);
    std::memset(playerRecord, 0, sizeof playerRecord);
    frames = 0;
}

void sndGameStats::start(std::int32_t m)
{
    reset();
    mode = m;
    // Modes 1, 2, 3 and 9 take the competition's timer (59 without one).
    timer = 59;
    if (m == 1 || m == 2 || m == 3 || m == 9) {
        const std::int32_t t = sndMatchIn().competitionTimer();
        // The range test keeps the narrowing to a byte from changing the value: 300 would
        // otherwise become 44, and -1 would become 255.
        timer = t >= 0 && t <= 255 ? static_cast<std::uint8_t>(t) : 59;
    }
    if (gameListenerRegistry* r = gameListenerRegistry::instance())
        gameListenerAdd(r, this);
    makeChildren();
}

// Mode 7 gets only the music stop task, modes 5 and 8 get no children, and the other modes get
// both managers. The mode must be stored before this runs.
void sndGameStats::makeChildren()
{
    if (mode == 7) {
        auto* t = new sndMusicStopTask();
        sysActor::attachTo(this, t);
        childSlots[0] = t;
        return;
    }
    if (mode == 5 || mode == 8)
        return;
    childSlots[0] = seManagerCreate(this, mode);
    childSlots[1] = supporterManagerCreate(this, mode);
}

void sndGameStats::update() { ++frames; }

// Sends the stop request again on each call, also while a child still refuses. The first child
// that refuses ends the check, so the ones after it aren't asked in that call.
bool sndGameStats::canEnd()
{
    sndMatchOut().request(0x82000002);
    for (sysActor* c : children)
        if (c != nullptr && !c->canEnd())
            return false;
    // Released here and not only in the destructor, so that create() can make the next status
    // before this one is deleted.
    if (gCurrent == this)
        gCurrent = nullptr;
    return true;
}

// True only between preparation and the kick: the ball must be out of play, a restart recorded and
// both prepared flags set. kPrepared2 is first set here by a ball-in-play message, so the test
// fails before the ball has been in play once.
bool sndGameStats::restartPrepared(std::uint8_t t) const
{
    return (flags & sndStat::kPrepared) != 0 && (flags & sndStat::kPrepared2) != 0 && restart.state != 0 &&
           (flags & sndStat::kInPlay) == 0 && restart.type == t;
}

bool sndGameStats::restartPreparedWith(std::uint8_t t, std::uint32_t flag) const
{
    return restartPrepared(t) && (flags & flag) != 0;
}

// Called when the ball goes in or out of play, so the copy shows the ball at that change and not
// in the current frame. Without a manager or ball the earlier values stay.
void sndGameStats::refreshBall()
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return;
    ballPos[0] = m->ball->pos[0];
    ballPos[1] = m->ball->pos[1];
    ballPos[2] = m->ball->pos[2];
    ballVel[0] = m->ball->velocityX;
    ballVel[1] = m->ball->velocityZW[0];
    ballVel[2] = m->ball->velocityZW[1];
    ballState = m->ball->state;
}

void sndGameStats::fillTeams()
{
    // Set before the manager is looked up, so the copy is tried once for each reset even when
    // there is no match to copy from. Empty player slots keep the zero that reset() wrote.
    teamSnapshotFilled = true;
    const game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        const game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        for (int i = 0; i < 32; ++i)
            if (const game::TeamPlayer* p = t->players[i])
                playerState[side][i] = p->st.action;
    }
}

// Updates the record first and then forwards the message, so children that look at the status see
// the new state. Codes without a case are forwarded too. The casts rely on the code alone to tell
// the message's type.
bool sndGameStats::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    using namespace sndStat;
    switch (message->code) {
    case kSndMsgStarted:
        flags = sndMatchIn().matchExists() ? (flags | kRunning) : (flags & ~kRunning);
        if (gameListenerRegistry* r = gameListenerRegistry::instance())
            gameListenerAdd(r, this);
        if (!teamSnapshotFilled)
            fillTeams();
        break;
    case kSndMsgBallInPlay:
        if ((flags & kPrepared2) == 0)
            flags |= kPrepared2;
        flags |= kInPlay;
        // The restart has been taken: clearing kPrepared and the state makes restartPrepared()
        // fail until another restart is recorded and prepared. The marks of the foul, goal and
        // period end that led to it go as well.
        flags &= ~kPrepared;
        restart.state = 0;
        flags &= ~(kFoulRestart | kAdvantageRestart | kKind6 | kGoalSide);
        periodEnd = 0;
        refreshBall();
        break;
    case kSndMsgBallOut:
        flags &= ~kInPlay;
        refreshBall();
        break;
    case kSndMsgNotify:
        notify(*static_cast<const gameEventNotify*>(message));
        break;
    case kSndMsgPause:
        pauseByte = 2;
        break;
    case kSndMsgReplayA:
    case kSndMsgReplayB:
        flags |= kReplay;
        break;
    case kSndMsgReplayEnd:
        flags &= ~kReplay;
        situation = 0;
        break;
    case kSndMsgHalfTime:
        flags |= kHalfTime;
        flags &= ~(kStart800 | kStart1000);
        break;
    case kSndMsgHalfTimeEnd:
        flags &= ~(kHalfTime | kStart800 | kStart1000);
        break;
    case kSndMsgUnmark:
        markedPlayer = 0;
        break;
    case kSndMsgEnd:
        // Returns at once, so this message isn't forwarded to the children below.
        kill();
        return false;
    case kSndMsgCutSceneStep: {
        const auto* s = static_cast<const demoStepMessage*>(message);
        stepSituation = s->situation;
        stepValue = s->value;
        stepProgramme = s->programme;
        step = static_cast<std::uint8_t>(s->step);
        if ((flags & kEntrance) != 0) {
            // Counts steps during the entrance only. The first step inside the range starts the
            // count at 1, further steps inside leave it, and each later step outside adds one: in,
            // in, out, out gives 1, 1, 2, 3.
            if (s->situation >= 0x600403B && s->situation <= 0x6004046) {
                if (cutSceneCounter == 0)
                    cutSceneCounter = 1;
            } else if (cutSceneCounter != 0) {
                ++cutSceneCounter;
            }
        }
        break;
    }
    case kSndMsgCeremony: {
        const auto* c = static_cast<const demoCeremonySwitch*>(message);
        std::uint32_t bit = 0;
        if (c->ceremony == 0 || c->ceremony == 6)
            bit = kEntrance;
        else if (c->ceremony == 1)
            bit = kEndCeremony;
        // Other ceremonies change nothing in the record, but this break leaves only the switch, so
        // the message still reaches the children.
        if (bit == 0)
            break;
        if (c->flag != 0) {
            flags |= bit;
            // Stored only when switching on, so the variant stays readable after the ceremony's
            // bit is cleared.
            ceremonyVariant = c->variant;
        } else {
            flags &= ~bit;
        }
        break;
    }
    case kSndMsgCutSceneBytes: {
        const auto* b = static_cast<const demoSoundBytes*>(message);
        cutSceneBytes[0] = b->bytes[0];
        cutSceneBytes[1] = b->bytes[1];
        cutSceneCounter = 0;
        break;
    }
    default:
        break;
    }
    // The managers below read the same messages after the record has taken
    // them.
    // (Forced messages reach them through the node's own delivery.)
    if (message->force == 0)
        sysActorSendToChildren(message, this);
    return true;
}

// Applies one notification to the record. The second reader starts at the beginning of the payload
// again, so each case that uses it must first step over the fields the decoder has already taken.
void sndGameStats::notify(const gameEventNotify& n)
{
    using namespace sndStat;
    const sndNotifyView v = sndNotifyDecode(n);
    gameNotifyReader r{n};
    // Starts a new announced restart from the decoded side and actor. It replaces the whole
    // record, so a position must be written after this call. Side 1 with player 9 gives packed
    // 0x109.
    auto restartFrom = [&](std::uint8_t type) {
        restart = sndRestartRecord{};
        restart.type = type;
        restart.state = 1;
        restart.side = static_cast<std::uint8_t>(v.extra & 1);
        restart.player = v.actor == 0xFF ? 0xFF : static_cast<std::uint8_t>(v.actor >> 3);
        restart.packed = (static_cast<std::uint32_t>(restart.side) << 8) | restart.player;
    };
    switch (v.kind) {
    case 0:
        lastActor = v.actor;
        break;
    case 1: {
        flags |= kAdvantageRestart;
        restartFrom(4);
        r.u8();
        r.u32();
        r.u8();
        r.u8();
        restart.pos[0] = r.f32();
        restart.pos[1] = r.f32();
        restart.pos[2] = r.f32();
        break;
    }
    case 2: {
        flags |= kFoulRestart;
        // Stop flags: bits 0, 1 the first player's group 0 and 1 flags, bit 2
        // his group 1-or-2 flag, bit 3 event flag 19 (a penalty).
        foul = sndFoulRecord{};
        foul.actor = v.actor;
        foul.side = static_cast<std::uint8_t>(v.extra & 1);
        // Either of the first two bits wins over the third: value 6 gives 4, value 4 gives 3 and
        // value 8 gives 1. Bit 3 has no part here and only chooses restart type 5 below.
        foul.subKind = (v.value & 3) != 0 ? 4 : (v.value & 4) != 0 ? 3 : 1;
        r.u8();
        r.u32();
        // Steps over the player index, the byte after it, the four flag bytes and two more, to
        // reach the position.
        for (int i = 0; i < 8; ++i)
            r.u8();
        r.u32();
        foul.pos[0] = r.f32();
        foul.pos[1] = r.f32();
        foul.pos[2] = r.f32();
        restartFrom((v.value & 8) != 0 ? 5 : 4);
        // Must follow restartFrom(), which has just cleared the restart's position.
        std::memcpy(restart.pos, foul.pos, sizeof restart.pos);
        break;
    }
    case 4: {
        restartFrom(static_cast<std::uint8_t>(v.value));
        r.u8();
        r.u32();
        r.u8();
        restart.pos[0] = r.f32();
        restart.pos[1] = r.f32();
        restart.pos[2] = r.f32();
        break;
    }
    case 5:
        flags |= kKind5 | kKind6;
        // Only the type changes; the state is left for the kind 25 overlay to raise to prepared.
        restart.type = 0;
        // The goal counts for the side opposite to the one in the payload, so side 0 gives 1. Kind
        // 6 below takes the side as it is. Both set kKind6, and kKind5 tells which of the two came
        // last.
        goalSide = static_cast<std::uint8_t>((v.extra & 1) ^ 1);
        break;
    case 6:
        flags &= ~kKind5;
        flags |= kKind6;
        restart.type = 0;
        goalSide = static_cast<std::uint8_t>(v.extra & 1);
        break;
    case 8:
        // Holds until the next ball-in-play message sets it back to 0.
        periodEnd = v.value != 0 ? 2 : 1;
        flags &= ~kMarked;
        markedPlayer = 0;
        bookedActor = v.actor;
        cardValue = v.value;
        ++cardCount;
        break;
    case 9:
        flags |= kKind9;
        periodEnd = 2;
        break;
    case 10:
        flags |= kKind10;
        restart = sndRestartRecord{};
        break;
    case 12: {
        // Moves from the oldest end so that no entry is overwritten before it is copied. The
        // eighth touch drops out and entry 0 becomes free for the new one.
        for (int i = kHistory - 1; i > 0; --i)
            history[i] = history[i - 1];
        r.u8();
        r.u32();
        r.u8();
        const gameBallTouchEntry e = r.touch();
        sndTouchRecord& t = history[0];
        t = sndTouchRecord{};
        t.type = static_cast<std::uint8_t>(e.type);
        t.touchKind = e.touchKind;
        t.actor = v.actor;
        t.side = static_cast<std::uint8_t>(v.extra & 1);
        t.flagBits = e.flagBits;
        t.flag = e.flag;
        t.kickKind = e.kickKind;
        // Stamped with this status's own frame count, which age() subtracts from the current
        // count.
        t.stamp = frames;
        t.x = e.x;
        t.z = e.z;
        break;
    }
    case 13:
        flags ^= kToggle;
        pauseByte = 2;
        break;
    case 14:
        // Moves on only a restart that was recorded; with state 0 there is nothing to mark as
        // taken.
        if (restart.state != 0)
            restart.state = 3;
        break;
    case 17:
        playerByte = v.actor;
        break;
    case 18:
        flags |= kMarked;
        markedPlayer = v.actor;
        break;
    case 19:
        subPhaseByte = 1;
        break;
    case 20: {
        // Payload: value, a second byte, then per side {count byte, limit
        // 16-bit}.
        r.u8();
        const std::uint8_t second = r.u8();
        for (int s = 0; s < 2; ++s) {
            compareCount[s] = r.u8();
            compareLimit[s] = r.u16();
        }
        flags &= ~(kCompare | kCompareBit0 | kCompareSide0 | kCompareSide1);
        if ((v.value & 1) != 0)
            flags |= kCompareBit0;
        // The sides are compared only when bit 0 of the value and the second byte are both set.
        // The count must exceed its limit: 3 against 2 sets the side's flag, 2 against 2 doesn't.
        if ((v.value & 1) != 0 && second != 0) {
            flags |= kCompare;
            if (compareCount[0] > compareLimit[0])
                flags |= kCompareSide0;
            if (compareCount[1] > compareLimit[1])
                flags |= kCompareSide1;
        }
        break;
    }
    case 25: {
        // The overlay bits work the other way round: a zero value sets an overlay's bit and a
        // non-zero value clears it.
        const bool on = v.value != 0;
        switch (v.extra) {
        case 1:
            situation = on ? 2 : 1;
            break;
        case 2:
            if (on)
                flags &= ~kOverlay2;
            else
                flags |= kOverlay2 | kGoalSide;
            break;
        case 3:
            flags = on ? (flags & ~kOverlay3) : (flags | kOverlay3);
            break;
        case 11:
            flags = on ? (flags & ~kOverlay11) : (flags | kOverlay11);
            break;
        case 14:
            flags = on ? (flags & ~kOverlay14) : (flags | kOverlay14);
            break;
        case 15:
            flags = on ? (flags & ~kOverlay15) : (flags | kOverlay15);
            break;
        case 16:
            if (on) {
                pauseByte = 1;
                flags &= ~(kStart800 | kStart1000 | kOverlay16);
            } else {
                flags |= kOverlay16;
            }
            break;
        case 5:
        case 6:
        case 19:
            // Switching on marks a recorded restart as taken. Switching off raises state 0 or 1 to
            // prepared and leaves 2 and 3, so the state doesn't go backwards here.
            if (on) {
                if (restart.state != 0)
                    restart.state = 3;
            } else {
                if (restart.state < 2)
                    restart.state = 2;
                // The restart is prepared: the flag the crowd's restart
                // tests read goes with it (without it only a shoot-out's
                // kind 30 would ever set it).
                flags |= kPrepared;
            }
            break;
        default:
            break;
        }
        // Runs for every overlay number, also those without a case above, so the bit follows the
        // latest kind 25 whichever overlay it named.
        if (on)
            flags &= ~kOverlayOff;
        else
            flags |= kOverlayOff;
        break;
    }
    case 27:
        restartSubPhase = static_cast<std::uint8_t>(v.value);
        break;
    case 29:
        setPieceKind = static_cast<std::uint8_t>(v.extra & 3);
        ++setPieceCount;
        break;
    case 30:
        if (v.value == 0) {
            restart = sndRestartRecord{};
        } else {
            // 0x2100 is kPrepared and kKind30 together.
            flags |= 0x2100;
            pauseByte = 2;
        }
        break;
    case 31:
        bookedActor = v.actor;
        cardValue = v.value;
        ++cardCount;
        break;
    case 32:
        teamByte = static_cast<std::uint8_t>(v.value);
        break;
    case 33: {
        r.u8();
        r.u8();
        if (v.actor != 0xFF) {
            // The decoder masked the index to 5 bits and the side is masked here, so both stay
            // inside the 2 by 32 table. The two bytes read first are the side and slot, and the 56
            // after them are stored unchanged.
            std::uint8_t* dst = playerRecord[v.extra & 1][v.actor >> 3];
            for (int i = 0; i < 56; ++i)
                dst[i] = r.u8();
        }
        break;
    }
    case 36:
        if (v.value == 2) {
            pauseByte = 1;
            sndMatchOut().stopRequest(0x9A08901A);
        }
        break;
    case 37:
        if (v.value == 0)
            flags |= kKind37;
        break;
    default:
        break;
    }
}

// Asks for the fade on the first update only; done keeps later frames from asking again while the
// task stays attached.
void sndMusicStopTask::update()
{
    if (done)
        return;
    done = true;
    sndMatchOut().bgmFadeOut(1000);
}
