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

// The camera raw pack: camera-work table, move items, shake sets and camera
// animations.
constexpr sysFileId sysFileIdCameraPack = sysFileIdMake(sysFileKindCv0, 231);

// Part archives of the animation manager's part slots 0 to 2: face poses of
// the first layer, of the further layers and eyes, and hand poses.
constexpr sysFileId sysFileIdPartSlot0 = sysFileIdMake(sysFileKindCv0, 203);
constexpr sysFileId sysFileIdPartSlot1 = sysFileIdMake(sysFileKindCv0, 204);
constexpr sysFileId sysFileIdPartSlot2 = sysFileIdMake(sysFileKindCv0, 205);

// Motion sets that the match and the cut-scenes load into slots 4 to 8: the
// set number is the file's index. The data builder checks every one of them.
constexpr std::uint16_t sysFileMotionSets[139] = {
    8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  101, 102, 103, 104, 105, 106, 107,
    108, 109, 110, 111, 112, 113, 114, 115, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217,
    218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 116, 117, 118, 119, 120, 121, 122, 123,
    124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143,
    144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163,
    164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183,
    184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202};
constexpr sysFileId sysFileIdMotionSet(std::uint32_t set) { return sysFileIdMake(sysFileKindCv0, set); }
// The restart set the match loads into slot 4 at its start.
constexpr sysFileId sysFileIdMotionSetRestart = sysFileIdMake(sysFileKindCv0, 223);

// The title replay show's clips: four playlists of five zlib-packed replay
// records (files 543 to 562), read raw.
constexpr sysFileId sysFileIdTitleClipFirst = sysFileIdMake(sysFileKindCv0, 543);
constexpr sysFileId sysFileIdTitleClipLast = sysFileIdMake(sysFileKindCv0, 562);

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

// ------------------------------------------------------------------- sound

// The crowd chant table and the cue sheet banks (kind 0; the banks are read
// raw).
constexpr sysFileId sysFileIdSoundChants = sysFileIdMake(sysFileKindCv0, 8045);
constexpr sysFileId sysFileIdSoundBankSystem = sysFileIdMake(sysFileKindCv0, 8046);
constexpr sysFileId sysFileIdSoundBankEffects = sysFileIdMake(sysFileKindCv0, 8047);
constexpr sysFileId sysFileIdSoundBankCrowd0 = sysFileIdMake(sysFileKindCv0, 8048);
constexpr sysFileId sysFileIdSoundBankCrowd1 = sysFileIdMake(sysFileKindCv0, 8049);
constexpr sysFileId sysFileIdSoundBankCrowd2 = sysFileIdMake(sysFileKindCv0, 8050);
constexpr sysFileId sysFileIdSoundBankCrowd3 = sysFileIdMake(sysFileKindCv0, 8051);
constexpr sysFileId sysFileIdSoundBankCrowd4 = sysFileIdMake(sysFileKindCv0, 8052);
constexpr sysFileId sysFileIdSoundBankInstruments = sysFileIdMake(sysFileKindCv0, 8053);
constexpr sysFileId sysFileIdSoundBankVoices = sysFileIdMake(sysFileKindCv0, 8054);

// ---------------------------------------------------------------- kind 1 (cs)

// Streamed sound, by the first and last key of each range (the stream
// keys are file ids of kind 1).
constexpr sysFileId sysFileIdStreamMusicFirst = sysFileIdMake(sysFileKindCs, 0x01);
constexpr sysFileId sysFileIdStreamMusicLast = sysFileIdMake(sysFileKindCs, 0x44);
constexpr sysFileId sysFileIdStreamJingle = sysFileIdMake(sysFileKindCs, 0x45);
constexpr sysFileId sysFileIdStreamJingleFirst = sysFileIdMake(sysFileKindCs, 0x46);
constexpr sysFileId sysFileIdStreamJingleLast = sysFileIdMake(sysFileKindCs, 0x49);
constexpr sysFileId sysFileIdStreamFiller = sysFileIdMake(sysFileKindCs, 0x81);
constexpr sysFileId sysFileIdStreamSpecialFirst = sysFileIdMake(sysFileKindCs, 0x82);
constexpr sysFileId sysFileIdStreamSpecialLast = sysFileIdMake(sysFileKindCs, 0x86);
constexpr sysFileId sysFileIdStreamAmbienceFirst = sysFileIdMake(sysFileKindCs, 0x87);
constexpr sysFileId sysFileIdStreamAmbienceLast = sysFileIdMake(sysFileKindCs, 0xD6);

