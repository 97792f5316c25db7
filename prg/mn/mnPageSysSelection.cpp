/*
 * Picks the page's current choice, falling back to the list's default.
 */
#include "prg/mn/mnPageSys.h"

std::int32_t mnPageSys::selection() const
{
    if (list == nullptr)
        return 0;
    const std::uint16_t value = list->currentValue();
    return value != 0 ? value : list->defaultSelection();
}
