// Holders whose records are built with their own parts of the database: the
// option records, the climate record, the built-in tables of people, the
// competition record, the screen scale and the usable-team record.
#include "prg/datman/core/datmanHolders.h"

#include "prg/datman/climate/datmanClimateRevision.h"
#include "prg/datman/coach/datmanCoach.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/lcInfo/datmanSmallHolders.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanOptionSave.h"
#include "prg/datman/referee/datmanReferee.h"

// The database makes the current record first and the saved copy second.
void* datmanOptionRecordCreate()
{
    if (!datmanOptionCurrent()) {
        datmanOptionRecord* record = datmanOptionCurrentCreate();
        // The save storage reaches the option block through the database's
        // hooks; they do nothing while no record exists.
        if (record)
            datmanOptionInstallSaveHooks();
        return record;
    }
    if (!datmanOptionSaved())
        return datmanOptionSavedCreate();
    return nullptr;
}

void datmanOptionRecordDestroy(void* record)
{
    if (!record)
        return;
    if (record == datmanOptionCurrent())
        datmanOptionCurrentDestroy(static_cast<datmanOptionRecord*>(record));
    else if (record == datmanOptionSaved())
        datmanOptionSavedDestroy(static_cast<datmanSavedOptionRecord*>(record));
}

void datmanOptionRecordsReset()
{
    if (datmanOptionRecord* current = datmanOptionCurrent())
        datmanOptionRecordReset(current);
    if (datmanSavedOptionRecord* saved = datmanOptionSaved())
        datmanOptionBlockReset(saved->block);
}

void* datmanClimateCreate() { return datmanClimateRecordCreate(); }

void datmanClimateDestroy(void* record)
{
    datmanClimateRecordDestroy(static_cast<datmanClimateRevision*>(record));
}

void* datmanRefereeTableCreate() { return datmanRefereeTableMake(); }
void datmanRefereeTableDestroy(void* table) { datmanRefereeTableFree(static_cast<datmanPeopleTable*>(table)); }
void* datmanCoachTableCreate() { return datmanCoachTableMake(); }
void datmanCoachTableDestroy(void* table) { datmanCoachTableFree(static_cast<datmanPeopleTable*>(table)); }
void* datmanPresenterTableCreate() { return datmanPresenterTableMake(); }
void datmanPresenterTableDestroy(void* table) { datmanPresenterTableFree(static_cast<datmanPeopleTable*>(table)); }
void* datmanLCInfoCreate() { return datmanLCInfoMake(); }
void datmanLCInfoDestroy(void* record) { datmanLCInfoFree(static_cast<datmanLCInfo*>(record)); }
void* datmanScreenScaleCreate() { return datmanScreenScaleMake(); }
void datmanScreenScaleDestroy(void* record) { datmanScreenScaleFree(static_cast<datmanScreenScale*>(record)); }
void* datmanUsableTeamCreate() { return datmanUsableTeamMake(); }
void datmanUsableTeamDestroy(void* record) { datmanUsableTeamFree(static_cast<datmanUsableTeam*>(record)); }
