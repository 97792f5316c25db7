// The played match's host with status lines: the teams, kits and stadium
// it was given once the match runs, its states as they change,
// every 30 frames where the match stands (run state, top state, phase, the
// ball and the player controller port 0 holds), side 0's planned
// substitutions on its team sheet, the texts of the HUD's two name
// panels whenever they change, and where the substitution scene's people
// are drawn while it plays; a goal scene's and a replay's places ride on
// the 30-frame line.
#include "prg/gi/gmMatchHostStatus.h"

#include <cstdio>
#include <new>
#include <string>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoExtras.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoRefereeIncident.h"
#include "prg/demo/mem_change/demoMemChange.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/pm/plWork.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/gi/giOverlayDirectorImpl.h"
#include "prg/gi/giReplayPanel.h"
#include "prg/gi/gmBase.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/slSysOption.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/online2D/mnHudWindow.h"

namespace {

class gmExhibitionWithStatus : public gmExhibition {
public:
    explicit gmExhibitionWithStatus(std::uint8_t skipCeremony) : gmExhibition(skipCeremony) {}

    void postUpdate() override
    {
        gmExhibition::postUpdate();
        logState();
        if (!setUpLogged_ && state == 6)
            logSetUp();
        if (++frames_ % 30 == 0) {
            logMatch();
            logFormations();
        }
        logNames();
        logSubstitutions();
        logSubstitutionScene();
    }

    // Pause, its end and the breaks change the state inside a message.
    bool filterMessage(sysActorMessage* message) override
    {
        const bool passOn = gmExhibition::filterMessage(message);
        logState();
        return passOn;
    }

private:
    // Each side's team (the database team it holds) and kit, and the
    // stadium of the match settings.
    void logSetUp()
    {
        setUpLogged_ = true;
        const datmanSideRecord* side[2] = {datmanSideRecordOf(0), datmanSideRecordOf(1)};
        const std::uint8_t* settings = slOptionMatchSettings();
        std::fprintf(stderr, "match: teams %d %d kits %d %d stadium %d\n", side[0] ? side[0]->sourceTeamId : -1,
                     side[1] ? side[1]->sourceTeamId : -1, side[0] ? side[0]->kitChoice : -1,
                     side[1] ? side[1]->kitChoice : -1, settings ? settings[kDatmanCondStadium] : -1);
        // Each side's eleven as the match fields them: the squad index at
        // each of the eleven formation slots.
        if (game::Manager* m = game::Manager::current())
            for (int s = 0; s < 2; ++s)
                if (const game::TeamManager* t = m->teams[s]) {
                    std::string line = "match: side " + std::to_string(s) + " eleven";
                    for (int p = 0; p < 11; ++p)
                        line += " " + std::to_string(unsigned(t->order[p]));
                    std::fprintf(stderr, "%s\n", line.c_str());
                }
    }

