// The situation watcher and its delay tasks.
#include "prg/game/records/gameSituationWatcher.h"

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameMatchFeeds.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/records/gameRecords.h"

namespace {

// Follows the match's event notifications and boils them down to one situation code, sent to the
// parent when it changes. A notification enters by handleMessage, is sorted by kind in onNotify
// and ends in setCode; a touch is also weighed against the touch before it, and the ball's place
// supplies the code when the touch itself decides nothing. Some codes start a child task that
// counts frames and sends a timer message back, on which onDelay moves the code on if it still
// fits. Match data comes through a view of function pointers, whose default is built here.
game::Manager* match() { return game::Manager::current(); }

const gameSituationMatchView kView = {
    [](float* x, float* z) {
        *x = *z = 0.0f;
        const game::Manager* m = match();
        if (m == nullptr || m->ball == nullptr)
            return;
        // Elements 0 and 2 are the x and z the zone tests use; element 1 is skipped.
        const float* p = m->ball->getPosition();
        *x = p[0];
        *z = p[2];
    },
    [](std::uint32_t side) { return gameRecordAttackSign(static_cast<int>(side & 1)) > 0; },
    []() -> std::uint32_t { return match() != nullptr ? match()->state.clock.stepCount : 0; },
    []() -> std::uint32_t { return game::gameFps(); },
    []() -> std::uint32_t { return match() != nullptr ? match()->state.clock.fpsCopy : 60; },
    [] {
        const game::Manager* m = match();
        return m != nullptr && (m->state.status.timer.stopped != 0 || m->state.clockRunning == 0);
    },
    [] { return gameMatchWinnerByScore(); },
    [] { return match() != nullptr && match()->state.status.settings.extraTime != 0; },
    [] { return match() != nullptr && match()->state.result.penaltiesEnabled != 0; },
    [](std::uint32_t side, std::uint8_t index) -> std::uint8_t {
        const game::Manager* m = match();
        // The 255 for a bad side, index or empty place can't be taken for role 0, which onTouch
        // looks for.
        if (m == nullptr || side > 1 || index >= kGameSquadSize || m->teams[side] == nullptr)
            return 255;
        const game::TeamPlayer* p = m->teams[side]->players[index];
        return p != nullptr ? p->st.role : 255;
    },
    gameSituationPlayerGrade,
};

// The header fields every kind with a player starts with.
struct Head {
    std::uint8_t clock = 0;
    std::uint32_t side = 0;
    std::uint8_t index = 255;
};
// The reader moves forward with each read, so these three must stay in this order, and a caller
// that passes its reader goes on with the fields behind the header.
Head head(gameNotifyReader& r)
{
    Head h;
    h.clock = r.u8();
    h.side = r.u32();
    h.index = r.u8();
    return h;
}

struct Touch {
    Head h;
    gameBallTouchEntry e;
};
// Starts a reader of its own, so a stored notification can be decoded as often as needed.
Touch touchOf(const gameEventNotify& n)
{
    gameNotifyReader r{n};
    Touch t;
    t.h = head(r);
    t.e = r.touch();
    return t;
}

}  // namespace

const gameSituationMatchView& gameSituationDefaultView() { return kView; }

bool gameSituationDelay::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    // Each of these three message codes counts as one step. At the set count the parent is told
    // before the task kills itself, and the false return marks the message on which it ended.
    if (message->code == 0x300000B || message->code == 0x300000C || message->code == 0x300000D) {
        ++framesCounted;
        if (framesCounted == framesToWait) {
            gameSituationTimerMsg t;
            t.kind = delayKind;
            if (parent != nullptr)
                zqNode::sendMessage(parent, t.code, &t);
            kill();
            return false;
        }
    }
    return true;
}

gameSituationWatcher::gameSituationWatcher() : view(&kView) {}

gameSituationWatcher::~gameSituationWatcher()
{
    // Leaves the registry first, so that it keeps no pointer to a destroyed watcher.
    if (gameListenerRegistry* r = gameListenerRegistry::instance())
        gameListenerRemove(r, this);
}

gameSituationWatcher* gameSituationWatcher::create(sysActor* owner)
{
    auto* w = new gameSituationWatcher();
    if (owner != nullptr)
        sysActor::attachTo(owner, w);
    return w;
}

