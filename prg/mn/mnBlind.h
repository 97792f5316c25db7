#pragma once
// The blind: a black cover over the menu screens (layout "cmn_black",
// node 0) whose show and hide requests the screens queue. Commands: 0
// open, 1 and 2 two kinds of cover; each is played against the command
// before it (the animation depends on where the cover comes from) and sets
// the screen-dim level (1.0 covered, 0.0 open).
//
//   command  after 0  after 1  after 2  level
//   0        -        8        10       0.0
//   1        5        -        7        0.0
//   2        9        6        -        1.0
#include <cstdint>
#include <vector>

class mnNode;

struct mnScreenDimRecord {
    float level = 0.0f;
};
mnScreenDimRecord& mnScreenDim();

class mnBlind {
public:
    mnBlind() = default;
    ~mnBlind();
    mnBlind(const mnBlind&) = delete;
    mnBlind& operator=(const mnBlind&) = delete;

    mnNode* cover = nullptr;
    std::vector<std::int32_t> queue;
};

// The blind, made on first use; null when "cmn_black" cannot be found or
// its node cannot be made.
mnBlind* mnBlindGet();
mnBlind* mnBlindPeek();
void mnBlindDestroy();
// Applies the command against the queue's last one and appends it.
void mnBlindRequest(mnBlind* blind, std::int32_t command);
// Removes the last command when more than one is queued and applies the
// new last one.
void mnBlindPop(mnBlind* blind);
void mnBlindSet(mnBlind* blind, std::int32_t command, std::int32_t previous);
