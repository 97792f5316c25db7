#pragma once
// The crowd: eight stands of spectators generated once per stadium from a
// compact layout (seating groups with rows), sorted into a small quad tree
// per stand and drawn per tree box as ribbons, billboards or tinted models
// by distance. The crowd manager owns the crowd object and the data it was
// built from; the crowd texture bases draw the spectator models into the
// two textures the ribbons and billboards are cut from.
//
// Choices made here:
// - The layout lives in the crowd data file (0x40002D3/D4/D5), table 13.
//   The manager's data step (first set-up phase) creates the manager and
//   binds whatever data slot 1 holds then (nothing, in our stadiums); the
//   crowd step of the second phase puts table 13 into data slot 1, binds it
//   and activates the crowd. Binding copies the block: the spot query writes
//   its used bits into the copy, never into the file's bytes, and every
//   stand offset and group count is checked against the block (a stand that
//   runs past it is refused with an error and stays empty).
// - The crowd models are table 14 of the same file: item i (value i) is the
//   model of list i = kind x 8 + variant; the crowd step hands each to
//   addModelList and makes the texture bases that draw it.
// - Box test modes: mode 0 tests a box against all six planes of the view,
//   mode 2 against the four side planes only (a long stand that reaches
//   past the near or far plane is kept).
// - Fill percentages: the set-up record's two fill bytes. A record whose two
//   bytes are both 0 passes no fill yet (the menus do not set them); the
//   crowd then fills base-kind lines 85 % and alternate-kind lines 60 %.
// - Random numbers: the crowd draws from a generator of its own
//   (gStAudiRandom), seeded at every crowd build with 5489 + the stadium
//   number, never from the program's generator, which the ball's physics
//   shares: a seeded match plays the same with or without a built crowd.
// - Indices: a mesh past 65,535 vertices keeps 32-bit indices.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/scene/dsSceneObj.h"
#include "prg/draw/scene/dsSubModel.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqMath.h"

class cameraView;
class zqModel;
class zqGpuTexture;
class zqGpuVertexBuffer;
class zqGpuIndexBuffer;
class stCore;
struct dsScene;

constexpr std::uint32_t kStAudiStands = 8;
constexpr std::uint32_t kStAudiMaxGroups = 100;
constexpr std::uint32_t kStAudiMaxRows = 3000;
constexpr std::uint32_t kStAudiStandHeader = 28;
constexpr std::uint32_t kStAudiGroupBytes = 80;
constexpr std::uint32_t kStAudiLayoutHeader = 32;
constexpr float kStAudiCell = 2.0f;
constexpr std::uint32_t kStAudiLists = 32;
constexpr std::uint32_t kStAudiListCapacity = 30;
constexpr std::uint32_t kStAudiNearGroups = 50;
// Tables of the crowd data file.
constexpr std::uint32_t kStAudiLayoutTable = 13;
constexpr std::uint32_t kStAudiModelTable = 14;
// The crowd's data slot in the stadium core.
constexpr std::uint32_t kStAudiDataSlot = 1;
// Fill percentages used while the set-up record passes none.
constexpr std::uint8_t kStAudiDefaultFill[2] = {85, 60};
// Billboard and ribbon programs of the shared shader set.
constexpr std::uint32_t kStAudiBillboardVs = 16386;
constexpr std::uint32_t kStAudiBillboardPs = 16387;
constexpr std::uint32_t kStAudiRibbonVs = 16388;

// The crowd's own generator (see above).
extern sysRandomState gStAudiRandom;
void stAudiRandomSeed(std::uint32_t stadiumNo);

// ---- layout -------------------------------------------------------------------------

// The bound crowd data: a copy of the block with its eight stand entries
// checked. Entry k feeds stand slot (8 - k) mod 8.
struct stAudiLayout {
    std::vector<std::uint8_t> bytes;
    // Start of each entry's stand block in `bytes` (null: no stand).
    std::uint8_t* entry[kStAudiStands] = {};
    std::uint32_t refused = 0;
    // Copies and checks the block; false (and an error) when the block is
    // shorter than its header or any stand runs past it (that stand is left
    // out, the rest are kept).
    bool bind(const std::uint8_t* data, std::size_t size);
    std::uint8_t* standFor(std::uint32_t slot) const { return entry[(kStAudiStands - slot) % kStAudiStands]; }
};

