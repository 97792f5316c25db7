#pragma once
// Where the stadium and environment pages find their data: the stadium
// page's layout "stadium_select" in layout package 0x3FC and its pictures
// ("sta_x01" ... "sta_x33") in texture package 0x3FD, both asked for by
// the page itself; the environment page's layout "env_setting_ex" in layout
// package 0x359, which the exhibition flow loads for it.
#include "prg/system/file/sysFileIds.h"

constexpr sysFileId kSlStadiumTextures = sysFileIdMenuUniformBTextures;
constexpr sysFileId kSlStadiumLayouts = sysFileIdMenuUniformBLayouts;
constexpr const char* kSlStadiumLayoutName = "stadium_select";
// The environment page asks for these two itself; its layout's package
// comes with the flow's set.
constexpr sysFileId kSlEnvTextures = sysFileIdMenuUniformATextures;
constexpr sysFileId kSlEnvLayouts = sysFileIdMenuUniformALayouts;
constexpr sysFileId kSlEnvLayoutPackage = sysFileIdMenuEnvLayouts;
constexpr const char* kSlEnvLayoutName = "env_setting_ex";
