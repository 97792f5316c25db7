/*
 * Drives a program from start to finish: the command line is split into arguments, the window is
 * made, and a loop alternates window messages, listener phases and game operations. Modules and
 * the game steer it through their answers, which two translators turn into go on, leave or abort,
 * with skip-draw and request kept in atomic words that the frame code reads later. Leaving still
 * runs the stop stages and closes the window, while an abort returns from run() without either.
 * The game and the manager are borrowed pointers; the argument block is owned.
 */
#include "zq/zqApplication.h"

#include <cstring>
#include <new>
#include <vector>

// The base operations answer 0, which translates to going on with no side effect, so a game
// overrides just the operations it needs.
std::uint32_t zqGameInterface::init() { return 0; }
std::uint32_t zqGameInterface::beforeRun() { return 0; }
std::uint32_t zqGameInterface::afterInit() { return 0; }
std::uint32_t zqGameInterface::shutdown() { return 0; }
std::uint32_t zqGameInterface::beforeStop() { return 0; }
std::uint32_t zqGameInterface::beforeShutdown() { return 0; }
std::uint32_t zqGameInterface::update() { return 0; }
std::uint32_t zqGameInterface::draw() { return 0; }
std::uint32_t zqGameInterface::endFrame() { return 0; }
std::uint32_t zqGameInterface::handleRequest() { return 0; }

// These are answers on the game scale: 4 becomes a leave, so closing the window still runs the
// stop stages, while 5 becomes an abort that skips them.
std::uint32_t zqGameInterface::onEvent(std::uint32_t code)
{
    switch (code) {
    case zqWindowEventClose: return 4;
    case zqWindowEventAltF4: return 5;
    default: return 0;
    }
}

// --- command line -----------------------------------------------------------

namespace {

constexpr std::align_val_t kArgumentAlign{16};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// What an application keeps when its command line yields no argument.
char gEmptyText[1] = {'\0'};
// Pairs with the initial argument count of 1: one empty argument, then the entry after the last.
// It is static storage and never enters argumentBlock_, so the destructor does not try to free it.
char* gDefaultArguments[2] = {gEmptyText, gEmptyText};

zqApplication* gApplication = nullptr;

}  // namespace

// Works in two passes: the texts are collected first, so the single block can be sized exactly.
// For a "b c"d the arguments are a and b cd, because quotes only toggle the mode and do not end an
// argument. With 8-byte pointers that takes 24 bytes of table, 2 + 5 of text and 1 for the empty
// text, 32 in all.
zqArgumentBlock zqSplitCommandLine(const char* line)
{
    zqArgumentBlock block;
    if (line == nullptr)
        return block;
    std::vector<std::string> args;
    const std::size_t length = std::strlen(line);
    std::size_t i = 0;
    for (;;) {
        while (i < length && isBlank(line[i]))
            ++i;
        if (i >= length)
            break;
        std::string arg;
        bool quoted = false;
        while (i < length) {
            char c = line[i];
            if (c == '"') {
                quoted = !quoted;
                ++i;
                continue;
            }
            if (!quoted && isBlank(c))
                break;
            arg += c;
            ++i;
        }
        // Pushed even when empty: a bare pair of quotes starts an argument and adds no characters,
        // which gives one argument with an empty text.
        args.push_back(std::move(arg));
    }
    if (args.empty())
        return block;

    std::size_t size = (args.size() + 1) * sizeof(char*);
    for (const std::string& a : args)
        size += a.size() + 1;
    size += 1;  // the empty text after the last argument
    // Allocated with an explicit alignment, so zqFreeArguments must pass the same alignment to the
    // matching delete.
    void* memory = ::operator new(size, kArgumentAlign);
    char** table = static_cast<char**>(memory);
    char* text = static_cast<char*>(memory) + (args.size() + 1) * sizeof(char*);
    for (std::size_t k = 0; k < args.size(); ++k) {
        table[k] = text;
        std::memcpy(text, args[k].c_str(), args[k].size() + 1);
        text += args[k].size() + 1;
    }
    *text = '\0';
    table[args.size()] = text;
    block.count = static_cast<std::uint32_t>(args.size());
    block.table = table;
    return block;
}

// Clears the block after freeing it, so a second call, or a call on a block that never had a
// table, does nothing.
void zqFreeArguments(zqArgumentBlock& block)
{
    if (block.table != nullptr)
        ::operator delete(static_cast<void*>(block.table), kArgumentAlign);
    block.table = nullptr;
    block.count = 0;
}

// --- application ------------------------------------------------------------

namespace {
// Stand-ins when the entry gives no game or manager: they answer 0 throughout.
zqGameInterface gNoGame;
}  // namespace

