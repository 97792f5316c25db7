// The camera-work scripts: the library block, the interpreter's branches,
// calls and budget, the walked-through selection script and the whole
// default library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/system/utility/sysRandom.h"
#include "tools/lib/klvCameraScriptWriter.h"

namespace {

// Appends v with its lowest byte first: 0x5357434B goes in as 4B 43 57 53. handBlock writes its
// header, counts and instructions through it, so the byte offsets in the damage table rely on this
// order.
void put32(std::vector<std::uint8_t>* b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Fills a field of exactly n bytes and pads with zeros. A string of n or more characters is cut
// and leaves no terminator, a form the parser refuses.
void putName(std::vector<std::uint8_t>* b, const char* s, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        b->push_back(i < std::strlen(s) ? static_cast<std::uint8_t>(s[i]) : 0);
}

// A block written by hand: group 0 holds "A" (25 1200; 0), the rest empty.
std::vector<std::uint8_t> handBlock()
{
    // The block runs: 12 header bytes, 13 groups of 20, a script count, one script record of 48,
    // an instruction count and two instructions of 20, 368 bytes in total. The offsets in
    // ReadsAHandWrittenBlockAndRefusesDamagedOnes are computed from this layout, so change both
    // together.
    std::vector<std::uint8_t> b;
    put32(&b, 0x5357434Bu);
    put32(&b, 1);
    put32(&b, 13);
    for (int g = 0; g < 13; ++g) {
        putName(&b, g == 0 ? "SELECT" : "", 14);
        b.push_back(g == 0 ? 1 : 0);
        b.push_back(0);
        // Index of the group's first script. Group 0 holds script 0, so the empty groups after it
        // start at 1, the running total.
        put32(&b, g == 0 ? 0 : 1);
    }
    put32(&b, 1);
    putName(&b, "A", 40);
    // First instruction and instruction count of the script; the next word is the instruction
    // count of the whole block. A script's range has to end within that total.
    put32(&b, 0);
    put32(&b, 2);
    put32(&b, 2);
    // Each instruction is five words, an opcode and four parameters: 25 with 1200, then opcode 0,
    // which has to close a script.
    for (std::uint32_t w : {25u, 1200u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u})
        put32(&b, w);
    return b;
}

// The view, the director state and the current-library pointer are shared by the whole program.
// The fixture therefore brings them to a known state before a test and puts them back afterwards.
class CameraScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Called for its effect, as the result is dropped; sysRandomShutdown in TearDown is the
        // matching call.
        sysRandomGet();
        gameCameraView::current->init();
        gameCameraView::current->resetAll();
        gameCameraView::current->setTimeScale(1.0f);
        // Saved before use or useDefault aims the global pointer at lib. That member dies with the
        // fixture, so without the restore in TearDown the pointer would be left dangling for later
        // tests.
        kept = gameCameraScriptLibraryCurrent;
    }
    void TearDown() override
    {
        // The tests' cameras are gone by now: the view must not keep one.
        gameCameraView::current->bindCamera(nullptr, 0);
        gameCameraDirector::reset();
        gameCameraView::current->resetAll();
        gameCameraScriptLibraryCurrent = kept;
        // The generators made above are seeded by the clock: later tests
        // must not draw from them.
        sysRandomShutdown();
    }
    // Takes script text through the whole tool chain: assemble, write as bytes, parse as the game
    // does, then make current. A failing ASSERT returns from this helper alone and leaves the
    // current library pointer unchanged.
    void use(const std::string& text)
    {
        klvtools::CameraScriptLibrary src;
        std::string error;
        ASSERT_TRUE(klvtools::assembleCameraScripts(text, &src, &error)) << error;
        bytes = klvtools::cameraScriptBytes(src);
        ASSERT_TRUE(lib.parse(bytes.data(), bytes.size()));
        gameCameraScriptLibraryCurrent = &lib;
    }
    // Same path as use from the byte stage on, but the source is the built-in default library, so
    // the text assembler plays no part.
    void useDefault()
    {
        bytes = klvtools::cameraScriptBytes(klvtools::defaultCameraScripts());
        ASSERT_TRUE(lib.parse(bytes.data(), bytes.size()));
        gameCameraScriptLibraryCurrent = &lib;
    }
    // Declared before lib, so the buffer is still there while lib is being destroyed.
    std::vector<std::uint8_t> bytes;
    gameCameraScriptLibrary lib;
    const gameCameraScriptLibrary* kept = nullptr;
};

}  // namespace

