// The replay manager's machinery: the state machine, the play head, the
// timeline, the frame drawing and the channels' life.
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameHighlightShow.h"

#include <cmath>
#include <cstring>
#include <new>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

namespace {

// Carries a replay from request() to closeReplay() with a state machine that step() moves on once
// a call: load the channels, wait until all are ready, set up, fade in, play, fade out, finish and
// release. The play head is a fractional position that advance() and seek() keep inside the range,
// together with a packed whole-frame position. playFrame() draws from it by giving each channel
// two neighbouring timeline nodes and the fraction between them. Characters may be borrowed from
// the live match, so the state becomes idle only after they have been given back.
ReplayManager* gCurrent = nullptr;

// The playback-status message and the plain ones: a word, a byte, the
// forward byte and the direction byte.
struct StatusMessage : sysActorMessage {
    std::uint32_t word = 0;
    std::uint8_t byte = 0;
    std::uint8_t forward = 0;
    std::uint8_t direction = 0;
};

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
std::uint8_t* frameOf(datmanReplayRing* ring, std::int32_t index)
{
    return ring != nullptr && index >= 0 ? datmanReplayFrame(ring, static_cast<std::uint32_t>(index)) : nullptr;
}

}  // namespace

ReplayManager* gameCurrentReplayManager() { return gCurrent; }

// Clears pointers to a live ball model or character that the channels have borrowed, so that a
// later release does not reach for it. Either argument may be null and then matches nothing. The
// kept live channels are searched as well, because releaseChannels() works on them too.
void gameReplayForgetBorrowed(const BallModel* model, const gameAnime* anime)
{
    if (gCurrent == nullptr)
        return;
    for (ReplayChannel* c : gCurrent->channels) {
        if (auto* b = dynamic_cast<ReplayBallChannel*>(c); b != nullptr) {
            if (model != nullptr && b->model == model)
                b->model = nullptr;
        } else if (auto* p = dynamic_cast<ReplayPlayerChannel*>(c); p != nullptr) {
            if (anime != nullptr && p->anime == anime) {
                p->anime = nullptr;
                p->saved.prop.taken = false;
            }
        }
    }
    for (ReplayPlayerChannel* k : gCurrent->liveKept)
        if (k != nullptr && anime != nullptr && k->anime == anime) {
            k->anime = nullptr;
            k->saved.prop.taken = false;
        }
}

ReplayManager::ReplayManager()
{
    // Until buildTimeline() links them, the nodes point to themselves, so following a link never
    // leaves the array.
    for (std::int32_t i = 0; i < kReplayTimeline; ++i) {
        timeline[i].index = i;
        timeline[i].previous = timeline[i].next = &timeline[i];
    }
    for (std::int32_t c = 0; c < kReplayChannels; ++c) {
        // The ball and the 22 players may be chosen as target; the officials' channels from 23 on
        // may not.
        eligible[c] = c < 23 ? 1 : 0;
        targetOrder[c] = c;
    }
    sysRandomSeed(&random, 5489u);
    gCurrent = this;
}

ReplayManager::~ReplayManager()
{
    for (ReplayChannel*& c : channels) {
        delete c;
        c = nullptr;
    }
    for (ReplayPlayerChannel*& k : liveKept) {
        delete k;
        k = nullptr;
    }
    gameReplayDropCoaches(this);
    // The store is released only if this manager acquired it, which keeps the two calls paired.
    if (holdsStore_)
        datmanReplayRelease();
    if (MatchState* s = gameMatch())
        s->gameReplayBallFlag = s->gameReplayPlayerFlag = 0;
    // Another manager made in the meantime has put itself here, and its entry must stay.
    if (gCurrent == this)
        gCurrent = nullptr;
}

bool ReplayManager::canEnd()
{
    // The question also does the work: each call gives back what it can, and the answer is true
    // once nothing is left.
    return releaseChannels();
}

