// Feature holders: the in-between form of one read feature or assembly.
//
// The body and assembly mappers fill a holder from the mapped instances; the map manager then
// allocates the caller structure of the holder's kind and has the holder copy itself into it
// (GetStruct). A holder keeps the fields of its caller structure in a structure of that type and
// its one text as a string of any length; the text is cut to its field's 256 bytes, on a
// character boundary, only when it is copied out.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "readbase/map_base.h"
#include "ztk_ap202_types.h"

namespace ztk {

// Where a caller structure keeps its style codes: the style bases of the holders.
// No style codes (sheet, subfigure definition).
struct ZTKMapF_NoStyleBaseC {
    template <class S>
    static void Set(S&, const ZTKStyleCodes&) {}
    template <class S>
    static ZTKStyleCodes Get(const S&) {
        return {0, 0, 0, 0};
    }
};
// The layer code only.
struct ZTKMapF_LayerBaseC {
    template <class S>
    static void Set(S& s, const ZTKStyleCodes& c) {
        s.layer = c.layer;
    }
    template <class S>
    static ZTKStyleCodes Get(const S& s) {
        return {s.layer, 0, 0, 0};
    }
};
// The layer and colour codes.
struct ZTKMapF_ColorBaseC {
    template <class S>
    static void Set(S& s, const ZTKStyleCodes& c) {
        s.layer = c.layer;
        s.color = c.color;
    }
    template <class S>
    static ZTKStyleCodes Get(const S& s) {
        return {s.layer, s.color, 0, 0};
    }
};
// Layer, colour, line type and line width: the caller's ZTKStyleCodes.
struct ZTKMapF_CurveStyleBaseC {
    template <class S>
    static void Set(S& s, const ZTKStyleCodes& c) {
        s.style = c;
    }
    template <class S>
    static ZTKStyleCodes Get(const S& s) {
        return s.style;
    }
};
// The curve style of a composite curve, whose structure carries no layer.
struct ZTKMapF_CompositeStyleBaseC {
    template <class S>
    static void Set(S& s, const ZTKStyleCodes& c) {
        s.color = c.color;
        s.type = c.type;
        s.line_width = c.line_width;
    }
    template <class S>
    static ZTKStyleCodes Get(const S& s) {
        return {0, s.color, s.type, s.line_width};
    }
};

// The base every holder the map manager copies out derives from.
class ZTKMapHolderC : public ZTKMapFeatureBaseC {
public:
    ZTKMapHolderC() : ZTKMapFeatureBaseC(nullptr) {}
    ~ZTKMapHolderC() override = default;

    bool CopiesOut() const override { return true; }
    // Copies the holder into a caller structure of its kind, allocated by the caller: 1.
    virtual int GetStruct(void* out) const = 0;
    virtual void SetStyle(const ZTKStyleCodes& codes) = 0;
    virtual ZTKStyleCodes GetStyle() const = 0;
};

// Copies a text into a 257-byte field: at most 256 bytes, cut on a character boundary.
void ZTKCopyHolderText(char* field, const std::string& text);

// The text field of a caller structure, or null for one without text.
template <class S>
char* ZTKHolderTextField(S&) {
    return nullptr;
}
inline char* ZTKHolderTextField(ZTKA_SHEET& s) { return s.name; }
inline char* ZTKHolderTextField(ZTKA_SFIG_ORG& s) { return s.name; }
inline char* ZTKHolderTextField(ZTKF_TEXT& s) { return s.str; }
inline char* ZTKHolderTextField(ZTKF_SFIG_LOCATE& s) { return s.name; }
inline char* ZTKHolderTextField(ZTKF_EXTERNALLY_DEFINED_SYMBOL& s) { return s.name; }
inline char* ZTKHolderTextField(ZTKF_LINEAR_DIMENSION& s) { return s.text.str; }
inline char* ZTKHolderTextField(ZTKF_CURVE_DIMENSION& s) { return s.text.str; }
inline char* ZTKHolderTextField(ZTKF_RADIUS_DIMENSION& s) { return s.text.str; }
inline char* ZTKHolderTextField(ZTKF_DIAMETER_DIMENSION& s) { return s.text.str; }
inline char* ZTKHolderTextField(ZTKF_LABEL& s) { return s.text.str; }
inline char* ZTKHolderTextField(ZTKF_BALLOON& s) { return s.text.str; }
inline char* ZTKHolderTextField(ZTKF_EXTERNALLY_DEFINED_HATCH& s) { return s.name; }
inline char* ZTKHolderTextField(ZTKF_FILL_AREA_STYLE_TILES& s) { return s.name; }

// One holder: the fields of caller structure S (its arrays sized to the data) and its text.
template <class S, class StyleBase>
class ZTKMapF_HolderC : public ZTKMapHolderC {
public:
    using Struct = S;

