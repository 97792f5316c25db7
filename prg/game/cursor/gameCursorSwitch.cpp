// Which player each cursor holds: requests, hand-overs and the restarts.
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

namespace {

// Decides which player a cursor holds, in open play and at restarts. Requests come in through
// request, which by type marks a cursor, moves one, or deals both sides anew in resortSides.
// cursorForPlayer picks the cursor by following the next links from the side's current one, and
// takeOver moves it and hands the turn on. The side's ball pair is updated on the way, and
// isAutoPlayer reads it. At a restart assignAtRestart puts back the saved holders and sees to the
// taker. In a network match takeOver asks before it changes a cursor and posts the change
// afterwards.
int sideOf(const Player* p) { return p->st.playerId & 7; }

std::uint8_t quarterSecond()
{
    const MatchState* s = gameMatch();
    return static_cast<std::uint8_t>((s != nullptr ? s->clock.fps : 60) >> 2);
}

std::uint8_t frames(std::uint32_t n)
{
    const MatchState* s = gameMatch();
    return s != nullptr && n < 33 ? s->clock.framesTable[n] : 0;
}

bool networkMatch()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->network != 0;
}

bool mayChange(std::int32_t c) { return !networkMatch() || gameNetMayChangeCursor(c); }

void post(std::int32_t kind, std::int32_t c)
{
    if (networkMatch())
        gameNetPostCursorSync(kind, c);
}

bool localTaker() { return !networkMatch() || gameNetIsLocalTaker(); }

std::uint8_t numberOfId(std::uint8_t id) { return gamePlayerNumberOfId(&id); }

std::uint8_t takerNumber(int which)
{
    const MatchState* s = gameMatch();
    return s != nullptr ? numberOfId(s->status.data[MatchStatus::kRestartTakers + which]) : 255;
}

bool controllerIsPlayer()
{
    const MatchState* s = gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId);
}

bool isBallController(const Player* p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && p->st.playerId == s->ballControllerId;
}

// The side of the player in possession, -1 when the ball is loose.
int possessionSide()
{
    const MatchState* s = gameMatch();
    if (s == nullptr || !gameIsPlayerId(&s->ballControllerId))
        return -1;
    return s->ballControllerId & 7;
}

std::uint8_t restartKind()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartKind : 0;
}

// The predicted ball point framesTable[n] steps ahead.
void ballPoint(std::uint32_t n, float* x, float* z)
{
    const Manager* m = Manager::current();
    *x = *z = 0.0f;
    if (m == nullptr || m->ball == nullptr)
        return;
    // The table's step count can lie beyond the stored path, so it is held to the last point.
    // Without a ball both coordinates stay 0.
    std::uint32_t i = frames(n);
    if (i >= kBallPathFrames)
        i = kBallPathFrames - 1;
    *x = m->ball->pathX[i];
    *z = m->ball->pathZ[i];
}

}  // namespace

std::int32_t CursorManager::cursorForPlayer(const Player* player)
{
    if (player == nullptr)
        return 255;
    // A player already held keeps his cursor if its mode is 2 or more. In mode 0 or 1 the answer
    // is 255, so that no second cursor is brought to him.
    const std::int32_t held = cursorIndexOf(player);
    if (held != 255)
        return cursor[held].mode >= 2 ? held : 255;
    const int side = sideOf(player) & 1;
    const MatchState* s = gameMatch();
    const Manager* m = Manager::current();
    std::int32_t c = currentCursor[side];
    for (int round = 0; round < 8; ++round) {
        if (c == 255 || c > 7)
            return 255;
        const gameCursor& e = cursor[c];
        if (e.mode != 1)
            return c;
        // A mode-1 cursor stays with a keeper who last touched the ball and
        // does not control it.
        if (e.keeperSwitch == 0 && m != nullptr && s != nullptr) {
            const Player* q = e.held >= 1 && e.held <= 22 ? m->getPlayerRef(e.held) : nullptr;
            // Returning c lets the request use this cursor in spite of its mode, and the turn
            // stays with it.
            if (q != nullptr && !isBallController(q) && s->gameToucherLog[0] == q->st.slot && q->st.role == 0)
                return c;
        }
        // Skipping a cursor writes the turn back, so even a mere lookup changes state: with the
        // turn at 0 (mode 1) and its next 2 (mode 3), currentCursor becomes 2 and 2 is returned.
        currentCursor[side] = e.next;
        c = e.next;
    }
    return 255;
}

