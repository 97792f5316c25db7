/*
 * Runs the motion state machine of the staff persons and builds and destroys the persons with
 * their models, motions and cells. setMode only records a request and a reason; stepPerson later
 * lets run act on them, mostly when the current motion has finished, and then updates the model.
 * The persons share one random table and two solo flags, which person 0 fills and clears, so it
 * must be built first. The motion lists also belong to all persons together and are cleared after
 * the last one is deleted.
 */
#include "prg/draw/st/stStaffPerson.h"

#include <cstring>

#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsThreadPool.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stStaffRender.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTexKey.h"

stStaffPersonShared gStStaffPersons;

namespace {

// The motion a person starts with and returns to on a reset; state 1 also repeats it while
// waiting.
constexpr std::uint32_t kFirstMotion = 93;
constexpr std::uint32_t kMotionCount = 140;

bool oneOf(std::uint32_t v, std::initializer_list<std::uint32_t> list)
{
    for (std::uint32_t x : list)
        if (v == x)
            return true;
    return false;
}

bool inRange(std::uint32_t v, std::uint32_t lo, std::uint32_t hi) { return v >= lo && v <= hi; }

// The motion list the persons share (owned here, made from the staff file),
// and beside it the same motions over copies of their blocks, whose key
// frames pose the persons' models (the player's list stays as it was).
struct PersonMotions {
    // The three vectors run in parallel: index n is motion n in each, with null where a motion
    // could not be made.
    std::vector<anmMotion*> list;
    std::vector<anmMotion*> keyed;
    // The keyed motions are given pointers into these blocks. Growth of the outer vector moves the
    // inner ones without moving their bytes, so those pointers stay good until clear.
    std::vector<std::vector<std::uint8_t>> blocks;
    void clear()
    {
        for (anmMotion* m : list)
            delete m;
        for (anmMotion* m : keyed)
            delete m;
        list.clear();
        keyed.clear();
        blocks.clear();
    }
    ~PersonMotions() { clear(); }
};
PersonMotions gMotions;

}  // namespace

// Persons 0 to 15 count through 14001 to 14008 twice and persons 16 to 31 through 14009 to 14016:
// person 9 gets 14002, person 17 gets 14010.
std::uint32_t stStaffPerson::variantFor(std::uint32_t i) { return (i < 16 ? 14001u : 14009u) + i % 8; }

stStaffPerson::stStaffPerson(zqModel* model, std::uint32_t v, std::uint32_t i) : stModelAnime(model)
{
    index = std::int32_t(i);
    variant = v;
    world = kZqIdentity;
    motionIndex = kFirstMotion;
    interrupt = 0;
    enabled = 1;
    forced = 0;
    counter = 0;
    state = 1;
    previousState = subState = 0;
    word3 = 0;
    requested = 0;
    secondHalf = i > 15 ? 1 : 0;
    row = std::uint16_t(i / 8);
    if (i == 0) {
        // Values 0 to 99, redrawn whenever a person 0 is built. The cursor below is drawn from the
        // same generator, so persons start at different places in the table.
        for (std::uint8_t& t : gStStaffPersons.table)
            t = std::uint8_t(stStaffRandomNext() % 100u);
        gStStaffPersons.soloA = gStStaffPersons.soloB = 0;
    }
    cursor = stStaffRandomNext() % 99u + 1u;
    // The variant value names the person's kit texture: the model's first
    // texture slot takes it as a numeric key.
    if (instance != nullptr && !instance->slotOverridden.empty()) {
        instance->slotOverridden[0] = 1;
        instance->slotKeys[0] = zqTextureKeyNumeric(std::int64_t(variant));
    }
    const stManager* m = stManagerGet();
    const bool alt = m != nullptr && m->altFiles == 1;
    // Parts start visible, so the differences between the eight columns are made by hiding.
    // Without altFiles part 4 stays on for everybody and columns 5 and 6 add part 3; with it, part
    // 4 is left to columns 0, 1 and 5, and part 3 to column 6. Part 2 is hidden here and shown
    // only with certain motions.
    showPart(0, false);
    showPart(3, false);
    if (alt)
        showPart(4, false);
    switch (i % 8) {
    case 0: case 1:
        if (alt)
            showPart(4, true);
        break;
    case 5: showPart(alt ? 4 : 3, true); break;
    case 6: showPart(3, true); break;
    default: break;
    }
    showPart(2, false);
}

