// The writing state: assembly numbers, the subfigure registry, composite curves, the lists that
// later mappings read, and the refusals of the assembly sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/status.h"
#include "writemap/direct_fixture.h"
#include "writemap/write_mapping_manager.h"

using namespace writetest;
using namespace ztk;

using WriteState = DirectWrite;

// The running sums gather both end points of each arc while the curve is open, and the next
// assembly name closes it: the curve is written, its id and mean point are stored and the sums
// start again at zero.
TEST_F(WriteState, TwoArcsMakeACompositeCurveWithTheMeanOfTheirEndPoints) {
    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(1);
    EXPECT_EQ(manager_->WriteAssemblyName(3, &curve), 1);
    EXPECT_EQ(manager_->GetAssemblyType(), 3);
    ZTKF_ARC first = Arc(0, 0, 10, 0, 0, 90);     // (10,0) to (0,10)
    ZTKF_ARC second = Arc(20, 0, 10, 0, 90, 180);  // (20,10) to (10,0)
    // In a composite curve the return value is the id of the segment. An arc takes five instances,
    // #50 to #90 and then #100 to #140.
    EXPECT_EQ(manager_->WriteNextFeature("ARC", &first), 90);
    EXPECT_EQ(manager_->WriteNextFeature("ARC", &second), 140);
    // Two arcs with two end points each: x adds up to 10 + 0 + 20 + 10 = 40 and y to 0 + 10 + 10 +
    // 0 = 20. A point shared by neighbouring arcs would count twice.
    EXPECT_EQ(manager_->GetSegmentPointSums().count, 4);
    EXPECT_NEAR(manager_->GetSegmentPointSums().sumX, 40.0, 1e-9);
    EXPECT_NEAR(manager_->GetSegmentPointSums().sumY, 20.0, 1e-9);
    EXPECT_TRUE(manager_->IsValidCompositeCurveCode(1));

    ZTKA_SHEET sheet = Sheet("S1");
    // Naming the sheet finishes the curve as #150, right after its last segment. The mean is 40 /
    // 4 = 10 and 20 / 4 = 5.
    EXPECT_EQ(manager_->WriteAssemblyName(1, &sheet), 2);
    ASSERT_EQ(manager_->GetAssemblyInstanceIds().size(), 1u);
    EXPECT_EQ(manager_->GetAssemblyInstanceIds()[0], 150);
    ASSERT_EQ(manager_->GetAssemblyMeanPoints().size(), 1u);
    EXPECT_NEAR(manager_->GetAssemblyMeanPoints()[0].x, 10.0, 1e-9);
    EXPECT_NEAR(manager_->GetAssemblyMeanPoints()[0].y, 5.0, 1e-9);
    EXPECT_EQ(manager_->GetSegmentPointSums().count, 0);
    EXPECT_TRUE(WrittenHolds("#150=COMPOSITE_CURVE(' ',(#90,#140),.T.);"));
    EXPECT_TRUE(manager_->IsValidCompositeCurveCode(1));
    // Number 2 was given out, but to the sheet, so it is no valid composite curve code.
    EXPECT_FALSE(manager_->IsValidCompositeCurveCode(2));
    EXPECT_TRUE(manager_->GetInvisibleInstanceIds().empty());
}

// A curve without segments is dropped when the next name arrives: it leaves the record -20036, no
// id and no mean point. Its number 1 goes to the following curve, so the list of numbers holds 1
// once.
TEST_F(WriteState, AnEmptyCompositeCurveGivesItsNumberToTheNext) {
    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(1);
    EXPECT_EQ(manager_->WriteAssemblyName(3, &curve), 1);
    EXPECT_EQ(manager_->WriteAssemblyName(3, &curve), 1);
    EXPECT_EQ(Codes(), std::vector<int>{-20036});
    EXPECT_EQ(manager_->GetCompositeCurveNumbers(), std::vector<int>{1});
    EXPECT_TRUE(manager_->GetAssemblyInstanceIds().empty());
    EXPECT_TRUE(manager_->GetAssemblyMeanPoints().empty());
}

