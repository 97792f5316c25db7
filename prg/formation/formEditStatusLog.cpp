#include "prg/formation/formEditStatusLog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "prg/formation/formChange.h"
#include "prg/formation/formDirectionEdit.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formEditFormLink.h"
#include "prg/formation/formLargeField.h"
#include "prg/formation/formLargeFieldWindow.h"
#include "prg/formation/formPositionStates.h"
#include "prg/formation/formSlotStates.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formTacticsSetting.h"

namespace {

std::string gLogged[2];

void add(std::string& line, unsigned v)
{
    line += ' ';
    line += std::to_string(v);
}

// The large field in front: the position editor's, else the placement
// screen's, else the edit form's.
const formLargeFieldWindow* largeFieldOf(const formTeamWork* w, const formLargeField** editor)
{
    *editor = formPositionEditorOf(w);
    if (*editor == nullptr)
        *editor = formLargeFieldOf(w);
    if (*editor != nullptr && (*editor)->window != nullptr)
        return (*editor)->window;
    return formEditFormFieldOf(w);
}

}  // namespace

void formLogFormationSets(const formDataManage* d)
{
    if (d == nullptr || std::getenv("KLV_LOG_STATUS") == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        const formTeamWork& w = d->work[side];
        const int k = formCurrentSet(w.team);
        const std::uint8_t* set = formSetRecord(const_cast<std::uint8_t*>(w.team), k);
        // The set: its eleven codes, the points of slots 1..10, the eleven
        // direction bytes and its bytes 76, 77 and 79.
        std::string line = "formation: side " + std::to_string(side) + " set " + std::to_string(k) + " codes";
        for (int s = 0; s < 11; ++s)
            add(line, set[kFormSetCodes + s]);
        line += " points";
        for (int i = 1; i <= 20; ++i)
            add(line, set[i]);
        line += " directions";
        for (int s = 0; s < 11; ++s)
            add(line, set[kFormSetDirections + s]);
        line += " tactics";
        add(line, set[76]);
        add(line, set[77]);
        add(line, set[79]);
        // The small field as drawn: the points of slots 1..10.
        line += " | small";
        const auto* small = dynamic_cast<const formSmallFieldWindow*>(w.fieldView);
        if (small == nullptr) {
            line += " -";
        } else {
            for (int s = 1; s <= 10; ++s) {
                add(line, small->slots[s].x);
                add(line, small->slots[s].y);
            }
        }
        // The large field as drawn: the points and direction bytes of slots
        // 1..10, and the position marker while one is placed.
        line += " | large";
        const formLargeField* editor = nullptr;
        const formLargeFieldWindow* large = largeFieldOf(&w, &editor);
        if (large == nullptr) {
            line += " -";
        } else {
            for (int s = 1; s <= 10; ++s) {
                add(line, large->points[s][0]);
                add(line, large->points[s][1]);
            }
            line += " directions";
            for (int s = 0; s < 11; ++s)
                add(line, large->directions[s]);
        }
        line += " marker";
        if (editor != nullptr && editor->slot <= 10) {
            add(line, editor->slot);
            add(line, editor->point[0]);
            add(line, editor->point[1]);
        } else {
            line += " -";
        }
        // Where the person stands on the screens that edit the set: the
        // formation picker's top entry and list entry, the edit form's view
        // and slot, the direction grid's cursor, the tactics items' cursor,
        // open item and shown values.
        line += " | picker";
        if (const formChangePicker* p = formChangePickerOf(&w); p != nullptr && p->window != nullptr) {
            add(line, p->top);
            add(line, p->entry);
        } else {
            line += " -";
        }
        line += " edit";
        if (formEditFormExists(&w)) {
            add(line, unsigned(formEditFormViewMode(&w)));
            add(line, unsigned(formEditFormSelected(&w)));
        } else {
            line += " -";
        }
        line += " direction";
        if (w.directionEdit != nullptr && w.directionEdit->grid != nullptr)
            add(line, w.directionEdit->cursor);
        else
            line += " -";
        line += " choice";
        if (const formTacticsSetting* t = formTacticsSettingOf(&w); t != nullptr && t->window != nullptr) {
            add(line, t->current);
            add(line, t->window->isClosed(t->current) ? 0u : 1u);
            add(line, unsigned(t->window->value(0)));
            add(line, unsigned(t->window->value(1)));
        } else {
            line += " -";
        }
        if (line == gLogged[side])
            continue;
        gLogged[side] = line;
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