stStaffPerson::~stStaffPerson()
{
    if (inScene != 0)
        leaveAllScenes();
}

void stStaffPerson::showPart(std::uint32_t part, bool on)
{
    // The person's own record holds eight parts, while the model may have fewer or more, so each
    // side is checked against its own size.
    if (part < 8)
        parts[part] = on ? 1 : 0;
    if (instance != nullptr && part < instance->visibility1.size())
        instance->visibility1[part] = on ? 1 : 0;
}

std::uint32_t stStaffPerson::draw(std::uint32_t n)
{
    // The cursor moves before the read and also when n is 0. With a table value of 77, draw(8)
    // gives 5.
    cursor = (cursor + 1) % 100u;
    return n == 0 ? 0 : gStStaffPersons.table[cursor] % n;
}

// Only the bookkeeping changes: motionIndex keeps the old motion until run handles sub-state 0,
// and pickR and state 5 rely on that to see what was playing.
void stStaffPerson::enterState(std::int32_t s)
{
    previousState = state;
    state = s;
    subState = 0;
    timeValue = 0.0f;
    counter = 0;
    showPart(2, false);
}

// Tests the motion that is still set, so it has to run before motionIndex is overwritten.
void stStaffPerson::letGoSolo()
{
    if (holdsSoloB != 0 && motionIndex == 104) {
        gStStaffPersons.soloB = 0;
        holdsSoloB = 0;
    }
    if (holdsSoloA != 0 && motionIndex == 118) {
        gStStaffPersons.soloA = 0;
        holdsSoloA = 0;
    }
}

void stStaffPerson::choose(std::uint32_t m, bool once)
{
    letGoSolo();
    motionIndex = std::uint16_t(m);
    step = 0;
    // Motions meant to play through once get 2, those that are repeated while a counter runs down
    // get 1.
    playback = once ? 2.0f : 1.0f;
}

// Starts the new state within the same step, so no step passes without its first motion. This goes
// only one level deep, since sub-state 0 of a state never calls enter.
void stStaffPerson::enter(std::int32_t s, bool f)
{
    enterState(s);
    run(f);
}

// ---- motion choices ---------------------------------------------------------------------

void stStaffPerson::pickQ()
{
    // The motions 69 to 92 form eight triples of opening, repeated middle and end. This picks an
    // opening, and states 6 and 13 reach the rest by adding 1 twice: 69, 70, 71. Part 2 belongs to
    // the last two triples, which open with 87 and 90.
    const std::uint32_t m = 69 + 3 * draw(8);
    choose(m, true);
    showPart(2, m == 87 || m == 90);
}

void stStaffPerson::pickR()
{
    // Reasons 36 and 37 narrow the choice to the first four of a group of eight, except when
    // coming from state 5.
    const bool wide = reason == 36 || reason == 37;
    std::uint32_t m;
    if (oneOf(std::uint32_t(previousState), {1, 2, 7, 9}))
        m = wide ? 61 + draw(4) : 61 + draw(8);
    else if (previousState == 5)
        m = inRange(motion(), 46, 52) ? 61 + draw(8) : 53 + draw(8);
    else
        m = wide ? 53 + draw(4) : 53 + draw(8);
    choose(m, true);
}

