/*
 * Builds a message box whose transitions start either in setup or at the first poll, and keeps one
 * shared set of editor flags in a function-local static. The caller must poll a box made with
 * immediate 0, since pollResult is what attaches it.
 */
#include "prg/formation/formMessage.h"

#include <new>

#include "prg/mn/mnNode.h"

bool formMenuMessage::setup(std::uint8_t v, const char* text, std::uint8_t immediate)
{
    variant = v;
    attached = immediate;
    result = kFormOpen;
    if (!createFrame(v == 0 ? 26 : 28) || frame == nullptr)
        return false;
    keptFrame = frame;
    if (immediate == 1) {
        setTransitions(4, 4, 4, 4, frame);
        mnWindow::flags = 1;
    } else {
        frame->setFrame(38.0f);
    }
    formSetText(formFirstChildText(body), text != nullptr ? text : " ");
    return true;
}

std::int32_t formMenuMessage::pollResult()
{
    // A window opened late attaches on its first frame.
    if (attached == 0) {
        // Uses the frame that setup kept; attached then becomes 1, so later polls only return the
        // result.
        setTransitions(4, 4, 4, 4, keptFrame);
        mnWindow::flags = 1;
        attached = 1;
    }
    return result;
}

formMenuMessage* formMenuMessageCreate(std::uint8_t variant, const char* text, std::uint8_t immediate)
{
    auto* w = new (std::nothrow) formMenuMessage();
    if (w == nullptr)
        return nullptr;
    w->mnWindow::flags = 1;
    if (!w->setup(variant, text, immediate)) {
        delete w;
        return nullptr;
    }
    return w;
}

formEditorFlags& formEditorFlagsGet()
{
    static formEditorFlags flags;
    return flags;
}

void formTeamListSettingReset()
{
    formEditorFlags& f = formEditorFlagsGet();
    if (f.pending == 0)
        return;
    for (std::uint8_t& b : f.flags)
        b = 0;
    f.pending = 0;
}
