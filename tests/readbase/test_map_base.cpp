// The map bases and parameter converters: binding a mapper to an instance, and every accessor's
// decoding, its result past the end and its output left alone when a value does not decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/process_state.h"
#include "p21/instance_table.h"
#include "readbase/map_base.h"
#include "readbase/map_entity.h"
#include "support/test_support.h"

using namespace ztk;

namespace {

ZTKInstanceRecord Rec(int id, std::string name, std::string params) {
    ZTKInstanceRecord r;
    r.id = id;
    r.entityName = std::move(name);
    r.kind = ZTKRecordKindOf(r.entityName);
    r.paramText = std::move(params);
    return r;
}

// The codes and names pending, oldest first; the list is emptied.
std::vector<std::pair<int, std::string>> TakeRecords() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& r : ztk::ZTKProcess().errors) out.emplace_back(r->code, r->name);
    ZTKClearErrorList();
    return out;
}

}  // namespace

TEST(MapConverter, ScalarAccessorsDecodeOrLeaveTheOutput) {
    const std::vector<std::string> params = {
        "'A''B'", "''", "'\\X2\\30A2\\X0\\'", ".U.", ".UNSPECIFIED.", ".F.", "$", "*", " #12", "1.5E+02",
        "'a'b",   "$",  "99999999999",        "-7",  "'it''s'",       "noquote",
    };
    ZTKMapEntAConvC p(&params);
    std::string s = "x";
    EXPECT_EQ(0, p.GetString(0, &s));
    EXPECT_EQ("A'B", s);
    EXPECT_EQ(0, p.GetString(1, &s));
    EXPECT_EQ("", s);
    EXPECT_EQ(0, p.GetString(2, &s));
    EXPECT_EQ(ztktest::Cp932("\xE3\x82\xA2"), s);  // katakana A
    EXPECT_EQ(0, p.GetString(10, &s));
    EXPECT_EQ("a", s);
    EXPECT_EQ(0, p.GetString(14, &s));
    EXPECT_EQ("it's", s);
    EXPECT_EQ(0, p.GetString(15, &s));
    EXPECT_EQ("noquote", s);  // no quote at all: the text as it stands

    int logical = 7;
    EXPECT_EQ(0, p.GetLogical(3, &logical));  // .U. is none of the three
    EXPECT_EQ(7, logical);
    EXPECT_EQ(0, p.GetLogical(4, &logical));
    EXPECT_EQ(1, logical);
    EXPECT_EQ(0, p.GetLogical(5, &logical));
    EXPECT_EQ(0, logical);

    int ref = 5;
    EXPECT_EQ(0, p.GetReference(6, &ref));
    EXPECT_EQ(0, p.GetReference(7, &ref));
    EXPECT_EQ(5, ref);  // "$" and "*" leave it
    EXPECT_EQ(0, p.GetReference(8, &ref));
    EXPECT_EQ(12, ref);

    double real = 3.0;
    EXPECT_EQ(0, p.GetReal(6, &real));
    EXPECT_EQ(0.0, real);
    EXPECT_EQ(0, p.GetReal(9, &real));
    EXPECT_EQ(150.0, real);

    int integer = 3;
    EXPECT_EQ(0, p.GetInteger(11, &integer));
    EXPECT_EQ(0, integer);
    EXPECT_EQ(0, p.GetInteger(12, &integer));
    EXPECT_EQ(2147483647, integer);  // bounded, not wrapped
    EXPECT_EQ(0, p.GetInteger(13, &integer));
    EXPECT_EQ(-7, integer);
}

TEST(MapConverter, LongStringComesBackWhole) {
    const std::vector<std::string> params = {"'" + std::string(300, 'x') + "'"};
    std::string s;
    EXPECT_EQ(0, ZTKMapEntAConvC(&params).GetString(0, &s));
    EXPECT_EQ(std::string(300, 'x'), s);
}

