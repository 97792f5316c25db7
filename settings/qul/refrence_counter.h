#pragma once
// Root of the support library's reference-counted objects (devices, images).
// The count starts at 1; the last release runs last_release and deletes.
#include <atomic>
#include <cstdint>

namespace qul {

class refrence_counter {
public:
    refrence_counter() = default;
    refrence_counter(const refrence_counter&) = delete;
    refrence_counter& operator=(const refrence_counter&) = delete;
    virtual ~refrence_counter() = default;

    // Called once when the count reaches 0, before the object is deleted.
    virtual void last_release() {}

    void add_ref() { count_.fetch_add(1, std::memory_order_relaxed); }
    // Answers the count left; at 0 the object is gone.
    std::int32_t release();
    std::int32_t count() const { return count_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> count_{1};
};

}  // namespace qul
