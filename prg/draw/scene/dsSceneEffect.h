#pragma once
// The effect set of a display scene: seven switchable effects, each of
// which, once created, adds a child scene, a post-processing layer or both
// (a slightly wider copy for screen-space overlays, a depth image, two
// fixed-size textures, a shadow image, a full-screen blur), and the
// following overlay child every top-level scene has. The set chooses the
// child ids, target sizes and draw order and makes the objects that put a
// child's picture onto its parent.
#include <cstdint>

#include "prg/draw/scene/dsQuad.h"
#include "prg/draw/scene/dsSceneObj.h"
#include "zq/zqCamera.h"

class zqGpuTexture;
struct dsScene;
class dsSceneEffectSet;

// Feature bits of the graphics feature mask the effects need.
constexpr std::uint32_t kDsFeatureDepth = 0x1;
constexpr std::uint32_t kDsFeatureShadowTex = 0x10;
constexpr std::uint32_t kDsFeatureLargeTexture = 0x8000;
constexpr std::uint32_t kDsFeatureShadow = 0x20000;
constexpr std::uint32_t kDsFeatureWideCopy = 0x1000000;
// The supported and chosen graphics options together.
std::uint32_t dsFeatureMask();

// The global margin scale of the wide copy and the shadow image (1.1).
float& dsSceneMarginScale();

// Draws the middle part of a wider child's picture exactly onto the scene
// it is drawn in.
class dsEffectCompositor : public dsSceneObj {
public:
    dsEffectCompositor(std::int32_t target, std::int32_t source, float marginScale);
    void draw() override;
    // The texture coordinate margin e = (scale - 1) x 0.5 / scale.
    float margin() const { return (scale - 1.0f) * 0.5f / scale; }
    std::int32_t targetSceneId;
    std::int32_t sourceSceneId;
    float scale;
};

// Shows the picture of a scene, or a texture, as a rectangle in the scene
// being drawn (bottom-right with a tenth of the size as margin unless
// placed).
class dsScenePicture : public dsSceneObj {
public:
    dsScenePicture();
    void draw() override;
    void showScene(std::int32_t id)
    {
        mode = 1;
        pictureSceneId = id;
    }
    void showTexture(zqGpuTexture* t)
    {
        mode = 2;
        texture = t;
    }
    void placeAt(float px, float py)
    {
        x = px;
        y = py;
        autoPlace = 0;
    }
    void setTexRect(float a, float b, float c, float d)
    {
        u0 = a;
        u1 = b;
        v0 = c;
        v1 = d;
    }
    void setScale(float s) { scale = s; }
    void setBlend(bool on) { blendOn = on ? 1 : 0; }
    void setMode(std::int32_t m)
    {
        mode = m;
        pictureSceneId = -1;
        texture = nullptr;
    }
    // Where the picture goes in a scene of w x h for a picture of pw x ph.
    void placement(float w, float h, float pw, float ph, float* left, float* top) const;

    std::int32_t mode = 0;
    std::int32_t pictureSceneId = -1;
    zqGpuTexture* texture = nullptr;
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    float x = 0.0f, y = 0.0f;
    float scale = 1.0f;
    std::uint8_t autoPlace = 1;
    std::uint8_t blendOn = 0;
};

// The objects that switch the depth child into depth output and back: the
// shader manager's output mode 2 between them, 0 after.
class dsDepthSwitch : public dsSceneObj {
public:
    explicit dsDepthSwitch(bool on);
    void draw() override;
    bool on;
};

class dsSceneEffect {
public:
    explicit dsSceneEffect(dsSceneEffectSet* set) : owner(set) {}
    virtual ~dsSceneEffect() = default;
    virtual void create() {}
    virtual void setEnabled(bool) {}
    virtual bool isOn() const { return false; }
    bool isCreated() const { return created != 0; }
    std::int32_t childSceneId() const { return childId; }
    dsScene* childScene() const;

    dsSceneEffectSet* owner;
    std::int32_t childId = -1;
    std::uint8_t created = 0;
};

// Effect indexes, in the set's field order.
enum dsEffectIndex : std::int32_t {
    kDsWideCopy = 0,
    kDsDepthField = 1,
    kDsDepthFog = 2,
    kDsLargeTexture = 3,
    kDsSmallTexture = 4,
    kDsShadow = 5,
    kDsBlur = 6,
};

class dsSceneEffectSet : public cameraDofScene {
public:
    explicit dsSceneEffectSet(std::int32_t id);
    ~dsSceneEffectSet() override;
    dsSceneEffectSet(const dsSceneEffectSet&) = delete;
    dsSceneEffectSet& operator=(const dsSceneEffectSet&) = delete;

    dsScene* scene() const;
    void makeOverlay();
    void makeDepthScene();
    void setDepthUser(std::uint32_t bit, bool on);
    void createEffect(std::int32_t index);
    void enableEffect(std::int32_t index, bool on);
    dsSceneEffect* effect(std::int32_t index) const;
    dsScene* overlay() const;
    zqGpuTexture* depthTexture() const;
    std::int32_t shadowChildId() const;
    dsScene* wideCopyScene() const;
    dsScene* largeTextureScene() const;
    dsScene* smallTextureScene() const;
    // Objects and children of the set go (before the scene goes).
    void destroy();

    // The draw camera's depth of field reaches the depth-of-field effect.
    bool dofSwitchSettable() override;
    void setDofSwitch(bool on) override;
    void takeDofTable(const float* table, float nearDistance, float farDistance) override;

    std::int32_t sceneId;
    dsSceneEffect* effects[7] = {};
    dsScene* depthScene = nullptr;
    dsDepthSwitch* depthOnObj = nullptr;
    dsDepthSwitch* depthOffObj = nullptr;
    std::int32_t depthSceneId = -1;
    std::uint32_t depthUsers = 0;
    float scale = 1.0f;
    std::int32_t overlaySceneId = -1;
    dsScene* overlayScene = nullptr;
    std::uint32_t word = 0;
    bool destroyed = false;
};

// The clear colour and depth of the scene of an effect set; nothing when
// that scene does not exist. The four-float form takes the default clear
// depth.
void dsSceneSetClear(const dsSceneEffectSet* set, float r, float g, float b, float a, float depth);
void dsSceneSetClear(const dsSceneEffectSet* set, float r, float g, float b, float a);
