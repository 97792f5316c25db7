// The match effects manager and its situation music.
#include "prg/gameSound/match/seManager.h"

#include "prg/game/gameEvent.h"
#include "prg/game/records/gameNotify.h"
#include "prg/gameSound/match/seCeremony.h"
#include "prg/gameSound/match/sndGameStats.h"
#include "prg/gameSound/match/sndMatchIo.h"
#include "prg/gameSound/match/sndMatchMessages.h"
#include "prg/gameSound/match/sndMatchScripts.h"
#include "prg/gameSound/match/supporterManager.h"

namespace {

// Turns match state and messages into effect cues and stream music. update polls the statistics
// and match queries for lasting conditions such as rain, slides and contacts, while handleMessage
// reacts to single events such as goals, whistles and ball touches. Guard counters, latches and
// the remembered last event keep one incident from sounding again and again. Half-time music is
// requested by message and retried from update until the streams are free. Situation music and the
// two ceremony children share stream slot 6, and the children receive their messages through this
// manager.
seManager* gManager = nullptr;

// Effect cues by name, resolved once.
struct Cues {
    // Whistles sit under their own number, 1 to 9; entry 0 stays zero.
    std::uint32_t ame, pass1, pass2, post1, post2, kanban1, kanban2, koe1, koe2, whistle[10];
    std::uint32_t balltouch, strongshoot, drible, drible2, head, headShoot, sliding, tackle1, tackle2, voice,
        voiceF, seri, throwIn, punch, trap, footTrap, baktik, bound, goalnet;
};
const Cues& cues()
{
    // The names are looked up on the first call and the ids kept for the rest of the run.
    static const Cues c = [] {
        Cues k{};
        k.ame = sndMatchCueId("SE_AME_01");
        k.pass1 = sndMatchCueId("SE_PASS_01");
        k.pass2 = sndMatchCueId("SE_PASS_02");
        k.post1 = sndMatchCueId("SE_POST_01");
        k.post2 = sndMatchCueId("SE_POST_02");
        k.kanban1 = sndMatchCueId("SE_KANBAN_01");
        k.kanban2 = sndMatchCueId("SE_KANBAN_02");
        k.koe1 = sndMatchCueId("SE_KOE_01");
        k.koe2 = sndMatchCueId("SE_KOE_02");
        for (int i = 1; i <= 9; ++i) {
            char name[16] = "SE_WHISTLE_0x";
            // Position 12 is the x, so i = 3 gives SE_WHISTLE_03.
            name[12] = static_cast<char>('0' + i);
            k.whistle[i] = sndMatchCueId(name);
        }
        k.balltouch = sndMatchCueId("SE_P_BALLTOUCH");
        k.strongshoot = sndMatchCueId("SE_P_STRONGSHOOT");
        k.drible = sndMatchCueId("SE_P_DRIBLE");
        k.drible2 = sndMatchCueId("SE_P_DRIBLE02");
        k.head = sndMatchCueId("SE_P_HEAD");
        k.headShoot = sndMatchCueId("SE_P_HEAD_SHOOT");
        k.sliding = sndMatchCueId("SE_P_SLIDING");
        k.tackle1 = sndMatchCueId("SE_P_TACKLE01");
        k.tackle2 = sndMatchCueId("SE_P_TACKLE02");
        k.voice = sndMatchCueId("SE_P_VOICE");
        k.voiceF = sndMatchCueId("SE_P_VOICE_F");
        k.seri = sndMatchCueId("SE_P_SERI");
        k.throwIn = sndMatchCueId("SE_P_THROW");
        k.punch = sndMatchCueId("SE_P_PUNCH");
        k.trap = sndMatchCueId("SE_P_TRAP");
        k.footTrap = sndMatchCueId("SE_P_FOOTTRAP");
        k.baktik = sndMatchCueId("SE_BAKTIK");
        k.bound = sndMatchCueId("SE_BOUND");
        k.goalnet = sndMatchCueId("SE_GOALNET");
        return k;
    }();
    return c;
}

void play(std::uint32_t id) { sndMatchOut().request(id); }
std::uint32_t rnd(std::uint32_t n) { return n == 0 ? 0 : sndMatchRandom() % n; }
// Multiplying before dividing keeps fractions of a second: 500 ms at 60 frames per second gives
// 30, where dividing first would give 0.
std::uint32_t secs(std::uint32_t ms) { return ms * static_cast<std::uint32_t>(sndMatchFps()) / 1000u; }

// First and second pieces of the situation music by class (class 3: none).
const std::uint32_t kFirst[3] = {0x1000024, 0x1000030, 0x100003C};
// Keys of a class are consecutive: class 0 draws its first piece from 0x1000024 to 0x1000026 and
// its second from 0x1000027 to 0x100002C.
const std::uint32_t kSecond[3] = {0x1000027, 0x1000033, 0x100003F};

sndChantLoader* chants()
{
    supporterManager* m = supporterManagerCurrent();
    return m != nullptr ? m->chants.get() : nullptr;
}

}  // namespace

