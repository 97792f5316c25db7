// The played match's host with status lines: the teams, kits and stadium
// it was given once the match runs, its states as they change,
// every 30 frames where the match stands (run state, top state, phase, the
// ball and the player controller port 0 holds), side 0's planned
// substitutions on its team sheet and the texts of the HUD's two name
// panels whenever they change.
#include "prg/gi/gmMatchHostStatus.h"

#include <cstdio>
#include <new>
#include <string>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/gi/giOverlayDirectorImpl.h"
#include "prg/gi/gmBase.h"
#include "prg/mn/slSysOption.h"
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
        // Projected through the match scene's last drawn view, a metre above
        // the ground where he stands.
        dsScene* scene = dsSceneFind(1);
        if (scene == nullptr)
            return;
        const float p[4] = {scorer->st.pos[0] / 256.0f, 1.0f, scorer->st.pos[2] / 256.0f, 1.0f};
        const zqMatrix& vp = scene->drawView.getViewProjection();
        float c[4];
        for (int j = 0; j < 4; ++j)
            c[j] = p[0] * vp.m[0][j] + p[1] * vp.m[1][j] + p[2] * vp.m[2][j] + p[3] * vp.m[3][j];
        if (c[3] <= 0.0f)
            return;
        std::fprintf(stderr, " drawn %.3f %.3f", double(c[0] / c[3] * 0.5f + 0.5f), double(0.5f - c[1] / c[3] * 0.5f));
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
                        std::fprintf(stderr, " port 0 player %.0f %.0f", double(p->st.pos[0]), double(p->st.pos[2]));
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
            std::fprintf(stderr, " replay %u kind %u pad %u", unsigned(m->recordStore->state),
                         unsigned(m->recordStore->kind), unsigned(m->recordStore->pad));
        logGoalScene(m);
        logOutsideTheScene(m);
        if (m->cursors != nullptr && frames_ == 60)
            for (const gameCursor& c : m->cursors->cursor)
                std::fprintf(stderr, " [%u %u %u]", unsigned(c.controller), unsigned(c.side), unsigned(c.held));
        std::fprintf(stderr, "\n");
    }

    bool setUpLogged_ = false;
    std::string subsLine_;
    std::string names_[2];
    std::string formations_[2];
    std::uint32_t leftSide_ = 0;
    std::int32_t lastState_ = -1;
    int frames_ = 0;
};

}  // namespace

sysActorGroup* gmMatchHostWithStatusCreate(std::uint8_t skipCeremony)
{
    return new (std::nothrow) gmExhibitionWithStatus(skipCeremony);
}
