#pragma once
// The match host: one actor group that waits until the previous match host
// and match are gone, makes the match manager and the actors that live
// beside it (fade actor, match sound status, overlay director), hands the
// match settings and both teams to the manager, lets the match run, and on
// the manager's messages switches into pause, half-time, result, shoot-out
// order, formation editing, instant replay and highlights. At the end it
// tells the display side the match is over and ends itself.
//
// This one class is also the match flow actor that the formation and
// tactics side knows under the name gmMatchFlow (and the overlay director
// is what that side calls the in-game overlay host). Where the two
// descriptions differ (the readiness answer 0x3000019, the start notice
// 0x300000A, and the states 10, 11 and 20) the host below is the one built:
// 0x3000019 is answered 0 only while a shoot-out order is being chosen,
// 0x300000A brings in the loading screen's transition and goes to the
// sound status, state 20 applies the chosen shoot-out order, and states 10
// and 11 do not exist.
//
// The host's two team set-up records are the match's team sheets
// (gameTeamSheet), and the match information 0x300002F is the match's
// gameMatchInfo. Their fields are read by name: the formation block that
// the formation editor hands back is the sheet's tactic block (what the
// byte offset 1792 of the packed record named), the byte the overlay
// director gets at the end of a pause is the sheet's option byte (offset
// 1980), and the manager fills and takes back the sheets itself.
//
// Main thread only.
#include <cstdint>

#include "prg/game/gameMatchSetup.h"
#include "prg/game/restart/gameShootoutServices.h"
#include "prg/mn/mnWindow.h"
#include "prg/system/task/sysActorGroup.h"

namespace game {
class Manager;
}

// Match host messages the host reads the fields of: the shoot-out's teams
// come as the match sends them.
using gmShootOutMsg = gameShootoutTeamsMsg;

// Records handed to the sub-screens; each page works on its own copy and
// the host takes it back when the page closes with message 7.
struct gmBreakRecord {
    gameTeamSheet teams[2];
    std::uint8_t breakBytes[2][32] = {};
    std::int32_t breakKind = 0;
    std::uint8_t matchMode = 0;
};

struct gmPauseRecord {
    gameTeamSheet teams[2];
    std::int32_t matchMode = 0;
    std::int32_t pausePort = 0;
    std::uint8_t replayAvailable = 0;
    std::uint8_t matchFlow = 0;
    std::uint8_t restrictedPause = 0;
    std::int32_t pauseSide = 0;
};

struct gmShootOutRecord {
    std::uint8_t order[2][32] = {};
    std::uint8_t roles[2][32] = {};
    std::uint8_t sides[2] = {};
};

// The sub-screens of later screens: the host reaches them through these,
// each answering the page it made (null when it made none). Each is a menu
// page over the frozen match.
class gmSubScreenPage : public mnPage {
public:
    // The page's working copies that the host takes back.
    gmPauseRecord pause;
    gmBreakRecord breakRecord;
    gmShootOutRecord shootOut;
    gameTeamSheet formation[2];
};

class gmBase : public sysActorGroup {
public:
    // How many match hosts exist.
    static std::int32_t s_createCount;

    gmBase();
    ~gmBase() override;

    // ---- the table of operations
    void mainUpdate() override { updateStep(); }
    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override { return filterMessage(message); }
    virtual void updateStep() { step(); }
    virtual bool filterMessage(sysActorMessage* message);
    virtual void begin();
    // The match settings record (244 bytes) to the director's participation
    // flags and the manager.
    virtual void applyMatchSettingsRecord(const std::uint8_t* record);
    virtual void applyMatchSettings();
    virtual bool matchFlowFlag() { return false; }
    virtual bool createMatchObjects();
    virtual void startMatch() { plainStart(); }
    virtual bool createManager();
    virtual void setUpMatch();
    virtual void step();
    virtual void stepInPlay();
    virtual bool checkPadLoss();
    virtual gmSubScreenPage* openPausePage(const gmPauseRecord& record);
    virtual void endPause();
    virtual gmSubScreenPage* openBreakResultPage(const gmBreakRecord& record);
    virtual gmSubScreenPage* openShootOutOrderPage(const gmShootOutRecord& record);
    virtual void closeSubScreens();
    virtual bool createListenerRegistry();
    virtual void emptyOperation(std::int32_t) {}
    virtual sysActor* openFormationEditor();

