// The one-shot restart set-up the restart sequence runs after the players
// have been placed, the set-piece record's mode, and the placement of the
// 22 players for a restart as if the time the restart needs had passed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameRestartServices.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

// Prepares a restart in two stages that share the match state's restart flow record. The set-up
// resets what the previous restart left, runs the set-up of the restart's type, counts itself and
// raises placeNext. The placement runs only while placeNext is set: it takes the targets chosen
// for the 22 players, works out how many frames they need to clear the ball and reach their
// places, moves them that far in one call and adds the frames to readyFrames. The set-piece record
// is reached separately, byte by byte, through a saved image of the whole record.
bool gameShootoutFlag();

namespace {

// Both values are indexes into the saved image of the set-piece record, so they hold only as long
// as the record's save layout does.
constexpr std::uint32_t kSetPieceMode = 36;
constexpr std::uint32_t kSetPieceModeReset = 41;

}  // namespace

// The set-piece record's data bytes, read and written through its image.
std::uint8_t gameSetPieceByte(std::uint32_t i)
{
    // A missing manager, a missing record or an index past its end reads as 0, so a caller can't
    // tell these from a stored 0. A read saves the whole record into a temporary image and picks
    // one byte from it.
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->setPieceRecord == nullptr || m->setPieceRecord->size() <= i)
        return 0;
    std::vector<std::uint8_t> image(m->setPieceRecord->size());
    m->setPieceRecord->save(image.data());
    return image[i];
}

// Changes one byte by a full round trip: save the record, patch the image, load it back. The load
// replaces the whole record, so nothing else may change the record between the two calls. With no
// record or an index past its end the write is dropped silently.
void gameSetSetPieceByte(std::uint32_t i, std::uint8_t v)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->setPieceRecord == nullptr || m->setPieceRecord->size() <= i)
        return;
    std::vector<std::uint8_t> image(m->setPieceRecord->size());
    m->setPieceRecord->save(image.data());
    image[i] = v;
    m->setPieceRecord->load(static_cast<std::uint32_t>(image.size()), image.data());
}

// Going back to mode 0 also sets byte 41 to 1. Modes other than 0 leave that byte as it was, so
// nothing here clears it.
void gameSetPieceSetMode(std::uint8_t mode)
{
    gameSetSetPieceByte(kSetPieceMode, mode);
    if (mode == 0)
        gameSetSetPieceByte(kSetPieceModeReset, 1);
}

// Steps 0, 1, 2 and back to 0. A stored value above 2 also goes to 0, and the return to 0 sets the
// reset byte through gameSetPieceSetMode.
void gameSetPieceCycleMode()
{
    const std::uint8_t mode = gameSetPieceByte(kSetPieceMode);
    gameSetPieceSetMode(mode >= 2 ? 0 : static_cast<std::uint8_t>(mode + 1));
}

// Tests the two values outright rather than non-zero, so a byte of 3 or more counts as inactive,
// as does a missing record.
bool gameSetPieceModeActive()
{
    const std::uint8_t mode = gameSetPieceByte(kSetPieceMode);
    return mode == 1 || mode == 2;
}

