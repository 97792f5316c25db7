/*
 * Unpacks a player's entry bytes into typed values, turns these into text and colour, and shows
 * them on a radar, a plate and two kinds of list for one or two players. Setup derives the page
 * sequence from the flags and builds the groups of the first page; setPlayer stores a player's
 * pointers and refreshes one column; input turns pages and also animates the radar. A refresh runs
 * from the page's labels through the values to the text nodes. The entries are held by pointer, so
 * they must outlive their use here.
 */
#include "prg/formation/formPlayerParam.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextFit.h"
#include "prg/mn/mnTextNode.h"

namespace {

// ---- row labels -------------------------------------------------------------------------------

const std::uint32_t kPage2[] = {0x240055, 0x240000, 0x240002, 0x240004, 0x240007, 0x240058,
                                0x24000A, 0x24000C, 0x24003E, 0x24000F, 0x240012};
const std::uint32_t kPage3[] = {0x240016, 0x240019, 0x24001C, 0x24001F, 0x240021, 0x240023,
                                0x240025, 0x240036, 0x24002D, 0x240027, 0x240028};
const std::uint32_t kPage4[] = {0x24002A, 0x24002E, 0x240030, 0x240043, 0x240038, 0x240049,
                                0x240056, 0x240057, 0x250033, 0x250001, 0x250043};
const std::uint32_t kPage5[] = {0x250006, 0x250008, 0x25000E, 0x250010, 0x25000A, 0x250019,
                                0x250003, 0x250045, 0x250052, 0x250048, 0x25004A};
const std::uint32_t kPage6[] = {0x250016, 0x25001F, 0x250020, 0x250023, 0x25004C,
                                0x250050, 0x250027, 0x25002D, 0x250030, 0x25001C};
const std::uint32_t kPage7[] = {0x240036, 0x24002D, 0x24001C, 0x24001F, 0x240021, 0x240023, 0x3F0018, 0x250016};
const std::uint32_t kPage8[] = {0x3F0017, 0x240002, 0x240004, 0x24000C, 0x240027, 0x240028,
                                0x240021, 0x240025, 0x24002E, 0x250006, 0x250052};
const std::uint32_t kPage9[] = {0x240055, 0x240000, 0x240002, 0x240004, 0x240007, 0x240058, 0x24000A, 0x24000C,
                                0x24003E, 0x24000F, 0x240012, 0x240016, 0x240019, 0x24001C, 0x24001F, 0x240021,
                                0x240023, 0x240025, 0x240036, 0x24002D, 0x240027, 0x240028, 0x24002A, 0x24002E};
const std::uint32_t kPage10[] = {0x240030, 0x240043, 0x240038, 0x240049, 0x240056, 0x240057, 0x250033};
const std::uint32_t kPage11[] = {0x250001, 0x250043, 0x250006, 0x250008, 0x25000E, 0x250010, 0x25000A, 0x250019,
                                 0x250003, 0x250045, 0x250052, 0x250048, 0x25004A, 0x250016, 0x25001F, 0x250020,
                                 0x250023, 0x25004C, 0x250050, 0x250027, 0x25002D, 0x250030, 0x25001C};
const std::uint32_t kPage12[] = {0x250039, 0x25003A, 0x25003B, 0x25003C, 0x25003D, 0x25003E,
                                 0x25003F, 0x250040, 0x250041, 0x250042, 0x25004B};

// The array length is deduced, so a page's row count follows its table when rows are added or
// removed. The list drawing handles 24 rows, which the longest table fills exactly.
template <std::size_t N>
const std::uint32_t* labels(const std::uint32_t (&a)[N], std::int32_t* count)
{
    *count = std::int32_t(N);
    return a;
}

// ---- row sources ------------------------------------------------------------------------------

// Kind 4 abilities: 7 bits of one byte each.
struct ByteLabel {
    std::uint32_t label;
    std::uint8_t byte;
};
// Only the low seven bits belong to the ability; bit 7 of the same byte carries something else.
// Byte 14 holding 208, for example, gives ability 80 here and a set flag through kTopBitFlags.
const ByteLabel kAbilities[] = {
    {0x240000, 2},  {0x240002, 3},  {0x240004, 4},  {0x240007, 5},  {0x240058, 6},  {0x24000A, 7},
    {0x24000C, 8},  {0x24003E, 9},  {0x24000F, 10}, {0x240012, 11}, {0x240016, 12}, {0x240019, 13},
    {0x24001C, 14}, {0x24001F, 15}, {0x240021, 16}, {0x240023, 17}, {0x240025, 18}, {0x240036, 19},
    {0x24002D, 20}, {0x240027, 21}, {0x240028, 22}, {0x240038, 23}, {0x24002A, 24}, {0x24002E, 25},
    {0x240030, 26}, {0x240043, 27},
};
// Kind 8 flags: bit 7 of one byte each.
const ByteLabel kTopBitFlags[] = {
    {0x250016, 14}, {0x25004A, 15}, {0x250001, 16}, {0x250043, 17}, {0x250006, 18}, {0x250008, 19},
    {0x25000E, 20}, {0x250010, 21}, {0x25000A, 22}, {0x250019, 23}, {0x250003, 24}, {0x250045, 25},
    {0x250052, 26}, {0x250048, 27}, {0x25001C, 32},
};
// Kind 8 flags: bits 0 to 7 of byte 30.
const std::uint32_t kByte30Flags[8] = {0x25001F, 0x250020, 0x250023, 0x25004C, 0x250050, 0x250027, 0x25002D, 0x250030};

// The value of a label for an entry and its second record.
formParamValue valueOf(std::uint32_t label, const std::uint8_t* e, const std::uint8_t* second)
{
    // The tests run from single labels to tables, and the first match returns. The kind set here
    // decides later how formParamText prints the value, so both must change together. A label that
    // matches nothing keeps the default value.
    formParamValue v;
    if (label == 0x240055) {
        v.kind = 0;
        v.value = std::uint8_t((e[1] >> 4) & 0xF);
        return v;
    }
    for (const ByteLabel& b : kAbilities)
        if (b.label == label) {
            v.kind = 4;
            v.value = std::uint8_t(e[b.byte] & 0x7F);
            return v;
        }
    if (label == 0x240049 || label == 0x240056 || label == 0x240057) {
        // Three-bit fields, 0 to 7, stored one below the number shown: a stored 6 is printed as 7.
        v.kind = 5;
        v.value = label == 0x240049 ? std::uint8_t(e[29] & 7)
                  : label == 0x240056 ? std::uint8_t((e[29] >> 3) & 7)
                                      : std::uint8_t((e[28] >> 3) & 7);
        return v;
    }
    if (label == 0x250033) {
        v.kind = 9;
        v.value = std::uint8_t(e[28] >> 6);
        return v;
    }
    for (const ByteLabel& b : kTopBitFlags)
        if (b.label == label) {
            v.kind = 8;
            v.value = std::uint8_t(e[b.byte] >> 7);
            return v;
        }
    for (int bit = 0; bit < 8; ++bit)
        if (kByte30Flags[bit] == label) {
            v.kind = 8;
            v.value = std::uint8_t((e[30] >> bit) & 1);
            return v;
        }
    if (label == 0x3F0017) {
        v.kind = 3;
        // The subtraction wraps in eight bits, which is how stored values below 108 are meant to
        // come out: a stored 32 gives -76, kept as 180.
        v.value = std::uint8_t(e[40] - 108);
        return v;
    }
    if (label == 0x3F0018) {
        v.kind = 11;
        v.value = std::uint8_t(e[0] & 1);
        return v;
    }
    if ((label >= 0x250039 && label <= 0x250042) || label == 0x25004B) {
        v.kind = second != nullptr ? 4 : 12;
        // The ten consecutive labels map to bytes 2 to 11 of the second record, and the separate
        // one to byte 12. Label 0x25003B, for example, reads byte 4. Without a second record the
        // kind becomes 12, which prints a dash.
        const std::uint32_t i = label == 0x25004B ? 12 : 2 + (label - 0x250039);
        v.value = second != nullptr ? second[i] : 0;
        return v;
    }
    return v;
}

// The list of a value type without a member entry.
void emptyValues(std::int32_t type, formParamValue out[25])
{
    // Two ways to show nothing: kind 12 prints "-" for a missing number, and kind 8 with value 0
    // prints an empty text for an unset flag.
    const formParamValue dash{12, 0, 0}, clear{8, 0, 0};
    std::int32_t n = 0;
    formParamLabels(type, &n);
    switch (type) {
    case 0:
        out[0] = {6, 0, 0};
        out[1] = {7, 0, 0};
        // 255 marks an unknown foot, since 0 and 1 are both real values; the zeros of the two rows
        // before it print as blanks.
        out[2] = {10, 255, 0};
        break;
    case 1: {
        const std::uint8_t codes[12] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        for (int i = 0; i < 12; ++i)
            out[i] = {1, codes[i], 0};
        break;
    }
    case 2:
    case 9:
        out[0] = {0, 1, 0};
        for (std::int32_t i = 1; i < n; ++i)
            out[i] = dash;
        break;
    case 3:
    case 10:
    case 12:
        for (std::int32_t i = 0; i < n; ++i)
            out[i] = dash;
        break;
    case 7:
        for (std::int32_t i = 0; i < 7; ++i)
            out[i] = dash;
        out[7] = clear;
        break;
    case 4:
    case 8:
        // In both label tables the first nine rows are numbers or grades and the remaining two are
        // flags, so the split at 9 must follow any change to kPage4 or kPage8.
        for (std::int32_t i = 0; i < n; ++i)
            out[i] = i < 9 ? dash : clear;
        break;
    case 5:
    case 6:
    case 11:
        for (std::int32_t i = 0; i < n; ++i)
            out[i] = clear;
        break;
    default:
        break;
    }
}

void rawValues(std::int32_t type, const std::uint8_t* e, const std::uint8_t* second, formParamValue out[25])
{
    // Resets the whole array first, because the cases below fill only as many values as their type
    // has and callers read fixed positions such as 12.
    for (int i = 0; i < 25; ++i)
        out[i] = formParamValue();
    if (e == nullptr) {
        emptyValues(type, out);
        return;
    }
    // Types 0 and 1 have no label table; their values sit at fixed positions that the plate reads
    // by index.
    if (type == 0) {
        out[0] = {6, std::uint8_t(e[40] - 108), 0};
        out[1] = {7, std::uint8_t(e[43] + 15), 0};
        out[2] = {10, std::uint8_t(e[0] & 1), 0};
        return;
    }
    if (type == 1) {
        const std::uint8_t codes[12] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        // Packs two facts into one byte: the position code in the low bits and the mark from bit 7
        // of entry bytes 2 to 13. Code 4 with its mark set becomes 132, and refreshColumn takes
        // the mark back out with a shift by 7.
        for (int i = 0; i < 12; ++i)
            out[i] = {1, std::uint8_t(codes[i] | (e[2 + i] & 0x80)), 0};
        out[12] = {2, std::uint8_t(datmanPlayerSide(e)), 0};
        return;
    }
    std::int32_t n = 0;
    const std::uint32_t* l = formParamLabels(type, &n);
    for (std::int32_t i = 0; i < n && i < 25; ++i)
        out[i] = valueOf(l[i], e, second);
}

const std::uint8_t kWhite[4] = {248, 248, 248, 255};

void colour(std::uint8_t out[4], std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = 255;
}

std::string number(std::int32_t v)
{
    // Twelve characters hold the longest 32-bit value, "-2147483648", with its terminator.
    char t[12];
    std::snprintf(t, sizeof t, "%d", int(v));
    return t;
}

// A list's rows: the list group's first child holds them.
mnNode* listRow(const mnNode* group, std::int32_t r) { return formChild(formChild(group, 0), std::size_t(r)); }

mnWindowContainer* makeGroup(std::uint32_t entry, const char* what)
{
    // Returns null when the layout has no such entry, so the group pointers may stay null and
    // their users have to allow for it.
    if (!formLayoutHasEntry(entry, what))
        return nullptr;
    mnWindowContainer* c = mnWindowCreate(formLayout(), entry);
    if (c != nullptr)
        c->setFrame(38.0f);
    return c;
}

// A node's key point (its first key's position), in pixels.
void keyPoint(const mnNode* n, float out[2])
{
    out[0] = out[1] = 0.0f;
    if (n != nullptr && n->currentKey != nullptr) {
        // Key positions are in sixteenths of a pixel: 168 becomes 10.5.
        out[0] = float(n->currentKey->x) / 16.0f;
        out[1] = float(n->currentKey->y) / 16.0f;
    }
}

}  // namespace