std::uint8_t seSituationMusic::classOf(std::int32_t a)
{
    if (a <= 0)
        return 0;
    // The classes do not follow the order of the attribute: 4 shares class 1 with 1 and 2, while 3
    // has class 2 to itself. Values from 5 up get the silent class 3.
    if (a == 1 || a == 2 || a == 4)
        return 1;
    if (a == 3)
        return 2;
    return 3;
}

void seSituationMusic::set(std::uint8_t s, std::uint32_t waitFrames)
{
    state = s;
    wait = waitFrames;
}

void seSituationMusic::step()
{
    if (state == 3)
        return;
    // A wait of n lets n calls pass and acts on the next one; a wait of 0 acts at once.
    if (wait > 0) {
        --wait;
        return;
    }
    const sndMatchOutput& out = sndMatchOut();
    if (state == 2) {
        out.streamFadeOut(6, 100);
    } else if (musicClass < 3 && !out.streamSlotBusy(6)) {
        const std::uint32_t key = state == 0 ? kFirst[musicClass] + rnd(3) : kSecond[musicClass] + rnd(6);
        out.streamStartKey(0, 6, key, 0);
    }
    // The request is spent even if slot 6 was busy or the class has no pieces: a piece that could
    // not start is dropped, not retried.
    state = 3;
}

seManager::seManager(std::int32_t m) : mode(m)
{
    gManager = this;
    sndMatchOut().request(0x22000101);
    for (int i = 0; i < 2; ++i) {
        // Index 0 becomes the entrance manager and index 1 the ending one.
        auto* c = new seCeremonyManager(i == 1);
        sysActor::attachTo(this, c);
        ceremony[i] = c;
    }
    // Mode 4 leaves hasMusic false, so the situation music is neither set nor stepped.
    if (mode != 4) {
        hasMusic = true;
        const std::uint32_t venue = sndMatchIn().venueSettings();
        music.musicClass = seSituationMusic::classOf(sndMatchIn().stadiumMusicByte(venue & 0xFF));
    }
}

seManager::~seManager()
{
    if (gManager == this)
        gManager = nullptr;
}

seManager* seManagerCurrent() { return gManager; }

sysActor* seManagerCreate(sysActor* owner, std::int32_t mode)
{
    auto* m = new seManager(mode);
    if (owner != nullptr)
        sysActor::attachTo(owner, m);
    return m;
}

bool seManager::ready() const
{
    // The static cast relies on the constructor having stored seCeremonyManager objects in this
    // array.
    for (sysActor* c : ceremony)
        if (c != nullptr && !static_cast<seCeremonyManager*>(c)->ready())
            return false;
    return true;
}

bool seManager::canEnd()
{
    if (gManager == this)
        gManager = nullptr;
    return true;
}

