// The match memory's record of a person's attacks: where the attack that
// ended in a goal, or in a shot that went wide near the goal, was fed and
// where its carrier last touched the ball, read back by the flank
// statistics.
#include <cmath>
#include <cstdint>

#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace {

bool isPlayerSlot(std::uint8_t slot) { return slot >= 1 && slot <= 22; }
std::uint8_t sideOfSlot(std::uint8_t slot) { return slot > 11 ? 1 : 0; }

// The touches the walk may read: used entries no older than five seconds.
bool recentTouch(const gameAiDecisionEntry& e, std::uint32_t now, std::uint32_t window)
{
    if (e.kindValue() == 0)
        return false;
    // A frame stamped after now (a match put back by the retry recorder)
    // counts as fresh.
    const std::int64_t age = static_cast<std::int64_t>(now) - static_cast<std::int64_t>(e.frame());
    return age <= static_cast<std::int64_t>(window);
}

// The attack class of a feeding pass by its pass type; 0 no class.
std::uint8_t feedClass(const gameAiDecisionEntry& e)
{
    if (e.kindValue() != 1)
        return 0;
    switch (e.p8(aidec::kPassType)) {
    case 1: case 2: case 3: case 4: case 14: case 17: return 2;
    case 5: return 3;
    case 6: return 5;
    case 7: case 8: return 4;
    case 11: case 13: return 8;
    case 12: return 7;
    case 16: return 6;
    default: return 0;
    }
}

}  // namespace

void gameAiRecordAttack(std::uint8_t a, std::uint8_t m)
{
    const game::MatchState* s = game::gameMatch();
    const gameAiCompetitionView c = gameAiCompetitionNow();
    if (s == nullptr || !c.present || c.kind == 0 || !isPlayerSlot(a))
        return;
    const game::Player* carrier = gameAiPlayerOfSlot(a);
    if (carrier == nullptr || carrier->st.controlKind != 0)
        return;
    // With a person on both sides only side 0's attacks are kept.
    const game::Player* keeper = gameAiPlayerOfSlot(sideOfSlot(a) == 0 ? 12 : 1);
    if (keeper != nullptr && keeper->st.controlKind == 0 && sideOfSlot(a) != 0)
        return;
    const std::uint8_t feeder = isPlayerSlot(m) ? m : 255;

    const std::uint32_t now = gameAiTeamFrameCounter();
    const std::uint32_t window = 5 * gameScaleFrames(60);
    bool byCarrier = false, moved = false;
    std::uint8_t kind = 0;
    float startX = 0.0f, startZ = 0.0f, endX = 0.0f, endZ = 0.0f;
    for (const gameAiDecisionEntry& e : s->aiDecision.history) {
        if (!recentTouch(e, now, window))
            break;
        const std::uint8_t slot = e.slot();
        if (slot == a) {
            if (!byCarrier) {
                byCarrier = true;
                endX = e.x();
                endZ = e.z();
            }
            startX = e.x();
            startZ = e.z();
            if (gameAiSquaredDistanceInt(e.x(), e.z(), endX, endZ) > 1048576)
                moved = true;
        } else if (feeder != 255 && slot == feeder) {
            startX = e.x();
            startZ = e.z();
            kind = feedClass(e);
            break;
        }
    }
    if (!byCarrier)
        return;
    if (kind == 0) {
        if (!moved)
            return;
        kind = 1;
    }

    gameAiMatchMemory& mem = gameAiMemoryObject();
    for (gameAiAttackRecord& r : mem.attackMemory)
        if (r.attackAge < 255)
            ++r.attackAge;
    std::uint32_t i = gameAiMatchMemory::kEntries;
    for (std::uint32_t k = 0; k < gameAiMatchMemory::kEntries && i == gameAiMatchMemory::kEntries; ++k)
        if (mem.attackMemory[k].attackKind == 0)
            i = k;
    if (i == gameAiMatchMemory::kEntries) {
        i = 0;
        for (std::uint32_t k = 1; k < gameAiMatchMemory::kEntries; ++k)
            if (mem.attackMemory[k].attackAge >= mem.attackMemory[i].attackAge)
                i = k;
    }
    gameAiAttackRecord& w = mem.attackMemory[i];
    w = gameAiAttackRecord{};
    w.attackKind = kind;
    w.attackSlot = a;
    w.attackStartX = startX;
    w.attackStartZ = startZ;
    w.attackEndX = endX;
    w.attackEndZ = endZ;
    gameAiMemoryAbilities(carrier, w.carrier);
    if (const game::Player* f = feeder != 255 ? gameAiPlayerOfSlot(feeder) : nullptr)
        gameAiMemoryAbilities(f, w.feeder);
    w.attackAge = 0;
}

void gameAiRecordShotAttack(std::uint8_t a)
{
    const game::MatchState* s = game::gameMatch();
    const game::Manager* m = game::Manager::current();
    if (s == nullptr || m == nullptr || m->ball == nullptr || !isPlayerSlot(a))
        return;
    if (s->aiDecision.history[0].kindValue() != 3)
        return;
    // Only a shot that left near the goal: within the posts' reach across
    // and below the bar's reach in height (heights are negative upward).
    const game::Ball& b = *m->ball;
    if (std::fabs(b.pos[2]) > 1707.0f || -b.pos[1] > 1136.0f)
        return;
    const std::uint32_t now = gameAiTeamFrameCounter();
    const std::uint32_t window = 5 * gameScaleFrames(60);
    std::uint8_t feeder = 255;
    for (const gameAiDecisionEntry& e : s->aiDecision.history) {
        if (!recentTouch(e, now, window))
            break;
        const std::uint8_t slot = e.slot();
        if (!isPlayerSlot(slot) || slot == a)
            continue;
        if (sideOfSlot(slot) == sideOfSlot(a))
            feeder = slot;
        break;
    }
    gameAiRecordAttack(a, feeder);
}