// ---- tables and values ------------------------------------------------------------------------

const std::uint32_t* formParamLabels(std::int32_t pageType, std::int32_t* count)
{
    std::int32_t dummy = 0;
    if (count == nullptr)
        count = &dummy;
    switch (pageType) {
    case 2: return labels(kPage2, count);
    case 3: return labels(kPage3, count);
    case 4: return labels(kPage4, count);
    case 5: return labels(kPage5, count);
    case 6: return labels(kPage6, count);
    case 7: return labels(kPage7, count);
    case 8: return labels(kPage8, count);
    // Types 15 to 18 reuse the tables of types 9 to 12, in the same order; refreshColumn relies on
    // this when it subtracts 6 from the page type.
    case 9:
    case 15: return labels(kPage9, count);
    case 10:
    case 16: return labels(kPage10, count);
    case 11:
    case 17: return labels(kPage11, count);
    case 12:
    case 18: return labels(kPage12, count);
    default:
        *count = 0;
        return nullptr;
    }
}

void formParamValues(std::int32_t type, const std::uint8_t* e, const std::uint8_t* second,
                     const std::uint8_t* otherEntry, const std::uint8_t* otherSecond, formParamValue out[25])
{
    rawValues(type, e, second, out);
    if (e == nullptr)
        return;
    // Type 12 is read from the second record, so that record decides whether there is anything to
    // compare with; the other types need only the entry.
    const bool otherHas = type == 12 ? otherSecond != nullptr : otherEntry != nullptr;
    if (!otherHas)
        return;
    formParamValue other[25];
    rawValues(type, otherEntry, otherSecond, other);
    // Only numeric kinds are compared, and only when both sides have the same kind, so a dash on
    // either side gives no difference. The raw values are subtracted, not the printed ones: 110
    // against 100 gives 10 although both print as 99.
    for (int i = 0; i < 25; ++i)
        if ((out[i].kind == 4 || out[i].kind == 5) && other[i].kind == out[i].kind)
            out[i].difference = std::int16_t(out[i].value - other[i].value);
}

