// The match event the director's programs show, asked from the match: its
// two players as camera subjects, its card and foul kinds, its flag word,
// its player list and whether the event player's team entry carries the
// card mark.
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"

namespace {

// A player slot as a subject (1-22); the match's 0 is the referee, subject
// 0 too; anything past the players names nobody.
std::uint8_t subjectOf(std::uint8_t slot) { return slot <= 22 ? slot : gameCameraView::kNoSubject; }

// The card mark of a team entry is its second caution: such a player is
// not shown close beside the referee.
constexpr std::uint8_t kCardMark = 2;

}  // namespace

bool gameCameraMatchEventQuery(gameCameraMatchEvent* out)
{
    *out = gameCameraMatchEvent{};
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return false;
    out->eventPlayer = subjectOf(m->eventPlayer());
    out->otherPlayer = subjectOf(m->eventOtherPlayer());
    out->cardKind = m->eventCardKind();
    out->foulKind = m->eventFoulKind();
    out->eventFlags = m->eventFlags();
    std::uint8_t list[3] = {gameCameraView::kNoSubject, gameCameraView::kNoSubject, gameCameraView::kNoSubject};
    const std::int32_t n = m->eventPlayerList(list, 3);
    out->listCount = n < 0 ? 0 : n > 3 ? 3 : n;
    for (std::int32_t i = 0; i < out->listCount; ++i)
        out->list[i] = subjectOf(list[i]);
    const game::Player* p =
        out->eventPlayer >= 1 && out->eventPlayer <= 22 ? m->getPlayerRef(out->eventPlayer) : nullptr;
    out->eventPlayerMarked = p != nullptr && gameCautions(p) == kCardMark;
    // An event is shown while the match names a player of it or a card
    // kind; a match without scenes answers slot 0 and no kind.
    return (out->eventPlayer >= 1 && out->eventPlayer <= 22) || out->cardKind != 0;
}
