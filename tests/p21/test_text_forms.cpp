// CP932 text to and from Part 21 string bodies, plane-angle text and vector angles.
#include "p21/text_forms.h"

#include <gtest/gtest.h>

#include "p21/p21_string_grammar.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using ztk::ZTKDecodeP21String;
using ztk::ZTKEncodeP21String;

namespace {

std::string Bytes(std::initializer_list<unsigned> bytes) {
    std::string s;
    for (unsigned b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// The code unit of a one-character text, read back from its encoded body.
long SingleCodeUnit(const std::string& character) {
    const std::string body = ZTKEncodeP21String(character);
    if (body.size() != 12 || body.compare(0, 4, "\\X2\\") != 0 || body.compare(8, 4, "\\X0\\") != 0)
        return -1;
    return std::stol(body.substr(4, 4), nullptr, 16);
}

bool IsRowLead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEE) || (b >= 0xFA && b <= 0xFC); }

// Splits a CP932 byte text into characters: a lead byte (0x81-0x9F, 0xE0-0xFC) and a trail
// byte (0x40-0xFC but 0x7F) make one, every other byte is one of its own.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t len = 1;
        if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < text.size()) {
            const auto t = static_cast<unsigned char>(text[i + 1]);
            if (t >= 0x40 && t <= 0xFC && t != 0x7F) len = 2;
        }
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace

