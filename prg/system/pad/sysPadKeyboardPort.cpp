/*
 * Decides whether the keyboard stands in for pad 0, which it does while that pad is not connected
 * and the keyboard is ready.
 */
#include "prg/system/pad/sysPadKeyboardPort.h"

#include "prg/system/pad/sysPadManager.h"

const sysPadKeyboard* sysPadKeyboardPlaying(std::int32_t pad)
{
    const sysPadController* p = sysPadManagerGetPad(pad);
    if (pad != 0 || p == nullptr || p->connected())
        return nullptr;
    const sysPadKeyboard* k = sysPadManagerKeyboard();
    return k != nullptr && k->ready() ? k : nullptr;
}

bool sysPadPortAnswers(std::int32_t pad)
{
    // Keeps class handles such as 0x10 out, as sysPadManagerGetPad() would look them up by id.
    if (pad < 0 || pad >= std::int32_t(kSysPadCount))
        return false;
    const sysPadController* p = sysPadManagerGetPad(pad);
    return (p != nullptr && p->connected()) || sysPadKeyboardPlaying(pad) != nullptr;
}
