// The first demo action id of each actor of the goal scene.
#include <cmath>

#include "prg/demo/demoActionHandlers.h"
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Only the first count entries are real. The rest of the array is zero, and 0 is itself a pattern,
// so a search must stop at count.
struct CaseRow {
    std::uint8_t cs;
    std::uint8_t count;
    std::uint8_t patterns[47];
};

// The case numbers run from 0 to 25 and index kIds. Row 6 fills all 47 places, so one more pattern
// there needs a larger array.
constexpr CaseRow kCases[] = {
    {0, 1, {0}},
    {1, 2, {1, 2}},
    {2, 1, {3}},
    {3, 1, {4}},
    {4, 28, {5, 12, 19, 23, 24, 25, 27, 37, 39, 51, 62, 63, 64, 67, 69, 70, 73, 81, 83, 84, 88, 94, 95, 96, 97, 98, 99, 117}},
    {5, 4, {6, 7, 100, 101}},
    {6, 47, {8,  9,  10, 11, 13, 15, 16, 17, 18, 20, 21, 26, 28, 30, 31, 32, 33, 34, 38, 40, 41, 42, 44, 45,
             46, 47, 50, 52, 53, 54, 59, 60, 61, 65, 66, 68, 71, 74, 75, 82, 87, 89, 90, 91, 92, 93, 113}},
    {7, 1, {14}},
    {8, 1, {22}},
    {9, 1, {29}},
    {10, 1, {35}},
    {11, 3, {36, 72, 76}},
    {12, 1, {43}},
    {13, 1, {48}},
    {14, 1, {49}},
    {15, 1, {55}},
    {16, 1, {56}},
    {17, 1, {57}},
    {18, 1, {58}},
    {19, 10, {77, 78, 79, 80, 109, 110, 112, 114, 115, 116}},
    {20, 2, {85, 86}},
    {21, 3, {102, 103, 104}},
    {22, 2, {105, 106}},
    {23, 1, {107}},
    {24, 1, {108}},
    {25, 1, {111}},
};

// F's first id and M's queued id by case (0 none); M joins with `join`.
struct CaseIds {
    std::uint16_t f;
    std::uint16_t mQueued;
    std::uint16_t mJoin;
};
// The position is the case number, so the order must follow kCases. Case 1, for example, starts F
// with 123, queues nothing and lets joining team-mates start with 126. Row 7 stays zero because
// case 7 is settled before this table is read.
constexpr CaseIds kIds[26] = {
    {111, 114, 0}, {123, 0, 126}, {16, 0, 19}, {61, 0, 0},  {25, 0, 0},   {105, 0, 0},  {28, 0, 0},
    {0, 0, 0},     {33, 0, 0},    {25, 59, 0}, {65, 0, 0},  {68, 71, 0},  {73, 75, 0},  {77, 81, 0},
    {84, 0, 0},    {90, 0, 0},    {53, 55, 0}, {94, 0, 0},  {102, 0, 0},  {117, 0, 0},  {22, 71, 0},
    {129, 133, 0}, {129, 0, 0},   {156, 0, 0}, {136, 0, 140}, {98, 0, 0},
};

demoManager* manager() { return demoManager::instance(); }


// The size lies between 7450 and 8729. A direction above 0x8000 points toward positive z, so the
// point lies on the side he is moving to. Each call draws a new random number, so two team-mates
// may be measured against slightly different points.
float signedZ(std::uint16_t direction)
{
    const float r = static_cast<float>(sysRandomNext() % 1280);
    return direction > 0x8000 ? 8729.0f - r : -(8729.0f - r);
}

// Where the scorer's celebration is headed (the point of route 4a).
void celebrationPoint(const DemoPlayer* f, const demoGoalScene& g, float* x, float* z)
{
    *x = g.targetX;
    *z = g.targetZ;
    // In action 51, step 154 replaces only z, any other step but 0 uses the player's own target,
    // and step 0 keeps the scene's target.
    if (f->st.action == 51) {
        if (f->st.subState == 154)
            *z = signedZ(f->st.moveDir);
        else if (f->st.subState != 0)
            *x = f->st.targetX, *z = f->st.targetZ;
        return;
    }
    if (f->st.action == 4 || f->st.action == 54) {
        std::int32_t keys = 0, v = 0;
        if (demoAnimatorKeyOne(const_cast<DemoPlayer*>(f), &keys, &v) && keys >= 2 && 2 * v != 0)
            *z = signedZ(f->st.moveDir);
    }
}

