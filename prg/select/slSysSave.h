#pragma once
// The settings file: the option block outlives the program in one file of
// the save folder, "options.dat" (the save storage's 256-byte header titled
// "KLVGAME options", then the 0x3FF0-byte option data whose database
// section carries the block, checked and deflated).
//
// It is written when the system menu ends with a block that differs from
// the one last written or loaded, so a confirmed change is kept and a
// discarded one never reaches the disk; the file is replaced as a whole
// (temporary file, then rename), and a write that fails leaves the old file
// as it was. It is read once at start, before the title: a file of the
// wrong size, title or content is refused with a line naming it, the game
// runs on the defaults and the file stays until a confirmed change replaces
// it. An accepted block is checked field by field, the settings of ports
// whose pad is not a main pad go back to their defaults, sound, screen and
// colour are applied and the live copies follow.
#include <cstdint>
#include <string>

constexpr const char* kSlSysSaveName = "options.dat";

// The file's path (in the save folder).
std::string slSysSavePath();
// Writes the current block; false (logged) when it cannot.
bool slSysSaveWrite();
// Writes when the block differs from the one last written or loaded.
bool slSysSaveIfChanged();
// The start's load; false when there is no file or it was refused (the
// defaults stay).
bool slSysSaveLoad();
// A port's pad became the user's (the title's press): its stored key
// configuration and cursor settings, kept in the saved record while no pad
// was the user's, come into the current record and the live copies.
void slSysSavePortBecameMain(std::int32_t port);
// Forgets what was last written or loaded (a new run of the program).
void slSysSaveForget();
