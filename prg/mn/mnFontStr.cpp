/*
 * Text is turned into positioned glyphs in three steps that all read it through the same scanner.
 * Setting a string expands insertions and drops what the text may not keep, so the stored copy is
 * what the later steps see. Rebuilding then makes one record per non-space glyph, and the layout
 * groups those records into words, characters, blanks and breaks, moves a pen over them and
 * finally shifts them inside the box. Glyph records and layout items are linked only by index, so
 * both must count the same elements in the same order, and the records must exist before the
 * layout runs.
 */
#include "prg/mn/mnFontStr.h"

#include <cstring>

#include "prg/mn/mnFont.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileId.h"

// Slot order follows the letters in kInsertLetters: "l" stands at position 2 there, so it calls
// slot 2.
mnFontInsertFn gMnFontInsert[7] = {};

namespace {

// Codes are UTF-8 bytes packed as mnFontScan packs them, not code points, so a new entry must be
// written in that form.
constexpr std::uint32_t kNoLineStart[28] = {
    0xE38081, 0xE38082, 0x29,     0x5D,     0x3E,     0xE3808D, 0x27,     0x22,     0x3F,     0x21,
    0xE38181, 0xE38183, 0xE38185, 0xE38187, 0xE38189, 0xE381A3, 0xE38283, 0xE38285, 0xE38287, 0xE382A1,
    0xE382A3, 0xE382A5, 0xE382A7, 0xE382A9, 0xE38383, 0xE383A3, 0xE383A5, 0xE383A7,
};

// Upper-case and invalid digits count as 0, so "FF" reads as 0 while "ff" reads as 255.
std::uint8_t hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return std::uint8_t(c - '0');
    if (c >= 'a' && c <= 'f')
        return std::uint8_t(c - 'a' + 10);
    return 0;
}

// Bytes present before the terminator, at most n.
std::uint32_t available(const char* p, std::uint32_t n)
{
    std::uint32_t i = 0;
    while (i < n && p[i] != 0)
        ++i;
    return i;
}

}  // namespace

bool mnFontIsNoLineStart(std::uint32_t code)
{
    for (std::uint32_t c : kNoLineStart)
        if (c == code)
            return true;
    return false;
}

// Compares packed UTF-8 codes. The ranges have gaps: 0xEE8097, for one, is no icon here. Font
// choice in mnFontResolve asks mnFontIsIconRange instead.
bool mnFontIsIconCode(std::uint32_t c)
{
    return (c >= 0xEE8080u && c <= 0xEE8096u) || (c >= 0xEE8098u && c <= 0xEE80AFu) ||
           (c >= 0xEE81BBu && c <= 0xEE82A5u) || (c >= 0xEE82A8u && c <= 0xEE82B7u);
}

