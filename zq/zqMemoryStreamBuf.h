#pragma once
// A read-only stream buffer over a block of memory that it does not own, so
// that built-in resources can be parsed with the ordinary stream readers.
#include <cstddef>
#include <streambuf>

class memory_streambuf : public std::streambuf {
public:
    memory_streambuf(const void* data, std::size_t size);

    std::size_t size() const { return size_; }

protected:
    // Offsets count from the start, the current position or the end; the
    // position reached must lie within the block (0 to size), else -1 and
    // nothing moves.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override;
    // Absolute positions 0 to size - 1; anything else answers -1 and leaves
    // the positions unchanged.
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

private:
    char* base_;
    std::size_t size_;
    // The block is never written, so there is no put area; its position is
    // only remembered for callers that ask for it.
    std::size_t putPos_ = 0;
};
