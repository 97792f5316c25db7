// Placeholders of the officials' work that later match issues build.
#include "prg/game/referee/gameReferee.h"

#include "zq/zqUnbuilt.h"

namespace game {

void gameReplayNoticeAdd(Manager*, std::uint8_t) { KLV_UNBUILT(); }
void gameReplayNoticeFlush(Manager*) { KLV_UNBUILT(); }
std::uint32_t gameReplayCurrentFrame() { KLV_UNBUILT(); return 0; }

}  // namespace game



// The match's presentation flags: set while the period-end and dead-ball
// presentations (the cut-scene work) run; nothing else writes them.
std::uint32_t gameMatchPresentationFlags() { KLV_UNBUILT(); return 0; }

// The two display option words (bit 0x10000000: the linesmen are shown;
// 0x8000000: the team props and head coaches). They are the two graphics
// feature words the start-up chose (sysEnvFeatureWords: word 0 the quality
// level's mask, word 1 the enabled features), and answering them is all
// there is to build. It waits because shown linesmen change every seeded
// match: each linesman walks with the players' walk, which draws the match
// random (the one-to-four-second wait and the one-in-three turn), so the
// draws after his first step differ (with his draws kept apart the seeded
// hashes are unchanged). With them shown, a retried match also parts from
// the uninterrupted one (from frame 685; the retry keeps the linesman's
// body but not his own signal, pose, hand and pending-flag fields, the
// likely cause), and the seed-tuned whole-match and team-settings tests
// need tuning again.
std::uint32_t gameDisplayFlagWord(std::int32_t) { KLV_UNBUILT(); return 0; }

// The match's referee-visible byte: the cut-scenes that hide the officials
// set it (the restart, time-up and referee scenes); no one else writes it,
// so the officials show until those scenes are built.
std::uint8_t gameRefereeVisible() { KLV_UNBUILT(); return 1; }


