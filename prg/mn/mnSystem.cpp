/*
 * Brings the menu-wide managers up and down, runs the root's frame hooks, picks the archive
 * languages and loads the common menu data in two stages. mnSystemStart creates the managers and
 * chooses the languages; the load functions then request a stage, and the ready functions are
 * called again and again until its packages, fonts and transitions are there, with the failed-id
 * functions naming an item that will not come. Functions ending in Get may create their singleton,
 * while the Peek ones are used where a missing one must stay missing, as in the releases.
 * mnSystemStop releases the common data before it deletes the managers that hold it.
 */
#include "prg/mn/mnSystem.h"
#include "prg/mn/slSysOption.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/pfUser.h"
#include "prg/mn/mnButtonGlyph.h"
#include "prg/mn/mnDs.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnFontCharTex.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/transManager.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileName.h"

// ---- root and frame hooks ---------------------------------------------------------------------

namespace {

mnRoot* gRoot = nullptr;
// The layer slot table: eight off-screen layer slots, zeroed.
void** gLayerSlots = nullptr;

}  // namespace

mnRoot::mnRoot() = default;

mnRoot::~mnRoot()
{
    // Objects still listed are owned by their screens; they must not reach
    // a root that is gone.
    nodes.clear();
    hooks.clear();
}

// A hook added by a running hook is not in the copy, so its first tick comes with the next call.
void mnRoot::tickHooks()
{
    // A hook may go away while the hooks run: walk a copy and skip the gone.
    const std::list<mnFrameHook*> now = hooks;
    for (mnFrameHook* h : now)
        if (std::find(hooks.begin(), hooks.end(), h) != hooks.end())
            h->tick();
}

void mnRoot::clearFrameMarks()
{
    for (mnObject* o : nodes)
        o->frameMark = 255;
}

// Creates the root on first use, and again if it is asked for after mnRootDelete. The result is
// null when memory runs out, which is why callers test it.
mnRoot* mnRootGet()
{
    if (gRoot == nullptr)
        gRoot = new (std::nothrow) mnRoot();
    return gRoot;
}

mnRoot* mnRootPeek() { return gRoot; }

void mnRootDelete()
{
    delete gRoot;
    gRoot = nullptr;
}

mnFrameHook::mnFrameHook()
{
    if (mnRoot* r = mnRootGet())
        r->hooks.push_back(this);
}

mnFrameHook::~mnFrameHook() { mnFrameHookRemove(this); }

// Looks at gRoot directly, so a hook destroyed after the root does not bring a new root to life.
// Removing a hook that is no longer listed does nothing, so the destructor may follow an explicit
// removal.
void mnFrameHookRemove(mnFrameHook* hook)
{
    if (gRoot != nullptr)
        gRoot->hooks.remove(hook);
}

// There is no check for duplicates: an object appended twice is listed twice, and a single
// mnRootRemove takes out both entries.
void mnRootAppend(mnObject* object)
{
    if (mnRoot* r = mnRootGet())
        r->nodes.push_back(object);
}

void mnRootRemove(mnObject* object)
{
    if (gRoot != nullptr)
        gRoot->nodes.remove(object);
}

void mnRootTask::update()
{
    // Tried again at each update until it succeeds, then left alone.
    if (!sceneObjectsAdded)
        sceneObjectsAdded = mnSceneObjectsAdd();
    if (mnRoot* r = mnRootPeek()) {
        r->tickHooks();
        // The environment of the game has no per-frame callbacks: the draw
        // marks are reset here, once per frame.
        r->clearFrameMarks();
    }
}

// ---- languages --------------------------------------------------------------------------------

namespace {

mnLanguageRecord gLanguage;
// Kept apart from the masks because 0 is a valid mask, meaning that no language is installed; it
// must not set off a search for the archives.
bool gMasksGiven = false;
std::uint32_t gMasks[2] = {0, 0};

}  // namespace

mnLanguageRecord& mnLanguage() { return gLanguage; }

std::uint32_t mnLanguageOfPrimary(std::uint32_t primaryId)
{
    // The low ten bits of a Windows language id are the primary language, so a full id works as
    // well: 0x0C0A gives 10, which is index 4.
    switch (primaryId & 0x3FF) {
    case 4: return 7;
    case 7: return 2;
    case 10: return 4;
    case 12: return 1;
    case 16: return 3;
    case 17: return 5;
    case 18: return 6;
    case 21: return 9;
    case 22: return 10;
    default: return 0;
    }
}