// Callers step by consumed and copy outputLength bytes; the two differ for dropped bytes and
// insertions. A glyph keeps kind kOther, so isGlyph has to be tested as well as kind.
void mnFontScan(const char* p, mnTextElement* e, bool callInsertions)
{
    *e = mnTextElement();
    const auto b = std::uint8_t(p[0]);
    if (b >= 0x20 && b != 0x7F) {
        std::uint32_t len = 1;
        if (b & 0x80) {
            len = 0;
            // The leading one bits give the length: 0xE3 is 1110 0011, so 3 bytes. A stray
            // continuation byte counts 1 and is raised to 2, and 0xFF counts 8 and is cut to 6.
            // The following bytes are not checked for being continuation bytes.
            for (std::uint8_t m = 0x80; (b & m) != 0 && m != 0; m >>= 1)
                ++len;
            len = len < 2 ? 2 : (len > 6 ? 6 : len);
        }
        // Looking for the terminator before reading keeps the scan from stepping over the end of
        // the string.
        const std::uint32_t have = available(p, len);
        if (have < len) {
            // Cut short by the terminator: dropped.
            e->consumed = have;
            e->outputLength = 0;
            e->kind = mnTextElement::kOther;
            return;
        }
        std::uint32_t code = 0;
        for (std::uint32_t i = 0; i < len; ++i)
            code = (code << 8) | std::uint8_t(p[i]);
        e->isGlyph = 1;
        e->code = code;
        e->consumed = e->outputLength = len;
        return;
    }
    e->consumed = 1;
    switch (b) {
    case 0x00:
        // The end also reports one byte consumed, so a loop must stop on the kind and not wait for
        // a zero step.
        e->kind = mnTextElement::kEnd;
        e->outputLength = 1;
        return;
    case 0x0A:
        e->kind = mnTextElement::kNewLine;
        e->outputLength = 1;
        return;
    case 0x09:
        e->kind = mnTextElement::kTab;
        e->outputLength = 1;
        return;
    case 0x0D:
        e->kind = mnTextElement::kOther;
        e->outputLength = 1;
        return;
    case 0x11:
        break;
    default:
        e->kind = mnTextElement::kOther;
        e->outputLength = 0;
        return;
    }
    // An escape.
    const char letter = p[1];
    // Only the escape byte is consumed, so the next scan meets the terminator. This must come
    // before strchr, which would find a zero letter at the end of kInsertLetters and give index 7,
    // outside the callback table.
    if (letter == 0) {
        e->kind = mnTextElement::kOther;
        return;
    }
    static const char kInsertLetters[] = "jklpnoq";
    // Both counts include the escape byte and the letter: a colour is 2 + 8 = 10 bytes. want is
    // what the escape takes from the source, kept is what stays in the stored text; an unknown
    // letter takes 2 and keeps none.
    std::uint32_t want = 2;
    std::uint32_t kept = 0;
    const char* ins = std::strchr(kInsertLetters, letter);
    if (letter == 'c') {
        want = kept = 10;
    } else if (letter == 'm') {
        want = kept = 5;
    } else if (letter == 'w') {
        want = kept = 4;
    } else if (ins != nullptr) {
        want = 3;
    }
    const std::uint32_t have = available(p, want);
    if (have < want) {
        e->consumed = have;
        e->kind = mnTextElement::kOther;
        return;
    }
    e->consumed = want;
    if (letter == 'c') {
        e->kind = mnTextElement::kColour;
        // Two digits make one channel: "ff8000ff" gives 255, 128, 0, 255.
        for (int i = 0; i < 4; ++i)
            e->colour[i] = std::uint8_t(hexDigit(p[2 + 2 * i]) * 16 + hexDigit(p[3 + 2 * i]));
        e->outputLength = kept;
    } else if (ins != nullptr) {
        e->kind = mnTextElement::kInsert;
        const mnFontInsertFn fn = gMnFontInsert[ins - kInsertLetters];
        // Without the callback the element still consumes its 3 bytes and outputs nothing.
        if (callInsertions && fn != nullptr) {
            const char* t = nullptr;
            const std::uint32_t n = fn(std::uint8_t(p[2]), &t);
            if (t != nullptr) {
                e->inserted = t;
                // The callback's length is only an upper limit; a zero byte inside it ends the
                // insertion, so no terminator gets into the middle of the stored text.
                e->outputLength = std::uint32_t(strnlen(t, n));
            }
        }
    } else {
        e->kind = mnTextElement::kOther;
        e->outputLength = kept;
    }
}

// ---- glyph records ----------------------------------------------------------------------------

const mnGlyph* mnFontResolve(std::uint32_t c, std::int32_t fontId, mnFontChar* r, mnFontData** fontOut)
{
    mnFontDataManager* m = mnFontDataManagerGet();
    // The record starts with the requested code and font, but ends with those really used, which
    // differ after an icon or "?" substitution.
    r->code = c;
    r->font = fontId;
    const mnGlyph* g = nullptr;
    mnFontData* f = nullptr;
    if (m != nullptr) {
        // An icon is looked up in the font's alternative font; a font without
        // one looks it up itself.
        if (mnFontIsIconRange(c) && fontId >= 0 && std::size_t(fontId) < m->slots.size() &&
            m->slots[std::size_t(fontId)].alternative >= 0)
            r->font = m->slots[std::size_t(fontId)].alternative;
        f = r->font >= 0 ? m->get(std::uint32_t(r->font)) : nullptr;
        if (f != nullptr && f->bound())
            g = f->lookup(c);
        // A missing code becomes "?" of font 0, tried once.
        if (g == nullptr) {
            r->code = kMnGlyphQuestion;
            r->font = 0;
            f = m->get(0);
            g = f != nullptr && f->bound() ? f->lookup(kMnGlyphQuestion) : nullptr;
        }
    }
    if (g == nullptr) {
        // With no glyph at all the metrics are zeroed, so a reused record does not keep old ones.
        // fontOut is left unwritten on this path.
        r->xOffset = r->yOffset = r->width = r->height = r->advance = r->rightBearing = 0.0f;
        return nullptr;
    }
    r->xOffset = g->xOffset;
    r->yOffset = g->yOffset;
    r->width = g->width;
    r->height = g->height;
    r->advance = g->advance;
    // What remains of the advance right of the image: advance 20, offset 2 and width 15 leave 3.
    r->rightBearing = r->advance - (r->xOffset + r->width);
    if (fontOut != nullptr)
        *fontOut = f;
    return g;
}

