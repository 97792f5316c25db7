#pragma once
// The substitution cut-scene (kind 14): the task that chooses which of the
// waiting substitutions to show, stages the players going off and coming
// on with the fourth official and his board at the touch line, and the
// substitution actors that hold those people in their scene motions.
#include <cstdint>
#include <vector>

#include "prg/demo/mem_change/demoMemChangeBoard.h"
#include "prg/system/task/sysActor.h"

namespace game {
class Player;
class TeamManager;
}  // namespace game

// ------------------------------------------------------------ the actors

// What the task tells an actor to be: kind 0..27 (its motion), role (1 the
// fourth official, 2..4 squad players, 5 the coach), its place in the line,
// side, lead mark (255 marks the line's lead) and squad index.
struct demoMemChangeDesc {
    std::int32_t kind = 28;
    std::int32_t role = 0;
    std::int32_t key = 5;
    std::int32_t side = 2;
    std::uint8_t lead = 255;
    std::uint8_t squadIndex = 255;
};

class demoMemChangeActor : public sysActor {
public:
    static constexpr std::int32_t kKinds = 28;
    bool handleMessage(sysActorMessage* message) override;
    virtual void prepare();
    virtual bool releaseCharacter();
    virtual void start();
    virtual bool isBusy();
    virtual void place();

    // Base start and base place (the roles' own run these and add theirs).
    void baseStart();
    void basePlace();
    void tick();

    std::int32_t kind = kKinds;
    std::int32_t role = 0;
    std::int32_t key = 5;
    std::int32_t side = 2;
    std::uint8_t lead = 255;
    std::uint8_t squadIndex = 255;
    std::uint8_t loopCount = 0;
    game::Player* character = nullptr;
    float placeX = 0.0f, placeZ = 0.0f;
    std::uint16_t placeAngle = 0;
    // The task's list of placed actors this one belongs to (for the lead
    // and the position-key partner).
    std::vector<demoMemChangeActor*>* list = nullptr;
};

// The motion of a kind (0 for a kind outside 0..27).
std::uint16_t demoMemChangeMotion(std::int32_t kind);
// Kinds placed in the line beside the lead (the others by their motion's
// sync record against the actor of their position key).
bool demoMemChangeIsLineKind(std::int32_t kind);
// The signed line offset of a position key: base 5.0 for kinds 7 and 9,
// else 3.5; keys 2 and 4 add the offset of key - 1; keys 3 and 4 are
// negated. `previous` is the offset of the actor with key - 1 (0 none).
float demoMemChangeLineOffset(std::int32_t kind, std::int32_t key, float previous);
// Moves an actor's place into the frame of another (its place and angle):
// answers the old angle.
std::uint16_t demoMemChangeTransform(demoMemChangeActor* a, const demoMemChangeActor* by);
// One step of the run-speed ramp toward t with count b: b' = b x timing /
// fps (at least 1), step 6400 / b'.
std::int32_t demoMemChangeRamp(std::int32_t speed, std::int32_t target, std::int32_t b, std::int32_t timing,
                               std::int32_t fps);

// Makes an actor for a description under the owner and appends it to the
// list; null for a role outside 1..5 or a kind outside 0..27.
demoMemChangeActor* demoMemChangeActorCreate(sysActor* owner, std::vector<demoMemChangeActor*>* list,
                                             const demoMemChangeDesc& d);
demoMemChangeActor* demoMemChangeActorFind(const std::vector<demoMemChangeActor*>& list, std::int32_t key);
demoMemChangeActor* demoMemChangeActorLead(const std::vector<demoMemChangeActor*>& list);

// ------------------------------------------------------------ the task

// One player of a request: present, two status bits of the entry, the
// weak-rating mark, entry byte 26, the role bits, the shirt number, the
// class bits and the squad index.
struct demoMemChangeInfo {
    std::uint8_t b[9] = {};
};
struct demoMemChangeRequest {
    demoMemChangeInfo off, on;  // the player going off (A) and coming on (B)
    std::int32_t side = 0;
    std::uint8_t flag = 0;
};
struct demoMemChangeChoice {
    const demoMemChangeRequest* request = nullptr;
    std::int32_t type = 10;
    std::int32_t variant = 3;
    std::int32_t priority = -1;
};

// The actor kinds (role 3, role 2, role 4, role 5) of a substitution type
// 0..9; 28 none.
struct demoMemChangeRow {
    std::int32_t kinds[4];
};
demoMemChangeRow demoMemChangeTypeRow(std::int32_t type);

class demoMemChange : public sysActor {
public:
    demoMemChange();
    ~demoMemChange() override;
    bool handleMessage(sysActorMessage* message) override;

    virtual void prepare() {}
    virtual void end() { state = 4; }
    virtual void begin() { state = 1; }
    virtual bool ready();
    virtual bool hasSubstitution();
    virtual void addOfficial();
    virtual std::uint32_t addRow(std::int32_t row, std::uint32_t usedMask);

    // Empties both request lists and refills them from the teams' waiting
    // substitutions.
    void refill();
    void choose();
    std::int32_t pickType(demoMemChangeChoice& c, std::uint32_t usedMask);
    bool shouldShow(std::int32_t humanSide);
    void reset();
    void step();
    void keepOthersMoving();
    float sceneLength() const;

    std::int32_t state = 0;
    std::vector<demoMemChangeActor*> placed;
    sysActor* placedHolder = nullptr;
    std::uint8_t shownSlot[2] = {32, 32};
    std::int32_t frameCounter = 0;
    float length = 0.0f;
    demoMemChangeChoice choice[2];
    std::vector<demoMemChangeRequest> lists[2];
    // Frames spent waiting in the start and fade-in states.
    std::int32_t waitFrames = 0;

private:
    void prepareScene();
    void restoreScene();
    void recordShown();
    void finish();
};

sysActor* demoMemChangeCreate(sysActor* owner);

// The substitution camera's shots: a row (first script id, count) of the
// camera-work library per substitution type 0..9 ({0, 0} for another).
struct demoMemChangeScriptRow {
    std::int32_t first = 0;
    std::int32_t count = 0;
};
demoMemChangeScriptRow demoMemChangeCameraRow(std::int32_t type);
// The shot a draw picks from a type's row: first + draw mod 100 mod count
// (-1 for a type without a row).
std::int32_t demoMemChangeCameraScript(std::int32_t type, std::uint32_t draw);
// Starts the substitution camera over the placed people: camera type 27,
// the scene's subjects, one shot of the type's row.
void demoMemChangeCameraStart(std::int32_t type, const std::vector<demoMemChangeActor*>& placed);
// Lets the scene's subjects go and gives the view back to the match.
void demoMemChangeCameraClose();
// The player info of a squad entry of a team (the squad index kept).
demoMemChangeInfo demoMemChangeInfoOf(const game::TeamManager* team, std::uint8_t squadIndex);
