#pragma once
// Match report records for the event log's report lists: a 32-byte event
// report from the newest entry of the player AI's event list, 8-byte
// position reports of a player and of the ball.
#include <cstdint>

// What the report builders read of an AI event list entry.
struct gameReportAiEntry {
    std::uint32_t type = 0;
    std::uint8_t actor = 255;   // first actor's player id
    std::uint8_t second = 255;  // second actor's player id
    std::uint8_t side = 0;      // the entry's side/extra byte
    std::uint8_t flag = 0;
    std::uint8_t subKind = 0;
    std::uint8_t klass = 0;
    std::uint8_t detail = 0;
    std::uint8_t extra = 0;
    std::uint8_t bits = 0;
    float x = 0.0f, z = 0.0f;
};

// Squad index in bits 0-4, bit 5 for side 1; 255 none.
std::uint8_t gameReportCompactId(std::uint8_t playerId);
// Fills the 32-byte report (zeroed first); answers the report code, 0 none.
std::uint8_t gameReportEvent(std::uint8_t report[32], const gameReportAiEntry& entry);
bool gameReportPlayerReady(int slot);
void gameReportPlayer(int slot, std::uint8_t report[8]);
void gameReportBall(std::uint8_t holder, std::uint8_t report[8], std::uint8_t kickFlag);
// A position report's coordinates: truncated, clamped to 16 bits.
void gameReportPosition(std::uint8_t report[8], float x, float z);

// The ball report step: the shoot-out mode byte, whether the AI event list
// is valid and its first entry. Answers 1 when a ball report was handed on.
struct gameReportBallInput {
    std::uint8_t shootOutMode = 0;
    bool listValid = false;
    gameReportAiEntry first;
};
std::uint8_t gameReportBallStep(const gameReportBallInput& in);

using gameReportCallback = void (*)(const std::uint8_t* report);
struct gameReportNode {
    gameReportNode* next = nullptr;
    gameReportCallback callback = nullptr;
};
void gameReportListInit();
void gameReportListAdd(gameReportNode* node, gameReportCallback callback);
void gameReportListCall(const std::uint8_t* report);
void gameReportDefaultCallback(const std::uint8_t* report);

// The replay playback's recorded position of a player slot (null none).
const float* gameReplayPlayerPosition(int slot);
