/*
 * Turns the match sound code's output into lines of text in one shared log and answers its
 * questions from plain fields that a test can set. The fixture installs both function tables,
 * builds the status actor under a host, feeds it notifications or bare message codes, and steps
 * its tree frame by frame. A test then takes the log and compares lines. A slot that a started
 * stream marks busy stays busy until the test frees it, so the test decides when a fade has
 * finished.
 */
#pragma once
// The match sound tests: a recording sound output with scriptable stream
// slots and bank loader, scripted match sources, notification builders and a
// frame runner over the status actor's tree.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "prg/game/gameEvent.h"
#include "prg/game/records/gameNotify.h"
#include "prg/gameSound/match/sndGameStats.h"
#include "prg/gameSound/match/sndMatchIo.h"
#include "prg/gameSound/match/sndMatchScripts.h"
#include "prg/gameSound/match/sndCrowdHelpers.h"

namespace sndmatch {

// SetUp assigns a fresh World, so nothing a test writes here reaches the next test; cases looped
// inside one test do share it.
struct World {
    std::vector<std::string> log;
    bool slotBusy[8] = {};
    bool bankIdle = true;
    bool playlist = false;
    bool muted = false;
    std::int32_t bankSet = -1;
    // Sources.
    bool replay = false;
    // The two crowd percentages sit in bits 16 to 23 and 24 to 31; both are 100 here, which makes
    // crowd type 3.
    std::uint32_t venue = 1u | (100u << 16) | (100u << 24);
    std::int32_t tier = 0, kind = 0, flag = 0, timer = 59;
    std::int32_t weather = -1;
    std::int32_t chant[2] = {3, 5};
    std::int32_t musicByte = 0;
    std::uint32_t randomValue = 0;  // every draw answers this
    std::int32_t queries[static_cast<int>(sndQuery::Count)] = {};
};

// The local static of an inline function is one object for all source files that include this,
// made on first use.
inline World& world()
{
    static World w;
    return w;
}

// The attribute is accepted in this place on a declaration but not on a definition, hence the two;
// it has the arguments checked against the format.
inline void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void logLine(const char* format, ...)
{
    // Text beyond 199 characters is cut off by vsnprintf, not written past the end.
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    world().log.push_back(text);
}

// Filled by position, so the functions must stand in the order of sndMatchOutput's members.
inline const sndMatchOutput kRecorder = {
    [](std::uint32_t id) { logLine("req %08X", id); },
    [](std::uint32_t id) { logLine("stop %08X", id); },
    [](std::int32_t type, std::int32_t slot, std::uint32_t key, std::int32_t value) {
        // The line names slot and key before type: type 0, slot 4, key 0x1000100 and value 0 give
        // "stream 4 1000100 type=0 value=0".
        logLine("stream %d %07X type=%d value=%d", slot, key, type, value);
        if (slot >= 0 && slot < 8)
            world().slotBusy[slot] = true;
    },
    [](std::int32_t slot, std::int32_t ms) {
        // A fade is only logged and leaves slotBusy set; the test clears the slot to play the end
        // of the fade.
        logLine("fade %d %d", slot, ms);
        return 1;
    },
    [](std::int32_t slot) { return slot >= 0 && slot < 8 && world().slotBusy[slot]; },
    [](std::int32_t n) { return n >= 0 && n < 8 && world().slotBusy[n]; },
    [] { return world().playlist; },
    [](std::int32_t row, std::int32_t value) {
        logLine("playlist %d %d", row, value);
        return 1;
    },
    [](std::int32_t ms) { logLine("bgmfade %d", ms); },
    [](std::int32_t set) {
        logLine("banks %d", set);
        world().bankSet = set;
        return 1;
    },
    [] { return world().bankIdle; },
    [](std::int32_t channel, std::int32_t percent) { logLine("level %d %d", channel, percent); },
    [] { return world().muted; },
};

// Filled by position as well. The side is masked to 0 or 1, which keeps it inside the two chant
// numbers.
inline const sndMatchSources kScripted = {
    [] { return true; },
    [] { return world().replay; },
    [] { return world().venue; },
    [] { return world().tier; },
    [] { return world().kind; },
    [] { return world().flag; },
    [] { return world().timer; },
    [] { return world().weather; },
    [](std::int32_t side) { return world().chant[side & 1]; },
    [](std::int32_t) { return world().musicByte; },
    [] { return 60; },
    [] { return world().randomValue; },
    [](sndQuery q, std::int32_t) { return world().queries[static_cast<int>(q)]; },
};

// Request id of a cue by name.
inline std::uint32_t cue(const char* name) { return sndMatchCueId(name); }
// Must give the recorder's text letter for letter, since whole lines are compared: 0x8C000080
// becomes "req 8C000080".
inline std::string req(std::uint32_t id)
{
    char t[32];
    std::snprintf(t, sizeof t, "req %08X", id);
    return t;
}
inline std::string stop(std::uint32_t id)
{
    char t[32];
    std::snprintf(t, sizeof t, "stop %08X", id);
    return t;
}

// Notification builders (payloads as the match lays them out).
inline gameEventNotify notify(std::uint32_t kind) 
{
    gameEventNotify n;
    // The notification is left open: the caller appends the payload with a gameNotifyWriter and
    // closes it with gameNotifyEnd.
    gameNotifyBegin(&n, kind);
    return n;
}
inline gameEventNotify touch(std::uint32_t side, std::uint8_t index, std::uint32_t type, float x = 0.0f,
                             float z = 0.0f, std::uint32_t kickKind = 0, std::uint8_t touchKind = 0,
                             std::uint8_t flag = 0, std::uint8_t flagBits = 0, float distSq = 0.0f)
{
    gameBallTouchEntry e;
    e.type = type;
    e.toucher = index;
    e.x = x;
    e.z = z;
    e.kickKind = kickKind;
    e.touchKind = touchKind;
    e.flag = flag;
    e.flagBits = flagBits;
    e.playDistanceSq = distSq;
    gameEventNotify n;
    gameMessageEventNotify(&n, 10, side, index, e);
    return n;
}
// Kind 4: ball out, with the stop position and the restart type.
inline gameEventNotify ballOut(std::uint32_t side, std::uint8_t index, float x, float y, float z, std::uint32_t type)
{
    // The payload has no field names, so the order and width of the writes are the format; the
    // position goes out as four floats, the last 1.
    gameEventNotify n = notify(4);
    gameNotifyWriter w{n};
    w.u8(10);
    w.u32(side);
    w.u8(index);
    w.f32(x);
    w.f32(y);
    w.f32(z);
    w.f32(1.0f);
    w.u32(type);
    gameNotifyEnd(&n, false);
    return n;
}
// State 0 shows the overlay and 1 closes it; the default side 2 is neither of the two sides.
inline gameEventNotify overlay(std::uint32_t kind, std::uint8_t state, std::uint8_t side = 2)
{
    gameEventNotify n = notify(25);
    gameNotifyWriter w{n};
    w.u32(kind);
    w.u8(state);
    w.u8(side);
    w.u8(0);
    gameNotifyEnd(&n, true);
    return n;
}
inline gameEventNotify withByte(std::uint32_t kind, std::uint8_t v)
{
    gameEventNotify n = notify(kind);
    gameNotifyWriter w{n};
    w.u8(v);
    gameNotifyEnd(&n, false);
    return n;
}
inline gameEventNotify withWord(std::uint32_t kind, std::uint32_t v)
{
    gameEventNotify n = notify(kind);
    gameNotifyWriter w{n};
    w.u32(v);
    gameNotifyEnd(&n, false);
    return n;
}
// Also serves the other kinds with this payload: the flag table sends kind 1 for an advantage, 5
// for an own goal and 6 for a goal.
inline gameEventNotify goal(std::uint32_t kind, std::uint32_t side, std::uint8_t index)
{
    gameEventNotify n = notify(kind);
    gameNotifyWriter w{n};
    w.u8(10);
    w.u32(side);
    w.u8(index);
    gameNotifyEnd(&n, true);
    return n;
}
// Kind 2: foul stoppage with A's three group flags, flag 19 and the stop
// position.
inline gameEventNotify foul(std::uint32_t side, std::uint8_t a, std::uint8_t g0, std::uint8_t g1, std::uint8_t g12,
                            std::uint8_t f19, float x = 0.0f, float z = 0.0f)
{
    gameEventNotify n = notify(2);
    gameNotifyWriter w{n};
    w.u8(10);
    w.u32(side);
    w.u8(a);
    w.u8(255);
    w.u8(g0);
    w.u8(g1);
    w.u8(g12);
    w.u8(f19);
    w.u8(0);
    w.u8(0);
    w.u32(0);
    w.f32(x);
    w.f32(0.0f);
    w.f32(z);
    w.f32(1.0f);
    gameNotifyEnd(&n, false);
    return n;
}

inline void send(sysActor* a, std::int32_t code)
{
    sysActorMessage m;
    m.code = code;
    a->handleMessage(&m);
}

// One frame of the status and everything under it, parents first.
inline void frameOf(sysActor* a)
{
    // The child list is copied after the parent's own update, so children made there run in this
    // frame, while one added during the loop waits for the next.
    a->update();
    for (sysActor* c : std::list<sysActor*>(a->children))
        frameOf(c);
}

// The owner of the status in the tests.
struct Host : sysActor {};

struct MatchSoundFixture : ::testing::Test {
    Host host;
    sndGameStats* stats = nullptr;

