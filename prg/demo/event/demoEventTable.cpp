/*
 * Picks the list of scenes that makes up a demo event and answers questions about its entries:
 * scene, extra model and fade. demoEventTable::create chooses a static list by kind and variant,
 * lets runHandler rewrite the rows whose scenes depend on the match, then attaches the table to
 * its owner. The lookups that follow go through entry(), which does the range checks, except that
 * kind 10 has no list and is answered directly from the variant. The rows are static data, so two
 * tables on the same list share them and see the latest rewrite.
 */
#include "prg/demo/event/demoEventTable.h"

#include <cstdlib>

#include "prg/datman/team/datmanTeam.h"
#include "prg/demo/event/demoEventData.h"
#include "prg/demo/event/demoEventInfo.h"

namespace {

using E = demoEventEntry;

// The lists (fade, scene, handler, model); every list ends with scene 0.
E kKind0v0[] = {{1, 364, 2, -1}, {3, 254, 3, -1}, {3, 373, 6, -1}, {3, 381, 0, -1}, {3, 385, 4, -1},
                {3, 388, 8, -1}, {3, 399, 5, -1}, {3, 390, 0, -1}, {0, 0, 0, -1}};
E kKind0v1[] = {{1, 398, 0, -1}, {3, 254, 3, -1}, {3, 368, 0, -1}, {3, 381, 0, -1}, {3, 385, 4, -1},
                {3, 388, 8, -1}, {3, 399, 5, -1}, {3, 390, 0, -1}, {0, 0, 0, -1}};
E kKind0v2[] = {{1, 365, 1, -1}, {3, 400, 5, -1}, {3, 254, 3, -1}, {3, 390, 0, -1}, {0, 0, 0, -1}};
// The second row's handler 6 goes by competition for this variant only; variant 0 also holds a row
// with handler 6, but gets 373 there.
E kKind0v3[] = {{1, 391, 7, 725}, {0, 373, 6, 725}, {3, 381, 0, -1}, {3, 385, 4, -1}, {3, 388, 8, -1},
                {3, 399, 5, -1}, {3, 390, 0, -1}, {0, 0, 0, -1}};
E kKind0v4[] = {{1, 402, 0, -1}, {0, 0, 0, -1}};

// In a row with a handler, the scene is a starting value and must not be 0: create stops running
// handlers at the first scene 0, so a row left at 0 would cut off the rows after it. For handlers
// 11, 12 and 13 these values (329, 296, 354) are also what an unlisted competition gets.
E kKind1v0[] = {{0, 290, 0, -1},  {4, 289, 0, -1},   {3, 339, 9, -1},   {3, 291, 0, -1},  {4, 323, 0, -1},
                {4, 292, 0, -1},  {3, 354, 13, 725}, {3, 329, 11, 725}, {3, 296, 12, 725}, {3, 311, 0, -1},
                {4, 312, 0, -1},  {3, 316, 0, -1},   {3, 317, 0, -1},   {3, 319, 0, -1},  {0, 0, 0, -1}};
E kKind1v1[] = {{0, 290, 0, -1},  {4, 289, 0, -1},  {3, 339, 9, -1},   {4, 343, 10, -1},  {3, 291, 0, -1},
                {4, 323, 0, -1},  {4, 292, 0, -1},  {3, 354, 13, 725}, {3, 329, 11, 725}, {3, 296, 12, 725},
                {3, 318, 0, 723}, {3, 316, 0, -1},  {3, 317, 0, -1},   {3, 319, 0, -1},   {0, 0, 0, -1}};
E kKind1v2[] = {{0, 290, 0, -1},  {4, 289, 0, -1},  {3, 339, 9, -1},   {4, 343, 10, -1},  {3, 291, 0, -1},
                {4, 323, 0, -1},  {4, 292, 0, -1},  {3, 354, 13, 725}, {3, 329, 11, 725}, {3, 296, 12, 725},
                {3, 318, 0, 723}, {3, 316, 0, -1},  {3, 317, 0, -1},   {3, 320, 0, -1},   {0, 0, 0, -1}};
E kKind1v3[] = {{0, 290, 0, -1},  {4, 334, 0, -1},   {3, 339, 9, -1},   {3, 291, 0, -1},  {4, 323, 0, -1},
                {3, 354, 13, 725}, {3, 329, 11, 725}, {4, 363, 0, 723}, {3, 296, 12, 725}, {3, 311, 0, -1},
                {4, 313, 0, -1},  {3, 315, 0, -1},   {3, 316, 0, -1},   {3, 317, 0, -1},  {4, 319, 0, -1},
                {0, 0, 0, -1}};
E kKind1v4[] = {{1, 290, 0, -1}, {3, 291, 0, -1}, {3, 323, 0, -1}, {4, 292, 0, -1}, {3, 296, 12, 725},
                {3, 311, 0, -1}, {4, 312, 0, -1}, {4, 313, 0, -1}, {3, 314, 0, -1}, {3, 316, 0, -1},
                {3, 317, 0, -1}, {4, 319, 0, -1}, {0, 0, 0, -1}};
E kKind1v5[] = {{0, 290, 0, -1}, {4, 289, 0, -1}, {3, 339, 9, -1},   {3, 291, 0, -1}, {4, 323, 0, -1},
                {4, 292, 0, -1}, {3, 296, 12, 725}, {4, 311, 0, -1}, {3, 312, 0, -1}, {3, 316, 0, -1},
                {3, 317, 0, -1}, {3, 319, 0, -1}, {0, 0, 0, -1}};

// Kinds 2 to 5 and 9 play their rows exactly as written, because create does not run handlers for
// them. Scene 339 stays 339 here, while in kind 1 handler 9 varies it.
E kKind2[] = {{0, 290, 0, -1}, {3, 339, 0, -1}, {3, 337, 0, -1}, {3, 336, 0, -1}, {0, 0, 0, -1}};
E kKind3[] = {{0, 290, 0, -1}, {0, 343, 0, -1}, {0, 347, 0, -1}, {3, 345, 0, -1}, {0, 344, 0, -1}, {0, 0, 0, -1}};
E kKind4[] = {{0, 335, 0, -1}, {3, 346, 0, -1}, {0, 348, 0, -1}, {0, 0, 0, -1}};
E kKind5[] = {{0, 321, 0, -1}, {3, 322, 0, -1}, {0, 0, 0, -1}};
// Row order matters here: handler 3 takes rows 0 to 3 for side 0 and rows 4 to 7 for side 1, so a
// row inserted in the first half would shift the sides.
E kKind8[] = {{4, 366, 0, -1}, {3, 254, 3, -1}, {3, 367, 0, -1}, {3, 365, 0, -1}, {3, 366, 0, -1},
              {3, 254, 3, -1}, {3, 367, 0, -1}, {3, 365, 0, -1}, {0, 0, 0, -1}};
E kKind9[] = {{4, 366, 0, -1}, {3, 367, 0, -1}, {3, 365, 0, -1}, {3, 366, 0, -1}, {3, 367, 0, -1},
              {3, 365, 0, -1}, {0, 0, 0, -1}};

// Kind 7: entry v shows scene 475 + v with its model.
constexpr std::int32_t kShowcaseModels[56] = {
    573, 573, 573, 574, 607, 607, 574, 605, 575, 575, 575, 608, 608, 608, 608, 576, 606, 606, 606,
    595, 576, 595, 595, 599, 599, 599, 600, 600, 577, 577, 578, 578, 579, 579, 580, 580, 581, 582,
    592, 594, 583, 584, 596, 585, 601, 597, 598, 586, 603, 602, 604, 587, 588, 588, 588, 589};
// 56 showcase rows and a terminator. They are filled during static initialisation; until then each
// row is zero and so reads as an end of list.
E kKind7[57] = {};
const bool kKind7Made = [] {
    for (int v = 0; v < 56; ++v)
        kKind7[v] = {0, 475 + v, 0, kShowcaseModels[v]};
    kKind7[56] = {0, 0, 0, -1};
    return true;
}();

// N comes from the array type, so the count follows the list when rows are added, provided the
// terminator stays last. kKind0v4 has two rows and gives 1.
template <std::size_t N>
constexpr std::int32_t lengthOf(const E (&)[N])
{
    return static_cast<std::int32_t>(N) - 1;
}

// The scene chosen by a competition id from parallel lists.
std::int32_t byCompetition(std::initializer_list<std::pair<int, int>> rows, std::int32_t otherwise)
{
    // The first matching row wins, and `otherwise` covers any competition without a row.
    const int c = demoEvent::competitionId();
    for (const auto& [id, scene] : rows)
        if (id == c)
            return scene;
    return otherwise;
}

// The player entry at order position i of a side: the event's order, or
// the member list itself without one.
std::uint8_t memberOf(const demoEventInfo* info, int side, int i)
{
    return info != nullptr ? info->member(side, i) : demoEvent::memberAt(demoEvent::sideTeam(side), i);
}

}  // namespace