    // ---- pieces of the operations
    void resetStateBlock();
    void setState(std::int32_t s);
    void plainStart();
    void setUpOverlayDirector();
    void tickFade();
    // Pause begins for a port and its side.
    void pauseBegin(std::int32_t port, std::int32_t side);
    void takeResultBack();
    void dropMissingChildren();
    void readinessQuestion(sysActorMessage* message);
    void halfTimeBegins(sysActorMessage* message);
    void shootOutBegins(sysActorMessage* message);
    void formationBegins(sysActorMessage* message);
    void replayEnded(sysActorMessage* message);
    void highlightsEnded(sysActorMessage* message);
    void presentationQuestion(sysActorMessage* message);
    // Posting to children (skipped when the child is missing).
    void forward(sysActor* child, sysActorMessage* message);
    void deliverToManager(sysActorMessage* message);
    // Attaches a child to the host and links it.
    void adopt(sysActor* child);

    std::int32_t state = 0;
    std::int32_t returnState = 0;
    game::Manager* manager = nullptr;
    sysActor* overlayDirector = nullptr;
    sysActor* cutScene = nullptr;
    sysActor* fadeActor = nullptr;
    gmSubScreenPage* pausePage = nullptr;
    gmSubScreenPage* breakPage = nullptr;
    gmSubScreenPage* shootOutPage = nullptr;
    sysActor* formationEditor = nullptr;
    sysActor* pauseSound = nullptr;
    sysActor* soundStatus = nullptr;
    std::int32_t pausePort = 0;
    std::int32_t pauseSide = 0;
    std::uint8_t fadeKind = 4;
    std::uint8_t readyLatch = 0;
    std::uint8_t shootOutAnswer = 1;
    std::uint8_t ending = 0;
    std::int32_t matchMode = 0;
    std::int32_t breakKind = 0;
    std::uint8_t breakBytes[2][32] = {};
    std::uint8_t shootOutOrder[2][32] = {};
    gameTeamSheet teamSetup[2];
};

// The host of a played match.
class gmExhibition : public gmBase {
public:
    explicit gmExhibition(std::uint8_t skipCeremony) : ceremonyByte(skipCeremony) {}
    void updateStep() override;
    bool filterMessage(sysActorMessage* message) override;
    void startMatch() override;
    // The entrance ceremony's start; false when its cut-scene cannot be
    // made.
    bool ceremonyStart();
    void armFrameRateTimer();

    sysActor* frameRateTimer = nullptr;
    std::uint8_t ceremonyByte = 0;
};

// The host of the title screen's unattended presentations: gmDemo
// (prg/gi/gmDemo.h).

// The frame-rate timer: tells the display for two seconds' worth of frame
// ticks to show the frame rate.
class gmFrameRateTimer : public sysActor {
public:
    gmFrameRateTimer() = default;
    void arm();
    bool handleMessage(sysActorMessage* message) override;
    std::int32_t counter = 0;
    std::int32_t fps = 60;
};

// Frames a second of the display: R[refresh mode] / D[frame divisor].
std::int32_t gmFramesPerSecond();

// The system router the host posts its display and stadium messages to:
// the display side's router, or the actor set here (null: the router
// again). gmRouterPost delivers one record and is skipped without either.
void gmRouterSet(sysActor* router);
sysActor* gmRouter();
void gmRouterPost(sysActorMessage* message);

// The global in-play flag: 1 while a match is in play.
extern std::int32_t gameInPlay;

// A new exhibition host attached to the owner; null without an owner or
// memory.
gmExhibition* gmExhibitionCreate(sysActor* owner, std::uint8_t skipCeremony);
// The match manager when one exists; else, with an owner, a new one
// attached to it (null when it cannot run).
game::Manager* gmManagerGet(sysActor* owner);
// Fills a match set-up for the manager from a match settings record (244
// bytes): the record's head, pad blocks, cursor bytes, side bytes and the
// four officials it names.
void gmMatchSetupFromSettings(const std::uint8_t* record, gameMatchSetup* out);

// The scene flow's entry points of the match host: the host for the flow's
// skip-ceremony byte, and its begin. gmMatchHostInstall puts them into the
// flow's screen table.
sysActorGroup* gmMatchHostCreate(std::uint8_t* skipCeremony);
void gmMatchHostBegin(sysActorGroup* host);
void gmMatchHostInstall();
