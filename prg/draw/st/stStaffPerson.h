#pragma once
// The 32 animated staff persons beside the crowd: each runs a small motion
// state machine (states 1 to 13) that plays motions of the person model's
// motion list, choosing among variants with a shared table of 100 random
// values. The match asks for a behaviour through a mode request (a
// requested state with a reason kind).
//
// Choices made here:
// - The staff file's first entry is a pack: item 0 the skinned person
//   model, item 1 a pack of its motions (entry n is motion n, 0 to 139),
//   item 2 the 32 persons' places, 16 bytes each (x, y, z, yaw as
//   little-endian floats). A person past the places stands at the origin.
// - State 5 entered from state 2 or 10 keeps the person's motion and does
//   not move on until a reset, as the state table has it (a still figure,
//   no fault of the program).
// - The skip of states 1, 6 and 13 with `interrupt` or `forced` leaves
//   their entry sub-state alone: a restart of state 1 would otherwise run
//   its end transition again within the same step, without end.
// - `soloB` is let go whenever the motion 104 of the person that set it
//   ends (before a new choice of state 2 too), `soloA` likewise for 118,
//   so that neither stays held by a person that no longer plays it; a
//   person that plays 104 or 118 without having set the flag (a
//   second-half person) leaves it alone.
// - The variant value (the model parameter 14000 of the person) is the
//   numeric texture key of the model's first texture slot: kit texture
//   14001 + i or 14009 + i.
// - The mode request's special flag is `interrupt`, its pending-change
//   flag the word after `displayMode`; the reset's update flag is
//   `enabled`, its two timers the time value and `counter`, its target
//   `subState`.
// - The staff-person cells (the crowd texture base's third form) are made
//   with the persons and kept disabled and out of every scene: nothing
//   reads their picture, and in the crowd's billboard texture they would
//   draw over the crowd's own cells.
#include <cstdint>
#include <vector>

#include "prg/draw/st/stModelAnime.h"

class stCore;
class stPackView;
class stAudiMakeTexBase;

// The state shared by all persons.
struct stStaffPersonShared {
    std::uint8_t table[100] = {};
    std::uint8_t soloA = 0;
    std::uint8_t soloB = 0;
};
extern stStaffPersonShared gStStaffPersons;

class stStaffPerson : public stModelAnime {
public:
    // The variant value the set-up gives person i.
    static std::uint32_t variantFor(std::uint32_t index);

    stStaffPerson(zqModel* model, std::uint32_t variant, std::uint32_t index);
    ~stStaffPerson() override;

    void enterState(std::int32_t s);
    // The person's step (the crowd sets the time step first).
    void stepPerson();

    // The staff set's person operations.
    void resetPerson(bool start);
    bool busy() const;
    void setMode(std::int32_t type, std::int32_t kind);
    void setModelValue(std::uint8_t v);

    // The shared random table from the cursor on.
    std::uint32_t draw(std::uint32_t n);
    // The holder's motion has finished and the hold byte is clear.
    virtual bool motionDone() const { return finished(); }

    // Part visibility (parts 0 to 7 are kept; the model's own bytes follow).
    void showPart(std::uint32_t part, bool on);
    bool partShown(std::uint32_t part) const { return part < 8 && parts[part] != 0; }

    std::int32_t displayMode = 0;
    std::uint32_t pending = 0;
    std::uint8_t enabled = 1;
    std::uint8_t interrupt = 0;
    std::uint32_t word2 = 0;
    std::int32_t counter = 0;
    std::int32_t state = 1;
    std::int32_t previousState = 0;
    std::int32_t subState = 0;
    std::uint32_t word3 = 0;
    std::uint16_t requested = 0;
    std::uint16_t row = 0;
    std::uint8_t secondHalf = 0;
    std::int32_t index = 0;
    std::uint8_t forced = 0;
    std::uint32_t cursor = 0;
    std::uint8_t byte0 = 0;
    std::uint8_t reason = 0;
    std::uint32_t variant = 0;
    std::uint8_t showByte = 0;
    std::uint8_t parts[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    std::uint8_t modelValues[4] = {};
    std::uint32_t modelValueCount = 4;
    // The person's own turn (read by its cell).
    float turn = 0.0f;
    stAudiMakeTexBase* cell = nullptr;
    // The solo flags this person set.
    std::uint8_t holdsSoloA = 0;
    std::uint8_t holdsSoloB = 0;

private:
    void run(bool f);
    void enter(std::int32_t s, bool f);
    void choose(std::uint32_t motion, bool once);
    // The solo flag this person holds goes when its motion ends.
    void letGoSolo();
    std::uint32_t motion() const { return motionIndex; }
    // The end transitions shared by several states.
    void endCommon(bool f);
    void pick2();
    void pick3();
    void pick4();
    void pick11();
    void pickQ();
    void pickR();
    void triple7();
};

// The persons of the staff file with their cells, pushed to the core.
void stStaffPersonsCreate(stCore* core, const stPackView& staff);
// The formation editor's resets: every person back to state 1; every
// request let go.
void stStaffPersonsResetAll();
// The persons and their cells leave their scenes and go (before the
// models they draw are released).
void stStaffPersonsDestroy(stCore* core);
void stStaffPersonsReleaseAll();
