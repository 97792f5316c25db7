#include "prg/draw/pm/mdlHumanHolder.h"

#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/pmSceneModel.h"

// The holder's figure is a player in training kit (mdlHumanTraining), the
// figure the menu screens show, posed by an animation player of its own.
class mdlHumanViewTraining : public mdlHumanView {
public:
    // The hand set-up shows the prop in the right hand for a and in the
    // left hand for b.
    void setHands(std::uint8_t handVariant, std::int32_t a, std::int32_t b) override
    {
        hands = handVariant;
        mdlHumanAttachPropR(&figure, a != 0);
        mdlHumanAttachPropL(&figure, b != 0);
    }
    // A rebuild takes the value as the figure's variant and requests its
    // resources again.
    void rebuild(std::int32_t value) override
    {
        figure.variant = std::uint32_t(value);
        mdlResetAll(&figure);
    }
    void setWords(std::uint32_t first, std::uint32_t second) override
    {
        words[0] = first;
        words[1] = second;
    }
    void setDetail(std::uint8_t value) override { detail = value; }
    // The detail byte chooses the distance pattern (0 to 2).
    void apply() override { figure.applyPattern(detail < 2 ? detail : 2u); }
    // The figure stands at (a, b, c) metres.
    void update(float a, float b, float c) override
    {
        if (pmSceneModel* s = figure.sceneModel())
            s->position = {a, b, c};
    }

    mdlHumanTraining figure;
    std::uint8_t hands = 0;
    std::uint32_t words[2] = {0, 0};
    std::uint8_t detail = 0;
};

class mdlHumanViewTrainingPlayer : public mdlHumanViewPlayer {
public:
    explicit mdlHumanViewTrainingPlayer(mdlHumanViewTraining* view) { player.attach(&view->figure); }
    // One frame of the figure's motion.
    void applyTo(mdlHumanView*) override { player.advance(1.0f / 60.0f, 0); }
    anmPlayer player;
};

namespace {

mdlHumanView* makeView() { return new mdlHumanViewTraining(); }

mdlHumanViewPlayer* makePlayer(mdlHumanView* view)
{
    auto* training = dynamic_cast<mdlHumanViewTraining*>(view);
    return training != nullptr ? new mdlHumanViewTrainingPlayer(training) : nullptr;
}

}  // namespace

mdlHumanViewMaker gMdlHumanViewMaker = makeView;
mdlHumanViewPlayerMaker gMdlHumanViewPlayerMaker = makePlayer;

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
