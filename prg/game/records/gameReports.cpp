// Match report records.
#include "prg/game/records/gameReports.h"

#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {
// One shared state for the whole module: the event builder uses lastType, the ball step uses the
// first four bytes, and the callback list hangs from head. gameReportListInit resets all of it
// together.
struct BallState {
    std::uint8_t holder = 255;
    std::uint8_t kick = 0;
    std::uint8_t counter = 0;
    std::uint8_t shootOutMode = 0;
    std::uint32_t lastType = 0;  // the type of the last event report
    gameReportNode sentinel;
    gameReportNode* head = nullptr;
};
BallState g_ball;

// Writes the low byte first on any host, so 3 becomes 03 00 00 00.
void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
void putF(std::uint8_t* p, float f)
{
    std::uint32_t b;
    std::memcpy(&b, &f, 4);
    put32(p, b);
}
std::int16_t short16(float v)
{
    // Only NaN differs from itself; it becomes 0.
    if (!(v == v))
        return 0;
    const float t = std::trunc(v);
    // The clamps come before the cast because converting an out-of-range float to an integer is
    // undefined.
    if (t >= 32767.0f)
        return 32767;
    if (t <= -32768.0f)
        return -32768;
    return static_cast<std::int16_t>(t);
}
}  // namespace

std::uint8_t gameReportCompactId(std::uint8_t id)
{
    // Without this test 255 would pack to 31 and look like a real index.
    if (id == 255)
        return 255;
    // Bits 3-7 of the id become bits 0-4, and low bits equal to 1 set bit 5: 81 gives 10 | 0x20 =
    // 42, while 80 gives 10.
    return std::uint8_t(((id >> 3) & 31) | ((id & 7) == 1 ? 0x20 : 0));
}

// The code is only returned, never stored in the report. An entry that yields code 0 still leaves
// a partly filled report, so callers must go by the result.
std::uint8_t gameReportEvent(std::uint8_t r[32], const gameReportAiEntry& e)
{
    std::memset(r, 0, 32);
    putF(r, e.x);
    putF(r + 4, e.z);
    r[27] = gameReportCompactId(e.actor);
    r[28] = 255;
    r[29] = e.side;
    r[31] = 1;
    std::uint8_t code = 0;
    switch (e.type) {
    case 1: {
        // Sub-kind 13, for example, gives code 4, 3 at offset 8, 1 at offset 16, and byte 31 from
        // the entry's flag; sub-kind 16 forces byte 31 to 1.
        const std::uint8_t s = e.subKind;
        if (s == 9)
            code = 3;
        else if (s >= 1 && s <= 17)
            code = 4;
        else
            code = 0;
        r[28] = gameReportCompactId(e.second);
        std::uint32_t a = 0;
        if (s == 11 || s == 12 || s == 13)
            a = 3;
        else if (s == 10)
            a = 1;
        else if (s == 6 || s == 16)
            a = 2;
        else if (s == 14)
            a = 5;
        put32(r + 8, a);
        std::uint32_t c = 0;
        if (s == 4 || s == 13)
            c = 1;
        else if (s == 7)
            c = 2;
        else if (s == 8)
            c = 3;
        else if (s == 15)
            c = 4;
        put32(r + 16, c);
        r[31] = s == 16 ? 1 : std::uint8_t(e.flag & 1);
        break;
    }
    case 2: code = 2; break;
    case 3: {
        code = 5;
        put32(r + 8, e.klass == 10 ? 3u : (e.klass == 8 ? 4u : 0u));
        r[30] = e.detail & 1;
        r[31] = e.flag & 1;
        static const std::uint8_t byClass[14] = {0, 0, 1, 4, 0, 2, 5, 3, 0, 0, 0, 0, 0, 6};
        // The bound keeps a klass of 14 or more from reading past the table; it gives 0.
        put32(r + 12, e.klass < 14 ? byClass[e.klass] : 0u);
        break;
    }
    case 4: {
        code = 6;
        r[26] = e.extra;
        // Source bits 3, 4, 5 and 7 close up into bits 0-3, skipping bit 6: 0xA8 becomes 1 | 4 | 8
        // = 13.
        std::uint8_t b = 0;
        if (e.bits & 0x08)
            b |= 1;
        if (e.bits & 0x10)
            b |= 2;
        if (e.bits & 0x20)
            b |= 4;
        if (e.bits & 0x80)
            b |= 8;
        // Marks the first type 4 entry of a run. This works because lastType is updated only after
        // the switch, so it still holds the previous coded event here.
        if (e.type != g_ball.lastType)
            b |= 0x10;
        r[24] = b;
        break;
    }
    case 5: code = 7; break;
    case 6: code = 8; break;
    case 7:
        code = e.klass == 1 ? 9 : (e.klass >= 2 && e.klass <= 4 ? 10 : 0);
        break;
    case 8: code = 11; break;
    case 9: code = 12; break;
    case 10: {
        code = 13;
        const std::uint32_t d = e.klass == 2 ? 2u : (e.klass == 3 ? 1u : 0u);
        put32(r + 20, d);
        break;
    }
    case 11: {
        code = 16;
        std::uint8_t b = 0;
        if (e.klass == 1)
            b = 1;
        else if (e.klass == 2)
            b = 2;
        else if (e.klass == 3)
            b = 4;
        else if (e.klass >= 4 && e.klass <= 12)
            b = 8;
        r[25] = b;
        break;
    }
    case 12:
        code = 1;
        r[28] = gameReportCompactId(e.second);
        break;
    case 13:
    case 14: code = 15; break;
    case 15: code = 14; break;
    default: code = 0; break;
    }
    // Entries without a code leave lastType alone, so they do not break a run of type 4 events.
    if (code != 0)
        g_ball.lastType = e.type;
    return code;
}