std::string formParamText(const formParamValue& v, std::uint8_t rgba[4])
{
    // White is the starting colour, so a kind that sets no colour of its own still leaves all four
    // bytes valid.
    for (int i = 0; i < 4; ++i)
        rgba[i] = kWhite[i];
    switch (v.kind) {
    case 2: {
        static const std::uint32_t sides[4] = {0x6C00A4, 0x65003A, 0x65003B, 0x65003C};
        return v.value < 4 ? mnStrGet(sides[v.value]) : "";
    }
    case 3: return number(v.value);
    case 4: {
        // Seven bits reach 127: the display stops at 99.
        std::int32_t a = v.value & 0x7F;
        if (a > 99)
            a = 99;
        const std::uint8_t* c = nullptr;
        static const std::uint8_t b95[4] = {240, 120, 96, 255}, b90[4] = {248, 184, 48, 255},
                                  b80[4] = {240, 248, 48, 255}, b75[4] = {176, 248, 0, 255};
        // Tested from the highest band down, so the first hit wins: 92 fails the 95 test and takes
        // the band from 90. Values under 75 stay white.
        c = a >= 95 ? b95 : a >= 90 ? b90 : a >= 80 ? b80 : a >= 75 ? b75 : kWhite;
        for (int i = 0; i < 4; ++i)
            rgba[i] = c[i];
        return number(a);
    }
    case 5: {
        // The grade is shown one above its stored value: a stored 7 prints as 8 in the top colour,
        // and a stored 6 prints as 7 in the middle one.
        const std::int32_t g = (v.value + 1) % 10;
        if (g >= 8)
            colour(rgba, 240, 120, 96);
        else if (g == 7)
            colour(rgba, 248, 184, 48);
        return number(g);
    }
    case 6:
    case 7: return v.value == 0 ? " " : number(v.value % 1000);
    case 8:
        if (v.value == 0)
            return "";
        colour(rgba, 240, 248, 48);
        return "\xE2\x98\x85";
    case 9: {
        // Counts back from C: 0 gives C, 1 gives B and 2 gives A.
        const char c = char('C' - v.value);
        if (c == 'A')
            colour(rgba, 240, 120, 96);
        else if (c == 'B')
            colour(rgba, 240, 248, 48);
        return std::string(1, c);
    }
    case 10:
        // Must come before the bit test, because 255 also has bit 0 set and would be shown as an
        // ordinary foot.
        if (v.value == 255)
            return " ";
        return mnStrGet((v.value & 1) ? 0x3F0016 : 0x3F0015);
    case 11: return mnStrGet((v.value & 1) ? 0x3F0028 : 0x3F0029);
    case 12: return "-";
    default: return "";
    }
}