bool ReplayManager::handleMessage(sysActorMessage* message)
{
    // The camera can be killed by others. Its pointer is dropped when the message names it, so
    // that the null checks in the playing code hold.
    if (message != nullptr && message->code == sysActorMessage::kKilled && message->param != 0 &&
        reinterpret_cast<sysActor*>(message->param) == camera)
        camera = nullptr;
    return sysActor::handleMessage(message);
}

bool ReplayManager::attachStore()
{
    // The store is acquired at most once, however often this is called; after a failure the next
    // call tries again.
    if (!holdsStore_)
        holdsStore_ = datmanReplayAcquire() != nullptr;
    storeReady_ = holdsStore_;
    return holdsStore_;
}

datmanReplayRing* ReplayManager::playedRing() const
{
    datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr || playedRecord < 0 || playedRecord >= static_cast<std::int32_t>(kDatmanReplayRings))
        return nullptr;
    return &store->rings[playedRecord];
}

std::uint8_t* ReplayManager::frameAt(std::int32_t index) const
{
    return frameOf(playedRing(), index);
}

void ReplayManager::postOwner(std::int32_t code, std::uint8_t forward, std::uint8_t direction, bool status)
{
    if (owner == nullptr)
        return;
    StatusMessage msg;
    msg.code = code;
    if (status) {
        msg.forward = forward;
        msg.direction = direction;
    }
    zqNode::sendMessage(owner, code, &msg);
}

void ReplayManager::request(std::uint8_t padIndex)
{
    pad = padIndex;
    if (highlight == 0)
        requested = 1;
    state = kInit;
    // Makes the first step in the initial state do nothing, so loading begins one step after the
    // request.
    requestFresh_ = true;
    for (int side = 0; side < 2; ++side)
        teamIds[side] = gameReplaySnapshotTeamId(side);
    postOwner(0x3000042, 1, 1, true);
}

// ------------------------------------------------------------ states

void ReplayManager::step()
{
    switch (state) {
    case kIdle: return;
    case kInit:
        if (requestFresh_) {
            requestFresh_ = false;
            return;
        }
        // Characters of the replay's own are built over several steps. Until the loading answers
        // true the state stays and the next step continues it.
        if (loadChannels(true))
            state = kLoadWait;
        return;
    case kLoadWait:
        if (!gameFadeIsIdle() || !channelsReady())
            return;
        postOwner(0x300001d);
        gameReplayCoachSetup(this);
        // Set before beginPlayback(), because that call replaces it with the end state when the
        // record has nothing to play.
        state = kSetup;
        beginPlayback();
        return;
    case kSetup:
        if (kind == 12 && !gameFadeIsIdle())
            return;
        // Kind 12 spends one extra step here: the first pass sets up and marks the hold, the
        // second skips the set-up, clears the mark and goes on to the fade in.
        if (setupHeld_ == 0) {
            setupKind();
            if (state != kSetup)
                return;  // nothing to play
            if (kind == 12) {
                setupHeld_ = 1;
                return;
            }
        }
        setupHeld_ = 0;
        state = kFadeIn;
        return;
    case kFadeIn:
        if (gameFadeSetParam(0.5f))
            state = kPlay;
        return;
    case kPlay: {
        ++framesPlayed;
        const bool over = stepPlayback();
        if (over && isPlaybackDone()) {
            gameFadeStart(fadeKind, this, 0.5f);
            state = kFadeOut;
        }
        return;
    }
    case kFadeOut:
        ++framesPlayed;
        // The picture keeps moving under the fade. The answer is ignored, as the end has already
        // been decided.
        stepPlayback();
        // The fade out ends covering the screen: a transition that holds
        // runs no more, and the restart (or a follow-up's fade in) lets it
        // go on. Waiting for it to go off would wait for ever.
        if (gameFadeIsIdle())
            state = kEnd;
        return;
    case kEnd:
        finish();
        return;
    case kEndWait: closeReplay(); return;
    default: state = kIdle; return;
    }
}

