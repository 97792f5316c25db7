/*
 * Lets a standard stream read a block of memory in place; nothing is copied, so the block must
 * outlive the buffer. The read position lives in the get area pointers and a separate write
 * position in putPos_, and a seek moves whichever of them its mode names.
 */
#include "zq/zqMemoryStreamBuf.h"

// Null data forces the size to 0, so the get area is empty whatever size was passed.
memory_streambuf::memory_streambuf(const void* data, std::size_t size)
    : base_(const_cast<char*>(static_cast<const char*>(data))), size_(data ? size : 0)
{
    // The get area only ever reads; std::streambuf wants non-const pointers.
    setg(base_, base_, base_ + size_);
}

memory_streambuf::pos_type memory_streambuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                                     std::ios_base::openmode which)
{
    const bool in = (which & std::ios_base::in) != 0;
    const bool out = (which & std::ios_base::out) != 0;
    if (!in && !out)
        return pos_type(off_type(-1));

    off_type from;
    if (dir == std::ios_base::beg) {
        from = 0;
    } else if (dir == std::ios_base::end) {
        from = static_cast<off_type>(size_);
    } else if (dir == std::ios_base::cur) {
        // Moving both positions from "the current one" is ambiguous.
        if (in && out)
            return pos_type(off_type(-1));
        from = in ? static_cast<off_type>(gptr() - eback()) : static_cast<off_type>(putPos_);
    } else {
        return pos_type(off_type(-1));
    }

    const off_type size = static_cast<off_type>(size_);
    // Comparing with size - off avoids overflow in from + off. With size 10 and from 8, off 2
    // reaches the end and is allowed, off 3 fails. A failed seek leaves both positions alone.
    if ((off > 0 && from > size - off) || from + off < 0)
        return pos_type(off_type(-1));
    const off_type target = from + off;

    if (in)
        setg(eback(), eback() + target, egptr());
    if (out)
        putPos_ = static_cast<std::size_t>(target);
    return pos_type(target);
}

memory_streambuf::pos_type memory_streambuf::seekpos(pos_type pos, std::ios_base::openmode which)
{
    const off_type target = off_type(pos);
    // Accepts 0 to size - 1, so an empty block refuses every position; the end itself is reached
    // through seekoff.
    if (target < 0 || target >= static_cast<off_type>(size_))
        return pos_type(off_type(-1));
    const bool in = (which & std::ios_base::in) != 0;
    const bool out = (which & std::ios_base::out) != 0;
    if (!in && !out)
        return pos_type(off_type(-1));
    if (in)
        setg(eback(), eback() + target, egptr());
    if (out)
        putPos_ = static_cast<std::size_t>(target);
    return pos;
}
