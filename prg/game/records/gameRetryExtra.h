#pragma once
// A record whose owner carries state from frame to frame beside its save
// image (which keeps the record's own layout) takes this interface too: a
// retry frame keeps that state beside the record's slot and puts it back
// with it, so that a put-back frame plays on as it did the first time.
#include <cstdint>
#include <vector>

class gameRetryExtra {
public:
    virtual ~gameRetryExtra() = default;
    // Appends the state beside the image (little-endian, fixed length).
    virtual void saveExtra(std::vector<std::uint8_t>& out) const = 0;
    // Puts an image of n bytes back; a damaged one (another length, a value
    // out of range) is refused whole and changes nothing.
    virtual bool loadExtra(const std::uint8_t* image, std::uint32_t n) = 0;
};
