/*
 * Feeds texts to the value lexer and compares the text and kind of each token with lists written
 * by hand. SetText comes first; NextToken then returns nonzero per token and 0 at the end, leaving
 * its result in tokenText and tokenKind. The expected kinds are 0 for words and quoted strings, 1
 * for integers, 2 for reals, 3 for punctuation, 4 for a token that starts with "#", and 6 for the
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "schema/value_lexer.h"

namespace {

using Tokens = std::vector<std::pair<std::string, int>>;

Tokens Lex(const std::string& text) {
    ztk::ZTKCKValueLexC lex;
    lex.SetText(text);
    // The pair is copied after each call because the next one overwrites both members; the end,
    // kind 6, never enters the list.
    Tokens out;
    while (lex.NextToken()) out.emplace_back(lex.tokenText, lex.tokenKind);
    return out;
}

TEST(SchemaValueLexer, ParameterListTokens) {
    ztk::ZTKCKValueLexC lex;
    lex.SetText("(1,2.5,-3,'A''B',#12,.T.,$,*)");
    const Tokens expected = {{"(", 3}, {"1", 1},   {",", 3}, {"2.5", 2}, {",", 3}, {"-3", 1}, {",", 3},
                             {"'A'B'", 0}, {",", 3}, {"#12", 4}, {",", 3}, {".", 3}, {"T", 0}, {".", 3},
                             {",", 3}, {"$", 3},   {",", 3}, {"*", 3},   {")", 3}};
    Tokens got;
    while (lex.NextToken()) got.emplace_back(lex.tokenText, lex.tokenKind);
    EXPECT_EQ(got, expected);
    // The end repeats, keeping the last token's text.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lex.NextToken(), 0);
        EXPECT_EQ(lex.tokenKind, 6);
        EXPECT_EQ(lex.tokenText, ")");
    }
}

TEST(SchemaValueLexer, EdgeCases) {
    struct Case {
        const char* text;
        Tokens tokens;
    };
    // A sign joins a number only when a digit follows directly, and a point needs a digit before
    // it: "-5" is one integer, "-.5" three tokens. A run that fails as a number becomes kind 0 and
    // can swallow punctuation, as "1E)" does.
    const Case cases[] = {
        {"1.E+05", {{"1.E+05", 2}}},
        {"1.", {{"1.", 2}}},
        {".5", {{".", 3}, {"5", 1}}},
        {"12AB", {{"12AB", 0}}},
        {"1E)", {{"1E)", 0}}},
        {"1e5x", {{"1e5x", 0}}},
        {"1E", {{"1E", 0}}},
        {"- 5", {{"-", 3}, {"5", 1}}},
        {"-5", {{"-5", 1}}},
        {"+2.5E-3", {{"+2.5E-3", 2}}},
        {"-.5", {{"-", 3}, {".", 3}, {"5", 1}}},
        {"#A", {{"#", 4}, {"A", 0}}},
        {"#007,", {{"#007", 4}, {",", 3}}},
        // Tabs and line ends separate tokens as blanks do.
        {"\t5,6\t7", {{"5", 1}, {",", 3}, {"6", 1}, {"7", 1}}},
        {"\r\n5\r6\f", {{"5", 1}, {"6", 1}}},
        {"\x01a\tb", {{"\x01a", 0}, {"b", 0}}},
        {"'abc", {{"'abc", 0}}},
        {"'a,b)' x", {{"'a,b)'", 0}, {"x", 0}}},
        {"\"0A\",", {{"\"0A\"", 0}, {",", 3}}},
        {"\"0A", {{"\"0A", 0}}},
        {"_A1_b", {{"_A1_b", 0}}},
        {" \n \n", {}},
        {"\x82\xa0(x", {{"\x82\xa0(x", 0}}},
        {"'\x82\xa0''' ", {{"'\x82\xa0''", 0}}},
        {"\x7f ?", {{"\x7f", 0}, {"?", 3}}},
        {"SET [ 1 : ? ] OF CURVE",
         {{"SET", 0}, {"[", 3}, {"1", 1}, {":", 3}, {"?", 3}, {"]", 3}, {"OF", 0}, {"CURVE", 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lex(c.text), c.tokens) << "text: " << c.text;
    }
}

TEST(SchemaValueLexer, LongStringIsHeldWhole) {
    const std::string body(100000, 'x');
    const Tokens got = Lex("('" + body + "')");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].first, "'" + body + "'");
    EXPECT_EQ(got[1].second, 0);
}

TEST(SchemaValueLexer, EmptyTextIsTheEnd) {
    ztk::ZTKCKValueLexC lex;
    lex.SetText("");
    EXPECT_EQ(lex.NextToken(), 0);
    EXPECT_EQ(lex.tokenKind, 6);
    EXPECT_EQ(lex.tokenText, "");
}

}  // namespace

namespace {

TEST(SchemaValueLexer, StringWithDoubledQuotesOutlastsTheEndAndANulEndsTheText) {
    ztk::ZTKCKValueLexC lex;
    lex.SetText("'it''s'");
    ASSERT_EQ(lex.NextToken(), 1);
    EXPECT_EQ(lex.tokenText, "'it's'");
    EXPECT_EQ(lex.NextToken(), 0);
    EXPECT_EQ(lex.tokenText, "'it's'");  // the end keeps the last token, made single

    // The explicit length 6 keeps the NUL and the " 34" behind it; without it the string would
    // already end at "12" and prove nothing about the lexer.
    const std::string withNul("12\0 34", 6);
    EXPECT_EQ(Lex(withNul), (Tokens{{"12", 1}}));
}

}  // namespace
