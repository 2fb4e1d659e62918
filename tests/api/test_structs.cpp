// Caller structures at run time: the growable array, the feature kinds by name, and the
// registry of structures handed out by reading and freed through the delete exports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/errors.h"
#include "base/process_state.h"
#include "handout/feature_kinds.h"
#include "handout/handout.h"
#include "support/test_support.h"
#include "ztk_ap202.h"

using ztktest::Pop;
using ztktest::PopAll;

namespace {

char g_empty[257];

int OpenForWriting() {
    static char name[] = "out.stp";
    return ZTKopen_AP202(name, 1, 0.01, 0.001, 0.0, 2, 2, g_empty, g_empty, g_empty, g_empty);
}

}  // namespace

TEST(Structs, ArrayGrowsShrinksAndCopiesDeep) {
    ZTKDoubleArray a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetData(), nullptr);
    ASSERT_TRUE(a.SetSize(3));
    EXPECT_EQ(a[0], 0.0);
    EXPECT_EQ(a[2], 0.0);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(a.Add(i));
    ASSERT_EQ(a.GetSize(), 43);
    EXPECT_EQ(a[42], 39.0);

    a.RemoveAt(1, 2);  // drops the two zeros after the first element
    ASSERT_EQ(a.GetSize(), 41);
    EXPECT_EQ(a[0], 0.0);
    EXPECT_EQ(a[1], 0.0);  // the first Add
    EXPECT_EQ(a[2], 1.0);
    a.RemoveAt(40, 5);  // past the end: only what is there goes
    EXPECT_EQ(a.GetSize(), 40);
    a.RemoveAt(-1);
    a.RemoveAt(40);
    EXPECT_EQ(a.GetSize(), 40);

    ZTKDoubleArray b = a;
    b[5] = -1.0;
    EXPECT_NE(a[5], -1.0);
    EXPECT_NE(a.GetData(), b.GetData());

    EXPECT_TRUE(a.SetSize(-4));
    EXPECT_EQ(a.GetSize(), 0);
    a.RemoveAll();
    EXPECT_EQ(a.GetData(), nullptr);
}

// Closing a polygon appends its first point: the argument lives in the block that growing moves.
TEST(Structs, ArrayAddsItsOwnElementWhileGrowing) {
    ZTKDoubleArray x;
    ASSERT_TRUE(x.Add(7.5));
    for (int i = 1; i < 200; ++i) {
        ASSERT_TRUE(x.Add(x[0])) << i;  // every few adds the array is full and reallocates
        ASSERT_TRUE(x.Add(x[x.GetSize() - 1])) << i;
    }
    ASSERT_EQ(x.GetSize(), 399);
    for (int i = 0; i < x.GetSize(); ++i) ASSERT_EQ(x[i], 7.5) << i;
}

TEST(Structs, FeatureKindsByName) {
    ASSERT_EQ(ztk::ZTKFeatureKindCount(), 24);
    const struct {
        const char* name;
        std::size_t size;
        bool listed;
    } rows[] = {
        {"LINE", sizeof(ZTKF_LINE), false},
        {"ATTRIBUTE", sizeof(ZTKF_ATTRIBUTE), false},
        {"ANGULAR_DIMENSION", sizeof(ZTKF_CURVE_DIMENSION), false},
        {"POLYLINE", sizeof(ZTKF_POLYLINE), true},
        {"SPLINE", sizeof(ZTKF_SPLINE), true},
        {"LABEL", sizeof(ZTKF_LABEL), true},
        {"BALLOON", sizeof(ZTKF_BALLOON), true},
        {"EXTERNALLY_DEFINED_HATCH", sizeof(ZTKF_EXTERNALLY_DEFINED_HATCH), true},
        {"FILL_AREA_STYLE_COLOUR", sizeof(ZTKF_FILL_AREA_STYLE_COLOUR), true},
        {"FILL_AREA_STYLE_HATCHING", sizeof(ZTKF_FILL_AREA_STYLE_HATCHING), true},
        {"FILL_AREA_STYLE_TILES", sizeof(ZTKF_FILL_AREA_STYLE_TILES), true},
    };
    for (const auto& r : rows) {
        const ztk::ZTKFeatureKind* k = ztk::ZTKFindFeatureKind(r.name);
        ASSERT_NE(k, nullptr) << r.name;
        EXPECT_EQ(k->size, r.size) << r.name;
        EXPECT_EQ(k->list != nullptr, r.listed) << r.name;
    }
    int listed = 0;
    for (int i = 0; i < ztk::ZTKFeatureKindCount(); ++i) listed += ztk::ZTKFeatureKindAt(i)->list != nullptr;
    EXPECT_EQ(listed, 8);
    EXPECT_STREQ(ztk::ZTKFeatureKindAt(0)->name, "LINE");
    EXPECT_STREQ(ztk::ZTKFeatureKindAt(23)->name, "FILL_AREA_STYLE_TILES");
    for (const char* bad : {"polyline", "POLYLINE ", "", "SHEET"}) EXPECT_EQ(ztk::ZTKFindFeatureKind(bad), nullptr) << bad;
    EXPECT_EQ(ztk::ZTKFindFeatureKind(nullptr), nullptr);
}

