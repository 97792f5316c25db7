#pragma once
// The camera extras: five extra characters that the match camera stands in
// front of itself for its close shots of a cut-scene, in a row across its
// view, each playing one of a few idle motions from a random point.
#include <cstdint>

// The placement pairs (a along the sideways axis, b along the view).
struct demoExtrasPair {
    float a;
    float b;
};
extern const demoExtrasPair demoExtrasPoint[5];
// The sideways axis's length (position units).
extern float demoExtrasSideLength;

// The row worked out from a view: its position P and direction (a unit
// vector), both in match position units (1/256 m, y down).
struct demoExtrasRow {
    float base[3];
    float verticalStep;
    float side[3];
    float d[3];
    std::uint16_t facing;
};
demoExtrasRow demoExtrasRowFor(const float position[3], const float direction[3]);
// Where extra i (0..4) of the row stands.
void demoExtrasRowPoint(const demoExtrasRow& row, std::uint32_t i, float out[3]);

// Places the five extras before the camera: only when the demo extras actor
// holds all five and is ready and the camera's view exists. False when it
// placed nothing.
bool demoExtrasPlace();
// Marks the five for a new placement (state 2), then places them.
bool demoExtrasReset();
// Each extra's channel ticks once and pushes its pose.
void demoExtrasStep();

// The director's cut-scene camera work (kind 4): start makes the five
// extras (kind 1) when missing and places them; step runs demoExtrasStep;
// release ends the five and clears their slots.
void demoCameraActorsStart();
void demoCameraActorsStep();
void demoCameraActorsRelease();