// A huge string is decoded only as far as any reader keeps: past the limit, on a character
// boundary, and still longer than every field so that a reader sees it is too long.
TEST(MapConverter, HugeStringIsDecodedUpToTheLimit) {
    struct Case {
        std::string body;
        std::size_t kept;
    };
    const std::string kanji = "\\X2\\8868\\X0\\";  // two bytes each in CP932
    std::string run = "\\X2\\";
    for (std::size_t i = 0; i < kZTKReadTextLimit; ++i) run += "8868";
    const Case cases[] = {
        {std::string(kZTKReadTextLimit * 10, 'x'), kZTKReadTextLimit},
        {std::string(kZTKReadTextLimit - 1, 'x') + run + "\\X0\\", kZTKReadTextLimit + 1},
        {std::string(kZTKReadTextLimit * 2, '\'') , kZTKReadTextLimit},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> params = {"'" + c.body + "'", "IDENTIFIER('" + c.body + "')"};
        ZTKMapEntAConvC p(&params);
        std::string s, typed;
        EXPECT_EQ(0, p.GetString(0, &s));
        EXPECT_EQ(1, p.GetTypedString(1, "IDENTIFIER", &typed));
        EXPECT_EQ(c.kept, s.size());
        EXPECT_EQ(s, typed);
    }
    // The cut never splits the double-byte character that crosses the limit.
    const std::vector<std::string> params = {"'" + std::string(kZTKReadTextLimit - 1, 'x') + kanji + "'"};
    std::string s;
    ZTKMapEntAConvC(&params).GetString(0, &s);
    EXPECT_EQ(std::string(kZTKReadTextLimit - 1, 'x') + "\x95\x5C", s);
}

TEST(MapConverter, TypedValues) {
    const std::vector<std::string> params = {"LENGTH_MEASURE(2.5)", "POSITIVE_LENGTH_MEASURE(2.5)",
                                             "IDENTIFIER('abc')", "'plain'", " IDENTIFIER ( 'x)y' ) "};
    ZTKMapEntAConvC p(&params);
    double v = 9.0;
    EXPECT_EQ(0, p.GetTypedReal(0, "LENGTH_MEASURE", &v));
    EXPECT_EQ(2.5, v);
    // The type name is found inside, but the leading P is none of its characters.
    EXPECT_EQ(0, p.GetTypedReal(1, "LENGTH_MEASURE", &v));
    EXPECT_EQ(0.0, v);
    v = 9.0;
    EXPECT_EQ(0, p.GetTypedReal(0, "POSITIVE_LENGTH_MEASURE", &v));
    EXPECT_EQ(9.0, v);

    std::string s;
    EXPECT_EQ(1, p.GetTypedString(2, "IDENTIFIER", &s));
    EXPECT_EQ("abc", s);
    s.clear();
    EXPECT_EQ(1, p.GetTypedString(3, "IDENTIFIER", &s));  // no type name: the caller's empty text
    EXPECT_EQ("", s);
    EXPECT_EQ(1, p.GetTypedString(4, "IDENTIFIER", &s));
    EXPECT_EQ("x)y", s);
}

TEST(MapConverter, Lists) {
    const std::vector<std::string> params = {"(#1,#2,#3)", "(0.,1.5)", "(PARAMETER_VALUE(0.),PARAMETER_VALUE(1.))",
                                             "(#5,PARAMETER_VALUE(1.))", "()", "( #7 , #8 )"};
    ZTKMapEntAConvC p(&params);
    int count = -1;
    std::vector<int> ids;
    EXPECT_EQ(0, p.GetReferenceList(0, &count, &ids));
    EXPECT_EQ(3, count);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), ids);
    EXPECT_EQ(0, p.GetReferenceList(4, &count, &ids));
    EXPECT_EQ(0, count);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(0, p.GetReferenceList(5, &count, &ids));
    EXPECT_EQ((std::vector<int>{7, 8}), ids);

    std::vector<double> values;
    EXPECT_EQ(0, p.GetRealList(1, &count, &values));
    EXPECT_EQ(2, count);
    EXPECT_EQ((std::vector<double>{0.0, 1.5}), values);
    EXPECT_EQ(0, p.GetTypedList(2, "PARAMETER_VALUE", &count, &values));
    EXPECT_EQ(2, count);
    EXPECT_EQ((std::vector<double>{0.0, 1.0}), values);
    EXPECT_EQ(0, p.GetTypedList(3, "PARAMETER_VALUE", &count, &values));
    EXPECT_EQ(2, count);  // the count is the items, the values only those of the type
    EXPECT_EQ((std::vector<double>{1.0}), values);

    // A reader that needs the first values of a list takes only those; the count stays whole.
    const std::vector<std::string> reals = {"( 1.5, 2.5 ,3.5,4.5)"};
    EXPECT_EQ(0, ZTKMapEntAConvC(&reals).GetRealList(0, &count, &values, 2));
    EXPECT_EQ(4, count);
    EXPECT_EQ((std::vector<double>{1.5, 2.5}), values);
}

