// The choice of the player of a side who takes a restart: the present taker
// while he is still on the pitch, else the side's designated taker for the
// restart's class, or for restarts far from goal the nearest suitable
// player to the restart spot.
#include <cstdlib>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// Chooses who takes a restart and keeps the record of takers in the match state. A choice keeps
// the present taker if he is still in play; failing that, the restart class decides between the
// side's designated taker and a search by distance. The result becomes current taker 0 and is
// compared with the first taker named, which raises a flag when they differ. The previous takers
// are a separate copy, so a snapshot has to be taken before a new choice for the change test to
// mean anything.
std::int32_t roleClass(std::uint8_t role)
{
    if (role == 0)
        return 0;
    if (role <= 9)
        return 1;
    if (role <= 28)
        return 2;
    return 3;
}

bool entryInPlay(const game::Player* p)
{
    return p != nullptr && p->data != nullptr && p->data->byte(game::SquadEntry::kInPlay) != 0 &&
           p->data->byte(game::SquadEntry::kLeavingA) == 0 && p->data->byte(game::SquadEntry::kLeavingB) == 0;
}

std::int32_t squaredDistance(float x1, float z1, float x2, float z2)
{
    // Adding half a unit with the sign of the difference rounds to nearest in both directions:
    // 10.6 becomes 11 and -10.6 becomes -11, where the bare cast would cut both to 10.
    const std::int32_t dx = static_cast<std::int32_t>(x1 - x2 + (x1 - x2 >= 0.0f ? 0.5f : -0.5f));
    const std::int32_t dz = static_cast<std::int32_t>(z1 - z2 + (z1 - z2 >= 0.0f ? 0.5f : -0.5f));
    return dx * dx + dz * dz;
}

}  // namespace

namespace game {

// Kinds 3 and 4 have classes of their own; every other kind is classed by distance to the attacked
// goal. The limits are squares in 1/256 m: 0x4000000 is 8192 squared, or 32 m, and 0x6400000 is
// 10240 squared, or 40 m. Class 6, beyond that, has no designated taker and leads to the
// nearest-player search.
std::uint8_t Player::restartClass() const
{
    const MatchState* s = gameMatch();
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    const std::uint8_t kind = s != nullptr ? s->restartKind : 0;
    if (kind == 3)
        return static_cast<std::uint8_t>(static_cast<float>(st.attackDir) * z <= 0.0f ? 3 : 4);
    if (kind == 4)
        return 5;
    const std::int32_t d = squaredDistance(x, z, static_cast<float>(st.attackDir * 13465), 0.0f);
    if (d < 0x4000000)
        return 1;
    if (d < 0x6400000)
        return 0;
    return 6;
}

}  // namespace game

void gameRestartTakersSetFirst(std::uint8_t id)
{
    game::MatchState* s = game::gameMatch();
    // The first name stands: later calls do nothing until a reset or a clear empties firstTaker.
    if (s == nullptr || s->restart.firstTaker != gameNoneId)
        return;
    s->restart.firstTaker = id;
    s->restart.firstTakerChanged = 0;
}

void gameRestartTakersReset()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    gameSetRestartTaker(0, gameNoneId);
    gameSetRestartTaker(1, gameNoneId);
    s->restart.previousTakers[0] = s->restart.previousTakers[1] = gameNoneId;
    s->restart.firstTaker = gameNoneId;
    s->restart.firstTakerChanged = 0;
}

// Unlike the full reset, this leaves the previous takers and the changed flag as they are. The
// flag drops when the next choice names a new first taker.
void gameRestartTakersClearCurrent()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    gameSetRestartTaker(0, gameNoneId);
    gameSetRestartTaker(1, gameNoneId);
    s->restart.firstTaker = gameNoneId;
}

void gameRestartTakersSnapshot()
{
    if (game::MatchState* s = game::gameMatch()) {
        s->restart.previousTakers[0] = gameRestartTaker(0);
        s->restart.previousTakers[1] = gameRestartTaker(1);
    }
}

bool gameRestartTakerChanged(int i)
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || i < 0 || i > 1)
        return false;
    const std::uint8_t now = gameRestartTaker(i);
    return plIdDiffers(&now, &s->restart.previousTakers[i]);
}

// Writes the remembered previous taker, not the current one, so it shifts what
// gameRestartTakerChanged compares against.
void gameRestartTakerSet(int i, std::uint8_t id)
{
    if (game::MatchState* s = game::gameMatch(); s != nullptr && i >= 0 && i <= 1)
        s->restart.previousTakers[i] = id;
}

