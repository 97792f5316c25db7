#pragma once
// The keyed resource list of the scenes: the prop and character models that
// several scene objects share (the substitution board, the warm-up balls,
// the carried stretcher, the celebration props), looked up by their model
// file id.
//
// Built on the model file pool (prg/draw/pm/mdlFilePool.h): a key is the
// model file's index, the pooled entry is the resource, the entry's count is
// the resource's count, and the pool's list of entries waiting to be deleted
// is the release list that resListFlush empties. The appearance resources
// were not taken: they key on a person's looks, not on a file.
#include <cstdint>

struct sysPoolEntry;

// Finds the resource with that key (count + 1) or creates it and starts its
// read.
sysPoolEntry* resListAcquire(std::uint32_t key);
// Releases one reference; the last one frees the resource. False (the
// reference kept, ask again later) while the resource's read is still busy;
// true for a key nobody holds.
bool resListRelease(std::uint32_t key);
// Releases one reference for a holder that is going and cannot ask again:
// a resource still being read goes to the release list (resListFlush).
void resListReleaseLater(std::uint32_t key);
// Releases every resource waiting in the release list; false while one of
// them still reads.
bool resListFlush();
// The scenes' character resource: the same list, by key.
sysPoolEntry* plResAcquire(std::uint32_t key);
// The resource with that key exists and has finished loading (a file that
// failed to load counts as finished, with nothing in it).
bool plResLoaded(std::uint32_t key);
