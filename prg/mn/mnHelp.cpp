/*
 * Runs the help page from filling to closing. setText builds the window on first use, makes the
 * text node and counts its lines for the control. When the page opens, the input sounds go off, a
 * black cover is held, and the footer's lines are saved and replaced. The control's button
 * handlers store a result and put the footer back; resultFromCode then turns that result into the
 * page's answer, switches the sounds on again and releases the cover.
 */
#include "prg/mn/mnHelp.h"

#include <algorithm>
#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"

namespace {

constexpr std::int32_t kSoundDecide = 0, kSoundCancel = 3, kSoundOpen = 6, kSoundClose = 7;
constexpr std::int32_t kHelpAction = 3;
constexpr std::uint32_t kHelpGlyph = 0x67001A, kHelpWord = 0x6C006D;
// Space between texts and the extra step of a scrolled line.
constexpr float kSpacing = 6.0f;

mnTextNode* textOf(const mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->widgets[3].size() ? dynamic_cast<mnTextNode*>(n->widgets[3][i]) : nullptr;
}

mnObject* firstSlotObject(const mnNode* n)
{
    if (n == nullptr)
        return nullptr;
    // List 3 holds the text nodes, so it is passed over; the first object of the first other list
    // that is not empty is returned.
    for (const auto& kind : n->widgets)
        if (&kind != &n->widgets[3] && !kind.empty())
            return kind[0];
    return nullptr;
}

void inputSounds(std::uint8_t on)
{
    if (mnSound* s = mnSoundGet())
        s->enabled = on;
}

}  // namespace

// An id of -1 clears a footer line, so a restore before the footer was saved would empty all
// sixteen.
mnHelpControl::mnHelpControl(mnHelp* h) : help(h) { std::fill(std::begin(savedFooter), std::end(savedFooter), -1); }

mnHelpControl::~mnHelpControl()
{
    for (mnTextNode*& t : texts) {
        delete t;
        t = nullptr;
    }
}

void mnHelpControl::restoreFooter()
{
    if (mnFooter* f = mnFooterPeek())
        mnFooterSetLines(f, savedFooter);
}

void mnHelpControl::onDecide()
{
    result = (helpFlags & 1) ? kClose : kHide;
    restoreFooter();
}

void mnHelpControl::onCancel()
{
    result = kHide;
    restoreFooter();
}

void mnHelpControl::onAction3()
{
    if (helpFlags & 1)
        return;
    result = kHide;
    restoreFooter();
}

void mnHelpControl::refreshVisibility()
{
    std::int32_t first = 0;
    const std::int32_t last = top + visibleLines - 1;
    for (std::int32_t i = 0; i < textCount && i < kMaxTexts; ++i) {
        const std::int32_t end = first + textLines[i] - 1;
        if (texts[i] != nullptr)
            texts[i]->visible = (end >= top && first <= last) ? 1 : 0;
        first += textLines[i];
    }
}

void mnHelpControl::scroll(std::int32_t newTop)
{
    if (totalLines <= visibleLines || help == nullptr || help->content == nullptr)
        return;
    // Ten lines with four visible allow tops 0 to 6. The test above has ruled out a negative upper
    // bound.
    newTop = std::clamp(newTop, 0, totalLines - visibleLines);
    if (newTop == top)
        return;
    top = newTop;
    // The content node moves and the texts under it keep their own offsets. A pitch of 20 gives a
    // step of 26, so top 2 puts the content at -52.
    const float y = -(linePitch + kSpacing) * float(top);
    mnNode* c = help->content;
    if (c->offset[1] != y)
        c->setOffset(c->offset[0], y, 0.0f, 0.0f);
    refreshVisibility();
}

mnHelp::~mnHelp()
{
    // The controls go before the tree, because the help control's destructor deletes text nodes
    // that were made under the content node. Clearing the list and the pointers keeps later
    // teardown from finding freed objects.
    for (mnControlEntry& c : controls)
        mnControlDestroy(c.control);
    controls.clear();
    controller = nullptr;
    delete root;
    root = nullptr;
}

void mnHelp::setup()
{
    if (controller != nullptr)
        return;
    mnOpd* l = mnDataFind("cmn_help");
    if (l == nullptr)
        return;
    mnTex::resolve(l);
    container = mnWindowCreate(l, 0);
    if (container == nullptr)
        return;
    auto* group = dynamic_cast<mnChoiceGroup*>(container->choiceGroup(0));
    list = group != nullptr ? group->choice(0) : nullptr;
    if (list != nullptr) {
        list->layout(1, 1, 1);
        content = list->item(0);
        if (mnObject* first = firstSlotObject(list))
            first->visible = 0;
    }
    textTemplate = textOf(content, 0);
    // The layout's own text serves as a pattern for record and scale and stays hidden; setText
    // makes the node that is shown.
    if (textTemplate != nullptr)
        textTemplate->visible = 0;
    controller = new (std::nothrow) mnHelpControl(this);
    if (controller == nullptr)
        return;
    // The control takes its copy of the flag here, and setup does nothing once a control exists.
    // Set helpFlags before the first call of setup or setText, or the buttons and the footer will
    // disagree about the kind of window.
    controller->helpFlags = helpFlags & 1;
    controller->setChoiceGroup(group, padPort);
    controller->modes[kHelpAction] = mnControl::kPress;
    controls.push_back({controller, 1});
    setTransitions(4, 4, 4, 4, container);
}

