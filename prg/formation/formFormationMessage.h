#pragma once
// The editor's message box: a framed text box (a second one beside it), a
// title, two answers for questions, scroll arrows and a scroll bar. States
// open it with a type and a sub-type, fill its lines and read its result.
// A plain menu window with the editor windows' decide and cancel messages.
//
// Types: 1 the simple box; 4 a question with two answers; 3 and 5 the
// normal box with the title; 6 the normal box with blank answers; others
// the normal box. The normal box's sub-type picks its frame (0 frame 0;
// 1, 5, 8 frame 2; 2, 3 frame 1) or the question box's layout (4, 6, 7
// and above 8).
#include <cstdint>
#include <string>

#include "prg/formation/formWindow.h"

// A message definition: two 16-bit words, then the text ids of its lines.
struct formMessageDef {
    std::uint16_t words[2];
    const std::uint32_t* texts;  // ends with 0
};
// Definition 1..32 (none for another number).
const formMessageDef* formMessageDefinition(std::int32_t number);

class formMessageWindow : public mnWindow {
public:
    formMessageWindow() = default;
    ~formMessageWindow() override;

    bool build(std::uint8_t variant, std::uint8_t type, std::uint8_t subType, std::uint32_t title);
    // Breaks the text to the box's width and shows lines [first, first +
    // limit); a missing text hides the box and its frame. Answers the lines
    // shown.
    std::int32_t setText(std::int32_t box, const char* text, std::int32_t firstLine, std::int32_t limit);
    std::int32_t setFirstText(const char* text, std::int32_t first, std::int32_t limit)
    {
        return setText(0, text, first, limit);
    }
    std::int32_t setSecondText(const char* text) { return setText(1, text, 0, 100); }
    std::int32_t setFirstTextAll(const char* text) { return setText(0, text, 0, 100); }
    // The caller's two answers (types other than 1, 4 and 6).
    void setAnswers(const char* first, const char* second);
    void showArrows(std::uint8_t up, std::uint8_t down);
    void showBox(std::int32_t box, std::uint8_t visible);
    void setScrollBar(std::int32_t lines);
    void setScroll(std::int32_t position);
    // The lines the box of the message kind needs for the text.
    static std::int32_t measure(std::int32_t kind, const char* text);
    // The height of the text area in pixels (for the lines of a page).
    float textHeight() const;
    // The text area height of an entry's first box, and the entry of the
    // box a type and sub-type open (variant 0).
    static float boxHeight(std::uint32_t entry);
    static std::uint32_t normalEntry(std::uint8_t type, std::uint8_t subType);

    bool handleMessage(sysActorMessage* message) override;
    bool message(std::int32_t code);
    std::int32_t pollResult() override { return result; }
    bool canEndStep() override;

    std::uint8_t variant = 0, type = 0, subType = 0;
    std::int32_t result = kFormOpen;
    mnWindowContainer* group = nullptr;   // the box's layout group
    mnWindowContainer* extra = nullptr;   // the simple box or the answer row
    mnNode* boxes[2] = {nullptr, nullptr};
    mnNode* boxFrames[2] = {nullptr, nullptr};
    mnNode* answers[2] = {nullptr, nullptr};
    mnNode* answerCursor = nullptr;
    mnNode* arrows[2] = {nullptr, nullptr};
    mnNode* scrollBar = nullptr;
    mnNode* title = nullptr;
    std::int32_t scrollLines = 0;
    float scrollRange = 1.0f;
    float scrollPosition = 0.0f;
    // The texts last shown in the boxes.
    std::string shown[2];
};

// The lines of a text broken to `width` pixels: lines [first, first +
// limit), joined by line feeds, a space at a break dropped; breaking stops
// at a line of fewer than 2 bytes. Answers the lines produced.
std::int32_t formBreakLines(const char* text, float width, std::int32_t first, std::int32_t limit,
                            std::string* out);

// The box of a message kind: entry 229 for kinds below 4, above 9, 5 and
// 8; entry 236 for 4, 6, 7 and 9.
std::uint32_t formMessageBoxEntry(std::int32_t kind);

formMessageWindow* formMessageWindowCreate(std::uint8_t variant, std::uint8_t type, std::uint8_t subType,
                                           std::uint32_t title = 0x6C0078);
