// The stoppage task and the line-up watcher.
#include "prg/game/records/gameStoppageTask.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsCollector.h"

namespace {
// Two actors poll the match when messages arrive and turn the changes they see into notifications.
// The stoppage task latches each stoppage, so its reason is posted once, and a pending mark then
// lets the event flags be posted once, in the same step or a later one. Each notification is
// begun, filled field by field in a fixed order, ended and posted. The flags are read into a local
// copy, and those already reported are cleared there so that they are not sent twice. The line-up
// watcher compares the current eleven with the one it last saw.
int sideOfActor(std::uint8_t actor) { return gameActorSide(actor); }
// The player index within the side (the squad index of the player id).
std::uint8_t indexOfActor(game::Manager* m, std::uint8_t actor)
{
    // The squad index sits above the low three bits of the player id: id 43 gives 43 >> 3 = 5. An
    // invalid actor or a missing player gives 255.
    const game::Player* p = (m != nullptr && actor >= 1 && actor <= 22) ? m->getPlayerRef(actor) : nullptr;
    return p != nullptr ? std::uint8_t(p->st.playerId >> 3) : 255;
}
bool validActor(std::uint8_t actor) { return actor >= 1 && actor <= 22; }

void position(gameNotifyWriter& w, const float* p)
{
    // A missing position is sent as the origin, so the notification keeps its length; the fourth
    // value is 1 in either case.
    w.f32(p != nullptr ? p[0] : 0.0f);
    w.f32(p != nullptr ? p[1] : 0.0f);
    w.f32(p != nullptr ? p[2] : 0.0f);
    w.f32(1.0f);
}

std::uint32_t sideGoals(int side)
{
    datmanStatsStore* b = gameStatsBlockGet();
    if (b == nullptr)
        return 0;
    return gamestats::counter(gamestats::row(gamestats::team(b, side), gamestats::kTotals), gamestats::kGoals);
}

bool groupAsFirst(const gameEventFlagCopy& f, std::initializer_list<int> flags, std::uint8_t p)
{
    // A flag's player is compared only when the flag is set, so a player number left on a clear
    // flag does not match.
    for (int fl : flags)
        if (f.test(fl) && f.first(fl) == p)
            return true;
    return false;
}
bool groupAsSecond(const gameEventFlagCopy& f, std::initializer_list<int> flags, std::uint8_t p)
{
    for (int fl : flags)
        if (f.test(fl) && f.second(fl) == p)
            return true;
    return false;
}
void clearAs(gameEventFlagCopy& f, std::initializer_list<int> flags, std::uint8_t p, bool first)
{
    // Only flags that name p in the chosen role are cleared; the same flag held by another player
    // stays for his own notification.
    for (int fl : flags)
        if (f.test(fl) && (first ? f.first(fl) : f.second(fl)) == p)
            f.clear(fl);
}

void postStoppage(game::Manager* m, const gameStoppageFacts& facts)
{
    const game::MatchState& s = m->state;
    const std::uint8_t reason = s.status.byte(game::MatchStatus::kStoppageReason);
    const std::uint8_t clock = gameClockStamp();
    const float* ball = m->ball != nullptr ? m->ball->pos : nullptr;
    gameEventNotify n;
    switch (reason) {
    case 1: {
        gameNotifyBegin(&n, 8);
        gameNotifyWriter w{n};
        w.u8(clock);
        position(w, ball);
        w.u8(facts.matchOver);
        w.u32(facts.counters[0]);
        w.u32(facts.counters[1]);
        gameNotifyEnd(&n, true);
        break;
    }
    case 2: {
        const std::uint8_t p = s.goalScorer;
        if (!validActor(p))
            return;
        const int side = sideOfActor(p);
        // An own goal uses kind 5, which leaves out the penalty byte and the two bytes for the
        // second player, so the kinds differ in length as well as number.
        const bool own = s.ownGoalFlag != 0;
        gameNotifyBegin(&n, own ? 5 : 6);
        gameNotifyWriter w{n};
        w.u8(clock);
        w.u32(std::uint32_t(side));
        w.u8(indexOfActor(m, p));
        if (!own) {
            // The scoring side's latest touch: a penalty kick?
            std::uint8_t penalty = 0;
            const gameBallTouchList* list = gameBallTouches();
            for (const gameBallTouchEntry& e : list->entries)
                if (e.type != 0 && sideOfActor(e.toucher) == side) {
                    // The search ends at the first entry of the scorer's side whatever its type,
                    // so a penalty kick further down the list does not count.
                    penalty = (e.type == 3 && e.kickKind == 8) ? 1 : 0;
                    break;
                }
            w.u8(penalty);
            const bool second = validActor(s.goalSecond);
            w.u8(second ? 1 : 0);
            w.u8(second ? indexOfActor(m, s.goalSecond) : 255);
        }
        position(w, ball);
        // For an own goal the side sent above is the scorer's, but the goal goes to the other one.
        // The totals add this goal to the stored ones: at 1:0, an own goal by side 0 is sent as
        // 1:1.
        const int scoring = own ? side ^ 1 : side;
        w.u32(sideGoals(0) + (scoring == 0 ? 1 : 0));
        w.u32(sideGoals(1) + (scoring == 1 ? 1 : 0));
        gameNotifyEnd(&n, true);
        break;
    }
    case 3: {
        const gameBallTouchList* list = gameBallTouches();
        const gameBallTouchEntry* t = nullptr;
        // Takes the first listed touch by a valid actor with neither bit of 0x18 set; without one
        // nothing is posted for the stoppage.
        for (const gameBallTouchEntry& e : list->entries)
            if (e.type != 0 && (e.flagBits & 0x18) == 0 && validActor(e.toucher)) {
                t = &e;
                break;
            }
        if (t == nullptr)
            return;
        gameNotifyBegin(&n, 4);
        gameNotifyWriter w{n};
        w.u8(clock);
        w.u32(std::uint32_t(sideOfActor(t->toucher)));
        w.u8(indexOfActor(m, t->toucher));
        position(w, s.stoppageSpot);
        w.u32(s.restartType);
        gameNotifyEnd(&n, false);
        break;
    }
    case 5: {
        if (!validActor(facts.refereeFirst) || facts.refereeSecond < 1 || facts.refereeSecond > 22)
            return;
        gameNotifyBegin(&n, 1);
        gameNotifyWriter w{n};
        w.u8(clock);
        w.u32(std::uint32_t(sideOfActor(facts.refereeFirst)));
        w.u8(indexOfActor(m, facts.refereeFirst));
        w.u8(indexOfActor(m, facts.refereeSecond));
        w.f32(facts.refereeFoulX);
        w.f32(0.0f);
        w.f32(s.stoppageSpot[2]);
        w.f32(1.0f);
        gameNotifyEnd(&n, false);
        break;
    }
    default:
        return;
    }
    gameNotifyPost(n);
}

void postFlags(game::Manager* m, const gameStoppageFacts& facts)
{
    gameEventFlagCopy f = gameEventFlagsNow();
    const game::MatchState& s = m->state;
    const std::uint8_t clock = gameClockStamp();
    const std::uint8_t reason = s.status.byte(game::MatchStatus::kStoppageReason);
    if (reason == 4) {
        std::uint8_t a = 0, b = 0;
        gameStoppageFoulPlayers(m, f, &a, &b);
        gameEventNotify n;
        gameNotifyBegin(&n, 2);
        gameNotifyWriter w{n};
        w.u8(clock);
        // The side is held at 0 or above, since a negative one would become a huge unsigned
        // number.
        w.u32(std::uint32_t(std::max(sideOfActor(a), 0)));
        w.u8(indexOfActor(m, a));
        w.u8(validActor(b) ? indexOfActor(m, b) : 255);
        w.u8(groupAsFirst(f, {13, 16}, a) ? 1 : 0);
        w.u8(groupAsFirst(f, {14, 17}, a) ? 1 : 0);
        // The third byte covers the second one's flags as well: flag 14 or 17 sets both bytes,
        // flag 15 or 18 only this one.
        w.u8(groupAsFirst(f, {14, 17, 15, 18}, a) ? 1 : 0);
        w.u8(f.test(19) ? 1 : 0);
        w.u8(groupAsSecond(f, {21, 25}, b) ? 1 : 0);
        w.u8(groupAsSecond(f, {23, 27}, b) ? 1 : 0);
        w.u32(facts.status);
        position(w, s.stoppageSpot);
        gameNotifyEnd(&n, false);
        gameNotifyPost(n);
        // What was just reported leaves the copy, so the loop over the named players below does
        // not post it again for the same player.
        f.clear(19);
        clearAs(f, {13, 16, 14, 17, 15, 18}, a, true);
        clearAs(f, {21, 25, 23, 27}, b, false);
        clearAs(f, {11, 12, 13, 14, 15}, a, true);
    }
    // Every player named by a set flag, each once, in flag order.
    std::vector<std::uint8_t> named;
    for (int fl = 0; fl < 48; ++fl)
        if (f.test(fl))
            for (std::uint8_t p : {f.x[f.pair(fl)], f.y[f.pair(fl)]})
                if (std::find(named.begin(), named.end(), p) == named.end())
                    named.push_back(p);
    for (std::uint8_t p : named) {
        // Only a player named first by flag 16, 17 or 18 goes further; flags 13 to 15 alone lead
        // to no notification here.
        if (!groupAsFirst(f, {16, 17, 18}, p))
            continue;
        const int side = std::max(sideOfActor(p), 0);
        const bool g0 = groupAsFirst(f, {13, 16}, p), g1 = groupAsFirst(f, {14, 17}, p);
        const bool g12 = groupAsFirst(f, {14, 17, 15, 18}, p);
        if (g0 || g1 || g12) {
            gameEventNotify n;
            gameNotifyBegin(&n, 3);
            gameNotifyWriter w{n};
            w.u8(clock);
            w.u32(std::uint32_t(side));
            w.u8(indexOfActor(m, p));
            for (std::uint8_t v : {std::uint8_t(g0), std::uint8_t(g1), std::uint8_t(g12), std::uint8_t(0),
                                   std::uint8_t(0), std::uint8_t(0)})
                w.u8(v);
            gameNotifyEnd(&n, false);
            gameNotifyPost(n);
            clearAs(f, {13, 16, 14, 17, 15, 18}, p, true);
        }
        // These flags share no number with the groups cleared above, so that clearing cannot
        // change this test.
        const bool g3 = groupAsSecond(f, {21, 25}, p), g4 = groupAsSecond(f, {23, 27}, p);
        if (g3 || g4) {
            // Same kind as the notification above with the halves swapped: there the last three
            // bytes are zero, here the first three. A player who meets both tests gets two
            // notifications.
            gameEventNotify n;
            gameNotifyBegin(&n, 3);
            gameNotifyWriter w{n};
            w.u8(clock);
            w.u32(std::uint32_t(side));
            w.u8(indexOfActor(m, p));
            for (std::uint8_t v : {std::uint8_t(0), std::uint8_t(0), std::uint8_t(0), std::uint8_t(g3),
                                   std::uint8_t(g4), facts.status})
                w.u8(v);
            gameNotifyEnd(&n, false);
            gameNotifyPost(n);
            clearAs(f, {21, 25, 23, 27}, p, false);
        }
    }
    const float* ball = m->ball != nullptr ? m->ball->pos : nullptr;
    if (f.test(41)) {
        gameEventNotify n;
        gameNotifyBegin(&n, 9);
        gameNotifyWriter w{n};
        w.u8(clock);
        position(w, ball);
        w.u8(1);
        w.u32(facts.counters[0]);
        w.u32(facts.counters[1]);
        gameNotifyEnd(&n, true);
        gameNotifyPost(n);
    }
    if (f.test(43)) {
        gameEventNotify n;
        gameNotifyBegin(&n, 10);
        gameNotifyWriter w{n};
        w.u8(clock);
        position(w, ball);
        w.u8(1);
        // An awarded match is sent as 3:0 for the awarded side, not from the counters: side 1
        // awarded gives 0 and 3.
        w.u32(facts.awardSide == 0 ? 3u : 0u);
        w.u32(facts.awardSide == 0 ? 0u : 3u);
        gameNotifyEnd(&n, true);
        gameNotifyPost(n);
    }
}
}  // namespace

