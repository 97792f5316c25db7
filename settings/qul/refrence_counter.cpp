/*
 * Drops references atomically; the caller reaching zero runs last_release, then deletes the
 * object.
 */
#include "settings/qul/refrence_counter.h"

namespace qul {

std::int32_t refrence_counter::release()
{
    const std::int32_t left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) {
        last_release();
        delete this;
    }
    return left;
}

}  // namespace qul
