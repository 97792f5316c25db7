// The second dispatcher: one frame of a goalkeeper's special action (codes
// 129 to 173), and the restart taker's slot.
#include <array>
#include <cstdint>
#include <utility>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerSpecial.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

constexpr std::uint32_t kFirstSpecial = 129;
constexpr std::uint32_t kLastSpecial = 173;
constexpr std::uint16_t kKeeperReady = 130;

struct SpecialHandler {
    const char* name;
    void (Player::*run)();
};

#define KLV_S(code, member) {code, {#member, &Player::member}}
// Codes 129..173 to their handler; a null entry where the code has none.
const std::array<SpecialHandler, kLastSpecial - kFirstSpecial + 1> kSpecialHandlers = [] {
    std::array<SpecialHandler, kLastSpecial - kFirstSpecial + 1> t{};
    const std::pair<std::uint32_t, SpecialHandler> own[] = {
        KLV_S(129, actKeeperHold),   KLV_S(130, actKeeperReady),      KLV_S(157, actKeeperReady),
        KLV_S(163, actKeeperReady),  KLV_S(131, actKeeperComeOut),    KLV_S(132, actKeeperGround),
        KLV_S(135, keeperJumpStep),  KLV_S(136, actKeeperGather),     KLV_S(137, keeperDiveStep),
        KLV_S(138, keeperBlockStep), KLV_S(140, keeperReactStep),     KLV_S(144, keeperReactStep),
        KLV_S(173, keeperReactStep), KLV_S(143, keeperDiveClaimStep), KLV_S(145, keeperCatchStep),
        KLV_S(146, actKeeperThrow),  KLV_S(147, keeperRushStep),      KLV_S(148, actKeeperPunt),
        KLV_S(149, actKeeperCarry),  KLV_S(150, actKeeperStep),       KLV_S(151, actKeeperRelease),
        KLV_S(158, actKeeperGetSet),
    };
    for (const auto& [code, handler] : own)
        t[code - kFirstSpecial] = handler;
    return t;
}();
#undef KLV_S

const SpecialHandler* specialHandlerOf(std::uint32_t code)
{
    if (code < kFirstSpecial || code > kLastSpecial)
        return nullptr;
    const SpecialHandler& h = kSpecialHandlers[code - kFirstSpecial];
    return h.run != nullptr ? &h : nullptr;
}

// The actions whose first step drops the head-look controller's state, so
// the save or run motion starts without a look left over from before.
bool resetsLook(std::uint32_t code)
{
    switch (code) {
    case 131: case 132: case 136: case 137: case 138: case 140:
    case 143: case 144: case 147: case 158: case 173:
        return true;
    default:
        return false;
    }
}

}  // namespace

void Player::specialActionPrestep()
{
    if (resetsLook(st.action) && anime != nullptr && anime->player != nullptr)
        anime->f.headLook = 0;
}

void Player::dispatchSpecialAction()
{
    specialActionPrestep();
    const std::uint32_t code = st.action;
    if (const SpecialHandler* h = specialHandlerOf(code))
        (this->*h->run)();
    else if (code >= kFirstSpecial && code <= kLastSpecial)
        // A code of the keeper range that nothing handles would hold the
        // keeper still for the rest of the match: back to his ready action.
        setAction(kKeeperReady, 0);
    if (specialWait() > 0)
        --specialWait();
}

}  // namespace game

const char* gamePlayerSpecialHandlerName(std::uint32_t code)
{
    const game::SpecialHandler* h = game::specialHandlerOf(code);
    return h != nullptr ? h->name : nullptr;
}

std::uint8_t gameRestartTakerSlot()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return 255;
    const std::uint8_t id = s->status.byte(game::MatchStatus::kRestartTakers);
    return gamePlayerNumberOfId(&id);
}
