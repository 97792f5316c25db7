// The match's ball-touch list, fed by the ball's touch records, and the
// typing of its newest entry as a play event for the play check.
#include "prg/game/gameManager.h"
#include "prg/game/player/sync/gameSyncTouches.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameRecordsInternal.h"

namespace {

// The restart kinds of a penalty kick and of a shoot-out kick.
bool penaltyRestart(std::uint8_t restartKind) { return restartKind == 4 || restartKind == 8; }

// The ball's touch kinds of a kick that plays the ball on to someone or
// somewhere: passes, lofted kicks and clearances, crosses and free kicks,
// goal kicks, one-touch kicks.
bool passKind(std::uint8_t kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 7 || kind == 8; }

// The set piece a kick takes, as the play event's situation: 2 a corner
// kick (restart kind 3), 3 a free kick (1, and 5 after an offside); 0 for
// a kick in open play, for the other restarts and for every kick after
// the one that took the set piece. A corner counts as one
// only when it is played as a pass: the team blocks count corners from
// passes alone, and a rebuild from the log must find the same corners.
std::int32_t setPieceSituation(std::uint8_t restartKind, bool pass)
{
    if (restartKind == 3)
        return pass ? 2 : 0;
    if (restartKind == 1 || restartKind == 5)
        return 3;
    return 0;
}

// The side of a match actor number (1..11 side 0, 12..22 side 1); -1 for
// no player.
int sideOfToucher(std::uint8_t toucher)
{
    if (toucher == 0 || toucher > 22)
        return -1;
    return toucher <= 11 ? 0 : 1;
}

// A touch that takes the ball (the ball taken at the feet, or a touch that
// keeps it with the toucher) straight after a contact of the other side wins
// the ball from that side: 1 when it was won from a player who had it at his
// feet a moment before (a tackle), 0 when it was won from a kick, a
// deflection or a ball that had run loose (an interception); -1 when the
// touch won nothing. A deflection, a ball off the frame or a keeper's drop
// takes nothing, and neither does a touch while the ball was the same side's,
// nor one while play stands (the taker of a restart picking the ball up).
std::int32_t wonOutcome(const gameBallTouchEntry& newest)
{
    const gameBallTouchList& list = *gameBallTouches();
    if (&newest != &list.entries[0] || (newest.touchKind != 0 && newest.touchKind != 5))
        return -1;
    game::Manager* mg = game::Manager::current();
    const game::MatchState* ms = game::gameMatch();
    if ((mg != nullptr && mg->phase != 0) ||
        (ms != nullptr && ms->status.byte(game::MatchStatus::kStoppageActive) != 0))
        return -1;
    const gameBallTouchEntry& before = list.entries[1];
    const int side = sideOfToucher(newest.toucher), other = sideOfToucher(before.toucher);
    if (side < 0 || other < 0 || side == other || (before.type != 1 && before.type != 3))
        return -1;
    const bool kick = before.type == 3 || passKind(before.touchKind);
    const std::uint32_t fps = ms != nullptr && ms->clock.fps > 0 ? ms->clock.fps : 60u;
    const bool atFeet = !kick && (before.touchKind == 0 || before.touchKind == 5) &&
                        newest.frame - before.frame <= fps / 2;
    return atFeet ? 1 : 0;
}

}  // namespace

namespace {

gameBallTouchEntry entryOf(std::uint8_t toucher, std::uint16_t touchKind, std::uint8_t restartKind, float x, float z,
                           std::uint32_t frame)
{
    gameBallTouchEntry e;
    e.toucher = toucher;
    e.x = x;
    e.z = z;
    e.frame = frame;
    e.restartKind = restartKind;
    if (touchKind == 4 || touchKind == 9) {
        e.type = 3;
        e.kickKind = penaltyRestart(restartKind) ? 8u : 0u;
    } else if (touchKind == kBallTouchCatch) {
        e.type = 5;
    } else {
        e.type = 1;
        e.touchKind = static_cast<std::uint8_t>(touchKind);
    }
    return e;
}

bool sameContact(const gameBallTouchEntry& a, const gameBallTouchEntry& b)
{
    return a.type == b.type && a.toucher == b.toucher && a.kickKind == b.kickKind && a.touchKind == b.touchKind;
}

// Pushes e unless the newest entry is the same contact; true when pushed.
bool push(gameBallTouchList& list, const gameBallTouchEntry& e)
{
    if (sameContact(list.entries[0], e))
        return false;
    for (int i = gameBallTouchList::kEntries - 1; i > 0; --i)
        list.entries[i] = list.entries[i - 1];
    list.entries[0] = e;
    list.flags |= 1u;
    return true;
}

// Only the kick that takes a free kick or a corner keeps the restart kind
// in its entry: the first pass or shot since play stopped, while the
// restart is one of those. A keeper's clearance of the corner, before the
// restart's end is told, is no second corner.
void takeSetPiece(gameBallTouchList& list, gameBallTouchEntry& e)
{
    const bool setPiece = e.restartKind == 1 || e.restartKind == 3 || e.restartKind == 5;
    const bool kick = e.type == 3 || (e.type == 1 && passKind(e.touchKind));
    if (setPiece && kick && list.setPieceTaken == 0) {
        list.setPieceTaken = 1;
        return;
    }
    e.restartKind = 0;
}

}  // namespace

