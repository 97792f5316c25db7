// Program entry of the game.
#include "platform/pfWindow.h"
#include "prg/main/mainStartup.h"

int main()
{
    return mainWinMain(nullptr, nullptr, nullptr, pf::SwShowDefault);
}