TEST_F(CameraScript, ReadsAHandWrittenBlockAndRefusesDamagedOnes)
{
    std::vector<std::uint8_t> b = handBlock();
    gameCameraScriptLibrary l;
    ASSERT_TRUE(l.parse(b.data(), b.size()));
    ASSERT_NE(l.lookup(0), nullptr);
    EXPECT_STREQ(l.lookup(0)->name, "A");
    ASSERT_EQ(l.lookup(0)->code.size(), 2u);
    EXPECT_EQ(l.lookup(0)->code[0].opcode, 25);
    EXPECT_EQ(l.lookup(0)->code[0].p[0], 1200);
    // An id is group x 1000 + index. Id 1 lies past the single script of group 0, 1000 would be
    // the first script of the empty group 1, and -1 belongs to no group; the answer is null for
    // all three.
    EXPECT_EQ(l.lookup(1), nullptr);
    EXPECT_EQ(l.lookup(1000), nullptr);
    EXPECT_EQ(l.lookup(-1), nullptr);
    EXPECT_EQ(l.find("A"), 0);

    struct Case {
        const char* what;
        std::size_t at;  // byte to change (or the new size when truncating)
        std::uint8_t value;
        bool truncate;
    };
    // With the layout of handBlock these come to 12, 276 and 328. Adding 14 to groups reaches the
    // script count byte of group 0, adding 44 to scripts reaches the instruction count of "A", and
    // adding 20 to code reaches the opcode of its second instruction.
    const std::size_t groups = 12, scripts = groups + 13 * 20 + 4, code = scripts + 48 + 4;
    const Case cases[] = {
        {"bad magic", 0, 0, false},
        {"truncated in the code", code + 30, 0, true},
        {"truncated in the groups", 100, 0, true},
        {"script runs past the code", scripts + 44, 3, false},
        {"script without an instruction", scripts + 44, 0, false},
        {"last instruction is not 0", code + 20, 7, false},
        {"group past the scripts", groups + 14, 2, false},
    };
    for (const Case& c : cases) {
        // A fresh block for each case, so that a refusal comes from this one change and not from
        // damage left by the case before.
        std::vector<std::uint8_t> d = handBlock();
        if (c.truncate)
            d.resize(c.at);
        else
            d[c.at] = c.value;
        gameCameraScriptLibrary bad;
        EXPECT_FALSE(bad.parse(d.data(), d.size())) << c.what;
        // A refused block must also leave nothing to look up, so a caller that drops the result of
        // parse does not find half a library.
        EXPECT_EQ(bad.lookup(0), nullptr) << c.what;
    }
    // A name that fills its whole field has no terminator.
    std::vector<std::uint8_t> d = handBlock();
    // Overwrites the zero padding after "A" as well, all 40 bytes of the name field.
    std::memset(d.data() + scripts, 'x', 40);
    gameCameraScriptLibrary bad;
    EXPECT_FALSE(bad.parse(d.data(), d.size()));
}