// ----------------------------------------------------------------- shaders

// The shader packs by graphics quality level; the low level has a second
// pack for recent drivers of one adapter family.
constexpr sysFileId sysFileIdShaderPackLow = sysFileIdMake(sysFileKindCv1, 0x00001E);
constexpr sysFileId sysFileIdShaderPackLowNv = sysFileIdMake(sysFileKindCv1, 0x00001F);
constexpr sysFileId sysFileIdShaderPackMiddle = sysFileIdMake(sysFileKindCv1, 0x000020);
constexpr sysFileId sysFileIdShaderPackHigh = sysFileIdMake(sysFileKindCv1, 0x000022);

// ------------------------------------------------------------------- menus

// Menu data packages of the common stages (kind 0) and the per-language
// common data (kind 2).
constexpr sysFileId sysFileIdMenuStage1Textures = sysFileIdMake(sysFileKindCv0, 998);
constexpr sysFileId sysFileIdMenuStage1Layouts = sysFileIdMake(sysFileKindCv0, 997);
constexpr sysFileId sysFileIdMenuStage2Textures = sysFileIdMake(sysFileKindCv0, 727);
constexpr sysFileId sysFileIdMenuStage2LayoutsA = sysFileIdMake(sysFileKindCv0, 737);
constexpr sysFileId sysFileIdMenuStage2LayoutsB = sysFileIdMake(sysFileKindCv0, 726);
constexpr sysFileId sysFileIdMenuStage2Mixed = sysFileIdMake(sysFileKindCv0, 736);
constexpr sysFileId sysFileIdMenuLangTextures = sysFileIdMake(sysFileKindRv, 0x00002B);
constexpr sysFileId sysFileIdMenuLangTexts = sysFileIdMake(sysFileKindRv, 0x000001);
constexpr sysFileId sysFileIdMenuCommonTexts = sysFileIdMake(sysFileKindRv, 0x000004);
// The screen transitions' layout archives: every index from the first to
// the last is one (the kinds' table names them; the data builder makes all).
constexpr sysFileId sysFileIdTransFirst = sysFileIdMake(sysFileKindCv0, 0x415);
constexpr sysFileId sysFileIdTransLast = sysFileIdMake(sysFileKindCv0, 0x432);
// The screens' menu data packages. The system settings: the cursor page
// (layouts, pictures), the key configuration page, the 2D settings page's
// data file, the system menu's background layouts and their pictures.
constexpr sysFileId sysFileIdMenuSysCursorLayouts = sysFileIdMake(sysFileKindCv0, 0x402);
constexpr sysFileId sysFileIdMenuSysCursorTextures = sysFileIdMake(sysFileKindCv0, 0x403);
constexpr sysFileId sysFileIdMenuSysKeyConLayouts = sysFileIdMake(sysFileKindCv0, 0x406);
constexpr sysFileId sysFileIdMenuSysKeyConTextures = sysFileIdMake(sysFileKindCv0, 0x407);
constexpr sysFileId sysFileIdMenuSys2dData = sysFileIdMake(sysFileKindCv0, 1022);
constexpr sysFileId sysFileIdMenuSystemLayouts = sysFileIdMake(sysFileKindCv0, 728);
constexpr sysFileId sysFileIdMenuSystemTextures = sysFileIdMake(sysFileKindCv0, 729);
// The colour, other and sound settings pages (layouts, pictures) and the
// fixed-cursor page's layouts.
constexpr sysFileId sysFileIdMenuSysColorLayouts = sysFileIdMake(sysFileKindCv0, 0x400);
constexpr sysFileId sysFileIdMenuSysColorTextures = sysFileIdMake(sysFileKindCv0, 0x401);
constexpr sysFileId sysFileIdMenuSysOtherLayouts = sysFileIdMake(sysFileKindCv0, 0x408);
constexpr sysFileId sysFileIdMenuSysOtherTextures = sysFileIdMake(sysFileKindCv0, 0x409);
constexpr sysFileId sysFileIdMenuSysSoundLayouts = sysFileIdMake(sysFileKindCv0, 0x40C);
constexpr sysFileId sysFileIdMenuSysSoundTextures = sysFileIdMake(sysFileKindCv0, 0x40D);
constexpr sysFileId sysFileIdMenuCursorFixedLayouts = sysFileIdMake(sysFileKindCv0, 738);
// The scene flows: the logo page, the top menu's background, the
// exhibition flow, team selection, the two uniform sets and the
// environment page (its texts are the common texts).
// The maker logo and the licence screen: their layouts and pictures.
constexpr sysFileId sysFileIdMenuTitleLogoLayouts = sysFileIdMake(sysFileKindCv0, 999);
constexpr sysFileId sysFileIdMenuTitleLogoTextures = sysFileIdMake(sysFileKindCv0, 1000);
constexpr sysFileId sysFileIdMenuLogoTextures = sysFileIdMake(sysFileKindRv, 0x00006D);
constexpr sysFileId sysFileIdMenuLogoLayouts = sysFileIdMake(sysFileKindCv0, 0x413);
constexpr sysFileId sysFileIdMenuTopBackTextures = sysFileIdMake(sysFileKindRv, 0x00006E);
constexpr sysFileId sysFileIdMenuTopBackLayouts = sysFileIdMake(sysFileKindCv0, 1044);
constexpr sysFileId sysFileIdMenuFlowTextures = sysFileIdMake(sysFileKindCv0, 0x410);
constexpr sysFileId sysFileIdMenuFlowLayouts = sysFileIdMake(sysFileKindCv0, 0x40F);
constexpr sysFileId sysFileIdMenuSelectTextures = sysFileIdMake(sysFileKindCv0, 0x368);
constexpr sysFileId sysFileIdMenuSelectLayouts = sysFileIdMake(sysFileKindCv0, 0x367);
constexpr sysFileId sysFileIdMenuTeamTextures = sysFileIdMake(sysFileKindCv0, 0x434);
constexpr sysFileId sysFileIdMenuTeamLayouts = sysFileIdMake(sysFileKindCv0, 0x433);
constexpr sysFileId sysFileIdMenuUniformATextures = sysFileIdMake(sysFileKindCv0, 0x354);
constexpr sysFileId sysFileIdMenuUniformALayouts = sysFileIdMake(sysFileKindCv0, 0x350);
constexpr sysFileId sysFileIdMenuUniformBTextures = sysFileIdMake(sysFileKindCv0, 0x3FD);
constexpr sysFileId sysFileIdMenuUniformBLayouts = sysFileIdMake(sysFileKindCv0, 0x3FC);
constexpr sysFileId sysFileIdMenuEnvTextures = sysFileIdMake(sysFileKindRv, 0x00002E);
constexpr sysFileId sysFileIdMenuEnvLayouts = sysFileIdMake(sysFileKindCv0, 857);
// The player setting page's layouts ("player_setting") and pictures.
constexpr sysFileId sysFileIdMenuPlayerSettingLayouts = sysFileIdMake(sysFileKindCv0, 0x3F0);
constexpr sysFileId sysFileIdMenuPlayerSettingTextures = sysFileIdMake(sysFileKindCv0, 0x3F1);
// The pause menu and its pages: "pause_ctrl", "pause_member", "pause_kicker"
// and "pause_operation" (per language, beside the language's texts).
constexpr sysFileId sysFileIdMenuPauseLayouts = sysFileIdMake(sysFileKindRv, 0x000066);
// The two menu fonts, "wkm" and "wkb".
constexpr sysFileId sysFileIdMenuFontWkm = sysFileIdMake(sysFileKindCv0, 856);
constexpr sysFileId sysFileIdMenuFontWkb = sysFileIdMake(sysFileKindCv0, 855);
// The match overlays: the HUD's textures, the layouts "game_00" to
// "game_02", the entrance board "enter", the replay panel's layout and
// textures and the shoot-out score panel "pk_score".
constexpr sysFileId sysFileIdMenuHudTextures = sysFileIdMake(sysFileKindRv, 0x000032);
constexpr sysFileId sysFileIdMenuGameLayouts = sysFileIdMake(sysFileKindCv0, 861);
constexpr sysFileId sysFileIdMenuEnterLayouts = sysFileIdMake(sysFileKindCv0, 862);
constexpr sysFileId sysFileIdMenuReplayLayouts = sysFileIdMake(sysFileKindCv0, 867);
constexpr sysFileId sysFileIdMenuReplayTextures = sysFileIdMake(sysFileKindCv0, 869);
constexpr sysFileId sysFileIdMenuPkScoreLayouts = sysFileIdMake(sysFileKindCv0, 0x362);
// The result statistics screen's layout "result_stats" and its digit
// picture "game2d_number", and the shoot-out order page's layout "pk".
constexpr sysFileId sysFileIdMenuResultLayouts = sysFileIdMake(sysFileKindCv0, 0x369);
constexpr sysFileId sysFileIdMenuResultTextures = sysFileIdMake(sysFileKindCv0, 0x36A);
constexpr sysFileId sysFileIdMenuPkOrderLayouts = sysFileIdMake(sysFileKindCv0, 0x36B);

