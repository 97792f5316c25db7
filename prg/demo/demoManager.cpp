// The demo manager: construction, initialisation, the cast list and the
// cut-scene queue.
#include "prg/demo/demoManager.h"

#include <cstring>
#include <new>

#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneState.h"
#include "prg/demo/demoScenes.h"
#include "prg/demo/demoShootoutKick.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysEnv.h"

namespace {

demoManager* gDemo = nullptr;

game::TeamPlayer* makeDemoPlayer(std::uint8_t side, std::uint8_t index, game::SquadEntry* entry)
{
    return new (std::nothrow) game::DemoPlayer(side, index, entry);
}

game::Player* makeDemoBody(std::uint8_t kind)
{
    auto* p = new (std::nothrow) game::DemoPlayer(2, kind, nullptr);
    if (p != nullptr && !p->creationCheck()) {
        delete p;
        return nullptr;
    }
    return p;
}

}  // namespace

// ------------------------------------------------------------ retry state

void demoStateSnapshot::save(std::uint8_t* d) const
{
    const demoManager* m = owner_;
    std::memset(d, 0, kSize);
    d[0] = m->currentKind;
    d[1] = m->kindFinished;
    d[2] = m->queuePosition;
    std::memcpy(d + 3, m->queue, 19);
    d[22] = m->focusSlot;
    d[23] = m->secondSlot;
    std::memcpy(d + 24, m->savedActive, 22);
    d[46] = m->currentMark;
    std::memcpy(d + 47, m->marks, 18);
    d[65] = m->spare;
    d[66] = m->whistleCountdown;
    gamePutLe32(d + 68, static_cast<std::uint32_t>(m->savedViewType));
}

void demoStateSnapshot::takeImage(const std::uint8_t* d)
{
    demoManager* m = owner_;
    m->currentKind = d[0];
    m->kindFinished = d[1];
    // A damaged position or kind must not index past the queue.
    m->queuePosition = d[2] <= 19 ? d[2] : 19;
    for (int i = 0; i < 19; ++i)
        m->queue[i] = d[3 + i] <= demoManager::kNoKind ? d[3 + i] : demoManager::kNoKind;
    if (m->currentKind > demoManager::kNoKind)
        m->currentKind = demoManager::kNoKind;
    m->focusSlot = d[22];
    m->secondSlot = d[23];
    std::memcpy(m->savedActive, d + 24, 22);
    m->currentMark = d[46];
    std::memcpy(m->marks, d + 47, 18);
    m->spare = d[65];
    m->whistleCountdown = d[66];
    m->savedViewType = static_cast<std::int32_t>(gameLe32(d + 68));
}

// ------------------------------------------------------------ life

demoManager* demoManager::instance() { return gDemo; }

game::Manager* demoManager::createMatchObject(sysActor* scene)
{
    if (scene == nullptr)
        return nullptr;
    if (game::Manager* m = game::Manager::current())
        return m;
    auto* d = new (std::nothrow) demoManager();
    if (d == nullptr)
        return nullptr;
    if (!d->init()) {
        // The destructor leaves child actors to the task tree, which this
        // object never joined: end the children built so far first.
        sysActor::killChildren(d);
        delete d;
        return nullptr;
    }
    sysActor::attachTo(scene, d);
    return d;
}

demoManager::demoManager()
{
    restartScene.subStep = 0;
    restartScene.option = 0;
    currentKind = kNoKind;
    kindFinished = 0;
    game::demoSceneStateReset();
    demoShootoutInstallHooks();
    queuePosition = 0;
    focusSlot = secondSlot = 0;
    noReset = 0;
    std::memset(queue, kNoKind, sizeof queue);
    std::memset(savedActive, 0, sizeof savedActive);
    whistleCountdown = 0;
    savedViewType = -1;
    retryState = nullptr;
    gDemo = this;
}

demoManager::~demoManager()
{
    if (network != 1 && savedViewType != -1) {
        sysEnv::get()->viewType = savedViewType;
        savedViewType = -1;
    }
    if (retryLink != nullptr)
        for (gameRetryRecorder* r : retryLink->recorders)
            if (r != nullptr && r->linkObject == retryState)
                r->linkObject = nullptr;
    delete retryState;
    retryState = nullptr;
    if (gDemo == this) {
        delete castList;
        castList = nullptr;
        delete queueSnapshot;
        queueSnapshot = nullptr;
    }
    if (gDemo == this)
        gDemo = nullptr;
}