// A variant can have a scene and still count 0 here: variant 36 has scene 511 in the kind 7 list
// but falls to the default. Callers must accept 0 as an answer.
std::int32_t demoEventShowcaseCount(std::int32_t v)
{
    if (v >= 0 && v <= 21)
        return 1;
    switch (v) {
    case 22: return 2;
    case 23: return 4;
    case 24: return 3;
    case 25: return 2;
    case 26: case 27: case 28: case 29: return 1;
    case 30: return 9;
    case 31: return 8;
    case 32: case 33: return 7;
    case 34: case 35: return 1;
    case 40: return 1;
    case 52: case 53: return 7;
    case 54: return 6;
    case 55: return 2;
    default: return 0;  // 36-39, 41-51 and anything else
    }
}

demoEventTable* demoEventTable::create(sysActor* owner, std::int32_t kind, std::int32_t variant,
                                       const demoEventInfo* info, std::int32_t mode)
{
    if (owner == nullptr)
        return nullptr;
    (void)kKind7Made;
    auto* t = new demoEventTable();
    t->kind = kind;
    t->variant = variant;
    // Only the pointer is kept, so the info must stay valid for as long as runHandler may be
    // called on this table. Null is allowed, and memberOf then falls back to the team's own member
    // list.
    t->info = info;
    t->mode = mode;
    bool handlers = false;
    const auto pick = [t](E* list, std::int32_t n) {
        t->table = list;
        t->length = n;
    };
    switch (kind) {
    case 0:
    case 6: {
        // Kind 6 borrows the list of kind 0 variant 0. The table still keeps the caller's kind and
        // variant, and those are what the handlers test.
        const std::int32_t v = kind == 6 ? 0 : variant;
        switch (v) {
        case 0: pick(kKind0v0, lengthOf(kKind0v0)); break;
        case 1: pick(kKind0v1, lengthOf(kKind0v1)); break;
        case 2: pick(kKind0v2, lengthOf(kKind0v2)); break;
        case 3: pick(kKind0v3, lengthOf(kKind0v3)); break;
        case 4: pick(kKind0v4, lengthOf(kKind0v4)); break;
        default: break;
        }
        handlers = true;
        break;
    }
    case 1:
        switch (variant) {
        case 0: pick(kKind1v0, lengthOf(kKind1v0)); break;
        case 1: pick(kKind1v1, lengthOf(kKind1v1)); break;
        case 2: pick(kKind1v2, lengthOf(kKind1v2)); break;
        case 3: pick(kKind1v3, lengthOf(kKind1v3)); break;
        case 4: pick(kKind1v4, lengthOf(kKind1v4)); break;
        case 5: pick(kKind1v5, lengthOf(kKind1v5)); break;
        default: break;
        }
        handlers = true;
        break;
    case 2: pick(kKind2, lengthOf(kKind2)); break;
    case 3: pick(kKind3, lengthOf(kKind3)); break;
    case 4: pick(kKind4, lengthOf(kKind4)); break;
    case 5: pick(kKind5, lengthOf(kKind5)); break;
    // The list begins at the variant's own row, so the row after it is usually the next variant's
    // and not a terminator; the length of 1 is what ends it. Variant 3 gives scene 478 with model
    // 574.
    case 7:
        // The single entry of the variant; an unknown variant has none.
        if (variant >= 0 && variant < 56)
            pick(&kKind7[variant], 1);
        break;
    case 8:
        pick(kKind8, lengthOf(kKind8));
        handlers = true;
        break;
    case 9: pick(kKind9, lengthOf(kKind9)); break;
    // An unknown kind or variant leaves the table null. The object is still attached and returned,
    // and entry() then answers null for any index.
    default: break;
    }
    // Handlers run before the table is attached, so the owner gets it with its scenes already
    // chosen. Rows with handler 0 are skipped and keep their values.
    if (handlers && t->table != nullptr)
        for (std::int32_t i = 0; i < t->length && t->table[i].scene != 0; ++i)
            if (t->table[i].handler != 0)
                t->runHandler(t->table[i].handler, static_cast<std::uint8_t>(i));
    sysActor::attachTo(owner, t);
    return t;
}

