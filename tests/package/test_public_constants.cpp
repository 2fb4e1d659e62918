// The type codes and names of the public header name what the library itself uses: each table
// code the table of that name and structure, each feature name the kind whose structure is
// ZTKF_ and the name, in the writer's order.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "handout/feature_kinds.h"
#include "readmap/read_map_manager.h"
#include "tables/table_desc.h"
#include "ztk_ap202.h"

TEST(PublicConstants, TableCodesNameTheirTablesAndStructures) {
    const struct {
        int code;
        const char* name;
        int size;
    } tables[] = {
        {ZTK_TABLE_LAYER, "LAYER", sizeof(ZTKT_LAYER)},
        {ZTK_TABLE_PREDEF_COLOUR, "PREDEFINED_COLOUR", sizeof(ZTKT_PREDEF_COLOUR)},
        {ZTK_TABLE_USER_COLOUR, "USERDEFINED_COLOUR", sizeof(ZTKT_USER_COLOUR)},
        {ZTK_TABLE_PREDEF_LINETYPE, "PREDEFINED_LINETYPE", sizeof(ZTKT_PREDEF_LINETYPE)},
        {ZTK_TABLE_USER_LINETYPE, "USERDEFINED_LINETYPE", sizeof(ZTKT_USER_LINETYPE)},
        {ZTK_TABLE_LINE_WIDTH, "LINE_WIDTH", sizeof(ZTKT_LINE_WIDTH)},
        {ZTK_TABLE_TEXT_FONT, "TEXT_FONT", sizeof(ZTKT_TEXT_FONT)},
    };
    for (const auto& t : tables) {
        const ztk::ZTKTableDesc* desc = ztk::ZTKFindTableDesc(t.code);
        ASSERT_NE(desc, nullptr) << t.name;
        EXPECT_STREQ(desc->recordName, t.name);
        EXPECT_EQ(desc->structSize, t.size) << t.name;
    }
}

TEST(PublicConstants, FeatureNamesAreTheKindsOfTheirStructuresInOrder) {
#define ZTK_KIND(NAME) {ZTK_FEATURE_##NAME, sizeof(ZTKF_##NAME)}
    const struct {
        const char* name;
        std::size_t size;
    } kinds[] = {
        ZTK_KIND(LINE), ZTK_KIND(ATTRIBUTE), ZTK_KIND(TEXT), ZTK_KIND(CIRCLE), ZTK_KIND(POINT_MARKER),
        ZTK_KIND(ARC), ZTK_KIND(ELLIPSE), ZTK_KIND(ELLIPSE_ARC), ZTK_KIND(POLYLINE), ZTK_KIND(SPLINE),
        ZTK_KIND(CLOTHOID), ZTK_KIND(SFIG_LOCATE), ZTK_KIND(EXTERNALLY_DEFINED_SYMBOL),
        ZTK_KIND(LINEAR_DIMENSION), ZTK_KIND(CURVE_DIMENSION), ZTK_KIND(ANGULAR_DIMENSION),
        ZTK_KIND(RADIUS_DIMENSION), ZTK_KIND(DIAMETER_DIMENSION), ZTK_KIND(LABEL), ZTK_KIND(BALLOON),
        ZTK_KIND(EXTERNALLY_DEFINED_HATCH), ZTK_KIND(FILL_AREA_STYLE_COLOUR), ZTK_KIND(FILL_AREA_STYLE_HATCHING),
        ZTK_KIND(FILL_AREA_STYLE_TILES),
    };
#undef ZTK_KIND
    ASSERT_EQ(static_cast<int>(std::size(kinds)), ztk::ZTKFeatureKindCount());
    for (int i = 0; i < ztk::ZTKFeatureKindCount(); ++i) {
        const ztk::ZTKFeatureKind* kind = ztk::ZTKFeatureKindAt(i);
        EXPECT_STREQ(kind->name, kinds[i].name) << i;
        EXPECT_EQ(kind->size, kinds[i].size) << kinds[i].name;
        // read_next_feature fills the caller's type buffer with up to this many bytes.
        EXPECT_LT(std::strlen(kind->name), static_cast<std::size_t>(ZTK_FEATURE_TYPE_BUFFER_SIZE));
    }
    EXPECT_EQ(ZTK_FEATURE_TYPE_BUFFER_SIZE, ztk::kZTKFeatureNameSize);
}
