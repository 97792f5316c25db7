#pragma once
// What the stadium set-up reaches of parts that come later (goal nets,
// crowd, staff, stadium objects, collision, commands). Until then each is
// absent: creators make nothing and ready tests answer that there is
// nothing to wait for. Bodies in stUnbuilt.cpp.
#include <cstddef>
#include <cstdint>

class stCore;
class stRenderObj;
struct stPackItem;
class stPackView;

// The goal-net cloths (furniture table 5) and scene objects (table 3).
void stGoalnetsCreate(stCore* core, const stPackView& cloths, const stPackView& nets);
// One step of the crowd manager's data step; true when done.
bool stCrowdManagerDataStep(stCore* core);
// The 32 staff persons with their shadows and helpers, from the staff file.
void stStaffPersonsCreate(stCore* core, const stPackView& staff);
// The crowd from the crowd data file, and the 26 bench figures of its
// second and third tables.
void stCrowdBuild(stCore* core, const stPackView& crowd);
void stBenchFiguresBuild(stCore* core, const stPackView& crowd);
// The staff set and its staff renderer.
void stStaffSetCreate(stCore* core);
void stStaffRendererCreate(stCore* core);
// The collision set: the four boundary quad lists of the variant file and
// the four side planes.
void stCollisionQuadLists(stCore* core, const stPackView& lists);
void stCollisionBuild(stCore* core);
// The two tables of stadium reference points of the stadium commands.
void stReferencePointsBind(stCore* core);
// The stadium object set with its kind mask; showing the objects of a mask.
void stObjectSetCreate(stCore* core);
void stObjectSetShow(stCore* core, std::uint32_t mask);
// The update control's start (crowd manager).
void stUpdateControlStart(stCore* core);
// The goal nets' scene objects: shown with their brightness.
void stGoalnetsShow(stCore* core, float brightness0, float brightness1);