// The accessors that keep the first values of a list give what the whole-list accessors give
// for them, and the same count; past the end they write nothing.
TEST(MapConverter, FirstValuesOfAListAsTheWholeListGivesThem) {
    const std::vector<std::string> params = {"(#1,#2,#3)", "()", "( )", "( #7 , #8 )", "(,#2)", "(#9)", "$",
                                             "(0.,1.5,2.)", "(4.25)", "( 1.5, 2.5 )", "(1.E400,-0.)"};
    ZTKMapEntAConvC p(&params);
    for (int k = 0; k <= static_cast<int>(params.size()); ++k) {
        int listCount = -1;
        std::vector<int> ids;
        const int listResult = p.GetReferenceList(k, &listCount, &ids);
        int count = -1;
        int first = -1;
        EXPECT_EQ(listResult, p.GetFirstReference(k, &count, &first)) << k;
        EXPECT_EQ(listCount, count) << k;
        EXPECT_EQ(ids.empty() ? -1 : ids[0], first) << k;

        std::vector<double> values;
        const int realResult = p.GetRealList(k, &listCount, &values, 2);
        double kept[2] = {-1.0, -1.0};
        int taken = -1;
        count = -1;
        EXPECT_EQ(realResult, p.GetReals(k, &count, kept, 2, &taken)) << k;
        if (realResult != 0) {
            EXPECT_EQ(-1, taken);
            continue;
        }
        EXPECT_EQ(listCount, count) << k;
        ASSERT_EQ(values.size(), static_cast<std::size_t>(taken)) << k;
        for (int i = 0; i < taken; ++i) EXPECT_EQ(0, std::memcmp(&values[i], &kept[i], sizeof(double))) << k;
    }
}

TEST(MapConverter, EveryAccessorPastTheEndWritesNothing) {
    const std::vector<std::string> params = {"#1", "#2"};
    ZTKMapEntAConvC p(&params);
    int i = 4, count = 4;
    double d = 4.0;
    std::string s = "keep";
    std::vector<int> ids{9};
    std::vector<double> values{9.0};
    for (int k : {2, 3, -1}) {
        EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetLogical(k, &i));
        EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetString(k, &s));
        EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetReal(k, &d));
        EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetReference(k, &i));
        EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetInteger(k, &i));
        EXPECT_EQ(0, p.GetTypedString(k, "IDENTIFIER", &s));
        EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetTypedReal(k, "LENGTH_MEASURE", &d));
        EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetRealList(k, &count, &values));
        EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetReferenceList(k, &count, &ids));
        EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetTypedList(k, "PARAMETER_VALUE", &count, &values));
    }
    EXPECT_EQ(4, i);
    EXPECT_EQ(4, count);
    EXPECT_EQ(4.0, d);
    EXPECT_EQ("keep", s);
    EXPECT_EQ((std::vector<int>{9}), ids);
    EXPECT_EQ((std::vector<double>{9.0}), values);
}