void formRadarTarget(const float centre[2], const float end[2], std::int32_t v, float out[2])
{
    // Squaring the rating spreads high values apart and pulls low ones to the centre. With centre
    // 100 and end 200, a rating of 50 weighs 25 and lands on 125, while 90 weighs 81 and lands on
    // 181. The division drops fractions, so 75 weighs 56.
    std::int32_t w = v * v / 100;
    if (w < 0)
        w = 0;
    for (int i = 0; i < 2; ++i)
        out[i] = centre[i] + (end[i] - centre[i]) * float(w) / 100.0f;
}

std::int32_t datmanPlayerSide(const std::uint8_t* e)
{
    if (e == nullptr)
        return 0;
    const std::int32_t main = (e[1] >> 4) & 0xF;
    // A side is reported only for a main position of 4, 6, 8 or 10, or for a mark on one of those
    // same codes: bytes 5, 7, 9 and 11 hold their marks in rawValues.
    const bool sided = main == 4 || main == 6 || main == 8 || main == 10 || (e[5] & 0x80) || (e[7] & 0x80) ||
                       (e[9] & 0x80) || (e[11] & 0x80);
    if (!sided)
        return 0;
    const std::int32_t p = e[29] >> 6;
    const bool f = (e[0] & 1) != 0;
    // Setting 0 gives side 1 or 2 by the foot bit, and setting 1 gives the opposite one. Setting 2
    // gives 3 whatever the foot, and the remaining setting gives 0.
    switch (p) {
    case 0: return f ? 2 : 1;
    case 1: return f ? 1 : 2;
    case 2: return 3;
    default: return 0;
    }
}

