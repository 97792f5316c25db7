// The substitution cut-scene task (kind 14): which waiting substitutions
// are shown, the people staged for them, the board's numbers and the fades
// around the scene.
//
// The match itself makes the substitutions (it swaps the line-up and counts
// them in its team-change phase, right after the cut-scenes): this scene
// shows them and leaves the team's counters to that phase, which would
// otherwise take the wrong entries of the list.
#include "prg/demo/mem_change/demoMemChange.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "prg/demo/demoBoard.h"
#include "prg/demo/demoExtras.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoSceneView.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmTrack.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

// Services of later work the scene asks for (each says what it stands for).
// The rating comparison of the two teams that marks a request worth showing
// comes with the team data's ratings: until then every request counts as
// marked, so that a substitution is shown.
std::uint8_t demoMemChangeRatingFlag(int side)
{
    (void)side;
    KLV_UNBUILT();
    return 1;
}
// The player's match statistics value (the weak-rating mark) comes with the
// match statistics: no player is marked until then.
std::uint8_t demoMemChangeWeakRating(const game::TeamManager*, std::uint8_t)
{
    KLV_UNBUILT();
    return 0;
}
// The substitution statistics of the shown changes (the 16-byte record of
// both entries) go to the statistics side, which is not there yet.
void demoMemChangeStatistics(const std::uint8_t record[16])
{
    (void)record;
    KLV_UNBUILT();
}
// The motion set each substitution type needs in the cut-scene slot comes
// with the substitution camera's table: 0 (keep the set loaded) until then.
std::uint32_t demoMemChangeMotionSet(std::int32_t type)
{
    (void)type;
    KLV_UNBUILT();
    return 0;
}

