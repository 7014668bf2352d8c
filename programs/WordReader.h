#pragma once
// Reading the value of one address word of a program line. The value is the
// run of characters '+' ',' '-' '.' '/' and digits right after the letter;
// nothing is skipped before it, so "X 10" has an empty value.
#include <string>

// True for the characters a word value is made of (codes 43 '+' to 57 '9').
constexpr bool IsValueChar(char c) { return c >= '+' && c <= '9'; }

// The value characters of `line` from the 0-based index `from` on.
std::string CollectValueText(const std::string& line, size_t from);
