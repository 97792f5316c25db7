#pragma once
// The scenes of a demo event: one list of entries per event kind (and
// variant), held as program data. Choosing a list runs the entry handlers
// of the kinds whose scenes vary with the match; a handler rewrites its
// entry in place, and the value stays until the list is chosen again.
#include <cstdint>

#include "prg/system/task/sysActor.h"

class demoEventInfo;

// One entry: fade kind (0 none, 1-2 transition 1, 3-4 transition 3), the
// scene package's file number (0 ends a list), the handler (0 none, 1-13)
// and the extra model (-1 none; 725 the stadium's own model).
struct demoEventEntry {
    std::int32_t fade;
    std::int32_t scene;
    std::int32_t handler;
    std::int32_t model;
};

constexpr std::int32_t kDemoStadiumModel = 725;

class demoEventTable : public sysActor {
public:
    // Selects the list of the kind and variant, runs its handlers when the
    // kind has them, and attaches the table under the owner. `info` gives
    // the member orders and `mode` the event's mode to the handlers. Null
    // only without an owner.
    static demoEventTable* create(sysActor* owner, std::int32_t kind, std::int32_t variant,
                                  const demoEventInfo* info = nullptr, std::int32_t mode = 0);

    // Null above kind 9, for kind 7 at an index other than 0, past the list
    // and at its terminator.
    const demoEventEntry* entry(std::uint8_t index) const;
    std::int32_t sceneId(std::uint8_t index) const;
    std::int32_t modelId(std::uint8_t index) const;
    std::int32_t fadeTransition(std::uint8_t index) const;
    float fadeParam(std::uint8_t index) const;

    // Runs handler `handler` (1..13) on the entry at the index.
    void runHandler(std::int32_t handler, std::uint8_t index);

    std::int32_t kind = 0;
    std::int32_t variant = 0;
    std::uint8_t side = 255;
    demoEventEntry* table = nullptr;
    // The list's length without its terminator.
    std::int32_t length = 0;
    const demoEventInfo* info = nullptr;
    std::int32_t mode = 0;

private:
    demoEventTable() = default;
    std::int32_t handler5() const;
    std::int32_t handler8() const;
};

// The number of characters a kind-7 variant builds from its order.
std::int32_t demoEventShowcaseCount(std::int32_t variant);
