// What the match-flow team models call of later work.
#include <cstdint>

#include "zq/zqUnbuilt.h"

// The formation editor's shared member view (its pending lists cleared, a
// side's team and kit given) and the set-up of a team's starting line-up
// come with the formation editor.
void slFormMemberViewClear() { KLV_UNBUILT(); }
void slFormSetMember(std::int32_t, std::int32_t, std::uint8_t) { KLV_UNBUILT(); }
void slFormSetupLineup(std::int32_t) { KLV_UNBUILT(); }
// The file layer's state word comes with the file layer's owner of it.
void slFileStateWord(std::int32_t) { KLV_UNBUILT(); }
// The database's two name records of a team model come with the player
// names of the database.
void slDatmanNameClear(std::int32_t) { KLV_UNBUILT(); }
