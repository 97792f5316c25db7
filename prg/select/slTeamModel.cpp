/*
 * Shows the teams chosen on the selection pages as models, one per side, and runs the steps that
 * lead from there to the line-up. Messages carrying a team id reach the match flow, which creates
 * a side's model on first use and switches its two parts to the new team. Its update step counts
 * down to the release of the pad owner and sets up the line-ups once both models are loaded and
 * file work is paused. The selection backdrop is such a flow with a layout of its own, and a
 * single instance is kept in gBackdrop.
 */
#include "prg/select/slTeamModel.h"

#include <cstdio>
#include <new>

#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/mn/mnLoader.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPadOwner.h"
#include "prg/mnUtility/mnModelDisp.h"
#include "prg/select/slBgExhibition.h"
#include "prg/system/file/sysFileThread.h"

// 1 while no team model is in use: creating a model clears it, and a reset or the end of a flow
// sets it again.
std::uint8_t slNoTeamModel = 1;

// What the line-up step needs of the formation editor and the database;
// slTeamModelUnbuilt.cpp says what stands for them.
void slFormMemberViewClear();
void slFormSetMember(std::int32_t side, std::int32_t team, std::uint8_t kit);
void slFormSetupLineup(std::int32_t team);
void slFileStateWord(std::int32_t value);
void slDatmanNameClear(std::int32_t record);

namespace {

// The current backdrop, not owned through this pointer. It is cleared by slSelectBackdropDestroy,
// or by the destructor if the object goes another way.
slSelectBackdrop* gBackdrop = nullptr;
constexpr std::uint32_t kBackdropNode = 1;
constexpr std::int32_t kParts = 2;

}  // namespace

// ---- team model -------------------------------------------------------------------------------

slTeamModel::slTeamModel() = default;

slTeamModel::~slTeamModel()
{
    // The display is a child actor and goes with this one.
    disp = nullptr;
}

slTeamModel* slTeamModelCreate(sysActor* owner)
{
    auto* model = new (std::nothrow) slTeamModel();
    if (model == nullptr)
        return nullptr;
    // Once attached, the model belongs to the owner's actor tree. After a failed attach nobody
    // else holds it, so it is deleted here.
    if (owner != nullptr && sysActor::attachTo(owner, model) != 0) {
        delete model;
        return nullptr;
    }
    model->disp = mnModelDispCreate(model);
    if (model->disp != nullptr)
        model->disp->setTeam(0, 1);  // the second part
    slNoTeamModel = 0;
    return model;
}

void slTeamModelShow(slTeamModel* model, bool visible)
{
    if (model != nullptr)
        model->visible = visible ? 1 : 0;
}

void slTeamModelHidePart(slTeamModel* model, std::int32_t part)
{
    if (model == nullptr || part < 0 || part >= kParts)
        return;
    // The flag is written before the display is tested, so the choice is recorded even while there
    // is no scene or slot to apply it to.
    model->partShown[part] = 0;
    if (model->disp != nullptr && model->disp->scene != nullptr &&
        std::size_t(part) < model->disp->slots.size())
        model->disp->scene->setVisible(model->disp->slots[std::size_t(part)].model, false);
}

void slTeamModelShowPart(slTeamModel* model, std::int32_t part)
{
    if (model == nullptr || part < 0 || part >= kParts)
        return;
    model->partShown[part] = 1;
    if (model->disp != nullptr && model->disp->scene != nullptr &&
        std::size_t(part) < model->disp->slots.size())
        model->disp->scene->setVisible(model->disp->slots[std::size_t(part)].model, true);
}

void slTeamModelSetPartTeam(slTeamModel* model, std::int32_t part, std::int32_t team)
{
    if (model == nullptr || part < 0 || part >= kParts)
        return;
    // Both parts share this one id, and slTeamModelUpdate uses it to find the side whose kit
    // applies.
    model->team = team;
    if (model->disp != nullptr)
        model->disp->setTeam(team, part);
}

void slTeamModelSetTeam(slTeamModel* model, std::int32_t team)
{
    for (std::int32_t p = 0; p < kParts; ++p)
        slTeamModelSetPartTeam(model, p, team);
}

void slTeamModelUpdate(slTeamModel* model)
{
    if (model == nullptr || model->disp == nullptr)
        return;
    // The kit the team wears: bit 0 of its side's kit byte, for the side
    // whose team the model shows.
    std::uint8_t kit = 0;
    // Both sides are checked and a later match wins, so when both have this team, side 1's kit is
    // shown. Without a match the kit stays 0.
    for (int side = 0; side < 2; ++side)
        if (const datmanSideRecord* r = datmanSideRecordOf(side))
            if (datmanSideGivenTeamId(side) == model->team || r->sourceTeamId == model->team)
                kit = r->kitChoice & 1;
    for (std::size_t p = 0; p < model->disp->slots.size() && p < std::size_t(kParts); ++p) {
        mnModelDisp::Slot& s = model->disp->slots[p];
        // Bit 0 of the choice is spread over the low three bits and the higher bits are kept: kit
        // choice 3 sets them to 7, kit choice 2 to 0.
        s.desc.kit = std::uint8_t((s.desc.kit & ~7u) | (kit != 0 ? 7u : 0u));
        model->disp->markPending(std::int32_t(p), 1);
    }
}

