// Small helpers of the player that the team AI and the motion steps ask
// for: the key of the pitch zone a player stands in and the role ids his
// team data gives that key, the relation value between two team-mates, the
// turn and speed decay at the end of the catching and claiming motions, and
// the set-up of an angled run.
#include "prg/datman/player/datmanPlayer.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// The key of each of the team AI's twelve pitch zones.
constexpr std::int32_t kKeyOfZone[12] = {10, 9, 11, 7, 6, 8, 1, 2, 4, 3, 5, 0};
constexpr std::int32_t kNoKey = 12;

// The zone role table is the 24 bytes of a player's AI values in his squad
// entry: two role ids for each of the keys 0..11.
constexpr std::uint32_t kRoleTable = game::SquadEntry::kPlayerRecord + kDatmanPersAi;
// A team-mate's row of relation bytes, one per squad index.
constexpr std::uint32_t kRelationRow = game::SquadEntry::kPlayerRecord + kDatmanPersPairs;

std::int32_t percentOf(std::int32_t v, std::int32_t percent) { return v * percent / 100; }

}  // namespace

namespace game {

std::int32_t Player::zoneRoleKey()
{
    const std::uint8_t zone = gameAiPitchZone12(st.slot, st.pos[0], st.pos[2]);
    return zone < 12 ? kKeyOfZone[zone] : kNoKey;
}

bool Player::hasRoleKey(std::int32_t id, Player* player)
{
    if (player == nullptr || player->data == nullptr)
        return false;
    std::int32_t key = player->zoneRoleKey();
    // A position outside every zone reads the first pair of the table
    // rather than the bytes beyond it.
    if (key == kNoKey)
        key = 0;
    const auto at = kRoleTable + 2 * static_cast<std::uint32_t>(key);
    return id == player->data->byte(at) || id == player->data->byte(at + 1);
}

std::int32_t Player::relationTo(Player* other)
{
    if (other == nullptr || other == this || other->data == nullptr)
        return 0;
    if ((other->st.playerId & 7) != (st.playerId & 7))
        return 0;
    return other->data->byte(kRelationRow + (st.playerId >> 3));
}

std::int32_t Player::stepMotionTurnDecay()
{
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t F = plMotionFrame(anime);
    const std::int32_t T = plMotionTurnEndFrameOf(motion);
    const std::int32_t B = plMotionBrakeFrameOf(motion);
    if (F <= T) {
        setTurnRate(static_cast<std::uint16_t>(st.turnRate));
        return 0;
    }
    switch (motion) {
    case 768: case 769:
        updateMotionSpeed();
        if (F == B)
            st.speed = percentOf(st.speed, 95);
        break;
    case 772: case 773: case 776:
        st.speed = percentOf(st.speed, F >= B ? 94 : 99);
        break;
    case 1113: case 1115: case 1119: case 1121: case 1125: {
        st.turnRate = static_cast<std::int16_t>(turnPerFrame(45));
        const auto rate = static_cast<std::uint16_t>(st.turnRate);
        const bool mirrored = anime != nullptr && anime->f.mirror != 0;
        st.facing = static_cast<std::uint16_t>(mirrored ? st.facing + rate : st.facing - rate);
        if (F >= B)
            st.speed = percentOf(st.speed, 92);
        break;
    }
    case 1134: case 1136: case 1139: case 1141: case 1145: case 1212: case 1217: case 1223: case 1226:
    case 1227:
        applyMotionTurn();
        st.speed = percentOf(st.speed, F >= B ? 92 : 99);
        break;
    default:
        st.turnRate = static_cast<std::int16_t>(turnPerFrame(45));
        setTurnRate(static_cast<std::uint16_t>(st.turnRate));
        if (F >= B)
            st.speed = percentOf(st.speed, 92);
        break;
    }
    return 0;
}

std::int32_t Player::prepareAngledRun()
{
    st.motionSpeed = st.speed;
    st.contactState = 0;
    const bool mirrored = anime != nullptr && anime->f.mirror != 0;
    st.wantDir = static_cast<std::uint16_t>(mirrored ? st.moveDir - 0x2000 : st.moveDir + 0x2000);
    if (anime != nullptr)
        anime->f.mirror = st.workByteF != 0 ? 1 : 0;
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    st.actionWork[5] = 778;
    return 0;
}

}  // namespace game
