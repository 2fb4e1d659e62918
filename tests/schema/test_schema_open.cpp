// The conformance check as a caller meets it: files opened for reading, findings taken out with
// PopMsg (newest first), the open succeeding whatever the check finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/schema_records.h"
#include "support/test_support.h"
#include "ztk_ap202.h"

namespace {

using schematest::Finding;

// The last four arguments of the open call. Static storage keeps them valid after OpenForReading
// returns, while the file is still open.
char g_text[4][300];

// Hands over a modifiable, null-terminated copy of the path, which lives only until the call
// returns. A result of 0 is what the callers take as success.
int OpenForReading(const std::string& path) {
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    return ZTKopen_AP202(name.data(), 0, 0.01, 0.001, 0.0, 2, 2, g_text[0], g_text[1], g_text[2], g_text[3]);
}

std::string Fixture(const char* name) { return std::string(ZTK_TEST_DATA_DIR) + "/schema/" + name; }

// Opens the file, takes out every pending finding oldest first, and closes it again.
std::vector<Finding> FindingsOf(const std::string& path) {
    // EXPECT, not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. After a failed open the rest still runs, and the comparison in the test reports the
    // difference.
    EXPECT_EQ(OpenForReading(path), 0) << path;
    std::vector<ztktest::Popped> popped = ztktest::PopAll();
    std::vector<Finding> out;
    // Walks backwards to undo the newest-first order and flips the sign, because messages carry
    // positive codes: a popped 51005 becomes the -51005 used in the expected rows.
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) out.push_back(Finding{-it->code, it->name, it->message});
    ZTKclose_AP202();
    return out;
}

struct Expected {
    int code;
    int id;
    const char* name;
    const char* text;
};

std::vector<Finding> Make(const std::vector<Expected>& rows) {
    std::vector<Finding> out;
    for (const Expected& e : rows) out.push_back(schematest::F(e.code, e.id, e.name, e.text));
    return out;
}

// Builds the findings for records that nothing references, which carry a code and a name but no
// offending text.
std::vector<Finding> Unreferenced(const std::vector<std::pair<int, const char*>>& records) {
    std::vector<Finding> out;
    for (const auto& r : records) out.push_back(schematest::F(-57001, r.first, r.second));
    return out;
}

