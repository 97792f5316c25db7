#include <memory>

#include "prg/draw/anm/anmBodySkeleton.h"
#include "prg/draw/anm/plBodyScale.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plProportionLoad.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"

namespace {

// The body bone (0..22) whose scale a bone of the 71-bone skeleton takes:
// the face follows the head, the fingers their hand, the ball-contact
// points their foot.
std::uint32_t scaleSource(std::uint32_t bone)
{
    if (bone <= 22)
        return bone;
    if (bone <= 40)
        return 16;
    if (bone <= 54)
        return 19;
    if (bone <= 68)
        return 20;
    return bone == 69 ? 7 : 8;
}

}  // namespace

bool plApplyBodyProportions(pmModel* body, const plData* record, const std::int8_t* bodyShape, float* scales23)
{
    if (body == nullptr || body->boneCount() == 0 || record == nullptr || bodyShape == nullptr)
        return false;
    plProportionTable table;
    // Without the shared table the body keeps its modelled proportions.
    if (!plManagerProportionTable(0, &table))
        return false;

    plBodyAppearance a;
    a.height = record->height;
    a.weight = record->bodyValue;
    for (std::uint32_t r = 0; r < 12; ++r)
        a.options[r] = std::uint8_t(bodyShape[r] + 8);
    plScaleSet set;
    plBodyScaleInit(&set, plScaleSet{});
    plBodyScaleSet(a, table, &set);

    // The levels below the first body draw with its palette, so the first
    // body's scales size them all; the parts that hang from its bones (head,
    // hair, hands) and the kit part's links take their size from there too.
    std::unique_ptr<float[][4]> records(new float[body->boneCount()][4]);
    for (std::uint32_t b = 0; b < body->boneCount(); ++b) {
        const zqVec4& v = set.scales[b < anmbody::kBoneCount ? scaleSource(b) : 0];
        const float row[4] = {v.x, v.y, v.z, 1.0f};
        for (int k = 0; k < 4; ++k)
            records[b][k] = b < anmbody::kBoneCount ? row[k] : 1.0f;
    }
    body->setBoneScales(records.get());
    if (scales23 != nullptr)
        for (std::uint32_t b = 0; b < 23; ++b)
            scales23[b] = set.scales[b].y;
    return true;
}

float plBodyProportionScale(const float* scales23, std::uint32_t bone)
{
    if (scales23 == nullptr || bone >= anmbody::kBoneCount)
        return 1.0f;
    return scales23[scaleSource(bone)];
}

void mdlBodyProportions(mdlHumanBase* model)
{
    if (model == nullptr)
        return;
    model->proportioned = 0;
    pmSceneModel* s = model->plBase::sceneModel;
    pmModel* body = s != nullptr ? model->part(kMdlPartBody) : nullptr;
    if (plApplyBodyProportions(body, model->data, model->bodyShape, model->proportionScales))
        model->proportioned = 1;
}

float mdlHumanBase::boneScale(std::uint32_t bone) const
{
    return proportioned != 0 ? plBodyProportionScale(proportionScales, bone) : 1.0f;
}
