// The quick setting's application: the options mapped to automatic
// operations on the side's team sheet, the two line presets and the
// suggestion.
//
// What the automatic operations compute:
// - the figures of the eleven: each starter's position score at his slot's
//   code, weighed by his condition (the rating the automatic line-up uses);
// - the recommendation: the team management's evaluation of the side
//   (the match host answers 0x8000002 with the plan it would choose and
//   0x8000003 with the line-up and formation it would field). Before a
//   match no match runs to evaluate, nobody answers, and both read as "no
//   recommendation";
// - the tactic operation: the set's byte 76 follows its second tactics
//   value, as the tactics setting screen writes it;
// - reshaping (`formQuickSetReshape`): compact pulls each outfield slot
//   halfway toward the outfield's centre along the pitch and a quarter of
//   the way toward the middle across it; otherwise the points are only kept
//   on the pitch;
// - roles (`formQuickSetRoles`): two starters change slots while that
//   raises the sum of their figures, until no exchange does;
// - the key member (`formQuickSetMarkKey`): the other side's best-rated
//   outfield starter is marked (type 2) by the own defender (codes 1 to 9)
//   rated best at his slot.
#include <algorithm>
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formQuickSetGrid.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formSheetAutoArrange.h"
#include "prg/formation/formSupportMenu.h"
#include "prg/gi/gmQuestions.h"
#include "prg/system/task/sysActor.h"

