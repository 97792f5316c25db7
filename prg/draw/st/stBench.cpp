/*
 * Builds the seated figures as render objects of the core and picks the texture of each from its
 * place in the row. Missing tables, empty items and models that fail to load are skipped one by
 * one, so the rest still appear.
 */
#include "prg/draw/st/stBench.h"

#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTexKey.h"

namespace {

constexpr std::uint32_t kBenchModelList = 3;
constexpr std::uint32_t kBenchPartKind = 6;

}  // namespace

std::uint32_t stBenchFigureTexture(const stStadiumParams* p, std::uint32_t i)
{
    if (i >= 10)
        return 12181;
    if (p != nullptr) {
        // With sevenB[1] = 4 and sevenB[4] = 2, figure 4 gets 12174 and the other figures below 10
        // get 12171, unless another position names them.
        const std::uint32_t variant = p->sevenB[4] == 255 ? 0 : p->sevenB[4];
        for (int k = 1; k <= 3; ++k)
            if (p->sevenB[k] == i)
                return 12172 + variant;
    }
    return 12171;
}

void stBenchFiguresBuild(stCore* core, const stPackView& crowd)
{
    if (core == nullptr)
        return;
    for (std::uint32_t row = 0; row < 2; ++row) {
        stPackView table;
        if (!crowd.sub(1 + row, &table))
            continue;
        for (std::uint32_t i = 0; i < table.count() && i < kStBenchRowLength; ++i) {
            const stPackItem it = table.item(i);
            if (it.data == nullptr || it.size == 0)
                continue;
            zqModel* model = zqModelCreate(const_cast<std::uint8_t*>(it.data), it.size, 0, nullptr);
            if (model == nullptr)
                continue;
            // The core has the model in its list before the render object is made, so it stays
            // there even if that step fails.
            core->pushModel(kBenchModelList, model);
            stRenderObj* o = stRenderObjCreate(model, kBenchPartKind, 0, 1);
            if (o == nullptr)
                continue;
            // A model without texture slots keeps its own look. The choice uses i alone, so both
            // rows match.
            if (zqModelInstance* in = o->instance)
                if (!in->slotOverridden.empty()) {
                    in->slotOverridden[0] = 1;
                    in->slotKeys[0] = zqTextureKeyNumeric(stBenchFigureTexture(core->params, i));
                }
            core->pushBoard(o);
        }
    }
}