// ---- the window -------------------------------------------------------------------------------

formParam::~formParam() { release(); }

// Decides which groups a page type needs: radar, plate kind (0 for none), short list and long
// list. Flags 0x10 and 0x40 override 0x20, which overrides 0x01, the same precedence as the page
// choice in setup. With flags 0x20, page 16 gives radar, plate and long list; with flags 0, page 1
// gives the plate alone and page 2 the short list.
void formParam::groupsOf(std::int32_t t, bool* r, std::int32_t* p, bool* s, bool* l) const
{
    *r = false;
    *p = 0;
    *s = false;
    *l = false;
    const std::int32_t plateKindOfFlags = (flags & 0x04) ? 2 : 1;
    if ((flags & 0x20) && !(flags & 0x10) && !(flags & 0x40)) {
        if (t >= 15 && t <= 18) {
            *r = true;
            *p = plateKindOfFlags;
        }
        *l = true;
    } else if ((flags & 0x01) && !(flags & 0x10) && !(flags & 0x40)) {
        if (t == 14) {
            *r = true;
            *p = plateKindOfFlags;
        } else {
            *l = true;
        }
    } else if (t == 0) {
        *r = true;
    } else if (t == 1) {
        *p = plateKindOfFlags;
    } else {
        *s = true;
    }
}

bool formParam::setup(std::uint8_t v, std::uint8_t f)
{
    variant = v;
    flags = f;
    active = 1;
    pageCount = 0;
    // Pages past the eighth are dropped. The longest sequence, the default one with flag 0x02, has
    // exactly eight.
    const auto add = [this](std::uint8_t t) {
        if (pageCount < 8)
            pages[pageCount++] = t;
    };
    if (f & 0x10) {
        add(7);
    } else if (f & 0x40) {
        add(8);
    } else if (f & 0x20) {
        for (std::uint8_t t : {15, 16, 17})
            add(t);
        // Flag 0x02 adds the page whose values come from the second record.
        if (f & 0x02)
            add(18);
    } else if (f & 0x01) {
        for (std::uint8_t t : {14, 9, 10, 11})
            add(t);
        if (f & 0x02)
            add(12);
    } else {
        for (std::uint8_t t : {0, 1, 2, 3, 4, 5, 6})
            add(t);
        if (f & 0x02)
            add(12);
    }
    page = 0;
    pageType = pages[0];
    buildGroups();
    radarShown = 1;
    // Each column's radar shape has six edges, each drawn by its own sprite on the radar. Sprites
    // that exist already are kept.
    if (radar != nullptr)
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 6; ++i)
                if (radarLines[c][i] == nullptr)
                    radarLines[c][i] = mnEditorSpriteCreate(radar, mnRectF{0.0f, 0.0f, 1.0f, 1.0f}, 0);
    return true;
}

