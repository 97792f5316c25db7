#pragma once
// The player fields a player sync record carries, by record offset: copied
// into the record when an event is posted and written back when it is
// applied. Offsets name the fields as the posting and applying tables do.
#include <cstdint>
#include <initializer_list>

#include "prg/game/player/sync/gameSync.h"

namespace game {
class Player;
}

void gameSyncCopyField(const game::Player& p, plSyncRecord& r, unsigned offset);
void gameSyncBackField(game::Player& p, const plSyncRecord& r, unsigned offset);
inline void gameSyncCopyFields(const game::Player& p, plSyncRecord& r, std::initializer_list<unsigned> offsets)
{
    for (unsigned o : offsets)
        gameSyncCopyField(p, r, o);
}
inline void gameSyncBackFields(game::Player& p, const plSyncRecord& r, std::initializer_list<unsigned> offsets)
{
    for (unsigned o : offsets)
        gameSyncBackField(p, r, o);
}
// The action work words from record offset `first` to `last` (44..72).
void gameSyncCopyWork(const game::Player& p, plSyncRecord& r, unsigned first, unsigned last);
void gameSyncBackWork(game::Player& p, const plSyncRecord& r, unsigned first, unsigned last);
// A position or target coordinate as it travels: rounded, held in 16 bits.
std::int16_t gameSyncRound(float v);
// The player's sync record (null for a slot outside the table).
plSyncRecord* gameSyncRecordOf(const game::Player& p);
