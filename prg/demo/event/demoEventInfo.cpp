/*
 * Decides which player a demo event features on each of the two sides and in which order the
 * side's members stand. Creation draws both featured players before it shuffles the orders,
 * because the shuffle ends by swapping the featured player to the front. Order slots hold member
 * positions while the featured values are player entry indices, so moving a player means turning
 * the entry back into a position first; 255 stands for no entry. Later messages rearrange both
 * orders at once, with one saved copy to go back to.
 */
#include "prg/demo/event/demoEventInfo.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "prg/demo/event/demoEventData.h"

namespace {

constexpr int kStarters = 11;
// The order is read from 16 consecutive bytes, 474 to 489.
constexpr int kCompetitionOrder = 474;

// A possible featured player and the code stored beside it. The same player may be listed several
// times to raise the odds.
struct Candidate {
    std::int32_t code;
    std::uint8_t entry;
};

const datmanPlayerEntry* starterEntry(const datmanSideRecord* t, int position)
{
    return demoEvent::entryOf(t, demoEvent::memberAt(t, position));
}

// The first starter with the largest grade among those with flag bit b.
std::uint8_t bestWithFlag(const datmanSideRecord* t, int bit)
{
    std::uint8_t best = 255;
    // Starting below zero lets a grade of 0 still be chosen.
    int grade = -1;
    for (int p = 0; p < kStarters; ++p) {
        const datmanPlayerEntry* e = starterEntry(t, p);
        if (e == nullptr || (demoEvent::entryByte(e, 228) & (1u << bit)) == 0)
            continue;
        if (demoEvent::gradeOf(e) > grade) {
            grade = demoEvent::gradeOf(e);
            best = demoEvent::memberAt(t, p);
        }
    }
    return best;
}

std::uint8_t firstWithFlag(const datmanSideRecord* t, int bit)
{
    for (int p = 0; p < kStarters; ++p) {
        const datmanPlayerEntry* e = starterEntry(t, p);
        if (e != nullptr && (demoEvent::entryByte(e, 228) & (1u << bit)) != 0)
            return demoEvent::memberAt(t, p);
    }
    return 255;
}

std::uint8_t firstWithMarker(const datmanSideRecord* t, int offset)
{
    for (int p = 0; p < kStarters; ++p) {
        const datmanPlayerEntry* e = starterEntry(t, p);
        // The value must be exactly 1; other non-zero values do not count.
        if (e != nullptr && demoEvent::entryWord(e, offset) == 1)
            return demoEvent::memberAt(t, p);
    }
    return 255;
}

// The order index among 0..10 that holds the member position, or -1.
int starterIndexOf(const std::uint8_t* order, int position)
{
    if (position < 0)
        return -1;
    for (int j = 0; j < kStarters; ++j)
        if (order[j] == position)
            return j;
    return -1;
}

}  // namespace

std::uint8_t demoEventBestStarter(std::int32_t side)
{
    const datmanSideRecord* t = demoEvent::sideTeam(side);
    std::uint8_t best = 255;
    int grade = -1;
    for (int p = 0; p < kStarters; ++p) {
        const datmanPlayerEntry* e = starterEntry(t, p);
        if (e == nullptr)
            continue;
        const int g = demoEvent::gradeOf(e);
        // A draw is used up only on a tie. With grades 70, 80, 80 the first 80 wins outright and
        // the second replaces it when the draw is odd.
        if (g > grade || (g == grade && (demoEvent::draw() & 1u) != 0)) {
            grade = g;
            best = demoEvent::memberAt(t, p);
        }
    }
    return best;
}

demoEventInfo* demoEventInfo::create(sysActor* owner, std::int32_t kind, std::int32_t variant, std::int32_t mode)
{
    if (owner == nullptr)
        return nullptr;
    if (kind == 7) {
        // The showcase order comes from the competition record: a member
        // position it names must exist.
        for (int i = 0; i < kOrderLength; ++i) {
            // Checked before anything is allocated, so a refusal leaves nothing to free.
            const std::uint8_t v = demoEvent::competitionByte(kCompetitionOrder + i);
            if (v >= demoEvent::kMembers) {
                std::fprintf(stderr, "demo event: competition order byte %d is %u, no member position; refused\n",
                             kCompetitionOrder + i, unsigned(v));
                return nullptr;
            }
        }
    }
    auto* info = new demoEventInfo();
    info->kind = kind;
    info->variant = variant;
    info->mode = mode;
    // The saved copy starts as 0..15 too, so a restore that comes before any reordering command
    // yields this plain order, not the shuffled one.
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < kOrderLength; ++i)
            info->order[s][i] = info->saved[s][i] = static_cast<std::uint8_t>(i);
    for (int s = 0; s < 2; ++s)
        info->chooseFeatured(s);
    for (int s = 0; s < 2; ++s)
        info->buildOrder(s);
    // Replaces the shuffled orders, giving both sides the same 16 bytes. The featured players stay
    // as drawn.
    if (kind == 7)
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < kOrderLength; ++i)
                info->order[s][i] = demoEvent::competitionByte(kCompetitionOrder + i);
    sysActor::attachTo(owner, info);
    return info;
}

