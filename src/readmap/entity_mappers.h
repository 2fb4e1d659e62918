// The per-entity read mappers of the geometry, symbols, texts, fills, styles and assemblies of a
// drawing (the table instances have theirs in table_entity_mappers.h).
//
// Each member reads its instance's parameters by position into the stored values below and
// follows the references its conversion names with owned children; the users (the assembly
// mapper and the body mappers) copy the values out after the conversion. Values a conversion did
// not reach keep their presets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "readbase/map_entity.h"

namespace ztk {

// ---- Placement geometry ----

// The conversion of CARTESIAN_POINT and DIRECTION: a name and the first two values of a list of
// at least two (kTooFewArguments otherwise).
class ZTKMapPointC : public ZTKMapEntityMemberC {
public:
    using ZTKMapEntityMemberC::ZTKMapEntityMemberC;
    int MapEntity() override;

    std::string name;
    double x = 0.0;  // for a direction its ratios
    double y = 0.0;
};

class ZTKMapE_CARTESIAN_POINTC : public ZTKMapPointC {
public:
    explicit ZTKMapE_CARTESIAN_POINTC(const ZTKInstanceIDC* instances) : ZTKMapPointC(instances, "CARTESIAN_POINT") {}
};

class ZTKMapE_DIRECTIONC : public ZTKMapPointC {
public:
    explicit ZTKMapE_DIRECTIONC(const ZTKInstanceIDC* instances) : ZTKMapPointC(instances, "DIRECTION") {}
};

// AXIS2_PLACEMENT_2D: the location always followed, the reference direction only when given.
class ZTKMapE_AXIS2_PLACEMENT_2DC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_AXIS2_PLACEMENT_2DC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    // The reference direction's angle in degrees, [0, 360); 0 when the placement has none (the
    // axis then is (1, 0)).
    double DirectionAngle() const;

    std::string name;
    int locationId = 0;
    ZTKMapChild<ZTKMapE_CARTESIAN_POINTC> location;
    int directionId = 0;
    ZTKMapChild<ZTKMapE_DIRECTIONC> direction;
};

class ZTKMapE_VECTORC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_VECTORC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int orientationId = 0;
    ZTKMapChild<ZTKMapE_DIRECTIONC> direction;
    double magnitude = 0.0;
};

class ZTKMapE_LINEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_LINEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int pointId = 0;
    ZTKMapChild<ZTKMapE_CARTESIAN_POINTC> point;
    int vectorId = 0;
    ZTKMapChild<ZTKMapE_VECTORC> vector;
};

class ZTKMapE_CIRCLEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_CIRCLEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int positionId = 0;
    ZTKMapChild<ZTKMapE_AXIS2_PLACEMENT_2DC> placement;
    double radius = 0.0;
};

class ZTKMapE_ELLIPSEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_ELLIPSEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int positionId = 0;
    ZTKMapChild<ZTKMapE_AXIS2_PLACEMENT_2DC> placement;
    double semiAxis1 = 0.0;
    double semiAxis2 = 0.0;
};

class ZTKMapE_CLOTHOIDC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_CLOTHOIDC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int positionId = 0;
    ZTKMapChild<ZTKMapE_AXIS2_PLACEMENT_2DC> placement;
    double clothoidConstant = 0.0;
};

// ---- Bounded curves ----

class ZTKMapE_POLYLINEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_POLYLINEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    std::vector<int> pointIds;
    std::vector<ZTKMapChild<ZTKMapE_CARTESIAN_POINTC>> points;
};

// BEZIER_CURVE, which carries the splines.
class ZTKMapE_SPLINEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_SPLINEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int degree = 0;
    std::vector<int> controlPointIds;
    std::vector<ZTKMapChild<ZTKMapE_CARTESIAN_POINTC>> controlPoints;
    std::string curveForm;
    int closed = 0;  // stays 0 (open) when the flag is missing or no logical
    std::string selfIntersect;
};

// TRIMMED_CURVE over a LINE, CIRCLE, ELLIPSE or CLOTHOID: the basis child of the name in
// basisName is set.
class ZTKMapE_TRIMMED_CURVEC : public ZTKMapEntityMemberC {
public:
    enum Preference { kCartesian = 0, kParameter = 1, kUnspecified = 2 };