// ---- stands, groups, lines and runs -------------------------------------------------

struct stAudiLineRun {
    zqVec3 start{}, end{}, direction{}, colourDelta{}, startColour{}, endColour{};
    zqVec3 billboardOrigin{}, modelOrigin{};
    std::int32_t cells = 0;
    std::int32_t kind = 0;
    std::int32_t variant = 0;
    std::int32_t tall = 0;
    zqVec3 cellCentre(std::int32_t i) const;
    zqVec3 cellGround(std::int32_t i) const;
    zqVec3 cellColour(std::int32_t i) const;
};

struct stAudiLine {
    std::int32_t cells = 0;
    std::int32_t runCount = 0;
    std::int32_t ribbonOnly = 0;
    std::vector<stAudiLineRun> runs;
    // A random point on a random run, and its colour (4 bytes, may be null).
    void randomPoint(zqVec3* position, std::uint8_t* colour) const;
};

class stAudiGroup;
struct stQuadItem {
    float corners[4][3] = {};
    stAudiGroup* group = nullptr;
    stQuadItem* next = nullptr;
};

// What a group's lines are built with: the stand's base kind, the two fill
// percentages and the generator.
struct stAudiBuildParams {
    std::int32_t baseKind = 1;
    std::uint8_t fill[2] = {100, 100};
    sysRandomState* random = &gStAudiRandom;
};

class stAudiGroup {
public:
    // The record must hold kStAudiGroupBytes bytes.
    static stAudiGroup* create(std::uint8_t* record, std::int32_t standIndex, std::int32_t groupIndex,
                               const stAudiBuildParams& params);

    std::uint16_t lineCapacity = 0;
    std::uint16_t lineCount = 0;
    std::vector<stAudiLine> lines;
    float facingAngle = 0.0f;
    float centroid[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::uint8_t* record = nullptr;
    stQuadItem item;
    std::int32_t index = 0;

    // The record's fields.
    std::uint8_t type = 0;
    std::uint8_t rows = 0;
    std::uint8_t basePercent = 0;
    std::uint8_t extraFill = 0;
    float facing[2] = {0.0f, 1.0f};
    zqVec3 corner[4]{};
    std::uint8_t colour[4][4] = {};
    std::uint16_t spotFlags() const;
    std::uint16_t spotUsed() const;
    void setSpotUsed(std::uint16_t bits);

private:
    void buildLines(const stAudiBuildParams& params);
    void buildLine(const zqVec3& s, const zqVec3& e, const zqVec3& cs, const zqVec3& ce, float length, float filled,
                   std::int32_t kind, sysRandomState* random);
};

// ---- quad tree ------------------------------------------------------------------------

struct stQuadTreeNode {
    stQuadItem* items = nullptr;
    stQuadTreeNode* parent = nullptr;
    stQuadTreeNode* children[4] = {};
    float centre[3] = {};
    float halfSize[3] = {};
    std::int32_t depth = 0;
    std::uint8_t visible = 0;
};

class stQuadTree {
public:
    static stQuadTree* create(const float centre[3], const float halfSize[3], std::int32_t standIndex);
    static void destroy(stQuadTree* tree);
    void insert(stQuadItem* item);
    std::int32_t cull(cameraView& camera);

