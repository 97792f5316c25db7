// A test-only switch of the title state (KLV_TEST_MATCH=<minutes>): until
// the menus lead to a match, the title opens one as the exhibition flow's
// match step does, with the keyboard on controller port 0 playing side 0
// against the computer in stadium 1, for the given match length (1 to 10
// minutes). After the final whistle it opens the result statistics screen
// in place of the flow's step after the match, and is back at the title
// once that screen is left. With KLV_LOG_STATUS the host's states, side
// 0's planned substitutions on the match's team sheet and the match's end
// are logged.
#include "prg/main/mainTestMatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <new>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gi/giOverlayDirectorImpl.h"
#include "prg/gi/gmBase.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnWindow.h"
#include "prg/mn/slSysOption.h"
#include "prg/online2D/mnHudWindow.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

bool logging() { return std::getenv("KLV_LOG_STATUS") != nullptr; }

class mainTestMatch : public sysActorGroup {
public:
    explicit mainTestMatch(std::uint8_t minutes) : minutes_(minutes) {}

    void mainUpdate() override
    {
        if (step_ == 0) {
            open();
            return;
        }
        if (step_ == 1 && host_ != nullptr && host_->state != lastState_) {
            lastState_ = host_->state;
            if (logging())
                std::fprintf(stderr, "match host: state %d\n", int(lastState_));
        }
        if (step_ == 1 && logging() && ++frames_ % 30 == 0)
            logMatch();
        if (step_ == 1 && logging()) {
            logNames();
            logSubstitutions();
        }
        if (step_ == 2 && result_ == nullptr && gmBase::s_createCount == 0) {
            step_ = 3;
            if (logging())
                std::fprintf(stderr, "match: back at the title\n");
        }
    }

    // The host's 7: the match is over and the owner ends the host.
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == 7 && host_ != nullptr && step_ == 1) {
            if (logging())
                std::fprintf(stderr, "match: full time\n");
            // As the flow does after the match, the host stays while the
            // result screen shows; without the screen it ends at once.
            step_ = 2;
            if (!openResult())
                endHost();
            return false;
        }
        // The result screen's 0x4000022: it is left for the top menu.
        if (m != nullptr && m->code == 0x4000022 && result_ != nullptr &&
            m->param == reinterpret_cast<std::uintptr_t>(result_)) {
            if (logging())
                std::fprintf(stderr, "match: result screen left\n");
            sysActorGroupRemove(this, result_);
            result_->kill();
            result_ = nullptr;
            endHost();
            return false;
        }
        return true;
    }