TEST_F(CameraScript, DefaultLibraryHoldsEveryNameAndEveryShotStarts)
{
    useDefault();
    // Names and sizes in group order. The sizes add up to the 836 checked below, so a script moved
    // between groups shows here even though the total stays the same.
    const std::pair<const char*, std::size_t> counts[13] = {
        {"SELECT", 5},   {"DEFINE", 38}, {"SCREEN", 32},      {"SCREEN_FIX", 181}, {"GOAL", 168},
        {"FOUL", 84},    {"KEGA", 72},   {"KOUTAI", 54},      {"OUT_OF_PLAY", 53}, {"PK", 51},
        {"TIMEUP", 3},   {"REPLAY", 34}, {"HIGHLIGHT", 61}};
    for (int g = 0; g < 13; ++g) {
        EXPECT_STREQ(lib.groups[g].name, counts[g].first);
        EXPECT_EQ(lib.groups[g].entries.size(), counts[g].second) << counts[g].first;
    }
    EXPECT_EQ(lib.scriptCount(), 836u);
    const std::pair<const char*, std::int32_t> named[] = {
        {"Sel_Timeup", 0},          {"Sel_Normal_Long", 4},       {"Def_Common", 1000},
        {"Def_ZoomGroupInStop", 1037}, {"Srn_Edit12", 2031},      {"Srn_M01_HeadUp", 3000},
        {"Srn_MF01_WaistUp", 3165}, {"Srn_MF03_Near", 3180},      {"Srn_Koteidaki_Guts_01", 4000},
        {"Srn_Foul_Two_Card_Red_06", 5083}, {"Srn_PK_Back", 8026}, {"Srn_Timeup_Wide_03", 10002},
        {"Srn_Replay_Manual_Fix", 11033}};
    for (const auto& n : named)
        EXPECT_EQ(lib.find(n.first), n.second) << n.first;

    // "Def_Common" is the focus value 1.2 and nothing else.
    const gameCameraScriptEntry* def = gameCameraScript::lookupScript(1000);
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->code.size(), 2u);
    EXPECT_EQ(def->code[0].opcode, 25);
    EXPECT_EQ(def->code[0].p[0], 1200);

    // Every script but the shared settings starts a camera work.
    for (int g = 0; g < 13; ++g) {
        if (g == 1)
            continue;
        for (std::size_t i = 0; i < lib.groups[g].entries.size(); ++i) {
            // The largest group has 181 scripts, well under 1000, so ids of neighbouring groups
            // cannot collide.
            const std::int32_t id = g * 1000 + static_cast<std::int32_t>(i);
            // Inputs are set up anew for each script, so that none depends on what the one before
            // it left behind. Subjects 5 and 14 belong to different sides.
            gameCameraScript::initInputs();
            gameCameraScript::inputs().subjects[1] = 5;
            gameCameraScript::inputs().subjects[2] = 14;
            gameCameraScript::runScriptId(id);
            // Bit 8 of the run flags is set when a shot starts; the clock kind is the director's
            // own sign of the same event.
            EXPECT_NE(gameCameraScript::context().runFlags & 8u, 0u) << lib.groups[g].entries[i]->name;
            EXPECT_NE(gameCameraDirector::state().clock.kind, 0) << lib.groups[g].entries[i]->name;
        }
    }
}