// Fills bytes 4-7 only, low byte first: x = -2.9 truncates to -2 and is stored as FE FF.
void gameReportPosition(std::uint8_t r[8], float x, float z)
{
    const std::uint16_t sx = static_cast<std::uint16_t>(short16(x));
    const std::uint16_t sz = static_cast<std::uint16_t>(short16(z));
    r[4] = std::uint8_t(sx);
    r[5] = std::uint8_t(sx >> 8);
    r[6] = std::uint8_t(sz);
    r[7] = std::uint8_t(sz >> 8);
}

bool gameReportPlayerReady(int slot)
{
    if (slot < 1 || slot > 22)
        return false;
    game::Manager* m = game::Manager::current();
    const game::Player* p = m != nullptr ? m->getPlayerRef(std::uint32_t(slot)) : nullptr;
    return p != nullptr && p->anime != nullptr && p->anime->f.visible;
}

// With no such player the buffer stays untouched, so the caller's earlier contents remain.
void gameReportPlayer(int slot, std::uint8_t r[8])
{
    game::Manager* m = game::Manager::current();
    const game::Player* p = (m != nullptr && slot >= 1 && slot <= 22) ? m->getPlayerRef(std::uint32_t(slot)) : nullptr;
    if (p == nullptr)
        return;
    r[0] = gameReportCompactId(p->st.playerId);
    float x = p->st.pos[0], z = p->st.pos[2];
    // During replay playback the recorded position stands.
    if (m->state.gameReplayPlayerFlag != 0) {
        const float* rp = gameReplayPlayerPosition(slot);
        if (rp != nullptr) {
            x = rp[0];
            z = rp[2];
        }
    }
    gameReportPosition(r, x, z);
}

void gameReportBall(std::uint8_t holder, std::uint8_t r[8], std::uint8_t kickFlag)
{
    r[0] = holder;
    r[1] = kickFlag;
    game::Manager* m = game::Manager::current();
    if (m != nullptr && m->ball != nullptr)
        gameReportPosition(r, m->ball->pos[0], m->ball->pos[2]);
}

// The holder is remembered between calls, so reports continue while the list is invalid or its
// first entry has no actor.
std::uint8_t gameReportBallStep(const gameReportBallInput& in)
{
    // A mode change forgets the old holder before the new entry is looked at, so this same call
    // can already set the next one.
    if (in.shootOutMode != g_ball.shootOutMode) {
        g_ball.shootOutMode = in.shootOutMode;
        g_ball.holder = 255;
    }
    if (in.listValid && in.first.actor != 255) {
        g_ball.holder = gameReportCompactId(in.first.actor);
        g_ball.kick = (in.first.type == 4 || in.first.type == 5) ? 1 : 0;
    }
    const std::uint8_t was = g_ball.counter;
    // The counter runs 0, 1, 2 and advances even without a holder. A report goes out only when it
    // was 0, that is on calls 1, 4, 7 after a reset, so a new holder may wait up to two calls.
    g_ball.counter = std::uint8_t((g_ball.counter + 1) % 3);
    if (g_ball.holder == 255 || was != 0)
        return 0;
    std::uint8_t r[8] = {};
    gameReportBall(g_ball.holder, r, g_ball.kick);
    gameReportListCall(r);
    return 1;
}

void gameReportDefaultCallback(const std::uint8_t*) {}

// Drops every added node, leaving the sentinel with its empty callback as the end of the list.
void gameReportListInit()
{
    g_ball.holder = 255;
    g_ball.kick = 0;
    g_ball.counter = 0;
    g_ball.shootOutMode = 0;
    g_ball.lastType = 0;
    g_ball.sentinel.next = nullptr;
    g_ball.sentinel.callback = gameReportDefaultCallback;
    g_ball.head = &g_ball.sentinel;
}

// Links the caller's node itself, without copying, so it must stay alive while listed and must not
// be in the list already. The newest node is called first.
void gameReportListAdd(gameReportNode* node, gameReportCallback callback)
{
    if (node == nullptr)
        return;
    // This late set-up also clears the ball and event state.
    if (g_ball.head == nullptr)
        gameReportListInit();
    node->callback = callback != nullptr ? callback : gameReportDefaultCallback;
    node->next = g_ball.head;
    g_ball.head = node;
}

void gameReportListCall(const std::uint8_t* report)
{
    // A node added by a callback goes in at the head, so this walk does not reach it.
    for (gameReportNode* n = g_ball.head; n != nullptr; n = n->next)
        if (n->callback != nullptr)
            n->callback(report);
}
