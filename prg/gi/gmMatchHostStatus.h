#pragma once
// The match host that also writes where the match stands to the status log
// (KLV_LOG_STATUS), for whoever watches the game run.
#include <cstdint>

class sysActorGroup;

sysActorGroup* gmMatchHostWithStatusCreate(std::uint8_t skipCeremony);