namespace {

// Bytes of a formation set.
constexpr int kPoints = 1, kDirections = 32, kAwareness = 43, kDerived = 76, kFirstTactic = 77, kSecondTactic = 79;
constexpr int kFormBlock = 53;

formQuickAsk gAskHook = nullptr;

int lineOf(int code) { return code <= 9 ? 0 : code <= 28 ? 1 : 2; }

// Exactly three of the eleven hold codes 17 to 21.
bool threeCentral(const std::uint8_t* sheet)
{
    int n = 0;
    for (int slot = 0; slot <= 10; ++slot) {
        const int c = formSlotCode(sheet, slot);
        n += c >= 17 && c <= 21 ? 1 : 0;
    }
    return n == 3;
}

bool in(int code, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

int firstMark(int code, bool three)
{
    if (in(code, {36, 38, 40}))
        return 2;
    if (in(code, {1, 2, 3, 4, 6, 7, 10, 11, 12, 13, 14, 19}))
        return 0;
    if (code == 17 || code == 21)
        return three ? 1 : 0;
    return 1;
}

int firstTactic(int code, bool three)
{
    if (in(code, {10, 12, 14, 19, 26, 33, 38}))
        return 16;
    if (in(code, {11, 13, 16, 20, 23, 27, 28, 30, 34, 35, 39, 40}))
        return 8;
    if (code == 17)
        return three ? 32 : 16;
    if (code == 21)
        return three ? 8 : 16;
    return 32;
}

int secondTactic(int code, bool three, bool a, bool b)
{
    if (in(code, {1, 2, 3, 6, 7}))
        return a ? 68 : 0;
    if (code == 8)
        return 144;
    if (code == 9)
        return 18;
    if (code >= 10 && code <= 14)
        return b ? 68 : 0;
    if (in(code, {15, 18, 22, 25, 35, 40}))
        return 8;
    if (in(code, {16, 20, 23, 27, 31, 36}))
        return 32;
    if (code == 17)
        return three ? 8 : 0;
    if (code == 21)
        return three ? 32 : 0;
    if (in(code, {29, 30, 32, 33, 34, 37, 38, 39}))
        return 16;
    return 0;
}

int depthStep(int preset, int code)
{
    const int line = lineOf(code), group = datmanPositionGroup(code);
    if (preset == 0) {
        if (line == 0)
            return 0;
        if (line == 1)
            return group == 5 ? 1 : (group == 6 || group == 8) ? 0 : 3;
        return 2;
    }
    if (line == 0)
        return group == 4 ? 4 : 0;
    if (line == 1)
        return group == 6 ? 2 : group == 8 ? 4 : 0;
    return 1;
}

const formTeamWork* otherSide(const formTeamWork* work)
{
    const formTeamWork* o = work->other;
    return o != nullptr && formSheetU16(o->team, kFsTeamId) != 0xFFFF ? o : nullptr;
}

// The tactic operation: byte 76 follows the second tactics value.
void tacticOperation(std::uint8_t* set) { set[kDerived] = set[kSecondTactic] == 0 ? 2 : 0; }

void askOwner(const formTeamWork* work, bool second, formQuickAdvice* advice)
{
    formDataManage* d = formDataManageCurrent();
    if (d == nullptr)
        return;
    const std::uint8_t* s = work->team;
    if (!second) {
        gmTeamAiQuestionMsg q;
        q.code = 0x8000002;
        q.force = 1;
        q.side = work->side;
        // Fifteen weights of 2, the eighth 0.
        for (int k = 0; k < 15; ++k)
            q.coach[k] = k == 7 ? 0 : 2;
        sysActorSendToParent(&q, d);
        advice->code = q.answer <= 4 ? q.answer : 0;
        return;
    }
    gmTeamAiSuggestMsg q;
    q.code = 0x8000003;
    q.force = 1;
    q.side = work->side;
    std::memcpy(q.order, s + kFsOrder, sizeof q.order);
    std::memcpy(q.form, s + kFsFormations + kFormSetSize * formCurrentSet(s) + kPoints, sizeof q.form);
    q.subs.planned = s[kFsPendingCount];
    q.subs.made = s[kFsPendingBase];
    for (int k = 0; k < kFormPendingEntries; ++k) {
        const std::uint8_t* e = s + kFsPending + 8 * k;
        gameAiSubsEntry& x = q.subs.entries[k];
        x.in = e[0];
        x.out = e[1];
        x.spare[0] = e[2];
        x.spare[1] = e[3];
        x.reason = e[4];
        std::memcpy(x.tail, e + 5, 3);
    }
    sysActorSendToParent(&q, d);
    // Only a line-up that is still a permutation of the squad is taken.
    bool seen[kFormMembers] = {};
    bool whole = q.changed != 0;
    for (int p = 0; whole && p < kFormMembers; ++p) {
        whole = q.order[p] < kFormMembers && !seen[q.order[p]];
        if (whole)
            seen[q.order[p]] = true;
    }
    advice->changed = whole ? 1 : 0;
    if (whole) {
        std::memcpy(advice->order, q.order, sizeof advice->order);
        std::memcpy(advice->form, q.form, sizeof advice->form);
    }
}

bool inMatchSide1(const formTeamWork* work)
{
    const formDataManage* d = formDataManageCurrent();
    return d != nullptr && d->isPerSide() && work->side == 1;
}

int managerMode()
{
    const formDataManage* d = formDataManageCurrent();
    return d != nullptr ? (d->mode & 0x0F) : 0;
}

}  // namespace

void formQuickSetAskHook(formQuickAsk hook) { gAskHook = hook; }

void formQuickSetAsk(const formTeamWork* work, bool second, formQuickAdvice* advice)
{
    *advice = formQuickAdvice();
    if (gAskHook != nullptr)
        gAskHook(work, second, advice);
    else
        askOwner(work, second, advice);
}

void formQuickSetFigures(const formTeamWork* work, std::int32_t figures[11])
{
    for (int slot = 0; slot <= 10; ++slot) {
        const std::uint8_t m = formOrderMember(work->team, slot);
        figures[slot] = m == kFormNone ? 0 : formMemberRating(work, m, formSlotCode(work->team, slot));
    }
}

void formQuickSetLinePreset(std::uint8_t* sheet, std::int32_t preset)
{
    std::uint8_t* set = formSetRecord(sheet, formCurrentSet(sheet));
    const bool three = threeCentral(sheet);
    bool a = false, b = false;
    for (int slot = 0; slot <= 10; ++slot) {
        const int c = formSlotCode(sheet, slot);
        a = a || c == 8 || c == 9;
        b = b || in(c, {15, 16, 22, 23});
    }
    static constexpr int kMax[3] = {15, 34, 47};
    static constexpr int kMin[3] = {2, 16, 35};
    for (int slot = 0; slot <= 10; ++slot) {
        const int code = formSlotCode(sheet, slot);
        int mark = firstMark(code, three);
        if (preset == 1 && in(code, {29, 30, 36, 37, 38, 39, 40}))
            mark = 2;
        set[kAwareness + slot] = std::uint8_t(mark);
        set[kDirections + slot] =
            std::uint8_t(preset == 0 ? firstTactic(code, three) : secondTactic(code, three, a, b));
        if (slot == 0)
            continue;
        std::uint8_t& depth = set[kPoints + 2 * (slot - 1)];
        const int line = lineOf(code);
        int d = std::min(int(depth) + depthStep(preset, code), kMax[line]);
        d = std::clamp(d, kMin[line], kMax[line]);
        depth = std::uint8_t(d);
    }
}

void formQuickSetReshape(std::uint8_t* sheet, bool compact)
{
    std::uint8_t* set = formSetRecord(sheet, formCurrentSet(sheet));
    int sum = 0;
    for (int slot = 1; slot <= 10; ++slot)
        sum += std::min<int>(set[kPoints + 2 * (slot - 1)], 48);
    const int centre = sum / 10;
    for (int slot = 1; slot <= 10; ++slot) {
        std::uint8_t& x = set[kPoints + 2 * (slot - 1)];
        std::uint8_t& y = set[kPoints + 2 * (slot - 1) + 1];
        int px = std::min<int>(x, 48), py = std::min<int>(y, 104);
        if (compact) {
            px = px + (centre - px) / 2;
            py = py + (52 - py) / 4;
        }
        x = std::uint8_t(px);
        y = std::uint8_t(py);
    }
}

bool formQuickSetRoles(formTeamWork* work)
{
    std::uint8_t* s = work->team;
    bool any = false;
    // Every exchange raises the sum of the ten figures: the loop ends.
    for (int round = 0; round < 100; ++round) {
        bool changed = false;
        for (int a = 1; a <= 10; ++a)
            for (int b = a + 1; b <= 10; ++b) {
                const std::uint8_t ma = formOrderMember(s, a), mb = formOrderMember(s, b);
                if (ma == kFormNone || mb == kFormNone)
                    continue;
                const int ca = formSlotCode(s, a), cb = formSlotCode(s, b);
                const int now = formMemberRating(work, ma, ca) + formMemberRating(work, mb, cb);
                const int swapped = formMemberRating(work, ma, cb) + formMemberRating(work, mb, ca);
                if (swapped > now) {
                    std::swap(s[kFsOrder + a], s[kFsOrder + b]);
                    changed = any = true;
                }
            }
        if (!changed)
            break;
    }
    return any;
}

bool formQuickSetMarkKey(formTeamWork* work)
{
    const formTeamWork* other = otherSide(work);
    if (other == nullptr)
        return false;
    int target = -1, best = -1;
    for (int p = 1; p <= 10; ++p) {
        const std::uint8_t m = formOrderMember(other->team, p);
        if (m == kFormNone)
            continue;
        const int r = formMemberRating(other, m, formSlotCode(other->team, p));
        if (r > best) {
            best = r;
            target = p;
        }
    }
    int marker = -1;
    best = -1;
    for (int slot = 1; slot <= 10; ++slot) {
        const int code = formSlotCode(work->team, slot);
        const std::uint8_t m = formOrderMember(work->team, slot);
        if (code < 1 || code > 9 || m == kFormNone)
            continue;
        const int r = formMemberRating(work, m, code);
        if (r > best) {
            best = r;
            marker = slot;
        }
    }
    if (target < 0 || marker < 0)
        return false;
    std::uint8_t* set = formSetRecord(work->team, formCurrentSet(work->team));
    set[kFormSetMarkType + marker] = 2;
    set[kFormSetMarkTarget + marker] = std::uint8_t(target);
    return true;
}

void formQuickSetAttackBits(std::uint8_t* sheet)
{
    std::uint8_t* set = formSetRecord(sheet, formCurrentSet(sheet));
    for (int slot = 1; slot <= 10; ++slot) {
        const int g = datmanPositionGroup(formSlotCode(sheet, slot));
        if (g != 9 && g != 11 && g != 12)
            continue;
        std::uint8_t& bits = set[kDirections + slot];
        const int n = __builtin_popcount(bits);
        if (n == 2 && (bits & 0x38) != 0)
            continue;
        bits = n == 2 ? 0x10 : std::uint8_t(bits | 0x10);
    }
}

void formQuickSetLines(std::uint32_t results[14], formTeamWork* work, const std::uint8_t o[14])
{
    std::uint8_t* s = work->team;
    formQuickSetGrid probe;
    probe.side = work->side;
    formQuickSetDisableItems(work, &probe);
    if (probe.enabled[0] != 0) {
        if (o[0] != 0)
            results[0] = 0x011D002A;
        s[kFsSupport + 2] = o[0] != 0 ? 1 : 0;
    }
    if (probe.enabled[7] != 0) {
        if (o[7] != 0)
            results[7] = kFormQuickHelp[7];
        s[kFsSupport + 3] = o[7] != 0 ? 1 : 0;
    }
    if (o[3] != 0) {
        results[3] = 0x011D0019;
        formQuickSetLinePreset(s, 0);
    } else if (o[4] != 0) {
        results[4] = 0x011D001A;
        formQuickSetLinePreset(s, 1);
    }
    if (o[11] != 0 && otherSide(work) != nullptr && formSheetAutoArrange(work, otherSide(work)))
        results[11] = 0x011D001E;
    if (o[8] != 0) {
        results[8] = 0x011D001B;
        formQuickSetAttackBits(s);
    }
}

void formQuickSetApply(std::uint32_t results[14], formTeamWork* work, const std::uint8_t o[14],
                       const std::uint16_t values[2])
{
    std::fill(results, results + 14, 0u);
    std::uint8_t* s = work->team;
    if (o[5] != 0)
        results[5] = 0x011D001F;
    else if (o[6] != 0)
        results[6] = 0x011D0020;
    s[kFsSupport] = std::uint8_t(values[0] % 3);
    s[kFsSupport + 1] = std::uint8_t(values[1] % 5);
    const int mode = managerMode();
    // In a match the line-up changes only by substitutions: the in-match
    // variant leaves it to the person.
    const bool inMatchVariant = (mode == 1 || mode == 2) && formCurrentSet(s) == 0;
    std::uint8_t* set = formSetRecord(s, formCurrentSet(s));
    std::int32_t figures[11];
    const bool ask = o[5] != 0 || o[6] != 0;
    formQuickAdvice advice;
    if (ask) {
        formQuickSetFigures(work, figures);
        formQuickSetAsk(work, false, &advice);
    }
    // 1. The tactics values.
    if (o[1] != 0 || o[2] != 0) {
        const bool attack = o[1] != 0;
        results[attack ? 1 : 2] = attack ? 0x011D0016 : 0x011D0017;
        set[kFirstTactic] = set[kSecondTactic] = attack ? 0 : 2;
        const bool skip = ask && advice.code != 0 && advice.code == (attack ? 2 : 4);
        if (!skip)
            tacticOperation(set);
    }
    // 2. The computer's line-up, when it offers one.
    if (ask) {
        formQuickAdvice lineup;
        formQuickSetAsk(work, true, &lineup);
        if (lineup.changed != 0) {
            std::memcpy(s + kFsOrder, lineup.order, sizeof lineup.order);
            std::memcpy(set + kPoints, lineup.form, kFormBlock);
        }
    }
    // 3. The positions.
    if (o[10] != 0)
        results[10] = 0x011D001D;
    formQuickSetReshape(s, o[10] != 0);
    // 4. The line-up.
    if (!inMatchVariant)
        formSheetAutoLineup(work);
    // 5. The roles.
    if (o[9] != 0) {
        results[9] = 0x011D001C;
        formQuickSetRoles(work);
    }
    // 6. The figures once more.
    if (ask)
        formQuickSetFigures(work, figures);
    // 7. The line pass.
    formQuickSetLines(results, work, o);
    // 8. The key member.
    if (o[12] != 0 && formQuickSetMarkKey(work))
        results[12] = 0x011D0036;
    formScreenRefreshFull(work);
}

void formQuickSetSuggest(formTeamWork* work, std::uint8_t options[14])
{
    const int mode = managerMode();
    if ((mode == 1 || mode == 2 || inMatchSide1(work)) && formCurrentSet(work->team) == 0)
        for (int k : {1, 2, 8, 9, 10, 11, 12})
            options[k] = 0;
    std::int32_t figures[11];
    formQuickSetFigures(work, figures);
    // The three best attackers (groups 9, 11 and 12).
    std::int32_t attackers[11];
    int n = 0;
    for (int slot = 1; slot <= 10; ++slot) {
        const int g = datmanPositionGroup(formSlotCode(work->team, slot));
        if (g == 9 || g == 11 || g == 12)
            attackers[n++] = figures[slot];
    }
    // Best first.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && attackers[j] > attackers[j - 1]; --j)
            std::swap(attackers[j], attackers[j - 1]);
    const int take = std::min(n, 3);
    std::int32_t sum = 0;
    for (int k = 0; k < take; ++k)
        sum += attackers[k];
    if (take > 0 && sum / take > 70)
        options[8] = 1;
    formQuickAdvice advice;
    formQuickSetAsk(work, false, &advice);
    if (advice.code == 1 || advice.code == 2) {
        formQuickSetToggleOn(options, 1);
        options[12] = 1;
    } else if (advice.code == 3 || advice.code == 4) {
        formQuickSetToggleOn(options, 2);
        options[11] = 1;
        options[12] = 1;
    }
    if (work->team[kFsSubsLeft] != 0) {
        formQuickAdvice lineup;
        formQuickSetAsk(work, true, &lineup);
        if (lineup.changed != 0) {
            options[6] = 1;
            options[5] = 0;
        }
    }
}
