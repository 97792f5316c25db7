// The match manager's life: construction, initialisation, the match set-up,
// teardown and its own snapshot record.
#include "prg/game/gameManager.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameGoal.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameHudRequests.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqClock.h"

// Selection bytes hold this value while nobody is selected; init, matchSetUp and resumeClock all
// write it.
const std::uint8_t gameNoneId = 0xFF;

// Starts the ticker from the given clock reading. The rate is a fixed 60 here; the environment's
// frame rate goes to the match clock through resetClockRate and does not reach this field.
void gameMatchTicker::reset(std::uint32_t nowMs)
{
    startMs = nowMs;
    rate = 60;
    running = true;
}


namespace game {

namespace {

// Matches built in this process (the global match counter).
std::uint32_t gMatchCount = 0;

}  // namespace

// ------------------------------------------------------------ manager record

// runState, the 14 words of the match settings and playTimeMs (64 bytes,
// packed 112: every byte of the settings gets its own cell).
class ManagerRecord : public snapshotBase {
public:
    // The record keeps a bare pointer to its manager, so it must not outlive it; the manager's
    // destructor deletes it.
    explicit ManagerRecord(Manager* m) : m_(m) {}
    std::uint32_t size() const override { return 64; }
    std::uint32_t packedSize() const override { return 112; }
    // The image is 4 bytes of runState, 56 bytes of settings at offset 4 and playTimeMs at offset
    // 60, which makes the 64 that size() reports. takeImage reads the same offsets, so a change
    // here has to be made in both, and in the layout rows.
    void save(std::uint8_t* d) const override
    {
        gamePutLe32(d, m_->runState);
        m_->state.status.settings.save(d + 4);
        gamePutLe32(d + 60, m_->playTimeMs);
    }
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override
    {
        gamePackCells(layout(), dst, 112, src, 64);
    }
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override
    {
        gameUnpackCells(layout(), dst, 64, src, 112);
    }

protected:
    // startTimeMs is not in the image, because a clock reading from the time of saving means
    // nothing later. It is worked out again from the play time: with 5000 ms played and the clock
    // now at 90000, the start becomes 85000, and updatePlayTime carries on from 5000. The actor
    // table is rebuilt and the owner informed last, when the restored values are in place.
    void takeImage(const std::uint8_t* d) override
    {
        m_->runState = gameLe32(d);
        m_->state.status.settings.take(d + 4);
        m_->playTimeMs = gameLe32(d + 60);
        m_->startTimeMs = zqGetTimeMs() - m_->playTimeMs;
        m_->buildActorTable();
        m_->publishMatchInfo();
    }

private:
    // Both directions use this one table, so packing and unpacking cannot drift apart. A row gives
    // packed offset, count, image offset, item width and cell kind. Each item takes a 4-byte cell:
    // the second row puts five single bytes from image offset 8 into packed offsets 8 to 27. The
    // counts add up to 28 cells, hence 112 bytes. Image bytes 13 to 15, 30 to 31 and 54 to 59 are
    // named by no row.
    static const gameCellLayout& layout()
    {
        using C = gameCell;
        static const gameCellLayout rows = {
            {0, 2, 0, 4, C::BE32},  {8, 5, 8, 1, C::B0},    {28, 2, 16, 4, C::BE32}, {36, 6, 24, 1, C::B0},
            {60, 3, 32, 4, C::BE32}, {72, 8, 44, 1, C::B0}, {104, 1, 52, 2, C::H0},  {108, 1, 60, 4, C::BE32},
        };
        return rows;
    }
    Manager* m_;
};

// A snapshot record of plain bytes (the set-piece and restart records; their
// fields belong to the restart work).
class BytesRecord : public snapshotBase {
public:
    // The length given here is the record's image size from then on: size(), save and takeImage
    // all go by bytes.size(), so resizing the public vector would change the snapshot format.
    explicit BytesRecord(std::uint32_t n) : bytes(n, 0) {}
    std::uint32_t size() const override { return static_cast<std::uint32_t>(bytes.size()); }
    void save(std::uint8_t* d) const override { std::copy(bytes.begin(), bytes.end(), d); }
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::vector<std::uint8_t> bytes;

protected:
    void takeImage(const std::uint8_t* d) override { std::copy(d, d + bytes.size(), bytes.begin()); }
};

}  // namespace game

