#pragma once
// The data segments of the data trees: a process-wide table from a segment id
// to where the segment's bytes are, either a block in memory or a file named
// by path (read through the mounts of the tree's source file system). Trees
// are built on the main thread and read on job-queue workers, so lookups
// take the lock shared and additions take it exclusively.
#include <cstdint>
#include <string>
#include <vector>

#include "zq/zqSync.h"

struct zqSegmentRecord {
    const std::uint8_t* data = nullptr;  // none for a named segment
    std::uint64_t size = 0;              // bytes readable at data
    std::string name;                    // empty: no name
    bool hasName = false;
    std::uint16_t shift = 0;
    std::uint16_t id = 0;
};

class zqSegmentTable {
public:
    // The process-wide table, created on first use.
    static zqSegmentTable& get();

    // A copy of the record of the id; false for id 0 or an unknown id.
    bool find(std::uint16_t id, zqSegmentRecord* out);
    std::uint16_t shiftOf(std::uint16_t id);
    // The name, or empty when there is none.
    std::string nameOf(std::uint16_t id);
    const std::uint8_t* dataOf(std::uint16_t id);
    // Adds an empty record for a new id (nothing for id 0); answers whether
    // the id has a record now.
    bool findOrAdd(std::uint16_t id);
    // Replaces the name, clears the data.
    void setNamedSegment(std::uint16_t id, const char* path, std::uint16_t shift);
    // Clears the name; the data is readable for `size` bytes (the size keeps
    // reads of hostile offsets inside the block).
    void setMemorySegment(std::uint16_t id, std::uint16_t shift, const std::uint8_t* data,
                          std::uint64_t size);
    // Forgets a segment (for owners whose memory goes away).
    void remove(std::uint16_t id);
    // Forgets the id's memory segment only while it still points at `data`,
    // so that an owner never removes what another registered since.
    void removeMemorySegment(std::uint16_t id, const std::uint8_t* data);

    zqRwLock lock;

private:
    zqSegmentRecord* findLocked(std::uint16_t id);
    zqSegmentRecord* findOrAddLocked(std::uint16_t id);

    std::vector<zqSegmentRecord> records_;
};
