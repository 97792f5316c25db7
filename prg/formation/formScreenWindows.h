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
void formSideWindowsRelease(formTeamWork* w);