void stStaffPerson::pick2()
{
    // Done before the flag is tested, so that a person that has just finished 104 does not find it
    // blocked by its own hold and may take it again.
    letGoSolo();
    std::uint32_t m;
    if (index < 16 && (reason == 20 || reason == 22)) {
        // For these reasons one person of the first 16 plays 104 at a time. The first to ask gets
        // it without a draw, and a later one that draws 104 is moved to 105.
        if (gStStaffPersons.soloB == 0) {
            m = 104;
        } else {
            m = 101 + draw(7);
            if (m == 104)
                m = 105;
        }
    } else {
        m = 101 + draw(7);
    }
    choose(m, true);
    if (m == 104 && index < 16 && (reason == 20 || reason == 22)) {
        // Set after choose, which calls letGoSolo: set earlier, the flag would be cleared at once
        // if the old motion was 104 too.
        gStStaffPersons.soloB = 1;
        holdsSoloB = 1;
    }
}

void stStaffPerson::pick3() { choose(reason == 48 ? 109 + draw(3) : 108 + draw(8), true); }

void stStaffPerson::pick4()
{
    std::uint32_t m;
    if (oneOf(reason, {33, 34, 46, 84})) {
        // Values 0 and 1 of eight, about one time in four, give motion 120 or 121; otherwise one
        // of 0 to 5 is played.
        if (draw(8) <= 1)
            m = 120 + (draw(2) == 0 ? 1 : 0);
        else
            m = draw(6);
    } else if (reason == 48) {
        static constexpr std::uint32_t kThree[3] = {0, 1, 5};
        m = kThree[draw(3)];
    } else {
        m = draw(6);
    }
    choose(m, true);
}

// The same scheme as pick2 with soloA and motion 118 out of 116 to 123, where a later person that
// draws 118 plays 119.
void stStaffPerson::pick11()
{
    letGoSolo();
    std::uint32_t m;
    if (index < 16 && oneOf(reason, {18, 19, 20, 22})) {
        if (gStStaffPersons.soloA == 0) {
            m = 118;
        } else {
            m = 116 + draw(8);
            if (m == 118)
                m = 119;
        }
    } else {
        m = 116 + draw(8);
    }
    choose(m, true);
    if (m == 118 && index < 16 && oneOf(reason, {18, 19, 20, 22})) {
        gStStaffPersons.soloA = 1;
        holdsSoloA = 1;
    }
    showPart(2, m == 123);
}

void stStaffPerson::triple7()
{
    // Triples again, opening with 6, 9 and so on up to 27. Part 2 is shown for the last triple and
    // hidden by state 7 when its end motion, 29, is over.
    const std::uint32_t m = 6 + 3 * draw(8);
    choose(m, true);
    if (m == 27)
        showPart(2, true);
    // The middle motion will be played 4 to 7 times.
    counter = std::int32_t(draw(4)) + 4;
    subState = 1;
}

// ---- the state machine ------------------------------------------------------------------

// The end transition of states 1, 2 and 7 for requests 2 to 11 (state 1's
// "1" differs by state and is handled by the caller).
void stStaffPerson::endCommon(bool f)
{
    // Request numbers are not state numbers: request 4 leads to state 7 and request 7 to state 5.
    // Requests 3, 5, 6 and 11 first pass through state 8, which reads the same request again and
    // goes on to states 3, 4, 11 and 13. With no matching case the person stays as it is, and the
    // request is looked at again on a later step with f set.
    switch (requested) {
    case 2: enter(2, f); break;
    case 4: enter(7, f); break;
    case 7: enter(5, f); break;
    case 8: enter(6, f); break;
    case 9: enter(10, f); break;
    case 10: enter(12, f); break;
    case 3: case 5: case 6: case 11: enter(8, f); break;
    default: break;
    }
}

