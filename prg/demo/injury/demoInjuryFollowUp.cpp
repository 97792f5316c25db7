// The follow-ups of an injury (cut-scene kinds 9 to 12): the sequencer that
// runs the common frame (create the kind's scene, wait until it is ready,
// run it until its time is up, fade, put the match back) and the five
// scene classes that stage the injured player.
//
// The offsets the sequencer names are, in this match: the sub-step byte
// and its counter (127, 128) the manager's phase work bytes 0 and 1 (the
// step byte and step counter the demo manager clears between kinds); the
// ball's visible word (488) the ball's visible byte; the byte 218 of the
// team players their demo scene kind; the demo manager's fade kind (926),
// mode byte (848), saved view type (948) and cut-scene-done byte (881) its
// fadeKind, modeByte, savedViewType and kindFinished; the match flag word
// the incident word of the match (types 0-31); the player byte 859 the
// demo move kind.
#include <cstdio>
#include <cstring>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneState.h"
#include "prg/demo/demoSceneView.h"
#include "prg/demo/injury/demoInjury.h"
#include "prg/demo/injury/demoInjuryStaff.h"
#include "prg/draw/pm/resList.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/utility/sysRandom.h"

// The scene's camera is a mode of the match's camera manager (14 the
// injury view, 15 and 28 the reaction views, 30 the foul view); a mode
// already running is not started again, so its shot goes on.
void demoInjuryCameraType(std::int32_t type)
{
    demoManager* d = demoManager::instance();
    if (d != nullptr && d->camera != nullptr && d->camera->getMode() != type)
        d->camera->setMode(type);
}
namespace {

constexpr std::int32_t kMaxWaitSeconds = 5;
// The character resources of the treatments (417) and of the closing (416).
const std::uint32_t kStaffResource = sysFileIdIndex(sysFileIdInjuryStaffB);
const std::uint32_t kClosingResource = sysFileIdIndex(sysFileIdInjuryStaffA);

std::int32_t fps()
{
    const std::uint8_t f = game::gameFps();
    return f != 0 ? f : 60;
}

bool incident(std::uint32_t type)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && type < 32 && (s->events.mask[0] & (1u << type)) != 0;
}

// The player a follow-up stages: the one its incident names, the demo
// manager's focus slot. The focus query of the other scenes answers the
// referee's incident actor outside the referee scenes, which is another
// player, or the referee himself, whenever the stoppage was no foul.
game::DemoPlayer* stagedPlayer()
{
    const demoManager* d = demoManager::instance();
    return d != nullptr ? game::demoCastActor(d->focusSlot) : nullptr;
}

std::uint8_t currentKind()
{
    const demoManager* d = demoManager::instance();
    return d != nullptr ? d->currentKind : demoManager::kNoKind;
}

void startDefault(game::DemoPlayer* a, std::int32_t motion) { game::demoStartMotion(motion, a, 0.0f); }

void startPlain(game::DemoPlayer* a, std::int32_t motion)
{
    game::demoStartMotionNoBlend(a, motion, 0.0f);
}

// Active, and his channel's visible byte with it: the model is drawn from
// that byte, which the match rewrites from the active flag's setter only.
void activate(game::Player* p) { p->setActive(1); }

float clampAbs(float v, float limit) { return v < -limit ? -limit : v > limit ? limit : v; }

// Every actor of slots 0..22 near the focus player that is neither injured
// nor held by a follow-up is hidden.
void hideBystanders(const game::DemoPlayer* focus)
{
    if (focus == nullptr)
        return;
    for (std::uint32_t slot = 0; slot <= 22; ++slot) {
        game::DemoPlayer* a = game::demoCastActor(slot);
        if (a == nullptr || a == focus)
            continue;
        if (a->st.action == 70 || (a->st.action == 78 && (a->st.subState == 2 || a->st.subState == 3)))
            continue;
        const float dx = a->st.pos[0] - focus->st.pos[0], dz = a->st.pos[2] - focus->st.pos[2];
        const float tx = a->st.targetX - focus->st.pos[0], tz = a->st.targetZ - focus->st.pos[2];
        constexpr float kNear = 2560.0f * 2560.0f;
        if (dx * dx + dz * dz < kNear || tx * tx + tz * tz < kNear)
            a->setActive(0);
    }
}

}  // namespace