void gameSituationWatcher::listen()
{
    if (listening)
        return;
    // Without a registry the flag stays false, so a later call can try again; once registered,
    // further calls do nothing.
    if (gameListenerRegistry* r = gameListenerRegistry::instance()) {
        gameListenerAdd(r, this);
        listening = true;
    }
}

void gameSituationWatcherCreate(game::Manager* m)
{
    // A manager holds one watcher at most, so a repeated call leaves the present one in place.
    if (m == nullptr || m->situationWatcher != nullptr)
        return;
    m->situationWatcher = gameSituationWatcher::create(m);
}

void gameSituationWatcher::setCode(std::uint8_t c)
{
    // Code 0 is never sent and a repeat of the present code is dropped, so the parent hears only
    // of changes. The new code is stored before the message goes out, and also when there is no
    // parent.
    if (c == 0 || c == code)
        return;
    code = c;
    if (parent != nullptr) {
        gameSituationMsg msg;
        msg.situation = c;
        zqNode::sendMessage(parent, msg.code, &msg);
    }
}

// At 60 frames a second kinds 0 and 1 wait 300 counts, kinds 3 and 4 wait 150, and kind 2 waits 7
// at any rate. A new delay doesn't cancel those already running, which is why onDelay checks the
// code before it acts.
void gameSituationWatcher::startDelay(std::uint32_t kind)
{
    const std::uint32_t fps = view->frameRate();
    std::uint32_t wait = 5 * fps;
    if (kind == 2)
        wait = 7;
    else if (kind == 3 || kind == 4)
        wait = (5 * fps) / 2;
    auto* d = new gameSituationDelay(wait, kind);
    sysActor::attachTo(this, d);
}

bool gameSituationWatcher::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    switch (message->code) {
    case 0x300000B:
        // 2 stands for no side; the branches that depend on side test for less than 2.
        side = 2;
        break;
    case 0x300000F:
        onNotify(*static_cast<const gameEventNotify*>(message));
        break;
    case kGameMsgSituationTimer: {
        const auto* t = static_cast<const gameSituationTimerMsg*>(message);
        if (t->one == 1)
            onDelay(t->kind);
        break;
    }
    default:
        break;
    }
    return true;
}

// Gives the code that follows from the ball's place, seen from the side named in the notification.
// Null means the last touch; with no touch at all the answer is 3.
std::uint8_t gameSituationWatcher::zoneCode(const gameEventNotify* n)
{
    if (n == nullptr)
        n = lastTouch.get();
    if (n == nullptr)
        return 3;
    gameNotifyReader r{*n};
    const Head h = head(r);
    float x = 0.0f;
    float z = 0.0f;
    view->ballXZ(&x, &z);
    // Turned so that the side attacks towards positive x, which makes negative x its own end for
    // both teams.
    if (!view->attacksPositive(h.side)) {
        x = -x;
        z = -z;
    }
    std::uint8_t zone = 3;
    if (x < -4488.333f) {
        const std::uint32_t now = view->frameCounter();
        // 0 means the timer is not running. The ball has to stay in the own end for 15 times the
        // timing rate, 900 counts at 60, before 4 is given; until then the zone stays 3. Leaving
        // that end resets the timer.
        if (defenceTimer == 0)
            defenceTimer = now;
        if (now - defenceTimer >= 15u * view->timingRate())
            zone = 4;
    } else {
        defenceTimer = 0;
        if (x > 4488.333f)
            zone = z <= -5160.0f || z >= 5160.0f ? 5 : 6;
    }
    // Side 1 has its own codes: 4, 5 and 6 become 7, 8 and 9.
    if (zone >= 4 && zone <= 6 && h.side == 1)
        zone = static_cast<std::uint8_t>(zone + 3);
    if (zone == 3) {
        // Code 2 holds itself while the ball is in no special zone. It gives way to another code
        // or to delay 0.
        if (code == 2) {
            zone = 2;
        } else if (view->clockStands()) {
            const std::int32_t result = view->matchResult();
            zone = result == 0 ? 83 : result == 1 ? 84 : 85;
        }
    }
    return zone;
}