TEST(MapConverter, SelectPartOfAComplexInstance) {
    const std::vector<std::string> parts = {"CURVE_STYLE('c',#5)", "CURVE('x')", "NAMED_UNIT(*)"};
    ZTKMapEntCConvC p(&parts);
    std::string s;
    EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetString(0, &s));  // nothing selected yet
    EXPECT_EQ(1, p.SelectPart("CURVE"));  // a prefix selects the first part it begins
    EXPECT_EQ(0, p.GetString(0, &s));
    EXPECT_EQ("c", s);
    int ref = 0;
    EXPECT_EQ(0, p.GetReference(1, &ref));
    EXPECT_EQ(5, ref);
    EXPECT_EQ(0, p.SelectPart("SI_UNIT"));
    EXPECT_EQ(ztk::kZTKMapPastEnd, p.GetString(0, &s));

    // A name with a byte above 0x7F is trimmed off byte by byte, which stops at that byte, so
    // the parameters are those of what is left: one text for each of these parts.
    for (const std::string name : {"ABCDEFGHIJ\x82", "ABC\x82"}) {
        const std::vector<std::string> named = {"CURVE(#1)", name + "(#7)"};
        ZTKMapEntCConvC c(&named);
        EXPECT_EQ(1, c.SelectPart(name.c_str()));
        ASSERT_EQ(1, c.GetCount()) << name;
        EXPECT_EQ(0, c.GetString(0, &s));
        EXPECT_EQ("\x82(#7", s) << name;
    }
}

class MapBinding : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, table_.CreateWorkFile(4096));
        table_.AddEntity(Rec(20, "CIRCLE", "('c',#30,2.)"));
        table_.AddEntity(Rec(10, ZTK_COMPLEX_INSTANCE, "(LENGTH_UNIT()NAMED_UNIT(*))"));
        ZTKClearErrorList();
    }
    ZTKInstanceIDC table_;
};

TEST_F(MapBinding, SetInstanceLoadsTheRecordOrRecords53005) {
    ZTKMapEntityBaseC m(&table_);
    EXPECT_EQ(-53005, m.SetInstance(0));
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{-53005, ""}}), TakeRecords());
    EXPECT_EQ(0, m.SetInstance(20));
    EXPECT_EQ("CIRCLE", m.GetBoundEntityName());
    EXPECT_EQ("('c',#30,2.)", m.GetBoundParameterText());
    EXPECT_EQ((ztk::ZTKParamList{"'c'", "#30", "2."}), m.GetParameterList());
    // Bound to id 0 later, the record carries the current name and the stored id.
    EXPECT_EQ(-53005, m.SetInstance(0));
    ASSERT_EQ(1u, ztk::ZTKProcess().errors.size());
    EXPECT_EQ("CIRCLE", ztk::ZTKProcess().errors[0]->name);
    EXPECT_NE(std::string::npos, ztk::ZTKProcess().errors[0]->message.find("#20"));
    ZTKClearErrorList();
    EXPECT_EQ(-53005, m.SetInstance(99));
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{-53005, ""}}), TakeRecords());

    ZTKMapEntityBaseC complex(&table_);
    EXPECT_EQ(0, complex.SetInstance(10));
    EXPECT_EQ((ztk::ZTKParamList{"LENGTH_UNIT()", "NAMED_UNIT(*)"}), complex.GetParameterList());
}

TEST_F(MapBinding, ReloadAndBindingToHeldValues) {
    ZTKMapEntityBaseC m(&table_);
    EXPECT_EQ(ztk::kZTKMapNoKind, m.ReloadInstance());
    m.SetInstanceText(99, "COLOUR_RGB", {"''", "1."});
    EXPECT_EQ("COLOUR_RGB", m.GetBoundEntityName());
    EXPECT_EQ(2u, m.GetParameterList().size());
    EXPECT_EQ(ztk::kZTKMapNoRecord, m.ReloadInstance());
    m.SetInstanceText(20, "X", {});
    EXPECT_EQ(0, m.ReloadInstance());
    EXPECT_EQ("CIRCLE", m.GetBoundEntityName());
    EXPECT_EQ(3u, m.GetParameterList().size());
    EXPECT_TRUE(ztk::ZTKProcess().errors.empty());  // neither records anything
}

namespace {

// A member that follows its parameter 0 as a child of its own kind: a cycle in the file.
class SelfFollowing : public ZTKMapEntityMemberC {
public:
    explicit SelfFollowing(const ZTKInstanceIDC* t) : ZTKMapEntityMemberC(t, "LOOP") {}
    int MapEntity() override {
        ZTKMapEntAConvC p = Params();
        int next = 0;
        if (int r = Require(p.GetReference(0, &next))) return r;
        return Follow(child, next);
    }
    ztk::ZTKMapChild<SelfFollowing> child;
};

}  // namespace