// Closing an assembly by hand must leave the registry in step with the definitions. A is closed by
// CloseAssembly and B by the sheet's name, and each keeps its own type, name and instance id.
TEST_F(WriteState, SubfiguresAroundARefusedNameKeepTheirOwnRecords) {
    ZTKA_SFIG_ORG a = Subfigure("A", 1);
    EXPECT_EQ(manager_->WriteAssemblyName(2, &a), 1);
    // A name counts as used from the moment its definition is opened, before it is written.
    EXPECT_FALSE(manager_->IsNewSubfigureName("A"));
    ZTKF_LINE line = Line(0, 0, 10, 0);
    EXPECT_GT(manager_->WriteNextFeature("LINE", &line), 0);
    EXPECT_EQ(manager_->CloseAssembly(), 1);  // as for a name its check refused
    EXPECT_EQ(manager_->GetAssemblyType(), -1);
    // Type -1 means that no assembly is open, and a feature is then refused with -20022.
    EXPECT_EQ(manager_->WriteNextFeature("LINE", &line), -20022);

    ZTKA_SFIG_ORG b = Subfigure("B", 2);
    // A had a feature and keeps number 1, so B gets 2.
    EXPECT_EQ(manager_->WriteAssemblyName(2, &b), 2);
    ZTKF_CIRCLE circle = Circle(0, 0, 5);
    EXPECT_GT(manager_->WriteNextFeature("CIRCLE", &circle), 0);
    ZTKA_SHEET sheet = Sheet("S1");
    EXPECT_EQ(manager_->WriteAssemblyName(1, &sheet), 3);

    int type = 0;
    int placed = 0;
    ASSERT_TRUE(manager_->FindSubfigure("A", &type, &placed));
    EXPECT_EQ(type, 1);
    // The placed mark is -1 until MarkSubfigurePlaced sets it to 1.
    EXPECT_EQ(placed, -1);
    ASSERT_TRUE(manager_->FindSubfigure("B", &type, &placed));
    EXPECT_EQ(type, 2);
    ASSERT_EQ(manager_->GetSubfigureCount(), 2);
    const int idA = manager_->GetSubfigure(0).instanceId;
    const int idB = manager_->GetSubfigure(1).instanceId;
    EXPECT_NE(idA, idB);
    EXPECT_TRUE(WrittenHolds("#" + std::to_string(idA) + "=SYMBOL_REPRESENTATION_MAP("));
    EXPECT_TRUE(WrittenHolds("#" + std::to_string(idB) + "=SYMBOL_REPRESENTATION_MAP("));
    // The prefix of the written name depends on the subfigure type: FM for type 1, FG for type 2.
    EXPECT_TRUE(WrittenHolds("=DRAUGHTING_SUBFIGURE_REPRESENTATION('$$ZTK_FM_A',"));
    EXPECT_TRUE(WrittenHolds("=DRAUGHTING_SUBFIGURE_REPRESENTATION('$$ZTK_FG_B',"));
    EXPECT_EQ(manager_->GetSubfigure(1).name, "B");

    EXPECT_EQ(manager_->MarkSubfigurePlaced("A"), 0);
    ASSERT_TRUE(manager_->FindSubfigure("A", &type, &placed));
    EXPECT_EQ(placed, 1);
    // Asking for a name does not register it, so C is still unknown to the next call.
    EXPECT_TRUE(manager_->IsNewSubfigureName("C"));
    EXPECT_EQ(manager_->MarkSubfigurePlaced("C"), ztk::status::kNotFound);
}

// An empty definition gives its number back like an empty curve, and F becomes assembly 1. The
// lookups part ways here: FindSubfigure knows definitions that were written, while
// IsNewSubfigureName also knows names that were merely opened.
TEST_F(WriteState, ADefinitionFinishedEmptyIsNotFound) {
    ZTKA_SFIG_ORG empty = Subfigure("E", 3);
    ZTKA_SFIG_ORG next = Subfigure("F", 4);
    EXPECT_EQ(manager_->WriteAssemblyName(2, &empty), 1);
    EXPECT_EQ(manager_->WriteAssemblyName(2, &next), 1);
    EXPECT_EQ(Codes(), std::vector<int>{-20036});
    // The outputs start at 0 so that the -1 seen below proves that a failed search sets them.
    int type = 0;
    int placed = 0;
    EXPECT_FALSE(manager_->FindSubfigure("E", &type, &placed));
    EXPECT_EQ(type, -1);
    EXPECT_EQ(placed, -1);
    EXPECT_EQ(manager_->MarkSubfigurePlaced("E"), ztk::status::kNotFound);
    // E stays taken although nothing was written for it.
    EXPECT_FALSE(manager_->IsNewSubfigureName("E"));
    // The pending definition is not written yet either.
    EXPECT_FALSE(manager_->FindSubfigure("F", &type, &placed));
}

