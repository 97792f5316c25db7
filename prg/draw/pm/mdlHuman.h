#pragma once
// Human models: the people around a match drawn as whole figures (the
// referee and linesmen, the head coach, staff in polo shirts, suits and
// formal suits, stretcher bearers, a black silhouette, players in training
// wear). Every one is a scene model of skinned sub-models dressed from
// shared appearance resources: a body (one sub-model per distance level),
// a head, hair, two hands and a kit part, each where the class has it.
//
// A human model is also the model its motion channel animates: the body's
// skeleton is the one the animation player poses, and placing the model
// moves the figure.
#include <cstdint>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/pm/plBase.h"
#include "prg/draw/pm/plDataKinds.h"
#include "prg/draw/pm/plDataKit.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/pmSceneModel.h"

class gpuTex;
class pmModel;
class mdlHumanBase;
class zqModel;

// Part kinds.
enum : std::int32_t {
    kMdlPartHair = 0,
    kMdlPartHead = 1,
    kMdlPartBody = 2,
    kMdlPartLeftHand = 3,
    kMdlPartRightHand = 4,
    kMdlPartKit = 5,
    kMdlPartProps = 6,
};

// The slots of a human model key on the model's own appearance.
class mdlHumanBodySlot : public plDataBody {
public:
    explicit mdlHumanBodySlot(mdlHumanBase* h) : human(h) {}
    void computeKey() override;
    mdlHumanBase* human;
};
class mdlHumanBodyTexSlot : public plDataBodyTex {
public:
    explicit mdlHumanBodyTexSlot(mdlHumanBase* h) : human(h) {}
    void computeKey() override;
    mdlHumanBase* human;
};
class mdlHumanOverlaySlot : public plDataOverlay {
public:
    explicit mdlHumanOverlaySlot(mdlHumanBase* h) : human(h) {}
    void computeKey() override;
    mdlHumanBase* human;
};
class mdlHumanHairSlot : public plDataHige {
public:
    explicit mdlHumanHairSlot(mdlHumanBase* h) : human(h) {}
    void computeKey() override;
    mdlHumanBase* human;
};
class mdlHumanKitSlot : public plDataKit {
public:
    explicit mdlHumanKitSlot(mdlHumanBase* h) : human(h) {}
    void computeKey() override;
    mdlHumanBase* human;
};
// The face: the player faces' resource, keyed by the figure's appearance;
// it gives the head its model and texture parameter 200 its picture.
class mdlHumanFaceSlot : public plDataFace {
public:
    explicit mdlHumanFaceSlot(mdlHumanBase* h) : human(h) {}
    void computeKey() override;
    mdlHumanBase* human;
};

// A distance level of a human model: runs the class's pattern.
class mdlHumanSwitch : public pmDistanceSwitch {
public:
    mdlHumanSwitch(float threshold, pmSceneModel* owner, mdlHumanBase* human, std::uint32_t pattern)
        : pmDistanceSwitch(threshold, owner), human(human), pattern(pattern)
    {
    }
    void apply() override;
    mdlHumanBase* human;
    std::uint32_t pattern;
};

// Puts a figure's scene model where its animated model stands (position,
// turn, the size reference at half its height) and roots the body skeleton
// there. Nothing without a scene model.
void mdlPlaceFigure(pmSceneModel* s, anmModel& m);

class mdlHumanBase : public plBase, public anmModel {
public:
    ~mdlHumanBase() override;

    // ---- plBase
    void select() override { selectCostume(); }
    // Creates the scene model and the sub-models and binds them (once the
    // resources have loaded); the channel asks for it when it binds.
    void build() override;
    // Also forgets the sub-models' skeletons.
    void clear() override;