// ----------------------------------------------------------------- stadium

// The staff packs (the second one with altFiles), the crowd texture base,
// the board banners, the stadium description and the stadium furniture.
constexpr sysFileId sysFileIdStadiumStaff = sysFileIdMake(sysFileKindCv1, 0x000023);
constexpr sysFileId sysFileIdStadiumStaffAlt = sysFileIdMake(sysFileKindCv1, 0x000024);
constexpr sysFileId sysFileIdStadiumCrowdBase = sysFileIdMake(sysFileKindCv1, 0x000025);
constexpr sysFileId sysFileIdStadiumBoards = sysFileIdMake(sysFileKindCv1, 0x000026);
constexpr sysFileId sysFileIdStadiumDescription = sysFileIdMake(sysFileKindCv1, 0x000027);
constexpr sysFileId sysFileIdStadiumFurniture = sysFileIdMake(sysFileKindCv1, 0x000028);
// The seven files of each stadium variant run from here (stFileSetBase)
// to 0x40002C8.
constexpr sysFileId sysFileIdStadiumSetFirst = sysFileIdMake(sysFileKindCv1, 0x000029);
constexpr sysFileId sysFileIdStadiumSetLast = sysFileIdMake(sysFileKindCv1, 0x0002C8);
// Team-coloured textures, the colour look-up and the banner input.
constexpr sysFileId sysFileIdStadiumTeamTextures = sysFileIdMake(sysFileKindCv1, 0x0002C9);
// The cut-scene packs: render parts, model pack 2 and model packs 3 by
// stadium number.
constexpr sysFileId sysFileIdStadiumDemoParts = sysFileIdMake(sysFileKindCv1, 0x0002CA);
constexpr sysFileId sysFileIdStadiumDemoModels2 = sysFileIdMake(sysFileKindCv1, 0x0002CB);
constexpr sysFileId sysFileIdStadiumDemoModels3First = sysFileIdMake(sysFileKindCv1, 0x0002CC);
constexpr sysFileId sysFileIdStadiumDemoModels3Last = sysFileIdMake(sysFileKindCv1, 0x0002D2);
// The crowd data: rain, dry, and the second version.
constexpr sysFileId sysFileIdStadiumCrowdRain = sysFileIdMake(sysFileKindCv1, 0x0002D3);
constexpr sysFileId sysFileIdStadiumCrowdDry = sysFileIdMake(sysFileKindCv1, 0x0002D4);
constexpr sysFileId sysFileIdStadiumCrowdAlt = sysFileIdMake(sysFileKindCv1, 0x0002D5);

