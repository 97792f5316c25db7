// The match host: construction, the match objects, the start, the state
// machine and the end sequence.
#include "prg/gi/gmBase.h"

#include <cstring>
#include <new>

#include "prg/datman/climate/datmanMatchPrepare.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/referee/datmanReferee.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stManager.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/gameSound/match/sndGameStats.h"
#include "prg/gi/giOverlayDirector.h"
#include "prg/gi/gmLater.h"
#include "prg/gi/gmFadeTransitions.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnTeamPlayerLoader.h"
#include "prg/mn/slSysOption.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/system/file/sysFileThread.h"

// Takes a match from loading to its end as a state machine that step advances. States 1 to 3 wait
// for the previous match and the file threads, make the helper actors and call startMatch; state 5
// waits for the scene router and state 6 is play. Pauses, breaks, the shoot-out order and the
// formation editor have states of their own that lead back to 6. The exhibition host puts an
// optional ceremony, state 4, before the plain start. canEnd has to be asked repeatedly until the
// scene and the animation archives have let go.
std::int32_t gmBase::s_createCount = 0;
// Set to 1 wherever the host enters state 6, and back to 0 by the first canEnd call.
std::int32_t gameInPlay = 0;

namespace {

// The size of the match settings record; the constants after it are byte offsets into that record.
// The blocks meet without gaps: four pad blocks of 36 bytes from 46 end at 190, eight cursor words
// end at 222, and eight side bytes end at 230.
constexpr int kSettingsSize = 244;
constexpr int kSideBytes = 222;      // one per port
constexpr int kOfficials = 230;      // four official numbers
constexpr int kStadium = 36;         // the ten bytes of stadium settings
constexpr int kCursorWords = 190;    // eight 32-bit cursor words
constexpr int kPadBlocks = 46;
constexpr int kEntranceCeremony = 242;

// Puts the value together byte by byte, lowest first, so the address needs no alignment: 01 02 00
// 00 gives 513.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

void post(zqNode* to, sysActorMessage* m)
{
    if (to != nullptr)
        sysActorPostMessage(m, to);
}

// Null means that the scene's own router from dsRouterGet is used. It is a plain reference:
// nothing here kills or deletes it.
sysActor* gRouter = nullptr;

void postRouter(sysActorMessage* m) { gmRouterPost(m); }

void postCode(zqNode* to, std::int32_t code, bool force)
{
    sysActorMessage m;
    m.code = code;
    m.force = force ? 1 : 0;
    post(to, &m);
}

// Sets the three effect switches of scene 1. createMatchObjects asks for 1, 0, 1 and the first
// canEnd call turns all three off.
void sceneLayers(std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    dsDrawRequest r;
    r.code = kDsRequestSceneEffects;
    r.sceneId = 1;
    r.switches[0] = a;
    r.switches[1] = b;
    r.switches[2] = c;
    postRouter(&r);
}

}  // namespace

void gmRouterSet(sysActor* router) { gRouter = router; }

sysActor* gmRouter() { return gRouter != nullptr ? gRouter : dsRouterGet(); }

void gmRouterPost(sysActorMessage* m)
{
    if (sysActor* r = gmRouter())
        sysActorPostMessage(m, r);
}

// ---- life -------------------------------------------------------------------------------------

gmBase::gmBase()
{
    resetStateBlock();
    ++s_createCount;
}

gmBase::~gmBase()
{
    // The count covers the hosts alive at the same time. Only the last one removes the fade
    // transitions, so a host that overlaps with its successor does not take them away from it.
    if (--s_createCount == 0)
        gmFadeTransitionsUninstall();
}

