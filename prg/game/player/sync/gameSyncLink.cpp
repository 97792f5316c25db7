// The sync frames over the LAN session (see gameSyncLink.h for the parts'
// layout). The session's service thread hands parts in through the channel
// handler; the game thread sends frames and waits for its peers' frames.
// The link's own lock is never held while the session is called: the
// service thread holds the session's peer lock when it hands a part in.
#include "prg/game/player/sync/gameSyncLink.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "prg/game/gameManager.h"
#include "zq/zqClock.h"

namespace {

// A millisecond's wait for datagrams: on the session's service thread when it
// has one, else the waiting machine runs the session's step itself.
void waitAMoment(mpSession* session, std::condition_variable& arrived, std::unique_lock<std::mutex>& hold)
{
    // With a service thread the parts arrive on their own, so sleeping is enough. The
    // one-millisecond limit brings the caller back to check its own clocks even when nothing
    // notifies it.
    if (session->thread != nullptr) {
        arrived.wait_for(hold, std::chrono::milliseconds(1));
        return;
    }
    // The lock has to be free here: the session's step can hand a part to this link on this same
    // thread, and take() locks the same mutex, which is not recursive.
    hold.unlock();
    mpNetLoop(session);
    hold.lock();
}

// Where a part starts in the stored frame: the sync frame's parts lie back to back from 0, the
// judgement block follows at kSyncFrameSize, and the touch block comes 296 bytes after that.
std::size_t partAt(int index)
{
    if (index == kSyncLinkTouchPart)
        return kSyncFrameSize + kSyncJudgementSize;
    return index < kSyncLinkFrameParts ? kSyncLinkPartSize * static_cast<std::size_t>(index) : kSyncFrameSize;
}

std::size_t partSize(int index)
{
    if (index == kSyncLinkTouchPart)
        return kSyncTouchSize;
    if (index == kSyncLinkJudgementPart)
        return kSyncJudgementSize;
    // The last part of the sync frame holds only what remains: a frame of 1000 bytes in parts of
    // 400, say, would give 400, 400 and 200.
    return std::min(kSyncLinkPartSize, kSyncFrameSize - partAt(index));
}

// One bit for each part: three parts would give (1 << 3) - 1 = 7. take() refuses a mask with a bit
// outside this set.
constexpr unsigned kAllParts = (1u << kSyncLinkParts) - 1u;
static_assert(kAllParts <= 0xFFu, "the part mask is one byte");
// sendFrameTo() builds each datagram in a stack buffer with room for the header and
// kSyncLinkPartSize bytes; a larger block would overrun it.
static_assert(kSyncTouchSize <= kSyncLinkPartSize && kSyncJudgementSize <= kSyncLinkPartSize,
              "every part fits one datagram");

void put32(std::uint8_t* p, std::uint32_t v)
{
    // Low byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t get32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool allZero(const std::uint8_t* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

}  // namespace

// The peer list is filled only here. receive() keeps a pointer into it while the lock is released,
// so the list must not grow or be reordered later.
gameSyncLink::gameSyncLink(mpSession* session) : session_(session)
{
    if (session_ == nullptr)
        return;
    {
        std::lock_guard<std::recursive_mutex> hold(session_->peerLock);
        for (const mpPeer& p : session_->slots)
            if (p.index != 0 && p.index != session_->local.ownIndex) {
                Peer q;
                q.index = p.index;
                peers_.push_back(std::move(q));
            }
    }
    // Registered last, so the list is complete before a part can come in; take() refuses parts
    // from a source that is not in it.
    mpChannelSet(kSyncLinkChannel, this, session_);
}

gameSyncLink::~gameSyncLink()
{
    // Must run while the channel is still registered, since it waits for acknowledgements that
    // come in through the handler.
    finish();
    if (session_ != nullptr) {
        std::lock_guard<std::recursive_mutex> hold(session_->peerLock);
        // Cleared only while the channel still points here, so a link registered on it since keeps
        // its place.
        if (session_->channels[kSyncLinkChannel] == this)
            mpChannelClear(kSyncLinkChannel, session_);
    }
}

void gameSyncLink::attach(int, mpSession*)
{
    std::lock_guard<std::mutex> hold(lock_);
    attached_ = true;
}

void gameSyncLink::detach()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        attached_ = false;
    }
    // Wakes a wait in receive() or finish(); both test attached_ on their next pass and give up.
    arrived_.notify_all();
}