TEST(TextFormsEncode, Examples) {
    struct Case {
        std::string text;
        std::string body;
    };
    const Case cases[] = {
        {"", ""},
        {"a'b", "a''b"},
        {"\\", "\\\\"},
        {"plain text 123", "plain text 123"},
        {Bytes({0x82, 0xA0, 0x82, 0xA2}), "\\X2\\30423044\\X0\\"},           // あい share one run
        {Bytes({0x95, 0x5C}), "\\X2\\8868\\X0\\"},                           // 表: trail 0x5C not doubled
        {Bytes({0xB1}), "\\X2\\FF71\\X0\\"},                                 // half-width ｱ
        {Bytes({0xA0}), "\\X2\\3000\\X0\\"},                                 // 0xA0 is unassigned
        {"x" + Bytes({0x82, 0xA0}) + "y", "x\\X2\\3042\\X0\\y"},
        {Bytes({0x82, 0xA0}) + "'" + Bytes({0xB1}), "\\X2\\3042\\X0\\''\\X2\\FF71\\X0\\"},
        {Bytes({0x81, 0x60}), "\\X2\\FF5E\\X0\\"},
        {Bytes({0x81, 0x5F}), "\\X2\\FF3C\\X0\\"},
        {Bytes({0x87, 0x40}), "\\X2\\2460\\X0\\"},
        {Bytes({0xED, 0x40}), "\\X2\\7E8A\\X0\\"},
        {Bytes({0xEE, 0xEF}), "\\X2\\2170\\X0\\"},
        {Bytes({0xFA, 0x40}), "\\X2\\2170\\X0\\"},
        // A lead byte at the end has no character: U+3000 stands for it (a run is never empty).
        {"a" + Bytes({0x82}), "a\\X2\\3000\\X0\\"},
        {Bytes({0x82, 0xA0, 0xFC}), "\\X2\\30423000\\X0\\"},
        {"x\n" + Bytes({0xF0}), "x\\X2\\000A3000\\X0\\"},
        // Control bytes become code units inside the run logic: no line can be broken.
        {"a\r\nb", "a\\X2\\000D000A\\X0\\b"},
        {Bytes({0x82, 0xA0}) + "\t" + Bytes({0x7F}), "\\X2\\30420009007F\\X0\\"},
        {std::string("a\0b", 3), "a\\X2\\0000\\X0\\b"},
        // Undefined codes of a mapped row give U+3000 and take both bytes.
        {Bytes({0x85, 0x40}) + "z", "\\X2\\3000\\X0\\z"},
        // A mapped lead byte followed by a byte outside the trail range: U+3000 for the
        // lead byte alone, and the next byte is its own character.
        {Bytes({0x82}) + "1", "\\X2\\3000\\X0\\1"},
        {Bytes({0x82}) + "'", "\\X2\\3000\\X0\\''"},
        {Bytes({0x81}) + " b", "\\X2\\3000\\X0\\ b"},
        {Bytes({0x81, 0x7F}) + "z", "\\X2\\3000007F\\X0\\z"},
        {Bytes({0x81, 0xFD}) + "z", "\\X2\\30003000\\X0\\z"},
        // Lead bytes without a row (user-defined and unassigned codes): U+3000 for the
        // character, two bytes with a valid trail byte, else one; nothing after them is lost.
        {Bytes({0xF0, 0x40}) + "end", "\\X2\\3000\\X0\\end"},
        {Bytes({0xEF, 0x9F, 0x82, 0xA0}), "\\X2\\30003042\\X0\\"},
        {Bytes({0xF9, 0x20}), "\\X2\\3000\\X0\\ "},
        // Bytes that start no character: U+3000 each, and the byte after it is kept.
        {Bytes({0x80}) + "A", "\\X2\\3000\\X0\\A"},
        {Bytes({0xFD}) + "z", "\\X2\\3000\\X0\\z"},
        {Bytes({0x80, 0x41}) + "b", "\\X2\\3000\\X0\\Ab"},
        {Bytes({0x80}) + "\n", "\\X2\\3000000A\\X0\\"},
        {Bytes({0xFF, 0x7F}), "\\X2\\3000007F\\X0\\"},
        {Bytes({0xFE, 0x82, 0xA0}), "\\X2\\30003042\\X0\\"},
        {Bytes({0xFD, 0xFD, 0x40}), "\\X2\\30003000\\X0\\@"},
        {Bytes({0xA0}) + "x", "\\X2\\3000\\X0\\x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZTKEncodeP21String(c.text), c.body) << "text bytes: " << ::testing::PrintToString(c.text);
    }
}

TEST(TextFormsDecode, Examples) {
    struct Case {
        std::string body;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"it''s", "it's"},
        {"a\\\\b", "a\\b"},
        {"\\x2\\3042\\x0\\", Bytes({0x82, 0xA0})},
        {"\\X2\\0041\\X0\\", "A"},
        {"\\X2\\2170\\X0\\", Bytes({0xEE, 0xEF})},  // lowest code, not 0xFA40
        {"\\X2\\3042\\X0\\\\X2\\3044\\X0\\", Bytes({0x82, 0xA0, 0x82, 0xA2})},
        {"\\X2\\30423044\\X0\\", Bytes({0x82, 0xA0, 0x82, 0xA2})},
        {"\\X2\\ff71\\X0\\", Bytes({0xB1})},     // lower-case hexadecimal digits
        {"\\X2\\8868\\X0\\", Bytes({0x95, 0x5C})},
        {"\\X2\\FF5E\\X0\\", Bytes({0x81, 0x60})},
        {"\\X2\\2252\\X0\\", Bytes({0x81, 0xE0})},  // also at 0x8790 and 0xFA5B
        {"\\X2\\FFE2\\X0\\", Bytes({0x81, 0xCA})},  // also at 0xEEF9 and 0xFA54
        {"\\X2\\000D000A\\X0\\", "\r\n"},
        {"\\X2\\0000\\X0\\", std::string(1, '\0')},
        {"\\X2\\E000\\X0\\x", "x"},               // no CP932 form: nothing written
        {"\\X2\\\\X0\\ab", "ab"},                // an empty run
        {"a\\X1\\b", "a\\X1\\b"},               // other directives are copied
        // Malformed input never reads past the end of the body.
        {"'", "'"},
        {"ab'", "ab'"},
        {"a'b", "a'"},                            // a quote takes the byte after it
        {"\\", "\\"},
        {"\\X2\\", ""},
        {"\\X2\\30", "30"},
        {"\\X2\\304", "304"},
        {"\\X2\\30G2\\X0\\", "30G2"},
        {"\\X2\\3042zz", Bytes({0x82, 0xA0}) + "zz"},
        {"\\X2\\3042\\X0", Bytes({0x82, 0xA0}) + "\\X0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZTKDecodeP21String(c.body), c.text) << "body: " << c.body;
    }
}

// The directives \X\hh, \S\c (under \PA\ to \PI\) and \X4\ give one character each, which
// becomes CP932 as a \X2\ code unit does; a character that CP932 does not hold comes out as
// the directive text that encodes it alone.
TEST(TextFormsDecode, OtherDirectives) {
    struct Case {
        std::string body;
        std::string text;
    };
    const std::string plusMinus = Bytes({0x81, 0x7D});
    const Case cases[] = {
        {"A\\X\\B1", "A" + plusMinus},
        {"\\X\\b1\\x\\41", plusMinus + "A"},  // either letter case
        {"\\X\\27\\X\\5C", "'\\"},
        {"\\X\\E9x", "\\X\\E9x"},
        {"\\X\\e9", "\\X\\E9"},              // the directive text in its upper-case form
        {"A\\S\\1", "A" + plusMinus},
        {"\\S\\i", "\\S\\i"},
        {"\\S\\''", Bytes({0x81, 0x98})},       // a quote as c is doubled: 0xA7, the section sign
        {"\\S\\\\\\", "\\S\\\\"},              // a backslash as c: 0xDC, outside CP932
        // \PA\ to \PI\ select the part for the rest of the string and give nothing.
        {"\\PA\\x\\PA\\", "x"},
        {"\\PE\\\\S\\0\\S\\1", Bytes({0x84, 0x40, 0x84, 0x41})},  // Cyrillic
        {"\\PG\\\\S\\a", Bytes({0x83, 0xBF})},                    // Greek alpha
        {"\\PH\\\\S\\*", Bytes({0x81, 0x7E})},                    // 0xAA of part 8 is the times sign
        {"\\PE\\\\S\\0\\PA\\\\S\\1", Bytes({0x84, 0x40}) + plusMinus},
        {"\\PG\\\\X\\B1", plusMinus},                             // \X\ is always part 1
        {"\\PB\\\\S\\1", "\\PB\\\\S\\1"},   // outside CP932 under another part: the part is named
        {"\\PI\\\\S\\P", "\\PI\\\\S\\P"},
        {"\\PC\\\\S\\%", "\\PC\\\\S\\%"},   // a position part 3 leaves unassigned
        {"\\pg\\\\s\\a", Bytes({0x83, 0xBF})},
        // \X4\: groups of eight hexadecimal digits up to \X0\.
        {"A\\X4\\000000B1\\X0\\", "A" + plusMinus},
        {"\\X4\\000030420000304400000041\\X0\\b", Bytes({0x82, 0xA0, 0x82, 0xA2}) + "Ab"},
        {"\\X4\\00003042000000E9\\X0\\", Bytes({0x82, 0xA0}) + "\\X4\\000000E9\\X0\\"},
        {"\\X4\\0001f600\\X0\\", "\\X4\\0001F600\\X0\\"},
        {"\\X4\\FFFFFFFF\\X0\\", "\\X4\\FFFFFFFF\\X0\\"},
        {"\\X4\\\\X0\\ab", "ab"},            // an empty run gives nothing, as a \X2\ one does
        // A surrogate pair is one character; without a CP932 form it gives nothing, like a
        // single code unit without one, and takes nothing after it along.
        {"\\X2\\D83DDE003042\\X0\\", Bytes({0x82, 0xA0})},
        {"\\X2\\D83D3042DE00\\X0\\x", Bytes({0x82, 0xA0}) + "x"},
        // Directives inside and right after a \X2\ run.
        {"\\X2\\3042\\X\\B1\\X0\\", Bytes({0x82, 0xA0}) + plusMinus},
        {"\\X2\\3042\\X0\\\\S\\1", Bytes({0x82, 0xA0}) + plusMinus},
        // A doubled backslash comes first: what follows it is text.
        {"\\\\X\\B1", "\\X\\B1"},
        {"\\\\\\X\\B1", "\\" + plusMinus},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZTKDecodeP21String(c.body), c.text) << "body: " << c.body;
    }
}

