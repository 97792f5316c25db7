// The camera-work script interpreter: levels of nested scripts, labels and
// branches, random choices, and the context that the start opcodes commit
// to the view and the director.
#include <cstring>

#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// Plays camera-work scripts for whichever camera's inputs and context are currently bound. A run
// starts in runScripts(), which re-sorts the subject rankings if weights changed, rebuilds the
// context from the inputs and hands the scripts to interpret(). That walks the instructions
// through handle(), and most of them only gather settings in the context. Opcodes 12 to 16 act on
// the director, raise run flag 8 and let commitContext() pass the gathered settings on, which ends
// the run. sequenceStep() is the per-step entry that runs the selection script and advances the
// clock. The nesting levels, depth and abort mark are shared by all runs, so a new run must not
// begin inside another.
const gameCameraScriptLibrary* gameCameraScriptLibraryCurrent = nullptr;

namespace gameCameraScript {

namespace {

// Working state of one nesting depth, handed to handle() for each instruction.
struct Level {
    // Script to go on with after the current one, taken only when the caller's list is used up.
    const gameCameraScriptEntry* next = nullptr;
    // Label being jumped to; 0 means no jump is pending, so a stop then ends the script.
    std::int32_t label = 0;
    // Result of the tests since the last branch: 1 while all held, 0 once one failed.
    std::uint8_t flag = 1;
};

Level levels[kMaxDepth];
// Index of the running level, -1 when no script runs.
std::int32_t depth = -1;
// Set when a run overruns its instruction budget: every level ends.
bool aborted = false;

gameCameraView* view() { return gameCameraView::current; }
std::uint32_t rnd() { return sysRandomNext(sysRandomGenerator(0)); }
// Script parameters are whole numbers in thousandths: 2500 gives 2.5.
float milli(std::int32_t p) { return static_cast<float>(p) * 0.001f; }

// Indices run from 1 to 6; entry 0 of the table is never handed out, and other indices give no
// subject.
std::uint8_t subjectAt(std::int32_t i)
{
    const Inputs& in = inputs();
    return i >= 1 && i <= 6 ? in.subjects[i] : gameCameraDirector::kNoSubject;
}

// Insertion sort over the 29 subject ids. With weights 5, 9, 9 for ids 0 to 2 and less for the
// rest, the ranking begins 1, 2, 0.
void rankSubjects(const std::int32_t* weights, std::uint8_t* rank)
{
    for (std::uint8_t i = 0; i < 29; ++i)
        rank[i] = i;
    // Descending weight; equal weights keep ascending id order.
    for (std::int32_t i = 1; i < 29; ++i) {
        const std::uint8_t item = rank[i];
        std::int32_t j = i - 1;
        while (j >= 0 && weights[rank[j]] < weights[item]) {
            rank[j + 1] = rank[j];
            --j;
        }
        rank[j + 1] = item;
    }
}

// Draws at random among the best n subjects that the mask allows. Ties with the nth weight also
// take part: ranked weights 90, 80, 80, 70 with n = 2 give three candidates. A masked-out subject
// does not use up a place, so the walk then goes further down the ranking.
std::uint8_t pickSubject(std::int32_t n, const std::uint8_t* rank, const std::int32_t* weights, std::uint32_t mask,
                         std::uint8_t current)
{
    // For n below 1 the border is the top weight, so only subjects tied for first place can be
    // found.
    const std::int32_t nth = n < 1 ? 0 : (n > 29 ? 28 : n - 1);
    const std::int32_t border = weights[rank[nth]];
    std::uint8_t found[29];
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < 29; ++i) {
        const std::uint8_t s = rank[i];
        if (k >= n && weights[s] != border)
            break;
        if (((mask >> s) & 1u) != 0)
            found[k++] = s;
    }
    // With no candidate the present choice stays, which also keeps the modulo below from dividing
    // by zero.
    if (k == 0)
        return current;
    return found[rnd() % static_cast<std::uint32_t>(k)];
}

float startTime()
{
    // Run flag 0x100 lets the new work start at the director's present time instead of at zero.
    return (context().runFlags & 0x100u) != 0 ? gameCameraDirector::time() : 0.0f;
}

// Opcode 12's and 13's common end: the run is over once a work started.
bool started()
{
    // Must be set before the commit, which does nothing without it. interpret() also tests it
    // after each instruction, so every nested level stops.
    context().runFlags |= 8u;
    commitContext();
    return true;
}

void choose(gameCameraShotPlan* plan, const std::int32_t* list)
{
    gameCameraPositionChoice::choosePosition(plan, list);
    // If no fixed position (0 to 42) came out of the choice, the one the view is using is kept,
    // provided that is a fixed one.
    const std::uint32_t onAir = view()->movePosition;
    if (plan->position >= 43 && onAir < 43)
        plan->setPosition(static_cast<std::uint8_t>(onAir));
}

bool fixedShot(std::int32_t position, std::int32_t size, std::int32_t* id);

// One instruction; answers whether the current script stops here.
bool handle(const gameCameraInstruction& in, Level& L)
{
    Context& c = context();
    Inputs& inp = inputs();
    gameCameraShotPlan& plan = c.plan;
    const std::int32_t p1 = in.p[0], p2 = in.p[1], p3 = in.p[2], p4 = in.p[3];
    // Only notes the label; interpret() does the search after the stop. Label 0 therefore just
    // ends the script.
    auto jump = [&L](std::int32_t label) {
        L.label = label;
        return true;
    };
    // Clears the flag on a failed test but never sets it, so tests in a row combine as "and" until
    // a branch opcode puts the flag back to 1.
    auto fail = [&L](bool holds) {
        if (!holds)
            L.flag = 0;
        return false;
    };
    switch (in.opcode) {
    // Drops any follow-up script too, though scripts left in the caller's list still run.
    case 0: L.next = nullptr; return true;
    // A call: the script runs one level deeper and this one goes on afterwards, unless a work was
    // started in there, which ends both.
    case 1: {
        const gameCameraScriptEntry* list[2] = {lookupScript(p1), nullptr};
        interpret(list);
        return false;
    }
    case 2: L.next = lookupScript(p1); return true;
    // Opcodes 3 and 4 change to script p1 when the tests held or failed. Either way the flag
    // returns to 1, so old results do not leak into the next tests.
    case 3:
        if (L.flag == 1) {
            L.next = lookupScript(p1);
            return true;
        }
        L.flag = 1;
        return false;
    case 4:
        if (L.flag == 0) {
            L.flag = 1;
            L.next = lookupScript(p1);
            return true;
        }
        L.flag = 1;
        return false;
    case 5:
        L.next = lookupScript(L.flag == 1 ? p1 : p2);
        L.flag = 1;
        return true;
    case 6: return jump(p1);
    case 7:
    case 8: {
        // Opcode 7 jumps when the tests held, opcode 8 when one failed.
        const bool take = (in.opcode == 7) == (L.flag == 1);
        L.flag = 1;
        return take ? jump(p1) : false;
    }
    case 9: {
        const std::int32_t to = L.flag == 1 ? p1 : p2;
        L.flag = 1;
        return jump(to);
    }
    // Jumps to a random label from 1 to p1: p1 = 3 gives label 1, 2 or 3.
    case 10:
        if (p1 > 0)
            return jump(1 + static_cast<std::int32_t>(rnd() % static_cast<std::uint32_t>(p1)));
        return false;
    // A label, with its number in p1. It does nothing when reached; interpret() looks for it on a
    // jump.
    case 11: return false;
    case 12: {
        const float t0 = startTime();
        // Position 43 stands for no fixed position, so the work follows the move keys; 0 to 42 use
        // the fixed position.
        if (plan.position >= 43) {
            gameCameraDirector::startPathWork(&c.keys, plan.planMain, plan.planSecond, c.workDuration,
                                              static_cast<std::uint32_t>(p1) | 1u, t0);
            // The path start takes no frame size, so the view gets it here; the fixed-position
            // start receives it as an argument.
            view()->setFrameSize(plan.shotFrameSize);
        } else {
            gameCameraDirector::startPositionWork(plan.planMain, plan.planSecond, plan.position, plan.shotFrameSize,
                                                  c.workDuration, t0);
        }
        // Input subjects 1 to 6 go to director slots 2 to 7.
        for (int i = 0; i < 6; ++i)
            gameCameraDirector::state().slots[2 + i] = inp.subjects[1 + i];
        return started();
    }
    case 13: {
        // With p1 = 0 the path plays without main and second subject.
        const bool withSubjects = p1 != 0;
        gameCameraDirector::startPathWork(&c.keys, withSubjects ? plan.planMain : gameCameraDirector::kNoSubject,
                                          withSubjects ? plan.planSecond : gameCameraDirector::kNoSubject,
                                          c.workDuration, static_cast<std::uint32_t>(p1), startTime());
        return started();
    }
    case 14:
        gameCameraDirector::startFollowWork(plan.planMain, c.preset, gameCameraDirector::sideOf(plan.planMain));
        return started();
    case 15: gameCameraDirector::startCutsceneWork(plan.planMain, c.workDuration); return started();
    // Starts nothing new: it moves the director's end time on by the work duration, yet ends the
    // run and commits like a start.
    case 16: gameCameraDirector::setEnd(gameCameraDirector::end() + c.workDuration); return started();
    // Changes to the script made for the planned fixed position and shot size. Without a position,
    // a size or a matching script, the next instruction runs instead.
    case 17: {
        std::int32_t id = -1;
        if (plan.position < 43 && plan.shotSize < 8 && fixedShot(plan.position, plan.shotSize, &id)) {
            L.next = lookupScript(id);
            return true;
        }
        return false;
    }
    case 18: plan.shotFrameSize += uniformValue(p1, p2); return false;
    case 19: c.runFlags |= static_cast<std::uint32_t>(p1 | p2 | p3 | p4); return false;
    case 20: plan.shotSize = static_cast<std::uint8_t>(p1 < 0 || p1 > 8 ? 8 : p1); return false;
    case 21: c.spread = static_cast<std::uint8_t>(p1 < 0 ? 0 : (p1 > 100 ? 100 : p1)); return false;
    case 22:
        c.chaseTimes[0] = spreadValue(p1);
        c.chaseTimes[1] = spreadValue(p2);
        return false;
    case 23: c.chaseLimit = spreadValue(p1); return false;
    case 24: c.shakeAmount = spreadValue(p1); return false;
    case 25: c.focusValue = milli(p1); return false;
    case 26: plan.shotFrameSize = uniformValue(p1, p2); return false;
    case 27:
        plan.shotFrameSize =
            static_cast<float>(p2 - p1) * 0.001f * static_cast<float>(rnd() % 1000u) / 1000.0f - milli(p1);
        return false;
    case 28: {
        const float d = uniformValue(p1, p2);
        // A script can ask for less than the inputs' maximum duration, never for more.
        c.workDuration = d < inp.maxDuration ? d : inp.maxDuration;
        return false;
    }
    // Ids outside 0 to 29 become 29, which the subject tests 77 to 79 count as no subject.
    case 29: plan.setMain(static_cast<std::uint8_t>(p1 < 0 || p1 > 29 ? 29 : p1)); return false;
    case 30: plan.setMain(subjectAt(p1)); return false;
    case 31:
    case 32: {
        // Opcode 31 also leaves out the subjects the director reports as used; opcode 32 leaves
        // out only those excluded by the inputs.
        std::uint32_t mask = inp.excludedSubjects;
        if (in.opcode == 31)
            mask |= gameCameraDirector::usedSubjects();
        plan.setMain(pickSubject(p1, inp.rankA, inp.weightA, ~mask, plan.planMain));
        return false;
    }
    case 33: plan.setSecond(static_cast<std::uint8_t>(p1 < 0 || p1 > 29 ? 29 : p1)); return false;
    case 34: plan.setSecond(subjectAt(p1)); return false;
    case 35:
        c.framingTime = spreadValue(p1);
        c.framingValue = spreadValue(p2);
        c.framingMode = static_cast<std::uint8_t>(p3);
        return false;
    case 36: c.framingScale = spreadValue(p1); return false;
    case 37: c.facingLead = spreadValue(p1); return false;
    case 38: c.motionLead = spreadValue(p1); return false;
    case 39: c.lift = spreadValue(p1); return false;
    case 40:
        c.lookOffset[0] = spreadValue(p1);
        c.lookOffset[1] = spreadValue(p2);
        return false;
    case 41:
        // Sets the side flag in half of the draws and otherwise leaves an earlier side choice as
        // it is.
        if ((rnd() & 2u) != 0)
            c.sideFlags = 2;
        return false;
    // Takes the side from the main subject's mirrored animation, read from the playback channel
    // when bit 0 of the playback subjects is set, otherwise from the live player.
    case 42: {
        bool mirrored = false;
        if ((view()->getPlaybackSubjects() & 1u) != 0) {
            gameCameraPlaybackSubject s;
            if (plan.planMain <= 28 &&
                gameCameraPlaybackChannel(gameCameraSubjectToChannel(plan.planMain), &s))
                mirrored = s.mirrored != 0;
        } else {
            const game::Player* p = view()->subjectActor(plan.planMain);
            mirrored = p != nullptr && p->anime != nullptr && p->anime->state.mirror != 0;
        }
        if (mirrored)
            c.sideFlags = 2;
        return false;
    }
    case 43:
    case 44: {
        const std::uint8_t s = p1 == 1 ? plan.planMain : (p1 == 2 ? plan.planSecond : gameCameraDirector::kNoSubject);
        const zqVec4 q = view()->subjectPosition(s);
        // Replaces earlier side flags: 2 for negative x, plus 1 for negative z with opcode 44. A
        // subject at x = -5, z = -3 gives 3 there and 2 with opcode 43.
        c.sideFlags = static_cast<std::uint8_t>(q.x < 0.0f ? 2 : 0);
        if (in.opcode == 44 && q.z < 0.0f)
            c.sideFlags = static_cast<std::uint8_t>(c.sideFlags + 1);
        return false;
    }
    case 45:
        if ((c.runFlags & 0x200u) != 0)
            c.sideFlags = 2;
        return false;
    case 46: c.positionValue = uniformValue(p1, p2); return false;
    case 47: c.positionHeight = uniformValue(p1, p2); return false;
    case 48:
        plan.highShare = static_cast<std::uint8_t>(p1 < 0 ? 0 : (p1 > 100 ? 100 : p1));
        plan.middleShare = static_cast<std::uint8_t>(p2 < 0 ? 0 : (p2 > 100 ? 100 : p2));
        return false;
    case 49: plan.excludedKinds |= static_cast<std::uint32_t>(p1 | p2 | p3 | p4); return false;
    case 50: {
        // Side flags 2 and 1 mirror the position in x and z, so the opcodes that set them must
        // come earlier in the script. 43 is no fixed position and is not mirrored.
        std::int32_t n = p1 < 0 || p1 > 43 ? 43 : p1;
        if (n < 43 && (c.sideFlags & 2u) != 0)
            n = gameCameraPosition::mirrorX(n);
        if (n < 43 && (c.sideFlags & 1u) != 0)
            n = gameCameraPosition::mirrorZ(n);
        plan.setPosition(static_cast<std::uint8_t>(n < 0 || n > 43 ? 43 : n));
        return false;
    }
    case 51:
    case 52:
    case 53:
    case 54:
    case 55: {
        std::int32_t list[gameCameraPositionChoice::kCount];
        const std::uint8_t main = plan.planMain;
        std::uint16_t a = degreesToAngle(p1);
        // Each opcode orders the fixed positions by its own rule, and choose() then picks from
        // that order. Opcode 52 turns the other way when side flag 2 is set; opcode 55 reads p1 as
        // the number of an angle rule, not as degrees.
        if (in.opcode == 51)
            gameCameraPositionChoice::orderByDirection(main, a, list);
        else if (in.opcode == 52)
            gameCameraPositionChoice::orderByTurn(
                main, (c.sideFlags & 2u) != 0 ? static_cast<std::uint16_t>(0u - a) : a, list);
        else if (in.opcode == 53)
            gameCameraPositionChoice::orderByOffset(main, a, list);
        else if (in.opcode == 54)
            gameCameraPositionChoice::orderByDistance(main, list);
        else
            gameCameraPositionChoice::orderByDirection(
                main, gameCameraPositionChoice::ruleAngle(p1, main, plan.planSecond), list);
        choose(&plan, list);
        return false;
    }
    case 56: gameCameraPositionChoice::sideCorner(&plan); return false;
    case 57: gameCameraPositionChoice::sideCentre(&plan); return false;
    case 58: gameCameraPositionChoice::sideGoalEnd(&plan); return false;
    // A preset from p1 up to p1 + p2 - 1: 4 and 3 give 4, 5 or 6. Opcode 60 does the same from the
    // inputs' base preset.
    case 59:
        c.preset = static_cast<std::uint8_t>(p1 + (p2 > 0 ? static_cast<std::int32_t>(rnd() % static_cast<std::uint32_t>(p2)) : 0));
        return false;
    case 60:
        c.preset = static_cast<std::uint8_t>(
            inp.presetBase + (p1 > 0 ? static_cast<std::int32_t>(rnd() % static_cast<std::uint32_t>(p1)) : 0));
        return false;
    case 61: c.keys.keyAt(milli(p1)); return false;
    // Opcodes 62 to 64 write into the key that keys.current points at, so the key must be chosen
    // before its values are given.
    case 62: c.keys.keys[c.keys.current].fov = milli(p1); return false;
    case 63: {
        gameCameraMoveKey& k = c.keys.keys[c.keys.current];
        k.pitch = milli(p1);
        k.yaw = milli(p2);
        k.roll = milli(p3);
        return false;
    }
    case 64: {
        gameCameraMoveKey& k = c.keys.keys[c.keys.current];
        k.x = milli(p1);
        k.y = milli(p2);
        k.z = milli(p3);
        // Giving a key a place drops the fixed position, so that opcode 12 starts a path work.
        plan.setPosition(43);
        return false;
    }
    case 65:
        gameCameraDirector::addCondition(&c.rules, 22, 0.0f);
        gameCameraDirector::addAction(&c.rules, 9, spreadValue(p1), 0.0f);
        return false;
    case 66:
    case 67:
    case 68:
        // Opcodes 66 to 68 share this condition and differ only in the action tied to it: 11, 12
        // or 13.
        gameCameraDirector::addCondition(&c.rules, 13u | gameCameraCondition::kOnce, milli(p1));
        gameCameraDirector::addAction(&c.rules, in.opcode == 66 ? 11 : (in.opcode == 67 ? 12 : 13), milli(p2), milli(p3));
        return false;
    case 69:
        // An id of 0 means the pair is not given, so one instruction adds up to two conditions.
        // Rules gather in the context and reach the director only with the commit.
        if (p1 != 0)
            gameCameraDirector::addCondition(&c.rules, static_cast<std::uint32_t>(p1), milli(p2));
        if (p3 != 0)
            gameCameraDirector::addCondition(&c.rules, static_cast<std::uint32_t>(p3), milli(p4));
        return false;
    case 70:
        if (p1 != 0)
            gameCameraDirector::addAction(&c.rules, p1, milli(p2), milli(p3));
        return false;
    case 71: {
        const std::uint32_t b = static_cast<std::uint32_t>(p1 | p2 | p3 | p4);
        // Opcode 71 needs all the given flags, opcode 72 at least one of them.
        return fail((c.runFlags & b) == b);
    }
    case 72: return fail((c.runFlags & static_cast<std::uint32_t>(p1 | p2 | p3 | p4)) != 0);
    case 73: {
        const float t = gameCameraDirector::sequenceTime();
        // The ranges of opcodes 73 to 75 include both ends.
        return fail(milli(p1) <= t && t <= milli(p2));
    }
    case 74: {
        const std::int32_t n = gameCameraDirector::workCount();
        return fail(p1 <= n && n <= p2);
    }
    case 75: {
        const float s = gameCameraDirector::sequenceShare();
        return fail(milli(p1) <= s && s <= milli(p2));
    }
    // Holds in p1 percent of the draws: never for 0, always for 100.
    case 76: return fail(static_cast<std::int32_t>(rnd() % 100u) < p1);
    case 77:
    case 78: return fail(plan.planMain <= 28);
    case 79: return fail(plan.planSecond <= 28);
    case 80: return fail((plan.planMain < 29 ? inp.weightA[plan.planMain] : 0) >= p1);
    case 81: return fail(getWeightB(plan.planMain) >= p1);
    case 82:
        return fail((plan.planMain < 29 ? inp.weightA[plan.planMain] : 0) - getWeightB(plan.planMain) >= p1);
    case 83: {
        bool among = false;
        // Looks for the main subject among the first p1 places of ranking B, at most all 29.
        for (std::int32_t i = 0; i < p1 && i < 29; ++i)
            among = among || inp.rankB[i] == plan.planMain;
        return fail(among);
    }
    case 84: {
        const gameCameraWorkMoves* m = gameCameraWorkMovesCurrent;
        return fail(m != nullptr && !m->items.empty() && m->items[0] != nullptr);
    }
    case 85: return fail(!(milli(p1) > plan.shotFrameSize));
    case 86: return fail(gameCameraPositionChoice::shotTest(&plan, p1, milli(p2)));
    case 87: return fail(!gameCameraPositionChoice::shotTest(&plan, p1, milli(p2)));
    // An unknown opcode is passed over and the script goes on.
    default: return false;
    }
}

// The fixed-shot table: the script of each fixed position and shot size.
bool fixedShot(std::int32_t position, std::int32_t size, std::int32_t* id)
{
    if (position < 0 || position > 42 || size < 0 || size > 7)
        return false;
    const gameCameraScriptLibrary* lib = gameCameraScriptLibraryCurrent;
    if (position <= 32) {
        // Each of positions 0 to 32 owns five script ids from 3000 on: position 12 with size 2
        // gives 3062. Sizes 5 and 6 may use scripts shared between positions, found by name.
        const std::int32_t base = 3000 + position * 5;
        const bool wideTwo = position <= 3 || position == 12 || position == 19 || position == 26;
        if (size <= 4)
            *id = base + size;
        else if (size == 5)
            *id = lib != nullptr ? lib->find(wideTwo ? "Srn_2FWide" : "Srn_1FWide") : -1;
        else if (size == 6)
            *id = wideTwo ? base + 3 : (lib != nullptr ? lib->find("Srn_NearPitchCamera") : -1);
        else
            *id = base + 3;
        // A shared script missing from the library leaves -1, and the caller then carries on
        // without a fixed shot.
        return *id >= 0;
    }
    // Positions 33-42: their own one or two shots of the fixed group, the
    // first for the four tighter sizes, the second (when there is one) for
    // the wider ones.
    static const std::int16_t kOwn[10][2] = {{3165, 3166}, {3167, 3168}, {3169, 3170}, {3171, 3172},
                                             {3173, 3174}, {3175, 3176}, {3177, 3177}, {3178, 3178},
                                             {3179, 3179}, {3180, 3180}};
    *id = kOwn[position - 33][size < 4 ? 0 : 1];
    return true;
}

}  // namespace