// The kind test comes first, so kind 10 gets null here although it has a scene; use sceneId and
// modelId for it. The length check keeps the index inside the array before the row is read.
const demoEventEntry* demoEventTable::entry(std::uint8_t index) const
{
    if (kind > 9 || kind < 0 || table == nullptr)
        return nullptr;
    if (kind == 7 && index != 0)
        return nullptr;
    if (index >= length)
        return nullptr;
    const demoEventEntry* e = &table[index];
    return e->scene != 0 ? e : nullptr;
}

std::int32_t demoEventTable::sceneId(std::uint8_t index) const
{
    if (kind == 10)
        return index == 0 ? variant : 0;
    const demoEventEntry* e = entry(index);
    return e != nullptr ? e->scene : 0;
}

std::int32_t demoEventTable::modelId(std::uint8_t index) const
{
    // Unlike sceneId, this does not look at the index for kind 10.
    if (kind == 10)
        return kDemoStadiumModel;
    const demoEventEntry* e = entry(index);
    return e != nullptr ? e->model : -1;
}

// Together with fadeParam this splits the fade kind into a transition and a parameter: 1 gives 1
// and 0.5, 2 gives 1 and 1.0, 3 gives 3 and 0.5, 4 gives 3 and 0.0. Fade 0 or a missing entry
// gives 0 and 0.5.
std::int32_t demoEventTable::fadeTransition(std::uint8_t index) const
{
    const demoEventEntry* e = entry(index);
    if (e == nullptr)
        return 0;
    if (e->fade == 1 || e->fade == 2)
        return 1;
    if (e->fade == 3 || e->fade == 4)
        return 3;
    return 0;
}