// A directive that is not well formed is copied as the other bytes of the body are.
TEST(TextFormsDecode, MalformedDirectivesAreCopied) {
    const std::pair<std::string, std::string> cases[] = {
        {"\\X\\", "\\X\\"},
        {"a\\X\\4", "a\\X\\4"},
        {"\\X\\4G", "\\X\\4G"},
        {"\\X\\ZZb", "\\X\\ZZb"},
        {"\\X4\\000000B1", "\\X4\\000000B1"},           // the \X0\ missing
        {"\\X4\\000000B1abc\\X0\\", "\\X4\\000000B1abc"},  // not whole groups; the \X0\ ends nothing
        {"\\X4\\000000B\\X0\\", "\\X4\\000000B"},       // a group of seven digits
        {"\\X4\\0000", "\\X4\\0000"},                   // a group cut by the end
        {"\\X4\\", "\\X4\\"},
        {"\\X4\\000000B1\\X0", "\\X4\\000000B1\\X0"},
        {"\\S\\", "\\S\\"},
        {"\\S\\'", "\\S\\'"},                           // a lone final quote
        {"\\S\\" + Bytes({0x82, 0xA0}), "\\S\\" + Bytes({0x82, 0xA0})},
        {"\\PJ\\x", "\\PJ\\x"},                         // no tenth part
        {"\\P\\x", "\\P\\x"},
        {"\\X3\\0041\\X0\\", "\\X3\\0041"},
    };
    for (const auto& [body, text] : cases) EXPECT_EQ(ZTKDecodeP21String(body), text) << "body: " << body;
}