zqApplication::zqApplication(zqGameInterface* game, zqModuleManager* manager, void* instance,
                             std::int32_t showCommand, const char* commandLine)
    : arguments_(gDefaultArguments),
      game_(game != nullptr ? game : &gNoGame),
      manager_(manager),
      window_(instance, showCommand)
{
    // Declared outside the if because commandLine may point into it until the split below has
    // copied the texts.
    std::string own;
    if (commandLine == nullptr) {
        own = pf::commandLine();
        commandLine = own.c_str();
    }
    argumentBlock_ = zqSplitCommandLine(commandLine);
    if (argumentBlock_.count != 0) {
        argumentCount_ = argumentBlock_.count;
        arguments_ = argumentBlock_.table;
    }
}

zqApplication::~zqApplication()
{
    // Cleared only when this object is the recorded one, so destroying another application leaves
    // the record alone.
    if (gApplication == this)
        gApplication = nullptr;
    zqFreeArguments(argumentBlock_);
}

// Skip and request answers act at once by setting a word and then report going on; the caller sees
// no difference, and the effect comes when the frame next reads that word.
std::uint32_t zqApplication::translateModuleAnswer(std::uint32_t answer)
{
    switch (answer) {
    case zqModuleSkipDraw:
        zqAtomicExchange(drawAllowed_, 0);
        return zqRunGoOn;
    case zqModuleSkipDrawAndRequest:
        zqAtomicExchange(drawAllowed_, 0);
        zqAtomicExchange(request_, 1);
        return zqRunGoOn;
    case zqModuleLeave:
        return zqRunLeave;
    case zqModuleAbort:
        return zqRunAbort;
    default:  // 0, 1, 2 (a repeated pass already waited) and unknown answers
        return zqRunGoOn;
    }
}

std::uint32_t zqApplication::translateGameAnswer(std::uint32_t answer)
{
    switch (answer) {
    case 2:
        zqAtomicExchange(drawAllowed_, 0);
        return zqRunGoOn;
    case 3:
        zqAtomicExchange(request_, 1);
        return zqRunGoOn;
    case 4:
        return zqRunLeave;
    case 5:
        return zqRunAbort;
    default:
        return zqRunGoOn;
    }
}

// Listener answers go through the same translation as in a frame, so a skip given here cancels the
// draw of the frame that follows the events. The game's leave is passed on as a leave, unlike a
// listener's.
std::uint32_t zqApplication::onEvent(std::uint32_t code)
{
    // A listener that wants out aborts here: the event came from the window,
    // so there is no frame to finish.
    if (manager_ != nullptr) {
        if (translateModuleAnswer(manager_->begin(zqPhaseEvent, code)) != zqRunGoOn)
            return zqRunAbort;
        if (translateModuleAnswer(manager_->finish(zqPhaseEvent, code)) != zqRunGoOn)
            return zqRunAbort;
    }
    return translateGameAnswer(game_->onEvent(code));
}

std::uint32_t zqApplication::init()
{
    // No cursor of our own over the window; the game decides when the system
    // cursor shows.
    pf::showCursor(false);
    window_.registerClass();
    window_.createWindow();
    return zqRunGoOn;
}

// Module stages 1 and 2 come before the game's init, stages 3 and 4 after its beforeRun. A leave
// from the first two is turned into an abort, so run() does not call stop() for a game that was
// never initialised; later leaves are passed on unchanged.
std::uint32_t zqApplication::start()
{
    pf::showWindow(window_.handle(), pf::SwShowDefault);

    std::uint32_t answer;
    if (manager_ != nullptr) {
        if (translateModuleAnswer(manager_->start1()) != zqRunGoOn)
            return zqRunAbort;
        if (translateModuleAnswer(manager_->start2()) != zqRunGoOn)
            return zqRunAbort;
    }
    if ((answer = translateGameAnswer(game_->init())) != zqRunGoOn)
        return answer;
    if ((answer = translateGameAnswer(game_->afterInit())) != zqRunGoOn)
        return answer;
    if ((answer = translateGameAnswer(game_->beforeRun())) != zqRunGoOn)
        return answer;
    if (manager_ == nullptr)
        return zqRunGoOn;
    if ((answer = translateModuleAnswer(manager_->start3())) != zqRunGoOn)
        return answer;
    return translateModuleAnswer(manager_->start4());
}

std::uint32_t zqApplication::frame()
{
    // A nonzero pump ends the loop through running_ while the answer stays go on, so run() falls
    // out of its loop and continues with stop().
    if (window_.pumpMessages() != 0) {
        zqAtomicExchange(running_, 0);
        return zqRunGoOn;
    }
    for (std::uint32_t code = window_.takeEvent(); code != zqWindowEventNone;
         code = window_.takeEvent()) {
        std::uint32_t answer = onEvent(code);
        if (answer != zqRunGoOn)
            return answer;
    }
    return frameProper();
}

