#pragma once
// The team player data loader: one actor that keeps, per side (home 0,
// away 1), the players whose drawing data screens and the match want,
// starts one load per side whenever that side's earlier loads have
// finished and unloads what is no longer wanted on its next update.
#include <cstdint>
#include <vector>

#include "prg/system/task/sysActor.h"

// Player data key: the player id, and a packed word: bit 31 for the first
// of the eleven (the goalkeeper place), bits 16-30 (kit << 8 | place)
// limited to 15 bits, bits 0-15 the team id.
struct mnPlayerKey {
    std::uint32_t player = 0;
    std::uint32_t packed = 0;
    bool operator==(const mnPlayerKey&) const = default;
};

mnPlayerKey mnPlayerKeyMake(std::uint32_t player, bool first, std::uint8_t kit, std::uint8_t place,
                            std::uint16_t team);

// What the loader asks of the player models and of the match set-up; the
// defaults are the player drawing data's and the set-up's own.
struct mnTeamPlayerServices {
    // Starts loading one player's drawing data (with the player's name and
    // the team's data).
    void (*load)(const mnPlayerKey& key) = nullptr;
    void (*unload)(const mnPlayerKey& key) = nullptr;
    bool (*loaded)(const mnPlayerKey& key) = nullptr;
    // Releases part 0 or 1 of a team's shared data.
    void (*teamRelease)(std::int32_t teamResource, std::int32_t part) = nullptr;
    // The side's line-up in the match set-up: team id, kit byte, and the
    // eleven players' ids and place bytes; false when there is none.
    bool (*matchSide)(std::int32_t side, std::uint32_t ids[11], std::uint8_t places[11], std::uint16_t* team,
                      std::uint8_t* kit) = nullptr;
};
// Null services put the defaults back.
void mnTeamPlayerServicesSet(const mnTeamPlayerServices* services);

class mnTeamPlayerLoader : public sysActor {
public:
    mnTeamPlayerLoader();
    ~mnTeamPlayerLoader() override;

    void update() override;
    bool canEnd() override;

    // The side's new eleven: the keys of the current set that stay in it
    // are kept loaded, the others are unloaded on the next update, and the
    // new ones are requested.
    void setSide(std::int32_t side, const std::uint32_t ids[11], const std::uint8_t places[11], std::uint16_t team,
                 std::uint8_t kit);
    void setSideFromMatchSetup(std::int32_t side);
    // Replaces one player of a side: the side's key with the same packed
    // word (team, kit, place and first mark) and another player is
    // unloaded (or dropped from the requests) and the new key requested; a
    // key already wanted changes nothing.
    void refreshPlayer(std::int32_t side, const mnPlayerKey& key);
    // Starts the requested loads of both sides at once, six at most in one
    // call (side 0 first); the rest stay queued.
    void startAll();
    // True when every key of the side's current set reports its data
    // loaded and no key of the side waits to be started.
    bool allLoaded(std::int32_t side) const;
    // Empties the side's lists; what it had loaded is unloaded on the next
    // update.
    void clearSide(std::int32_t side);

    struct Side {
        std::int32_t teamResource = -1;
        std::uint8_t kit = 0;
        std::vector<mnPlayerKey> requested, current, spare;
    };
    Side sides[2];
    // One entry for each load to undo: both sides can hold the same key
    // (one team against itself), each with a load of its own.
    std::vector<mnPlayerKey> toUnload;

private:
    void unloadPending();
    bool sideIdle(const Side& s) const;
    void startFirst(Side& s);
};

// The existing loader; else, with a parent, a new one attached to it; null
// without a parent or when it cannot be made.
mnTeamPlayerLoader* mnTeamPlayerLoaderGet(sysActor* parent);
mnTeamPlayerLoader* mnTeamPlayerLoaderPeek();