bool gameStoppageTask::handleMessage(sysActorMessage* message)
{
    if (message != nullptr && (message->code == 0x300000B || message->code == 0x300000C || message->code == 0x300000D))
        step();
    return true;
}

void gameStoppageTask::step()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    const game::MatchState& s = m->state;
    const bool shootOut = s.restartKind == 8;
    const bool stopped = s.status.byte(game::MatchStatus::kStoppageActive) != 0;
    const std::uint8_t reason = s.status.byte(game::MatchStatus::kStoppageReason);
    gameStoppageFacts facts;
    // Releasing the latch while play runs makes the next stoppage count as new. The latch starts
    // at 1, so a stoppage already on at the first step posts nothing until play has run.
    if (shootOut || !stopped) {
        latch = 0;
    } else if (latch == 0) {
        latch = 1;
        gameStoppageMatchFacts(m, &facts);
        postStoppage(m, facts);
        pending = 1;
    }
    // The mark may have been set in an earlier step, so the facts are read afresh. It is used up
    // only while play is stopped, and reason 5 also waits for playBack.
    if (pending != 0 && stopped) {
        gameStoppageMatchFacts(m, &facts);
        if (reason != 5 || facts.playBack != 0) {
            pending = 0;
            postFlags(m, facts);
        }
    }
    if (shootOut) {
        gameStoppageMatchFacts(m, &facts);
        // A result is reported when it changes, and 255 in between arms the next kick: the
        // readings 1, 1, 255, 1 give two notifications. Two equal results with no 255 between them
        // would count as one.
        if (facts.shootOutResult != lastShootOut) {
            lastShootOut = facts.shootOutResult;
            if (facts.shootOutResult != 255) {
                gameRefereeEventRecord rec;
                gameRefereeShootOutRecord(m, &rec, *gameBallTouches(), facts.shootOutKicker, facts.shootOutResult);
                gameEventNotify n;
                gameNotifyBegin(&n, 31);
                gameNotifyWriter w{n};
                w.u32(std::uint32_t(std::max(sideOfActor(facts.shootOutKicker), 0)));
                w.u8(indexOfActor(m, facts.shootOutKicker));
                w.u8(facts.shootOutResult == 1 ? 1 : 0);
                // The bits go out in the order 4, 1, 2, so a byte of 5 is written as 1, 1, 0.
                w.u8((rec.bytes[3] & 4) ? 1 : 0);
                w.u8((rec.bytes[3] & 1) ? 1 : 0);
                w.u8((rec.bytes[3] & 2) ? 1 : 0);
                gameNotifyEnd(&n, true);
                gameNotifyPost(n);
            }
        }
    }
}