// ------------------------------------------------------------ the scenes

class demoInjuryStage : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override;
    virtual void prepare() {}
    virtual void finish();
    virtual void begin() {}
    virtual bool mayEnd();
    virtual void tickScene() {}
    virtual std::uint8_t sceneNumber() const = 0;
    virtual std::int32_t lengthSeconds() const { return 4; }
    virtual std::uint8_t firstSlot() const { return 255; }
    virtual std::uint8_t secondSlot() const { return 255; }
    virtual std::uint8_t extraByte() const { return 255; }

    void announce(std::uint8_t value) const;
    void cameraType(std::int32_t type) const { demoInjuryCameraType(type); }
    // The character resource the scene holds while it plays (one key).
    void hold(std::uint32_t key)
    {
        if (held == 0 && plResAcquire(key) != nullptr)
            held = key;
    }
    void letGo()
    {
        if (held != 0 && resListRelease(held))
            held = 0;
    }
    // A scene ended while its resource is still read lets it go later.
    ~demoInjuryStage() override
    {
        if (held != 0)
            resListReleaseLater(held);
    }

    std::uint32_t word = 0;
    std::int32_t ticks = 0;
    std::uint32_t held = 0;
};

void demoInjuryStage::announce(std::uint8_t value) const
{
    gameEventNotify n;
    n.kind = 25;
    n.klass = sceneNumber();
    n.payload.assign(8, 0);
    n.payload[0] = value;
    n.payload[4] = 2;
    n.payload[5] = 3;
    gameMsgPostCopy28(n);
}

bool demoInjuryStage::mayEnd()
{
    // The motion set, the character resource and the staff's and the
    // stretcher's models are asked for but not waited for: the file threads
    // read them, and a scene held until they are done would last a
    // different number of frames in two runs of one match. The scene waits
    // for the transition only; what arrives late is drawn from then on.
    return !gameFadeIsBusy();
}

void demoInjuryStage::finish()
{
    letGo();
    resListFlush();
    // The closing of the injury: the injured players are carried off.
    game::demoInjuryCarryOff();
    announce(1);
}

bool demoInjuryStage::handleMessage(sysActorMessage* m)
{
    if (m == nullptr)
        return true;
    switch (m->code) {
    case 0x3000009:
        // The match's readiness query: its answer record, as every
        // character of the match answers it.
        if (!mayEnd())
            static_cast<gameMsgAnswer*>(m)->answer = 0;
        break;
    case 0x6050000:
        announce(0);
        prepare();
        break;
    case 0x3000007: prepare(); break;
    case 0x6050001: begin(); break;
    case 0x6050002: {
        tickScene();
        ++ticks;
        const demoManager* d = demoManager::instance();
        demoSkipMaskSet(d != nullptr ? d->focusSlot : 1);
        if (static_cast<std::int64_t>(lengthSeconds()) * fps() < ticks || demoSkipPressed() != 0)
            m->param = 1;
        break;
    }
    case 0x6050003: finish(); break;
    case 0x6050007:
        m->param = static_cast<std::uintptr_t>(firstSlot() | (secondSlot() << 8));
        break;
    case 0x6050008: m->param = extraByte(); break;
    default: break;
    }
    return true;
}