void seManager::update()
{
    // The frame count and the guards run before the early returns below, so they keep time even
    // while there are no statistics or the match is not running.
    ++frames;
    if (tackleGuard > 0)
        --tackleGuard;
    if (voiceGuard > 0)
        --voiceGuard;
    if (slideGuard > 0)
        --slideGuard;
    const sndGameStats* s = sndGameStats::current();
    if (s == nullptr)
        return;
    const bool running = s->has(sndStat::kRunning);
    if (!running && !s->has(sndStat::kEntrance) && !s->has(sndStat::kEndCeremony))
        return;
    const Cues& k = cues();
    // Rain.
    const std::int32_t weather = sndMatchIn().weatherValue();
    // Rain sounds from weather 60 upwards and is silenced for half time. The latch gives one start
    // and one stop request per spell, however many updates it lasts.
    if (!s->has(sndStat::kHalfTime) && weather >= 60) {
        if (!rain) {
            rain = true;
            play(k.ame);
        }
    } else if (rain) {
        rain = false;
        sndMatchOut().stopRequest(k.ame);
    }
    if (!running)
        return;
    if (hasMusic)
        music.step();
    // The first attempt may have met a busy stream, so half time tries again at each update until
    // the music starts and clears the installed flag.
    if (s->has(sndStat::kHalfTime)) {
        if (halfTimeInstalled)
            halfTimeCallback();
    } else if (s->pauseByte == 1) {
        // The latch sends hold once when the pause begins and once when it ends, and it is set
        // even when there is no chant loader to tell.
        if (!chantsHeld) {
            chantsHeld = true;
            if (sndChantLoader* c = chants())
                c->hold(true);
        }
    } else if (chantsHeld) {
        chantsHeld = false;
        if (sndChantLoader* c = chants())
            c->hold(false);
    }
    // Player sounds.
    const bool slideStart = sndMatchQuery(sndQuery::SlideStarted, 0) != 0 ||
                            sndMatchQuery(sndQuery::SlideStarted, 1) != 0;
    // A new slide by either side sounds only while none is under way, and the latch reopens when
    // neither side reports one. Two overlapping slides therefore make one sound.
    if (!sliding && slideStart) {
        sliding = true;
        play(k.sliding);
    } else if (sliding && sndMatchQuery(sndQuery::SlideOn, 0) == 0 && sndMatchQuery(sndQuery::SlideOn, 1) == 0) {
        sliding = false;
    }
    if (tackleGuard == 0 && sndMatchQuery(sndQuery::Tackle) != 0) {
        play(k.tackle1);
        tackleGuard = secs(1000);
    }
    // Both kinds of contact share this guard, so a contact of kind 2 stays silent for a second
    // after one of kind 1.
    if (voiceGuard == 0) {
        const std::int32_t contact = sndMatchQuery(sndQuery::Contact);
        if (contact == 1) {
            play(k.tackle2);
            play(k.voice);
            voiceGuard = secs(1000);
        } else if (contact == 2) {
            play(k.voiceF);
            voiceGuard = secs(1000);
        }
    }
    if (slideGuard == 0 && sndMatchQuery(sndQuery::Challenge) > 1) {
        play(k.seri);
        slideGuard = secs(500);
    }
    // No guard covers the bounce or the net: each sounds in every running update whose query
    // reports it.
    if (sndMatchQuery(sndQuery::BallBounce) == 2)
        play(k.bound);
    if (sndMatchQuery(sndQuery::GoalNet) != 0)
        play(k.goalnet);
}