void stStaffPerson::run(bool f)
{
    // Jumps straight to the last sub-state, past any repeats still to come. The counter is not
    // touched, since the last sub-state does not read it.
    const bool skip = (interrupt != 0 || forced != 0) && f && subState != 0;
    switch (state) {
    case 1: {
        std::int32_t s = subState;
        if (skip)
            s = 2;
        if (s == 0) {
            if (reason == 1) {
                choose(93 + draw(8), true);
                subState = 2;
            } else {
                choose(93, false);
                // Two to four rounds of motion 93 before a variant is played; reason 1 goes to the
                // variant at once.
                counter = std::int32_t(draw(3)) + 2;
                subState = 1;
            }
        } else if (s == 1) {
            // The order of the test matters: the counter drops only when f is set, so it counts
            // finished motions and not steps.
            if (f && --counter <= 0) {
                choose(93 + draw(8), true);
                subState = 2;
            }
        } else if (f) {
            if (requested == 1)
                enter(1, f);
            else
                endCommon(f);
        }
        break;
    }
    case 2:
        if (subState == 0) {
            pick2();
            subState = 1;
        } else if (f) {
            if (requested == 1)
                enter(1, f);
            else if (requested == 2)
                pick2();
            else
                endCommon(f);
        }
        break;
    case 3:
        if (subState == 0) {
            choose(108, false);
            counter = std::int32_t(draw(3)) + 2;
            subState = 1;
        } else if (subState == 1) {
            if (f && --counter <= 0) {
                pick3();
                subState = 2;
            }
        } else if (f) {
            switch (requested) {
            case 1: case 2: case 4: enter(9, f); break;
            // Starts over on the next step, unlike enter, which would also change previousState.
            case 3: subState = 0; break;
            case 5: enter(4, f); break;
            case 6: enter(11, f); break;
            case 7: enter(5, f); break;
            case 8: enter(6, f); break;
            case 9: enter(10, f); break;
            case 10: enter(12, f); break;
            case 11: enter(13, f); break;
            default: break;
            }
        }
        break;
    case 4:
        if (subState == 0) {
            pick4();
            subState = 1;
        } else if (f) {
            if (requested == 5)
                pick4();
            else if (previousState == 8)
                enter(9, f);
            else
                enter(3, f);
        }
        break;
    case 5:
        if (subState == 0) {
            // The state left decides the motion group, and sub-state 1 or 2 remembers which group
            // plays, because they end differently: 46 to 52 return to state 1 directly, 38 to 45
            // go through state 9.
            const std::int32_t p = previousState;
            if (p == 1 || p == 7 || p == 9) {
                choose(46 + draw(7), true);
                subState = 1;
            } else if (p == 3 || p == 4 || p == 6 || p == 8 || p == 11) {
                if (reason == 48)
                    choose(draw(2) == 1 ? 38 : 39, true);
                else
                    choose(38 + draw(8), true);
                subState = 2;
            } else if (p == 5) {
                subState = inRange(motion(), 46, 52) ? 1 : 2;
            }
            // From states 2 and 10 the person keeps its motion (see the
            // header).
        } else if (subState == 1) {
            if (f)
                enterState(1);
        } else if (f) {
            enter(9, f);
        }
        break;
    case 6: {
        // One motion from pickR leads in, then a triple is played: sub-state 1 waits for the
        // lead-in, 2 for the opening, 3 for three or four rounds of the middle and 4 for the end.
        std::int32_t s = skip ? 4 : subState;
        if (s == 0) {
            pickR();
            counter = 0;
            subState = 1;
        } else if (s == 1) {
            if (f) {
                pickQ();
                subState = 2;
            }
        } else if (s == 2) {
            if (f) {
                choose(motion() + 1, false);
                counter = std::int32_t(draw(2)) + 3;
                subState = 3;
            }
        } else if (s == 3) {
            if (f && --counter <= 0) {
                choose(motion() + 1, true);
                subState = 4;
            }
        } else if (f) {
            // Repeating goes back to a new triple and leaves out the lead-in.
            if (requested == 8) {
                pickQ();
                subState = 2;
            } else if (requested == 9) {
                enter(10, f);
            } else {
                if (motion() == 89 || motion() == 92)
                    showPart(2, false);
                enter(3, f);
            }
        }
        break;
    }
    case 7:
        if (subState == 0) {
            triple7();
        } else if (subState == 1) {
            if (f) {
                choose(motion() + 1, false);
                subState = 2;
            }
        } else if (subState == 2) {
            if (f && --counter <= 0) {
                choose(motion() + 1, true);
                subState = 3;
            }
        } else if (f) {
            if (motion() == 29)
                showPart(2, false);
            if (requested == 1)
                enter(1, f);
            else if (requested == 4)
                triple7();
            else
                endCommon(f);
        }
        break;
    // A bridge of one motion from the calm states 1, 2 and 7 to the busy ones. The request is read
    // when the motion ends, so one that changed in the meantime still decides where the person
    // goes.
    case 8:
        if (subState == 0) {
            choose(124 + draw(8), true);
            subState = 1;
        } else if (f) {
            switch (requested) {
            case 1: case 2: case 4: enter(9, f); break;
            case 3: enter(3, f); break;
            case 5: enter(4, f); break;
            case 6: enter(11, f); break;
            case 7: enter(5, f); break;
            case 8: enter(6, f); break;
            case 9: enter(10, f); break;
            case 11: enter(13, f); break;
            default: break;
            }
        }
        break;
    // The bridge the other way: one of the motions 30 to 37, then state 7 for request 4 and state
    // 1 for anything else.
    case 9:
        if (subState == 0) {
            choose(30 + draw(8), true);
            subState = 1;
        } else if (f) {
            enter(requested == 4 ? 7 : 1, f);
        }
        break;
    case 10:
        // No branch here leaves the state, so it lasts until something outside run sets another,
        // as stStaffPersonsResetAll does.
        if (subState == 0) {
            const std::uint32_t m = 132 + draw(8);
            choose(m, true);
            displayMode = 2;
            showPart(2, m == 138 || m == 139);
            subState = 2;
        } else if (subState == 1) {
            subState = 2;
        }
        break;
    case 11:
        if (subState == 0) {
            pick11();
            subState = 1;
        } else if (f) {
            if (motion() == 123)
                showPart(2, false);
            switch (requested) {
            case 1: case 2: case 4: enter(9, f); break;
            case 3: enter(3, f); break;
            case 5: enter(4, f); break;
            case 6: pick11(); break;
            case 7: enter(5, f); break;
            case 8: enter(6, f); break;
            case 9: enter(10, f); break;
            case 10: enter(12, f); break;
            case 11: enter(13, f); break;
            default: break;
            }
        }
        break;
    case 12:
        if (subState == 0) {
            pickR();
            subState = 1;
        } else if (f) {
            enter(11, f);
        }
        break;
    case 13: {
        // Like state 6 without the lead-in, so the sub-states are one lower and the last one is 3.
        const std::int32_t s = skip ? 3 : subState;
        if (s == 0) {
            pickQ();
            subState = 1;
        } else if (s == 1) {
            if (f) {
                choose(motion() + 1, false);
                counter = std::int32_t(draw(2)) + 3;
                subState = 2;
            }
        } else if (s == 2) {
            if (f && --counter <= 0) {
                choose(motion() + 1, true);
                subState = 3;
            }
        } else if (f) {
            if (requested == 11) {
                // The new triple is picked on the next step; pickQ then also sets part 2 for it.
                subState = 0;
            } else {
                showPart(2, false);
                enter(requested == 9 ? 10 : 3, f);
            }
        }
        break;
    }
    default: break;
    }
}

