/*
 * Checks the values of sheets, subfigure and composite curve definitions, attributes, placements,
 * filled areas and table elements. Each Check first stores a context, then copies the codes or the
 * candidate name it wants judged into inherited members, because the shared code and uniqueness
 * tests read those members rather than take arguments. Simple value ranges are kept in rule tables
 * run by ZTKRunRules, while tests that depend on each other are written out. The four area kinds
 * share one boundary check, which asks the drawing whether the outline and hole curves exist. Most
 * tests return at the first failure.
 */
#include "checks/assembly_checks.h"

#include "checks/check_rules.h"
#include "base/message_codes.h"
#include "checks/drawing_query.h"
#include "tables/table_elements.h"

namespace ztk {

namespace {

using Attribute = ZTKF_ATTRIBUTE;
// Month and day are judged separately, so day 31 passes with month 2.
const ZTKRule<Attribute> kAttributeRules[] = {
    ZTKIntRangeRule(&Attribute::month, 1, 12, msg::kDateOutOfRange),
    ZTKIntRangeRule(&Attribute::day, 1, 31, msg::kDateOutOfRange),
};

using Placement = ZTKF_SFIG_LOCATE;
const ZTKRule<Placement> kPlacementRules[] = {
    ZTKPointRule(&Placement::x, &Placement::y),
    ZTKAngleRule(&Placement::angle),
    ZTKScaleRule(&Placement::scale_x),
    ZTKScaleRule(&Placement::scale_y),
};

using Tiles = ZTKF_FILL_AREA_STYLE_TILES;
// The tile values in the order they are tested. Sizes, angles and scales use different rules
// because their permitted ranges differ.
const ZTKRule<Tiles> kTilesRules[] = {
    ZTKPointRule(&Tiles::x, &Tiles::y),
    ZTKLengthRule(&Tiles::vector1_size, msg::kVectorSizeOutOfRange),
    ZTKAngleRule(&Tiles::vector1_angle),
    ZTKLengthRule(&Tiles::vector2_size, msg::kVectorSizeOutOfRange),
    ZTKAngleRule(&Tiles::vector2_angle),
    ZTKScaleRule(&Tiles::scale_x),
    ZTKScaleRule(&Tiles::scale_y),
    ZTKAngleRule(&Tiles::angle),
};

bool IsZeroOne(int v) { return v == 0 || v == 1; }

}  // namespace

// ---- assemblies ----

int ZTKSheet_checkC::Check(ZTKA_SHEET* sheet) {
    // No tables and no open information are given, so nothing below may rely on a code lookup or
    // on a tolerance.
    SetContext("SHEET", nullptr, std::string());
    // The result is dropped on purpose of the flow: the missing name is recorded and the remaining
    // tests still run.
    if (sheet->name[0] == '\0') FailPlain(msg::kNoDrawingName);
    const int size = sheet->sheet_size;
    if (size == 9) {
        // A free size needs both lengths; its orientation is not looked at.
        if (sheet->width <= 0) return FailPlain(msg::kFreeSheetLengthNotPositive, sheet->width);
        if (sheet->height <= 0) return FailPlain(msg::kFreeSheetLengthNotPositive, sheet->height);
        return 0;
    }
    // Beyond the free size 9, handled above, only 0 to 4 are accepted.
    if (size < 0 || size > 4) return FailPlain(msg::kBadSheetSize, size);
    // Recorded without returning. With size 3, width 297 and orientation 0 the width is reported,
    // yet the check still returns 0.
    if (sheet->width > 0) FailPlain(msg::kFreeSheetLengthGiven, sheet->width);
    if (sheet->height > 0) FailPlain(msg::kFreeSheetLengthGiven, sheet->height);
    if (!IsZeroOne(sheet->orientation)) return FailPlain(msg::kBadOrientation, sheet->orientation);
    return 0;
}

int ZTKSfigorg_checkC::Check(ZTKA_SFIG_ORG* definition, const std::string& featureId) {
    SetContext("SFIG_ORG", nullptr, featureId);
    // The subfigure kind must lie in 1 to 4.
    if (definition->kind < 1 || definition->kind > 4) return Fail(msg::kBadCompositeKind, definition->kind);
    return 0;
}

int ZTKCcurveorg_checkC::Check(ZTKA_COMPOSITE_CURVE_ORG* curve, ZTKTableManagerC* tables,
                               const std::string& featureId) {
    SetContext("COMPOSITE_CURVE_ORG", tables, featureId);
    colourCode_ = curve->color;
    lineTypeCode_ = curve->type;
    widthCode_ = curve->line_width;
    // Tests colour, line type and width only. No layer code is set here, so CheckCurveCodes would
    // judge a value this method never stored.
    if (int r = CheckStyleCodes()) return r;
    if (!IsZeroOne(curve->flag)) return FailPlain(msg::kBadDisplayFlag, curve->flag);
    return 0;
}

// ---- attribute block and placement values ----

int ZTKAttribute_checkC::Check(ZTKF_ATTRIBUTE* attribute, ZTKTableManagerC* tables, const std::string& featureId) {
    SetContext("ATTRIBUTE", tables, featureId);
    return ZTKRunRules(*this, *attribute, kAttributeRules);
}

int ZTKSfigloc_checkC::Check(ZTKF_SFIG_LOCATE* placement, ZTKTableManagerC* tables, const std::string& featureId) {
    SetContext("SFIG_LOCATE", tables, featureId);
    layerCode_ = placement->layer;
    // Uses the placement variant, which accepts layer code 0 without a lookup.
    if (int r = CheckPlacementLayerCode()) return r;
    return ZTKRunRules(*this, *placement, kPlacementRules);
}

// ---- hatch and fill areas ----

void ZTKAreaBoundaryCheckC::SetAreaContext(const char* label, ZTKTableManagerC* tables, ZTKDrawingQuery* drawing,
                                           const std::string& featureId, ZTKOpenInfo* openInfo) {
    // The drawing is kept beside the context because CheckBoundary needs both. It is replaced on
    // each call, so a reused checker does not ask the previous drawing.
    SetContext(label, tables, featureId, openInfo);
    drawing_ = drawing;
}

bool ZTKAreaBoundaryCheckC::IsValidCurve(int number) const {
    // Without a drawing no curve counts as valid, so a boundary check that gets this far fails at
    // the outline.
    return drawing_ && drawing_->IsValidCompositeCurveCode(number);
}

// Order decides which failure is reported. When writing with 3 holes but only 2 listed ids and an
// undefined outline, a colour fill reports the hole count 3, while a tiles fill reports the
// outline.
int ZTKAreaBoundaryCheckC::CheckBoundary(const ZTKHoleFields& boundary, bool tilesOrder) {
    const int rw = ReadWrite();
    // ReadWrite gives -1 without open information; the boundary is then accepted untested.
    if (rw != 0 && rw != 1) return 0;
    const int holes = boundary.hole_count;
    const bool countFirst = rw == 1 && !tilesOrder;
    if (countFirst && holes > boundary.in_id.GetSize()) return Fail(msg::kBadHoleCount, holes);
    if (!IsValidCurve(boundary.out_id)) return Fail(msg::kHatchOutlineUndefined, boundary.out_id);
    // A negative count gets past the comparison with the list size, so it needs its own test.
    if (holes < 0) return Fail(msg::kNegativeHoleCount, holes);
    // A read list shorter than its count is refused as a written one is, so that no hole is
    // read past the end of the list.
    if (!countFirst && holes > boundary.in_id.GetSize()) return Fail(msg::kBadHoleCount, holes);
    for (int i = 0; i < holes; ++i) {
        const int hole = boundary.in_id[i];
        // The outline has already been found valid, so a hole repeating it would pass the curve
        // test below; it has to be caught here.
        if (hole == boundary.out_id) return Fail(msg::kHoleIsOutline, hole);
        if (!IsValidCurve(hole)) return Fail(msg::kHatchHoleUndefined, hole);
    }
    return 0;
}

int ZTKExhatch_checkC::Check(ZTKF_EXTERNALLY_DEFINED_HATCH* hatch, ZTKTableManagerC* tables, ZTKDrawingQuery* drawing,
                             const std::string& featureId, ZTKOpenInfo* openInfo) {
    SetAreaContext("EXTERNALLY_DEFINED_HATCH", tables, drawing, featureId, openInfo);
    layerCode_ = hatch->layer;
    if (int r = CheckLayerCode()) return r;
    if (int r = CheckBoundary(hatch->boundary, false)) return r;
    // The hatch name is looked at last, once layer and boundary have passed.
    return ZTKTestExternalName(*this, hatch->name, "EXTERNALLY_DEFINED_HATCH_STYLE");
}

int ZTKFillColour_checkC::Check(ZTKF_FILL_AREA_STYLE_COLOUR* fill, ZTKTableManagerC* tables, ZTKDrawingQuery* drawing,
                                const std::string& featureId, ZTKOpenInfo* openInfo) {
    SetAreaContext("FILL_AREA_STYLE_COLOUR", tables, drawing, featureId, openInfo);
    layerCode_ = fill->layer;
    colourCode_ = fill->color;
    if (int r = CheckLayerColourCodes()) return r;
    return CheckBoundary(fill->boundary, false);
}

int ZTKFillHatching_checkC::Check(ZTKF_FILL_AREA_STYLE_HATCHING* fill, ZTKTableManagerC* tables,
                                  ZTKDrawingQuery* drawing, const std::string& featureId, ZTKOpenInfo* openInfo) {
    SetAreaContext("FILL_AREA_STYLE_HATCHING", tables, drawing, featureId, openInfo);
    const int n = fill->pattern_count;
    // The codes of the first four patterns are tested also when the count is too high.
    for (int i = 0; i < n && i < 4; ++i) {
        // The layer is the same for each pattern, but the colour, type and width come from the
        // pattern's own entry.
        layerCode_ = fill->layer;
        colourCode_ = fill->color[i];
        lineTypeCode_ = fill->type[i];
        widthCode_ = fill->line_width[i];
        if (int r = CheckCurveCodes()) return r;
    }
    // With a count of 6 the codes of entries 0 to 3 are tested first and then 6 is refused. A
    // count of 0 skips the loop above and ends here. The next loop runs to n without its own
    // limit, so it depends on this test.
    if (n < 1 || n > 4) return Fail(msg::kHatchPatternCountOutOfRange, n);
    for (int i = 0; i < n; ++i) {
        if (int r = ZTKTestPoint(*this, fill->start_x[i], fill->start_y[i])) return r;
        // Point, spacing and angle of one pattern are finished before the next, so the first bad
        // pattern is the one reported.
        if (!PassesLength(fill->spacing[i])) return Fail(msg::kHatchSpacingOutOfRange, fill->spacing[i]);
        if (!ZTKComFunctionC::IsAngle(fill->angle[i])) return Fail(msg::kBadAngle, fill->angle[i]);
    }
    return CheckBoundary(fill->boundary, false);
}

int ZTKFillTiles_checkC::Check(ZTKF_FILL_AREA_STYLE_TILES* fill, ZTKTableManagerC* tables, ZTKDrawingQuery* drawing,
                               const std::string& featureId, ZTKOpenInfo* openInfo) {
    SetAreaContext("FILL_AREA_STYLE_TILES", tables, drawing, featureId, openInfo);
    layerCode_ = fill->layer;
    colourCode_ = fill->color;
    if (int r = CheckLayerColourCodes()) return r;
    if (int r = ZTKRunRules(*this, *fill, kTilesRules)) return r;
    // Passing true moves the hole count test behind the outline and the sign of the count.
    if (int r = CheckBoundary(fill->boundary, true)) return r;
    return ZTKTestExternalName(*this, fill->name, "EXTERNALLY_DEFINED_SYMBOL");
}

// ---- table elements ----

int ZTKLayer_checkC::Check(ZTKT_LAYER* layer, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo) {
    SetContext("LAYER", tables, std::string(), openInfo);
    if (ReadWrite() == 1) {
        // CheckUnique reads candidateName_, so it must be filled before the call.
        candidateName_ = ZTKCheckFieldText(layer->name);
        if (int r = CheckUnique(kZTKTableLayer)) return r;
    }
    // Runs in both directions, unlike the uniqueness test. When writing, an empty name already in
    // the table is therefore reported as a duplicate first.
    if (layer->name[0] == '\0') return FailPlain(msg::kNoLayerName);
    if (!IsZeroOne(layer->flag)) return FailPlain(msg::kBadLayerDisplayFlag, layer->flag);
    return 0;
}

int ZTKPreColour_checkC::Check(ZTKT_PREDEF_COLOUR* colour, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo) {
    SetContext("PREDEFINED_COLOUR", tables, std::string(), openInfo);
    // Only writing has anything to test here; reading or missing open information passes.
    if (ReadWrite() != 1) return 0;
    candidateName_ = ZTKCheckFieldText(colour->name);
    return CheckUnique(kZTKTablePreColour);
}

int ZTKUserdefined_color_checkC::Check(ZTKT_USER_COLOUR* colour) {
    SetContext("USERDEFINED_COLOR", nullptr, std::string());
    // Components are tried in the order red, green, blue, and the first outside 0 to 255 is
    // reported. For (10, 300, -1) that is 300.
    for (int component : {colour->red, colour->green, colour->blue}) {
        if (component < 0 || component > 255) return FailPlain(msg::kBadRgbValue, component);
    }
    return 0;
}

int ZTKPreType_checkC::Check(ZTKT_PREDEF_LINETYPE* lineType, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo) {
    SetContext("PREDEFINED_LINETYPE", tables, std::string(), openInfo);
    if (ReadWrite() != 1) return 0;
    candidateName_ = ZTKCheckFieldText(lineType->name);
    return CheckUnique(kZTKTablePreLineType);
}

int ZTKUsertype_checkC::Check(ZTKT_USER_LINETYPE* lineType, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo) {
    SetContext("USERDEFINED_LINETYPE", tables, std::string(), openInfo);
    if (ReadWrite() == 1) {
        candidateName_ = ZTKCheckFieldText(lineType->name);
        if (int r = CheckUnique(kZTKTableUserLineType)) return r;
    }
    const int segments = lineType->segment;
    // The count must be even, at least 2 and no more than kZTKMaxPitches: 4 passes, 3 does not.
    // The upper limit also bounds the index into pitch in the loop below.
    if (segments < 2 || segments > kZTKMaxPitches || segments % 2 != 0)
        return FailPlain(msg::kBadSegmentCount, segments);
    for (int i = 0; i < segments; ++i) {
        if (!PassesLength(lineType->pitch[i]))
            return FailPlain(msg::kPitchOutOfRange, lineType->pitch[i]);
    }
    return 0;
}

int ZTKWidth_checkC::Check(ZTKT_LINE_WIDTH* width, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo) {
    SetContext("LINE_WIDTH", tables, std::string(), openInfo);
    if (ReadWrite() == 1) {
        // Widths are compared as numbers, so the candidate goes into candidateWidth_ instead of
        // the name.
        candidateWidth_ = width->width;
        if (int r = CheckUnique(kZTKTableLineWidth)) return r;
    }
    if (!PassesLength(width->width)) return FailPlain(msg::kLineWidthOutOfRange, width->width);
    return 0;
}

int ZTKTextFont_checkC::Check(ZTKT_TEXT_FONT* font, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo) {
    SetContext("TEXT_FONT", tables, std::string(), openInfo);
    if (ReadWrite() != 1) return 0;
    // The empty name is refused before uniqueness is asked, the reverse of the layer check, and
    // only when writing.
    if (font->name[0] == '\0') return FailPlain(msg::kEmptyFontName);
    candidateName_ = ZTKCheckFieldText(font->name);
    return CheckUnique(kZTKTableTextFont);
}

}  // namespace ztk
