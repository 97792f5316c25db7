#pragma once
// The holder of the figure a menu screen shows: it keeps one human model
// and its animation player and forwards the screen's few calls to them
// while the figure is shown.
#include <cstdint>

// What the holder asks of the figure it keeps (the menu model view's
// human model provides it).
class mdlHumanView {
public:
    virtual ~mdlHumanView() = default;
    // The hand set-up (two values) with the hand variant.
    virtual void setHands(std::uint8_t handVariant, std::int32_t a, std::int32_t b) = 0;
    virtual void rebuild(std::int32_t value) = 0;
    virtual void setWords(std::uint32_t first, std::uint32_t second) = 0;
    // The detail byte, taken over by apply().
    virtual void setDetail(std::uint8_t detail) = 0;
    virtual void apply() = 0;
    virtual void update(float a, float b, float c) = 0;
};

// The figure's animation player as the holder drives it.
class mdlHumanViewPlayer {
public:
    virtual ~mdlHumanViewPlayer() = default;
    // Poses the figure after its update.
    virtual void applyTo(mdlHumanView* model) = 0;
};

// The settings record of the holder.
struct mdlHumanHolderSettings {
    std::uint8_t shown = 0;
    float scale = 0.001f;
    std::uint32_t words[4] = {0, 0, 0, 0};
};

class mdlHumanHolder {
public:
    // The holder with its figure, or null when the figure or its player
    // cannot be made.
    static mdlHumanHolder* create();
    virtual ~mdlHumanHolder();
    mdlHumanHolder(const mdlHumanHolder&) = delete;
    mdlHumanHolder& operator=(const mdlHumanHolder&) = delete;

    virtual bool answersTrue() { return true; }
    // Makes the figure's animation player; false without a figure or a
    // player.
    virtual bool setup();
    virtual void nothing() {}
    virtual bool answersTrueToo() { return true; }
    virtual void update(float a, float b, float c);
    virtual void setDetail(std::uint8_t detail);

    // Only with a figure: hands, a rebuild for a nonzero value, the two
    // words for a nonzero first one, and the detail byte.
    static void configure(mdlHumanHolder* holder, std::uint8_t handVariant, std::int32_t a, std::int32_t b,
                          std::int32_t rebuildValue, std::uint32_t first, std::uint32_t second,
                          std::uint8_t detail);

    mdlHumanHolderSettings settings;
    mdlHumanView* model = nullptr;
    mdlHumanViewPlayer* player = nullptr;
    std::uint32_t word = 0;

protected:
    mdlHumanHolder() = default;
};

// How the holder makes its figure and the figure's player: by default a
// player in training kit (mdlHumanTraining) with an animation player of
// its own; tests may put other makers in.
using mdlHumanViewMaker = mdlHumanView* (*)();
using mdlHumanViewPlayerMaker = mdlHumanViewPlayer* (*)(mdlHumanView* model);
extern mdlHumanViewMaker gMdlHumanViewMaker;
extern mdlHumanViewPlayerMaker gMdlHumanViewPlayerMaker;