void gameSyncLink::sendEnd(std::uint8_t peer, std::uint8_t kind, std::uint32_t value)
{
    // An end packet is a bare header with kSyncLinkEnd in place of a frame number. The value is
    // our last frame number in a notice, and the last frame held whole from that peer in an
    // acknowledgement. The mask stays 0, as take() demands.
    std::uint8_t d[kSyncLinkHeader] = {};
    put32(d, kSyncLinkEnd);
    put32(d + 4, value);
    d[8] = kind;
    mpPacketSend(session_, peer, d, static_cast<int>(kSyncLinkHeader), 0, 0, kSyncLinkChannel, 0);
}

bool gameSyncLink::doneWith(const Peer& p, std::uint32_t last) const
{
    // A peer sends its end notice once its match is over: it takes up
    // nothing more, so it needs neither our frames nor word of our end.
    if (p.endAt != kSyncLinkEnd)
        return true;
    // Both are needed: with last = 120, a peer that confirmed 120 but has not acknowledged the
    // notice may still be waiting for frame 121.
    return p.confirmed >= last && p.knowsOurEnd;
}

void gameSyncLink::finish()
{
    std::uint32_t last = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (finished_ || !attached_ || session_ == nullptr)
            return;
        // Set before the lock is released: send() then takes no more frames, so `last` stays the
        // final number, and a second call, such as the destructor's, returns at once.
        finished_ = true;
        last = sent_;
        // A peer given up hears nothing more.
        if (lost_)
            return;
    }
    // Until every peer has what it needs: the notice and the frames it has
    // not confirmed go again every resend period (the channel handler
    // answers its asks meanwhile).
    const std::uint32_t start = zqGetTimeMs();
    // Set one period back so that the first pass sends without waiting.
    std::uint32_t lastSend = start - kSyncLinkResendMs;
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        std::vector<std::uint8_t> waiting;
        // Only the indices are kept, because the lock is released while the notices go out. The
        // list is built anew on each pass, as acknowledgements arrive meanwhile.
        for (const Peer& p : peers_)
            if (!doneWith(p, last))
                waiting.push_back(p.index);
        const std::uint32_t now = zqGetTimeMs();
        // The difference is unsigned, so it stays right when the millisecond clock wraps past
        // zero.
        if (waiting.empty() || !attached_ || lost_ || now - start > timeoutMs_)
            break;
        if (now - lastSend >= kSyncLinkResendMs) {
            lastSend = now;
            hold.unlock();
            for (std::uint8_t peer : waiting)
                sendEnd(peer, kSyncLinkEndNotice, last);
            resendUnconfirmed();
            hold.lock();
            continue;
        }
        waitAMoment(session_, arrived_, hold);
    }
    // Going: each peer is told once more what arrived from it and that its
    // end (should it come) needs no answer from here. An acknowledgement
    // lost on the way only makes that peer stay a while before it goes.
    std::vector<std::pair<std::uint8_t, std::uint32_t>> farewell;
    if (attached_ && !lost_)
        for (const Peer& p : peers_)
            farewell.emplace_back(p.index, p.whole);
    hold.unlock();
    // Three rounds because a datagram can be lost and nobody waits here for an answer. Repeats do
    // no harm: the receiver keeps the higher confirmation and sets the same flag again.
    for (int round = 0; round < 3; ++round)
        for (const auto& [peer, whole] : farewell)
            sendEnd(peer, kSyncLinkEndAck, whole);
}

void gameSyncLink::setJudgements(const std::uint8_t* block)
{
    // The block is copied and goes with the next frame sent only; a second call before that send
    // replaces it, and null withdraws it.
    std::lock_guard<std::mutex> hold(lock_);
    if (block == nullptr)
        outJudgements_.clear();
    else
        outJudgements_.assign(block, block + kSyncJudgementSize);
}

