#pragma once
// The exhibition background: the window behind the selection pages of the
// exhibition flow (layout "bg_exhibition"). It moves between three
// stations as the flow goes forward and back, shows the emblems of the two
// chosen teams and the stadium the stadium page points at. One lives at a
// time; the pages reach it through slBgExhibitionGet and the messages
// below (the flow passes its children's messages on to its other
// children, this window among them).
//
// Its layout package is 728 and its texture package 729 (the system
// menu's pair; "bg_exhibition" is one more layout in it).
#include <cstdint>

#include "prg/mn/mnWindow.h"
#include "prg/system/file/sysFileIds.h"

class gpuTex;

// Messages the window answers (parameter in brackets).
constexpr std::int32_t kSlBgMsgForward = 0x4000000;   // step forward a station
constexpr std::int32_t kSlBgMsgBack = 0x4000001;      // step back a station
constexpr std::int32_t kSlBgMsgTeam0 = 0x4000003;     // show team (id, -1 none) of side 0
constexpr std::int32_t kSlBgMsgTeam1 = 0x4000004;     // the same for side 1
constexpr std::int32_t kSlBgMsgStadium = 0x4000005;   // play animation 12 + position
constexpr std::int32_t kSlBgMsgClear0 = 0x4000006;    // team of side 0 cleared
constexpr std::int32_t kSlBgMsgClear1 = 0x4000007;    // team of side 1 cleared

constexpr sysFileId kSlBgLayouts = sysFileIdMenuSystemLayouts;    // 728
constexpr sysFileId kSlBgTextures = sysFileIdMenuSystemTextures;  // 729

// Root node and the two emblem nodes of "bg_exhibition"; the emblems are
// made with id 57 below the root's fourth child.
constexpr std::uint32_t kSlBgRootNode = 0;
constexpr std::uint32_t kSlBgEmblemNode[2] = {11, 15};
constexpr std::uint16_t kSlBgEmblemId = 57;
// Station modes: 0, 3 and 6 the stations; 1 (0 -> 3) and 4 (3 -> 6) move
// forward, 2 (3 -> 0) and 5 (6 -> 3) move back; 7 hidden past the last.
constexpr std::uint8_t kSlBgStationAnim[9] = {9, 5, 8, 10, 6, 7, 11, 0, 0};
// Emblem frame code of a symbol index 0..58 (57 no team, 58 unknown).
std::int32_t slBgEmblemFrame(std::int32_t symbol);

class slBgExhibition : public mnWindow {
public:
    explicit slBgExhibition(std::int32_t startMode);
    ~slBgExhibition() override;

    bool isReadyToOpen() override;
    void updateOpen() override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;

    // Plays the animation of station mode m on the three nodes (only when
    // m differs from the mode held).
    void setMode(std::int32_t m);
    void stepForward();
    void stepBack();
    // Settles a moving mode whose animation has ended (1 -> 3, 4 -> 6,
    // 2 -> 0, 5 -> 3).
    void settle();
    // Shows team t (-1 none) on side s.
    void showTeam(std::int32_t side, std::int32_t team);
    // Plays an animation on the root (when the window is built).
    void playRoot(std::uint32_t anim);

    mnNode* rootNode = nullptr;
    mnNode* emblem[2] = {nullptr, nullptr};
    std::int32_t startMode = 0;
    std::uint8_t mode = 0xFF;
    std::uint8_t anim = 0;
    std::uint8_t moving = 0;
    std::int32_t symbol[2] = {-1, -1};
    std::int32_t team[2] = {-1, -1};
    std::int32_t emblemFrame[2] = {57, 57};
    gpuTex* symbolTex[2] = {nullptr, nullptr};
    // How often a team's symbol texture was loaded, per side.
    std::int32_t symbolLoads[2] = {0, 0};
    std::uint8_t requested[2] = {0, 0};
};

// Allocates the window, keeps it in the global pointer and adds it as a
// child of `owner` (null: none). A second call while one lives answers the
// living one.
slBgExhibition* slBgExhibitionCreate(sysActor* owner, std::int32_t startMode);
// The living window, or null.
slBgExhibition* slBgExhibitionGet();
// Sets the root's visible flag.
void slBgExhibitionShowRoot(bool visible);
// Plays animation 36 (on) or 37 (off) on the root, when the window exists.
void slBgExhibitionFlash(bool on);
// Ends the living window (the flow does this when the match starts).
void slBgExhibitionDestroy();
