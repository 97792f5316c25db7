// The demo window's services in the game: the running match, display scene
// 513, the stadium's bench places, animation archive entry 5 and the
// transition manager, the head coaches' figures (demoWindowCoaches.cpp).
// The camera work on the window camera: demoWindowWork.cpp.
#include "prg/demo/demoManager.h"
#include "prg/demo/demoWindow.h"
#include "prg/demo/demoWindowCoaches.h"
#include "prg/demo/demoWindowParts.h"

#include <new>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/mn/transManager.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqNode.h"

namespace {

class GameServices : public demoWindowServices {
public:
    explicit GameServices(demoManager* m) : manager(m) {}

    std::uint32_t optionWord(int which) override { return demoWindowOptionWord(which); }
    std::uint8_t matchPhase() override
    {
        game::Manager* m = game::Manager::current();
        return m != nullptr ? m->phase : 0;
    }
    std::uint8_t modeByte() override { return demoWindowMatchModeByte(); }
    std::uint32_t frameRate() override
    {
        const game::MatchState* s = game::gameMatch();
        return s != nullptr && s->clock.fps != 0 ? s->clock.fps : 60;
    }

    dsScene* scene() { return dsSceneFind(kDemoWindowScene); }
    bool sceneExists() override { return scene() != nullptr; }
    // Ready once its picture has somewhere to go.
    bool sceneReady() override
    {
        const dsScene* s = scene();
        return s != nullptr && s->targetsCreated != 0;
    }
    void showScene(bool on) override
    {
        if (dsScene* s = scene())
            s->enabled = on ? 1 : 0;
    }
    void giveSceneCamera(cameraLookAt* camera) override
    {
        if (dsScene* s = scene())
            s->setCamera(camera, false);
    }

    void workReset(demoWindowWork* work) override { demoWindowWorkReset(work); }
    void workStart(demoWindowWork* work) override { demoWindowWorkStart(work); }
    void workStep(demoWindowWork* work) override { demoWindowWorkStep(work); }
    void workStop(demoWindowWork* work) override { demoWindowWorkStop(work); }

    game::Player* playerByActorId(std::uint8_t id) override
    {
        game::Manager* m = game::Manager::current();
        return m != nullptr && id != 0 ? m->getPlayerRef(id) : nullptr;
    }
    std::uint8_t slotOf(game::Player* p) override { return p != nullptr ? p->st.slot : 0; }
    std::uint32_t draw() override { return sysRandomNext(sysRandomGenerator(1)); }
    // The window's timer is the manager's pause countdown: at its end the
    // manager closes the close-up (its pause-end message), and on the
    // frames before it steps it.
    void setWindowTimer(std::uint32_t frames) override
    {
        if (manager != nullptr)
            manager->whistleCountdown = static_cast<std::uint8_t>(frames < 255u ? frames : 255u);
    }
    void postNotice(std::uint32_t kind, std::uint32_t value) override
    {
        gameEventNotify note;
        note.kind = kind;
        note.payload.assign(4, 0);
        note.payload[0] = static_cast<std::uint8_t>(value);
        gameMsgPostCopy24(note);
    }
    void postToManager(std::int32_t code, std::uint32_t argument) override
    {
        game::Manager* m = game::Manager::current();
        if (m == nullptr)
            return;
        sysActorMessage msg;
        msg.code = code;
        msg.param = argument;
        msg.force = 0;
        sysActorPostMessage(&msg, m);
    }
    bool benchPlace(int side, float out[3]) override { return demoWindowBenchPlace(side, out); }
    void requireSet(std::uint32_t entry, std::uint32_t set) override { anmArcRequire(entry, set); }
    bool setLoaded(std::uint32_t entry, std::uint32_t set) override { return anmArcLoadedSet(entry) == set; }

