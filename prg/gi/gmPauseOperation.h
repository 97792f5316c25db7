#pragma once
// The pause menu's controls page (layout "pause_operation"): the match
// controls explained as one long scrolling text in five categories that
// the player pages through, the headings of each category drawn in a
// highlight colour.
#include <cstdint>
#include <string>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnLineScroller.h"
#include "prg/mn/mnWindow.h"

class giPauseOperationPage;
class mnTextNode;

constexpr std::int32_t kGiPauseCategories = 5;
// The most characters a category's text holds; longer texts are cut.
constexpr std::size_t kGiPauseTextMax = 65535;

// The text of a category (0-4): its entries in order, the headings wrapped
// in the highlight escapes, each line after the first on a new line, a
// missing text as "No String". `text` answers an id's text (null:
// missing; by default the loaded menu texts).
std::string giPauseOperationText(std::int32_t category, const char* (*text)(std::uint32_t) = nullptr);
// A category's text ids and whether an id is a heading.
const std::uint32_t* giPauseCategoryIds(std::int32_t category, std::size_t* count);
bool giPauseIsHeading(std::uint32_t id);

class giPauseOperationControl : public mnControl {
public:
    explicit giPauseOperationControl(giPauseOperationPage* p) : page(p) {}
    void onUp() override;
    void onDown() override;
    void onAction9() override { step(-1); }
    void onAction10() override { step(1); }
    void onDecide() override { requestClose(); }
    void onCancel() override { requestClose(); }

    // Previous (-1) or next (+1) category.
    void step(std::int32_t by);
    void requestClose();

    giPauseOperationPage* page;
    std::int32_t category = 0;
    // 0 none, 1 rebuild the text, 2 close.
    std::int32_t request = 0;
    // The sound slot last asked for the port (0 none).
    std::int32_t soundAsked = 0;
};

class giPauseOperationPage : public mnPage {
public:
    explicit giPauseOperationPage(std::int32_t port);
    ~giPauseOperationPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    void onHidden() override;
    bool canEndStep() override;

    // Builds the category's text into the buffer and shows it from the top.
    void buildText(std::int32_t category);
    void applyScroll();

    std::int32_t padPort = 0;
    giPauseOperationControl* controller = nullptr;
    // The controller went into the page's controls (which then own it).
    std::uint8_t controllerListed = 0;
    std::string buffer;
    mnWindowContainer* container = nullptr;
    mnNode* scrollNode = nullptr;
    mnTextNode* textNode = nullptr;
    mnTextNode* titleNode = nullptr;
    float leftEdge = 0.0f;
    mnTextList textList;
    mnLineScroller* scroller = nullptr;
    std::uint8_t damaged = 0;
};

giPauseOperationPage* giPauseOperationPageCreate(std::int32_t port);
