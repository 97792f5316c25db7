/*
 * Builds the table of match officials from formulas on the record index and looks records up in
 * it. The first table made becomes the shared one that the lookups read, until it is freed. Record
 * pointers point into that table and end with it.
 */
#include "prg/datman/referee/datmanReferee.h"

#include <new>

#include "prg/datman/coach/datmanCoach.h"
#include "prg/datman/coach/datmanNames.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/team/datmanTeam.h"

namespace {

datmanPeopleTable* gReferees = nullptr;

}  // namespace

datmanPeopleTable* datmanRefereeTableMake()
{
    auto* t = new (std::nothrow) datmanPeopleTable;
    if (!t)
        return nullptr;
    // The trailing parentheses zero the array, so bytes not written below are 0.
    t->records = new (std::nothrow) std::uint8_t[kDatmanRefereeCount * kDatmanRefereeSize]();
    if (!t->records) {
        delete t;
        return nullptr;
    }
    t->count = kDatmanRefereeCount;
    for (int i = 0; i < kDatmanRefereeCount; ++i) {
        std::uint8_t* r = t->records + i * kDatmanRefereeSize;
        datmanInventedName(i * 7 + 2, i * 3 + 11, reinterpret_cast<char*>(r), kDatmanPeopleNameSize);
        r[kDatmanRefereeNation] = std::uint8_t((i * 13) % kDatmanNationCount);
        // The remainder keeps this within 40 to 89; record 3 gets 40 + 51 % 50 = 41.
        r[kDatmanRefereeStrictness] = std::uint8_t(40 + (i * 17) % 50);
        datmanDefaultAppearance(r + kDatmanRefereeAppearance);
    }
    // A later table is not registered, so its caller holds the only pointer to it.
    if (!gReferees)
        gReferees = t;
    return t;
}

void datmanRefereeTableFree(datmanPeopleTable* t)
{
    if (!t)
        return;
    if (t == gReferees)
        gReferees = nullptr;
    delete[] t->records;
    delete t;
}

datmanPeopleTable* datmanRefereeTableGet() { return gReferees; }

const std::uint8_t* datmanRefereeRecord(int i)
{
    if (!gReferees || gReferees->count == 0)
        return nullptr;
    // The sign is tested before the unsigned cast.
    if (i < 0 || std::uint32_t(i) >= gReferees->count)
        i = 0;
    return gReferees->records + i * kDatmanRefereeSize;
}

const std::uint8_t* datmanOfficialRecord(int k)
{
    if (k < 0 || k > 3)
        return nullptr;
    const std::uint8_t* c = datmanConditionBlock();
    const int selection = c ? c[kDatmanCondOfficials + k] : 10 * k;
    return datmanRefereeRecord(selection);
}