namespace {

constexpr std::uint32_t kEntryGone = 64;  // entry byte: the player has left the match
constexpr std::uint32_t kShirtNumber = 162;
const std::uint32_t kBoardResource = sysFileIdIndex(sysFileIdSubstitutionBoard);
// The longest the scene waits for a transition or for its people and
// files to be ready before it goes on without them.
constexpr std::int32_t kMaxWaitSeconds = 5;

// Every frame limit in this scene is computed from this rate, so a rate of 0 becomes 60. Otherwise
// the waits would run out at once and the scene would have no frames.
std::int32_t fps()
{
    const std::uint8_t f = game::gameFps();
    return f != 0 ? f : 60;
}

// The message goes to the task's children and not to the task itself, so step() can send 0x6030002
// without landing in its own handleMessage(). Everything that has to react must be attached
// beforehand.
void sendForced(sysActor* to, std::int32_t code, std::uintptr_t param = 0)
{
    sysActorMessage msg;
    msg.code = code;
    msg.param = param;
    msg.force = 1;
    sysActorSendToChildren(&msg, to);
}

// The answer starts at 1 and a child that is not ready writes 0 into it, so one such child makes
// the whole result false. A handler must never write 1 back, as that would hide an earlier
// refusal. With no children the result is true.
bool readyQuery(sysActor* to)
{
    sysActorMessage q;
    q.code = 0x3000009;
    q.param = 1;
    q.force = 1;
    sysActorSendToChildren(&q, to);
    return q.param != 0;
}

// The motion-set loader: archive slot 5 takes the set of the shown type.
class MotionSetLoader : public sysActor {
public:
    // 10 stands for no type: the valid types are 0 to 9, and pickType() returns 10 when it finds
    // none free.
    std::int32_t kind = 10;
    std::int32_t second = 10;
    std::uint32_t set() const { return demoMemChangeMotionSet(kind); }
    bool handleMessage(sysActorMessage* m) override
    {
        if (m == nullptr)
            return true;
        switch (m->code) {
        case 0x3000007:
        case 0x6030000:
            // A set of 0 requests nothing, so slot 5 keeps what it holds, and the ready query
            // below then has nothing to wait for.
            if (set() != 0)
                anmArcRequire(5, set());
            break;
        case 0x3000009:
            // Both tests are needed: the slot may still hold another set that is ready, or already
            // hold the right one while it is still loading.
            if (set() != 0 && (anmArcLoadedSet(5) != set() || !anmArcEntryReady(5)))
                m->param = 0;
            break;
        default: break;
        }
        return true;
    }
};

// The board holder: the fourth official's board in prop slot 0 of the
// extras, and the two shirt numbers on it.
class BoardHolder : public sysActor {
public:
    // Looked up afresh on each use rather than kept, because the extras own the prop and 0x6030004
    // releases it. Null when there are no extras, so callers test the result.
    demoProp* board() const
    {
        demoExtras* x = demoExtras::instance();
        return x != nullptr ? static_cast<demoProp*>(x->props[0]) : nullptr;
    }
    bool handleMessage(sysActorMessage* m) override
    {
        if (m == nullptr)
            return true;
        demoExtras* x = demoExtras::instance();
        switch (m->code) {
        case 0x3000007:
        case 0x6030000:
            // The prop has to be made first: board() reads the very slot this fills, and the model
            // can only be set on an existing prop.
            if (x != nullptr)
                x->makeProp(0, 1);
            if (demoProp* b = board())
                b->setModel(kBoardResource);
            break;
        case 0x3000009:
            // The board is not waited for: its model is read by the file
            // threads, and a scene held until they are done would last a
            // different number of frames in two runs of one match. It
            // shows once it has loaded.
            break;
        case 0x6030001: {
            game::Manager* mg = game::Manager::current();
            game::Player* fourth = mg != nullptr && mg->referees != nullptr && mg->referees->fourthOfficial != nullptr
                                       ? mg->referees->fourthOfficial->body
                                       : nullptr;
            // Without a fourth official the board is neither attached nor made visible, and the
            // scene runs on without it.
            if (demoProp* b = board(); b != nullptr && fourth != nullptr) {
                b->attach(fourth);
                b->setVisible(true);
            }
            break;
        }
        case 0x6030002:
            if (demoProp* b = board()) {
                // Placing comes before the numbers because it may be what builds the model; the
                // numbers can then go on in the same frame.
                b->step();
                placeInOfficialsScene(b);
                // The numbers go on once the model is built (it may load
                // after they were set).
                if (!onModel)
                    onModel = demoMemChangeBoardShow(shown, b->model.sceneModel);
            }
            break;
        case 0x6030003:
            // The low byte is the shirt number of the player coming on, the next byte that of the
            // player going off. For 14 on and 9 off step() sends 14 + 9 * 256 = 2318, which splits
            // back into 14 and 9.
            numbers[0] = static_cast<std::uint8_t>(m->param & 0xFF);
            numbers[1] = static_cast<std::uint8_t>((m->param >> 8) & 0xFF);
            demoBoardSetNumbers(&shown, numbers[0], numbers[1]);
            // When the model is not built yet this leaves onModel false, and the per-frame message
            // tries again until it succeeds. A second pair of numbers resets the flag the same
            // way.
            if (demoProp* b = board())
                onModel = demoMemChangeBoardShow(shown, b->model.sceneModel);
            ++shows;
            break;
        case 0x6030004:
            // This releases all the extras, not just the board. The record and onModel are cleared
            // with them, so that a later board does not count as already numbered.
            if (x != nullptr)
                x->releaseAll();
            demoBoardClear(&shown);
            numbers[0] = numbers[1] = 0;
            onModel = false;
            break;
        default: break;
        }
        return true;
    }
    // Kept apart from the model, so numbers that arrive before the model is built are not lost.
    demoBoard shown;
    std::uint8_t numbers[2] = {0, 0};
    std::int32_t shows = 0;
    // The record's cells are on the built model.
    bool onModel = false;

private:
    // The board's model is built on its first placement once its files are
    // in, and a built model joins the display scene current at that moment:
    // it is built with the scene of the official who holds it current, so
    // that it is drawn in his picture and not in whichever scene (the
    // overlay's) the frame's step runs under.
    static void placeInOfficialsScene(demoProp* b)
    {
        game::Manager* mg = game::Manager::current();
        const game::Player* fourth = mg != nullptr && mg->referees != nullptr && mg->referees->fourthOfficial != nullptr
                                         ? mg->referees->fourthOfficial->body
                                         : nullptr;
        anmModel* model = fourth != nullptr && fourth->anime != nullptr ? fourth->anime->model : nullptr;
        pmSceneModel* figure = model != nullptr ? model->sceneModel() : nullptr;
        const dsScene* scene = figure != nullptr ? figure->scene() : nullptr;
        dsSceneManager* sm = dsSceneManagerGet();
        // With no official's figure in a scene, or no scene manager, the board is placed under
        // whichever scene is current.
        if (scene == nullptr || sm == nullptr) {
            b->place();
            return;
        }
        // The current scene is changed only around this one call and put back at once; otherwise
        // whatever is built later in the frame would join the official's scene too.
        const std::int32_t before = sm->currentSceneId;
        sm->currentSceneId = scene->id;
        b->place();
        sm->currentSceneId = before;
    }
};

class CameraObject : public sysActor {
public:
    std::int32_t kind = 10;
    // A pointer to the task's own list, because step() creates this object before the list is
    // filled. It is read only when 0x6030001 arrives, by which time the official and both rows
    // have been added.
    const std::vector<demoMemChangeActor*>* placed = nullptr;
    bool handleMessage(sysActorMessage* m) override
    {
        if (m == nullptr)
            return true;
        if (m->code == 0x6030001)
            demoMemChangeCameraStart(kind, placed != nullptr ? *placed : std::vector<demoMemChangeActor*>{});
        else if (m->code == 0x6030004)
            demoMemChangeCameraClose();
        return true;
    }
};

// step() posts this twice: with 0 when the picture starts and with 1 when it ends. The payload is
// sized and zeroed before anything is written into it, so bytes 6 and 7 stay 0.
void postKind25(std::uint8_t first)
{
    gameEventNotify n;
    n.kind = 25;
    n.klass = 3;
    n.payload.assign(8, 0);
    gamePutLe32(&n.payload[0], 15);
    n.payload[4] = first;
    n.payload[5] = 2;
    gameMsgPostCopy28(n);
}

void postKind26()
{
    gameEventNotify n;
    n.kind = 26;
    n.klass = 3;
    n.payload.assign(40, 0);
    gamePutLe32(&n.payload[0], 6);
    // Each of the four 8-byte groups after the first gets a 2 in its first word; their second
    // words stay 0 from the assign above.
    for (std::size_t at : {8u, 16u, 24u, 32u})
        gamePutLe32(&n.payload[at], 2);
    gameMsgPostCopy60(n);
}

// The keeper is whoever stands first in the team's order, compared by squad index. Without a team
// the answer is false, so the request is not held back.
bool isKeeperOff(const game::TeamManager* t, const demoMemChangeRequest& r)
{
    return t != nullptr && r.off.b[8] == t->order[0];
}

}  // namespace

