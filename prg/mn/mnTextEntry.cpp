/*
 * Passes a typed character to the one focused field's receiver when the field accepts it, and
 * otherwise reports it untaken.
 */
#include "prg/mn/mnTextEntry.h"

namespace {
mnTextEntry gField;
}  // namespace

mnTextEntry& mnTextEntryGet() { return gField; }

void mnTextEntryReset() { gField = mnTextEntry{}; }

bool mnTextEntryTake(char32_t character)
{
    const mnTextEntry& f = gField;
    if (!f.active || !f.characterMode || !f.enabled || f.locked || f.receiver == nullptr)
        return false;
    f.receiver(character, f.owner);
    return true;
}
