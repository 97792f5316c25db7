// The highlight show's state machine, its scene plans and shot planners.
#include "prg/game/replay/gameHighlightShow.h"

#include <cmath>

#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/restart/gameShootoutServices.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "prg/system/task/sysActor.h"

namespace game {

namespace {

// Plays the kept highlight entries as a show, driven by one state variable that highlightStep
// advances frame by frame. startShow leaves state 0; state 1 opens the show, 2 and 3 prepare a
// scene's players and main clip, 4 sets up a shot, 5 plays it, 6 leads to the next shot, 7 to the
// next scene, and 8 puts everything back. Each scene gets a ScenePlan computed from its clip's
// frames, and planShot reads it with shotStep to choose camera, speed, hold and following clip.
// The played record must be unpacked and decoded before its frames are read, and is encoded and
// packed again when the show leaves it.
constexpr std::int32_t kNone = 21;

// Gives null both when there is no highlight store and when the scene number is past the table, so
// callers test only the pointer.
HighlightEntry* entryOf(std::uint8_t scene)
{
    HighlightDataManager* h = gameHighlightStore(Manager::current());
    return h != nullptr && scene < kHighlightEntries ? &h->entries[scene] : nullptr;
}

// The upper bound makes kNone itself invalid, and the lower bound keeps out the rings below the
// first saved one. A clip number can therefore be tested here without a separate check for none.
bool recordValid(std::int32_t r)
{
    datmanReplayDataManager* store = datmanReplayManager();
    return store != nullptr && r >= static_cast<std::int32_t>(kDatmanReplayFirstSaved) && r < kNone &&
           datmanReplayIsValid(&store->rings[r]);
}

// A scene counts as present only when its main clip can be used; the second and short clips are
// optional and are tested shot by shot in planShot.
bool sceneValid(std::uint8_t scene)
{
    const HighlightEntry* e = entryOf(scene);
    return e != nullptr && recordValid(e->mainClip);
}

// The goal objects' moving step lets both drawn nets move again; their
// still step holds them as they are.
void goalObjectsStep(bool moving)
{
    Manager* m = Manager::current();
    for (std::int32_t goal = 0; goal < 2; ++goal) {
        if (moving)
            gameGoalNetCommand2(m, goal);
        else
            gameGoalNetCommand1(m, goal);
    }
}

// The show's begin (0x3000020) and end (0x3000021) go out forced, so that
// each receiver passes them on to its own children. The match manager
// relays neither to its owner (the match's host), which is told itself.
sysActorMessage showMessage(std::int32_t code)
{
    sysActorMessage msg;
    msg.code = code;
    msg.param = 0;
    msg.force = 1;
    return msg;
}

// A match without an owner has no host to tell, and the call then does nothing.
void tellHost(Manager* m, std::int32_t code)
{
    if (m == nullptr || m->owner == nullptr)
        return;
    sysActorMessage msg = showMessage(code);
    sysActorPostMessage(&msg, m->owner);
}

// The replay display on (1) or off (0) for the match's host.
void postDisplay(zqNode* owner, std::uintptr_t on)
{
    if (owner == nullptr)
        return;
    sysActorMessage msg;
    msg.code = 0x300003f;
    msg.param = on;
    zqNode::sendMessage(owner, msg.code, &msg);
}

}  // namespace

HighlightManager::HighlightManager() = default;

HighlightManager* gameHighlightShow(Manager* m)
{
    // The cast of a null record store also gives null, so one test by the caller covers no match,
    // no store and a plain replay manager.
    return m != nullptr ? dynamic_cast<HighlightManager*>(m->recordStore) : nullptr;
}

void HighlightManager::startShow(std::uint8_t loop, std::uint8_t highlightFlag)
{
    // A show already running is left alone: restarting it here would overwrite the saved view byte
    // with the one in use during the show.
    if (highlightState != 0)
        return;
    loopFlag = loop;
    highlight = highlightFlag;
    highlightState = 1;
    fadeStarted = 0;
    // Kept until state 8 writes it back to displayModeByte.
    savedCameraView = displayModeByte;
    postOwner(0x3000042, 0, 1, true);
}

bool HighlightManager::anySkip([[maybe_unused]] int mode)
{
    // The pads' skip button as a replay reads it.
    return isSkipRequested() && ended == 0;
}

// Called every frame by the waiting state until it returns true. fadeStarted makes the first call
// start the transition and the later ones only poll it; it is cleared on success so that the next
// state can start its own.
bool HighlightManager::fadeThen(std::int32_t kind)
{
    // A transition once, then on as soon as it runs (at once without a
    // transition manager).
    if (fadeStarted == 0) {
        gameFadeStart(kind, this, 0.5f);
        fadeStarted = 1;
    }
    if (!gameFadeIsIdle() && !gameFadeSetParam(0.5f))
        return false;
    fadeStarted = 0;
    return true;
}

// Undoes selectRecord. The ring is encoded before it is packed, and only saved records that have
// frames in memory are touched, so a live ring is never packed here. It works from playedRecord,
// which must still name the old clip when this is called.
void HighlightManager::repackCurrent()
{
    if (datmanReplayRing* ring = playedRing()) {
        if (playedRecord >= static_cast<std::int32_t>(kDatmanReplayFirstSaved) && ring->frames != nullptr) {
            datmanReplayRingEncode(ring);
            datmanReplayPack(ring, true);
        }
    }
    decoded = false;
}

// Unpacks and decodes a saved clip, then finds its first and last recorded frames. A position
// holds the ring size in its high 16 bits and the slot in its low 16: size 300 and slot 4 give
// 0x012C0004. False means the clip must not be played.
bool HighlightManager::selectRecord(std::int32_t r)
{
    if (!recordValid(r))
        return false;
    datmanReplayRing* ring = &datmanReplayManager()->rings[r];
    datmanReplayUnpack(ring);
    const std::uint32_t size = datmanReplayPosSize(ring->next);
    // A clip that does not unpack, or whose positions point outside it, is
    // not played.
    if (ring->frames == nullptr || size == 0 || size > kReplayTimeline || size > ring->frameCapacity ||
        datmanReplayPosIndex(ring->next) >= size || datmanReplayPosIndex(ring->newest) >= size)
        return false;
    // Set before the search for frames, so that a clip that turns out to hold only empty frames is
    // still the one repackCurrent encodes and packs afterwards.
    playedRecord = r;
    datmanReplayRingDecode(ring);
    decoded = true;
    headPos = startPos = endPos = size << 16;
    // The search begins at the slot due to be written next, which is the oldest one in a full
    // ring, and skips empty slots. With 300 slots, next at 120 and slots 120 to 299 empty, start
    // wraps round to 0 and the end search below walks back from 299 to 119.
    std::int32_t start = static_cast<std::int32_t>(datmanReplayPosIndex(ring->next));
    std::int32_t k = 0;
    const std::int32_t n = static_cast<std::int32_t>(size);
    while (k < n && (frameAt(start) == nullptr || datmanReplayFrameEmpty(frameAt(start)))) {
        start = (start + 1) % n;
        ++k;
    }
    // A whole turn without a recorded frame means an empty clip; going on would make start and end
    // point at an empty slot.
    if (k == n)
        return false;
    std::int32_t end = (start + n - 1) % n;
    while (end != start && (frameAt(end) == nullptr || datmanReplayFrameEmpty(frameAt(end))))
        end = (end + n - 1) % n;
    startPos = (size << 16) | static_cast<std::uint32_t>(start);
    endPos = (size << 16) | static_cast<std::uint32_t>(end);
    headPos = startPos;
    // Built last, once the start, end and head positions are final.
    buildTimeline();
    return true;
}

// Only points the manager at the candidate's clip. Nothing is unpacked, and head, start and end
// all become slot 0 of a ring of that size; an invalid clip leaves the previous choice in place.
void HighlightManager::selectClipRecord()
{
    HighlightDataManager* h = gameHighlightStore(Manager::current());
    if (h == nullptr || h->currentHighlight >= kHighlightEntries)
        return;
    const std::int32_t r = h->candidates[h->currentHighlight].entry.mainClip;
    if (!recordValid(r))
        return;
    playedRecord = r;
    const std::uint32_t size = datmanReplayPosSize(datmanReplayManager()->rings[r].next);
    headPos = startPos = endPos = size << 16;
}

void HighlightManager::restoreAfter()
{
    // The caption record of the scene shown: the clock and the two named
    // players go to the score display with the base's own restore.
    if (showActive != 0)
        if (const HighlightEntry* e = entryOf(sceneIndex))
            gameHighlightCaptionRecord(*e, captionRecord);
    ReplayManager::restoreAfter();
}

// Walks back from the clip's end to the first frame of its last run of state 4. With state 4 in
// frames 200 to 230 of a clip ending at 299, the result is 200. Without such a run the walk stops
// at the start index, which is then the answer.
std::int32_t HighlightManager::stillPoint() const
{
    const std::int32_t n = ringSize();
    if (n <= 0)
        return startIndex();
    std::int32_t i = endIndex();
    const auto kindAt = [this](std::int32_t j) {
        const std::uint8_t* f = frameAt(j);
        return f != nullptr ? f[kDatmanReplayFrameState] : 0;
    };
    while (i != startIndex() && !(kindAt(i) == 4 && kindAt((i + n - 1) % n) != 4))
        i = (i + n - 1) % n;
    return i;
}

// ------------------------------------------------------------ plans

void HighlightManager::planScene()
{
    ScenePlan& p = plans[sceneIndex];
    const HighlightEntry* e = entryOf(sceneIndex);
    if (e == nullptr)
        return;
    // Back to the defaults first, where 600 in a frame field means that no frame was found. The
    // early returns below rely on this.
    p = ScenePlan{};
    p.sceneCode = e->sceneCode;
    p.shotCamera = 0;
    const std::uint8_t* endFrame = frameAt(endIndex());
    p.ballSide = endFrame != nullptr && datmanReplayBallPosition(endFrame).x > 0.0f ? 1 : 0;
    const bool evenPeriod = e->period == 0 || e->period == 2;
    // The flag depends on the ball's end and on the period together, so the same end gives
    // opposite results in successive periods: a ball at positive x gives 1 in period 0 and 12 in
    // period 1.
    p.flag = (evenPeriod && p.ballSide == 0) || (!evenPeriod && p.ballSide == 1) ? 12 : 1;
    p.cameraChannel = e->mainChannel;
    // The searches below walk plain slot numbers down to 0, so they need a clip that starts in
    // slot 0 and has more than one frame. Any other clip keeps 600 as its lead-in and its shots do
    // not seek.
    if (startIndex() != 0 || endIndex() == 0)
        return;
    const std::int32_t size = ringSize();
    const auto kindAt = [this](std::int32_t j) {
        const std::uint8_t* f = frameAt(j);
        return f != nullptr ? f[kDatmanReplayFrameState] : 0;
    };
    const std::uint8_t code = e->sceneCode;
    if (code >= 9 && code <= 12) {
        // These scenes search for no key frame; a seek takes them to slot 0.
        p.leadIn = 0;
    } else if (code == 18 || code == 19) {
        const std::uint8_t* f = frameAt(headIndex());
        if (f != nullptr) {
            const zqVec3 b = datmanReplayBallPosition(f);
            // Distances are compared squared, so this start value admits only players within about
            // 506 units of the ball.
            float best = 256000.0f;
            for (std::uint32_t k = 0; k < 22; ++k) {
                const zqVec3 q = datmanReplayEntryPosition(f, k);
                // The marker in x means that the frame has no position for this entry; measuring
                // it would give a meaningless distance.
                if (q.x == kDatmanReplayMarker)
                    continue;
                const float dx = q.x - b.x, dy = q.y - b.y, dz = q.z - b.z;
                const float d = dx * dx + dy * dy + dz * dz;
                if (d < best) {
                    best = d;
                    // Stored counting from 1, which leaves 0 to say that nobody was found.
                    p.nearestPlayer = static_cast<std::uint8_t>(k + 1);
                }
            }
        }
    } else {
        const std::int32_t B = size / 4;
        // The window ends a quarter into the clip and, in long clips, opens 60 frames earlier: 300
        // frames give 15 to 75, 200 frames give 10 to 50. The first change into state 1, 2, 3 or 8
        // inside it becomes the action frame.
        const std::int32_t A = size >= 280 ? B - 60 : 10;
        if (endIndex() >= B)
            for (std::int32_t j = A < 1 ? 1 : A; j <= B; ++j) {
                const std::uint8_t k = kindAt(j);
                const std::uint8_t before = kindAt(j - 1);
                if ((k == 1 || k == 2 || k == 3 || k == 8) && before != k) {
                    p.actionFrame = static_cast<std::uint16_t>(j);
                    break;
                }
            }
        std::int32_t i = endIndex();
        // Scene code 20 wants the frame just after the last run of state 4, not the run's first
        // frame. A run from 200 to 230 gives key frame 231 and lead-in 211; a clip still in state
        // 4 at its end has no key frame.
        if (code == 20) {
            if (kindAt(i) == 4) {
                p.keyFrame = 600;
            } else {
                while (i > 0 && kindAt(i) != 4)
                    --i;
                p.keyFrame = kindAt(i) == 4 ? static_cast<std::uint16_t>(i + 1) : 600;
            }
            if (p.keyFrame >= 20 && p.keyFrame < 600)
                p.leadIn = static_cast<std::uint16_t>(p.keyFrame - 20);
        } else {
            while (i > 0 && kindAt(i) != 4)
                --i;
            if (kindAt(i) == 4) {
                // From the last frame in state 4, back to the first of that run. A run from 200 to
                // 230 gives key frame 200 and lead-in 180.
                while (i > 0 && kindAt(i - 1) == 4)
                    --i;
                p.keyFrame = static_cast<std::uint16_t>(i);
            }
            // Unlike code 20, a missing or very early key frame gives a lead-in of 0 here, so a
            // seek still goes to the clip's first slot.
            p.leadIn = p.keyFrame >= 20 && p.keyFrame < 600 ? static_cast<std::uint16_t>(p.keyFrame - 20) : 0;
        }
    }
}

// Chooses the current shot from the scene code and shotStep. shotDone set to 1 means that another
// shot follows when this one is over; left at 0, the scene ends with it. nextRecord names the clip
// for the following shot, not for this one, and setUpShot must have reset these fields first.
void HighlightManager::planShot()
{
    const HighlightEntry* e = entryOf(sceneIndex);
    if (e == nullptr)
        return;
    ScenePlan& p = plans[sceneIndex];
    const std::int32_t main = e->mainClip, second = e->secondClip, shortClip = e->shortClip;
    const auto valid = [](std::int32_t r) { return recordValid(r); };
    const auto noneOrValid = [](std::int32_t r) { return r >= kNone || recordValid(r); };
    // One second's worth of frames. playShot does not advance the clip while the count runs, so
    // the picture stands still.
    const auto hold = [this] { holdCountdown = static_cast<std::int32_t>(gameFps()); };
    // Moves only the slot part of the head position and keeps the ring size in the high bits. A
    // lead-in of 600, or one outside the ring, leaves the head where setUpShot put it.
    const auto seek = [this, &p] {
        if (p.leadIn < 600 && p.leadIn < ringSize())
            headPos = (headPos & 0xFFFF0000u) | p.leadIn;
    };
    const auto toStill = [this] { headPos = (headPos & 0xFFFF0000u) | static_cast<std::uint32_t>(stillPoint()); };
    const std::uint8_t s = shotStep;
    switch (e->sceneCode) {
    case 3: case 4: case 5:  // foul
        if (s == 0) {
            p.shotCamera = 13;
            shotDone = 1;
        } else if (s == 1) {
            p.shotCamera = 14;
            seek();
            shotSpeed = 0.5f;
            // With a short clip a third shot shows it; without one this half-speed shot is the
            // scene's last.
            if (valid(shortClip)) {
                nextRecord = shortClip;
                shotDone = 1;
            }
        } else {
            p.shotCamera = 17;
        }
        return;
    case 9:  // goal with angles
        if (s == 0) {
            if (valid(second)) {
                p.shotCamera = 9;
                p.cameraChannel = e->previousChannel;
                shotDone = 1;
                nextRecord = second;
                return;
            }
            // Without a usable second clip the opening shot is dropped, and steps 0 and 1 both run
            // on into step 2 in the same call. The tests from here on must therefore read shotStep
            // and not the copy in s.
            shotStep = 1;
        }
        if (shotStep == 1) {
            p.cameraChannel = e->mainChannel;
            shotStep = 2;
        }
        if (shotStep == 2) {
            p.shotCamera = 4;
            shotDone = 1;
            hold();
        } else if (shotStep == 3) {
            p.shotCamera = 8;
            shotDone = 1;
            toStill();
            if (valid(shortClip))
                nextRecord = shortClip;
            else
                ++shotStep;
        } else if (shotStep == 4) {
            p.shotCamera = 15;
            shotDone = 1;
            nextRecord = valid(second) ? second : main;
        } else {
            p.shotCamera = 7;
            seek();
            shotSpeed = 0.5f;
        }
        return;
    case 11:  // free kick
        if (s == 0) {
            p.shotCamera = 4;
            shotDone = 1;
            hold();
        } else if (s == 1) {
            p.shotCamera = 6;
            shotDone = 1;
            if (noneOrValid(shortClip))
                nextRecord = shortClip;
            // The step 2 shot needs the short clip. Without it, step 2 already falls to the
            // closing half-speed shot; with it, that shot comes at step 3, back on the main clip.
            toStill();
        } else if (s == 2 && valid(shortClip)) {
            p.shotCamera = 15;
            if (noneOrValid(main))
                nextRecord = main;
            shotDone = 1;
        } else {
            p.shotCamera = 5;
            seek();
            shotSpeed = 0.5f;
        }
        return;
    default:
        break;
    }
    const std::uint8_t code = e->sceneCode;
    // The longer five-shot plan is kept for importance 95 and above; at 94 the same codes get the
    // plain plan below.
    if ((code == 0 || code == 1 || code == 18) && e->importance > 94) {
        if (s == 0) {
            p.shotCamera = 1;
            shotDone = 1;
        } else if (s == 1 || s == 2) {
            // Two shots in a row, each holding the lead-in frame for a second before the
            // half-speed shot runs from there.
            p.shotCamera = 3;
            seek();
            shotDone = 1;
            hold();
        } else if (s == 3) {
            p.shotCamera = 2;
            seek();
            shotSpeed = 0.5f;
            if (valid(shortClip))
                nextRecord = shortClip;
            shotDone = 1;
        } else if (s == 4) {
            p.shotCamera = 15;
        }
        return;
    }
    if (code == 0 || code == 1 || code == 2 || code == 18) {  // plain
        if (s == 0) {
            p.shotCamera = 0;
            shotDone = 1;
            if (noneOrValid(shortClip))
                nextRecord = shortClip;
        } else if (s == 1 && valid(shortClip)) {
            p.shotCamera = 15;
            shotDone = 1;
            if (noneOrValid(main))
                nextRecord = main;
        } else {
            p.shotCamera = 2;
            seek();
            shotSpeed = 0.5f;
        }
        return;
    }
    // Attack planner (16, 17, 22 and every other code).
    if (s == 0) {
        p.shotCamera = 10;
        shotDone = 1;
        if (valid(shortClip))
            nextRecord = shortClip;
    } else if (s == 1 && valid(shortClip)) {
        // Steps 1 and later without a short clip go straight to the closing shot, so the scene
        // then has two shots in place of three.
        p.shotCamera = 16;
        shotDone = 1;
        nextRecord = main >= kNone ? kNone : (noneOrValid(main) ? main : kNone);
    } else {
        // Importance 29 gives camera kind 11, and 30 gives 12.
        p.shotCamera = e->importance < 30 ? 11 : 12;
        if (p.leadIn < 600)
            seek();
        shotSpeed = 0.5f;
    }
}

// Runs once for each shot, in state 4. The defaults must be written before planShot, which
// overrides only what the shot needs, and the camera gets the plan last, when it is complete.
void HighlightManager::setUpShot()
{
    const HighlightEntry* e = entryOf(sceneIndex);
    if (e == nullptr)
        return;
    // 1.
    shotDone = 0;
    firstFrame = 1;
    // 2.
    if (shotStep == 0) {
        // On a repeated pass of a looping show the plans of the first pass are used again.
        if (replanningOff == 0)
            planScene();
        gameHighlightCaptionRecord(*e, captionRecord);
    }
    // 3.
    shotSpeed = 1.0f;
    // kNone fails recordValid, so state 6 stays on the current clip unless planShot names another.
    nextRecord = kNone;
    holdCountdown = 0;
    ended = 0;
    headPos = startPos;
    // 4.
    const std::uint8_t code = e->sceneCode;
    const bool planned = (code >= 3 && code <= 5) || code == 9 || code == 11 || code == 18 || code == 0 ||
                         code == 1 || code == 2 || code == 16 || code == 17 || code == 22;
    // Code 18 and the codes not listed open on the still point. For code 18 this also survives a
    // seek, because planScene leaves its lead-in at 600.
    if (code == 18 || !planned)
        headPos = (headPos & 0xFFFF0000u) | static_cast<std::uint32_t>(stillPoint());
    planShot();
    // 5. The first frame, the scene's caption and the camera's plan.
    playFrame();
    gameEventNotify n;
    gameNotifyBegin(&n, 23);
    gameNotifyWriter w{n};
    w.u8(3);
    const bool named = e->source == 0 && e->goalRecordByte != 1 && e->mainSquad < 32;
    w.u16(named ? e->mainSquad : 255);
    w.u8(e->secondSquad);
    static const std::uint8_t kPeriodStart[4] = {0, 45, 90, 105};
    const std::uint8_t minute = static_cast<std::uint8_t>(e->clockStamp & 0x7F);
    // The minute is sent counted from the start of its period: minute 52 in period 1 goes out as
    // 7. A minute below the period's start is sent as 0, since the subtraction would wrap in a
    // byte.
    const std::uint8_t start = e->period < 4 ? kPeriodStart[e->period] : 0;
    w.u8(static_cast<std::uint8_t>(minute >= start ? minute - start : 0));
    w.u8(e->period);
    w.u8(e->mainSide);
    w.u8(e->clockFlag);
    gameNotifyEnd(&n, true);
    gameNotifyPost(n);
    postOwner(0x3000043);
    postOwner(0x3000038);
    gameHighlightPresentation(Manager::current(), true);
    gameHighlightCameraPlan(this, plans[sceneIndex]);
}

void HighlightManager::aimCamera()
{
    // The camera follows the scene's main player among this scene's
    // channels (the ball without one); it must not keep a channel of an
    // earlier replay.
    const HighlightEntry* e = entryOf(sceneIndex);
    std::uint8_t target = e != nullptr && e->mainChannel <= 25 ? e->mainChannel : 0;
    if (target >= kReplayChannels || channels[target] == nullptr)
        target = 0;
    targetChannel = target;
    if (camera != nullptr) {
        camera->setType(30);
        camera->previousTarget = target;
        camera->currentTarget = target;
        camera->target = channels[target];
    }
}

void HighlightManager::sendLineUpCaptions()
{
    // The scene's players as the snapshot dresses them: line-up positions
    // 0..10 of each side, with the side's kit choice.
    HighlightLineUpCaptions& c = lineUpCaptions;
    c.scene = sceneIndex;
    for (std::uint8_t side = 0; side < 2; ++side) {
        c.kit[side] = 0;
        if (const datmanReplayDataManager* store = datmanReplayManager())
            c.kit[side] = store->record[kReplaySnapshotTeams + kReplaySnapshotTeamSize * side + kReplayTeamKit];
        for (std::uint8_t k = 0; k < 11; ++k) {
            // Cleared before the lookup, so that a position for which nothing is written does not
            // keep the name of the scene before.
            c.names[side][k].clear();
            c.numbers[side][k] = 0;
            // Snapshot players are numbered from 1 across both sides: side 1, position 0 is player
            // 12.
            gameReplaySnapshotPlayer(static_cast<std::uint8_t>(side * 11 + k + 1), &c.names[side][k],
                                     &c.numbers[side][k]);
        }
    }
    c.open = 1;
}

void gameHighlightCaptionRecord(const HighlightEntry& e, std::uint8_t record[4])
{
    record[1] = e.clockStamp;
    record[2] = 22;
    record[3] = 22;
    if (e.mainSide > 1)
        return;
    const auto named = [&e](std::uint8_t squad) -> std::uint8_t {
        // The sign test comes first, because a negative index taken as an unsigned byte would be
        // added to the side's offset as a large number.
        if (static_cast<std::int8_t>(squad) < 0)
            return 22;
        // Side 1 with squad index 4 gives 15; side 1 with squad index 12 gives 23, which is out of
        // range and becomes 22.
        const std::uint32_t i = e.mainSide * 11u + squad;
        return i < 22 ? static_cast<std::uint8_t>(i) : 22;
    };
    const std::uint8_t code = e.sceneCode;
    const bool both = code == 0 || code == 1 || code == 11 || code == 18;
    if (both)
        record[2] = named(e.secondSquad);
    if (both || code == 9)
        record[3] = named(e.mainSquad);
}

void gameHighlightCameraPlan(ReplayManager* r, const ScenePlan& plan)
{
    if (r == nullptr)
        return;
    std::uint8_t target = plan.cameraChannel;
    if (target >= kReplayChannels || r->channels[target] == nullptr)
        target = 0;
    r->targetChannel = target;
    ReplayCamera* c = r->camera;
    if (c == nullptr)
        return;
    // The target record moves as target cycling moves it.
    c->modeWord = 0;
    // A previous target above 25 is no channel. The current target is then filled in first, so
    // that the next line copies a usable channel into the previous one.
    if (c->previousTarget > 25)
        c->currentTarget = target;
    c->previousTarget = c->currentTarget;
    c->currentTarget = target;
    c->target = r->channels[target];
}

// The index moves on at once, but the next scene is looked up only in state 7, after the fade. The
// old clip is packed there by playedRecord and does not depend on the index.
void HighlightManager::endScene()
{
    ++sceneIndex;
    highlightState = 7;
}

// Handles a skip first, then decides whether the shot is over, and only then moves the clip. A
// skip ends the whole show through state 8 and not just the shot.
void HighlightManager::playShot()
{
    gameFadeSetParam(0.5f);
    if (anySkip(0)) {
        if (camera != nullptr)
            camera->modeWord = 2;
        highlightState = 8;
        repackCurrent();
        return;
    }
    bool over = headIndex() == endIndex();
    const std::uint8_t* f = frameAt(headIndex());
    // Reading past recorded frames would show nothing, so a missing or empty frame ends the shot
    // as the clip's end does.
    if (f == nullptr || datmanReplayFrameEmpty(f))
        over = true;
    if (anySkip(1))
        over = true;
    if (holdCountdown != 0) {
        --holdCountdown;
        // During a hold the count alone decides. A still taken on the clip's last frame would
        // otherwise be over at once.
        over = holdCountdown == 0;
    }
    if (over) {
        // Leads to the next shot of this scene, or to the end of the scene when planShot announced
        // no further one.
        if (shotDone != 0) {
            ++shotStep;
            highlightState = 6;
        } else {
            goalObjectsStep(false);
            endScene();
        }
        return;
    }
    if (holdCountdown == 0)
        advance(shotSpeed);
    playFrame();
}

// ------------------------------------------------------------ the state machine

void HighlightManager::highlightStep()
{
    const MatchState* s = gameMatch();
    if (s != nullptr) {
        const std::uint8_t c0 = static_cast<std::uint8_t>(s->clock.modeByte0);
        const std::uint8_t c1 = static_cast<std::uint8_t>(s->clock.modeByte1);
        const Manager* m = Manager::current();
        const std::uint8_t phaseByte = m != nullptr ? m->phase : 0;
        // The show stands still, hold counts included, unless the first mode byte is 2, or is 0
        // outside phase 2. A second mode byte of 4 stops it in either case.
        if (c1 == 4 || !(c0 == 2 || (c0 == 0 && phaseByte != 2)))
            return;
    }
    datmanReplayDataManager* store = datmanReplayManager();
    if (store != nullptr) {
        datmanReplayPollPacking(store);
        datmanReplayReleasePending(store);
    }
    switch (highlightState) {
    case 0:
        return;
    case 1:
        showActive = 1;
        if (!fadeThen(1))
            return;
        if (store != nullptr && datmanReplayPollPacking(store))
            return;
        // Without a first scene the show leaves through state 8, not straight to 0, so that
        // showActive and the saved view byte are put back there.
        if (!sceneValid(0)) {
            highlightState = 8;
            return;
        }
        sceneIndex = 0;
        sendLineUpCaptions();
        if (Manager* m = Manager::current()) {
            // The match's own characters and the live presentation step
            // aside for the show.
            sysActorMessage begin = showMessage(0x3000020);
            zqNode::broadcast(m, &begin, begin.code);
            tellHost(m, begin.code);
        }
        postDisplay(owner, 1);
        // The show starts with no tactic entry and no player order left
        // over from play.
        gameAiClearAllTactics();
        plAiOrderClearAll();
        replanningOff = 0;
        playedRecord = 0;
        // Both flags stay set for the whole show and are cleared in state 8.
        if (MatchState* ms = gameMatch())
            ms->gameReplayBallFlag = ms->gameReplayPlayerFlag = 1;
        highlightState = 2;
        return;
    case 2:
        // The scene's characters are the players its line-up names, who
        // may since have gone off.
        if (const HighlightEntry* e = entryOf(sceneIndex))
            gameReplaySceneSnapshotRecords(Manager::current(), e->lineUp, e->sideBytes);
        highlightState = 3;
        return;
    case 3:
        if (!releaseChannels())
            return;
        // The line-ups as this scene's records name its players (written
        // in state 2, after the show's start sent them for scene 0).
        if (loadStep == 0)
            sendLineUpCaptions();
        if (!loadChannels(true))
            return;
        shotStep = 0;
        // The entry is used without a null test because states 1 and 7 enter state 2 only after
        // sceneValid has found it.
        if (!selectRecord(entryOf(sceneIndex)->mainClip)) {
            // A clip that cannot be played is skipped.
            ++skippedScenes;
            endScene();
            return;
        }
        highlightState = 4;
        return;
    case 4:
        if (!channelsReady())
            return;
        gameReplayCoachSetup(this);
        // Must come before setUpShot, whose camera plan moves the target on from here. With main
        // channel 7 and a plan for channel 18, the camera ends with previous 7 and current 18; in
        // the other order the plan's channel would be lost.
        aimCamera();
        setUpShot();
        highlightState = 5;
        return;
    case 5:
        playShot();
        return;
    case 6:
        if (!fadeThen(2))
            return;
        // A shot on the same clip skips the packing and decoding, and setUpShot just moves the
        // head back to the start.
        if (recordValid(nextRecord) && nextRecord != playedRecord) {
            repackCurrent();
            if (!selectRecord(nextRecord)) {
                ++skippedScenes;
                endScene();
                return;
            }
        }
        highlightState = 4;
        return;
    case 7:
        if (!fadeThen(1))
            return;
        if (camera != nullptr)
            camera->modeWord = 2;
        repackCurrent();
        // The first scene without a valid main clip ends the pass, even if later entries are
        // filled, so the entries have to follow one another without a gap.
        if (sceneIndex < kScenes && sceneValid(sceneIndex)) {
            highlightState = 2;
        } else if (loopFlag == 0) {
            highlightState = 8;
        } else {
            // A looping show returns to state 2 and does not repeat state 1, so the begin messages
            // are not sent again.
            replanningOff = 1;
            sceneIndex = 0;
            highlightState = sceneValid(0) ? 2 : 8;
        }
        return;
    case 8:
        if (!fadeThen(1))
            return;
        // The show's camera ends (the match's view comes back as it leaves
        // the draw stack).
        if (camera != nullptr) {
            camera->kill();
            // The wait for the channels below can bring this state round again on later frames;
            // the null pointer keeps the camera from being killed twice.
            camera = nullptr;
        }
        if (!releaseChannels())
            return;
        goalObjectsStep(true);
        repackCurrent();
        // Only after the repack, which needs the old number to find its ring. The positions then
        // become slot 0 of ring 0, with that ring's size.
        playedRecord = 0;
        if (store != nullptr) {
            const std::uint32_t size = datmanReplayPosSize(store->rings[0].next);
            headPos = startPos = endPos = size << 16;
        }
        gameHighlightPresentation(Manager::current(), false);
        // The show's overlay closes.
        lineUpCaptions.open = 0;
        showActive = 0;
        shotStep = 0;
        if (MatchState* ms = gameMatch())
            ms->gameReplayBallFlag = ms->gameReplayPlayerFlag = 0;
        displayModeByte = savedCameraView;
        if (Manager* m = Manager::current()) {
            sysActorMessage end = showMessage(0x3000021);
            sysActorPostMessage(&end, m);
            tellHost(m, end.code);
        }
        postOwner(0x3000042, 1, 4, true);
        postDisplay(owner, 0);
        // Back to idle as the last step, which lets startShow begin another show.
        highlightState = 0;
        return;
    default:
        highlightState = 0;
        return;
    }
}

}  // namespace game
