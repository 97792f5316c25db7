// The referee's and linesmen's channels draw a judge figure.
#include "prg/gameAnime/gameAnimeJudge.h"

#include <cstring>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plManager.h"
#include "prg/gameAnime/gameAnime.h"

bool gameAnimeNewJudgeModel(gameAnime* channel, const std::uint8_t* appearance, std::uint32_t variant)
{
    if (channel == nullptr)
        return false;
    // Without the shared appearance loads (a match run without graphics)
    // the channel keeps its model of skeletons: a judge figure would wait
    // for them for ever.
    if (plManager::peek() == nullptr)
        return false;
    if (dynamic_cast<mdlHumanJudge*>(channel->model) != nullptr)
        return true;
    std::uint8_t record[60] = {};
    if (appearance != nullptr)
        std::memcpy(record, appearance, kPlPackedSize);
    else
        datmanDefaultAppearance(record);
    auto* judge = new mdlHumanJudge();
    judge->variant = variant;
    judge->setAppearance(record);
    judge->heightCentimetres = judge->data != nullptr ? float(judge->data->height) : 0.0f;
    channel->attachModel(judge);
    if (channel->f.mayBind != 0)
        judge->loadData();
    return true;
}
