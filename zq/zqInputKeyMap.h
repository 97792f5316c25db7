#pragma once
// The key-map device: a virtual pad made from the elements of one physical
// device through a table of codes (the settings' controller codes, the
// keyboard's live key map or a record of the pad configuration).
//
// A code packs four bytes, lowest first: source kind, source index, target
// kind, target index.
//   source kinds: 0 button (1.0 down), 1 trigger, 2 axis, 3 axis negated,
//     4/5 cos of the hat angle (negated for 5), 6/7 sin (negated for 7),
//     8/9 sin (negated for 9) and 10/11 cos (negated for 10) where only
//     values >= 0 count; a centred hat gives 0; anything else (0xFF:
//     unassigned) is ignored.
//   target kinds: 0 button (set above 0.1), 1 trigger (0..255: the largest
//     byte of value x 255), 2/3 axis (negated for 3; the largest magnitude
//     wins), 4/5 hat vector y and 6/7 hat vector x (negated for 5 and 7;
//     the largest magnitude wins), 8/9 hat vector y and 10/11 hat vector x
//     (negated for 9 and 10; values of the same sign keep the larger,
//     others are added). Each hat's angle is the angle of its vector, or
//     4*pi when the vector is (nearly) zero.
// An element that the physical device lacks reads as 0; without a table the
// elements are copied as they are.
#include <cstdint>
#include <vector>

#include "zq/zqInputDevice.h"

class zqKeyMapDevice : public zqInputDevice {
public:
    zqKeyMapDevice();
    ~zqKeyMapDevice() override;

    // Sets the table (count codes; null or 0 removes it) and sizes the
    // elements from it.
    void setKeyMap(const std::uint32_t* codes, std::uint32_t count);
    // Takes the device (one reference; the previous one is released).
    void attach(zqInputDevice* device);
    zqInputDevice* source() const { return source_; }

    std::int32_t update() override;
    bool isConnected() override;
    float hat(std::uint32_t i) override;  // 4*pi out of range

    const std::vector<std::uint32_t>& keyMap() const { return table_; }

private:
    void sizeElements();
    float sourceValue(std::uint32_t kind, std::uint32_t index);

    zqInputDevice* source_ = nullptr;
    std::vector<std::uint32_t> table_;
    bool hasTable_ = false;
    std::vector<float> vectorX_;
    std::vector<float> vectorY_;
};
