#pragma once
// The base of every player-like model (players, keepers, coaches,
// officials, staff): its unpacked appearance with the thirteen
// body-proportion indices beside it, its scene model, its resource slots
// and its visibility flags. Every plBase is on one global list, in creation
// order, which the once-a-frame visibility pass walks.
#include <cstdint>
#include <list>
#include <vector>

#include "prg/draw/pm/plData.h"

class pmSceneModel;
class plDataSlot;
struct zqMatrix;

class plBase {
public:
    plBase();
    // Frees the record, the bone-matrix block and the scene model, leaves
    // the global list and deletes every resource slot of its slot list.
    virtual ~plBase();
    plBase(const plBase&) = delete;
    plBase& operator=(const plBase&) = delete;

    // The human models route it to their costume selection.
    virtual void select() = 0;
    // Creates the scene model and the sub-models.
    virtual void build() = 0;
    // Releases every resource slot (they stay on the list) and deletes the
    // scene model, so that a reset and a build make the figure anew.
    virtual void clear();
    // Every slot of the slot list is loaded and plManager is in state 2.
    virtual bool isLoaded();
    // Reads the body-shape nibbles and unpacks the rest (56 bytes).
    virtual void setAppearance(const std::uint8_t* packed);
    // Writes them back into `packed`, other bits kept.
    virtual void getAppearance(std::uint8_t* packed) const;

    // Steps 1 and 2 of the visibility pass for this model alone.
    void updateShown();

    std::uint8_t isActive = 0;
    std::uint8_t isHidden = 1;
    std::uint8_t wasHidden = 1;
    plData* data = nullptr;
    std::uint32_t state = 0;  // 2 once built
    std::uint8_t shownNow = 0;
    std::uint8_t applied = 0;
    std::uint8_t appliedBefore = 0;
    pmSceneModel* sceneModel = nullptr;
    std::vector<plDataSlot*> slots;
    plDataSlot* extraSlots[2] = {nullptr, nullptr};
    std::int8_t bodyShape[kPlBodyShapeCount] = {};
    zqMatrix* boneMatrices = nullptr;
    std::uint8_t spare = 0;
};

// The global list, in creation order.
std::list<plBase*>& plBaseList();
// The visibility pass over every plBase (once a frame).
void plBaseVisibilityPass();
// Once a frame: `applied` into `appliedBefore`, then cleared.
void plBaseEndFrame();

// What the pass asks of the scene model and its sub-models.
void pmSceneModelSetActive(pmSceneModel* model, std::uint8_t active);
// True when every display scene culls it.
bool pmSceneModelIsCulled(pmSceneModel* model);
void pmSceneModelSetHidden(pmSceneModel* model, std::uint8_t hidden);
void pmSceneModelHideAll(pmSceneModel* model);
// Deletes it through its virtual destructor.
void pmSceneModelDelete(pmSceneModel* model);
