#pragma once
// Built-in resources: blocks of bytes linked into the program (the text
// table is resource 101). A program's resource library registers its blocks
// while the program starts; the engine finds them by number.
#include <cstddef>
#include <cstdint>

struct zqResourceData {
    const unsigned char* data = nullptr;  // null when there is no such resource
    std::size_t size = 0;
};

// Called by the generated resource sources at static initialisation; a later
// registration of the same number replaces the earlier one.
void zqRegisterResource(std::uint32_t id, const unsigned char* data, std::size_t size);

// The bytes of resource id, or an empty answer.
zqResourceData zqFindResource(std::uint32_t id);
