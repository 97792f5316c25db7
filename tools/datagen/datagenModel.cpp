/*
 * Turns each built-in default model into file bytes, then a compressed block, and hands it to the
 * caller's sink.
 */
#include "tools/datagen/datagenModel.h"

#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"

namespace datagen {

// Calls the sink synchronously, in ascending id order; it receives each block by value and so owns
// the bytes. An empty sink throws std::bad_function_call at the first model.
void addModelFiles(const ModelFileSink& add)
{
    add(kModelBody, "model/body.mdl", klvtools::compressedBlockDeflate(klvtools::writeModel(klvtools::defaultBodyModel())));
    add(kModelBall, "model/ball.mdl", klvtools::compressedBlockDeflate(klvtools::writeModel(klvtools::defaultBallModel())));
    add(kModelGoal, "model/goal.mdl", klvtools::compressedBlockDeflate(klvtools::writeModel(klvtools::defaultGoalModel())));
    add(kModelPitch, "model/pitch.mdl", klvtools::compressedBlockDeflate(klvtools::writeModel(klvtools::defaultPitchModel())));
}

}  // namespace datagen