// Returns from the enclosing function at the first answer that is not go on. The do/while makes it
// one statement, which the unbraced if before draw() relies on.
#define ZQ_STEP(expr)                             \
    do {                                          \
        std::uint32_t zqStepAnswer_ = (expr);     \
        if (zqStepAnswer_ != zqRunGoOn)           \
            return zqStepAnswer_;                 \
    } while (0)

std::uint32_t zqApplication::handleRequests()
{
    while (zqAtomicRead(request_) != 0) {
        // Cleared before the handlers run, so a request raised while one is being handled survives
        // and causes another pass.
        zqAtomicExchange(request_, 0);
        if (manager_ != nullptr) {
            ZQ_STEP(translateModuleAnswer(manager_->begin(zqPhaseRequestBegin, 0)));
            ZQ_STEP(translateModuleAnswer(manager_->finish(zqPhaseRequestBegin, 0)));
        }
        ZQ_STEP(translateGameAnswer(game_->handleRequest()));
        if (manager_ != nullptr) {
            ZQ_STEP(translateModuleAnswer(manager_->begin(zqPhaseRequestEnd, 0)));
            ZQ_STEP(translateModuleAnswer(manager_->finish(zqPhaseRequestEnd, 0)));
        }
    }
    return zqRunGoOn;
}

std::uint32_t zqApplication::frameProper()
{
    if (manager_ != nullptr) {
        ZQ_STEP(translateModuleAnswer(manager_->begin(zqPhaseFrameBegin, 0)));
        ZQ_STEP(translateModuleAnswer(manager_->finish(zqPhaseFrameBegin, 0)));
    }
    ZQ_STEP(translateGameAnswer(game_->update()));
    ZQ_STEP(handleRequests());

    // A draw skipped before the draw phase skips the phase too.
    if (zqAtomicCompareExchange(drawAllowed_, 1, 0) != 0) {
        if (manager_ != nullptr) {
            ZQ_STEP(translateModuleAnswer(manager_->begin(zqPhaseDrawBegin, 0)));
            ZQ_STEP(translateModuleAnswer(manager_->finish(zqPhaseDrawBegin, 0)));
        }
        // Tested again because a listener of the draw-begin phase may have skipped the draw. The
        // draw-end phase still runs then, so the two phases stay paired.
        if (zqAtomicCompareExchange(drawAllowed_, 1, 0) != 0)
            ZQ_STEP(translateGameAnswer(game_->draw()));
        if (manager_ != nullptr) {
            ZQ_STEP(translateModuleAnswer(manager_->begin(zqPhaseDrawEnd, 0)));
            ZQ_STEP(translateModuleAnswer(manager_->finish(zqPhaseDrawEnd, 0)));
        }
        ZQ_STEP(handleRequests());
    }

    // A skip answered here comes after this frame's draw test and therefore hits the next frame's
    // draw; a request is handled right below.
    ZQ_STEP(translateGameAnswer(game_->endFrame()));
    return handleRequests();
}

#undef ZQ_STEP

// Compares raw answers instead of translating them: the run is already leaving, so only an abort
// matters, and the draw and request words stay untouched.
std::uint32_t zqApplication::stop()
{
    if (manager_ != nullptr) {
        if (manager_->stop5() == zqModuleAbort)
            return zqRunAbort;
        if (manager_->stop6() == zqModuleAbort)
            return zqRunAbort;
    }
    if (game_->beforeStop() == 5)
        return zqRunAbort;
    if (game_->beforeShutdown() == 5)
        return zqRunAbort;
    if (game_->shutdown() == 5)
        return zqRunAbort;
    if (manager_ != nullptr) {
        if (manager_->stop7() == zqModuleAbort)
            return zqRunAbort;
        if (manager_->stop8() == zqModuleAbort)
            return zqRunAbort;
    }
    return zqRunGoOn;
}

std::uint32_t zqApplication::end()
{
    window_.closeAndWait();
    return zqRunGoOn;
}

// A leave from init() goes straight to end(), a leave from start() runs stop() and end() without a
// frame, and an abort returns at once.
std::uint32_t zqApplication::run()
{
    std::uint32_t answer = init();
    if (answer == zqRunAbort)
        return 0;
    if (answer != zqRunLeave) {
        answer = start();
        if (answer == zqRunAbort)
            return 0;
        if (answer != zqRunLeave) {
            // Drops skips and requests left over from the start stages, so the first frame begins
            // with drawing allowed and nothing pending.
            zqAtomicExchange(request_, 0);
            zqAtomicExchange(drawAllowed_, 1);
            while (zqAtomicRead(running_) != 0) {
                answer = frame();
                if (answer == zqRunLeave)
                    zqAtomicExchange(running_, 0);
                else if (answer == zqRunAbort)
                    return 0;
            }
        }
        if (stop() == zqRunAbort)
            return 0;
    }
    end();
    return 0;
}

zqApplication* zqApplicationGet() { return gApplication; }

void zqApplicationSet(zqApplication* application) { gApplication = application; }
