// Life in the face and hands without motion data: random hand and face
// poses when the body motion changes, and blinking on a schedule that
// differs from player to player. All randomness comes from the player's own
// generator so that replays and other players are not disturbed.
#include <cmath>
#include <cstdint>

#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/system/utility/sysMath.h"

namespace {

constexpr std::uint32_t kBlinkEntries = 1000;
std::int16_t gBlinkTable[kBlinkEntries];

// One step of the generator kept in *seed (32-bit wrapping arithmetic).
std::uint32_t step(std::uint32_t* seed)
{
    *seed = (12345u - *seed * 1043968403u) & 0x7FFFFFFFu;
    return (*seed >> 2) & 0xFFFFu;
}

// trunc(v n / 65535), at most n - 1 (v = 65535 would give n).
std::uint32_t scaled(std::uint32_t v, std::uint32_t n)
{
    if (n == 0)
        return 0;
    const std::uint32_t r = std::uint32_t(std::uint64_t(v) * n / 65535u);
    return r < n ? r : n - 1;
}

struct FacePoses {
    std::uint32_t count;
    std::int32_t poses[6];
};

// Face poses of expression modes 1 to 4.
const FacePoses kModeFaces[4] = {
    {2, {15, 74}},
    {6, {38, 23, 16, 74, 24, 18}},
    {6, {14, 16, 38, 74, 24, 18}},
    {2, {24, 18}},
};
const std::int32_t kPlainFaces[3] = {74, 69, 72};

std::int32_t handPose(std::uint32_t x)
{
    if (x < 125)
        return 12;
    if (x < 250)
        return 13;
    if (x < 375)
        return 49;
    if (x < 500)
        return 50;
    if (x < 670)
        return 48;
    if (x < 840)
        return 58;
    return 18;
}

// The eyelids: face bone 11 first, then bone 10.
constexpr std::uint32_t kLids[2] = {11, 10};
// A blink slot is one tenth of a second of the blink clock.
constexpr float kSlotsPerSecond = 10.0f;
// Table entries below this are blink slots.
constexpr std::int16_t kBlinkBelow = 15;
// Players' windows into the shared table lie this many slots apart.
constexpr std::uint32_t kSlotSpread = 310;

}  // namespace

std::uint32_t anmPlayer::nextRandom() { return step(&seed); }

std::uint32_t anmPlayer::random(std::uint32_t n) { return scaled(nextRandom(), n); }

void anmPlayer::fillBlinkTable()
{
    std::uint32_t s = 1;
    for (std::int16_t& e : gBlinkTable)
        e = std::int16_t(std::uint64_t(step(&s)) * 600u / 65535u);
}

const std::int16_t* anmPlayer::blinkTable() { return gBlinkTable; }

void anmPlayer::pickExpression()
{
    // The hand pose is drawn first, so the face draw never changes it.
    const std::int32_t hand = handPose(std::uint32_t(std::uint64_t(nextRandom()) * 1000u / 65535u));
    std::int32_t face;
    if (expressionMode >= 1 && expressionMode <= 4) {
        const FacePoses& f = kModeFaces[expressionMode - 1];
        face = f.poses[random(f.count)];
    } else {
        face = kPlainFaces[scaled(nextRandom(), 3)];
    }
    partInfo_.records[0].layers[0].defaultNumber = face;
    partInfo_.records[1].layers[0].defaultNumber = hand;
    partInfo_.records[2].layers[0].defaultNumber = hand;
}

void anmPlayer::blink()
{
    anmSkeleton* face = partSkeletons_[0];
    if (!face)
        return;
    const float s = blinkClock * kSlotsPerSecond;
    if (!std::isfinite(s))
        return;
    // Unsigned arithmetic as the schedule was made with: a negative clock
    // still lands inside the table.
    const std::uint32_t whole = std::uint32_t(std::int64_t(s));
    const std::uint32_t k = ((slot + 1u) * kSlotSpread + whole) % kBlinkEntries;
    if (gBlinkTable[k] >= kBlinkBelow)
        return;
    // A triangle over the slot: open, shut in the middle, open again.
    float f = std::fmod(s, 1.0f) * 2.0f;
    if (f > 1.0f)
        f = 2.0f - f;
    const float half = 0.20071286f;
    const zqQuaternion closed{std::sin(half), 0.0f, 0.0f, std::cos(half)};
    for (std::uint32_t b : kLids) {
        const anmBonePose* rest = face->rest(b);
        zqMatrix* local = face->localMatrix(b);
        if (!rest || !local)
            continue;
        const zqQuaternion target = anmQuatMultiply(closed, rest->rotation);
        zqQuaternion now;
        sysMatrixToQuaternion(local, &now);
        zqQuaternion q;
        sysQuaternionSlerpLibrary(&q, &now, &target, f);
        face->setLocalRotation(b, q);
    }
}