    // ---- anmModel
    anmSkeleton* partSkeleton(std::uint32_t kind) override;
    anmSkeleton* bodySkeleton() override;
    pmSceneModel* sceneModel() override { return plBase::sceneModel; }
    void onPlaced() override;
    void loadData() override;
    bool checkLoaded() override;
    bool hiddenEverywhere() const override;
    // The vertical scale the body's proportions gave the bone (1 before
    // they were applied).
    float boneScale(std::uint32_t bone) const override;

    // ---- the family's operations
    // The index of the kind's first sub-model, -1 when the class has no
    // such part.
    virtual std::int32_t partIndex(std::int32_t kind) const = 0;
    virtual bool answersTrue() { return true; }
    // Copies variant, body shape, appearance and record of another figure.
    virtual void copyFrom(const mdlHumanBase& other);
    virtual void nothing() {}
    virtual void createResources();
    virtual void setCostumeTextures() = 0;
    // Writes the costume file into the costume slot's key and acquires it.
    virtual void selectCostume() = 0;
    virtual void createDistanceSwitches() {}
    virtual void addExtraParts();
    virtual void setCommonTextures();

    // The pattern of a distance level (0, 1 or 2) over the part sub-models.
    void applyPattern(std::uint32_t pattern);
    // Mesh group `group` of body level i := bit 4i of the mask, for each
    // distance level (one without switches); the other parts keep theirs.
    void setPartVisibleBits(std::uint32_t group, std::uint32_t mask);
    // Material parameter on every sub-model; nothing for a null texture.
    void setParam(std::uint32_t id, const gpuTex* texture);
    // Texture i of the costume set (null past it).
    gpuTex* costumeTexture(std::uint32_t i) const;
    // The sub-model at a part kind's index (null when absent).
    pmModel* part(std::int32_t kind) const;
    // The costume file the class selects now.
    std::uint32_t costumeFile() const { return costumeSlot != nullptr ? costumeSlot->key : 0; }

    std::uint8_t isKeeper = 0;
    // Set while a cut-scene has put both hand props away.
    std::uint8_t heldItemFlag = 0;
    // The body proportions applied (`mdlBodyProportions`): set, and the
    // vertical scale of each body bone 0..22.
    std::uint8_t proportioned = 0;
    float proportionScales[23] = {};
    std::uint32_t variant = 0;
    mdlHumanBodyTexSlot* bodyTexSlot = nullptr;
    mdlHumanFaceSlot* faceSlot = nullptr;
    mdlHumanOverlaySlot* overlaySlot = nullptr;
    mdlHumanHairSlot* hairSlot = nullptr;
    mdlHumanKitSlot* kitSlot = nullptr;
    mdlHumanBodySlot* bodySlot = nullptr;
    plDataTexPack* costumeSlot = nullptr;
    // The body model number the figure wears (its body pack is 1079 + n).
    std::uint32_t bodyModel = 0;
    // The sub-models' skeletons by sub-model index (the first twenty).
    anmSkeleton* handles[20] = {};
    // Sub-models 0 .. partCount - 1 are the bodies and parts the distance
    // patterns switch; props and extras follow them.
    std::uint32_t partCount = 0;

protected:
    mdlHumanBase();
    // Runs after the class's own construction: the resource slots and the
    // costume slot.
    void construct();
    // The binding after load.
    void bindAfterLoad();
};

// Marker tuning of the binding after load (0.8 and 2.0 at start).
extern float gMdlHumanMarkerHeight;
extern float gMdlHumanMarkerFoot;

// Requests the resources: select, acquire every slot, state 1.
void mdlResetAll(mdlHumanBase* model);

class mdlHumanPoloShirt : public mdlHumanBase {
public:
    mdlHumanPoloShirt() { construct(); }
    std::int32_t partIndex(std::int32_t kind) const override;
    void setCostumeTextures() override;
    void selectCostume() override;
};

class mdlHumanShadow : public mdlHumanBase {
public:
    mdlHumanShadow();
    ~mdlHumanShadow() override;
    std::int32_t partIndex(std::int32_t kind) const override;
    void setCostumeTextures() override;
    void selectCostume() override;
    void createDistanceSwitches() override;
    void addExtraParts() override {}
    void setCommonTextures() override;
    gpuTex* black = nullptr;
};

