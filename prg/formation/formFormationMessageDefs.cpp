// The editor's message definitions: per message number 1..32 its box type
// and sub-type and the text ids of its lines (unit 0x11E, from 0x11E0040).
#include "prg/formation/formFormationMessage.h"

namespace {

template <std::uint32_t N>
struct Lines {
    static constexpr std::uint32_t texts[] = {0x11E0040 + N, 0};
};

// Messages 1..32: questions (type 4) for the choices that need a yes or
// no, notices (type 3) otherwise.
template <std::uint32_t... N>
struct Defs {
    static constexpr formMessageDef table[] = {
        {{std::uint16_t(N == 3 || N == 7 || N == 12 || N == 18 || N == 20 || N == 22 || N == 27 || N == 31 ? 4 : 3), 0}, Lines<N>::texts}...};
};

using All = Defs<1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                 29, 30, 31, 32>;

}  // namespace

const formMessageDef* formMessageDefinition(std::int32_t number)
{
    if (number < 1 || number > 32)
        return nullptr;
    return &All::table[number - 1];
}
