// Splitting of Part 21 parameter texts.
//
// ZTKSplitParams and ZTKSplitComplexParams walk the text in CP932 steps (a double-byte character is
// stepped over whole) and treat a quote as toggling a string, so parentheses and commas inside a
// string are ordinary characters. Elements are given as they stand: no blank is removed, nothing
// is decoded. Each comes in two forms: views into the caller's text (what the readers use: the
// text is scanned once and nothing is copied), and copies. Both empty out first and return the
// number of elements in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ztk {

// The top-level parameters of a parenthesised list: (' ',#20,(1.,2.)) gives ' ', #20 and (1.,2.).
// Nested lists stay whole; text after the closing parenthesis is ignored. An empty list, () or one
// holding only blanks, gives no element.
int ZTKSplitParams(std::string_view text, std::vector<std::string_view>& out);
int ZTKSplitParams(std::string_view text, std::vector<std::string>& out);

// The partial entities of a complex instance text:
// (LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.)) gives LENGTH_UNIT(), NAMED_UNIT(*) and
// SI_UNIT(.MILLI.,.METRE.). A blank between two partial entities stays at the start of the second.
int ZTKSplitComplexParams(std::string_view text, std::vector<std::string_view>& out);
int ZTKSplitComplexParams(std::string_view text, std::vector<std::string>& out);

// The two splits appending to out instead of emptying it first; they return the number of
// elements added.
int ZTKAppendParams(std::string_view text, std::vector<std::string_view>& out);
int ZTKAppendComplexParams(std::string_view text, std::vector<std::string_view>& out);

// The pieces between delimiter bytes (byte by byte), empty pieces included: a,,b gives a, "" and b;
// the empty text gives one empty piece. Every delimiter in the caller's text is overwritten with
// a NUL. Empties out first; returns the number of pieces.
int ZTKSplitByDelimiter(char* text, int delimiter, std::vector<std::string>& out);
// The same over a string of its full length (which may then hold NULs).
int ZTKSplitByDelimiter(std::string& text, int delimiter, std::vector<std::string>& out);

}  // namespace ztk