    // Each side's formation as the match holds it, whenever it changes:
    // the block in use (its codes, the points of slots 1..10, its direction
    // bytes and option bytes 77 to 80), the option bytes the team took, the
    // working positions and roles of the team settings, the team AI's
    // formation targets and the direction bytes each of the eleven took.
    void logFormations()
    {
        game::Manager* m = game::Manager::current();
        if (m == nullptr)
            return;
        for (int s = 0; s < 2; ++s) {
            const game::TeamManager* t = m->teams[s];
            if (t == nullptr)
                continue;
            const std::uint8_t* b = game::gameTeamFormationBlock(t);
            std::string line = "match: side " + std::to_string(s) + " formation " +
                               std::to_string(unsigned(game::gameTeamFormationIndex(t))) + " codes";
            const auto add = [&line](unsigned v) { line += " " + std::to_string(v); };
            for (int p = 0; p < 11; ++p)
                add(b[21 + p]);
            line += " points";
            for (int i = 1; i <= 20; ++i)
                add(b[i]);
            line += " directions";
            for (int p = 0; p < 11; ++p)
                add(b[32 + p]);
            line += " options";
            for (int i = 77; i <= 80; ++i)
                add(b[i]);
            line += " team";
            for (std::uint8_t v : t->formationTeamBytes)
                add(v);
            line += " working";
            for (std::uint32_t i = 0; i < 30; ++i)
                add(t->teamSettings[kGameTeamWorkingPositionsAt + i]);
            line += " targets";
            const gameAiTeam* work = m->teamWork[s];
            for (int p = 0; p < 10; ++p) {
                add(work != nullptr ? work->formationGrid[0][p] : 0);
                add(work != nullptr ? work->formationGrid[1][p] : 0);
            }
            line += " players";
            for (std::uint32_t p = 0; p < 11; ++p) {
                const game::TeamPlayer* pl = game::gameTeamLineupTeamPlayerAt(t, p);
                add(pl != nullptr ? pl->positionBytes[0] : 0);
            }
            if (line == formations_[s])
                continue;
            formations_[s] = line;
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }

    void logState()
    {
        if (state == lastState_)
            return;
        lastState_ = state;
        std::fprintf(stderr, "match host: state %d\n", int(lastState_));
    }

    // Count, then each entry's incoming and outgoing squad index.
    void logSubstitutions()
    {
        game::Manager* m = game::Manager::current();
        const game::TeamManager* t = m != nullptr ? m->teams[0] : nullptr;
        if (t == nullptr)
            return;
        std::string line = "match: side 0 substitutions pending " + std::to_string(t->subsPending);
        for (std::uint32_t i = 0; i < t->subsPending && t->subsDone + i < 7; ++i) {
            const auto& e = t->subsList[t->subsDone + i];
            line += " in " + std::to_string(e.in) + " out " + std::to_string(e.out);
        }
        if (line == subsLine_)
            return;
        subsLine_ = line;
        std::fprintf(stderr, "%s\n", line.c_str());
    }

    // The two name panels (left, right) and the side shown on the left.
    void logNames()
    {
        auto* director = dynamic_cast<giOverlayDirector*>(overlayDirector);
        auto* hud = director != nullptr ? dynamic_cast<mnHudWindow*>(director->overlays[giOverlayDirector::kMain])
                                        : nullptr;
        if (hud == nullptr ||
            (hud->nameTexts[0] == names_[0] && hud->nameTexts[1] == names_[1] && hud->leftSide() == leftSide_))
            return;
        names_[0] = hud->nameTexts[0];
        names_[1] = hud->nameTexts[1];
        leftSide_ = hud->leftSide();
        std::fprintf(stderr, "match: name panels \"%s\" \"%s\" left side %u\n", names_[0].c_str(), names_[1].c_str(),
                     unsigned(leftSide_));
    }

    // While a goal scene plays: its state and frame, the scorer, where he
    // is drawn (fractions of the picture), the camera's mode and how many
    // players celebrate (scene action 51).
    // The players a goal scene has not taken into its action 51 yet, with
    // the action and sub-state they are in.
    static void logOutsideTheScene(game::Manager* m)
    {
        auto* d = dynamic_cast<demoManager*>(m);
        if (d == nullptr || d->currentKind != 0)
            return;
        bool first = true;
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (const game::Player* p = m->getPlayerRef(slot); p != nullptr && p->st.action != 51) {
                std::fprintf(stderr, "%s %u:%u/%u", first ? " outside" : "", unsigned(slot), unsigned(p->st.action),
                             unsigned(p->st.subState));
                first = false;
            }
    }

    // A point of the pitch (1/256 m, the height above the ground in
    // metres) as fractions of the picture, as `project` gives them.
    static bool projectPitch(float x, float height, float z, float* fx, float* fy)
    {
        return project(x / 256.0f, height, z / 256.0f, fx, fy);
    }

    // While a replay plays its recording: for the ball (entry 0) and each
    // of the 22 players (their slots), the recorded place the replay shows
    // and the live place the match keeps, each with where it falls on the
    // picture (-9 off the view): "e rx rz rfx rfy lx lz lfx lfy". The ball
    // is projected at its height, a player a metre above the ground.
    static void logReplayPlaces(game::Manager* m)
    {
        const game::ReplayManager* r = m->recordStore;
        if (r == nullptr || r->state != game::ReplayManager::kPlay || m->state.gameReplayPlayerFlag == 0)
            return;
        std::fprintf(stderr, " replayed");
        const auto place = [](unsigned e, const float* rec, float recHeight, const float* live, float liveHeight) {
            float a = -9.0f, b = -9.0f, c = -9.0f, d = -9.0f;
            if (!projectPitch(rec[0], recHeight, rec[2], &a, &b))
                a = b = -9.0f;
            if (!projectPitch(live[0], liveHeight, live[2], &c, &d))
                c = d = -9.0f;
            std::fprintf(stderr, " %u %.0f %.0f %.3f %.3f %.0f %.0f %.3f %.3f", e, double(rec[0]), double(rec[2]),
                         double(a), double(b), double(live[0]), double(live[2]), double(c), double(d));
        };
        if (m->ball != nullptr && m->state.gameReplayBallFlag != 0)
            place(0, m->ball->replayPosition, -m->ball->replayPosition[1] / 256.0f, m->ball->pos,
                  -m->ball->pos[1] / 256.0f);
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            const game::Player* p = m->getPlayerRef(slot);
            if (p == nullptr)
                continue;
            const gamePlayerRecordedEntry* e = gamePlayerRecorded(p->recordSlot());
            if (e != nullptr)
                place(slot, e->pos, 1.0f, p->st.pos, 1.0f);
        }
    }

