#pragma once
// Engine modules and the module manager that takes them through the start
// and stop stages and runs the per-frame phase lists.
//
// Answer codes of modules and phase listeners:
//   0 (also 1) done, go on
//   2 not yet ready: a repeated stage or phase calls again
//   3 skip this frame's draw
//   4 skip the draw and run request handling
//   5 leave the run loop normally (stop stages and end still run)
//   6 abort the run at once
// Results are combined by taking the largest answer (unsigned).
#include <cstdint>
#include <vector>

class zqModuleManager;

enum zqModuleAnswer : std::uint32_t {
    zqModuleDone = 0,
    zqModuleNotReady = 2,
    zqModuleSkipDraw = 3,
    zqModuleSkipDrawAndRequest = 4,
    zqModuleLeave = 5,
    zqModuleAbort = 6,
};

// A phase listener: one object per registration; a module carries its
// listeners inside itself. The event list passes the event code, the other
// lists 0.
class zqModuleListener {
public:
    virtual ~zqModuleListener() = default;
    virtual std::uint32_t begin(std::uint32_t code);
    // Repeated while any listener of the list answers 2.
    virtual std::uint32_t finish(std::uint32_t code);
};

// An engine module. Every stage answers 0 unless a module says otherwise.
class zqModule {
public:
    virtual ~zqModule() = default;
    // Start stages 1 to 4 (stages 2 and 4 are repeated passes).
    virtual std::uint32_t start1();
    virtual std::uint32_t start2();
    virtual std::uint32_t start3();
    virtual std::uint32_t start4();
    // Stop stages 5 to 8 (stages 6 and 8 are repeated passes).
    virtual std::uint32_t stop5();
    virtual std::uint32_t stop6();
    virtual std::uint32_t stop7();
    virtual std::uint32_t stop8();
    // Called once when the module is added; a module that wants phase calls
    // registers its listeners here through the manager's addListener.
    virtual std::uint32_t attach(zqModuleManager& manager);
};

// The six phase lists.
enum zqPhaseList : std::uint32_t {
    zqPhaseFrameBegin = 0,    // start of every frame, before the game update
    zqPhaseRequestBegin = 1,  // request handling, before the game's request operation
    zqPhaseRequestEnd = 2,    // request handling, after it (last to first)
    zqPhaseDrawBegin = 3,     // before the game draw
    zqPhaseDrawEnd = 4,       // after the game draw (last to first)
    zqPhaseEvent = 5,         // each window event, with the event code
    zqPhaseListCount = 6,
};

// The module manager is itself a module, so that one manager can be added to
// another; its stages run the stages of its modules. It does not own the
// modules or the listeners.
class zqModuleManager : public zqModule {
public:
    zqModuleManager();
    ~zqModuleManager() override = default;
    zqModuleManager(const zqModuleManager&) = delete;
    zqModuleManager& operator=(const zqModuleManager&) = delete;

    // First to last; records the stage reached after the pass.
    std::uint32_t start1() override;
    std::uint32_t start2() override;
    std::uint32_t start3() override;
    std::uint32_t start4() override;
    // Last to first; stage 5 records 5 before its pass.
    std::uint32_t stop5() override;
    std::uint32_t stop6() override;
    std::uint32_t stop7() override;
    std::uint32_t stop8() override;
    // Registers this manager's six forwarding listeners in the six lists of
    // the manager it is added to, in list order.
    std::uint32_t attach(zqModuleManager& manager) override;

    // Appends the listener to a list; answers 0 (an unknown list is ignored).
    std::uint32_t addListener(std::uint32_t list, zqModuleListener* listener);
    // One pass of `begin` over the list; the largest answer.
    std::uint32_t begin(std::uint32_t list, std::uint32_t code);
    // Repeated pass of `finish` over the list; the largest answer.
    std::uint32_t finish(std::uint32_t list, std::uint32_t code);

    // Adds a module and brings it up to the stage reached; answers the
    // largest answer of those stages. Refused (answers 0, nothing done) once
    // the stop stages have begun.
    std::uint32_t add(zqModule* module);

    std::int32_t stageReached() const { return stageReached_; }
    const std::vector<zqModule*>& modules() const { return modules_; }
    const std::vector<zqModuleListener*>& listeners(std::uint32_t list) const;

private:
    class Forwarder : public zqModuleListener {
    public:
        std::uint32_t begin(std::uint32_t code) override;
        std::uint32_t finish(std::uint32_t code) override;
        zqModuleManager* manager = nullptr;
        std::uint32_t list = 0;
    };

    template <class Call>
    std::uint32_t modulePass(bool forward, Call call);
    template <class Call>
    std::uint32_t repeatedModulePass(bool forward, Call call);

    Forwarder forwarders_[zqPhaseListCount];
    std::int32_t stageReached_ = 0;
    std::vector<zqModule*> modules_;
    std::vector<zqModuleListener*> lists_[zqPhaseListCount];
};