bool seManager::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    const Cues& k = cues();
    switch (message->code) {
    case kSndMsgNotify: {
        const auto& n = *static_cast<const gameEventNotify*>(message);
        const sndNotifyView v = sndNotifyDecode(n);
        switch (v.kind) {
        case 5:
        case 6:
            play(k.whistle[1]);
            // The count rises before the test, so the third such event (3 > 2) is the first to ask
            // for the second piece, four seconds later. A request still waiting is left alone
            // because the state must be idle.
            ++music.count;
            if (hasMusic && music.state == 3 && music.count > 2)
                music.set(1, secs(4000));
            break;
        case 8:
            if (hasMusic)
                music.set(2, 0);
            break;
        case 11:
            if (hasMusic && music.state == 3 && music.musicClass != 3)
                music.set(0, secs(1000));
            break;
        case 12:
            ballEvent(n);
            break;
        case 15: {
            gameNotifyReader r{n};
            whistle(r.u32());
            break;
        }
        case 29:
            if (v.extra == 2)
                play(rnd(2) == 0 ? k.whistle[1] : k.whistle[5]);
            else if (v.extra == 3)
                play(k.whistle[9]);
            break;
        default:
            break;
        }
        break;
    }
    case kSndMsgHalfTime:
        // During half time update takes its other branch and cannot release the chants, so a hold
        // left over from a pause is lifted here.
        if (chantsHeld) {
            chantsHeld = false;
            if (sndChantLoader* c = chants())
                c->hold(false);
        }
        halfTimeInstalled = true;
        // Tried at once; if a stream is still busy, the flag set above makes update try again.
        halfTimeCallback();
        break;
    case kSndMsgHalfTimeEnd:
        stopHalfTimeMusic();
        break;
    default:
        break;
    }
    // The ceremony managers follow the same messages.
    if (message->force == 0 && (message->code == kSndMsgCutSceneStep || message->code == kSndMsgCeremony))
        sysActorSendToChildren(message, this);
    return true;
}

void seManager::whistle(std::uint32_t type)
{
    const Cues& k = cues();
    switch (type) {
    case 0: play(rnd(2) == 0 ? k.whistle[1] : k.whistle[5]); break;
    case 1: play(k.whistle[1]); break;
    case 3: play(k.whistle[8]); break;
    // One of whistles 2, 3 and 4.
    case 4: play(k.whistle[2 + rnd(3)]); break;
    case 5: play(rnd(2) == 0 ? k.whistle[5] : k.whistle[7]); break;
    case 7: play(k.whistle[5]); break;
    case 8: play(k.whistle[9]); break;
    case 9: play(rnd(2) == 0 ? k.koe1 : k.koe2); break;
    // Types without a case, such as 2 and 6, are silent.
    default: break;
    }
}

void seManager::halfTimeCallback()
{
    if (!halfTimeInstalled)
        return;
    const sndMatchOutput& out = sndMatchOut();
    // Slots 4 to 7 must all be free before the playlist starts. Returning early keeps
    // halfTimeInstalled set, which is what allows the next try.
    for (std::int32_t slot = 4; slot <= 7; ++slot)
        if (out.streamSlotBusy(slot))
            return;
    if (out.playlistRunning())
        return;
    out.playlistStart(5, 0);
    out.request(0x82000019);
    halfTimeInstalled = false;
}

void seManager::stopHalfTimeMusic()
{
    sndMatchOut().bgmFadeOut(1000);
    sndMatchOut().request(0x8200001A);
    // This also cancels a start that was still waiting for the streams.
    halfTimeInstalled = false;
}

