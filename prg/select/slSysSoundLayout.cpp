/*
 * Builds and checks the widget tree of a settings page, then finds the parts of its rows for the
 * page code. The lookups pass a missing group, list or item on as null, so callers can chain them
 * and test only the last result. The help text follows the cursor row of the controller's current
 * choice.
 */
#include "prg/select/slSysSoundLayout.h"

#include <cstdio>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnStr.h"
#include "prg/select/slSysPage.h"

mnChoiceGroup* slSysBuildPageTree(mnWindow* page, const char* name, std::int32_t rows, bool confirmRow)
{
    mnOpd* layout = mnDataFind(name);
    if (layout == nullptr) {
        std::fprintf(stderr, "settings page: layout \"%s\" is not loaded\n", name);
        return nullptr;
    }
    mnTex::resolve(layout);
    mnWindowContainer* tree = mnWindowCreateRoot(layout);
    if (tree == nullptr)
        return nullptr;
    auto* group = dynamic_cast<mnChoiceGroup*>(tree->choiceGroup(0));
    const char* lacking = nullptr;
    if (group == nullptr)
        lacking = "a choice group under its root";
    else if (group->choice(0) == nullptr || std::int32_t(group->choice(0)->items.size()) < rows)
        lacking = "the rows of section 0";
    else if (confirmRow && (group->choice(1) == nullptr || group->choice(1)->items.empty()))
        lacking = "the confirm row of section 1";
    // The page takes ownership of the tree only when every check has passed. Until then it belongs
    // to this function, which deletes it on failure and leaves the page's root untouched.
    if (lacking != nullptr) {
        std::fprintf(stderr, "settings page: layout \"%s\" lacks %s\n", name, lacking);
        delete tree;
        return nullptr;
    }
    page->root = tree;
    return group;
}

mnNode* slSysRowItem(const mnChoiceGroup* group, std::int32_t row)
{
    const mnChoice* list = group != nullptr ? group->choice(0) : nullptr;
    return list != nullptr ? list->item(row) : nullptr;
}

mnPullDown* slSysRowPullDown(const mnChoiceGroup* group, std::int32_t row)
{
    const mnNode* item = slSysRowItem(group, row);
    // The widget kind is mapped to an array index first; a negative index means there is no such
    // array and gives null.
    const std::int32_t array = mnWidgetArrayOf(10);
    if (item == nullptr || array < 0 || item->widgets[array].empty())
        return nullptr;
    return dynamic_cast<mnPullDown*>(item->widgets[array].front());
}

void slSysShowRowHelp(const mnControl* control, const std::int32_t* ids, std::int32_t count)
{
    const mnChoice* list = control != nullptr ? control->currentChoice() : nullptr;
    // A null control leaves list null, so the first test ends the condition before control is
    // read. The confirm row (current 1) has no help and hides the panel.
    if (list == nullptr || control->current != 0 || list->cursorRow < 0 || list->cursorRow >= count) {
        mnEasyHelpHide();
        return;
    }
    // A missing text shows an empty panel instead of hiding it.
    const char* text = mnStrGet(std::uint32_t(ids[list->cursorRow]));
    mnEasyHelpShow(text != nullptr ? text : "");
}