// With languages 1 and 3 in the mask (0x0A), wanted 3 gives 3 and wanted 4 gives 1. Bits from
// sysFileLanguageCount upwards are ignored, so a mask holding only such bits counts as empty.
std::uint32_t mnLanguageChoose(std::uint32_t mask, std::uint32_t wanted, bool* empty)
{
    if (empty)
        *empty = false;
    // The range test comes first because it also keeps the shift within the width of the mask.
    if (wanted < sysFileLanguageCount && (mask & (1u << wanted)))
        return wanted;
    for (std::uint32_t i = 0; i < sysFileLanguageCount; ++i)
        if (mask & (1u << i))
            return i;
    if (empty)
        *empty = true;
    return 0;
}

std::uint32_t mnLanguageMask(std::uint32_t kind)
{
    std::uint32_t mask = 0;
    for (std::uint32_t i = 0; i < sysFileLanguageCount; ++i) {
        char* name = sysFileImageName(kind, i);
        if (name == nullptr)
            continue;
        // The path matters only as a sign that the archive exists. Both it and the name are
        // allocated for this caller and have to be freed here.
        if (char* path = sysFileFindImage(kind, name)) {
            mask |= 1u << i;
            sysAlignedFree(path);
        }
        sysAlignedFree(name);
    }
    return mask;
}

// Only stores the masks. mnSystemStart reads them when it chooses the languages, so they must be
// set before it to affect that choice.
void mnSystemSetLanguageMasks(std::uint32_t first, std::uint32_t second)
{
    gMasks[0] = first;
    gMasks[1] = second;
    gMasksGiven = true;
}

std::uint32_t mnSystemLanguageMask(std::uint32_t kind)
{
    if (gMasksGiven && (kind == sysFileKindRv || kind == sysFileKindRs))
        return gMasks[kind == sysFileKindRv ? 0 : 1];
    return mnLanguageMask(kind);
}

void mnSystemChooseLanguages(std::uint32_t primaryId, std::uint32_t rvMask, std::uint32_t rsMask)
{
    const std::uint32_t wanted = mnLanguageOfPrimary(primaryId);
    bool empty = false;
    // The two languages are chosen independently and can differ, for example when the wanted one
    // is installed for only one kind. The flag can be shared because mnLanguageChoose resets it on
    // each call.
    gLanguage.rv = mnLanguageChoose(rvMask, wanted, &empty);
    if (empty)
        std::fprintf(stderr, "menu: no archive of kind %u in any language; using language 0\n",
                     unsigned(sysFileKindRv));
    gLanguage.rs = mnLanguageChoose(rsMask, wanted, &empty);
    if (empty)
        std::fprintf(stderr, "menu: no archive of kind %u in any language; using language 0\n",
                     unsigned(sysFileKindRs));
    // Without an image directory no archive is selected, but the chosen languages are still
    // recorded in gLanguage.
    if (sysFileImageDirectoryGet() != nullptr) {
        sysFileSelectImages(sysFileKindRv, gLanguage.rv);
        sysFileSelectImages(sysFileKindRs, gLanguage.rs);
    }
}

// ---- start and stop ---------------------------------------------------------------------------

void mnSystemStart()
{
    // mnSystemStop takes the managers down in the reverse of this order. A manager added here
    // needs its counterpart at the mirrored place there.
    mnGlyphInit();
    if (mnFontDataManager* fonts = mnFontDataManagerGet()) {
        // Icon codes met in font 0 are looked up in font 1.
        if (fonts->slots.size() > 1)
            fonts->slots[0].alternative = 1;
    }
    mnFontCharTexManagerCreate();
    mnFontCharTexSetup(50, true);
    mnTexManagerCreate();
    mnTxsManagerGet();
    mnStrDataUnitManagerCreate();
    mnStrDataManagerGet();
    mnDataManagerCreate();
    mnOpsManagerGet();
    mnMixedDataManagerGet();
    mnEnvGet();
    mnRenderListsGet();
    mnRootGet();
    // The table is allocated only once, so a second start without a stop keeps the first one
    // instead of leaking it.
    if (gLayerSlots == nullptr) {
        gLayerSlots = new (std::nothrow) void*[8];
        if (gLayerSlots != nullptr)
            std::fill(gLayerSlots, gLayerSlots + 8, nullptr);
    }
    transManagerInit();
    // The archives are searched for only when no masks were given, as that means a file lookup for
    // each language and kind.
    if (gMasksGiven)
        mnSystemChooseLanguages(pf::userPrimaryLanguageId(), gMasks[0], gMasks[1]);
    else
        mnSystemChooseLanguages(pf::userPrimaryLanguageId(), mnLanguageMask(sysFileKindRv),
                                mnLanguageMask(sysFileKindRs));
    mnSoundApplyCommentaryLevel();
    // A block loaded from storage is checked and applied by the settings.
    slSysOptionInstallLoadHook();
}