void gameBallTouchRecord(std::uint8_t toucher, std::uint16_t touchKind, std::uint8_t restartKind, float x, float z,
                         std::uint32_t frame)
{
    if (toucher == 0 || toucher > 22)
        return;
    // On a LAN match the ball token's holder feeds every machine's list.
    if (gameSyncTouchDivert(false, toucher, touchKind, restartKind, x, z, frame))
        return;
    gameBallTouchList& list = *gameBallTouches();
    gameBallTouchEntry e = entryOf(toucher, touchKind, restartKind, x, z, frame);
    // The ball carried in the keeper's hands is still the ball he caught.
    if (e.type == 1 && e.touchKind == 0 && list.entries[0].type == 5 && list.entries[0].toucher == toucher)
        return;
    takeSetPiece(list, e);
    const bool open = list.open != 0 && list.openToucher == toucher && list.openFrame == frame;
    list.open = 0;
    if (!open) {
        push(list, e);
        return;
    }
    // The kick just pushed gets its kind; a kick that only repeats the
    // entry before it leaves no trace.
    if (sameContact(list.entries[1], e)) {
        for (int i = 0; i < gameBallTouchList::kEntries - 1; ++i)
            list.entries[i] = list.entries[i + 1];
        list.entries[gameBallTouchList::kEntries - 1] = gameBallTouchEntry{};
        list.flags = list.openFlags;
        return;
    }
    list.entries[0] = e;
}

void gameBallTouchKick(std::uint8_t toucher, std::uint8_t restartKind, float x, float z, std::uint32_t frame)
{
    if (toucher == 0 || toucher > 22)
        return;
    if (gameSyncTouchDivert(true, toucher, 0, restartKind, x, z, frame))
        return;
    gameBallTouchList& list = *gameBallTouches();
    const std::uint32_t before = list.flags;
    list.open = 0;
    gameBallTouchEntry e = entryOf(toucher, 0, restartKind, x, z, frame);
    takeSetPiece(list, e);
    if (!push(list, e))
        return;
    list.open = 1;
    list.openToucher = toucher;
    list.openFrame = frame;
    list.openFlags = before;
}

void gameBallTouchCatch(std::uint8_t toucher, std::uint8_t restartKind, float x, float z, std::uint32_t frame)
{
    gameBallTouchRecord(toucher, kBallTouchCatch, restartKind, x, z, frame);
}

std::int32_t gamePlayEventBuild(gamePlayEventRecord* out, const gameBallTouchEntry* newest)
{
    if (out == nullptr || newest == nullptr)
        return 0;
    *out = gamePlayEventRecord{};
    out->player = gameRecordActorByte(game::Manager::current(), newest->toucher);
    if (out->player == 255)
        return 0;
    out->x = newest->x;
    out->z = newest->z;
    switch (newest->type) {
    case 3:
        // A shot; a penalty kick carries the penalty situation.
        out->situation = newest->kickKind == 8 ? 4 : setPieceSituation(newest->restartKind, false);
        out->flagA = newest->flag & 1;
        return 5;
    case 1:
        if (passKind(newest->touchKind)) {
            out->situation = setPieceSituation(newest->restartKind, true);
            return 4;
        }
        if (const std::int32_t outcome = wonOutcome(*newest); outcome >= 0) {
            out->challengeOutcome = outcome;
            return 13;
        }
        // Any other contact: the touch kind is the contact's value.
        out->value = newest->touchKind;
        return 1;
    case 5:
        // The ball in a goalkeeper's hands: his catch.
        return 9;
    default:
        return 0;
    }
}