namespace {
// The match camera's own inputs and context; another camera's take their
// place while the work plays on it.
Inputs gMatchInputs;
Context gMatchContext;
// Never null: it starts at the match camera's set, and bindStore() falls back to that set.
Inputs* gInputs = &gMatchInputs;
Context* gContext = &gMatchContext;
}  // namespace

Inputs& inputs() { return *gInputs; }
Context& context() { return *gContext; }

// Switches the inputs and context that everything here works on and hands back the previous pair,
// which the caller passes in again to restore it. Null selects the match camera's set.
void bindStore(Inputs* in, Context* c, Inputs** oldIn, Context** oldC)
{
    if (oldIn != nullptr)
        *oldIn = gInputs;
    if (oldC != nullptr)
        *oldC = gContext;
    gInputs = in != nullptr ? in : &gMatchInputs;
    gContext = c != nullptr ? c : &gMatchContext;
}

// Scales p by a random factor around 1, as wide as the spread percentage. With spread 20, p = 2000
// gives 1.6 up to just under 2.4; with spread 0 it gives exactly 2.
float spreadValue(std::int32_t p)
{
    const float sp = static_cast<float>(context().spread);
    const float f = (sp * static_cast<float>(rnd() % 200u) * 0.01f + (100.0f - sp)) / 100.0f;
    return milli(p) * f;
}

