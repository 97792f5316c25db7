// Camera position choice: which of the 43 fixed camera positions suits the
// next shot. Measurements of the plan are made lazily behind two valid bits.
#include "prg/game/camera/gameCameraShotPlan.h"

#include <cmath>

#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Picks one of the 43 fixed positions for a shot by measuring a plan's subject and position, then
// testing candidates against them. Setters on the plan only clear valid bits; the tests call the
// measuring methods, which fill the facts again when a bit is clear. An ordering function ranks
// all positions, and choosePosition walks that ranking, relaxing its limits until a candidate
// passes positionSuits. The side functions instead try a single position taken from the subject's
// place on the pitch. Subject and view data are read from the current view record, so it must be
// set before any of this runs. Position 43 stands for none throughout.
gameCameraView* view() { return gameCameraView::current; }

using gameCameraPositionChoice::foldedAngle;

zqVec4 pointFor(std::int32_t p, std::uint8_t subject)
{
    return gameCameraPosition::getPoint(p, subject, nullptr, nullptr, -2.0f);
}

// An index outside the table answers 0, so no exclusion mask ever matches it.
std::uint32_t flagsOf(std::int32_t p)
{
    const gameCameraPosition::Entry* e = gameCameraPosition::getEntry(p);
    return e != nullptr ? e->flags : 0u;
}

}  // namespace

// ------------------------------------------------------------ plan

void gameCameraShotPlan::setMain(std::uint8_t s)
{
    planMain = s;
    // Position facts are measured relative to the main subject, so both bits must fall. The bits
    // don't follow a moving subject: facts stay as measured until a setter clears them.
    planFlags = static_cast<std::uint8_t>(planFlags & ~(kSubjectValid | kPositionValid));
}

void gameCameraShotPlan::setSecond(std::uint8_t s)
{
    planSecond = s;
    planFlags = static_cast<std::uint8_t>(planFlags & ~(kSubjectValid | kPositionValid));
}

void gameCameraShotPlan::setPosition(std::uint8_t p)
{
    position = p;
    // The subject bit stays set, so trying many candidates for one subject measures that subject
    // once.
    planFlags = static_cast<std::uint8_t>(planFlags & ~kPositionValid);
}

void gameCameraShotPlan::measureSubject()
{
    if ((planFlags & kSubjectValid) != 0)
        return;
    const gameCameraView* v = view();
    mainPos = v->subjectPosition(planMain);
    mainSpeed = gameCameraPositionChoice::subjectSpeed(planMain);
    // Parity and class value are read only for ids 1 to 22 while bit 0 of the playback word is
    // clear; otherwise both are 0.
    const bool livePlayer = planMain >= 1 && planMain <= 22 && (v->getPlaybackSubjects() & 1u) == 0;
    attackParity = livePlayer ? gameCameraPlayerAttackParity(planMain) : 0;
    // Integer division truncates: a class value of 5 gives 500 / 7 = 71. Test 13 compares its
    // threshold with this scaled number.
    classValue = livePlayer ? static_cast<std::uint8_t>(gameCameraPlayerClassValue(planMain) * 100 / 7) : 0;
    // Margins are distances to the nearer line and turn negative beyond it: x = 12000 gives 1465,
    // about 5.7 m inside, and x = 13721 gives -256, 1 m outside.
    goalMargin = 13465.0f - std::fabs(mainPos.x);
    touchMargin = 8729.0f - std::fabs(mainPos.z);
    const std::uint16_t facing = v->subjectFacing(planMain);
    const float gx = mainPos.x > 0.0f ? 13465.0f : -13465.0f;
    // The zero z part makes this the direction straight at the goal line, not at the middle of the
    // goal. A goalTurn of 0 then means facing the line squarely.
    goalAngle = gameCameraGroundAngle(gx - mainPos.x, 0.0f);
    goalTurn = foldedAngle(facing, goalAngle);
    const float tz = mainPos.z >= 0.0f ? 8729.0f : -8729.0f;
    touchAngle = gameCameraGroundAngle(0.0f, tz - mainPos.z);
    touchTurn = foldedAngle(facing, touchAngle);
    // With no separate second subject the squared distance becomes 20000 squared, about 78 m, so
    // test 11 fails for ordinary thresholds instead of passing at distance 0.
    if (planSecond >= 29 || planSecond == planMain) {
        secondDistSq = 400000000.0f;
    } else {
        const zqVec4 q = v->subjectPosition(planSecond);
        const float dx = q.x - mainPos.x, dy = q.y - mainPos.y, dz = q.z - mainPos.z;
        secondDistSq = dx * dx + dy * dy + dz * dz;
    }
    for (float& t : lineTime)
        t = 100.0f;
    // Keeps the smallest time in each of three zones along x, split at -5386 and 5386. A subject
    // already at or past z = 8729 counts as 0, and a zone nobody lowers stays at 100.
    for (std::uint8_t id = 0; id <= 22; ++id) {
        if (!v->subjectPresent(id))
            continue;
        const zqVec4 p = v->subjectPosition(id);
        const std::int32_t zone = p.x < -5386.0f ? 0 : (p.x < 5386.0f ? 1 : 2);
        float t = 0.0f;
        if (p.z < 8729.0f) {
            const float vz = v->subjectVelocity(id).z;
            if (vz == 0.0f)
                continue;  // never reaches the line
            t = (8729.0f - p.z) * 0.016666668f / vz;
        }
        if (t < lineTime[zone])
            lineTime[zone] = t;
    }
    planFlags = static_cast<std::uint8_t>(planFlags | kSubjectValid);
}

