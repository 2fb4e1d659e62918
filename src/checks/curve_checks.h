// The checks of the simple feature kinds: the eight curve kinds, the point marker, the text and
// the externally defined symbol. Each fills its context, runs its table-code test and then its
// value rules in order (the rule lists are in curve_checks.cpp). The arc geometry, circle
// radius, line length, vertex test and text parameters also serve the compound checks of the
// dimensions, labels and balloons, which record their parts' failures under their own label.
#pragma once

#include <string>

#include "checks/check_info.h"

namespace ztk {

class ZTKLine_checkC : public virtual ZTKTableCheckC {
public:
    int Check(ZTKF_LINE* line, ZTKTableManagerC* tables, const std::string& featureId, ZTKOpenInfo* openInfo);
    // The end points (finite) and the length (not below tolerance 1: kZeroLength, the distance).
    int CheckLineLength(ZTKF_LINE& line);
};

class ZTKArc_checkC : public virtual ZTKTableCheckC {
public:
    int Check(ZTKF_ARC* arc, ZTKTableManagerC* tables, int assemblyType, const std::string& featureId,
              ZTKOpenInfo* openInfo);
    // Centre, radius, direction, equal angles (when asked), start and end angle.
    int CheckArcGeometry(ZTKF_ARC& arc, bool testEqualAngles);
};

class ZTKCircle_checkC : public virtual ZTKTableCheckC {
public:
    int Check(ZTKF_CIRCLE* circle, ZTKTableManagerC* tables, const std::string& featureId, ZTKOpenInfo* openInfo);
    // Centre and radius.
    int CheckRadius(ZTKF_CIRCLE& circle);
};

class ZTKEllipse_checkC : public ZTKTableCheckC {
public:
    int Check(ZTKF_ELLIPSE* ellipse, ZTKTableManagerC* tables, const std::string& featureId, ZTKOpenInfo* openInfo);
};

class ZTKEllipse_Arc_checkC : public ZTKTableCheckC {
public:
    int Check(ZTKF_ELLIPSE_ARC* arc, ZTKTableManagerC* tables, int assemblyType, const std::string& featureId,
              ZTKOpenInfo* openInfo);
};

class ZTKPolyline_checkC : public virtual ZTKTableCheckC {
public:
    // Changes the caller's structure: coincident vertices leave its lists and `number` drops.
    int Check(ZTKF_POLYLINE* polyline, ZTKTableManagerC* tables, int assemblyType, const std::string& featureId,
              ZTKOpenInfo* openInfo);
    // Count (kFewerThanTwoVertices, kBadVertexCount), finite vertices, then the removal of coincident vertices and the
    // two-vertex test (kCoincidentPoints).
    int CheckVertices(ZTKF_POLYLINE& polyline);
};

class ZTKSpline_checkC : public ZTKTableCheckC {
public:
    int Check(ZTKF_SPLINE* spline, ZTKTableManagerC* tables, int assemblyType, const std::string& featureId);
};

class ZTKClothoid_checkC : public ZTKTableCheckC {
public:
    int Check(ZTKF_CLOTHOID* clothoid, ZTKTableManagerC* tables, int assemblyType, const std::string& featureId,
              ZTKOpenInfo* openInfo);
};

class ZTKPoint_Marker_checkC : public ZTKTableCheckC {
public:
    int Check(ZTKF_POINT_MARKER* marker, ZTKTableManagerC* tables, const std::string& featureId);
};

class ZTKText_String_checkC : public virtual ZTKTableCheckC {
public:
    int Check(ZTKF_TEXT* text, ZTKTableManagerC* tables, const std::string& featureId, ZTKOpenInfo* openInfo);
    // Anchor, height, width, spacing, angle, slant, base point, direction.
    int CheckTextParameters(ZTKF_TEXT& text);
};

class ZTKExSymbol_checkC : public ZTKTableCheckC {
public:
    int Check(ZTKF_EXTERNALLY_DEFINED_SYMBOL* symbol, ZTKTableManagerC* tables, const std::string& featureId);
};

}  // namespace ztk
