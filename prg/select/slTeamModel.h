#pragma once
// The team models of the selection screens and what keeps them in step
// with the exhibition flow.
//
// slTeamModel: one team's player figure, drawn by a menu model display
// (mnModelDisp) into its own 400 x 400 target; it has two parts (the
// display's first two slots), both dressed in the team's kit.
//
// slBgManagerMatchFlow: a window under the exhibition flow that keeps the
// two team models (side 0 and 1) in step with the teams the flow's pages
// announce (0x4000003/0x4000004 show, 0x4000006/0x4000007 clear) and,
// once asked, sets up both teams' starting line-ups when their files are
// in.
//
// slSelectBackdrop: the selection backdrop the pages share. It is the
// match-flow window above with the few fields the pages touch: its second
// node (node 1 of "bg_exhibition"), a mode byte and a state word. The first
// page (the player setting page) makes it with slSelectBackdropCreate,
// passing the flow (its own parent) as owner.
#include <cstdint>

#include "prg/mn/mnWindow.h"
#include "prg/system/task/sysActor.h"

class mnModelDisp;
class gpuTex;

class slTeamModel : public sysActor {
public:
    slTeamModel();
    ~slTeamModel() override;
    void update() override {}

    mnModelDisp* disp = nullptr;
    std::int32_t team = -1;
    std::uint8_t visible = 1;
    std::uint8_t partShown[2] = {0, 0};
};

// A team model attached to `owner` (null: free-standing); null when it
// cannot be made.
slTeamModel* slTeamModelCreate(sysActor* owner);
void slTeamModelShow(slTeamModel* model, bool visible);
void slTeamModelHidePart(slTeamModel* model, std::int32_t part);
void slTeamModelShowPart(slTeamModel* model, std::int32_t part);
void slTeamModelSetPartTeam(slTeamModel* model, std::int32_t part, std::int32_t team);
// Gives both parts team t.
void slTeamModelSetTeam(slTeamModel* model, std::int32_t team);
// Applies the team's current kit to both parts (the kit byte may have
// changed).
void slTeamModelUpdate(slTeamModel* model);
// Both parts are loaded.
bool slTeamModelLoaded(const slTeamModel* model);
// Makes the model's target 400 x 400 and places it into texture slot
// `slot` of the layout's textures; answers whether the target had to be
// re-created.
bool slModelViewBindTexture(slTeamModel* model, class mnOpd* layout, std::uint32_t slot);

// Set while no team model exists (1 at start).
extern std::uint8_t slNoTeamModel;

class slBgManagerMatchFlow : public mnWindow {
public:
    slBgManagerMatchFlow();
    ~slBgManagerMatchFlow() override;

    void update() override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    // Show (show true) or clear team t on side s.
    void teamModel(std::int32_t side, std::int32_t team, bool show);
    // One frame of the line-up and pad countdown work.
    void flowStep();

    slTeamModel* models[2] = {nullptr, nullptr};
    std::int32_t shown[2] = {-1, -1};
    std::uint8_t lineupPending = 0;
    std::uint8_t memberViewCleared = 0;
    std::uint8_t teamMessages = 1;
    std::uint8_t padCountdown = 0;
};

// Gives the shared member view the team of each side (id and kit byte).
void slMatchFlowSetMembers();
// Kills both team models and forgets their teams.
void slMatchFlowReset(slBgManagerMatchFlow* flow);
// Resets the menu pad's input owner when one is set; clears the countdown.
void slMatchFlowPadRelease(slBgManagerMatchFlow* flow);

class slSelectBackdrop : public slBgManagerMatchFlow {
public:
    slSelectBackdrop();
    ~slSelectBackdrop() override;
    bool isReadyToOpen() override;

    // Node 0 of "bg_exhibition" belongs to the exhibition background; the
    // backdrop holds node 1 as its second node.
    mnNode* nodes[2] = {nullptr, nullptr};
    std::uint8_t mode = 0;
    std::int32_t stateWord = 0;
    std::uint8_t requested[2] = {0, 0};
};

// Makes the backdrop (and the exhibition background, start mode 0) under
// `owner` when none lives; answers the living one.
slSelectBackdrop* slSelectBackdropCreate(sysActor* owner);
slSelectBackdrop* slSelectBackdropGet();
// Shows the backdrop's second node (animation 0, held).
void slSelectBackdropShow(slSelectBackdrop* backdrop);
// Plays an animation (held) on the backdrop's second node and sets the
// state word.
void slSelectBackdropPlay(slSelectBackdrop* backdrop, std::uint32_t anim, std::int32_t state);
// Ends the backdrop, its team models and the exhibition background (the
// flow does this when the match starts).
void slSelectBackdropDestroy();