bool gameSyncLink::lastJudgements(std::uint8_t* block) const
{
    std::lock_guard<std::mutex> hold(lock_);
    // The block belongs to the frame receive() handed out last, so it must be read before the next
    // receive() replaces it. An all-zero block counts as none, and the caller's buffer is then
    // left untouched.
    if (block == nullptr || inJudgements_.size() != kSyncJudgementSize || allZero(inJudgements_.data(), kSyncJudgementSize))
        return false;
    std::memcpy(block, inJudgements_.data(), kSyncJudgementSize);
    return true;
}

void gameSyncLink::setTouches(const std::uint8_t* block)
{
    // Held for one send, like the judgement block.
    std::lock_guard<std::mutex> hold(lock_);
    if (block == nullptr)
        outTouches_.clear();
    else
        outTouches_.assign(block, block + kSyncTouchSize);
}

bool gameSyncLink::lastTouches(std::uint8_t* block) const
{
    std::lock_guard<std::mutex> hold(lock_);
    if (block == nullptr || inTouches_.size() != kSyncTouchSize || allZero(inTouches_.data(), kSyncTouchSize))
        return false;
    std::memcpy(block, inTouches_.data(), kSyncTouchSize);
    return true;
}

bool gameSyncLink::peersEnded() const
{
    std::lock_guard<std::mutex> hold(lock_);
    // Counts what the game has taken, not what has arrived: a peer that ends at 50 with 49
    // delivered still has a frame to come. Without peers the answer is false.
    for (const Peer& p : peers_)
        if (p.endAt == kSyncLinkEnd || p.delivered < p.endAt)
            return false;
    return !peers_.empty();
}

std::uint32_t gameSyncLink::refused() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return refused_;
}

// Call with the link's lock held.
gameSyncLink::Peer* gameSyncLink::peerOf(std::uint8_t index)
{
    for (Peer& p : peers_)
        if (p.index == index)
            return &p;
    return nullptr;
}

void gameSyncLink::sendFrameTo(std::uint8_t peer, const Sent& f, std::uint32_t confirm)
{
    std::uint8_t d[kSyncLinkHeader + kSyncLinkPartSize];
    std::uint8_t mask = 0;
    // All-zero parts are left out and only missing from the mask; the receiver starts from a
    // zeroed buffer, so they come out right. Data in parts 0 and 2 alone gives mask 5 and two
    // datagrams.
    for (int i = 0; i < kSyncLinkParts; ++i)
        if (!allZero(f.frame.data() + partAt(i), partSize(i)))
            mask |= static_cast<std::uint8_t>(1u << i);
    put32(d, f.number);
    put32(d + 4, confirm);
    d[9] = mask;
    // A frame of nothing but zeros still has to be announced, or the receiver would wait for its
    // number; a bare header does that.
    if (mask == 0) {
        d[8] = 0;
        mpPacketSend(session_, peer, d, static_cast<int>(kSyncLinkHeader), 0, 0, kSyncLinkChannel, 0);
        return;
    }
    for (int i = 0; i < kSyncLinkParts; ++i) {
        if ((mask & (1u << i)) == 0)
            continue;
        d[8] = static_cast<std::uint8_t>(i);
        const std::size_t n = partSize(i);
        std::memcpy(d + kSyncLinkHeader, f.frame.data() + partAt(i), n);
        mpPacketSend(session_, peer, d, static_cast<int>(kSyncLinkHeader + n), 0, 0, kSyncLinkChannel, 0);
    }
}

// Frame number 0 marks a packet without a frame. It also works as a question: take() answers it
// with frames the sender has not confirmed.
void gameSyncLink::sendConfirm(std::uint8_t peer, std::uint32_t confirm)
{
    std::uint8_t d[kSyncLinkHeader] = {};
    put32(d + 4, confirm);
    mpPacketSend(session_, peer, d, static_cast<int>(kSyncLinkHeader), 0, 0, kSyncLinkChannel, 0);
}

