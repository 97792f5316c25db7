/*
 * Creates, reloads and destroys the holders of the game's data, some kept in a local struct and
 * others behind their own get and set functions. datmanCreateAll makes what does not exist yet and
 * starts the core's load; datmanStartSecondStage starts three further loads and calls the core's
 * startLoad again. datmanIsSecondStageComplete must be polled afterwards, since its call to the
 * core also finishes the core's tables. datmanDestroyAll empties every holder, so creation can run
 * again.
 */
#include "prg/datman/core/datmanDatabase.h"

#include <new>

#include "prg/datman/core/datmanCore.h"
#include "prg/datman/core/datmanDataLoad.h"
#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/core/datmanSecondStage.h"
#include "prg/datman/formation/datmanDefaultForm.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileId.h"

namespace {

// Null means not made. The void pointers are opaque here and go back to the destroy function that
// matches their create function.
struct Holders {
    datmanTeamSymbolPair* symbols = nullptr;
    void* optionCurrent = nullptr;
    void* optionSaved = nullptr;
    datmanLanguage* language = nullptr;
    void* climate = nullptr;
    void* referees = nullptr;
    void* coaches = nullptr;
    void* presenters = nullptr;
    void* lcInfo = nullptr;
    void* screenScale = nullptr;
    void* usableTeam = nullptr;
};

Holders gHolders;
// Optional hook, null until set; it is not a holder, so datmanDestroyAll leaves it in place.
void (*gSpeechRefresh)() = nullptr;

template <class T>
T* make()
{
    // Answers null when memory runs out instead of throwing, so creation carries on with the other
    // holders.
    return new (std::nothrow) T();
}

void speechRefresh()
{
    if (gSpeechRefresh)
        gSpeechRefresh();
}

}  // namespace

// Each holder is made only if it is missing, so a repeated call fills gaps and leaves existing
// holders alone.
void datmanCreateAll()
{
    // Comes before the core, whose first load sends its requests through this object.
    if (!datmanDataLoadGet())
        datmanDataLoadSet(make<datmanDataLoad>());
    // Remembers that this very call made the core; an existing core is not made to load again.
    bool coreCreated = false;
    if (!datmanCoreGet()) {
        datmanCoreSet(make<datmanCore>());
        coreCreated = datmanCoreGet() != nullptr;
    }
    if (!datmanDefaultFormGet()) {
        if (auto* form = make<datmanDefaultForm>()) {
            // The defaults are written before the form is published, so nobody can get it
            // unfilled; the team list below is handled the same way.
            datmanDefaultFormReset(form);
            datmanDefaultFormSet(form);
        }
    }
    if (!datmanTeamListGet()) {
        if (auto* list = make<datmanTeamList>()) {
            datmanTeamListReset(list);
            datmanTeamListSet(list);
        }
    }
    // The first stage starts once the tables its files fill exist: slots of
    // holders not yet made would receive nothing.
    if (coreCreated)
        datmanCoreGet()->startLoad();
    if (!datmanNationGet())
        datmanNationSet(datmanNationCreate());
    if (!datmanTeamInfoGet())
        datmanTeamInfoSet(datmanTeamInfoCreate());
    if (!gHolders.symbols)
        gHolders.symbols = new (std::nothrow) datmanTeamSymbolPair{};
    if (!gHolders.optionCurrent)
        gHolders.optionCurrent = datmanOptionRecordCreate();
    if (!gHolders.optionSaved)
        gHolders.optionSaved = datmanOptionRecordCreate();
    if (!gHolders.language) {
        gHolders.language = new (std::nothrow) datmanLanguage{{0, 0}};
        // The refresh runs after the record is stored, so a hook that asks for the language finds
        // it, with both indices 0.
        if (gHolders.language)
            speechRefresh();
    }
    if (!gHolders.climate)
        gHolders.climate = datmanClimateCreate();
    if (!gHolders.referees)
        gHolders.referees = datmanRefereeTableCreate();
    if (!gHolders.coaches)
        gHolders.coaches = datmanCoachTableCreate();
    if (!gHolders.presenters)
        gHolders.presenters = datmanPresenterTableCreate();
    if (!datmanBlockListGet())
        datmanBlockListSet(make<datmanBlockList>());
    if (!datmanPlAIDataGet())
        datmanPlAIDataSet(make<datmanPlAIData>());
    if (!datmanUniTemplateGet())
        datmanUniTemplateSet(make<datmanUniTemplate>());
    if (!gHolders.lcInfo)
        gHolders.lcInfo = datmanLCInfoCreate();
    if (!gHolders.screenScale)
        gHolders.screenScale = datmanScreenScaleCreate();
    if (!gHolders.usableTeam)
        gHolders.usableTeam = datmanUsableTeamCreate();
}