    // A structure without array members is copied out whole, its padding with it: zeroed here, so
    // that no stray bytes reach the caller and the same file always hands out the same bytes.
    ZTKMapF_HolderC() {
        if constexpr (std::is_trivially_copyable_v<S>) std::memset(static_cast<void*>(&f), 0, sizeof f);
    }
    // A structure with array members cannot be cleared once built, and its assignment may copy
    // its padding along with its plain fields: such a holder starts on zeroed memory.
    static void* operator new(std::size_t size) {
        // Cleared by hand: the runtime's calloc takes its slow path for every block, malloc
        // reuses the block the holder before this one gave back.
        void* p = std::malloc(size);
        if (!p) throw std::bad_alloc();
        std::memset(p, 0, size);
        return p;
    }
    static void operator delete(void* p) { std::free(p); }

    int GetStruct(void* out) const override {
        S& s = *static_cast<S*>(out);
        s = f;
        if (char* field = ZTKHolderTextField(s)) CopyText(field);
        return 1;
    }
    void SetStyle(const ZTKStyleCodes& codes) override { StyleBase::Set(f, codes); }
    ZTKStyleCodes GetStyle() const override { return StyleBase::Get(f); }

    // Value-initialized, so its padding is zero too: an aggregate initialized by {} may keep
    // stray bytes there, and GetStruct copies them to the caller.
    S f = S();
    std::string text;  // the structure's text field, whatever its length

protected:
    void CopyText(char* field) const { ZTKCopyHolderText(field, text); }
};

using ZTKMapF_SHEETC = ZTKMapF_HolderC<ZTKA_SHEET, ZTKMapF_NoStyleBaseC>;
using ZTKMapF_COMPOSITEC = ZTKMapF_HolderC<ZTKA_COMPOSITE_CURVE_ORG, ZTKMapF_CompositeStyleBaseC>;
using ZTKMapF_POINTMARKERC = ZTKMapF_HolderC<ZTKF_POINT_MARKER, ZTKMapF_ColorBaseC>;
using ZTKMapF_POLYLINEC = ZTKMapF_HolderC<ZTKF_POLYLINE, ZTKMapF_CurveStyleBaseC>;
using ZTKMapF_CIRCLEC = ZTKMapF_HolderC<ZTKF_CIRCLE, ZTKMapF_CurveStyleBaseC>;
using ZTKMapF_ARCC = ZTKMapF_HolderC<ZTKF_ARC, ZTKMapF_CurveStyleBaseC>;
using ZTKMapF_ELLIPSEC = ZTKMapF_HolderC<ZTKF_ELLIPSE, ZTKMapF_CurveStyleBaseC>;
using ZTKMapF_ELLIPSEARCC = ZTKMapF_HolderC<ZTKF_ELLIPSE_ARC, ZTKMapF_CurveStyleBaseC>;
using ZTKMapF_SPLINEC = ZTKMapF_HolderC<ZTKF_SPLINE, ZTKMapF_CurveStyleBaseC>;
using ZTKMapF_CLOTHOIDC = ZTKMapF_HolderC<ZTKF_CLOTHOID, ZTKMapF_CurveStyleBaseC>;
using ZTKMapF_SFIGLOCC = ZTKMapF_HolderC<ZTKF_SFIG_LOCATE, ZTKMapF_LayerBaseC>;
using ZTKMapF_EXHATCHC = ZTKMapF_HolderC<ZTKF_EXTERNALLY_DEFINED_HATCH, ZTKMapF_LayerBaseC>;
using ZTKMapF_FILLCOLOURC = ZTKMapF_HolderC<ZTKF_FILL_AREA_STYLE_COLOUR, ZTKMapF_ColorBaseC>;
using ZTKMapF_FILLHATCHINGC = ZTKMapF_HolderC<ZTKF_FILL_AREA_STYLE_HATCHING, ZTKMapF_LayerBaseC>;
using ZTKMapF_FILLTILESC = ZTKMapF_HolderC<ZTKF_FILL_AREA_STYLE_TILES, ZTKMapF_LayerBaseC>;

// The subfigure definition: its kind and name from the representation's reserved prefix.
class ZTKMapF_SFIGORGC : public ZTKMapF_HolderC<ZTKA_SFIG_ORG, ZTKMapF_NoStyleBaseC> {
public:
    // "$$ZTK_FM_", "$$ZTK_FG_", "$$ZTK_G_", "$$ZTK_P_" give kind 1..4 and the name after the
    // prefix: the one the name starts with (after its leading blanks), else the first found
    // anywhere in it; none leaves kind 0 and an empty name.
    void SetName(const std::string& representationName);
};

// A line, with what a dimension takes from its projection lines.
class ZTKMapF_LINEC : public ZTKMapF_HolderC<ZTKF_LINE, ZTKMapF_CurveStyleBaseC> {
public:
    // 1 for "$$ZTK_prj_1", 2 for "$$ZTK_prj_2", else 0.
    void SetProjectionIndex(const std::string& occurrenceName);

    int projectionIndex = 0;
    double basisX = 0.0;  // the point of the basis LINE
    double basisY = 0.0;
};

class ZTKMapF_TEXTSTRINGC : public ZTKMapF_HolderC<ZTKF_TEXT, ZTKMapF_ColorBaseC> {
public:
    ZTKMapF_TEXTSTRINGC() {
        f.base_point = -1;
        f.direction = -1;
    }
    // Records kTextCut when the text is 256 bytes or longer, then copies at most 256 bytes.
    int GetStruct(void* out) const override;

