// Holders whose records are built with their own parts of the database.
#include "prg/datman/core/datmanHolders.h"

#include "zq/zqUnbuilt.h"

// Defines the whole set of holder functions declared in datmanHolders.h with bodies that run
// KLV_UNBUILT() and touch no record. A create then answers null, so a caller that goes on gets no
// holder, and a destroy ignores its argument. datmanHolders.cpp defines most of the same names, so
// one program can link just one of the two files.
void* datmanOptionRecordCreate() { KLV_UNBUILT(); return nullptr; }
void datmanOptionRecordDestroy(void*) { KLV_UNBUILT(); }
void datmanOptionRecordsReset() { KLV_UNBUILT(); }
void* datmanClimateCreate() { KLV_UNBUILT(); return nullptr; }
void datmanClimateDestroy(void*) { KLV_UNBUILT(); }
void* datmanRefereeTableCreate() { KLV_UNBUILT(); return nullptr; }
void datmanRefereeTableDestroy(void*) { KLV_UNBUILT(); }
void* datmanCoachTableCreate() { KLV_UNBUILT(); return nullptr; }
void datmanCoachTableDestroy(void*) { KLV_UNBUILT(); }
void* datmanPresenterTableCreate() { KLV_UNBUILT(); return nullptr; }
void datmanPresenterTableDestroy(void*) { KLV_UNBUILT(); }
void* datmanLCInfoCreate() { KLV_UNBUILT(); return nullptr; }
void datmanLCInfoDestroy(void*) { KLV_UNBUILT(); }
void datmanLCInfoFreeAttached() { KLV_UNBUILT(); }
void* datmanScreenScaleCreate() { KLV_UNBUILT(); return nullptr; }
void datmanScreenScaleDestroy(void*) { KLV_UNBUILT(); }
void* datmanUsableTeamCreate() { KLV_UNBUILT(); return nullptr; }
void datmanUsableTeamDestroy(void*) { KLV_UNBUILT(); }