// The order matters here: old state is cleared first, then the type's own set-up runs, and the
// flow flags are written last, so they stand whatever the type's set-up left in them.
void gameSetupRestart(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    game::RestartFlow& f = s.restart;
    if (m->ball != nullptr)
        m->ball->restartByte = 0;
    // The last set piece's highlight request goes with the ball's restart
    // byte.
    game::HighlightDataManager* highlights = game::gameHighlightStore(m);
    if (highlights != nullptr)
        highlights->setPieceFlag = 0;
    m->resetReplayWork(false);
    if (m->referees != nullptr)
        m->referees->resetFoulState();
    gameTeamAiRestartReset();
    plAiRestartReset();
    // Only the first set-up of a restart clears this mark. A free kick is set up more than once,
    // and clearing it again would forget a ceremony already done.
    if (f.state.restartCount() == 0)
        f.ceremonyDone = 0;
    switch (s.restartType) {
    case kRestartKickOff: gameKickOffSetup(m); break;
    case kRestartThrowIn:
    case kRestartGoalKick:
    case kRestartCorner:
    case kRestartPenalty: gameRestartTypeSetUp(m, s.restartType); break;
    case kRestartFreeKick: gameSetupFreeKick(m); break;
    default: break;
    }
    // A local match always drives its taker: no camera change here.
    // The computer's sides choose their push level and strategies for the
    // phase that follows, and the decision record starts afresh.
    gameAiPhaseTactics();
    s.aiDecision = gameAiDecision{};
    s.storedShot[0] = s.storedShot[1] = s.storedShot[2] = 0.0f;
    gameStoreActorPositions();
    game::gameRefereePlaceForRestart();
    // The count is raised further down, so it still holds the number of earlier set-ups here. The
    // referee therefore signals from a free kick's second set-up on, not at its first.
    if (f.state.restartCount() != 0 && s.restartType == kRestartFreeKick) {
        if (game::Player* ref = m->getPlayerRef(0)) {
            if (ref->anime != nullptr) {
                if (f.indirectFreeKick == 0) {
                    ref->anime->startMotionAt(2032, 0.0f, ref->anime->f.mirror != 0, 3.0f, 2);
                } else {
                    // The indirect signal starts already raised: from the
                    // motion's key frame, not from its first frame.
                    ref->anime->startMotionAt(2034, 0.0f, ref->anime->f.mirror != 0, 3.0f, 2);
                    // This must follow startMotionAt, which starts the motion at frame 0. If the
                    // archive has no such entry, the signal simply plays from its start.
                    if (const anmMotion* signal = anmArcEntry(2034))
                        ref->anime->setFrame(static_cast<float>(signal->keyFrame()));
                }
            }
            ref->setAction(224, f.indirectFreeKick == 0 ? 50 : 53);
        }
    }
    // Clearing this mark lets gameRestartEndStep post one end for the new set-up, while the
    // cleared kickAllowed below makes that routine return at once until the kick is allowed again.
    f.standInPosted = 0;
    f.wallWaitPosted = 0;
    f.replayArmed = 0;
    f.state.kickAllowed = 0;
    f.followUp = 0;
    f.placeNext = 1;
    // Raised only after the tests above have read it, so the first set-up sees 0 and the second
    // sees 1.
    f.state.restartCount() = static_cast<std::uint8_t>(f.state.restartCount() + 1);
    f.state.kickTaken = 0;
    f.state.setUpDone = 1;
    // A set piece asks the highlight store to watch it: the store's watch
    // runs once the kick has marked the ball with the restart's byte (a
    // free kick's shot), until the next set-up. Nothing gives the request
    // a weight of its own, so it asks with none: the store's least, 1.
    if (highlights != nullptr && gameRestartKindIsSetPiece())
        highlights->setSetPiece(0);
    plAiRestartFinish();
}

// ============================================================ placement

namespace {

// Stands in for real time: it keeps the speed divisor and the frames spent so far in total. Each
// player's speed, velocity and target must be set before advance is called.
struct Placement {
    game::Manager* m;
    float unitsPerFrame;
    std::uint32_t total = 0;

