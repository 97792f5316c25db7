#pragma once
// The player drawing data behind the team player data loader's keys, and
// a team's shared kit data in two parts (0 the outfield kit, 1 the
// goalkeeper's), held from the first load of one of its players until the
// team is released.
#include <cstdint>

#include "prg/mn/mnTeamPlayerLoader.h"

// The fields of a key's packed word.
std::uint16_t mnPlayerKeyTeam(const mnPlayerKey& key);
std::uint8_t mnPlayerKeyKit(const mnPlayerKey& key);
bool mnPlayerKeyFirst(const mnPlayerKey& key);

void mnPlayerDataLoad(const mnPlayerKey& key);
void mnPlayerDataUnload(const mnPlayerKey& key);
bool mnPlayerDataLoaded(const mnPlayerKey& key);
void mnTeamDataRelease(std::int32_t team, std::int32_t part);