bool slTeamModelLoaded(const slTeamModel* model)
{
    return model != nullptr && model->disp != nullptr && model->disp->allReady();
}

bool slModelViewBindTexture(slTeamModel* model, mnOpd* layout, std::uint32_t slot)
{
    if (model == nullptr || model->disp == nullptr)
        return false;
    gpuTex* texture = nullptr;
    // The override is set on every call, whether or not the display reports a change; the result
    // only passes that report on.
    const bool changed = model->disp->setTargetSize(0, &texture);
    if (layout != nullptr)
        layout->setTextureOverride(slot, texture);
    return changed;
}

// ---- match flow -------------------------------------------------------------------------------

slBgManagerMatchFlow::slBgManagerMatchFlow()
{
    started = 1;
    openKind = closeKind = reopenKind = hideKind = 0;
}

slBgManagerMatchFlow::~slBgManagerMatchFlow()
{
    // The models are child actors and go with the window.
    models[0] = models[1] = nullptr;
    slNoTeamModel = 1;
}

void slBgManagerMatchFlow::update()
{
    flowStep();
    mnWindow::update();
}

void slBgManagerMatchFlow::flowStep()
{
    // Acts on the step that reaches zero: a countdown of 3 resets the owner on the third call.
    // Zero means that no release is due.
    if (padCountdown > 0 && --padCountdown == 0)
        mnPadResetOwner();
    if (lineupPending == 0)
        return;
    // Done once, on the first step of the wait, and not repeated while the models are still
    // loading.
    if (memberViewCleared == 0) {
        slFormMemberViewClear();
        memberViewCleared = 1;
    }
    // A missing model counts as not loaded, so the line-up waits until both sides have one.
    // lineupPending stays set, and each later step tries again.
    if (!slTeamModelLoaded(models[0]) || !slTeamModelLoaded(models[1]))
        return;
    // The pause is tried only when the file threads are idle. Both line-ups are set up between the
    // pause and sysFileResumeAll, so an early return added in between would leave file work
    // paused.
    if (!sysFileThreadsIdle() || !sysFilePauseAll())
        return;
    slFormSetupLineup(0);
    slFormSetupLineup(1);
    slFileStateWord(2);
    sysFileResumeAll();
    lineupPending = 0;
}

// Brings one side's model to team t. A negative t with show set hides both parts but keeps the
// model for the next team. With show off, the team is still set on an invisible model: team 12
// sent that way is remembered in shown, and a later request to show 12 only has to turn visibility
// on.
void slBgManagerMatchFlow::teamModel(std::int32_t side, std::int32_t t, bool show)
{
    if (side < 0 || side > 1)
        return;
    // A reference, so that a model created below is stored in models[side].
    slTeamModel*& model = models[side];
    if (t < 0) {
        if (model == nullptr || t == shown[side] || !show)
            return;
        slTeamModelHidePart(model, 0);
        slTeamModelHidePart(model, 1);
        shown[side] = -1;
        return;
    }
    if (model == nullptr) {
        model = slTeamModelCreate(this);
        if (model == nullptr)
            return;
        slNoTeamModel = 0;
    }
    slTeamModelShow(model, show);
    if (show && t == shown[side])
        return;
    // The old team's parts are hidden before the new team is set on them.
    if (show && shown[side] != -1) {
        slTeamModelHidePart(model, 0);
        slTeamModelHidePart(model, 1);
    }
    slTeamModelSetPartTeam(model, 0, t);
    slTeamModelSetPartTeam(model, 1, t);
    slDatmanNameClear(0);
    slDatmanNameClear(1);
    slTeamModelShowPart(model, 0);
    slTeamModelShowPart(model, 1);
    shown[side] = t;
}

bool slBgManagerMatchFlow::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    // The cast goes through the signed type so that a team id of -1 arrives as -1.
    const auto t = std::int32_t(std::intptr_t(param));
    if (teamMessages != 0) {
        switch (code) {
        case kSlBgMsgTeam0: teamModel(0, t, true); break;
        case kSlBgMsgTeam1: teamModel(1, t, true); break;
        case kSlBgMsgClear0: teamModel(0, t, false); break;
        case kSlBgMsgClear1: teamModel(1, t, false); break;
        default: break;
        }
    }
    return true;
}

