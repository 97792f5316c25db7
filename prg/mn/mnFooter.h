#pragma once
// The footer: up to sixteen button-help lines along the foot of the menu
// screens (layout "cmn_footer"), laid out left to right. Each line shows a
// button glyph (its first text, from the layout) and a help text by id
// (its second text). When all lines together need more than 864 pixels
// their help texts are scaled down together so that they fit.
//
// Node 0 is the root; its first child and fifteen more nodes made from
// node 1 are the lines. Line poses: animation 6 for lines 6 to 9, 7 for
// lines 14 and 15, 5 for the others. The root hides with animation 8 and
// comes back with 9.
#include <cstdint>

#include "prg/mn/mnRoot.h"

class mnNode;
class mnOpd;
class mnFooter;

class mnFooterHook : public mnFrameHook {
public:
    explicit mnFooterHook(mnFooter* f) : owner(f) {}
    void tick() override;
    mnFooter* owner;
};

class mnFooter {
public:
    static constexpr std::int32_t kLines = 16;
    static constexpr float kRoom = 864.0f;
    static constexpr float kGap = 8.0f;

    struct Line {
        mnNode* node = nullptr;  // null while the line is empty
        std::int32_t textId = -1;
        // From the last layout pass.
        float x = 0.0f;
        float textWidth = 0.0f;  // scaled
        float width = 0.0f;
    };

    mnFooter();
    ~mnFooter();
    mnFooter(const mnFooter&) = delete;
    mnFooter& operator=(const mnFooter&) = delete;

    // Places the lines when something changed; the menu system calls it
    // once a frame.
    void layoutPass();

    mnFooterHook hook{this};
    mnOpd* layout = nullptr;
    mnNode* root = nullptr;
    mnNode* lineNodes[kLines] = {};
    float frameMinWidth[kLines] = {};
    Line lines[kLines];
    float textScale = 1.0f;
    bool dirty = false;
};

// The footer, made on first use (null when "cmn_footer" cannot be found).
mnFooter* mnFooterGet();
mnFooter* mnFooterPeek();
void mnFooterDestroy();

void mnFooterSetLine(std::int32_t textId, mnFooter* footer, std::int32_t line);
// -1 clears a line, any other id sets it.
void mnFooterSetLines(mnFooter* footer, const std::int32_t ids[16]);
void mnFooterClearLine(mnFooter* footer, std::int32_t line);
void mnFooterClearAll(mnFooter* footer);
// Root visible, then every line cleared.
void mnFooterShow(mnFooter* footer);
void mnFooterSetVisible(mnFooter* footer, bool visible);
void mnFooterHide(mnFooter* footer);
void mnFooterReveal(mnFooter* footer);
void mnFooterGetLines(const mnFooter* footer, std::int32_t out[16]);