TEST_F(CameraScript, TimeupSelectionEndsOnTheDocumentedShot)
{
    useDefault();
    // Sel_Timeup as the walk-through gives it, instruction by instruction.
    const std::int32_t expected[][3] = {{31, 4, 0},   {49, 8, 0},       {74, 2, 4},     {7, 200, 0},
                                        {75, 600, 1000}, {7, 200, 0},   {77, 0, 0},     {8, 200, 0},
                                        {6, 100, 0},  {11, 100, 0},     {28, 3900, 4700}, {2, 3, 0},
                                        {11, 200, 0}, {28, 10000, 11000}, {10, 3, 0},   {11, 1, 0},
                                        {2, 10000, 0}, {11, 2, 0},      {2, 10001, 0},  {11, 3, 0},
                                        {2, 10002, 0}, {0, 0, 0}};
    const gameCameraScriptEntry* sel = gameCameraScript::lookupScript(0);
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->code.size(), std::size(expected));
    for (std::size_t i = 0; i < sel->code.size(); ++i) {
        EXPECT_EQ(sel->code[i].opcode, expected[i][0]) << i;
        EXPECT_EQ(sel->code[i].p[0], expected[i][1]) << i;
        EXPECT_EQ(sel->code[i].p[1], expected[i][2]) << i;
    }

    struct Case {
        const char* what;
        std::int32_t workCount;
        float sequenceTime;
        bool noSubject;
        bool endOfMatch;
    };
    // The long shot is reached in three ways: 2 to 4 shots begun, at least 600 thousandths of the
    // sequence gone, or no valid main subject. With 5 shots begun and 1 of 10 seconds gone none
    // applies, so the short one follows.
    const Case cases[] = {
        {"first shot, early", 0, 0.0f, false, false},
        {"one shot begun", 1, 1.0f, false, false},
        {"two shots begun", 2, 1.0f, false, true},
        {"four shots begun", 4, 1.0f, false, true},
        {"five shots begun", 5, 1.0f, false, false},
        {"60 % of the sequence", 0, 6.0f, false, true},
        {"59 % of the sequence", 0, 5.9f, false, false},
        {"no valid main subject", 0, 0.0f, true, true},
    };
    for (const Case& c : cases) {
        // The length is drawn at random from its range, so each case is repeated to test several
        // draws against the limits.
        for (int round = 0; round < 8; ++round) {
            gameCameraScript::initInputs();
            gameCameraScript::Inputs& in = gameCameraScript::inputs();
            in.maxDuration = 20.0f;
            in.subjects[1] = c.noSubject ? 29 : 7;
            // Bits 0 to 28 exclude every subject number there is; 29 itself stands for no subject.
            if (c.noSubject)
                in.excludedSubjects = 0x1FFFFFFFu;
            gameCameraWorkClock& clock = gameCameraDirector::state().clock;
            clock.workCount = c.workCount;
            clock.sequenceTime = c.sequenceTime;
            // Makes the fraction easy to read: 6.0 of 10 is 0.6, exactly the lower limit of
            // instruction 75 and still inside, while 5.9 gives 0.59 and falls outside.
            clock.sequenceLength = 10.0f;
            gameCameraScript::runScriptId(0);
            ASSERT_NE(gameCameraScript::context().runFlags & 8u, 0u) << c.what;
            // Measured from the clock's current time, so the check does not depend on that time
            // being zero. The limits are the parameters of instruction 28 in thousandths of a
            // second.
            const float length = clock.end - clock.time;
            if (c.endOfMatch) {
                EXPECT_GE(length, 10.0f) << c.what;
                EXPECT_LE(length, 11.0f) << c.what;
            } else {
                EXPECT_GE(length, 3.9f) << c.what;
                EXPECT_LE(length, 4.7f) << c.what;
            }
        }
    }
}

TEST_F(CameraScript, SpreadUniformAndAngles)
{
    gameCameraScript::resetContext();
    // With no spread the result is the plain thousandth, so -350 gives -0.35 and no random part
    // may show.
    gameCameraScript::context().spread = 0;
    for (std::int32_t p : {0, 1, 1200, -350, 60000})
        EXPECT_FLOAT_EQ(gameCameraScript::spreadValue(p), static_cast<float>(p) * 0.001f);
    // A spread of 50 moves 1000 between 0.5 and 1.495, so the top stays just short of 1.5.
    // uniformValue has a similar half-open range, hence the strict comparison with 4.7.
    gameCameraScript::context().spread = 50;
    for (int i = 0; i < 200; ++i) {
        const float v = gameCameraScript::spreadValue(1000);
        EXPECT_GE(v, 0.5f - 1e-6f);
        EXPECT_LE(v, 1.495f + 1e-6f);
        const float u = gameCameraScript::uniformValue(3900, 4700);
        EXPECT_GE(u, 3.9f - 1e-6f);
        EXPECT_LT(u, 4.7f);
    }
    // A full turn is 65536. 60 degrees would be 10922.67 and is cut to 10922; -45 wraps round to
    // 65536 - 8192 = 0xE000.
    const std::pair<std::int32_t, std::uint16_t> angles[] = {
        {0, 0}, {90, 0x4000}, {180, 0x8000}, {60, 10922}, {-45, 0xE000}, {160, 29127}};
    for (const auto& a : angles)
        EXPECT_EQ(gameCameraScript::degreesToAngle(a.first), a.second) << a.first;
}