bool demoManager::init()
{
    if (!game::Manager::init())
        return false;
    if (extras == nullptr) {
        extras = demoExtrasCreate();
        if (extras != nullptr)
            sysActor::attachTo(this, extras);
    }
    castList = new (std::nothrow) demoCastList();
    for (sysActor** child : {&kind1Player, &kind9to12Sequencer, &kind18Player, &kind15Player, &substitutionTask}) {
        *child = demoSceneActorCreate(static_cast<int>(child == &kind1Player ? 1
                                                       : child == &kind9to12Sequencer ? 9
                                                       : child == &kind18Player ? 18
                                                       : child == &kind15Player ? 15
                                                                                : 14));
        if (*child != nullptr)
            sysActor::attachTo(this, *child);
    }
    queueSnapshot = demoQueueSnapshotCreate(this);
    demoWindow = demoWindowCreate(this);
    if (retryLink != nullptr) {
        // Entry 410 holds the match camera's view record; the manager's own
        // state goes beside the numbered entries.
        gameRetryRegister(gameCameraViewHolder(), 410);
        if (retryState == nullptr)
            retryState = new (std::nothrow) demoStateSnapshot(this);
        for (gameRetryRecorder* r : retryLink->recorders)
            if (r != nullptr)
                r->linkObject = retryState;
    }
    queueReset();
    return true;
}

game::TeamManager* demoManager::makeTeam(int side)
{
    return game::gameTeamCreate(this, side, &makeDemoPlayer);
}

bool demoManager::makeReferees()
{
    if (referees == nullptr) {
        referees = new (std::nothrow) game::RefereeManager();
        if (referees == nullptr)
            return false;
        sysActor::attachTo(this, referees);
        sysActor::addLink(this, referees);
    }
    return game::gameRefereesCreate(this, &makeDemoBody);
}

void demoManager::buildActorTable()
{
    game::Manager::buildActorTable();
    fillCastList();
}

void demoManager::fillCastList()
{
    if (castList == nullptr)
        return;
    game::Player* ref = (referees != nullptr && referees->referee != nullptr) ? referees->referee->body : nullptr;
    castList->cast[0] = ref;
    if (ref != nullptr)
        ref->st.slot = 0;
    // The cast follows the actor table, side 0 first in every period, so
    // that every player's slot byte names his entry in both. Taking the
    // first side from the match type instead gave each player the slot of
    // another whenever the two disagreed.
    const int first = 0;
    for (int k = 0; k < 2; ++k) {
        const game::TeamManager* t = teams[k == 0 ? first : 1 - first];
        for (int p = 0; p < kGameLineUp; ++p) {
            const int slot = 1 + 11 * k + p;
            game::TeamPlayer* pl = nullptr;
            if (t != nullptr) {
                const std::uint8_t index = t->order[p] > 31 ? 0 : t->order[p];
                pl = t->players[index];
            }
            castList->cast[slot] = pl;
            if (pl != nullptr)
                pl->st.slot = static_cast<std::uint8_t>(slot);
        }
    }
}

// ------------------------------------------------------------ queue

void demoManager::queueReset()
{
    currentKind = kNoKind;
    kindFinished = 0;
    queuePosition = 0;
    focusSlot = secondSlot = 0;
    std::memset(queue, kNoKind, sizeof queue);
}

void demoManager::queuePush(std::uint8_t kind)
{
    currentKind = kind;
    queue[queuePosition] = kind;
    queuePosition = static_cast<std::uint8_t>(queuePosition + 1 >= 19 ? 0 : queuePosition + 1);
}

namespace {

bool bit(std::uint32_t w, int n) { return ((w >> n) & 1u) != 0; }

// The incident type whose category bytes a kind reads; -1 none.
int incidentTypeOf(std::uint8_t kind, std::uint32_t w1)
{
    static const int kTypes[19] = {0, 11, 2, 3, 4, 6, 5, 8, 9, 20, 24, 30, 28, 31, 32, 33, 7, 45, 46};
    if (kind > 18)
        return -1;
    const bool late = bit(w1, 26) || bit(w1, 27);
    if (kind == 9 && late)
        return 24;
    if (kind == 10 && late)
        return -1;
    return kTypes[kind];
}

}  // namespace

void demoManager::lookUpSlots(std::uint8_t kind)
{
    const std::uint32_t w1 = state.events.mask[0];
    if (kind == 16) {
        focusSlot = secondSlot = 0;
        return;
    }
    const int type = kind == 10 ? 24 : incidentTypeOf(kind, w1);
    if (type < 0) {
        focusSlot = secondSlot = 0;
        return;
    }
    focusSlot = game::gameCategoryValueB(static_cast<std::uint32_t>(type));
    secondSlot = game::gameCategoryValueA(static_cast<std::uint32_t>(type));
}

