#pragma once
// The windows a side's screens show through the editor's states: the
// one-line message box and the team's name plate. Each is a child of the
// data manager; a window that cannot be made is left out.
#include <cstdint>

struct formTeamWork;

void formMessageShow(formTeamWork* w, const char* text);
void formMessageShowId(formTeamWork* w, std::uint32_t textId);
void formMessageClose(formTeamWork* w);
void formTeamNameShow(formTeamWork* w);
// The side's small field, made once and loaded from the sheet.
void formFieldShow(formTeamWork* w);
void formFieldLoad(formTeamWork* w);
// How the side's small field takes the view keys (0 none, 1 the four
// views, 2 the stored views); only kind 1 shows the pitch. A view below
// 0xFF is set after it.
void formFieldHelpKind(formTeamWork* w, std::uint8_t kind, std::uint8_t view = 0xFF);
void formSideWindowsRelease(formTeamWork* w);