void mnSystemCloseCommon()
{
    // Screens go first, then stage 2 and last stage 1. The managers are peeked at, so closing
    // never creates one just to release something from it.
    mnScreenSingletonsDelete();
    transUnload(1);
    transUnload(3);
    if (mnOpsManager* ops = mnOpsManagerPeek()) {
        ops->release(sysFileIdMenuStage2LayoutsA);
        ops->release(sysFileIdMenuStage2LayoutsB);
    }
    if (mnMixedDataManager* mixed = mnMixedDataManagerPeek())
        mixed->release(sysFileIdMenuStage2Mixed);
    if (mnTxsManager* txs = mnTxsManagerPeek())
        txs->release(sysFileIdMenuStage2Textures);
    if (mnFontDataManager* fonts = mnFontDataManagerPeek())
        fonts->release(1);
    mnCommonReleaseStage1();
}

void mnSystemStop()
{
    // Must come before the deletions below: it releases packages through the managers, and once
    // those are gone the releases would be skipped.
    mnSystemCloseCommon();
    mnSceneObjectsRemove();
    transManagerDestroy();
    delete[] gLayerSlots;
    gLayerSlots = nullptr;
    mnSoundDelete();
    mnRootDelete();
    mnRenderListsFree();
    mnEnvDestroy();
    mnMixedDataManagerDelete();
    mnOpsManagerDelete();
    mnDataManagerDestroy();
    mnStrDataManagerDelete();
    mnStrDataUnitManagerDestroy();
    mnTxsManagerDelete();
    mnTexManagerDestroy();
    mnFontCharTexManagerDelete();
    mnFontDataManagerDestroy();
}

// ---- stages -----------------------------------------------------------------------------------

void mnCommonLangAcquire()
{
    // Kept apart from the rest of stage 1 so that the language data alone can be released,
    // acquired again after a language change and polled with mnCommonLangReady.
    if (mnTxsManager* txs = mnTxsManagerGet())
        txs->acquire(sysFileIdMenuLangTextures, 0, 1);
    if (mnStrDataManager* str = mnStrDataManagerGet())
        str->acquire(sysFileIdMenuLangTexts, 0, 1);
}

bool mnCommonLangReady()
{
    const mnTxsManager* txs = mnTxsManagerPeek();
    const mnStrDataManager* str = mnStrDataManagerPeek();
    // A manager that does not exist counts as not ready, so this cannot turn true before the data
    // was asked for.
    return txs != nullptr && str != nullptr && txs->readyState(sysFileIdMenuLangTextures) == kMnPackageLoaded &&
           str->readyState(sysFileIdMenuLangTexts) == kMnPackageLoaded;
}

void mnCommonLangRelease()
{
    if (mnTxsManager* txs = mnTxsManagerPeek())
        txs->release(sysFileIdMenuLangTextures);
    if (mnStrDataManager* str = mnStrDataManagerPeek())
        str->release(sysFileIdMenuLangTexts);
    // Its textures hold glyphs of the old language.
    mnFontCharTexFlush();
}

void mnCommonLoadStage1()
{
    // Has no result to check: a manager that could not be created is passed over, and the stage
    // then simply does not become ready.
    if (mnFontDataManager* fonts = mnFontDataManagerGet())
        fonts->load(0, 0, 1);
    if (mnTxsManager* txs = mnTxsManagerGet())
        txs->acquire(sysFileIdMenuStage1Textures, 0, 1);
    if (mnOpsManager* ops = mnOpsManagerGet())
        ops->acquire(sysFileIdMenuStage1Layouts, 0, 1);
    mnCommonLangAcquire();
    transLoad(2);
}

void mnCommonLoadStage2()
{
    if (mnFontDataManager* fonts = mnFontDataManagerGet())
        fonts->load(1, 0, 1);
    if (mnTxsManager* txs = mnTxsManagerGet())
        txs->acquire(sysFileIdMenuStage2Textures, 0, 1);
    if (mnMixedDataManager* mixed = mnMixedDataManagerGet())
        mixed->acquire(sysFileIdMenuStage2Mixed, 0, 1);
    if (mnOpsManager* ops = mnOpsManagerGet()) {
        ops->acquire(sysFileIdMenuStage2LayoutsA, 0, 1);
        ops->acquire(sysFileIdMenuStage2LayoutsB, 0, 1);
    }
    transLoad(3);
    // Both transitions belong to this stage; mnCommonStage2Ready waits for each of them.
    transLoad(1);
}