void CursorManager::takeOver(Player* player)
{
    if (player == nullptr)
        return;
    const std::int32_t c = cursorForPlayer(player);
    if (c == 255 || !mayChange(c))
        return;
    gameCursor& e = cursor[c];
    e.held = player->st.slot;
    e.requestTimer = frames(20);
    e.holdTimer = quarterSecond();
    // The turn goes to the successor of the cursor used, even when that cursor already held the
    // player and was not the current one.
    currentCursor[sideOf(player) & 1] = e.next;
    post(1, c);
}

void CursorManager::request(Player* player, std::int32_t type)
{
    if (player == nullptr || player->st.action == 255 || type < 0 || type > 9)
        return;
    std::uint8_t* pair = ballPlayerPair(sideOf(player));
    const std::uint8_t number = player->st.slot;
    switch (type) {
    case 0: {
        const std::int32_t c = cursorForPlayer(player);
        if (c != 255 && cursor[c].mode != 2) {
            cursor[c].request = 1;
            cursor[c].requestTimer = 0;
            cursor[c].holdTimer = quarterSecond();
        }
        return;
    }
    case 1:
        pair[0] = number;
        takeOver(player);
        return;
    case 2: {
        const std::int32_t c = cursorForPlayer(player);
        if (c != 255) {
            cursor[c].request = 2;
            cursor[c].requestTimer = 0;
        }
        return;
    }
    case 3:
    case 6:
    case 7:
        if (localTaker())
            resortSides(player, type);
        return;
    case 4:
        // Keeps the pair from naming one player twice: with 7 and 9 in it and 9 asking, the second
        // becomes 7 and the first 9. When 5 asks instead, 7 is dropped and the pair is 5 and 9.
        if (pair[1] == number)
            pair[1] = pair[0];
        pair[0] = number;
        takeOver(player);
        return;
    case 5: {
        if (player->st.controlKind == 1)
            pair[0] = number;
        const std::int32_t c = cursorForPlayer(player);
        if (c == 255) {
            pair[0] = number;
            return;
        }
        float x, z;
        ballPoint(8, &x, &z);
        // A cursor in mode 2 or 3 moves only while no player controls the ball and this one is
        // near its predicted point: 0x90000 is 768 squared, to match the squared distance.
        if ((cursor[c].mode == 2 || cursor[c].mode == 3) &&
            (controllerIsPlayer() || player->distSqToPoint(x, z) > 0x90000))
            return;
        if (!mayChange(c))
            return;
        // Unlike takeOver, this does not hand the turn on after the move.
        cursor[c].held = number;
        cursor[c].requestTimer = frames(20);
        cursor[c].holdTimer = quarterSecond();
        post(1, c);
        return;
    }
    case 8:
        resortSides(player, type);
        return;
    case 9:
        if (number == 1 || number == 12)
            return;
        if (player->st.controlKind == 1)
            pair[0] = number;
        takeOver(player);
        return;
    default: return;
    }
}

