/*
 * Builds one virtual device out of another by running a table of packed codes over the source's
 * elements. An update refreshes the source first, then either copies it unchanged when no table is
 * set, or reads one source element per code and merges it into that code's target. Hat targets are
 * gathered as x and y parts and turned into angles only after the last code. Setting a table or
 * attaching a source resizes and resets the value arrays, and the update relies on those sizes as
 * its bounds.
 */
#include "zq/zqInputKeyMap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318531f;

// Byte n counts from the lowest. The code 0x02010005 splits into source kind 5, source index 0,
// target kind 1 and target index 2: the negated cosine of hat 0 drives trigger 2.
std::uint32_t byteOf(std::uint32_t code, int n) { return (code >> (8 * n)) & 0xFF; }

// Keeps the value with the larger magnitude.
void keepLarger(float& stored, float v)
{
    // The comparison is strict, so on a tie the earlier value stays: 0.5 followed by -0.5 leaves
    // 0.5. Table order therefore matters.
    if (std::fabs(v) > std::fabs(stored))
        stored = v;
}

// Same sign: the larger magnitude; opposite signs (or a zero): the sum.
void combine(float& stored, float v)
{
    // 0.6 and 0.8 give 0.8, not 1.4, while 1 and -1 cancel to 0.
    if ((v > 0.0f && stored > 0.0f) || (v < 0.0f && stored < 0.0f))
        keepLarger(stored, v);
    else
        stored += v;
}

}  // namespace

zqKeyMapDevice::zqKeyMapDevice() : zqInputDevice(zqInputKindNone, 0) {}

zqKeyMapDevice::~zqKeyMapDevice()
{
    if (source_)
        source_->release();
}

void zqKeyMapDevice::setKeyMap(const std::uint32_t* codes, std::uint32_t count)
{
    if (codes && count > 0) {
        table_.assign(codes, codes + count);
        hasTable_ = true;
    } else {
        table_.clear();
        hasTable_ = false;
    }
    sizeElements();
}

void zqKeyMapDevice::attach(zqInputDevice* device)
{
    // The new reference is taken before the old one is dropped, so attaching the device that is
    // already attached can't free it in between.
    if (device)
        device->addRef();
    if (source_)
        source_->release();
    source_ = device;
    kind = device ? device->kind : zqInputKindNone;
    index = device ? device->index : 0;
    sizeElements();
}

// With a table, the sizes come from the target bytes alone, whatever the source has. A code whose
// source is unassigned still makes its target element exist, at rest. Every value is reset here.
void zqKeyMapDevice::sizeElements()
{
    std::uint32_t buttons = 0, triggers = 0, axes = 0, hats = 0;
    if (hasTable_) {
        for (std::uint32_t code : table_) {
            const std::uint32_t kind = byteOf(code, 2);
            // The highest index used decides the size, so index 4 alone makes five elements.
            const std::uint32_t n = byteOf(code, 3) + 1;
            if (kind == 0)
                buttons = std::max(buttons, n);
            else if (kind == 1)
                triggers = std::max(triggers, n);
            else if (kind == 2 || kind == 3)
                axes = std::max(axes, n);
            else if (kind <= 11)
                hats = std::max(hats, n);
        }
    } else if (source_) {
        buttons = source_->buttonCount();
        triggers = source_->triggerCount();
        axes = source_->axisCount();
        hats = source_->hatCount();
    }
    values_.buttons = zqInputBits{};
    values_.buttons.resize(buttons);
    values_.triggers.assign(triggers, 0.0f);
    values_.axes.assign(axes, 0.0f);
    values_.hats.assign(hats, zqInputHatCentred);
    vectorX_.assign(hats, 0.0f);
    vectorY_.assign(hats, 0.0f);
}

bool zqKeyMapDevice::isConnected() { return source_ && source_->isConnected(); }

float zqKeyMapDevice::hat(std::uint32_t i)
{
    return i < values_.hats.size() ? values_.hats[i] : zqInputHatCentred;
}

// Uses source_ without a null test, so update calls it only after its own check.
float zqKeyMapDevice::sourceValue(std::uint32_t kind, std::uint32_t n)
{
    zqInputDevice& s = *source_;
    switch (kind) {
    case 0: return n < s.buttonCount() && s.isButtonDown(n) ? 1.0f : 0.0f;
    case 1: return n < s.triggerCount() ? s.trigger(n) : 0.0f;
    case 2: return n < s.axisCount() ? s.axis(n) : 0.0f;
    case 3: return n < s.axisCount() ? -s.axis(n) : 0.0f;
    default: break;
    }
    // Kinds 0 to 3 have returned above; what remains must be a hat kind.
    if (kind > 11 || n >= s.hatCount())
        return 0.0f;
    const float angle = s.hat(n);
    // Written as a negation so that a NaN angle also counts as centred.
    if (!(angle < zqInputHatCentred))
        return 0.0f;  // centred
    // The first function is the cosine (east), the second the sine (north).
    const float c = std::cos(angle);
    const float si = std::sin(angle);
    switch (kind) {
    case 4: return c;
    case 5: return -c;
    case 6: return si;
    case 7: return -si;
    // Kinds 8 to 11 keep one half of the swing: at a quarter turn the sine is 1, so kind 8 gives 1
    // and kind 9 gives 0.
    case 8: return std::max(si, 0.0f);
    case 9: return std::max(-si, 0.0f);
    case 10: return std::max(-c, 0.0f);
    default: return std::max(c, 0.0f);  // 11
    }
}

