// The match's two display option words. They are the graphics feature
// words the start-up chose: word 0 the mask of the quality level (0x60
// lowest, 0x1DFF41FB middle, every bit highest), word 1 the features the
// device can do. A display feature of the match (0x10000000 the linesmen,
// 0x8000000 the team props and coaches) is on only when both hold its bit.
// Before the start-up has run both hold every bit, as at the highest
// quality.
#include "prg/game/referee/gameReferee.h"
#include "prg/system/env/sysFeatureWords.h"

std::uint32_t gameDisplayFlagWord(std::int32_t i)
{
    const sysFeatureWords& words = sysEnvFeatureWords();
    switch (i) {
    case 0: return words.qualityMask;
    case 1: return words.enabled;
    default: return 0;  // only two words exist
    }
}
