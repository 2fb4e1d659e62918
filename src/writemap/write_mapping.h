// What every write mapping shares: the instance graph it builds (owned by an arena and destroyed
// with the mapping, each value once), the roots written into the file, the result id, and the
// layer entries and composite-curve sums that take effect only once the graph is in the file.
//
// A mapping is made, built once (BuildInstances, or BuildSegmentInstances inside a composite
// curve), written once (WriteInstances) and asked for its ids. Every entity instance takes its id
// when it is made, so the order in which a mapping makes its instances fixes their ids.
//
// Every build returns 0 when built, or a negative result: the code of a failure it recorded
// (or that a part recorded), or status::kRefused for a value outside what the mapping takes,
// which the checks have refused before (nothing recorded).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "instances/arena.h"
#include "instances/entities.h"
#include "writemap/write_state.h"
#include "ztk_ap202_types.h"

namespace ztk {

// The feature id text of every record made while writing.
inline constexpr const char kZTKWritingFeatureId[] = "-";

class ZTKPart21FileC;
class ZTKTableManagerC;

// The instance ids of the table elements that a curve's style refers to, in the predefined or
// the user-defined table by the code (ZTKColourTable, ZTKLineTypeTable).
int ZTKCurveFontId(const ZTKTableManagerC* tables, int lineType);
int ZTKCurveWidthId(const ZTKTableManagerC* tables, int lineWidth);
int ZTKColourId(const ZTKTableManagerC* tables, int colour);

// The CP932 text of a caller's 257-byte field: at most 256 bytes, never read past the field, cut
// on a character boundary.
std::string ZTKFieldText(const char* field);

// Degrees to radians, as the file takes them: acos(-1) x degrees / 180.
double ZTKRadians(double degrees);

// The item list of a representation: bare references to instances written before (an assembly's
// features), then one last item of the same graph. Written like an aggregate of references, it
// keeps the ids as numbers, so an assembly of a million features costs no value object per
// feature.
class ZTKItemRefListC : public ZTKInstanceC {
public:
    ZTKItemRefListC(const std::vector<int>& ids, ZTKInstanceC* last) : ids_(ids), last_(last) {}
    // The references write no instance; the last item writes its own.
    int WriteInstance(ZTKPart21FileC* file) override { return last_ ? last_->WriteInstance(file) : 0; }
    void WriteValue(std::string& out) const override;

private:
    std::vector<int> ids_;
    ZTKInstanceC* last_;
};

// The partial entities of a styled curve occurrence: a caller's curve, the curve of a dimension,
// the leader of a label or balloon.
enum class ZTKCurveOccurrence { kFeature, kDimensionCurve, kLeaderCurve };

class ZTKWriteMappingC {
public:
    // `featureName` names the feature in the records of a failed build (a literal). The graph is
    // built in the instance space of the tables' file.
    ZTKWriteMappingC(ZTKTableManagerC* tables, const char* featureName);
    // A mapping that uses no table: its graph is built in `space`.
    ZTKWriteMappingC(ZTKInstanceSpaceC& space, const char* featureName);
    virtual ~ZTKWriteMappingC();
    ZTKWriteMappingC(const ZTKWriteMappingC&) = delete;
    ZTKWriteMappingC& operator=(const ZTKWriteMappingC&) = delete;

    // The instance space the graph is built in.
    ZTKInstanceSpaceC& Space() const { return arena_.Space(); }

    // Writes the roots in order, each with what it references first and each instance once. On
    // success the styled items enter their layers and the segment's points join the composite
    // curve's sums: 0. A line that could not be written: its negative code (recorded), and
    // nothing is registered. Nothing built: status::kNotBuilt.
    int WriteInstances(ZTKPart21FileC* file);

    // The feature's first id: the styled item, or the segment inside a composite curve.
    int GetInstanceIds() const { return resultId_; }
    // The second id that a dimension hands back; -1 for every other kind.
    virtual int GetSecondInstanceId() const { return -1; }