void slMatchFlowSetMembers()
{
    for (int side = 0; side < 2; ++side)
        if (const datmanSideRecord* r = datmanSideRecordOf(side))
            slFormSetMember(side, datmanSideGivenTeamId(side), r->kitChoice);
}

void slMatchFlowReset(slBgManagerMatchFlow* flow)
{
    if (flow == nullptr)
        return;
    // The pointers are cleared together with the shown ids, so the next team message creates a new
    // model instead of taking the team for already shown. The countdown and a pending line-up are
    // not touched.
    for (slTeamModel*& m : flow->models) {
        if (m != nullptr)
            m->kill();
        m = nullptr;
    }
    flow->shown[0] = flow->shown[1] = -1;
    slNoTeamModel = 1;
}

void slMatchFlowPadRelease(slBgManagerMatchFlow* flow)
{
    if (mnPadOwnerPort() != -1)
        mnPadResetOwner();
    // Stops a running countdown, which would otherwise reset the owner a second time.
    if (flow != nullptr)
        flow->padCountdown = 0;
}

// ---- selection backdrop -----------------------------------------------------------------------

slSelectBackdrop::slSelectBackdrop()
{
    // The answers are kept so that the destructor gives back only the requests that were granted.
    if (mnLoader* l = mnPackLoader())
        requested[0] = l->request(kSlBgTextures) ? 1 : 0;
    if (mnLoader* l = mnLayoutLoader())
        requested[1] = l->request(kSlBgLayouts) ? 1 : 0;
}

slSelectBackdrop::~slSelectBackdrop()
{
    if (gBackdrop == this)
        gBackdrop = nullptr;
    // The node was built from the layout, so it goes before the packs are given back.
    delete nodes[1];
    nodes[0] = nodes[1] = nullptr;
    if (requested[0] != 0)
        if (mnLoader* l = mnPackLoader())
            l->giveBack(kSlBgTextures);
    if (requested[1] != 0)
        if (mnLoader* l = mnLayoutLoader())
            l->giveBack(kSlBgLayouts);
}

bool slSelectBackdrop::isReadyToOpen()
{
    if (nodes[1] != nullptr)
        return true;
    mnOpd* layout = mnDataFind("bg_exhibition");
    // Waits only while file work is still running. If the threads are idle and the layout is
    // missing, it never came, so the backdrop opens without its node; the functions below
    // therefore test nodes[1].
    if (layout == nullptr && !sysFileThreadsIdle())
        return false;
    if (layout == nullptr || layout->node(kBackdropNode) == nullptr) {
        std::fprintf(stderr, "selection backdrop: layout \"bg_exhibition\" has no node %u\n",
                     unsigned(kBackdropNode));
        return true;
    }
    mnTex::resolve(layout);
    nodes[1] = mnNodeCreate(nullptr, layout, kBackdropNode, 0xFFFF);
    return true;
}

slSelectBackdrop* slSelectBackdropCreate(sysActor* owner)
{
    // There is one backdrop at a time; a second call returns it and ignores the owner.
    if (gBackdrop != nullptr)
        return gBackdrop;
    auto* b = new (std::nothrow) slSelectBackdrop();
    if (b == nullptr)
        return nullptr;
    gBackdrop = b;
    auto* group = dynamic_cast<sysActorGroup*>(owner);
    if (group != nullptr)
        sysActorGroupAdd(group, b);
    else if (owner != nullptr)
        sysActor::attachTo(owner, b);
    slBgExhibitionCreate(owner, 0);
    return b;
}

slSelectBackdrop* slSelectBackdropGet() { return gBackdrop; }

void slSelectBackdropPlay(slSelectBackdrop* b, std::uint32_t anim, std::int32_t state)
{
    if (b == nullptr)
        return;
    if (b->nodes[1] != nullptr)
        b->nodes[1]->setAnimeTree(anim, true);
    // Kept even when there is no node to animate; slSelectBackdropShow passes it back in
    // unchanged.
    b->stateWord = state;
}

void slSelectBackdropShow(slSelectBackdrop* b)
{
    if (b == nullptr)
        return;
    if (b->nodes[1] != nullptr)
        b->nodes[1]->visible = 1;
    slSelectBackdropPlay(b, 0, b->stateWord);
}

void slSelectBackdropDestroy()
{
    slBgExhibitionDestroy();
    if (gBackdrop == nullptr)
        return;
    slSelectBackdrop* b = gBackdrop;
    // Cleared before the kill, so that a new backdrop can be created at once. The destructor
    // compares gBackdrop with itself and so leaves a newer one in place.
    gBackdrop = nullptr;
    slMatchFlowReset(b);
    b->kill();
}
