#pragma once
// Work of later subsystems that the display scenes reach (bodies in
// dsSceneUnbuilt.cpp).

// A worker job of kind 1: the visibility step of a scene model of the
// player models.
void dsThreadJobModelVisibility(void* model);