void formParam::buildGroups()
{
    bool r = false, s = false, l = false;
    std::int32_t p = 0;
    groupsOf(pageType, &r, &p, &s, &l);
    if (r && radar == nullptr)
        radar = makeGroup(variant == 1 ? 22 : 18, "the parameter radar");
    // The kind selects the layout entry, so a plate of another kind has to be replaced; the other
    // groups are made once.
    if (p != 0 && (plate == nullptr || p != plateKind)) {
        delete plate;
        plate = makeGroup(p == 2 ? 14 : 10, "the parameter plate");
        plateKind = p;
    }
    if (s && shortList == nullptr)
        shortList = makeGroup(variant == 1 ? 110 : 105, "the parameter list");
    if (l && longList == nullptr)
        longList = makeGroup(115, "the long parameter list");
    // Groups that the page does not need are hidden rather than deleted, so turning back to them
    // costs no new creation.
    if (radar != nullptr)
        radar->visible = r ? 1 : 0;
    if (plate != nullptr)
        plate->visible = p != 0 ? 1 : 0;
    if (shortList != nullptr)
        shortList->visible = s ? 1 : 0;
    if (longList != nullptr)
        longList->visible = l ? 1 : 0;
    // The window gets its transitions from the first group that exists, in the order radar, plate,
    // short list, long list, and this is skipped once a root is set.
    if (root == nullptr) {
        mnWindowContainer* first = radar != nullptr ? radar : plate != nullptr ? plate : shortList != nullptr ? shortList
                                                                                                           : longList;
        if (first != nullptr)
            setTransitions(4, 4, 4, 4, first);
        mnWindow::flags = 1;
    }
}

void formParam::setPlayer(std::int32_t column, const std::uint8_t* entry, const std::uint8_t* second)
{
    if (column < 0 || column > 1)
        return;
    // The same pair of pointers is skipped, so bytes changed in place behind them are not picked
    // up here. A pair of nulls goes through, because an empty column that starts out empty still
    // has to get its dashes and blanks.
    if (entries[column] == entry && seconds[column] == second && !(entry == nullptr && second == nullptr))
        return;
    entries[column] = entry;
    seconds[column] = second;
    float centre[2] = {0.0f, 0.0f};
    keyPoint(formChild(radar, 0), centre);
    for (int i = 0; i < 6; ++i) {
        // Without an entry the ratings are 0, which puts the six targets on the centre point.
        // Radar child 0 gives the centre, and children 1 to 6 give the outer ends.
        ratings[column][i] = entry != nullptr ? std::int32_t(std::lround(datmanRadarRating(entry, i))) : 0;
        float end[2];
        keyPoint(formChild(radar, std::size_t(1 + i)), end);
        formRadarTarget(centre, end, ratings[column][i], radarTarget[column][i]);
    }
    refreshColumn(column);
}

void formParam::setSecond(const std::uint8_t* entry, const std::uint8_t* second)
{
    // While the second column is off, the player goes into column 0 instead.
    setPlayer(twoPlayer ? 1 : 0, entry, second);
}

void formParam::enableSecond()
{
    twoPlayer = 1;
    float centre[2] = {0.0f, 0.0f};
    keyPoint(formChild(radar, 0), centre);
    // Starts the second shape with its six corners on the centre, from where moveRadar carries
    // them to their targets.
    for (int i = 0; i < 6; ++i) {
        radarDrawn[1][i][0] = centre[0];
        radarDrawn[1][i][1] = centre[1];
    }
}