// Forgets the actors without killing them, so whoever calls this must have seen to their end. The
// match mode, the team set-ups and the break kind are not touched.
void gmBase::resetStateBlock()
{
    state = returnState = 0;
    manager = nullptr;
    overlayDirector = cutScene = fadeActor = nullptr;
    pausePage = breakPage = shootOutPage = nullptr;
    formationEditor = pauseSound = soundStatus = nullptr;
    pausePort = pauseSide = 0;
    fadeKind = 4;
    std::memset(breakBytes, 0, sizeof breakBytes);
    std::memset(shootOutOrder, 0, sizeof shootOutOrder);
    readyLatch = 0;
    ending = 0;
    shootOutAnswer = 1;
}

void gmBase::setState(std::int32_t s)
{
    // Must come before state is overwritten. Entering 9 or 17 remembers where to go back to, so 9
    // from play stores 6; any other state clears the memory to 0.
    returnState = (s == 9 || s == 17) ? state : 0;
    state = s;
}

void gmBase::adopt(sysActor* child)
{
    // Null is ignored, so the result of a creator can be passed in unchecked.
    if (child == nullptr)
        return;
    sysActor::attachTo(this, child);
    sysActor::addLink(child, this);
}

// Ticks the fade actor alone. The waiting states use it to keep a fade moving while the rest of
// the match stands still; play broadcasts the same code to the whole tree instead.
void gmBase::tickFade()
{
    sysActorMessage m;
    m.code = 0x3000008;
    post(fadeActor, &m);
}

void gmBase::forward(sysActor* child, sysActorMessage* message)
{
    if (child != nullptr && message != nullptr)
        sysActorPostMessage(message, child);
}

void gmBase::deliverToManager(sysActorMessage* message)
{
    if (manager == nullptr)
        return;
    // The manager may be held by a menu, so its waits are released before the message is posted
    // and it is held again afterwards. Posted to a held manager, the message would not get through
    // in time.
    sysActor::tickWaits(manager);
    sysActorPostMessage(message, manager);
    sysActorHold(manager);
}

// ---- begin and the match objects --------------------------------------------------------------

void gmBase::begin()
{
    gmFadeTransitionsInstall();
    setState(1);
    if (mnLoadingController* c = mnSystemPeek()) {
        c->setAllowed(1);
        // Match mode 4 shows the loading screen with 1, every other mode with 0.
        c->show(matchMode == 4 ? 1 : 0);
    }
}

bool gmBase::createMatchObjects()
{
    // The database prepares the coming match (its climate) for this mode.
    datmanMatchPrepare(matchMode);
    anmArcAddUser();
    fadeActor = gameFadeActor::create(this, fadeKind);
    if (fadeActor == nullptr)
        return false;
    sysActor::addLink(fadeActor, this);
    // The registry has to exist before the host can be added to it as a listener in the next step.
    if (!createListenerRegistry())
        return false;
    gameListenerAdd(gameListenerRegistry::instance(), this);
    sndGameStats* stats = sndGameStats::create(this);
    if (stats == nullptr)
        return false;
    stats->start(matchMode);
    soundStatus = stats;
    sysActor::addLink(stats, this);
    mnGameTexTeamNames();
    sceneLayers(1, 0, 1);
    return true;
}

bool gmBase::createListenerRegistry() { return gameListenerRegistry::create(this) != nullptr; }

// Takes over a manager that already exists or has one made, and attaches it to this host.
bool gmBase::createManager()
{
    manager = gmManagerGet(this);
    if (manager != nullptr)
        adopt(manager);
    return manager != nullptr;
}

void gmBase::plainStart()
{
    // The state is left as it was when no manager can be had, so the start is tried again at a
    // later step.
    if (!createManager())
        return;
    setUpOverlayDirector();
    // Comes after the manager and the overlay director, because it fills the manager's teams and
    // finishes with a message to the director.
    setUpMatch();
    if (gStManager != nullptr)
        gStManager->requestBuild();
    setState(5);
}

