#pragma once
// Invented names for the built-in tables of people (coaches, referees,
// presenters): a first name and a family name picked by two indices.
#include <cstddef>

// Writes "First Family" into `text` (at most size - 1 characters, always
// terminated).
void datmanInventedName(int first, int family, char* text, std::size_t size);
