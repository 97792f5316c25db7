#pragma once
// Services of the later menu parts that the menu system, its stages and its
// nodes call: screen transitions, font character textures, the loading
// light and screen singletons, the menu widgets and
// text nodes, the colour table, the text layout and the sound system's
// commentary level. Until they exist each is a placeholder with nothing to
// wait for and nothing to show.
#include <cstdint>

#include "prg/mn/mnPadPort.h"

class gpuTex;
class mnObject;
void transPublishCover(float level);


void mnSoundApplyCommentaryLevel();

struct mnSlotRec;
class mnNode;
class mnObject;
gpuTex* mnSymbolFind(std::int32_t smallVariant, std::int32_t kind, std::uint32_t symbol);
std::uint32_t mnTeamEmblemNumber(std::uint16_t team);
void mnScreenSingletonsDeleteOthers();
std::int32_t mnLoadingGuideOption();
const char* mnLoadingTeamName(std::int32_t side);
void mnHeaderPushCommand(std::int32_t value);
void mnHeaderPopCommand();
void mnFooterSetItem(std::uint32_t index, std::uint32_t textId);
void mnFooterClearItem(std::uint32_t index);
void mnBlindHold(std::int32_t arg);
void mnBlindRelease();
// The footer's node animation (8: help hidden).
void mnFooterPlayAnimation(std::uint32_t anim);