void gmBase::setUpOverlayDirector()
{
    // This is the second visit, after a ceremony that already made the director. The option words
    // are not sent again.
    if (overlayDirector != nullptr) {
        // Registered again with the match's listeners and re-attached.
        gameListenerAdd(gameListenerRegistry::instance(), overlayDirector);
        adopt(overlayDirector);
        return;
    }
    overlayDirector = giOverlayDirectorCreate(this);
    if (overlayDirector == nullptr)
        return;
    adopt(overlayDirector);
    // Carries three option bytes widened to words; they stay 0 when there is no option block.
    struct : sysActorMessage {
        std::uint32_t words[3] = {};
    } m;
    m.code = 0x3000024;
    if (const std::uint8_t* o = slOptionBlock()) {
        m.words[0] = o[kSlOptOther1];
        m.words[1] = o[kSlOptOther2];
        m.words[2] = o[kSlOptSoundSwitch];
    }
    post(overlayDirector, &m);
}

void gmMatchSetupFromSettings(const std::uint8_t* r, gameMatchSetup* out)
{
    if (r == nullptr || out == nullptr)
        return;
    std::memcpy(out->head, r, sizeof out->head);
    out->words[0] = le32(r + kStadium);
    out->words[1] = le32(r + kStadium + 4);
    // The last two of the ten stadium bytes form a 16-bit value, low byte first; reading four here
    // would run into the bytes that follow the stadium settings.
    out->words[2] = std::uint32_t(r[kStadium + 8] | r[kStadium + 9] << 8);
    for (int p = 0; p < 4; ++p)
        std::memcpy(out->padBlocks[p], r + kPadBlocks + 36 * p, 36);
    for (int c = 0; c < 8; ++c) {
        std::memcpy(out->cursors[c].bytes, r + kCursorWords + 4 * c, 4);
        out->cursors[c].word = 0;
    }
    std::memcpy(out->padSides, r + kSideBytes, 8);
    for (int k = 0; k < 4; ++k) {
        // The official's number indexes the built-in table, which answers
        // its first record for a number outside it.
        game::OfficialData& o = out->officials[k];
        // Reset first, so an official without a record gets the default data and not what the
        // caller's structure held before.
        o = game::OfficialData{};
        if (const std::uint8_t* rec = datmanRefereeRecord(r[kOfficials + k]))
            std::memcpy(o.appearance, rec + kDatmanRefereeAppearance, sizeof o.appearance);
    }
}

void gmBase::applyMatchSettingsRecord(const std::uint8_t* record)
{
    if (record == nullptr)
        return;
    // All four flags are dropped before the ports with a side are set, so a port that has left its
    // side does not keep an old flag. Side bytes 0 and 1 name a side; anything higher means the
    // port takes no part.
    for (int port = 0; port < 4; ++port)
        mnMainSetFlag(port, false);
    for (int port = 0; port < 4; ++port)
        if (record[kSideBytes + port] <= 1)
            mnMainSetFlag(port, true);
    // The port flags above are set even without a manager; only the rest of the record needs one.
    if (manager == nullptr)
        return;
    gameMatchSetup setup;
    gmMatchSetupFromSettings(record, &setup);
    manager->applyMatchSetup(&setup);
    // The record's head is the match's settings (length of the match and
    // the rules), the rest of the match's settings keep theirs.
    game::MatchSettings& s = manager->state.status.settings;
    // The settings go out to a byte image, the first 36 bytes are replaced from the record, and
    // the image is read back. That way the fields beyond byte 36 keep their current values.
    std::uint8_t image[game::MatchSettings::kSize];
    s.save(image);
    std::memcpy(image, record, 36);
    s.take(image);
}

void gmBase::applyMatchSettings()
{
    if (const std::uint8_t* settings = slOptionMatchSettings())
        applyMatchSettingsRecord(settings);
}