void ReplayManager::closeReplay()
{
    // Called again on each step until all channels are released; until then the owner is not told
    // and the match's replay flags stay set.
    if (!releaseChannels())
        return;
    postOwner(0x3000042, 1, 4, true);
    if (MatchState* s = gameMatch())
        s->gameReplayBallFlag = s->gameReplayPlayerFlag = 0;
    playing = 0;
    postOwner(0x300003f);
    postOwner(0x300001e);
    state = kIdle;
}

bool ReplayManager::channelsReady()
{
    if (camera == nullptr)
        return false;
    // Asking a channel whether it is ready must not disturb the live characters in the animation
    // queue, so they are set aside until this function returns.
    gameReplayQueueAside aside(true);
    for (ReplayChannel* c : channels)
        if (c != nullptr && !c->isReady())
            return false;
    if (!gameReplayCoachesReady(this))
        return false;
    if (owner != nullptr) {
        gameMsgAnswer ask;
        ask.code = 0x3000009;
        // The answer is preset to 1, so only a receiver that writes 0 delays the start.
        ask.answer = 1;
        zqNode::sendMessage(owner, ask.code, &ask);
        if (ask.answer == 0)
            return false;
    }
    return true;
}

// ------------------------------------------------------------ channels

bool ReplayManager::loadChannels(bool stepwise)
{
    Manager* m = Manager::current();
    // Stepwise with characters of its own, the replay makes them from the
    // match snapshot, one channel after the other; otherwise it borrows the
    // live characters and the live ball model (and gives them back as the
    // match left them when the channels are released).
    const bool own = stepwise && ownCharacters;
    // Making and readying characters of its own must not evaluate the live
    // characters the match left waiting in the animation queue.
    gameReplayQueueAside aside(own);
    // True here means that building is still going on. The false returned sends step() back for
    // the next piece, and none of the work below is done yet.
    if (own && gameReplayRebuildCharacters(this))
        return false;
    for (std::int32_t c = 0; c < kReplayChannels && !own; ++c) {
        if (channels[c] != nullptr)
            continue;
        if (c == 0) {
            channels[0] = new (std::nothrow) ReplayBallChannel(m != nullptr && m->ball != nullptr ? m->ball->model
                                                                                               : nullptr);
            continue;
        }
        // Channel numbers are one above the character index because channel 0 is the ball. A
        // missing player gives a channel without a character, and a failed allocation leaves a
        // null entry, which the loops over the channels skip.
        Player* p = gameReplayCharacter(m, static_cast<std::uint32_t>(c - 1));
        gameAnime* a = p != nullptr ? p->anime : nullptr;
        if (c >= 23)
            channels[c] = new (std::nothrow) ReplayOfficialChannel(c, a);
        else
            channels[c] = new (std::nothrow) ReplayPlayerChannel(c, a);
    }
    for (ReplayChannel* c : channels)
        if (c != nullptr)
            c->createStep();
    gameReplayCoachesLoad(this);
    if (camera == nullptr) {
        camera = new (std::nothrow) ReplayCamera();
        if (camera != nullptr)
            sysActor::attachTo(this, camera);
    }
    if (datmanReplayDataManager* store = datmanReplayManager()) {
        // Loading always points the store back at ring 0; beginPlayback() selects another record
        // afterwards if the kind needs one.
        store->currentRingNumber = 0;
        store->currentRing = &store->rings[0];
    }
    playedRecord = 0;
    datmanReplayRing* ring = playedRing();
    const std::uint32_t size = ring != nullptr ? datmanReplayPosSize(ring->next) : 0;
    headPos = startPos = endPos = size << 16;
    loadStep = 0;
    return true;
}

gameReplayQueueAside::gameReplayQueueAside(bool on)
{
    // With `on` false the updater stays null, and the destructor then does nothing either.
    updater_ = on ? anmPlayerUpdater::peek() : nullptr;
    if (updater_ != nullptr)
        waiting_ = updater_->setAside();
}

