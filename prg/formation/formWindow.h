#pragma once
// The base of the editor's windows on the layout "formation": the frame
// node of the window's own entry (with its list of sub-windows or its
// first child), an optional caption plate (entry 140), and the protocol
// every editor window shares: message 0x8000004 closes with decide,
// 0x8000005 with cancel, 0x8000006 shows or hides the window's nodes when
// it is meant for the window's side; the frame step answers the result
// word (0 open, 1 decide, 2 cancel).
//
// A window whose entry the layout lacks is left out: its set-up fails, a
// log line names the entry, and its create function answers none.
#include <cstdint>

#include "prg/mn/mnWindow.h"

class mnNode;
class mnObject;
class mnOpd;
class mnTextNode;

// The editor's window messages.
constexpr std::int32_t kFormMsgDecide = 0x8000004;
constexpr std::int32_t kFormMsgCancel = 0x8000005;
constexpr std::int32_t kFormMsgShow = 0x8000006;

// What a show message (0x8000006) carries: its parameter points to one of
// these (a message without one is not handled).
struct formShowRecord {
    std::uint8_t visible = 0;
    std::uint8_t side = 0;
};

// The window results.
constexpr std::int32_t kFormOpen = 0, kFormDecide = 1, kFormCancel = 2;

// The editor's menu sounds: slot `slot` requested for the port that edits
// `side` (set by the data manager; port 0 until then). A sink replaces the
// request (null puts the menu sound request back).
void formMenuSound(std::int32_t slot, std::uint8_t side = 0);
void formSidePortSet(std::uint8_t side, std::int32_t port);
void formMenuSoundSinkSet(void (*sink)(std::int32_t port, std::int32_t slot));

// The editor's layout, "formation": the one the data manager holds when it
// has set one, else the loaded layout of that name (none when not loaded).
const mnOpd* formLayout();
void formLayoutSet(const mnOpd* layout);

// Entry `entry` exists in the editor's layout; otherwise logs that `what`
// is left out for lack of it.
bool formLayoutHasEntry(std::uint32_t entry, const char* what);

// The first text object of a node (none without one).
mnTextNode* formNodeText(const mnNode* node);
// The text object of a node's first child.
mnTextNode* formFirstChildText(const mnNode* node);
// Child `i` of a node, none when out of range.
mnNode* formChild(const mnNode* node, std::size_t i);
// Writes `text` into a text object (" " for none).
void formSetText(mnTextNode* text, const char* string);
// The text of an id, or " " for an id of 0 or below.
const char* formTextOf(std::int32_t textId);

class formWindow {
public:
    formWindow() = default;
    virtual ~formWindow();
    formWindow(const formWindow&) = delete;
    formWindow& operator=(const formWindow&) = delete;

    // The caption plate shown or hidden (written only when it differs).
    virtual void show(std::uint8_t visible);
    // The derived window's variant byte: its caption style is 5 when it is
    // not 0, else 4.
    virtual std::uint8_t variantByte() const { return 0; }

    void releaseNodes();
    // Frames the window on `entry` of the editor's layout, only while no
    // list node is set. False when the layout or the entry is missing.
    bool createFrame(std::uint32_t entry);
    void createCaption(std::int32_t textId, std::int32_t style, std::uint8_t visible);
    void setCaptionText(std::int32_t textId);
    void setCaption(std::int32_t textId);
    // The caption's plate (the caption node's first child), or none.
    mnNode* plate() const;

    // Reset-only values of the base, kept for the windows that use them.
    std::uint16_t value16 = 0;
    std::uint8_t value8 = 0;
    std::int32_t value32 = 4;
    float valueF = 0.0f;
    mnWindowContainer* frame = nullptr;
    mnNode* caption = nullptr;
    mnObject* list = nullptr;
    mnNode* body = nullptr;
    std::int32_t value32b = 0;
};

// The common set-up of an editor window: the frame on `entry`, the menu
// window's root the frame node with the four transition counts 4 and its
// redraw flag, the frame's animation time 38. False when the frame could
// not be made.
bool formWindowSetup(formWindow* base, mnWindow* window, std::uint32_t entry);
// The common release of the menu window: root and transition counts
// cleared, redraw flag set.
void formWindowRelease(mnWindow* window);

// An editor window with the base: a variant byte and a result word, and
// the shared message handling. Derived windows say which nodes a show
// message touches (`showNodes`).
class formEditorWindow : public formWindow, public mnWindow {
public:
    formEditorWindow() = default;

    std::uint8_t variantByte() const override { return variant; }
    bool handleMessage(sysActorMessage* message) override;
    std::int32_t pollResult() override { return result; }
    bool canEndStep() override;
    // The window's message handler: answers whether it handled the code.
    virtual bool message(std::int32_t code, const formShowRecord* record);
    // The nodes a show message for the window's side shows or hides.
    virtual void showNodes(std::uint8_t) {}

    std::uint8_t variant = 0;
    std::int32_t result = kFormOpen;
};

// Ends a window its owner made: killed while it is attached or was never
// in a task group (then deleted at once); left alone once its group has
// ended it.
void formWindowEnd(mnWindow* window);
