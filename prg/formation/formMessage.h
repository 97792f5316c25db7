#pragma once
// The editor's one-line message box: a ready text on the frame of entry 26
// (variant 0) or 28 (variant 1), attached at once or on its first frame.
// Beside it, the editor-wide flags that the team list setting leaves: the
// pending flag (which match code reads) and four further flags.
#include <cstdint>

#include "prg/formation/formWindow.h"

class formMenuMessage : public formEditorWindow {
public:
    formMenuMessage() = default;
    // Frames the window and writes the text (" " for none); always true
    // once the frame exists.
    bool setup(std::uint8_t variant, const char* text, std::uint8_t immediate);
    std::int32_t pollResult() override;

    std::uint8_t attached = 0;
    mnNode* keptFrame = nullptr;
};

// Allocates, constructs and sets up the window; none when the layout lacks
// its entry.
formMenuMessage* formMenuMessageCreate(std::uint8_t variant, const char* text, std::uint8_t immediate);

// The editor-wide flags: `pending` and the four bytes cleared with it.
struct formEditorFlags {
    std::uint8_t pending = 0;
    std::uint8_t flags[4] = {0, 0, 0, 0};
};
formEditorFlags& formEditorFlagsGet();
// With the pending flag set, clears the four flags and then the pending
// flag; does nothing while it is clear.
void formTeamListSettingReset();