class mdlHumanSuit : public mdlHumanBase {
public:
    mdlHumanSuit() { construct(); }
    std::int32_t partIndex(std::int32_t kind) const override;
    void setCostumeTextures() override;
    void selectCostume() override;
};

class mdlHumanTankaman : public mdlHumanBase {
public:
    mdlHumanTankaman() { construct(); }
    std::int32_t partIndex(std::int32_t kind) const override;
    void setCostumeTextures() override;
    void selectCostume() override;
    std::uint32_t subVariant = 0;
};

class mdlHumanHeadcoach : public mdlHumanBase {
public:
    mdlHumanHeadcoach() { construct(); }
    std::int32_t partIndex(std::int32_t kind) const override;
    void setCostumeTextures() override;
    void selectCostume() override;
    void createDistanceSwitches() override;
    std::uint32_t subVariant = 0;
};

class mdlHumanTraining : public mdlHumanBase {
public:
    mdlHumanTraining() { construct(); }
    std::int32_t partIndex(std::int32_t kind) const override;
    void setCostumeTextures() override;
    void selectCostume() override;
    std::uint32_t subVariant = 0;
    std::uint8_t keeperParts = 0;
};

class mdlHumanFormalSuit : public mdlHumanBase {
public:
    mdlHumanFormalSuit() { construct(); }
    std::int32_t partIndex(std::int32_t kind) const override;
    void setCostumeTextures() override;
    void selectCostume() override;
};

class mdlHumanJudge : public mdlHumanBase {
public:
    mdlHumanJudge() { construct(); }
    std::int32_t partIndex(std::int32_t kind) const override;
    void setCostumeTextures() override;
    void selectCostume() override;
    void createDistanceSwitches() override;
    std::uint32_t propBits = 0;
    anmSkeleton* props[3] = {nullptr, nullptr, nullptr};
};

// Shows or hides the first prop (sub-model 8) in the right (bone 20) or
// left (bone 19) hand.
void mdlHumanAttachPropR(mdlHumanBase* model, bool show);
void mdlHumanAttachPropL(mdlHumanBase* model, bool show);
// Bit n of the judge's prop bits, with the mesh group n shown or hidden.
void mdlHumanSetProp(mdlHumanJudge* model, std::uint32_t n, bool on);
bool mdlHumanHasProp(const mdlHumanJudge* model, std::uint32_t n);

// The database's match environment value (the judge's short or long
// sleeves: above 15 short).
float datmanMatchEnvironmentValue();
// Per-bone scales of the body from the body shape and the appearance
// (height, weight in `bodyValue`, body-shape values 0..11 as the options of
// the twelve regions, index + 8 being the table row; value 12 selects
// nothing), with the first proportion table the player-model manager
// loaded; nothing while it has none.
//
// A scale is a diagonal matrix applied after the bone's pose, so it scales
// the bone's placement about the figure's ground point as well as its mesh
// (the contact point scales about the same point). A body keeps human
// proportions when the factors of neighbouring bones stay close to the
// base vector (height / 180, width from the weight): the table rows hold
// factors near 1, and the head column holds half its factor because the
// head region uses twice its row value. The head, hair and hands hang from
// the body's scaled bone matrices and the kit part links to them, so they
// take their size from there; nothing is written into their own roots.
void mdlBodyProportions(mdlHumanBase* model);
// The same for any body sub-model: false (nothing changed) without a body,
// an appearance or the shared table; the vertical scales of the body bones
// 0..22 go to `scales23` when given.
bool plApplyBodyProportions(pmModel* body, const plData* record, const std::int8_t* bodyShape, float* scales23);
// The vertical scale of a bone of the 71-bone skeleton from those 23.
float plBodyProportionScale(const float* scales23, std::uint32_t bone);
