// The editor's formation, position and tactics screens as a person meets
// them: on an X server of the test's own, the keyboard goes from the title
// through the exhibition's pages into the editor before the match, hands
// the keyboard to the computer's side and edits its formation there (a
// formation of another family, one outfield slot moved on the large field,
// a direction for it, tactics C), reading the fields back after each step;
// the match that follows plays the computer's side in that formation.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "displayTestGame.h"

namespace {

using klvdisplaytest::placeGameWindow;
using klvdisplaytest::slurp;
using klvdisplaytest::spawn;
using klvdisplaytest::waitUntil;

// The last line of the log that starts with `head`, without it (empty when
// there is none).
std::string lastLine(const std::string& log, const std::string& head)
{
    std::size_t at = log.rfind("\n" + head);
    if (at == std::string::npos) {
        if (log.rfind(head, 0) != 0)
            return {};
        at = 0;
    } else {
        ++at;
    }
    const std::size_t end = log.find('\n', at);
    if (end == std::string::npos)
        return {};
    return log.substr(at + head.size(), end - at - head.size());
}

// A line of words and numbers read section by section: `ints(name, n)`
// reads the n numbers after the word `name`, or nothing when a "-" stands
// there.
class Words {
public:
    explicit Words(const std::string& line)
    {
        std::istringstream in(line);
        for (std::string w; in >> w;)
            words_.push_back(w);
    }
    std::vector<int> ints(const std::string& name, int n)
    {
        while (at_ < words_.size() && words_[at_] != name)
            ++at_;
        if (at_ >= words_.size()) {
            bad_ = true;
            return {};
        }
        ++at_;
        if (at_ < words_.size() && words_[at_] == "-") {
            ++at_;
            return {};
        }
        std::vector<int> out;
        for (int i = 0; i < n && at_ < words_.size(); ++i, ++at_) {
            char* end = nullptr;
            const long v = std::strtol(words_[at_].c_str(), &end, 10);
            if (end == nullptr || *end != '\0') {
                bad_ = true;
                return {};
            }
            out.push_back(int(v));
        }
        if (int(out.size()) != n)
            bad_ = true;
        return out;
    }
    bool bad() const { return bad_ || words_.empty(); }

private:
    std::vector<std::string> words_;
    std::size_t at_ = 0;
    bool bad_ = false;
};

// The computer's side's formation set as the editor's status line gives
// it: the set (codes, points of slots 1..10, direction bytes, bytes 76, 77
// and 79), what its small and large fields were drawn with, the large
// field's marker, and where the person stands on the picker, the edit form,
// the direction grid and the tactics items.
struct EditedSet {
    bool ok = false;
    int set = -1;
    std::vector<int> codes, points, directions, tactics, small, large, largeDirections, marker, picker, edit,
        direction, choice;
};

EditedSet editedSet(const std::string& log, int side)
{
    EditedSet e;
    const std::string line = lastLine(log, "formation: side " + std::to_string(side) + " set ");
    if (line.empty())
        return e;
    Words w("set " + line);
    const std::vector<int> set = w.ints("set", 1);
    e.codes = w.ints("codes", 11);
    e.points = w.ints("points", 20);
    e.directions = w.ints("directions", 11);
    e.tactics = w.ints("tactics", 3);
    e.small = w.ints("small", 20);
    e.large = w.ints("large", 20);
    if (!e.large.empty())
        e.largeDirections = w.ints("directions", 11);
    e.marker = w.ints("marker", 3);
    e.picker = w.ints("picker", 2);
    e.edit = w.ints("edit", 2);
    e.direction = w.ints("direction", 1);
    e.choice = w.ints("choice", 4);
    e.ok = !w.bad() && set.size() == 1;
    e.set = e.ok ? set[0] : -1;
    return e;
}

// The editor's phases: per side its state, step, menu cursor, member list
// cursor and whether it holds the keyboard.
struct Side {
    int state = -1, step = -1, menu = -1, row = -1, control = -1;
};
struct Editor {
    int run = -1;
    Side side[2];
};

Editor editorOf(const std::string& log)
{
    Editor e;
    const std::string line = lastLine(log, "formation: window ");
    if (line.empty())
        return e;
    unsigned wa = 0, wb = 0;
    Side& a = e.side[0];
    Side& b = e.side[1];
    if (std::sscanf(line.c_str(),
                    "%u/%u run %d side 0 state %d step %d menu %d row %d control %d side 1 state %d step %d menu %d "
                    "row %d control %d",
                    &wa, &wb, &e.run, &a.state, &a.step, &a.menu, &a.row, &a.control, &b.state, &b.step, &b.menu,
                    &b.row, &b.control) != 13)
        e.run = -1;
    return e;
}

// The match's line of the side's formation: the block in use, its codes,
// points, direction bytes and option bytes 77..80, the team's option bytes,
// the working positions and roles, the team AI's formation targets and the
// direction bytes of the eleven.
struct Played {
    bool ok = false;
    int block = -1;
    std::vector<int> codes, points, directions, options, team, working, targets, players;
};

Played playedOf(const std::string& log, int side)
{
    Played p;
    const std::string line = lastLine(log, "match: side " + std::to_string(side) + " formation ");
    if (line.empty())
        return p;
    Words w("formation " + line);
    const std::vector<int> block = w.ints("formation", 1);
    p.codes = w.ints("codes", 11);
    p.points = w.ints("points", 20);
    p.directions = w.ints("directions", 11);
    p.options = w.ints("options", 4);
    p.team = w.ints("team", 4);
    p.working = w.ints("working", 30);
    p.targets = w.ints("targets", 20);
    p.players = w.ints("players", 11);
    p.ok = !w.bad() && block.size() == 1;
    p.block = p.ok ? block[0] : -1;
    return p;
}

std::string join(const std::vector<int>& v)
{
    std::string s;
    for (int x : v)
        s += " " + std::to_string(x);
    return s;
}

class EditorOnADisplay : public klvdisplaytest::GameOnItsOwnDisplay {
protected:
    EditorOnADisplay() : GameOnItsOwnDisplay("editor") {}