// False only when "?" of font 0 could not be found either; a substituted glyph counts as success.
bool mnFontChar::init(std::uint32_t c, std::int32_t fontId) { return mnFontResolve(c, fontId, this, nullptr) != nullptr; }

// ---- the font string --------------------------------------------------------------------------

void mnFontStr::setString(const char* src)
{
    // Null keeps the previous text. The source must not point into the stored text, which is
    // cleared before the source is read.
    if (src == nullptr)
        return;
    text.clear();
    hasText = true;
    mnTextElement e;
    for (const char* p = src;;) {
        mnFontScan(p, &e);
        if (e.kind == mnTextElement::kEnd && !e.isGlyph)
            break;
        if (e.kind == mnTextElement::kInsert) {
            // Inserted text is appended raw, not scanned here. Later passes scan the stored copy
            // with callbacks off, so an insertion escape inside it is never expanded.
            if (e.inserted != nullptr)
                text.append(e.inserted, e.outputLength);
        } else if (e.outputLength != 0) {
            text.append(p, e.outputLength);
        }
        // An element that consumed nothing would otherwise loop for ever.
        if (e.consumed == 0)
            break;
        p += e.consumed;
    }
}

// Spaces get no record. makeItems skips them in the same way, which keeps its glyph indices valid.
std::vector<std::uint32_t> mnFontStr::glyphCodes() const
{
    std::vector<std::uint32_t> codes;
    if (!hasText)
        return codes;
    mnTextElement e;
    for (const char* p = text.c_str();;) {
        mnFontScan(p, &e, false);
        if (e.isGlyph) {
            if (e.code != 0x20)
                codes.push_back(e.code);
        } else if (e.kind == mnTextElement::kEnd || e.consumed == 0) {
            break;
        }
        p += e.consumed;
    }
    return codes;
}