void gameSituationWatcher::onTouch(const gameEventNotify& n)
{
    // Taken before the filter below, so the timer in zoneCode also moves on touches that are then
    // ignored.
    std::uint8_t c = zoneCode(&n);
    const Touch t = touchOf(n);
    // An ignored touch isn't stored either, so the next one is compared with the touch before it.
    if ((t.e.flagBits & 0x18) != 0)
        return;
    const bool hasLast = lastTouch != nullptr;
    Touch last;
    if (hasLast)
        last = touchOf(*lastTouch);
    const std::uint32_t s = t.h.side & 1;
    // Without an earlier touch this is only the default header's value, so each use below asks
    // hasLast first.
    const std::uint32_t ls = last.h.side & 1;
    switch (t.e.type) {
    case 1:
        if (t.e.touchKind == 7 || t.e.touchKind == 8)
            c = s == 0 ? 6 : 9;
        break;
    case 3:
        // Side 0 gets 10 or 11 and side 1 gets 15 or 16, by the low flag bit.
        c = static_cast<std::uint8_t>((s == 0 ? 10 : 15) + ((t.e.flag & 1) != 0 ? 1 : 0));
        break;
    case 5:
        // The limit is a squared distance, 8976.667 units, so no root is needed. The previous
        // touch must be by the same side.
        if (hasLast && last.e.type == 1 && ls == s && last.e.playDistanceSq >= 80580544.44f) {
            const float x = view->attacksPositive(s) ? t.e.x : -t.e.x;
            if (x > 3366.25f)
                c = s == 0 ? 20 : 21;
        }
        break;
    case 7:
        // This case and the ones for 8, 9 and 11 take the code from the side of the previous
        // touch, not of the present one.
        if (hasLast && last.e.type == 3)
            c = ls == 0 ? 13 : 18;
        break;
    case 8:
    case 9:
        if (hasLast && last.e.type == 3 && view->roleOf(ls, last.h.index) == 0)
            c = ls == 0 ? 14 : 19;
        break;
    case 10:
        if (hasLast && last.e.type == 1 && ls != s && (last.e.flagBits & 3) != 0)
            c = s == 0 ? 22 : 23;
        break;
    case 11: {
        const std::uint32_t v = t.e.kickKind;
        if (hasLast && last.e.type == 3 && (v == 1 || v == 2 || v == 6 || v == 7))
            c = ls == 0 ? 12 : 17;
        break;
    }
    case 12:
        // Only the first such touch after the flag was armed takes this path; it sets code 2 and
        // starts the delay that ends it.
        if (kickOffFlag != 0) {
            kickOffFlag = 0;
            c = 2;
            startDelay(0);
        }
        break;
    default:
        break;
    }
    setCode(c);
    // Replaced last, because the cases above need the previous touch. The copy outlives the
    // message and also serves zoneCode(nullptr), goalKick and corner.
    lastTouch = std::make_unique<gameEventNotify>(n);
}

void gameSituationWatcher::goalKick(const gameEventNotify& n)
{
    gameNotifyReader r{n};
    const Head h = head(r);
    r.f32();
    const float y = r.f32();
    const float z = r.f32();
    const std::uint32_t s = h.side & 1;
    std::uint8_t c = s == 0 ? 49 : 53;
    if (lastTouch != nullptr && touchOf(*lastTouch).e.type == 3) {
        // For side 0 after a type 3 touch, y = -500 and z = 0 give 47, while y = -1200 gives 48.
        const bool low = y > -960.0f && z > -1331.4f && z < 1331.4f;
        c = s == 0 ? (low ? 47 : 48) : (low ? 51 : 52);
    }
    setCode(c);
    startDelay(3);
}

void gameSituationWatcher::corner(const gameEventNotify& n)
{
    gameNotifyReader r{n};
    const Head h = head(r);
    const std::uint32_t s = h.side & 1;
    std::uint8_t c = s == 0 ? 46 : 43;
    if (lastTouch != nullptr) {
        const Touch last = touchOf(*lastTouch);
        if (last.e.type == 2) {
            float x = last.e.x;
            const float z = last.e.z;
            if (!view->attacksPositive(s))
                x = -x;
            // With x already turned to this side's view, x = -9300 and z = 0 count as close, and z
            // = 6000 does not.
            const bool close = x < -9264.0f && z > -5160.0f && z < 5160.0f;
            c = s == 0 ? (close ? 41 : 42) : (close ? 44 : 45);
        }
    }
    setCode(c);
    startDelay(4);
}