void stStaffPerson::stepPerson()
{
    if (enabled == 0)
        return;
    // An interrupt or a forced step counts as a finished motion. Both flags are cleared after run,
    // so one request cuts one motion short, and update comes last so that it works on the motion
    // just chosen. A disabled person returns above with its flags kept.
    const bool f = motionDone() || interrupt != 0 || forced != 0;
    run(f);
    interrupt = 0;
    forced = 0;
    update();
}

// ---- the staff set's person operations ---------------------------------------------------

void stStaffPerson::resetPerson(bool start)
{
    // Both forms drop the request and enable the person; only start also puts it back to state 1
    // with the first motion.
    showByte = 0;
    requested = 0;
    if (start) {
        state = 1;
        timeValue = 0.0f;
        counter = 0;
        enabled = 1;
        subState = 0;
        motionIndex = kFirstMotion;
    } else {
        enabled = 1;
    }
}

// False in the calm states 1, 2, 7 and 9. State 5 counts as calm only while it plays the group
// that leads back to state 1: motion 50 is not busy, 40 is.
bool stStaffPerson::busy() const
{
    if (state == 1 || state == 2 || state == 7 || state == 9)
        return false;
    if (state == 5 && inRange(motion(), 46, 52))
        return false;
    return true;
}

void stStaffPerson::setMode(std::int32_t type, std::int32_t kind)
{
    const std::uint8_t k = std::uint8_t(kind);
    if (std::uint16_t(type) == requested && k == reason)
        return;
    // The same request with a new reason changes only what later choices see; the running motion
    // is not interrupted.
    if (std::uint16_t(type) == requested) {
        reason = k;
        return;
    }
    requested = std::uint16_t(type);
    if (pending != 0)
        pending = 1;
    const bool listed = inRange(k, 12, 14) || inRange(k, 17, 19) || inRange(k, 26, 31) || inRange(k, 75, 77) ||
                        inRange(k, 79, 81);
    // Decides whether the request cuts the current motion short. Of the listed reasons only
    // requests 7 and 8 do; of the others, request 10 or reason 255. A new request 7 interrupts
    // with reason 18 but waits for the motion to end with reason 20.
    const bool special = listed ? (type == 7 || type == 8) : (type == 10 || k == 255);
    displayMode = special ? 2 : 0;
    interrupt = special ? 1 : 0;
    reason = k;
}