void gameSyncLink::send(const std::uint8_t* frame)
{
    if (session_ == nullptr || frame == nullptr)
        return;
    struct Out {
        std::uint8_t peer;
        std::uint32_t confirm;
    };
    std::vector<Out> out;
    Sent f;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (lost_ || finished_)
            return;
        // Counting starts at 1, which leaves 0 free for bare confirmations.
        f.number = ++sent_;
        f.sentMs = zqGetTimeMs();
        f.frame.assign(frame, frame + kSyncFrameSize);
        // The space behind the sync frame is zeroed, so a block that was not set reads as empty at
        // the other end.
        f.frame.resize(kSyncLinkFrameBytes, 0);
        if (outJudgements_.size() == kSyncJudgementSize)
            std::memcpy(f.frame.data() + kSyncFrameSize, outJudgements_.data(), kSyncJudgementSize);
        // Cleared so that the block does not ride with a second frame; resends take it from the
        // history copy.
        outJudgements_.clear();
        if (outTouches_.size() == kSyncTouchSize)
            std::memcpy(f.frame.data() + kSyncFrameSize + kSyncJudgementSize, outTouches_.data(), kSyncTouchSize);
        outTouches_.clear();
        history_.push_back(f);
        // The lowest confirmation of all peers: with 10 sent and peers at 7 and 9, frames up to 7
        // are dropped and 8 to 10 stay for resending. With no peers, nothing is kept.
        std::uint32_t oldest = sent_;
        for (const Peer& p : peers_)
            oldest = std::min(oldest, p.confirmed);
        // Frames every peer has whole are done with; the window bounds the
        // rest (a peer that far behind is waited for, not fed).
        while (!history_.empty() &&
               (history_.front().number <= oldest || history_.size() > kSyncLinkWindow))
            history_.erase(history_.begin());
        for (const Peer& p : peers_)
            out.push_back({p.index, p.whole});
    }
    for (const Out& o : out)
        sendFrameTo(o.peer, f, o.confirm);
}

void gameSyncLink::resendUnconfirmed()
{
    struct Out {
        std::uint8_t peer;
        std::uint32_t confirm;
        std::vector<Sent> frames;
    };
    std::vector<Out> out;
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (const Peer& p : peers_) {
            Out o{p.index, p.whole, {}};
            // The history runs in ascending order, so these are the four oldest frames the peer
            // lacks, the ones it needs first. They are copied because the lock is released before
            // sending.
            for (const Sent& f : history_)
                if (f.number > p.confirmed && o.frames.size() < 4)
                    o.frames.push_back(f);
            out.push_back(std::move(o));
        }
    }
    for (const Out& o : out) {
        // With nothing to resend, the peer still learns what arrived here and can drop it from its
        // history.
        if (o.frames.empty())
            sendConfirm(o.peer, o.confirm);
        for (const Sent& f : o.frames)
            sendFrameTo(o.peer, f, o.confirm);
    }
}

