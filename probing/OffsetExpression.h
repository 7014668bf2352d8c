#pragma once
// The offset expression of the offsets window: an edit may hold one number
// or a chain of numbers joined by "+" and "-"; the stored form is their sum
// rounded to 4 decimals ("12.5+3-0.25" is "15.25").
#include <string>

// The normalised text of one offset edit. Raises EConvertError ("'%s' is not
// a valid floating point value") for a term that is no number, such as the
// empty term of "5+" or "5 + 3", "1.2.3" or "1/2", and EOverflow for a sum
// beyond about 9.2E14 (no 64-bit count of ten-thousandths holds it). An empty text is 0.
//
// The rule, read from the last character to the first: characters 0x2E to
// 0x40 (the full stop, "/", the digits, ":" ... "@") build a term; "+" adds
// it to the sum, "-" subtracts it; any other character drops the term to its
// right (so "3X" is 3, "X3" is 0 and " 5" is 0). A text that starts with a
// term character counts as if it started with "+". A number in the
// exponent form the console writes itself ("1E-6", "1.5E-7", "2E15") is one
// term, so that every value written into an edit reads back as itself;
// a lower-case "e" stays a letter ("1e3" is 1).
std::string EvaluateOffsetText(const std::string& text);

// Why the text is no offset, "" when it is one: empty or blank, or holding a
// character that the rule above would drop together with a term ("abc",
// "NaN", " 5", "3X", "1e308"), so that the sum would be another number than
// the one typed. Blanks at its end drop nothing and pass.
std::string OffsetTextRefusal(const std::string& text);
