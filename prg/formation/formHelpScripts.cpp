// The help scripts of the editor's topics. Every topic but the first says
// what its page is for and ends with the shared tail of how to page and
// close; the first explains the editor as a whole. Texts: unit 0x11E.
#include "prg/formation/formHelpPages.h"

namespace {

constexpr std::uint32_t kEnd = 0;
constexpr std::uint32_t kShow = 1;
constexpr std::uint32_t kJump = 3;
constexpr std::uint32_t style(std::uint32_t s) { return 2u | (s << 16); }

// The tails the topics share (script numbers 39 and 40).
constexpr std::int32_t kTailPaging = 39;
constexpr std::int32_t kTailLists = 40;

constexpr std::uint32_t kTopic1[] = {style(0), kShow, 0x11E0003, kShow, 0x11E0004, kShow, 0x11E0005,
                                     kShow,    0x11E0006, kEnd};
// Paging and closing.
constexpr std::uint32_t kPaging[] = {kShow, 0x11E0030, kEnd};
// Lists: choosing and changing a player, then paging.
constexpr std::uint32_t kLists[] = {kShow, 0x11E0031, kJump, std::uint32_t(kTailPaging)};

// Topics 2..38: one message of their own (0x11E0007 + topic - 2), then a
// tail; the member and formation pages (topics 14 to 21) explain their
// lists first.
template <std::uint32_t Topic>
struct TopicScript {
    static constexpr std::uint32_t words[] = {
        style(0), kShow, 0x11E0007 + (Topic - 2), kJump,
        std::uint32_t(Topic >= 14 && Topic <= 21 ? kTailLists : kTailPaging)};
};

template <std::uint32_t... T>
struct Table {
    static constexpr const std::uint32_t* scripts[] = {TopicScript<T>::words...};
};

using Topics = Table<2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                     29, 30, 31, 32, 33, 34, 35, 36, 37, 38>;

}  // namespace

const std::uint32_t* formHelpScripts(std::int32_t number)
{
    if (number == 1)
        return kTopic1;
    if (number >= 2 && number < kFormHelpTopics)
        return Topics::scripts[number - 2];
    if (number == kTailPaging)
        return kPaging;
    if (number == kTailLists)
        return kLists;
    return nullptr;
}
