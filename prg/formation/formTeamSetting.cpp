/*
 * Fills the summary panel of a team's settings. setup() has to succeed first, since it makes the
 * frame and finds the nodes that the letter and status setters write to; setRows() then labels the
 * rows and names the strategies, and can be called again when the mode or the strategies change.
 * Nodes are found by fixed child index and a missing one is skipped, so a layout with fewer
 * children just shows less.
 */
#include "prg/formation/formTeamSetting.h"

#include <new>

#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextFit.h"

namespace {

constexpr std::uint32_t kHeading = 0x3C0005;
constexpr std::uint32_t kRowLabel = 0x3D0024;
constexpr std::uint32_t kStrategyNames = 0x3D0010;
constexpr std::uint32_t kStatusTexts[5] = {0x3D0022, 0x3D0001, 0x3D002D, 0x3D0003, 0x3D0023};
// The menu texture of the button pictures.
constexpr std::int32_t kButtonTexture = 2;

}  // namespace

bool formTeamSettingWindow::setup(std::uint8_t v, std::uint8_t layoutKind)
{
    variant = v;
    result = kFormOpen;
    // The object is passed twice, once as each of its two bases. A layout kind other than 1 takes
    // entry 121.
    if (!formWindowSetup(this, this, layoutKind == 1 ? 123 : 121))
        return false;
    if (layoutKind == 1 && v == 1) {
        // The other side's panel stands at x -306 whatever its key says.
        const float keyX = frame->currentKey != nullptr ? float(frame->currentKey->x) * 0.0625f : 0.0f;
        // The key's x counts in sixteenths: a key x of 1600 is 100, so the offset becomes -406 and
        // the two add up to -306.
        frame->setOffset(-306.0f - keyX, frame->offset[1], frame->offset[2], frame->offset[3]);
    }
    // The body is set only when the entry has no choice list, so a frame can exist without one.
    if (body == nullptr)
        return false;
    formSetText(formFirstChildText(body), mnStrGet(kHeading));
    letters[0] = pageChild(13);
    letters[1] = pageChild(14);
    status = pageChild(17);
    return true;
}

mnNode* formTeamSettingWindow::page() const { return formChild(body, 0); }

mnNode* formTeamSettingWindow::pageChild(std::size_t i) const { return formChild(page(), i); }

void formTeamSettingWindow::labelText(std::size_t row, std::uint32_t textId)
{
    formSetText(formNodeText(pageChild(row)), mnStrGet(textId));
    // Hides the picture an earlier mode may have left on this row, which would otherwise show
    // along with the text.
    if (row < 4 && cells[row] != nullptr)
        cells[row]->setAlpha(0);
}

void formTeamSettingWindow::labelCell(std::size_t row, std::int32_t cell)
{
    mnNode* n = pageChild(row);
    if (n == nullptr || row >= 4)
        return;
    // Blanks the text an earlier mode may have written, so that only the picture shows.
    formSetText(formNodeText(n), " ");
    const mnButtonCell& c = kMnButtonCells[cell & 3];
    const mnRectS source{std::int16_t(c.x), std::int16_t(c.y), std::int16_t(c.w), std::int16_t(c.h)};
    // The sprite is made once per row; later calls only move the part of the texture it shows, so
    // changing modes does not pile up sprites on the node.
    if (cells[row] == nullptr)
        cells[row] = mnEditorSpriteCreate(n, mnRectF{0.0f, 0.0f, float(c.w), float(c.h)}, kButtonTexture, &source);
    else
        cells[row]->setUvRect(source);
    // Needed for a reused sprite too, since labelText() may have set its alpha to 0.
    if (cells[row] != nullptr)
        cells[row]->setAlpha(255);
}

void formTeamSettingWindow::setRows(std::int32_t mode, const std::uint8_t strategies[4])
{
    mnNode* p = page();
    if (p == nullptr)
        return;
    switch (mode) {
    case 0:
        p->setFrame(0.0f);
        for (std::size_t r = 0; r < 4; ++r) {
            labelText(r, kRowLabel);
            // Children 4 to 7 take consecutive texts: r = 2 writes text 0x3D0027 into child 6.
            formSetText(formNodeText(pageChild(4 + r)), mnStrGet(0x3D0025 + std::uint32_t(r)));
        }
        break;
    case 1:
        p->setFrame(1.0f);
        labelText(0, kRowLabel);
        // Row 0 keeps its text, so the pictures shift by one: row 1 shows cell 0 and row 3 cell 2.
        for (std::size_t r = 1; r < 4; ++r)
            labelCell(r, std::int32_t(r - 1));
        break;
    case 2:
        p->setFrame(2.0f);
        for (std::size_t r = 0; r < 4; ++r)
            labelCell(r, std::int32_t(r));
        break;
    default:
        break;
    }
    // Runs for an unknown mode as well. Without an array each of children 8 to 11 shows the name
    // of strategy 0, not a blank.
    for (std::size_t k = 0; k < 4; ++k) {
        // Twelve strategies have names; another number has none to show.
        const std::uint32_t s = strategies != nullptr ? strategies[k] : 0;
        formSetText(formNodeText(pageChild(8 + k)), s < 12 ? mnStrGet(kStrategyNames + s) : " ");
    }
    formSetText(formNodeText(pageChild(16)), mnStrGet(0x420021));
    formSetText(formNodeText(pageChild(21)), mnStrGet(0x420022));
}

void formTeamSettingWindow::setLetter(std::int32_t node, std::int32_t n)
{
    if (node < 1 || node > 2 || letters[node - 1] == nullptr)
        return;
    // n is not checked here, so the caller has to keep it within the letters: 0 gives "A", 2 gives
    // "C".
    const char letter[2] = {char('A' + n), 0};
    formSetText(formNodeText(letters[node - 1]), letter);
}

void formTeamSettingWindow::setStatus(std::int32_t k)
{
    if (k < 0 || k > 4)
        return;
    formSetText(formNodeText(status), mnStrGet(kStatusTexts[k]));
}

formTeamSettingWindow* formTeamSettingWindowCreate(std::uint8_t variant, std::uint8_t layoutKind)
{
    auto* w = new (std::nothrow) formTeamSettingWindow();
    if (w == nullptr)
        return nullptr;
    if (!w->setup(variant, layoutKind)) {
        // When setup() fails after making the frame, this delete frees the frame too, through the
        // base destructor.
        delete w;
        return nullptr;
    }
    return w;
}
