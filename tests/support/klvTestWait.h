#pragma once
// Bounded polling for tests that wait on other threads: a test never hangs.
#include <chrono>
#include <thread>

namespace klvtest {

// Polls until the condition holds or ten seconds passed; answers the
// condition's last value. The bound is generous because a loaded build
// machine can starve the thread under test for a long while; it only costs
// time when the test fails anyway.
template <class Pred>
bool eventually(Pred pred)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
}

}  // namespace klvtest
