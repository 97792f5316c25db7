#pragma once
// Message-box stand-in. On a real display the box is shown through SDL; with
// no display (SDL's dummy or offscreen driver, no X11 or Wayland display) the
// text goes to standard error and the box answers at once as if the user had
// taken its headless default (see messageBox). Tests script the answers with
// setMessageBoxHook.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/pfWindow.h"

namespace pf {

// Buttons (low four bits), icons and the default button.
enum MessageBoxFlags : std::uint32_t {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbAbortRetryIgnore = 0x2,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbDefButton2 = 0x100,
};

// Answers: the button taken.
enum MessageBoxAnswer : std::int32_t {
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
};

// Shows the box (owned by `owner` when given) and answers the button taken.
// Without a display the text goes to standard error and the box answers at
// once: an Abort/Retry/Ignore box IdIgnore, every other box IdOk, so that an
// unattended run neither stops nor asks forever (and a close question asked
// of a headless run closes it). A box on a display that is closed without a
// button answers as its Escape key: IdCancel for an OK/Cancel box, else its
// headless answer.
std::int32_t messageBox(const std::string& text, const std::string& title, std::uint32_t flags,
                        WindowHandle owner = kNoWindow);

// The answer a box with these flags gives without a display.
std::int32_t messageBoxHeadlessAnswer(std::uint32_t flags);

// Whether a box is open and waiting for the player (the hook's boxes
// included); safe to read in a signal handler.
bool messageBoxOpen();

// While set, every box goes to the hook instead, which answers for it.
using MessageBoxHook =
    std::function<std::int32_t(const std::string& text, const std::string& title, std::uint32_t flags)>;
void setMessageBoxHook(MessageBoxHook hook);

}  // namespace pf