// CloseAssembly writes the pending sheet, so the CloseSheet that follows has nothing left to do,
// returns 0 and leaves no record.
TEST_F(WriteState, ARefusedNameAfterTheSheetWritesTheSheetOnce) {
    ZTKF_ATTRIBUTE attribute{};
    std::snprintf(attribute.title, sizeof attribute.title, "T");
    ZTKA_SHEET sheet = Sheet("S1");
    EXPECT_EQ(manager_->WriteAssemblyName(1, &sheet), 1);
    // An attribute returns 0 because it yields no item for the sheet. It takes no id at this point
    // either: the line gets #130 here and also in the next test, which has no attribute. Its title
    // appears in the file once the sheet is written.
    EXPECT_EQ(manager_->WriteNextFeature("ATTRIBUTE", &attribute), 0);
    ZTKF_LINE line = Line(0, 0, 10, 0);
    EXPECT_EQ(manager_->WriteNextFeature("LINE", &line), 130);
    EXPECT_EQ(manager_->CloseAssembly(), 1);
    EXPECT_TRUE(WrittenHolds("=DRAWING_SHEET_REVISION('A3_horizontal',(#130,#200),#230,'01');"));
    EXPECT_TRUE(WrittenHolds("=DRAUGHTING_TITLE((#150),'JAPANESE','T');"));
    EXPECT_TRUE(WrittenHolds("=CONTRACT_TYPE("));
    EXPECT_EQ(manager_->CloseSheet(), 0);
    EXPECT_TRUE(Codes().empty());
    const std::string text = Written();
    // The sheet was found above, so equal first and last positions mean that it is there exactly
    // once.
    EXPECT_EQ(text.find("DRAWING_SHEET_REVISION("), text.rfind("DRAWING_SHEET_REVISION("));
    // A name after the sheet is refused by its type.
    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(1);
    EXPECT_EQ(manager_->WriteAssemblyName(3, &curve), -20040);
}

// In contrast to the test before, the sheet is still pending when CloseSheet is called, so this
// call writes it and returns 1. The refused subfigure in between neither closes the sheet nor
// enters the registry.
TEST_F(WriteState, CloseSheetWritesThePendingSheetWithItsFeatures) {
    ZTKA_SHEET sheet = Sheet("S1");
    EXPECT_EQ(manager_->WriteAssemblyName(1, &sheet), 1);
    ZTKF_LINE line = Line(0, 0, 10, 0);
    EXPECT_EQ(manager_->WriteNextFeature("LINE", &line), 130);
    ZTKA_SFIG_ORG definition = Subfigure("late", 1);
    EXPECT_EQ(manager_->WriteAssemblyName(2, &definition), -20039);
    EXPECT_EQ(manager_->GetSubfigureCount(), 0);
    EXPECT_FALSE(WrittenHolds("DRAWING_SHEET_REVISION("));
    EXPECT_EQ(manager_->CloseSheet(), 1);
    EXPECT_TRUE(WrittenHolds("=DRAWING_SHEET_REVISION('A3_horizontal',(#130,#200),#230,'01');"));
    // Writing the sheet also notes its representation in the layer that the line uses.
    EXPECT_EQ(tables_->GetLayer(1)->sheetRepresentationId, 240);
}

