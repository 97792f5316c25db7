#pragma once
// The scene model: one drawn figure (a person, a player, a prop) as a list of
// skinned sub-models that share one skeleton, a world transform, distance
// levels that swap the sub-models with the figure's size on the screen,
// bounding spheres for the cull test and marker points. It draws nothing
// itself: once a frame it decides whether the figure is seen, picks the
// level and hands every shown sub-model the world matrix.
#include <cstdint>
#include <vector>

#include "prg/draw/scene/dsSceneObj.h"
#include "zq/zqMath.h"

class cameraView;
class dsSubModel;
class pmModel;
class pmSceneModel;
struct dsScene;

// One distance level: used while the figure's projected size is above the
// threshold; apply() switches the sub-models of the level on and off.
class pmDistanceSwitch {
public:
    pmDistanceSwitch(float threshold, pmSceneModel* owner) : threshold(threshold), owner(owner) {}
    virtual ~pmDistanceSwitch() = default;
    virtual void apply() {}

    float threshold;
    pmSceneModel* owner;
};

struct pmBoundSphere {
    float centre[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // x, y, z, radius (metres)
    std::int32_t bone = -1;                      // -1: the model's own matrix
};

struct pmMarker {
    float vector[3] = {0.0f, 0.0f, 0.0f};
    std::int32_t kind = 0;
};

// An attachment point: an offset matrix in a bone's frame.
struct pmAttachPoint {
    std::int32_t bone = 0;
    zqMatrix offset{};
};

// The distance fade of the body: a small parameter block bound to the first
// body sub-model; float 0 is the fade value.
struct pmSceneFade {
    pmModel* body = nullptr;
    float params[4] = {1.0f, 0.0f, 0.0f, 0.0f};
};

// The dsSceneObj fields serve as the figure's own: `position` (with
// `positionW`) is where it stands in metres and `hidden` says that it is
// culled or not active this frame.
class pmSceneModel : public dsSceneObj {
public:
    // Enters the manager's current scene and the global list.
    pmSceneModel();
    ~pmSceneModel() override;

    void update() override;
    virtual bool isCulled(cameraView* view);
    virtual void chooseLevel();
    // True when every display scene that could show the model culls it
    // (its own scene and its child scenes that are on); `level` then holds
    // the finest level any of them asked for.
    bool isHiddenInScenes();
    void refresh();
    void moveToScene(dsScene* target);
    void addMarker(const float vector[3], std::int32_t kind);
    void addSubModel(pmModel* model);
    // A drawn part without bones of its own (a ground quad): it follows the
    // figure and hides with it but is no sub-model.
    void addAttached(dsSubModel* part);
    void addSwitch(pmDistanceSwitch* s);
    std::uint32_t switchCount() const { return std::uint32_t(switches.size()); }
    // Runs the pattern of switch i (nothing past the list).
    void applyLevel(std::uint32_t i);
    // Rebuilds the world matrix from rotation and position when dirty.
    const zqMatrix& world();
    // The body's bone matrices (model space) and their count; null before a
    // body was added.
    zqMatrix* boneMatrices() const { return boneBlock; }

    std::uint8_t activeSwitch = 0;
    std::uint8_t dirty = 1;
    std::uint8_t level = 0;
    std::uint8_t previousLevel = 0;
    std::uint8_t levelLock = 0;
    zqQuaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    zqMatrix worldMatrix{};
    float boundCentre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float projectedSize = 0.0f;
    std::vector<pmModel*> subModels;
    std::vector<dsSubModel*> attached;
    std::vector<pmDistanceSwitch*> switches;
    std::vector<pmBoundSphere> spheres;
    std::vector<pmMarker> markers;
    pmSceneFade* fade = nullptr;
    std::vector<pmAttachPoint> attachPoints;
    // The body sub-model whose skeleton the figure shares, its bone
    // matrices and the smallest bone count of the body sub-models.
    pmModel* skeletonSource = nullptr;
    zqMatrix* boneBlock = nullptr;
    std::uint32_t boneCount = 0;

    // Every scene model in order of construction.
    static std::vector<pmSceneModel*>& all();

private:
    // The sphere's centre in the world: through its bone's matrix (model
    // space) and the world matrix, or the world matrix alone.
    zqVec4 sphereCentre(const pmBoundSphere& s);
    void runFade();
};