void seManager::ballEvent(const gameEventNotify& n)
{
    const sndGameStats* s = sndGameStats::current();
    if (s != nullptr && s->has(sndStat::kOverlayOff))
        return;
    gameNotifyReader r{n};
    // The fields are read in message order, so the two unwanted bytes must still be read to reach
    // the side and the touch.
    r.u8();
    const std::uint32_t side = r.u32();
    r.u8();
    const gameBallTouchEntry e = r.touch();
    // The same event again within a tenth of a second plays once.
    if (e.type == lastEventType && frames - lastEventTime < static_cast<std::uint32_t>(sndMatchFps()) / 10u)
        return;
    // A dropped repeat returns before this point, so the window counts from the last accepted
    // event. At 60 frames per second the limit is 6: a repeat 5 frames later is dropped, one 6
    // frames later plays.
    lastEventType = e.type;
    lastEventTime = frames;
    const Cues& k = cues();
    const std::int32_t power = sndMatchQuery(sndQuery::KickPower);
    auto kick = [&](std::uint32_t strength) {
        play(e.kickKind != 3 && e.kickKind != 6 && strength > 0x6800 ? k.pass1 : k.pass2);
    };
    switch (e.type) {
    case 1:
        if (e.touchKind == 14 || e.touchKind == 15)
            play(k.throwIn);
        break;
    case 2:
    case 13:
    case 14:
        kick(static_cast<std::uint32_t>(power));
        break;
    case 3:
        // The header test comes first, so touch kind 16 at power 25000 gives the header cue, not
        // the strong shot. A power from 0 to 24576 that reaches kick lies below its 0x6800 (26624)
        // limit and gives pass2.
        if (power > 0x4000 && e.touchKind == 16)
            play(k.headShoot);
        else if (power >= 24577)
            play(k.strongshoot);
        else
            kick(static_cast<std::uint32_t>(power));
        break;
    case 4: {
        // Dribble cues need a challenge of at least 2. Above 4096 gives the first cue, above
        // 0x3000 (12288) the second, and weaker touches none.
        if (sndMatchQuery(sndQuery::Challenge) >= 2) {
            if (power > 0x3000)
                play(k.drible2);
            else if (power > 4096)
                play(k.drible);
        }
        const std::int32_t dodge = sndMatchQuery(sndQuery::Dodge);
        // Dodges 1 to 4 map to sound indices 101 to 104.
        if (dodge >= 1 && dodge <= 4)
            sndPlayIndex(100 + dodge);
        const std::int32_t counter = sndMatchQuery(sndQuery::CounterAttack);
        const std::uint8_t counterNow = counter == 1 || counter == 2 ? static_cast<std::uint8_t>(counter) : 0;
        if (counterNow != 0 && counterNow != counterSide)
            sndPlayIndex(121 + counterNow);
        // Zero is stored too, so a touch of this type without a counter-attack lets the same
        // side's next counter be announced again.
        counterSide = counterNow;
        const std::int32_t free = sndMatchQuery(sndQuery::FreePosition);
        if (free == 1 || free == 2)
            sndPlayIndex(123 + free);
        if (sndMatchQuery(sndQuery::InBox) != 0)
            sndPlayIndex(126);
        break;
    }
    case 5:
    case 15: {
        if (e.touchKind == 3 || e.touchKind == 6 || e.touchKind == 9)
            play(k.trap);
        else if (e.touchKind == 7 || e.touchKind == 8)
            play(k.footTrap);
        else if (e.touchKind == 16)
            play(k.head);
        const std::int32_t cross = sndMatchQuery(sndQuery::Cross);
        if (cross == 1 || cross == 2)
            sndPlayIndex(98 + cross);
        break;
    }
    case 6:
    case 9:
        play(k.pass2);
        break;
    case 7: {
        // The status has stored this touch already: the one before it tells
        // whose ball it was.
        const std::uint32_t ballSide = s != nullptr ? s->history[1].side : side;
        // Sounds only when the ball belonged to the other side. Without statistics ballSide is
        // side itself, so a side of 0 or 1 gives no punch.
        if ((side & 1) != ballSide && e.kickKind > 256)
            play(k.punch);
        break;
    }
    case 8:
        play(k.punch);
        break;
    case 10:
        // Kind 4 is muted during a foul restart unless the entrance flag is set as well; kind 3
        // always sounds.
        if (e.kickKind == 3)
            play(k.pass1);
        else if (e.kickKind == 4 &&
                 (s == nullptr || !s->has(sndStat::kFoulRestart) || s->has(sndStat::kEntrance)))
            play(k.pass2);
        break;
    case 11:
        // Kinds 1, 2 and 4 are the post, 5 the boards. For the boards, a ballPos[1] of -4864 or
        // lower picks the second cue; without statistics the first is used.
        if (e.kickKind == 1 || e.kickKind == 2 || e.kickKind == 4)
            play(rnd(2) == 0 ? k.post1 : k.post2);
        else if (e.kickKind == 5)
            play(s != nullptr && -s->ballPos[1] >= 4864.0f ? k.kanban2 : k.kanban1);
        break;
    case 12:
        play(k.balltouch);
        // Played on top of the touch cue, not in its place.
        if (sndMatchQuery(sndQuery::BackTick) != 0)
            play(k.baktik);
        break;
    default:
        break;
    }
}
