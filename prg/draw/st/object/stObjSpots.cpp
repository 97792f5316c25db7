/*
 * Picks places in the stadium crowd for other objects and tells how many smoke bombs a crowd value
 * earns. The pickers reach the crowd manager through gStCore and leave the choice of a spot to its
 * pickSpot; the code here chooses the stand, turns unsuitable spots away and shapes the result for
 * the caller. A missing core, crowd or needed stadium manager gives false or 0.
 */
#include "prg/draw/st/object/stObjSpots.h"

#include <cmath>

#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjData.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"

std::uint8_t gStObjEffectsOption = 1;

namespace {

std::uint32_t stadiumType()
{
    // Without a core or parameters the type is 0, which takes the default seat adjustment and the
    // 30.0 height limit.
    const stCore* core = gStCore;
    return core != nullptr && core->params != nullptr ? core->params->value8 : 0;
}

stAudiManager* crowd()
{
    return gStCore != nullptr ? gStCore->crowdManager : nullptr;
}

bool standOff(std::uint32_t block)
{
    // With no object set, or a block past 7, the stand counts as on.
    const stObjEntry* set = gStCore != nullptr ? gStCore->objectSet : nullptr;
    return set != nullptr && block < 8 && set->standWords[block] != 0;
}

}  // namespace

float stObjSeatHeightLimit(std::uint32_t type) { return type == 7 ? 14.0f : 30.0f; }

zqVec3 stObjSeatAdjust(std::uint32_t type, zqVec3 p)
{
    switch (type) {
    case 1: p.y += 1.5f; break;
    case 4: break;
    case 7:
        // Moves the seat half a unit towards x = 0 from either side; a seat exactly on 0 stays.
        // For example (20, 10, z) becomes (19.5, 9, z).
        p.x += p.x > 0.0f ? -0.5f : p.x < 0.0f ? 0.5f : 0.0f;
        p.y -= 1.0f;
        break;
    default: p.y -= 0.8f; break;
    }
    return p;
}

bool stObjPickSeat(std::uint32_t side, std::int32_t selector, zqVec3* position, std::uint8_t* colour)
{
    const stManager* m = stManagerGet();
    stAudiManager* c = crowd();
    // side is checked before it indexes sideBytes, so the order of these tests matters.
    if (m == nullptr || side > 1 || m->sideBytes[side] == 0 || c == nullptr || position == nullptr)
        return false;
    const std::uint32_t type = stadiumType();
    const float limit = stObjSeatHeightLimit(type);
    const std::int32_t stand = side == 0 ? 0 : 4;
    std::uint8_t rgba[4] = {};
    for (std::uint32_t i = 0; i < kStObjSeatTries; ++i) {
        zqVec3 p{};
        if (!c->pickSpot(stand, &p, rgba, nullptr, false, selector))
            return false;
        // The limit applies to the raw height, before the adjustment: for type 1 a spot at 29
        // passes and is returned at 30.5. position and colour are written only once a spot has
        // passed.
        if (p.y > limit)
            continue;
        *position = stObjSeatAdjust(type, p);
        if (colour != nullptr)
            for (int k = 0; k < 4; ++k)
                colour[k] = rgba[k];
        return true;
    }
    return false;
}

bool stObjPickCrowdSpot(std::uint32_t block, zqVec3* position, std::int32_t mask, bool clearFirst)
{
    stAudiManager* c = crowd();
    // The crowd answers false for a stand it does not have.
    if (c == nullptr || block > 7 || position == nullptr)
        return false;
    return c->pickSpot(std::int32_t(block), position, nullptr, nullptr, clearFirst, mask);
}

bool stObjPickFacingSpot(float forwardX, float forwardZ, zqVec3* position, zqVec3* direction, std::uint32_t* stand,
                         std::uint32_t kind)
{
    stAudiManager* c = crowd();
    if (c == nullptr || position == nullptr)
        return false;
    // A forward direction of (0.8, -0.6) gives end stand 4 and side stand 2.
    const std::uint32_t end = forwardX > 0.0f ? 4 : 0, sideStand = forwardZ > 0.0f ? 6 : 2;
    std::uint32_t order[2] = {end, sideStand};
    std::uint32_t n = 2;
    if (kind == 4) {
        order[0] = sideStand;
        n = 1;
    } else if (stObjRandomBelow(2) != 0) {
        order[0] = sideStand;
        order[1] = end;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t b = order[i];
        // A stand that is off or has no spot passes the turn to the other one, if the order holds
        // two.
        if (standOff(b))
            continue;
        float facing[2] = {0.0f, 0.0f};
        if (!c->pickSpot(std::int32_t(b), position, nullptr, facing, false, -1))
            continue;
        if (direction != nullptr) {
            // A facing of zero length gives a zero direction instead of a division by zero.
            const float l = std::sqrt(facing[0] * facing[0] + facing[1] * facing[1]);
            *direction = l > 0.0f ? zqVec3{facing[0] / l, 0.0f, facing[1] / l} : zqVec3{0.0f, 0.0f, 0.0f};
        }
        if (stand != nullptr)
            *stand = b;
        return true;
    }
    return false;
}

std::uint32_t stObjSmokeBombCount(std::uint32_t crowdValue)
{
    static constexpr std::uint32_t kCounts[4] = {0, 2, 4, 8};
    const stManager* m = stManagerGet();
    if (m == nullptr || m->sideBytes[2] == 0 || gStObjEffectsOption == 0)
        return 0;
    // The table has four entries, so stObjCrowdLevel must return 0 to 3.
    return kCounts[stObjCrowdLevel(crowdValue)];
}