    // A player's step in distance units per frame; the k of 0 that a
    // standing player would give counts as 1 (the Part leaves that division
    // undefined: nobody can be placed by a zero step).
    std::int32_t step(const game::Player* p) const
    {
        // Speed divided by unitsPerFrame gives the distance covered in one frame: 6400 / 256 = 25.
        // The fraction is dropped, so a slow player could reach 0 and is raised to 1 to keep the
        // divisions by this value valid.
        const std::int32_t k = static_cast<std::int32_t>(static_cast<float>(p->st.speed) / unitsPerFrame);
        return k > 0 ? k : 1;
    }
    static std::int32_t dist(const game::Player* p, float x, float z)
    {
        return static_cast<std::int32_t>(std::sqrt(static_cast<double>(p->distSqToPoint(x, z))));
    }
    // Moves the active players n frames along their velocity. The total grows by n even if nobody
    // has any way left to go.
    void advance(std::uint16_t n)
    {
        for (std::uint32_t i = 1; i <= 22; ++i) {
            game::Player* p = m->getPlayerRef(i);
            if (p == nullptr || p->st.active == 0)
                continue;
            // A player due within n frames is put exactly on his target, which stops him
            // overshooting it. With 1000 units to go at 25 a frame he needs 40: an advance of 40
            // or more places him, one of 30 moves him about 750 units.
            const std::uint16_t t = static_cast<std::uint16_t>(dist(p, p->st.targetX, p->st.targetZ) / step(p));
            if (t <= n) {
                p->st.pos[0] = p->st.targetX;
                p->st.pos[2] = p->st.targetZ;
            } else {
                p->st.pos[0] += static_cast<float>(n) * p->st.vel[0];
                p->st.pos[2] += static_cast<float>(n) * p->st.vel[2];
            }
        }
        total += n;
    }
};

bool isThrowInListed(const game::MatchState& s, std::uint8_t number)
{
    // The test against 0 keeps an empty entry in the list from matching a player numbered 0.
    return number != 0 && (s.restart.throwIn.data[14] == number || s.restart.throwIn.data[15] == number ||
                           s.restart.throwIn.data[16] == number);
}

// A throw-in: the markers are chosen with everybody on his target; a marker
// of one of the throw-in's chosen players follows him (behaviour 39) and,
// when his side marks at the restart, goes to the team's aim point.
void throwInMarking(game::Manager* m, game::MatchState& s)
{
    // Indexed by player number, so entry 0 stays unused. The real positions wait here while the
    // players are put on their targets for the marking choice.
    float kept[23][3] = {};
    for (std::uint32_t i = 1; i <= 22; ++i) {
        game::Player* p = m->getPlayerRef(i);
        if (p == nullptr || p->st.active == 0)
            continue;
        for (int k = 0; k < 3; ++k)
            kept[i][k] = p->st.pos[k];
        p->st.pos[0] = p->st.targetX;
        p->st.pos[1] = 0.0f;
        p->st.pos[2] = p->st.targetZ;
        // Earlier picks are wiped, so a mark found after the steps below can only come from them.
        if (game::TeamPlayer* t = teamPlayerOf(p))
            t->aiRecord.markTarget() = 0;
    }
    plAiRestartSetUpStepA();
    plAiRestartSetUpStepB();
    gameTeamAiRestartStep();
    plAiMarkingSetUp();
    plAiMarkerPulse();
    for (std::uint32_t i = 1; i <= 22; ++i) {
        game::Player* p = m->getPlayerRef(i);
        game::TeamPlayer* t = teamPlayerOf(p);
        if (p == nullptr || p->st.active == 0 || t == nullptr)
            continue;
        // The marking set-up's pick: the opponent he marks.
        const std::uint8_t marked = t->aiRecord.markTarget();
        // The range test also drops 0, the value of a player who was given nobody to mark.
        if (marked < 1 || marked > 22 || !isThrowInListed(s, marked))
            continue;
        plAiSetBehaviour(p, 39);
        t->aiRecord.subStep = 2;
        t->aiRecord.setFlagWord(t->aiRecord.flagWord() | 1u);
        plAiMarkingAssign(p);
        float ax = 0.0f, az = 0.0f;
        // The side is checked first because only sides 0 and 1 are passed on. If his side doesn't
        // mark at the restart, or no aim point is found, he keeps the target he already has.
        if (p->st.side <= 1 && gameAiMarkerTakesAim(p->st.side) && gameAiRestartAimPoint(p->st.side, &ax, &az)) {
            p->st.targetX = ax;
            p->st.targetZ = az;
        }
    }
    // Only positions go back. The targets and marks chosen above stay, so the walk that follows
    // starts from where the players really stood.
    for (std::uint32_t i = 1; i <= 22; ++i) {
        game::Player* p = m->getPlayerRef(i);
        if (p == nullptr || p->st.active == 0)
            continue;
        for (int k = 0; k < 3; ++k)
            p->st.pos[k] = kept[i][k];
    }
}

// Absolute values make this true at both ends of the pitch, and there is no outer limit on x, so a
// player beyond the goal line counts too. The caller has to pick the end.
bool inPenaltyArea(const game::Player* p)
{
    return std::fabs(p->st.pos[2]) < 5160.0f && std::fabs(p->st.pos[0]) > 9264.0f;
}

// The per-type pass: the extra frames a restart needs for the players to
// clear what its kind requires.
void typePass(Placement& pl, const game::MatchState& s, const game::Player* taker, float spotX, float spotZ)
{
    game::Manager* m = pl.m;
    const auto frames = [](std::int32_t t) { return static_cast<std::uint16_t>(t); };
    switch (s.restartType) {
    case kRestartThrowIn: {
        std::uint16_t v = 0;
        std::int32_t far = 0;
        for (std::uint32_t i = 1; i <= 22; ++i) {
            const game::Player* p = m->getPlayerRef(i);
            if (p == nullptr || p->st.active == 0 || !isThrowInListed(s, p->st.slot))
                continue;
            const std::int32_t d = Placement::dist(p, spotX, spotZ);
            // Only a listed player farther from the spot than those before him is timed, so the
            // farthest one decides the wait. It is never less than 10 frames.
            if (d <= far)
                continue;
            far = d;
            std::uint16_t t = frames(d / pl.step(p));
            if (t <= 10)
                t = 10;
            v = std::max(v, t);
        }
        const std::uint16_t f32 = s.clock.framesTable[32];
        // The table's frames are taken off only when the wait is at least that long. With an entry
        // of 60, a wait of 100 becomes 40, while one of 50 stays 50.
        if (v >= f32)
            v = static_cast<std::uint16_t>(v - f32);
        if (v != 0)
            pl.advance(v);
        break;
    }
    case kRestartGoalKick: {
        std::uint16_t v = 0;
        const float dir = taker != nullptr ? static_cast<float>(taker->st.attackDir) : 1.0f;
        for (std::uint32_t i = 1; i <= 22; ++i) {
            const game::Player* p = m->getPlayerRef(i);
            // The sign test keeps only players at the end the taker's side defends, where x and
            // his attack direction have opposite signs.
            if (p == nullptr || p->st.active == 0 || p == taker || !inPenaltyArea(p) || p->st.pos[0] * dir >= 0.0f)
                continue;
            const float sx = p->st.targetX >= 0.0f ? 1.0f : -1.0f;
            v = std::max(v, frames(Placement::dist(p, -9264.0f * sx, p->st.targetZ) / pl.step(p)));
        }
        const std::uint32_t fps = s.clock.fps != 0 ? s.clock.fps : 60;
        // Three and a half seconds in frames, 210 at 60 a second. It is a floor for the whole
        // placement: with 100 frames spent and v at 50, v becomes 110 to reach 210. The test also
        // ensures that the subtraction can't go below zero.
        const std::uint32_t c = 3 * fps + fps / 2;
        if (pl.total + v <= c)
            v = static_cast<std::uint16_t>(c - pl.total);
        if (v != 0)
            pl.advance(v);
        break;
    }
    case kRestartCorner: {
        std::uint16_t v = 0;
        const std::uint8_t takerSlot = taker != nullptr ? taker->st.slot : 0;
        // Slot 1 or 12, the first of the taker's own side. With no taker the slot is 0 and side
        // one's first slot is used.
        const std::uint32_t firstOfSide = takerSlot > 11 ? 12 : 1;
        for (std::uint32_t i = 1; i <= 22; ++i) {
            const game::Player* p = m->getPlayerRef(i);
            if (p == nullptr || p->st.active == 0 || p == taker)
                continue;
            const std::int32_t d = Placement::dist(p, spotX, spotZ);
            // The time to cover what he lacks of 1536 units from the spot: at 1036 and 25 a frame,
            // 500 / 25 = 20 frames.
            if (d < 1536)
                v = std::max(v, frames((1536 - d) / pl.step(p)));
            if (i == firstOfSide && d >= 1536) {
                const game::TeamPlayer* t = teamPlayerOf(p);
                const std::uint8_t b = t != nullptr ? t->aiRecord.behaviour : 0;
                if ((b == 1 || b == 2) && p->st.side <= 1 && s.restart.sideFlags[p->st.side] == 0)
                    v = std::max(v, frames((d - 1536) / pl.step(p)));
            }
        }
        if (v != 0)
            pl.advance(v);
        break;
    }
    case kRestartFreeKick: {
        const std::int32_t r = gameSetPieceByte(48) != 0 ? 768 : 2560;
        // Players walk toward their targets, not straight away from the ball, so one advance may
        // not clear them and the distances are measured again. The limit of 10 rounds ends the
        // loop when a target itself lies inside the radius.
        for (int round = 0; round < 10; ++round) {
            std::uint16_t v = 0;
            for (std::uint32_t i = 1; i <= 22; ++i) {
                const game::Player* p = m->getPlayerRef(i);
                if (p == nullptr || p->st.active == 0 || p == taker)
                    continue;
                if (s.restartKind == 1) {
                    // Players listed in record bytes 13 to 22 are left out, so they may stand
                    // inside the radius without holding up the placement.
                    bool wall = false;
                    for (std::uint32_t w = 13; w <= 22; ++w)
                        wall = wall || gameSetPieceByte(w) == p->st.slot;
                    if (wall)
                        continue;
                }
                const std::int32_t d = Placement::dist(p, spotX, spotZ);
                if (d >= r)
                    continue;
                std::uint16_t t = frames((r - d) / pl.step(p));
                // Without this minimum a player just inside the radius would give 0 frames, for
                // example 10 / 25, and the loop would stop with him still there.
                if (t <= 10)
                    t = 10;
                v = std::max(v, t);
            }
            if (v == 0)
                break;
            pl.advance(v);
        }
        break;
    }
    default: break;  // a kick-off and a penalty kick have none
    }
}

}  // namespace