// What the work queued of its own is dropped; the live characters wait on.
gameReplayQueueAside::~gameReplayQueueAside()
{
    if (updater_ == nullptr)
        return;
    updater_->setAside();
    updater_->putBack(waiting_);
}

bool ReplayManager::releaseChannels()
{
    // The characters waiting for their evaluation, live ones among them,
    // wait on untouched while the borrowed ones are given back.
    anmPlayerUpdater* updater = anmPlayerUpdater::peek();
    const std::vector<anmPlayer*> waiting = updater != nullptr ? updater->setAside() : std::vector<anmPlayer*>{};
    bool all = true;
    for (ReplayPlayerChannel*& k : liveKept) {
        if (k == nullptr)
            continue;
        k->releaseStep();
        if (updater != nullptr)
            updater->setAside();
        delete k;
        k = nullptr;
    }
    for (ReplayChannel*& c : channels) {
        if (c == nullptr)
            continue;
        // A channel may need more than one call. The unfinished ones stay in the array and are
        // tried again next time, while the finished ones are deleted at once.
        const bool released = c->releaseStep();
        // A character given back may have queued itself again: the next
        // one's put-back must not evaluate it.
        if (updater != nullptr)
            updater->setAside();
        if (released) {
            delete c;
            c = nullptr;
        } else {
            all = false;
        }
    }
    if (!gameReplayReleaseCoaches(this))
        all = false;
    // Must come before the early return below, or an unfinished release would lose the waiting
    // live characters.
    if (updater != nullptr)
        updater->putBack(waiting);
    if (!all)
        return false;
    // The third archive a replay may have asked for goes again (a release
    // has the animation layer evaluate its queue first: only when there is
    // one).
    if (const anmManager* a = anmManager::peek(); a != nullptr && a->archive(6) != nullptr)
        anmArcReleaseSlot6();
    gameReplayNotify(0);
    postOwner(0x3000043);
    return true;
}

// ------------------------------------------------------------ timeline

void ReplayManager::buildTimeline()
{
    const std::int32_t size = ringSize();
    datmanReplayRing* ring = playedRing();
    for (std::int32_t i = 0; i < kReplayTimeline; ++i) {
        // Links the ring's nodes both ways round. Nodes past the ring size get no frame and point
        // to themselves, which also clears what a larger ring left there.
        ReplayNode& n = timeline[i];
        n.index = i;
        n.frame = i < size ? frameOf(ring, i) : nullptr;
        if (i < size) {
            n.previous = &timeline[(i + size - 1) % size];
            n.next = &timeline[(i + 1) % size];
        } else {
            n.previous = n.next = &n;
        }
    }
    if (size > 0) {
        // Cuts the circle at the range's borders. The end becomes its own successor, so the last
        // frame is blended with itself and not with the oldest one. A change of start or end
        // therefore needs a rebuild.
        timeline[startIndex()].previous = &timeline[startIndex()];
        timeline[endIndex()].next = &timeline[endIndex()];
    }
}

// ------------------------------------------------------------ play head