bool gameSyncLink::receive(std::uint8_t* frame)
{
    if (session_ == nullptr || frame == nullptr)
        return false;
    std::unique_lock<std::mutex> hold(lock_);
    if (lost_ || peers_.empty())
        return false;
    // One frame of every peer for every frame sent, the peers in turn.
    Peer* from = nullptr;
    for (std::size_t k = 0; k < peers_.size() && from == nullptr; ++k) {
        Peer& p = peers_[(nextPeer_ + k) % peers_.size()];
        // A peer is due while it has delivered fewer frames than we have sent and has not reached
        // its end. With 5 sent and peers at 5 and 4, the second is chosen; when none is due the
        // result is false, so a caller can loop until then.
        if (p.delivered < sent_ && p.delivered < p.endAt)
            from = &p;
    }
    if (from == nullptr)
        return false;
    // Frames are handed out strictly in order; a later one that is already whole waits in `ready`.
    const std::uint32_t want = from->delivered + 1;
    const std::uint32_t start = zqGetTimeMs();
    // The first question goes out at once when the frame is missing, while the first resend waits
    // a full period.
    std::uint32_t lastResend = start, lastAsk = start - kSyncLinkAskMs;
    const std::uint8_t waitedFor = from->index;
    while (from->ready.find(want) == from->ready.end()) {
        // A peer whose match ended sends nothing beyond its last frame.
        if (want > from->endAt)
            return false;
        const std::uint32_t now = zqGetTimeMs();
        if (now - start > timeoutMs_ || !attached_) {
            // Final for this link: send() and receive() return at once from now on, so the lost
            // event is posted only once from here.
            lost_ = true;
            waitedMs_ += now - start;
            longestWaitMs_ = std::max(longestWaitMs_, now - start);
            hold.unlock();
            mpPostEvent(session_, kMpEventLost, 0, 0, "");
            return false;
        }
        if (now - lastAsk >= kSyncLinkAskMs) {
            lastAsk = now;
            const std::uint32_t whole = from->whole;
            hold.unlock();
            sendConfirm(waitedFor, whole);
            hold.lock();
            // The frame may have come in while the lock was free. Its notification found nobody
            // waiting, so look before sleeping.
            if (from->ready.find(want) != from->ready.end())
                break;
        }
        waitAMoment(session_, arrived_, hold);
        if (from->ready.find(want) != from->ready.end())
            break;
        if (zqGetTimeMs() - lastResend >= kSyncLinkResendMs) {
            lastResend = zqGetTimeMs();
            hold.unlock();
            resendUnconfirmed();
            hold.lock();
        }
    }
    const std::uint32_t waited = zqGetTimeMs() - start;
    waitedMs_ += waited;
    longestWaitMs_ = std::max(longestWaitMs_, waited);
    auto it = from->ready.find(want);
    std::memcpy(frame, it->second.data(), kSyncFrameSize);
    // Cut from the same buffer as the frame, so lastJudgements() and lastTouches() match the frame
    // just returned.
    inJudgements_.assign(it->second.begin() + kSyncFrameSize, it->second.begin() + kSyncFrameSize + kSyncJudgementSize);
    inTouches_.assign(it->second.begin() + kSyncFrameSize + kSyncJudgementSize, it->second.end());
    from->ready.erase(it);
    from->delivered = want;
    lastSender_ = from->index;
    // The search starts behind this peer next time, so no peer is favoured: after index 2 of three
    // peers it goes on at 0.
    nextPeer_ = (static_cast<std::size_t>(from - peers_.data()) + 1) % peers_.size();
    return true;
}

int gameSyncLink::receive(std::uint8_t source, const std::uint8_t* payload, int length)
{
    // take() fills these under the link's lock and the sending follows after it has let go, since
    // sending takes the session's peer lock.
    std::vector<Sent> answer;
    std::uint32_t answerConfirm = 0;
    bool answerEnd = false;
    const int taken = take(source, payload, length, &answer, &answerConfirm, &answerEnd);
    // A peer that waits asked: what it lacks goes again at once (the
    // session's peer lock, which this thread holds, is taken again by the
    // send; the link's own lock is free).
    for (const Sent& f : answer)
        sendFrameTo(source, f, answerConfirm);
    if (answerEnd)
        sendEnd(source, kSyncLinkEndAck, answerConfirm);
    return taken;
}