// ------------------------------------------------------------ tables

demoMemChangeRow demoMemChangeTypeRow(std::int32_t type)
{
    // The columns are the actor kinds for the player coming on, the player going off, an extra
    // team-mate and role 5, in the order addRow() reads them. Type 7, for example, gives kinds 20,
    // 21, 22 and 23, while type 0 has only the first two and 28 as filler.
    static const demoMemChangeRow kRows[10] = {
        {{3, 4, 28, 28}},     {{5, 6, 28, 28}},     {{7, 28, 28, 8}},     {{9, 28, 28, 10}},   {{11, 12, 28, 13}},
        {{14, 15, 28, 16}},   {{17, 18, 28, 19}},   {{20, 21, 22, 23}},   {{24, 25, 28, 28}},  {{26, 27, 28, 28}},
    };
    // Type 10, a request that found no free type, ends up here and gets a row of filler only.
    if (type < 0 || type > 9)
        return {{28, 28, 28, 28}};
    return kRows[type];
}

demoMemChangeInfo demoMemChangeInfoOf(const game::TeamManager* t, std::uint8_t index)
{
    demoMemChangeInfo info;
    // Written before the range check, so the index is kept even when there is no team or the index
    // lies outside the squad.
    info.b[8] = index;
    if (t == nullptr || index >= kGameSquadSize)
        return info;
    const game::SquadEntry& e = t->squad[index];
    const std::uint32_t w232 = e.word(232);
    // Inverted from the entry: 1 means the player is still in the match. pickType() treats 0 as a
    // player who has already left.
    info.b[0] = e.byte(kEntryGone) == 0 ? 1 : 0;
    info.b[1] = static_cast<std::uint8_t>((w232 >> 2) & 1u);
    info.b[2] = static_cast<std::uint8_t>(w232 & 1u);
    info.b[3] = demoMemChangeWeakRating(t, index);
    info.b[4] = e.byte(26);
    // This three-bit field runs from 0 to 7, so the division by 3 in choose() gives priorities 0
    // to 2, below the fixed 3 to 5.
    info.b[5] = static_cast<std::uint8_t>((e.word(372) >> 8) & 7u);
    info.b[6] = e.byte(kShirtNumber);
    info.b[7] = static_cast<std::uint8_t>((e.word(340) >> 12) & 15u);
    return info;
}

// ------------------------------------------------------------ the task

demoMemChange::demoMemChange() { reset(); }

demoMemChange::~demoMemChange() = default;

sysActor* demoMemChangeCreate(sysActor* owner)
{
    auto* t = new demoMemChange();
    // With an owner the task joins its tree; without one the returned pointer is the only hold on
    // it.
    if (owner != nullptr)
        sysActor::attachTo(owner, t);
    return t;
}