// The argument of CompositeCurve decides the visibility: 0 hides the curve, 1 shows it. Both are
// written, but the hidden one's styled item is also kept for the INVISIBILITY instance, which is
// written after the sheet.
TEST_F(WriteState, AnInvisibleCompositeCurveIsHiddenAtClose) {
    ZTKA_COMPOSITE_CURVE_ORG hidden = CompositeCurve(0);
    ZTKA_COMPOSITE_CURVE_ORG shown = CompositeCurve(1);
    ZTKF_ELLIPSE_ARC arc = EllipseArc(0, 0, 20, 10, 0, 0, 0, 90);
    EXPECT_EQ(manager_->WriteAssemblyName(3, &hidden), 1);
    EXPECT_EQ(manager_->WriteNextFeature("ELLIPSE_ARC", &arc), 100);
    // Elliptic arcs add sine for x and cosine for y: (2 * 0 + 20 sin 0 + 20 sin 90, 10 cos 0 + 10 cos 90).
    EXPECT_NEAR(manager_->GetSegmentPointSums().sumX, 20.0, 1e-9);
    EXPECT_NEAR(manager_->GetSegmentPointSums().sumY, 10.0, 1e-9);
    EXPECT_EQ(manager_->WriteAssemblyName(3, &shown), 2);
    // An elliptic arc takes six instances, #50 to #100. The first curve's own four follow up to
    // #140, so this segment ends at #200.
    EXPECT_EQ(manager_->WriteNextFeature("ELLIPSE_ARC", &arc), 200);
    ZTKA_SHEET sheet = Sheet("S1");
    EXPECT_EQ(manager_->WriteAssemblyName(1, &sheet), 3);
    // The first curve's styled item is #140 (COMPOSITE_CURVE #110, style #120, assignment #130).
    EXPECT_EQ(manager_->GetInvisibleInstanceIds(), std::vector<unsigned>{140});
    // This list holds the curves themselves, whereas the invisible list holds the styled item that
    // points to the curve.
    EXPECT_EQ(manager_->GetAssemblyInstanceIds(), (std::vector<int>{110, 210}));
    ZTKF_LINE line = Line(0, 0, 10, 0);
    // The line keeps the sheet from being empty, since a sheet without features is not written and
    // its close fails.
    EXPECT_GT(manager_->WriteNextFeature("LINE", &line), 0);
    EXPECT_EQ(manager_->CloseSheet(), 1);
    const int invisibility = manager_->WriteInvisibility();
    EXPECT_GT(invisibility, 0);
    EXPECT_TRUE(WrittenHolds("#" + std::to_string(invisibility) + "=INVISIBILITY((#140));\n"));
}

// With nothing hidden, WriteInvisibility returns 0, writes nothing and leaves no record. The
// single record comes from CloseSheet, which fails because no sheet was opened.
TEST_F(WriteState, NoInvisibilityWithoutHiddenCurves) {
    EXPECT_EQ(manager_->WriteInvisibility(), 0);
    EXPECT_EQ(manager_->CloseSheet(), -30001);
    EXPECT_EQ(Codes(), std::vector<int>{-30001});
    EXPECT_FALSE(WrittenHolds("INVISIBILITY"));
}

// A value that would reach the file as a non-finite number fails the feature with a record and
// leaves nothing in any layer or in the composite curve's sums; the ids it took stay taken.
TEST_F(WriteState, AFeatureThatWouldWriteANonFiniteNumberFails) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* type;
        int assemblyType;
        int code;
    };
    // Both ends are finite, but their distance of 2e308 exceeds the largest double, about 1.8e308.
    ZTKF_LINE wideLine = Line(-1e308, 0, 1e308, 0);  // its direction overflows
    ZTKF_CIRCLE circle = Circle(0, 0, inf);
    ZTKF_ARC arc = Arc(0, 0, 10, 0, nan, 90);
    ZTKF_ELLIPSE ellipse = Ellipse(nan, 0, 10, 5, 0);
    // Each end point is finite by itself, near x = 1e308; adding the second x to the first gives
    // infinity. The case runs as assembly type 3, where arcs add to the sums.
    ZTKF_ARC farArc = Arc(1e308, 0, 10, 0, 0, 90);  // its end points overflow the sums
    const std::pair<Case, void*> cases[] = {
        {{"LINE", 1, -31002}, &wideLine},   {{"CIRCLE", 1, -31005}, &circle},
        {{"ARC", 1, -31001}, &arc},         {{"ELLIPSE", 1, -31002}, &ellipse},
        {{"ARC", 3, -31002}, &farArc},
    };
    for (const auto& [c, data] : cases) {
        // Sums, lists and registry are new for each case, so a count of 0 speaks for that case
        // alone. The tables and the file are shared, and the checks after the loop cover all five
        // cases together.
        ZTKSegmentPointSums sums;
        const int before = tables_->InstanceSpace().ids.Next();
        std::vector<int> assemblyIds;
        std::vector<tagZTK_POINT> meanPoints;
        ZTKSubfigureMap registry;
        ZTKWriteMappingManagerC mapper(&file_, tables_.get(), c.assemblyType, &assemblyIds, &meanPoints, &registry,
                                       &info_);
        int id1 = 0;
        int id2 = 0;
        EXPECT_EQ(mapper.WriteFeature(c.type, data, &id1, &id2, &sums), -1) << c.type;
        EXPECT_EQ(id1, -1);
        // The failure comes after ids were taken, and they are not handed back, so gaps in the
        // numbering are allowed.
        EXPECT_GT(tables_->InstanceSpace().ids.Next(), before);
        EXPECT_EQ(sums.count, 0);
        // The record is popped before Codes() is asked, so an empty result there means that the
        // failure left exactly one.
        const auto record = ZTKPopErrorRecord();
        ASSERT_TRUE(record) << c.type;
        EXPECT_EQ(record->code, c.code) << c.type;
        EXPECT_EQ(record->name, c.type);
        EXPECT_TRUE(Codes().empty());
    }
    EXPECT_TRUE(tables_->GetLayer(1)->memberIds.empty());
    const std::string text = Written();
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    // The missing point shows that a failed feature writes none of its instances, not even the
    // ones whose numbers were fine.
    EXPECT_EQ(text.find("CARTESIAN_POINT"), std::string::npos);
}

