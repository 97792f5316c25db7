// The demo manager's queries that the scene objects below it answer.
#include "prg/demo/demoManager.h"
#include "prg/demo/demoSceneQuery.h"
#include "zq/zqNode.h"

namespace {

// The query object carries both question and reply: it is sent by address under its own code, the
// scene objects write into it, and the returned copy holds whatever they left. Each cue accessor
// below sends a fresh one.
demoSceneQuery askScene(demoManager* m)
{
    demoSceneQuery q;
    zqNode::sendMessageEx(m, true, q.code, &q);
    return q;
}

// Same round trip for a single byte, but here the caller's code selects the question.
std::uint8_t askByte(demoManager* m, std::int32_t code)
{
    demoSceneByteQuery q(code);
    zqNode::sendMessageEx(m, true, q.code, &q);
    return q.answer;
}

}  // namespace

std::uint16_t demoManager::sceneCue() { return askScene(this).cue; }
std::uint16_t demoManager::sceneCueAlt() { return askScene(this).cueAlt; }
std::uint16_t demoManager::sceneCueCamera() { return askScene(this).cueByte; }
std::uint8_t demoManager::sceneNotify8() { return askByte(this, 0x06050008); }
std::uint8_t demoManager::sceneNotify9() { return askByte(this, 0x06050009); }
std::uint8_t demoManager::sceneNotify6() { return askByte(this, 0x06050006); }
