#pragma once
// The board of the default data set is a plate held up above the fourth
// official's head: its centre stands this high (metres) over the place it
// follows.
constexpr float kDemoMemChangeBoardHeight = 2.05f;