    static void logGoalScene(game::Manager* m)
    {
        auto* d = dynamic_cast<demoManager*>(m);
        if (d == nullptr || d->currentKind != 0)
            return;
        const std::uint8_t focus = d->focusSlot >= 1 && d->focusSlot <= 22 ? d->focusSlot : 1;
        const game::Player* scorer = m->getPlayerRef(focus);
        int celebrating = 0;
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (const game::Player* p = m->getPlayerRef(slot))
                celebrating += p->st.action == 51 ? 1 : 0;
        std::fprintf(stderr, " goal scene %u/%u pattern %u celebrating %d camera %d", unsigned(d->phaseWork[0]),
                     unsigned(d->goalScene.frameCount), unsigned(d->goalScene.pattern), celebrating,
                     m->camera != nullptr ? int(m->camera->getMode()) : -1);
        if (scorer == nullptr)
            return;
        std::fprintf(stderr, " scorer %u side %u at %.0f %.0f", unsigned(focus), unsigned(scorer->st.side),
                     double(scorer->st.pos[0]), double(scorer->st.pos[2]));
        // Where he is drawn, a metre above the ground where he stands.
        float fx = 0.0f, fy = 0.0f;
        if (projectPitch(scorer->st.pos[0], 1.0f, scorer->st.pos[2], &fx, &fy))
            std::fprintf(stderr, " drawn %.3f %.3f", double(fx), double(fy));
        // The colours of the kit he wears (its 15 parts, as 8-bit RGB).
        if (const auto* work = scorer->anime != nullptr ? dynamic_cast<const plWork*>(scorer->anime->model) : nullptr) {
            std::fprintf(stderr, " kit");
            for (std::uint32_t c : work->uniform.partColour) {
                const unsigned r = (c & 31u) * 255u / 31u, g = ((c >> 5) & 31u) * 255u / 31u,
                               b = ((c >> 10) & 31u) * 255u / 31u;
                std::fprintf(stderr, " %06x", (r << 16) | (g << 8) | b);
            }
        }
        // The drawn view's eye and the point it looks at, in metres.
        if (dsScene* scene = dsSceneFind(1))
            std::fprintf(stderr, " view %.1f %.1f %.1f to %.1f %.1f %.1f", double(scene->drawView.eye.x),
                         double(scene->drawView.eye.y), double(scene->drawView.eye.z), double(scene->drawView.target.x),
                         double(scene->drawView.target.y), double(scene->drawView.target.z));
    }

    // A point (metres) projected through the match scene's last drawn
    // view, as fractions of the picture; false behind the camera or
    // before the scene has drawn.
    static bool project(float x, float y, float z, float* fx, float* fy)
    {
        dsScene* scene = dsSceneFind(1);
        if (scene == nullptr)
            return false;
        const float p[4] = {x, y, z, 1.0f};
        const zqMatrix& vp = scene->drawView.getViewProjection();
        float c[4];
        for (int j = 0; j < 4; ++j)
            c[j] = p[0] * vp.m[0][j] + p[1] * vp.m[1][j] + p[2] * vp.m[2][j] + p[3] * vp.m[3][j];
        if (c[3] <= 0.0f)
            return false;
        *fx = c[0] / c[3] * 0.5f + 0.5f;
        *fy = 0.5f - c[1] / c[3] * 0.5f;
        return true;
    }

    // Where the chest of a person standing at (x, z) (match units), 1.4 m
    // above the ground, is drawn: the scene's close shots leave his waist
    // below the picture. False when it lies behind the camera or nothing
    // was drawn.
    static bool drawnAt(float x, float z, float* fx, float* fy)
    {
        return projectPitch(x, 1.4f, z, fx, fy);
    }

