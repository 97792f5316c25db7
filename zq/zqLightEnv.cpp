#include "zq/zqLightEnv.h"

zqLightEnvEntry::zqLightEnvEntry(std::uint32_t envKind)
{
    // Made as kind 0, then given its kind (which marks the kind's lists
    // when the entry is already registered, and sets its changed flag).
    setKind(envKind);
}
