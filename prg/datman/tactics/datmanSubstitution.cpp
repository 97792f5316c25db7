/*
 * Edits and applies a list of pending player exchanges held in a raw byte block: a count, a start
 * index, then fixed entries. The pending entries run from the start index for count entries, and
 * positions passed by callers are relative to that start. Entries are added at the end, may be
 * removed from the middle, and are finally played in order on a 32-slot line-up. Applying leaves
 * the list as it is, so the caller clears it before the next round.
 */
#include "prg/datman/tactics/datmanSubstitution.h"

namespace {

constexpr int kCount = 0;
constexpr int kStart = 1;
constexpr int kEntries = 2;
constexpr int kOrderSize = 32;

void resetEntry(std::uint8_t* e)
{
    e[0] = e[1] = e[2] = e[3] = 255;
    e[4] = 0;
}

// The pending entries that lie inside the list: [first, end).
void pendingRange(const std::uint8_t* list, int* first, int* end)
{
    // Both ends are clamped so that loops stay inside the list whatever the two bytes hold: with
    // seven entries, start 5 and count 4 give [5, 7), and start 9 gives the empty range [7, 7).
    const int start = list[kStart];
    const int stop = start + list[kCount];
    *first = start < kDatmanSubstitutionEntries ? start : kDatmanSubstitutionEntries;
    *end = stop < kDatmanSubstitutionEntries ? stop : kDatmanSubstitutionEntries;
}

}  // namespace

std::uint8_t* datmanSubstitutionEntry(std::uint8_t* list, int e)
{
    if (!list || e < 0 || e >= kDatmanSubstitutionEntries)
        return nullptr;
    return list + kEntries + kDatmanSubstitutionEntrySize * e;
}

void datmanSubstitutionsReset(std::uint8_t* list)
{
    if (!list)
        return;
    list[kCount] = 0;
    list[kStart] = 0;
    for (int e = 0; e < kDatmanSubstitutionEntries; ++e)
        resetEntry(datmanSubstitutionEntry(list, e));
}

bool datmanSubstitutionAdd(std::uint8_t* list, std::uint8_t outgoing, std::uint8_t incoming,
                           std::uint8_t flag)
{
    if (!list)
        return false;
    // The next free entry must exist: writing past the seventh entry would
    // land in whatever follows the list.
    std::uint8_t* e = datmanSubstitutionEntry(list, list[kStart] + list[kCount]);
    if (!e)
        return false;
    // The stored order is the reverse of the parameters: incoming in byte 0, outgoing in byte 1.
    // Bytes 2 and 3 are left untouched for datmanSubstitutionSetExtra.
    e[1] = outgoing;
    e[0] = incoming;
    e[4] = flag;
    list[kCount] = std::uint8_t(list[kCount] + 1);
    return true;
}

void datmanSubstitutionSetExtra(std::uint8_t* list, int i, std::uint8_t value, std::uint8_t flag)
{
    if (!list || i < 0)
        return;
    // Bounded by the size of the list, not by the count, so the caller must pass the position of a
    // pending entry.
    if (std::uint8_t* e = datmanSubstitutionEntry(list, list[kStart] + i)) {
        e[2] = value;
        e[3] = flag;
    }
}

bool datmanSubstitutionRemove(std::uint8_t* list, int i)
{
    // Removing an entry that is not pending would drop the count below zero
    // (wrapping to 255) and shift live entries away.
    if (!list || i < 0 || i >= list[kCount])
        return false;
    const int k = list[kStart] + i;
    if (k >= kDatmanSubstitutionEntries)
        return false;
    // Closes the gap so the pending entries stay contiguous. With start 1, count 3 and i 1, entry
    // 3 moves to 2 and the pending range becomes [1, 3). Later positions drop by one, so a loop
    // that removes several should run from the end.
    for (int e = k; e < kDatmanSubstitutionEntries - 1; ++e) {
        std::uint8_t* to = datmanSubstitutionEntry(list, e);
        const std::uint8_t* from = datmanSubstitutionEntry(list, e + 1);
        for (int b = 0; b < 5; ++b)
            to[b] = from[b];
    }
    resetEntry(datmanSubstitutionEntry(list, kDatmanSubstitutionEntries - 1));
    list[kCount] = std::uint8_t(list[kCount] - 1);
    return true;
}

void datmanSubstitutionsClear(std::uint8_t* list)
{
    if (!list)
        return;
    int first = 0, end = 0;
    pendingRange(list, &first, &end);
    for (int e = first; e < end; ++e)
        resetEntry(datmanSubstitutionEntry(list, e));
    // The start index stays, so the next entry added goes where the first pending one was; only
    // datmanSubstitutionsReset returns it to 0.
    list[kCount] = 0;
}

bool datmanSubstitutionHasPlayer(const std::uint8_t* list, std::uint8_t player)
{
    if (!list)
        return false;
    int first = 0, end = 0;
    pendingRange(list, &first, &end);
    // Only pending entries count, so leftovers outside the range cannot match.
    for (int e = first; e < end; ++e) {
        const std::uint8_t* entry = list + kEntries + kDatmanSubstitutionEntrySize * e;
        if (entry[0] == player || entry[1] == player)
            return true;
    }
    return false;
}

bool datmanSubstitutionHasOut(const std::uint8_t* list, std::uint8_t player)
{
    if (!list)
        return false;
    int first = 0, end = 0;
    pendingRange(list, &first, &end);
    for (int e = first; e < end; ++e)
        if (list[kEntries + kDatmanSubstitutionEntrySize * e + 1] == player)
            return true;
    return false;
}

void datmanSubstitutionsApply(const std::uint8_t* list, std::uint8_t* order32)
{
    if (!list || !order32)
        return;
    int first = 0, end = 0;
    pendingRange(list, &first, &end);
    // Order matters, as each exchange works on the result of the one before. If slot 3 holds 5,
    // the entry 12 for 5 puts 12 there, and a following 14 for 12 then leaves 14 in slot 3. A
    // failed exchange is skipped and the rest still run.
    for (int e = first; e < end; ++e) {
        const std::uint8_t* entry = list + kEntries + kDatmanSubstitutionEntrySize * e;
        datmanSlotExchange(order32, entry[0], entry[1]);
    }
}

bool datmanSlotExchange(std::uint8_t* order32, std::uint8_t a, std::uint8_t b)
{
    if (!order32)
        return false;
    int pa = -1, pb = -1;
    // Scans all 32 slots without stopping, so the last match wins if a player stands there twice.
    for (int p = 0; p < kOrderSize; ++p) {
        if (order32[p] == a)
            pa = p;
        if (order32[p] == b)
            pb = p;
    }
    // A player missing from the order (an empty entry, a stale index) would
    // otherwise overwrite slot 0 and lose the player standing there.
    if (pa < 0 || pb < 0)
        return false;
    // Swapping two found slots keeps every player in the order; equal a and b change nothing and
    // still answer true.
    order32[pb] = a;
    order32[pa] = b;
    return true;
}