void gameCameraShotPlan::measurePosition()
{
    if ((planFlags & kPositionValid) != 0 || position >= 43)
        return;
    // Must come first, because the offsets below are taken from mainPos.
    measureSubject();
    posPoint = pointFor(position, planMain);
    const float dx = posPoint.x - mainPos.x, dy = posPoint.y - mainPos.y, dz = posPoint.z - mainPos.z;
    posDistSq = dx * dx + dy * dy + dz * dz;
    posFlatDistSq = dx * dx + dz * dz;
    // 0 means the position lies straight ahead of the subject, 0x8000 straight behind; left and
    // right are not told apart.
    posTurn = foldedAngle(view()->subjectFacing(planMain), gameCameraGroundAngle(dx, dz));
    planFlags = static_cast<std::uint8_t>(planFlags | kPositionValid);
}

namespace gameCameraPositionChoice {

// Indexed by position number; the value selects the rule in positionSuits. Kinds 6, 7 and 8 cover
// positions 33 to 40, the ones the side functions pick. Kind 9, positions 41 and 42, has no rule
// there and never suits.
const std::uint8_t kKinds[kCount] = {0, 0, 0, 0, 1, 2, 1, 3, 2, 3, 1, 1, 4, 1, 1, 1, 5, 5, 5, 4, 1, 1,
                                     1, 5, 5, 5, 0, 1, 1, 1, 3, 3, 3, 6, 6, 6, 6, 7, 7, 8, 8, 9, 9};

std::uint16_t foldedAngle(std::uint16_t a, std::uint16_t b)
{
    // The 16-bit wrap handles angles on both sides of zero: 0x1000 - 0xF000 gives 0x2000, while
    // the reverse gives 0xE000, which folds to the same 0x2000.
    const std::uint16_t d = static_cast<std::uint16_t>(a - b);
    return d > 0x8000u ? static_cast<std::uint16_t>(0x10000u - d) : d;
}

float subjectSpeed(std::uint8_t id)
{
    const zqVec4 v = view()->subjectVelocity(id);
    // Velocities are per frame; the speed value is per second.
    return std::sqrt(v.x * v.x + v.z * v.z) * 256.0f * 60.0f;
}

// t selects the test and x is its threshold, in metres where it is multiplied by 256. Only tests
// 16 to 24 need position facts, and they fail at once without a position. Unknown numbers answer
// false.
bool shotTest(gameCameraShotPlan* plan, std::int32_t t, float x)
{
    if (t >= 16 && t <= 24) {
        if (plan->position >= 43)
            return false;
        plan->measurePosition();
    } else {
        plan->measureSubject();
    }
    const gameCameraShotPlan& p = *plan;
    const float gm = p.goalMargin, tm = p.touchMargin;
    switch (t) {
    case 1: return p.mainSpeed >= 3328.0f && p.goalTurn < 0x2000 && gm < 8192.0f;
    case 2: return p.mainSpeed >= 3328.0f && p.touchTurn < 0x2000 && tm < 8192.0f;
    // The goal line must be the nearer line, and the subject may be up to 1 m beyond it. Test 4
    // mirrors this for the touch line.
    case 3: return gm < x * 256.0f && gm <= tm && gm >= -256.0f;
    case 4: return tm < x * 256.0f && tm <= gm && tm >= -256.0f;
    case 5: return gm < x * 256.0f && tm < x * 256.0f && gm >= -204.8f && tm >= -204.8f;
    case 6: return gm > x * 256.0f && tm > x * 256.0f;
    case 7: return gm > x * 256.0f;
    case 8: return tm > x * 256.0f;
    // A box before the goal that shrinks as x grows: x = 0 asks for under 5.5 m to the goal line
    // and over 27 m to the touch line, x = 2 for under 3.5 m and over 29 m.
    case 9: return gm < (5.5f - x) * 256.0f && tm > (x + 27.0f) * 256.0f;
    case 10: return p.attackParity != 0;
    case 11: return p.secondDistSq < (x * 256.0f) * (x * 256.0f);
    case 12: return p.mainSpeed >= 3328.0f;
    case 13: return x <= static_cast<float>(p.classValue);
    case 14: return p.lineTime[1] < x;
    // A product of zero passes, so a point on the centre line belongs to both halves.
    case 16: return p.posPoint.x * p.mainPos.x >= 0.0f;
    case 17: return p.posPoint.z * p.mainPos.z >= 0.0f;
    case 18: {
        const float dz = std::fabs(p.posPoint.z - p.mainPos.z);
        const float dx = std::fabs(p.posPoint.x - p.mainPos.x);
        // Guards the division: with no z offset the test passes only if the x offset is zero too.
        return dz != 0.0f ? dx / dz <= x : dx == 0.0f;
    }
    case 19: {
        const float dz = std::fabs(p.posPoint.z - p.mainPos.z);
        const float dx = std::fabs(p.posPoint.x - p.mainPos.x);
        return dx != 0.0f ? dz / dx <= x : dz == 0.0f;
    }
    case 20: return p.posDistSq < (x * 256.0f) * (x * 256.0f);
    case 21: return p.posFlatDistSq < (x * 256.0f) * (x * 256.0f);
    case 22: return p.posTurn <= 0x3000;
    case 23: return p.posTurn > 0x1000 && p.posTurn < 0x7000;
    case 24: return p.posTurn >= 0x5000;
    // Tests 25 to 27 leave a gap: a frame size from 260 to 520 passes none of them.
    case 25: return p.viewFrameSize < 260.0f;
    case 26: return p.viewFrameSize > 520.0f && p.viewFrameSize <= 1300.0f;
    case 27: return p.viewFrameSize > 1300.0f;
    case 28: return (flagsOf(p.position) & 0x20u) != 0 && p.position < 43;
    // The range check matters here: position 43 has flags 0 and would otherwise pass as lacking
    // bit 0x20.
    case 29: return (flagsOf(p.position) & 0x20u) == 0 && p.position < 43;
    default: return false;
    }
}

bool positionSuits(gameCameraShotPlan* plan)
{
    if (plan->position >= 43)
        return false;
    plan->measurePosition();
    const gameCameraShotPlan& p = *plan;
    // 58982400 is 7680 squared, so shot size 6 needs a position less than 30 m away on the ground.
    if (p.shotSize == 6 && !(p.posFlatDistSq < 58982400.0f))
        return false;
    // A new shot meets stricter limits than one already running, so a small movement of the
    // subject doesn't at once disqualify a position just chosen. For kind 0 the squares mean 11 m
    // to start and 9 m to stay.
    const bool fresh = (p.planFlags & gameCameraShotPlan::kNewShot) != 0;
    const float d = p.posFlatDistSq;
    switch (kKinds[p.position]) {
    case 0: return d >= (fresh ? 7929856.0f : 5308416.0f);
    case 1: return d >= (fresh ? 262144.0f : 65536.0f);
    case 2: return p.lineTime[1] >= (fresh ? 3.0f : 2.0f);
    case 3: return d >= (fresh ? 589824.0f : 262144.0f);
    case 4: return d >= (fresh ? 5308416.0f : 3211264.0f);
    case 5:
        if (fresh)
            return d >= 589824.0f && p.goalMargin > 0.0f && p.touchMargin > 0.0f;
        // A threshold of -1 lets the subject stray just under 1 m outside either line before a
        // running shot stops suiting.
        return d >= 262144.0f && shotTest(plan, 6, -1.0f);
    case 6:
        // The position must share the subject's quarter of the pitch, with both lines within 20 m
        // (22 m once running) and the subject no closer than 3 m (1.5 m).
        return shotTest(plan, 17, 0.0f) && shotTest(plan, 16, 0.0f) && shotTest(plan, 5, fresh ? 20.0f : 22.0f) &&
               !shotTest(plan, 21, fresh ? 3.0f : 1.5f);
    case 7:
        if (fresh)
            return !shotTest(plan, 9, 0.0f) &&
                   ((p.shotSize >= 4 && p.shotSize < 8) || (p.shotSize >= 8 && p.shotFrameSize > 300.0f));
        return !shotTest(plan, 9, 2.0f);
    case 8: return shotTest(plan, 17, 0.0f) && !shotTest(plan, 4, 20.0f);
    default: return false;
    }
}

namespace {

// Insertion sort of 0..42 by key; equal keys keep ascending position order.
void sortByKey(const float* key, std::int32_t* list)
{
    for (std::int32_t i = 0; i < kCount; ++i)
        list[i] = i;
    for (std::int32_t i = 1; i < kCount; ++i) {
        const std::int32_t item = list[i];
        std::int32_t j = i - 1;
        while (j >= 0 && key[list[j]] > key[item]) {
            list[j + 1] = list[j];
            --j;
        }
        list[j + 1] = item;
    }
}

std::uint16_t directionTo(std::uint8_t subject, std::int32_t p)
{
    const zqVec4 s = view()->subjectPosition(subject);
    const zqVec4 q = pointFor(p, subject);
    return gameCameraGroundAngle(q.x - s.x, q.z - s.z);
}

}  // namespace

// Writes all 43 position numbers, best match first, so list needs room for kCount entries; the
// other orderings do the same.
void orderByDirection(std::uint8_t subject, std::uint16_t angle, std::int32_t* list)
{
    float key[kCount];
    for (std::int32_t j = 0; j < kCount; ++j)
        key[j] = foldedAngle(directionTo(subject, j), angle);
    sortByKey(key, list);
}

// Keeps the side of the subject: with facing 0 and turn 0x4000, a position at 0x4000 has key 0 and
// one at 0xC000 has key 0x8000.
void orderByTurn(std::uint8_t subject, std::uint16_t turn, std::int32_t* list)
{
    const std::uint16_t facing = view()->subjectFacing(subject);
    float key[kCount];
    for (std::int32_t j = 0; j < kCount; ++j)
        key[j] = foldedAngle(static_cast<std::uint16_t>(directionTo(subject, j) - facing), turn);
    sortByKey(key, list);
}

// Folds the direction against the facing first, so both sides rank alike: with facing 0 and offset
// 0x4000, positions at 0x4000 and 0xC000 both get key 0.
void orderByOffset(std::uint8_t subject, std::uint16_t offset, std::int32_t* list)
{
    const std::uint16_t facing = view()->subjectFacing(subject);
    float key[kCount];
    for (std::int32_t j = 0; j < kCount; ++j)
        key[j] = foldedAngle(foldedAngle(directionTo(subject, j), facing), offset);
    sortByKey(key, list);
}

void orderByDistance(std::uint8_t subject, std::int32_t* list)
{
    const zqVec4 s = view()->subjectPosition(subject);
    float key[kCount];
    for (std::int32_t j = 0; j < kCount; ++j) {
        const zqVec4 q = pointFor(j, subject);
        const float dx = q.x - s.x, dy = q.y - s.y, dz = q.z - s.z;
        key[j] = dx * dx + dy * dy + dz * dz;
    }
    sortByKey(key, list);
}

std::uint16_t ruleAngle(std::int32_t rule, std::uint8_t main, std::uint8_t second)
{
    const gameCameraView* v = view();
    const zqVec4 m = v->subjectPosition(main);
    const zqVec4 s = v->subjectPosition(second);
    switch (rule) {
    case 1:
    case 2: {
        const std::uint16_t d = gameCameraGroundAngle(s.x - m.x, s.z - m.z);
        const std::uint16_t turn = rule == 1 ? 0x1400 : 0x4000;
        // The turn's sign depends on the x direction so that the result leans towards positive z
        // either way: for rule 1, d = 0 gives 0xEC00 and d = 0x8000 gives 0x9400.
        const bool negX = d >= 0x4000 && d <= 0xC000;
        return static_cast<std::uint16_t>(negX ? d + turn : d - turn);
    }
    case 3: return gameCameraGroundAngle(m.x - s.x, m.z - s.z);
    case 4: {
        const zqVec4 vel = v->subjectVelocity(second);
        // Moves the second subject 60 frames ahead along its velocity; the angle then runs from
        // that point to the main subject.
        const float fx = s.x + 60.0f * vel.x * 256.0f, fz = s.z + 60.0f * vel.z * 256.0f;
        return gameCameraGroundAngle(m.x - fx, m.z - fz);
    }
    // Rules 5 and 6 point from the main subject's half back across the centre, along x and along
    // z.
    case 5: return m.x > 0.0f ? 0x8000 : 0;
    case 6: return m.z > 0.0f ? 0x4000 : 0xC000;
    default: return 0;
    }
}

// Expects the subject, shot size, frame size, shares and new-shot flag to be set already, since
// positionSuits reads them. The result is left in the plan's position.
void choosePosition(gameCameraShotPlan* plan, const std::int32_t* list)
{
    const gameCameraView* v = view();
    std::uint32_t excluded = plan->excludedKinds;
    // One draw leaves a single bit of 0xE0 open. With shares 50 and 25, 0 to 49 leaves 0x20, 50 to
    // 74 leaves 0x40 and 75 to 99 leaves 0x80.
    const std::uint32_t r = sysRandomNext(sysRandomGenerator(0)) % 100u;
    if (r < plan->highShare)
        excluded |= 0xC0u;
    else if (r < static_cast<std::uint32_t>(plan->highShare) + plan->middleShare)
        excluded |= 0xA0u;
    else
        excluded |= 0x60u;

    const std::uint8_t onAirSubject = v->getMainSubject();
    const std::uint32_t onAir = v->getMoveKind() == 5 ? v->getMovePosition() : 43u;
    std::int32_t tolerance = 0;
    bool check = false;
    std::uint16_t current = 0;
    if (onAirSubject != 29) {
        const zqVec4 s = v->subjectPosition(onAirSubject);
        // The present eye's angle off the on-air subject's facing, folded, so a candidate mirrored
        // to the other side counts as the same angle.
        current = foldedAngle(v->subjectFacing(onAirSubject), gameCameraGroundAngle(v->eye.x - s.x, v->eye.z - s.z));
        tolerance = 0x2000;
        check = true;
    }
    const std::uint32_t groups[3] = {0x300u, 0xF0u, 0x0Fu};
    std::int32_t dropped = 0;
    for (;;) {
        for (std::int32_t i = 0; i < kCount; ++i) {
            const std::int32_t c = list[i];
            if (c < 0 || c >= kCount || static_cast<std::uint32_t>(c) == onAir || (flagsOf(c) & excluded) != 0)
                continue;
            plan->setPosition(static_cast<std::uint8_t>(c));
            if (!positionSuits(plan))
                continue;
            if (check && tolerance >= 0) {
                const zqVec4 q = plan->posPoint;
                const std::uint16_t a = foldedAngle(v->subjectFacing(plan->planMain),
                                                    gameCameraGroundAngle(q.x - plan->mainPos.x, q.z - plan->mainPos.z));
                const std::int32_t diff = a > current ? a - current : current - a;
                // Too similar to the present view, so the walk goes on to the next candidate.
                if (diff <= tolerance)
                    continue;
            }
            return;
        }
        if (check && tolerance >= 1) {
            // The required angle change falls from 0x2000 to 0x1200 to 0x400, then is dropped, so
            // there are up to four passes before any exclusion is lifted.
            tolerance -= 0xE00;
            if (tolerance < 0)
                check = false;  // no angle limit left
            continue;
        }
        // Skips groups with no excluded bits, since another pass would give the same result.
        // Groups are lifted in array order and stay lifted.
        while (dropped < 3 && (excluded & groups[dropped]) == 0)
            ++dropped;
        if (dropped < 3) {
            excluded &= ~groups[dropped];
            ++dropped;
            continue;
        }
        break;
    }
    // Last resort: the head of the ordering is taken without a suitability test, even if it is
    // already on air.
    plan->setPosition(static_cast<std::uint8_t>(list[0] >= 0 && list[0] < kCount ? list[0] : 43));
}

namespace {

// Unlike choosePosition there is no second candidate: a position that is on air or doesn't suit
// leaves 43, which callers must handle as no choice.
void settle(gameCameraShotPlan* plan, std::uint8_t p)
{
    plan->setPosition(p);
    const gameCameraView* v = view();
    const std::uint32_t onAir = v->getMoveKind() == 5 ? v->getMovePosition() : 43u;
    if (p == onAir || !positionSuits(plan))
        plan->setPosition(43);
}

}  // namespace

void sideGoalEnd(gameCameraShotPlan* plan)
{
    // Needed before mainPos is read; setPosition inside settle keeps this measurement valid.
    plan->measureSubject();
    settle(plan, plan->mainPos.x >= 0.0f ? 38 : 37);
}

void sideCentre(gameCameraShotPlan* plan)
{
    plan->measureSubject();
    settle(plan, plan->mainPos.z >= 0.0f ? 39 : 40);
}

void sideCorner(gameCameraShotPlan* plan)
{
    plan->measureSubject();
    const bool zp = plan->mainPos.z >= 0.0f;
    settle(plan, plan->mainPos.x >= 0.0f ? (zp ? 34 : 36) : (zp ? 33 : 35));
}

gameCameraShotPlan planForCheck()
{
    const gameCameraView* v = view();
    gameCameraShotPlan p;
    p.planFlags = 4;
    // Leaves no flag set: nothing counts as measured, and positionSuits applies its looser limits
    // for a running shot.
    p.planFlags = static_cast<std::uint8_t>(p.planFlags & ~gameCameraShotPlan::kNewShot);
    p.planMain = v->getMainSubject();
    // Any move other than a fixed position gives 43, for which positionSuits answers false.
    p.position = static_cast<std::uint8_t>(v->getMoveKind() == 5 && v->getMovePosition() < 43 ? v->getMovePosition() : 43);
    p.shotFrameSize = 0.0f;
    p.viewFrameSize = v->getRequestedFrameSize();
    p.shotSize = 8;
    p.middleShare = 25;
    p.highShare = 50;
    p.excludedKinds = 0;
    return p;
}

}  // namespace gameCameraPositionChoice
