#pragma once
// Both sides' candidate pairs (gameAiCandidatePair) for a point the ball
// will reach: each side's two outfield players nearest to it.
void gameAiPickCandidates(float x, float z);
