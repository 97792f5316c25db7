// The crowd manager: decides whether a crowd exists, binds the crowd data,
// switches the crowd on in display scene 1, refills its buffers after a
// device reset and shows and tunes crowd parts group by group; and the
// set-up's two crowd steps.
#include <cstdio>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/zqGpuResource.h"
#include "zq/zqModel.h"

// Runs the crowd's life from set-up to removal. create() makes the crowd unless it is switched
// off, bindData() takes the layout, and activate() turns on the crowd's sub-scenes and loads the
// stands, so the three must come in that order. stAudiBuildFromFile() goes through these steps for
// a pack and then adds the models. The device-reset callbacks get no pointer of their own and find
// the crowd through this global, which create() sets and destroy() clears.
stAudiManager* gStAudiManager = nullptr;
std::uint32_t gStAudiRefillRounds = 0;
std::uint32_t gStAudiOffTests = 0;

namespace {

void offTestCallback(void*) { stAudiManager::crowdOffTest(); }
void refillCallback(void*) { stAudiManager::refillBatches(); }

// The crowd models are kept in this model list of the stadium core.
constexpr std::uint32_t kCrowdModelList = 3;

}  // namespace

// Read afresh at each call. Without a stadium manager or its options the word is 0, which leaves
// the crowd switched on and its billboards allowed.
std::uint32_t stAudiOptions()
{
    const stManager* m = stManagerGet();
    return m != nullptr && m->options != nullptr ? m->options->word : 0u;
}

void stAudiFillOf(const std::uint8_t sideBytes[2], std::uint8_t out[2])
{
    // Two zero bytes mean that nothing was given and select the defaults. One zero beside another
    // value counts as given: {0, 60} stays 0 and 60, and {150, 20} becomes 100 and 20.
    const bool given = sideBytes[0] != 0 || sideBytes[1] != 0;
    for (int k = 0; k < 2; ++k) {
        const std::uint8_t v = given ? sideBytes[k] : kStAudiDefaultFill[k];
        out[k] = v > 100 ? 100 : v;
    }
}

// Returns a manager even when option bit 0x400 is set, but then without a crowd, so callers must
// go by enabled and crowd and not by the pointer alone.
stAudiManager* stAudiManager::create(stCore*)
{
    auto* m = new stAudiManager();
    if ((stAudiOptions() & 0x400u) == 0) {
        m->crowd = stAudiUpdate::create();
        m->work = std::make_unique<std::uint8_t[]>(128);
        m->enabled = 1;
    }
    if (const stManager* s = stManagerGet())
        m->stadiumNo = s->stadiumNo;
    // Registered whether or not there is a crowd; destroy() removes the same function and null
    // argument pairs.
    zqGpuAddPreResetCallback(&offTestCallback, nullptr);
    zqGpuAddPostResetCallback(&refillCallback, nullptr);
    gStAudiManager = m;
    return m;
}

// Accepts null. Parts are hidden first, then the texture objects, the crowd and the callbacks go,
// and the global is cleared only if it still points to this manager.
void stAudiManager::destroy(stAudiManager* m)
{
    if (m == nullptr)
        return;
    m->setGroupVisibility(0, false, 0, 0);
    m->setGroupVisibility(1, false, 0, 0);
    for (stAudiMakeTexBase* b : m->texBases)
        delete b;
    m->texBases.clear();
    delete m->crowd;
    m->crowd = nullptr;
    m->work.reset();
    zqGpuRemovePreResetCallback(&offTestCallback, nullptr);
    zqGpuRemovePostResetCallback(&refillCallback, nullptr);
    if (gStAudiManager == m)
        gStAudiManager = nullptr;
    delete m;
}

void stAudiManager::bindData(const std::uint8_t* block, std::size_t size)
{
    // Stadium 0 has no crowd: this turns the manager off, and the later calls that test enabled
    // then do nothing.
    if (stadiumNo == 0) {
        enabled = 0;
        return;
    }
    // An empty block keeps the data bound before.
    if (block == nullptr || size == 0)
        return;
    data = std::make_unique<stAudiLayout>();
    // A refused layout is counted but stays in place: the entries that passed the check remain
    // usable, and activate() will still load them.
    if (!data->bind(block, size))
        if (stManager* s = stManagerGet())
            ++s->refusedFiles;
}

