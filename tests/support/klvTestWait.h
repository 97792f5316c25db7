#pragma once
// Bounded polling for tests that wait on other threads: a test never hangs.
#include <chrono>
#include <thread>

namespace klvtest {

// Polls until the condition holds or about two seconds passed; answers the
// condition's last value.
template <class Pred>
bool eventually(Pred pred)
{
    for (int i = 0; i < 2000; ++i) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
}

}  // namespace klvtest
