// The defending side's markers when play stops for a restart: the attackers
// that matter for this kind of restart, the marks that still fit, and the
// cheapest suitable defender for every listed attacker.
#include <cstdint>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace {

// A mark of 0 means no target, 1 to 127 is a live target slot, and 128 or more is a slot set
// aside. Slot 7 becomes 135: the defender is free for a new job, yet the old slot can be
// recovered.
constexpr std::uint8_t kAside = 128;

bool isLiveMark(std::uint8_t t) { return t >= 1 && t <= 127; }

}  // namespace

// Lists at most five attackers, settles the marks the defenders already hold, then gives the
// attackers still listed to free defenders. The order matters: a kept mark strikes its attacker
// from the list, and a defender with a live mark is passed over.
void gameAiSetUpRestartMarking()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    const std::uint8_t kind = mk::restartKind();
    const std::uint8_t takerNo = gameRestartSlotOfId(gameRestartTaker(0));
    const std::uint8_t A = takerNo >= 12 && takerNo <= 22 ? 1 : 0;
    const std::uint8_t D = A ^ 1;
    gameAiTeam* tD = gameAiTeamOf(D);
    gameAiTeam* tA = gameAiTeamOf(A);
    if (tD == nullptr || tA == nullptr)
        return;
    float bx = 0.0f, bz = 0.0f;
    if (kind == 2 || kind == 3 || kind == 6)
        gameGetRestartPosition(&bx, &bz);
    else
        mk::ball(&bx, &bz);
    tD->restartMarkingFlag = gameAiHasUnmarkedThreat() ? 1 : 0;

    game::TeamPlayer* first = mk::at(mk::firstOutfield(A));
    const float dA = first != nullptr ? mk::dirOf(first) : 1.0f;
    const std::uint8_t taker = gameRestartTaker(0);
    const std::uint8_t partner = gameRestartTaker(1);
    game::TeamPlayer* list[10] = {};
    float cost[10] = {};
    int n = 0;
    bool unmarkedThreat = false;
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* a = mk::at(mk::firstOutfield(A) + k);
        if (!mk::available(a) || a->st.playerId == s->ballControllerId || a->st.playerId == taker)
            continue;
        const float x = mk::x(a);
        bool take = false;
        // dA turns x so that larger means further upfield for the attackers. With dA = -1, ball x
        // 2000 and attacker x 1000, -1000 > -2000 holds, so the attacker counts as beyond the
        // ball.
        if (kind == 1)
            take = a->threatLevel > 66 && ((bx < 0.0f ? -bx : bx) >= 9264.0f ? dA * x > 9264.0f : dA * x > dA * bx);
        else if (kind == 2)
            take = a->threatLevel != 0;
        else
            take = a->st.playerId != partner && a->threatLevel > 66 && dA * x > 0.0f;
        if (!take)
            continue;
        if (a->markedBy == 0)
            unmarkedThreat = true;
        list[n] = a;
        // The two scales differ, but one call ranks by one of them. Outside kind 2 an attacker
        // 1000 from the line at z -500 costs 2 * 1000 + 500 = 2500.
        if (kind == 2) {
            const float dx = x - bx, dz = mk::z(a) - bz;
            cost[n] = dx * dx + dz * dz;
        } else {
            const float dx = x - game::gameAiOffsideLine(D);
            cost[n] = 2.0f * (dx < 0.0f ? -dx : dx) + (mk::z(a) < 0.0f ? -mk::z(a) : mk::z(a));
        }
        ++n;
    }
    for (int i = 0; i < n; ++i) {
        int m = i;
        for (int j = i + 1; j < n; ++j)
            if (cost[j] < cost[m])
                m = j;
        if (m != i) {
            std::swap(cost[i], cost[m]);
            std::swap(list[i], list[m]);
        }
    }
    // The cut comes before the old marks are checked, so an attacker struck off later is not
    // replaced by the sixth.
    if (n > 5)
        n = 5;
    auto drop = [&](game::TeamPlayer* a) {
        for (int i = 0; i < n; ++i)
            if (list[i] == a) {
                for (int j = i; j + 1 < n; ++j)
                    list[j] = list[j + 1];
                --n;
                return true;
            }
        return false;
    };

    // Old marks.
    std::uint8_t old[10] = {};
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* p = mk::at(mk::firstOutfield(D) + k);
        if (p == nullptr)
            continue;
        p->aiRecord.markWait() = 0;
        // T is a reference, so the writes below change the player's own mark. old[k] keeps the
        // value from entry even when the mark is cleared, which lets the cost step recognise a
        // former pair.
        std::uint8_t& T = mk::target(p);
        old[k] = T;
        game::TeamPlayer* t = isLiveMark(T) ? mk::at(T) : nullptr;
        if (t == nullptr) {
            if (T != 0)
                T = 0;
            continue;
        }
        const std::uint8_t c = mk::code(p);
        // In kind 1 a single listed attacker without a marker is enough to clear the side's live
        // old marks, so the pairs are worked out afresh.
        if (t->threatLevel <= 66 ||
            (kind == 1 && unmarkedThreat) || (kind == 2 && (c == 1 || c == 3 || c == 4 || c == 5 || c == 7))) {
            plAiClearMarking(p);
            continue;
        }
        // A listed target keeps his marker. A second defender on the same target finds him already
        // struck off and must pass the position test below.
        if (drop(t))
            continue;
        const float dp = mk::dirOf(p);
        const float dz = mk::z(p) - mk::z(t);
        if (!(dp * mk::x(p) < dp * mk::x(t) + 1024.0f && (dz < 0.0f ? -dz : dz) < 2048.0f))
            T = static_cast<std::uint8_t>(T + kAside);
    }

    const bool playOn = gameIsPlayOn();
    for (int i = 0; i < n; ++i) {
        game::TeamPlayer* a = list[i];
        float best = 2147483648.0f;
        game::TeamPlayer* chosen = nullptr;
        const bool open = plAiRunToGoalOpen(a) != 0;
        for (std::uint32_t k = 0; k < 10; ++k) {
            game::TeamPlayer* p = mk::at(mk::firstOutfield(D) + k);
            if (!mk::available(p) || isLiveMark(mk::target(p)) || mk::behaviour(p) == 41 || p->st.action == 22 ||
                plAiCannotMark(p))
                continue;
            const float dp = mk::dirOf(p);
            const float xa = mk::x(a), xp = mk::x(p);
            // The cost is a squared distance, so the surcharges are on that scale too: 4194304
            // below is 2048 squared.
            float c = p->st.distSqTo[a->st.slot];
            if (kind == 2 && dp * xp > dp * xa)
                c += (xp - xa) * (xp - xa);
            // ruleR marks the pair as unsuitable. It is acted on after the role branches, because
            // kind 1 waives it while restartMarkingFlag is set.
            bool ruleR = false;
            const std::uint8_t code = mk::code(p);
            const std::uint8_t oldT = old[k] >= kAside ? static_cast<std::uint8_t>(old[k] - kAside) : old[k];
            const bool hadA = oldT == a->st.slot;
            auto likeMid = [&]() {
                // With duty class 1 a former pair adds 4 * 2359296 = 9437184 and a new pair 2 *
                // 9437184 = 18874368, so the defender who knows the attacker is preferred.
                const float kk = static_cast<float>(plAiDutyClass(p, true));
                c += hadA ? (kk + 3.0f) * 2359296.0f : (kk + 1.0f) * 9437184.0f;
            };
            if (code == 8 || code == 9 || code == 15 || code == 16) {
                if ((bz < 0.0f ? -bz : bz) < 2344.0f && mk::sign(mk::z(p)) != mk::sign(mk::z(a)) &&
                    (mk::z(a) < 0.0f ? -mk::z(a) : mk::z(a)) > 3368.0f)
                    ruleR = true;
                if (kind == 2) {
                    const float hz = p->aiRecord.homeZ() - bz;
                    if ((hz < 0.0f ? -hz : hz) > 4364.5f || a->threatLevel <= 33)
                        ruleR = true;
                }
            } else if ((code >= 10 && code <= 14) || code == 18 || code == 20 || code == 22 || code == 23) {
            } else if (code == 17 || code == 19 || code == 21) {
                likeMid();
            } else if (code >= 24 && code <= 28) {
                if (gameIsSpecialThrowIn()) {
                    if (gameAiPushLevel(D) < 3 && plAiDutyClass(a, true) < 2)
                        likeMid();
                    else
                        ruleR = true;
                } else {
                    likeMid();
                }
            } else if (code >= 29 && code <= 40) {
                ruleR = true;
            } else {
                if (tA->goalPathOpen == 0 && !open)
                    c = c * 5.0f / 6.0f;
                if ((a->ballZoneClass == 4 || (a->ballZoneClass == 3 && (bz < 0.0f ? -bz : bz) >= 5160.0f)) &&
                    mk::code(a) >= 29)
                    c = c * 4.0f / 5.0f;
                // In kind 2 these codes take an attacker only in the defender's own half, at least
                // 5120 from the ball (26214400 is its square), with threat 34 to 66 and within
                // 4096 of the offside line.
                if (kind == 2) {
                    const float dl = xa - game::gameAiOffsideLine(D);
                    if (!(dp * xa <= 0.0f && static_cast<std::uint32_t>(a->st.ballDistSq) >= 26214400u && a->threatLevel >= 34 &&
                          a->threatLevel <= 66 && (dl < 0.0f ? -dl : dl) <= 4096.0f))
                        ruleR = true;
                }
            }
            if (ruleR && !(kind == 1 && tD->restartMarkingFlag != 0))
                continue;
            if (gameIsCursorPlayer(p))
                continue;
            if (kind == 1) {
                bool wall = false;
                for (std::uint32_t i = 0; i < 10; ++i)
                    wall = wall || gameWallListAt(i) == p->st.slot;
                if (wall)
                    continue;
            }
            if (kind == 3 && (p->st.slot == tD->cornerPick1 || p->st.slot == tD->cornerPick2))
                continue;
            if (kind != 3 && dp * xp - 768.0f > dp * xa)
                c += 4194304.0f;
            if (hadA) {
                if (!playOn) {
                    // With play stopped the former pair gets a flat 16, which wipes out distance
                    // and surcharges and beats nearly any other defender.
                    c = 16.0f;
                } else {
                    if (code <= 7 && !(a->ballZoneClass == 5 && tA->goalPathOpen != 0))
                        c *= 0.25f;
                    if ((dp * xp < -9264.0f && (mk::z(p) < 0.0f ? -mk::z(p) : mk::z(p)) < 5160.0f) ||
                        a->ballZoneClass >= 4)
                        c *= 0.5f;
                }
            } else if (oldT != 0) {
                // Pulling a defender off another old target costs extra, and more for a higher
                // ballZoneClass of the new attacker: class 2 adds 1048576 + 1638400 = 2686976.
                c += 1048576.0f;
                c += a->ballZoneClass <= 1 ? 589824.0f : (a->ballZoneClass <= 3 ? 1638400.0f : 4194304.0f);
            }
            // A preset that names this attacker for the defender fixes the
            // pair.
            if (p->presetMarkMode == 3 && p->presetMarkTarget == a->st.slot)
                c = 0.0f;
            // A preset pair costs 0 but still had to pass the exclusions above. On equal cost the
            // earlier slot stays.
            if (c < best) {
                best = c;
                chosen = p;
            }
        }
        // With no suitable defender the attacker gets no new marker. The write replaces a
        // set-aside value, so the restore below leaves this player alone.
        if (chosen != nullptr) {
            mk::target(chosen) = a->st.slot;
            mk::kind(chosen) = 0;
        }
    }
    // Defenders set aside and not chosen get their old target back, 135 becoming 7, so none of the
    // ten is left with a value of 128 or more.
    for (std::uint32_t k = 0; k < 10; ++k)
        if (game::TeamPlayer* p = mk::at(mk::firstOutfield(D) + k); p != nullptr && mk::target(p) >= kAside)
            mk::target(p) = static_cast<std::uint8_t>(mk::target(p) - kAside);
}
