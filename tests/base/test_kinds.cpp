// The one declaration of the feature kinds and of the built-in/user code boundary: the facts
// every layer reads from it, and the lookup by type name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/kinds.h"

namespace {

using ztk::ZTKFeatureId;

// Each flag is compared for equality with membership in the set, so the test fails both when a
// listed kind loses the flag and when an unlisted kind gains it.
TEST(Kinds, OnlyTheFiveCurveKindsStandInACompositeCurveAndOnlyTheBlockIsKeptForTheSheet) {
    const std::set<std::string> segments = {"ARC", "ELLIPSE_ARC", "POLYLINE", "SPLINE", "CLOTHOID"};
    std::set<std::string> names;
    for (const ztk::ZTKFeatureRow& row : ztk::kZTKFeatureRows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "named twice";
        EXPECT_EQ(row.inCompositeCurve, segments.count(row.name) == 1);
        EXPECT_EQ(row.attributeBlock, std::string(row.name) == "ATTRIBUTE");
    }
    // The inserts above refuse repeats, so this is the number of rows; adding or removing a kind
    // must change it.
    EXPECT_EQ(names.size(), 24u);
    // Angular dimensions are passed in the curve dimension's structure, so their row has to give
    // that size.
    EXPECT_EQ(ztk::ZTKFeatureRowOf(ZTKFeatureId::AngularDimension).size, sizeof(ZTKF_CURVE_DIMENSION));
}

TEST(Kinds, TypeNamesAreFoundExactly) {
    for (const ztk::ZTKFeatureRow& row : ztk::kZTKFeatureRows) {
        const std::string copy = row.name;  // found by content, not by address
        EXPECT_EQ(ztk::ZTKFindFeatureRow(copy.c_str()), &row) << row.name;
    }
    // Near misses in case, blanks and length, then two names that have no row of their own.
    for (const char* bad : {"line", "LINE ", " LINE", "LIN", "", "SHEET", "COMPOSITE_CURVE"}) {
        EXPECT_EQ(ztk::ZTKFindFeatureRow(bad), nullptr) << '"' << bad << '"';
    }
    // A null name is answered like an unknown one.
    EXPECT_EQ(ztk::ZTKFindFeatureRow(nullptr), nullptr);
}

// The rows for 16 and 17 pin both sides of the boundary, for colours and line types alike.
TEST(Kinds, ColourAndLineTypeCodesFromSeventeenOnAreUserDefined) {
    const struct {
        int code;
        ztk::ZTKTableType colour, lineType;
    } rows[] = {
        {1, ztk::kZTKTablePreColour, ztk::kZTKTablePreLineType},
        {16, ztk::kZTKTablePreColour, ztk::kZTKTablePreLineType},
        {17, ztk::kZTKTableUserColour, ztk::kZTKTableUserLineType},
        {256, ztk::kZTKTableUserColour, ztk::kZTKTableUserLineType},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(ztk::ZTKColourTable(r.code), r.colour) << r.code;
        EXPECT_EQ(ztk::ZTKLineTypeTable(r.code), r.lineType) << r.code;
    }
}

}  // namespace