// Facing 0 points along positive x. The window is 0x3000 (67.5 degrees) to either side of straight
// out. On the positive half it wraps through 0, hence the "or" there.
bool facesOutward(const DemoPlayer* f)
{
    const std::uint16_t a = f->st.facing;
    if (f->st.pos[0] < 0.0f)
        return a >= 0x5000 && a <= 0xB000;
    return a <= 0x3000 || a >= 0xD000;
}

// An id of 0 leaves the saved action as it was.
void setQueued(DemoPlayer* a, std::uint16_t id)
{
    if (id != 0)
        a->st.savedAction = id;
}

}  // namespace

// The answer 255 means no row holds the pattern; callers must test for it before indexing kIds.
std::uint8_t demoOpeningCase(std::uint8_t pattern)
{
    for (const CaseRow& row : kCases)
        for (std::uint8_t i = 0; i < row.count; ++i)
            if (row.patterns[i] == pattern)
                return row.cs;
    return 255;
}

// Leaves the first id in subState and the queued one in savedAction. The steps run in order: a
// player who leaves or ends his celebration returns early, and step 5 may replace the id that step
// 4 gave a team-mate.
void demoOpeningChoice(DemoPlayer* a)
{
    demoManager* m = manager();
    DemoPlayer* f = demoCastFocus(m);
    if (m == nullptr || f == nullptr)
        return;
    demoGoalScene& g = m->goalScene;
    const std::uint8_t pattern = g.pattern;
    const bool isF = a == f;
    // 2. The side that does not celebrate leaves at once.
    const bool conceding = pattern == 14 ? a->st.side == f->st.side : a->st.side != f->st.side;
    // With pattern 14 this takes in the focus himself, since he is on his own side. Past this
    // point the focus is therefore never the scorer of an own goal.
    if (conceding) {
        demoOtherSideStart(a);
        return;
    }
    const bool other = pattern == 14;  // the benefiting side of an own goal
    if (isF) {
        // 3. A scorer beyond his line, outside the goal and facing away
        // ends his celebration at once.
        const float ax = std::fabs(a->st.pos[0]);
        const bool inGoal = ax > 13369.0f && std::fabs(a->st.pos[2]) <= 951.0f;
        // Being past the line is not enough: with |x| above 13369 and |z| up to 951 he is in the
        // goal and carries on.
        if (ax > 13465.0f && !inGoal && facesOutward(a)) {
            demoCelebrationEndStep(a);
            return;
        }
    } else if (!other) {
        // 4. A team-mate's first id.
        float tx = 0.0f, tz = 0.0f;
        celebrationPoint(f, g, &tx, &tz);
        const std::uint16_t fToM = f->angleToPoint(a->st.pos[0], a->st.pos[2]);
        const std::uint16_t fToT = f->angleToPoint(tx, tz);
        const float d2 = demoDistSq(a, f);
        demoCelebrationGroupRecord& grp = demoCelebrationGroup();
        const bool keeper = a->st.role == 0;
        // This branch takes a team-mate within a quarter turn of the scorer's course and, measured
        // by |x|, less than 2560 units (10 m) behind him.
        if (plAngleDiff(fToM, fToT) <= 0x4000 && std::fabs(a->st.pos[0]) > std::fabs(f->st.pos[0]) - 2560.0f &&
            pattern != 48 && !keeper) {
            // The limit is 4608 squared, or 18 m. Farther off the id is 6; nearer, it is 14 if he
            // would have to turn 0x5800 or more to face the scorer.
            if (d2 > 21233664.0f)
                a->st.subState = 6;
            else
                a->st.subState = plAngleDiff(a->angleToPoint(f->st.pos[0], f->st.pos[2]), a->st.facing) < 0x5800 ? 6 : 14;
        } else if (a->st.speed > f->st.speed && a->st.speed >= 3712 && d2 <= 4194304.0f) {
            a->st.subState = 14;
        } else {
            // The entry at joinCount in the focus's list sets the distance limit: with joinCount
            // 3, a team-mate must be nearer than entry 3. The index stops at 10. If no player is
            // found the limit is 0, and nobody passes the test below.
            const std::uint8_t k = grp.joinCount < 11 ? grp.joinCount : 10;
            const std::uint8_t fSide = f->st.side <= 1 ? f->st.side : 0;
            std::uint8_t rank = f->st.nearBySide[fSide][k];
            if (rank == 0xFF)
                rank = 0;
            const Player* r = m->castList != nullptr && rank < kGameSlots ? m->castList->cast[rank] : nullptr;
            const float rankD2 = r != nullptr ? demoDistSq(f, r) : 0.0f;
            const std::uint8_t capacity = grp.capacity < 3 ? 3 : grp.capacity;
            // Counts the actors already in steps 3 to 5 of action 51, so the result depends on who
            // was handled before this one. The limit is at least 3 even when the group's capacity
            // is lower.
            const std::int32_t running = demoCountActors(51, 3) + demoCountActors(51, 4) + demoCountActors(51, 5);
            if (d2 < rankD2 && running < capacity && std::fabs(a->st.pos[0]) > 6732.5f && !keeper) {
                // An id outside 3 to 5 ends the choice here, so step 5 is skipped and this
                // function sets no id.
                const std::uint16_t id = demoJoinApproach(a);
                if (id < 3 || id > 5)
                    return;
                demoActorResetMove(a, id == 3 ? 4 : id == 4 ? 3 : 2);
                a->demo.flags |= 0x60;
                a->demo.moveKind = 2;
                a->demo.sceneBytes[7] = 1;
                a->st.subState = id;
            } else {
                a->st.subState = 12;
            }
        }
    }
    // 5. The pattern's case.
    const std::uint8_t cs = demoOpeningCase(pattern);
    // Stops the 255 of an unknown pattern before it indexes the 26 rows of kIds.
    if (cs > 25)
        return;
    if (cs == 7) {
        if (!other)
            return;
        // The id is 152 unless an outfield player has his home 0x5000 (112.5 degrees) or more off
        // his facing; then a random bit picks 152 or 150.
        std::uint16_t id = 152;
        float hx = 0.0f, hz = 0.0f;
        demoActorHome(a, &hx, &hz);
        if (a->st.role != 0 && plAngleDiff(a->angleToPoint(hx, hz), a->st.facing) >= 0x5000)
            id = (sysRandomNext() & 1u) != 0 ? 152 : 150;
        a->st.subState = id;
        return;
    }
    const CaseIds& ids = kIds[cs];
    if (isF) {
        a->st.subState = ids.f;
        if (cs == 20)
            a->demo.bytes[5] = 2;
        return;
    }
    // Case 10 queues by player data instead of the table: 65 if either seven-bit value is 18,
    // otherwise 5. Missing data reads as 0 and so gives 5.
    if (cs == 10) {
        const std::uint8_t v1 = a->data != nullptr ? a->data->byte(SquadEntry::kPlayerRecord + 31) & 0x7F : 0;
        const std::uint8_t v2 = a->data != nullptr ? a->data->byte(SquadEntry::kPlayerRecord + 32) & 0x7F : 0;
        a->st.savedAction = (v1 == 18 || v2 == 18) ? 65 : 5;
        return;
    }
    // The queued id is stored even when the join below fails; in that case the first id from step
    // 4 stands.
    setQueued(a, ids.mQueued);
    if (ids.mJoin != 0 && demoOpeningJoinTest(a)) {
        demoCelebrationGroupRecord& grp = demoCelebrationGroup();
        if (grp.append(a->st.slot)) {
            a->demo.sceneBytes[4] = grp.groupCount;
            a->st.subState = ids.mJoin;
        }
    }
}

}  // namespace game
