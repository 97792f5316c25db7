#pragma once
// The drawable model of one match player (and of the players that menus and
// cut-scenes show): a scene model of three body detail levels, the face,
// hair and kit-part models, two hands, optional light-pass extras and a
// ground quad, dressed from the player's appearance, his uniform record,
// his name and his number. Every appearance-dependent piece comes through a
// resource slot, so that players who look alike share it.
//
// The module also warms the caches without a model: preload, release and
// test of a look, of a kit and of a whole player.
#include <cstdint>
#include <vector>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/pm/plBase.h"
#include "prg/draw/pm/plDataKinds.h"
#include "prg/draw/pm/plDataKit.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plUniform.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "zq/zqMath.h"

class pmModel;
class plWork;

// The detail levels of a player: screen-size thresholds, finest first.
constexpr float kPlWorkLevels[3] = {0.095f, 0.07f, 0.05f};
// Masks of the mesh switch: bit 4 i for the model of detail level i.
constexpr std::uint32_t kPlMeshAll = 0x111u;
constexpr std::uint32_t kPlMeshFar = 0x110u;
constexpr std::uint32_t kPlMeshNone = 0u;
constexpr std::uint32_t kPlMeshCount = 38;

// One reference matrix of the shared skeleton.
struct plBoneRef {
    std::int32_t value = 0;
    zqMatrix matrix{};
};

// A detail level of a player: switches the part models on and off.
class plWorkLevel : public pmDistanceSwitch {
public:
    plWorkLevel(float threshold, pmSceneModel* owner, std::uint32_t level)
        : pmDistanceSwitch(threshold, owner), level(level)
    {
    }
    void apply() override;
    std::uint32_t level;
};
// Whether part i of the scene model shows on detail level `level` (the
// levels switch parts 0..7 only).
bool plWorkLevelShows(std::uint32_t level, std::uint32_t part);

class plWork : public plBase, public anmModel {
public:
    plWork();
    ~plWork() override;

    // ---- plBase
    // The preparation step: the colour-texture, name and number slots take
    // their keys and acquire.
    void select() override;
    void build() override;
    void clear() override;
    void setAppearance(const std::uint8_t* packed) override;
    void getAppearance(std::uint8_t* packed) const override;
    // Sub-model index of a part kind (0 hair, 1 face, 2 body, 3 and 4 the
    // hands, 5 the kit part); -1 for any other kind.
    virtual std::int32_t partIndex(std::int32_t kind) const;
    virtual std::uint8_t getMeshSetA() const { return meshSetA; }
    virtual void copyFrom(const plWork& other);

    // The preparation step, then every slot acquired in list order; state 1.
    void prepare();

    void setUniform(std::uint32_t teamId, std::uint8_t kitChoice);
    void setUniformRecord(const plUniRecord& record);
    // Only a change between outfield and goalkeeper kit changes the model:
    // the uniform slot is bound anew and the kit's textures, hands and
    // meshes follow it.
    void changeKit(const plUniRecord& record);
    void setMeshSetBVariant(std::uint8_t v);
    void setMeshSetAVariant(std::uint8_t v);
    void setMeshSetB(std::uint8_t v);
    // After an appearance request: a model whose slots are bound takes the
    // kit, name and number it has now (nothing before its first
    // preparation); a built model binds their textures.
    void refreshUniform();
    void invalidateFace();
    void invalidateUniform();
    void reloadFace(const plData& record);
    void setName(const char* text, std::int32_t value);

    // The full switch of the body meshes.
    void switchMeshes();
    // Mesh `mesh` of each detail-level model i := bit 4 i of the mask.
    void switchMesh(std::uint32_t mesh, std::uint32_t mask);
    // The two hand models of the kit: manager models (0, 1), (2, 3) or
    // (4, 5).
    void handModels(std::uint32_t* left, std::uint32_t* right) const;
    // The texture matrix of the eyes for a shape value.
    static zqMatrix eyeMatrix(std::int8_t shapeExtra);

