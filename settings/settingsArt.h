#pragma once
// The settings program's pictures, drawn in code: the pad picture
// (resource 160), the 24 overlays that light its parts (166 to 189) and the
// 24 icons of the action buttons (133 to 157). They are made as bitmap files
// and registered as built-in resources, so that the pages read them like
// any other bitmap.
namespace settingsTool {

// Makes and registers the pictures once; later calls do nothing.
void settingsArtRegister();

}  // namespace settingsTool
