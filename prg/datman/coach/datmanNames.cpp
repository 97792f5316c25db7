/*
 * Builds a person's name from two independent indices into fixed word lists, wrapping each index
 * so that a negative or too large one still picks an entry.
 */
#include "prg/datman/coach/datmanNames.h"

#include <cstdio>

namespace {

const char* const kFirst[] = {
    "Aldo",   "Bertil", "Caspar",  "Dorian", "Emeric",  "Fabian",   "Gunnar", "Hollis",
    "Ivo",    "Jorund", "Kasimir", "Lorcan", "Matthis", "Niall",    "Oswin",  "Piet",
    "Quirin", "Rasmo",  "Severin", "Tobiah", "Ulric",   "Valentin", "Wendel", "Yorick",
};

const char* const kFamily[] = {
    "Brackwater", "Corvanne",   "Dellamoor",  "Eskeland",   "Fennivar",   "Grauwald",
    "Hollenbrink", "Ivaneth",   "Jastrowin",  "Kellbrook",  "Lindqvast",  "Marrowby",
    "Nesterholm", "Ottavelli",  "Pellegrand", "Quarrington", "Rothmeyer", "Stallbridge",
    "Tarvenko",   "Underhay",   "Vasquelo",   "Wexmoor",    "Yardlow",    "Zabrinov",
    "Achterveld", "Belmontero", "Cravaggi",   "Dunsmoor",   "Elvanger",   "Fortunelli",
    "Gallowmere", "Hestervik",
};

constexpr int kFirstCount = int(sizeof kFirst / sizeof kFirst[0]);
constexpr int kFamilyCount = int(sizeof kFamily / sizeof kFamily[0]);

// The remainder of a negative i is negative or zero, so n is added and the remainder taken again:
// wrap(-1, 24) is (-1 + 24) % 24 = 23. n must be above 0.
int wrap(int i, int n) { return ((i % n) + n) % n; }

}  // namespace

// With 24 first and 32 family names, indices 25 and -1 wrap to 1 and 31 and give "Bertil
// Hestervik".
void datmanInventedName(int first, int family, char* text, std::size_t size)
{
    if (!text || size == 0)
        return;
    std::snprintf(text, size, "%s %s", kFirst[wrap(first, kFirstCount)], kFamily[wrap(family, kFamilyCount)]);
}
