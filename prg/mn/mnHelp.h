#pragma once
// The help window (layout "cmn_help"): a page that darkens the screen and
// shows one long text in a box whose lines the player scrolls with up and
// down. Decide, cancel or the help button close it. A confirming window
// (flag bit 0) answers 7 on decide, ignores the help button and shows no
// help entry in the footer; a plain one answers 8 to all three.
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"

class mnChoice;
class mnHelp;
class mnTextNode;

class mnHelpControl : public mnControl {
public:
    static constexpr std::int32_t kMaxTexts = 10;
    explicit mnHelpControl(mnHelp* h);
    ~mnHelpControl() override;
    void onUp() override { scroll(top - 1); }
    void onDown() override { scroll(top + 1); }
    void onDecide() override;
    void onCancel() override;
    // The help button.
    void onAction3() override;
    void restoreFooter();
    // Moves the first visible line (clamped); nothing while all lines fit.
    void scroll(std::int32_t newTop);
    // Shows each text only while its lines overlap the window.
    void refreshVisibility();

    mnHelp* help;
    std::int32_t top = 0;
    std::int32_t textCount = 1;
    std::int32_t totalLines = 0;
    std::int32_t visibleLines = 1;
    float textOffset = 0.0f;
    float linePitch = 0.0f;
    std::uint8_t helpFlags = 0;
    mnTextNode* texts[kMaxTexts] = {};
    std::int32_t textLines[kMaxTexts] = {};
    std::int32_t savedFooter[16];
};

class mnHelp : public mnPage {
public:
    explicit mnHelp(std::int32_t port = 16) : padPort(port) {}
    ~mnHelp() override;
    void setup();
    void setText(std::uint32_t textId);

    void onFirstOpened() override;
    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;

    mnHelpControl* controller = nullptr;
    std::int32_t padPort = 16;
    std::uint8_t helpFlags = 0;  // bit 0: a confirming window
    mnWindowContainer* container = nullptr;
    mnChoice* list = nullptr;
    mnNode* content = nullptr;
    mnTextNode* textTemplate = nullptr;
    bool coverHeld = false;
};

mnHelp* mnHelpCreate(std::int32_t port);
