/*
 * Builds the demo files and hands each one to the caller's add callback, scene packages first and
 * models after. Before each add it asks the taken callback about the id, and a taken id is skipped
 * with a message. Scenes and models use the same file kind, so their ids share one number range.
 * The model list supplies ids only: every model file holds the same bytes.
 */
#include "tools/datagen/datagenDemoEvent.h"

#include <cstdio>
#include <set>

#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDemoSceneWriter.h"
#include "tools/lib/klvStadiumWriter.h"

namespace datagen {

std::vector<std::uint32_t> demoEventModelIds()
{
    // The models of the 56 showcase entries, in entry order, then the
    // opening scene's model.
    static constexpr std::uint32_t kShowcase[56] = {
        573, 573, 573, 574, 607, 607, 574, 605, 575, 575, 575, 608, 608, 608, 608, 576, 606, 606, 606,
        595, 576, 595, 595, 599, 599, 599, 600, 600, 577, 577, 578, 578, 579, 579, 580, 580, 581, 582,
        592, 594, 583, 584, 596, 585, 601, 597, 598, 586, 603, 602, 604, 587, 588, 588, 588, 589};
    // The set drops the repeats and sorts, so the result runs upward from 573 to 723, not in entry
    // order.
    std::set<std::uint32_t> ids(std::begin(kShowcase), std::end(kShowcase));
    ids.insert(723);
    return {ids.begin(), ids.end()};
}

bool addDemoEventFiles(const DemoEventFileSink& add, const std::function<bool(sysFileId)>& taken)
{
    // Clashes are counted instead of ending the run, so one run reports them all and still adds
    // the files whose ids are free.
    int clashes = 0;
    for (std::uint32_t id : klvtools::demoSceneIds()) {
        const sysFileId f = sysFileIdMake(sysFileKindCv0, id);
        if (taken(f)) {
            std::fprintf(stderr, "datagen: demo scene %u is taken by another file\n", id);
            ++clashes;
            continue;
        }
        add(f, "demo/scene" + std::to_string(id) + ".bin",
            klvtools::demoScenePackageFile(klvtools::demoSceneForId(id)));
    }
    // A plain model object: white, lit by its scene.
    klvtools::ModelObjectDesc d;
    d.scalar1 = 0.6f;
    d.scalar2 = 1;
    const std::vector<std::uint8_t> model = klvtools::compressedBlockDeflate(klvtools::modelObjectFile(d));
    for (std::uint32_t id : demoEventModelIds()) {
        const sysFileId f = sysFileIdMake(sysFileKindCv0, id);
        if (taken(f)) {
            std::fprintf(stderr, "datagen: demo model %u is taken by another file\n", id);
            ++clashes;
            continue;
        }
        add(f, "demo/model" + std::to_string(id) + ".bin", model);
    }
    return clashes == 0;
}

}  // namespace datagen