// Model objects of places: the menu's, the stadium's (this id plus the
// stadium's model number; also the default holder's) and the cut-scenes'
// second texture.
constexpr sysFileId sysFileIdModelObjectMenu = sysFileIdMake(sysFileKindCv0, 590);
constexpr sysFileId sysFileIdModelObjectStadium = sysFileIdMake(sysFileKindCv0, 615);
constexpr sysFileId sysFileIdModelObjectDemoTexture = sysFileIdMake(sysFileKindCv0, 725);
// The top menu's 3D object: its model object and, in the same pack, its
// model, motion, texture animation and texture (prg/mn/mnDispObj.h).
constexpr sysFileId sysFileIdModelObjectTop = sysFileIdMake(sysFileKindCv0, 593);

// Team symbol archives (two sets for each of three categories).
constexpr sysFileId sysFileIdSymbols0 = sysFileIdMake(sysFileKindCv0, 8088);
constexpr sysFileId sysFileIdSymbols1 = sysFileIdMake(sysFileKindCv0, 8089);
constexpr sysFileId sysFileIdSymbols2 = sysFileIdMake(sysFileKindCv0, 8090);
constexpr sysFileId sysFileIdSymbols3 = sysFileIdMake(sysFileKindCv0, 8091);
constexpr sysFileId sysFileIdSymbols4 = sysFileIdMake(sysFileKindCv0, 8092);
constexpr sysFileId sysFileIdSymbols5 = sysFileIdMake(sysFileKindCv0, 8093);