std::int32_t demoManager::replayLookUp(std::uint8_t kind, std::uint8_t* type, std::uint8_t* index) const
{
    const int incident = incidentTypeOf(kind, state.events.mask[0]);
    if (incident < 0) {
        if (type != nullptr)
            *type = 13;
        return 0;
    }
    const std::uint8_t t = game::gameCategoryValueC(static_cast<std::uint32_t>(incident));
    const std::uint8_t i = game::gameCategoryValueD(static_cast<std::uint32_t>(incident));
    if (type != nullptr)
        *type = t;
    if (index != nullptr)
        *index = i;
    if (t == 9 || t == 10 || t == 11)
        return demoReplayHasClip(i) ? 2 : 0;
    // Type 13 and above name no replay: the request would start nothing, so
    // the kind's mark must not promise one.
    if (t >= 13)
        return 0;
    return 1;
}

void demoManager::buildQueue(std::uint32_t w1, std::uint32_t w2)
{
    gamePlayersRestartReset();
    queuePosition = 0;
    std::memset(queue, kNoKind, sizeof queue);
    // 2. The first group: only the first that applies.
    if (bit(w1, 2))
        queuePush(2);
    else if (bit(w1, 3))
        queuePush(3);
    else if (bit(w1, 6))
        queuePush(5);
    else if (bit(w1, 5))
        queuePush(6);
    else if (bit(w2, 13))
        queuePush(17);
    // 3.
    if (bit(w2, 12))
        queuePush(16);
    // 4.
    if (bit(w1, 8))
        queuePush(7);
    else if (bit(w1, 9))
        queuePush(8);
    else if (bit(w1, 7))
        queuePush(16);
    // 5.
    if (bit(w1, 0) || bit(w1, 1) || bit(w1, 10)) {
        queuePush(0);
        if (bit(w2, 9))
            queuePush(15);
    }
    // 6.
    if ((w1 & 0x7F800u) != 0) {  // bits 11-18
        queuePush(1);
        if ((w1 & 0xF00000u) != 0)  // bits 20-23
            queuePush(9);
    }
    // 7.
    if (bit(w1, 24) || bit(w1, 25)) {
        queuePush(10);
    } else if (bit(w1, 26) || bit(w1, 27)) {
        queuePush(10);
        queuePush(9);
    }
    // 8, 9.
    if (bit(w1, 30))
        queuePush(11);
    if (bit(w1, 28) || bit(w1, 29))
        queuePush(12);
    // 10. The end of a period is played once: a goal that ends it (type
    // 41) has already queued it behind the goal, and a second time-up
    // scene would announce the result and end the period twice.
    const bool timeUpQueued = (bit(w1, 0) || bit(w1, 1) || bit(w1, 10)) && bit(w2, 9);
    if (bit(w2, 1) || bit(w2, 3) || bit(w2, 4) || bit(w2, 6) || bit(w2, 8) || bit(w2, 11)) {
        if (!timeUpQueued)
            queuePush(15);
    } else if (bit(w2, 2) || bit(w2, 5) || bit(w2, 7) || bit(w2, 9) || bit(w2, 10)) {
        if (!timeUpQueued)
            queuePush(15);
    } else if (bit(w2, 14)) {
        queuePush(18);
    } else if (bit(w1, 31)) {
        queuePush(13);
        queuePush(14);
    } else if (bit(w2, 0)) {
        queuePush(14);
    } else if (bit(w1, 4)) {
        queuePush(4);
    }
    // 11.
    queuePosition = 0;
    kindFinished = 0;
    currentKind = queue[0];
    lookUpSlots(currentKind);
    // 12.
    if (state.restartKind == 4 || state.restartKind == 7)
        restartScene.storeOption();
    // 13. The starters' active bytes, side 0 then side 1.
    for (int side = 0; side < 2; ++side)
        for (int p = 0; p < kGameLineUp; ++p) {
            const game::TeamPlayer* pl = game::gameTeamLineupTeamPlayerAt(teams[side], static_cast<std::uint32_t>(p));
            savedActive[11 * side + p] = pl != nullptr ? pl->st.active : 0;
        }
    // 14. The marks.
    std::memset(marks, 2, sizeof marks);
    for (int i = 0; i < 18 && queue[i] != kNoKind; ++i)
        if (replayLookUp(queue[i], nullptr, nullptr) != 0)
            marks[i] = 6;
    currentMark = marks[0];
    // 15. The two notifications.
    gameEventNotify kind26;
    kind26.kind = 26;
    kind26.klass = 3;
    kind26.payload.assign(40, 0);
    for (int at : {28, 36, 44, 52})
        gamePutLe32(&kind26.payload[static_cast<std::size_t>(at - 20)], 2);
    gameMsgPostCopy60(kind26);
    gameEventNotify kind17;
    kind17.kind = 17;
    kind17.payload.assign(4, 0);
    kind17.payload[0] = 5;
    gameMsgPostCopy24(kind17);
    // 16.
    subPhase = 1;
    std::memset(phaseWork, 0, 3);
}

