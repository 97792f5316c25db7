// The goal scene's fields beside its snapshot, in a retry frame.
#include "prg/demo/demoGoalScene.h"

// Packs the celebration choice, the ready wait and the mark frame into a 20-byte little-endian
// block appended to the retry frame, and reads them back from it.
void demoGoalScene::saveExtra(std::vector<std::uint8_t>& out) const
{
    const std::size_t at = out.size();
    out.resize(at + kExtraSize, 0);
    std::uint8_t* d = out.data() + at;
    d[0] = choice.pattern;
    d[1] = choice.previousPattern;
    d[2] = choice.cls;
    gamePutLe32(d + 4, choice.archiveIndex);
    gamePutLe32(d + 8, choice.propKind);
    gamePutLe32(d + 12, readyWait);
    gamePutLe32(d + 16, static_cast<std::uint32_t>(markFrame));
}

bool demoGoalScene::loadExtra(const std::uint8_t* d, std::uint32_t n)
{
    if (d == nullptr || n != kExtraSize)
        return false;
    const auto mark = static_cast<std::int32_t>(gameLe32(d + 16));
    // All checks come before the first assignment, so a refused image leaves the scene unchanged;
    // a mark of -1 passes because it means no key frame yet.
    if (d[0] > kDemoNoPattern || d[1] > kDemoNoPattern || gameLe32(d + 4) > kDemoNoArchive || mark < -1)
        return false;
    choice.pattern = d[0];
    choice.previousPattern = d[1];
    choice.cls = d[2];
    choice.archiveIndex = gameLe32(d + 4);
    choice.propKind = gameLe32(d + 8);
    readyWait = gameLe32(d + 12);
    markFrame = mark;
    return true;
}