// The particle pack: the particle resources and their textures, by entry
// name (prg/draw/particle/paPack.h); entry 0 is the smoke bombs' effect.
// Index 8094 is the first one past the team symbols that nothing else uses.
constexpr sysFileId sysFileIdParticlePack = sysFileIdMake(sysFileKindCv0, 8094);

// ---------------------------------------------------------------- appearance (kind 0)

// Kits: ready-made kit files (base + kit file index 0..511) and the part
// images of composed kits (part 0, then the bases of part kinds 1 to 4,
// each + part value - 1).
constexpr sysFileId sysFileIdPlKitBase = sysFileIdMake(sysFileKindCv0, 7523);
constexpr sysFileId sysFileIdPlKitPart0 = sysFileIdMake(sysFileKindCv0, 1271);
constexpr sysFileId sysFileIdPlKitPartKind1 = sysFileIdMake(sysFileKindCv0, 1330);
constexpr sysFileId sysFileIdPlKitPartKind2 = sysFileIdMake(sysFileKindCv0, 1293);
constexpr sysFileId sysFileIdPlKitPartKind3 = sysFileIdMake(sysFileKindCv0, 1379);
constexpr sysFileId sysFileIdPlKitPartKind4 = sysFileIdMake(sysFileKindCv0, 1280);