void gmBase::setUpMatch()
{
    game::Manager* m = manager;
    if (m == nullptr)
        return;
    if (std::uint8_t* settings = slOptionMatchSettings()) {
        // The stadium reads its set-up from the request's own record.
        stSetupRequest stadium;
        // Both fields give the same address inside the settings record, so the record must stay in
        // place while the request is handled.
        stadium.setup = settings + kStadium;
        stadium.param = reinterpret_cast<std::uintptr_t>(settings + kStadium);
        postRouter(&stadium);
    }
    applyMatchSettings();
    // The match mode goes with the match's clock, where the match and its
    // screens read it (7 skips the replay work, 4 the side panels of the
    // right-hand side).
    m->state.clock.modeByte1 = static_cast<std::int8_t>(matchMode);
    // The squads of both sides from the match set-up, the first set-up of
    // each side (the database chooses the line-up from the formation).
    for (int side = 0; side < 2; ++side) {
        game::TeamManager* t = m->teams[side];
        const datmanSideRecord* record = datmanSideRecordOf(side);
        // A side without a team manager or a database record is passed over; the other side is
        // still set up.
        if (t == nullptr || record == nullptr)
            continue;
        const datmanPlayerEntry* entries[kGameSquadSize];
        for (int slot = 0; slot < kGameSquadSize; ++slot)
            entries[slot] = datmanPlayerEntryOfSide(side, slot);
        t->fillSquad(entries);
        // The side's squad as the menus left it: its three formations, its
        // order (the first eleven start), captain, set-piece takers and
        // strategy; the set-up keeps that order.
        const std::uint8_t* squad = record->squad + kDatmanSquadOffset;
        std::memcpy(t->teamSettings + game::kGameFormationBlocksAt, squad + kDatmanSquadFormations,
                    3 * kDatmanFormationRecordSize);
        // The team's whole tactics record: its tactic settings beyond the
        // strategy bytes the set-up record carries.
        std::memcpy(t->teamSettings + kGameTeamTacticsAt, record->tactics, kGameTeamTacticCount);
        gameTeamSetupRecord setup;
        setup.kit = record->kitChoice;
        std::memcpy(setup.strategy, record->tactics, sizeof setup.strategy);
        setup.hasOrder = true;
        // An entry outside the squad falls back to its own slot number, so a bad value in slot 5
        // becomes player 5 and cannot index past the squad.
        for (int i = 0; i < kGameSquadSize; ++i)
            setup.order[i] = squad[kDatmanSquadOrder + i] < kGameSquadSize ? squad[kDatmanSquadOrder + i] : std::uint8_t(i);
        setup.captain = squad[kDatmanSquadCaptain];
        std::memcpy(setup.setPieceTakers, squad + kDatmanSquadTakers, sizeof setup.setPieceTakers);
        game::gameTeamSetup(t, &setup, kGameTeamSetupSheet);
        // The strategy slots as the team menu left them in the squad (the
        // squad starts from the tactics record's, copied above).
        std::memcpy(t->teamSettings + kGameTacticStrategySlots, squad + kDatmanSquadTactics, 4);
        // The formation as edited plays from the kick-off, not only from the
        // first strategy change: its working positions and roles, and the
        // slots' direction, awareness and marking bytes and the set's option
        // bytes handed to the players and the team.
        gameTeamSettingsCopyWorking(t->teamSettings);
        game::gameTeamApplyFormationBlock(t);
    }
    // Sent once both sides are filled, so the overlays can read finished squads.
    postCode(overlayDirector, 0x3000030, false);
}

// ---- the state machine ------------------------------------------------------------------------