namespace {

// One item of a stage, in the order the ready test checks them.
struct StageItem {
    enum Kind { Font, Textures, Layouts, Texts, Mixed } kind;
    // For a font this id only serves to report a failure; its state is asked by slot.
    sysFileId id;
    std::uint32_t slot;  // fonts
};

// These tables must match the load functions. An item requested there but missing here is not
// waited for, and one listed here but never requested keeps the stage from becoming ready.
// Transitions are not listed, as the ready functions test them separately.
const StageItem kStage1[] = {
    {StageItem::Font, sysFileIdMenuFontWkm, 0},
    {StageItem::Textures, sysFileIdMenuStage1Textures, 0},
    {StageItem::Layouts, sysFileIdMenuStage1Layouts, 0},
    {StageItem::Textures, sysFileIdMenuLangTextures, 0},
    {StageItem::Texts, sysFileIdMenuLangTexts, 0},
};
const StageItem kStage2[] = {
    {StageItem::Font, sysFileIdMenuFontWkb, 1},
    {StageItem::Textures, sysFileIdMenuStage2Textures, 0},
    {StageItem::Mixed, sysFileIdMenuStage2Mixed, 0},
    {StageItem::Layouts, sysFileIdMenuStage2LayoutsA, 0},
    {StageItem::Layouts, sysFileIdMenuStage2LayoutsB, 0},
};

// Fonts give null because their manager is not a package manager; itemLoaded and itemFailed deal
// with them before they get here.
const mnPackageManager* managerOf(StageItem::Kind k)
{
    switch (k) {
    case StageItem::Textures: return mnTxsManagerPeek();
    case StageItem::Layouts: return mnOpsManagerPeek();
    case StageItem::Texts: return mnStrDataManagerPeek();
    case StageItem::Mixed: return mnMixedDataManagerPeek();
    default: return nullptr;
    }
}

bool itemLoaded(const StageItem& i)
{
    if (i.kind == StageItem::Font) {
        const mnFontDataManager* f = mnFontDataManagerPeek();
        // loaded answers with a state number, not a yes or no, so it has to be compared with 2.
        return f != nullptr && f->loaded(i.slot) == 2;
    }
    const mnPackageManager* m = managerOf(i.kind);
    return m != nullptr && m->readyState(i.id) == kMnPackageLoaded;
}

bool itemFailed(const StageItem& i)
{
    if (i.kind == StageItem::Font) {
        const mnFontDataManager* f = mnFontDataManagerPeek();
        return f != nullptr && f->failed(i.slot);
    }
    const mnPackageManager* m = managerOf(i.kind);
    return m != nullptr && m->failed(i.id);
}

// The table size is deduced from the argument, so a table can grow without any change here. The
// flush runs on every call, even when the first item is still missing.
template <std::size_t N>
bool stageReady(const StageItem (&items)[N])
{
    // Textures that arrived are queued for upload on this thread.
    mnTexFlushUploads();
    for (const StageItem& i : items)
        if (!itemLoaded(i))
            return false;
    return true;
}

// Reports the first failure in table order. 0 means none, so no item may have 0 as its id.
template <std::size_t N>
sysFileId stageFailed(const StageItem (&items)[N])
{
    for (const StageItem& i : items)
        if (itemFailed(i))
            return i.id;
    return 0;
}

}  // namespace

bool mnCommonStage1Ready()
{
    // Polled before the test because && stops at the first false: transitions thus move on even
    // while packages are still loading. The stage therefore advances only if this is called
    // repeatedly.
    transPoll();
    return stageReady(kStage1) && transIsLoaded(0, 2);
}

bool mnCommonStage2Ready()
{
    transPoll();
    return stageReady(kStage2) && transIsLoaded(0, 3) && transIsLoaded(0, 1);
}

sysFileId mnCommonStage1FailedId()
{
    const sysFileId id = stageFailed(kStage1);
    return id != 0 ? id : transFailedFile(2);
}

// Packages and fonts are reported before transitions, and transition 3 before 1. Once they are all
// clear, the last call's 0 is the answer.
sysFileId mnCommonStage2FailedId()
{
    sysFileId id = stageFailed(kStage2);
    if (id == 0)
        id = transFailedFile(3);
    return id != 0 ? id : transFailedFile(1);
}

// Also releases the language data, since mnCommonLoadStage1 acquired it. Callers that only change
// the language use mnCommonLangRelease instead.
void mnCommonReleaseStage1()
{
    transUnload(2);
    if (mnOpsManager* ops = mnOpsManagerPeek())
        ops->release(sysFileIdMenuStage1Layouts);
    if (mnTxsManager* txs = mnTxsManagerPeek())
        txs->release(sysFileIdMenuStage1Textures);
    mnCommonLangRelease();
    if (mnFontDataManager* fonts = mnFontDataManagerPeek())
        fonts->release(0);
}