    explicit ZTKMapE_TRIMMED_CURVEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int basisId = 0;
    std::string basisName;  // "LINE", "CIRCLE", "ELLIPSE", "CLOTHOID" once a basis child exists
    ZTKMapChild<ZTKMapE_LINEC> basisLine;
    ZTKMapChild<ZTKMapE_CIRCLEC> basisCircle;
    ZTKMapChild<ZTKMapE_ELLIPSEC> basisEllipse;
    ZTKMapChild<ZTKMapE_CLOTHOIDC> basisClothoid;
    int trim1PointId = 0;
    ZTKMapChild<ZTKMapE_CARTESIAN_POINTC> trim1Point;
    double trim1Parameter = 0.0;
    int trim2PointId = 0;
    ZTKMapChild<ZTKMapE_CARTESIAN_POINTC> trim2Point;
    double trim2Parameter = 0.0;
    int senseAgreement = 1;
    int preference = kCartesian;

private:
    int ReadTrims(ZTKMapEntAConvC& p);
    int MapBasis();
};

class ZTKMapE_COMPOSITE_CURVE_SEGMENTC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_COMPOSITE_CURVE_SEGMENTC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    int sameSense = 1;
    int parentCurveId = 0;  // not followed
};

class ZTKMapE_COMPOSITE_CURVEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_COMPOSITE_CURVEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    std::vector<int> segmentIds;
    int selfIntersect = 0;
    std::vector<ZTKMapChild<ZTKMapE_COMPOSITE_CURVE_SEGMENTC>> segments;
};

// ---- Symbols and texts ----

class ZTKMapE_PRE_DEFINED_POINT_MARKER_SYMBOLC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_PRE_DEFINED_POINT_MARKER_SYMBOLC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int markerCode = 0;  // 1..7, 0 for a name outside the marker table
};

class ZTKMapE_PRE_DEFINED_TERMINATOR_SYMBOLC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_PRE_DEFINED_TERMINATOR_SYMBOLC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int terminatorCode = 0;  // 1..11, 0 for a name outside the terminator table
};

class ZTKMapE_EXTERNALLY_DEFINED_SYMBOLC : public ZTKMapExternalItemC {
public:
    explicit ZTKMapE_EXTERNALLY_DEFINED_SYMBOLC(const ZTKInstanceIDC* instances)
        : ZTKMapExternalItemC(instances, "EXTERNALLY_DEFINED_SYMBOL") {}
};

class ZTKMapE_SYMBOL_TARGETC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_SYMBOL_TARGETC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int placementId = 0;
    ZTKMapChild<ZTKMapE_AXIS2_PLACEMENT_2DC> placement;
    double xScale = 0.0;
    double yScale = 0.0;
};

class ZTKMapE_DEFINED_SYMBOLC : public ZTKMapEntityMemberC {
public:
    enum Kind { kNone = 0, kPointMarker = 1, kTerminator = 2, kExternal = 3 };

    explicit ZTKMapE_DEFINED_SYMBOLC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int definitionId = 0;
    int definitionKind = kNone;  // says which definition child is set
    ZTKMapChild<ZTKMapE_PRE_DEFINED_POINT_MARKER_SYMBOLC> marker;
    ZTKMapChild<ZTKMapE_PRE_DEFINED_TERMINATOR_SYMBOLC> terminator;
    ZTKMapChild<ZTKMapE_EXTERNALLY_DEFINED_SYMBOLC> external;
    int targetId = 0;
    ZTKMapChild<ZTKMapE_SYMBOL_TARGETC> target;
};

class ZTKMapE_PLANAR_EXTENTC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_PLANAR_EXTENTC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    double sizeX = 0.0;
    double sizeY = 0.0;
};

// TEXT_LITERAL_WITH_EXTENT: at least seven parameters, the last five counted from the end.
class ZTKMapE_TEXT_LITERAL_WITH_EXTENTC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_TEXT_LITERAL_WITH_EXTENTC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    std::string literal;
    int placementId = 0;
    ZTKMapChild<ZTKMapE_AXIS2_PLACEMENT_2DC> placement;
    std::string alignment;
    std::string path;  // the enumeration with its dots, ".RIGHT."
    int fontId = 0;    // not followed: the users look the font up in the tables
    int extentId = 0;
    ZTKMapChild<ZTKMapE_PLANAR_EXTENTC> extent;
};

// ---- Fill areas, fill styles and curve styles ----

class ZTKMapE_ANNOTATION_FILL_AREAC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_ANNOTATION_FILL_AREAC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    std::vector<int> boundaryIds;
    std::vector<ZTKMapChild<ZTKMapE_COMPOSITE_CURVEC>> boundaries;
};

