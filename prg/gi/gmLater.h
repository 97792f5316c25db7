#pragma once
// What the match host opens or asks of its sub-screens and of services
// that come with later work: the pause menu and the shoot-out order page
// (built in their own files), the formation editor and the cut-scene tasks.
// Until a later one exists it makes nothing (the host then goes on as if
// the screen had closed at once) or answers no.
#include <cstdint>

class sysActor;
class gmSubScreenPage;
struct gmPauseRecord;
struct gmShootOutRecord;
struct gameTeamSheet;

gmSubScreenPage* giPauseCtrlPageCreate(sysActor* owner, const gmPauseRecord& record);
gmSubScreenPage* giPkOrderPageCreate(sysActor* owner, const gmShootOutRecord& record);
// The formation editor over both sides' sheets (sheets[0], sheets[1]); it
// writes them back before it reports 7. Null when it cannot be opened.
sysActor* formEditorCreate(gameTeamSheet* sheets, std::int32_t matchMode, std::int32_t padId);

// Cut-scene tasks: kind 0 the entrance ceremony, 8 the half-time scene, 9
// the full-time scene. The task's state (4: it may be finished), its finish
// flag, and whether any task runs.
sysActor* demoTaskCreate(std::int32_t kind, std::int32_t matchMode);
std::int32_t demoTaskState(sysActor* task);
void demoTaskFinish(sysActor* task);
bool demoTaskRunning();
