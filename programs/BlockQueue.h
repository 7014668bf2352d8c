#pragma once
// Scanning a program line as the decoder does: a comment runs from '('
// through the next ')', and the character after the ')' is read again.
#include <functional>
#include <string>

// Calls `word` with every character outside comments and its 1-based position.
void ForEachWordOutsideComments(const std::string& line, const std::function<void(char letter, int pos)>& word);
// The same for an edition without comments: the scan ends at the first '('.
void ForEachWordBeforeFirstParen(const std::string& line, const std::function<void(char letter, int pos)>& word);