// Decoding reads a body as the view it is given: it never looks at the bytes after it, whether
// a directive, a group or a doubled character is cut there.
TEST(TextFormsDecode, NothingIsReadPastTheBody) {
    const std::string bodies[] = {
        "a\\X\\B1\\S\\1\\PE\\\\S\\0\\X4\\00003042000000E9\\X0\\\\X2\\D83DDE003042\\X0\\it''s\\\\",
        "\\S\\''\\S\\\\\\X4\\0001F600\\X0\\\\X\\e9" + Bytes({0x82, 0xA0, 0x82}),
    };
    for (const std::string& body : bodies) {
        for (std::size_t n = 0; n <= body.size(); ++n) {
            // The prefix alone in a block of its own size, which the address sanitizer guards,
            // and as a view into the whole body: the two read the same.
            std::unique_ptr<char[]> own(new char[n ? n : 1]);
            std::memcpy(own.get(), body.data(), n);
            const std::string alone = ZTKDecodeP21String(std::string_view(own.get(), n));
            EXPECT_EQ(ZTKDecodeP21String(std::string_view(body.data(), n)), alone) << body.substr(0, n);
            for (std::size_t limit = 1; limit < 12; ++limit) {
                ZTKDecodeP21String(std::string_view(own.get(), n), limit);
            }
        }
    }
}

