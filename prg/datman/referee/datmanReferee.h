#pragma once
// Built-in table of match officials (81 records of 112 bytes); the condition
// block's four official selections (referee, two linesmen, fourth official)
// index it.
//
// Record: 0 name (32 bytes, terminated), 32 nation (0-55, the nation
// table), 33 strictness (40-89), 52 appearance record (60 bytes), other
// bytes 0.
#include <cstdint>

struct datmanPeopleTable;

constexpr int kDatmanRefereeCount = 81;
constexpr int kDatmanRefereeSize = 112;
constexpr int kDatmanRefereeNation = 32;
constexpr int kDatmanRefereeStrictness = 33;
constexpr int kDatmanRefereeAppearance = 52;

datmanPeopleTable* datmanRefereeTableMake();
void datmanRefereeTableFree(datmanPeopleTable* table);
datmanPeopleTable* datmanRefereeTableGet();

// Record i; an index outside the table (a selection read from data) answers
// record 0. Null without the table.
const std::uint8_t* datmanRefereeRecord(int i);
// The official of selection k (0 referee, 1 and 2 linesmen, 3 fourth
// official) of the current condition block (the default selections 0, 10,
// 20, 30 without one); null for another k or without the table.
const std::uint8_t* datmanOfficialRecord(int k);
