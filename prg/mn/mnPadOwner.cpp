/*
 * Keeps the pad owner as two numbers, both -1 after a reset, and a hook that runs once, on the
 * next noted input. Setting another hook before then replaces it.
 */
#include "prg/mn/mnPadOwner.h"

namespace {

std::int32_t gOwnerPort = -1;
std::int32_t gOwnerWord2 = -1;
mnPadInputHook gNextInput = nullptr;

}  // namespace

void mnPadSetOwner(std::int32_t port, std::int32_t word2)
{
    gOwnerPort = port;
    gOwnerWord2 = word2;
}

void mnPadResetOwner() { mnPadSetOwner(-1, -1); }

std::int32_t mnPadOwnerPort() { return gOwnerPort; }

std::int32_t mnPadOwnerWord2() { return gOwnerWord2; }

void mnPadSetNextInputHook(mnPadInputHook hook) { gNextInput = hook; }

void mnPadNoteInput()
{
    // Cleared first: the hook may register a new one.
    const mnPadInputHook hook = gNextInput;
    gNextInput = nullptr;
    if (hook != nullptr)
        hook();
}