void gmBase::step()
{
    // States 1, 2 and 3 fall through, so one call can go from the beginning straight to startMatch
    // if nothing has to be waited for.
    switch (state) {
    case 1:
        setState(2);
        [[fallthrough]];
    case 2:
        // Waits until this is the only host, since a previous one may still be on its way out with
        // its objects.
        if (s_createCount != 1) {
            tickFade();
            return;
        }
        // Without the fade actor, the listener registry or the sound statistics there is no match:
        // state 0 makes further steps do nothing and the host is killed.
        if (!createMatchObjects()) {
            setState(0);
            kill();
            return;
        }
        setState(3);
        [[fallthrough]];
    case 3: {
        // The previous match's manager must be gone first, as gmManagerGet would otherwise hand it
        // out again for the new match. The file threads must be idle as well.
        if (game::Manager::current() != nullptr || !sysFileThreadsIdle()) {
            tickFade();
            return;
        }
        mnTeamPlayerLoader* loader = mnTeamPlayerLoaderPeek();
        // Loading is paused while the sides and the match put in their file requests. The flag
        // remembers whether the pause took hold, so that only a pause made here is lifted
        // afterwards.
        const bool paused = loader != nullptr && sysFilePauseAll();
        if (loader != nullptr) {
            loader->setSideFromMatchSetup(0);
            loader->setSideFromMatchSetup(1);
        }
        if (anmManager::peek() != nullptr)
            anmArcAddPlayer();
        startMatch();
        if (paused) {
            sysFileSetResortMode(2);
            sysFileResumeAll();
        }
        return;
    }
    case 4: tickFade(); return;
    case 5: {
        gameMsgAnswer ask;
        ask.code = 0x2020004;
        ask.force = 1;
        // Preset to 0, so a question that nobody answers counts as not ready and the host goes on
        // waiting. The answer is read straight after the post, which relies on the message being
        // handled before the call returns.
        ask.answer = 0;
        postRouter(&ask);
        if (ask.answer == 0) {
            tickFade();
            return;
        }
        // The manager gets its set-up message exactly once, after the scene has answered and
        // before the first play tick.
        if (manager != nullptr) {
            sysActorMessage start;
            start.code = gameMsg::kSetUp;
            start.force = 1;
            zqNode::sendMessageEx(manager, true, start.code, &start);
        }
        setState(6);
        gameInPlay = 1;
        return;
    }
    case 6: stepInPlay(); return;
    case 7: {
        // The pause menu holds the manager: it gets the pause notice once
        // released.
        if (manager != nullptr) {
            sysActor::tickWaits(manager);
            postCode(manager, 0x3000029, true);
            sysActorHold(manager);
        }
        tickFade();
        return;
    }
    case 8:
        // The pause is wound up first, and play resumes with the next step.
        endPause();
        setState(6);
        gameInPlay = 1;
        return;
    case 9:
    case 17:
    case 19: {
        // These states tick the whole tree as play does, but without the checks for pad loss and
        // pause requests.
        sysActorMessage tick;
        tick.code = 0x3000008;
        zqNode::broadcast(this, &tick, tick.code);
        return;
    }
    case 12: {
        // The break page opens only after the cut scene has reached task state 4; until then just
        // the fade runs.
        if (cutScene != nullptr && demoTaskState(cutScene) != 4) {
            tickFade();
            return;
        }
        if (cutScene != nullptr)
            demoTaskFinish(cutScene);
        gmBreakRecord record;
        record.teams[0] = teamSetup[0];
        record.teams[1] = teamSetup[1];
        std::memcpy(record.breakBytes, breakBytes, sizeof breakBytes);
        record.breakKind = breakKind;
        record.matchMode = std::uint8_t(matchMode);
        breakPage = openBreakResultPage(record);
        if (breakPage != nullptr) {
            sysActorGroupAdd(this, breakPage);
            sysActor::addLink(breakPage, this);
            setState(13);
        } else {
            // Without a break page the break ends at once, and so does the
            // half-time scene, which would loop until it is told to stop.
            if (cutScene != nullptr) {
                sysActorMessage stop;
                stop.code = 8;
                post(cutScene, &stop);
            }
            setState(14);
        }
        return;
    }
    case 13:
    case 23: tickFade(); return;
    case 14:
        // Play does not go on while a demo task is still running.
        if (demoTaskRunning()) {
            tickFade();
            return;
        }
        if (manager != nullptr) {
            // The teams as the menu left them are applied before the manager is released, so it
            // never runs on with the old line-up.
            game::gameApplyMenuTeams(teamSetup);
            sysActor::tickWaits(manager);
        }
        setState(6);
        gameInPlay = 1;
        return;
    case 15:
        if (cutScene != nullptr && demoTaskState(cutScene) != 4)
            return;
        if (cutScene != nullptr)
            demoTaskFinish(cutScene);
        // The owner is told once with code 7. State 16 has no case here, so the host then idles
        // until it is ended.
        postCode(owner, 7, false);
        setState(16);
        return;
    case 20:
        // The kicking order chosen on the page is copied into each team before the page is killed.
        // Without a page the teams keep their own order.
        if (shootOutPage != nullptr && manager != nullptr)
            for (int side = 0; side < 2; ++side)
                if (game::TeamManager* t = manager->teams[side])
                    std::memcpy(t->order, shootOutOrder[side], sizeof t->order);
        if (shootOutPage != nullptr) {
            shootOutPage->kill();
            shootOutPage = nullptr;
        }
        shootOutAnswer = 1;
        setState(6);
        gameInPlay = 1;
        return;
    case 24:
        if (manager != nullptr) {
            // Same sequence as after a break: apply the teams first, then release the manager. The
            // editor goes last.
            game::gameApplyMenuTeams(teamSetup, true);
            sysActor::tickWaits(manager);
        }
        if (formationEditor != nullptr) {
            formationEditor->kill();
            formationEditor = nullptr;
        }
        setState(6);
        gameInPlay = 1;
        return;
    default: return;
    }
}