    // The distance in front of the match scene's last drawn eye, along its
    // view, of the chest of a person standing at (x, z) (match units).
    static bool chestDepth(float x, float z, float* depth)
    {
        dsScene* scene = dsSceneFind(1);
        if (scene == nullptr)
            return false;
        const zqMatrix& v = scene->drawView.getView();
        const float p[3] = {x / 256.0f, 1.4f, z / 256.0f};
        // Our views look down -z.
        *depth = -(p[0] * v.m[0][2] + p[1] * v.m[1][2] + p[2] * v.m[2][2] + v.m[3][2]);
        return true;
    }

    // While a referee's incident scene plays (kind 1): its sub-step, the
    // incident type, the camera's type, then the referee and the player
    // the scene is about, each where he stands and where he is drawn.
    static void logRefereeScene(game::Manager* m)
    {
        auto* d = dynamic_cast<demoManager*>(m);
        if (d == nullptr || d->currentKind != 1)
            return;
        const demoRefereeIncident* c = demoRefereeIncidentOf(d);
        std::fprintf(stderr, " referee scene %u type %u showing %u camera %d", unsigned(d->phaseWork[0]),
                     c != nullptr ? unsigned(c->incidentType) : 0u, c != nullptr ? unsigned(c->showing) : 0u,
                     m->camera != nullptr ? int(m->camera->getMode()) : -1);
        // Whom the shot frames (its main subject: 0 the referee, 1-22 the
        // players by slot) and from which fixed camera position (43 none).
        if (const gameCameraView* v = gameCameraView::current)
            std::fprintf(stderr, " shot %u position %u", unsigned(v->getMainSubject()),
                         v->getMoveKind() == 5 ? unsigned(v->getMovePosition()) : 43u);
        // The drawn view's eye, the point it looks at and its near plane,
        // in metres: a man nearer than the near plane is cut away.
        if (dsScene* scene = dsSceneFind(1))
            std::fprintf(stderr, " view %.1f %.1f %.1f to %.1f %.1f %.1f near %.2f", double(scene->drawView.eye.x),
                         double(scene->drawView.eye.y), double(scene->drawView.eye.z), double(scene->drawView.target.x),
                         double(scene->drawView.target.y), double(scene->drawView.target.z),
                         double(scene->drawView.nearDistance));
        const auto who = [](const char* name, const game::Player* p) {
            if (p == nullptr)
                return;
            std::fprintf(stderr, " %s %u side %u at %.0f %.0f", name, unsigned(p->st.slot), unsigned(p->st.side),
                         double(p->st.pos[0]), double(p->st.pos[2]));
            float fx = 0.0f, fy = 0.0f;
            if (drawnAt(p->st.pos[0], p->st.pos[2], &fx, &fy))
                std::fprintf(stderr, " drawn %.3f %.3f", double(fx), double(fy));
            else
                std::fprintf(stderr, " behind");
            // How far in front of the eye his chest lies (metres along the
            // view), to hold against the near plane.
            float depth = 0.0f;
            if (chestDepth(p->st.pos[0], p->st.pos[2], &depth))
                std::fprintf(stderr, " depth %.2f", double(depth));
            // The colours of what he wears (its 15 parts, as 8-bit RGB).
            if (const auto* work = p->anime != nullptr ? dynamic_cast<const plWork*>(p->anime->model) : nullptr) {
                std::fprintf(stderr, " kit");
                for (std::uint32_t c : work->uniform.partColour) {
                    const unsigned r = (c & 31u) * 255u / 31u, g = ((c >> 5) & 31u) * 255u / 31u,
                                   b = ((c >> 10) & 31u) * 255u / 31u;
                    std::fprintf(stderr, " %06x", (r << 16) | (g << 8) | b);
                }
            }
        };
        who("referee", game::demoCastActor(0));
        who("focus", game::demoFocusPlayer());
    }

