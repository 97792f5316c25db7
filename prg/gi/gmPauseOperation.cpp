// The pause menu's controls page.
#include "prg/gi/gmPauseOperation.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <new>

#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mnUtility/mnPanelValue.h"
#include "prg/system/file/sysFileIds.h"

namespace {

// Headings are ids of text unit 0x38 (and one of 0xB); the control lines
// are of unit 0x106.
constexpr std::uint32_t kCategory0[] = {
    0x380005u, 0x1060000u, 0x1060001u, 0x1060087u, 0x1060088u, 0x1060089u, 0x1060003u, 0x1060081u, 0x380025u,
    0x1060055u, 0x380007u, 0x1060005u, 0x1060007u, 0x1060008u, 0x1060060u, 0x106006Du, 0x106006Fu, 0x38002Au,
    0x1060071u, 0x1060072u, 0x1060083u, 0x1060074u, 0x380008u, 0x1060009u, 0x106000Au, 0x106000Bu, 0x380009u,
    0x106000Cu, 0x106000Du, 0x106000Eu, 0x38000Au, 0x106000Fu, 0x1060010u, 0x1060011u, 0x38000Bu, 0x1060012u,
    0x1060013u, 0x1060014u, 0x38000Cu, 0x1060015u, 0x1060016u, 0x38000Du, 0x1060017u, 0x1060018u, 0x1060019u,
    0x106001Au, 0x106001Bu, 0x38000Eu, 0x106001Cu, 0x106001Du, 0x1060078u, 0x38000Fu, 0x106001Eu, 0x106001Fu,
    0x380010u, 0x1060020u, 0x1060021u, 0x1060022u, 0x380011u, 0x1060023u, 0x1060024u, 0x1060025u, 0x1060026u,
    0x380026u, 0x1060056u, 0x1060057u, 0x380032u, 0x106008Fu, 0x38002Eu, 0x106008Du, 0x38002Fu, 0x106008Eu,
    0x38002Bu, 0x1060079u, 0x106007Au, 0x106007Bu, 0x380012u, 0x1060027u, 0x380013u, 0x1060028u, 0x1060029u,
    0x106008Cu, 0x1060090u,
};
constexpr std::uint32_t kCategory1[] = {
    0x380014u, 0x106002Au, 0x106002Bu, 0x380015u, 0x106002Cu, 0x380016u, 0x106002Du, 0x380017u, 0x106002Eu,
    0x106005Fu, 0x380018u, 0x106002Fu, 0x380019u, 0x1060030u, 0x1060032u,
};
// No id here is in kHeadings, so this category is drawn wholly in the normal colour.
constexpr std::uint32_t kCategory2[] = {
    0x1060033u, 0x1060034u, 0x1060035u, 0x1060036u,
};
constexpr std::uint32_t kCategory3[] = {
    0x38001Au, 0x1060037u, 0x1060038u, 0x38001Bu, 0x1060039u, 0x106003Au,
};
constexpr std::uint32_t kCategory4[] = {
    0x38001Cu, 0x106003Bu, 0x106003Cu, 0x106003Eu, 0x106003Fu, 0x1060040u, 0x38001Du, 0x1060041u, 0x1060042u,
    0x1060043u, 0x38001Eu, 0x106005Bu, 0x1060044u, 0x1060045u, 0x1060046u, 0x1060047u, 0x1060048u, 0x380028u,
    0x106005Cu, 0x106005Du, 0x380027u, 0x1060058u, 0x1060059u, 0x106005Au, 0x38001Fu, 0x106008Bu, 0x1060049u,
    0x106004Au, 0x106004Bu, 0x106004Cu, 0x106004Du, 0x380029u, 0x106005Eu, 0x380020u, 0x106004Eu, 0x106004Fu,
    0x1060050u, 0x380021u, 0x1060051u, 0x1060052u, 0xB0049u, 0x106008Au,
};
// giPauseIsHeading decides by this list alone, not by an id's unit. An id put into a category
// table as a heading must be added here too, or it is drawn like an ordinary line.
constexpr std::uint32_t kHeadings[] = {
    0x380005u, 0x380025u, 0x380007u, 0x38002Au, 0x380008u, 0x380009u, 0x38000Au, 0x38000Bu, 0x38000Cu,
    0x38000Du, 0x38000Eu, 0x38000Fu, 0x380010u, 0x380011u, 0x380026u, 0x380032u, 0x38002Eu, 0x38002Fu,
    0x38002Bu, 0x380012u, 0x380013u, 0x380014u, 0x380015u, 0x380016u, 0x380017u, 0x380018u, 0x380019u,
    0x38001Au, 0x38001Bu, 0x38001Cu, 0x38001Du, 0x38001Eu, 0x380028u, 0x380027u, 0x38001Fu, 0x380029u,
    0x380020u, 0x380027u, 0x380021u, 0xB0049u,
};

struct Category {
    const std::uint32_t* ids;
    std::size_t count;
};
// The position in this table is the category number, and kTitles runs in the same order, so both
// have to change together. std::size takes each count from its table, so a line added to a table
// needs no edit here.
constexpr Category kCategories[kGiPauseCategories] = {{kCategory0, std::size(kCategory0)},
                                                      {kCategory1, std::size(kCategory1)},
                                                      {kCategory2, std::size(kCategory2)},
                                                      {kCategory3, std::size(kCategory3)},
                                                      {kCategory4, std::size(kCategory4)}};
constexpr std::uint32_t kTitles[kGiPauseCategories] = {0x380000u, 0x380001u, 0x380002u, 0x380003u, 0x380004u};

// The highlight colour of a heading and the normal colour after it.
constexpr char kHighlight[] = "\x11" "c50c3ffff";
// The literal is split after \x11 because a hex escape takes in every hex digit that follows, and
// the c would be read as part of it.
constexpr char kNormal[] = "\x11" "cf8f8f8ff";
// The layout's nodes: the scroll node below the root, the text on it; the
// root's first text is the title.
constexpr std::size_t kScrollNode = 0;
constexpr std::int32_t kSelectSound = 11;

const char* loadedText(std::uint32_t id) { return mnStrGet(id); }

// Adds a text but never lets the result grow past kGiPauseTextMax. With 65530 characters already
// held, a ten-character text gives only its first five. A null text is replaced by kMnNoString
// before it is measured.
void append(std::string* out, const char* text)
{
    const std::size_t room = kGiPauseTextMax - std::min(out->size(), kGiPauseTextMax);
    const std::string s = text != nullptr ? text : kMnNoString;
    out->append(s, 0, std::min(room, s.size()));
}

}  // namespace

