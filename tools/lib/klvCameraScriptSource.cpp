// The game's camera-work script library: the selection scripts, the shared
// settings, the moving-camera shots, written by hand below; the fixed-camera
// shots and the event families (six variants each, differing by side,
// distance and angle) are generated from the tables that follow.
#include <string>

#include "tools/lib/klvCameraScriptWriter.h"

namespace klvtools {

namespace {

// Each line of a script is a statement number followed by its arguments; # starts a comment and @
// refers to another script by name. Statement 1 is used here with Def_ scripts and statement 2
// with Srn_ or Sel_ scripts. Names may be used before they are defined: Sel_Timeup refers to shots
// that are generated from kTimeup and appended much later. In the Def_ZoomAnime scripts the middle
// argument of statement 66 lies within another size's range: 60000 for Head falls in
// Def_ZoomHead's 50000 to 70000. Keep these in step when a size range changes.
const char* const kHandWritten = R"KCS(
group SELECT
script Sel_Timeup
    31 4            # main: one of the four best-ranked subjects not shown yet
    49 8            # no fixed cameras on the far touch line
    74 2 4          # two to four shots begun ...
    7 200           # ... end the match
    75 600 1000     # so does 60 % of the sequence
    7 200
    77              # a valid main subject ...
    8 200           # ... or the end
    6 100
    11 100
    28 3900 4700
    2 @Sel_Normal_Up_Near
    11 200
    28 10000 11000
    10 3
    11 1
    2 @Srn_Timeup_Wide_01
    11 2
    2 @Srn_Timeup_Wide_02
    11 3
    2 @Srn_Timeup_Wide_03
end
script Sel_Goal
    30 1
    28 3000 5000
    76 50
    9 1 2
    11 1
    2 @Srn_NormalBustUp
    11 2
    2 @Srn_NormalWaistUp
end
script Sel_Normal_Up
    30 1
    86 12 0         # a running subject gets the wider shot
    9 1 2
    11 1
    2 @Srn_NormalFullUp
    11 2
    10 2
    11 1
    2 @Srn_NormalWaistUp
    11 2
    2 @Srn_NormalBustUp
end
script Sel_Normal_Up_Near
    30 1
    10 3
    11 1
    2 @Srn_NormalHeadUp
    11 2
    2 @Srn_NormalBustUp
    11 3
    2 @Srn_NormalWaistUp
end
script Sel_Normal_Long
    30 1
    2 @Srn_NormalLong
end

group DEFINE
script Def_Common
    25 1200
end
script Def_Common_Foul
    25 1500
    22 700 0
    23 650
end
script Def_ZoomHead
    20 0
    26 50000 70000
end
script Def_ZoomBust
    20 1
    26 90000 120000
end
script Def_ZoomWaist
    20 2
    26 140000 180000
end
script Def_ZoomFull
    20 3
    26 230000 300000
end
script Def_ZoomLong
    20 4
    26 600000 900000
end
script Def_ZoomWide
    20 5
    26 1500000 2500000
end
script Def_ZoomNear
    20 6
    26 300000 450000
end
script Def_ZoomAnimeHead
    1 @Def_ZoomBust
    66 1000 60000 1500
end
script Def_ZoomAnimeHead1
    1 @Def_ZoomBust
    66 500 60000 1000
end
script Def_ZoomAnimeHead2
    1 @Def_ZoomBust
    66 1500 60000 2000
end
script Def_ZoomAnimeHead3
    1 @Def_ZoomBust
    66 2500 60000 800
end
script Def_ZoomAnimeBust
    1 @Def_ZoomWaist
    66 1000 105000 1500
end
script Def_ZoomAnimeBust1
    1 @Def_ZoomWaist
    66 500 105000 1000
end
script Def_ZoomAnimeBust2
    1 @Def_ZoomWaist
    66 1500 105000 2000
end
script Def_ZoomAnimeBust3
    1 @Def_ZoomWaist
    66 2500 105000 800
end
script Def_ZoomAnimeWaist
    1 @Def_ZoomFull
    66 1000 160000 1500
end
script Def_ZoomAnimeWaist1
    1 @Def_ZoomFull
    66 500 160000 1000
end
script Def_ZoomAnimeWaist2
    1 @Def_ZoomFull
    66 1500 160000 2000
end
script Def_ZoomAnimeWaist3
    1 @Def_ZoomFull
    66 2500 160000 800
end
script Def_ZoomAnimeFull
    1 @Def_ZoomLong
    66 1000 260000 1500
end
script Def_ZoomAnimeFull1
    1 @Def_ZoomLong
    66 500 260000 1000
end
script Def_ZoomAnimeFull2
    1 @Def_ZoomLong
    66 1500 260000 2000
end
script Def_ZoomAnimeFull3
    1 @Def_ZoomLong
    66 2500 260000 800
end
script Def_ZoomAnimeLong
    1 @Def_ZoomWide
    66 1000 750000 1500
end
script Def_ZoomAnimeLong1
    1 @Def_ZoomWide
    66 500 750000 1000
end
script Def_ZoomAnimeLong2
    1 @Def_ZoomWide
    66 1500 750000 2000
end
script Def_ZoomAnimeLong3
    1 @Def_ZoomWide
    66 2500 750000 800
end
script Def_ZoomAnimeNear
    1 @Def_ZoomFull
    66 1000 380000 1500
end
script Def_ZoomAnimeNear1
    1 @Def_ZoomFull
    66 500 380000 1000
end
script Def_ZoomAnimeNear2
    1 @Def_ZoomFull
    66 1500 380000 2000
end
script Def_ZoomAnimeNear3
    1 @Def_ZoomFull
    66 2500 380000 800
end
script Def_CameraAngle60
    53 60
end
script Def_CameraAngle160
    53 160
end
script Def_CardIn
    69 16 1000      # when the second subject is in the frame ...
    70 19 1000      # ... it becomes the main subject
end
script Def_SwitchSubTarget
    69 1048589 2000 # once, two seconds in
    70 19 1000
    70 7 500 0
end
script Def_ZoomGroupInStop
    69 6 0
    70 16 800
    70 20
end

group SCREEN
script Srn_NormalHeadUp
    1 @Def_Common
    1 @Def_ZoomHead
    22 600 0
    37 300
    53 30
    12 0
end
script Srn_NormalBustUp
    1 @Def_Common
    1 @Def_ZoomBust
    22 600 0
    37 250
    53 40
    12 0
end
script Srn_NormalWaistUp
    1 @Def_Common
    1 @Def_ZoomWaist
    22 700 0
    38 200
    53 50
    12 0
end
script Srn_NormalFullUp
    1 @Def_Common
    1 @Def_ZoomFull
    22 800 0
    38 300
    52 70
    12 0
end
script Srn_NormalLong
    1 @Def_Common
    1 @Def_ZoomLong
    48 100 0
    54
    12 0
end
script Srn_NearPitchCamera
    1 @Def_Common
    1 @Def_ZoomNear
    48 0 0
    54
    12 0
end
script Srn_1FWide
    1 @Def_Common
    1 @Def_ZoomWide
    35 1000 1000 1
    55 5
    12 0
end
script Srn_2FWide
    1 @Def_Common
    1 @Def_ZoomWide
    34 2
    35 1000 2000 1
    55 3
    12 0
end
script Srn_SubTrgIn
    1 @Def_Common
    34 2
    1 @Def_ZoomWaist
    1 @Def_CardIn
    55 1
    12 0
end
script Srn_SubTrg
    1 @Def_Common
    34 2
    1 @Def_ZoomBust
    1 @Def_SwitchSubTarget
    55 2
    12 0
end
script Srn_CornerKick
    1 @Def_Common
    1 @Def_ZoomFull
    56
    12 0
end
script Srn_OverAudience
    1 @Def_Common
    1 @Def_ZoomLong
    61 0
    64 0 30000 60000
    63 -400 0 0
    61 6000
    64 0 32000 58000
    63 -450 0 0
    13 1
end
script Srn_PairInSwitchCardUp
    1 @Def_Common_Foul
    34 2
    1 @Def_ZoomBust
    1 @Def_SwitchSubTarget
    1 @Def_CardIn
    28 2500 4000
    55 4
    12 0
end
script Srn_PairInSwitchCardFull
    1 @Def_Common_Foul
    34 2
    1 @Def_ZoomFull
    1 @Def_SwitchSubTarget
    1 @Def_CardIn
    28 2500 4000
    55 4
    12 0
end
script Srn_PairSwitchCardUp
    1 @Def_Common_Foul
    34 2
    1 @Def_ZoomBust
    1 @Def_SwitchSubTarget
    28 2500 4000
    55 4
    12 0
end
script Srn_PairSwitchCardFull
    1 @Def_Common_Foul
    34 2
    1 @Def_ZoomFull
    1 @Def_SwitchSubTarget
    28 2500 4000
    55 4
    12 0
end
script Srn_PairInCardUp
    1 @Def_Common_Foul
    34 2
    1 @Def_ZoomBust
    1 @Def_CardIn
    28 2500 4000
    55 3
    12 0
end
script Srn_PairInCardFull
    1 @Def_Common_Foul
    34 2
    1 @Def_ZoomFull
    1 @Def_CardIn
    28 2500 4000
    55 3
    12 0
end
script Srn_PairCardUp
    1 @Def_Common_Foul
    34 2
    1 @Def_ZoomBust
    28 2500 4000
    55 3
    12 0
end
script Srn_PairCardFull
    1 @Def_Common_Foul
    34 2
    1 @Def_ZoomFull
    28 2500 4000
    55 3
    12 0
end
script Srn_Edit01
    1 @Def_Common
    28 3000 5000
    61 0
    62 310
    64 -5000 8000 40000
    63 -200 500 0
    61 4000
    64 0 6000 36000
    63 -150 800 0
    13 1
end
script Srn_Edit02
    1 @Def_Common
    28 3000 5000
    61 0
    62 320
    64 5000 8000 -40000
    63 -200 1000 0
    61 4000
    64 10000 6000 -36000
    63 -150 1300 0
    13 1
end
script Srn_Edit03
    1 @Def_Common
    28 3000 5000
    61 0
    62 330
    64 15000 8000 40000
    63 -200 1500 0
    61 4000
    64 20000 6000 36000
    63 -150 1800 0
    13 1
end
script Srn_Edit04
    1 @Def_Common
    28 3000 5000
    61 0
    62 340
    64 -15000 8000 -40000
    63 -200 2000 0
    61 4000
    64 -10000 6000 -36000
    63 -150 2300 0
    13 1
end
script Srn_Edit05
    1 @Def_Common
    28 3000 5000
    61 0
    62 350
    64 -5000 8000 40000
    63 -200 2500 0
    61 4000
    64 0 6000 36000
    63 -150 2800 0
    13 1
end
script Srn_Edit06
    1 @Def_Common
    28 3000 5000
    61 0
    62 360
    64 5000 8000 -40000
    63 -200 3000 0
    61 4000
    64 10000 6000 -36000
    63 -150 3300 0
    13 1
end
script Srn_Edit07
    1 @Def_Common
    28 3000 5000
    61 0
    62 370
    64 15000 8000 40000
    63 -200 3500 0
    61 4000
    64 20000 6000 36000
    63 -150 3800 0
    13 1
end
script Srn_Edit08
    1 @Def_Common
    28 3000 5000
    61 0
    62 380
    64 -15000 8000 -40000
    63 -200 4000 0
    61 4000
    64 -10000 6000 -36000
    63 -150 4300 0
    13 1
end
script Srn_Edit09
    1 @Def_Common
    28 3000 5000
    61 0
    62 390
    64 -5000 8000 40000
    63 -200 4500 0
    61 4000
    64 0 6000 36000
    63 -150 4800 0
    13 1
end
script Srn_Edit10
    1 @Def_Common
    28 3000 5000
    61 0
    62 400
    64 5000 8000 -40000
    63 -200 5000 0
    61 4000
    64 10000 6000 -36000
    63 -150 5300 0
    13 1
end
script Srn_Edit11
    1 @Def_Common
    28 3000 5000
    61 0
    62 410
    64 15000 8000 40000
    63 -200 5500 0
    61 4000
    64 20000 6000 36000
    63 -150 5800 0
    13 1
end
script Srn_Edit12
    1 @Def_Common
    28 3000 5000
    61 0
    62 420
    64 -15000 8000 -40000
    63 -200 6000 0
    61 4000
    64 -10000 6000 -36000
    63 -150 17 0
    13 1
end
)KCS";

// The order of this table is data: fixedShots numbers the camera positions by counting changes of
// the name's front part. The sizes of one position must therefore stand together, and a new
// position inserted in the middle renumbers those after it. The numbers run from 0 for Srn_M01 to
// 42 for Srn_MF03. touchLineVariant and kReplayManualFix write positions 5 and 0 as plain numbers,
// which here are Srn_M06 and Srn_M01, so a change of order near the top would point them at other
// cameras. The last word of a name chooses the zoom definition.
const char* const kFixedShots[] = {
    "Srn_M01_HeadUp", "Srn_M01_BustUp", "Srn_M01_WaistUp", "Srn_M01_FullUp", "Srn_M01_Long",
    "Srn_M01B_HeadUp", "Srn_M01B_BustUp", "Srn_M01B_WaistUp", "Srn_M01B_FullUp", "Srn_M01B_Long",
    "Srn_M03_HeadUp", "Srn_M03_BustUp", "Srn_M03_WaistUp", "Srn_M03_FullUp", "Srn_M03_Long", "Srn_M04_HeadUp",
    "Srn_M04_BustUp", "Srn_M04_WaistUp", "Srn_M04_FullUp", "Srn_M04_Long", "Srn_M05_HeadUp", "Srn_M05_BustUp",
    "Srn_M05_WaistUp", "Srn_M05_FullUp", "Srn_M05_Long", "Srn_M06_HeadUp", "Srn_M06_BustUp",
    "Srn_M06_WaistUp", "Srn_M06_FullUp", "Srn_M06_Long", "Srn_M07_HeadUp", "Srn_M07_BustUp",
    "Srn_M07_WaistUp", "Srn_M07_FullUp", "Srn_M07_Long", "Srn_M05G_HeadUp", "Srn_M05G_BustUp",
    "Srn_M05G_WaistUp", "Srn_M05G_FullUp", "Srn_M05G_Long", "Srn_M06G_HeadUp", "Srn_M06G_BustUp",
    "Srn_M06G_WaistUp", "Srn_M06G_FullUp", "Srn_M06G_Long", "Srn_M07G_HeadUp", "Srn_M07G_BustUp",
    "Srn_M07G_WaistUp", "Srn_M07G_FullUp", "Srn_M07G_Long", "Srn_HD01_HeadUp", "Srn_HD01_BustUp",
    "Srn_HD01_WaistUp", "Srn_HD01_FullUp", "Srn_HD01_Long", "Srn_AD01_HeadUp", "Srn_AD01_BustUp",
    "Srn_AD01_WaistUp", "Srn_AD01_FullUp", "Srn_AD01_Long", "Srn_H01_HeadUp", "Srn_H01_BustUp",
    "Srn_H01_WaistUp", "Srn_H01_FullUp", "Srn_H01_Long", "Srn_H02_HeadUp", "Srn_H02_BustUp",
    "Srn_H02_WaistUp", "Srn_H02_FullUp", "Srn_H02_Long", "Srn_H03_HeadUp", "Srn_H03_BustUp",
    "Srn_H03_WaistUp", "Srn_H03_FullUp", "Srn_H03_Long", "Srn_H04_HeadUp", "Srn_H04_BustUp",
    "Srn_H04_WaistUp", "Srn_H04_FullUp", "Srn_H04_Long", "Srn_H02G_HeadUp", "Srn_H02G_BustUp",
    "Srn_H02G_WaistUp", "Srn_H02G_FullUp", "Srn_H02G_Long", "Srn_H03G_HeadUp", "Srn_H03G_BustUp",
    "Srn_H03G_WaistUp", "Srn_H03G_FullUp", "Srn_H03G_Long", "Srn_H04G_HeadUp", "Srn_H04G_BustUp",
    "Srn_H04G_WaistUp", "Srn_H04G_FullUp", "Srn_H04G_Long", "Srn_A01_HeadUp", "Srn_A01_BustUp",
    "Srn_A01_WaistUp", "Srn_A01_FullUp", "Srn_A01_Long", "Srn_A02_HeadUp", "Srn_A02_BustUp",
    "Srn_A02_WaistUp", "Srn_A02_FullUp", "Srn_A02_Long", "Srn_A03_HeadUp", "Srn_A03_BustUp",
    "Srn_A03_WaistUp", "Srn_A03_FullUp", "Srn_A03_Long", "Srn_A04_HeadUp", "Srn_A04_BustUp",
    "Srn_A04_WaistUp", "Srn_A04_FullUp", "Srn_A04_Long", "Srn_A02G_HeadUp", "Srn_A02G_BustUp",
    "Srn_A02G_WaistUp", "Srn_A02G_FullUp", "Srn_A02G_Long", "Srn_A03G_HeadUp", "Srn_A03G_BustUp",
    "Srn_A03G_WaistUp", "Srn_A03G_FullUp", "Srn_A03G_Long", "Srn_A04G_HeadUp", "Srn_A04G_BustUp",
    "Srn_A04G_WaistUp", "Srn_A04G_FullUp", "Srn_A04G_Long", "Srn_B01_HeadUp", "Srn_B01_BustUp",
    "Srn_B01_WaistUp", "Srn_B01_FullUp", "Srn_B01_Long", "Srn_B02_HeadUp", "Srn_B02_BustUp",
    "Srn_B02_WaistUp", "Srn_B02_FullUp", "Srn_B02_Long", "Srn_B03_HeadUp", "Srn_B03_BustUp",
    "Srn_B03_WaistUp", "Srn_B03_FullUp", "Srn_B03_Long", "Srn_B04_HeadUp", "Srn_B04_BustUp",
    "Srn_B04_WaistUp", "Srn_B04_FullUp", "Srn_B04_Long", "Srn_B02G_HeadUp", "Srn_B02G_BustUp",
    "Srn_B02G_WaistUp", "Srn_B02G_FullUp", "Srn_B02G_Long", "Srn_B03G_HeadUp", "Srn_B03G_BustUp",
    "Srn_B03G_WaistUp", "Srn_B03G_FullUp", "Srn_B03G_Long", "Srn_B04G_HeadUp", "Srn_B04G_BustUp",
    "Srn_B04G_WaistUp", "Srn_B04G_FullUp", "Srn_B04G_Long", "Srn_MF01_WaistUp", "Srn_MF01_Near",
    "Srn_MF02_WaistUp", "Srn_MF02_Near", "Srn_BF01_WaistUp", "Srn_BF01_Near", "Srn_BF02_WaistUp",
    "Srn_BF02_Near", "Srn_HC01_FullUp", "Srn_HC01_Near", "Srn_AC01_FullUp", "Srn_AC01_Near", "Srn_MS01_Near",
    "Srn_BS01_Near", "Srn_SKY01_Wide", "Srn_MF03_Near",
};
// The index in this table, not the number at the end of the name, chooses the shot body through
// variant. The two agree here because the 168 names form 28 complete sets of six: each name ending
// in _01 has an index divisible by six and gets body 0, and each _06 gets body 5. Adding or
// removing a single name would shift the bodies of the names after it, so change whole sets of
// six.
const char* const kGoal[] = {
    "Srn_Koteidaki_Guts_01", "Srn_Koteidaki_Guts_02", "Srn_Koteidaki_Guts_03", "Srn_Koteidaki_Guts_04",
    "Srn_Koteidaki_Guts_05", "Srn_Koteidaki_Guts_06", "Srn_Koteidaki_Hikitaoshi_01",
    "Srn_Koteidaki_Hikitaoshi_02", "Srn_Koteidaki_Hikitaoshi_03", "Srn_Koteidaki_Hikitaoshi_04",
    "Srn_Koteidaki_Hikitaoshi_05", "Srn_Koteidaki_Hikitaoshi_06", "Srn_Koteidaki_Jumpguts1_01",
    "Srn_Koteidaki_Jumpguts1_02", "Srn_Koteidaki_Jumpguts1_03", "Srn_Koteidaki_Jumpguts1_04",
    "Srn_Koteidaki_Jumpguts1_05", "Srn_Koteidaki_Jumpguts1_06", "Srn_Koteidaki_Counter1_01",
    "Srn_Koteidaki_Counter1_02", "Srn_Koteidaki_Counter1_03", "Srn_Koteidaki_Counter1_04",
    "Srn_Koteidaki_Counter1_05", "Srn_Koteidaki_Counter1_06", "Srn_Koteidaki_Gladrun_01",
    "Srn_Koteidaki_Gladrun_02", "Srn_Koteidaki_Gladrun_03", "Srn_Koteidaki_Gladrun_04",
    "Srn_Koteidaki_Gladrun_05", "Srn_Koteidaki_Gladrun_06", "Srn_Koteidaki_Narabi_01",
    "Srn_Koteidaki_Narabi_02", "Srn_Koteidaki_Narabi_03", "Srn_Koteidaki_Narabi_04",
    "Srn_Koteidaki_Narabi_05", "Srn_Koteidaki_Narabi_06", "Srn_Koteidaki_Combo1_01",
    "Srn_Koteidaki_Combo1_02", "Srn_Koteidaki_Combo1_03", "Srn_Koteidaki_Combo1_04",
    "Srn_Koteidaki_Combo1_05", "Srn_Koteidaki_Combo1_06", "Srn_Koteidaki_Katakumi_01",
    "Srn_Koteidaki_Katakumi_02", "Srn_Koteidaki_Katakumi_03", "Srn_Koteidaki_Katakumi_04",
    "Srn_Koteidaki_Katakumi_05", "Srn_Koteidaki_Katakumi_06", "Srn_Koteidaki_Kanban1_01",
    "Srn_Koteidaki_Kanban1_02", "Srn_Koteidaki_Kanban1_03", "Srn_Koteidaki_Kanban1_04",
    "Srn_Koteidaki_Kanban1_05", "Srn_Koteidaki_Kanban1_06", "Srn_Koteidaki_Kakeyori1_01",
    "Srn_Koteidaki_Kakeyori1_02", "Srn_Koteidaki_Kakeyori1_03", "Srn_Koteidaki_Kakeyori1_04",
    "Srn_Koteidaki_Kakeyori1_05", "Srn_Koteidaki_Kakeyori1_06", "Srn_Koteidaki_Hizaguts1_01",
    "Srn_Koteidaki_Hizaguts1_02", "Srn_Koteidaki_Hizaguts1_03", "Srn_Koteidaki_Hizaguts1_04",
    "Srn_Koteidaki_Hizaguts1_05", "Srn_Koteidaki_Hizaguts1_06", "Srn_Koteidaki_Aomuke_01",
    "Srn_Koteidaki_Aomuke_02", "Srn_Koteidaki_Aomuke_03", "Srn_Koteidaki_Aomuke_04",
    "Srn_Koteidaki_Aomuke_05", "Srn_Koteidaki_Aomuke_06", "Srn_Koteidaki_Utsubuse1_01",
    "Srn_Koteidaki_Utsubuse1_02", "Srn_Koteidaki_Utsubuse1_03", "Srn_Koteidaki_Utsubuse1_04",
    "Srn_Koteidaki_Utsubuse1_05", "Srn_Koteidaki_Utsubuse1_06", "Srn_Koteidaki_Sub_Daki_01",
    "Srn_Koteidaki_Sub_Daki_02", "Srn_Koteidaki_Sub_Daki_03", "Srn_Koteidaki_Sub_Daki_04",
    "Srn_Koteidaki_Sub_Daki_05", "Srn_Koteidaki_Sub_Daki_06", "Srn_Koteidaki_Sub_Tobikomi_01",
    "Srn_Koteidaki_Sub_Tobikomi_02", "Srn_Koteidaki_Sub_Tobikomi_03", "Srn_Koteidaki_Sub_Tobikomi_04",
    "Srn_Koteidaki_Sub_Tobikomi_05", "Srn_Koteidaki_Sub_Tobikomi_06", "Srn_Koteidaki_Sub_Daisuki_01",
    "Srn_Koteidaki_Sub_Daisuki_02", "Srn_Koteidaki_Sub_Daisuki_03", "Srn_Koteidaki_Sub_Daisuki_04",
    "Srn_Koteidaki_Sub_Daisuki_05", "Srn_Koteidaki_Sub_Daisuki_06", "Srn_Koteidaki_Walkguts0_High_01",
    "Srn_Koteidaki_Walkguts0_High_02", "Srn_Koteidaki_Walkguts0_High_03", "Srn_Koteidaki_Walkguts0_High_04",
    "Srn_Koteidaki_Walkguts0_High_05", "Srn_Koteidaki_Walkguts0_High_06", "Srn_Koteidaki_Walkguts0_Cool_01",
    "Srn_Koteidaki_Walkguts0_Cool_02", "Srn_Koteidaki_Walkguts0_Cool_03", "Srn_Koteidaki_Walkguts0_Cool_04",
    "Srn_Koteidaki_Walkguts0_Cool_05", "Srn_Koteidaki_Walkguts0_Cool_06", "Srn_Run_Option_Daki20_01",
    "Srn_Run_Option_Daki20_02", "Srn_Run_Option_Daki20_03", "Srn_Run_Option_Daki20_04",
    "Srn_Run_Option_Daki20_05", "Srn_Run_Option_Daki20_06", "Srn_Run_Option_Daki50_01",
    "Srn_Run_Option_Daki50_02", "Srn_Run_Option_Daki50_03", "Srn_Run_Option_Daki50_04",
    "Srn_Run_Option_Daki50_05", "Srn_Run_Option_Daki50_06", "Srn_Run_Option_Daki90_01",
    "Srn_Run_Option_Daki90_02", "Srn_Run_Option_Daki90_03", "Srn_Run_Option_Daki90_04",
    "Srn_Run_Option_Daki90_05", "Srn_Run_Option_Daki90_06", "Srn_Sonoba_Option_Daki10_01",
    "Srn_Sonoba_Option_Daki10_02", "Srn_Sonoba_Option_Daki10_03", "Srn_Sonoba_Option_Daki10_04",
    "Srn_Sonoba_Option_Daki10_05", "Srn_Sonoba_Option_Daki10_06", "Srn_Sonoba_Option_Daki45_01",
    "Srn_Sonoba_Option_Daki45_02", "Srn_Sonoba_Option_Daki45_03", "Srn_Sonoba_Option_Daki45_04",
    "Srn_Sonoba_Option_Daki45_05", "Srn_Sonoba_Option_Daki45_06", "Srn_Sonoba_Option_Daki90_01",
    "Srn_Sonoba_Option_Daki90_02", "Srn_Sonoba_Option_Daki90_03", "Srn_Sonoba_Option_Daki90_04",
    "Srn_Sonoba_Option_Daki90_05", "Srn_Sonoba_Option_Daki90_06", "Srn_Walkguts_Option_Daki135_High_01",
    "Srn_Walkguts_Option_Daki135_High_02", "Srn_Walkguts_Option_Daki135_High_03",
    "Srn_Walkguts_Option_Daki135_High_04", "Srn_Walkguts_Option_Daki135_High_05",
    "Srn_Walkguts_Option_Daki135_High_06", "Srn_Walkguts_Option_Daki135_Cool_01",
    "Srn_Walkguts_Option_Daki135_Cool_02", "Srn_Walkguts_Option_Daki135_Cool_03",
    "Srn_Walkguts_Option_Daki135_Cool_04", "Srn_Walkguts_Option_Daki135_Cool_05",
    "Srn_Walkguts_Option_Daki135_Cool_06", "Srn_Walkguts_Option_Daki180_High_01",
    "Srn_Walkguts_Option_Daki180_High_02", "Srn_Walkguts_Option_Daki180_High_03",
    "Srn_Walkguts_Option_Daki180_High_04", "Srn_Walkguts_Option_Daki180_High_05",
    "Srn_Walkguts_Option_Daki180_High_06", "Srn_Walkguts_Option_Daki180_Cool_01",
    "Srn_Walkguts_Option_Daki180_Cool_02", "Srn_Walkguts_Option_Daki180_Cool_03",
    "Srn_Walkguts_Option_Daki180_Cool_04", "Srn_Walkguts_Option_Daki180_Cool_05",
    "Srn_Walkguts_Option_Daki180_Cool_06",
};
// Fourteen complete sets of six, so here too the ending _01 to _06 matches bodies 0 to 5. These
// shots are generated with the foul flag, so they start from Def_Common_Foul instead of
// Def_Common. That definition has a larger value in statement 25 (1500 against 1200) and adds
// statements 22 and 23.
const char* const kFoul[] = {
    "Srn_Kozeriai_01", "Srn_Kozeriai_02", "Srn_Kozeriai_03", "Srn_Kozeriai_04", "Srn_Kozeriai_05",
    "Srn_Kozeriai_06", "Srn_Excite_01", "Srn_Excite_02", "Srn_Excite_03", "Srn_Excite_04", "Srn_Excite_05",
    "Srn_Excite_06", "Srn_Excite_Card_01", "Srn_Excite_Card_02", "Srn_Excite_Card_03", "Srn_Excite_Card_04",
    "Srn_Excite_Card_05", "Srn_Excite_Card_06", "Srn_Fairplay_Back_01", "Srn_Fairplay_Back_02",
    "Srn_Fairplay_Back_03", "Srn_Fairplay_Back_04", "Srn_Fairplay_Back_05", "Srn_Fairplay_Back_06",
    "Srn_Fairplay_Front_01", "Srn_Fairplay_Front_02", "Srn_Fairplay_Front_03", "Srn_Fairplay_Front_04",
    "Srn_Fairplay_Front_05", "Srn_Fairplay_Front_06", "Srn_Fairplay_Side_01", "Srn_Fairplay_Side_02",
    "Srn_Fairplay_Side_03", "Srn_Fairplay_Side_04", "Srn_Fairplay_Side_05", "Srn_Fairplay_Side_06",
    "Srn_Fairplay_Card_01", "Srn_Fairplay_Card_02", "Srn_Fairplay_Card_03", "Srn_Fairplay_Card_04",
    "Srn_Fairplay_Card_05", "Srn_Fairplay_Card_06", "Srn_Judge_Kega_Seisi_01", "Srn_Judge_Kega_Seisi_02",
    "Srn_Judge_Kega_Seisi_03", "Srn_Judge_Kega_Seisi_04", "Srn_Judge_Kega_Seisi_05",
    "Srn_Judge_Kega_Seisi_06", "Srn_Kega_Sinpai2_01", "Srn_Kega_Sinpai2_02", "Srn_Kega_Sinpai2_03",
    "Srn_Kega_Sinpai2_04", "Srn_Kega_Sinpai2_05", "Srn_Kega_Sinpai2_06", "Srn_Kega_Sinpai_Card_01",
    "Srn_Kega_Sinpai_Card_02", "Srn_Kega_Sinpai_Card_03", "Srn_Kega_Sinpai_Card_04",
    "Srn_Kega_Sinpai_Card_05", "Srn_Kega_Sinpai_Card_06", "Srn_Pk_Card_01", "Srn_Pk_Card_02",
    "Srn_Pk_Card_03", "Srn_Pk_Card_04", "Srn_Pk_Card_05", "Srn_Pk_Card_06", "Srn_Pk_Kougi_01",
    "Srn_Pk_Kougi_02", "Srn_Pk_Kougi_03", "Srn_Pk_Kougi_04", "Srn_Pk_Kougi_05", "Srn_Pk_Kougi_06",
    "Srn_Kougi_Uke_Red_01", "Srn_Kougi_Uke_Red_02", "Srn_Kougi_Uke_Red_03", "Srn_Kougi_Uke_Red_04",
    "Srn_Kougi_Uke_Red_05", "Srn_Kougi_Uke_Red_06", "Srn_Foul_Two_Card_Red_01", "Srn_Foul_Two_Card_Red_02",
    "Srn_Foul_Two_Card_Red_03", "Srn_Foul_Two_Card_Red_04", "Srn_Foul_Two_Card_Red_05",
    "Srn_Foul_Two_Card_Red_06",
};
// The last two sets have only three names each, so the link between ending and body breaks there.
// Srn_Tanka_Keisyou_01 has index 66 and gets body 0, but Srn_Tanka_Jyusyou_01 has index 69, and 69
// % 6 = 3 gives it body 3. Together the two sets use each of the six bodies once. These shots also
// start from Def_Common_Foul.
const char* const kKega[] = {
    "Srn_Kega_Buji1_01", "Srn_Kega_Buji1_02", "Srn_Kega_Buji1_03", "Srn_Kega_Buji1_04", "Srn_Kega_Buji1_05",
    "Srn_Kega_Buji1_06", "Srn_Kega_Buji2_01", "Srn_Kega_Buji2_02", "Srn_Kega_Buji2_03", "Srn_Kega_Buji2_04",
    "Srn_Kega_Buji2_05", "Srn_Kega_Buji2_06", "Srn_Kega_Buji3_01", "Srn_Kega_Buji3_02", "Srn_Kega_Buji3_03",
    "Srn_Kega_Buji3_04", "Srn_Kega_Buji3_05", "Srn_Kega_Buji3_06", "Srn_Kega_Hakkaku1_01",
    "Srn_Kega_Hakkaku1_02", "Srn_Kega_Hakkaku1_03", "Srn_Kega_Hakkaku1_04", "Srn_Kega_Hakkaku1_05",
    "Srn_Kega_Hakkaku1_06", "Srn_Kega_Hakkaku2_01", "Srn_Kega_Hakkaku2_02", "Srn_Kega_Hakkaku2_03",
    "Srn_Kega_Hakkaku2_04", "Srn_Kega_Hakkaku2_05", "Srn_Kega_Hakkaku2_06", "Srn_Kega_Hakkaku3_01",
    "Srn_Kega_Hakkaku3_02", "Srn_Kega_Hakkaku3_03", "Srn_Kega_Hakkaku3_04", "Srn_Kega_Hakkaku3_05",
    "Srn_Kega_Hakkaku3_06", "Srn_Kega_Hakkaku4_01", "Srn_Kega_Hakkaku4_02", "Srn_Kega_Hakkaku4_03",
    "Srn_Kega_Hakkaku4_04", "Srn_Kega_Hakkaku4_05", "Srn_Kega_Hakkaku4_06", "Srn_Kega_Fukki_01",
    "Srn_Kega_Fukki_02", "Srn_Kega_Fukki_03", "Srn_Kega_Fukki_04", "Srn_Kega_Fukki_05", "Srn_Kega_Fukki_06",
    "Srn_Kega_Fukki_Keisyou_01", "Srn_Kega_Fukki_Keisyou_02", "Srn_Kega_Fukki_Keisyou_03",
    "Srn_Kega_Fukki_Keisyou_04", "Srn_Kega_Fukki_Keisyou_05", "Srn_Kega_Fukki_Keisyou_06",
    "Srn_Kega_Daboku_End_01", "Srn_Kega_Daboku_End_02", "Srn_Kega_Daboku_End_03", "Srn_Kega_Daboku_End_04",
    "Srn_Kega_Daboku_End_05", "Srn_Kega_Daboku_End_06", "Srn_Kega_Jintai_End_01", "Srn_Kega_Jintai_End_02",
    "Srn_Kega_Jintai_End_03", "Srn_Kega_Jintai_End_04", "Srn_Kega_Jintai_End_05", "Srn_Kega_Jintai_End_06",
    "Srn_Tanka_Keisyou_01", "Srn_Tanka_Keisyou_02", "Srn_Tanka_Keisyou_03", "Srn_Tanka_Jyusyou_01",
    "Srn_Tanka_Jyusyou_02", "Srn_Tanka_Jyusyou_03",
};
// These names go through touchLineFamily, not family, so they share one fixed camera and differ
// only in frame size and shortest length. The nine sets of six repeat the same six shots:
// Srn_Koutai_Star_01 has index 6 and gets the same statements as Srn_Koutai_Katuyaku_01 at index
// 0.
const char* const kKoutai[] = {
    "Srn_Koutai_Katuyaku_01", "Srn_Koutai_Katuyaku_02", "Srn_Koutai_Katuyaku_03", "Srn_Koutai_Katuyaku_04",
    "Srn_Koutai_Katuyaku_05", "Srn_Koutai_Katuyaku_06", "Srn_Koutai_Star_01", "Srn_Koutai_Star_02",
    "Srn_Koutai_Star_03", "Srn_Koutai_Star_04", "Srn_Koutai_Star_05", "Srn_Koutai_Star_06",
    "Srn_Koutai_Ryoute_01", "Srn_Koutai_Ryoute_02", "Srn_Koutai_Ryoute_03", "Srn_Koutai_Ryoute_04",
    "Srn_Koutai_Ryoute_05", "Srn_Koutai_Ryoute_06", "Srn_Koutai_Katate_01", "Srn_Koutai_Katate_02",
    "Srn_Koutai_Katate_03", "Srn_Koutai_Katate_04", "Srn_Koutai_Katate_05", "Srn_Koutai_Katate_06",
    "Srn_Koutai_Single1_01", "Srn_Koutai_Single1_02", "Srn_Koutai_Single1_03", "Srn_Koutai_Single1_04",
    "Srn_Koutai_Single1_05", "Srn_Koutai_Single1_06", "Srn_Koutai_Single2_01", "Srn_Koutai_Single2_02",
    "Srn_Koutai_Single2_03", "Srn_Koutai_Single2_04", "Srn_Koutai_Single2_05", "Srn_Koutai_Single2_06",
    "Srn_Koutai_Kega_01", "Srn_Koutai_Kega_02", "Srn_Koutai_Kega_03", "Srn_Koutai_Kega_04",
    "Srn_Koutai_Kega_05", "Srn_Koutai_Kega_06", "Srn_Koutai_Intai_01", "Srn_Koutai_Intai_02",
    "Srn_Koutai_Intai_03", "Srn_Koutai_Intai_04", "Srn_Koutai_Intai_05", "Srn_Koutai_Intai_06",
    "Srn_Koutai_Double_01", "Srn_Koutai_Double_02", "Srn_Koutai_Double_03", "Srn_Koutai_Double_04",
    "Srn_Koutai_Double_05", "Srn_Koutai_Double_06",
};
// The three Srn_PK_ names at indices 24 to 26 have no numbered variants and shift everything after
// them by three. Srn_PK_Front gets body 0, while Srn_Kp_Gekirei_01 at index 27 gets body 3 and its
// _04 gets body 0. The Srn_Pause_ sets are shifted in the same way, and the two kick-off names at
// 51 and 52 get bodies 3 and 4. Moving the three names to the end would thus change the look of
// the sets after them.
const char* const kOutOfPlay[] = {
    "Srn_Ball_Set1_01", "Srn_Ball_Set1_02", "Srn_Ball_Set1_03", "Srn_Ball_Set1_04", "Srn_Ball_Set1_05",
    "Srn_Ball_Set1_06", "Srn_Ball_Set2_01", "Srn_Ball_Set2_02", "Srn_Ball_Set2_03", "Srn_Ball_Set2_04",
    "Srn_Ball_Set2_05", "Srn_Ball_Set2_06", "Srn_CK_Ball_Set1_01", "Srn_CK_Ball_Set1_02",
    "Srn_CK_Ball_Set1_03", "Srn_CK_Ball_Set1_04", "Srn_CK_Ball_Set1_05", "Srn_CK_Ball_Set1_06",
    "Srn_CK_Ball_Set2_01", "Srn_CK_Ball_Set2_02", "Srn_CK_Ball_Set2_03", "Srn_CK_Ball_Set2_04",
    "Srn_CK_Ball_Set2_05", "Srn_CK_Ball_Set2_06", "Srn_PK_Front", "Srn_PK_Match_Front", "Srn_PK_Back",
    "Srn_Kp_Gekirei_01", "Srn_Kp_Gekirei_02", "Srn_Kp_Gekirei_03", "Srn_Kp_Gekirei_04", "Srn_Kp_Gekirei_05",
    "Srn_Kp_Gekirei_06", "Srn_Pause_Home_01", "Srn_Pause_Home_02", "Srn_Pause_Home_03", "Srn_Pause_Home_04",
    "Srn_Pause_Home_05", "Srn_Pause_Home_06", "Srn_Pause_Away_01", "Srn_Pause_Away_02", "Srn_Pause_Away_03",
    "Srn_Pause_Away_04", "Srn_Pause_Away_05", "Srn_Pause_Away_06", "Srn_Pause_Etc_01", "Srn_Pause_Etc_02",
    "Srn_Pause_Etc_03", "Srn_Pause_Etc_04", "Srn_Pause_Etc_05", "Srn_Pause_Etc_06", "Srn_Kickoff_01",
    "Srn_Kickoff_02",
};
// Eight complete sets of six fill indices 0 to 47. The three Srn_Pk_Select names follow at 48 to
// 50 and so get bodies 0, 1 and 2. Because they stand last, they leave the numbering of the sets
// above undisturbed; a new set of six put before them would not change their bodies either.
const char* const kPk[] = {
    "Srn_Pkdaki_Kakeyori_01", "Srn_Pkdaki_Kakeyori_02", "Srn_Pkdaki_Kakeyori_03", "Srn_Pkdaki_Kakeyori_04",
    "Srn_Pkdaki_Kakeyori_05", "Srn_Pkdaki_Kakeyori_06", "Srn_Pkdaki_Siderun_01", "Srn_Pkdaki_Siderun_02",
    "Srn_Pkdaki_Siderun_03", "Srn_Pkdaki_Siderun_04", "Srn_Pkdaki_Siderun_05", "Srn_Pkdaki_Siderun_06",
    "Srn_Pkdaki_Gk_01", "Srn_Pkdaki_Gk_02", "Srn_Pkdaki_Gk_03", "Srn_Pkdaki_Gk_04", "Srn_Pkdaki_Gk_05",
    "Srn_Pkdaki_Gk_06", "Srn_Pklose_Suwarikomi_01", "Srn_Pklose_Suwarikomi_02", "Srn_Pklose_Suwarikomi_03",
    "Srn_Pklose_Suwarikomi_04", "Srn_Pklose_Suwarikomi_05", "Srn_Pklose_Suwarikomi_06", "Srn_Pklose_Kp_01",
    "Srn_Pklose_Kp_02", "Srn_Pklose_Kp_03", "Srn_Pklose_Kp_04", "Srn_Pklose_Kp_05", "Srn_Pklose_Kp_06",
    "Srn_Pklose_Seiretsu_01", "Srn_Pklose_Seiretsu_02", "Srn_Pklose_Seiretsu_03", "Srn_Pklose_Seiretsu_04",
    "Srn_Pklose_Seiretsu_05", "Srn_Pklose_Seiretsu_06", "Srn_Pklose_Winnerdaki1_01",
    "Srn_Pklose_Winnerdaki1_02", "Srn_Pklose_Winnerdaki1_03", "Srn_Pklose_Winnerdaki1_04",
    "Srn_Pklose_Winnerdaki1_05", "Srn_Pklose_Winnerdaki1_06", "Srn_Pklose_Winnerdaki2_01",
    "Srn_Pklose_Winnerdaki2_02", "Srn_Pklose_Winnerdaki2_03", "Srn_Pklose_Winnerdaki2_04",
    "Srn_Pklose_Winnerdaki2_05", "Srn_Pklose_Winnerdaki2_06", "Srn_Pk_Select1", "Srn_Pk_Select2",
    "Srn_Pk_Select3",
};
// Sel_Timeup in the handwritten text names these three scripts, so a rename has to be made in both
// places. The word Wide in the names has no effect on the picture: only fixedShots reads the size
// from a name, while these take bodies 0, 1 and 2 of variant by their index, which use the Bust,
// AnimeWaist1 and Full zoom definitions.
const char* const kTimeup[] = {
    "Srn_Timeup_Wide_01", "Srn_Timeup_Wide_02", "Srn_Timeup_Wide_03",
};
// The sets have two, three or four names here, so the ending says nothing about the body:
// Srn_Replay_Goal1_01 at index 12 gets body 0, but Srn_Replay_Goal2_01 at index 16 gets body 4.
// The last name, Srn_Replay_Manual_Fix, is the exception: family recognises it by its exact
// spelling and gives it a handwritten body. Renaming it here alone would silently turn it into an
// ordinary variant.
const char* const kReplay[] = {
    "Srn_Replay_Offside", "Srn_Replay_Foul", "Srn_Replay_Nogoal_Good_01", "Srn_Replay_Nogoal_Good_02",
    "Srn_Replay_Nogoal_Good_03", "Srn_Replay_Nogoal_Good_04", "Srn_Replay_Nogoal_Bad_01",
    "Srn_Replay_Nogoal_Bad_02", "Srn_Replay_Nogoal_Bad_03", "Srn_Replay_Nogoal_FK_01",
    "Srn_Replay_Nogoal_FK_02", "Srn_Replay_Nogoal_FK_03", "Srn_Replay_Goal1_01", "Srn_Replay_Goal1_02",
    "Srn_Replay_Goal1_03", "Srn_Replay_Goal1_04", "Srn_Replay_Goal2_01", "Srn_Replay_Goal2_02",
    "Srn_Replay_Goal2_03", "Srn_Replay_Goal2_04", "Srn_Replay_Goal_CK2_01", "Srn_Replay_Goal_CK2_02",
    "Srn_Replay_Goal_CK2_03", "Srn_Replay_Goal_CK2_04", "Srn_Replay_Goal_FK2_01", "Srn_Replay_Goal_FK2_02",
    "Srn_Replay_Goal_FK2_03", "Srn_Replay_Goal_FK2_04", "Srn_Replay_Goal_PK2_01", "Srn_Replay_Goal_PK2_02",
    "Srn_Replay_Goal_PK2_03", "Srn_Replay_Goal_PK2_04", "Srn_Replay_Goal_Demo", "Srn_Replay_Manual_Fix",
};
// The four Srn_Highlight_Goal01 to Goal04 sets have six names each, so the same kind of shot gets
// the same body in all four, such as body 0 for _Long. The Nogoal sets have five names, and each
// therefore starts one body earlier than the set before: their _Long shots have indices 24, 29 and
// 34 and get bodies 0, 5 and 4.
const char* const kHighlight[] = {
    "Srn_Highlight_Goal01_Long", "Srn_Highlight_Goal01_Long_Normal_L", "Srn_Highlight_Goal01_Long_Normal_N",
    "Srn_Highlight_Goal01_Normal", "Srn_Highlight_Goal01_Impact1", "Srn_Highlight_Goal01_Impact2",
    "Srn_Highlight_Goal02_Long", "Srn_Highlight_Goal02_Long_Normal_L", "Srn_Highlight_Goal02_Long_Normal_N",
    "Srn_Highlight_Goal02_Normal", "Srn_Highlight_Goal02_Impact1", "Srn_Highlight_Goal02_Impact2",
    "Srn_Highlight_Goal03_Long", "Srn_Highlight_Goal03_Long_Normal_L", "Srn_Highlight_Goal03_Long_Normal_N",
    "Srn_Highlight_Goal03_Normal", "Srn_Highlight_Goal03_Impact1", "Srn_Highlight_Goal03_Impact2",
    "Srn_Highlight_Goal04_Long", "Srn_Highlight_Goal04_Long_Normal_L", "Srn_Highlight_Goal04_Long_Normal_N",
    "Srn_Highlight_Goal04_Normal", "Srn_Highlight_Goal04_Impact1", "Srn_Highlight_Goal04_Impact2",
    "Srn_Highlight_Nogoal01_Long", "Srn_Highlight_Nogoal01_Good_Normal", "Srn_Highlight_Nogoal01_Bad_Normal",
    "Srn_Highlight_Nogoal01_Save_Normal", "Srn_Highlight_Nogoal01_FK_Normal", "Srn_Highlight_Nogoal02_Long",
    "Srn_Highlight_Nogoal02_Good_Normal", "Srn_Highlight_Nogoal02_Bad_Normal",
    "Srn_Highlight_Nogoal02_Save_Normal", "Srn_Highlight_Nogoal02_FK_Normal", "Srn_Highlight_Nogoal03_Long",
    "Srn_Highlight_Nogoal03_Good_Normal", "Srn_Highlight_Nogoal03_Bad_Normal",
    "Srn_Highlight_Nogoal03_Save_Normal", "Srn_Highlight_Nogoal03_FK_Normal", "Srn_Highlight_Goal_FK01_Long",
    "Srn_Highlight_Goal_FK01_Normal1", "Srn_Highlight_Goal_FK01_Normal2", "Srn_Highlight_Goal_PK01_Long",
    "Srn_Highlight_Goal_PK01_Normal", "Srn_Highlight_Face_Up01", "Srn_Highlight_PK_Foul01_Long",
    "Srn_Highlight_Foul01_Long", "Srn_Highlight_Foul01_Normal", "Srn_Highlight_Goal_Demo01",
    "Srn_Highlight_Outofplay_Demo01", "Srn_Highlight_Foul_Demo01", "Srn_Highlight_XNogoal_Etc01_1",
    "Srn_Highlight_XNogoal_Etc01_2", "Srn_Highlight_XNogoal_Etc02_1", "Srn_Highlight_XNogoal_Etc02_2",
    "Srn_Highlight_XNogoal_Etc03_1", "Srn_Highlight_XNogoal_Etc03_2", "Srn_Highlight_XGoal_CK01_1a",
    "Srn_Highlight_XGoal_CK01_1b", "Srn_Highlight_XGoal_CK01_2a", "Srn_Highlight_XGoal_CK01_2b",
};

// Takes the array by reference so that its length is deduced at compile time. A plain pointer does
// not match, which keeps a table that has decayed to a pointer from being counted wrongly.
template <std::size_t N>
constexpr std::size_t count(const char* const (&)[N])
{
    return N;
}

// The zoom definition named by a fixed shot's size word.
std::string zoomOf(const std::string& name)
{
    // Each pair holds the ending of a shot name and the word that completes Def_Zoom. A new pair
    // needs a script of that name in the DEFINE group of the handwritten text. No ending is the
    // tail of another, so the order of the pairs does not matter.
    static const char* const kSizes[][2] = {{"_HeadUp", "Head"}, {"_BustUp", "Bust"}, {"_WaistUp", "Waist"},
                                            {"_FullUp", "Full"}, {"_Long", "Long"},   {"_Near", "Near"},
                                            {"_Wide", "Wide"}};
    for (const auto& s : kSizes) {
        const std::string suffix = s[0];
        // The length test comes first because the subtraction is unsigned and would wrap round for
        // a name shorter than the ending. For Srn_M01_Long, 12 characters long, the 5 characters
        // from offset 7 are compared with _Long.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return s[1];
    }
    // Reached only by a name without a known size word. Each name in kFixedShots has one, so this
    // is the fallback for later additions: a misspelt size gives a full-figure shot and no error.
    return "Full";
}

// Fixed shots: positions 0-32 in name order, five sizes each; then the
// special positions 33-42 with their one or two shots.
std::string fixedShots()
{
    std::string text = "\ngroup SCREEN_FIX\n";
    std::string prefix;
    // Starts one below the first number, because the first name opens a new position and raises it
    // to 0.
    int position = -1;
    for (std::size_t i = 0; i < count(kFixedShots); ++i) {
        const std::string name = kFixedShots[i];
        // Cuts the size word off at the last underscore: Srn_M01_HeadUp and Srn_M01_BustUp both
        // leave Srn_M01, while Srn_M01B_HeadUp leaves Srn_M01B and so counts as another position.
        const std::string p = name.substr(0, name.rfind('_'));
        // Only the previous name's front part is remembered. A position whose sizes were split up
        // in the table would get a second number when it came up again.
        if (p != prefix) {
            prefix = p;
            ++position;
        }
        // For the sixth name, Srn_M01B_HeadUp, this gives Def_Common, Def_ZoomHead, then statement
        // 50 with position 1 and the closing 12 0. The shared settings come first and the size
        // after them, as in the handwritten shots. No statement 28 is written, so a fixed shot
        // brings no length of its own, unlike the family shots.
        text += "script " + name + "\n    1 @Def_Common\n    1 @Def_Zoom" + zoomOf(name) + "\n    50 " +
                std::to_string(position) + "\n    12 0\nend\n";
    }
    return text;
}

// Six variants of a family shot: side, distance and angle differ.
std::string variant(std::size_t v, bool foul, int minMs, int maxMs)
{
    // Each body is a run of complete lines, indented and ending in a line break, because it is
    // pasted between the statements that variant writes before and after it. Each begins with its
    // zoom definition, and that name must exist in the DEFINE group. Bodies 1 and 3 use
    // Def_ZoomAnime definitions, which themselves build on a plain size: Def_ZoomAnimeWaist1
    // starts from Def_ZoomFull and Def_ZoomAnimeHead2 from Def_ZoomBust. A seventh body would need
    // the array size and the remainder below changed, and would shift the choice for most names.
    static const char* const kBodies[6] = {
        "    1 @Def_ZoomBust\n    53 30\n",
        "    1 @Def_ZoomAnimeWaist1\n    43 1\n    52 60\n",
        "    1 @Def_ZoomFull\n    44 1\n    40 0 200\n    51 90\n",
        "    1 @Def_ZoomAnimeHead2\n    35 800 1000 2\n    24 300\n    55 1\n",
        "    1 @Def_ZoomWaist\n    42\n    39 500\n    53 150\n    65 20\n",
        "    1 @Def_ZoomLong\n    41\n    45\n    48 0 100\n    54\n    36 800\n",
    };
    std::string text = foul ? "    1 @Def_Common_Foul\n" : "    1 @Def_Common\n";
    // Statement 21 gets 0, 10 or 20 in turn. As three divides six, the value is tied to the body:
    // bodies 0 and 3 go with 0, 1 and 4 with 10, 2 and 5 with 20. For one foul flag and one length
    // range there are thus only six different texts, and index 7 gives the same as index 1.
    text += "    30 1\n    34 2\n    21 " + std::to_string(10 * (v % 3)) + "\n";
    text += kBodies[v % 6];
    // The length range in milliseconds comes after the body, and 12 0 closes the statements as it
    // does in the generated shots of the other functions. The caller adds the end line.
    text += "    28 " + std::to_string(minMs) + " " + std::to_string(maxMs) + "\n    12 0\n";
    return text;
}

// The substitution shots: the people at the touch line (the player going
// off, subject 1, whom the shot follows, and the one coming on, subject 2,
// with the fourth official between them) from the fixed camera behind the
// touch line at the half-way line (position 5), a wide lens over the whole
// group, the board held above the official included. The six differ in
// their frame size and length.
std::string touchLineVariant(std::size_t v, int minMs, int maxMs)
{
    // Lower limit of the frame size, in six steps of 80000: variant 0 gives 3600000 and variant 5
    // gives 4000000. Even the smallest is above the 2500000 that ends the range of Def_ZoomWide.
    const int frame = 3600000 + 80000 * int(v % 6);
    std::string text = "    1 @Def_Common\n    30 1\n    34 2\n    20 5\n";
    // Writes its own statement 26 after the 20 5 above, in place of the Def_ZoomWide definition,
    // which has the same 20 5 but a narrower picture. The upper limit is 400000 above the lower
    // one, so the ranges of neighbouring variants overlap. The number after 50 is a position from
    // the order of kFixedShots.
    text += "    26 " + std::to_string(frame) + " " + std::to_string(frame + 400000) + "\n    50 5\n";
    // Only the shortest length grows, by up to 1000 ms, while the longest stays. With the 3000 and
    // 5000 passed for this group, variant 5 runs from 4000 to 5000. maxMs must be at least minMs +
    // 1000, or the range would turn round for the last variants.
    text += "    28 " + std::to_string(minMs + 200 * int(v % 6)) + " " + std::to_string(maxMs) + "\n    12 0\n";
    return text;
}

// Has the same shape as family, but without the foul flag, since touchLineVariant writes
// Def_Common for each shot. The table's length is deduced from the array, so names can be added
// without changing a count.
template <std::size_t N>
std::string touchLineFamily(const char* group, const char* const (&names)[N], int minMs, int maxMs)
{
    std::string text = std::string("\ngroup ") + group + "\n";
    for (std::size_t i = 0; i < N; ++i)
        text += std::string("script ") + names[i] + "\n" + touchLineVariant(i, minMs, maxMs) + "end\n";
    return text;
}

// The replay's fixed view that the viewer steers himself (he steps through
// the fixed cameras and zooms): the replay's subject from high on the main
// stand, the picture as wide as his zoom goes, so that the play around it is
// in view from the start; held until he changes it.
const char* const kReplayManualFix = R"KCS(    1 @Def_Common
    30 1
    34 2
    20 4
    26 1200000 1500000
    50 0
    12 0
)KCS";

