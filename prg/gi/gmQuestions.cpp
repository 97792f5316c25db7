// The match host's answers to the team AI's questions and to the stadium's
// segment question.
#include "prg/gi/gmQuestions.h"

#include <cmath>
#include <cstring>

#include "prg/draw/st/stCollision.h"
#include "prg/game/teamAi/gameAiTeamWork.h"

// Plans 2 and 3 trade places: plain defensive, plan 2, is answered as 3, and the attacking
// reshape, plan 3, as 2. Any plan from 5 up gives 0, which question() treats as nothing to write.
std::uint8_t gmTeamAiAnswerCode(std::uint8_t plan)
{
    // The plans count plain attacking 1, plain defensive 2, then the two
    // reshapes; the askers count both attacking answers first.
    static constexpr std::uint8_t kCodes[5] = {0, 1, 3, 2, 4};
    return plan < 5 ? kCodes[plan] : 0;
}

namespace {

void question(gmTeamAiQuestionMsg& q)
{
    if (q.side > 1)
        return;
    gameAiCoachParams coach;
    // The length is that of coach.values, so the message's coach array must stay at least that
    // long.
    std::memcpy(coach.values, q.coach, sizeof coach.values);
    if (const std::uint8_t code = gmTeamAiAnswerCode(gameAiPlanChoose(q.side, coach)); code != 0)
        q.answer = code;
}

// The computer works on a local plan, and the message is written only after it reports a change,
// so an early return leaves every field as the asker filled it.
void suggest(gmTeamAiSuggestMsg& q)
{
    if (q.side > 1)
        return;
    gameAiTeamPlan plan(q.side);
    gameAiPlanSetLineup(plan, q.order, q.form);
    plan.subs = q.subs;
    std::uint8_t attack = 0, defence = 0, substituted = 0;
    if (!gameAiPlanEditorSuggest(plan, gameAiCoachParamsOf(q.side), &attack, &defence, &substituted))
        return;
    q.changed = 1;
    q.attackReshaped = attack;
    q.substituted = substituted;
    q.defenceReshaped = defence;
    std::memcpy(q.order, plan.working.order, sizeof q.order);
    std::memcpy(q.form, plan.working.form, sizeof q.form);
    q.subs = plan.subs;
}

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

}  // namespace

void gmTeamAiQuestion(std::int32_t code, sysActorMessage* message)
{
    if (message == nullptr)
        return;
    // The code alone picks the cast, so the caller must pass the record that belongs to it; other
    // codes do nothing.
    if (code == 0x8000002)
        question(*static_cast<gmTeamAiQuestionMsg*>(message));
    else if (code == 0x8000003)
        suggest(*static_cast<gmTeamAiSuggestMsg*>(message));
}

void gmStadiumPositionQuestion(sysActorMessage* message)
{
    if (message == nullptr)
        return;
    auto& q = *static_cast<gmStadiumQuestionMsg*>(message);
    // Cleared first, so each early return below means no and leaves both points untouched.
    q.answer = 0;
    stCollisionSet* set = stCollisionSet::current();
    if (set == nullptr || !finite3(q.first) || !finite3(q.second))
        return;
    const float movement[3] = {q.second[0] - q.first[0], q.second[1] - q.first[1], q.second[2] - q.first[2]};
    float hit[3] = {}, reflected[3] = {};
    const std::int32_t kind = set->collide(movement, q.first, hit, reflected);
    if (kind == 0)
        return;
    q.answer = static_cast<std::uint8_t>(kind);
    for (int i = 0; i < 3; ++i) {
        // Only the height axis changes sign, and only the point is scaled: a hit 2 m up becomes
        // -512, while the direction keeps its length.
        const float sign = i == 1 ? -1.0f : 1.0f;
        q.first[i] = sign * hit[i] * 256.0f;
        q.second[i] = sign * reflected[i];
    }
}