TEST_F(CameraScript, LabelsBranchesAndTheConditionFlag)
{
    // Opcode 19 adds its value to the run flags, so the final flags tell which lines ran. Opcode 9
    // goes to its first label when the condition holds and to its second when it does not; reading
    // the flag also sets it back to 1.
    use(R"(
group SELECT
script Branches
    76 0        # never holds: the flag drops
    9 1 2
    11 1
    19 1
    6 3
    11 2
    19 2        # taken
    11 3
    9 4 5       # no new condition: the flag is back at 1
    11 4
    19 4        # taken
    0
    11 5
    19 16
end
script MissingLabel
    19 32
    6 9
    19 64
end
script Conditions
    72 1 0 0 0  # run flag 1 is not set
    19 1024
    8 1
    19 2048     # skipped
    11 1
    77
    7 2
    19 4096     # skipped: main subject 3 is valid
    11 2
end
)");
    gameCameraScript::initInputs();
    gameCameraScript::runScriptId(0);
    // 2 + 4: the failed condition took label 2, the restored flag took label 4. The 0 after it
    // ended the script before 16 could be added.
    EXPECT_EQ(gameCameraScript::context().runFlags, 6u);
    gameCameraScript::runScriptId(1);
    // The 2 and 4 of the run before are gone, so runScriptId begins with cleared run flags.
    EXPECT_EQ(gameCameraScript::context().runFlags, 32u) << "a missing label ends the script";
    gameCameraScript::inputs().subjects[1] = 3;
    gameCameraScript::runScriptId(2);
    // Opcode 8 jumped over 2048 because its condition failed, and 7 jumped over 4096 because the
    // main subject is valid. Subject 3 has to be set before the run for that.
    EXPECT_EQ(gameCameraScript::context().runFlags, 1024u);
}

TEST_F(CameraScript, StartingAShotEndsEveryLevelAndRunsAreBounded)
{
    use(R"(
group SELECT
script Outer
    1 @Inner
    19 64
end
script Inner
    20 3
    12 0
    19 32
end
script Deep
    19 1
    1 @Deep
end
script Cycle
    2 @Cycle
end
)");
    gameCameraScript::initInputs();
    gameCameraScript::inputs().subjects[1] = 4;
    gameCameraScript::runScriptId(0);
    // Exactly 8: neither the 32 after the start in Inner nor the 64 after the call in Outer was
    // reached.
    EXPECT_EQ(gameCameraScript::context().runFlags, 8u);
    EXPECT_EQ(gameCameraDirector::state().clock.kind, 2) << "no position: a path work that follows";

    // Calls nest five levels at most; a goto cycle runs out of its budget.
    gameCameraScript::runScriptId(2);
    EXPECT_EQ(gameCameraScript::context().runFlags, 1u);
    // A level of Deep runs at most three instructions: the flag, the call and the closing 0.
    EXPECT_LE(gameCameraScript::context().executed, 3 * gameCameraScript::kMaxDepth);
    gameCameraScript::runScriptId(3);
    // Cycle goes to itself, so only the budget can stop it. The counter ends one past the limit
    // because the step that exceeds it is counted too.
    EXPECT_EQ(gameCameraScript::context().executed, gameCameraScript::kInstructionBudget + 1);
    EXPECT_EQ(gameCameraScript::context().runFlags & 8u, 0u);
}

TEST_F(CameraScript, AssemblerReportsErrors)
{
    // Each faulty source stands with a fragment its message must contain, so the rest of the
    // wording may change freely. In the third, opcode 1 is followed by five numbers, one more than
    // an instruction holds.
    const std::pair<const char*, const char*> bad[] = {
        {"group SELECT\nscript A\n    2 @Nowhere\nend\n", "no script named Nowhere"},
        {"script A\nend\n", "outside a group"},
        {"group SELECT\nscript A\n    1 2 3 4 5 6\nend\n", "more than four"},
        {"group SELECT\nscript A\n    12 x\nend\n", "bad number"},
        {"group SELECT\nscript A\n    0\n", "without end"},
        {"group SELECT\nscript A\nend\nscript A\nend\n", "named twice"},
    };
    for (const auto& b : bad) {
        klvtools::CameraScriptLibrary lib2;
        std::string error;
        EXPECT_FALSE(klvtools::assembleCameraScripts(b.first, &lib2, &error)) << b.first;
        EXPECT_NE(error.find(b.second), std::string::npos) << error;
    }
}

