// Feature holders: reserved names, the text's base point and anchor, the leader order, arrow
// sides and the copy into caller structures with its 256-byte texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "readmap/feature_holders.h"
#include "support/crafted_instances.h"

using namespace ztk;

using ztktest::PendingCodes;

namespace {

// The kind comes from the reserved prefix and the name from what follows it. Leading blanks or
// other text before the prefix do not hide it; without a prefix the kind is 0 and the name empty.
TEST(ReadHolders, SubfigureNamesGiveKindAndNameAfterThePrefix) {
    const struct {
        const char* representation;
        int kind;
        const char* name;
    } cases[] = {
        {"$$ZTK_FM_PART1", 1, "PART1"}, {"$$ZTK_FG_PART1", 2, "PART1"}, {"$$ZTK_G_PART1", 3, "PART1"},
        {"$$ZTK_P_PART1", 4, "PART1"},  {"  $$ZTK_FG_B", 2, "B"},       {"PART1", 0, ""},
        {"X$$ZTK_P_Y", 4, "Y"},
        // The prefix at the start decides; the written name after it may hold prefixes too.
        {"$$ZTK_FG_A$$ZTK_FM_B", 2, "A$$ZTK_FM_B"}, {"$$ZTK_P_$$ZTK_FG_C", 4, "$$ZTK_FG_C"},
    };
    for (const auto& c : cases) {
        ZTKMapF_SFIGORGC h;
        h.SetName(c.representation);
        ZTKA_SFIG_ORG out{};
        h.GetStruct(&out);
        EXPECT_EQ(out.kind, c.kind) << c.representation;
        EXPECT_STREQ(out.name, c.name) << c.representation;
    }
}

// The names must match exactly: a trailing blank already gives index 0, and a projection name
// never sets an arrow index or the reverse.
TEST(ReadHolders, ReservedOccurrenceNamesGiveProjectionAndArrowIndices) {
    const struct {
        const char* name;
        int projection;
        int arrow;
    } cases[] = {{"$$ZTK_prj_1", 1, 0}, {"$$ZTK_prj_2", 2, 0}, {"$$ZTK_arw_1", 0, 1},
                 {"$$ZTK_arw_2", 0, 2}, {"$$ZTK_prj_2 ", 0, 0}, {"", 0, 0}};
    for (const auto& c : cases) {
        ZTKMapF_LINEC line;
        line.SetProjectionIndex(c.name);
        ZTKMapF_TERMSYMBOLC terminator;
        terminator.SetArrowIndex(c.name);
        EXPECT_EQ(line.projectionIndex, c.projection) << c.name;
        EXPECT_EQ(terminator.arrowIndex, c.arrow) << c.name;
    }
}

// A reserved literal name wins over the alignment, as in the first case, where 'baseline right' is
// ignored; the alignment serves when the name is empty. Left and right paths give direction 1, up
// and down 2, and unknown words -1.
TEST(ReadHolders, TextBasePointDirectionAndAnchor) {
    const struct {
        const char* literalName;
        const char* alignment;
        const char* path;
        int basePoint;
        int direction;
        double y;  // anchor y for the placement (0, 0), height 10, angle 0, ratios 1 and 0
    } cases[] = {
        {"$$ZTK_middleline centre", "baseline right", ".RIGHT.", 5, 1, 5.0},
        {"", "baseline right", ".DOWN.", 3, 2, -5.0},
        {"$$ZTK_baseline centre", "", ".LEFT.", 2, 1, -5.0},
        {"$$ZTK_topline centre", "", ".UP.", 8, 2, 10.0},
        {"other", "top left", ".SIDEWAYS.", -1, -1, 0.0},
    };
    for (const auto& c : cases) {
        ZTKMapF_TEXTSTRINGC t;
        t.f.height = 10.0;
        t.SetAlignment(c.literalName, c.alignment);
        t.SetPath(c.path);
        // Without a known base point the call returns 0 and the anchor stays at the origin.
        EXPECT_EQ(t.ComputeAnchor(0.0, 0.0, 1.0, 0.0), c.basePoint == -1 ? 0 : 1) << c.literalName;
        EXPECT_EQ(t.f.base_point, c.basePoint) << c.literalName;
        EXPECT_EQ(t.f.direction, c.direction) << c.path;
        EXPECT_NEAR(t.f.y, c.y, 1e-12) << c.literalName;
        EXPECT_NEAR(t.f.x, 0.0, 1e-12);
    }
}

TEST(ReadHolders, AnchorOfRatiosWithoutHeightStaysAtThePlacement) {
    ZTKMapF_TEXTSTRINGC t;
    t.f.height = 10.0;
    t.SetAlignment("$$ZTK_topline left", "");
    // The two ratios add up to 0, so there is no extent to scale the height by. The call still
    // succeeds and leaves the anchor at (3, 4).
    EXPECT_EQ(t.ComputeAnchor(3.0, 4.0, 0.5, -0.5), 1);
    EXPECT_EQ(t.f.x, 3.0);
    EXPECT_EQ(t.f.y, 4.0);
}

TEST(ReadHolders, TextsAreCutTo256BytesAndTheTextFeatureRecordsIt) {
    const struct {
        std::size_t length;
        std::size_t kept;
        bool recorded;
    } cases[] = {{255, 255, false}, {256, 256, true}, {300, 256, true}};
    // At 256 bytes nothing is lost, yet the code is already recorded; 255 is the longest text that
    // passes without one.
    for (const auto& c : cases) {
        ZTKMapF_TEXTSTRINGC t;
        t.text = std::string(c.length, 'a');
        ZTKF_TEXT out{};
        EXPECT_EQ(t.GetStruct(&out), 1);
        EXPECT_EQ(std::string(out.str).size(), c.kept) << c.length;
        // PendingCodes also takes the codes off the list; the check for an empty list further down
        // depends on that.
        EXPECT_EQ(PendingCodes(), c.recorded ? std::vector<int>{-31041} : std::vector<int>{}) << c.length;

        ZTKMapF_SFIGLOCC placement;  // other holders cut without a record
        placement.text = std::string(c.length, 'b');
        ZTKF_SFIG_LOCATE p{};
        placement.GetStruct(&p);
        EXPECT_EQ(std::string(p.name).size(), c.kept);
        EXPECT_TRUE(PendingCodes().empty());
    }
    // A double-byte character across the 256th byte is not split.
    ZTKMapF_TEXTSTRINGC t;
    // The text has 257 bytes, and a plain cut at 256 would keep the lead byte 82 without its
    // second byte. The whole character is dropped, which leaves 255.
    t.text = std::string(255, 'a') + "\x82\xa0";
    ZTKF_TEXT out{};
    t.GetStruct(&out);
    EXPECT_EQ(std::string(out.str).size(), 255u);
    // Called only to empty the list of the code just recorded.
    PendingCodes();
}

TEST(ReadHolders, LeaderStartsAtTheVertexNearestTheArrow) {
    const std::vector<double> x = {0.0, 5.0, 10.0}, y = {0.0, 0.0, 0.0};
    ZTKMapF_BALLOONC nearArrow;
    // The arrow at x = 12 is 2 away from the last vertex and 12 from the first, so the order is
    // reversed and the leader starts at 10.
    EXPECT_EQ(nearArrow.SetLeader(12.0, 0.0, 3, x, y), 1);
    ASSERT_EQ(nearArrow.f.x.GetSize(), 3);
    EXPECT_EQ(nearArrow.f.x[0], 10.0);
    EXPECT_EQ(nearArrow.f.x[2], 0.0);
    ZTKMapF_LABELC farArrow;
    EXPECT_EQ(farArrow.SetLeader(-1.0, 0.0, 3, x, y), 1);
    EXPECT_EQ(farArrow.f.x[0], 0.0);
    // A count of 4 exceeds the three coordinates given and is refused, while a count of 0 is valid
    // and clears the leader set before.
    EXPECT_EQ(farArrow.SetLeader(0.0, 0.0, 4, x, y), 0);
    EXPECT_EQ(farArrow.SetLeader(0.0, 0.0, 0, x, y), 1);
    EXPECT_EQ(farArrow.f.x.GetSize(), 0);
}

TEST(ReadHolders, ArrowSidesOfDimensions) {
    // Linear from (0, 0) to (10, 0).
    ZTKArrowSides s = ZTKLinearArrowSides(true, true, 0, 0, 10, 0, 1, 0, -1, 0);
    // Each arrow points from its own end towards the other, which gives side 2; turned round, both
    // give side 1.
    EXPECT_EQ(s.side1, 2);
    EXPECT_EQ(s.side2, 2);
    s = ZTKLinearArrowSides(true, true, 0, 0, 10, 0, -1, 0, 1, 0);
    EXPECT_EQ(s.side1, 1);
    EXPECT_EQ(s.side2, 1);
    // The first arrow is at right angles to the line and so has no side; the second lies along it,
    // but its flag is false, which also gives 0.
    s = ZTKLinearArrowSides(true, false, 0, 0, 10, 0, 0, 1, 1, 0);
    EXPECT_EQ(s.side1, 0);
    EXPECT_EQ(s.side2, 0);
    // Radius from (0, 0) to (10, 0).
    EXPECT_EQ(ZTKRadiusArrowSides(true, 0, 0, 10, 0, 1, 0).side1, 1);
    // Pointing back to the centre gives 2, pointing away from it gives 1.
    EXPECT_EQ(ZTKRadiusArrowSides(true, 0, 0, 10, 0, -1, 0).side1, 2);
    // Angular about (0, 0), arrows at (10, 0) and (0, 10): turned +90 / -90 from their radii.
    s = ZTKAngularArrowSides(true, true, 0, 0, 10, 0, 0, 10, 0, 1, 1, 0);
    // The first arrow's radius is at 0 degrees and its direction at 90; the second's radius is at
    // 90 and its direction at 0. Both point into the angle between them, which is side 2.
    EXPECT_EQ(s.side1, 2);
    EXPECT_EQ(s.side2, 2);
    s = ZTKAngularArrowSides(true, true, 0, 0, 10, 0, 0, 10, 0, -1, -1, 0);
    EXPECT_EQ(s.side1, 1);  // the radius at 0 degrees turned by -90 is the direction 270
    EXPECT_EQ(s.side2, 1);
}

TEST(ReadHolders, CompositeCurveCarriesStyleButNoLayer) {
    ZTKMapF_COMPOSITEC h;
    // The first value, 5, is the layer; it is dropped, and GetStyle reports 0 for it below.
    h.SetStyle({5, 2, 3, 4});
    h.f.flag = 1;
    ZTKA_COMPOSITE_CURVE_ORG out{};
    h.GetStruct(&out);
    EXPECT_EQ(out.color, 2);
    EXPECT_EQ(out.type, 3);
    EXPECT_EQ(out.line_width, 4);
    EXPECT_EQ(out.flag, 1);
    EXPECT_EQ(h.GetStyle().layer, 0);
}

}  // namespace
