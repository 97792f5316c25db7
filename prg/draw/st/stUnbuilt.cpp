#include "prg/draw/st/stUnbuilt.h"

#include "zq/zqUnbuilt.h"

void stGoalnetsCreate(stCore*, const stPackView&, const stPackView&) { KLV_UNBUILT(); }

bool stCrowdManagerDataStep(stCore*)
{
    KLV_UNBUILT();
    return true;  // nothing to wait for
}

void stStaffPersonsCreate(stCore*, const stPackView&) { KLV_UNBUILT(); }

void stCrowdBuild(stCore*, const stPackView&) { KLV_UNBUILT(); }

void stBenchFiguresBuild(stCore*, const stPackView&) { KLV_UNBUILT(); }

void stStaffSetCreate(stCore*) { KLV_UNBUILT(); }

void stStaffRendererCreate(stCore*) { KLV_UNBUILT(); }

void stCollisionQuadLists(stCore*, const stPackView&) { KLV_UNBUILT(); }

void stCollisionBuild(stCore*) { KLV_UNBUILT(); }

void stReferencePointsBind(stCore*) { KLV_UNBUILT(); }

void stObjectSetCreate(stCore*) { KLV_UNBUILT(); }

void stObjectSetShow(stCore*, std::uint32_t) { KLV_UNBUILT(); }

void stUpdateControlStart(stCore*) { KLV_UNBUILT(); }

void stGoalnetsShow(stCore*, float, float) { KLV_UNBUILT(); }
