#pragma once
// Small helpers of the stadium's render objects: the request-drawing
// object, the staff state choice, the frame parameters of a model, the
// plain skinned model and the render-target size of a scene object.
#include <cstdint>

#include "prg/draw/pm/pmModel.h"
#include "prg/draw/scene/dsSceneObj.h"

// Draws the board-like render objects in a fixed kind order.
class stRequestDrawObj : public dsSceneObj {
public:
    void enter();
    void draw() override;
};
// Made and entered into the stadium scene's sub-object scene.
stRequestDrawObj* stRequestDrawObjCreate();

// A staff person's set-state operation (the staff set's persons).
using stStaffSetState = void (*)(void* person, std::int32_t a, std::int32_t state, std::int32_t channel);
// Persons 0 to 31 of the stadium core's staff persons (null past the list).
void stStaffGather(void* out[32]);
// The motion state of each of the 32 persons from the scene kind a, the
// second kind k and the channel c; query(person) is the person's query.
// Writes the chosen states into states[32] (-1 for a person left alone)
// and hands each to setState when given.
void stStaffSelectStates(void* const persons[32], std::int32_t a, std::int32_t k, std::int32_t c,
                         bool (*query)(void* person), stStaffSetState setState, std::int32_t states[32]);

// The model's material parameter 12161 = 12160 and 12170 = n.
void stModelSetFrameParams(zqModel* model, std::int64_t n);

// A skinned model of its own kind, so that its objects can be told apart.
class pmModelPlain : public pmModel {
public:
    explicit pmModelPlain(zqModel* data) : pmModel(data, nullptr, -1) {}
};

// The render-target size of the scene whose pass runs for the object.
std::int32_t dsSceneObjTargetWidth(const dsSceneObj* object);
std::int32_t dsSceneObjTargetHeight(const dsSceneObj* object);
