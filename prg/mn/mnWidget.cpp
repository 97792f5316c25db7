/*
 * Builds arrows, selection cursors and check boxes over layouts that the instances of a kind
 * share. A create function allocates the object, attaches it to its parent and runs its init,
 * which finds the layout and then counts the object among its users. The destructor drops the
 * layout only if init got that far. Later state changes become animation numbers, and the cursor
 * also hands its animation, width and height on to three flex pieces.
 */
#include "prg/mn/mnWidget.h"

#include <new>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnSharedLayout.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnUnbuilt.h"

namespace {

mnSharedLayout gArrow, gCursor, gCheckBox;

struct CursorRow {
    std::uint32_t main, edge0, edge1, third, anim0, anim1;
};
// One row per cursor kind: the layout nodes of the cursor, its two edges and the third piece, then
// the animations for state 0 and for other states. Kind 1 uses nodes 4 to 7 and plays 7 or 8.
constexpr CursorRow kCursorRows[3] = {
    {0, 1, 2, 3, 5, 6},
    {4, 5, 6, 7, 7, 8},
    {8, 9, 10, 11, 9, 10},
};

}  // namespace

const mnOpd* mnArrowLayout() { return gArrow.layout; }
const mnOpd* mnCursorLayout() { return gCursor.layout; }
const mnOpd* mnCheckBoxLayout() { return gCheckBox.layout; }

// ---- arrow ------------------------------------------------------------------------------------

mnArrow::mnArrow(mnObject* p, std::uint16_t i, std::int32_t n) : mnAnime(p, i), node(n) {}

mnArrow::~mnArrow()
{
    if (counted)
        gArrow.drop();
}

bool mnArrow::init()
{
    const mnOpd* l = gArrow.find("cmn_arrow");
    if (l == nullptr)
        return false;
    initFromLayout(l, std::uint32_t(node));
    // Animation 5 belongs to state 0, the initial value, so a first setState(0) can return early.
    setAnime(5, true);
    ++gArrow.users;
    counted = 1;
    return true;
}

void mnArrow::setState(std::int32_t flag)
{
    if (flag == state)
        return;
    state = flag;
    setAnime(flag != 0 ? 6 : 5, true);
}

void mnArrow::stepForward()
{
    const mnEnv* e = mnEnvPeek();
    // Fractions are dropped and the count wraps at 65536. With 130 whole frames and a length of 40
    // the phase is 130 % 40 = 10.
    const auto frames = std::uint16_t(e != nullptr ? std::uint32_t(e->accumulated) : 0u);
    const std::int32_t length = std::int32_t(endFrame) - std::int32_t(startFrame);
    setFrame(length > 0 ? float(frames % std::uint32_t(length)) : 0.0f);
}

mnArrow* mnArrowCreate(mnObject* parent, std::uint32_t parameter, std::uint16_t id)
{
    auto* a = new (std::nothrow) mnArrow(parent, id, std::int32_t(parameter));
    if (a == nullptr)
        return nullptr;
    mnObjectAttach(a, parent);
    if (!a->init()) {
        delete a;
        return nullptr;
    }
    return a;
}

// ---- cursor -----------------------------------------------------------------------------------

mnCursor::mnCursor(mnObject* p, std::uint16_t i, std::int32_t k) : mnAnime(p, i), kind(k >= 0 && k <= 2 ? k : 0) {}

mnCursor::~mnCursor()
{
    if (counted)
        gCursor.drop();
}

bool mnCursor::init()
{
    const mnOpd* l = gCursor.find("cmn_cursor");
    if (l == nullptr)
        return false;
    const CursorRow& r = kCursorRows[kind];
    initFromLayout(l, r.main);
    mnPlacement outer, inner;
    // The margins are the size difference between keys 0 and 1: widths of 200 and 180 give marginX
    // 20. They stay 0 unless both keys can be read.
    if (lerpKey(0, &outer) && lerpKey(1, &inner)) {
        marginX = outer.width - inner.width;
        marginY = outer.height - inner.height;
    }
    edges[0] = mnFlexCreate(this, l, r.edge0, 0);
    edges[1] = mnFlexCreate(this, l, r.edge1, 1);
    third = mnFlexCreate(this, l, r.third, 2);
    for (mnFlex* f : {edges[0], edges[1], third})
        if (f != nullptr)
            f->sizeFlags = 0;
    // Runs after the pieces exist, so that they get the starting animation too.
    setState(0);
    ++gCursor.users;
    counted = 1;
    return true;
}

