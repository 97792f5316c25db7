// The player object: construction, the snapshot face and the squad player.
#include "prg/game/player/gamePlayer.h"

#include <cstring>
#include <new>

#include "prg/game/gameTeamManager.h"

namespace game {

namespace {
// Players made without an entry read these zero-filled ability blocks.
const std::uint8_t kDefaultAbilities[48] = {};
const std::uint8_t kDefaultAbilities2[48] = {};
}  // namespace

Player::Player(std::uint8_t side, std::uint8_t index, SquadEntry* entry)
{
    st = plState{};
    st.playerId = gameMakeActorId(side, index);
    st.loaded = 0;
    st.active = 0;
    // Every non-zero side takes the else branch: a player of side 3 is stored as side 1 with
    // attackDir -1. Only the id built above receives the side as passed.
    if (side == 0) {
        st.side = 0;
        st.attackDir = 1;
        st.baseFacing = 0;
    } else {
        st.side = 1;
        st.attackDir = -1;
        st.baseFacing = 0x8000;
    }
    st.workFlag = 0;
    st.speedPenalty = 0;
    st.staminaPenalty2 = 129;
    data = entry;
    if (entry != nullptr) {
        abilities = entry->workingAbility();
        abilities2 = entry->baseAbility();
    } else {
        // Pointing at zeros instead of null lets code read an ability without first testing for an
        // entry.
        abilities = kDefaultAbilities;
        abilities2 = kDefaultAbilities2;
    }
    // 0xFF marks a free hand; isHolding() reports a hold for any other id, 0 included.
    st.holdIds[0] = st.holdIds[1] = 0xFF;
    st.holdParts[0] = st.holdParts[1] = -1;
    st.holdPull = 0.0f;
    st.goalLineState = 0;
}

Player::~Player() = default;

Player* Player::create(std::uint8_t side, std::uint8_t index)
{
    auto* p = new (std::nothrow) Player(side, index, nullptr);
    // A failed allocation skips the check and falls through to return null, so callers get null
    // for either failure.
    if (p != nullptr && !p->creationCheck()) {
        delete p;
        return nullptr;
    }
    return p;
}

bool Player::detach()
{
    unregisterRetry();
    return release();
}

void Player::unregisterRetry()
{
    // The player and its motion channel are two separate snapshot records, so each must be
    // unregistered.
    gameRetryUnregister(this);
    gameRetryUnregister(&motionSnapshot);
}

bool Player::isActive() const
{
    // A player from create() has no entry, so it counts as inactive until data is set.
    if (data == nullptr)
        return false;
    // In play, and neither leaving flag set.
    return data->byte(24) != 0 && data->byte(25) == 0 && data->byte(26) == 0;
}

void Player::getPosition(float out[4]) const
{
    for (int i = 0; i < 4; ++i)
        out[i] = st.pos[i];
}

TeamPlayer::TeamPlayer(std::uint8_t side, std::uint8_t index, SquadEntry* entry) : Player(side, index, entry)
{
    aiRecord = gamePlayerAiRecord{};
    // bytes1 starts at block offset 1, so this sets offset 2.
    aiRecord.bytes1[1] = 1;
}

TeamPlayer::~TeamPlayer() = default;

}  // namespace game