TEST_F(MapBinding, MemberRecordsMissingParametersAndBoundsItsDepth) {
    table_.AddEntity(Rec(30, "LOOP", "(#40)"));
    table_.AddEntity(Rec(40, "LOOP", "(#30)"));
    table_.AddEntity(Rec(50, "LOOP", "()"));
    table_.AddEntity(Rec(60, "LOOP", "($)"));
    SelfFollowing cycle(&table_);
    ASSERT_EQ(0, cycle.SetInstance(30));
    EXPECT_EQ(ztk::kZTKMapNoKind, cycle.MapEntity());  // ends at the depth bound, not on the stack
    int depth = 0;
    for (const SelfFollowing* m = &cycle; m->child; m = m->child.get()) ++depth;
    EXPECT_EQ(kZTKMaxMapDepth, depth);

    SelfFollowing empty(&table_);
    ASSERT_EQ(0, empty.SetInstance(50));
    EXPECT_EQ(-55001, empty.MapEntity());
    ASSERT_EQ(1u, ztk::ZTKProcess().errors.size());
    EXPECT_EQ("LOOP", ztk::ZTKProcess().errors[0]->name);
    EXPECT_NE(std::string::npos, ztk::ZTKProcess().errors[0]->message.find("#50"));
    ZTKClearErrorList();

    // "$" as the reference: the child, bound to id 0, records -53005 under its preset name.
    SelfFollowing omitted(&table_);
    ASSERT_EQ(0, omitted.SetInstance(60));
    EXPECT_EQ(-53005, omitted.MapEntity());
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{-53005, "LOOP"}}), TakeRecords());
    EXPECT_NE(nullptr, omitted.child);  // made and kept though its binding failed
}

namespace {

// Every text of the list read as a real and as an integer gives what the runtime's text
// conversions give for it, bit for bit.
void ExpectRuntimeNumbers(const std::vector<std::string>& params) {
    ZTKMapEntAConvC p(&params);
    for (std::size_t k = 0; k < params.size(); ++k) {
        const std::string& text = params[k];
        double real = -1.0;
        ASSERT_EQ(0, p.GetReal(static_cast<int>(k), &real));
        const double expected = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(0, std::memcmp(&real, &expected, sizeof real)) << text;
        int integer = -1;
        ASSERT_EQ(0, p.GetInteger(static_cast<int>(k), &integer));
        long long wide = std::strtoll(text.c_str(), nullptr, 10);
        EXPECT_EQ(integer, wide > INT_MAX ? INT_MAX : wide < INT_MIN ? INT_MIN : static_cast<int>(wide)) << text;
    }
}

}  // namespace

// The converters read plain decimal numbers without a copy; every form must give what the
// runtime's text conversions give for the same text.
TEST(MapConverter, NumbersReadAsTheRuntimeReadsThem) {
    ExpectRuntimeNumbers({
        "1.",     "-2.5",     "1.5E+02",  "1.E",       "1.e5x",   ".5",     "-.5",      ".",
        "-",      "+3.25",    " 4.5",     "0x1A",      "-0x10",   "1E400",  "-1E400",   "1E-400",
        "4.9E-324", "007",    "12AB",     "99999999999", "-99999999999", "$", "*",   "#12",
        "inf",    "1.2.3",    "0.1000000000000000055511151231257827021181583404541015625",
    });
}