bool CursorManager::assignToPlayer(std::int32_t number, std::int32_t exclude)
{
    const Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    if (number < 1 || number > 22 || m == nullptr || s == nullptr)
        return false;
    const Player* p = m->getPlayerRef(static_cast<std::uint32_t>(number));
    if (p == nullptr)
        return false;
    // exclude names a player whose cursor is to be left alone: 1 or 2 for the first or second
    // taker, 3 for the ball controller. Otherwise this stays 255, which passes over the cursors
    // that hold nobody.
    std::uint8_t excluded = 255;
    if (exclude == 1 || exclude == 2)
        excluded = takerNumber(exclude - 1);
    else if (exclude == 3)
        excluded = numberOfId(s->ballControllerId);
    const int side = sideOf(p);
    int person = -1, computer = -1;
    // The loop runs on after a candidate is found, because a later cursor may already hold the
    // player and then nothing may change. Mode 0 cursors count for that test but are not
    // candidates.
    for (int i = 0; i < 8; ++i) {
        const gameCursor& c = cursor[i];
        if (c.controller > 8 || c.side == 255)
            continue;
        if (c.held == excluded)
            continue;
        if (c.held == number)
            return false;
        if (c.mode == 0 || c.side != side)
            continue;
        if (c.controller < 8 && person < 0)
            person = i;
        if (c.controller == 8 && computer < 0)
            computer = i;
    }
    const int chosen = person >= 0 ? person : computer;
    if (chosen < 0)
        return false;
    cursor[chosen].held = static_cast<std::uint8_t>(number);
    return true;
}

void CursorManager::assignAtRestart()
{
    const MatchState* s = gameMatch();
    const std::uint8_t kind = restartKind();
    if (s == nullptr || kind < 1 || kind > 6 || kind == 5)
        return;
    const std::uint8_t first = takerNumber(0);
    int t = 255;
    // The cursor now on the taker must be found before the loop below restores the saved holders,
    // which would overwrite it.
    for (int i = 0; i < 8; ++i)
        if (cursor[i].held == first) {
            t = i;
            break;
        }
    for (gameCursor& c : cursor)
        c.held = c.heldAtRestart;
    const int k = takerCursor;
    const bool tFixed = t != 255 && cursor[t].mode == 0;
    const bool kFixed = k < 8 && cursor[k].mode == 0;
    if (tFixed || kFixed) {
        assignToPlayer(first, 0);
    } else if (k < 8) {
        // The two cursors trade players: if cursor 0 is takerCursor with 7 saved and cursor 1 is
        // found on the new taker 9, cursor 0 ends with 9 and cursor 1 with 7.
        const std::uint8_t former = cursor[k].held;
        cursor[k].held = first;
        if (t != 255)
            cursor[t].held = former;
    }
    if (s->restartType >= 1 && s->restartType <= 5)
        markRestartTaker();
}

bool CursorManager::canSwitchAway(const Player* player) const
{
    const MatchState* s = gameMatch();
    const Manager* m = Manager::current();
    if (player == nullptr || s == nullptr)
        return false;
    const std::uint16_t touch = m != nullptr && m->ball != nullptr ? m->ball->touchKind : 0;
    // This comes before the ball controller test, so a side marked 1 refuses even its controller
    // unless touchKind is 11.
    if (s->gameSideLostBall[sideOf(player) & 1] == 1 && touch != 11)
        return false;
    if (!plIsActiveAction(player))
        return false;
    if (isBallController(player))
        return true;
    switch (player->st.action) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 10: case 11: case 14:
    case 15: case 19: case 25: case 27: case 64: case 65:
        return true;
    default: return false;
    }
}

std::int32_t CursorManager::keeperChoice(const Player* keeper, const gameCursor* c) const
{
    if (keeper == nullptr || c == nullptr || c->keeperSwitch == 0 || restartKind() != 0 || c->padRecord > 4)
        return 2;
    // Both bits must be set in the pad's word, or the answer is 2, no choice made. With both set
    // it is 1 if a cursor is on the keeper or his side has the ball, otherwise 0.
    const std::uint32_t held = gamePadRecord(c->padRecord).words[2];
    if ((held & 0x10000u) == 0 || (held & 0x400u) == 0)
        return 2;
    return cursorIndexOf(keeper) != 255 || possessionSide() == sideOf(keeper) ? 1 : 0;
}

