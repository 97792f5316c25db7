#pragma once
// The scene objects the demo manager creates and drives (the extras actor,
// the players of the cut-scene kinds, the queue snapshot, the demo window)
// and the replay questions it asks. Placeholders until the cut-scene issues
// build them: demoScenesUnbuilt.cpp.
#include <cstdint>

class sysActor;
class snapshotBase;
class demoManager;

sysActor* demoExtrasCreate();
// The child actor that plays cut-scene kind 1, 9 (9-12), 14, 15 or 18.
sysActor* demoSceneActorCreate(int kind);
snapshotBase* demoQueueSnapshotCreate(demoManager* m);
sysActor* demoWindowCreate(demoManager* m);
bool demoReplayHasClip(std::uint8_t index);
// Sub-phase 1 of the cut-scene phase: one play step of the current kind.
void demoPlayStep(demoManager* m);
std::uint8_t demoMatchOptionValue();