void formParam::clearSecond()
{
    twoPlayer = 0;
    entries[1] = nullptr;
    seconds[1] = nullptr;
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 2; ++k)
            radarDrawn[1][i][k] = radarTarget[1][i][k] = 0.0f;
    // With twoPlayer already 0 and the pointers null, the first call only renews the stored values
    // of column 1. The second redraws column 0 with nothing to compare against.
    refreshColumn(1);
    refreshColumn(0);
}

void formParam::refreshColumn(std::int32_t c)
{
    if (c < 0 || c > 1)
        return;
    ++refreshes[c];
    const std::int32_t o = 1 - c;
    // Three sets are kept per column: the page's own values, the plate's, and the list rows of
    // pages 15 to 18. Pages from 14 up show the plate, so their first set is type 1. Page 16, for
    // example, uses type 1 in the first set and type 10 in the third.
    const std::int32_t valueType = pageType >= 1 && pageType <= 13 ? pageType : pageType >= 14 ? 1 : 0;
    formParamValues(valueType, entries[c], seconds[c], entries[o], seconds[o], values[c][0]);
    formParamValues(0, entries[c], seconds[c], entries[o], seconds[o], values[c][1]);
    if (pageType >= 15 && pageType <= 18)
        formParamValues(pageType - 6, entries[c], seconds[c], entries[o], seconds[o], values[c][2]);
    else
        for (formParamValue& v : values[c][2])
            v = formParamValue();
    // The values above are kept current even for a switched-off second column, but none of its
    // nodes are touched.
    if (c == 1 && !twoPlayer)
        return;
    // The plate: height, weight, foot; the marks and the side.
    std::uint8_t rgba[4];
    // The plate has one child per column; in it, children 0 to 11 are the position marks, 12 is
    // the side text and 13 to 15 are the height, weight and foot texts.
    mnNode* plateColumn = formChild(plate, std::size_t(c));
    const formParamValue* plateValues = values[c][1];
    for (int k = 0; k < 3; ++k) {
        plateText[c][k] = formParamText(plateValues[k], rgba);
        formSetText(formNodeText(formChild(plateColumn, std::size_t(13 + k))), plateText[c][k].c_str());
    }
    // The marks are type 1 values. They are at hand when the page already uses that type, and are
    // otherwise worked out into a local list.
    const formParamValue* markValues = valueType == 1 ? values[c][0] : nullptr;
    formParamValue markList[25];
    if (markValues == nullptr) {
        formParamValues(1, entries[c], seconds[c], nullptr, nullptr, markList);
        markValues = markList;
    }
    for (int k = 0; k < 12; ++k) {
        marks[c][k] = std::uint8_t(markValues[k].value >> 7);
        if (mnNode* mark = formChild(plateColumn, std::size_t(k)))
            mark->setFrame(marks[c][k] ? 1.0f : 0.0f);
    }
    plateText[c][3] = formParamText(markValues[12], rgba);
    formSetText(formNodeText(formChild(plateColumn, 12)), plateText[c][3].c_str());
    // The list rows.
    const bool longPage = pageType >= 9;
    mnWindowContainer* group = longPage ? longList : shortList;
    std::int32_t n = 0;
    const std::uint32_t* l = formParamLabels(pageType, &n);
    const formParamValue* rowValues = pageType >= 15 ? values[c][2] : values[c][0];
    for (std::int32_t r = 0; r < 24; ++r) {
        mnNode* row = listRow(group, r);
        // Rows past the page's labels are cleared and hidden, so nothing remains from a longer
        // page. A page type without labels has n at 0, and its null label pointer is not read.
        if (r >= n) {
            rowText[c][r].clear();
            if (row != nullptr)
                row->visible = 0;
            continue;
        }
        if (row != nullptr)
            row->visible = 1;
        // The label node is shared by both columns, so column 0 alone writes it.
        if (c == 0)
            formSetText(formNodeText(formChild(row, 0)), mnStrGet(l[r]));
        rowText[c][r] = formParamText(rowValues[r], rgba);
        mnTextNode* t = formNodeText(formChild(row, std::size_t(1 + c)));
        formSetText(t, rowText[c][r].empty() ? " " : rowText[c][r].c_str());
        if (t != nullptr)
            t->setColor(rgba);
        if (c == 1) {
            // Arrows only where the first column has a player to compare.
            const std::int16_t d = entries[0] != nullptr ? rowValues[r].difference : 0;
            // The difference is column 1 minus column 0: 85 against 78 gives 7 and frame 0, and 78
            // against 85 gives -7 and frame 1. Equal values hide the arrow.
            rowArrow[r] = d > 0 ? 1 : d < 0 ? -1 : 0;
            if (mnNode* arrow = formChild(row, 3)) {
                arrow->visible = rowArrow[r] != 0 ? 1 : 0;
                arrow->setFrame(rowArrow[r] < 0 ? 1.0f : 0.0f);
            }
        }
    }
}