void mnCursor::setState(std::int32_t s)
{
    state = s;
    const CursorRow& r = kCursorRows[kind];
    const std::uint32_t anim = s != 0 ? r.anim1 : r.anim0;
    setAnime(anim, true);
    for (mnFlex* f : {edges[0], edges[1], third})
        if (f != nullptr)
            f->setAnime(anim, true);
}

void mnCursor::setCell(std::int16_t c, std::int16_t r)
{
    // Compared before column and row are overwritten; a hidden cursor moves without arming a
    // sound.
    if (visible && c != column)
        mnSoundArmMove(1);
    if (visible && r != row)
        mnSoundArmMove(2);
    column = c;
    row = r;
    setOffset(cellWidth * float(c), cellHeight * float(r), offset[2], offset[3]);
}

void mnCursor::setVisible(std::uint8_t flag)
{
    if (flag && !visible)
        mnSoundArmMove(0);
    visible = flag;
}

void mnCursor::setWidth(float w)
{
    if (edges[0] != nullptr)
        edges[0]->setWidth(w);
    if (third != nullptr)
        third->setWidth(w);
    if (edges[1] != nullptr)
        edges[1]->setWidth(w - marginX);
}

void mnCursor::refreshPlacement()
{
    // Taken before the base call, so that the test sees the dirty bit as it was on entry.
    const bool reread = (dirty & 8) != 0 && id != 0xFFFF && parent != nullptr;
    mnAnime::refreshPlacement();
    if (!reread)
        return;
    if (sizeFlags & 1)
        setWidth(placement.width);
    if (sizeFlags & 2) {
        const float h = placement.height;
        if (edges[0] != nullptr)
            edges[0]->setHeight(h);
        if (third != nullptr)
            third->setHeight(h);
        if (edges[1] != nullptr)
            edges[1]->setHeight(h - marginY);
    }
    mnPlacement cell;
    // The cell size comes from a key of the parent; 0xFFFF means none. Setting the offset here
    // moves the cursor without setCell's sounds: column 3 with a width of 40 gives 120.
    if (placement.copied != 0xFFFF && parent->lerpKey(placement.copied, &cell)) {
        cellWidth = cell.width;
        cellHeight = cell.height;
        setOffset(cellWidth * float(column), cellHeight * float(row), offset[2], offset[3]);
    }
}

mnCursor* mnCursorCreate(mnObject* parent, std::uint32_t parameter, std::uint16_t id)
{
    auto* c = new (std::nothrow) mnCursor(parent, id, std::int32_t(parameter));
    if (c == nullptr)
        return nullptr;
    mnObjectAttach(c, parent);
    // The result is ignored: without its layout the cursor is still returned, with null pieces,
    // hence the null tests in the setters.
    c->init();
    return c;
}

// ---- check box --------------------------------------------------------------------------------

mnCheckBox::~mnCheckBox()
{
    if (counted)
        gCheckBox.drop();
}

bool mnCheckBox::init()
{
    const mnOpd* l = gCheckBox.find("cmn_checkbox");
    if (l == nullptr)
        return false;
    initFromLayout(l, 0);
    // Locked, so that its tree shows "unchecked" and ignores the animations
    // its parent's tree plays.
    lockAnimeTree();
    unlockAnimeTree();
    setAnimeTree(5, true);
    lockAnimeTree();
    if (checked)
        toggleSound();
    checked = 0;
    ++gCheckBox.users;
    counted = 1;
    return true;
}

void mnCheckBox::toggleSound()
{
    mnSound* s = mnSoundGet();
    if (s != nullptr && s->enabled != 0)
        mnSoundSetSide();
}

void mnCheckBox::setChecked(std::uint8_t flag)
{
    unlockAnimeTree();
    setAnimeTree(flag ? 6 : 5, true);
    lockAnimeTree();
    // Compared as truth values, so going from 1 to 2 is no toggle. This has to come before the
    // store below.
    if ((flag != 0) != (checked != 0))
        toggleSound();
    checked = flag;
}

mnCheckBox* mnCheckBoxCreate(mnObject* parent, std::uint16_t id)
{
    auto* b = new (std::nothrow) mnCheckBox(parent, id);
    if (b == nullptr)
        return nullptr;
    mnObjectAttach(b, parent);
    b->init();
    return b;
}