bool demoManager::mayJudge()
{
    switch (subPhase) {
    case 0:
        buildQueue(state.events.mask[0], state.events.mask[1]);
        return false;
    case 1:
        playStep();
        return false;
    case 2:
        queuePosition = 0;
        std::memset(queue, kNoKind, sizeof queue);
        return true;
    default: return false;
    }
}

// ------------------------------------------------------------ playing

namespace {

// The message each kind played by a child actor is started with (0: the
// kind is not played by a child actor).
std::int32_t childMessageOf(std::uint8_t kind)
{
    if (kind == 1)
        return 0x06040005;
    if (kind >= 9 && kind <= 12)
        return 0x06050004;
    if (kind == 14)
        return 0x06030005;
    return 0;
}

}  // namespace

sysActor* demoManager::childOf(std::uint8_t kind) const
{
    if (kind == 1)
        return kind1Player;
    if (kind >= 9 && kind <= 12)
        return kind9to12Sequencer;
    if (kind == 14)
        return substitutionTask;
    return nullptr;
}

void demoManager::playStep()
{
    // 1.
    if (currentKind != kNoKind && currentKind != 14 && noReset == 0)
        gamePlayersRestartReset();
    // 2.
    if (currentKind > 18) {
        subPhase = 2;
        std::memset(phaseWork, 0, 3);
        return;
    }
    // 3. The current kind's player runs one step.
    const std::uint8_t kind = currentKind;
    if (const std::int32_t code = childMessageOf(kind); code != 0 && childOf(kind) == nullptr) {
        // No child to play the kind: the message would reach nobody and
        // nothing would ever end the kind.
        demoChildSceneStep(this, kind);
    } else if (code != 0) {
        // The children that play the kinds take it; the manager itself has
        // nothing to do with these codes, and an unforced message would not
        // pass through it.
        sysActorMessage msg;
        msg.code = code;
        msg.param = 1;
        sysActorSendToChildren(&msg, this);
    } else if (kind == 0) {
        goalScene.run(this);
    } else if ((kind >= 2 && kind <= 8) || kind == 17) {
        demoRestartSceneStep(this);
    } else if (kind == 13) {
        if (ownerHandshake())
            kindFinished = 1;
    } else if (kind == 15) {
        demoTimeUpStep(this);
    } else if (kind == 16) {
        kindFinished = 1;
    } else if (kind == 18) {
        demoInterludeStep(this);
    }
    // 4.
    if (kindFinished == 0)
        return;
    // 5. The finished kind's replay, then the next slot.
    std::uint8_t type = 0, index = 0;
    const std::int32_t form = replayLookUp(kind, &type, &index);
    if (form != 0)
        demoReplayRequest(this, form, type, index);
    kindFinished = 0;
    phaseWork[0] = 0;
    phaseWork[1] = 0;
    if (queuePosition < 19)
        ++queuePosition;
    for (int side = 0; side < 2; ++side)
        for (int p = 0; p < kGameLineUp; ++p) {
            game::TeamPlayer* pl = game::gameTeamLineupTeamPlayerAt(teams[side], static_cast<std::uint32_t>(p));
            if (pl == nullptr)
                continue;
            pl->st.active = savedActive[11 * side + p];
            if (pl->anime != nullptr)
                pl->anime->state.active = pl->st.active;
        }
    // 6. The next kind starts on the next frame.
    if (queuePosition < 19 && queue[queuePosition] != kNoKind) {
        currentKind = queue[queuePosition];
        // Only the first 18 slots have a mark; a kind in the last slot
        // asks for no replay mark of its own.
        currentMark = queuePosition < 18 ? marks[queuePosition] : 2;
        lookUpSlots(currentKind);
        return;
    }
    // 7. The queue is done.
    if (kind != 16 && !(kind == 1 && demoKind1Answer(this) == 0))
        cursorRefresh = 1;
    currentKind = kNoKind;
    subPhase = 2;
    std::memset(phaseWork, 0, 3);
}