    // The base point from the literal's reserved name, else from its alignment, else -1.
    void SetAlignment(const std::string& literalName, const std::string& alignment);
    // 1 for ".RIGHT." or ".LEFT.", 2 for ".DOWN." or ".UP.", else -1.
    void SetPath(const std::string& path);
    // The anchor that the base point names, from the placement point, the font's ascent and
    // descent ratios and the text's height and angle: 1; 0 with x and y untouched when the base
    // point is -1.
    int ComputeAnchor(double x0, double y0, double ascent, double descent);
};

class ZTKMapF_EXSYMBOLC : public ZTKMapF_HolderC<ZTKF_EXTERNALLY_DEFINED_SYMBOL, ZTKMapF_ColorBaseC> {
public:
    double yScale = 0.0;  // the structure's scale is the x scale
};

// The arrow sides of dimensions, 0 (no arrow), 1 or 2.
struct ZTKArrowSides {
    int side1 = 0;
    int side2 = 0;
};
// Linear and diameter dimensions: along the dimension line from (x1, y1) to (x2, y2).
ZTKArrowSides ZTKLinearArrowSides(bool arrow1, bool arrow2, double x1, double y1, double x2, double y2, double a1x,
                                  double a1y, double a2x, double a2y);
// Radius dimensions: side1 only.
ZTKArrowSides ZTKRadiusArrowSides(bool arrow, double x1, double y1, double x2, double y2, double ax, double ay);
// Angular and curve dimensions: about the centre, points 1 and 2 the arrow locations.
ZTKArrowSides ZTKAngularArrowSides(bool arrow1, bool arrow2, double cx, double cy, double x1, double y1, double x2,
                                   double y2, double a1x, double a1y, double a2x, double a2y);

// Linear and diameter dimensions: the arrow sides along the dimension line.
template <class S>
class ZTKMapF_LinearDimHolderC : public ZTKMapF_HolderC<S, ZTKMapF_CurveStyleBaseC> {
public:
    int SetArrowSides(bool arrow1, bool arrow2, double x1, double y1, double x2, double y2, double a1x, double a1y,
                      double a2x, double a2y) {
        ZTKArrowSides s = ZTKLinearArrowSides(arrow1, arrow2, x1, y1, x2, y2, a1x, a1y, a2x, a2y);
        this->f.arrow1.side = s.side1;
        this->f.arrow2.side = s.side2;
        return 1;
    }
};
using ZTKMapF_LINERDIMC = ZTKMapF_LinearDimHolderC<ZTKF_LINEAR_DIMENSION>;
using ZTKMapF_DIMETERDIMC = ZTKMapF_LinearDimHolderC<ZTKF_DIAMETER_DIMENSION>;
class ZTKMapF_RADIUSDIMC : public ZTKMapF_HolderC<ZTKF_RADIUS_DIMENSION, ZTKMapF_CurveStyleBaseC> {
public:
    int SetArrowSides(bool arrow, double x1, double y1, double x2, double y2, double ax, double ay);
};
// Angular dimensions; curve dimensions share the layout and use it too.
class ZTKMapF_ANGULARDIMC : public ZTKMapF_HolderC<ZTKF_ANGULAR_DIMENSION, ZTKMapF_CurveStyleBaseC> {
public:
    int SetArrowSides(bool arrow1, bool arrow2, double cx, double cy, double x1, double y1, double x2, double y2,
                      double a1x, double a1y, double a2x, double a2y);
};
using ZTKMapF_CURVEDIMC = ZTKMapF_ANGULARDIMC;

// The leader of a label or balloon, ordered so that the vertex nearest the arrow comes first.
template <class S>
class ZTKMapF_LeaderHolderC : public ZTKMapF_HolderC<S, ZTKMapF_CurveStyleBaseC> {
public:
    // The first n vertices, the one nearest (px, py) first: 1; 0 when n exceeds either list.
    int SetLeader(double px, double py, int n, const std::vector<double>& x, const std::vector<double>& y);
};
using ZTKMapF_LABELC = ZTKMapF_LeaderHolderC<ZTKF_LABEL>;
using ZTKMapF_BALLOONC = ZTKMapF_LeaderHolderC<ZTKF_BALLOON>;

// A terminator symbol: no feature of its own; the callout body takes the arrows from it.
class ZTKMapF_TERMSYMBOLC : public ZTKMapFeatureBaseC {
public:
    ZTKMapF_TERMSYMBOLC() : ZTKMapFeatureBaseC(nullptr) {}
    // 1 for "$$ZTK_arw_1", 2 for "$$ZTK_arw_2", else 0.
    void SetArrowIndex(const std::string& occurrenceName);

    int layer = 0;
    int color = 0;
    int arrowIndex = 0;
    int terminatorCode = 0;
    double x = 0.0;
    double y = 0.0;
    double scale = 0.0;
    double directionX = 0.0;
    double directionY = 0.0;
};

}  // namespace ztk
