// Telling the screens of the sides' changes when play is about to restart:
// substitutions made since the last announcement, changed team data and a
// changed tactic.
#include <cstring>

#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"

namespace game {

namespace {

// The team notification (kind 20, 180 bytes), by offset in the message:
//  20  a value byte (0)
//  21  1 when a substitution block is included
//  22  side 0's team record, 40 side 1's (18 bytes each): 1 when the side's
//      team data is included, 0 for a change byte of 1 and 1 for 2, then the
//      first 16 bytes of the side's team settings
//  58  side 0's substitution block, 119 side 1's (61 bytes each, zero when
//      not included): pending count, made count, the seven 8-byte slots,
//      the announced count (58), its high-water mark and the side
// The screens compare a side's announced count with the sum of its two
// counts.
void gameTeamNoticeSubs(const TeamManager* t, const MatchState& s, std::uint8_t* block)
{
    block[0] = t->subsPending;
    block[1] = t->subsDone;
    for (int i = 0; i < 7; ++i) {
        std::uint8_t* slot = block + 2 + 8 * i;
        slot[0] = t->subsList[i].out;
        slot[1] = t->subsList[i].in;
        slot[2] = t->subsList[i].minute;
        slot[3] = t->subsList[i].position;
        std::memcpy(slot + 4, t->subsList[i].extra, 4);
    }
    const int side = t->side == 1 ? 1 : 0;
    block[58] = s.announcedSubs[side];
    block[59] = s.announcedSubsHigh[side];
    block[60] = static_cast<std::uint8_t>(side);
}

}  // namespace

void Manager::announceTeamChanges()
{
    MatchState& s = state;
    gameEventNotify note;
    note.kind = 20;
    note.payload.assign(160, 0);
    bool any = false;
    for (int side = 0; side < 2; ++side) {
        const TeamManager* t = teams[side];
        std::uint8_t* record = note.payload.data() + 2 + 18 * side;
        std::uint8_t* subs = note.payload.data() + 38 + 61 * side;
        const unsigned made = t != nullptr ? unsigned(t->subsPending) + unsigned(t->subsDone) : 0;
        if (t != nullptr && made > s.announcedSubs[side]) {
            s.announcedSubs[side] = static_cast<std::uint8_t>(made > 255 ? 255 : made);
            if (s.announcedSubs[side] > s.announcedSubsHigh[side])
                s.announcedSubsHigh[side] = s.announcedSubs[side];
            gameTeamNoticeSubs(t, s, subs);
            note.payload[1] = 1;
            any = true;
        }
        const std::uint8_t change = s.teamChange[side];
        if (change == 1 || change == 2) {
            record[0] = 1;
            record[1] = change == 2 ? 1 : 0;
            if (t != nullptr)
                std::memcpy(record + 2, t->teamSettings, 16);
            s.teamChange[side] = 0;
            any = true;
        }
    }
    const std::int32_t countdown = s.clock.fps * 3 / 2;
    if (any) {
        gameMsgPostCopySized(note, 180);
        s.clock.noticeCountdown = countdown;
    }
    if (s.tacticsChange[0] != 0) {
        gameEventNotify tactics;
        tactics.kind = 21;
        tactics.payload = {1, s.tacticsChange[1], s.tacticsChange[2], s.tacticsChange[3]};
        gameMsgPostCopy24(tactics);
        s.clock.noticeCountdown = countdown;
        s.tacticsChange[0] = 0;
        s.clock.inputHoldB = 1;
    }
}

}  // namespace game
