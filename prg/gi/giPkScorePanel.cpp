// The shoot-out score panel.
//
// Kind 24 as the panel reads it, by offset from the message start: kick
// number (16-bit, +20), side (+22), series flag (+23), scored (+24), the
// taker's squad index (+28; a notification carries no text pointer, so
// the name comes from the side's squad), shirt number (+32), position code
// (+33). Kind 25 carries its show flag at +24, kind 29 a 32-bit value at
// +20.
#include "prg/gi/giPkScorePanel.h"

#include <cstdio>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/game/gameEvent.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnScissor.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/online2D/mnOverlay.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/game/gameManager.h"

namespace {

// Keeps the shoot-out score on screen with two node trees of one layout, the score panel and the
// taker's box. isReadyToOpen builds both once the layout can be found, and from then on
// notifications drive them. handleMessage hands each notification to onEvent, which stores the
// kick's fields, takes the goals from the current match manager and has drawScores turn them into
// digit animations. The trees are freed in canEndStep or, failing that, by the destructor.
mnNode* child(mnNode* n, std::size_t i) { return n != nullptr && i < n->childNodes.size() ? n->childNodes[i] : nullptr; }

}  // namespace

// A digit's animation is 5 plus the digit: 7 gives {12, 255, 255} and 42 gives {255, 9, 7}.
// Negative scores show as 0, and from 100 up both places stay at 14, the animation of 9.
giPkDigits giPkScoreDigits(std::int32_t s)
{
    if (s < 0)
        s = 0;
    if (s < 10)
        return {{std::uint32_t(5 + s), 255, 255}};
    if (s < 100)
        return {{255, std::uint32_t(5 + s / 10), std::uint32_t(5 + s % 10)}};
    return {{255, 14, 14}};
}

pkScorePanel::pkScorePanel() { useLayoutPackage(sysFileIdMenuPkScoreLayouts); }

pkScorePanel::~pkScorePanel()
{
    delete scorePanel;
    delete kickerPanel;
}

pkScorePanel* pkScorePanelCreate() { return new pkScorePanel(); }

void pkScorePanelPose(pkScorePanel* panel, std::uint32_t anim)
{
    if (panel != nullptr && panel->scorePanel != nullptr)
        panel->scorePanel->setAnimeTree(anim, true);
}

bool pkScorePanel::isReadyToOpen()
{
    mnOpd* l = mnDataFind("pk_score");
    if (l == nullptr)
        return false;
    if (l->node(0) == nullptr || l->node(5) == nullptr) {
        std::fprintf(stderr, "overlay: layout \"pk_score\" lacks node %d; the panel stays off\n", l->node(0) == nullptr ? 0 : 5);
        // With a node missing the panel counts as ready while both trees stay null, so the drawing
        // code has to go on accepting null panels.
        ready = 1;
        setTransitions(0, 0, 0, 0, nullptr);
        return true;
    }
    mnTex::resolve(l);
    scorePanel = mnNodeCreate(nullptr, l, 0, 0xFFFF);
    kickerPanel = mnNodeCreate(nullptr, l, 5, 0xFFFF);
    mnOverlaySetEmblems(scorePanel, mnGameTexTeamId(0), mnGameTexTeamId(1));
    if (scorePanel != nullptr)
        scorePanel->setAnimeTree(0, true);
    // A goal notified before the trees existed has already changed the stored score, so the digits
    // are drawn from it now.
    drawScores();
    if (kickerPanel != nullptr)
        kickerPanel->setAnimeTree(19, true);
    setTransitions(0, 0, 0, 0, nullptr);
    ready = 1;
    return true;
}

bool pkScorePanel::canEndStep()
{
    delete scorePanel;
    delete kickerPanel;
    // Cleared so that the destructor does not delete the trees a second time.
    scorePanel = kickerPanel = nullptr;
    return true;
}

bool pkScorePanel::handleMessage(sysActorMessage* message)
{
    if (message != nullptr && message->code == gameMsg::kNotify)
        onEvent(*static_cast<gameEventNotify*>(message));
    return mnWindow::handleMessage(message);
}