void stAudiManager::activate()
{
    if (data == nullptr || enabled == 0 || crowd == nullptr) {
        // Nothing can be shown, so a crowd that is still in a scene is taken out.
        if (crowd != nullptr && crowd->inScene != 0)
            crowd->leaveAllScenes();
        return;
    }
    // The two crowd sub-scenes on, their pictures cleared to a grey without
    // alpha (what the crowd's alpha test leaves out).
    if (dsScene* s = dsSceneFind(1))
        for (const std::int32_t e : {kDsLargeTexture, kDsSmallTexture}) {
            dsSceneEffect* fx = s->effects.effect(e);
            if (fx == nullptr || !fx->isCreated())
                continue;
            s->effects.enableEffect(e, true);
            if (dsScene* child = fx->childScene())
                dsSceneSetClear(&child->effects, 0.52f, 0.52f, 0.52f, 0.0f);
        }
    // Starts the crowd's random sequence from the stadium's number, before load(), so that what is
    // drawn from it does not depend on earlier use.
    stAudiRandomSeed(stadiumNo);
    stAudiBuildParams params;
    const stManager* m = stManagerGet();
    const std::uint8_t none[2] = {0, 0};
    stAudiFillOf(m != nullptr ? m->sideBytes : none, params.fill);
    crowd->load(*data, params);
}

// The reset callback uses just the counting; its result matters to direct callers.
bool stAudiManager::crowdOffTest()
{
    ++gStAudiOffTests;
    return (stAudiOptions() & 0x400u) != 0;
}

// Goes through the meshes of the blocks of each stand and fills their device buffers from the
// copies in memory. Skipped with the crowd off (0x400) or limited to ribbons (0x1000). The work is
// done in eight rounds, so one call raises gStAudiRefillRounds by 8.
void stAudiManager::refillBatches()
{
    const std::uint32_t options = stAudiOptions();
    if ((options & 0x400u) != 0 || (options & 0x1000u) != 0 || gStAudiManager == nullptr ||
        gStAudiManager->crowd == nullptr)
        return;
    for (int round = 0; round < 8; ++round) {
        for (stAudiCrowd* s : gStAudiManager->crowd->stands)
            for (stAudiBlock* b : s->blocks) {
                if (b == nullptr)
                    continue;
                for (stAudiMesh* mesh : {b->ribbonOnlyMesh.get(), b->allRibbonMesh.get(), b->billboardMesh.get(),
                                         b->dynamicBillboards.get()})
                    if (mesh != nullptr && mesh->vertexCount != 0)
                        mesh->refill();
            }
        ++gStAudiRefillRounds;
    }
}

// Sets show for the parts of one set, if that set is on. showAll gives 1. Otherwise a part gets
// value if its mask shares a bit with the given one: value 5 and mask 3 give 5 to a part with mask
// 2 and 0 to one with mask 4. Value 0 hides them all.
void stAudiManager::setGroupVisibility(int set, bool showAll, std::uint8_t value, std::uint8_t mask)
{
    if ((set == 0 && firstSetOn == 0) || (set != 0 && secondSetOn == 0))
        return;
    auto apply = [&](stAudiPart* p) {
        if (p != nullptr)
            p->show = showAll ? 1 : (value != 0 && (mask & p->mask) != 0) ? value : 0;
    };
    if (set == 0) {
        for (auto& g : firstSet)
            for (stAudiPart* p : g)
                apply(p);
    } else {
        for (auto& g : secondSet)
            for (stAudiPart* p : g)
                apply(p);
    }
}

void stAudiManager::setPairValue(std::uint32_t pair, float x)
{
    if (pair >= 4)
        return;
    // Pair 1 covers groups 2 and 3 of the second set; the check above keeps the index at 7 or
    // less.
    for (std::uint32_t g = 2 * pair; g < 2 * pair + 2; ++g)
        for (stAudiPart* p : secondSet[g])
            if (p != nullptr)
                p->value = x;
}

bool stAudiManager::pickSpot(std::int32_t stand, zqVec3* position, std::uint8_t* colour, float* facing,
                             bool clearFirst, std::int32_t mask)
{
    // Cleared before the checks, so the position is defined even when the crowd is off and the
    // call returns false.
    if (position != nullptr)
        *position = {0.0f, 0.0f, 0.0f};
    if (enabled == 0 || crowd == nullptr)
        return false;
    return crowd->pickSpot(stand, position, colour, facing, clearFirst, mask);
}

void* stAudiManager::blockModel(std::uint32_t block) const
{
    // The number is tested while unsigned, so a huge value can't turn into a negative index in the
    // cast.
    return enabled != 0 && crowd != nullptr && block < kStAudiStands ? crowd->cover(std::int32_t(block)) : nullptr;
}

void stAudiManager::setBlockModel(std::uint32_t block, void* model)
{
    if (enabled != 0 && crowd != nullptr && block < kStAudiStands)
        crowd->setCover(std::int32_t(block), model);
}