void gmBase::stepInPlay()
{
    // Pad loss comes first; when it is reported, neither a pause request nor a tick is handled in
    // this step.
    if (checkPadLoss())
        return;
    // The manager's in-play test: a pause asked from a person's pad opens
    // the pause (a match without a person has no pause from the pads).
    if (manager != nullptr && manager->cursors != nullptr &&
        (manager->cursors->sideHasHuman(0) || manager->cursors->sideHasHuman(1)) && manager->padPause() != 0)
        return;
    // The checks above can move the host to another state, and then the play tick must not go out.
    if (state != 6)
        return;
    sysActorMessage tick;
    tick.code = 0x3000008;
    zqNode::broadcast(this, &tick, tick.code);
}

void gmBase::closeSubScreens()
{
    // The manager is held before the screens go, so closing them does not set the match running
    // again.
    if (manager != nullptr)
        sysActorHold(manager);
    // Goes through the members by address, so that each one is cleared along with the kill and a
    // second call finds nothing left to do.
    for (sysActor** p : {reinterpret_cast<sysActor**>(&pausePage), reinterpret_cast<sysActor**>(&breakPage),
                         &pauseSound, reinterpret_cast<sysActor**>(&shootOutPage), &formationEditor})
        if (*p != nullptr) {
            (*p)->kill();
            *p = nullptr;
        }
}

// ---- the end ----------------------------------------------------------------------------------

bool gmBase::canEnd()
{
    // The first call only starts the shutdown: scene effects off and the router told. It answers
    // false, and later calls ask whether the work is done.
    if (ending == 0) {
        gameInPlay = 0;
        sceneLayers(0, 0, 0);
        postCode(gmRouter(), 0x2020003, false);
        ending = 1;
        return false;
    }
    gameMsgAnswer done;
    done.code = 0x2020005;
    // Preset to 1, the opposite of the question in state 5: with no router to reply, the end must
    // not be held up for ever.
    done.answer = 1;
    postRouter(&done);
    if (done.answer == 0)
        return false;
    // The resident animation archives have to be finished as well before the host may go.
    if (anmArcWaitResident(true) == 0)
        return false;
    for (int port = 0; port < 4; ++port)
        mnMainSetFlag(port, false);
    // Done only after both waits. It also sets ending back to 0, so a further call would start the
    // shutdown from the beginning.
    resetStateBlock();
    if (mnLoadingController* c = mnSystemPeek()) {
        c->setAllowed(0);
        c->forceShow = 0;
    }
    return true;
}

