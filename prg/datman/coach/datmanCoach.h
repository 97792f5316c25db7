#pragma once
// Built-in tables of coaches (300 records of 64 bytes, one per team id) and
// presenters (22 records of 60 bytes).
//
// Coach record: 0 name (32 bytes, terminated), 32 skin tone, 33 hair style,
// 34 hair colour, 35 build, 60 the item the coach holds (passed with the
// coach model), other bytes 0.
// Presenter record: 0 name (32 bytes, terminated), other bytes 0.
#include <cstdint>

constexpr int kDatmanCoachCount = 300;
constexpr int kDatmanCoachSize = 64;
constexpr int kDatmanCoachItem = 60;
constexpr int kDatmanPresenterCount = 22;
constexpr int kDatmanPresenterSize = 60;
constexpr int kDatmanPeopleNameSize = 32;

// Holder of a built-in table: {records, count}.
struct datmanPeopleTable {
    std::uint8_t* records;
    std::uint32_t count;
};

// Made and freed by the database's holders (datmanCoachTableCreate, ...);
// the first table made of a kind is the program-wide one.
datmanPeopleTable* datmanCoachTableMake();
void datmanCoachTableFree(datmanPeopleTable* table);
datmanPeopleTable* datmanCoachTableGet();
datmanPeopleTable* datmanPresenterTableMake();
void datmanPresenterTableFree(datmanPeopleTable* table);
datmanPeopleTable* datmanPresenterTableGet();

// The coach of a team: 298/299 the coach of the side's source team, ids
// above the team list's highest table id 191. Null without the table.
const std::uint8_t* datmanCoachRecord(int team);
// Presenter i (0-21), null outside or without the table.
const std::uint8_t* datmanPresenterRecord(int i);