bool ReplayManager::advance(float speed)
{
    previousPosition = playPosition;
    const bool halfRate = facts.halfRateGame;
    const bool recordedHalf = (facts.rateByte & 0x80) != 0;
    // Fits the speed to the recording's rate. In a half-rate game a full-rate recording needs
    // twice the step, so 0.5 becomes 1.0; the opposite case halves it.
    if (halfRate && !recordedHalf)
        speed *= 2.0f;
    else if (!halfRate && recordedHalf)
        speed *= 0.5f;
    const float size = static_cast<float>(ringSize());
    if (speed < 0.0f) {
        const float d = playPosition - static_cast<float>(startIndex());
        // Going backwards stops exactly on the start: at 10.2 with start 10, a step of -0.5 is
        // shortened to -0.2. A negative distance means the head is in the wrapped part of the
        // range, where the start is not near.
        if (d >= 0.0f && d < -speed)
            speed = -d;
    } else {
        float remaining = static_cast<float>(endIndex()) - playPosition;
        // An end on frame 0 is reached over the top of the ring, so the distance is taken to the
        // size. At 599.8 of 600, 0.2 remains; the sum of 600 wraps to 0, and from then on the head
        // is held there.
        if (endIndex() == 0) {
            remaining = size - playPosition;
            if (playPosition < 1.0f) {
                playPosition = 0.0f;
                speed = 0.0f;
            }
        }
        if (remaining >= 0.0f && remaining < speed)
            speed = remaining;
    }
    playPosition += speed;
    if (size > 0.0f) {
        if (playPosition >= size)
            playPosition -= size;
        if (playPosition < 0.0f)
            playPosition += size;
    }
    // The idle timer is refilled only by a step that moves the head: a head
    // held at the end of the range by the slow flag must still let a
    // freely controlled replay end by itself.
    if (speed != 0.0f)
        idleTimer = static_cast<std::uint8_t>(4u * facts.fps);
    const std::int32_t s = ringSize();
    const std::int32_t index = s > 0 ? static_cast<std::int32_t>(playPosition) % s : 0;
    headPos = (static_cast<std::uint32_t>(s) << 16) | static_cast<std::uint32_t>(index);
    std::uint8_t direction = 0;
    // Reports a turn only in the step where it happens: 3 when the head starts running backwards,
    // 2 when it goes forwards again, otherwise 0.
    if (speed != 0.0f && (speed < 0.0f) != (reverse != 0)) {
        reverse = speed < 0.0f ? 1 : 0;
        direction = static_cast<std::uint8_t>(reverse | 2);
    }
    postOwner(0x3000042, speed > 0.0f ? 1 : 0, direction, true);
    return false;
}

void ReplayManager::seek(std::int32_t frame)
{
    const std::int32_t s = startIndex(), e = endIndex();
    bool outside;
    // A range that wraps has its end below its start, and only the gap between them is outside.
    // With start 500 and end 99, frames 550 and 50 are accepted, while 300 is moved to 500.
    if (e >= s)
        outside = frame < s || frame > e;
    else
        outside = frame > e && frame < s;
    if (outside)
        frame = s;
    const std::int32_t size = ringSize();
    const float old = playPosition;
    headPos = (static_cast<std::uint32_t>(size) << 16) |
              static_cast<std::uint32_t>(size > 0 ? ((frame % size) + size) % size : 0);
    playPosition = static_cast<float>(frame);
    // A step of zero updates the packed head and informs the owner without refilling the idle
    // timer. It also overwrites previousPosition, which is why the old position was kept and is
    // restored, without its fraction, afterwards.
    advance(0.0f);
    previousPosition = std::trunc(old);
}

float ReplayManager::stepDistance() const
{
    const float s = static_cast<float>(startIndex());
    const float size = static_cast<float>(ringSize());
    if (endIndex() >= startIndex())
        return playPosition - previousPosition;
    // In a wrapped range a plain difference would be wrong by a whole ring. From 599.5 to 0.5 with
    // size 600 the result is 0.5 + 600 - 599.5 = 1; the next test handles the same crossing
    // backwards, giving -1.
    if (previousPosition >= s && playPosition < s)
        return playPosition + size - previousPosition;
    if (previousPosition < s && playPosition >= s)
        return playPosition - size - previousPosition;
    return playPosition - previousPosition;
}

void ReplayManager::cycleTarget(std::int32_t d)
{
    for (std::int32_t tries = 0; tries < kReplayChannels; ++tries) {
        // Adding the channel count keeps the sum from going negative when d is -1. Ineligible
        // channels are passed over, while the ball is always accepted.
        targetCycle = static_cast<std::uint8_t>((targetCycle + d + kReplayChannels) % kReplayChannels);
        const std::int32_t t = targetOrder[targetCycle];
        if (t == 0 || (t > 0 && t < kReplayChannels && eligible[t] != 0))
            break;
    }
    targetChannel = static_cast<std::uint8_t>(targetOrder[targetCycle]);
    idleTimer = static_cast<std::uint8_t>(4u * facts.fps);
}