std::int32_t zqKeyMapDevice::update()
{
    // When beginUpdate answers false, the values of the previous update stay in place.
    if (!beginUpdate())
        return 0;
    if (!source_) {
        clearValues();
        // Hats need a fill of their own, because an angle of 0 is a real direction and not the
        // rest position.
        std::fill(values_.hats.begin(), values_.hats.end(), zqInputHatCentred);
        return 0;
    }
    source_->update();
    if (!hasTable_) {
        // The source's counts are taken afresh on each update, so the loops below stay within what
        // it has now.
        sizeElements();
        for (std::uint32_t i = 0; i < values_.buttons.count; ++i)
            values_.buttons.set(i, source_->isButtonDown(i));
        for (std::uint32_t i = 0; i < values_.triggers.size(); ++i)
            values_.triggers[i] = source_->trigger(i);
        for (std::uint32_t i = 0; i < values_.axes.size(); ++i)
            values_.axes[i] = source_->axis(i);
        for (std::uint32_t i = 0; i < values_.hats.size(); ++i)
            values_.hats[i] = source_->hat(i);
        return 0;
    }
    // Several codes may merge into one target, so all targets start from rest.
    clearValues();
    std::fill(vectorX_.begin(), vectorX_.end(), 0.0f);
    std::fill(vectorY_.begin(), vectorY_.end(), 0.0f);
    for (std::uint32_t code : table_) {
        const std::uint32_t sourceKind = byteOf(code, 0);
        const std::uint32_t targetKind = byteOf(code, 2);
        const std::uint32_t t = byteOf(code, 3);
        if (sourceKind > 11 || targetKind > 11)
            continue;  // unassigned or unknown
        const float v = sourceValue(sourceKind, byteOf(code, 1));
        switch (targetKind) {
        case 0:
            // Buttons are only set here, never cleared, so several codes on one button act as an
            // "or". The index needs no test, as sizeElements made room for each button target in
            // the table.
            if (v > 0.1f)
                values_.buttons.set(t, true);
            break;
        case 1:
            if (v > 0.0f && t < values_.triggers.size()) {
                // The cap keeps the value within the integer type's range. The fraction is
                // dropped: 0.5 gives 127.5, stored as 127.
                const float scaled = std::min(v * 255.0f, 2147483647.0f);
                const auto byte = static_cast<float>(static_cast<std::int64_t>(scaled) & 0xFF);
                values_.triggers[t] = std::max(values_.triggers[t], byte);
            }
            break;
        case 2:
        case 3:
            if (t < values_.axes.size())
                keepLarger(values_.axes[t], targetKind == 3 ? -v : v);
            break;
        default:
            if (t >= vectorX_.size())
                break;
            switch (targetKind) {
            case 4: keepLarger(vectorY_[t], v); break;
            case 5: keepLarger(vectorY_[t], -v); break;
            case 6: keepLarger(vectorX_[t], v); break;
            case 7: keepLarger(vectorX_[t], -v); break;
            // Opposite directions held together cancel for kinds 8 to 11: 1 through kind 8 and 1
            // through kind 9 leave y at 0. With kinds 4 and 5 the first of the two would stay.
            case 8: combine(vectorY_[t], v); break;
            case 9: combine(vectorY_[t], -v); break;
            case 10: combine(vectorX_[t], -v); break;
            default: combine(vectorX_[t], v); break;  // 11
            }
            break;
        }
    }
    for (std::size_t i = 0; i < values_.hats.size(); ++i) {
        const float x = vectorX_[i], y = vectorY_[i];
        // The squared length is compared, so vectors shorter than 0.001 count as centred. Without
        // this test atan2(0, 0) would give 0, a real direction.
        if (x * x + y * y < 0.000001f) {
            values_.hats[i] = zqInputHatCentred;
        } else {
            float a = std::atan2(y, x);
            // atan2 answers from -pi to pi, while hat angles run from 0 to 2*pi: x 0 and y -1 give
            // -1.571, stored as 4.712.
            if (a < 0.0f)
                a += kTwoPi;
            values_.hats[i] = a;
        }
    }
    return 0;
}
