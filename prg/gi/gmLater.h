#pragma once
// What the match host opens or asks of its sub-screens and of services
// that come with later work: the pause menu and the shoot-out order page
// (built in their own files), the formation editor and the cut-scene tasks.
// Until a later one exists it makes nothing (the host then goes on as if
// the screen had closed at once) or answers no.
#include <cstdint>

#include "prg/demo/event/demoEventManager.h"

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

// Cut-scene tasks: kind 0 the entrance ceremony, 6 the title's
// demonstration, 8 the half-time scene, 9 the full-time scene. They are the
// demo events, created under the host that shows them with the match mode
// as their parameter (`demoTaskCreate` of the demo event manager). The
// task's state is its script phase (4: ready, waiting for its finish flag);
// the finish flag lets a ready event play and asks one that plays to end;
// and whether any demo event exists.
std::int32_t demoTaskState(sysActor* task);
void demoTaskFinish(sysActor* task);
bool demoTaskRunning();
