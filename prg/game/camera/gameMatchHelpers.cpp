// The cut-scenes' event request, the team entry word and the team-side prop
// actor.
#include "prg/game/camera/gameMatchHelpers.h"

#include <new>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"

void gameEventRequestMake(gameEventSceneRequest* r, std::int32_t value, std::uint8_t a, std::uint8_t b)
{
    if (r == nullptr)
        return;
    // Works without a manager or a match: the peer then falls back to 0 and the player to 0xFF.
    game::Manager* m = game::Manager::current();
    gameEventBuildHeader(r, m != nullptr ? m->localPeer : 0, gameEventSceneRequest::kType);
    r->value = value;
    const game::MatchState* s = game::gameMatch();
    r->player = s != nullptr ? s->eventPlayerId : 0xFF;
    r->a = a;
    r->b = b;
}

void gameEventRequestPost(const gameEventSceneRequest& r) { gameEventPost(r); }

std::uint32_t gameTeamEntryWord(std::int32_t side, std::uint32_t index)
{
    // The side is checked before it indexes teams, and a negative index passed by a caller becomes
    // a huge unsigned value that the size test rejects.
    game::Manager* m = game::Manager::current();
    if (m == nullptr || (side != 0 && side != 1) || index >= static_cast<std::uint32_t>(kGameSquadSize))
        return 0;
    const game::TeamManager* t = m->teams[side];
    return t != nullptr ? t->squad[index].word(372) : 0;
}

// ------------------------------------------------------------ prop

void gameTeamProp::setCount(std::int8_t value)
{
    // Division truncates toward zero, so 7 gives 3, for which countValue returns 5 on side 1; 127
    // gives 63 and is capped at 11.
    const int half = value / 2;
    count = static_cast<std::uint8_t>(half < 0 ? 0 : half > 11 ? 11 : half);
}

std::int32_t gameTeamProp::countValue() const { return side != 0 ? count * 2 - 1 : 0; }

gameTeamPropActor* gameTeamPropActor::create(sysActor* owner, std::uint8_t side)
{
    gameTeamProp* prop = gameTeamPropMake(side);
    if (prop == nullptr)
        return nullptr;
    // The actor owns the prop from here on; if the actor cannot be allocated, the prop has no
    // owner yet and is deleted here.
    auto* actor = new (std::nothrow) gameTeamPropActor(prop);
    if (actor == nullptr) {
        delete prop;
        return nullptr;
    }
    if (owner != nullptr)
        sysActor::attachTo(owner, actor);
    return actor;
}

gameTeamPropActor::~gameTeamPropActor() { delete prop_; }

void gameTeamPropActor::show(bool on)
{
    // Hiding works whatever the flags say; only showing needs the bit in both words. prop_ is not
    // tested here, handleMessage has done so.
    constexpr std::uint32_t kPropBit = 0x8000000u;
    const bool allowed = (gameDisplayFlagWord(0) & kPropBit) != 0 && (gameDisplayFlagWord(1) & kPropBit) != 0;
    prop_->setShown(on && allowed);
}

bool gameTeamPropActor::handleMessage(sysActorMessage* message)
{
    if (message == nullptr || prop_ == nullptr)
        return true;
    switch (message->code) {
    case 0x3000005:
    case 0x3000029: prop_->refreshAppearance(); break;
    // Only the low byte counts: a param of 0x100 hides the prop.
    case 0x3000006: show((message->param & 0xFFu) != 0); break;
    case 0x3000007: prop_->requestFiles(); break;
    // The answer is written only to say no; a ready prop leaves it as the sender set it. The cast
    // requires this code to arrive as a gameMsgAnswer.
    case 0x3000009:
        if (!prop_->isReady())
            static_cast<gameMsgAnswer*>(message)->answer = 0;
        break;
    case 0x300000A: prop_->build(); break;
    case 0x3000012:
    case 0x300001E: show(true); break;
    case 0x3000013:
    case 0x300001D:
    case 0x3000020: show(false); break;
    default: break;
    }
    return true;
}

// Each call asks the prop to release again, so the actor can end only once release reports true.
bool gameTeamPropActor::canEnd() { return prop_ == nullptr || prop_->release(); }
