// Placeholders of the officials' work that later match issues build.
#include "prg/game/referee/gameReferee.h"

#include "zq/zqUnbuilt.h"

namespace game {

std::uint32_t gameReplayCurrentFrame() { KLV_UNBUILT(); return 0; }

}  // namespace game



// The match's presentation flags: set while the period-end and dead-ball
// presentations (the cut-scene work) run; nothing else writes them.
std::uint32_t gameMatchPresentationFlags() { KLV_UNBUILT(); return 0; }

// The two display option words (bit 0x10000000: the linesmen are shown;
// 0x8000000: the team props and head coaches). Their home is known: the two
// graphics feature words the start-up chose (sysEnvFeatureWords: word 0 the
// quality level's mask, word 1 the enabled features; every bit before the
// start-up, so shown in every test and benchmark). Answering them waits
// because shown linesmen disturb the restarts: with them shown, players at
// a restart fail to reach their places within ten seconds on 7 of 62
// streams of the restart placement test (none with them hidden), and a
// ball rolled over the goal line in the restart takers' test no longer
// leads to a stoppage. That is more than the linesman's own draws on the
// match random moving the stream: something a shown linesman's step does
// reaches the players (not found yet; the players' walk and run that his
// step borrows, which post sync events, are the first place to look). A
// retry frame already keeps the linesmen's own signal bytes
// (gameRetryOfficialWork.h), which kept the whole-match retry exact with
// them shown.
std::uint32_t gameDisplayFlagWord(std::int32_t) { KLV_UNBUILT(); return 0; }

// The match's referee-visible byte: the cut-scenes that hide the officials
// set it (the restart, time-up and referee scenes); no one else writes it,
// so the officials show until those scenes are built.
std::uint8_t gameRefereeVisible() { KLV_UNBUILT(); return 1; }


