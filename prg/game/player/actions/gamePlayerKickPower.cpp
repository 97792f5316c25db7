// The kick power gauge: it grows while the kick input is held during an
// on-ball action, once a game step, and is set again when a saved kick is
// taken up.
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"

namespace game {

namespace {

constexpr std::int32_t kFullPower = 128;

bool holdsBall(const Player& p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && p.st.slot == s->gameToucherLog[0];
}

}  // namespace

bool Player::isChargingPass()
{
    return plact::kickKind(*this) == 8 && checkPadOption(1) != 0 && st.kickPower < kFullPower;
}

void Player::updateKickPower()
{
    // Several handlers may ask in one frame; only the first call counts, so
    // the gauge rises once a game step whatever the frame rate.
    if ((st.frameFlags & plact::kFrameKickPower) != 0)
        return;
    st.frameFlags |= plact::kFrameKickPower;
    std::int32_t power = st.kickPower;
    switch (getBallAction()) {
    case 4:
        if ((st.stickInput & 0x8000u) != 0)
            power += 16;
        break;
    case 5:
    case 6:
        if (plact::kickKind(*this) != 8)
            power = 0;
        else if (isChargingPass())
            power += 8;
        break;
    case 8:
        if (isChargingKick() != 0)
            power += 8;
        break;
    default: break;
    }
    st.kickPower = static_cast<std::uint8_t>(power > kFullPower ? kFullPower : power);
}

void Player::prepareResumedKick()
{
    plact::clearKickFlags(*this);
    switch (st.savedAction) {
    case 4:
        st.frameFlags |= plact::kFrameKickPower;
        st.kickPower = 8;
        if (st.controlKind == 0 || plact::kickKind(*this) > 3)
            plact::kickKind(*this) = 0;
        if (!holdsBall(*this))
            plact::setKickFlag(*this, 1, 8);
        break;
    case 5:
    case 6:
    case 36:
    case 37:
    case 38:
    case 40: preparePassAim(); break;
    case 8:
        if (st.controlKind != 0 && plact::padOption(*this) != 0) {
            if (st.kickPower >= kFullPower)
                st.kickPower = kFullPower;
        } else {
            st.kickPower = 16;
        }
        st.frameFlags |= plact::kFrameKickPower;
        prepareKickAim();
        break;
    default: break;
    }
}

}  // namespace game