// A category outside 0-4 gives null and a count of 0, so a caller that loops by the count touches
// no id. The count pointer may be null when only the table is wanted.
const std::uint32_t* giPauseCategoryIds(std::int32_t category, std::size_t* count)
{
    if (category < 0 || category >= kGiPauseCategories) {
        if (count != nullptr)
            *count = 0;
        return nullptr;
    }
    if (count != nullptr)
        *count = kCategories[category].count;
    return kCategories[category].ids;
}

bool giPauseIsHeading(std::uint32_t id) { return std::find(std::begin(kHeadings), std::end(kHeadings), id) != std::end(kHeadings); }

// Category 3, for example, begins with the highlight escape, the text of 0x38001A, the normal
// escape, a line break and then the plain text of 0x1060037. An unknown category yields an empty
// string. The limit in append counts the escapes and line breaks as well.
std::string giPauseOperationText(std::int32_t category, const char* (*text)(std::uint32_t))
{
    if (text == nullptr)
        text = &loadedText;
    std::string out;
    std::size_t n = 0;
    const std::uint32_t* ids = giPauseCategoryIds(category, &n);
    for (std::size_t i = 0; i < n; ++i) {
        const char* t = text(ids[i]);
        if (t == nullptr)
            t = kMnNoString;
        // Every entry but the first starts a new line; in category 2 the
        // first entry is not a heading and starts the text as well.
        if (i > 0)
            append(&out, "\n");
        if (giPauseIsHeading(ids[i])) {
            append(&out, kHighlight);
            append(&out, t);
            append(&out, kNormal);
        } else {
            append(&out, t);
        }
    }
    return out;
}

// ---- the controller -------------------------------------------------------------------------------

void giPauseOperationControl::onUp()
{
    if (page != nullptr && page->scroller != nullptr && mnLineScroller::lineUp(page->scroller))
        page->applyScroll();
}

void giPauseOperationControl::onDown()
{
    if (page != nullptr && page->scroller != nullptr && mnLineScroller::lineDown(page->scroller))
        page->applyScroll();
}

// Changes only the category number and leaves a request; the page rebuilds the text in
// resultFromCode. While a request is still waiting, a further press is dropped and the port's
// sound cancelled, so the category stays at most one step ahead of the text.
void giPauseOperationControl::step(std::int32_t by)
{
    if (request != 0) {
        soundAsked = 0;
        mnSoundCancelPort(page->padPort);
        return;
    }
    // Adding the count keeps the sum from going negative, since % in C++ keeps the sign of a
    // negative dividend. From 0 a step of -1 gives (0 - 1 + 5) % 5 = 4, and from 4 a step of +1
    // gives 10 % 5 = 0.
    category = (category + by + kGiPauseCategories) % kGiPauseCategories;
    soundAsked = kSelectSound;
    mnSoundRequest(page->padPort, kSelectSound);
    request = 1;
}

void giPauseOperationControl::requestClose()
{
    if (request != 0) {
        soundAsked = 0;
        mnSoundCancelPort(page->padPort);
        return;
    }
    // Neither the controller nor the page resets a 2, so once closing is asked for, later steps
    // and closes are turned away.
    request = 2;
}

// ---- the page ---------------------------------------------------------------------------------

giPauseOperationPage::giPauseOperationPage(std::int32_t port) : padPort(port)
{
    controller = new (std::nothrow) giPauseOperationControl(this);
    useLayoutPackage(sysFileIdMenuPauseLayouts);
    textPackages.push_back(sysFileIdMenuLangTexts);
}