// A random value from p1 up to, but not reaching, p2: 1000 and 3000 give 1.0 to 2.998 in 1000
// steps.
float uniformValue(std::int32_t p1, std::int32_t p2)
{
    return static_cast<float>(p2 - p1) * 0.001f * static_cast<float>(rnd() % 1000u) / 1000.0f + milli(p1);
}

std::uint16_t degreesToAngle(std::int32_t deg)
{
    // A half turn is 32768: 90 degrees give 16384, and -90 wraps to 49152. The 64-bit product
    // cannot overflow for any 32-bit angle.
    const std::int64_t a = static_cast<std::int64_t>(deg) * 32768 / 180;
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(a) & 0xFFFFu);
}

const gameCameraScriptEntry* lookupScript(std::int32_t id)
{
    const gameCameraScriptLibrary* lib = gameCameraScriptLibraryCurrent;
    return lib != nullptr ? lib->lookup(id) : nullptr;
}

// Runs the scripts of a null-terminated list in order, then follows the last chosen follow-up
// script, and the one after it, until none is set. Opcode 1 comes back in here one level deeper.
void interpret(const gameCameraScriptEntry* const* list)
{
    if (list == nullptr || list[0] == nullptr || aborted)
        return;
    // Calls nest at most five levels: a deeper call does nothing.
    if (depth + 1 >= kMaxDepth)
        return;
    depth += 1;
    Level& L = levels[depth];
    // Clears what an earlier call at this depth left behind, above all its follow-up script.
    L = Level{};
    Context& c = context();
    std::size_t li = 0;
    bool fromList = true;
    const gameCameraScriptEntry* cur = list[0];
    while (cur != nullptr) {
        L.flag = 1;
        L.label = 0;
        const std::vector<gameCameraInstruction>& code = cur->code;
        std::size_t pc = 0;
        while (pc < code.size()) {
            // The count lives in the context, so it covers all levels and follow-up scripts of a
            // run. Without it two scripts that continue with each other would never end.
            if (++c.executed > kInstructionBudget) {
                aborted = true;
                break;
            }
            const bool stop = handle(code[pc], L);
            // Also catches a work started in a nested call, before this script can go on.
            if ((c.runFlags & 8u) != 0 || aborted)
                break;
            if (!stop) {
                ++pc;
                continue;
            }
            if (L.label == 0)
                break;
            // The search begins at the jump itself and only goes forward, so a script cannot loop
            // back within itself.
            std::size_t at = pc;
            while (at < code.size() && code[at].opcode != 0 &&
                   !(code[at].opcode == 11 && code[at].p[0] == L.label))
                ++at;
            L.label = 0;
            if (at >= code.size())
                break;
            // Without a matching label the search rests on opcode 0, which then runs and ends the
            // script; otherwise the instruction after the label is next.
            pc = code[at].opcode == 0 ? at : at + 1;
        }
        if ((c.runFlags & 8u) != 0 || aborted)
            break;
        if (fromList && list[li + 1] != nullptr) {
            cur = list[++li];
        } else {
            fromList = false;
            cur = L.next;
            // Cleared on taking it, or a script that names no successor would be followed by
            // itself.
            L.next = nullptr;
        }
    }
    depth -= 1;
}

