#pragma once
// The page input controller: turns the buttons of one controller port into
// up to 14 actions, moves the cursor over a choice group by the page's key
// and edge rules, plays the item animations of focus changes and decisions,
// shows the focused item's help and calls one overridable operation per
// action. Its result tells the page what was decided: 253 stay, 254 close,
// 255 hide (backed out).
#include <cstdint>
#include <vector>

class mnAnime;
class mnChoice;
class mnChoiceGroup;
class mnNode;
class mnObject;
struct mnPadPort;

class mnControl {
public:
    static constexpr std::int32_t kStay = 253, kClose = 254, kHide = 255;
    // Test modes of an action.
    static constexpr std::int32_t kRepeat = 0, kPress = 1, kHold = 2, kOff = 3;

    struct KeyRule {
        std::int32_t action, from, to;
        std::int16_t fromCol, fromRow, toCol, toRow;
        std::uint8_t keepOld = 0, remember = 0, enabled = 1;
    };
    struct EdgeRule {
        std::int32_t action, from, to;
        std::uint8_t keepOld = 0, remember = 0, enabled = 1;
    };
    struct Waiting {
        mnAnime* node;
        std::uint8_t anim;
    };
    struct PullDown {
        mnNode* item;
        mnObject* widget;
        std::uint8_t endStop = 0;
        std::vector<std::int32_t> help;
    };

    mnControl();
    virtual void onPullDownOpened(std::int32_t) {}
    virtual void onPullDownClosed(std::int32_t) {}
    virtual ~mnControl();
    virtual void afterInput(std::int32_t) {}
    virtual void onUp() {}
    virtual void onDown() {}
    virtual void onLeft() {}
    virtual void onRight() {}
    virtual void onDecide() { result = kClose; }
    virtual void onCancel() { result = kHide; }
    virtual void onAction3() {}
    virtual void onAction4() {}
    virtual void onAction9() {}
    virtual void onAction10() {}
    virtual void onAction11() {}
    virtual void onAction12() {}
    virtual void onAction13() {}
    virtual void onAction14() {}
    virtual void onCursorMoved() {}
    virtual void onChoiceChanged() {}
    virtual void onPullDownChanged(std::int32_t) {}

    // The port handle is acquired on the first call (port 16: the current
    // device's).
    void setChoiceGroup(mnChoiceGroup* group, std::int32_t port);
    // Rule index, or -1.
    std::int32_t addKeyRule(std::int32_t action, std::int32_t from, std::int32_t to, std::int16_t fromCol,
                            std::int16_t fromRow, std::int16_t toRow);
    std::int32_t addKeyRule(std::int32_t action, std::int32_t from, std::int32_t to, std::int16_t fromRow,
                            std::int16_t toRow);
    std::int32_t addEdgeRule(std::int32_t action, std::int32_t from, std::int32_t to);
    void setKeyRuleEnabled(std::int32_t index, std::uint8_t on);
    void setEdgeRuleEnabled(std::int32_t index, std::uint8_t on);
    void setRememberForChoice(std::int32_t choice, std::uint8_t on);
    bool addPullDown(mnNode* item, mnObject* widget);
    // One text id per cell of the choice (-1 none).
    void setHelpTexts(std::int32_t choice, const std::int32_t* ids, std::size_t count);
    void setResult(std::int32_t code) { result = code; }
    // Back to the default test modes.
    void setModes();
    void selectChoice(std::int32_t choice);
    void playItemAnimation(mnNode* item, std::int32_t move);
    void playGroupAnimation5();
    bool usesHelp() const;
    void update();
    void syncFocus();
    // The page opened: the current list's cursor and the focused help.
    void restoreCursor();

    // The frame's action (0 none), taken once until an evaluator gives it
    // back by clearing `acted`.
    std::int32_t evaluate();
    mnChoice* currentChoice() const;
    mnNode* focusedItem() const;

    std::vector<KeyRule> keyRules;
    std::vector<EdgeRule> edgeRules;
    std::vector<Waiting> waiting;
    std::vector<std::vector<std::int32_t>> helpTexts;
    mnChoiceGroup* group = nullptr;
    std::int32_t current = 0;
    std::int32_t previousChoice = 0;
    std::int32_t previousCell = 0;
    std::int32_t result = kStay;
    std::int32_t rememberedCol = -1, rememberedRow = -1;
    std::vector<PullDown> pullDowns;
    std::int32_t openPullDown = -1;
    std::uint8_t pullDownOpen = 0;
    std::uint8_t syncedChoice = 255, syncedCell = 255;
    std::uint8_t pendingDecide = 255;
    std::uint8_t disabled = 0, locked = 0, moved = 0;
    std::int32_t modes[15];
    mnPadPort* port = nullptr;
    std::uint8_t acted = 0;
    std::uint8_t busy = 0;
    std::int32_t action = 0;
    // While a pull-down is open: the modes of its increasing and decreasing
    // step actions (8 and 7 for the selectors, 6 and 5 for the vertical
    // list, which steps up and down) and the value it opened with.
    std::int32_t savedIncreaseMode = 0, savedDecreaseMode = 0;
    std::int32_t savedValue = 0;

private:
    bool edgeRulesStep();
    bool keyRulesStep();
    bool moveStep();
    void dispatch(std::int32_t a);
    void showHelp();
    void leaveChoice(std::int32_t old, std::uint8_t keepOld);
    void placeOnEdge(mnChoice* c, std::int32_t a);
    mnNode* topNode() const;
    // Decide on an item that holds a pull-down opens it (false: none).
    bool openFocusedPullDown();
    // The frame's input while a pull-down is open.
    void pullDownInput();
    void closePullDown(std::int32_t value);
    void showPullDownHelp(const PullDown& entry, std::int32_t value);
};

// The page's calls on its controllers.
void mnControlDestroy(mnControl* c);
// True when the controller shows help texts.
bool mnControlPending(mnControl* c);
void mnControlSetResult(mnControl* c, std::int32_t code);
void mnControlUpdate(mnControl* c);
std::int32_t mnControlResult(mnControl* c);
void mnControlSyncFocus(mnControl* c);
void mnControlRestoreCursor(mnControl* c);