    void SetUp() override
    {
        world() = World{};
        sndMatchSetOutput(&kRecorder);
        sndMatchSetSources(&kScripted);
        // The crowd volumes live outside the song players, so without this a test could start with
        // levels left by the one before.
        sndSongResetVolumes();
    }
    void TearDown() override
    {
        // The status goes first, while the recorder and sources are still installed, because
        // ending it makes sound requests. Tests that never call begin leave stats null.
        if (stats != nullptr)
            sysActor::killTree(stats, true);
        stats = nullptr;
        sndScriptSystemEnd();
        sndMatchSetOutput(nullptr);
        sndMatchSetSources(nullptr);
    }
    // The status made and started in a mode; the match marked running.
    void begin(std::int32_t mode)
    {
        stats = sndGameStats::create(&host);
        // A failed ASSERT returns from begin only; the calling test would carry on.
        ASSERT_NE(stats, nullptr);
        stats->start(mode);
        send(stats, kSndMsgStarted);
    }
    void deliver(gameEventNotify n) { stats->handleMessage(&n); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frameOf(stats);
    }
    // Empties the log as it returns it, so each call yields just the lines since the last; a bare
    // call discards what the set-up logged.
    static std::vector<std::string> take()
    {
        std::vector<std::string> l = world().log;
        world().log.clear();
        return l;
    }
    static int count(const std::vector<std::string>& log, const std::string& line)
    {
        int c = 0;
        for (const std::string& s : log)
            c += s == line ? 1 : 0;
        return c;
    }
};

}  // namespace sndmatch