// CURVE_STYLE: the three ids, none followed; never fails.
class ZTKMapE_CURVE_STYLEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_CURVE_STYLEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int fontId = 0;
    int widthId = 0;
    int colourId = 0;
};

// The conversion of FILL_AREA_STYLE_COLOUR and FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE: a name and
// one reference, both required, not followed.
class ZTKMapNamedReferenceC : public ZTKMapEntityMemberC {
public:
    using ZTKMapEntityMemberC::ZTKMapEntityMemberC;
    int MapEntity() override;

    std::string name;
    int referenceId = 0;
};

// referenceId: the colour id.
class ZTKMapE_FILL_AREA_STYLE_COLOURC : public ZTKMapNamedReferenceC {
public:
    explicit ZTKMapE_FILL_AREA_STYLE_COLOURC(const ZTKInstanceIDC* instances)
        : ZTKMapNamedReferenceC(instances, "FILL_AREA_STYLE_COLOUR") {}
};

// referenceId: the symbol id (an annotation symbol occurrence).
class ZTKMapE_FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLEC : public ZTKMapNamedReferenceC {
public:
    explicit ZTKMapE_FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLEC(const ZTKInstanceIDC* instances)
        : ZTKMapNamedReferenceC(instances, "FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE") {}
};

class ZTKMapE_ONE_DIRECTION_REPEAT_FACTORC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_ONE_DIRECTION_REPEAT_FACTORC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int vectorId = 0;
    ZTKMapChild<ZTKMapE_VECTORC> vector;
};

class ZTKMapE_TWO_DIRECTION_REPEAT_FACTORC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_TWO_DIRECTION_REPEAT_FACTORC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int firstVectorId = 0;
    ZTKMapChild<ZTKMapE_VECTORC> firstVector;
    int secondVectorId = 0;
    ZTKMapChild<ZTKMapE_VECTORC> secondVector;
};

class ZTKMapE_FILL_AREA_STYLE_HATCHINGC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_FILL_AREA_STYLE_HATCHINGC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int curveStyleId = 0;
    ZTKMapChild<ZTKMapE_CURVE_STYLEC> curveStyle;
    int repeatFactorId = 0;
    ZTKMapChild<ZTKMapE_ONE_DIRECTION_REPEAT_FACTORC> repeatFactor;
    int referencePointId = 0;
    ZTKMapChild<ZTKMapE_CARTESIAN_POINTC> referencePoint;
    int patternStartId = 0;
    ZTKMapChild<ZTKMapE_CARTESIAN_POINTC> patternStart;
    double hatchLineAngle = 0.0;  // radians, as written
};

// FILL_AREA_STYLE_TILES.
class ZTKMapE_FILL_AREA_STYLE_TILEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_FILL_AREA_STYLE_TILEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int tilingPatternId = 0;
    ZTKMapChild<ZTKMapE_TWO_DIRECTION_REPEAT_FACTORC> tilingPattern;
    std::vector<int> tileIds;
    std::vector<ZTKMapChild<ZTKMapE_FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLEC>> tiles;
    double tilingScale = 0.0;
};

// EXTERNALLY_DEFINED_HATCH_STYLE.
class ZTKMapE_EXTERNALLY_DEFINED_HATCHC : public ZTKMapExternalItemC {
public:
    explicit ZTKMapE_EXTERNALLY_DEFINED_HATCHC(const ZTKInstanceIDC* instances)
        : ZTKMapExternalItemC(instances, "EXTERNALLY_DEFINED_HATCH_STYLE") {}
};

// FILL_AREA_STYLE: the recognised fill styles, walked from the last listed to the first; kind i
// (the entity name) tells the class of child i.
class ZTKMapE_FILL_AREA_STYLEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_FILL_AREA_STYLEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    std::vector<int> styleIds;
    std::vector<std::string> styleKinds;
    std::vector<ZTKMapChild<ZTKMapEntityMemberC>> styles;
};

// ---- Style assignments ----

class ZTKMapE_STYLED_ITEMC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_STYLED_ITEMC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int styleId = 0;  // the first style
    int itemId = 0;
};

class ZTKMapE_SYMBOL_COLOURC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_SYMBOL_COLOURC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    int colourId = 0;
};