void runScripts(const gameCameraScriptEntry* const* list)
{
    Inputs& in = inputs();
    // Setting a weight only marks its ranking as stale; both are sorted here, before any opcode
    // reads them.
    if (in.dirtyA)
        rankSubjects(in.weightA, in.rankA);
    if (in.dirtyB)
        rankSubjects(in.weightB, in.rankB);
    in.dirtyA = in.dirtyB = false;
    // Also clears run flag 8 and the instruction count of the previous run, either of which could
    // stop this one early.
    resetContext();
    depth = -1;
    // Without this, one overrun would keep every later run from starting.
    aborted = false;
    interpret(list);
    depth = -1;
}

void runScript(const gameCameraScriptEntry* entry)
{
    // An unknown script leaves the context of the last run untouched.
    if (entry == nullptr)
        return;
    const gameCameraScriptEntry* list[2] = {entry, nullptr};
    runScripts(list);
}

void runScriptId(std::int32_t id) { runScript(lookupScript(id)); }

// Rebuilds the context from the bound inputs. The current view must be set, since its requested
// frame size is read here.
void resetContext()
{
    Context& c = context();
    const Inputs& in = inputs();
    c = Context{};
    c.workDuration = in.maxDuration;
    c.preset = in.presetBase;
    c.rules.clear();
    gameCameraShotPlan& p = c.plan;
    p = gameCameraShotPlan{};
    p.planFlags = gameCameraShotPlan::kNewShot;
    // Selector 0 means subject 1 for the main subject, but no subject for the second one.
    // Selectors above 6 give none for either.
    const std::uint8_t ms = in.mainSelector == 0 ? 1 : in.mainSelector;
    p.planMain = ms <= 6 ? in.subjects[ms] : gameCameraDirector::kNoSubject;
    p.planSecond = in.secondSelector >= 1 && in.secondSelector <= 6 ? in.subjects[in.secondSelector]
                                                                       : gameCameraDirector::kNoSubject;
    p.position = in.startPosition;
    p.shotFrameSize = 0.0f;
    p.viewFrameSize = view()->getRequestedFrameSize();
    // 8 means no size chosen, so opcode 17 passes on until opcode 20 sets one.
    p.shotSize = 8;
    p.middleShare = in.middleShare;
    p.highShare = in.highShare;
    p.excludedKinds = 0;
    c.keys.reset();
    c.runFlags = in.startFlags;
    c.executed = 0;
}