// The report on unreferenced records comes after all findings on values, so expected lists are
// joined in that order and not merged by id.
std::vector<Finding> Join(std::vector<Finding> a, const std::vector<Finding>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Complex instances are reported under this common name, as they hold several parts instead of one
// entity name.
const char kComplex[] = "ZTK_COMPLEX_INSTANCE";

// Typed values, "*", "$" where optional, part mode against record mode, cycles of complex
// instances and the exempt entity names: nothing to report.
TEST(SchemaOpen, WellFormedFilePasses) { EXPECT_EQ(FindingsOf(Fixture("schema_pass.stp")), std::vector<Finding>{}); }

// Each of the 17 records fails its own check and is referenced by nothing, so it appears once in
// each half. Failing does not exempt a record from the second report.
TEST(SchemaOpen, ValueFindings) {
    const std::vector<Finding> expected = Join(
        Make({
            {-55002, 101, "DIRECTION", ""},
            {-55001, 102, "DIRECTION", ""},
            {-50003, 103, "DIRECTION", ""},
            {-51004, 104, "CARTESIAN_POINT", "1"},
            {-51005, 105, "CARTESIAN_POINT", "."},
            {-52002, 106, "CARTESIAN_POINT", "$"},
            {-56001, 107, "SI_UNIT", "metre"},
            {-56002, 108, "SI_UNIT", ")"},
            {-55004, 109, "DIRECTION", ""},
            {-55003, 110, "CARTESIAN_POINT", ""},
            {-50004, 111, "POLYLINE", "#1"},
            {-51001, 112, "COMPOSITE_CURVE_SEGMENT", "TRUE"},
            {-51002, 113, "B_SPLINE_CURVE", "2."},
            {-51003, 114, "B_SPLINE_CURVE", "X"},
            {-50002, 115, "CIRCLE", ""},
            {-50002, 116, "CARTESIAN_POINT", ""},
            {-50001, 117, "CARTESIAN_POINT", ""},
        }),
        Unreferenced({{101, "DIRECTION"},
                      {102, "DIRECTION"},
                      {103, "DIRECTION"},
                      {104, "CARTESIAN_POINT"},
                      {105, "CARTESIAN_POINT"},
                      {106, "CARTESIAN_POINT"},
                      {107, "SI_UNIT"},
                      {108, "SI_UNIT"},
                      {109, "DIRECTION"},
                      {110, "CARTESIAN_POINT"},
                      {111, "POLYLINE"},
                      {112, "COMPOSITE_CURVE_SEGMENT"},
                      {113, "B_SPLINE_CURVE"},
                      {114, "B_SPLINE_CURVE"},
                      {115, "CIRCLE"},
                      {116, "CARTESIAN_POINT"},
                      {117, "CARTESIAN_POINT"}}));
    EXPECT_EQ(FindingsOf(Fixture("schema_values.stp")), expected);
}

// A reference counts even if its target fails: 204 and 209 have findings of their own but are
// missing from the second half, because 205 and 212 refer to them. Record 212 gets -53001, not the
// -53002 of a missing record, since 209 exists but does not fit. The id 99999999999 is too large
// for a 32-bit integer and is reported like a missing record, with its digits intact.
TEST(SchemaOpen, ReferenceAndNameFindings) {
    const std::vector<Finding> expected = Join(
        Make({
            {-53001, 201, "COMPOSITE_CURVE_SEGMENT", "1"},
            {-53002, 202, "COMPOSITE_CURVE_SEGMENT", "999"},
            {-53002, 203, "COMPOSITE_CURVE_SEGMENT", "99999999999"},
            {-51005, 204, kComplex, "5."},
            {-53003, 205, "MAPPED_ITEM", "204"},
            {-53004, 208, "COMPOSITE_CURVE_SEGMENT", "206"},
            {-54001, 209, "CLOTHOID", ""},
            {-54001, 210, kComplex, ""},
            {-50006, 211, kComplex, "#5"},
            {-53001, 212, "COMPOSITE_CURVE_SEGMENT", "209"},
        }),
        // The point that only the CLOTHOID references is reported too.
        Unreferenced({{201, "COMPOSITE_CURVE_SEGMENT"},
                      {202, "COMPOSITE_CURVE_SEGMENT"},
                      {203, "COMPOSITE_CURVE_SEGMENT"},
                      {205, "MAPPED_ITEM"},
                      {207, "MAPPED_ITEM"},
                      {208, "COMPOSITE_CURVE_SEGMENT"},
                      {210, kComplex},
                      {211, kComplex},
                      {212, "COMPOSITE_CURVE_SEGMENT"},
                      {215, "CARTESIAN_POINT"}}));
    EXPECT_EQ(FindingsOf(Fixture("schema_refs.stp")), expected);
}

// Record 302 fails its check yet is absent from the second half, because its entity name is exempt
// from that report.
TEST(SchemaOpen, UnreferencedReport) {
    const std::vector<Finding> expected = Join(Make({
                                                   {-53001, 302, "DRAUGHTING_TITLE", "7"},
                                                   {-51005, 307, "MAPPED_ITEM", "5."},
                                               }),
                                               Unreferenced({{301, "CARTESIAN_POINT"},
                                                             {303, kComplex},
                                                             {306, "CARTESIAN_POINT"},
                                                             {307, "MAPPED_ITEM"}}));
    EXPECT_EQ(FindingsOf(Fixture("schema_unreferenced.stp")), expected);
    // Every finding is logged as well.
    const std::string log = ztktest::ReadLog();
    // The log writes the code without its sign, after the entity name, and still holds the lines
    // once the file is closed.
    EXPECT_NE(log.find("MAPPED_ITEM : 51005 : "), std::string::npos);
    EXPECT_NE(log.find("ZTK_COMPLEX_INSTANCE : 57001 : "), std::string::npos);
}

// Files made to exhaust the check: a value nested 100,000 levels deep, and complex instances
// that reference the next one twice along a long chain. Both open, and end.
TEST(SchemaOpen, CraftedFilesEnd) {
    // Starting from a file without findings means that whatever is reported below comes from the
    // inserted records.
    std::string body = ztktest::ReadFile(Fixture("schema_pass.stp"));
    // The longer marker picks the ENDSEC that closes the data section, not the one after the
    // header. It includes the CRLF, so the fixture has to keep those line endings.
    const std::size_t end = body.find("ENDSEC;\r\nEND-ISO");
    ASSERT_NE(end, std::string::npos);
    const std::string head = body.substr(0, end);
    const std::string tail = body.substr(end);

    std::string deep = "#400=FILL_AREA_STYLE_TILES";
    // A level opens twelve parentheses but closes nine: three are used up by select members that
    // are tried first and fail after "(*", so they have no closing partner.
    const std::string prefix = "(*,*,((*,(*,((((*(*(*,((*";
    const std::string suffix = "))))),*))),*)";
    for (int i = 0; i < 100000; ++i) deep += prefix;
    deep += "#4";
    for (int i = 0; i < 100000; ++i) deep += suffix;
    deep += ";\r\n";
    ztktest::WriteFile("deep.stp", head + deep + tail);
    EXPECT_EQ(FindingsOf("deep.stp"),
              Make({{-50001, 400, "FILL_AREA_STYLE_TILES", ""}, {-57001, 400, "FILL_AREA_STYLE_TILES", ""}}));

    std::string chain;
    // Each record refers to the next one twice, so checking the target anew for each reference
    // would take about 2^100 steps. The test ends only if the result for a complex instance is
    // reused.
    const int n = 100;
    for (int i = 0; i < n; ++i) {
        const std::string next = "#" + std::to_string(501 + i);
        chain += "#" + std::to_string(500 + i) + "=(REPRESENTATION_ITEM('')REPRESENTATION_MAP(" + next + ",*)MAPPED_ITEM(*," +
                 next + "));\r\n";
    }
    // Gives record 599 an existing target, 600; without it the last link would be reported as a
    // missing record.
    chain += "#" + std::to_string(500 + n) + "=CARTESIAN_POINT('',(1.,2.));\r\n";
    ztktest::WriteFile("chain.stp", head + chain + tail);
    // Records 501 to 600 are each referenced by the one before, which leaves just the head of the
    // chain unreferenced.
    EXPECT_EQ(FindingsOf("chain.stp"), Unreferenced({{500, kComplex}}));
}

}  // namespace