    float centre[3] = {};
    float halfSize[3] = {};
    std::int32_t testMode = 0;
    std::int32_t levels = 2;
    stQuadTreeNode* root = nullptr;
};

// The camera's box test: the box of centre and half size, under the view of
// the camera; false when all eight corners lie outside one plane (mode 0:
// any of the six planes; mode 2: the four side planes).
bool stAudiBoxVisible(cameraView& camera, const float centre[3], const float halfSize[3], std::int32_t mode);
// True when all n points (world) lie outside one of the view's six planes.
bool stAudiPointsOutside(cameraView& camera, const zqVec3* points, std::uint32_t n);

// ---- meshes, model pool and blocks ----------------------------------------------------

// A static crowd mesh: quads joined into one triangle strip, kept on the
// processor and written into device buffers when first drawn and again
// after a device reset. Format 0: ribbons (24-byte vertices: position,
// colour A-R-G-B, u, v), format 1: billboards (32 bytes: centre, packed
// colour, u, v, corner x, corner y).
class stAudiMesh {
public:
    stAudiMesh(std::uint32_t format, std::uint32_t quads, bool dynamic);
    ~stAudiMesh();
    stAudiMesh(const stAudiMesh&) = delete;
    stAudiMesh& operator=(const stAudiMesh&) = delete;
    static std::uint32_t strideOf(std::uint32_t format) { return format == 0 ? 24u : 32u; }
    std::uint8_t* vertex(std::uint32_t i) { return vertices.data() + std::size_t(i) * stride; }
    // Indices for the first n quads of the strip (6n - 2).
    static std::uint32_t indexCountFor(std::uint32_t quads) { return quads == 0 ? 0u : 6u * quads - 2u; }
    bool wideIndices() const { return vertexCount > 0xFFFFu; }
    // The device buffers again from the processor copy.
    bool refill();
    // Draws the first `quads` quads (all when ~0) with the texture.
    bool draw(const zqGpuTexture* texture, std::uint32_t quads = ~0u);
    void releaseDevice();

    std::uint32_t format;
    std::uint32_t stride;
    std::uint32_t quadCount;
    std::uint32_t vertexCount;
    bool dynamic;
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint32_t> indices;
    zqGpuVertexBuffer* vb = nullptr;
    zqGpuIndexBuffer* ib = nullptr;
    bool uploaded = false;
    bool dirty = true;
};

// Writers of one quad's four vertices.
void stAudiWriteRibbon(stAudiMesh* mesh, std::uint32_t quad, const stAudiLineRun& run);
void stAudiWriteBillboard(stAudiMesh* mesh, std::uint32_t quad, const zqVec3& centre, const zqVec3& colour,
                          std::int32_t kind, std::int32_t column);
// The billboard's packed colour: 1 + r/2^8 + g/2^16 + b'/2^24, b' = 254
// for a blue of 255.
float stAudiPackColour(std::uint32_t r, std::uint32_t g, std::uint32_t b);

class stAudiModelInstance : public dsModelItem {
public:
    explicit stAudiModelInstance(zqModelInstance* inst) : dsModelItem(inst, 0) {}
    void prepare() override;
    void finish() override {}
    std::uint8_t visibleThisFrame = 0;
    float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    zqModel* source = nullptr;
};

class stAudiRenderModel {
public:
    ~stAudiRenderModel();
    void addList(zqModel* model, std::uint32_t list);
    bool place(std::uint32_t list, const zqVec3& position, float yaw, const zqVec3& colour);
    void clearFrame();
    void draw();

    zqModel* models[kStAudiLists] = {};
    stAudiModelInstance* instances[kStAudiLists][kStAudiListCapacity] = {};
    std::uint32_t capacity[kStAudiLists] = {};
    std::uint32_t count[kStAudiLists] = {};
    std::uint32_t listsCreated = 0;
    std::uint8_t flag = 0;
};

class stAudiBlock {
public:
    static stAudiBlock* create(stQuadTreeNode* node, std::uint32_t standBit, std::uint32_t options);
    ~stAudiBlock();
    void build();
    void chooseLevel(cameraView& camera, bool forceRibbons, std::int32_t mode);
    void beginFrame();
    void draw();
    // The textures at draw time (the child scenes may come after the build).
    static zqGpuTexture* ribbonTextureNow();
    static zqGpuTexture* billboardTextureNow();

