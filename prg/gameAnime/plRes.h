#pragma once
// A loaded resource pack as a list of its records, one pointer per record in
// pack order; empty until the resource has loaded.
#include <cstdint>
#include <vector>

class plRes {
public:
    // The record at index; null before loading, for an empty pack and for an
    // index outside the list (the index comes from data).
    const void* getEntry(std::int32_t index) const
    {
        if (entries.empty() || index < 0 || static_cast<std::size_t>(index) >= entries.size())
            return nullptr;
        return entries[static_cast<std::size_t>(index)];
    }

    std::vector<const void*> entries;
};
