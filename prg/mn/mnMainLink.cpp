/*
 * Holds one program-wide copy of the link and calls through it; each pointer is tested on its own,
 * so a partly filled link works too.
 */
#include "prg/mn/mnMainLink.h"

namespace {
mnMainLink gLink;
}  // namespace

void mnMainLinkSet(const mnMainLink& link) { gLink = link; }

mnMainLink mnMainLinkGet() { return gLink; }

std::int32_t mnMainStatus()
{
    std::int32_t status = -1;
    if (gLink.status == nullptr || !gLink.status(&status))
        return -1;
    return status;
}

bool mnMainEnterStatus(std::int32_t status)
{
    return gLink.enterStatus != nullptr && gLink.enterStatus(status);
}

void mnMainSetFlag(std::int32_t index, bool on)
{
    if (gLink.setFlag != nullptr)
        gLink.setFlag(index, on);
}
