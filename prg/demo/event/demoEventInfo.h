#pragma once
// Who a demo event shows where: per side an order of 16 member positions
// (the starters shuffled, the featured member first) and the featured
// member whose kind the event reports to its owner. The scene scripts
// reorder both sides with four commands.
#include <cstdint>

#include "prg/system/task/sysActor.h"

constexpr std::int32_t kDemoOrderRebuild = 0x6000013;
constexpr std::int32_t kDemoOrderMoveFirstLast = 0x6000014;
constexpr std::int32_t kDemoOrderRestore = 0x6000015;
constexpr std::int32_t kDemoOrderRebuildReversed = 0x6000028;

class demoEventInfo : public sysActor {
public:
    static constexpr int kOrderLength = 16;

    // Chooses the featured members, builds both orders and attaches the
    // info under the owner. `mode` is the demo event's mode. Null without an
    // owner, and (with a log line) for a kind-7 event whose competition
    // order names a member position of 32 or more.
    static demoEventInfo* create(sysActor* owner, std::int32_t kind, std::int32_t variant, std::int32_t mode = 0);

    // The player entry index at order position i of a side; 255 for another
    // side, a position outside 0..15 or a member position without an entry.
    std::uint8_t member(std::int32_t side, std::int32_t i) const;

    // The four order commands; any other code is passed on.
    bool handleMessage(sysActorMessage* message) override;
    void applyOrderCommand(std::int32_t code);

    std::int32_t kind = 0;
    std::int32_t variant = 0;
    std::int32_t mode = 0;
    std::int32_t featuredCode[2] = {0, 0};
    std::uint8_t featured[2] = {255, 255};
    std::uint8_t order[2][kOrderLength] = {};
    std::uint8_t saved[2][kOrderLength] = {};

private:
    demoEventInfo() = default;
    void chooseFeatured(std::int32_t side);
    void buildOrder(std::int32_t side);
    void rebuild(std::int32_t side);
};

// The starter (member positions 0..10) with the highest grade, a later one
// of equal grade replacing the current one when bit 0 of a draw is set; 255
// without a team.
std::uint8_t demoEventBestStarter(std::int32_t side);