// The type name has to match in case and length. A name that is unknown, or a kind the assembly
// does not take, gives -1 without a record, while a value that fails gives -1 with one.
TEST_F(WriteState, TheDispatchTakesExactNamesAndOnlySegmentKindsInACompositeCurve) {
    std::vector<int> assemblyIds;
    std::vector<tagZTK_POINT> meanPoints;
    ZTKSubfigureMap registry;
    ZTKSegmentPointSums sums;
    ZTKF_LINE line = Line(0, 0, 10, 0);
    ZTKF_ARC arc = Arc(0, 0, 10, 0, 0, 90);
    int id1 = 0;
    int id2 = 0;
    ZTKWriteMappingManagerC sheetMapper(&file_, tables_.get(), 1, &assemblyIds, &meanPoints, &registry, &info_);
    EXPECT_EQ(sheetMapper.WriteFeature("line", &line, &id1, &id2, &sums), -1);
    EXPECT_EQ(sheetMapper.WriteFeature("LINE ", &line, &id1, &id2, &sums), -1);
    EXPECT_TRUE(Codes().empty());
    // Still the first free id after the tables: an unknown name is turned away before any id is
    // taken.
    EXPECT_EQ(tables_->InstanceSpace().ids.Next(), 50);
    EXPECT_EQ(sheetMapper.WriteFeature("ARC", &arc, &id1, &id2, &sums), 0);
    // The same arc gives a styled occurrence on a sheet and a bare segment in a composite curve,
    // and id1 names whichever was written.
    EXPECT_TRUE(WrittenHolds("#" + std::to_string(id1) + "=(\nANNOTATION_CURVE_OCCURRENCE()"));
    EXPECT_EQ(id2, -1);

    ZTKWriteMappingManagerC curveMapper(&file_, tables_.get(), 3, &assemblyIds, &meanPoints, &registry, &info_);
    EXPECT_EQ(curveMapper.WriteFeature("LINE", &line, &id1, &id2, &sums), -1);
    EXPECT_EQ(curveMapper.WriteFeature("ARC", &arc, &id1, &id2, &sums), 0);
    EXPECT_TRUE(WrittenHolds("#" + std::to_string(id1) + "=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#"));
    // Two is one arc's pair of end points, so the arc written on the sheet with the same sums
    // added nothing.
    EXPECT_EQ(sums.count, 2);

    // The row is checked first because the next line reads through the pointer, which is null for
    // an unknown name.
    ASSERT_TRUE(ZTKFindFeatureRow("ELLIPSE_ARC"));
    EXPECT_TRUE(ZTKFindFeatureRow("ELLIPSE_ARC")->inCompositeCurve);
    EXPECT_FALSE(ZTKFindFeatureRow("ELLIPSE")->inCompositeCurve);
    EXPECT_EQ(ZTKFindFeatureRow("Arc"), nullptr);
}
