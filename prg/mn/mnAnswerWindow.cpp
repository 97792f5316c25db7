/*
 * Runs windows that answer their parent by themselves, through a small state machine in
 * answerState. The first update of a new window moves to the state named by firstAnswer, and the
 * next one sends 7 or 8 and ends the window. A message arriving in between can replace the pending
 * answer. The file also fills the package set for a select flow.
 */
#include "prg/mn/mnAnswerWindow.h"

#include <new>

void mnAnswerWindowBase::update()
{
    switch (answerState) {
    case 0:
        answerState = firstAnswer();
        break;
    case 2:
    case 3:
        // Nothing is sent without a parent; the window still ends.
        sendToParent(answerState == 2 ? 7 : 8);
        kill();
        break;
    default:
        break;
    }
}

bool mnAnswerWindowBase::handleMessage(sysActorMessage* message)
{
    if (message != nullptr) {
        if (message->code == 7)
            answerState = 2;
        else if (message->code == 8)
            answerState = 3;
    }
    return false;
}

mnTeamAnswerNoWindow::mnTeamAnswerNoWindow(const std::uint32_t* teamRecord, std::int32_t s, std::int32_t m)
    : invertedMode(m == 0 ? 1 : 0), side(s != 0 ? 1 : 0), count(teamRecord != nullptr ? teamRecord[0] : 16)
{
}

mnAnswerNoWindow* mnAnswerNoWindowCreate(std::uint32_t mode) { return new (std::nothrow) mnAnswerNoWindow(mode); }

mnTeamAnswerNoWindow* mnTeamAnswerNoWindowCreate(const std::uint32_t* teamRecord, std::int32_t side,
                                                 std::int32_t mode)
{
    return new (std::nothrow) mnTeamAnswerNoWindow(teamRecord, side, mode);
}

mnAnswerYesTask* mnAnswerYesTaskCreate() { return new (std::nothrow) mnAnswerYesTask(); }

namespace {

std::uint32_t gFlowTextures[3];
std::uint32_t gFlowLayouts[3];
std::uint32_t gFlowTexts[1];

}  // namespace

mnPackageSet* mnFileSetBuildFlow(mnPackageSet* out)
{
    mnPackageSet set;
    // The set points to arrays shared by all calls, and the counts double as write positions, so a
    // further id needs a larger array.
    set.textures = gFlowTextures;
    set.layouts = gFlowLayouts;
    set.texts = gFlowTexts;
    set.textureCount = set.layoutCount = set.textCount = 0;
    gFlowTextures[set.textureCount++] = 729;
    gFlowLayouts[set.layoutCount++] = 728;
    gFlowTextures[set.textureCount++] = 1009;
    gFlowTextures[set.textureCount++] = 872;
    gFlowLayouts[set.layoutCount++] = 1008;
    gFlowLayouts[set.layoutCount++] = 871;
    if (out != nullptr)
        *out = set;
    return out;
}