void stAudiManager::setSharedValue(std::uint32_t value)
{
    if (enabled != 0 && crowd != nullptr)
        crowd->sharedValue = value;
}

void stAudiManager::addModelList(zqModel* model, std::uint32_t list)
{
    if (enabled != 0 && crowd != nullptr)
        crowd->addModelList(model, list);
}

void stAudiManager::submitBillboards()
{
    if (enabled != 0 && crowd != nullptr)
        crowd->submitBillboards();
}

// ---- the set-up's steps and what the stadium reaches of the crowd --------------------------

bool stCrowdManagerDataStep(stCore* core)
{
    if (core == nullptr)
        return true;
    // The manager must exist before it is used, and the data must be bound before activate(),
    // which otherwise finds nothing to load. The result is true in each case, even without a core.
    core->buildCrowdManager();
    std::size_t size = 0;
    const std::uint8_t* block = core->dataSlot(kStAudiDataSlot, &size);
    core->crowdManager->bindData(block, size);
    core->crowdManager->activate();
    return true;
}

void stAudiBuildFromFile(stCore* core, const stPackView& pack)
{
    if (core == nullptr)
        return;
    if (core->crowdManager == nullptr)
        core->buildCrowdManager();
    stAudiManager* m = core->crowdManager;
    const stPackItem layout = pack.item(kStAudiLayoutTable);
    // Kept in the core's slot so that stCrowdManagerDataStep() can bind the same layout again
    // without the pack.
    core->setDataSlot(kStAudiDataSlot, layout.data, layout.size);
    m->bindData(layout.data, layout.size);
    m->activate();
    if (m->enabled == 0 || m->crowd == nullptr || m->data == nullptr)
        return;
    stPackView models;
    if (!pack.sub(kStAudiModelTable, &models))
        return;
    for (std::uint32_t i = 0; i < models.count(); ++i) {
        const stPackItem it = models.item(i);
        // The item's value is the list number, eight columns to a kind: 21 is kind 2, column 5,
        // the number selectModels() forms.
        if (it.data == nullptr || it.size == 0 || it.value >= kStAudiLists)
            continue;
        // The model points into the kept file, which lives as long as it.
        zqModel* model = zqModelCreate(const_cast<std::uint8_t*>(it.data), it.size, 0, nullptr);
        if (model == nullptr)
            continue;
        core->pushModel(kCrowdModelList, model);
        m->addModelList(model, it.value);
        // Every list's model in the billboard texture; kinds 0 and 2 (rows
        // 0 and 1 of the ribbon texture) in the ribbon texture.
        auto* grid = new stAudiMakeTexBase(model, std::int32_t(it.value), stAudiMakeTexBase::kGrid);
        // The manager keeps an object only if it attached, and destroy() deletes the ones kept;
        // the others are deleted here.
        if (grid->attach(true))
            m->texBases.push_back(grid);
        else
            delete grid;
        // True for lists 0 to 7 and 16 to 23.
        if ((it.value / 8) % 2 == 0) {
            auto* plain = new stAudiMakeTexBase(model, std::int32_t(it.value), stAudiMakeTexBase::kPlain);
            if (plain->attach(false))
                m->texBases.push_back(plain);
            else
                delete plain;
        }
    }
}

void stCrowdBuild(stCore* core, const stPackView& crowd) { stAudiBuildFromFile(core, crowd); }

bool stAudiActive(const stAudiManager* crowd) { return crowd != nullptr && crowd->enabled != 0; }

void stAudiSetWord(stAudiManager* crowd, std::uint32_t value)
{
    if (crowd != nullptr)
        crowd->setSharedValue(value);
}

void stAudiHoldBlock(stAudiManager* crowd, std::uint32_t block)
{
    // The value 1 is a mark that the block is held, not an address: whoever reads it through
    // stAudiBlockModels() must not follow it.
    if (crowd != nullptr)
        crowd->setBlockModel(block, reinterpret_cast<void*>(std::uintptr_t(1)));
}

void stAudiBlockModels(stAudiManager* crowd, void* out[8], bool clear)
{
    for (std::uint32_t i = 0; i < kStAudiStands; ++i) {
        // Each entry is read before it is cleared, so the caller receives the old value. Without a
        // crowd the entries become null.
        out[i] = crowd != nullptr ? crowd->blockModel(i) : nullptr;
        if (clear && crowd != nullptr)
            crowd->setBlockModel(i, nullptr);
    }
}

void stAudiManagerDestroy(stAudiManager* crowd) { stAudiManager::destroy(crowd); }

stAudiManager* stAudiManagerCreate(stCore* core) { return stAudiManager::create(core); }
