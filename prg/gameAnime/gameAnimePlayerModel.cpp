// The match players' channels and the player models they animate: created
// with the channel, dressed by appearance requests and made anew when a
// player changes between outfield and goal.
#include <cstdint>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plWork.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

bool gUndrawnAsDrawn = false;

// Without the shared appearance loads (a match run without graphics) a
// player model would wait for them for ever: the channel animates a model
// of skeletons only, which nothing draws.
anmModel* newPlayerModel()
{
    if (plManager::peek() == nullptr) {
        auto* m = new anmSkeletonModel(true);
        m->drawn = gameAnimeSkeletonModelDrawn();
        return m;
    }
    return new plWork();
}

}  // namespace

void gameAnimeSetUndrawnAsDrawn(bool on) { gUndrawnAsDrawn = on; }

std::uint8_t gameAnimeSkeletonModelDrawn() { return gUndrawnAsDrawn ? 1 : 0; }

gameAnime* gameAnimeChannelNew(const void*)
{
    gameAnime* a = new gameAnime();
    a->attachModel(newPlayerModel());
    return a;
}

void gameAnimeApplyRequest(gameAnime* channel, const gameAnimeRequest* request)
{
    if (channel == nullptr || request == nullptr)
        return;
    // A model of skeletons only has nothing to dress.
    auto* work = dynamic_cast<plWork*>(channel->model);
    if (work == nullptr)
        return;
    work->keeperFlag = std::int32_t(request->keeper);
    if (request->uniformChoice != nullptr)
        work->setUniform(request->team, *static_cast<const std::uint8_t*>(request->uniformChoice));
    if (request->appearance != nullptr) {
        work->setAppearance(request->appearance);
        work->heightCentimetres = work->data != nullptr ? float(work->data->height) : 0.0f;
    }
    if (request->nameText != nullptr)
        work->setName(request->nameText, std::int32_t(request->nameValue));
    work->numberShown = request->numberSwitch;
    if (request->suppressRefresh == 0) {
        work->refreshByte = request->refreshByte;
        work->refreshUniform();
    }
}

void gameAnimeRebuildForRequest(gameAnime* channel, const gameAnimeRequest* request)
{
    if (channel == nullptr || request == nullptr || channel->f.ready == 0)
        return;
    auto* old = dynamic_cast<plWork*>(channel->model);
    if (old == nullptr || old->keeperFlag == std::int32_t(request->keeper))
        return;
    if (channel->player != nullptr)
        channel->player->attach(nullptr);
    old->clear();
    old->released = 1;
    auto* work = new plWork();
    // The channel deletes the old model when it takes the new one; the next
    // readiness test binds it.
    channel->f.ready = 0;
    channel->attachModel(work);
    gameAnimeApplyRequest(channel, request);
    work->prepare();
}

void gameAnimeHidePropsHands(gameAnime* channel)
{
    auto* figure = channel != nullptr ? dynamic_cast<mdlHumanBase*>(channel->model) : nullptr;
    if (figure == nullptr)
        return;
    mdlHumanAttachPropR(figure, false);
    mdlHumanAttachPropL(figure, false);
    figure->heldItemFlag = 1;
}

void gameAnimeShowPropInHand(gameAnime* channel, bool right)
{
    auto* figure = channel != nullptr ? dynamic_cast<mdlHumanBase*>(channel->model) : nullptr;
    if (figure == nullptr)
        return;
    figure->heldItemFlag = 0;
    if (right)
        mdlHumanAttachPropR(figure, true);
    else
        mdlHumanAttachPropL(figure, true);
}