void demoMemChange::reset()
{
    state = 0;
    // The choices point into the request lists, so they must not outlive them: both are emptied in
    // this function.
    for (demoMemChangeChoice& c : choice)
        c = demoMemChangeChoice{};
    shownSlot[0] = shownSlot[1] = 32;
    frameCounter = 0;
    length = 0.0f;
    waitFrames = 0;
    placed.clear();
    // Both sides' lists go: a side-1 request left behind would be counted
    // with the next scene's.
    lists[0].clear();
    lists[1].clear();
}

// Copies the waiting changes out of the teams and leaves their counters untouched. Clearing the
// lists invalidates the pointers in choice, so choose() has to run before those are used again.
void demoMemChange::refill()
{
    lists[0].clear();
    lists[1].clear();
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        const game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        // Waiting entries follow the ones already made, and the index stays below 7. With 2 made
        // and 3 waiting it reads entries 2, 3 and 4; with 5 made and 3 waiting it stops after 5
        // and 6.
        for (std::uint32_t i = 0; i < t->subsPending && t->subsDone + i < 7; ++i) {
            const game::TeamManager::SubsSlot& slot = t->subsList[t->subsDone + i];
            demoMemChangeRequest r;
            r.off = demoMemChangeInfoOf(t, slot.out);
            r.on = demoMemChangeInfoOf(t, slot.in);
            r.side = side;
            r.flag = demoMemChangeRatingFlag(side);
            lists[side].push_back(r);
        }
    }
}

// Ranks the requests and then gives each kept one a type. Side 0 is read first and only a strictly
// higher priority takes the first place, so on a tie between two requests the earlier one stays in
// front.
void demoMemChange::choose()
{
    for (demoMemChangeChoice& c : choice)
        c = demoMemChangeChoice{};
    for (const auto& list : lists)
        for (const demoMemChangeRequest& r : list) {
            std::int32_t priority = 0, variant = 0;
            if (r.off.b[1] != 0) {
                priority = 5, variant = 1;
            } else if (r.on.b[2] != 0) {
                priority = 4, variant = 2;
            } else if (r.off.b[3] != 0) {
                priority = 3, variant = 1;
            } else {
                // The higher of the two values sets the priority and the variant tells whose it
                // is. Off 4 and on 7 give 7 / 3 = 2 and variant 2; off 6 and on 3 give 2 and
                // variant 1; equal values give variant 0.
                priority = std::max(r.off.b[5], r.on.b[5]) / 3;
                variant = r.off.b[5] == r.on.b[5] ? 0 : r.on.b[5] > r.off.b[5] ? 2 : 1;
            }
            const demoMemChangeChoice c{&r, 10, variant, priority};
            if (priority > choice[0].priority) {
                choice[1] = choice[0];
                choice[0] = c;
            } else {
                choice[1] = c;
            }
        }
    // The types already taken, one bit each. The first choice picks before the second, so the
    // second has to avoid it; 10 is not recorded, so two requests may both end without a type.
    std::uint32_t used = 0;
    for (demoMemChangeChoice& c : choice)
        if (c.request != nullptr) {
            c.type = pickType(c, used);
            if (c.type < 10)
                used |= 1u << c.type;
        }
}

// a is the preferred type and b the fallback. The result is 10 when both are taken, and the row
// then stages nobody from the table.
std::int32_t demoMemChange::pickType(demoMemChangeChoice& c, std::uint32_t used)
{
    std::int32_t a = 10, b = 10;
    // One random bit decides which of the two types is tried first; the other becomes the
    // fallback.
    const auto either = [](std::int32_t x, std::int32_t y, std::int32_t* p, std::int32_t* q) {
        const bool swap = (sysRandomNext() & 1u) != 0;
        *p = swap ? y : x;
        *q = swap ? x : y;
    };
    // Prepares a fallback from types 4 and 5 for the cases below that set only a, choosing the one
    // the other request has not taken.
    if ((used & (1u << 4)) != 0)
        b = 5;
    else if ((used & (1u << 5)) != 0)
        b = 4;
    else
        b = (sysRandomNext() & 1u) != 0 ? 5 : 4;
    const demoMemChangeRequest& r = *c.request;
    const int side = r.side == 1 ? 1 : 0;
    // Two changes by one side form a pair: the first takes 8, and the second finds bit 8 set and
    // falls through to 9.
    if (lists[side].size() == 2) {
        a = 8, b = 9;
    } else if (r.off.b[0] == 0) {
        either(2, 3, &a, &b);
    } else if (r.off.b[1] == 0) {
        if (r.off.b[4] == 1)
            a = 1;
        else if (c.priority == 2)
            either(6, 7, &a, &b);
        else if (c.priority == 3)
            a = 7;
        else
            either(4, 5, &a, &b);
    } else {
        // Only type 0 fits here. If both sides have such a request, the first gets 0 and the
        // second, finding it taken, gets 10.
        a = b = 0;
    }
    // The test against 10 comes first, so an unset candidate is never looked up in the mask.
    if (a < 10 && (used & (1u << a)) == 0)
        return a;
    if (b < 10 && (used & (1u << b)) == 0)
        return b;
    return 10;
}

