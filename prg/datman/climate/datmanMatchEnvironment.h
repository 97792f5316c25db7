#pragma once
// The match environment that the models dress for: the match climate record
// (datmanClimateRevision.h) stands for it, its temperature being the value.
#include <cstdint>

// The temperature of the coming match in degrees. Without a climate record
// holding generated weather (no database), the temperature the database's
// default climate starts from: 15 degrees base, +4 for June in its
// northern zone, +2 for noon, 21 in all; that climate never falls to 15.
float datmanMatchEnvironmentValue();
// The uniform detail switch: true for a cold match (15 degrees or less), when
// the kits take their cold-weather look.
bool datmanUniformDetail();
