#pragma once
// Questions the match host answers for others: the team AI's two
// questions, which the formation editor asks through the host in a match,
// and the stadium's segment question.
#include <cstdint>

#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/system/task/sysActorMessage.h"

// 0x8000002: which change the computer would plan for a side now. The
// asker fills the side and the team's coach values; the host writes the
// answer code: 1 and 2 an attacking change (1 a plain one, 2 with the shape
// pushed forward), 3 and 4 a defensive one (3 plain, 4 with the shape
// pulled back). A side that would change nothing leaves the code as the
// asker set it (0: no recommendation).
struct gmTeamAiQuestionMsg : sysActorMessage {
    std::uint8_t side = 0;
    std::uint8_t answer = 0;
    std::uint8_t coach[16] = {};
};

// 0x8000003: what the computer would change in a side's line-up. The asker
// fills the side, its working order and formation block and its copy of
// the side's substitution record; when the computer changes something the
// host sets `changed` and the three marks and writes the changed formation
// block, order and substitution record back. Otherwise the record stays as
// it was.
struct gmTeamAiSuggestMsg : sysActorMessage {
    std::uint8_t side = 0;
    std::uint8_t changed = 0;
    std::uint8_t attackReshaped = 0;
    std::uint8_t substituted = 0;
    std::uint8_t defenceReshaped = 0;
    std::uint8_t order[32] = {};
    std::uint8_t form[53] = {};
    gameAiSubsRecord subs;
};

// 0x300003C: does the segment from `first` to `second` (metres, height
// up) meet the stadium's surroundings? `answer` is 0 for no, else 1 (a
// pitch-side board) or 2 (a stadium surface); on a hit `first` becomes the
// hit point in pitch units (1/256 m, height down) and `second` the unit
// direction reflected at the surface (height down). No stadium: no.
struct gmStadiumQuestionMsg : sysActorMessage {
    std::uint8_t answer = 0;
    float first[3] = {};
    float second[3] = {};
};

// The answer code of a planned change (0..4) for 0x8000002: 0 for none.
std::uint8_t gmTeamAiAnswerCode(std::uint8_t plan);

// Answer the records above (the code picks the team AI's record).
void gmTeamAiQuestion(std::int32_t code, sysActorMessage* message);
void gmStadiumPositionQuestion(sysActorMessage* message);