void mnFontStrMeasure::makeGlyphs()
{
    // A code that finds no glyph still takes its slot; leaving it out would shift the index of
    // every later glyph.
    const std::vector<std::uint32_t> codes = glyphCodes();
    glyphs.resize(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        glyphs[i].init(codes[i], font);
}

// Each item stores the index of its first glyph. In word mode "ab c" gives a word (first 0, count
// 2), a space, a word (first 2, count 1) and the end item.
void mnFontStr::makeItems(bool byChars)
{
    items.clear();
    const char* base = text.c_str();
    std::uint32_t nextGlyph = 0;
    bool nextLineStart = true;
    bool wordOpen = false;
    // The returned reference points into the vector and is good only until the next add.
    const auto add = [&](std::uint32_t kind, std::uint32_t offset) -> mnFontItem& {
        mnFontItem it;
        it.kind = kind;
        it.offset = offset;
        it.first = nextGlyph;
        it.lineStart = nextLineStart ? 1 : 0;
        // Only written line breaks are known here; layout marks the automatic ones later.
        nextLineStart = kind == mnFontItem::kNewLine;
        items.push_back(it);
        return items.back();
    };
    mnTextElement e;
    for (const char* p = base;;) {
        mnFontScan(p, &e, false);
        const auto offset = std::uint32_t(p - base);
        if (e.isGlyph) {
            if (e.code == 0x20) {
                wordOpen = false;
                add(mnFontItem::kSpace, offset);
            } else if (byChars) {
                add(mnFontItem::kChar, offset).count = 1;
                ++nextGlyph;
            } else {
                if (!wordOpen)
                    add(mnFontItem::kWord, offset);
                wordOpen = true;
                // Colours and other escapes add no item and leave the word open, so a word may
                // change colour midway and the last item is still that word.
                ++items.back().count;
                ++nextGlyph;
            }
        } else if (e.kind == mnTextElement::kTab || e.kind == mnTextElement::kNewLine) {
            wordOpen = false;
            add(e.kind == mnTextElement::kTab ? mnFontItem::kTab : mnFontItem::kNewLine, offset);
        } else if (e.kind == mnTextElement::kEnd || e.consumed == 0) {
            add(mnFontItem::kEnd, offset);
            break;
        }
        p += e.consumed;
    }
}

void mnFontStr::placeRun(std::uint32_t first, std::uint32_t count)
{
    // With advance 10, scale 1 and pitch 2, three glyphs are placed at 0, 12 and 24. The pen ends
    // at 34, and the pitch of 2 is held back in pendingPitch for whatever follows.
    for (std::uint32_t i = first; i < first + count; ++i) {
        mnFontChar* g = glyph(i);
        if (g == nullptr)
            continue;
        g->place(penX, penY, scale);
        penX += g->advance * scale + pitch;
    }
    // No pitch trails a run.
    pendingPitch = pitch;
    penX -= pitch;
}

void mnFontStr::newLine()
{
    ++lineCount;
    penX = 0.0f;
    penY += lineHeight + lineGap;
    // Only provisional: the end item sets the height again without the gap.
    totalHeight = penY;
    pendingPitch = 0.0f;
}

void mnFontStr::finishLine()
{
    // A pen at 125 in a box of 100 gives a ratio of 0.8 for the glyphs. When the text fits, only
    // the item range moves on.
    if (penX > boxWidth) {
        const float ratio = boxWidth / penX;
        for (std::uint32_t k = lineFirst; k < lineFirst + lineItems && k < items.size(); ++k) {
            const mnFontItem& it = items[k];
            if (it.kind != mnFontItem::kWord && it.kind != mnFontItem::kChar)
                continue;
            for (std::uint32_t i = it.first; i < it.first + it.count; ++i)
                if (mnFontChar* g = glyph(i))
                    g->squeeze(ratio);
        }
    }
    lineFirst += lineItems;
    lineItems = 0;
}

// True tells layout that the item caused an automatic break; written line breaks return false.
bool mnFontStr::placeItem(const mnFontItem& it)
{
    const bool autoBreak = (align & kNoBreak) == 0;
    bool broke = false;
    switch (it.kind) {
    case mnFontItem::kWord: {
        // The start is taken before the pending pitch, so the width tested below includes it. In a
        // box of 100, a word running from 70 to 120 is 50 wide and is placed again at the start of
        // a new line, while one 110 wide stays and overhangs.
        const float start = penX;
        ++lineItems;
        penX += pendingPitch;
        placeRun(it.first, it.count);
        // A word wider than the box stays on its line.
        if (autoBreak && penX > boxWidth && penX - start <= boxWidth) {
            newLine();
            placeRun(it.first, it.count);
            broke = true;
        }
        if (penX > widest)
            widest = penX;
        break;
    }
    case mnFontItem::kChar: {
        const float start = penX;
        penX += pendingPitch;
        placeRun(it.first, 1);
        if (autoBreak && penX > boxWidth && penX - start <= boxWidth) {
            const mnFontChar* g = glyph(it.first);
            // A character that may not start a line overhangs the box, and the line is squeezed
            // once it ends. The test uses the resolved code, so a missing character shown as "?"
            // follows the rule for "?".
            if (g != nullptr && mnFontIsNoLineStart(g->code)) {
                squeezePending = 1;
            } else {
                if (squeezePending) {
                    // Taking the pen back removes the character that is about to move down: if the
                    // overhanging line ended at 110 in a box of 100, the ratio is 100/110.
                    // lineItems does not count that character yet, so it is not squeezed along.
                    penX = start;
                    finishLine();
                    squeezePending = 0;
                }
                newLine();
                placeRun(it.first, 1);
                broke = true;
            }
        }
        if (penX > widest)
            widest = penX;
        ++lineItems;
        break;
    }
    case mnFontItem::kSpace:
    case mnFontItem::kTab: {
        const float n = it.kind == mnFontItem::kSpace ? 1.0f : 4.0f;
        const float start = penX;
        // With space width 10, pitch 2 and pending pitch 2, a space moves the pen by 2 + 12 - 2 =
        // 12 and a tab by 2 + 48 - 2 = 48.
        penX += pendingPitch + n * (spaceWidth + pitch);
        pendingPitch = pitch;
        penX -= pitch;
        if (autoBreak && penX > boxWidth) {
            if (squeezePending) {
                penX = start;
                finishLine();
                squeezePending = 0;
            }
            // The blank ends the old line.
            newLine();
            broke = true;
        }
        if (penX > widest)
            widest = penX;
        ++lineItems;
        break;
    }
    case mnFontItem::kNewLine:
        // The break counts as part of the line it ends, so the next range begins after it.
        ++lineItems;
        // Without automatic breaks each written line is fitted to the box by squeezing.
        if (!autoBreak || squeezePending) {
            finishLine();
            squeezePending = 0;
        }
        newLine();
        break;
    case mnFontItem::kEnd:
        if (!autoBreak || squeezePending) {
            finishLine();
            squeezePending = 0;
        }
        ++lineCount;
        penX = 0.0f;
        // Two lines of height 30 with gap 4 come to 34 + 30 = 64.
        penY += lineHeight;  // no gap after the last line
        totalHeight = penY;
        pendingPitch = 0.0f;
        break;
    default:
        break;
    }
    return broke;
}

void mnFontStr::alignHorizontal()
{
    // An unbounded box has no free space: aligning against FLT_MAX would
    // throw the glyphs out of any picture.
    const float free = boxWidth == FLT_MAX ? 0.0f : boxWidth - widest;
    // Nothing is left to share out; the reported width is then held to the box, even if a long
    // word overhangs it.
    if (free <= 0.0f) {
        if (boxWidth != FLT_MAX)
            widest = boxWidth;
        return;
    }
    const std::uint32_t n = glyphCount();
    // The mask leaves out kNoBreak, which shares this byte. Centre and right move every glyph by
    // the same amount, taken from the widest line, so shorter lines are not aligned on their own.
    switch (align & 0x0F) {
    case 1:
        for (std::uint32_t i = 0; i < n; ++i)
            if (mnFontChar* g = glyph(i))
                g->shiftX(free * 0.5f);
        break;
    case 2:
        for (std::uint32_t i = 0; i < n; ++i)
            if (mnFontChar* g = glyph(i))
                g->shiftX(free);
        break;
    case 3:
        // A single glyph has no gaps to spread over and stays in place.
        if (n > 1)
            for (std::uint32_t i = 0; i < n; ++i)
                if (mnFontChar* g = glyph(i))
                    g->shiftX(float(i) * free / float(n - 1));
        break;
    default:
        break;
    }
}

void mnFontStr::alignVertical()
{
    // Free space may be negative here, unlike in the horizontal case: a text 70 high centred in a
    // box of 50 moves up by 10 and overhangs both edges.
    const float free = boxHeight == FLT_MAX ? 0.0f : boxHeight - totalHeight;
    if (free == 0.0f)
        return;
    const float dy = verticalAlign == 1 ? free * 0.5f : (verticalAlign == 2 ? free : 0.0f);
    if (dy == 0.0f)
        return;
    const std::uint32_t n = glyphCount();
    for (std::uint32_t i = 0; i < n; ++i)
        if (mnFontChar* g = glyph(i))
            g->shiftY(dy);
}

void mnFontStr::layout()
{
    mnFontDataManager* m = mnFontDataManagerGet();
    mnFontData* f = m != nullptr && font >= 0 ? m->get(std::uint32_t(font)) : nullptr;
    // All running state is cleared before the early returns, so a text that is missing or empty
    // reports zero size.
    widest = penX = penY = totalHeight = pitch = spaceWidth = lineHeight = 0.0f;
    pendingPitch = 0.0f;
    lineCount = lineFirst = lineItems = 0;
    squeezePending = 0;
    items.clear();
    if (!hasText)
        return;
    pitch = (float(integerPitch) + extraPitch) * scale;
    if (f != nullptr && f->bound()) {
        spaceWidth = float(f->spaceAdvance) * scale;
        lineHeight = float(f->lineHeight) * scale;
    }
    bool byChars = mode == 2;
    if (mode == 0)
        byChars = sysFileLanguageIndex(sysFileKindRv) == 5;  // "j"
    makeItems(byChars);
    // Only the end item is present, so an empty text counts no line and no height.
    if (items.size() <= 1)
        return;
    lineFirst = lineItems = 0;
    for (mnFontItem& it : items)
        if (placeItem(it))
            it.lineStart = 1;
    alignHorizontal();
    alignVertical();
}

void mnFontStr::rebuild()
{
    if (!hasText)
        return;
    // The records must be rebuilt from the current text and font before layout uses their indices.
    // The setters only store values, so a change shows after this call.
    freeGlyphs();
    makeGlyphs();
    layout();
}

void mnFontStr::setup(float s, const char* t, const float box[2])
{
    // The mode is not reset here. Align 0 also clears kNoBreak, so the text breaks at box[0].
    setFontId(0);
    setScale(s);
    setString(t);
    setBoxWidth(box[0]);
    setBoxHeight(box[1]);
    setAlign(0);
    setVAlign(1);
    setExtraPitch(0.0f);
    setLineGap(4.0f);
    setIntegerPitch(0);
    rebuild();
}