    void makeCoaches() override
    {
        if ((optionWord(0) & kDemoWindowSwitchBit) == 0 || (optionWord(1) & kDemoWindowSwitchBit) == 0)
            return;
        if (manager != nullptr)
            demoWindowMakeCoaches(dynamic_cast<demoWindow*>(manager->demoWindow));
    }
    bool coachExists(int side) override { return demoWindowCoach(manager, side) != nullptr; }
    game::Player* coachPlayer(int side) override { return demoWindowCoach(manager, side); }
    std::int32_t coachMotion(int side) override { return demoWindowCoachMotion(manager, side); }
    float coachFrame(int side) override { return demoWindowCoachFrame(manager, side); }
    void coachStartMotion(int side, std::int32_t motion, float frame) override
    {
        demoWindowCoachStart(manager, side, motion, frame);
    }
    void coachSetHeadings(int side, std::uint16_t angle) override { demoWindowCoachHeadings(manager, side, angle); }
    void coachSetActive(int side, bool on) override { demoWindowCoachActive(manager, side, on); }
    void coachStepChannel(int side) override { demoWindowCoachStep(manager, side); }
    float coachLoopEnd(int side) override { return demoWindowCoachLoopFrame(manager, side, true); }
    float coachLoopStart(int side) override { return demoWindowCoachLoopFrame(manager, side, false); }
    bool coachMotionFinished(int side) override { return demoWindowCoachFinished(manager, side); }
    void coachPlace(int side, const float point[3]) override { demoWindowCoachPlace(manager, side, point); }
    void coachMove(int side) override { demoWindowCoachMove(manager, side); }
    void coachValidate(int side) override { demoWindowCoachValidate(manager, side); }
    void selectVariant(int side, std::int32_t variant) override { demoWindowCoachVariant(manager, side, variant); }

    std::int32_t transKinds() override { return transKindCount(); }
    void transPrepare(std::int32_t kind) override
    {
        if (kind < transKindCount() && ::transState(0, kind) == kTransNotLoaded)
            transLoad(kind);
    }
    std::int32_t transState(std::int32_t row, std::int32_t kind) override { return ::transState(row, kind); }
    std::int32_t transCurrent(std::int32_t row) override
    {
        const transManager* t = transManagerPeek();
        return t != nullptr && row >= 0 && row < kTransRowCount ? t->rows[row].current : -1;
    }
    bool transRequest(std::int32_t row, std::int32_t kind, float parameter) override
    {
        return request(row, kind, parameter, false);
    }
    void transRequestSecond(std::int32_t row, std::int32_t kind, float parameter) override
    {
        request(row, kind, parameter, true);
    }
    void transStop(std::int32_t row) override { transStopCurrent(row); }

private:
    // A current kind asked again is not restarted while it comes in or
    // covers (the second form: while it goes out or is idle); kinds 0 and 1
    // are refused while another kind is current; any other current kind
    // goes first. True when the kind started.
    bool request(std::int32_t row, std::int32_t kind, float parameter, bool second)
    {
        const std::int32_t current = transCurrent(row);
        if (current == kind) {
            const std::int32_t st = ::transState(row, kind);
            if (!second && (st == kTransComingIn || st == kTransCovering))
                return false;
            if (second && (st == kTransGoingOut || st == kTransIdle))
                return false;
        }
        if ((kind == 0 || kind == 1) && current >= 0 && current != 0 && current != 1)
            return false;
        if (current >= 0 && current != kind)
            transStopCurrent(row);
        // The second form takes the kind away: the bench's close sends its
        // cover out. Bringing it in again would leave row 0 covered, and the
        // match's own fade on that row would wait for ever behind it.
        return second ? transOut(row, kind, parameter) : transIn(row, kind, parameter);
    }

    demoManager* manager = nullptr;
};

}  // namespace

// The match's display option words: the graphics feature words the
// start-up chose; their common bit 0x8000000 shows the head coaches.
std::uint32_t demoWindowOptionWord(int which) { return which == 0 || which == 1 ? gameDisplayFlagWord(which) : 0u; }

demoWindowServices* demoWindowServicesDefault(demoManager* m) { return new (std::nothrow) GameServices(m); }