float demoEventTable::fadeParam(std::uint8_t index) const
{
    const demoEventEntry* e = entry(index);
    if (e != nullptr && e->fade == 2)
        return 1.0f;
    if (e != nullptr && e->fade == 4)
        return 0.0f;
    return 0.5f;
}

// Compares the first member of each side. Scene 388 needs both at grade 7 and their heights less
// than 20 apart: 185 and 204 pass, 185 and 205 give 389.
std::int32_t demoEventTable::handler8() const
{
    int count = 0;
    int heights[2] = {0, 0};
    for (int s = 0; s < 2; ++s) {
        const datmanPlayerEntry* e = demoEvent::entryOf(demoEvent::sideTeam(s), memberOf(info, s, 0));
        if (demoEvent::gradeOf(e) == 7)
            ++count;
        heights[s] = demoEvent::heightOf(e);
    }
    return std::abs(heights[0] - heights[1]) < 20 && count == 2 ? 388 : 389;
}

std::int32_t demoEventTable::handler5() const
{
    const int team = demoEvent::sideTeamId(0);
    bool special = false;
    if (datmanTeamFlag(team) == 0) {
        // The draw is taken before the team's byte is tested, so it is used up even when the byte
        // rules the special scene out. Moving it behind the test would shift later results of the
        // generator. With the byte at 2, about four draws in five are special.
        const std::uint32_t r = demoEvent::draw();
        special = datmanTeamQuadByte(team, 2) == 2 && r % 5 != 0;
    }
    // Cleared after the draw rather than skipping it, so variant 2 uses up as many draws as the
    // others.
    if (variant == 2)
        special = false;
    const datmanSideRecord* t = demoEvent::sideTeam(0);
    const std::uint8_t firstPosition = info != nullptr ? info->order[0][0] : 0;
    const datmanPlayerEntry* first = demoEvent::entryOf(t, memberOf(info, 0, 0));
    const datmanPlayerEntry* second = demoEvent::entryOf(t, memberOf(info, 0, 1));
    const int n = demoEvent::memberByte(t, firstPosition);
    // d bands the first member's byte and e his height, tallest first. With n 12 and height 185, d
    // is 2 and e is 1: a second player of 180 is close and gives 409, one of 165 is exactly 20
    // away and gives 415. With height 175 instead, e is 2 and the table gives 405.
    const int d = n == 0 ? 0 : n <= 9 ? 1 : n <= 28 ? 2 : 3;
    const int h = demoEvent::heightOf(first);
    const int e = h >= 191 ? 0 : h >= 181 ? 1 : h >= 171 ? 2 : h >= 161 ? 3 : 4;
    const bool close = std::abs(h - demoEvent::heightOf(second)) < 20;
    if (special)
        return d == 2 ? 400 : d == 3 ? 399 : 401;
    // Rows are d, columns are e. The two zeros are never returned, because e 1 with d 2 or 3 is
    // answered by the tests below; keep those tests ahead of the lookup, since scene 0 means end
    // of list.
    static constexpr std::int32_t kScenes[4][5] = {
        {406, 407, 407, 407, 407}, {413, 411, 404, 404, 404}, {410, 0, 405, 405, 405}, {412, 0, 403, 414, 414}};
    if (e == 1 && d == 2)
        return close ? 409 : 415;
    if (e == 1 && d == 3)
        return close ? 408 : 415;
    return kScenes[d][e];
}