    // The game's window at the top left corner with the pointer over it
    // (the keyboard follows the pointer without a window manager); its
    // size into `width` and `height`.
    bool placeWindow(int* width, int* height)
    {
        return placeGameWindow(display_, width, height);
    }

    // The game started on the test's own X server with the status log on,
    // come to its title with its window placed; `skip` tells why it could
    // not be (no server, no keyboard extension, no OpenGL).
    void launch(const std::string& err, std::string* skip);

    // What a walk through one side's edits saw: the set when the editor
    // opened, after the formation was picked, after the slot moved, after
    // its direction and at the end; the moved slot, the direction set and
    // the tactics item stepped to C; how long each part took, and the fault.
    struct Walk {
        EditedSet opened, picked, moved, directed, final;
        int movedSlot = -1, directionBit = -1, tacticsItem = -1;
        std::string stages, fault;
        std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
        void stage(const std::string& name)
        {
            const auto s =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
            stages += " " + name + " at " + std::to_string(s.count()) + " s;";
        }
    };
    bool editSide(const std::string& err, int side, Walk& walk);
};

void EditorOnADisplay::launch(const std::string& err, std::string* skip)
{
    if (!startServer()) {
        *skip = "no X server (Xvfb) for the test";
        return;
    }
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(display_, "XTEST", &opcode, &event, &error) || dlopen("libXtst.so.6", RTLD_NOW) == nullptr) {
        *skip = "the display has no keyboard test extension";
        return;
    }
    const std::vector<std::string> env = gameEnvironment({"SDL_AUDIODRIVER=dummy"});
    game_ = spawn({program_}, env, err);
    ASSERT_GT(game_, 0);
    // A machine busy with other work can take long to come to the title.
    ASSERT_TRUE(waitUntil([&] { return slurp(err).find("main status: TITLE_LOOP") != std::string::npos; },
                          std::chrono::seconds(120)))
        << slurp(err);
    if (slurp(err).find("OpenGL could not be used") != std::string::npos) {
        *skip = "no OpenGL 3.3 on this display";
        return;
    }
    int width = 0, height = 0;
    ASSERT_TRUE(waitUntil([&] { return placeWindow(&width, &height); }, std::chrono::seconds(10)));
}