TEST_F(CameraScript, EventCameraScriptedWorkRunsToItsEnd)
{
    useDefault();
    gameCameraEvent cam;
    cam.subMode = 0;
    cam.activate();
    cam.update();
    EXPECT_EQ(cam.step, 1);
    EXPECT_NE(gameCameraDirector::state().clock.kind, 0) << "a ball-setting shot started";
    const float length = gameCameraDirector::end();
    EXPECT_GT(length, 0.0f);
    // Starts at 1 because the update above, which started the shot, counts as a frame. The limit
    // of 1800 frames, 30 seconds, makes a shot that does not finish fail at the checks below
    // instead of hanging.
    int frames = 1;
    while (cam.done != 1 && frames < 60 * 30) {
        cam.update();
        ++frames;
    }
    EXPECT_EQ(cam.done, 1);
    EXPECT_EQ(cam.step, 2);
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, length, 0.1f);
    cam.deactivate();
}

TEST_F(CameraScript, DirectorCameraPenaltyViewsAndRelease)
{
    useDefault();
    for (std::int32_t mode : {16, 17}) {
        gameCameraDirectorCamera cam;
        cam.directorMode = mode;
        cam.notify(0, 9);
        cam.activate();
        EXPECT_EQ(cam.programStep, 0);
        cam.step(nullptr);
        EXPECT_EQ(cam.programStep, 1) << mode;
        EXPECT_EQ(cam.frameResult(0), 0) << "the link word is cleared each frame";
        EXPECT_NE(gameCameraDirector::state().clock.kind, 0) << mode;
        EXPECT_EQ(gameCameraView::current->getMainSubject(), 27) << mode;
        // Both penalty modes look at the ball, subject 27; view flag 0x20 is what tells 17 from
        // 16.
        EXPECT_EQ((gameCameraView::current->getFlags() & 0x20u) != 0, mode == 17);
        const float time = gameCameraDirector::time();
        cam.step(nullptr);
        EXPECT_EQ(gameCameraDirector::time(), time) << "the sequence steps on the first frame only";
        cam.deactivate();
        EXPECT_EQ(gameCameraDirector::state().clock.kind, 0);
        // The view outlives cam, which is destroyed at the end of this pass, so deactivate must
        // leave no hook in it.
        EXPECT_EQ(gameCameraView::current->frameHook, nullptr);
    }
}

TEST_F(CameraScript, CutsceneEventScriptsNeverRepeatTheirVariant)
{
    useDefault();
    EXPECT_EQ(gameCameraDirector::startEventScript(3, true, 7, 0), 0) << "kind 7 has no family";
    EXPECT_EQ(gameCameraDirector::startEventScript(3, false, 8, 0), 1);
    // Families of six scripts, as the variants run from 0 to 5: 4096 is followed by 4102, 4156 by
    // 4162. A kind without a family gives -1.
    const std::pair<std::int32_t, std::int32_t> bases[] = {{8, 4096}, {105, 4102}, {21, 4156}, {59, 4162},
                                                           {77, 4012}, {116, 4072}, {0, -1}};
    for (const auto& b : bases)
        EXPECT_EQ(gameCameraDirector::eventScriptBase(b.first, 0), b.second) << b.first;
    EXPECT_EQ(gameCameraDirector::eventScriptBase(31, 1866), 4144);
    EXPECT_EQ(gameCameraDirector::eventScriptBase(113, 1866), 4150);
    // No variant is -1, so the first round passes the comparison with the previous one.
    std::int32_t previous = -1;
    // Sixty rounds make luck an unlikely reason to pass: six variants drawn freely would go
    // without a repeat about twice in 100000 runs.
    for (int i = 0; i < 60; ++i) {
        gameCameraScript::initInputs();
        ASSERT_EQ(gameCameraDirector::startEventScript(4, true, 78, 0), 1);
        EXPECT_NE(gameCameraScript::context().runFlags & 8u, 0u);
        const std::int32_t workCount = gameCameraDirector::workCount();
        EXPECT_EQ(workCount, 1);
        EXPECT_EQ(gameCameraView::current->getMainSubject(), 4);
        const std::int32_t v = gameCameraDirector::lastEventVariant();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 5);
        EXPECT_NE(v, previous);
        previous = v;
    }
}
