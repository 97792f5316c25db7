/*
 * Wraps texts to the pixel width of a box in the menu layout and shows a range of the resulting
 * lines in a window with title, answers, arrows and scroll bar. build comes first: it creates the
 * layout groups and stores pointers to their nodes, which the later setters write through. setText
 * breaks and fills a box, while a decide or cancel message lands in result for pollResult to hand
 * on. The static measuring functions read the same layout without opening a window, so pages can
 * be worked out beforehand.
 */
#include "prg/formation/formFormationMessage.h"

#include <new>

#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextFit.h"
#include "prg/mn/mnTextNode.h"

namespace {

// Children of a box's body.
enum : std::size_t {
    // Positions in the body's child list, passed to formChild as indexes, so they must follow the
    // layout's order. The answer row held in extra is read with the same numbers.
    kFrame0 = 0,
    kFrame1 = 1,
    kArrowUp = 2,
    kArrowDown = 3,
    kScrollBar = 4,
    kTitle = 5,
    kAnswer0 = 6,
    kAnswer1 = 7,
    kAnswerCursor = 8
};

// The margin the box keeps free of text.
constexpr float kMargin = 30.0f;

// The size of the first text box of an entry, read from the layout (its
// body's first frame's first child's text).
bool textBoxSize(std::uint32_t entry, float* w, float* h)
{
    const mnOpd* l = formLayout();
    const mnNodeRec* n = l != nullptr ? l->node(entry) : nullptr;
    // Steps from the entry to its body, to the first frame, to that frame's first child. A node
    // without children makes n null, and the function then answers false.
    for (int depth = 0; depth < 3 && n != nullptr; ++depth)
        n = n->children.empty() ? nullptr : l->node(n->children[0].node);
    // The node's index is its distance from the start of the nodes array.
    const mnKeyEntry* k = n != nullptr ? l->keyEntry(std::uint32_t(n - l->nodes.data()), 0) : nullptr;
    const mnTextRec* t = k != nullptr ? l->text(k->key, 0) : nullptr;
    // On failure w and h keep the caller's values, hence the zeros callers preset. Sizes are
    // stored in sixteenths of a pixel: a width of 4800 gives 300.
    if (t == nullptr)
        return false;
    *w = float(t->width) / 16.0f;
    *h = float(t->height) / 16.0f;
    return true;
}

// The caller owns the group; null means the entry is missing or creation failed.
mnWindowContainer* makeBox(std::uint32_t entry, float time)
{
    if (!formLayoutHasEntry(entry, "the message box"))
        return nullptr;
    mnWindowContainer* c = mnWindowCreate(formLayout(), entry);
    if (c != nullptr)
        c->setFrame(time);
    return c;
}

}  // namespace

// ---- line breaking ----------------------------------------------------------------------------

std::int32_t formBreakLines(const char* text, float width, std::int32_t first, std::int32_t limit, std::string* out)
{
    // Cleared before the null test, so a null text leaves no old lines behind.
    if (out != nullptr)
        out->clear();
    if (text == nullptr)
        return 0;
    std::int32_t produced = 0;
    std::int32_t index = 0;
    const char* p = text;
    while (*p != 0 && produced < limit) {
        const char* next = mnTextBreak(p, width, 0);
        // Each accepted line moves p on by at least two bytes, so the loop must end.
        if (next == nullptr || next - p < 2)
            break;
        if (index >= first) {
            // Just one byte is trimmed: of two spaces at a break, the first stays in the line.
            const char* end = next;
            // The line feed or the space at the break stays out of the line.
            if (end > p && (end[-1] == '\n' || end[-1] == ' '))
                --end;
            if (out != nullptr) {
                if (produced > 0)
                    *out += '\n';
                out->append(p, std::size_t(end - p));
            }
            ++produced;
        }
        ++index;
        p = next;
    }
    return produced;
}

std::uint32_t formMessageBoxEntry(std::int32_t kind)
{
    return kind == 4 || kind == 6 || kind == 7 || kind == 9 ? 236 : 229;
}

// ---- the window -------------------------------------------------------------------------------

formMessageWindow::~formMessageWindow()
{
    // The base destructor runs after this body and then finds null here, not a pointer to a
    // deleted group.
    root = nullptr;
    delete extra;
    delete group;
}