// ------------------------------------------------------------ drawing

void ReplayManager::playFrame()
{
    MatchState* s = gameMatch();
    if (s != nullptr)
        s->gameReplayBallFlag = s->gameReplayPlayerFlag = 1;
    const std::int32_t size = ringSize();
    if (size <= 0 || size > kReplayTimeline)
        return;
    float fraction = playPosition - static_cast<float>(headIndex());
    if (fraction < 0.0f)
        fraction += static_cast<float>(size - 1);
    const float distance = stepDistance();
    const ReplayNode* a = &timeline[headIndex()];
    if (a->frame == nullptr)
        return;
    // Without a following frame the node is paired with itself, so blending leaves it unchanged.
    const ReplayNode* b = a->next != nullptr && a->next->frame != nullptr ? a->next : a;
    for (ReplayChannel* c : channels)
        if (c != nullptr)
            c->setFrame(a, b, fraction);
    const bool first = firstFrame != 0;
    // Poses the camera's target ahead of the other channels. It runs before and after the camera
    // update and reads the target anew each time, so one changed by the update is posed before the
    // camera's second update.
    auto applyTarget = [&] {
        if (camera == nullptr || camera->modeWord != 0)
            return;
        const std::uint8_t t = camera->currentTarget;
        if (t < kReplayChannels && channels[t] != nullptr)
            channels[t]->apply(a, fraction, distance, first, true);
    };
    applyTarget();
    if (camera != nullptr) {
        camera->stepDistance = distance;
        camera->frameUpdate();
    }
    applyTarget();
    gameReplayPostPresentation(a->frame[kDatmanReplayFrameInfoByte1 + 1]);
    if (camera != nullptr)
        camera->secondUpdate();
    gameDisplaySceneUpdate();
    for (std::int32_t c = 1; c < kReplayChannels; ++c)
        if (channels[c] != nullptr)
            channels[c]->apply(a, fraction, distance, first, false);
    // The ball comes after all the characters, whose channels have been applied for this frame by
    // then.
    if (channels[0] != nullptr)
        channels[0]->apply(a, fraction, distance, first, false);
    gameReplayCoachesFrame(this);
    // Cleared only after everything has seen it. A return further up, with no frame to draw,
    // leaves it set for the next call.
    firstFrame = 0;
}

// ------------------------------------------------------------ pads

namespace {

sysPadController* padOf(std::uint8_t pad)
{
    if (pad > 3 || !sysPadManagerExists())
        return nullptr;
    sysPadController* p = sysPadManagerGetPad(pad);
    return p != nullptr && p->portAnswers() ? p : nullptr;
}

}  // namespace

bool ReplayManager::isSkipRequested()
{
    // Once the replay has ended, every later question is answered with yes, whatever the pad does.
    if (ended != 0)
        return true;
    if (!gameReplayDialogAllowsSkip())
        return false;
    if (sysPadController* p = padOf(pad)) {
        // This button turns the information overlay on or off, so a step in which it is pressed
        // never counts as a skip.
        if (p->portPressed(9))
            return false;
        if (p->portHeld(8))
            return true;
    }
    return false;
}

