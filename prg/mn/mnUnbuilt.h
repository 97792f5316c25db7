#pragma once
// Services of the later menu parts that the menu system, its stages and its
// nodes call: screen transitions, font character textures, the loading
// light and screen singletons, the pad-port texts, the menu widgets and
// text nodes, the colour table, the text layout and the sound system's
// commentary level. Until they exist each is a placeholder with nothing to
// wait for and nothing to show.
#include <cstdint>

class gpuTex;
class mnObject;
gpuTex* transSceneCapture(std::int32_t sceneId, std::int32_t flag);
void transPublishCover(float level);


void mnPadPortTextsInit();
void mnPadPortCallbacksRegister();
void mnSoundApplyCommentaryLevel();

struct mnSlotRec;
class mnNode;
class mnObject;
gpuTex* mnSymbolFind(std::int32_t smallVariant, std::int32_t kind, std::uint32_t symbol);
std::uint32_t mnTeamEmblemNumber(std::uint16_t team);
mnObject* mnSlotWidgetCreateOther(mnNode* owner, const mnSlotRec& slot, std::uint32_t slotIndex);
void mnScreenSingletonsDeleteOthers();
std::int32_t mnLoadingGuideOption();
std::uint32_t mnLoadingGuideTextId(std::int32_t kind, std::uint32_t place);
const char* mnLoadingTeamName(std::int32_t side);
void mnHeaderPushCommand(std::int32_t value);
void mnHeaderPopCommand();
void mnFooterSetItem(std::uint32_t index, std::uint32_t textId);
void mnFooterClearItem(std::uint32_t index);
void mnBlindHold(std::int32_t arg);
void mnBlindRelease();
// The controller-port handles and their button tests (mode 0 repeat, 1
// press, 2 hold) of the menu services. Until they exist a handle is made
// for ports 0 to 3 and 16, and the tests answer "no input" unless a test
// stand-in answers them from scripted pads.
struct mnPadPort {
    std::int32_t port = 0;
    std::int32_t count = 0;
};
mnPadPort* mnPadPortAcquire(std::int32_t port);
void mnPadPortRelease(mnPadPort* handle);
std::int32_t mnPadPortIndex(const mnPadPort* handle);
bool mnPadPressTest(mnPadPort* handle, std::int32_t button);
bool mnPadRepeatTest(mnPadPort* handle, std::int32_t button);
bool mnPadHoldTest(mnPadPort* handle, std::int32_t button);
using mnPadTestStandIn = bool (*)(std::int32_t mode, std::int32_t port, std::int32_t button);
void mnPadSetTestStandIn(mnPadTestStandIn answer);
// The footer's node animation (8: help hidden).
void mnFooterPlayAnimation(std::uint32_t anim);
