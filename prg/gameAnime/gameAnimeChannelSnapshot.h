#pragma once
// The retry snapshot of the human motion channel: three 32-bit words kept at
// the channel's end, saved and restored as 12 bytes in their order.
#include <cstdint>

#include "prg/game/gameSnapshot.h"

class gameAnimeChannelSnapshot : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 12;
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    // A short record changes only the words it covers.
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }

    std::uint32_t words[3] = {};

protected:
    void takeImage(const std::uint8_t* img) override;
};

class gameAnime;
// Puts the channel's model into replay display (mode 192) with the replay
// byte b; a non-zero a goes on to the model's replay cue.
void gameAnimeReplayDisplay(std::int32_t a, gameAnime* channel, std::uint8_t b);
