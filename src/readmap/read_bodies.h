// The body mappers: one annotation occurrence, one draughting callout or one composite-curve
// segment turned into a feature holder and its feature code.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "readbase/map_base.h"
#include "readmap/feature_holders.h"

namespace ztk {

// Whether the text holds the word anywhere: how the bodies tell the kinds of complex instances
// apart by the entity names they hold.
inline bool ZTKHasWord(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

class ZTKReadLookup;
class ZTKTableManagerC;
class ZTKMapE_TRIMMED_CURVEC;
class ZTKMapE_CURVE_STYLEC;
class ZTKMapE_POLYLINEC;
class ZTKMapE_SPLINEC;

// What a body or assembly mapper found (the caller structure it gives).
enum ZTKMapFeatureCode {
    kZTKMapNone = 0,
    kZTKMapSheet = 1,
    kZTKMapPointMarker = 9,
    kZTKMapLine = 10,
    kZTKMapPolyline = 11,
    kZTKMapCircle = 12,
    kZTKMapArc = 13,
    kZTKMapEllipse = 14,
    kZTKMapEllipseArc = 15,
    kZTKMapText = 16,
    kZTKMapSpline = 17,
    kZTKMapClothoid = 18,
    kZTKMapAttribute = 19,
    kZTKMapSfigLocate = 20,
    kZTKMapSfigOrg = 21,
    kZTKMapExSymbol = 22,
    kZTKMapLinearDim = 23,
    kZTKMapCurveDim = 24,
    kZTKMapAngularDim = 25,
    kZTKMapRadiusDim = 26,
    kZTKMapDiameterDim = 27,
    kZTKMapLabel = 28,
    kZTKMapBalloon = 29,
    kZTKMapExHatch = 30,
    kZTKMapFillColour = 31,
    kZTKMapFillHatching = 32,
    kZTKMapFillTiles = 33,
    kZTKMapComposite = 34,
    kZTKMapTerminator = 37,
};

// The table code of a style reference, accepted only for the expected table types; -1 otherwise.
int ZTKStyleCode(ZTKTableManagerC* tables, int instanceId, int type1, int type2 = -1);

// The style holders: the table references of one style and their codes (-1 until found).
struct ZTKMapA_CURVE_STYLEC {
    int colourId = 0;
    int fontId = 0;
    int widthId = 0;
    int colourCode = -1;
    int lineTypeCode = -1;
    int widthCode = -1;
    // The references of a mapped curve style (none leaves them 0) and their codes.
    void Resolve(const ZTKMapE_CURVE_STYLEC* style, ZTKTableManagerC* tables);
};
struct ZTKMapA_SYMBOL_STYLEC {
    int colourId = 0;
    int colourCode = -1;
};
struct ZTKMapA_TEXT_STYLEC {
    int colourId = 0;
    int colourCode = -1;
};

// The holder of a bounded curve (trimmed curve, polyline, Bezier curve) without style codes,
// and its feature code; kZTKMapNone and no holder when the curve yields no feature. The
// annotation and composite bodies share them.
int ZTKHoldTrimmedCurve(const ZTKMapE_TRIMMED_CURVEC& curve, const std::string& occurrenceName,
                        std::unique_ptr<ZTKMapHolderC>* holder);
int ZTKHoldPolyline(const ZTKMapE_POLYLINEC& curve, std::unique_ptr<ZTKMapHolderC>* holder);
int ZTKHoldSpline(const ZTKMapE_SPLINEC& curve, std::unique_ptr<ZTKMapHolderC>* holder);

// One annotation occurrence: a complex instance with ANNOTATION_OCCURRENCE, an occurrence kind,
// STYLED_ITEM (styles, item) and REPRESENTATION_ITEM (name).
class ZTKMapAnnoBodyC : public ZTKMapEntityBaseC {
public:
    enum OccurrenceKind { kNoKind = 0, kCurve = 1, kSymbol = 2, kFillArea = 3, kText = 4 };

    // `nesting` counts the bodies above this one (a tiled fill maps its tile symbol with a nested
    // body); a crafted file cannot make them nest without bound.
    ZTKMapAnnoBodyC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKReadLookup* readManager,
                    int nesting = 0);
    ~ZTKMapAnnoBodyC() override;

    // Sets the occurrence, curve and symbol kinds: 0, or kEntityOutsideSubset (recorded) for no known kind.
    int Classify();
    // 0 (a holder may or may not have been made), or a negative code.
    int MapEntity();

    int code = kZTKMapNone;
    std::unique_ptr<ZTKMapFeatureBaseC> holder;  // owned; the terminator's too
    int layerCode = -1;
    int occurrenceKind = kNoKind;
    int curveKind = 0;   // 1 plain, 2 dimension curve, 3 projection curve, 4 leader curve
    int symbolKind = 0;  // 1 plain, 2 dimension terminator, 3 leader terminator, 4 subfigure
    std::string occurrenceName;
    int itemId = 0;
    int firstStyleId = 0;

private:
    class Style;
    int MapCurve(const Style& style, std::string_view itemEntity);
    int MapSymbol(const Style& style, std::string_view itemEntity);
    int MapFillArea(const Style& style, std::string_view itemEntity);
    int MapText(const Style& style, std::string_view itemEntity);
    void Hold(int featureCode, std::unique_ptr<ZTKMapFeatureBaseC> h);

    ZTKTableManagerC* tables_;
    ZTKReadLookup* readManager_;
    int nesting_;
    std::unique_ptr<ZTKMapAnnoBodyC> nested_;  // the tile symbol of a tiled fill
};

// One draughting callout (dimension, label or balloon): every element mapped with an annotation
// body, sorted into slots and assembled into one holder.
class ZTKMapCalloutBodyC : public ZTKMapEntityBaseC {
public:
    ZTKMapCalloutBodyC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKReadLookup* readManager);
    ~ZTKMapCalloutBodyC() override;

    // Sets the callout and dimension kinds: 0, or kEntityOutsideSubset (recorded).
    int Classify();
    // 0 (a holder may or may not have been made), or a negative code.
    int MapEntity();

    int code = kZTKMapNone;
    std::unique_ptr<ZTKMapHolderC> holder;
    int calloutKind = 0;    // 1 dimension-curve directed, 2 leader directed
    int dimensionKind = 0;  // kind 1: 1 linear, 2 angular, 3 diameter, 4 radius, 5 curve; kind 2: 1 label, 2 balloon
    std::vector<int> elementIds;

private:
    struct Slots;
    int BuildDimension(const Slots& slots);
    int BuildLeader(const Slots& slots);

    ZTKTableManagerC* tables_;
    ZTKReadLookup* readManager_;
    std::vector<std::unique_ptr<ZTKMapAnnoBodyC>> elements_;
};

// One composite-curve segment: an arc, elliptic arc, clothoid, polyline or spline without style.
class ZTKMapCompBodyC : public ZTKMapEntityBaseC {
public:
    ZTKMapCompBodyC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKReadLookup* readManager);
    ~ZTKMapCompBodyC() override;

    // 0, or a negative code (kEntityOutsideSubset recorded for a curve of another kind).
    int MapEntity();

    int code = kZTKMapNone;
    std::unique_ptr<ZTKMapHolderC> holder;
    int curveId = 0;
};

}  // namespace ztk