// A decoding limit never splits a character: the one that crosses the limit is kept whole,
// whether it arrives raw, in a run or as a directive text.
TEST(TextFormsDecode, ALimitKeepsTheCharacterThatCrossesIt) {
    struct Case {
        std::string body;
        std::size_t limit;
        std::string text;
    };
    const std::string a = Bytes({0x82, 0xA0});
    const Case cases[] = {
        {"x" + a + "y", 2, "x" + a},
        {"x" + a + "y", 3, "x" + a},
        {"x" + a + "y", 1, "x"},
        {"\\X2\\30423042\\X0\\", 3, a + a},
        {"abcd", 3, "abc"},
        {"\\X4\\000030420000304200003042\\X0\\", 3, a + a},
        // The directive text of a character outside CP932 is one character as well.
        {"\\X\\E9\\X\\E9", 3, "\\X\\E9"},
        {"\\X4\\000000E9000000E9\\X0\\", 1, "\\X4\\000000E9\\X0\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZTKDecodeP21String(c.body, c.limit), c.text) << "body: " << c.body << " limit " << c.limit;
    }
}

// Every double-byte code of the mapping decodes from its own encoded form to the lowest
// code of its character, found here by scanning all codes in order.
TEST(TextFormsMapping, EveryDoubleByteCodeComesBackAsItsLowestCode) {
    std::map<long, std::string> lowest;
    std::vector<std::pair<std::string, long>> codes;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsRowLead(lead)) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const std::string c = Bytes({lead, trail});
            const long unit = SingleCodeUnit(c);
            ASSERT_GE(unit, 0) << std::hex << lead << trail;
            lowest.emplace(unit, c);
            codes.emplace_back(c, unit);
        }
    }
    // 7724 defined codes share 7326 code units; every undefined code gives U+3000.
    EXPECT_EQ(lowest.size(), 7326u);
    EXPECT_EQ(lowest.at(0x3000), Bytes({0x81, 0x40}));
    for (const auto& [c, unit] : codes) {
        ASSERT_EQ(ZTKDecodeP21String(ZTKEncodeP21String(c)), lowest.at(unit))
            << "code unit " << std::hex << unit;
    }
}

TEST(TextFormsMapping, SingleBytesRoundTrip) {
    for (unsigned b = 0; b <= 0xDF; ++b) {
        if (b >= 0x80 && b <= 0x9F) continue;  // lead bytes
        const std::string c = Bytes({b});
        const std::string expected = b == 0xA0 ? Bytes({0x81, 0x40}) : c;
        EXPECT_EQ(ZTKDecodeP21String(ZTKEncodeP21String(c)), expected) << "byte " << b;
    }
}

// Encoding arbitrary bytes never crashes, writes a valid string body, and loses no character:
// decoding the whole body gives what each character gives alone.
TEST(TextFormsEncode, ArbitraryBytesLoseNothing) {
    std::mt19937 rng(20240611u);
    std::uniform_int_distribution<int> len(0, 40);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 10000; ++round) {
        std::string text;
        const int n = len(rng);
        for (int i = 0; i < n; ++i) text.push_back(static_cast<char>(byte(rng)));

        const std::string body = ZTKEncodeP21String(text);
        ASSERT_TRUE(p21test::IsStringBody(body)) << ::testing::PrintToString(text) << " gives " << body;
        std::string expected;
        const std::vector<std::string> chars = Characters(text);
        for (std::size_t k = 0; k < chars.size(); ++k) {
            // A lead byte without its trail byte: U+3000 (0x8140).
            const bool loneLead = chars[k].size() == 1 && Characters(chars[k] + "@").front().size() == 2;
            if (loneLead) {
                expected += Bytes({0x81, 0x40});
                continue;
            }
            const std::string one = ZTKDecodeP21String(ZTKEncodeP21String(chars[k]));
            ASSERT_FALSE(one.empty()) << ::testing::PrintToString(chars[k]);
            expected += one;
        }
        const std::string decoded = ZTKDecodeP21String(body);
        ASSERT_EQ(decoded, expected) << ::testing::PrintToString(text);
        // The decoded text is in its lowest form: it comes back unchanged.
        ASSERT_EQ(ZTKDecodeP21String(ZTKEncodeP21String(decoded)), decoded);
    }
}

