#pragma once
// Input device objects: the common base that the pad layer and the input
// state records read once per frame, the input stamp that keeps a device
// from being read twice in one frame, and the holder that readers keep a
// device in.
//
// Element model of every device: buttons (a bit set), triggers (floats,
// 0..1 on the physical devices), axes (floats, -1..1) and hats (angles in
// radians counted anticlockwise from east; 4*pi or more means centred).
#include <cstdint>
#include <vector>

#include "zq/zqRefObject.h"

// ------------------------------------------------------------------ clock and stamp

// The engine clock in microseconds that the input layer times itself by
// (the performance counter). Tests put their own clock in its place so that
// repeat delays pass without sleeping; null gives the real clock back.
std::uint64_t zqInputClockUs();
void zqInputSetClock(std::uint64_t (*clock)());

// The process-wide input stamp: advanced once per frame by the input
// module; a device is read at most once per stamp.
std::uint64_t zqInputStampCurrent();
// Takes the clock; when it is not past the stamp the stamp grows by 1,
// otherwise it becomes the clock's value.
void zqInputStampAdvance();
// Stamps an object with the current stamp.
void zqInputStampTake(std::uint64_t& stamp);
// How many stamps passed since the object's stamp: 0 when current,
// saturated at 0xFFFFFFFF, 1 when the object's stamp is ahead.
std::uint32_t zqInputStampsSince(std::uint64_t stamp);

// ------------------------------------------------------------------ devices

enum zqInputKind : std::uint32_t {
    zqInputKindNone = 0,
    zqInputKindController = 1,
    zqInputKindKeyboard = 2,
    zqInputKindMouse = 3,
};

// Type codes.
constexpr std::uint32_t zqInputTypeUnset = 0x81;
constexpr std::uint32_t zqInputTypeDIController = 0x85;
constexpr std::uint32_t zqInputTypeXInputGamepad = 0x86;
constexpr std::uint32_t zqInputTypeXInputWheel = 0x87;
constexpr std::uint32_t zqInputTypeXInputArcade = 0x88;
constexpr std::uint32_t zqInputTypeKeyboard = 0x93;
constexpr std::uint32_t zqInputTypeMouse = 0x97;

// Hat angles: 4*pi centred (also the answer for a hat that does not exist),
// 8*pi the centred reading of a controller's hat.
constexpr float zqInputHatCentred = 12.566371f;
constexpr float zqInputHatReleased = 25.132742f;

// A bit set of n buttons: (n + 7) / 8 bytes, bits past n always clear.
struct zqInputBits {
    std::uint32_t count = 0;
    std::vector<std::uint8_t> bytes;

    void resize(std::uint32_t n);
    void clear();
    bool test(std::uint32_t i) const
    {
        return i < count && (bytes[i >> 3] >> (i & 7)) & 1;
    }
    void set(std::uint32_t i, bool value);
};

// The value sets of a device.
struct zqInputValues {
    zqInputBits buttons;
    std::vector<float> triggers;
    std::vector<float> axes;
    std::vector<float> hats;
};

class zqInputDevice : public zqRefObject {
public:
    zqInputDevice(std::uint32_t kind, std::uint32_t index);
    ~zqInputDevice() override = default;

    // Reads the device once per stamp; answers 0, or a negative failure of
    // the read.
    virtual std::int32_t update();
    virtual bool isConnected();
    virtual std::uint32_t buttonCount();
    virtual bool isButtonDown(std::uint32_t button);
    virtual std::uint32_t triggerCount();
    virtual float trigger(std::uint32_t i);  // 0.0 out of range
    virtual std::uint32_t axisCount();
    virtual float axis(std::uint32_t i);     // 0.0 out of range
    virtual std::uint32_t hatCount();
    virtual float hat(std::uint32_t i);      // 0.0 out of range
    virtual void reserved() {}
    // A source of typed characters (the text device reads such a source
    // instead of scanning keys): the next character, 0 when none.
    virtual bool isCharacterSource() { return false; }
    virtual std::uint32_t readCharacter(std::uint32_t& flags)
    {
        flags = 0;
        return 0;
    }

    // Clears the button bits, trigger values and axis values in one call.
    void clearValues();

    std::uint32_t kind;
    std::uint32_t typeCode = zqInputTypeUnset;
    std::uint32_t index;
    std::uint64_t stamp;

protected:
    // False when the device was read at the current stamp already; else
    // takes the stamp.
    bool beginUpdate();

    zqInputValues values_;
};

// What readers keep a device in: one reference, released with the holder.
class zqRefHolder {
public:
    zqRefHolder();
    ~zqRefHolder();
    zqRefHolder(const zqRefHolder&) = delete;
    zqRefHolder& operator=(const zqRefHolder&) = delete;

    // Takes a reference to the new device and drops the old one.
    void set(zqInputDevice* device);
    zqInputDevice* device() const { return device_; }

    std::uint64_t stamp;

private:
    zqInputDevice* device_ = nullptr;
};
