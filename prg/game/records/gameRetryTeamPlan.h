#pragma once
// A side's team plan keeps, beside its record image, four per-player status
// arrays and the minute each injury was first seen. Its refresh compares
// the team's entries with the last status it holds, so they carry from
// frame to frame: a retry frame keeps them beside the plan's record.
#include <cstdint>
#include <vector>

struct gameAiTeamPlan;

// Length of the status image: active, can continue, sent off, injury level
// and injury minute, 32 bytes each, squad index order.
constexpr std::uint32_t kRetryPlanStatusSize = 5 * 32;

// Appends the plan's status image.
void gameRetryPlanStatusSave(const gameAiTeamPlan& plan, std::vector<std::uint8_t>& out);
// Puts a status image back; one of another length is refused and changes
// nothing.
bool gameRetryPlanStatusLoad(gameAiTeamPlan& plan, const std::uint8_t* image, std::uint32_t n);