void demoEventTable::runHandler(std::int32_t handler, std::uint8_t index)
{
    if (table == nullptr || index >= length)
        return;
    demoEventEntry& en = table[index];
    const auto optionA = demoEvent::optionsByte(16413);
    const auto optionB = demoEvent::optionsByte(16414);
    const bool optionC = demoEvent::optionsByte(16415) != 0;
    switch (handler) {
    case 1:
        en.scene = (demoEvent::draw() & 1u) != 0 ? handler8() : 365;
        return;
    case 2: {
        // Resets the 723 that an earlier run may have left in this shared row; the paths that do
        // not choose 364 rely on it.
        en.model = -1;
        if (mode == 2 || mode == 3) {
            en.scene = 365;
            return;
        }
        // When both teams have flag 0, a draw of 0 gives 365, 1 gives 364 and the rest 368.
        // Otherwise 0 to 2 give 365 and 3 to 9 give 364. When the options are not plain, 364 is
        // replaced by 368 in the first case and by 365 in the second.
        const std::uint32_t r = demoEvent::draw() % 10;
        const bool both = datmanTeamFlag(demoEvent::sideTeamId(0)) == 0 && datmanTeamFlag(demoEvent::sideTeamId(1)) == 0;
        const bool plain = optionB == 0 && (optionA == 0 || optionA == 2);
        const bool showcase = both ? r == 1 : r >= 3;
        if (showcase && plain) {
            en.scene = 364;
            en.model = 723;
        } else if (both) {
            en.scene = r == 0 ? 365 : 368;
        } else {
            en.scene = 365;
        }
        return;
    }
    case 3: {
        std::uint8_t s = 0;
        if (kind == 0 && variant == 3)
            s = 0;
        else if (kind == 0 && variant == 2)
            s = 1;
        else if (kind == 8)
            s = index >= 4 ? 1 : 0;
        else
            s = static_cast<std::uint8_t>(demoEvent::draw() & 1u);
        // Kept in the table so that the side chosen for this row can be read afterwards; a later
        // row with handler 3 overwrites it.
        side = s;
        const int k = datmanTeamByte(demoEvent::sideTeamId(s));
        const std::int32_t c = optionC ? 1 : 0;
        // Scenes come in pairs, and option C picks the second of a pair. With k 3, a draw of 2 and
        // the option on, the scene is 246 + 4 + 1 = 251. The draw limits keep each group inside
        // its own range: k 0 ends at 237, just before k 1 starts at 238.
        switch (k) {
        case 0: en.scene = 232 + 2 * std::int32_t(demoEvent::draw() % 3) + c; break;
        case 1: en.scene = 238 + 2 * std::int32_t(demoEvent::draw() & 1u) + c; break;
        case 2: en.scene = 242 + 2 * std::int32_t(demoEvent::draw() & 1u) + c; break;
        case 3: en.scene = 246 + 2 * std::int32_t(demoEvent::draw() & 3u) + c; break;
        case 5: en.scene = 264 + 2 * std::int32_t(demoEvent::draw() % 3) + c; break;
        default: en.scene = 254 + 2 * std::int32_t(demoEvent::draw() % 5) + c; break;
        }
        return;
    }
    case 4: {
        const int team = demoEvent::sideTeamId(0);
        // A team with a nonzero flag gets 382 without its byte being looked at, the same scene as
        // a byte value with no case of its own.
        if (datmanTeamFlag(team) != 0) {
            en.scene = 382;
            return;
        }
        switch (datmanTeamQuadByte(team, 0)) {
        case 1: en.scene = 383; break;
        case 2: en.scene = 384; break;
        case 3: en.scene = 385; break;
        case 4: en.scene = 386; break;
        case 7: en.scene = 387; break;
        default: en.scene = 382; break;
        }
        return;
    }
    case 5:
        en.scene = handler5();
        return;
    case 6:
        en.scene = variant == 3 ? byCompetition({{2, 374}, {3, 375}, {4, 376}, {9, 378}, {10, 377}, {38, 380}}, 379)
                                : 373;
        return;
    case 7:
        en.scene = byCompetition({{2, 391}, {3, 392}, {4, 393}, {9, 395}, {10, 394}, {38, 397}}, 396);
        return;
    case 8:
        en.scene = handler8();
        return;
    case 9: {
        static constexpr std::int32_t kScenes[4] = {339, 340, 341, 342};
        en.scene = kScenes[demoEvent::draw() & 3u];
        return;
    }
    case 10: {
        static constexpr std::int32_t kScenes[4] = {343, 344, 347, 348};
        en.scene = kScenes[demoEvent::draw() & 3u];
        return;
    }
    case 11:
        // For another kind the row keeps the scene it had; handlers 12 and 13 hold to the same
        // rule.
        if (kind == 1)
            en.scene = byCompetition({{2, 324}, {3, 325}, {4, 326}, {9, 328}, {10, 327}, {28, 294}, {29, 331},
                                      {32, 332}, {33, 330}, {38, 295}, {39, 333}},
                                     329);
        return;
    case 12:
        if (kind == 1)
            en.scene = byCompetition({{2, 303}, {3, 304}, {4, 305}, {5, 302}, {9, 297}, {10, 306}, {11, 298},
                                      {13, 298}, {12, 301}, {14, 301}, {28, 307}, {29, 308}, {32, 299},
                                      {33, 309}, {38, 300}, {39, 310}},
                                     296);
        return;
    case 13:
        if (kind == 1)
            en.scene = byCompetition({{2, 349}, {3, 350}, {4, 351}, {9, 353}, {10, 352}, {11, 355}, {13, 355},
                                      {12, 361}, {14, 361}, {28, 359}, {29, 357}, {32, 358}, {33, 356},
                                      {38, 360}, {39, 362}},
                                     354);
        return;
    // An unknown handler number changes nothing, so the row plays with its current scene.
    default:
        return;
    }
}