    // A person of the scene: his actor's kind, where he stands (match
    // units), and where his chest (a metre up) and his head (1.8 m up) are
    // drawn.
    static std::string drawnPerson(const char* name, const demoMemChangeActor* a)
    {
        std::string line = std::string(" ") + name;
        const game::Player* p = a != nullptr ? a->character : nullptr;
        if (p == nullptr)
            return line + " none";
        char buf[160];
        std::snprintf(buf, sizeof buf, " kind %d at %.0f %.0f", int(a->kind), double(p->st.pos[0]),
                      double(p->st.pos[2]));
        line += buf;
        float cx = 0, cy = 0, hx = 0, hy = 0;
        if (project(p->st.pos[0] / 256.0f, 1.0f, p->st.pos[2] / 256.0f, &cx, &cy) &&
            project(p->st.pos[0] / 256.0f, 1.8f, p->st.pos[2] / 256.0f, &hx, &hy)) {
            std::snprintf(buf, sizeof buf, " drawn %.4f %.4f head %.4f %.4f", double(cx), double(cy), double(hx),
                          double(hy));
            line += buf;
        }
        return line;
    }

    // While the substitution scene plays (kind 14): the task's state and
    // frame, the fourth official, the player coming on and the player going
    // off of the first shown substitution, and the board the official
    // holds, each where it is drawn. Every tenth frame of the scene and at
    // each change of its state.
    void logSubstitutionScene()
    {
        auto* d = dynamic_cast<demoManager*>(game::Manager::current());
        auto* task = d != nullptr && d->currentKind == 14 ? dynamic_cast<demoMemChange*>(d->substitutionTask) : nullptr;
        if (task == nullptr) {
            substitutionState_ = -1;
            return;
        }
        if (task->state == substitutionState_ && (task->state != 3 || task->frameCounter % 10 != 0))
            return;
        substitutionState_ = task->state;
        const demoMemChangeActor* official = nullptr;
        const demoMemChangeActor* on = nullptr;
        const demoMemChangeActor* off = nullptr;
        for (const demoMemChangeActor* a : task->placed) {
            if (a == nullptr)
                continue;
            if (a->role == 1 && official == nullptr)
                official = a;
            else if (a->lead == 0 && a->role == 3 && on == nullptr)
                on = a;
            else if (a->lead == 0 && a->role == 2 && off == nullptr)
                off = a;
        }
        std::string line = "match: substitution scene " + std::to_string(task->state) + "/" +
                           std::to_string(task->frameCounter) + " length " + std::to_string(task->length) +
                           " type " + std::to_string(task->choice[0].type);
        line += drawnPerson("official", official);
        line += drawnPerson("on", on);
        line += drawnPerson("off", off);
        // The board: the prop in the extras' first slot, placed by the
        // official it is attached to (its model's own offset from him is
        // the model's).
        demoExtras* x = demoExtras::instance();
        const auto* board = x != nullptr ? dynamic_cast<const demoCompanion*>(x->props[0]) : nullptr;
        if (board == nullptr) {
            line += " board none";
        } else {
            char buf[160];
            std::snprintf(buf, sizeof buf, " board %s%s at %.3f %.3f %.3f", board->model.built ? "built" : "loading",
                          board->visible != 0 ? " shown" : " hidden", double(board->position[0]),
                          double(board->position[1]), double(board->position[2]));
            line += buf;
            // Where its plate is drawn: held up above the official.
            float bx = 0, by = 0;
            if (project(board->position[0], board->position[1] + kDemoMemChangeBoardHeight, board->position[2], &bx,
                        &by)) {
                std::snprintf(buf, sizeof buf, " drawn %.4f %.4f", double(bx), double(by));
                line += buf;
            }
        }
        std::fprintf(stderr, "%s\n", line.c_str());
    }

    // The replay's banner on the caption board and its control panel: shown
    // or hidden, so that a reader of the picture knows what should be on it.
    void logReplayOverlays()
    {
        const auto* d = dynamic_cast<const giOverlayDirector*>(overlayDirector);
        if (d == nullptr)
            return;
        const auto* panel = dynamic_cast<const giReplayPanel*>(d->overlays[giOverlayDirector::kReplay]);
        const auto* captions = dynamic_cast<const mnCaptionWindow*>(d->overlays[giOverlayDirector::kCaption]);
        const mnNode* banner = captions != nullptr ? captions->node(29) : nullptr;
        std::fprintf(stderr, " banner %u panel %u", banner != nullptr && banner->visible != 0 ? 1u : 0u,
                     panel != nullptr && panel->panelNode != nullptr && panel->panelNode->visible != 0 && panel->shown != 0
                         ? 1u
                         : 0u);
    }