// Writes one group with a script for each name in the table's order. The index is passed on to
// variant, so the order of a table decides which body a name gets. The text begins with a line
// break and each script ends with its own end line, so groups can be appended one after another
// without separators.
template <std::size_t N>
std::string family(const char* group, const char* const (&names)[N], bool foul, int minMs, int maxMs)
{
    std::string text = std::string("\ngroup ") + group + "\n";
    for (std::size_t i = 0; i < N; ++i) {
        const std::string name = names[i];
        // The replay view that the viewer steers is picked out by name. Its text contains no
        // statement 28, so the length range given for the group does not reach it, and neither do
        // the foul flag and the index. It still takes up index 33 of its table, which matters to
        // no other name as long as it stays last.
        const std::string body = name == "Srn_Replay_Manual_Fix" ? kReplayManualFix : variant(i, foul, minMs, maxMs);
        text += "script " + name + "\n" + body + "end\n";
    }
    return text;
}

}  // namespace

// Joins the whole library into one text: the handwritten groups first, then the generated ones.
// The generated scripts refer to the Def_ definitions in the handwritten part, and its Sel_Timeup
// refers to the generated TIMEUP group, so neither part is complete without the other and names
// have to be looked up over the whole text. The text is built anew on each call, with no random
// choice, so the result is the same each time.
std::string defaultCameraScriptSource()
{
    std::string text = kHandWritten;
    text += fixedShots();
    // The last two arguments are the shortest and longest length in milliseconds, and the flag
    // before them selects Def_Common_Foul. Of the groups built by family, only FOUL and KEGA set
    // it.
    text += family("GOAL", kGoal, false, 3000, 5000);
    text += family("FOUL", kFoul, true, 2500, 4000);
    text += family("KEGA", kKega, true, 3000, 4500);
    // The substitution group has its own builder because its shots must come from one fixed
    // camera. Passing kKoutai to family would compile, but would give the six general bodies
    // instead.
    text += touchLineFamily("KOUTAI", kKoutai, 3000, 5000);
    text += family("OUT_OF_PLAY", kOutOfPlay, false, 2500, 4000);
    text += family("PK", kPk, false, 2500, 4500);
    // The length matches the 10000 to 11000 that Sel_Timeup sets before it chooses one of these
    // shots; change both together.
    text += family("TIMEUP", kTimeup, false, 10000, 11000);
    text += family("REPLAY", kReplay, false, 2000, 4000);
    text += family("HIGHLIGHT", kHighlight, false, 2000, 4000);
    return text;
}

}  // namespace klvtools