// Sums the grades of up to four players by side and picks a code from which sides appear and
// whether a sum exceeds 1. Two side 0 players of grade 1 (sum 2) against one side 1 player of
// grade 1 give 68.
void gameSituationWatcher::playerEntries(const gameEventNotify& n)
{
    gameNotifyReader r{n};
    r.u32();
    r.u8();
    std::uint32_t sum[2] = {0, 0};
    std::uint32_t count[2] = {0, 0};
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t s = r.u32();
        const std::uint8_t index = r.u8();
        // Both fields are read before an entry is skipped, so the reader stays in step with the
        // next one.
        if (s > 1)
            continue;
        sum[s] += view->gradeOf(s, index) & 7;
        ++count[s];
    }
    if (count[0] != 0 && count[1] != 0) {
        const bool a = sum[0] > 1;
        const bool b = sum[1] > 1;
        setCode(a && b ? 70 : a ? 68 : b ? 69 : 67);
    } else if (count[0] != 0) {
        setCode(sum[0] > 1 ? 64 : 63);
    } else if (count[1] != 0) {
        setCode(sum[1] > 1 ? 66 : 65);
    }
}

void gameSituationWatcher::onNotify(const gameEventNotify& n)
{
    gameNotifyReader r{n};
    switch (n.kind) {
    case 1:
        side = head(r).side;
        break;
    case 2: {
        const Head h = head(r);
        r.u8();
        const std::uint8_t g0 = r.u8(), g1 = r.u8(), g12 = r.u8(), f19 = r.u8();
        // Side 0 gets 32, 33 or 34 and side 1 gets 35, 36 or 37; any of the first three bytes
        // outranks the last.
        std::uint8_t c = (g0 | g1 | g12) != 0 ? 34 : f19 != 0 ? 33 : 32;
        if (h.side == 1)
            c = static_cast<std::uint8_t>(c + 3);
        setCode(c);
        break;
    }
    case 3: {
        const Head h = head(r);
        const std::uint8_t a = r.u8(), b = r.u8(), c = r.u8();
        if ((a | b | c) != 0)
            setCode(h.side != 0 ? 37 : 34);
        break;
    }
    case 4: {
        head(r);
        // Skips four floats to reach the type. goalKick and corner start again from the head of
        // the notification and read the floats they need.
        for (int i = 0; i < 4; ++i)
            r.f32();
        const std::uint32_t type = r.u32();
        if (type == 1)
            setCode(55);
        else if (type == 2)
            goalKick(n);
        else if (type == 3)
            corner(n);
        break;
    }
    case 5:
        setCode(head(r).side == 0 ? 31 : 28);
        break;
    case 6: {
        const Head h = head(r);
        startDelay(1);
        setCode(h.side != 0 ? 29 : 26);
        break;
    }
    case 8: {
        const std::uint8_t clock = r.u8();
        for (int i = 0; i < 4; ++i)
            r.f32();
        const std::uint8_t over = r.u8();
        if (over != 0) {
            const std::int32_t result = view->matchResult();
            setCode(result == 0 ? 60 : result == 1 ? 61 : 62);
            break;
        }
        // The low seven bits are split into steps of 15, and a set top bit takes one step off. So
        // 45 with the top bit gives 3 - 1 = 2, period 0; 90 with it gives 5, period 1; 120 with it
        // gives 7, period 3.
        std::int32_t quarter = (clock & 0x7F) / 15;
        if ((clock & 0x80) != 0)
            --quarter;
        static const std::uint8_t kPeriods[8] = {0, 0, 0, 1, 1, 1, 2, 3};
        const std::uint8_t period = quarter >= 0 && quarter < 8 ? kPeriods[quarter] : 3;
        if (period == 1 && view->extraTimeRule())
            setCode(59);
        else if (period == 3 && view->shootOutRule())
            setCode(3);
        else
            setCode(58);
        break;
    }
    case 12:
        onTouch(n);
        break;
    case 14: {
        const std::uint8_t kind = r.u8();
        const std::uint8_t reason = r.u8();
        if (kind == 0) {
            setCode(1);
            // Arms the flag that the first type 12 touch uses up, and only while the low seven
            // bits of the clock stamp are 0.
            if (reason == 0 && (gameClockStamp() & 0x7F) == 0)
                kickOffFlag = 1;
        } else if (kind == 5) {
            float x = 0.0f;
            float z = 0.0f;
            view->ballXZ(&x, &z);
            // After the turn side 1 attacks towards negative x. A ball at exactly 0 falls to 78.
            if (view->attacksPositive(1))
                x = -x;
            setCode(x > 0.0f ? 74 : 78);
        }
        break;
    }
    case 25: {
        const std::uint32_t overlay = r.u32();
        const std::uint8_t state = r.u8();
        const std::uint8_t sideValue = r.u8();
        if (state == 0) {
            // Pushed for every overlay that opens, also for those that set no code, because each
            // one that closes pops an entry. Overlay 16 pops without restoring, which keeps the
            // stack in step.
            saved.push_back(code);
            if (overlay == 2) {
                side = sideValue;
                if (sideValue == 0)
                    setCode(26);
                else if (sideValue == 1)
                    setCode(29);
            } else if ((overlay == 9 || overlay == 10) && side < 2) {
                setCode(side == 0 ? 38 : 39);
            } else if (overlay == 11) {
                setCode(71);
            } else if (overlay == 13) {
                setCode(72);
            }
        } else if (!saved.empty()) {
            const std::uint8_t c = saved.back();
            saved.pop_back();
            if (overlay != 16)
                setCode(c);
        }
        break;
    }
    case 26: {
        const std::uint32_t overlay = r.u32();
        const std::uint8_t state = r.u8();
        if (overlay != 6)
            break;
        if (state != 0)
            playerEntries(n);
        else
            startDelay(2);
        break;
    }
    case 29: {
        const std::uint32_t step = r.u32();
        const std::uint32_t result = r.u32();
        if (step == 0) {
            setCode(73);
        } else if (step == 2) {
            // The parent gets two messages in a row, 82 and then the result; the result is what
            // stays as the code.
            setCode(82);
            setCode(result == 0 ? 74 : 78);
        } else if (step == 3) {
            setCode(result == 0 ? 60 : 61);
        }
        break;
    }
    case 31: {
        const std::uint32_t s = r.u32();
        r.u8();
        const std::uint8_t scored = r.u8();
        r.u8();
        const std::uint8_t extra = r.u8();
        const std::uint8_t base = s == 0 ? 75 : 79;
        // For side 1, 79 is scored, 80 not scored, and 81 not scored with the extra byte set; side
        // 0 uses 75 to 77.
        setCode(static_cast<std::uint8_t>(base + (scored != 0 ? 0 : extra != 0 ? 2 : 1)));
        break;
    }
    case 34: {
        const std::uint8_t on = r.u8();
        if (side < 2)
            setCode(on != 0 ? (side == 0 ? 56 : 57) : (side == 0 ? 26 : 29));
        break;
    }
    case 35: {
        const std::uint32_t v = r.u32();
        setCode(v == 0 ? 86 : v == 1 ? 87 : 88);
        break;
    }
    case 36:
        if (r.u32() == 0)
            setCode(kind38 == 0 ? 90 : 92);
        break;
    case 38:
        kind38 = r.u32();
        setCode(kind38 == 0 ? 89 : 91);
        break;
    default:
        break;
    }
}

// A delay acts only if the code is still one of its own group, since other events may have changed
// it during the wait.
void gameSituationWatcher::onDelay(std::uint32_t kind)
{
    switch (kind) {
    case 0:
        if (code == 2) {
            // Cleared first, because zoneCode would otherwise see the 2 and could answer 2 again.
            code = 0;
            setCode(zoneCode(nullptr));
        }
        break;
    case 2:
        // 63 to 70 are the codes playerEntries sets.
        if (code >= 63 && code <= 70)
            setCode(zoneCode(nullptr));
        break;
    case 3:
        if (code == 47 || code == 48 || code == 49)
            setCode(54);
        else if (code == 51 || code == 52 || code == 53)
            setCode(50);
        break;
    case 4:
        if (code == 41 || code == 42)
            setCode(43);
        else if (code == 44 || code == 45)
            setCode(46);
        break;
    default:
        break;
    }
}
