// The substitution board's numbers on its model.
#include "prg/demo/mem_change/demoMemChangeBoard.h"

#include "prg/demo/demoBoard.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"

// The cells are read during the call, so a later change to the board record needs another call.
bool demoMemChangeBoardShow(const demoBoard& board, pmSceneModel* model)
{
    if (model == nullptr || model->subModels.empty())
        return false;
    bool any = false;
    for (std::uint8_t s = 0; s < kBoardSlots; ++s) {
        const demoBoardCell& c = board.cells[s];
        // Runs for each slot even after one has matched, so no number is skipped.
        if (mdlSetNodeOffsetAll(model->subModels.data(), static_cast<std::uint32_t>(model->subModels.size()),
                                demoBoardSlotName(static_cast<demoBoardSlot>(s)), c.u(), c.v()))
            any = true;
    }
    // One matching slot is enough for true.
    return any;
}