// h is the side whose requests are favoured. choose() must run first, as every test below reads
// its priorities, variants and types.
bool demoMemChange::shouldShow(std::int32_t h)
{
    choose();
    if (choice[0].request == nullptr || choice[0].request->flag == 0)
        return false;
    game::Manager* m = game::Manager::current();
    const std::size_t total = lists[0].size() + lists[1].size();
    if (total > 1) {
        // A single request skips this whole block. Two are shown only if they pass the pair rules,
        // and three or more are never shown.
        if (total != 2 || choice[1].request == nullptr)
            return false;
        const demoMemChangeRequest& r0 = *choice[0].request;
        const demoMemChangeRequest& r1 = *choice[1].request;
        if (r0.side == r1.side) {
            if (r0.off.b[4] != 0 || r1.off.b[4] != 0)
                return false;
        } else {
            // Two changes from opposite sides are not shown together when one has type 4 or 5 and
            // the other 6 or 7, in either order.
            const auto fourFive = [](std::int32_t t) { return t == 4 || t == 5; };
            const auto sixSeven = [](std::int32_t t) { return t == 6 || t == 7; };
            if ((fourFive(choice[0].type) && sixSeven(choice[1].type)) ||
                (sixSeven(choice[0].type) && fourFive(choice[1].type)))
                return false;
        }
        // A side no pad plays may not lose its keeper on screen.
        for (int side = 0; side < 2; ++side) {
            // A side with a human player is exempt. The check applies only when two changes are
            // shown together; a lone keeper change is not held back here.
            if (m != nullptr && m->cursors != nullptr && m->cursors->sideHasHuman(side))
                continue;
            for (const demoMemChangeRequest& r : lists[side])
                if (isKeeperOff(m != nullptr ? m->teams[side] : nullptr, r))
                    return false;
        }
    }
    if (m != nullptr && m->controlMode() != 0 && choice[0].request->side != h) {
        const int hs = h == 1 ? 1 : 0;
        // A change by the other side is shown only if side h has none waiting, the player coming
        // on has the stronger mark and the priority is at least 2. On 7 against off 4 gives 7 / 3
        // = 2 and passes; on 5 against off 4 gives 1 and does not.
        if (!(lists[hs].empty() && choice[0].variant == 2 && choice[0].priority >= 2))
            return false;
    }
    return true;
}

// A call that gets past the early returns rebuilds the lists and draws the types anew. Calling it
// while the scene runs would replace the choice being shown, which is why step() asks only in
// state 0.
bool demoMemChange::hasSubstitution()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return false;
    const bool waiting = (m->teams[0] != nullptr && m->teams[0]->subsPending != 0) ||
                         (m->teams[1] != nullptr && m->teams[1]->subsPending != 0);
    if (!waiting || m->state.restartKind == 7)
        return false;
    refill();
    // Side 1 is favoured only when it alone has a human player. With humans on both sides, on
    // neither, or without cursors, it is side 0.
    const std::int32_t h = m->cursors != nullptr && !m->cursors->sideHasHuman(0) && m->cursors->sideHasHuman(1) ? 1 : 0;
    return shouldShow(h);
}

bool demoMemChange::ready()
{
    readyQuery(this);
    return true;
}

void demoMemChange::addOfficial()
{
    const std::int32_t t = choice[0].type;
    demoMemChangeDesc d;
    // Types 0, 6 and 7 use kind 2, types 1 to 3 kind 1, and the rest kind 0. Only the first choice
    // decides, as one official serves both changes.
    d.kind = (t == 0 || t == 6 || t == 7) ? 2 : (t >= 1 && t <= 3) ? 1 : 0;
    d.role = 1;
    d.key = 0;
    // Belongs to neither row 0 nor row 1, so sceneLength() passes over the official and his motion
    // cannot shorten the scene.
    d.lead = 255;
    demoMemChangeActorCreate(this, &placed, d);
}

