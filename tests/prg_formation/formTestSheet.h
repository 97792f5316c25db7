#pragma once
// A small team sheet for the editor's tests: 20 members in order 0..19
// (members 0..10 start), a match squad of 18, everyone available and
// eligible, no restriction limits, three substitutions left, no pending
// substitution.
#include <cstdint>
#include <cstring>
#include <vector>

#include "prg/formation/formDataManage.h"

namespace formtest {

inline std::vector<std::uint8_t> sheet()
{
    std::vector<std::uint8_t> s(kFormSheetSize, 0);
    for (int m = 0; m < kFormMembers; ++m) {
        s[kFsOrder + m] = std::uint8_t(m);
        s[kFsSlot + m] = std::uint8_t(m);
        s[kFsAvailable + m] = 1;
        s[kFsEligible + m] = 1;
    }
    s[kFsMemberCount] = 20;
    s[kFsSquadSize] = 18;
    s[kFsLimitEleven] = 255;
    s[kFsLimitSquad] = 255;
    s[kFsSubsLeft] = 3;
    for (int k = 0; k < kFormPendingEntries; ++k)
        std::memset(&s[kFsPending + 8 * k], 0xFF, 4);
    for (int k = 0; k < 6; ++k)
        s[kFsTakers + k] = 0xFF;
    s[kFsTakerLinkSlot] = 0xFF;
    return s;
}

inline std::uint8_t at(const std::vector<std::uint8_t>& s, int p) { return s[kFsOrder + p]; }

}  // namespace formtest