namespace {

class LyingTreatment : public demoInjuryStage {
public:
    std::uint8_t sceneNumber() const override { return 11; }
    void prepare() override
    {
        demoInjuryStaffPrepare();
        anmArcRequire(5, 101);
        hold(kStaffResource);
    }
    void finish() override
    {
        demoInjuryStaffHide();
        demoInjuryStage::finish();
    }
    void begin() override
    {
        game::DemoPlayer* f = stagedPlayer();
        if (f != nullptr) {
            const bool b = !(incident(22) || incident(26));
            if (f->st.pos[2] > 6169.0f)
                f->st.pos[2] = 6169.0f;
            f->setAction(70, 2);
            activate(f);
            if (f->anime != nullptr)
                f->anime->f.mirror = 0;
            f->st.facing = f->st.moveDir = 0xC000;
            startPlain(f, b ? 3187 : 3192);
            demoInjuryStaffPlace(f, b);
        }
        hideBystanders(f);
        cameraType(14);
    }
    void tickScene() override { demoInjuryStaffStep(); }
};

class StandingTreatment : public demoInjuryStage {
public:
    std::uint8_t sceneNumber() const override { return 11; }
    void prepare() override
    {
        const std::uint32_t index = demoMotionSetIndexLoaded();
        if (index != 16 && index != 23 && index != 24)
            anmArcRequire(5, 112);
        hold(kStaffResource);
    }
    static std::uint32_t demoMotionSetIndexLoaded() { return anmArcMotionSetIndex(anmArcLoadedSet(5)); }
    void begin() override
    {
        game::DemoPlayer* f = stagedPlayer();
        if (f != nullptr) {
            f->st.pos[0] = clampAbs(f->st.pos[0], 12185.0f);
            f->st.pos[2] = clampAbs(f->st.pos[2], 7449.0f);
            game::demoInjuryShowStart(f);
            f->loopCount = 255;
            f->setAction(70, 10);
            activate(f);
        }
        hideBystanders(f);
        cameraType(14);
    }
};

class Assistants : public demoInjuryStage {
public:
    std::uint8_t sceneNumber() const override { return 12; }
    std::int32_t mode = 1;
    std::uint8_t first = 255, second = 255;
    std::int32_t lengthSeconds() const override { return mode == 1 || mode == 2 ? 5 : 6; }
    std::uint8_t firstSlot() const override { return first; }
    std::uint8_t secondSlot() const override { return second; }
    void prepare() override { anmArcRequire(5, mode == 1 ? 109 : 110); }
    void begin() override
    {
        game::DemoPlayer* f = stagedPlayer();
        if (f != nullptr) {
            f->st.pos[0] = clampAbs(f->st.pos[0], 10905.0f);
            f->st.pos[2] = clampAbs(f->st.pos[2], 6169.0f);
            game::demoInjuryLyingMirror(f);
            startDefault(f, 1450);
            f->loopCount = 255;
            activate(f);
            f->setAction(70, 10);
            plAiSense(f, 1);
            const std::uint8_t own = f->st.side, other = static_cast<std::uint8_t>(f->st.side ^ 1);
            switch (mode) {
            case 1:
                first = game::demoNextFreeMate(f, own);
                second = game::demoNextFreeMate(f, other);
                break;
            case 2:
                first = game::demoNextFreeMate(f, other);
                second = game::demoNextFreeMate(f, own);
                break;
            case 3:
                first = game::demoNextFreeMate(f, own);
                second = 0;
                break;
            default:
                first = 0;
                second = game::demoNextFreeMate(f, own);
                break;
            }
        }
        hideBystanders(f);
        cameraType(30);
    }
};

class WalkOff : public demoInjuryStage {
public:
    std::uint8_t sceneNumber() const override { return 13; }
    std::uint8_t extraByte() const override
    {
        const demoManager* d = demoManager::instance();
        return d != nullptr ? d->focusSlot : 255;
    }
    void prepare() override { anmArcRequire(5, 102); }
    void begin() override
    {
        game::DemoPlayer* f = stagedPlayer();
        if (f != nullptr) {
            f->st.facing = f->st.moveDir = 0x4000;
            f->st.pos[0] = static_cast<float>(f->st.attackDir) * 4488.333f;
            f->st.pos[2] = 8857.0f;
            activate(f);
            plAiSetBehaviour(f, 0);
            f->setAction(70, 4);
            const bool severe = static_cast<std::int8_t>(f->data != nullptr ? f->data->byte(25) : 0) >= 2;
            startPlain(f, severe ? 3185 : 3186);
            gameEventNotify outcome;
            outcome.kind = 17;
            outcome.klass = 3;
            outcome.payload = {static_cast<std::uint8_t>(severe ? 4 : 1), 0, 0, 0};
            gameMsgPostCopy24(outcome);
            gameEventNotify leave;
            leave.kind = 32;
            leave.payload = {f->st.slot, 0, 0, 0};
            gameMsgPostCopy24(leave);
        }
        hideBystanders(f);
        cameraType(28);
    }
};

class Closing : public demoInjuryStage {
public:
    std::uint8_t sceneNumber() const override { return 14; }
    void prepare() override
    {
        anmArcRequire(5, 107);
        hold(kClosingResource);
    }
    void begin() override
    {
        game::DemoPlayer* f = stagedPlayer();
        hideBystanders(f);
        cameraType(15);
    }
};

}  // namespace