int gameSyncLink::take(std::uint8_t source, const std::uint8_t* payload, int length, std::vector<Sent>* answer,
                       std::uint32_t* answerConfirm, bool* answerEnd)
{
    // A refused part also returns 1; it is only counted. Nothing of a part is stored before its
    // header and length have passed the checks.
    std::lock_guard<std::mutex> hold(lock_);
    auto refuse = [this] {
        ++refused_;
        return 1;
    };
    if (payload == nullptr || length < static_cast<int>(kSyncLinkHeader))
        return refuse();
    Peer* p = peerOf(source);
    if (p == nullptr)
        return refuse();
    const std::uint32_t number = get32(payload);
    const std::uint32_t confirm = get32(payload + 4);
    const int index = payload[8];
    const std::uint8_t mask = payload[9];
    if (number == kSyncLinkEnd) {
        if (length != static_cast<int>(kSyncLinkHeader) || mask != 0)
            return refuse();
        if (index == kSyncLinkEndAck) {
            // It knows of our end, and has our frames up to `confirm`
            // (never one we did not send).
            if (confirm > sent_)
                return refuse();
            // Datagrams can overtake each other, so an older confirmation must not lower the
            // count: 9 followed by a late 7 stays 9.
            p->confirmed = std::max(p->confirmed, confirm);
            p->knowsOurEnd = true;
            arrived_.notify_all();
            return 1;
        }
        // Its last frame: not before what it already sent whole, and once
        // told, never moved.
        if (index != kSyncLinkEndNotice || confirm < p->whole ||
            (p->endAt != kSyncLinkEnd && p->endAt != confirm))
            return refuse();
        // A repeated notice with the same number passes and is acknowledged again, in case the
        // first acknowledgement was lost.
        p->endAt = confirm;
        *answerEnd = true;
        *answerConfirm = p->whole;
        arrived_.notify_all();
        return 1;
    }
    // Nobody can have whole a frame that was never sent.
    if (confirm > sent_)
        return refuse();
    const std::size_t body = static_cast<std::size_t>(length) - kSyncLinkHeader;
    if (number == 0) {
        if (body != 0 || index != 0 || mask != 0)
            return refuse();
        p->confirmed = std::max(p->confirmed, confirm);
        const std::uint32_t now = zqGetTimeMs();
        // Frames sent less than kSyncLinkInFlightMs ago are passed over, as they may still be on
        // their way. The new time stamp keeps quickly repeated questions from sending the same
        // frame each time.
        for (Sent& f : history_)
            if (f.number > p->confirmed && answer->size() < 4 && now - f.sentMs >= kSyncLinkInFlightMs) {
                f.sentMs = now;
                answer->push_back(f);
            }
        *answerConfirm = p->whole;
        return 1;
    }
    // Limits how many frames a peer can make us hold: with 20 whole and a window of 8, say, 28 is
    // accepted and 29 refused.
    if (number > p->whole + kSyncLinkWindow || (mask & ~kAllParts) != 0)
        return refuse();
    // The body must have exactly the size of its part, which keeps the copy below inside the frame
    // buffer. A frame without parts must be a bare header.
    if (mask == 0 ? (index != 0 || body != 0)
                  : (index >= kSyncLinkParts || (mask & (1u << index)) == 0 || body != partSize(index)))
        return refuse();
    // Done before the check for repeats, so a frame sent again still brings its newer
    // confirmation.
    p->confirmed = std::max(p->confirmed, confirm);
    if (number <= p->whole || p->ready.count(number) != 0)
        return 1;  // a frame already whole: sent again before our confirmation arrived
    Partial& part = p->pending[number];
    if (!part.known) {
        part.known = true;
        part.mask = mask;
        part.bytes.assign(kSyncLinkFrameBytes, 0);
    } else if (part.mask != mask) {
        // All parts of a frame must name the same mask; otherwise it could not be told when the
        // frame is complete.
        return refuse();
    }
    if (mask != 0) {
        std::memcpy(part.bytes.data() + partAt(index), payload + kSyncLinkHeader, body);
        // A part that arrives twice writes its place again and sets the same bit, so it does not
        // count double.
        part.have |= static_cast<std::uint8_t>(1u << index);
    }
    // A frame with mask 0 is complete at once and stays all zero.
    if (part.have == part.mask) {
        p->ready[number] = std::move(part.bytes);
        p->pending.erase(number);
        // `whole` moves only over an unbroken run: at 4 with 6 ready, the arrival of 5 takes it to
        // 6. This is the number we confirm, so the peer drops nothing we still lack.
        while (p->ready.count(p->whole + 1) != 0)
            ++p->whole;
        arrived_.notify_all();
    }
    return 1;
}

bool gameSyncJoinSession(mpSession* session)
{
    game::Manager* m = game::Manager::current();
    if (session == nullptr || m == nullptr)
        return false;
    const int state = session->state.load();
    if (state != kMpHosting && state != kMpMember)
        return false;
    std::uint8_t highest = 0, own = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(session->peerLock);
        own = session->local.ownIndex;
        for (const mpPeer& p : session->slots)
            highest = std::max(highest, p.index);
    }
    // Without an index of its own this machine cannot take part; nothing has been changed up to
    // here.
    if (own == 0)
        return false;
    // linked() in the judgement code tests this flag together with the transport; sessionHost
    // below then decides between host and member.
    m->network = 1;
    gameSyncStateRecord& s = gameSyncState();
    s.ownMachine = own;
    // The highest index in use, not the number of occupied slots: machines 1 and 3 give 3.
    s.machineCount = std::max(highest, own);
    s.sessionHost = state == kMpHosting ? 1 : 0;
    return true;
}
