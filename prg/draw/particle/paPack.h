#pragma once
// The particle pack: the game's particle resources and their textures in
// one stadium pack (prg/draw/st/stPackView.h), loaded by the stadium set-up
// into the registry's pack slot. Each entry is named: its value word is the
// offset, from the pack's start, of its name (at most 31 characters,
// zero-terminated, in a 32-byte field); 0 leaves the entry unnamed. An
// entry is a "PMDB0920" block (an effect) or an image record (a texture,
// whose id is the record's own). Entry 0 is the smoke bombs' effect.
#include <cstdint>
#include <string>

#include "prg/draw/st/stPackView.h"

constexpr std::uint32_t kPaPackNameField = 32;

// The entry's name, read within the pack and at most 31 characters; empty
// for an unnamed entry or a name offset outside the pack.
std::string paPackEntryName(const stPackView& pack, std::uint32_t i);
// The first entry of that name, or -1.
std::int32_t paPackFind(const stPackView& pack, const std::string& name);
// Whether the item starts with the particle resource magic.
bool paPackIsEffect(const stPackItem& item);