// Answers false only when the main group cannot be created. Types other than 4 also get a second
// group, extra, which takes over some of the node pointers.
bool formMessageWindow::build(std::uint8_t v, std::uint8_t t, std::uint8_t s, std::uint32_t titleText)
{
    variant = v;
    type = t;
    subType = s;
    result = kFormOpen;
    const bool other = v != 0;
    if (group == nullptr) {
        if (t == 4) {
            group = makeBox(other ? 239 : 236, 38.0f);
        } else if (s == 4 || s == 6 || s == 7 || s > 8) {
            // Type 5 with sub-type 8 still takes the normal box, with sub-type 9 the question
            // layout. normalEntry repeats this choice for variant 0, so change both together.
            group = makeBox(other ? 239 : 236, 38.0f);
        } else {
            group = makeBox(other ? 232 : 229, 38.0f);
        }
        if (group == nullptr)
            return false;
        mnNode* body = formChild(group, 0);
        if (t != 4 && !(s == 4 || s == 6 || s == 7 || s > 8) && body != nullptr)
            body->setFrame(s == 0 ? 0.0f : (s == 1 || s == 5 || s == 8) ? 2.0f : 1.0f);
        boxFrames[0] = formChild(body, kFrame0);
        boxFrames[1] = formChild(body, kFrame1);
        boxes[0] = formChild(boxFrames[0], 0);
        boxes[1] = formChild(boxFrames[1], 0);
        arrows[0] = formChild(body, kArrowUp);
        arrows[1] = formChild(body, kArrowDown);
        scrollBar = formChild(body, kScrollBar);
        title = formChild(body, kTitle);
        answers[0] = formChild(body, kAnswer0);
        answers[1] = formChild(body, kAnswer1);
        answerCursor = formChild(body, kAnswerCursor);
        formSetText(formNodeText(boxes[0]), " ");
        formSetText(formNodeText(boxes[1]), " ");
        if (title != nullptr) {
            const char* tt = mnStrGet(titleText);
            // Other types hide the title even when a title id is passed.
            const bool withTitle = (t == 3 || t == 5) && tt != nullptr && tt[0] != 0;
            if (withTitle)
                formSetText(formNodeText(title), tt);
            title->visible = withTitle ? 1 : 0;
        }
        // One answer row for the normal box, two for the question.
        if (answers[1] != nullptr)
            answers[1]->visible = t == 4 ? 1 : 0;
        if (t == 4) {
            formSetText(formNodeText(answers[0]), mnStrGet(0x6C0006));
            formSetText(formNodeText(answers[1]), mnStrGet(0x6C0007));
        }
        setTransitions(4, 4, 4, 4, group);
        mnWindow::flags = 1;
    }
    if (t == 1) {
        // The simple box: its text starts hidden and blank.
        extra = makeBox(other ? 227 : 225, 38.0f);
        mnNode* body = formChild(extra, 0);
        // From here box 0 means the simple box, so setText(0, ...) writes into extra and makes it
        // visible, while box 1, the arrows and the scroll bar still belong to group.
        boxFrames[0] = formChild(body, kFrame0);
        boxes[0] = formChild(boxFrames[0], 0);
        formSetText(formNodeText(boxes[0]), " ");
        if (boxes[0] != nullptr)
            boxes[0]->visible = 0;
    } else if (t != 4) {
        // The question layout is opened a second time for its answer row.
        extra = makeBox(other ? 239 : 236, 38.0f);
        mnNode* body = formChild(extra, 0);
        mnNode* a0 = formChild(body, kAnswer0);
        mnNode* a1 = formChild(body, kAnswer1);
        if (body != nullptr)
            body->setFrame(s == 3 ? 1.0f : 0.0f);
        // Both pointers move together, so setAnswers writes to the row in extra; without a first
        // answer there, both stay on group's nodes.
        if (a0 != nullptr)
            answers[0] = a0, answers[1] = a1;
        if (answers[1] != nullptr)
            answers[1]->visible = 1;
        // setAnswers returns early for type 6, which keeps these blanks.
        if (t == 6) {
            formSetText(formNodeText(answers[0]), " ");
            formSetText(formNodeText(answers[1]), " ");
            if (mnNode* c = formChild(body, kAnswerCursor))
                c->visible = 0;
        }
    }
    return true;
}

