#pragma once
// The board of the default data set is a plate held up above the fourth
// official's head: its centre stands this high (metres) over the place it
// follows.
constexpr float kDemoMemChangeBoardHeight = 2.05f;

struct demoBoard;
class pmSceneModel;

// Shows the board record's digit cells on a built board model: each of its
// four number slots, found by name, takes its cell's texture offset. False
// when the model is not built yet or names none of the slots.
bool demoMemChangeBoardShow(const demoBoard& board, pmSceneModel* model);
