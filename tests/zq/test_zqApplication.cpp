/*
 * Runs the application object against a scripted game, module and phase listeners, and compares
 * the order of their calls with an expected log. Each scripted object writes its name to one
 * shared log and answers with the next number of its script, or 0 when the script is empty, so a
 * test sets just the answers that matter to it. Single frames are driven through frame(), whole
 * runs through run(), and window events by calling the window procedure directly. The message
 * queue, the message box hook and the application pointer are program-wide, so tests have to put
 * them back. The last tests cover command line splitting, the stored arguments and the base game's
 * answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/pfMessageBox.h"
#include "platform/pfWindow.h"
#include "zq/zqApplication.h"

namespace {

// No real window or box in tests.
const bool kHeadless = [] {
    // Runs while the program's static data is set up, so the variable is in place before a test
    // can open a window; the 1 replaces a value already set outside.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return true;
}();

using Log = std::vector<std::string>;

// Takes answers from the front, one for each call. An exhausted script gives 0, which the frame
// treats as "go on", so a one-entry script affects one call and the later ones run normally.
std::uint32_t pop(std::deque<std::uint32_t>& script)
{
    if (script.empty())
        return 0;
    std::uint32_t a = script.front();
    script.pop_front();
    return a;
}

class ScriptedGame : public zqGameInterface {
public:
    // The log is held by reference and has to outlive the game.
    explicit ScriptedGame(Log& log) : log_(log) {}
    std::map<std::string, std::deque<std::uint32_t>> scripts;

    std::uint32_t init() override { return call("init"); }
    std::uint32_t beforeRun() override { return call("beforeRun"); }
    std::uint32_t afterInit() override { return call("afterInit"); }
    std::uint32_t shutdown() override { return call("shutdown"); }
    std::uint32_t beforeStop() override { return call("beforeStop"); }
    std::uint32_t beforeShutdown() override { return call("beforeShutdown"); }
    std::uint32_t update() override { return call("update"); }
    std::uint32_t draw() override { return call("draw"); }
    std::uint32_t endFrame() override { return call("endFrame"); }
    std::uint32_t handleRequest() override { return call("handleRequest"); }
    std::uint32_t onEvent(std::uint32_t code) override
    {
        // Every event code has a script of its own: code 2 is logged and looked up as "event2".
        return call("event" + std::to_string(code));
    }

private:
    std::uint32_t call(const std::string& name)
    {
        log_.push_back(name);
        // Looking up a name without a script creates an empty one, which answers 0.
        return pop(scripts[name]);
    }
    Log& log_;
};

// Only begin can be scripted, while finish answers 0. Both are logged, so a begin without its
// finish shows that the list was broken off.
class ScriptedListener : public zqModuleListener {
public:
    ScriptedListener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    std::deque<std::uint32_t> beginScript;
    std::uint32_t begin(std::uint32_t) override
    {
        log_.push_back(name_ + ".begin");
        return pop(beginScript);
    }
    std::uint32_t finish(std::uint32_t) override
    {
        log_.push_back(name_ + ".finish");
        return 0;
    }

private:
    std::string name_;
    Log& log_;
};

// Logs the eight stages by number: 1 to 4 belong to the start, 5 to 8 to the stop. The answers are
// on the module scale, where 5 leaves and 6 aborts.
class ScriptedModule : public zqModule {
public:
    ScriptedModule(Log& log) : log_(log) {}
    std::map<int, std::deque<std::uint32_t>> scripts;
    std::uint32_t start1() override { return call(1); }
    std::uint32_t start2() override { return call(2); }
    std::uint32_t start3() override { return call(3); }
    std::uint32_t start4() override { return call(4); }
    std::uint32_t stop5() override { return call(5); }
    std::uint32_t stop6() override { return call(6); }
    std::uint32_t stop7() override { return call(7); }
    std::uint32_t stop8() override { return call(8); }

private:
    std::uint32_t call(int stage)
    {
        log_.push_back("stage" + std::to_string(stage));
        return pop(scripts[stage]);
    }
    Log& log_;
};

// One module with a listener on every phase list.
struct AppFixture : ::testing::Test {
    // Declared first because the objects below take a reference to it when they are built.
    Log log;
    ScriptedGame game{log};
    ScriptedModule module{log};
    ScriptedListener frameBegin{"L0", log}, requestBegin{"L1", log}, requestEnd{"L2", log},
        drawBegin{"L3", log}, drawEnd{"L4", log}, event{"L5", log};
    zqModuleManager manager;

    struct Registering : zqModule {
        AppFixture* f = nullptr;
        // Puts one listener on each of the six phase lists, so every phase a frame runs through
        // leaves a mark in the log.
        std::uint32_t attach(zqModuleManager& m) override
        {
            m.addListener(zqPhaseFrameBegin, &f->frameBegin);
            m.addListener(zqPhaseRequestBegin, &f->requestBegin);
            m.addListener(zqPhaseRequestEnd, &f->requestEnd);
            m.addListener(zqPhaseDrawBegin, &f->drawBegin);
            m.addListener(zqPhaseDrawEnd, &f->drawEnd);
            m.addListener(zqPhaseEvent, &f->event);
            return 0;
        }
    } registering;

    void SetUp() override
    {
        // Messages left by an earlier test would otherwise be taken by this test's first frame; a
        // quit message would end it before any game call.
        pf::clearMessages();
        // Answers a message box at once, since a failure test would otherwise wait for a click.
        pf::setMessageBoxHook([](const std::string&, const std::string&, std::uint32_t) {
            return std::int32_t{pf::IdOk};
        });
        // attach reads this pointer, so it has to be set before the module is given to the
        // manager.
        registering.f = this;
        manager.add(&module);
        manager.add(&registering);
    }
    void TearDown() override
    {
        pf::setMessageBoxHook(nullptr);
        pf::clearMessages();
    }

    // The log of one frame proper that draws.
    static Log drawnFrame()
    {
        // The request lists L1 and L2 and the event list L5 are missing because a frame runs them
        // only when a request or an event is there.
        return {"L0.begin", "L0.finish", "update",   "L3.begin", "L3.finish",
                "draw",     "L4.begin",  "L4.finish", "endFrame"};
    }
};

TEST_F(AppFixture, WholeRunCallsStagesGameAndWindowInOrder)
{
    game.scripts["update"] = {0, 4};  // leave the loop in the second frame
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "game.exe");
    EXPECT_EQ(app.run(), 0u);

    // Stages 1 and 2 run before the game's init, stages 3 and 4 after its beforeRun.
    Log expected = {"stage1", "stage2", "init", "afterInit", "beforeRun", "stage3", "stage4"};
    for (const std::string& s : drawnFrame())
        expected.push_back(s);
    // The 4 from update ends the second frame on the spot: neither the draw phases nor endFrame
    // follow.
    expected.insert(expected.end(), {"L0.begin", "L0.finish", "update"});
    // The stop mirrors the start: the game's three calls lie between stages 6 and 7.
    expected.insert(expected.end(), {"stage5", "stage6", "beforeStop", "beforeShutdown",
                                     "shutdown", "stage7", "stage8"});
    EXPECT_EQ(log, expected);
    // end closed the window.
    EXPECT_TRUE(app.window().destroyed());
    EXPECT_FALSE(pf::isWindow(app.window().handle()));
}

// The two scales number the same outcomes differently. Skipping the draw is 3 for a module but 2
// for the game, and leaving is 5 against 4. A request is 4 against 3, and in this table the
// module's request also drops the draw while the game's keeps it.
struct TranslationCase {
    const char* where;  // "list0" (module scale) or "update" (game scale)
    std::uint32_t answer;
    bool drawn;
    bool requestHandled;
    std::uint32_t frameAnswer;
};

TEST_F(AppFixture, FrameTranslatesModuleAndGameAnswers)
{
    const TranslationCase cases[] = {
        {"list0", 1, true, false, 0},  {"list0", 2, true, false, 0},
        {"list0", 3, false, false, 0}, {"list0", 4, false, true, 0},
        {"list0", 5, false, false, 2}, {"list0", 6, false, false, 3},
        {"update", 1, true, false, 0}, {"update", 2, false, false, 0},
        {"update", 3, true, true, 0},  {"update", 4, false, false, 2},
        {"update", 5, false, false, 3},
    };
    // One application serves all the cases. That works because each script holds a single answer,
    // which its own frame uses up.
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
    for (const TranslationCase& c : cases) {
        log.clear();
        if (std::string(c.where) == "list0")
            frameBegin.beginScript = {c.answer};
        else
            game.scripts["update"] = {c.answer};
        EXPECT_EQ(app.frame(), c.frameAnswer) << c.where << " " << c.answer;
        auto has = [&](const char* s) { return std::find(log.begin(), log.end(), s) != log.end(); };
        EXPECT_EQ(has("draw"), c.drawn) << c.where << " " << c.answer;
        EXPECT_EQ(has("handleRequest"), c.requestHandled) << c.where << " " << c.answer;
        // A skipped draw leaves the draw allowed again for the next frame.
        EXPECT_EQ(app.drawAllowed(), 1u);
    }
}

TEST_F(AppFixture, SkippedDrawBeforeTheDrawPhaseSkipsThePhaseToo)
{
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
    game.scripts["update"] = {2};
    app.frame();
    // L3 and L4 are both missing, yet endFrame still runs.
    EXPECT_EQ(log, (Log{"L0.begin", "L0.finish", "update", "endFrame"}));

    // Skipped by the draw-begin listener (a lost device): the draw-end phase
    // still runs, so that the display lock is left.
    log.clear();
    // A module's 3 comes too late to drop the phase: "draw" alone is left out, and L4 runs to
    // balance L3.
    drawBegin.beginScript = {3};
    app.frame();
    EXPECT_EQ(log, (Log{"L0.begin", "L0.finish", "update", "L3.begin", "L3.finish", "L4.begin",
                        "L4.finish", "endFrame"}));
}

TEST_F(AppFixture, RequestDuringUpdateThatSkipsTheDrawOfTheSameFrame)
{
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
    game.scripts["update"] = {3};
    // The request is handled between update and the draw, so its answer 2 can still cancel the
    // draw. L1 and L2 enclose the handling.
    game.scripts["handleRequest"] = {2};
    EXPECT_EQ(app.frame(), 0u);
    Log expected = {"L0.begin", "L0.finish", "update", "L1.begin", "L1.finish", "handleRequest",
                    "L2.begin", "L2.finish", "endFrame"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(app.drawAllowed(), 1u);

    // The next frame draws.
    log.clear();
    app.frame();
    EXPECT_EQ(log, drawnFrame());
}

TEST_F(AppFixture, RequestHandlingRepeatsWhileTheGameAsksAgain)
{
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
    // endFrame asks for a request with 3, the first handling asks again with 3, and the second
    // answers 4: two handlings, and the frame gives 2.
    game.scripts["endFrame"] = {3};
    game.scripts["handleRequest"] = {3, 4};
    EXPECT_EQ(app.frame(), 2u);  // the game's 4 leaves the loop
    long handled = std::count(log.begin(), log.end(), std::string("handleRequest"));
    EXPECT_EQ(handled, 2);
}

TEST_F(AppFixture, PendingEventsAreTakenInTheOrderTwoOneThree)
{
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
    zqWindow& w = app.window();
    // The events arrive as 3, 1, 2, so the order 2, 1, 3 in the log cannot come from their
    // arrival.
    w.engineWindowProc(pf::kNoWindow, pf::MsgSysCommand, pf::ScMaximize, 0);  // event 3
    w.engineWindowProc(pf::kNoWindow, pf::MsgSysCommand, pf::ScClose, 0);     // event 1
    w.engineWindowProc(pf::kNoWindow, pf::MsgSysKeyDown, pf::VkF4, 0);        // event 2
    // An answer of 0 lets the frame go on to the next pending event. The base game's 5 for event 2
    // would end the frame there.
    game.scripts["event2"] = {0};
    game.scripts["event1"] = {0};
    EXPECT_EQ(app.frame(), 0u);
    Log expected = {"L5.begin", "L5.finish", "event2", "L5.begin", "L5.finish", "event1",
                    "L5.begin", "L5.finish", "event3"};
    for (const std::string& s : drawnFrame())
        expected.push_back(s);
    EXPECT_EQ(log, expected);
}

TEST_F(AppFixture, EventAnswersEndTheFrameEarly)
{
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
    zqWindow& w = app.window();

    // The base game leaves the loop on a close request and aborts on Alt+F4.
    zqGameInterface base;
    // Shares the manager with the first application, so its frames write L5 entries too; the log
    // is cleared before it is compared.
    zqApplication plain(&base, &manager, nullptr, pf::SwShowDefault, "");
    plain.window().engineWindowProc(pf::kNoWindow, pf::MsgSysCommand, pf::ScClose, 0);
    EXPECT_EQ(plain.frame(), 2u);
    plain.window().engineWindowProc(pf::kNoWindow, pf::MsgSysKeyDown, pf::VkF4, 0);
    EXPECT_EQ(plain.frame(), 3u);

    // A listener's 5 on the event list aborts; the later events stay pending.
    log.clear();
    // Alt+F4 is event 2 and is taken first, so the close request behind it is still untouched when
    // the frame breaks off.
    w.engineWindowProc(pf::kNoWindow, pf::MsgSysKeyDown, pf::VkF4, 0);
    w.engineWindowProc(pf::kNoWindow, pf::MsgSysCommand, pf::ScClose, 0);
    event.beginScript = {5};
    // On this list a 5 makes the frame answer 3, whereas a 5 from the frame-begin list makes it 2.
    // The abort comes before the listener's finish and before the game hears of the event.
    EXPECT_EQ(app.frame(), 3u);
    EXPECT_EQ(log, (Log{"L5.begin"}));
    EXPECT_TRUE(w.eventPending(zqWindowEventClose));
}

TEST_F(AppFixture, QuitMessageEndsTheLoop)
{
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
    pf::postQuitMessage(0);
    EXPECT_EQ(app.running(), 1u);
    // The frame that takes the quit message still answers 0; the end shows in running() alone.
    EXPECT_EQ(app.frame(), 0u);
    EXPECT_EQ(app.running(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(AppFixture, StartFailures)
{
    struct Case {
        int stage;
        std::uint32_t answer;
        Log tail;  // what runs after the failing stage
    };
    const Log stops = {"stage5", "stage6", "beforeStop", "beforeShutdown",
                       "shutdown", "stage7", "stage8"};
    // A failure in stage 1 or 2 comes before the game's init and runs no stop calls, whatever the
    // answer. From stage 3 on, 5 leaves in order and 6 breaks off.
    const Case cases[] = {
        {1, 5, {"stage1"}},
        {2, 6, {"stage1", "stage2"}},
        {3, 5, {"stage1", "stage2", "init", "afterInit", "beforeRun", "stage3"}},
        {3, 6, {"stage1", "stage2", "init", "afterInit", "beforeRun", "stage3"}},
        {4, 5, {"stage1", "stage2", "init", "afterInit", "beforeRun", "stage3", "stage4"}},
    };
    for (const Case& c : cases) {
        log.clear();
        module.scripts.clear();
        module.scripts[c.stage] = {c.answer};
        zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
        app.run();
        Log expected = c.tail;
        // For stage 3 with answer 5 the log holds 6 start entries and 7 stop entries; with answer
        // 6 it ends after the first 6.
        bool leaves = c.stage >= 3 && c.answer == 5;
        if (leaves)
            expected.insert(expected.end(), stops.begin(), stops.end());
        EXPECT_EQ(log, expected) << "stage " << c.stage << " answer " << c.answer;
        // Only a normal leave closes the window through end.
        EXPECT_EQ(app.window().destroyed(), leaves);
        pf::clearMessages();
    }
}

TEST_F(AppFixture, GameStartAndStopFailures)
{
    // beforeRun, stages 3 and 4 and the frames are all skipped, but every stop call runs.
    game.scripts["afterInit"] = {4};  // leave: stop stages and end still run
    {
        zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
        app.run();
    }
    EXPECT_EQ(log, (Log{"stage1", "stage2", "init", "afterInit", "stage5", "stage6", "beforeStop",
                        "beforeShutdown", "shutdown", "stage7", "stage8"}));

    log.clear();
    // A quit message left by the first application would end the second one's loop before update
    // could answer 4.
    pf::clearMessages();
    game.scripts["update"] = {4};
    game.scripts["beforeShutdown"] = {5};  // abort: nothing further
    {
        zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
        app.run();
        // Checked inside the block, while the application still owns its window.
        EXPECT_FALSE(app.window().destroyed());
    }
    EXPECT_EQ(log.back(), "beforeShutdown");

    log.clear();
    pf::clearMessages();
    game.scripts["update"] = {4};
    // A module's 6 in a stop stage aborts as well, so the game's beforeStop is never reached.
    module.scripts[6] = {6};
    {
        zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
        app.run();
    }
    EXPECT_EQ(log.back(), "stage6");
}

TEST(zqSplitCommandLine, SplitsAtWhiteSpaceAndQuotes)
{
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    // Quotes group text without splitting the word around them, so a"b c"d is one argument, ab cd.
    // A quote that is never closed runs to the end of the line, and backslashes are kept as they
    // are.
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"game.exe", {"game.exe"}},
        {"  game.exe   -w  640 ", {"game.exe", "-w", "640"}},
        {"\"C:\\Program Files\\game.exe\" -x", {"C:\\Program Files\\game.exe", "-x"}},
        {"a\"b c\"d e", {"ab cd", "e"}},
        {"open \"unterminated run", {"open", "unterminated run"}},
        {"tab\tsep\r\nline", {"tab", "sep", "line"}},
    };
    for (const Case& c : cases) {
        zqArgumentBlock block = zqSplitCommandLine(c.line);
        ASSERT_EQ(block.count, c.args.size()) << c.line;
        for (std::size_t i = 0; i < c.args.size(); ++i)
            EXPECT_EQ(std::string(block.table[i]), c.args[i]) << c.line;
        if (block.count != 0) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.table) % 16, 0u);
            // The slot after the last argument holds an empty string, not the null pointer that
            // ends a C argv, so a loop has to go by the count.
            ASSERT_NE(block.table[block.count], nullptr);
            EXPECT_STREQ(block.table[block.count], "");
        } else {
            EXPECT_EQ(block.table, nullptr);
        }
        // Also called for an empty block, whose table is null.
        zqFreeArguments(block);
    }
    zqArgumentBlock none = zqSplitCommandLine(nullptr);
    EXPECT_EQ(none.count, 0u);
}

TEST(zqApplication, KeepsTheArgumentsOrOneByDefault)
{
    zqModuleManager m;
    // The game may be null here because the application is never run.
    zqApplication withArgs(nullptr, &m, nullptr, pf::SwShowDefault, "prog \"a b\" c");
    ASSERT_EQ(withArgs.argumentCount(), 3u);
    EXPECT_STREQ(withArgs.arguments()[1], "a b");

    // The splitter finds nothing in this line, but the application still offers one argument, so
    // arguments()[0] can be read.
    zqApplication empty(nullptr, &m, nullptr, pf::SwShowDefault, "  ");
    EXPECT_EQ(empty.argumentCount(), 1u);
    ASSERT_NE(empty.arguments(), nullptr);

    // The process's own command line names at least the program.
    zqApplication own(nullptr, &m);
    EXPECT_GE(own.argumentCount(), 1u);
    EXPECT_NE(std::string(own.arguments()[0]).find("test_zq"), std::string::npos);
}

TEST(zqApplication, ProgramWidePointer)
{
    zqModuleManager m;
    {
        zqApplication app(nullptr, &m, nullptr, pf::SwShowDefault, "");
        zqApplicationSet(&app);
        // The destructor takes the pointer back at the end of this block, which the check after it
        // relies on.
        EXPECT_EQ(zqApplicationGet(), &app);
    }
    EXPECT_EQ(zqApplicationGet(), nullptr);
}

TEST(zqGameInterface, BaseAnswers)
{
    zqGameInterface g;
    EXPECT_EQ(g.onEvent(1), 4u);
    EXPECT_EQ(g.onEvent(2), 5u);
    EXPECT_EQ(g.onEvent(3), 0u);
    // The answers are unsigned, so their OR is 0 only if each of them is 0.
    EXPECT_EQ(g.init() | g.update() | g.draw() | g.handleRequest() | g.shutdown(), 0u);
}

}  // namespace
