#pragma once
// Posting a draw request to the draw-request router.
#include <cstdint>

struct sysActorMessage;

// Posts the message to the router when it exists and answers the delivery's
// answer; 0 without a router (or without a message).
std::uint32_t dsPostRequest(sysActorMessage* message);
