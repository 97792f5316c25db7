#pragma once
// A screen that shows one child screen and stands between it and its own
// parent: it makes the child, holds the menu pad for its controller port
// while the child is in use, ends the child on request and hands the
// selection made there on to its parent.
//
// Steps: 4 make the child, 5 the child is opening, 6 the child is in use,
// 18 done (the child is gone; the screen has reported 7, itself as
// parameter, to its parent, which ends it as it ends any page).
#include <cstdint>

#include "prg/mn/mnScene.h"

class mnChildScreen : public mnScene {
public:
    static constexpr std::int32_t kMakeChild = 4;
    static constexpr std::int32_t kChildOpening = 5;
    static constexpr std::int32_t kChildInUse = 6;
    static constexpr std::int32_t kDone = 18;

    // Ends the child.
    static constexpr std::int32_t kEndChild = 0x03000011;
    // A selection made on the child (the message's parameter); handed on
    // in step 6 only.
    static constexpr std::int32_t kSelection = 0x03000022;

    using ChildMaker = mnWindow* (*)(mnChildScreen* screen);

    // `port` is the controller port whose menu pad the screen holds while
    // its child is in use, with `ownerWord` as the pad owner's second word.
    mnChildScreen(ChildMaker maker, const mnPackageSet& packages, std::int32_t port, std::int32_t ownerWord);
    ~mnChildScreen() override;

    // The step handler: the window's own update, then the screen's step.
    void update() override;
    // The message handler: kEndChild ends the child (the screen is then
    // done); kSelection in step 6 is sent on to the parent with the same
    // parameter; 7 and 8 from the child (it closed or was backed out of)
    // end it likewise. These are answered false (kept from the child);
    // a selection outside step 6 is dropped. Any other code: true.
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    // The end handler: ends the child, gives the menu pad back when the
    // screen still holds it, and agrees to end.
    bool canEndStep() override;

    // The screen's step (see above).
    void stepOperation();
    mnWindow* child() const { return children.empty() ? nullptr : children.back(); }

    ChildMaker maker;
    mnPackageSet packages;
    std::int32_t port;
    std::int32_t ownerWord;
    std::int32_t step = kMakeChild;
    // The screen holds the menu pad (it took it in step 5 -> 6).
    std::uint8_t holdsPad = 0;
    // Step 18 has reported to the parent.
    std::uint8_t reported = 0;

private:
    void childGone();
    void releasePad();
};