// The short forms read by hand meet the general conversion at their bounds: 15 and 16
// significant digits, powers of ten of 22 and 23 either way, 18 and 19 digits of an integer,
// zeros before and after the digits, signed zeros, exponents of every form, and values whose
// nearest double is hard to find.
TEST(MapConverter, ShortNumberFormsMeetTheGeneralConversion) {
    ExpectRuntimeNumbers({
        "0.",        "-0.",        "-0",        "0.000000",   "-0.000000",   "17.500000",  "3.125000",
        "0.1",       "0.2",        "0.3",       "-0.7",       "1.7976931348623157",        "2.2250738585072014",
        "123456789012345.",        "1234567890123456.",       "999999999999999.",          "9007199254740993.",
        "9007199254740992.",       "0.000000000000001",       "000000000000000000000001.5",
        "1.000000000000000",       "1.0000000000000000",      "100000000000000000000000.",
        "1E22",      "1E23",       "1E-22",     "1E-23",      "123456789012345E-22",       "123456789012345E-23",
        "999999999999999E22",      "999999999999999E7",       "9.99999999999999E22",       "1.5e-7",
        "1.5E+7",    "1.5E-07",    "1.5E007",   "1.5E0007",   "1.5E",        "1.5E+",      "1.5E-",
        "1.5Ex",     "2.5 ",       "2.5,",      "5E-324",     "2.4703282292062327E-324",   "1.5e308",
        "0.5000000000000001",      "0.30000000000000004",     "4.35",        "8.41",       "-1.23456789012345",
        "89255.0E-22",             "4398046511104.5",         "0.0000000000000000000001",
        "-0.00000000000000000000001",          "123456789012345678",      "1234567890123456789",
        "-123456789012345678",     "-1234567890123456789",    "2147483647",  "2147483648", "-2147483648",
        "-2147483649", "9223372036854775807", "9223372036854775808",
    });
}

namespace {

// The general readings of references and lists, written out plainly: what the converters give
// for any text, fast forms or not.
bool IsBlankByte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int ClampedInteger(const std::string& text) {
    const long long wide = std::strtoll(text.c_str(), nullptr, 10);
    return wide > INT_MAX ? INT_MAX : wide < INT_MIN ? INT_MIN : static_cast<int>(wide);
}

// Leading blanks off, then every '#', then the integer.
int ReferenceItem(std::string item) {
    std::size_t i = 0;
    while (i < item.size() && IsBlankByte(item[i])) ++i;
    while (i < item.size() && item[i] == '#') ++i;
    return ClampedInteger(item.substr(i));
}

std::string TrimmedBody(std::string s, bool blanksFirst) {
    auto left = [&](auto drop) {
        std::size_t i = 0;
        while (i < s.size() && drop(s[i])) ++i;
        s.erase(0, i);
    };
    auto right = [&](auto drop) {
        while (!s.empty() && drop(s.back())) s.pop_back();
    };
    auto paren = [](char open) { return [open](char c) { return c == open; }; };
    if (blanksFirst) {
        left(IsBlankByte), left(paren('(')), right(IsBlankByte), right(paren(')'));
    } else {
        left(paren('(')), left(IsBlankByte), right(paren(')')), right(IsBlankByte);
    }
    return s;
}

std::vector<std::string> Items(const std::string& body) {
    std::vector<std::string> items(1);
    for (char c : body) {
        if (c == ',') {
            items.emplace_back();
        } else {
            items.back() += c;
        }
    }
    return items;
}

// Every accessor of references and numbers gives for the text what the general readings give.
void ExpectGeneralReadings(const std::string& text) {
    const std::vector<std::string> params = {text};
    ZTKMapEntAConvC p(&params);

    int ref = -77;
    ASSERT_EQ(0, p.GetReference(0, &ref));
    std::size_t lead = 0;
    while (lead < text.size() && IsBlankByte(text[lead])) ++lead;
    EXPECT_EQ(lead < text.size() && text[lead] == '#' ? ReferenceItem(text) : -77, ref) << text;

    const std::vector<std::string> realItems = Items(TrimmedBody(text, false));
    std::vector<double> expected;
    for (const std::string& item : realItems) expected.push_back(std::strtod(item.c_str(), nullptr));
    int count = -1;
    std::vector<double> values;
    ASSERT_EQ(0, p.GetRealList(0, &count, &values));
    EXPECT_EQ(static_cast<int>(realItems.size()), count) << text;
    ASSERT_EQ(expected.size(), values.size()) << text;
    EXPECT_EQ(0, std::memcmp(expected.data(), values.data(), values.size() * sizeof(double))) << text;
    double kept[2] = {-1.0, -1.0};
    int taken = -1;
    ASSERT_EQ(0, p.GetReals(0, &count, kept, 2, &taken));
    EXPECT_EQ(static_cast<int>(realItems.size()), count) << text;
    ASSERT_EQ(std::min<int>(2, static_cast<int>(expected.size())), taken) << text;
    EXPECT_EQ(0, std::memcmp(expected.data(), kept, static_cast<std::size_t>(taken) * sizeof(double))) << text;

    const std::string refBody = TrimmedBody(text, true);
    std::vector<int> expectedIds;
    if (!std::all_of(refBody.begin(), refBody.end(), IsBlankByte)) {
        for (const std::string& item : Items(refBody)) expectedIds.push_back(ReferenceItem(item));
    }
    std::vector<int> ids = {5};
    ASSERT_EQ(0, p.GetReferenceList(0, &count, &ids));
    EXPECT_EQ(expectedIds, ids) << text;
    EXPECT_EQ(static_cast<int>(expectedIds.size()), count) << text;
    int first = -77;
    ASSERT_EQ(0, p.GetFirstReference(0, &count, &first));
    EXPECT_EQ(static_cast<int>(expectedIds.size()), count) << text;
    EXPECT_EQ(expectedIds.empty() ? -77 : expectedIds[0], first) << text;
}

}  // namespace