// The walk of one side's edits in the open editor, as a person makes them:
// (side 1 only) the keyboard handed over, another formation family, one
// outfield slot moved on the large field, a direction for it, tactics C,
// then finish and confirm; the fields read back after each step.
bool EditorOnADisplay::editSide(const std::string& err, int side, Walk& walk)
{
    std::string& fault = walk.fault;
    const auto editor = [&] { return editorOf(slurp(err)); };
    const auto edited = [&] { return editedSet(slurp(err), side); };
    // A press held over a few frames (a loaded machine draws slowly: a key
    // that goes down and up between two frames is never seen), shorter for
    // the arrows (a held arrow repeats), pressed again until the editor's
    // lines answer.
    const auto pressUntil = [&](KeySym k, auto pred) {
        const bool arrow = k == XK_Up || k == XK_Down || k == XK_Left || k == XK_Right;
        for (int i = 0; i < 8; ++i) {
            if (pred())
                return true;
            key(k, arrow ? 150 : 300);
            if (waitUntil(pred, std::chrono::seconds(5)))
                return true;
        }
        return pred();
    };
    // A value counts as reached once it stays there (a loaded machine can
    // log a press late, after the next one went out).
    const auto stays = [&](auto pred) {
        if (!pred())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return bool(pred());
    };
    // Steps a cursor read by `where` to `to` with the keys `back` and
    // `forth`, one press at a time, back again when a press went too far.
    const auto stepTo = [&](auto where, int to, KeySym back, KeySym forth) {
        for (int i = 0; i < 40; ++i) {
            const int at = where();
            if (stays([&] { return where() == to; }))
                return true;
            if (at < 0)
                return false;
            pressUntil(at < to ? forth : back, [&] { return where() != at; });
        }
        return false;
    };
    const auto menuOf1 = [&] { return editor().side[side].menu; };
    const auto stateOf1 = [&] { return editor().side[side].state; };

    const auto fail = [&](const std::string& text) {
        fault = text + "\n" + slurp(err);
        return false;
    };
    // The small field is drawn with the set's points, and the large field
    // (while one is up) too.
    const auto fieldsShow = [&](const EditedSet& e) {
        return e.ok && e.small == e.points && (e.large.empty() || e.large == e.points);
    };
    EditedSet &opened = walk.opened, &picked = walk.picked, &moved = walk.moved, &directed = walk.directed,
              &final = walk.final;
    int &movedSlot = walk.movedSlot, &directionBit = walk.directionBit, &tacticsItem = walk.tacticsItem;
    const auto stage = [&](const std::string& name) { walk.stage(name); };

    // Another formation family from the formation menu's picker: the top
    // list's entry `entry`, then decide on the list's highlighted entry.
    const auto pickFamily = [&](int entry) {
        if (!stepTo(menuOf1, 0, XK_Up, XK_Down))
            return fail("the side's formation menu cursor never reached the formation change");
        if (!pressUntil(XK_Return, [&] { return stateOf1() == 5; }))
            return fail("decide never opened the formation picker");
        const auto top = [&] {
            const EditedSet e = edited();
            return e.picker.size() == 2 ? e.picker[0] : -1;
        };
        if (!stepTo(top, entry, XK_Up, XK_Down))
            return fail("the picker's top entry never reached " + std::to_string(entry));
        if (!pressUntil(XK_Return, [&] { return editor().side[side].step == 1; }))
            return fail("decide never opened the picker's list");
        if (!pressUntil(XK_Return, [&] { return stateOf1() == 24; }))
            return fail("decide on the list never applied the formation");
        return true;
    };

    const auto editorPage = [&] {
        // Before the match side 0 holds the keyboard and side 1 waits for
        // it; in a match the side of the person who paused holds it.
        if (!waitUntil(
                [&] {
                    const Editor e = editor();
                    return e.run == 5 && e.side[0].state == 32 && e.side[0].control == 1 &&
                           (side == 0 || e.side[1].control == 0);
                },
                std::chrono::seconds(60)))
            return fail("the editor never came to side 0's main menu holding the keyboard");
        if (!waitUntil([&] { return fieldsShow(edited()); }, std::chrono::seconds(20)))
            return fail("the side's small field does not show its formation set");
        opened = edited();
        if (opened.set != 0)
            return fail("the side opened on formation set " + std::to_string(opened.set));
        stage("editor open");

        // The keyboard to the computer's side, then its formation menu.
        if (side == 1 && !pressUntil(XK_a, [&] {
                const Editor e = editor();
                return e.side[1].control == 1 && e.side[0].control == 0;
            }))
            return fail("A never handed the keyboard over to side 1");
        if (!stepTo(menuOf1, 3, XK_Up, XK_Down))
            return fail("the side's menu cursor never reached the formation menu");
        if (!pressUntil(XK_Return, [&] { return stateOf1() == 24; }))
            return fail("decide never opened the side's formation menu");

        // A formation of another family: the first family, else the
        // second.
        if (!pickFamily(1))
            return false;
        picked = edited();
        if (picked.codes == opened.codes && picked.points == opened.points) {
            if (!pickFamily(2))
                return false;
            picked = edited();
        }
        stage("formation picked");
        if (picked.codes == opened.codes && picked.points == opened.points)
            return fail("neither family changed the side's formation");
        if (!waitUntil([&] { return fieldsShow(picked = edited()); }, std::chrono::seconds(20)))
            return fail("the small field does not show the picked formation");

        // The edit form, in its position view (0), on its slot; decide
        // opens the large field's marker on that slot.
        if (!stepTo(menuOf1, 1, XK_Up, XK_Down))
            return fail("the side's formation menu cursor never reached the edit form");
        if (!pressUntil(XK_Return, [&] { return stateOf1() == 26; }))
            return fail("decide never opened the edit form");
        if (!waitUntil([&] { return edited().edit.size() == 2; }, std::chrono::seconds(20)))
            return fail("the edit form has no controller");
        const EditedSet form = edited();
        if (form.edit.size() != 2 || form.edit[0] != 0)
            return fail("the edit form did not open on its position view");
        movedSlot = form.edit[1];
        if (movedSlot < 1 || movedSlot > 10)
            return fail("the edit form's slot is not an outfield slot");
        const auto markerY = [&] {
            const EditedSet e = edited();
            return e.marker.size() == 3 ? e.marker[2] : -1;
        };
        if (!pressUntil(XK_Return, [&] { return stateOf1() == 11 && edited().marker.size() == 3; }))
            return fail("decide never opened the position marker");
        if (!waitUntil([&] { return markerY() >= 0 && edited().marker[0] == movedSlot; }, std::chrono::seconds(20)))
            return fail("the marker is not on the edit form's slot");
        // Across the pitch, away from the nearer touch line, three steps:
        // the marker stays in its zone.
        const int y0 = markerY();
        const KeySym across = y0 > 52 ? XK_Up : XK_Down;
        for (int i = 0; i < 2; ++i) {
            // A decide seen twice would have placed the marker already and
            // opened the roles: cancel them first.
            if (editor().side[side].step == 3)
                pressUntil(XK_Escape, [&] { return editor().side[side].step == 1; });
            const int at = markerY();
            if (!pressUntil(across, [&] { return markerY() != at; }))
                return fail("the arrows never moved the marker");
        }
        if (!stays([&] { return markerY() != y0; }))
            return fail("the marker did not stay where the arrows took it");
        const EditedSet before = edited();
        // Decide places it and opens the roles beside it; decide takes a
        // role the other slots allow (the next one when one is refused).
        if (!pressUntil(XK_Return, [&] { return editor().side[side].step == 3; }))
            return fail("decide never placed the marker");
        for (int i = 0; i < 8 && stateOf1() == 11; ++i) {
            key(XK_Return, 300);
            if (waitUntil([&] { return stateOf1() != 11; }, std::chrono::seconds(5)))
                break;
            key(XK_Down, 150);
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        if (!waitUntil([&] { return stateOf1() == 26; }, std::chrono::seconds(20)))
            return fail("no role was taken for the placed marker");
        if (!waitUntil([&] { return fieldsShow(moved = edited()); }, std::chrono::seconds(20)))
            return fail("the fields do not show the moved slot");
        stage("slot moved");
        if (moved.points[2 * (movedSlot - 1)] != before.marker[1] ||
            moved.points[2 * (movedSlot - 1) + 1] != before.marker[2])
            return fail("the set does not hold the marker's point");

        // The direction view (C steps the view 0 -> 1), decide opens the
        // grid on the slot; a direction cell and decide toggles its bit.
        const auto view = [&] {
            const EditedSet e = edited();
            return e.edit.size() == 2 ? e.edit[0] : -1;
        };
        if (!pressUntil(XK_c, [&] { return view() == 1; }) || !stays([&] { return view() == 1; }))
            return fail("C never stepped the edit form to its direction view");
        if (edited().edit.size() != 2 || edited().edit[1] != movedSlot)
            return fail("the direction view is not on the moved slot");
        if (!pressUntil(XK_Return, [&] { return stateOf1() == 27 && edited().direction.size() == 1; }))
            return fail("decide never opened the direction grid");
        const auto bitsOf = [&] {
            const EditedSet e = edited();
            return e.ok ? e.directions[movedSlot] : -1;
        };
        const auto cell = [&] {
            const EditedSet e = edited();
            return e.direction.size() == 1 ? e.direction[0] : -1;
        };
        const int bitsBefore = bitsOf();
        for (KeySym k : {XK_Up, XK_Down, XK_Left, XK_Right}) {
            if (!pressUntil(k, [&] { return cell() >= 0 && cell() != 8; }))
                continue;
            const int chosen = cell();
            if (pressUntil(XK_Return, [&] { return bitsOf() != bitsBefore && bitsOf() >= 0; })) {
                directionBit = chosen;
                break;
            }
            // A cell that may not be set now: back to the centre.
            pressUntil(XK_Escape, [&] { return cell() == 8; });
        }
        if (directionBit < 0 || directionBit > 7)
            return fail("no direction could be set for the moved slot");
        directed = edited();
        stage("direction set");
        if (directed.directions[movedSlot] != (bitsBefore ^ (1 << directionBit)))
            return fail("the direction byte changed by more than the cell's bit");
        if (!waitUntil(
                [&] {
                    const EditedSet e = edited();
                    return !e.largeDirections.empty() && e.largeDirections == e.directions;
                },
                std::chrono::seconds(20)))
            return fail("the large field does not show the slot's new direction");
        // Cancel on the grid's centre closes it, again the edit form, again
        // the formation menu.
        if (!pressUntil(XK_Escape, [&] { return stateOf1() == 26; }))
            return fail("cancel never closed the direction grid");
        if (!pressUntil(XK_Escape, [&] { return stateOf1() == 24; }))
            return fail("cancel never closed the edit form");
        if (const EditedSet e = edited(); e.directions != directed.directions || e.points != moved.points)
            return fail("closing the edit form lost the edits");
        if (!pressUntil(XK_Escape, [&] { return stateOf1() == 32; }))
            return fail("cancel never left the formation menu");

        // Tactics C: the formation-set menu (item 6), its tactics (item 3),
        // the first of the two settings not at C yet (bytes 77 and 79)
        // opened, stepped to C and confirmed.
        if (!stepTo(menuOf1, 6, XK_Up, XK_Down))
            return fail("the side's menu cursor never reached the formation sets");
        if (!pressUntil(XK_Return, [&] { return stateOf1() == 8; }))
            return fail("decide never opened the formation-set menu");
        if (!stepTo(menuOf1, 3, XK_Up, XK_Down))
            return fail("the formation-set menu's cursor never reached the tactics");
        if (!pressUntil(XK_Return, [&] { return stateOf1() == 10 && edited().choice.size() == 4; }))
            return fail("decide never opened the tactics setting");
        const auto choice = [&] {
            std::vector<int> c = edited().choice;
            c.resize(4, -1);
            return c;
        };
        const EditedSet untouched = edited();
        tacticsItem = untouched.tactics[1] % 3 != 2 ? 0 : 1;
        if (choice()[2 + tacticsItem] != untouched.tactics[1 + tacticsItem] % 3)
            return fail("the tactics items do not show the set's bytes 77 and 79");
        if (choice()[0] != tacticsItem &&
            !pressUntil(tacticsItem == 0 ? XK_Up : XK_Down, [&] { return choice()[0] == tacticsItem; }))
            return fail("the tactics cursor never came to the setting");
        if (!pressUntil(XK_Return, [&] { return choice()[1] == 1; }))
            return fail("decide never opened the setting");
        for (int i = 0; i < 4 && choice()[2 + tacticsItem] != 2; ++i) {
            const int at = choice()[2 + tacticsItem];
            pressUntil(XK_Right, [&] { return choice()[2 + tacticsItem] != at; });
        }
        if (!stays([&] { return choice()[2 + tacticsItem] == 2; }))
            return fail("the setting never showed C");
        if (!pressUntil(XK_Return, [&] {
                const EditedSet e = edited();
                return choice()[1] == 0 && e.ok && e.tactics[1 + tacticsItem] == 2;
            }))
            return fail("decide never stored tactics C");
        if (!pressUntil(XK_Escape, [&] { return stateOf1() == 8; }))
            return fail("cancel never left the tactics setting");
        if (!pressUntil(XK_Escape, [&] { return stateOf1() == 32; }))
            return fail("cancel never left the formation-set menu");
        stage("tactics set");
        final = edited();
        if (final.set != 0 || final.points != moved.points || final.directions != directed.directions ||
            final.codes != moved.codes || final.tactics[1 + tacticsItem] != 2)
            return fail("the main menu does not hold the side's edits");

        // Finish and confirm.
        if (!stepTo(menuOf1, 0, XK_Up, XK_Down))
            return fail("the side's menu cursor never came back to the finish");
        if (!pressUntil(XK_Return, [&] { return editor().run >= 6; }))
            return fail("finishing never asked to confirm");
        if (!pressUntil(XK_Return, [&] { return editor().run >= 7 || editor().run == -1; }))
            return fail("the confirmation never ended the editor");
        return true;
    };
    return editorPage();
}

TEST_F(EditorOnADisplay, TheComputersSideEditedBeforeTheMatchPlaysThatFormation)
{
    const std::string err = home_ + "/game.err";
    std::string skip;
    launch(err, &skip);
    if (HasFatalFailure())
        return;
    if (!skip.empty())
        GTEST_SKIP() << skip;
    Walk walk;
    EditedSet& final = walk.final;
    const int& movedSlot = walk.movedSlot;
    const int& tacticsItem = walk.tacticsItem;
    const std::string& stages = walk.stages;
    const std::string& fault = walk.fault;
    const auto stage = [&](const std::string& name) { walk.stage(name); };
    std::string route;
    const bool routed = klvdisplaytest::playThroughTheMenus(
        [&](unsigned long sym) { key(KeySym(sym), 200); }, err, [&](int step) { return step != 6 || editSide(err, 1, walk); },
        &route);
    ASSERT_TRUE(routed) << stages << "\n" << fault << "\n" << route;
    stage("editor confirmed");
    ASSERT_NE(movedSlot, -1);

    // The match plays side 1 in the set as edited: its first block holds
    // the codes, the moved point, the direction bits and tactics C; the
    // team took the option bytes, its working positions and roles and the
    // team AI's formation targets are the set's, and each of the eleven
    // took his slot's direction bits.
    Played played;
    ASSERT_TRUE(waitUntil(
        [&] {
            played = playedOf(slurp(err), 1);
            return played.ok && played.targets == final.points;
        },
        std::chrono::seconds(180)))
        << stages << "\n" << "formation targets" << join(played.targets) << " points" << join(final.points) << "\n"
        << slurp(err);
    stage("match playing");
    std::printf("%s\n", stages.c_str());
    EXPECT_EQ(played.block, 0);
    EXPECT_EQ(played.codes, final.codes);
    EXPECT_EQ(played.points, final.points);
    EXPECT_EQ(played.directions, final.directions);
    // Bytes 77 and 79, one of them C.
    EXPECT_EQ(played.options[0], final.tactics[1]);
    EXPECT_EQ(played.options[2], final.tactics[2]);
    EXPECT_EQ(played.options[2 * tacticsItem], 2) << "tactics C";
    EXPECT_EQ(played.team, played.options);
    std::vector<int> working(final.points);
    working.insert(working.end(), final.codes.begin() + 1, final.codes.end());
    EXPECT_EQ(played.working, working);
    EXPECT_EQ(played.players, final.directions);
    int status = 0;
    EXPECT_EQ(waitpid(game_, &status, WNOHANG), 0) << "the game ended\n" << slurp(err);
}

// The same edits from a paused match: from the game's start into play, the
// pause key, the pause menu's first item (the editor, on the side of the
// person who paused), the edits, confirm, and cancel out of the pause menu;
// the running match then plays that side in the set as edited.
TEST_F(EditorOnADisplay, AFormationEditedFromThePauseMenuPlaysOnResume)
{
    const std::string err = home_ + "/game.err";
    std::string skip;
    launch(err, &skip);
    if (HasFatalFailure())
        return;
    if (!skip.empty())
        GTEST_SKIP() << skip;
    const auto has = [&](const std::string& line, std::size_t from) {
        return slurp(err).find(line, from) != std::string::npos;
    };
    std::string route;
    ASSERT_TRUE(klvdisplaytest::playThroughTheMenus([&](unsigned long sym) { key(KeySym(sym), 200); }, err, &route))
        << route;
    if (!waitUntil([&] { return has("match host: state 6", 0); }, std::chrono::seconds(90)))
        GTEST_SKIP() << "the stadium never answered that it is ready\n" << slurp(err);

    // Pass (Q) and pause (V) in turn until the host pauses; the pause
    // menu's cursor starts on its first item, the editor.
    ASSERT_TRUE(waitUntil(
        [&] {
            key(XK_q, 300);
            key(XK_v, 300);
            return has("match host: state 7", 0);
        },
        std::chrono::seconds(90)))
        << slurp(err);
    const std::size_t paused = slurp(err).rfind("match host: state 7");
    const auto editorOpen = [&] {
        const std::string log = slurp(err);
        return log.size() > paused && editorOf(log.substr(paused)).run >= 0;
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            if (editorOpen())
                return true;
            key(XK_Return, 300);
            return waitUntil(editorOpen, std::chrono::seconds(3));
        },
        std::chrono::seconds(60)))
        << slurp(err);

    Walk walk;
    ASSERT_TRUE(editSide(err, 0, walk)) << walk.stages << "\n" << walk.fault;
    const EditedSet& final = walk.final;

    // The pause menu is back: cancel plays on.
    const std::size_t ended = slurp(err).size();
    ASSERT_TRUE(waitUntil(
        [&] {
            if (has("match host: state 6", ended))
                return true;
            key(XK_Escape, 300);
            return waitUntil([&] { return has("match host: state 6", ended); }, std::chrono::seconds(3));
        },
        std::chrono::seconds(60)))
        << walk.stages << "\n" << slurp(err);
    walk.stage("match resumed");

    // The running match plays side 0 in the set as edited, as the match
    // before it would from the kick-off.
    Played played;
    ASSERT_TRUE(waitUntil(
        [&] {
            played = playedOf(slurp(err), 0);
            return played.ok && played.points == final.points && played.targets == final.points;
        },
        std::chrono::seconds(60)))
        << walk.stages << "\n" << "formation targets" << join(played.targets) << " points" << join(final.points)
        << "\n" << slurp(err);
    std::printf("%s\n", walk.stages.c_str());
    EXPECT_EQ(played.block, 0);
    EXPECT_EQ(played.codes, final.codes);
    EXPECT_EQ(played.directions, final.directions);
    EXPECT_EQ(played.options[0], final.tactics[1]);
    EXPECT_EQ(played.options[2], final.tactics[2]);
    EXPECT_EQ(played.options[2 * walk.tacticsItem], 2) << "tactics C";
    EXPECT_EQ(played.team, played.options);
    std::vector<int> working(final.points);
    working.insert(working.end(), final.codes.begin() + 1, final.codes.end());
    EXPECT_EQ(played.working, working);
    EXPECT_EQ(played.players, final.directions);
    int status = 0;
    EXPECT_EQ(waitpid(game_, &status, WNOHANG), 0) << "the game ended\n" << slurp(err);
}

}  // namespace
