#pragma once
// What the stadium set-up reaches of parts that come later (goal nets,
// crowd, staff, stadium objects, collision, commands). Until then each is
// absent: creators make nothing and ready tests answer that there is
// nothing to wait for. Bodies in stUnbuilt.cpp.
#include <cstddef>
#include <cstdint>

class stCore;
class stRenderObj;
struct stPackItem;
class stPackView;

// The goal-net cloths (furniture table 5) and scene objects (table 3).
void stGoalnetsCreate(stCore* core, const stPackView& cloths, const stPackView& nets);
// One step of the crowd manager's data step; true when done.
bool stCrowdManagerDataStep(stCore* core);
// The 32 staff persons with their shadows and helpers, from the staff file.
void stStaffPersonsCreate(stCore* core, const stPackView& staff);
// The crowd from the crowd data file, and the 26 bench figures of its
// second and third tables.
void stCrowdBuild(stCore* core, const stPackView& crowd);
void stBenchFiguresBuild(stCore* core, const stPackView& crowd);
// The staff set and its staff renderer.
void stStaffSetCreate(stCore* core);
void stStaffRendererCreate(stCore* core);
// The stadium object set with its kind mask; showing the objects of a mask.
void stObjectSetCreate(stCore* core);
void stObjectSetShow(stCore* core, std::uint32_t mask);
// The goal nets' scene objects: shown with their brightness.
void stGoalnetsShow(stCore* core, float brightness0, float brightness1);

// ---- what the stadium commands, the update control and the presets reach
// of the goal nets, the crowd, the staff and the stadium objects. Each is
// called only when its part exists (its slot in the stadium core is set).
class stModelGoalnet;
class stGoalnetHandle;
class stAudiManager;
class stStaffManager;
class stObjEntry;

// Three paper jets and three jet smokes.
constexpr std::int32_t kStJetCount = 3;

// Goal nets: a net command record; holding and releasing a net model; its
// second show byte.
void stGoalnetHold(stModelGoalnet* net, bool hold);
void stGoalnetSecondShow(stModelGoalnet* net, std::uint8_t value);
// The net model's kind bit.
std::uint32_t stGoalnetKindBit(const stModelGoalnet* net);

// Stadium objects: the lens-flare set, a jet re-aimed (emitter values and
// a speed), a corner flag's valid byte by kind, the offside line, a splash,
// hiding and showing kinds, stand-light query bits cleared, the crowd
// blocks' model pointers taken at release.
void stObjLensFlareSelect(stObjEntry* objects, std::int32_t set);
void stObjPaperJetAim(stObjEntry* objects, std::int32_t jet, const float point[3], const float emitter[4], float speed);
void stObjJetSmokeAim(stObjEntry* objects, std::int32_t jet, const float point[3], const float emitter[4], float speed);
void stObjCornerFlagValid(stObjEntry* objects, std::int32_t kind, std::uint8_t value);
void stObjOffsideLineRequest(stObjEntry* objects, std::uint8_t flags, std::uint32_t colour, float position);
void stObjSplashEmit(stObjEntry* objects, const float point[3], const float direction[3], float size);
void stObjHideKinds(stObjEntry* objects, std::uint32_t mask);
void stObjShowKinds(stObjEntry* objects, std::uint32_t mask);
void stObjStandLightClear(stObjEntry* objects, std::uint32_t bits);
void stObjCrowdBlocksTake(stObjEntry* objects, void* const blocks[8]);

// The crowd: active test, the crowd object's word (preset value A), a
// block's hold, its eight block model pointers.
bool stAudiActive(const stAudiManager* crowd);
void stAudiSetWord(stAudiManager* crowd, std::uint32_t value);
void stAudiHoldBlock(stAudiManager* crowd, std::uint32_t block);
void stAudiBlockModels(stAudiManager* crowd, void* out[8], bool clear);

// The staff: the renderer's placement mode, staff scene, flag byte and
// active word; the staff set's kind; the persons' state selection with the
// two motion kinds and the staff scene.
void stStaffRendererPlacement(stStaffManager* staff, std::int32_t mode);
void stStaffRendererScene(stStaffManager* staff, std::uint8_t scene);
void stStaffRendererFlag(stStaffManager* staff, std::uint8_t value);
void stStaffRendererDeactivate(stStaffManager* staff);
void stStaffSetKind(stStaffManager* staff, std::uint32_t kind);
void stStaffPersonsSelect(std::uint8_t motionA, std::uint8_t motionB, std::uint8_t scene);
// The staff-scene table (two motion bytes an entry): its entry count, and
// the entries when `entries` is given. No file carries the table and no
// sender names a staff scene, so it holds the least its readers need:
// scenes 0 to 3, the staff renderer's forms (high, low, billboard, by
// distance), each with the motion pair 255, 255 that leaves the persons'
// states alone (stStaffManager.cpp).
std::uint32_t stStaffSceneTable(const std::uint8_t** entries);

// Destroying the parts kept in the core's slots.
void stGoalnetModelDestroy(stModelGoalnet* net);
void stGoalnetClothDestroy(stGoalnetHandle* cloth);
void stAudiManagerDestroy(stAudiManager* crowd);
void stStaffManagerDestroy(stStaffManager* staff);
void stObjectSetDestroy(stObjEntry* objects);
// Making the crowd manager, the staff set and the object set (null until
// their code exists).
stAudiManager* stAudiManagerCreate(stCore* core);
stStaffManager* stStaffManagerCreate(stCore* core);
stObjEntry* stObjectSetMake(stCore* core);

// The competition entry number of the current match category (the match
// set-up's category through the database's category index table; 255:
// none).
std::uint8_t stMatchCategoryEntry();

// The model node update of a stadium render object at a frame of its
// model's own animation: an animated model (stModelAnime) takes the pose of
// its motion there; other render objects have no animation of their own
// (stModelAnime.cpp).
void stRenderObjNodeUpdate(stRenderObj* object, float frame);

// A staff person stepped by a time (the crowd steps the persons that exist).
void stStaffPersonStep(void* person, float dt);
// The stadium object set's scene mode (0 to 4).
std::int32_t stObjSceneMode(const stObjEntry* objects);
// Sets the model layer's three lighting values and its fourth: the ambient
// light every model draw reads (red, green, blue and its fourth value); the
// values they had go to `saved` when given (stCrowdTexBase.cpp).
void stModelLayerLighting(const float values[4], float saved[4]);