    // ---- anmModel
    anmSkeleton* partSkeleton(std::uint32_t kind) override;
    anmSkeleton* bodySkeleton() override;
    pmSceneModel* sceneModel() override { return plBase::sceneModel; }
    void onPlaced() override;
    void loadData() override;
    bool checkLoaded() override;
    bool hiddenEverywhere() const override;
    float boneScale(std::uint32_t bone) const override;

    // The sub-model at a part kind's index (null when absent).
    pmModel* part(std::int32_t kind) const;

    // ---- fields
    std::int32_t keeperFlag = 0;
    plUniRecord uniform{};
    std::uint16_t bodyModel = 0;
    const char* name = nullptr;
    std::int32_t nameValue = 0;
    std::uint8_t meshSetA = 0;
    std::uint8_t number = 0;
    std::uint8_t flagA = 0;
    std::uint8_t showMesh31 = 0;
    std::uint8_t showMesh32 = 0;
    std::uint8_t showMesh28 = 0;
    std::uint8_t showMesh34 = 0;
    std::uint8_t showMesh35 = 0;
    std::uint8_t handVariant = 0;
    std::uint8_t showMesh30 = 0;
    std::uint8_t meshSetC = 0;
    std::uint8_t meshSetAVariant = 0;
    std::uint8_t meshSetB = 0;
    std::uint8_t meshSetBVariant = 0;
    // What the appearance request stores: its shirt-number switch and the
    // byte a refresh hands over.
    std::uint8_t numberShown = 1;
    std::uint8_t refreshByte = 0;

    plDataUni* uniSlot = nullptr;
    plDataBodyTex* bodyTexSlot = nullptr;
    plDataFace* faceSlot = nullptr;
    plDataOverlay* overlaySlot = nullptr;
    plDataHige* hairSlot = nullptr;
    plDataColourTex* colourSlot = nullptr;
    plDataKit* kitSlot = nullptr;
    plDataName* nameSlot = nullptr;
    plDataNum* numberSlot = nullptr;
    plDataBody* bodySlot = nullptr;
    plDataTexPack* texPackSlot = nullptr;

    // The reference matrices of the shared skeleton.
    std::vector<plBoneRef> referenceBones;
    // The face model's texture matrix (the eyes' size).
    zqMatrix faceTextureMatrix{};
    // The body proportions applied, and the vertical scale of each body
    // bone 0..22.
    std::uint8_t proportioned = 0;
    float proportionScales[23] = {};

private:
    void bindTextures();
    void bindKitTextures();
    void placeHands();
    void setParam(std::uint32_t id, const gpuTex* texture);
    void setParamId(std::uint32_t id, std::uint32_t drawId);
    void copyReferenceBones();
    void setEyes();
    void linkParts();
};

// The player model's colour table: the fifteen part colours of the kit he
// wears as (r, g, b, a), each 5-bit channel over 31 and the alpha 1 for an
// opaque colour (bit 15), else 0.
constexpr std::uint32_t kPlWorkColourCount = 15;
void plWorkColourTable(const plUniRecord& uniform, float out[kPlWorkColourCount][4]);

// ---- warming the caches without a model
void preloadLook(const plData& record);
void releaseLook(const plData& record);
bool isLookLoaded(const plData& record);
void preloadKit(const plUniRecord& record);
void preloadKit(std::int32_t keeper, std::uint32_t teamId, std::uint8_t kitChoice);
void releaseKit(const plUniRecord& record);
void releaseKit(std::int32_t keeper, std::uint32_t teamId, std::uint8_t kitChoice);
bool isKitLoaded(const plUniRecord& record);
bool isKitLoaded(std::int32_t keeper, std::uint32_t teamId, std::uint8_t kitChoice);
void preloadPlayer(const plData& record, const plUniRecord& uniform, std::uint8_t number, const char* name,
                   std::int32_t nameValue);
bool isPlayerLoaded(const plData& record, const char* name, const plUniRecord& uniform, std::uint8_t number,
                    std::int32_t nameValue);
void releasePlayer(const plData& record, const plUniRecord& uniform, std::uint8_t number, const char* name,
                   std::int32_t nameValue);
