// Placeholders of the officials' work that later match issues build.
#include "prg/game/referee/gameReferee.h"

#include "zq/zqUnbuilt.h"

namespace game {

void gameReplayNoticeAdd(Manager*, std::uint8_t) { KLV_UNBUILT(); }
void gameReplayNoticeFlush(Manager*) { KLV_UNBUILT(); }
void gameReplaySetLastKick(Manager*, std::uint8_t) { KLV_UNBUILT(); }
std::uint32_t gameReplayCurrentFrame() { KLV_UNBUILT(); return 0; }

}  // namespace game



std::uint32_t gameMatchPresentationFlags() { KLV_UNBUILT(); return 0; }

const std::uint8_t* datmanCompetitionEntry(std::int32_t) { KLV_UNBUILT(); return nullptr; }

bool datmanTieEvaluate(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { KLV_UNBUILT(); return false; }

std::uint8_t datmanHomeBias() { KLV_UNBUILT(); return 0; }

std::uint8_t datmanCompetitionTypeBits() { KLV_UNBUILT(); return 0; }

std::uint8_t datmanTieEvaluationFlag() { KLV_UNBUILT(); return 0; }

std::uint8_t gameRefereeVisible() { KLV_UNBUILT(); return 1; }

std::uint32_t gameDisplayFlagWord(std::int32_t) { KLV_UNBUILT(); return 0; }