void mnHelp::setText(std::uint32_t textId)
{
    setup();
    if (controller == nullptr || content == nullptr)
        return;
    mnHelpControl& c = *controller;
    // Old texts are deleted and the scroll position goes back to the top, so a window can be given
    // a new text.
    for (mnTextNode*& t : c.texts) {
        delete t;
        t = nullptr;
    }
    c.textCount = 1;
    c.totalLines = 0;
    c.textOffset = 0.0f;
    c.top = 0;
    content->setOffset(content->offset[0], 0.0f, 0.0f, 0.0f);
    const char* texts[1] = {mnStrGet(textId)};
    const float box = textTemplate != nullptr ? textTemplate->record.width : 0.0f;
    const float height = textTemplate != nullptr ? textTemplate->record.height : 0.0f;
    for (std::int32_t i = 0; i < c.textCount; ++i) {
        mnTextNode* t = mnTextNodeCreateNoId(content);
        if (t == nullptr)
            break;
        if (textTemplate != nullptr) {
            t->record = textTemplate->record;
            t->str.setScale(textTemplate->str.scale);
        }
        t->str.setMode(0);  // automatic line breaks
        t->str.setLineGap(kSpacing);
        t->str.setBoxWidth(box);
        t->str.setString(texts[i]);
        t->visible = 1;
        t->setOffset(0.0f, c.textOffset, 0.0f, 0.0f);
        // The measurer repeats the node's font, scale, line gap and box width, because its line
        // count decides how far the text scrolls. Change these settings in both places.
        mnFontStrMeasure m;
        m.setFontId(t->str.font);
        m.setScale(t->str.scale);
        m.setLineGap(kSpacing);
        m.setBoxWidth(box);
        m.setString(texts[i]);
        m.rebuild();
        c.texts[i] = t;
        c.textLines[i] = std::int32_t(m.lineCount);
        c.totalLines += c.textLines[i];
        c.textOffset += m.totalHeight + kSpacing;
        c.linePitch = m.lineHeight;
    }
    c.textOffset -= kSpacing;
    // The box shows as many whole lines as its height holds.
    const float step = c.linePitch + kSpacing;
    // The last line needs no gap below it, so one gap is added to the height. A height of 100 with
    // a pitch of 20 gives 106 / 26, which is four lines. At least one line counts as visible.
    c.visibleLines = step > 0.0f ? std::max(1, std::int32_t((height + kSpacing) / step)) : 1;
    if (c.totalLines > c.visibleLines)
        c.refreshVisibility();
}

void mnHelp::onFirstOpened()
{
    mnFooter* f = mnFooterPeek();
    if (f == nullptr || controller == nullptr)
        return;
    // The ids must be read before the lines are cleared, or the restore on closing would bring
    // back an empty footer.
    mnFooterGetLines(f, controller->savedFooter);
    for (std::int32_t i = 0; i < mnFooter::kLines; ++i)
        if (i != 11)
            mnFooterClearLine(f, i);
    if ((helpFlags & 1) == 0) {
        mnFooterSetLine(std::int32_t(kHelpWord), f, 14);
        // The node is null while a line is empty, so it is looked up after the line is set.
        if (mnNode* line = f->lines[14].node) {
            line->stopAnimeAtEndTree(7);
            if (mnTextNode* glyph = textOf(line, 0))
                glyph->str.setString(mnStrGet(kHelpGlyph));
        }
    }
    // The new glyph can change the width of the line, so a fresh layout pass is asked for.
    f->dirty = true;
}

bool mnHelp::isReadyToOpen()
{
    // The flag makes the sound, the muting and the cover happen once, however often the page is
    // asked.
    if (!coverHeld) {
        mnSoundRequest(padPort, kSoundOpen);
        inputSounds(0);
        holdBlackCover(2);
        coverHeld = true;
    }
    return true;
}

std::int32_t mnHelp::resultFromCode(std::int32_t code)
{
    const bool confirming = (helpFlags & 1) != 0;
    if (code == mnControl::kClose) {
        mnSoundRequest(padPort, confirming ? kSoundDecide : kSoundClose);
        inputSounds(1);
        releaseBlackCover();
        return 1;
    }
    if (code == mnControl::kHide) {
        mnSoundRequest(padPort, confirming ? kSoundCancel : kSoundClose);
        inputSounds(1);
        releaseBlackCover();
        return 2;
    }
    // For other codes the cover stays held and the input sounds stay off.
    return 0;
}

mnHelp* mnHelpCreate(std::int32_t port) { return new (std::nothrow) mnHelp(port); }