// The scene of the current kind (kind 9 by the match's answer), attached
// to the owner; null for another kind.
sysActor* demoInjuryStageCreate(sysActor* owner, bool lying, std::int32_t assistantsMode)
{
    demoInjuryStage* s = nullptr;
    switch (currentKind()) {
    case 9:
        if (lying)
            s = new LyingTreatment();
        else
            s = new StandingTreatment();
        break;
    case 10: {
        auto* a = new Assistants();
        a->mode = assistantsMode >= 1 && assistantsMode <= 4 ? assistantsMode : 1;
        s = a;
        break;
    }
    case 11: s = new WalkOff(); break;
    case 12: s = new Closing(); break;
    default: return nullptr;
    }
    if (owner != nullptr)
        sysActor::attachTo(owner, s);
    return s;
}

// ------------------------------------------------------------ the sequencer

class demoInjurySequencer : public sysActor, public snapshotBase {
public:
    ~demoInjurySequencer() override
    {
        sysActorMessage m;
        m.code = 0x6050003;
        m.force = 1;
        sysActorSendToChildren(&m, this);
    }
    // The snapshot: the pattern byte, packed as a 32-bit word with the
    // pattern in its first byte.
    std::uint32_t size() const override { return 1; }
    void save(std::uint8_t* dst) const override { dst[0] = pattern; }
    void load(std::uint32_t n, const std::uint8_t* src) override
    {
        if (n >= 1 && src != nullptr)
            pattern = src[0];
    }
    std::uint32_t packedSize() const override { return 4; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override
    {
        dst[0] = src[0];
        dst[1] = dst[2] = dst[3] = 0;
    }
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override { dst[0] = src[0]; }

    bool handleMessage(sysActorMessage* m) override;
    void choosePattern();
    void step(demoManager* d);

    std::int32_t replyWord = 0;
    std::uint8_t pattern = 0;
    std::int32_t waitFrames = 0;
};

void demoInjurySequencer::choosePattern()
{
    if (currentKind() == 10)
        pattern = (incident(24) || incident(25)) ? static_cast<std::uint8_t>(2 + sysRandomNext() % 3) : 1;
    else
        pattern = 0;
}

bool demoInjurySequencer::handleMessage(sysActorMessage* m)
{
    if (m == nullptr)
        return true;
    switch (m->code) {
    case 0x6050004:
        if (demoManager* d = demoManager::instance())
            step(d);
        break;
    case 0x6050006: m->param = (incident(22) || incident(23) || incident(26) || incident(27)) ? 1 : 0; break;
    case 0x6050007: m->param = static_cast<std::uintptr_t>(replyWord); break;
    case 0x6050008: {
        const game::MatchState* s = game::gameMatch();
        std::uint8_t id = s != nullptr ? s->status.byte(19) : 255;
        m->param = id == 255 ? 1 : gamePlayerNumberOfId(&id);
        break;
    }
    case 0x6050009:
        m->param = (incident(22) || incident(26)) ? 1 : (incident(23) || incident(27)) ? 2 : 0;
        break;
    case 0x605000A: {
        bool any = false;
        for (std::uint32_t t = 20; t <= 27; ++t)
            any = any || incident(t);
        m->param = any ? 1 : 0;
        break;
    }
    default: break;
    }
    return true;
}

namespace {

void sendDown(sysActor* to, std::int32_t code, sysActorMessage* msg = nullptr)
{
    sysActorMessage local;
    sysActorMessage* m = msg != nullptr ? msg : &local;
    m->code = code;
    m->force = 1;
    sysActorSendToChildren(m, to);
}

void allActorsStand(demoManager* d)
{
    for (std::uint32_t slot = 0; slot <= 22; ++slot) {
        game::DemoPlayer* a = game::demoCastActor(slot);
        if (a == nullptr || a->anime == nullptr)
            continue;
        startDefault(a, 447);
        a->anime->f.blend = 0.001f;
        a->anime->f.blendMode = 0;
        a->anime->stopPlayer();
    }
    (void)d;
}

void postKind26(std::uint32_t value, const game::DemoPlayer* f)
{
    gameEventNotify n;
    n.kind = 26;
    n.klass = 3;
    n.payload.assign(40, 0);
    gamePutLe32(&n.payload[0], value);
    n.payload[4] = 1;
    n.payload[5] = f != nullptr ? static_cast<std::uint8_t>(f->st.playerId >> 3) : 0;
    n.payload[6] = f != nullptr ? f->st.side : 0;
    gameMsgPostCopy60(n);
}

}  // namespace

void demoInjurySequencer::step(demoManager* d)
{
    std::uint8_t& sub = d->phaseWork[0];
    const auto next = [&](std::uint8_t s) {
        sub = s;
        d->phaseWork[1] = 0;
        waitFrames = 0;
    };
    game::DemoPlayer* focus = stagedPlayer();
    switch (sub) {
    case 0: {
        pattern = 0;
        choosePattern();
        sysActorMessage q;
        q.code = 0x6050006;
        handleMessage(&q);
        // Kind 10's staging mode follows the pattern.
        demoInjuryStageCreate(this, q.param != 0, pattern == 0 ? 1 : pattern);
        sendDown(this, 0x6050000);
        next(1);
        return;
    }
    case 1: {
        // Every character below answers in the answer record (a plain
        // message would take his answer past its end).
        gameMsgAnswer q;
        q.answer = 1;
        sendDown(this, 0x3000009, &q);
        if (q.answer != 0) {
            next(2);
        } else if (++waitFrames > kMaxWaitSeconds * fps()) {
            // A scene whose files never arrive would hold the stoppage.
            std::fprintf(stderr, "injury follow-up: kind %u not ready in %d s; played without its files\n",
                         static_cast<unsigned>(d->currentKind), kMaxWaitSeconds);
            next(2);
        }
        return;
    }
    case 2: {
        postKind26(3, focus);
        demoOwnerNotice(1);
        if (d->ball != nullptr)
            d->ball->visible = 0;
        allActorsStand(d);
        if (game::DemoPlayer* ref = game::demoCastActor(0)) {
            ref->setAction(224, 0);
            activate(ref);
        }
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::DemoPlayer* a = game::demoCastActor(slot);
            if (a == nullptr)
                continue;
            if (a->st.active != 0 && a->st.action != 255)
                demoInjuryPlaceForRestart(a);
            if (a == focus)
                continue;
            game::demoActorResetMove(a, 0);
            a->demo.flags |= 1u;
            a->demo.moveKind = 4;
            a->setAction(78, 2);
        }
        sendDown(this, 0x6050001);
        gameFadeSetParam(0.5f);
        next(3);
        return;
    }
    case 3: {
        sysActorMessage q;
        q.param = 0;
        sendDown(this, 0x6050002, &q);
        if (q.param != 0) {
            gameFadeStart(d->fadeKind != 0 ? d->fadeKind : 1, d, 0.5f);
            next(4);
        }
        return;
    }
    case 4: {
        sysActorMessage q;
        sendDown(this, 0x6050002, &q);
        if (!gameFadeIsBusy())
            next(5);
        return;
    }
    default: {
        allActorsStand(d);
        if (game::DemoPlayer* ref = game::demoCastActor(0))
            ref->setAction(224, 0);
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (game::DemoPlayer* a = game::demoCastActor(slot))
                a->demo.sceneKind = 0;
        postKind26(5, focus);
        if (d->modeByte != 1 && d->savedViewType != -1)
            demoViewRestore();
        demoOwnerNotice(0);
        if (d->ball != nullptr)
            d->ball->visible = 1;
        sendDown(this, 0x6050003);
        if (d->camera != nullptr && d->camera->getMode() != 1)
            d->camera->setMode(1);
        d->kindFinished = 1;
        sysActor::killChildren(this);
        return;
    }
    }
}

sysActor* demoInjurySequencerCreate() { return new demoInjurySequencer(); }

snapshotBase* demoInjurySequencerSnapshot(sysActor* a) { return dynamic_cast<demoInjurySequencer*>(a); }

std::uint8_t demoInjurySequencerPattern(const sysActor* a)
{
    const auto* s = dynamic_cast<const demoInjurySequencer*>(a);
    return s != nullptr ? s->pattern : 0;
}

void demoInjurySequencerChoose(sysActor* a)
{
    if (auto* s = dynamic_cast<demoInjurySequencer*>(a))
        s->choosePattern();
}
