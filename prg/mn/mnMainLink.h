#pragma once
// What the menus reach of the main director, which lives above them in the
// program: its status and the status change that stamps the status time.
// The program installs the link when it builds its resident group; without
// it (or without a director) there is no status.
#include <cstdint>

struct mnMainLink {
    // The current main status; false when there is no director.
    bool (*status)(std::int32_t* out) = nullptr;
    // Sets the status and restarts its time; false without a director.
    bool (*enterStatus)(std::int32_t status) = nullptr;
    // Sets or clears one of the director's flag bytes (0-3).
    void (*setFlag)(std::int32_t index, bool on) = nullptr;
};

void mnMainLinkSet(const mnMainLink& link);
mnMainLink mnMainLinkGet();

// The main status, or -1 without a director.
std::int32_t mnMainStatus();
bool mnMainEnterStatus(std::int32_t status);
void mnMainSetFlag(std::int32_t index, bool on);

constexpr std::int32_t kMnStatusTitleLoop = 2;
constexpr std::int32_t kMnStatusExhibition = 5;
constexpr std::int32_t kMnStatusNetwork = 9;