std::uint8_t gameRestartPlacePlayers(game::Manager* m)
{
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || s->restart.placeNext == 0)
        return 1;
    game::RestartFlow& f = s->restart;
    // This comes before the marking and the walk, as both read the players' targets.
    gameAiRestartPlacementCallback(s->restartType);
    if (s->restartType == kRestartThrowIn)
        throwInMarking(m, *s);
    float spotX = 0.0f, spotZ = 0.0f;
    gameGetRestartPosition(&spotX, &spotZ);
    // A rate of zero or less falls back to 256, so neither the step nor the velocities divide by
    // zero.
    Placement pl{m, s->clock.unitsPerFrame > 0.0f ? s->clock.unitsPerFrame : 256.0f};
    const std::uint8_t takerId = gameRestartTaker(0);
    const std::uint8_t takerSlot = gameRestartSlotOfId(takerId);
    // The taker may be null from here on. Then no player matches him and all are treated as the
    // others are.
    game::Player* taker = takerSlot >= 1 && takerSlot <= 22 ? m->getPlayerRef(takerSlot) : nullptr;
    for (std::uint32_t i = 1; i <= 22; ++i) {
        game::Player* p = m->getPlayerRef(i);
        if (p == nullptr || p->st.active == 0)
            continue;
        p->st.facing = p->st.moveDir = p->angleToPoint(p->st.targetX, p->st.targetZ);
        // At the fallback rate the taker covers 8448 / 256 = 33 units a frame and the others 25.
        p->st.speed = p == taker ? 8448 : 6400;
        p->st.vel[0] = static_cast<float>(gameAngleX(p->st.moveDir, p->st.speed)) / pl.unitsPerFrame;
        const float theta = gameWrapAngleRadians(p->st.moveDir);
        p->st.vel[2] =
            static_cast<float>(static_cast<std::int32_t>(-(static_cast<float>(p->st.speed) * std::sin(theta)))) /
            pl.unitsPerFrame;
    }
    for (std::uint32_t i = 1; i <= 22; ++i) {
        const game::Player* p = m->getPlayerRef(i);
        if (p == nullptr || p->st.active == 0)
            continue;
        // One active player too far out, from about 15002 in x at either end (13465 + 1536, and a
        // whole unit more), puts everybody on his target at once. The later passes still count
        // their frames.
        if (static_cast<std::int32_t>(std::fabs(p->st.pos[0]) - 13465.0f) > 1536) {
            for (std::uint32_t j = 1; j <= 22; ++j)
                if (game::Player* q = m->getPlayerRef(j); q != nullptr && q->st.active != 0) {
                    q->st.pos[0] = q->st.targetX;
                    q->st.pos[2] = q->st.targetZ;
                }
            break;
        }
    }
    if (taker != nullptr) {
        std::uint16_t t = static_cast<std::uint16_t>(Placement::dist(taker, taker->st.targetX, taker->st.targetZ) /
                                                     pl.step(taker));
        // When aiPlacement is set the others get at least 600 frames to walk, however near the
        // taker is.
        if (f.aiPlacement != 0 && t <= 600)
            t = 600;
        // The taker goes straight to his place and the others walk for as long as he would have
        // needed: 3300 units at 33 a frame gives them 100 frames.
        taker->st.pos[0] = taker->st.targetX;
        taker->st.pos[2] = taker->st.targetZ;
        pl.advance(t);
    }
    // Round 0 waits for players outside 8729 in z to come back to that line, and round 1 for those
    // too near the spot to get clear. Round 1 measures from where round 0 left them. The slowest
    // player sets the wait, and everybody moves for that long.
    for (int round = 0; round < 2; ++round) {
        std::uint16_t v = 0;
        for (std::uint32_t i = 1; i <= 22; ++i) {
            const game::Player* p = m->getPlayerRef(i);
            if (p == nullptr || p->st.active == 0 || p == taker)
                continue;
            std::int32_t t = 0;
            if (round == 0) {
                if (static_cast<std::int32_t>(std::fabs(p->st.pos[2]) - 8729.0f) > 0) {
                    const float sz = p->st.targetZ >= 0.0f ? 8729.0f : -8729.0f;
                    t = Placement::dist(p, p->st.targetX, sz) / pl.step(p);
                }
            } else {
                const bool restarting = p->st.side <= 1 && f.sideFlagsMirror[p->st.side] == 0;
                std::int32_t r = 2560;
                if (s->restartType == kRestartThrowIn)
                    r = restarting ? 1792 : 2816;
                else if (s->restartType == kRestartCorner)
                    r = restarting ? 1280 : 2560;
                if (Placement::dist(p, spotX, spotZ) < r) {
                    // From the spot toward his target: x along the cosine,
                    // z along the negated sine.
                    const std::uint16_t a = gameAngleOfVector(static_cast<std::int32_t>(p->st.targetX - spotX),
                                                              -static_cast<std::int32_t>(p->st.targetZ - spotZ));
                    // This point lies on the circle of radius r around the spot, in the direction
                    // of his target. It only serves to time his way out; he is not moved to it.
                    const float px = spotX + static_cast<float>(gameAngleX(a, r));
                    const float pz = spotZ + static_cast<float>(static_cast<std::int32_t>(
                                                 -static_cast<float>(r) * std::sin(gameWrapAngleRadians(a))));
                    t = Placement::dist(p, px, pz) / pl.step(p);
                }
            }
            v = std::max<std::uint16_t>(v, static_cast<std::uint16_t>(t));
        }
        if (v != 0)
            pl.advance(v);
    }
    // Runs after the common rounds because it measures the positions they leave, and the goal
    // kick's floor counts the frames already spent.
    typePass(pl, *s, taker, spotX, spotZ);
    for (std::uint32_t i = 1; i <= 22; ++i) {
        game::Player* p = m->getPlayerRef(i);
        if (p == nullptr || p->st.active == 0)
            continue;
        if (p->anime != nullptr) {
            const bool late = p->anime->f.motionId >= 2230;
            p->anime->startMotionAt(0, 0.0f, p->anime->f.mirror != 0, late ? 1.0f : 3.0f, late ? 0 : 2);
        }
        // The speed may be cleared only now that the walk is over, since the step and the frame
        // counts are worked out from it.
        p->st.speed = 0;
        p->st.facing = p->angleToPoint(spotX, spotZ);
        // The taker is tested first, so he gets the taking action even if the shoot-out case would
        // fit him as well.
        if (p == taker) {
            p->setAction(253, 26);
        } else if (p->st.role == 0 && gameShootoutFlag()) {
            p->st.waitX = static_cast<std::int16_t>(p->st.targetX);
            p->st.waitZ = static_cast<std::int16_t>(p->st.targetZ);
            p->setAction(163, 0);
        } else {
            p->setAction(7, 0);
        }
    }
    plAiRestartSetUpSteps();
    // The frames skipped by the placement are credited to the ready count, as if they had been
    // played.
    f.readyFrames += pl.total;
    return 1;
}

// Only slots 1 to 22 are accepted. Slot 0 is the referee, who must not be reset as a taker, and
// other values or an empty slot are ignored.
void gameRestartResetTaker(std::uint8_t slot)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || slot < 1 || slot > 22)
        return;
    if (game::Player* p = m->getPlayerRef(slot))
        p->restartStep = static_cast<std::uint32_t>(p->resetForRestart());
}
