// The virtual controller: the computer steers its players through the same
// stick, button, target and kick-kind words a person's controller fills, so
// the actions read them alike whoever wrote them.
#include <cstdint>

#include "prg/game/playerAi/plAi.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

// Turns a computer player's choices into input words on his own state: stick bits, buttons, target
// slot and kick kind. For a player whose behaviour is 12, a stick push is also saved in his work
// words and mirrored in his side's team record. Pass and shot presses restart the side's kick
// clock, and a pass can first drop the hold mode to 0. Setting a hold mode also sets its step, and
// both can raise the side's stop flag.
constexpr std::uint32_t kDash = 0x800;

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

game::TeamPlayer* squad(game::Player* p) { return dynamic_cast<game::TeamPlayer*>(p); }

bool onBall(game::Player* p)
{
    const game::TeamPlayer* tp = squad(p);
    return tp != nullptr && tp->aiRecord.behaviour == 12;
}

// The saved stick word of the on-ball behaviour (AI work word 4).
std::int32_t& savedStick(game::TeamPlayer* p) { return p->aiRecord.workWords[3]; }

}  // namespace

std::uint32_t plAiStickBits(std::uint32_t octant)
{
    // Even octants hold one direction bit; odd ones join their two neighbours, as 0x30 is 0x20
    // with 0x10.
    static constexpr std::uint32_t kBits[8] = {0x20, 0x30, 0x10, 0x90, 0x80, 0xC0, 0x40, 0x60};
    return kBits[octant & 7];
}

std::uint32_t plAiPushStick(std::uint16_t angle, game::Player* player, std::uint8_t dash)
{
    // Adding half an octant rounds to the nearest of eight directions: 0x2FFF gives 0x2000, octant
    // 1, while 0x3000 gives 0x4000, octant 2. From 0xF000 up the sum wraps to octant 0.
    const auto q = static_cast<std::uint16_t>((angle + 0x1000u) & 0xE000u);
    std::uint32_t w = plAiStickBits(q >> 13);
    if (dash != 0)
        w |= kDash;
    if (player == nullptr)
        return w;
    player->st.stickInput = w;
    if (onBall(player)) {
        // squad() cannot give null here, because onBall() has already found the team player.
        savedStick(squad(player)) = static_cast<std::int32_t>(w);
        if (gameAiTeam* t = gameAiTeamOf(sideOf(player)); t != nullptr) {
            t->carrierStickAngle = q;
            t->carrierDash = dash;
        }
    }
    return w;
}

void plAiReleaseStick(game::Player* player)
{
    if (player == nullptr)
        return;
    player->st.stickInput = 0;
    if (onBall(player))
        savedStick(squad(player)) = 0;
    if (gameAiTeam* t = gameAiTeamOf(sideOf(player)); t != nullptr)
        t->carrierDash = 0;
}

void plAiPressPass(game::Player* player, std::uint8_t target, std::uint8_t kind, std::uint32_t buttons,
                   std::uint8_t leaveMode)
{
    if (player == nullptr)
        return;
    if (leaveMode != 0)
        plAiSetHoldMode(player, 0);
    if (gameAiTeam* t = gameAiTeamOf(sideOf(player)); t != nullptr) {
        t->framesSinceKick = 0;
        ++t->passCount;
        t->lineReceiverFlag = 0;
    }
    // A target of 23 or more names no receiver: the line-receiver test is
    // skipped and no receiver is kept.
    const game::Player* receiver = nullptr;
    if (target < 23) {
        receiver = gameAiPlayerOfSlot(target);
        player->st.targetSlot = receiver != nullptr ? receiver->st.slot : 1;
    }
    player->st.buttonInput = buttons;
    // This button returns before the line-receiver test and the final kick-kind write. Kind 0xFE
    // swaps the target for stick bit 0x400; other kinds leave the old kick kind standing.
    if (buttons == 0x2000) {
        if (kind == 0xFE) {
            player->st.stickInput = 0x400;
            plact::kickKind(*player) = 0;
            player->st.targetSlot = 255;
        } else {
            player->st.targetSlot = target;
        }
        return;
    }
    if (receiver == nullptr) {
        // With the line at x 8000, a receiver at 6500 is 1500 away and raises the flag; one at
        // 10000 is not within 1792.
        player->st.targetSlot = 255;
    } else if (kind == 0 && receiver->st.role >= 1 && receiver->st.role <= 9) {
        const std::uint8_t rs = sideOf(receiver);
        const float d = receiver->st.pos[0] - game::gameAiOffsideLine(rs);
        if ((d < 0.0f ? -d : d) < 1792.0f)
            if (gameAiTeam* t = gameAiTeamOf(sideOf(player)); t != nullptr)
                t->lineReceiverFlag = 1;
    }
    plact::kickKind(*player) = kind;
}

std::int32_t plAiPressShoot(game::Player* player, std::int32_t type)
{
    if (player == nullptr)
        return 0;
    player->st.buttonInput = 0x8000;
    plact::kickKind(*player) = type == 3 ? 1 : type == 4 ? 2 : 0;
    if (gameAiTeam* t = gameAiTeamOf(sideOf(player)); t != nullptr)
        t->framesSinceKick = 0;
    return 0;
}

void plAiSetHoldStep(game::Player* player, std::int32_t step)
{
    game::TeamPlayer* tp = player != nullptr ? squad(player) : nullptr;
    if (tp == nullptr)
        return;
    tp->aiRecord.workWords[1] = step;
    // A step change raises the stop flag only with the stick at rest, whereas a mode change raises
    // it whatever the stick holds.
    if (tp->st.stickInput == 0)
        if (gameAiTeam* t = gameAiTeamOf(sideOf(tp)); t != nullptr)
            t->carrierStopFlag = 1;
}

void plAiSetHoldMode(game::Player* player, std::int32_t mode, std::int32_t step)
{
    game::TeamPlayer* tp = player != nullptr ? squad(player) : nullptr;
    if (tp == nullptr)
        return;
    tp->aiRecord.workWords[0] = mode;
    plAiSetHoldStep(player, step);
    if (gameAiTeam* t = gameAiTeamOf(sideOf(tp)); t != nullptr)
        t->carrierStopFlag = 1;
}
