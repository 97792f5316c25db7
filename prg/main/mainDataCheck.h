#pragma once
// The boot's check of the data archives it opened: each kind's archive (the
// language kinds in the chosen language) must be there, accepted and whole.
// A missing or cut archive ends the start with a message that names it,
// rather than a game that reaches its title and fails later, or never.
#include <string>

// The player's message for the first archive that is missing, refused or
// cut short; "" when every one is fine (or the file layer is not started).
std::string mainDataArchiveProblem();

// Shows the message of a problem found and ends the game with exit code 1;
// does nothing when every archive is fine. Main thread only.
void mainCheckDataArchives();
