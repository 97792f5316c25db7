/*
 * Defines the menus' shared key configuration slot and its starting value.
 */
#include "prg/mn/mnPadKeyConfig.h"

std::int32_t mnPadKeyConfigSlot = 16;