    stQuadTreeNode* node = nullptr;
    std::int32_t dynamicVertexCount = 0;
    std::uint8_t ribbonsOnly = 0;
    std::unique_ptr<stAudiMesh> ribbonOnlyMesh;
    std::unique_ptr<stAudiMesh> allRibbonMesh;
    std::unique_ptr<stAudiMesh> billboardMesh;
    std::uint8_t present = 0;
    std::int32_t state = 0;
    std::int32_t spare = 0;
    float screenScale = 0.0f;
    std::uint32_t standBit = 0;
    zqGpuTexture* ribbonTexture = nullptr;
    zqGpuTexture* billboardTexture = nullptr;
    float centre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::unique_ptr<stAudiRenderModel> models;
    std::unique_ptr<stAudiMesh> dynamicBillboards;
    std::uint8_t hasModels = 0;
    stAudiGroup* nearGroups[kStAudiNearGroups] = {};
    std::int32_t nearCount = 0;
    std::uint32_t dynamicQuads = 0;

private:
    void selectModels(cameraView& camera);
};

// ---- one stand ------------------------------------------------------------------------

class stAudiCrowd {
public:
    ~stAudiCrowd();
    // Fills an empty stand from its block (kStAudiStandHeader + 80 x count
    // bytes, checked by the layout).
    void build(std::uint8_t* block, std::int32_t stand, const stAudiBuildParams& params, std::uint32_t options);
    void reset();
    bool pickSpot(std::int32_t mask, zqVec3* position, std::uint8_t* colour, float* facing, bool clearFirst);

    static std::int32_t baseKindOf(std::int32_t stand);

    std::int32_t groupCount = 0;
    std::uint32_t totalRows = 0;
    void* cover = nullptr;
    std::int32_t standIndex = 0;
    std::int32_t visibleBlocks = 0;
    stAudiGroup* groups[kStAudiMaxGroups] = {};
    stQuadTree* tree = nullptr;
    stAudiBlock* blocks[5] = {};
};

// ---- the crowd scene object -------------------------------------------------------------

// The camera values the rotating crowd parts are turned by.
struct stAudiTurnInput {
    float x = 0.0f, z = 0.0f;       // camera position
    float fx = 0.0f, fz = 0.0f;     // ground components of the viewing direction
    float m00 = 1.0f, m20 = 0.0f;   // of the right axis
    float right = 1.0f;             // right edge of the window at unit distance
    float fov = 0.5f;
    std::uint32_t mask = 0;         // visible stands
    float scale[kStAudiStands] = {};
};
bool stAudiDecisionA(const stAudiTurnInput& in);
bool stAudiDecisionB(const stAudiTurnInput& in);
stAudiTurnInput stAudiTurnInputOf(cameraView& camera, std::uint32_t mask, const float scale[kStAudiStands]);

class stAudiUpdate : public dsSceneObj {
public:
    static stAudiUpdate* create();
    ~stAudiUpdate() override;
    void load(const stAudiLayout& layout, const stAudiBuildParams& params);
    void beginFrame() override;
    void update() override;
    void draw() override;
    bool pickSpot(std::int32_t stand, zqVec3* position, std::uint8_t* colour, float* facing, bool clearFirst,
                  std::int32_t mask);
    void addModelList(zqModel* model, std::uint32_t list);
    void* cover(std::int32_t stand) const;
    void setCover(std::int32_t stand, void* value);
    void submitBillboards();
    // The update for a camera and scene id (the scene pass passes its own).
    void updateFor(cameraView& camera, std::int32_t sceneId);
    void stepPersons();