void pkScorePanel::drawScores()
{
    mnNode* digitsRoot = child(scorePanel, 0);
    for (int s = 0; s < 2; ++s) {
        digits[s] = giPkScoreDigits(score[s]);
        // Children 0 to 2 are side 0's digits and 3 to 5 are side 1's; the ten kick marks follow
        // from child 6.
        for (std::size_t k = 0; k < 3; ++k)
            if (mnNode* d = child(digitsRoot, std::size_t(s * 3) + k)) {
                d->visible = digits[s].anim[k] != 255 ? 1 : 0;
                if (d->visible)
                    d->setAnimeTree(digits[s].anim[k], true);
            }
    }
}

void pkScorePanel::onEvent(const gameEventNotify& m)
{
    mnNode* marksRoot = child(scorePanel, 0);
    switch (m.kind) {
    case 24: {
        kickNumber = mnNoteU16(m, 20);
        side = mnNoteByte(m, 22) & 1;
        series = mnNoteByte(m, 23);
        scored = mnNoteByte(m, 24);
        // The goals are read from the match's result instead of being counted here, so a repeated
        // notification cannot add a goal twice.
        if (scored) {
            if (const game::Manager* mgr = game::Manager::current())
                score[side] = mgr->state.result.shootOutGoals[side];
        }
        drawScores();
        char buf[96];
        // The squad index is cut to 0..31 before the name lookup, and snprintf shortens a long
        // name to fit the buffer.
        std::snprintf(buf, sizeof buf, "%d %s", int(mnNoteByte(m, 32)),
                      mnGameTexMemberName(side, mnNoteByte(m, 28) & 31).c_str());
        kickerText = buf;
        mnOverlaySetText(kickerPanel, 0, buf);
        kickerRole = std::uint32_t(datmanPositionRole(mnNoteByte(m, 33)));
        if (kickerPanel != nullptr)
            for (mnObject* o : kickerPanel->widgets[std::size_t(mnWidgetArrayOf(9))])
                if (auto* marker = dynamic_cast<mnPosition*>(o))
                    marker->setIconByRole(kickerRole);
        // Kick numbers start at 1 and wrap after five: kick 7 of side 1 gives (7 + 4) % 5 = 1,
        // plus 5 makes mark 6.
        const std::uint32_t mark = (std::uint32_t(kickNumber) + 4) % 5 + (side == 1 ? 5 : 0);
        // Side 0's kicks 1, 6, 11 and so on empty all ten marks while series is 0, which frees the
        // row for the next five.
        if (kickNumber % 5 == 1 && side == 0 && series == 0) {
            for (std::size_t i = 0; i < 10; ++i) {
                marks[i] = 0;
                if (mnNode* n = child(marksRoot, 6 + i))
                    n->visible = 0;
            }
            break;
        }
        if (series == 0)
            break;
        // A mark once set holds until the next clearing, so a second notification for the same
        // kick leaves it as it is.
        if (marks[mark] == 0) {
            marks[mark] = scored ? 15 : 17;
            if (mnNode* n = child(marksRoot, 6 + mark)) {
                n->visible = 1;
                n->setAnimeTree(marks[mark], true);
            }
        }
        break;
    }
    case 25:
        // After kind 29 has brought the value 3, the show flag no longer counts and the panels
        // keep their closing animations.
        if (finished)
            break;
        if (mnNoteByte(m, 24)) {
            if (scorePanel != nullptr)
                scorePanel->setAnimeTree(0, true);
            if (kickerPanel != nullptr)
                kickerPanel->setAnimeTree(19, true);
        } else {
            if (scorePanel != nullptr)
                scorePanel->setAnimeTree(3, true);
            if (kickerPanel != nullptr)
                kickerPanel->setAnimeTree(20, true);
        }
        break;
    case 29:
        if (mnNoteU32(m, 20) == 3) {
            if (scorePanel != nullptr)
                scorePanel->setAnimeTree(3, true);
            if (kickerPanel != nullptr)
                kickerPanel->setAnimeTree(20, true);
            finished = 1;
        }
        break;
    default:
        break;
    }
}