// What every player model shares (loaded once, in this order): proportion
// tables, model packs, texture packs (two by quality level: the second at
// the lowest) and image packs.
constexpr sysFileId sysFileIdPlProportions = sysFileIdMake(sysFileKindCv0, 7491);
constexpr sysFileId sysFileIdPlProportions2 = sysFileIdMake(sysFileKindCv0, 7237);
constexpr sysFileId sysFileIdPlModels0 = sysFileIdMake(sysFileKindCv0, 5702);
constexpr sysFileId sysFileIdPlModels1 = sysFileIdMake(sysFileKindCv0, 1404);
constexpr sysFileId sysFileIdPlTextures0 = sysFileIdMake(sysFileKindCv0, 1405);
constexpr sysFileId sysFileIdPlModels2 = sysFileIdMake(sysFileKindCv0, 5736);
constexpr sysFileId sysFileIdPlTextures1 = sysFileIdMake(sysFileKindCv0, 2357);
constexpr sysFileId sysFileIdPlTextures1Low = sysFileIdMake(sysFileKindCv0, 2358);
constexpr sysFileId sysFileIdPlTextures2 = sysFileIdMake(sysFileKindCv0, 5399);
constexpr sysFileId sysFileIdPlTextures3 = sysFileIdMake(sysFileKindCv0, 5703);
constexpr sysFileId sysFileIdPlTextures4 = sysFileIdMake(sysFileKindCv0, 5734);
constexpr sysFileId sysFileIdPlTextures5 = sysFileIdMake(sysFileKindCv0, 1078);
constexpr sysFileId sysFileIdPlTextures6 = sysFileIdMake(sysFileKindCv0, 7238);
constexpr sysFileId sysFileIdPlTextures7 = sysFileIdMake(sysFileKindCv0, 8035);
constexpr sysFileId sysFileIdPlTextures7Low = sysFileIdMake(sysFileKindCv0, 8037);
constexpr sysFileId sysFileIdPlImages0 = sysFileIdMake(sysFileKindCv0, 8036);
constexpr sysFileId sysFileIdPlImages1 = sysFileIdMake(sysFileKindCv0, 1272);
constexpr sysFileId sysFileIdPlImages2 = sysFileIdMake(sysFileKindCv0, 7240);
// Families chosen by the appearance record: body model packs (this id plus
// the model number 0..191), body textures (plus (bodyType mod 9) x 2 +
// (bodyVariant AND 1)), overlays (plus (auxValue + 3) / 4), hair models
// (plus auxId; the second base with extraFlag set) and kit-part models
// (plus kitModelSelect 0..8).
constexpr sysFileId sysFileIdPlBodyModelBase = sysFileIdMake(sysFileKindCv0, 1079);
constexpr sysFileId sysFileIdPlBodyTextureBase = sysFileIdMake(sysFileKindCv0, 2359);
constexpr sysFileId sysFileIdPlOverlayBase = sysFileIdMake(sysFileKindCv0, 5704);
constexpr sysFileId sysFileIdPlHairBase = sysFileIdMake(sysFileKindCv0, 5400);
constexpr sysFileId sysFileIdPlHairAltBase = sysFileIdMake(sysFileKindCv0, 4449);
constexpr sysFileId sysFileIdPlKitPartBase = sysFileIdMake(sysFileKindCv0, 7493);
// Name and number fonts: the name font is the first base plus
// `nameFontKind` when that is non-zero, else the second plus `fontNumber`;
// the number font likewise with `numberFontKind` and `fontNumber`.
constexpr sysFileId sysFileIdPlNameFontBase = sysFileIdMake(sysFileKindCv0, 2388);
constexpr sysFileId sysFileIdPlNameFontAltBase = sysFileIdMake(sysFileKindCv0, 2401);
constexpr sysFileId sysFileIdPlNumberFontBase = sysFileIdMake(sysFileKindCv0, 2376);
constexpr sysFileId sysFileIdPlNumberFontAltBase = sysFileIdMake(sysFileKindCv0, 3425);
// Faces: ready-made faces (plus faceId) and the part-built face files.
constexpr sysFileId sysFileIdPlFaceBase = sysFileIdMake(sysFileKindCv0, 1408);
// The costume texture sets of the human models (434 to 462).
constexpr sysFileId sysFileIdPlCostumeFirst = sysFileIdMake(sysFileKindCv0, 434);
constexpr sysFileId sysFileIdPlCostumeLast = sysFileIdMake(sysFileKindCv0, 462);
// The kit-coloured prop of the match: its animation, its two model files
// (variant 0 and the others) and its costume textures (274 to 277).
constexpr sysFileId sysFileIdPropKitAnim = sysFileIdMake(sysFileKindCv0, 271);
constexpr sysFileId sysFileIdPropKitModel0 = sysFileIdMake(sysFileKindCv0, 272);
constexpr sysFileId sysFileIdPropKitModel1 = sysFileIdMake(sysFileKindCv0, 273);
constexpr sysFileId sysFileIdPropKitCostumeFirst = sysFileIdMake(sysFileKindCv0, 274);
constexpr sysFileId sysFileIdPropKitCostumeLast = sysFileIdMake(sysFileKindCv0, 277);
// The goal celebrations' props: one model file each, chosen by the
// celebration's prop index 0, 1 and 2.
constexpr sysFileId sysFileIdCelebrationProp0 = sysFileIdMake(sysFileKindCv0, 426);
constexpr sysFileId sysFileIdCelebrationProp1 = sysFileIdMake(sysFileKindCv0, 423);
constexpr sysFileId sysFileIdCelebrationProp2 = sysFileIdMake(sysFileKindCv0, 424);
// The warm-up ball of the shoot-out's waiting scene: its model file, shared
// by the three balls, and the animations of its three ball exercises.
constexpr sysFileId sysFileIdWarmUpBall = sysFileIdMake(sysFileKindCv0, 535);
constexpr sysFileId sysFileIdWarmUpBallAnim0 = sysFileIdMake(sysFileKindCv0, 536);
constexpr sysFileId sysFileIdWarmUpBallAnim1 = sysFileIdMake(sysFileKindCv0, 537);
constexpr sysFileId sysFileIdWarmUpBallAnim2 = sysFileIdMake(sysFileKindCv0, 538);
// The character the restart scenes load before their set-piece poses.
constexpr sysFileId sysFileIdSetPieceCharacter = sysFileIdMake(sysFileKindCv0, 532);
// The substitution board (its four number slots "in_01", "in_10",
// "out_01", "out_10" and the digit atlas), the injury scenes' staff
// characters (416 and 417) and the stretcher they carry (419).
constexpr sysFileId sysFileIdSubstitutionBoard = sysFileIdMake(sysFileKindCv0, 279);
constexpr sysFileId sysFileIdInjuryStaffA = sysFileIdMake(sysFileKindCv0, 416);
constexpr sysFileId sysFileIdInjuryStaffB = sysFileIdMake(sysFileKindCv0, 417);
constexpr sysFileId sysFileIdInjuryStretcher = sysFileIdMake(sysFileKindCv0, 419);