void datmanDestroyAll()
{
    if (gHolders.screenScale) {
        datmanScreenScaleDestroy(gHolders.screenScale);
        gHolders.screenScale = nullptr;
    }
    // Goes before the core, the default form and the team list, because its slots may still point
    // into their tables and a late completion would write to freed memory.
    if (datmanDataLoad* load = datmanDataLoadGet()) {
        // The global pointer is cleared before the delete, here and for the other holders with a
        // get function, so nothing can fetch an object that is being destroyed.
        datmanDataLoadSet(nullptr);
        delete load;  // its requests are released first
    }
    if (datmanCore* core = datmanCoreGet()) {
        datmanCoreSet(nullptr);
        delete core;
    }
    if (datmanDefaultForm* form = datmanDefaultFormGet()) {
        datmanDefaultFormSet(nullptr);
        delete form;
    }
    if (datmanTeamList* list = datmanTeamListGet()) {
        datmanTeamListSet(nullptr);
        delete list;
    }
    if (datmanNationTable* nations = datmanNationGet()) {
        datmanNationSet(nullptr);
        delete nations;
    }
    // Deleting null does nothing, so this holder and the language need no check.
    delete gHolders.symbols;
    gHolders.symbols = nullptr;
    if (datmanTeamInfo* info = datmanTeamInfoGet()) {
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
    }
    if (gHolders.optionCurrent) {
        datmanOptionRecordDestroy(gHolders.optionCurrent);
        gHolders.optionCurrent = nullptr;
    }
    if (gHolders.optionSaved) {
        datmanOptionRecordDestroy(gHolders.optionSaved);
        gHolders.optionSaved = nullptr;
    }
    delete gHolders.language;
    gHolders.language = nullptr;
    if (gHolders.climate) {
        datmanClimateDestroy(gHolders.climate);
        gHolders.climate = nullptr;
    }
    if (gHolders.referees) {
        datmanRefereeTableDestroy(gHolders.referees);
        gHolders.referees = nullptr;
    }
    if (gHolders.coaches) {
        datmanCoachTableDestroy(gHolders.coaches);
        gHolders.coaches = nullptr;
    }
    if (gHolders.presenters) {
        datmanPresenterTableDestroy(gHolders.presenters);
        gHolders.presenters = nullptr;
    }
    if (datmanBlockList* l = datmanBlockListGet()) {
        datmanBlockListSet(nullptr);
        delete l;
    }
    if (datmanPlAIData* t = datmanPlAIDataGet()) {
        datmanPlAIDataSet(nullptr);
        delete t;
    }
    if (datmanUniTemplate* l = datmanUniTemplateGet()) {
        datmanUniTemplateSet(nullptr);
        delete l;
    }
    if (gHolders.lcInfo) {
        datmanLCInfoDestroy(gHolders.lcInfo);
        gHolders.lcInfo = nullptr;
    }
    if (gHolders.usableTeam) {
        datmanUsableTeamDestroy(gHolders.usableTeam);
        gHolders.usableTeam = nullptr;
    }
}

void datmanStartSecondStage()
{
    if (datmanBlockList* l = datmanBlockListGet())
        l->start();
    if (datmanPlAIData* t = datmanPlAIDataGet())
        t->start();
    if (datmanUniTemplate* l = datmanUniTemplateGet())
        l->start();
    // What this does depends on the core's state: if the first load has been finished by isReady,
    // the tables are reset and read again; if it is still at 1, the call only polls it.
    if (datmanCore* core = datmanCoreGet())
        core->startLoad();
    // One call resets the option records, so it is made once even when both exist.
    if (gHolders.optionCurrent || gHolders.optionSaved)
        datmanOptionRecordsReset();
    datmanTeamInfoReset(datmanTeamInfoGet());
    // Assigning an empty pair zeroes all six words in place, so pointers from datmanTeamSymbolGet
    // stay valid.
    if (gHolders.symbols)
        *gHolders.symbols = datmanTeamSymbolPair{};
    if (gHolders.lcInfo)
        datmanLCInfoFreeAttached();
}

// The core is asked last, and only once the other three are at state 2; until then its squad
// blocks are not built by this poll.
bool datmanIsSecondStageComplete()
{
    const datmanBlockList* l = datmanBlockListGet();
    const datmanPlAIData* t = datmanPlAIDataGet();
    const datmanUniTemplate* u = datmanUniTemplateGet();
    datmanCore* core = datmanCoreGet();
    // A holder that could not be made has nothing to wait for.
    if ((l && l->loadState() != 2) || (t && t->loadState() != 2) || (u && u->loadState() != 2))
        return false;
    return !core || core->isReady();
}

datmanTeamSymbolPair* datmanTeamSymbolGet() { return gHolders.symbols; }
datmanLanguage* datmanLanguageGet() { return gHolders.language; }

void datmanSetSpeechRefresh(void (*refresh)()) { gSpeechRefresh = refresh; }

// Without a language record nothing happens at all, not even the image selection. A call with
// value 2 and selector 1 stores 2 in index[1] and selects the sysFileKindRv images, with no speech
// refresh.
void datmanSetLanguage(std::uint32_t value, int selector)
{
    if ((selector != 0 && selector != 1) || !gHolders.language)
        return;
    // Stored before the calls below, so that the speech hook already sees the new value.
    gHolders.language->index[selector] = value;
    sysFileSelectImages(selector == 0 ? sysFileKindRs : sysFileKindRv, value);
    if (selector == 0)
        speechRefresh();
}
