// The linesmen's own bytes of a retry frame, and what the match shows of an
// official while a put-back replay holds his channel.
#include "prg/game/records/gameRetryOfficialWork.h"

#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/gameAnime/gameAnime.h"

// Matches by address of the body. The null test on body matters beyond safety of access, because a
// linesman without a body would otherwise match a null player.
game::Linesman* gameRetryLinesmanOf(const game::Player* body)
{
    const game::Manager* m = game::Manager::current();
    if (body == nullptr || m == nullptr || m->referees == nullptr)
        return nullptr;
    for (game::Linesman* l : m->referees->linesmen)
        if (l != nullptr && l->body == body)
            return l;
    return nullptr;
}

// The order here is the image format and must stay in step with the indices in
// gameRetryLinesmanLoad and with kRetryLinesmanBytes.
void gameRetryLinesmanSave(const game::Linesman& l, std::vector<std::uint8_t>& out)
{
    out.push_back(l.signalKind);
    out.push_back(l.flagPose);
    out.push_back(l.flagHand);
    out.push_back(l.flagPending);
}

bool gameRetryLinesmanLoad(game::Linesman& l, const std::uint8_t* image, std::uint32_t n)
{
    // Signals 1..6 and their poses 1..9 (0: none).
    if (image == nullptr || n != kRetryLinesmanBytes || image[0] > 6 || image[1] > 9)
        return false;
    // Assignment starts only after every test has passed, so a refused image leaves no
    // half-changed linesman.
    l.signalKind = image[0];
    l.flagPose = image[1];
    l.flagHand = image[2];
    l.flagPending = image[3];
    return true;
}

std::uint8_t gameRetryChannelShown(const gameAnime& channel)
{
    const game::ReplayManager* r = game::gameCurrentReplayManager();
    if (r == nullptr || r->state == game::ReplayManager::kIdle)
        return channel.f.visible;
    for (const game::ReplayChannel* c : r->channels) {
        // The cast gives null for an empty entry as well as for another kind of channel, so one
        // test skips both.
        const auto* p = dynamic_cast<const game::ReplayPlayerChannel*>(c);
        if (p == nullptr || p->anime != &channel || p->owned || !p->saved.taken ||
            p->saved.record.size() != gameAnimeRecordSize)
            continue;
        gameAnimeFields kept;
        // The kept record holds the player state first and the fields after it; the size test
        // above ensures that this offset lies inside the record.
        gameAnimeFieldsRead(kept, p->saved.record.data() + anmPlayerStateSize);
        return kept.visible;
    }
    return channel.f.visible;
}