// Stages the people of one choice and returns the mask of keys in use, which step() hands to the
// next row. A row without a request adds nobody and returns the mask unchanged.
std::uint32_t demoMemChange::addRow(std::int32_t row, std::uint32_t used)
{
    const demoMemChangeChoice& c = choice[row == 1 ? 1 : 0];
    if (c.request == nullptr)
        return used;
    const demoMemChangeRequest& r = *c.request;
    // Side 0 uses keys 1 and 2, side 1 keys 3 and 4. Types 8 and 9 are one joint scene and share a
    // key: the first row takes key 1 and returns mask 2, and the second takes key 1 again although
    // its bit is set.
    std::int32_t d = r.side != 0 ? 3 : 1;
    if (c.type != 8 && c.type != 9 && (used & (1u << d)) != 0)
        d = r.side != 0 ? 4 : 2;
    const demoMemChangeRow kinds = demoMemChangeTypeRow(c.type);
    const auto make = [&](std::int32_t kind, std::int32_t role, std::uint8_t index) {
        if (kind >= demoMemChangeActor::kKinds)
            return;
        demoMemChangeDesc desc;
        desc.kind = kind;
        desc.role = role;
        desc.key = d;
        desc.side = r.side;
        desc.lead = static_cast<std::uint8_t>(row);
        desc.squadIndex = index;
        demoMemChangeActorCreate(this, &placed, desc);
    };
    make(kinds.kinds[0], 3, r.on.b[8]);
    make(kinds.kinds[1], 2, r.off.b[8]);
    if (kinds.kinds[2] < demoMemChangeActor::kKinds) {
        // Draws squad indices 1 to 10, so index 0 never comes up, and repeats while it hits either
        // player of the change. At most two of the ten are barred, so a free one always remains.
        std::uint8_t extra = 0;
        do
            extra = static_cast<std::uint8_t>(1 + sysRandomNext() % 10);
        while (extra == r.on.b[8] || extra == r.off.b[8]);
        make(kinds.kinds[2], 4, extra);
    }
    // Role 5 has no squad member behind it, hence 255 for the index.
    make(kinds.kinds[3], 5, 255);
    return used | (1u << d);
}

// The shortest motion among the staged people sets the length, in seconds, so nobody runs out of
// motion before the scene closes. It measures the motions held at the moment of the call, so
// step() calls it after the start message.
float demoMemChange::sceneLength() const
{
    std::int32_t shortest = -1;
    for (std::int32_t row = 0; row < 2; ++row)
        for (std::int32_t role = 0; role <= 5; ++role)
            for (const demoMemChangeActor* a : placed) {
                if (a == nullptr || a->role != role || a->lead != row)
                    continue;
                std::int32_t frames = 0;
                if (a->character != nullptr && a->character->anime != nullptr) {
                    const std::int32_t id = a->character->anime->f.motionId;
                    // The sign is tested before the cast, since a negative id would turn into a
                    // huge archive index.
                    const anmMotion* m = id > 0 ? anmArcEntry(static_cast<std::uint32_t>(id)) : nullptr;
                    // Rounded to whole frames at 60 a second: a motion of 4.51 s is 270.6 frames,
                    // becomes 271 and counts as about 4.517 s.
                    frames = m != nullptr ? static_cast<std::int32_t>(std::lround(anmMotionLength(m) * 60.0f)) : 0;
                }
                if (frames > 0 && (shortest < 0 || frames < shortest))
                    shortest = frames;
                // Only the first person found for a row and role is measured, even if he has no
                // motion.
                break;
            }
    // With no motion at all the length is 0, and state 3 then goes to the ending on its first
    // frame.
    return shortest > 0 ? static_cast<float>(shortest) / 60.0f : 0.0f;
}

// Clears the pitch for the scene. It has to run before anyone is staged, because it gives line-up
// players action 75 and would override one already placed.
void demoMemChange::prepareScene()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    if (m->referees != nullptr)
        for (int i = 0; i < 4; ++i)
            if (game::Player* o = gameRefereeMember(i) != nullptr ? gameRefereeMember(i)->body : nullptr) {
                if (o->anime != nullptr) {
                    o->anime->stopPlayer();
                    o->anime->syncPlayer();
                    o->anime->state.active = 0;
                }
                o->st.active = 0;
            }
    for (int side = 0; side < 2; ++side) {
        game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
            game::TeamPlayer* pl = game::gameTeamLineupTeamPlayerAt(t, p);
            // Players who are inactive, hold action 255, have no data or have left the match keep
            // their action.
            if (pl == nullptr || pl->st.active == 0 || pl->st.action == 255 || pl->data == nullptr ||
                pl->data->byte(kEntryGone) != 0)
                continue;
            pl->setAction(75, 0);
        }
    }
}

