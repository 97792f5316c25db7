// The stadium's corner flags as the cut-scenes see them: a prop that takes
// a corner hides the flag standing there, and the kick-off after the scene
// finds it back.
#include "prg/demo/demoCelebrationProp.h"

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "zq/zqNode.h"

namespace {

// The corners the scenes have hidden (bit per entry).
std::uint8_t gHidden = 0;

void send(std::uint32_t entry, std::uint8_t value)
{
    sysActor* router = dsRouterGet();
    if (router == nullptr)
        return;
    stCornerFlagRequest r;
    r.value = value;
    r.kind = demoStadiumCornerFlagKind(entry);
    zqNode::sendMessageEx(router, true, r.code, &r);
}

}  // namespace

std::int32_t demoStadiumCornerFlagKind(std::uint32_t entry)
{
    // The command names corner 2 by kind 1, corner 1 by kind 2, corner 3 by
    // kind 3 and corner 0 by any other kind.
    switch (entry) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 3;
    default: return 0;
    }
}

void demoStadiumHideCornerFlag(std::uint32_t entry)
{
    if (entry > 3)
        return;
    gHidden = static_cast<std::uint8_t>(gHidden | (1u << entry));
    send(entry, 0);
}

void demoStadiumShowCornerFlag(std::uint32_t entry)
{
    if (entry > 3)
        return;
    gHidden = static_cast<std::uint8_t>(gHidden & ~(1u << entry));
    send(entry, 1);
}

void demoStadiumRestoreCornerFlags()
{
    for (std::uint32_t e = 0; e < 4; ++e)
        if ((gHidden & (1u << e)) != 0)
            demoStadiumShowCornerFlag(e);
}