void stStaffPerson::setModelValue(std::uint8_t v)
{
    if (modelValueCount > 2)
        modelValues[2] = v;
}

// ---- the set-up and the resets ----------------------------------------------------------

namespace {

float readFloat(const std::uint8_t* p)
{
    // Put together byte by byte, so neither alignment nor the machine's byte order matters: 00 00
    // 80 3F becomes 0x3F800000, which is 1.0.
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                            std::uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. Without a core
// nothing happens.
void forEachPerson(void (*fn)(stStaffPerson*))
{
    if (gStCore == nullptr)
        return;
    for (void* p : gStCore->staffPersons)
        if (p != nullptr)
            fn(static_cast<stStaffPerson*>(p));
}

}  // namespace

void stStaffPersonsCreate(stCore* core, const stPackView& staff)
{
    if (core == nullptr)
        return;
    // A scene worker's staff job steps a person with the time step it has.
    gDsStaffStepJob = [](void* person) { static_cast<stStaffPerson*>(person)->stepPerson(); };
    stPackView persons, motions;
    // Without the persons' pack nothing is built, and the figures below are not read either.
    if (!staff.sub(0, &persons))
        return;
    const stPackItem modelItem = persons.item(0);
    zqModel* model = modelItem.data != nullptr && modelItem.size != 0
                         ? zqModelCreate(const_cast<std::uint8_t*>(modelItem.data), modelItem.size, 0, nullptr)
                         : nullptr;
    if (model != nullptr)
        core->pushModel(6, model);
    gMotions.clear();
    if (persons.sub(1, &motions))
        for (std::uint32_t i = 0; i < motions.count() && i < kMotionCount; ++i) {
            const stPackItem it = motions.item(i);
            // An entry without data still takes its place as null, or all later motion numbers
            // would shift by one.
            gMotions.list.push_back(it.data != nullptr ? anmMotion::create(it.data, it.size) : nullptr);
            anmMotion* keyed = it.data != nullptr ? anmMotion::create(it.data, it.size) : nullptr;
            gMotions.blocks.emplace_back(it.data, it.data + (it.data != nullptr ? it.size : 0));
            // A block whose key frames do not read poses nothing.
            if (keyed != nullptr && keyed->setData(gMotions.blocks.back().data(), gMotions.blocks.back().size()) != 0) {
                delete keyed;
                keyed = nullptr;
            }
            gMotions.keyed.push_back(keyed);
        }
    const stPackItem places = persons.item(2);
    // The 26 staff models of the renderer: the file's third entry.
    stPackView figures;
    if (staff.sub(2, &figures))
        for (std::uint32_t i = 0; i < figures.count() && i < 2 * kStStaffKinds; ++i) {
            const stPackItem it = figures.item(i);
            zqModel* m = it.data != nullptr && it.size != 0
                             ? zqModelCreate(const_cast<std::uint8_t*>(it.data), it.size, 0, nullptr)
                             : nullptr;
            if (m != nullptr)
                core->pushModel(6, m);
            // Pushed even when null, so that the index in staffModels stays the item number.
            core->staffModels.push_back(m);
        }
    for (std::uint32_t i = 0; i < 32; ++i) {
        auto* p = new stStaffPerson(model, stStaffPerson::variantFor(i), i);
        // The lists are complete before the first person gets a pointer into them; adding a motion
        // later could move the array.
        p->setMotions(gMotions.list.empty() ? nullptr : gMotions.list.data(), std::uint32_t(gMotions.list.size()));
        p->setPoseMotions(gMotions.keyed.empty() ? nullptr : gMotions.keyed.data());
        float x = 0.0f, y = 0.0f, z = 0.0f, yaw = 0.0f;
        // Person i needs the first 16 * (i + 1) bytes: person 3 reads bytes 48 to 63 and so needs
        // 64.
        if (places.data != nullptr && places.size >= std::size_t(16) * (i + 1)) {
            const std::uint8_t* at = places.data + 16 * i;
            x = readFloat(at);
            y = readFloat(at + 4);
            z = readFloat(at + 8);
            yaw = readFloat(at + 12);
        }
        p->place(x, y, z, 153);
        p->setOrderByte(153);
        if (dsScene* s1 = dsSceneFind(1))
            s1->addObject(p);
        p->turn = yaw;
        zqMatrixRotationXYZ(&p->world, 0.0f, yaw, 0.0f);
        // The position goes in after the rotation call, which writes the matrix.
        p->world.m[3][0] = x;
        p->world.m[3][1] = y;
        p->world.m[3][2] = z;
        p->shown = 1;
        // The cell of the person in the staff-person grid (see the header).
        p->cell = new stAudiMakeTexBase(model, std::int32_t(i), stAudiMakeTexBase::kPerson);
        p->cell->enabled = 0;
        p->cell->turn = yaw;
        core->staffPersons.push_back(p);
    }
}

void stStaffPersonsDestroy(stCore* core)
{
    if (core == nullptr)
        return;
    for (void* v : core->staffPersons) {
        auto* p = static_cast<stStaffPerson*>(v);
        if (p == nullptr)
            continue;
        // The cell goes first, then the person leaves its scene before it is deleted. The motions
        // are cleared last because the persons were given pointers to them.
        delete p->cell;
        p->leaveScene();
        delete p;
    }
    core->staffPersons.clear();
    gMotions.clear();
}

void stStaffPersonsResetAll()
{
    forEachPerson([](stStaffPerson* p) {
        p->step = 0;
        p->state = 1;
        p->previousState = 0;
        p->subState = 0;
        p->requested = 0;
        // Makes the next step run even if the old motion has not finished; with sub-state 0 it
        // starts state 1 from the beginning.
        p->forced = 1;
        p->pending = 0;
        p->motionIndex = kFirstMotion;
    });
}

void stStaffPersonsReleaseAll()
{
    // The state and motion stay, and the next step acts as if the motion had ended. With the
    // request at 0, state 4 moves on to state 3 or 9, while state 2 has no case for it and stays.
    forEachPerson([](stStaffPerson* p) {
        p->step = 0;
        p->requested = 0;
        p->forced = 1;
    });
}

// A staff person stepped by the crowd.
void stStaffPersonStep(void* person, float dt)
{
    if (person == nullptr)
        return;
    auto* p = static_cast<stStaffPerson*>(person);
    // Set before the step, so that the update at its end already has the new time step.
    p->timeStep = dt;
    p->stepPerson();
}