void commitContext()
{
    Context& c = context();
    // Settings gathered by a run that started no work never reach the view.
    if ((c.runFlags & 8u) == 0)
        return;
    gameCameraView* v = view();
    v->setFacingLead(c.facingLead);
    v->setMotionLead(c.motionLead);
    v->setLift(c.lift);
    v->setLookOffset(c.lookOffset[0], c.lookOffset[1], 0.0f);
    // Rail speed and height belong to a fixed position, so a path work has nowhere to put them.
    if (c.plan.position < 43) {
        gameCameraPosition::setRailSpeed(c.plan.position, c.positionValue);
        gameCameraPosition::setOffset(c.plan.position, 0.0f, c.positionHeight, 0.0f);
    }
    // Here and below a negative value leaves the view's own setting alone. For the chase times the
    // first value decides for both.
    if (c.framingTime >= 0.0f)
        v->setFramingMode(c.framingMode, c.framingTime, c.framingValue);
    if (c.framingScale >= 0.0f)
        v->setFramingScale(c.framingScale);
    if (c.chaseTimes[0] >= 0.0f)
        v->setChaseTimes(c.chaseTimes[0], c.chaseTimes[1]);
    if (c.chaseLimit >= 0.0f)
        v->setChaseLimit(c.chaseLimit);
    if (c.shakeAmount > 0.0f) {
        v->requestShake(4);
        v->setShakeAmount(c.shakeAmount);
    }
    if (c.focusValue >= 0.0f)
        v->setFocusValue(c.focusValue);
    if (c.sideFlags > 0)
        v->setMoveOption(c.sideFlags);
    if ((c.runFlags & 0x80u) != 0)
        v->markSubjectKept();
    gameCameraDirector::commitRules(c.rules);
}

