#pragma once
// One scene of a demo event: a scene package loaded by its file number,
// with an optional extra model, drawn through its own camera. Its script
// sends the demo event commands to the event, which hands those meant for
// the playing scene back to it: they fill the script's variables with facts
// about the match, bind the cast as script objects, place a side on its
// formation, dress the scene in the match's colours, drive the fades and
// switch the stadium's demo effects.
#include <cstdint>
#include <map>
#include <string>

#include "prg/draw/respack/respackModel.h"
#include "zq/zqCamera.h"

struct demoEventCharacter;
struct demoEventBallHolder;
class demoEventManager;
class gpuTex;

// Limits of what a scene script may ask: the orders hold 16 members, the
// bind count and the path count size loops and a temporary array.
constexpr std::int32_t kDemoBindLimit = 16;
constexpr std::int32_t kDemoPathLimit = 256;

class demoEventScript : public respackModel {
public:
    // Starts loading the scene package and its extra model (725: the
    // stadium's demo model from the draw router) and attaches the scene
    // under the owner; null without an owner.
    static demoEventScript* create(sysActor* owner, std::int32_t sceneId, std::int32_t modelId);
    ~demoEventScript() override;

    void update() override;
    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;

    // A draw of the presentation generator modulo n (0 for n <= 0).
    std::int32_t random(std::int32_t n);
    // A new inactive scene on the same package; the attached one hangs
    // under this scene and starts loading its script.
    demoEventScript* createCopy(bool attached);
    // The event's ball and character k as script object k.
    bool bindBall(std::int32_t object, std::int32_t displayScene);
    bool bindCharacter(std::int32_t object, std::int32_t character, std::int32_t displayScene);
    void setCameraFocus(std::int32_t object, float a, float b, float c);
    // Once a frame while this is the event's playing scene: every bound
    // character stands, faces and shows as its script object says and is
    // stepped and drawn as a match player is, in its display scene; the
    // ball takes its object's place.
    void stepCast();
    // The bound characters' models go back to the scenes they came from,
    // hidden.
    void releaseCast();
    // One character is no longer bound (nothing while another object still
    // holds him).
    void letGo(demoEventCharacter* c);

    // The scene's switch reads script variable `value` (0 when unset).
    std::int32_t select(std::uint32_t value) override;
    respackModel* createSubActor() override;

    // One demo event command; false when ignored.
    bool command(std::int32_t code, std::int32_t arg);
    // The side this scene dresses (0 or 1; another value has no team).
    std::int32_t sceneSide() const;
    demoEventManager* event() const;

    cameraLookAt camera;
    // The camera is on the draw camera stack (pushed by the event).
    std::uint8_t cameraPushed = 0;
    std::uint8_t active = 0;
    std::int32_t bindCount = 0;
    std::int32_t storedWord = 0;
    std::int32_t pathObject = 0;
    std::int32_t pathCount = 0;
    std::int32_t lastNotice = 0;
    std::int32_t sideOverride = -1;
    std::uint8_t applyTextures = 0;
    std::uint8_t started = 0;
    std::uint8_t endNotice = 0;
    mdlObj* stadiumModel = nullptr;
    gpuTex* flagTexture = nullptr;
    gpuTex* emblemTexture = nullptr;
    gpuTex* titleTexture = nullptr;
    std::uint8_t ownsTitle = 0;
    std::map<std::int32_t, std::int32_t> variables;
    // Characters and the ball bound as script objects (by object number).
    std::map<std::int32_t, demoEventCharacter*> boundCharacters;
    std::int32_t ballObject = -129;
    // The display scene each bound object joins (0: the scene's own) and
    // the scene each character's model stood in before it joined.
    std::map<std::int32_t, std::int32_t> boundScenes;
    std::map<demoEventCharacter*, std::int32_t> castHomeScenes;
    // Set once the scene placed and showed its cast as the playing scene.
    std::uint8_t castShown = 0;
    // Where 0x600000F placed script objects (metres, x and z).
    struct Place {
        float x, z;
    };
    std::map<std::int32_t, Place> placed;

private:
    demoEventScript();
    explicit demoEventScript(demoEventScript* parent);
    void bindOrder(std::int32_t count);
    void placeFormation(std::int32_t side, std::int32_t first);
    void titleTextureFor(bool white);
    // The package's texture of that name gives way to one of another owner
    // (nothing for none).
    void replaceTexture(const char* name, gpuTex* texture);
    void stadiumEffect(std::int32_t code, std::int32_t arg);
    void pathPoint(std::int32_t frame, float out[3]) const;
};

// The grid cells of a side's eleven for the formation command: the keeper
// at (2, 52), the ten outfield cells of the formation block with a second
// player on a taken cell moved one cell across, and for side 0 the last
// two at the kick-off cells (43, 50) and (43, 54).
void demoEventFormationCells(std::int32_t side, std::int32_t cells[11][2]);
// A grid cell in metres for side 0 (side 1 mirrors both).
void demoEventCellToMetres(std::int32_t gx, std::int32_t gz, std::int32_t side, float* x, float* z);
// The overlay layer of display scene 1 (its overlay child) shown or hidden,
// when it exists and the state the scenes last recorded differs; the
// recorded state (1 at start).
void demoEventOverlaySwitch(bool on);
std::uint8_t demoEventOverlayRecorded();
// The title texture's width for a competition name.
std::int32_t demoEventTitleWidth(const char* name);
