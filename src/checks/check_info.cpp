/*
 * Holds the state and the small tests on which the concrete checks are built. SetContext and the
 * code members are filled first; the code tests then look those members up in the tables and
 * record a failure for a code that is not found. Tolerances and direction come from the open
 * information, with fixed fallbacks when there is none. When writing, Judged and JudgedDistance
 * work on the number a reader would get back from the written text, so that both directions judge
 * the same value.
 */
#include "checks/check_info.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/message_codes.h"
#include "base/kinds.h"
#include "base/open_info.h"
#include "instances/instance.h"
#include "tables/table_elements.h"
#include "tables/table_manager.h"

namespace ztk {

void ZTKCheckInfoC::SetContext(const char* label, ZTKTableManagerC* tables, const std::string& featureId,
                               ZTKOpenInfo* openInfo) {
    label_ = label;
    tables_ = tables;
    featureId_ = featureId;
    // A null pointer leaves the earlier open information in place, while label, tables and feature
    // id are replaced on every call.
    if (openInfo) openInfo_ = openInfo;
}

void ZTKCheckInfoC::SetStyleCodes(const ZTKStyleCodes& codes) {
    layerCode_ = codes.layer;
    colourCode_ = codes.color;
    lineTypeCode_ = codes.type;
    widthCode_ = codes.line_width;
}

double ZTKCheckInfoC::Tolerance1() const {
    // Both tolerances are fetched together and one is returned; without open information they stay
    // 0.
    double tol1 = 0.0, tol2 = 0.0;
    if (openInfo_) openInfo_->GetTolerances(&tol1, &tol2);
    return tol1;
}

double ZTKCheckInfoC::Tolerance2() const {
    double tol1 = 0.0, tol2 = 0.0;
    if (openInfo_) openInfo_->GetTolerances(&tol1, &tol2);
    return tol2;
}

int ZTKCheckInfoC::ReadWrite() const {
    // -1 is neither of the directions 0 and 1, so tests made only when writing are skipped without
    // open information.
    int rw = -1;
    if (openInfo_) openInfo_->GetReadWrite(&rw);
    return rw;
}

double ZTKCheckInfoC::Judged(double value) const {
    return ReadWrite() == 1 ? ZTKComFunctionC::AsWritten(value) : value;
}

double ZTKCheckInfoC::JudgedDistance(double x1, double y1, double x2, double y2) const {
    return ZTKComFunctionC::Distance(Judged(x1), Judged(y1), Judged(x2), Judged(y2));
}

// ---- table codes ----

int ZTKTableCheckC::TestCode(int tableType, int code, ZTKFeatureCode<ZTKInt> failure) {
    // A non-negative id means the code was found. Without tables each code fails, whereas
    // CheckUnique passes in that case.
    if (tables_ && tables_->GetElementID(tableType, code) >= 0) return 0;
    return Fail(failure, code);
}

int ZTKTableCheckC::CheckColourCode() {
    // The code itself selects which colour table is searched; line types work the same way.
    return TestCode(ZTKColourTable(colourCode_), colourCode_, msg::kBadColourCode);
}

int ZTKTableCheckC::CheckLineTypeCode() {
    return TestCode(ZTKLineTypeTable(lineTypeCode_), lineTypeCode_, msg::kBadLineTypeCode);
}

int ZTKTableCheckC::CheckWidthCode() { return TestCode(kZTKTableLineWidth, widthCode_, msg::kBadLineWidthCode); }
int ZTKTableCheckC::CheckFontCode() { return TestCode(kZTKTableTextFont, fontCode_, msg::kBadFontCode); }
int ZTKTableCheckC::CheckLayerCode() { return TestCode(kZTKTableLayer, layerCode_, msg::kUnknownLayerCode); }

// Code 0 is accepted for a placement without asking the layer table.
int ZTKTableCheckC::CheckPlacementLayerCode() { return layerCode_ == 0 ? 0 : CheckLayerCode(); }

int ZTKTableCheckC::CheckStyleCodes() {
    if (int r = CheckColourCode()) return r;
    if (int r = CheckLineTypeCode()) return r;
    return CheckWidthCode();
}

int ZTKTableCheckC::CheckCurveCodes() {
    if (int r = CheckLayerCode()) return r;
    return CheckStyleCodes();
}

int ZTKTableCheckC::CheckDimensionCodes(int textFlag) {
    if (int r = CheckCurveCodes()) return r;
    // The font is looked up only when text is present, after the curve codes.
    return textFlag == 1 ? CheckFontCode() : 0;
}

int ZTKTableCheckC::CheckLayerColourCodes() {
    if (int r = CheckLayerCode()) return r;
    return CheckColourCode();
}

int ZTKTableCheckC::CheckTextCodes() {
    if (int r = CheckLayerColourCodes()) return r;
    return CheckFontCode();
}

int ZTKTableCheckC::CheckSymbolCodes(int colourFlag) {
    if (int r = CheckLayerCode()) return r;
    // With colour flag 0 the colour code is ignored.
    return colourFlag != 0 ? CheckColourCode() : 0;
}

int ZTKTableCheckC::CheckCurveCodesUnlessSegment(const ZTKStyleCodes& codes, int assemblyType) {
    // A segment of a composite curve returns before SetStyleCodes, so its codes are neither tested
    // nor stored.
    if (assemblyType == kZTKCompositeCurve) return 0;
    SetStyleCodes(codes);
    return CheckCurveCodes();
}

// ---- uniqueness ----

int ZTKTableUniqueCheckC::CheckUnique(int tableType) {
    if (!tables_) return 0;
    const char* name = candidateName_.c_str();
    bool isNew = true;
    switch (tableType) {
        case kZTKTableLayer: isNew = tables_->IsNewLayerName(name); break;
        case kZTKTablePreColour: isNew = tables_->IsNewPreColourName(name); break;
        case kZTKTablePreLineType: isNew = tables_->IsNewPreTypeName(name); break;
        case kZTKTableUserLineType: isNew = tables_->IsNewUserTypeName(name); break;
        case kZTKTableTextFont: isNew = tables_->IsNewTextFontName(name); break;
        case kZTKTableLineWidth:
            // The width is a number with its own message, so this case returns directly instead of
            // using isNew.
            if (tables_->IsNewWidth(candidateWidth_)) return 0;
            return FailPlain(msg::kDuplicateLineWidth, candidateWidth_);
        default: return 0;
    }
    return isNew ? 0 : FailPlain(msg::kDuplicateName, candidateName_);
}

// ---- numeric helpers ----

bool ZTKComFunctionC::IsAngle(double angle) { return angle >= 0.0 && angle <= 360.0; }

// The lower limit is included and the upper one is not. Zero fails here but passes IsSpacing, and
// NaN fails both because its comparisons are false.
bool ZTKComFunctionC::IsLength(double value) { return value >= 5e-15 && value < 999999999999999.5; }

bool ZTKComFunctionC::IsSpacing(double value) { return value >= 0.0 && value < 1e15; }

bool ZTKComFunctionC::IsSlant(double value) { return value >= -85.0 && value <= 85.0; }

double ZTKComFunctionC::Distance(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double ZTKComFunctionC::AsWritten(double value) {
    ZTKFixed6 parts;
    // A value that cannot be split into parts comes back unchanged.
    if (!ZTKFixed6Parts(value, &parts)) return value;
    // Below 10^9 the text's digits, at most 15, make an exact integer, which one division by
    // 10^6 turns into the double nearest to the text, as the reader finds it.
    if (parts.integer < 1000000000u) {
        // For integer 12 and millionths 345678 this is 12345678 / 1e6 = 12.345678. The largest
        // product sum, 999999999999999, is below 2^53 and so exact as a double, but it needs
        // 64-bit integer arithmetic.
        const double read = static_cast<double>(parts.integer * 1000000u + parts.millionths) / 1e6;
        return parts.negative ? -read : read;
    }
    char text[32];
    const std::size_t n = ZTKFormatFixed6Fast(value, text);
    // Larger values are really formatted and parsed back. Starting from value matters, because
    // from_chars leaves its target untouched when it fails.
    double read = value;
    std::from_chars(text, text + n, read);
    return read;
}

std::string ZTKCheckFieldText(const char* field) {
    // The search is bounded, so a field without a terminator is cut to ZTK_TEXT_FIELD_SIZE - 1
    // characters instead of being read past its end.
    const void* end = std::memchr(field, '\0', ZTK_TEXT_FIELD_SIZE);
    std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : ZTK_TEXT_FIELD_SIZE - 1;
    return std::string(field, n);
}

}  // namespace ztk