void initInputs()
{
    Inputs& in = inputs();
    in = Inputs{};
    // Gives both rankings a valid order, each id once, before any weight is set.
    for (std::uint8_t i = 0; i < 29; ++i)
        in.rankA[i] = in.rankB[i] = i;
    gameCameraWorkClock& clock = gameCameraDirector::state().clock;
    clock = gameCameraWorkClock{};
    clock.sequenceLength = 10.0f;
    // Comes last because it copies its starting values from the inputs just cleared.
    resetContext();
}

void stopScriptWork()
{
    resetContext();
    gameCameraDirector::stopWork();
}

void sequenceStep()
{
    std::uint32_t s = gameCameraDirector::workStatus();
    const Inputs& in = inputs();
    // The script runs only when one is set and the director's status has bit 4 together with bit 1
    // or 2; otherwise the clock simply advances once.
    if (in.sequenceScript >= 0 && (s & 3u) != 0 && (s & 4u) != 0) {
        // Runs the script and advances the clock until status bits 1 and 2 are both clear. The
        // limit of 12 rounds keeps a script that never gets there from holding up the step.
        for (int i = 0; i < 12; ++i) {
            runScript(lookupScript(in.sequenceScript));
            gameCameraDirector::advanceClock();
            s = gameCameraDirector::workStatus();
            if ((s & 3u) == 0)
                break;
        }
        return;
    }
    gameCameraDirector::advanceClock();
}

