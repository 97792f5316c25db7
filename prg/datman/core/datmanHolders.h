#pragma once
// Holders of the database whose records other parts of the database define
// (option records, climate, built-in tables, competition record, screen
// scale, usable teams). Each create answers the new holder or null; each
// destroy takes what its create answered.
void* datmanOptionRecordCreate();
void datmanOptionRecordDestroy(void* record);
// Resets both option records to their defaults, with the condition block and
// the team-work area of the current one.
void datmanOptionRecordsReset();
void* datmanClimateCreate();
void datmanClimateDestroy(void* record);
void* datmanRefereeTableCreate();
void datmanRefereeTableDestroy(void* table);
void* datmanCoachTableCreate();
void datmanCoachTableDestroy(void* table);
void* datmanPresenterTableCreate();
void datmanPresenterTableDestroy(void* table);
void* datmanLCInfoCreate();
void datmanLCInfoDestroy(void* record);
// Frees the competition record's attached buffer (unless the sound system's
// first stream slot is busy).
void datmanLCInfoFreeAttached();
void* datmanScreenScaleCreate();
void datmanScreenScaleDestroy(void* record);
void* datmanUsableTeamCreate();
void datmanUsableTeamDestroy(void* record);
