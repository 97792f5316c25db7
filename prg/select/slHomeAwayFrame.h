#pragma once
// The home/away frame: the one window that stays on screen while the sides
// choose, with an emblem box, a team-name box and a parameter pentagon per
// side. It poses itself for one side, the other or both (modes 1 to 3) and
// moves between poses by transition positions 0 to 7 (0 and 2 open it, 1
// and 3 close it, 4 to 7 move it into a pose). The selection pages find it
// through `current` and make it only when it is missing.
//
// Layout "home_away": node 0 the window; its first child holds the two
// team-name texts (text node s = side s), the two emblems (logo s = side
// s), the two side markers (child nodes 0 and 1) and, as child node 4, the
// place of the "tmsl_teampara" node that carries the pentagons.
#include <cstdint>

#include "prg/mn/mnWindow.h"

class mnLogo;
class mnTextNode;
class slTeamPentagon;

class slHomeAwayFrame : public mnWindow {
public:
    slHomeAwayFrame();
    ~slHomeAwayFrame() override;

    static slHomeAwayFrame* create(sysActorGroup* owner);
    static slHomeAwayFrame* current();

    void update() override;
    bool canEnd() override;

    void show(bool visible, std::int32_t mode, bool alternate);
    void setMode(std::int32_t mode);
    void transition(std::int32_t position);

    mnTextNode* nameBox(std::int32_t side) const;
    mnLogo* emblemBox(std::int32_t side) const;
    slTeamPentagon* pentagon(std::int32_t side) const;
    void sideWidgets(std::int32_t side, mnLogo** emblem, mnTextNode** name) const;
    // The marker of a side (the frame's pointer at the choosing side).
    mnNode* marker(std::int32_t side) const;
    // The window's first child: the panel that holds the side boxes.
    mnNode* panel() const;

    // Builds the window node (and the pentagons) when the layout is there.
    bool buildWindow();
    void buildPentagons();
    void playTree(std::uint32_t anim);

    mnWindowContainer* windowNode = nullptr;
    std::uint8_t visibleFlag = 0;
    std::uint8_t mode = 0;
    std::int32_t pending = -1;
    slTeamPentagon* pentagons[2] = {nullptr, nullptr};
    mnNode* paraNode = nullptr;
};

// Animation ids of "home_away": the pose of modes 1 to 3, the transition of
// positions 0 to 7, the idle after an opening.
constexpr std::uint32_t kSlHomeAwayPose[4] = {255, 9, 10, 11};
constexpr std::uint32_t kSlHomeAwayTransition[8] = {0, 1, 2, 3, 5, 6, 7, 8};
constexpr std::int32_t kSlHomeAwayModeAfter[8] = {-1, -1, -1, -1, 2, 3, 2, 1};
constexpr std::uint32_t kSlHomeAwayIdle = 4;
// The child of the panel that carries "tmsl_teampara".
constexpr std::uint32_t kSlHomeAwayParaElement = 4;
