#pragma once
// The stadium selection page: a carousel of stadium pictures browsed with
// left and right (the third button picks one at random, the fourth opens
// the conditions sub-page) in front of the selection backdrop. Layout
// "stadium_select": node 0 the root, whose first child is the browser (its
// cells show the pictures through texture slots 1-9; animations 7 and 8
// slide the row, 9 rests it; its innermost node is the sky, animations 10
// to 14), and node 4 the conditions sub-panel (four rows, each with a text
// showing its entry).
//
// The page tells its owner the stadium position every frame (0x4000005),
// 7 when it leaves after a decision (conditions stored, match environment
// applied) and 0x4000001 when the user cancels.
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnSpinList.h"
#include "prg/mn/mnWindow.h"

class mnDialogAgreement;
class mnTextNode;
class slStadiumSelect;

// The clock of the browser's repeat rule (milliseconds); tests move it.
extern std::uint32_t (*slStadiumClock)();

struct slStadiumRepeat {
    std::int32_t count = 0;
    std::uint32_t last = 0;
};

class slStadiumBrowser : public mnControl {
public:
    static constexpr std::uint32_t kSecondStepMs = 200;
    static constexpr std::uint32_t kRandomPickMs = 66;
    static constexpr std::int32_t kOpenConditions = 10;

    slStadiumBrowser(mnNode* node, std::int32_t port);
    void afterInput(std::int32_t action) override;
    void onAction4() override;

    // One step forward (+1) or back (-1), and a random other position.
    void step(std::int32_t direction);
    void pickRandom();
    // The position texts ("%d/%d" and the stadium's name) and the pictures.
    void showPosition();

    mnNode* node = nullptr;
    mnSpinList spin;
    std::uint8_t position = 0;
    std::uint8_t previousStadium = 0;
    std::uint8_t changed = 0;
    // Left, right and the random pick.
    slStadiumRepeat repeat[3];
};

// The conditions sub-page's choice widget: up and down choose a condition,
// left and right step its entry.
class slStadiumEnvChoice : public mnControl {
public:
    slStadiumEnvChoice(class slStadiumEnvPage* page, std::int32_t port);
    void onUp() override { move(-1); }
    void onDown() override { move(1); }
    void onLeft() override { change(-1); }
    void onRight() override { change(1); }
    void move(std::int32_t d);
    void change(std::int32_t d);
    slStadiumEnvPage* page;
    std::int32_t item = 0;
};

class slStadiumEnvPage : public mnPage {
public:
    slStadiumEnvPage(std::int32_t port, slStadiumSelect* owner, mnNode* panel, std::uint8_t ownDefault);
    ~slStadiumEnvPage() override;
    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void kill() override;

    // The entry texts of the four conditions and the sky.
    void refresh();
    void playSky();

    slStadiumSelect* owner;
    mnNode* panel;
    std::uint8_t ownDefault;
    std::int32_t port;
    slStadiumEnvChoice* choice = nullptr;
    std::uint8_t saved[4] = {};
    std::uint8_t asked = 0;
    std::uint8_t held = 0;
    mnDialogAgreement* dialog = nullptr;
};

class slStadiumSelect : public mnPage {
public:
    slStadiumSelect();
    ~slStadiumSelect() override;
    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onOpened() override;
    void onClosed() override;
    void onHidden() override;
    bool canEndStep() override;

    bool build();
    // Opens the conditions sub-page / it ended.
    void openConditions();
    void conditionsEnded();
    void setFooter(bool on);
    // The sky of the current conditions on the browser's innermost node.
    void playSky();
    // The current stadium id of the browser.
    std::uint8_t stadiumId() const;

    mnNode* pageRoot = nullptr;
    mnNode* panel = nullptr;
    mnNode* sky = nullptr;
    slStadiumBrowser* browser = nullptr;
    slStadiumEnvPage* conditionsPage = nullptr;
    std::uint8_t conditions[4] = {};
    std::uint8_t subPage = 0;
    std::uint8_t requested[2] = {};
    std::uint8_t built = 0;
};

slStadiumSelect* slStadiumSelectCreate();

// The conditions' entry texts (the last entry of each is the random one).
extern const std::uint32_t* const kSlConditionTexts[4];
// Footer lines of the page.
constexpr std::uint32_t kSlStadiumFooterA = 0x0002011E;
constexpr std::uint32_t kSlStadiumRandomText = 0x006C003A;
constexpr std::uint32_t kSlStadiumDiscardQuestion = 0x006C0084;