// Undoes the scene's motions once the children have been told to close. It goes through all the
// team's players rather than just the line-up, as the player coming on may have been staged too.
void demoMemChange::restoreScene()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (int i = 0; i < 4; ++i)
        if (game::Official* o = gameRefereeMember(i); o != nullptr && o->body != nullptr && o->body->anime != nullptr) {
            o->body->anime->stopPlayer();
            o->body->anime->syncPlayer();
        }
    for (int side = 0; side < 2; ++side) {
        game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        for (game::TeamPlayer* pl : t->players) {
            if (pl == nullptr || pl->anime == nullptr)
                continue;
            gameAnime* ch = pl->anime;
            // Motions below 2230 count as match motions and are restarted with different settings
            // from the scene's. A negative id means no motion; it becomes 447 and counts as a
            // match motion too.
            const bool fromMatch = ch->f.motionId < 2230;
            ch->startMotionAt(ch->f.motionId < 0 ? 447 : ch->f.motionId, 0.0f, ch->f.mirror != 0, fromMatch ? 3.0f : 1.0f,
                              fromMatch ? 2 : 0);
            ch->syncPlayer();
        }
    }
}

void demoMemChange::recordShown()
{
    // Two entries of 8 bytes: side at 0, squad index coming on at 4, going off at 5. An empty
    // entry has side 2 and 255 for both. One change by side 1 with 14 on and 6 off gives 1, 14, 6
    // in the first and leaves the second empty.
    std::uint8_t record[16] = {};
    for (int i = 0; i < 2; ++i) {
        record[8 * i] = 2;
        record[8 * i + 4] = 255;
        record[8 * i + 5] = 255;
    }
    int n = 0;
    for (int side = 0; side < 2 && n < 2; ++side)
        for (const demoMemChangeRequest& r : lists[side]) {
            if (n >= 2)
                break;
            record[8 * n] = static_cast<std::uint8_t>(r.side);
            record[8 * n + 4] = r.on.b[8];
            record[8 * n + 5] = r.off.b[8];
            ++n;
        }
    demoMemChangeStatistics(record);
}

// Tells the manager that this kind is over and returns the task to state 0, ready for another
// scene. It must come last, as reset() drops the choices and the list of placed people.
void demoMemChange::finish()
{
    if (demoManager* dm = demoManager::instance())
        dm->kindFinished = 1;
    reset();
}

// Updates the line-up players who are not in the picture. Staged ones are left out because their
// scene actors control them, and the match update would interfere.
void demoMemChange::keepOthersMoving()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
            game::TeamPlayer* pl = game::gameTeamLineupTeamPlayerAt(t, p);
            if (pl == nullptr || pl->st.active == 0)
                continue;
            bool isPlaced = false;
            for (const demoMemChangeActor* a : placed)
                isPlaced = isPlaced || (a != nullptr && a->character == pl);
            if (isPlaced)
                continue;
            pl->preUpdate();
            pl->stepUpdate();
            pl->postUpdate();
        }
    }
}

