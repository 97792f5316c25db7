// Telling the screens of the sides' changes when play is about to restart:
// substitutions made since the last announcement, changed team data and a
// changed tactic.
#include <cstring>

#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"

namespace game {

namespace {

// The team notification (kind 20, 180 bytes): after the header a value byte
// (0) and a flag byte (1 when a substitution block is included), then per
// side a 79-byte record at 22 + 79 x side:
//   0  the substitution block (61 bytes, zero when not included): pending
//      count, made count, the seven 8-byte slots, the announced count, its
//      high-water mark and the side
//  61  1 when the side's team data is included
//  62  0 for a change byte of 1, 1 for 2
//  63  the first 16 bytes of the side's team settings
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
        std::uint8_t* record = note.payload.data() + 2 + 79 * side;
        const unsigned made = t != nullptr ? unsigned(t->subsPending) + unsigned(t->subsDone) : 0;
        if (t != nullptr && made > s.announcedSubs[side]) {
            s.announcedSubs[side] = static_cast<std::uint8_t>(made > 255 ? 255 : made);
            if (s.announcedSubs[side] > s.announcedSubsHigh[side])
                s.announcedSubsHigh[side] = s.announcedSubs[side];
            gameTeamNoticeSubs(t, s, record);
            note.payload[1] = 1;
            any = true;
        }
        const std::uint8_t change = s.teamChange[side];
        if (change == 1 || change == 2) {
            record[61] = 1;
            record[62] = change == 2 ? 1 : 0;
            if (t != nullptr)
                std::memcpy(record + 63, t->teamSettings, 16);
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