TEST(Structs, HandedOutStructuresStartZeroAndAreFreedOnce) {
    auto* label = static_cast<ZTKF_LABEL*>(ztk::ZTKAllocFeature("LABEL"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->vertex_count, 0);
    EXPECT_EQ(label->x.GetSize(), 0);
    EXPECT_EQ(label->text.str[0], '\0');
    ASSERT_TRUE(label->x.SetSize(5));
    ASSERT_TRUE(label->y.SetSize(5));
    EXPECT_TRUE(ztk::ZTKIsHandedOut(label));

    // Freed by the kind it was handed out as, whatever name comes with it; both arrays go too
    // (the address sanitizer's leak check sees them otherwise).
    void* p = label;
    ztk::ZTKReleaseFeature("LINE", p);
    EXPECT_EQ(p, nullptr);
    EXPECT_FALSE(ztk::ZTKIsHandedOut(label));
    EXPECT_TRUE(ztk::ZTKProcess().errors.empty());

    void* sheet = ztk::ZTKAllocAssembly(1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(static_cast<ZTKA_SHEET*>(sheet)->name[0], '\0');
    ztk::ZTKReleaseAssembly(1, sheet);
    EXPECT_EQ(sheet, nullptr);

    EXPECT_EQ(ztk::ZTKAllocFeature("SHEET"), nullptr);
    EXPECT_EQ(ztk::ZTKAllocAssembly(0), nullptr);
    EXPECT_EQ(ztk::ZTKAllocAssembly(4), nullptr);
    EXPECT_EQ(ztk::ZTKAllocPlainFeature("LINE"), nullptr);
}

TEST(Structs, ForeignOrFreedPointersAreRefusedUntouched) {
    ZTKF_POLYLINE own;  // the caller's, on its stack
    ASSERT_TRUE(own.x.SetSize(2));
    own.number = 2;
    void* freed = ztk::ZTKAllocFeature("POLYLINE");
    void* copy = freed;
    ztk::ZTKReleaseFeature("POLYLINE", copy);

    for (void* start : {static_cast<void*>(&own), freed}) {
        void* p = start;
        ztk::ZTKReleaseFeature("POLYLINE", p);
        EXPECT_EQ(p, nullptr);
        ztktest::Popped rec = Pop();
        EXPECT_EQ(rec.code, 10003);
        EXPECT_EQ(rec.name, "POLYLINE");

        p = start;
        ztk::ZTKReleaseAssembly(2, p);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(Pop().code, 10003);
    }
    EXPECT_EQ(own.number, 2);
    EXPECT_EQ(own.x.GetSize(), 2);

    void* null = nullptr;
    ztk::ZTKReleaseFeature("POLYLINE", null);
    EXPECT_TRUE(ztk::ZTKProcess().errors.empty());
}

TEST(Structs, DeleteExportsFreeOnlyWhatWasHandedOut) {
    ASSERT_EQ(OpenForWriting(), 0);
    PopAll();

    void* feature = ztk::ZTKAllocFeature("BALLOON");
    ASSERT_TRUE(static_cast<ZTKF_BALLOON*>(feature)->x.SetSize(4));  // released with it (leak check)
    ASSERT_TRUE(static_cast<ZTKF_BALLOON*>(feature)->y.SetSize(4));
    void* sfig = ztk::ZTKAllocAssembly(2);
    char balloon[] = "BALLOON";
    void* const freedFeature = feature;
    void* const freedSfig = sfig;
    EXPECT_EQ(ZTKdelete_feature_AP202(balloon, feature), 0);
    EXPECT_EQ(feature, nullptr);
    EXPECT_EQ(ZTKdelete_assembly_AP202(2, sfig), 0);
    EXPECT_EQ(sfig, nullptr);
    EXPECT_TRUE(ztk::ZTKProcess().errors.empty());

    // A pointer freed already, or one of the caller's own: nothing is freed, -10003, pointer
    // nulled; the caller's structure keeps its contents.
    ZTKF_BALLOON own;
    ASSERT_TRUE(own.x.SetSize(3));
    own.vertex_count = 3;
    const struct {
        void* feature;
        void* assembly;
    } refused[] = {{freedFeature, freedSfig}, {&own, &own}};
    for (const auto& r : refused) {
        void* p = r.feature;
        EXPECT_EQ(ZTKdelete_feature_AP202(balloon, p), 0);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(Pop().code, 10003);
        p = r.assembly;
        EXPECT_EQ(ZTKdelete_assembly_AP202(2, p), 0);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(Pop().code, 10003);
    }
    EXPECT_EQ(own.vertex_count, 3);
    EXPECT_EQ(own.x.GetSize(), 3);

    // A type outside 1 to 3 still gives -20037 and a null pointer.
    void* p = &own;
    EXPECT_EQ(ZTKdelete_assembly_AP202(4, p), 0);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(Pop().code, 20037);
    EXPECT_TRUE(ztk::ZTKProcess().errors.empty());
    EXPECT_EQ(ZTKclose_AP202(), -30001);
}
