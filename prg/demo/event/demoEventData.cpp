/*
 * Reads single values out of the raw competition, options, team and player records for the demo
 * events. A missing record or an offset out of range gives a neutral answer such as 0, 255, -1 or
 * null, so callers can chain the calls: sideTeam gives the record, memberAt turns a member
 * position into an entry index, and entryByte and the bit readers built on it take the entry
 * apart.
 */
#include "prg/demo/event/demoEventData.h"

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/mn/mnNamedEntry.h"
#include "prg/system/utility/sysRandom.h"

namespace demoEvent {

namespace {

// The live tail of the options record starts with the condition block.
constexpr int kOptionsTail = 16376;
constexpr int kOptionsStadium = 16412;
// Team record offsets inside the squad block of a side record.
constexpr int kSquadMembers = kDatmanSquadOffset + kDatmanSquadOrder;
constexpr int kSquadCaptain = kDatmanSquadOffset + kDatmanSquadCaptain;
// The first formation record's layout: its spots, then its per-slot bytes.
constexpr int kSquadFormation = kDatmanSquadOffset + kDatmanSquadFormations + kDatmanFormLayout;
constexpr int kSquadMemberBytes = kSquadFormation + kDatmanLayoutCodes;

}  // namespace

std::uint32_t draw()
{
    sysRandomGet();
    return sysRandomNext(sysRandomGenerator(0));
}

bool hasCompetition() { return datmanLCInfoGet() != nullptr; }

std::uint8_t competitionByte(int offset)
{
    const datmanLCInfo* r = datmanLCInfoGet();
    if (r == nullptr || offset < 0 || offset >= kDatmanLCInfoSize)
        return 0;
    return r->bytes[offset];
}

int competitionId() { return hasCompetition() ? competitionByte(kDatmanLCCode) : 59; }

const char* competitionName()
{
    if (!hasCompetition())
        return "";
    const std::uint32_t id = competitionByte(kDatmanLCCode);
    return id < kNamedEntries ? namedEntryName(id, nullptr) : "";
}

std::uint8_t competitionState()
{
    if (!hasCompetition())
        return 0;
    // The slot is negative when the id has no record, so it is tested before the unsigned cast.
    // The state byte lies directly behind the name.
    const std::int32_t slot = namedEntrySlot(competitionByte(kDatmanLCCode));
    const std::uint8_t* r = slot >= 0 ? datmanEditNamedSlot(std::uint32_t(slot)) : nullptr;
    return r != nullptr ? r[kNamedEntryNameSize] : 0;
}

// Callers pass offsets of the whole options record, but only its tail is at hand: offset 16606
// becomes index 16606 - 16376 = 230.
std::uint8_t optionsByte(int recordOffset)
{
    std::uint8_t* tail = datmanConditionBlock();
    if (tail == nullptr || recordOffset < kOptionsTail || recordOffset >= kOptionsTail + kDatmanConditionSize)
        return 0;
    return tail[recordOffset - kOptionsTail];
}

// The block starts 16412 - 16376 = 36 bytes into the tail. The pointer is into the live record, so
// writes through it change the options.
std::uint8_t* optionsStadiumBlock()
{
    std::uint8_t* tail = datmanConditionBlock();
    return tail != nullptr ? tail + (kOptionsStadium - kOptionsTail) : nullptr;
}

datmanSideRecord* sideTeam(int side) { return side == 0 || side == 1 ? datmanSideRecordOf(side) : nullptr; }

int sideTeamId(int side)
{
    const datmanSideRecord* t = sideTeam(side);
    if (t == nullptr)
        return -1;
    return datmanTeamResolve(t->givenTeamId);
}

// Both the position and the stored index are checked, so an answer other than 255 can index the
// players directly.
std::uint8_t memberAt(const datmanSideRecord* t, int position)
{
    if (t == nullptr || position < 0 || position >= kMembers)
        return 255;
    const std::uint8_t e = t->squad[kSquadMembers + position];
    return e < kDatmanRosterSlots ? e : 255;
}

// This is the stored byte without memberAt's range check: compare it with an entry index rather
// than indexing with it.
std::uint8_t captainOf(const datmanSideRecord* t) { return t != nullptr ? t->squad[kSquadCaptain] : 255; }

std::uint8_t memberByte(const datmanSideRecord* t, int position)
{
    if (t == nullptr || position < 0 || position >= kMembers)
        return 0;
    return t->squad[kSquadMemberBytes + position];
}

// Each slot's two bytes are adjacent, so slot 3 reads bytes 6 and 7 of the spots. A bad slot or
// missing record leaves both outputs 0.
void formationCell(const datmanSideRecord* t, int i, int* x, int* z)
{
    *x = 0;
    *z = 0;
    if (t == nullptr || i < 0 || i >= 10)
        return;
    *x = t->squad[kSquadFormation + 2 * i];
    *z = t->squad[kSquadFormation + 2 * i + 1];
}

// The lowest position wins when an entry is listed twice.
int positionOfEntry(const datmanSideRecord* t, std::uint8_t entry)
{
    for (int p = 0; p < kMembers; ++p)
        if (t != nullptr && t->squad[kSquadMembers + p] == entry)
            return p;
    return -1;
}

const datmanPlayerEntry* entryOf(const datmanSideRecord* t, int index)
{
    if (t == nullptr || index < 0 || index >= kDatmanRosterSlots)
        return nullptr;
    return &t->players[index];
}

// The entry's two arrays count as one run of offsets: those past the personal part continue in the
// block, and those past both read 0.
std::uint8_t entryByte(const datmanPlayerEntry* e, int offset)
{
    if (e == nullptr || offset < 0)
        return 0;
    if (offset < kDatmanPersonalSize)
        return e->personal[offset];
    offset -= kDatmanPersonalSize;
    return offset < kDatmanAbilityAppearanceSize ? e->block[offset] : 0;
}

// The low byte comes first: bytes 0x34, 0x12 give 0x1234.
std::uint16_t entryWord(const datmanPlayerEntry* e, int offset)
{
    return static_cast<std::uint16_t>(entryByte(e, offset) | (entryByte(e, offset + 1) << 8));
}

// Only three bits are kept, so the grade is 0 to 7: a word of 0x0D00 gives 13 & 7 = 5.
int gradeOf(const datmanPlayerEntry* e) { return (entryWord(e, 280) >> 8) & 7; }
int statureOf(const datmanPlayerEntry* e) { return entryWord(e, 284) & 63; }
// A null entry reads as 0 and so counts as plain.
bool plainLook(const datmanPlayerEntry* e) { return (entryWord(e, 248) & 0xF000) == 0; }

}  // namespace demoEvent