// The grammar the encoder is held against refuses what a faulty writer makes.
TEST(TextFormsEncode, TheStringGrammarOfTheChecks) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"it''s \\\\ \\X2\\30423044\\X0\\ \\X\\E9 \\S\\a \\PA\\ \\X4\\00013042\\X0\\", true},
        {"a\nb", false},            // a raw control byte
        {"a" + Bytes({0x82}), false},  // a raw byte above 0x7E
        {"a'b", false},               // a lone quote
        {"a\\b", false},             // a lone backslash
        {"\\X2\\\\X0\\", false},     // an empty run
        {"\\X2\\304\\X0\\", false},   // a short group
        {"\\X2\\30a2\\X0\\", false},  // lower-case digits
        {"\\X2\\3042", false},        // a run left open
    };
    for (const auto& [body, valid] : cases) EXPECT_EQ(p21test::IsStringBody(body), valid) << body;
}

TEST(TextFormsReal, Table) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.00000000000000"},
        {-0.0, "0.00000000000000"},
        {1e-14, "0.00000000000001"},
        {4e-15, "0.00000000000000"},
        {2e-14, "0.00000000000002"},
        {1.0, "1.00000000000000"},
        {100.0, "100.000000000000"},
        {12.3, "12.3000000000000"},
        {3.14159265358979323846, "3.14159265358979"},
        {0.5, "0.50000000000000"},
        {0.00123456789012345, "0.00123456789012"},
        {0.123456789012345678, "0.12345678901234"},  // 15 digits rounded, then cut to 14 decimals
        {0.99999999999999999, "1.00000000000000"},
        {0.999999999999996, "0.99999999999999"},
        {6.123233995736766e-17, "0.00000000000000"},  // cos(90 degrees)
        {359.999999999999, "359.999999999999"},
        {123456789012345.0, "123456789012345."},
        // Negative values: the sign apart from the digits; all zeros carry no sign.
        {-1.0, "-1.00000000000000"},
        {-0.5, "-0.50000000000000"},
        {-3.14159265358979323846, "-3.14159265358979"},
        {-1e-14, "-0.00000000000001"},
        {5e-15, "0.00000000000001"},   // half a unit rounds up, on both sides
        {-5e-15, "-0.00000000000001"},
        {-4e-15, "0.00000000000000"},
        {-1e-15, "0.00000000000000"},
        {-6.123233995736766e-17, "0.00000000000000"},
        // 1e15 and more: every digit before the point.
        {1e15, "1000000000000000."},
        {999999999999999.9, "1000000000000000."},
        {1.5e20, "150000000000000000000."},
        {-2e16, "-20000000000000000."},
    };
    for (const Case& c : cases) {
        std::string out = "previous";
        EXPECT_EQ(&ztk::ZTKFormatReal(out, c.value), &out);
        EXPECT_EQ(out, c.text) << "value " << c.value;
    }
}

TEST(TextFormsReal, NonFiniteValuesGiveAValidReal) {
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        std::string out;
        EXPECT_EQ(ztk::ZTKFormatReal(out, v), "0.00000000000000");
    }
    std::string big;
    ztk::ZTKFormatReal(big, std::numeric_limits<double>::max());
    EXPECT_EQ(big.size(), 310u);  // 309 digits and the point
    EXPECT_EQ(big.back(), '.');
}

TEST(TextFormsAngle, Table) {
    struct Case {
        double y, x, degrees;
    };
    const double s = std::sqrt(0.5);
    const Case cases[] = {
        {0, 1, 0},
        {0, -1, 180},
        {-1, 0, 270},
        {1, 0, 90},
        {s, s, 45},
        {-s, s, 315},
        {-s, -s, 225},
        {0, 0, 0},
        {-0.0, 1, 0},   // no negative zero
        {-1e-20, 1, 0}, // rounds to 360, which is 0
    };
    for (const Case& c : cases) {
        const double a = ztk::ZTKVectorAngle(c.y, c.x);
        EXPECT_NEAR(a, c.degrees, 1e-12) << "y " << c.y << " x " << c.x;
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 360.0);
        EXPECT_FALSE(std::signbit(a));
    }
}