    stAudiCrowd* stands[kStAudiStands] = {};
    std::unique_ptr<std::uint8_t[]> work;
    std::uint8_t figuresStepped = 0;
    std::int32_t levelMode = 4;
    std::uint8_t drawnOnce = 0;
    std::uint32_t frameCount = 0;
    std::uint8_t alternateStepping = 0;
    // Last update's visible stands and the yaws given to the rotating parts.
    std::uint32_t visibleMask = 0;
    float yaw[4] = {};
    std::uint32_t sharedValue = 0;

private:
    stAudiUpdate();
};

// ---- the crowd manager ------------------------------------------------------------------

// A crowd part that groups of the manager show and tune.
struct stAudiPart {
    std::uint8_t mask = 0;
    std::uint8_t show = 0;
    float value = 0.0f;
};

// How the crowd steps one staff person by a time (the staff persons'
// own step by default; tests put a recorder here).
extern void (*gStAudiPersonStepper)(void* person, float dt);

class stAudiManager {
public:
    // Null never; disabled with option bit 0x400.
    static stAudiManager* create(stCore* core);
    static void destroy(stAudiManager* m);
    void bindData(const std::uint8_t* block, std::size_t size);
    void activate();
    void setGroupVisibility(int set, bool showAll, std::uint8_t value, std::uint8_t mask);
    void setPairValue(std::uint32_t pair, float x);
    bool pickSpot(std::int32_t stand, zqVec3* position, std::uint8_t* colour, float* facing, bool clearFirst,
                  std::int32_t mask);
    void* blockModel(std::uint32_t block) const;
    void setBlockModel(std::uint32_t block, void* model);
    void setSharedValue(std::uint32_t value);
    // The crowd object's model lists and per-frame billboards, while
    // enabled.
    void addModelList(zqModel* model, std::uint32_t list);
    void submitBillboards();
    // The reset callbacks.
    static bool crowdOffTest();
    static void refillBatches();

    std::unique_ptr<stAudiLayout> data;
    stAudiPart* firstSet[4][4] = {};
    stAudiPart* secondSet[8][4] = {};
    stAudiUpdate* crowd = nullptr;
    std::unique_ptr<std::uint8_t[]> work;
    std::uint8_t firstSetOn = 0;
    std::uint8_t secondSetOn = 0;
    std::uint8_t enabled = 0;
    std::uint32_t stadiumNo = 0;
    // The crowd texture bases the crowd step made (destroyed with the
    // manager).
    std::vector<class stAudiMakeTexBase*> texBases;

private:
    stAudiManager() = default;
};

extern stAudiManager* gStAudiManager;
// The option word of the stadium (0 without a manager).
std::uint32_t stAudiOptions();
// Rounds of the batch refill and calls of the crowd-off test (tests).
extern std::uint32_t gStAudiRefillRounds;
extern std::uint32_t gStAudiOffTests;
// The fill percentages of a set-up record's two fill bytes.
void stAudiFillOf(const std::uint8_t sideBytes[2], std::uint8_t out[2]);

// ---- crowd texture bases -----------------------------------------------------------------

class stAudiMakeTexBase : public dsSceneObj {
public:
    enum Form { kPlain = 0, kGrid = 1, kPerson = 2 };
    stAudiMakeTexBase(zqModel* model, std::int32_t index, Form form);
    ~stAudiMakeTexBase() override;
    void enable(bool flag, std::uint8_t mask);
    // Into a sub-scene of display scene 1: the billboard texture's (large)
    // or the ribbon texture's (small).
    bool attach(bool large);
    void draw() override;
    // The cell's viewport in a target of w x h: x, y, width, height.
    void viewport(std::int32_t w, std::int32_t h, std::int32_t out[4]) const;
    // The model's place in the texture camera's plane.
    zqVec3 placeIn(const zqVec3& right, const zqVec3& up) const;

    zqModel* drawn = nullptr;
    zqModelInstance* instance = nullptr;
    zqMatrix matrix{};
    std::int32_t index;
    std::int32_t column;
    std::int32_t row;
    std::uint8_t mask;
    std::uint8_t enabled = 1;
    float clearColour[3] = {0.0f, 1.0f, 0.0f};
    float xFactor;
    float yFactor;
    float yaw = 0.0f;
    float turn = 0.0f;
    Form form;
    // Rows of the grid (2 or 4) and the camera height that holds them.
    std::int32_t rows() const { return form == kPlain ? 2 : 4; }
};
// Draws of the crowd texture bases so far (tests).
extern std::uint32_t gStAudiTexBaseDraws;

// ---- the set-up's steps ------------------------------------------------------------------

// Builds the crowd from the crowd data file (its layout and model tables),
// binds and activates it; the texture bases for the crowd models.
void stAudiBuildFromFile(stCore* core, const class stPackView& crowd);