bool ReplayManager::padControl()
{
    previousPosition = playPosition;
    if (facts.controlByte0 == 4)
        return true;
    sysPadController* p = padOf(pad);
    const float analog = gameReplayPadAnalog(p);
    postOwner(0x3000042, 0, 0, true);
    // A replay ends here when the match's pause object stands inactive: the
    // pause screen is the match host's, and the match keeps no such object,
    // so there is nothing to ask.
    const std::uint8_t refill = static_cast<std::uint8_t>(4u * facts.fps);
    float stepSize = 0.0f;
    if (p != nullptr) {
        if (p->portPressed(13))
            stepSize = 0.5f;
        else if (p->portPressed(15))
            stepSize = -0.5f;
    }
    if (stepSize != 0.0f) {
        slow = 0;
        idleTimer = refill;
    }
    float speed = stepSize;
    if (analog != 0.0f) {
        slow = 0;
        idleTimer = refill;
        // With a step button and the stick together, the stick decides the direction at four times
        // its value; the button's own sign is dropped.
        speed = stepSize != 0.0f ? 4.0f * analog : analog;
    } else if (p != nullptr && p->portHeld(1)) {
        slow = slow != 0 ? 0 : 1;
        idleTimer = refill;
    }
    // Slow play comes before any other speed. The step buttons and the stick clear it above, so
    // their speed takes effect in the same step.
    if (slow != 0)
        advance(0.5f);
    else if (speed != 0.0f)
        advance(speed);
    if (p != nullptr && p->portHeld(1))
        return true;
    if (p != nullptr) {
        if (p->portHeld(5))
            cycleTarget(1);
        if (p->portHeld(4))
            cycleTarget(-1);
    }
    if (camera != nullptr) {
        if (camera->previousTarget > 25)
            camera->currentTarget = targetChannel;
        camera->previousTarget = camera->currentTarget;
        camera->currentTarget = targetChannel;
        camera->target = targetChannel < kReplayChannels ? channels[targetChannel] : nullptr;
        if (camera->padControl(pad))
            idleTimer = static_cast<std::uint8_t>(4u * facts.fps);
    }
    if (isSkipRequested())
        return true;
    // The test keeps the byte from going round from 0 to 255, which would restart the wait.
    if (idleTimer != 0)
        --idleTimer;
    Manager* m = Manager::current();
    const bool padsActive = m != nullptr && m->cursors != nullptr && gameReplayPadsActive(m);
    // A replay no pad controls (the computer's side scored) has nobody to
    // end it: it runs out on its idle time even while people are at the
    // pads, or the match would wait for ever.
    if (!padsActive || p == nullptr)
        return idleTimer == 0;
    idleTimer = static_cast<std::uint8_t>(4u * facts.fps);
    return false;
}

// ------------------------------------------------------------ after

void ReplayManager::restoreAfter()
{
    datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr)
        return;
    if (playedRecord != 0) {
        datmanReplayRing* saved = playedRing();
        if (saved != nullptr) {
            // finish() may have packed this ring just before, so it is unpacked again before its
            // frames are counted and copied into the live ring. An empty one leaves the live ring
            // as it is.
            datmanReplayUnpack(saved);
            const std::uint16_t n = datmanReplayCountFrames(saved);
            if (n > 0)
                datmanReplayCopyRing(&store->rings[0], saved, n,
                                     static_cast<std::uint16_t>(datmanReplayPosSize(store->rings[0].next)));
        }
    }
    // Done for every record, so the store's current ring is the live one again whichever was
    // played.
    playedRecord = 0;
    store->currentRingNumber = 0;
    store->currentRing = &store->rings[0];
}

// ------------------------------------------------------------ camera

void ReplayCamera::setType(std::int32_t t)
{
    // The type is stored first, because the work function is given only the camera and has to read
    // it from there.
    type = t;
    gameReplayCameraTypeWork(this);
}

void ReplayCamera::frameUpdate() { gameReplayCameraUpdate(this); }
void ReplayCamera::secondUpdate() { gameReplayCameraSecondUpdate(this); }
bool ReplayCamera::padControl(std::uint8_t padIndex) { return gameReplayCameraPad(this, padIndex); }
void ReplayCamera::copyMatchView() { gameReplayCameraCopyView(this); }

}  // namespace game

void gameReplayFrame(game::Manager* m)
{
    // Without a replay manager the highlight show's step is left out as well.
    if (m == nullptr || m->recordStore == nullptr)
        return;
    // The highlight show's step runs first, then the replay's own.
    if (game::HighlightManager* h = game::gameHighlightShow(m))
        h->highlightStep();
    m->recordStore->step();
}
