#pragma once
// Fixed-answer windows: menu windows that answer the window that made them
// on their second update, where other windows would ask the user. The two
// no-answer windows answer 8 (cancelled), the yes task 7 (decided), unless
// a 7 or 8 reached them first, which they then pass on. Each ends itself
// after answering. States: 0 new, 1 idle, 2 answer 7 pending, 3 answer 8
// pending.
//
// Also the data package set that a select-flow screen requests for the
// screen it opens.
#include <cstdint>

#include "prg/mn/mnWindow.h"

class mnAnswerWindowBase : public mnWindow {
public:
    // Replaces the window's framework update whole: nothing is loaded,
    // built or read from the pads.
    void update() override;
    bool handleMessage(sysActorMessage* message) override;

    std::uint32_t answerState = 0;

protected:
    // The state a new window moves to on its first update.
    virtual std::uint32_t firstAnswer() const = 0;
};

class mnAnswerNoWindow : public mnAnswerWindowBase {
public:
    explicit mnAnswerNoWindow(std::uint32_t mode) : mode(mode) {}
    std::uint32_t mode;
    std::uint8_t spare = 0;
    std::uint32_t count = 16;

protected:
    std::uint32_t firstAnswer() const override { return 3; }
};

class mnTeamAnswerNoWindow : public mnAnswerWindowBase {
public:
    mnTeamAnswerNoWindow(const std::uint32_t* teamRecord, std::int32_t side, std::int32_t mode);
    std::uint32_t invertedMode;
    std::uint32_t side;
    std::uint32_t count;
    std::uint32_t word0 = 0;
    std::uint32_t word1 = 1;

protected:
    std::uint32_t firstAnswer() const override { return 3; }
};

class mnAnswerYesTask : public mnAnswerWindowBase {
protected:
    std::uint32_t firstAnswer() const override { return 2; }
};

// Null when memory is short.
mnAnswerNoWindow* mnAnswerNoWindowCreate(std::uint32_t mode);
mnTeamAnswerNoWindow* mnTeamAnswerNoWindowCreate(const std::uint32_t* teamRecord, std::int32_t side,
                                                 std::int32_t mode);
mnAnswerYesTask* mnAnswerYesTaskCreate();

// The package set of a select flow's screen: textures 729, 1009 and 872,
// layouts 728, 1008 and 871, no texts. Built afresh on every call.
mnPackageSet* mnFileSetBuildFlow(mnPackageSet* out);