// References and lists read by hand in their plain forms meet the general readings at every
// edge: blanks, signs, omitted values, empty items, 9 and 10 digit ids, a '#' alone, doubled
// marks, 15 and 16 digits, exponents and typed values.
TEST(MapConverter, PlainReferencesAndListsMeetTheGeneralReading) {
    const char* const cases[] = {
        "#12", "#0", "#", "##12", " #12", "#12 ", "#-5", "#+5", "#123456789", "#1234567890", "#999999999",
        "#2147483648", "#0000000001", "#12a", "#12,#3", "$", "*", "", "()", "( )", "(#1)", "(#1,#2)",
        "(#1,,#3)", "(,#2)", "(#1,)", "( #7 , #8 )", "((#1))", "(#1", "#1)", "(# 1)", "(#1234567890,#2)",
        "(#5,PARAMETER_VALUE(1.))", "(1.5,2.5)", "(68.500000,0.000000)", "(-0.,0.)", "(-,.)", "(.,-.5)",
        "(123456789012345.,1234567890123456.)", "(0.000000000000001,1.0000000000000001)", "(1.E400,-0.)",
        "(1E22,1E23)", "( 1.5, 2.5 ,3.5,4.5)", "(1.5 ,2.5)", "(+1.5,0x10)", "(1.5E+02,1.e5x)", "(12,-7)",
        "(LENGTH_MEASURE(2.5))", "(\t3.25\r\n,\f4.)", "(007.50,-000.25)", "(#1 )", "( #1)", "(#1))",
        "(1.5 )", "(\v1.5)", "(1.5))", "(()", "(,)", "(x)",
    };
    for (const char* text : cases) ExpectGeneralReadings(text);
}

// Random texts of the characters that numbers, references and lists are made of.
TEST(MapConverter, RandomTextsMeetTheGeneralReading) {
    static const char kAlphabet[] = "#0123456789012345678901234567890123456789-.,() E+$";
    std::mt19937 random(16);
    std::uniform_int_distribution<int> length(0, 14);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int i = length(random); i > 0; --i) text += kAlphabet[pick(random)];
        ExpectGeneralReadings(text);
        ExpectRuntimeNumbers({text});
    }
}

// A string of one byte, which a name mostly is, comes back as the general decoding (that of a
// typed value) gives it, whatever the byte.
TEST(MapConverter, OneByteStringsAsTheGeneralDecodingGivesThem) {
    std::vector<std::string> params;
    for (int c = 0; c < 256; ++c) {
        const std::string text = std::string("'") + static_cast<char>(c) + "'";
        params.push_back(text);
        params.push_back("Z(" + text + ")");
    }
    ZTKMapEntAConvC p(&params);
    for (int k = 0; k < static_cast<int>(params.size()); k += 2) {
        std::string s = "prior", general = "prior";
        ASSERT_EQ(0, p.GetString(k, &s));
        ASSERT_EQ(1, p.GetTypedString(k + 1, "Z", &general));
        EXPECT_EQ(general, s) << k / 2;
    }
    std::string blank;
    ASSERT_EQ(0, p.GetString(2 * ' ', &blank));
    EXPECT_EQ(" ", blank);
}
