#pragma once

// The states every stadium draw leaves behind. A stadium draw that starts
// from the reset render-state block (depth test off) puts the scene's usual
// states back when it is done: depth test and depth write on, alpha test and
// blending off, every group marked for re-sending. Without it the objects
// drawn after it (the pitch among them) would draw without a depth test, over
// everything in front of them.
void stDrawStatesRestore();

class dsRingBatch;
class gpuTex;

// Draws a batch whose vertices were written in view space: from the reset
// render-state block, `texture` in stage 0 and the view set to identity for
// the draw, the view and stage 0 given back after it. The caller restores
// the states it leaves.
void stDrawInViewSpace(dsRingBatch& batch, gpuTex* texture);