giPauseOperationPage::~giPauseOperationPage()
{
    // The end of the page destroys the listed controls and empties the
    // list; only a controller never listed is the page's own.
    for (mnControlEntry& c : controls)
        mnControlDestroy(c.control);
    if (!controllerListed)
        delete controller;
    controls.clear();
    controller = nullptr;
    delete scroller;
    scroller = nullptr;
    // A page that has ended gave its root, the container, back already.
    if (ended)
        container = nullptr;
    delete container;
    container = nullptr;
    root = nullptr;
}

// Returns a page with its controller, or null. isReadyToOpen and resultFromCode use the controller
// without a test, so a page lacking one must not get out of here.
giPauseOperationPage* giPauseOperationPageCreate(std::int32_t port)
{
    auto* p = new (std::nothrow) giPauseOperationPage(port);
    if (p != nullptr && p->controller == nullptr) {
        delete p;
        return nullptr;
    }
    return p;
}

// Moves the text opposite to the scroll: a scrollY of 120 becomes a second offset of -120, the
// other three staying as they are. The flag is cleared only when a node took the value, so a
// change made without a node stays noted.
void giPauseOperationPage::applyScroll()
{
    if (scrollNode != nullptr && textList.scrollChanged) {
        scrollNode->setOffset(scrollNode->offset[0], -textList.scrollY, scrollNode->offset[2], scrollNode->offset[3]);
        textList.scrollChanged = 0;
    }
}

void giPauseOperationPage::buildText(std::int32_t category)
{
    buffer = giPauseOperationText(category);
    if (textNode != nullptr) {
        textNode->str.setString(buffer.c_str());
        textList.boxWidth = textNode->str.boxWidth;
    }
    textList.text = buffer;
    // The first call makes the scroller; later calls attach the same one to the new text.
    if (scroller == nullptr)
        scroller = mnLineScroller::create(&textList, nullptr, textNode != nullptr ? textNode->record.height : 400.0f);
    else
        mnLineScroller::attach(scroller, &textList);
    textList.setScroll(0.0f);
    applyScroll();
    mnPanelSetTextId(titleNode, kTitles[category < 0 || category >= kGiPauseCategories ? 0 : category]);
}

// Answers false until the layout's data can be found and then builds the page once; a container or
// the damaged mark ends later calls early. A layout without its text or title also answers true,
// and resultFromCode then closes the page.
bool giPauseOperationPage::isReadyToOpen()
{
    if (container != nullptr || damaged)
        return true;
    mnOpd* l = mnDataFind("pause_operation");
    if (l == nullptr)
        return false;
    mnTex::resolve(l);
    container = mnWindowCreate(l, 0);
    scrollNode = container != nullptr && container->childNodes.size() > kScrollNode ? container->childNodes[kScrollNode]
                                                                                    : nullptr;
    textNode = scrollNode != nullptr && !scrollNode->widgets[3].empty()
                   ? dynamic_cast<mnTextNode*>(scrollNode->widgets[3][0])
                   : nullptr;
    titleNode = container != nullptr && !container->widgets[3].empty()
                    ? dynamic_cast<mnTextNode*>(container->widgets[3][0])
                    : nullptr;
    // A found textNode implies a scroll node, and both imply a container, so this test covers the
    // uses of all four below.
    if (textNode == nullptr || titleNode == nullptr) {
        std::fprintf(stderr, "pause: layout \"pause_operation\" lacks its text or title; the page closes\n");
        damaged = 1;
        delete container;
        container = nullptr;
        scrollNode = nullptr;
        textNode = titleNode = nullptr;
        return true;
    }
    leftEdge = textNode->record.x;
    buildText(0);
    scrollNode->setAnimeTree(4, true);
    controller->modes[9] = controller->modes[10] = mnControl::kPress;
    controller->setChoiceGroup(nullptr, padPort);
    // From here the page's control list owns the controller, and controllerListed keeps the
    // destructor from deleting it a second time.
    controls.push_back({controller, 1});
    controllerListed = 1;
    setTransitions(4, 4, 4, 4, container);
    return true;
}

// Carries out what the controller asked for; the code passed in is not used. A 2 ends the page and
// a 0 keeps it open. The request returns to 0 only after the rebuild, which lets the controller
// accept the next step.
std::int32_t giPauseOperationPage::resultFromCode(std::int32_t)
{
    if (damaged)
        return 2;
    if (controller->request == 1) {
        buildText(controller->category);
        controller->request = 0;
    } else if (controller->request == 2) {
        return 2;
    }
    return 0;
}

void giPauseOperationPage::onHidden()
{
    sendToParent(8);
    kill();
}

// Frees the container and clears the page's pointers into it, root included. The destructor then
// finds nothing left to delete there, and applyScroll stops at the null scrollNode.
bool giPauseOperationPage::canEndStep()
{
    delete container;
    container = nullptr;
    scrollNode = nullptr;
    textNode = titleNode = nullptr;
    root = nullptr;
    return true;
}
