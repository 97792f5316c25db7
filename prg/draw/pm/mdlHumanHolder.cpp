#include "prg/draw/pm/mdlHumanHolder.h"

#include "zq/zqUnbuilt.h"

namespace {

mdlHumanView* noView()
{
    // The figure of the menu model view comes with that view.
    KLV_UNBUILT();
    return nullptr;
}

mdlHumanViewPlayer* noPlayer(mdlHumanView*)
{
    KLV_UNBUILT();
    return nullptr;
}

}  // namespace

mdlHumanViewMaker gMdlHumanViewMaker = noView;
mdlHumanViewPlayerMaker gMdlHumanViewPlayerMaker = noPlayer;

mdlHumanHolder* mdlHumanHolder::create()
{
    auto* h = new mdlHumanHolder();
    h->model = gMdlHumanViewMaker != nullptr ? gMdlHumanViewMaker() : nullptr;
    if (!h->setup()) {
        delete h;
        return nullptr;
    }
    return h;
}

mdlHumanHolder::~mdlHumanHolder()
{
    delete player;
    delete model;
}

bool mdlHumanHolder::setup()
{
    if (model == nullptr)
        return false;
    player = gMdlHumanViewPlayerMaker != nullptr ? gMdlHumanViewPlayerMaker(model) : nullptr;
    if (player == nullptr)
        return false;
    word = 0;
    return true;
}

void mdlHumanHolder::update(float a, float b, float c)
{
    if (settings.shown == 0 || model == nullptr)
        return;
    model->update(a, b, c);
    if (player != nullptr)
        player->applyTo(model);
}

void mdlHumanHolder::setDetail(std::uint8_t detail)
{
    if (settings.shown == 0 || model == nullptr)
        return;
    model->setDetail(detail);
    model->apply();
}

void mdlHumanHolder::configure(mdlHumanHolder* holder, std::uint8_t handVariant, std::int32_t a, std::int32_t b,
                               std::int32_t rebuildValue, std::uint32_t first, std::uint32_t second,
                               std::uint8_t detail)
{
    if (holder == nullptr || holder->model == nullptr)
        return;
    holder->model->setHands(handVariant, a, b);
    if (rebuildValue != 0)
        holder->model->rebuild(rebuildValue);
    if (first != 0)
        holder->model->setWords(first, second);
    holder->model->setDetail(detail);
}