std::int32_t CursorManager::restartExclusion(const Player* player) const
{
    if (player == nullptr)
        return 1;
    const std::uint8_t number = player->st.slot;
    switch (restartKind()) {
    case 1:
        return number == takerNumber(0) || (gameRestartTwoManFreeKick() && number == takerNumber(1)) ? 2 : 1;
    case 2:
    case 6: return number == takerNumber(0) ? 2 : 1;
    case 3:
        if (number == takerNumber(0))
            return 2;
        // A loose ball gives a possession side of -1, which differs from either side, so the
        // action and sub-state alone then decide.
        return possessionSide() != sideOf(player) && player->st.action == 26 && player->st.subState == 4 ? 2 : 1;
    default: return 1;
    }
}

bool CursorManager::isAutoPlayer(const Player* player) const
{
    const Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    if (player == nullptr || m == nullptr || s == nullptr)
        return false;
    const std::uint8_t a = player->st.action;
    if (a == 11 || a == 19 || a == 25 || cursorIndexOf(player) == 255)
        return false;
    const int side = sideOf(player) & 1;
    const std::uint8_t* pair = aiBallPairs[side];
    const std::uint16_t touch = m->ball != nullptr ? m->ball->touchKind : 0;
    if (possessionSide() == side) {
        // On the side in possession this settles every held player but the ball controller
        // himself, so the tests that follow are reached for him alone.
        if (controllerIsPlayer() && !isBallController(player))
            return true;
        if (touch == 1 && pair[0] != player->st.slot)
            return true;
        if (pair[1] >= 1 && pair[1] <= 22) {
            const Player* second = m->getPlayerRef(pair[1]);
            if (second != nullptr && second->st.action == 11)
                return true;
        }
    }
    // With the ball loose he yields to the side's first ball player if that one has a cursor and
    // is no farther away: squared distances of 400 for the first and 900 for him give true, and so
    // does a tie.
    if (!controllerIsPlayer() && pair[0] != player->st.slot && pair[0] >= 1 && pair[0] <= 22) {
        const Player* first = m->getPlayerRef(pair[0]);
        if (first != nullptr && first->st.ballDistSq <= player->st.ballDistSq && cursorIndexOf(first) != 255)
            return true;
    }
    return false;
}