std::uint8_t gameRestartTakerChangedFlag()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->restart.firstTakerChanged : 0;
}

std::uint8_t gameChooseRestartTaker(std::uint8_t* out, game::Player* player)
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || player == nullptr)
        return gameNoneId;
    const int side = gameActorKind(player->st.playerId) == 1 ? 1 : 0;
    const game::TeamManager* team = m->teams[side];
    std::uint8_t answer = gameNoneId;
    // Keep the present taker while his team entry is in play.
    const std::uint8_t present = gameRestartTaker(0);
    const game::Player* forced = nullptr;
    if (present != gameNoneId) {
        std::uint8_t id = present;
        const game::Player* p = gameGetPlayerById(&id);
        // A player in action 70 whose id is the pending one gives up the present taker, and the
        // nearest-player search below skips him.
        const bool forcedOut = player->st.action == 70 && plIdEquals(&player->st.playerId, &s->restart.pendingId);
        if (forcedOut)
            forced = player;
        else if (entryInPlay(p))
            answer = present;
    }
    if (answer == gameNoneId && team != nullptr) {
        const std::uint8_t c = player->restartClass();
        if (c == 6) {
            float x = 0.0f, z = 0.0f;
            gameGetRestartPosition(&x, &z);
            // Within about 16.4 m of either goal line and 20.2 m of the middle, the side's first
            // slot, 1 or 12, takes it without a distance search.
            const bool inArea = std::abs(static_cast<std::int32_t>(x)) > 9264 && std::abs(static_cast<std::int32_t>(z)) < 5160;
            const game::Player* keeper = m->getPlayerRef(side == 0 ? 1 : 12);
            if (inArea) {
                if (keeper != nullptr)
                    answer = keeper->st.playerId;
            } else {
                // Zero counts as the own half, so a spot on the halfway line also asks for role
                // class 1, roles 1 to 9, in the first pass.
                const bool ownHalf = keeper != nullptr && x * static_cast<float>(keeper->st.attackDir) <= 0.0f;
                // Passes: every restriction, then without the own-half rule,
                // then without the role class 3 exclusion.
                for (int pass = 0; pass < 3 && answer == gameNoneId; ++pass) {
                    std::int32_t best = 0x7FFFFFFF;
                    for (int i = 0; i < 11; ++i) {
                        const game::Player* p = m->getPlayerRef(static_cast<std::uint32_t>(1 + 11 * side + i));
                        if (p == nullptr || p->st.active == 0 || !entryInPlay(p) || p == forced)
                            continue;
                        const std::int32_t rc = roleClass(p->st.role);
                        if (pass < 2 && rc == 3)
                            continue;
                        if (pass == 0 && ownHalf && rc != 1)
                            continue;
                        const std::int32_t d = squaredDistance(p->st.pos[0], p->st.pos[2], x, z);
                        // The strict comparison gives a tie to the lower slot.
                        if (d < best) {
                            best = d;
                            answer = p->st.playerId;
                        }
                    }
                }
            }
        } else {
            // The pick is a squad index, not a slot, so the eleven are searched for the player
            // carrying it. If he is not among them the answer stays empty.
            const std::uint8_t index = datmanPickSetPieceTaker(team, c);
            // The choice becomes the side's designated taker of the class.
            if (c < 6 && index < kGameSquadSize)
                m->teams[side]->setPieceTakers[c] = index;
            for (int i = 0; i < 11; ++i) {
                const game::Player* p = m->getPlayerRef(static_cast<std::uint32_t>(1 + 11 * side + i));
                if (p != nullptr && gameActorIndex(p->st.playerId) == index && index < kGameSquadSize) {
                    answer = p->st.playerId;
                    break;
                }
            }
        }
    }
    if (answer == gameNoneId) {
        // The two results differ here: out receives the side's index 0 id while the return value
        // is gameNoneId, and no taker is recorded.
        if (out != nullptr)
            *out = gameMakeActorId(static_cast<std::uint8_t>(side), 0);
        return answer;
    }
    gameSetRestartTaker(0, answer);
    if (s->restart.firstTaker == gameNoneId) {
        s->restart.firstTaker = answer;
        s->restart.firstTakerChanged = 0;
    }
    // The flag is raised here but not lowered when the first taker comes back; it stays 1 until a
    // new first taker is named or the takers are reset.
    if (plIdDiffers(&s->restart.firstTaker, &answer))
        s->restart.firstTakerChanged = 1;
    if (out != nullptr)
        *out = answer;
    return answer;
}
