// The referee manager and the officials as actors: construction, the retry
// records, the message handlers and ending.
#include <algorithm>
#include <new>

#include "prg/gameAnime/gameAnimeJudge.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/game/gameManager.h"
#include "prg/game/records/gameRetryOfficialWork.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// The referee manager's five member records under their retry ids.
template <typename Fn>
void forEachRecord(RefereeManager* r, Fn fn)
{
    fn(r->offsideErrorRecord, 374u);
    fn(r->foulRecord, 404u);
    fn(r->advantageRecord, 405u);
    fn(r->offsideRecord, 403u);
    fn(r->gameTimeUpRecord, 406u);
}

std::uint8_t paramByte(const sysActorMessage* m) { return static_cast<std::uint8_t>(m->param & 0xFFu); }

bool isChildOf(const sysActor* owner, const sysActor* actor)
{
    return owner != nullptr && actor != nullptr &&
           std::find(owner->children.begin(), owner->children.end(), actor) != owner->children.end();
}

}  // namespace

// ------------------------------------------------------------ referee manager

RefereeManager::RefereeManager()
{
    forEachRecord(this, [](snapshotBase& rec, std::uint32_t) { rec.retryId = 0; });
    for (OfficialData& d : officialData)
        d = OfficialData{};
    const Manager* m = Manager::current();
    if (m != nullptr && m->retryLink != nullptr)
        forEachRecord(this, [](snapshotBase& rec, std::uint32_t id) { gameRetryRegister(&rec, id); });
}

RefereeManager::~RefereeManager()
{
    forEachRecord(this, [](snapshotBase& rec, std::uint32_t) { gameRetryUnregister(&rec); });
}

RefereeManager* RefereeManager::create(sysActor* owner)
{
    auto* r = new (std::nothrow) RefereeManager();
    if (r == nullptr)
        return nullptr;
    if (owner != nullptr) {
        sysActor::attachTo(owner, r);
        sysActor::addLink(owner, r);
    }
    // Nothing of its own to update: the judgement runs from the match step.
    r->flags |= zqNode::kUpdateHold;
    return r;
}

bool RefereeManager::canEnd()
{
    officialsState[0] = 0;
    referee = nullptr;
    linesmen[0] = linesmen[1] = nullptr;
    fourthOfficial = nullptr;
    return true;
}

bool RefereeManager::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    switch (message->code) {
    case sysActorMessage::kLinkerGone: {
        // An official whose actor has left the match is forgotten.
        const sysActor* match = owner;
        if (referee != nullptr && !isChildOf(match, referee))
            referee = nullptr;
        for (Linesman*& l : linesmen)
            if (l != nullptr && !isChildOf(match, l))
                l = nullptr;
        if (fourthOfficial != nullptr && !isChildOf(match, fourthOfficial))
            fourthOfficial = nullptr;
        return true;
    }
    case gameMsg::kSetUp: {
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        setUp.param = 1;
        Official* const officials[] = {referee, linesmen[0], linesmen[1]};
        for (Official* o : officials)
            if (o != nullptr)
                zqNode::sendMessage(o, setUp.code, &setUp);
        return true;
    }
    default: return true;
    }
}

// ------------------------------------------------------------ officials

Official::Official(Player* b, std::uint8_t index) : body(b), officialIndex(index)
{
    if (body != nullptr)
        sysActor::attachTo(this, body);
}

Official::~Official() = default;

void Official::registerRecords()
{
    if (body == nullptr)
        return;
    // The fourth official shares index 0 with the referee; were his records
    // entered at 289 and 301 too, the last one registered would push the
    // referee's body and motion channel out of every frame. He takes the
    // fourth place of each range (292, 304), which nothing else uses.
    const std::uint32_t k = dynamic_cast<const FourthReferee*>(this) != nullptr ? 3u : officialIndex;
    gameRetryRegister(body, 289u + k);
    gameRetryRegister(&body->motionSnapshot, 301u + k);
}

void Official::unregisterRecords()
{
    // Only the slots that still hold this body's records.
    if (body == nullptr)
        return;
    gameRetryUnregister(body);
    gameRetryUnregister(&body->motionSnapshot);
}

bool Official::canEnd()
{
    unregisterRecords();
    return body == nullptr || body->canEnd();
}

void Official::getPoint(int, float out[4]) const
{
    if (body == nullptr) {
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = 1.0f;
        return;
    }
    body->getPosition(out);
}

void Official::setUpBody()
{
    if (body == nullptr)
        return;
    const Manager* m = Manager::current();
    const RefereeManager* r = m != nullptr ? m->referees : nullptr;
    const std::uint8_t i = officialIndex < 4 ? officialIndex : 0;
    if (r != nullptr)
        body->createAnimeFromRecord(r->officialData[i].appearance, r->bodyVariant);
    else
        body->createAnimeFromRecord(nullptr, 0);
    // The officials are drawn as judge figures in their costume.
    if (body->anime != nullptr)
        gameAnimeNewJudgeModel(body->anime, r != nullptr ? r->officialData[i].appearance : nullptr,
                               r != nullptr ? r->bodyVariant : 0);
}

void Official::start()
{
    if (body != nullptr)
        body->initialise();
}

void Official::placeForKickOff() {}
void Official::signal(std::int32_t) {}
bool Official::isFree() { return false; }

bool Official::handleMessage(sysActorMessage* message)
{
    if (message == nullptr || body == nullptr)
        return true;
    // The body is this actor's child: each message reaches it once, from
    // here, and the tree does not pass it on again.
    switch (message->code) {
    case 0x3000006:
        body->setActive(paramByte(message));
        if (body->anime != nullptr && body->anime->model != nullptr)
            body->anime->model->visible = body->st.active;
        return false;
    case gameMsg::kSetUp: setUpBody(); return false;
    case gameMsg::kStartQuery:
        body->handleMessage(message);
        if (!askStart())
            static_cast<gameMsgAnswer*>(message)->answer = 0;
        return false;
    case gameMsg::kStarted: registerRecords(); return false;
    case 0x3000012:
    case 0x3000013: return false;
    case 0x3000020:
        if (body->anime != nullptr && body->anime->model != nullptr)
            body->anime->model->visible = 0;
        return false;
    case 0x300001D:
        // A replay begins (a goal's follow-up too): the body keeps whether
        // the match shows him, which a replay put back by a retry, posing
        // his very channel, does not say.
        body->handleMessage(message);
        if (body->anime != nullptr)
            body->st.active = gameRetryChannelShown(*body->anime);
        return false;
    default: body->handleMessage(message); return false;
    }
}

}  // namespace game