void formMessageWindow::setAnswers(const char* first, const char* second)
{
    if (type == 6)
        return;
    formSetText(formNodeText(answers[0]), first);
    formSetText(formNodeText(answers[1]), second);
}

std::int32_t formMessageWindow::setText(std::int32_t box, const char* text, std::int32_t first, std::int32_t limit)
{
    if (box < 0 || box > 1)
        return 0;
    if (text == nullptr) {
        showBox(box, 0);
        shown[box].clear();
        return 0;
    }
    float w = 0.0f, h = 0.0f;
    if (!textBoxSize(group != nullptr ? group->nodeIndex : 229, &w, &h))
        w = 0.0f;
    // A box 300 pixels wide breaks its lines at 270. shown keeps the joined text alive as long as
    // the window, since its pointer goes to the node.
    const std::int32_t lines = formBreakLines(text, w - kMargin, first, limit, &shown[box]);
    formSetText(formNodeText(boxes[box]), shown[box].empty() ? " " : shown[box].c_str());
    showBox(box, 1);
    return lines;
}

void formMessageWindow::showArrows(std::uint8_t up, std::uint8_t down)
{
    // Time 0 the enabled picture, 1 the disabled one.
    if (arrows[0] != nullptr)
        arrows[0]->setFrame(up ? 0.0f : 1.0f);
    if (arrows[1] != nullptr)
        arrows[1]->setFrame(down ? 0.0f : 1.0f);
}

void formMessageWindow::showBox(std::int32_t box, std::uint8_t visible)
{
    if (box < 0 || box > 1)
        return;
    if (boxes[box] != nullptr)
        boxes[box]->visible = visible;
    if (boxFrames[box] != nullptr)
        boxFrames[box]->visible = visible;
}

void formMessageWindow::setScrollBar(std::int32_t lines)
{
    scrollLines = lines;
    // Never below 1, so setScroll cannot divide by zero.
    scrollRange = lines > 1 ? float(lines) : 1.0f;
}

void formMessageWindow::setScroll(std::int32_t position)
{
    // Position 2 of 8 gives 0.25, which puts the thumb at frame 2.5.
    scrollPosition = float(position) / scrollRange;
    // The thumb runs down the bar's height.
    if (mnNode* thumb = formChild(scrollBar, 0))
        thumb->setFrame(scrollPosition * 10.0f);
}

std::int32_t formMessageWindow::measure(std::int32_t kind, const char* text)
{
    float w = 0.0f, h = 0.0f;
    if (!textBoxSize(formMessageBoxEntry(kind), &w, &h))
        return 0;
    // No output string and no practical limit: the lines of the whole text are counted.
    return formBreakLines(text, w - kMargin, 0, 0x7FFFFFFF, nullptr);
}

float formMessageWindow::textHeight() const
{
    return boxHeight(group != nullptr ? group->nodeIndex : 229);
}

float formMessageWindow::boxHeight(std::uint32_t entry)
{
    float w = 0.0f, h = 0.0f;
    if (!textBoxSize(entry, &w, &h))
        return 0.0f;
    return h;
}

std::uint32_t formMessageWindow::normalEntry(std::uint8_t type, std::uint8_t subType)
{
    return type == 4 || subType == 4 || subType == 6 || subType == 7 || subType > 8 ? 236 : 229;
}

// True means the code was consumed; handleMessage passes the others to mnWindow.
bool formMessageWindow::message(std::int32_t code)
{
    if (code == kFormMsgDecide) {
        result = kFormDecide;
        return true;
    }
    if (code == kFormMsgCancel) {
        result = kFormCancel;
        return true;
    }
    return false;
}

bool formMessageWindow::handleMessage(sysActorMessage* m)
{
    if (m != nullptr && message(m->code))
        return true;
    return mnWindow::handleMessage(m);
}

bool formMessageWindow::canEndStep()
{
    formWindowRelease(this);
    return true;
}

formMessageWindow* formMessageWindowCreate(std::uint8_t variant, std::uint8_t type, std::uint8_t subType,
                                           std::uint32_t title)
{
    auto* w = new (std::nothrow) formMessageWindow();
    if (w == nullptr)
        return nullptr;
    // Deleting a half-built window works because group and extra start as null. On success the
    // caller owns the window.
    if (!w->build(variant, type, subType, title)) {
        delete w;
        return nullptr;
    }
    return w;
}