// Collects candidates and draws one list slot. A mode of 1, 2 or 3 settles the list before the
// kind is looked at.
void demoEventInfo::chooseFeatured(std::int32_t side)
{
    const datmanSideRecord* t = demoEvent::sideTeam(side);
    std::vector<Candidate> c;
    const auto add = [&c](std::int32_t code, std::uint8_t entry) {
        if (entry != 255)
            c.push_back({code, entry});
    };
    const auto addHighest = [&]() {
        add(1, demoEventBestStarter(side));
        add(3, firstWithFlag(t, 3));
        add(7, firstWithMarker(t, 232));
        add(8, firstWithMarker(t, 234));
    };
    if (mode == 1 || mode == 2) {
        addHighest();
    } else if (mode == 3) {
        add(5, bestWithFlag(t, 2));
        add(4, bestWithFlag(t, 0));
        add(6, bestWithFlag(t, 1));
        if (c.empty())
            addHighest();
    } else if (kind == 0 || kind == 6) {
        // Searched once, since ties are drawn at random and a second search could name someone
        // else. Listed four times against the captain's one, this player holds four of the five
        // slots.
        const std::uint8_t best = demoEventBestStarter(side);
        for (int k = 0; k < 4; ++k)
            add(1, best);
        add(2, demoEvent::captainOf(t));
    } else if (kind == 5) {
        const std::uint8_t b = bestWithFlag(t, 2);
        if (b != 255)
            add(5, b);
        else
            add(2, demoEvent::captainOf(t));
    } else {
        add(2, demoEvent::captainOf(t));
    }
    // With no candidate the side keeps entry 255 and code 0, and the modulo below is not reached
    // with a size of 0.
    if (c.empty())
        return;
    const Candidate& pick = c[demoEvent::draw() % c.size()];
    featuredCode[side] = pick.code;
    featured[side] = pick.entry;
}

void demoEventInfo::buildOrder(std::int32_t side)
{
    std::uint8_t* o = order[side];
    // Swaps stay within slots 0 to 10, so each starter position remains present exactly once and
    // slots 11 to 15 keep their own numbers.
    for (int j = 0; j < kStarters; ++j)
        std::swap(o[j], o[demoEvent::draw() % kStarters]);
    if (featured[side] == 255)
        return;
    const int p = demoEvent::positionOfEntry(demoEvent::sideTeam(side), featured[side]);
    const int j = starterIndexOf(o, p);
    // A featured player outside the eleven starters leaves the shuffle as it is. Otherwise, with
    // slots starting 4, 9, 2 and the player at position 2, the swap gives 2, 9, 4.
    if (p >= 0 && p < kStarters && j >= 0)
        std::swap(o[0], o[j]);
}

std::uint8_t demoEventInfo::member(std::int32_t side, std::int32_t i) const
{
    if ((side != 0 && side != 1) || i < 0 || i >= kOrderLength)
        return 255;
    return demoEvent::memberAt(demoEvent::sideTeam(side), order[side][i]);
}

// Puts the captain in slot 0 and the featured player in slot 10, as far as they are starters.
void demoEventInfo::rebuild(std::int32_t side)
{
    const datmanSideRecord* t = demoEvent::sideTeam(side);
    std::uint8_t* o = order[side];
    const std::uint8_t captain = demoEvent::captainOf(t);
    const int cj = starterIndexOf(o, demoEvent::positionOfEntry(t, captain));
    if (cj >= 0)
        std::swap(o[0], o[cj]);
    std::uint8_t last = featured[side];
    // One player cannot fill both ends, so the best starter takes slot 10 instead, unless that is
    // the captain again.
    if (last == captain) {
        last = demoEventBestStarter(side);
        if (last == captain)
            return;
    }
    if (last == 255)
        return;
    // Looked up after the captain's swap, which may just have moved this player out of slot 0.
    const int fj = starterIndexOf(o, demoEvent::positionOfEntry(t, last));
    if (fj >= 0)
        std::swap(o[10], o[fj]);
}

void demoEventInfo::applyOrderCommand(std::int32_t code)
{
    switch (code) {
    case kDemoOrderRebuild:
    case kDemoOrderRebuildReversed:
        // Only one level is kept: a second reordering command overwrites the copy, so a restore
        // undoes just the latest one.
        std::copy(&order[0][0], &order[0][0] + 2 * kOrderLength, &saved[0][0]);
        for (int s = 0; s < 2; ++s) {
            rebuild(s);
            if (code == kDemoOrderRebuildReversed)
                std::reverse(order[s], order[s] + kStarters);
        }
        return;
    case kDemoOrderMoveFirstLast:
        std::copy(&order[0][0], &order[0][0] + 2 * kOrderLength, &saved[0][0]);
        for (int s = 0; s < 2; ++s) {
            // Looks for member position 0, wherever the shuffle put it, not for slot 0.
            const int j = starterIndexOf(order[s], 0);
            if (j >= 0)
                std::swap(order[s][j], order[s][10]);
        }
        return;
    case kDemoOrderRestore:
        std::copy(&saved[0][0], &saved[0][0] + 2 * kOrderLength, &order[0][0]);
        return;
    default:
        return;
    }
}

bool demoEventInfo::handleMessage(sysActorMessage* message)
{
    if (message != nullptr)
        applyOrderCommand(message->code);
    return sysActor::handleMessage(message);
}