void formParam::moveRadar()
{
    for (int c = 0; c < 2; ++c) {
        bool moved = false;
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 2; ++k) {
                float& d = radarDrawn[c][i][k];
                // The first call jumps straight to the targets; later calls approach them step by
                // step, so the radar moves only as often as this is called.
                const float next = radarSnapped ? mnApproach(d, radarTarget[c][i][k], 40.0f) : radarTarget[c][i][k];
                if (next != d)
                    moved = true;
                d = next;
            }
        // The sprites are redrawn only if a corner changed. Edge i runs from corner i to the next,
        // and the modulo joins corner 5 back to corner 0.
        if (moved)
            for (int i = 0; i < 6; ++i)
                if (radarLines[c][i] != nullptr)
                    mnArrowSprite(radarDrawn[c][i], radarDrawn[c][(i + 1) % 6], radarLines[c][i], 2.0f);
    }
    radarSnapped = 1;
}

std::int32_t formParam::input(std::uint32_t keys)
{
    if (!active)
        return 0;
    const bool radarPage = pageType == 0 || (pageType >= 14 && pageType <= 18);
    // This part runs whatever the keys are, so input has to be called regularly, with 0 when
    // nothing is pressed, for the radar to move.
    if (radarPage) {
        moveRadar();
        radarShown = 1;
    } else {
        radarShown = 0;
    }
    if (radar != nullptr)
        radar->visible = radarShown;
    // The keys are compared as a whole, so a page key held with another one does nothing. Pages
    // wrap at both ends: with seven pages, back from 0 leads to 6 and on from 6 leads to 0.
    if (keys == 0x1000)
        page = std::uint8_t(page == 0 ? pageCount - 1 : page - 1);
    else if (keys == 0x2000)
        page = std::uint8_t((page + 1) % (pageCount > 0 ? pageCount : 1));
    else
        return 0;
    // The order matters: buildGroups picks groups by the new page type, and the refreshes write
    // into the groups it has made.
    pageType = pages[page];
    buildGroups();
    refreshColumn(0);
    refreshColumn(1);
    // With a single page the key is still reported as handled, but without a sound.
    if (pageCount > 1)
        formMenuSound(11, variant);
    return 3;
}

void formParam::release()
{
    // Cleared before the groups are deleted, so that formWindowRelease below finds no root that
    // could be a freed group.
    root = nullptr;
    delete radar;
    delete plate;
    delete shortList;
    delete longList;
    radar = plate = shortList = longList = nullptr;
    // The line sprites were created on the radar, so after its deletion their pointers are only
    // forgotten, not deleted one by one.
    for (auto& c : radarLines)
        for (mnPrimUnit*& l : c)
            l = nullptr;
    formWindowRelease(this);
    active = 0;
    entries[0] = entries[1] = nullptr;
    seconds[0] = seconds[1] = nullptr;
    twoPlayer = 0;
}

bool formParam::message(std::int32_t code)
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

bool formParam::handleMessage(sysActorMessage* m)
{
    // Decide and cancel are consumed here and only set the result for the owner to read; other
    // messages go on to the base class.
    if (m != nullptr && message(m->code))
        return true;
    return mnWindow::handleMessage(m);
}

bool formParam::canEndStep()
{
    // Releases the window at the first end step and reports that it may end, without waiting for
    // anything.
    formWindowRelease(this);
    return true;
}

formParam* formParamCreate(std::uint8_t variant, std::uint8_t flags)
{
    auto* w = new (std::nothrow) formParam();
    if (w == nullptr)
        return nullptr;
    if (!w->setup(variant, flags)) {
        delete w;
        return nullptr;
    }
    return w;
}
