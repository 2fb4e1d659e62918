// The three splitting functions of parameter texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "p21/split_params.h"

using ztk::ZTKSplitByDelimiter;
using ztk::ZTKSplitComplexParams;
using ztk::ZTKSplitParams;

namespace {

using Pieces = std::vector<std::string>;

enum class Fn { Params, Complex, Comma, Blank };

struct Case {
    Fn fn;
    std::string text;
    Pieces expected;
};

int Split(Fn fn, std::string text, Pieces& out) {
    switch (fn) {
    case Fn::Params: return ZTKSplitParams(text, out);
    case Fn::Complex: return ZTKSplitComplexParams(text, out);
    case Fn::Comma: return ZTKSplitByDelimiter(text, ',', out);
    case Fn::Blank: return ZTKSplitByDelimiter(text, ' ', out);
    }
    return -1;
}

}  // namespace

TEST(Split, TableOfCases) {
    const std::string kanjiWithComma = "'\x95\x5c,'";  // a quote, the kanji 0x955C, a comma, a quote
    const Case cases[] = {
        {Fn::Params, "(' ',#20,(1.,2.))", {"' '", "#20", "(1.,2.)"}},
        {Fn::Params, "('a,b)',2)", {"'a,b)'", "2"}},
        {Fn::Params, "('it''s,x',#3)", {"'it''s,x'", "#3"}},
        {Fn::Params, "(#1,(#2,(#3,#4)),$)", {"#1", "(#2,(#3,#4))", "$"}},
        {Fn::Params, "(1, 2 ,3)", {"1", " 2 ", "3"}},
        {Fn::Params, "(1,2)trailing,(x)", {"1", "2"}},
        {Fn::Params, "(1,2", {"1", "2"}},
        {Fn::Params, "(,)", {"", ""}},
        {Fn::Params, "()", {}},
        {Fn::Params, "(  )", {}},
        {Fn::Params, "(" + kanjiWithComma + ",2)", {kanjiWithComma, "2"}},
        {Fn::Params, "('\x95\x28',1)", {"'\x95\x28'", "1"}},  // a trail byte 0x28 is no parenthesis
        {Fn::Complex, "(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))",
         {"LENGTH_UNIT()", "NAMED_UNIT(*)", "SI_UNIT(.MILLI.,.METRE.)"}},
        {Fn::Complex, "(A(1) B('x)')C((1,2)))", {"A(1)", " B('x)')", "C((1,2))"}},
        {Fn::Complex, "(A(1)B", {"A(1)", "B"}},
        {Fn::Complex, "()", {}},
        {Fn::Comma, "a,,b", {"a", "", "b"}},
        {Fn::Comma, "", {""}},
        {Fn::Comma, ",", {"", ""}},
        {Fn::Blank, "TALVEK level2 AP202_mode", {"TALVEK", "level2", "AP202_mode"}},
        {Fn::Blank, "TALVEK  x", {"TALVEK", "", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Pieces out = {"left over"};
        int n = Split(c.fn, c.text, out);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(n, static_cast<int>(c.expected.size()));
        if (c.fn == Fn::Params || c.fn == Fn::Complex) {
            // The split of a record's text, which a NUL follows, gives the same views.
            ztk::ZTKViewList views = {"kept"};
            EXPECT_EQ(ztk::ZTKAppendRecordParams(c.text, c.fn == Fn::Complex, views), n);
            EXPECT_EQ(Pieces(views.begin() + 1, views.end()), c.expected);
        }
    }
    // A NUL inside the given length is an ordinary byte there too.
    const std::string withNul("(a\0b,c)", 7);
    ztk::ZTKViewList views;
    EXPECT_EQ(ztk::ZTKAppendRecordParams(withNul, false, views), 2);
    EXPECT_EQ(views[0], std::string_view("a\0b", 3));
}

// The record split reads the byte after the text, so its text can only come from a store that
// keeps a NUL there, and never from a temporary string whose bytes would go before the views.
static_assert(std::is_constructible_v<ztk::ZTKTerminatedText, const std::string&>);
static_assert(!std::is_constructible_v<ztk::ZTKTerminatedText, std::string>);
static_assert(!std::is_constructible_v<ztk::ZTKTerminatedText, const char*>);
static_assert(!std::is_constructible_v<ztk::ZTKTerminatedText, const char*, std::size_t>);
static_assert(!std::is_constructible_v<ztk::ZTKTerminatedText, std::string_view>);

TEST(Split, ByDelimiterWritesNulsOverTheDelimiters) {
    char text[] = "a,,b";
    Pieces out;
    EXPECT_EQ(ZTKSplitByDelimiter(text, ',', out), 3);
    EXPECT_EQ(std::string(text, sizeof text - 1), std::string("a\0\0b", 4));
}

// The readers split into views of the record's text and append to what they hold; an empty list
// adds nothing, however much the output held before.
TEST(Split, AppendingViewsOfTheText) {
    const std::string text = "('\x95\x5c,)',#20,(1.,2.))";
    std::vector<std::string_view> out = {"kept"};
    EXPECT_EQ(ztk::ZTKAppendParams(text, out), 3);
    EXPECT_EQ(out, (std::vector<std::string_view>{"kept", "'\x95\x5c,)'", "#20", "(1.,2.)"}));
    EXPECT_EQ(out[2].data(), text.data() + text.find("#20"));  // a view, not a copy
    EXPECT_EQ(ztk::ZTKAppendParams("(  )", out), 0);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(ztk::ZTKAppendComplexParams("(A()B(1))", out), 2);
    EXPECT_EQ(out.back(), "B(1)");
    EXPECT_EQ(ztk::ZTKSplitParams(std::string_view("(x)"), out), 1);
    EXPECT_EQ(out, (std::vector<std::string_view>{"x"}));
}

// A stop byte is found at every place of a long run of ordinary bytes, and bytes close to the stop
// bytes (the asterisk, the plus sign, a half-width katakana) stay inside their element, as does
// the second byte of a double-byte character however it falls.
TEST(Split, StopBytesAtEveryPlaceOfALongRun) {
    for (std::size_t k = 0; k < 20; ++k) {
        const std::string left(k, 'A');
        const std::string right(19 - k, 'B');
        std::vector<std::string_view> out;
        const std::string plain = "(" + left + "," + right + ")";
        ASSERT_EQ(ZTKSplitParams(std::string_view(plain), out), 2) << k;
        EXPECT_EQ(out[0], left);
        EXPECT_EQ(out[1], right);
        const std::string nested = "(" + left + "(x,'y)')" + right + ",#1)";
        ASSERT_EQ(ZTKSplitParams(std::string_view(nested), out), 2) << k;
        EXPECT_EQ(out[0], left + "(x,'y)')" + right);
        const std::string lookalikes = "(" + left + "*+\xB1" + right + ",#1)";
        ASSERT_EQ(ZTKSplitParams(std::string_view(lookalikes), out), 2) << k;
        EXPECT_EQ(out[0], left + "*+\xB1" + right);
        const std::string kanji = "(" + left + "\x95," + right + ",#1)";  // 0x95 0x2C is one character
        ASSERT_EQ(ZTKSplitParams(std::string_view(kanji), out), 2) << k;
        EXPECT_EQ(out[0], left + "\x95," + right);
        const std::string complex = "(" + left + "()" + right + "(')')" + ")";
        ASSERT_EQ(ZTKSplitComplexParams(std::string_view(complex), out), 2) << k;
        EXPECT_EQ(out[0], left + "()");
        EXPECT_EQ(out[1], right + "(')')");
        for (const std::string* text : {&plain, &nested, &lookalikes, &kanji, &complex}) {
            const bool isComplex = text == &complex;
            ztk::ZTKViewList views;
            const int n = ztk::ZTKAppendRecordParams(*text, isComplex, views);
            if (isComplex) {
                ZTKSplitComplexParams(std::string_view(*text), out);
            } else {
                ZTKSplitParams(std::string_view(*text), out);
            }
            EXPECT_EQ(n, static_cast<int>(out.size()));
            EXPECT_TRUE(std::equal(out.begin(), out.end(), views.begin(), views.end())) << *text;
        }
    }
}

namespace {

// The splits as a plain byte loop: a quote toggles a string, a CP932 lead byte takes the next byte
// with it (a lead byte at the very end stands alone), and parentheses and commas count outside
// strings only. Views are given as positions and lengths in the text.
using Spans = std::vector<std::pair<std::size_t, std::size_t>>;

Spans ReferenceSplit(std::string_view t, bool complex) {
    Spans out;
    const std::size_t n = t.size();
    int depth = 0;
    std::size_t start = 0;
    bool inString = false;
    std::size_t i = 0;
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            if (i + 1 < n) ++i;
            continue;
        }
        if (c == '\'') {
            inString = !inString;
            continue;
        }
        if (inString || (c != '(' && c != ')' && c != ',')) continue;
        if (c == '(') {
            if (++depth == 1) start = i + 1;
        } else if (complex) {
            if (c == ')' && --depth == 1) {
                out.emplace_back(start, i + 1 - start);
                start = i + 1;
            } else if (c == ')' && depth <= 0) {
                break;
            }
        } else if (c == ',') {
            if (depth == 1) {
                out.emplace_back(start, i - start);
                start = i + 1;
            }
        } else if (--depth < 1) {
            out.emplace_back(start, i - start);
            return out.size() == 1 && t.substr(start, i - start).find_first_not_of(' ') == std::string_view::npos
                       ? Spans{}
                       : out;
        }
    }
    if (complex) {
        if (start < i) out.emplace_back(start, i - start);
        return out;
    }
    out.emplace_back(start, n - start);
    if (out.size() == 1 && t.substr(start).find_first_not_of(' ') == std::string_view::npos) out.clear();
    return out;
}

template <class Views>
Spans SpansOf(std::string_view t, const Views& views) {
    Spans out;
    for (std::string_view v : views) out.emplace_back(static_cast<std::size_t>(v.data() - t.data()), v.size());
    return out;
}

// Every split of text, placed at the end of a buffer of its own (a string, with its NUL after it,
// where the split may read one), against the reference; the sanitizer build sees any read past
// the buffer.
void ExpectSplitsAsReference(const std::string& text, std::size_t offset) {
    for (const bool terminated : {false, true}) {
        std::vector<char> buffer(offset + text.size(), 'Z');
        std::copy(text.begin(), text.end(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
        const std::string store = std::string(offset, 'Z') + text;
        const std::string_view t(terminated ? store.data() + offset : buffer.data() + offset, text.size());
        for (const bool complex : {false, true}) {
            const Spans expected = ReferenceSplit(t, complex);
            ztk::ZTKViewList views = {"kept"};
            int n = 0;
            if (terminated) {
                n = ztk::ZTKAppendRecordParams(ztk::ZTKTerminatedText(store, offset), complex, views);
            } else {
                n = complex ? ztk::ZTKAppendComplexParams(t, views) : ztk::ZTKAppendParams(t, views);
            }
            ASSERT_EQ(n, static_cast<int>(expected.size()));
            ASSERT_EQ(SpansOf(t, std::vector<std::string_view>(views.begin() + 1, views.end())), expected)
                << (complex ? "complex " : "") << (terminated ? "record " : "") << offset;
            if (!terminated) {
                std::vector<std::string_view> list;
                complex ? ZTKSplitComplexParams(t, list) : ZTKSplitParams(t, list);
                ASSERT_EQ(SpansOf(t, list), expected);
                continue;
            }
            // The parameters of the parts found on the same walk are those the ordinary split gives
            // of each part, for every part but an unclosed last one, up to the number kept.
            ztk::ZTKPartParams parts;
            ztk::ZTKViewList again;
            ztk::ZTKAppendRecordParams(ztk::ZTKTerminatedText(store, offset), complex, again, &parts);
            ASSERT_EQ(SpansOf(t, again), expected);
            if (!complex) {
                ASSERT_EQ(parts.count, 0u);
                continue;
            }
            const std::size_t kept = std::min(ztk::ZTKPartParams::kParts, again.size());
            ASSERT_LE(parts.count, kept);
            ASSERT_GE(parts.count + 1, kept);
            for (std::size_t k = 0; k < parts.count; ++k) {
                std::vector<std::string_view> own;
                ZTKSplitParams(again[k], own);
                const std::vector<std::string_view> found(parts.params.begin() + parts.first[k],
                                                          parts.params.begin() + parts.first[k + 1]);
                ASSERT_EQ(SpansOf(t, found), SpansOf(t, own)) << "part " << k;
            }
        }
    }
}

}  // namespace

// The splits give what a plain byte loop gives for any text: hard cases moved along by runs of
// plain bytes, and random texts of the bytes that matter, at every length and place.
TEST(Split, AnyTextSplitsAsThePlainByteLoop) {
    const std::string hard[] = {
        "(' ',(12.500000,3.125000))",
        "(ANNOTATION_CURVE_OCCURRENCE()ANNOTATION_OCCURRENCE()REPRESENTATION_ITEM(' ')STYLED_ITEM((#140),#120))",
        "('\x95',1)",     // a lead byte before the closing quote takes it with it
        "(\x95(,1)",      // and a parenthesis
        "(a,\x95",        // a lead byte at the very end
        "(a,'x''y',b)",   // a doubled quote
        "(a,'open,b)",    // a string that does not close
        "(\xB1\xDF\x80\xFD\xFF,')')",  // high bytes that lead nothing
        "(a)b,c)",
        "(A()B(1))x(",
        "(A(1,(2,3),'a,b')B( )C(x,)D(E(F),G))",
        "(P()P()P()P()P()P()P()P()P()P()P()P()P()P()P()P()Q(1,2)R(3))",  // more parts than are kept
        "( , )",
        std::string("(a\0b,c)", 7),
        "",
        "(",
        ")",
        "'",
    };
    for (const std::string& h : hard) {
        for (std::size_t pad = 0; pad < 20; ++pad) {
            // The case moved along the blocks by a run of plain bytes after the first parenthesis.
            std::string text = h;
            if (!text.empty() && text[0] == '(') text.insert(1, std::string(pad, 'Q'));
            for (std::size_t offset = 0; offset < 16; offset += 5) {
                SCOPED_TRACE(text);
                ExpectSplitsAsReference(text, offset);
            }
        }
    }
    const char bytes[] = {'\'', '(', ')', ',', ' ', 'A', '#', '1', '\0', '\x81', '\x9F', '\xE0', '\xFC', '\xA0', '\x80'};
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (std::size_t length = 0; length <= 80; ++length) {
        for (int round = 0; round < 40; ++round) {
            std::string text(length, 'A');
            // Mostly plain letters, so that strings and lists stay open over whole blocks at times.
            const unsigned density = 1 + next() % 4;
            for (char& c : text) {
                if (next() % 4 < density) c = bytes[next() % sizeof bytes];
            }
            if (!text.empty() && next() % 2) text[0] = '(';
            SCOPED_TRACE(testing::PrintToString(text));
            ExpectSplitsAsReference(text, next() % 16);
        }
    }
}