// One call is one frame. State 0 decides, 1 fades and stages, 2 waits for people and files, 3
// plays, and any other value fades out and tidies up.
void demoMemChange::step()
{
    game::Manager* m = game::Manager::current();
    demoManager* dm = demoManager::instance();
    const std::int32_t f = fps();
    switch (state) {
    case 0:
        if (!sysFileThreadsIdle())
            return;
        if (hasSubstitution()) {
            state = 1;
            waitFrames = 0;
        } else {
            // Nothing to show: the kind ends without a picture.
            finish();
        }
        return;
    case 1: {
        if (!gameFadeStart(1, this, 0.5f)) {
            gamePlayersRestartReset();
            // The limit counts failed attempts: at 60 frames a second it is 300, so the 301st
            // failure falls through to the staging below instead of returning.
            if (++waitFrames > kMaxWaitSeconds * f) {
                std::fprintf(stderr, "substitution scene: the transition never started; shown without it\n");
            } else {
                return;
            }
        }
        prepareScene();
        if (m != nullptr && m->ball != nullptr)
            m->ball->visible = 0;
        auto* loader = new MotionSetLoader();
        loader->kind = choice[0].type;
        loader->second = choice[1].request != nullptr ? choice[1].type : 10;
        // Loader, board and camera must be attached before 0x6030000 is sent below, or they would
        // miss the request to prepare.
        sysActor::attachTo(this, loader);
        sysActor::attachTo(this, new BoardHolder());
        auto* camera = new CameraObject();
        camera->kind = choice[0].type;
        camera->placed = &placed;
        sysActor::attachTo(this, camera);
        addOfficial();
        const std::uint32_t used = addRow(0, 0);
        addRow(1, used);
        demoViewSwitch();
        demoOwnerNotice(1);
        sendForced(this, 0x6030000);
        state = 2;
        waitFrames = 0;
        return;
    }
    case 2: {
        bool go = false;
        // The fade is not even asked for until all children report ready, because the second call
        // is skipped while the first is false.
        if (readyQuery(this) && gameFadeStart(1, this, 0.5f)) {
            go = true;
        } else if (++waitFrames > kMaxWaitSeconds * f) {
            // A resource that never arrives would hold the match in its
            // stoppage: the scene goes on without it.
            std::fprintf(stderr, "substitution scene: its people or files were not ready in %d s; shown without them\n",
                         kMaxWaitSeconds);
            go = true;
        }
        if (!go)
            return;
        postKind25(0);
        sendForced(this, 0x6030001);
        recordShown();
        length = sceneLength();
        if (dm != nullptr)
            dm->cursorRefresh = 255;
        gameFadeSetParam(0.5f);
        frameCounter = 0;
        state = 3;
        return;
    }
    case 3: {
        keepOthersMoving();
        sendForced(this, 0x6030002);
        const std::int32_t c = frameCounter;
        // With a length of 6 s at 60 frames a second, the fade is asked for from frame 330 and the
        // state changes at frame 360.
        if (static_cast<float>(c) >= static_cast<float>(f) * length) {
            state = 4;
        } else if (static_cast<float>(c) >= (length - 0.5f) * static_cast<float>(f)) {
            gameFadeStart(1, this, 0.5f);
        } else {
            const std::int32_t first = static_cast<std::int32_t>(0.2f * static_cast<float>(f));
            const std::int32_t second = static_cast<std::int32_t>(1.8f * static_cast<float>(f));
            // The first choice's numbers go up after 0.2 s, the second's after 1.8 s. The counter
            // rises by one a frame, so each is sent once. This branch ends half a second before
            // the scene does, so a scene of 2.3 s or less never reaches the second pair.
            for (int i = 0; i < 2; ++i)
                if (c == (i == 0 ? first : second) && choice[i].request != nullptr) {
                    const demoMemChangeRequest& r = *choice[i].request;
                    sendForced(this, 0x6030003, static_cast<std::uintptr_t>(r.on.b[6] | (r.off.b[6] << 8)));
                }
        }
        if (demoSkipPressed() != 0) {
            // Moves the counter past the end, so the next frame takes the first branch above and
            // changes the state. The fade starts now because the frames that would have asked for
            // it are skipped.
            frameCounter = static_cast<std::int32_t>(length * static_cast<float>(f) + 1.0f);
            gameFadeStart(1, this, 0.5f);
        }
        ++frameCounter;
        return;
    }
    default: {
        // The people and the board keep moving until the fade is over, so the picture does not
        // freeze while still partly visible.
        if (gameFadeIsBusy()) {
            keepOthersMoving();
            sendForced(this, 0x6030002);
            return;
        }
        postKind26();
        postKind25(1);
        // The children must get this while they still exist, since the board and the camera
        // release what they hold on it; killChildren() follows only afterwards.
        sendForced(this, 0x6030004);
        restoreScene();
        if (m != nullptr && m->network != 1)
            demoViewRestore();
        demoOwnerNotice(0);
        if (m != nullptr && m->ball != nullptr)
            m->ball->visible = 1;
        // The list of placed people may point at actors that go here, so nothing may read it
        // before finish() empties it.
        sysActor::killChildren(this);
        finish();
        return;
    }
    }
}

bool demoMemChange::handleMessage(sysActorMessage* msg)
{
    if (msg == nullptr)
        return true;
    switch (msg->code) {
    // When this arrives from outside, the task only moves the other players; the scene itself
    // advances on 0x6030005 alone.
    case 0x6030002: keepOthersMoving(); break;
    case 0x6030005: step(); break;
    case 0x3000007: prepare(); break;
    case 0x3000009:
        if (!ready())
            msg->param = 0;
        break;
    default: break;
    }
    return true;
}