private:
    bool openResult()
    {
        const mnSceneScreens& s = mnSceneScreensGet();
        mnWindow* page = s.resultScreen != nullptr ? s.resultScreen() : nullptr;
        if (page == nullptr || !sysActorGroupAdd(this, page)) {
            delete page;
            return false;
        }
        result_ = page;
        if (logging())
            std::fprintf(stderr, "match: result screen opened\n");
        return true;
    }

    void endHost()
    {
        if (host_ == nullptr)
            return;
        sysActorGroupRemove(this, host_);
        host_->kill();
        host_ = nullptr;
    }

    // Side 0's pending substitutions on the match's team sheet (count,
    // then each entry's incoming and outgoing squad index), whenever they
    // change.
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

    // The texts of the HUD's two name panels (left, right) and the side
    // shown on the left, whenever they change.
    void logNames()
    {
        auto* director = host_ != nullptr ? dynamic_cast<giOverlayDirector*>(host_->overlayDirector) : nullptr;
        auto* hud = director != nullptr ? dynamic_cast<mnHudWindow*>(director->overlays[giOverlayDirector::kMain]) : nullptr;
        if (hud == nullptr ||
            (hud->nameTexts[0] == names_[0] && hud->nameTexts[1] == names_[1] && hud->leftSide() == leftSide_))
            return;
        names_[0] = hud->nameTexts[0];
        names_[1] = hud->nameTexts[1];
        leftSide_ = hud->leftSide();
        std::fprintf(stderr, "match: name panels \"%s\" \"%s\" left side %u\n", names_[0].c_str(), names_[1].c_str(),
                     unsigned(leftSide_));
    }

    // Where the match stands: its run state, top state and phase, the ball,
    // and the player controller port 0 holds.
    void logMatch()
    {
        game::Manager* m = game::Manager::current();
        if (m == nullptr || m->ball == nullptr)
            return;
        std::fprintf(stderr, "match: run %u top %d phase %d/%d ball %.0f %.0f", unsigned(m->runState),
                     int(m->topState), int(m->phase), int(m->subPhase) * 100 + int(m->phaseWork[0]), double(m->ball->pos[0]),
                     double(m->ball->pos[2]));
        if (m->cursors != nullptr)
            for (const gameCursor& c : m->cursors->cursor)
                if (c.controller == 0)
                    if (const game::Player* p = m->getPlayerRef(c.held)) {
                        std::fprintf(stderr, " port 0 player %.0f %.0f", double(p->st.pos[0]), double(p->st.pos[2]));
                        break;
                    }
        if (gameFadeTransitions* t = gameFadeTransitionsGet())
            std::fprintf(stderr, " fade %u/%d", unsigned(t->currentId()),
                         t->currentId() < t->count() ? int(t->state(t->currentId())) : -1);
        if (m->cursors != nullptr && frames_ == 60)
            for (const gameCursor& c : m->cursors->cursor)
                std::fprintf(stderr, " [%u %u %u]", unsigned(c.controller), unsigned(c.side), unsigned(c.held));
        std::fprintf(stderr, "\n");
    }

    void open()
    {
        std::uint8_t* settings = slOptionMatchSettings();
        if (settings == nullptr)
            return;
        const mnSceneScreens& s = mnSceneScreensGet();
        s.matchSettingsDefaults(settings);
        // Guide option 3: the loading screen shows both sides' members.
        settings[0] = 3, settings[1] = settings[2] = settings[3] = 0;
        settings[4] = minutes_;
        settings[kDatmanCondStadium] = 1;
        // Port 0 plays side 0 and no other port plays; neither side has a
        // key pad; side 0 is a person's, side 1 the computer's.
        const std::uint8_t sides[8] = {0, 2, 2, 2, 255, 255, 0, 255};
        std::memcpy(settings + kDatmanCondPadSide, sides, sizeof sides);
        for (int side = 0; side < 2; ++side)
            if (datmanSideRecord* r = datmanSideRecordOf(side)) {
                datmanMatchTeamSet(side, r);
                r->kitChoice = std::uint8_t(side);
            }
        // Pad 0 is also the menus' controller, as the title's start press
        // makes it: the pages that listen to the current device (port 16),
        // such as the break statistics, hear the keyboard through it.
        for (std::int32_t p = 0; p < 4; ++p)
            if (sysPadController* pad = sysPadManagerGetPad(p))
                pad->padId &= ~std::int32_t(0xF0);
        if (sysPadController* pad = sysPadManagerGetPad(0)) {
            pad->padId |= std::int32_t(kSysPadClassMain);
            pad->attachKeyboard(sysPadManagerKeyboard());
        }
        std::uint8_t skipCeremony = 1;
        sysActorGroup* host = s.matchHostCreate(&skipCeremony);
        if (host == nullptr)
            return;
        host_ = dynamic_cast<gmBase*>(host);
        sysActorGroupAdd(this, host);
        std::uint8_t copy[kDatmanConditionSize];
        std::memcpy(copy, settings, sizeof copy);
        s.matchSettingsStep(copy);
        std::memcpy(settings, copy, sizeof copy);
        s.matchHostBegin(host);
        step_ = 1;
        if (logging())
            std::fprintf(stderr, "match: host opened\n");
    }

    std::uint8_t minutes_;
    int step_ = 0;
    gmBase* host_ = nullptr;
    mnWindow* result_ = nullptr;
    std::string subsLine_;
    std::string names_[2];
    std::uint32_t leftSide_ = 0;
    std::int32_t lastState_ = -1;
    int frames_ = 0;
};

}  // namespace

void mainTestMatchAttach(sysActorGroup* title)
{
    const char* v = std::getenv("KLV_TEST_MATCH");
    if (title == nullptr || v == nullptr)
        return;
    const long minutes = std::strtol(v, nullptr, 10);
    if (minutes < 1 || minutes > 10)
        return;
    if (auto* opener = new (std::nothrow) mainTestMatch(std::uint8_t(minutes)))
        sysActorGroupAdd(title, opener);
}
