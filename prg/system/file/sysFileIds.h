#pragma once
// Every file id the game loads, by name. The data builder includes this
// header too and fails when the default data set lacks an id named here, so
// that no screen waits for a file that is not there. Add new ids here, never
// as bare numbers in the loaders.
#include "prg/system/file/sysFileId.h"

// ---------------------------------------------------------------- kind 0 (cv_0)

// Motion archives of the animation manager's slots 0 to 3.
constexpr sysFileId sysFileIdMotionSlot0 = sysFileIdMake(sysFileKindCv0, 5);
constexpr sysFileId sysFileIdMotionSlot1 = sysFileIdMake(sysFileKindCv0, 4);
constexpr sysFileId sysFileIdMotionSlot2 = sysFileIdMake(sysFileKindCv0, 2);
constexpr sysFileId sysFileIdMotionSlot3 = sysFileIdMake(sysFileKindCv0, 1);

// ---------------------------------------------------------------- kind 4 (cv_1)

// The start-up data file read by the boot sequence.
constexpr sysFileId sysFileIdStartup = sysFileIdMake(sysFileKindCv1, 0x000001);
// Ball models: this id plus the ball resource id.
constexpr sysFileId sysFileIdBallModelBase = sysFileIdMake(sysFileKindCv1, 0x000002);

// Database files.
constexpr sysFileId sysFileIdDbPlayers = sysFileIdMake(sysFileKindCv1, 0x000015);
constexpr sysFileId sysFileIdDbPlayerAi = sysFileIdMake(sysFileKindCv1, 0x000016);
constexpr sysFileId sysFileIdDbBlockList = sysFileIdMake(sysFileKindCv1, 0x000017);
constexpr sysFileId sysFileIdDbDefaultForm = sysFileIdMake(sysFileKindCv1, 0x000018);
constexpr sysFileId sysFileIdDbTeams = sysFileIdMake(sysFileKindCv1, 0x000019);
constexpr sysFileId sysFileIdDbUniformTemplates = sysFileIdMake(sysFileKindCv1, 0x00001A);
constexpr sysFileId sysFileIdDbUniforms = sysFileIdMake(sysFileKindCv1, 0x00001B);