void CursorManager::resortSides(const Player* player, std::int32_t type)
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    if (player == nullptr || m == nullptr || s == nullptr)
        return;
    gameCursorBindAll();
    float tx = player->st.pos[0], tz = player->st.pos[2];
    if ((type == 3 || type == 7) && m->ball != nullptr) {
        tx = m->ball->pos[0];
        tz = m->ball->pos[2];
    }
    const std::uint8_t kind = s->restartKind;
    const std::uint8_t first = takerNumber(0), second = takerNumber(1);
    const bool keeperAsked = player->st.slot == 1 || player->st.slot == 12;
    for (int side = 0; side < 2; ++side) {
        if (!(kind == 0 || kind == 5 || kind == 7 || kind == 8 || localTaker()))
            continue;
        // Kept because the turn is moved on below, while the deal at the end still starts from
        // this cursor.
        const std::uint8_t c0 = currentCursor[side];
        if (c0 > 7)
            continue;
        bool isFree[8];
        for (int i = 0; i < 8; ++i) {
            gameCursor& c = cursor[i];
            // A person's cursor in mode 0 keeps its own player and takes no part in the deal; the
            // computer's cursor in mode 0 does take part.
            isFree[i] = !(c.mode == 0 && c.controller < 8);
            if (!isFree[i])
                gameCursorBindPlayer(i);
        }
        currentCursor[side] = cursor[c0].next;

        // The side's players in line-up order with their scores; the best
        // eight kept sorted, a tie after the one listed first.
        struct Entry {
            std::int64_t score;
            std::uint8_t number;
        } best[8];
        int listed = 0;
        int walk = 0;
        bool firstOfSide = true;
        for (std::uint8_t n = 1; n <= 22; ++n) {
            const Player* c = m->getPlayerRef(n);
            if (c == nullptr || sideOf(c) != side)
                continue;
            const bool keeper = firstOfSide;
            firstOfSide = false;
            // Counted before the checks that skip a player, so place remains his position within
            // the side for the kind 8 score.
            const int place = walk++;
            if (keeper && !(kind == 8 || type == 7 || keeperAsked))
                continue;
            if (c->st.active == 0 || c->st.action == 255 || c->st.action == 70 || c->st.action == 79)
                continue;
            const std::int32_t holder = cursorIndexOf(c);
            if (holder != 255 && cursor[holder].mode == 0 && cursor[holder].controller < 8)
                continue;
            std::int64_t score;
            // The lowest score is dealt first. The ball controller gets 0 and action 1 gets 16, as
            // much as a distance of 4; action 1 is tested first and so wins where both are true.
            if (c->st.action == 1)
                score = 16;
            else if (isBallController(c))
                score = 0;
            else
                score = c->distSqToPoint(tx, tz);
            const std::uint8_t role = s->gameSideLostBall[side];
            switch (kind) {
            case 1:
                if (n == first)
                    break;
                if (c->st.action == 53)
                    score += 0x1000000;
                if (s->restartType == 4 && gameRestartTwoManFreeKick() && n == second)
                    score += 0x9000000;
                // Penalties are in squared distance, and 0x1000000 is that of 4096. The factor
                // attackDir turns the comparison with the side's direction: at 1, an x of 100
                // against the asking player's 300 is penalised; at -1 it is not.
                if (role == 0 && c->st.attackDir * c->st.pos[0] < c->st.attackDir * player->st.pos[0])
                    score += 0x1000000;
                break;
            case 3:
                if (role != 1)
                    break;
                if (c->st.action == 26)
                    score += 0x1000000;
                else if (c->st.role == 0)
                    score += 0x1000000;
                break;
            case 6: {
                // Roles fall into bands 0 to 3, each step worth the square of 10240, so nearness
                // decides mainly within a band. Role 20 is band 2: it adds two steps normally, but
                // one on the side marked 1, where the order is reversed.
                const int k = c->st.role == 0 ? 0 : c->st.role <= 9 ? 1 : c->st.role <= 28 ? 2 : 3;
                score += static_cast<std::int64_t>(role == 1 ? 3 - k : k) * 0x6400000;
                break;
            }
            // Distance is dropped here: the takers come first and the rest follow in line-up
            // order, place 3 scoring (3 + 16) * 16 = 304.
            case 8: score = n == first || n == second ? 0 : (place + 16) * 16; break;
            default: break;
            }
            int at = listed;
            while (at > 0 && best[at - 1].score > score)
                --at;
            if (at >= 8)
                continue;
            // Entries from the insertion point move down one. With eight listed the shift starts
            // at the last place, so the worst entry falls out and nothing is written past the
            // array.
            for (int j = (listed < 8 ? listed : 7); j > at; --j)
                best[j] = best[j - 1];
            best[at] = {score, n};
            if (listed < 8)
                ++listed;
        }

        // Along the ring from c0, each free cursor takes the next of the list.
        bool visited[8] = {};
        int given = 0;
        // A cursor that is not free is passed without using up a list entry, and one reached after
        // the list runs out keeps its player. visited ends the walk when the ring closes, a next
        // of 255 when it does not.
        for (std::uint8_t c = c0; c <= 7 && !visited[c] && given < 8; c = cursor[c].next) {
            visited[c] = true;
            if (isFree[c] && given < listed)
                cursor[c].held = best[given++].number;
        }
    }
    // Posted once, after both sides are dealt, and only by the machine for which localTaker is
    // true.
    if (m->network != 0 && kind >= 1 && kind <= 6 && kind != 5 && localTaker())
        post(4, 0);
}

}  // namespace game
