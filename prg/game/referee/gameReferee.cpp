// The referee manager and the officials: the creation of the four officials.
#include "prg/game/referee/gameReferee.h"

#include <new>

#include "prg/game/gameManager.h"

namespace game {

// True means the creation has run, not that all four officials exist: one that could not be
// allocated stays null while the others are still made. Without a manager or its referees nothing
// changes, so a later call can try again.
bool gameRefereesCreate(Manager* m, gameOfficialBodyFactory factory)
{
    if (m == nullptr || m->referees == nullptr)
        return false;
    RefereeManager* rm = m->referees;
    if (rm->officialsState[0] == 2)
        return true;
    auto makeBody = [factory](std::uint8_t kind) -> Player* {
        return factory != nullptr ? factory(kind) : new (std::nothrow) Player(2, kind, nullptr);
    };
    auto place = [m](Official* o) {
        if (o == nullptr)
            return;
        o->init();
        sysActor::attachTo(m, o);
        sysActor::addLink(m, o);
        sysActor::addLink(o, m);
    };
    if (Player* b = makeBody(0)) {
        rm->referee = new (std::nothrow) Referee(b);
        // With no official to hold it the body would leak, so it is freed here.
        if (rm->referee == nullptr)
            delete b;
        place(rm->referee);
    }
    for (std::uint8_t i = 0; i < 2; ++i) {
        if (Player* b = makeBody(static_cast<std::uint8_t>(i + 1))) {
            // Body kind and official index are both i + 1, which gives linesmen[0] side 0 and
            // linesmen[1] side 1.
            rm->linesmen[i] = new (std::nothrow) Linesman(b, static_cast<std::uint8_t>(i + 1));
            if (rm->linesmen[i] == nullptr)
                delete b;
            place(rm->linesmen[i]);
        }
    }
    if (Player* b = makeBody(3)) {
        rm->fourthOfficial = new (std::nothrow) FourthReferee(b);
        if (rm->fourthOfficial == nullptr)
            delete b;
        place(rm->fourthOfficial);
    }
    rm->officialsState[0] = 2;
    return true;
}

}  // namespace game
