// The situation notes of a foul: the foul the referee blew for, and a foul
// he held back for the advantage that still has to be booked when the ball
// goes dead.
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"

namespace {

void post(std::uint32_t code, std::uint8_t first, std::uint8_t second, std::uint32_t value1 = 13,
          std::uint32_t value2 = 6)
{
    game::EventRegister* r = game::EventRegister::instance();
    if (r == nullptr)
        return;
    game::gameSituationNote n;
    n.code = code;
    n.firstId = first;
    n.secondId = second;
    n.value1 = value1;
    n.value2 = value2;
    r->post(n);
}

bool hasCard(const game::Player* p) { return p != nullptr && gameCautions(p) > 0; }

}  // namespace

void gameNoteFoul(game::Manager* m)
{
    if (m == nullptr || m->referees == nullptr)
        return;
    const game::RefereeManager& ref = *m->referees;
    // The code follows the referee's decision on the foul, its card level (1
    // no card, 2 a first warning, 3 a caution, 4 a sending-off), not the
    // kind of the foul: an ordinary foul from the contact score is kind 0 and
    // must still be noted, or it is never booked, never replayed and its
    // foul points never count towards a card.
    const std::uint8_t kind = ref.foulRecord.bytes[game::refrec::kCardLevel];
    std::uint8_t fouler = ref.foulRecord.bytes[game::refrec::kOffenderId];
    std::uint8_t fouled = ref.foulRecord.bytes[game::refrec::kVictimId];
    const game::Player* offender = gameGetPlayerById(&fouler);
    const game::Player* victim = gameGetPlayerById(&fouled);
    // A foul where the fouled player attacks: the penalty area he plays
    // towards.
    const game::MatchState& s = m->state;
    const std::int32_t area = gamePenaltyAreaSide(static_cast<std::int32_t>(s.stoppageSpot[0]),
                                                  static_cast<std::int32_t>(s.stoppageSpot[2]));
    const bool inArea = victim != nullptr && area != 0 && victim->st.attackDir == area;
    std::uint32_t code = 48;
    switch (kind) {
    case 1: code = 11; break;
    case 2: code = 12; break;
    case 3: code = hasCard(offender) ? 14 : 13; break;
    case 4: code = 15; break;
    default: break;
    }
    const std::uint32_t value1 = (kind == 3 || kind == 4 || inArea) ? 3 : 13;
    post(code, fouler, fouled, value1);
    if (inArea)
        post(19, gameNoneId, gameNoneId);
    if (s.restart.foulClass == 4)
        post(47, gameNoneId, gameNoneId);
}

void gameNoteAdvantageFoul(game::Manager* m)
{
    if (m == nullptr || m->referees == nullptr)
        return;
    game::RefereeManager& ref = *m->referees;
    if (!ref.isHeldBackCardFoul())
        return;
    const std::uint8_t* saved = ref.advantageRecord.bytes + game::refrec::kSavedFoul;
    const std::uint8_t cls = saved[0];
    std::uint8_t fouler = saved[2];
    const std::uint8_t fouled = saved[3];
    std::uint32_t code = 48;
    if (cls == 3)
        code = hasCard(gameGetPlayerById(&fouler)) ? 17 : 16;
    else if (cls == 4)
        code = 18;
    // The second value is the highlight store's foul candidate of the
    // offender when it keeps one, for the replay of his foul.
    const std::uint8_t kept = gameHighlightQuery(m, 1, fouler, 0);
    if (kept != 255)
        post(code, fouler, fouled, 10, kept);
    else
        post(code, fouler, fouled, 10);
}