// ---- creators ---------------------------------------------------------------------------------

game::Manager* gmManagerGet(sysActor* owner)
{
    // An existing manager wins and the owner is then not looked at; the owner matters only when a
    // new one has to be made.
    if (game::Manager* m = game::Manager::current())
        return m;
    if (owner == nullptr)
        return nullptr;
    return demoManager::createMatchObject(owner);
}

gmExhibition* gmExhibitionCreate(sysActor* owner, std::uint8_t skipCeremony)
{
    if (owner == nullptr)
        return nullptr;
    auto* host = new (std::nothrow) gmExhibition(skipCeremony);
    if (host == nullptr)
        return nullptr;
    // From here on the host is part of the owner's tree; the returned pointer is for reference.
    sysActor::attachTo(owner, host);
    return host;
}

// ---- the exhibition host ----------------------------------------------------------------------

void gmExhibition::startMatch()
{
    // Only for a missing loader: step has already given an existing one its two sides before
    // calling this.
    if (mnTeamPlayerLoaderPeek() == nullptr)
        if (mnTeamPlayerLoader* loader = mnTeamPlayerLoaderGet(this)) {
            loader->setSideFromMatchSetup(0);
            loader->setSideFromMatchSetup(1);
        }
    const std::uint8_t* settings = slOptionMatchSettings();
    // The ceremony needs both a zero ceremonyByte and a nonzero byte 242 in the settings; without
    // settings there is none.
    const bool ceremony = ceremonyByte == 0 && settings != nullptr && settings[kEntranceCeremony] != 0;
    // A ceremony that cannot start falls back to the plain start.
    if (!ceremony || !ceremonyStart())
        plainStart();
    // Made once per host, so a repeated start does not add a second timer. A failed allocation
    // just leaves the match without one.
    if (frameRateTimer == nullptr) {
        auto* t = new (std::nothrow) gmFrameRateTimer();
        if (t != nullptr) {
            adopt(t);
            frameRateTimer = t;
        }
    }
}

bool gmExhibition::ceremonyStart()
{
    sysActor* task = demoTaskCreate(this, 0, matchMode);
    if (task == nullptr)
        return false;
    cutScene = task;
    adopt(task);
    // The overlays are made now but the manager is not. plainStart makes it after the ceremony,
    // and by then setUpOverlayDirector finds the director in place.
    setUpOverlayDirector();
    // The enter overlay is made in every match mode except 0.
    if (matchMode != 0 && overlayDirector != nullptr)
        giOverlayDirectorEnter(overlayDirector, 1);
    setState(4);
    return true;
}

void gmExhibition::updateStep()
{
    // Only the ceremony state is handled here; all the others go to the shared state machine.
    if (state != 4) {
        step();
        return;
    }
    if (cutScene != nullptr) {
        // Task state 4 marks the end of the ceremony. The loading transition comes in before the
        // task is finished, and the match starts at a later step, once cutScene has become null.
        if (demoTaskState(cutScene) == 4) {
            mnLoadingTransitionInIfShown();
            demoTaskFinish(cutScene);
        }
    } else {
        gameInPlay = 1;
        // Moves the host to state 5 if it succeeds, so the next call goes through step.
        plainStart();
    }
    tickFade();
}

void gmExhibition::armFrameRateTimer()
{
    // The cast gives null for a missing timer too, so arming before startMatch does nothing.
    if (auto* t = dynamic_cast<gmFrameRateTimer*>(frameRateTimer))
        t->arm();
}

// The offsets above hold only for a record of this size, so a change to the condition block stops
// the build here.
static_assert(kSettingsSize == kDatmanConditionSize, "the match settings record is the condition block");
