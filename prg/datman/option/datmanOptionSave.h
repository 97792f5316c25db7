#pragma once
// The database's part of the save storage's option data. The save storage
// keeps its own fields in the first 0x70 bytes of its 0x3FF0-byte option
// data, so the 16,368-byte option block cannot sit there byte for byte: the
// database writes a checked section from 0x70 on instead.
//
// Section (little-endian):
//   0   magic "KDOB"
//   4   16-bit version (1), 6 16-bit zero
//   8   32-bit option block size (16,368)
//   12  32-bit statistics block size (1,456)
//   16  32-bit team AI record size (12,840)
//   20  32-bit packed size
//   24  the option block, deflated (one zlib stream)
//
// Writing copies the current record into the saved one (per-pad settings of
// pads that are not present keep their saved values) and stores the saved
// block. Reading accepts a section only when its magic, version and sizes
// match and the stream inflates to exactly one option block; the team AI
// record must carry its stamp and its own sizes (or be empty), else it is
// reset; an achievement number outside 0-27 becomes 0. The block then
// becomes the saved record and is copied into the current one. Anything
// else leaves both records as they were.
#include <cstddef>
#include <cstdint>

struct sysOptionBlockHooks;

constexpr std::size_t kDatmanSaveSectionOffset = 0x70;
constexpr std::size_t kDatmanSaveSectionHeader = 24;
constexpr std::uint16_t kDatmanSaveSectionVersion = 1;

// Both answer whether the section was written / taken. `size` must be the
// option data's size (0x3FF0).
bool datmanOptionWriteSave(std::uint8_t* optionData, std::size_t size);
bool datmanOptionReadSave(const std::uint8_t* optionData, std::size_t size);

// Fills the database's two hooks (databaseWrite, databaseRead) into a hook
// record; the other hooks are left as they are.
void datmanOptionFillSaveHooks(sysOptionBlockHooks* hooks);
// Installs a hook record with the database's hooks only (the save storage
// has no way to read back hooks installed before): whoever installs the
// other hooks later fills the database's into the same record first.
void datmanOptionInstallSaveHooks();
