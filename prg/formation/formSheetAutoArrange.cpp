/*
 * Chooses one opponent worth marking and one own slot to mark him, and writes the pair into the
 * own sheet's current set. The old marks go first, so a call without an opponent, or one that
 * finds no match, still leaves slots 1 to 10 unmarked. The code of the best-rated opposing slot
 * selects a list of wanted codes, and that list is searched in the own formation.
 */
#include "prg/formation/formSheetAutoArrange.h"

#include "prg/datman/formation/datmanFormation.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formMember.h"

namespace {

constexpr std::uint8_t kWanted22[] = {9, 16, 6, 7, 3, 1, 0};
constexpr std::uint8_t kWanted23[] = {8, 15, 2, 1, 3, 7, 0};
constexpr std::uint8_t kWanted24[] = {14, 12, 13, 7, 3, 6, 0};
constexpr std::uint8_t kWanted26[] = {12, 14, 10, 3, 7, 1, 0};
constexpr std::uint8_t kWanted27[] = {10, 12, 11, 1, 3, 2, 0};
constexpr std::uint8_t kWanted31[] = {1, 3, 2, 7, 6, 0};
constexpr std::uint8_t kWanted33[] = {3, 7, 1, 6, 2, 0};
constexpr std::uint8_t kWantedOther[] = {7, 3, 6, 1, 2, 0};

}  // namespace

const std::uint8_t* formAutoArrangeWanted(std::int32_t code)
{
    switch (code) {
    case 22:
    case 29: return kWanted22;
    case 23:
    case 30: return kWanted23;
    case 24:
    case 25: return kWanted24;
    case 26: return kWanted26;
    case 27:
    case 28: return kWanted27;
    case 31:
    case 32:
    case 36:
    case 37: return kWanted31;
    case 33:
    case 38: return kWanted33;
    // Codes 34, 35, 39 and 40 share the general list; 21 or 41 gives null.
    default: return code >= 22 && code <= 40 ? kWantedOther : nullptr;
    }
}

void formSheetResetPlacement(std::uint8_t* sheet)
{
    std::uint8_t* set = formSetRecord(sheet, formCurrentSet(sheet));
    for (int slot = 1; slot <= 10; ++slot)
        if (set[kFormSetMarkType + slot] >= 2) {
            set[kFormSetMarkType + slot] = 0;
            set[kFormSetMarkTarget + slot] = 0xFF;
        }
}

bool formSheetAutoArrange(formTeamWork* work, const formTeamWork* other)
{
    if (work == nullptr)
        return false;
    formSheetResetPlacement(work->team);
    if (other == nullptr)
        return false;
    const std::uint8_t* theirs = other->team;
    int best = -1, bestScore = -1;
    for (int p = 1; p <= 10; ++p) {
        const std::uint8_t m = formOrderMember(theirs, p);
        if (m == kFormNone || formMemberByte(theirs, kFsWithdrawn, m) != 0 ||
            formMemberByte(theirs, kFsAvailable, m) == 0)
            continue;
        const int code = formSlotCode(theirs, p);
        const int group = datmanPositionGroup(code);
        if (group < 8 || group > 12)
            continue;
        const int score = formMemberRating(other, m, code);
        // The strict comparison keeps the lower position on a tie, and the start of -1 lets a
        // rating of 0 win.
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    }
    if (best < 0)
        return false;
    const std::uint8_t* wanted = formAutoArrangeWanted(formSlotCode(theirs, best));
    if (wanted == nullptr)
        return false;
    std::uint8_t* set = formSetRecord(work->team, formCurrentSet(work->team));
    // List order outranks slot order: against code 22, an own slot coded 9 is taken before one
    // coded 16, even if the latter has the lower slot number.
    for (const std::uint8_t* w = wanted; *w != 0; ++w)
        for (int slot = 1; slot <= 10; ++slot)
            if (formSlotCode(work->team, slot) == *w) {
                set[kFormSetMarkType + slot] = 2;
                set[kFormSetMarkTarget + slot] = std::uint8_t(best);
                return true;
            }
    return false;
}
