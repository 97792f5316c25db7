/*
 * Builds, holds and looks up two tables of fixed-size records, coaches by team row and presenters
 * by index. Making a table fills it completely before offering it as the current one, and the
 * lookups read only the current table. Record pointers point into the table's own memory, so they
 * end with the table.
 */
#include "prg/datman/coach/datmanCoach.h"

#include <cstring>
#include <new>

#include "prg/datman/coach/datmanNames.h"
#include "prg/datman/team/datmanTeam.h"

namespace {

datmanPeopleTable* gCoaches = nullptr;
datmanPeopleTable* gPresenters = nullptr;

datmanPeopleTable* makeTable(std::uint32_t count, std::uint32_t size)
{
    auto* t = new (std::nothrow) datmanPeopleTable;
    if (!t)
        return nullptr;
    // One zeroed block for the records, so bytes the makers don't write stay 0.
    t->records = new (std::nothrow) std::uint8_t[std::size_t(count) * size]();
    if (!t->records) {
        delete t;
        return nullptr;
    }
    t->count = count;
    return t;
}

void freeTable(datmanPeopleTable* t)
{
    if (!t)
        return;
    delete[] t->records;
    delete t;
}

}  // namespace

datmanPeopleTable* datmanCoachTableMake()
{
    datmanPeopleTable* t = makeTable(kDatmanCoachCount, kDatmanCoachSize);
    if (!t)
        return nullptr;
    for (int i = 0; i < kDatmanCoachCount; ++i) {
        std::uint8_t* r = t->records + i * kDatmanCoachSize;
        datmanInventedName(i * 5 + 1, i * 7 + 3, reinterpret_cast<char*>(r), kDatmanPeopleNameSize);
        // These bytes depend only on the index, so each build repeats them: record 7 gets 3, 5, 5
        // and 1.
        r[32] = std::uint8_t(i % 4);
        r[33] = std::uint8_t((i * 3) % 8);
        r[34] = std::uint8_t((i * 5) % 6);
        r[35] = std::uint8_t(i % 3);
        r[kDatmanCoachItem] = std::uint8_t(i % 4);
    }
    // The first table stays current; a later one is only returned, and its caller must free it.
    if (!gCoaches)
        gCoaches = t;
    return t;
}

void datmanCoachTableFree(datmanPeopleTable* t)
{
    // Forgotten before it is freed, so the lookups answer null instead of reading released memory.
    if (t && t == gCoaches)
        gCoaches = nullptr;
    freeTable(t);
}

datmanPeopleTable* datmanCoachTableGet() { return gCoaches; }

datmanPeopleTable* datmanPresenterTableMake()
{
    datmanPeopleTable* t = makeTable(kDatmanPresenterCount, kDatmanPresenterSize);
    if (!t)
        return nullptr;
    for (int i = 0; i < kDatmanPresenterCount; ++i)
        datmanInventedName(i * 11 + 7, i * 13 + 5, reinterpret_cast<char*>(t->records + i * kDatmanPresenterSize),
                           kDatmanPeopleNameSize);
    if (!gPresenters)
        gPresenters = t;
    return t;
}

void datmanPresenterTableFree(datmanPeopleTable* t)
{
    if (t && t == gPresenters)
        gPresenters = nullptr;
    freeTable(t);
}

datmanPeopleTable* datmanPresenterTableGet() { return gPresenters; }

const std::uint8_t* datmanCoachRecord(int team)
{
    if (!gCoaches)
        return nullptr;
    // Resolving also clamps: whatever the id, the row lies inside the table.
    const int row = datmanTeamResolve(team);
    // A row beyond the table falls back to the fallback team's coach, so null means only that no
    // table is current.
    if (row < 0 || std::uint32_t(row) >= gCoaches->count)
        return gCoaches->records + kDatmanFallbackTeam * kDatmanCoachSize;
    return gCoaches->records + row * kDatmanCoachSize;
}

const std::uint8_t* datmanPresenterRecord(int i)
{
    // Unlike coaches, an index outside the table has no substitute and gives null.
    if (!gPresenters || i < 0 || std::uint32_t(i) >= gPresenters->count)
        return nullptr;
    return gPresenters->records + i * kDatmanPresenterSize;
}
