#pragma once
// The sync frames of a LAN match carried over the game's LAN session: each
// match frame's sync frame goes to every other machine on one application
// channel, and the frame step waits for every other machine's frame of the
// same match frame before it goes on, so that all copies take up the same
// records at the same frame.
//
// A 4,436-byte frame does not fit one datagram (at most 1,023 payload bytes
// after compression), so it travels in six parts of at most 740 bytes; an
// all-zero part is not sent, and a frame with nothing in it goes as one
// empty part. The host's judgements of the frame (gameSyncJudgement.h)
// travel as a seventh part of 296 bytes, and the ball's contacts that the
// sender recorded (gameSyncTouches.h) as an eighth of 324 bytes, each sent
// only when there are some: a peer that knows fewer parts refuses such a
// frame's parts (its mask is out of its range) rather than take a frame
// without them. Each part names its frame; every part also carries the
// number of the last frame its sender has whole from the receiver. A
// machine that waits for a peer's frame keeps telling that peer what it has
// whole (a confirmation alone), and the peer answers at once with the
// frames it sent since, so that lost and reordered datagrams only delay a
// frame by a few milliseconds.
//
// A machine whose match is over sends an end notice; its peers then take
// up its frames up to the last one it sent and wait for no more, so that
// the end of a match is not taken for a lost peer. A peer answers every end
// notice with an end acknowledgement that carries what it has whole. The
// machine that ended stays on the channel, sending its notice and its
// unconfirmed frames again, until every peer that still plays has its
// frames and knows of the end (a peer whose own end notice came needs
// nothing more), or until the peer time-out: a notice or a last frame lost on the way must not
// leave a peer waiting for a machine that has already gone.
//
// Part layout (little-endian): u32 frame number (1 for the first frame of
// the match; 0 for a message that only confirms; 0xFFFFFFFF for the end
// notice and its acknowledgement), u32 the last frame whole from the
// receiver (in the end notice: the last frame the sender sent), u8 part
// index (0..7; in an end message 0 for the notice, 1 for the
// acknowledgement), u8 mask of the frame's non-empty parts (0 for an empty
// frame), then the part's bytes (parts 0..4 740, part 5 736, part 6 the
// 296-byte judgement block, part 7 the 324-byte contact block; none in an
// empty frame, a confirmation or an end message).
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "prg/game/player/sync/gameSync.h"
#include "prg/game/player/sync/gameSyncJudgement.h"
#include "prg/game/player/sync/gameSyncTouches.h"
#include "prg/net/multiplay/mpSession.h"

constexpr int kSyncLinkChannel = 1;
constexpr int kSyncLinkParts = 8;
constexpr int kSyncLinkFrameParts = 6;  // the sync frame's; then the judgements and the contacts
constexpr int kSyncLinkJudgementPart = 6;
constexpr int kSyncLinkTouchPart = 7;
constexpr std::size_t kSyncLinkPartSize = 740;
// What one frame number carries: the sync frame, the judgement block, then
// the contact block.
constexpr std::size_t kSyncLinkFrameBytes = kSyncFrameSize + kSyncJudgementSize + kSyncTouchSize;
constexpr std::size_t kSyncLinkHeader = 10;
// How long a machine waits for a peer's frame before it counts the peer as
// gone: the session's own silence rule (a peer not heard for 10 s is lost).
constexpr std::uint32_t kSyncLinkPeerTimeoutMs = 10000;
// How often a waiting machine tells the peer it waits for what it has whole
// (the peer answers with what it sent since), and how often it sends again
// what its peers have not confirmed (in case they wait too).
constexpr std::uint32_t kSyncLinkAskMs = 3;
// A frame that went out less than this long ago is still on its way: an
// ask does not send it again.
constexpr std::uint32_t kSyncLinkInFlightMs = 8;
constexpr std::uint32_t kSyncLinkResendMs = 30;
// Frames kept for sending again, and the farthest ahead of the last whole
// frame a received part may lie.
constexpr std::uint32_t kSyncLinkWindow = 64;
constexpr std::uint32_t kSyncLinkEnd = 0xFFFFFFFFu;
constexpr std::uint8_t kSyncLinkEndNotice = 0;
constexpr std::uint8_t kSyncLinkEndAck = 1;

class gameSyncLink : public gameSyncTransport, public mpChannelHandler {
public:
    // Runs on `session`, which must have joined or be hosting; the peers are
    // the other occupied slots of its table when the link is made.
    explicit gameSyncLink(mpSession* session);
    ~gameSyncLink() override;