    // For a part that its callout leaves out when it cannot be built: a value that is not finite
    // then fails the build without a record.
    void FailWithoutRecord() { recordBadValue_ = false; }
    // True when an instance of the build got no id (the counter has run out; recorded there).
    bool IdFailed() const { return arena_.IdFailed(); }

protected:
    // ---- values; every real passes a finiteness test, since no non-finite number may reach
    // the file. The first failure is remembered and recorded by EndBuild. ----
    // The name ' ', one value that every instance of the graph shares.
    ZTKD_StrC* Blank() { return blank_ ? blank_ : (blank_ = arena_.Blank()); }
    ZTKD_StrC* Str(std::string_view text) { return arena_.Str(text); }
    ZTKD_InstC* Ref(int instanceId) { return arena_.Ref(instanceId); }
    // A coordinate, length or component computed from coordinates.
    ZTKD_RealC* Real(double value);
    // A radius or semi-axis.
    ZTKD_RealC* Radius(double value);
    // A value in the angle form; `degrees` is the caller's angle it came from (for the record).
    ZTKD_AngleC* Angle(double value, double degrees);
    // (x, y) as reals; a non-finite pair is recorded as a point.
    ZTKD_AggrC* Coords(double x, double y);
    // (cos a, sin a) in the angle form for a caller's angle in degrees.
    ZTKD_AggrC* AngleDirection(double degrees);
    // PARAMETER_VALUE(a) of a caller's angle in degrees, alone in its trimming list.
    ZTKD_AggrC* AngleTrim(double degrees);
    ZTKE_cartesian_pointC* Point(double x, double y);
    // Adds to the pending composite curve's point sums once the segment is written.
    void AddSegmentPoints(ZTKSegmentPointSums* sums, double dx, double dy, int count);

    // The styled curve tail over `curve`: CURVE_STYLE, PRESENTATION_STYLE_ASSIGNMENT and the
    // STYLED_ITEM occurrence. Returns the styled item; its PRESENTATION_STYLE_ASSIGNMENT id is
    // kept as the style id.
    ZTKE_styled_itemC* StyledCurveTail(int colour, int lineType, int lineWidth, ZTKInstanceC* curve,
                                       ZTKCurveOccurrence form = ZTKCurveOccurrence::kFeature,
                                       ZTKD_StrC* name = nullptr);
    // A styled curve occurrence over `curve` with given styles (no style of its own).
    ZTKE_styled_itemC* StyledOccurrence(ZTKD_StrC* name, ZTKD_AggrC* styles, ZTKInstanceC* curve,
                                        ZTKCurveOccurrence form);
    // COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,curve).
    ZTKE_composite_curve_segmentC* Segment(ZTKInstanceC* curve);
    // TRIMMED_CURVE of a circle or ellipse between two of the caller's angles in degrees, with the
    // sense .T. for direction 0.
    ZTKE_trimmed_curveC* ParameterTrimmed(ZTKInstanceC* basis, double startAngle, double endAngle, int direction);

    // Ends the build of a caller's curve: the styled curve tail over `curve`, entered in the
    // style's layer once written, is the root and the result.
    int EndStyledCurve(const ZTKStyleCodes& style, ZTKInstanceC* curve,
                       ZTKCurveOccurrence form = ZTKCurveOccurrence::kFeature, ZTKD_StrC* name = nullptr);
    // Ends the build of a segment of a composite curve: the COMPOSITE_CURVE_SEGMENT over `curve` is
    // the root and the result, and the end points join the sums once written.
    int EndSegment(ZTKInstanceC* curve, ZTKSegmentPointSums* sums, double dx, double dy, int count);

    // Runs once the graph is in the file, for what may refer to it only then.
    virtual void Written() {}

    // Enters a styled item in a layer once the graph is written.
    void RegisterOnLayer(int layerCode, int instanceId);
    void AddRoot(ZTKInstanceC* root) { roots_.push_back(root); }
    // Takes over the roots and layer entries of a part mapping built for this one (the curve,
    // text and arrows of a callout, the tile of a fill): the part's graph is written with this
    // mapping's, in the order taken over, and its styled items enter their layers only once the
    // whole feature is in the file. The part must live as long as this mapping.
    void AdoptPart(ZTKWriteMappingC& part);

    // Ends a build with `root` as the one root and `resultId` as the result: 0, or
    // kUnexpectedError when an instance got no id (recorded at the counter), or the code of a
    // value that was not finite (recorded here as kBadAngle angle, kBadPoint point or
    // kRadiusOutOfRange radius, with the feature's name; status::kRefused unrecorded after
    // FailWithoutRecord).
    int EndBuild(ZTKInstanceC* root, int resultId);
    // The same when the roots were added already.
    int EndBuild(int resultId);

    ZTKTableManagerC* tables_;
    const char* featureName_;
    ZTKInstanceArenaC arena_;
    int resultId_ = -1;
    int styleId_ = -1;  // the PRESENTATION_STYLE_ASSIGNMENT of the styled curve tail

private:
    void NoteBad(int code, double a, double b);

    ZTKD_StrC* blank_ = nullptr;
    ZTKValueList roots_;
    // (layer code, styled item id): most mappings enter one item, kept in place.
    std::pair<int, int> firstLayerItem_{0, -1};
    std::vector<std::pair<int, int>> moreLayerItems_;
    ZTKSegmentPointSums* sums_ = nullptr;
    ZTKSegmentPointSums sumsDelta_;
    int badCode_ = 0;
    bool recordBadValue_ = true;
    double badA_ = 0.0;
    double badB_ = 0.0;
};

}  // namespace ztk
