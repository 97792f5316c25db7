#pragma once
// The two graphics feature words one by one: the mask of the chosen
// quality level (0x60 lowest, 0x1DFF41FB middle, every bit highest) and the
// features the device can do. A feature is on when both words hold its bit;
// the environment record keeps their AND for the drawing code, and the
// match and its pages, which test single bits of either word, read them
// here. Both start with every bit set, as before the start-up has chosen.
#include <cstdint>

struct sysFeatureWords {
    std::uint32_t qualityMask = 0xFFFFFFFFu;
    std::uint32_t enabled = 0xFFFFFFFFu;
};
sysFeatureWords& sysEnvFeatureWords();