    // gameSyncTransport (the game thread).
    void send(const std::uint8_t* frame) override;
    bool receive(std::uint8_t* frame) override;
    std::uint8_t lastSender() const override { return lastSender_; }
    void setJudgements(const std::uint8_t* block) override;
    bool lastJudgements(std::uint8_t* block) const override;
    void setTouches(const std::uint8_t* block) override;
    bool lastTouches(std::uint8_t* block) const override;

    // mpChannelHandler (the session's service thread).
    void attach(int channel, mpSession* session) override;
    void detach() override;
    int receive(std::uint8_t source, const std::uint8_t* payload, int length) override;

    // This machine's match is over: the peers are told and nothing new is
    // sent. Returns once every peer has this machine's frames and knows of
    // the end (see above), a peer was given up, the session left, or the
    // time-out passed. The destructor does it when it was not done.
    void finish();
    // True once every peer has sent its end notice and all its frames
    // before it were taken up.
    bool peersEnded() const;
    // True once a peer stayed silent past the time-out (or the session
    // closed): the match cannot go on, and the session has been told
    // (event 10, "the connection to the game is lost").
    bool lost() const { return lost_; }
    // Datagrams on the channel that were refused (wrong size, unknown
    // sender, a part outside the window or not matching its frame).
    std::uint32_t refused() const;
    std::uint32_t waitedMs() const { return waitedMs_; }
    // The longest single wait for a peer's frame, in ms (a wait that gave
    // the peer up included).
    std::uint32_t longestWaitMs() const { return longestWaitMs_; }
    void setTimeout(std::uint32_t ms) { timeoutMs_ = ms; }

private:
    struct Partial {
        std::uint8_t mask = 0;
        std::uint8_t have = 0;
        bool known = false;
        std::vector<std::uint8_t> bytes;
    };
    struct Peer {
        std::uint8_t index = 0;
        std::uint32_t whole = 0;      // frames 1..whole received whole
        std::uint32_t delivered = 0;  // frames handed to the match
        std::uint32_t confirmed = 0;  // frames the peer has whole from us
        std::uint32_t endAt = 0xFFFFFFFFu;  // its last frame, once it ended
        bool knowsOurEnd = false;            // it acknowledged our end notice
        std::map<std::uint32_t, Partial> pending;
        std::map<std::uint32_t, std::vector<std::uint8_t>> ready;
    };
    struct Sent {
        std::uint32_t number = 0;
        std::uint32_t sentMs = 0;  // when it last went out
        std::vector<std::uint8_t> frame;
    };

    // Takes one received part or confirmation up; a confirmation of a peer
    // that waits leaves in `answer` the frames to send it again.
    // An end notice taken up sets `answerEnd`: the acknowledgement goes back.
    int take(std::uint8_t source, const std::uint8_t* payload, int length, std::vector<Sent>* answer,
             std::uint32_t* answerConfirm, bool* answerEnd);
    void sendEnd(std::uint8_t peer, std::uint8_t kind, std::uint32_t value);
    // Whether peer `p` needs nothing more from this machine, whose last
    // frame was `last` (the link's lock held).
    bool doneWith(const Peer& p, std::uint32_t last) const;
    void sendFrameTo(std::uint8_t peer, const Sent& f, std::uint32_t confirm);
    void sendConfirm(std::uint8_t peer, std::uint32_t confirm);
    void resendUnconfirmed();
    Peer* peerOf(std::uint8_t index);

    mpSession* session_;
    mutable std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Peer> peers_;
    std::vector<Sent> history_;
    std::uint32_t sent_ = 0;
    std::size_t nextPeer_ = 0;
    std::uint32_t refused_ = 0;
    std::uint8_t lastSender_ = 0;
    // The judgement block for the next frame sent, and the one that came
    // with the last frame received (game thread only).
    std::vector<std::uint8_t> outJudgements_;
    std::vector<std::uint8_t> inJudgements_;
    // The same for the contact block.
    std::vector<std::uint8_t> outTouches_;
    std::vector<std::uint8_t> inTouches_;
    bool lost_ = false;
    bool finished_ = false;
    bool attached_ = false;
    std::uint32_t timeoutMs_ = kSyncLinkPeerTimeoutMs;
    std::uint32_t waitedMs_ = 0;
    std::uint32_t longestWaitMs_ = 0;
};

// The match's part in a LAN session: when `session` is hosting or has
// joined, the match's sync state takes this machine's number (its index in
// the session), the number of machines and whether it hosts, and the
// manager's network flag is set. False (nothing changed) otherwise.
bool gameSyncJoinSession(mpSession* session);