    void logMatch()
    {
        game::Manager* m = game::Manager::current();
        if (m == nullptr || m->ball == nullptr)
            return;
        std::fprintf(stderr, "match: run %u top %d phase %d/%d ball %.0f %.0f", unsigned(m->runState),
                     int(m->topState), int(m->phase), int(m->subPhase) * 100 + int(m->phaseWork[0]),
                     double(m->ball->pos[0]), double(m->ball->pos[2]));
        if (m->cursors != nullptr)
            for (const gameCursor& c : m->cursors->cursor)
                if (c.controller == 0)
                    if (const game::Player* p = m->getPlayerRef(c.held)) {
                        std::fprintf(stderr, " port 0 player %.0f %.0f slot %u", double(p->st.pos[0]),
                                     double(p->st.pos[2]), unsigned(c.held));
                        break;
                    }
        // Who has the ball and which restart waits: a restart that is never
        // taken shows here.
        std::fprintf(stderr, " holder %u controller %u restart %u taker %u", unsigned(m->state.ballHolderId),
                     unsigned(m->state.ballControllerId), unsigned(m->state.restartType), unsigned(gameRestartTaker(0)));
        // A restart left waiting: what its taker is doing, and what holds a
        // computer taker back.
        if (m->phase == 7)
            if (const game::Player* t = m->getPlayerRef(gameRestartSlotOfId(gameRestartTaker(0))))
                std::fprintf(stderr, " taking %u/%u control %u wait %u hold %u %u kick %u/%u", unsigned(t->st.action),
                             unsigned(t->st.subState), unsigned(t->st.controlKind),
                             unsigned(m->state.restart.waitFrames), unsigned(m->state.clock.inputHoldA),
                             unsigned(m->state.clock.inputHoldB), unsigned(m->state.restart.state.kickAllowed),
                             unsigned(m->state.restart.state.kickTaken));
        if (gameFadeTransitions* t = gameFadeTransitionsGet())
            std::fprintf(stderr, " fade %u/%d", unsigned(t->currentId()),
                         t->currentId() < t->count() ? int(t->state(t->currentId())) : -1);
        // A replay on screen holds the match: its state shows where it waits.
        if (m->recordStore != nullptr && m->recordStore->state != game::ReplayManager::kIdle)
        {
            std::fprintf(stderr, " replay %u kind %u pad %u", unsigned(m->recordStore->state),
                         unsigned(m->recordStore->kind), unsigned(m->recordStore->pad));
            logReplayOverlays();
        }
        logReplayPlaces(m);
        logGoalScene(m);
        logOutsideTheScene(m);
        logRefereeScene(m);
        logStillBall(m);
        if (m->cursors != nullptr && frames_ == 60)
            for (const gameCursor& c : m->cursors->cursor)
                std::fprintf(stderr, " [%u %u %u]", unsigned(c.controller), unsigned(c.side), unsigned(c.held));
        std::fprintf(stderr, "\n");
    }

    // A loose ball lying still in open play for five lines (two and a half
    // seconds) and every three seconds after: where each man stands and
    // what he does (slot:action/sub-state/control kind@x,z), so that a
    // stall read from the log names who should have gone to it.
    void logStillBall(game::Manager* m)
    {
        const float x = m->ball->pos[0], z = m->ball->pos[2];
        if (m->phase != 0 || m->state.ballHolderId != 255 || x != stillX_ || z != stillZ_) {
            stillX_ = x;
            stillZ_ = z;
            stillLines_ = 0;
            return;
        }
        if (++stillLines_ % 6 != 5)
            return;
        std::fprintf(stderr, " still");
        for (std::uint32_t slot = 0; slot <= 22; ++slot)
            if (const game::Player* p = m->getPlayerRef(slot))
                std::fprintf(stderr, " %u:%u/%u/%u@%.0f,%.0f", unsigned(slot), unsigned(p->st.action),
                             unsigned(p->st.subState), unsigned(p->st.controlKind), double(p->st.pos[0]),
                             double(p->st.pos[2]));
    }
    float stillX_ = 0.0f, stillZ_ = 0.0f;
    int stillLines_ = 0;

    bool setUpLogged_ = false;
    std::string subsLine_;
    std::string names_[2];
    std::string formations_[2];
    std::uint32_t leftSide_ = 0;
    std::int32_t lastState_ = -1;
    std::int32_t substitutionState_ = -1;
    int frames_ = 0;
};

}  // namespace

sysActorGroup* gmMatchHostWithStatusCreate(std::uint8_t skipCeremony)
{
    return new (std::nothrow) gmExhibitionWithStatus(skipCeremony);
}