void setSubject(std::int32_t i, std::uint8_t s)
{
    // Callers count from 0, the table from 1: i = 0 to 5 fill entries 1 to 6, and other indices
    // are ignored.
    if (i >= 0 && i + 1 <= 6)
        inputs().subjects[i + 1] = s;
}

std::uint8_t subjectFor(std::int32_t selector)
{
    const gameCameraShotPlan& p = context().plan;
    // Any selector other than 0 gives the second subject.
    return selector == 0 ? p.planMain : p.planSecond;
}

// Takes effect with the next context reset, not in a run already under way.
void setStartFlags(std::uint32_t f) { inputs().startFlags = f; }
void setExcludedSubjects(std::uint32_t m) { inputs().excludedSubjects = m; }
std::uint32_t getExcludedSubjects() { return inputs().excludedSubjects; }
void setWeightA(std::uint8_t s, std::int32_t w)
{
    if (s < 29) {
        inputs().weightA[s] = w;
        // The ranking itself is only rebuilt at the next runScripts().
        inputs().dirtyA = true;
    }
}
std::int32_t getWeightA(std::uint8_t s) { return s < 29 ? inputs().weightA[s] : 0; }
void markWeightB(std::uint8_t s)
{
    if (s < 29) {
        // Marked subjects all weigh 100, so they tie and rank by id among themselves.
        inputs().weightB[s] = 100;
        inputs().dirtyB = true;
    }
}
std::int32_t getWeightB(std::uint8_t s) { return s < 29 ? inputs().weightB[s] : 0; }
void setMaxDuration(float s) { inputs().maxDuration = s; }
void setSequenceLength(float s) { gameCameraDirector::setSequenceLength(s); }
void useTimeupSelection()
{
    const gameCameraScriptLibrary* lib = gameCameraScriptLibraryCurrent;
    // If the script is not found this is -1, and sequenceStep() then only advances the clock.
    inputs().sequenceScript = lib != nullptr ? lib->find("Sel_Timeup") : -1;
}
// Read at the next context reset; opcode 48 can still replace both shares for a single run.
void setPositionShares()
{
    inputs().highShare = 100;
    inputs().middleShare = 0;
}

}  // namespace gameCameraScript
