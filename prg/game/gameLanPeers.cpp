// What the match asks of the LAN session: whether its peers are ready for a
// judgement, and the session's state word. Without a session (a local
// match, or two linked copies that carry their frames by other means) there
// is no peer to wait for and the state word is 0 (closed).
#include <cstdint>
#include <mutex>

#include "prg/game/gameManagerHooks.h"
#include "prg/net/multiplay/mpSession.h"

// A connected peer is an occupied slot of the peer table other than this
// machine's own, not on its way out; it is ready once the reachability
// probing has reached it both ways (the session's own mark that the two
// machines can exchange the match's messages).
bool gameLanPeersReady()
{
    mpSession* s = mpSessionCurrent();
    if (s == nullptr)
        return true;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    for (const mpPeer& p : s->slots) {
        if (p.index == 0 || p.index == s->local.ownIndex || (p.flags & kMpPeerRemoving) != 0)
            continue;
        if (mpLinkState(p.link) != 1)
            return false;
    }
    return true;
}

std::int32_t gameLanLayerState()
{
    const mpSession* s = mpSessionCurrent();
    return s != nullptr ? s->state.load() : kMpClosed;
}
