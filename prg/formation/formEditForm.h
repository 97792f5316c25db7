#pragma once
// The controller of the formation-editing screen: it owns the edit-form
// field, keeps the selected slot, moves it with the menu keys, switches the
// field's view and opens the three-way switch of a player's awareness
// level beside the selected marker.
#include <algorithm>
#include <cstdint>

#include "prg/formation/formLargeFieldWindow.h"

struct formTeamWork;
class mnNode;
class mnTextNode;

// The three-way switch of a player's awareness level. Byte 0: the shown
// value (0..2) in its high four bits, the kind in its low four; byte 1: the
// stored level in its low four bits, the field's variant in its high four.
// Kind 1 (a team seen from the other end) shows the values reversed.
class formDefAwarenessWindow {
public:
    ~formDefAwarenessWindow();

    std::uint8_t kind() const { return std::uint8_t(bits[0] & 0x0F); }
    std::uint8_t shown() const { return std::uint8_t(bits[0] >> 4); }
    std::uint8_t level() const { return std::uint8_t(bits[1] & 0x0F); }
    std::uint8_t variant() const { return std::uint8_t(bits[1] >> 4); }
    std::uint8_t shownToLevel(std::uint8_t value) const
    {
        return kind() != 0 ? std::uint8_t(2 - std::min<int>(value, 2)) : value;
    }
    void setLevel(std::uint8_t level);
    void setShown(std::uint8_t value);
    void stepUp();
    void stepDown();
    // 3 a step, 2 decide, 1 cancel, 0 nothing.
    std::int32_t handleInput(std::uint32_t keys);
    // The text the switch shows now.
    std::uint32_t textId() const;

    std::uint8_t bits[2] = {0, 0};
    mnNode* node = nullptr;
    mnTextNode* text = nullptr;
    float rect[4] = {0.0f, 0.0f, 120.0f, 40.0f};
};

// A switch of `kind` showing `level`, placed at `point` inside `field`
// (x, y, w, h); its node from the layout when there is one.
formDefAwarenessWindow* formDefAwarenessCreate(std::uint8_t kind, std::uint8_t level, std::uint8_t variant,
                                               const float point[2], const float field[4]);

class formEditForm {
public:
    virtual ~formEditForm();

    // 0 nothing, 1 cancel, 2 decide, 3 the cursor moved, 4 the view changed.
    std::int32_t handleInput(std::uint32_t keys);
    void refresh();
    void openSwitch();
    void closeSwitch();
    // The selected slot set without a sound: the field's cursor there and
    // the slot's point taken.
    void select(std::int32_t s);
    // The field view record's formation block (53 bytes, slot 0 the
    // goalkeeper's place).
    const std::uint8_t* block() const { return view.block; }

    std::uint8_t mirrored = 0;
    std::uint8_t slot = 0;
    std::uint8_t variant = 0;
    std::uint8_t viewMode = 0;
    formTeamWork* team = nullptr;
    struct View {
        std::uint8_t order[32] = {};
        std::uint8_t block[kFormBlockSize] = {};
        std::uint8_t keeper[2] = {kFormKeeperX, kFormKeeperY};
        std::uint8_t available[32] = {};
    } view;
    formEditFormWindow* field = nullptr;
    formDefAwarenessWindow* awarenessSwitch = nullptr;
    void* third = nullptr;
    std::uint8_t point[2] = {0, 0};

private:
    bool selectable(std::int32_t s) const;
    void moveTo(std::int32_t s);
};

formEditForm* formEditFormCreate(std::uint8_t mirrored, std::uint8_t variant, formTeamWork* team);
