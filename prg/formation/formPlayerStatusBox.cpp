/*
 * Turns a player's status into an icon and a text, and owns the window group that displays them.
 * Codes 14 and 15, which formPlayerStatusOf derives from the limit and the flag, have their own
 * looks in the table that show() reads. Each show() releases the previous group first, so one box
 * holds at most one group.
 */
#include "prg/formation/formPlayerStatusBox.h"

#include "prg/formation/formWindow.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"

std::int32_t formPlayerStatusOf(std::int32_t status, std::int32_t limit, std::int32_t count, bool secondFlag)
{
    // A limit of 0 turns both checks off. The count goes first: limit 3 with count 3 gives 14 even
    // if the flag is set, while count 2 with the flag gives 15.
    if (limit != 0 && status != 10 && status != 11) {
        if (count >= limit)
            return 14;
        if (secondFlag)
            return 15;
    }
    return status;
}

formPlayerStatusLook formPlayerStatusLookOf(std::int32_t status, std::int32_t numberValue)
{
    formPlayerStatusLook l;
    switch (status) {
    case 10: l = {8, 0x3F0027, true, true}; break;
    case 11: l = {7, 0x3F0027, true, true}; break;
    case 12: l = {6, 0x3F001E, false, true}; break;
    case 13: l = {12, 0x3F0010, false, true}; break;
    case 14: l = {10, 0x3F001E, false, true}; break;
    case 15: l = {11, 0x3F001E, false, true}; break;
    default: l = {0, 0x3F001E, false, numberValue != 0}; break;
    }
    return l;
}

std::int32_t formStatusRefreshChoice(const formStatusRefreshInput& in)
{
    if (in.mode == 1) {
        if (in.paired)
            return 2;
        const bool reason = (in.limit != 0 && in.secondCount >= in.limit) || in.secondFlag || in.status == 10 ||
                            in.status == 11 || in.status == 13;
        // The conditional binds last, so all four terms must hold for 1; a firstCount of 2 already
        // gives 0.
        return in.outOrStatus10 && in.firstCount < 2 && !in.blockFlag && reason ? 1 : 0;
    }
    if (in.mode == 3)
        return in.rowCount >= 2 ? 3 : 0;
    return 0;
}

std::string formTextWithNumber(const char* text, std::int32_t number)
{
    std::string s = text != nullptr ? text : "";
    const std::string::size_type at = s.find("%d");
    if (at != std::string::npos)
        s.replace(at, 2, std::to_string(number));
    return s;
}

formPlayerStatusBox::~formPlayerStatusBox() { release(); }

void formPlayerStatusBox::release()
{
    // Deleting null does nothing, so a repeated release, as from show() and then the destructor,
    // is harmless.
    delete group;
    group = nullptr;
    text.clear();
    iconShown = 0;
}

bool formPlayerStatusBox::show(std::int32_t status, std::int32_t numberValue, bool besideList, std::uint8_t variant2,
                               std::int32_t screenKind)
{
    release();
    look = formPlayerStatusLookOf(status, numberValue);
    if (!look.shown)
        return false;
    const char* raw = mnStrGet(look.textId);
    text = look.formatted ? formTextWithNumber(raw, numberValue) : std::string(raw != nullptr ? raw : "");
    iconShown = screenKind == 4 ? 0 : 1;
    const std::uint32_t entry = !besideList ? 191u : variant2 == 1 ? 195u : 193u;
    // From here the result is true even without a group, since look, text and iconShown are
    // already set.
    if (!formLayoutHasEntry(entry, "the status box"))
        return true;
    group = mnWindowCreate(formLayout(), entry);
    if (group == nullptr)
        return true;
    group->setFrame(38.0f);
    mnNode* body = formChild(group, 0);
    if (mnNode* icon = formChild(body, 0)) {
        icon->setAnime(std::uint32_t(look.iconKind + 5), true);
        icon->visible = iconShown;
    }
    formSetText(formNodeText(formChild(body, 1)), text.c_str());
    return true;
}