// ------------------------------------------------------------ actor table record

void gameActorTableRecord::save(std::uint8_t* d) const
{
    // Word at offset 0, then the three floats at 4, 8 and 12. The entries hold actor pointers,
    // which mean nothing in a saved image, so they stay out; ManagerRecord::takeImage calls
    // buildActorTable after a load.
    gamePutLe32(d, table_->word0);
    for (int i = 0; i < 3; ++i)
        gamePutLeFloat(d + 4 + 4 * i, table_->ballResultPoint[i]);
}

void gameActorTableRecord::takeImage(const std::uint8_t* d)
{
    table_->word0 = gameLe32(d);
    for (int i = 0; i < 3; ++i)
        table_->ballResultPoint[i] = gameLeFloat(d + 4 + 4 * i);
}

void gameActorTableRecord::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // One row covers the whole record, since the floats travel as plain 32-bit words and need
    // nothing but the byte order changed.
    static const gameCellLayout rows = {{0, 4, 0, 4, gameCell::BE32}};
    gamePackCells(rows, dst, 16, src, 16);
}

void gameActorTableRecord::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    static const gameCellLayout rows = {{0, 4, 0, 4, gameCell::BE32}};
    gameUnpackCells(rows, dst, 16, src, 16);
}

namespace game {

// ------------------------------------------------------------ construction

Manager::Manager()
{
    state.reset();
    gameHudRequestsReset();
    actors.clear();
    // From here on current() and gCurrentMatchState lead to this manager, although init has not
    // run yet and its teams, ball and queue are still null.
    current_ = this;
    gCurrentMatchState = &state;
    network = 0;
    netJudge = 1;
    localPeer = 1;
    spareFlag = 1;
    startTimeMs = 0;
    // With startTimeMs at 0 this is simply the clock's own reading.
    playTimeMs = zqGetTimeMs() - startTimeMs;
    gameSyncReset();
    if (gameListenerRegistry* r = gameListenerRegistry::instance())
        gameListenerAdd(r, this);
}

Manager::~Manager()
{
    // The shared pointers are cleared only if they still belong to this manager; had another been
    // constructed in the meantime, its registration must survive.
    if (current_ == this) {
        current_ = nullptr;
        gCurrentMatchState = nullptr;
    }
    // canEnd does not touch this record, so it is freed here whether or not teardown ran before.
    if (managerRecord != nullptr) {
        delete managerRecord;  // its destructor clears its recorder slots
        managerRecord = nullptr;
    }
    if (gameListenerRegistry* r = gameListenerRegistry::instance())
        gameListenerRemove(r, this);
    // Whatever teardown did not reach (a manager deleted without being asked
    // to end) is freed here; child actors end with the task tree.
    clearOwned();
    actors.clear();
}

// Frees what the manager holds through plain pointers. Each pointer is nulled after its delete, so
// running this after canEnd has already freed the same objects does nothing a second time. Teams,
// ball, officials and event queue are left out because they are linked child actors.
void Manager::clearOwned()
{
    delete cursors;
    cursors = nullptr;
    delete randomSwitch;
    randomSwitch = nullptr;
    delete setPieceRecord;
    setPieceRecord = nullptr;
    delete restartRecord;
    restartRecord = nullptr;
    for (int s = 0; s < 2; ++s) {
        delete teamWork[s];
        teamWork[s] = nullptr;
        delete goals[s];
        goals[s] = nullptr;
    }
    replay = replayOwner = nullptr;
    delete recorder;
    recorder = nullptr;
    // ticker is just a view of ownTicker's object, so it is dropped before the object goes.
    ticker = nullptr;
    ownTicker.reset();
}

// ------------------------------------------------------------ init

bool Manager::init()
{
    // 1. The match-wide records, cleared.
    matchStatus = &state.status;
    // These pointers lead into the manager's own state member, so they stay valid as long as the
    // manager does and are never freed.
    matchClock = &state.clock;
    matchSettings = &state.status.settings;
    aiEvents = &state.aiEvents;
    state.status.clearBlock();
    state.clock.clear();
    state.clock.noticeCountdown = 0;
    state.clock.restartCountdown = 0;
    state.clock.doubleStep = 0;
    state.aiEvents = AiEventRecord{};

    // 2. The retry link, sized for three seconds of frames and 600 more.
    const std::uint8_t fps = gameEnvironmentFrameRate();
    // A failed allocation leaves retryLink null and init goes on without it. At 60 frames a second
    // the capacity comes to 3 * 60 + 600 = 780 frames.
    ownRetryLink.reset(new (std::nothrow) gameRetryLink());
    retryLink = ownRetryLink.get();
    if (retryLink != nullptr)
        retryLink->capacityFrames = 3u * fps + 600u;
    gameRetryRegister(&stateRecord, 6);
    gameRetryRegister(&state.clock, 7);

    // 3. The clock and its rate.
    resetClock();
    // The order matters: resetClock sets the rate to 60, and this call then replaces it with the
    // environment's rate.
    resetClockRate();

    // 4. The selection bytes.
    state.selectionCurrent[0] = state.selectionCurrent[1] = gameNoneId;
    state.selectionPrevious[0] = state.selectionPrevious[1] = gameNoneId;
    state.selectionSingle = gameNoneId;
    state.selectionSixth = 0;

    // 5. The random switch.
    randomSwitch = new (std::nothrow) RandomSnapshot(&sysRandomProgram, sysRandomGenerator(1));
    // When init gives up here or at a later step, what it has built so far stays in the members,
    // and the destructor frees it.
    if (randomSwitch == nullptr)
        return false;
    randomSwitch->registerSlot();

    // 6. One more match; the player AI's event record.
    state.matchCount = ++gMatchCount;
    gamePlayerAiEventInit();

    // 7. Both sides: the team-AI work record and the team manager.
    for (int side = 0; side < 2; ++side) {
        teamWork[side] = new (std::nothrow) gameAiTeam();
        if (teamWork[side] == nullptr)
            return false;
        teams[side] = makeTeam(side);
        if (teams[side] == nullptr)
            return false;
        sysActor::addLink(this, teams[side]);
    }

    // 8. The officials.
    if (!makeReferees())
        return false;

    // 9. The ball.
    ball = Ball::create(this);
    if (ball == nullptr)
        return false;
    sysActor::addLink(this, ball);

    // 10. The event queue.
    if (!makeEventQueue() || eventQueue == nullptr)
        return false;
    sysActor::addLink(this, eventQueue);

    // 11. Cursors, replay and the record store.
    cursors = new (std::nothrow) CursorManager();
    gameReplayCreate(this);
    makeRecordStore();

    // 12. The two restart records.
    setPieceRecord = new (std::nothrow) SetPieceRecord();
    // Both records have to exist before step 13, since matchSetUp registers setPieceRecord. This
    // one starts as 24 zero bytes.
    restartRecord = new (std::nothrow) BytesRecord(24);

    // 13. The match set-up.
    matchSetUp();

    // 14. Camera, the manager record and the AI learning record.
    makeCamera(0);
    managerRecord = new (std::nothrow) ManagerRecord(this);
    gameRetryRegister(managerRecord, 2);
    gameAiLearningRegister(this);

    // 15. Statistics and the drawing side's children.
    gameStatsCreate(this);

    // 16. One more user of the animation manager.
    gameAnimeManagerAddUser();

    // 17. The players' network sync block.
    gameSyncReset();
    // The constructor sets netJudge to 1, so unless something has cleared it since, all entries
    // are marked local after the reset.
    if (netJudge != 0)
        gameSyncMarkAllLocal();

    // 18. The goals.
    goals[0] = Goal::create(0);
    goals[1] = Goal::create(1);

    // 19. The ticker.
    ownTicker.reset(new (std::nothrow) gameMatchTicker());
    // Without memory for the ticker the pointer stays null and init still succeeds, so users of
    // ticker have to expect null.
    ticker = ownTicker.get();
    if (ticker != nullptr)
        ticker->reset(zqGetTimeMs());
    return true;
}

void Manager::matchSetUp()
{
    for (gameAiTeam* w : teamWork)
        if (w != nullptr)
            w->reset();
    // topState, phase, subPhase and phaseWork all refer into this array, so this one call returns
    // the whole state machine to zero.
    std::memset(stateBytes, 0, sizeof stateBytes);
    gameRetryRegister(setPieceRecord, 294);
    std::memset(state.restartWords, 0, sizeof state.restartWords);
    resetClock();
    resetClockRate();
    // The settings are part of the status, so the reset must come before preset() and the change
    // to kind, or it would undo them.
    state.status.reset();
    for (gamePadSetup& p : padSetups)
        p = gamePadSetup{};
    state.status.settings.preset();
    // Only the low byte is replaced: 0x0203 would become 0x0201.
    state.status.settings.kind = (state.status.settings.kind & ~0xFFu) | 1u;  // the reset's first byte
    for (int side = 0; side < 2; ++side) {
        // Bit 0 marks a computer-run side. It is cleared first and set again only if the cursors
        // say so, while the other bits are kept: 0x05 becomes 0x04, then 0x05 again for a computer
        // side. Without cursors both sides end with the bit clear.
        state.sideOptions[side] &= static_cast<std::uint8_t>(~1u);
        if (cursors != nullptr && cursors->isSideComputer(side))
            state.sideOptions[side] |= 1u;
    }
    state.crtRandValue = gameCrtRand();
    if (referees != nullptr)
        referees->strictness = 0;  // no competition record in play
    gameAiLoadDirectionOrders(this);
    state.event17Selection = gameNoneId;
    if (ball != nullptr)
        ball->ballRollFriction = state.clock.clockConstC;
    gameStoreActorPositionsReset();
}

// ------------------------------------------------------------ teardown

bool Manager::canEnd()
{
    // This test comes before anything is freed, so a refusal leaves the manager whole and teardown
    // can be asked for again later.
    if (gameAnimeArchivesLoading())
        return false;
    gameRestartEndPending();
    delete cursors;
    cursors = nullptr;
    replay = replayOwner = nullptr;
    delete recorder;
    recorder = nullptr;
    delete randomSwitch;
    randomSwitch = nullptr;
    delete setPieceRecord;
    setPieceRecord = nullptr;
    delete restartRecord;
    restartRecord = nullptr;
    for (int s = 0; s < 2; ++s) {
        delete teamWork[s];
        teamWork[s] = nullptr;
    }
    // Called while the statistics pointers are still set, since it is given the manager that holds
    // them; the next line clears them.
    gameStatsRelease(this);
    statsCollector = statsActor = eventBookA = eventBookB = drawChildA = drawChildB = nullptr;
    situationWatcher = nullptr;
    // These are actors linked under the manager, so they are only forgotten here, not deleted;
    // they end with the task tree.
    teams[0] = teams[1] = nullptr;
    referees = nullptr;
    ball = nullptr;
    eventQueue = nullptr;
    recordStore = recordStoreView = nullptr;
    // The flags go back to the values the constructor gave them.
    network = 0;
    netJudge = 1;
    localPeer = 1;
    spareFlag = 1;
    judgePending = restartPending = 0;
    gameSyncReset();
    for (int s = 0; s < 2; ++s) {
        delete goals[s];
        goals[s] = nullptr;
    }
    ticker = nullptr;
    ownTicker.reset();
    return true;
}

// ------------------------------------------------------------ clock

void Manager::resetClock()
{
    // Clears the step counters and the end and pause flags, but leaves stopFlag and the countdowns
    // alone; init clears the countdowns itself.
    MatchClock& c = state.clock;
    c.stepCount = c.stepCount2 = c.stepPhase = 0;
    c.stepsThisFrame = 0;
    c.endFlag = 0;
    c.pauseFlag = 0;
    c.setRate(60);
}

void Manager::setClockRate(std::uint8_t fps) { state.clock.setRate(fps); }

void Manager::resetClockRate() { setClockRate(gameEnvironmentFrameRate()); }

// The unsigned subtraction stays right when the millisecond clock wraps: a start of 0xFFFFFF00 and
// a reading of 0x100 give 0x200, or 512 ms.
void Manager::updatePlayTime() { playTimeMs = zqGetTimeMs() - startTimeMs; }

// ------------------------------------------------------------ simple slots

bool Manager::isStopFlagSet()
{
    // While a fade is running the answer is false, whatever the flag holds.
    if (gameFadeIsBusy())
        return false;
    return state.clock.stopFlag != 0;
}

bool Manager::isPlayMode()
{
    // Match mode byte 7 with mode byte B 0 is the one non-play mode.
    return !(state.status.byte(0) == 7 && state.status.byte(1) == 0);
}

bool Manager::isExtraStopFlag()
{
    // In mode 7 the pause flag counts only when the second byte is 2: (7, 0) and (7, 1) answer
    // false even while paused. Every other mode goes straight to the flag.
    if (state.status.byte(0) == 7 && state.status.byte(1) != 2)
        return false;
    return state.clock.pauseFlag != 0;
}

void Manager::resetReplayWork(bool arm) { gameStartReplayWork(arm); }

bool Manager::makeEventQueue()
{
    eventQueue = gameEventQueue::create(this);
    return eventQueue != nullptr;
}

// The restart framework's readiness of its state record: a set-up has been
// made since the last reset and it is done (its two flags).
bool Manager::restartFlagsSet() { return gameRestartStateReady(); }

void Manager::resumeClock()
{
    // selectionPrevious is not cleared, so the pair before the current one can still be read after
    // play resumes.
    gameSetClockRunning(1);
    state.selectionCurrent[0] = state.selectionCurrent[1] = gameNoneId;
    state.selectionSingle = gameNoneId;
}

void Manager::enterPreMatch()
{
    // Entry 1 is the first player slot. If the actor table has nobody there, the status byte keeps
    // its old value and the state change below still happens.
    if (Player* p = getPlayerRef(1))
        state.status.setByte(MatchStatus::kFirstSlotActor, p->st.playerId);
    gameSetTopState(this, 1);
    gameSetRestartTypeAndPhase4(this, kRestartKickOff);
}

bool Manager::askOwner()
{
    // A manager without an owner has nobody to object, so the answer is yes. With an owner, the
    // message's answer starts at 1, so an owner that leaves it alone also agrees.
    if (owner == nullptr)
        return true;
    gameMsgAnswer m;
    m.code = gameMsg::kOwnerQuery;
    zqNode::sendMessage(owner, m.code, static_cast<sysActorMessage*>(&m));
    return m.answer != 0;
}

// Takes at least two calls, with handshakeByte keeping the place between them. The first sends
// kHandshakeA and returns false; each later call sends kHandshakeB until the answer is 1, then the
// byte returns to 0 for the next hand-shake. Without an owner nothing is sent, and the preset
// answer of 1 completes it on the second call.
bool Manager::ownerHandshake()
{
    switch (handshakeByte) {
    case 0: {
        if (owner != nullptr) {
            sysActorMessage m;
            m.code = gameMsg::kHandshakeA;
            m.param = 1;
            zqNode::sendMessage(owner, m.code, &m);
        }
        handshakeByte = 1;
        return false;
    }
    case 1: {
        gameMsgAnswer m;
        m.code = gameMsg::kHandshakeB;
        if (owner != nullptr)
            zqNode::sendMessage(owner, m.code, static_cast<sysActorMessage*>(&m));
        // Exactly 1 is needed here, unlike askOwner, which takes any nonzero answer as yes.
        // Otherwise the byte stays at 1 and the question is put again on the next call.
        if (m.answer == 1) {
            handshakeByte = 0;
            return true;
        }
        return false;
    }
    default: return false;
    }
}

void Manager::gameRestartCountdownInit() { gameRestartCountdownStart(this); }

}  // namespace game