// ------------------------------------------------------------ line-ups

gameLineupWatcher::gameLineupWatcher(game::Manager* m)
{
    // Starting from the current eleven keeps it from being reported as a change. A side without a
    // team keeps 255 in all its entries.
    std::memset(table, 255, sizeof table);
    for (int side = 0; side < 2; ++side) {
        const game::TeamManager* t = m != nullptr ? m->teams[side] : nullptr;
        if (t != nullptr)
            for (int k = 0; k < 11; ++k)
                table[side][k] = t->order[k];
    }
}

bool gameLineupWatcher::handleMessage(sysActorMessage* message)
{
    if (message != nullptr && (message->code == 0x300000B || message->code == 0x300000C)) {
        check(0);
        check(1);
    }
    return true;
}

void gameLineupWatcher::check(int side)
{
    game::Manager* m = game::Manager::current();
    const game::TeamManager* t = m != nullptr ? m->teams[side] : nullptr;
    if (t == nullptr)
        return;
    std::uint8_t now[11];
    for (int k = 0; k < 11; ++k)
        now[k] = t->order[k];
    if (std::memcmp(now, table[side], 11) == 0)
        return;
    std::uint8_t on[11], off[11];
    std::memset(on, 0, sizeof on);
    std::memset(off, 0, sizeof off);
    int nOn = 0, nOff = 0;
    // Each list is what one eleven has and the other lacks: if 9 gives way to 14, on starts with
    // 14 and off with 9.
    for (int k = 0; k < 11; ++k) {
        if (std::find(table[side], table[side] + 11, now[k]) == table[side] + 11)
            on[nOn++] = now[k];
        if (std::find(now, now + 11, table[side][k]) == now + 11)
            off[nOff++] = table[side][k];
    }
    // Two players who only swap positions pass the byte comparison above but leave both lists
    // empty: nothing is posted and the table just takes the new order.
    if (nOn != 0 || nOff != 0) {
        gameEventNotify n;
        gameNotifyBegin(&n, 11);
        gameNotifyWriter w{n};
        w.u8(gameClockStamp());
        w.u32(std::uint32_t(side));
        // Both lists are written at their full eleven bytes, padded with 0, so this count is
        // needed to tell entries from padding.
        w.u32(std::uint32_t(std::max(nOn, nOff)));
        for (std::uint8_t v : on)
            w.u8(v);
        for (std::uint8_t v : off)
            w.u8(v);
        gameNotifyEnd(&n, false);
        gameNotifyPost(n);
    }
    std::memcpy(table[side], now, 11);
}