// SYMBOL_STYLE: MapEntity gives 1 (and colourOmitted) when the colour is "$"; the colour child
// then exists unbound.
class ZTKMapE_SYMBOL_STYLEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_SYMBOL_STYLEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int colourId = 0;
    ZTKMapChild<ZTKMapE_SYMBOL_COLOURC> colour;
    bool colourOmitted = false;
};

class ZTKMapE_TEXT_STYLE_FOR_DEFINED_FONTC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_TEXT_STYLE_FOR_DEFINED_FONTC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    int colourId = 0;
};

// TEXT_STYLE, read from the partial entities of a complex instance.
class ZTKMapE_TEXT_STYLEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_TEXT_STYLEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    int fontStyleId = 0;
    ZTKMapChild<ZTKMapE_TEXT_STYLE_FOR_DEFINED_FONTC> fontStyle;
    double boxHeight = 0.0;
    double boxWidth = 0.0;
    double boxSlantAngle = 0.0;   // radians, as written
    double boxRotateAngle = 0.0;
    double characterSpacing = 0.0;
};

class ZTKMapE_PRESENTATION_STYLE_ASSIGNMENTC : public ZTKMapEntityMemberC {
public:
    enum Kind {
        kSymbolNoColour = 0,
        kCurve = 1,
        kSymbol = 2,
        kFillArea = 3,
        kText = 4,
        kNull = 5,
    };

    explicit ZTKMapE_PRESENTATION_STYLE_ASSIGNMENTC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    int styleCount = 0;
    int styleId = 0;  // the first style
    int styleKind = kSymbolNoColour;
    // The style child of the kind (none for the null style).
    ZTKMapChild<ZTKMapE_CURVE_STYLEC> curveStyle;
    ZTKMapChild<ZTKMapE_SYMBOL_STYLEC> symbolStyle;
    ZTKMapChild<ZTKMapE_FILL_AREA_STYLEC> fillAreaStyle;
    ZTKMapChild<ZTKMapE_TEXT_STYLEC> textStyle;
};

// ---- Drawing and subfigure ----

class ZTKMapE_DRAWING_DEFINITIONC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_DRAWING_DEFINITIONC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string drawingNumber;
    std::string drawingType;
};

class ZTKMapE_DRAUGHTING_DRAWING_REVISIONC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_DRAUGHTING_DRAWING_REVISIONC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string revisionIdentifier;
    int definitionId = 0;
    ZTKMapChild<ZTKMapE_DRAWING_DEFINITIONC> definition;
    std::string intendedScale;
};

class ZTKMapE_DRAWING_SHEET_REVISIONC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_DRAWING_SHEET_REVISIONC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    std::vector<int> itemIds;
    int contextId = 0;
    std::string revisionIdentifier;
};

class ZTKMapE_DRAWING_SHEET_REVISION_USAGEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_DRAWING_SHEET_REVISION_USAGEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    int sheetId = 0;
    ZTKMapChild<ZTKMapE_DRAWING_SHEET_REVISIONC> sheet;
    int drawingId = 0;
    ZTKMapChild<ZTKMapE_DRAUGHTING_DRAWING_REVISIONC> drawing;
    std::string sheetNumber;
};

class ZTKMapE_DRAUGHTING_SUBFIGURE_REPRESENTATIONC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_DRAUGHTING_SUBFIGURE_REPRESENTATIONC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;  // with its "$$ZTK_" prefix
    std::vector<int> itemIds;
    int contextId = 0;
};

class ZTKMapE_SYMBOL_REPRESENTATION_MAPC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_SYMBOL_REPRESENTATION_MAPC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    int originId = 0;
    ZTKMapChild<ZTKMapE_AXIS2_PLACEMENT_2DC> origin;
    int representationId = 0;
    ZTKMapChild<ZTKMapE_DRAUGHTING_SUBFIGURE_REPRESENTATIONC> representation;
};

class ZTKMapE_PLANAR_BOXC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_PLANAR_BOXC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    double sizeX = 0.0;
    double sizeY = 0.0;
    int placementId = 0;
    ZTKMapChild<ZTKMapE_AXIS2_PLACEMENT_2DC> placement;
};

// Binds a top mapper to an id (the binding records kNoEntity for an id without instance) and
// converts it whatever the binding gave: the conversion's result, or the binding's when it
// failed. The users that test neither call it and go on with what the mapper holds. With a
// finder, the record is the one it finds (the one it just named, mostly).
int ZTKMapTop(ZTKMapEntityMemberC& mapper, int id, const ZTKMapInstIDC* finder = nullptr);

}  // namespace ztk
