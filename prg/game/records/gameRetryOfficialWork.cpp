// The linesmen's own bytes of a retry frame.
#include "prg/game/records/gameRetryOfficialWork.h"

#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"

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
    l.signalKind = image[0];
    l.flagPose = image[1];
    l.flagHand = image[2];
    l.flagPending = image[3];
    return true;
}
