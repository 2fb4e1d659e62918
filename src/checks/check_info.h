// The bases every check is built from: the check context, the table-code tests, the uniqueness
// tests of table elements and the numeric range tests.
#pragma once

#include <string>

#include "base/errors.h"
#include "ztk_ap202_types.h"

namespace ztk {

class ZTKTableManagerC;
struct ZTKOpenInfo;

// The code of a feature check's violation: its message shows the feature id text, values of the
// kinds K and the label.
template <class... K>
using ZTKFeatureCode = ZTKCodeOf<ZTKText, K..., ZTKText>;

// The numeric range tests shared by all checks: true when the value passes. Each is written so
// that a NaN fails it.
class ZTKComFunctionC {
public:
    virtual ~ZTKComFunctionC() = default;

    // 0 <= angle <= 360 degrees.
    static bool IsAngle(double angle);
    // 5e-15 <= value < 999999999999999.5: lengths, radii, scales, text sizes, spacings, widths.
    static bool IsLength(double value);
    // 0 <= value < 1e15: character spacing.
    static bool IsSpacing(double value);
    // -85 <= value <= 85: text slant.
    static bool IsSlant(double value);
    static double Distance(double x1, double y1, double x2, double y2);
    // The value that a real written now reads back as: rounded to the six decimals of the file's
    // real form as the writer rounds it, and parsed as the reader parses it: 1e-7 comes back as
    // 0, and so does 5e-7 (its binary value lies just below the half), while 6e-7 comes back as
    // 0.000001. Non-finite values, and values too large to have digits after the point, come
    // back as they are.
    static double AsWritten(double value);
};

// The context of the check now running: what its messages carry and the codes its table-code
// test reads. A check object keeps its context from call to call; a call overwrites only what
// its own kind has.
class ZTKCheckInfoC {
public:
    virtual ~ZTKCheckInfoC() = default;

    // Starts a check: its label, the table manager and its own copy of the feature id text. The
    // open information is taken only when given (a check that takes none keeps the earlier one).
    void SetContext(const char* label, ZTKTableManagerC* tables, const std::string& featureId,
                    ZTKOpenInfo* openInfo = nullptr);
    // Copies the four style codes into the layer, colour, line type and width codes.
    void SetStyleCodes(const ZTKStyleCodes& codes);

    // Tolerance 1 (minimum length, coincidence) and tolerance 2 (minimum angle difference) of the
    // open information; 0 without one.
    double Tolerance1() const;
    double Tolerance2() const;
    // The read/write flag of the open information; -1 without one.
    int ReadWrite() const;

    // A value that the file holds in its six-decimal real form (a length, a coordinate), judged
    // as the file will hold it: while writing, the value it reads back as
    // (ZTKComFunctionC::AsWritten), so that a write check accepts only what reading accepts; a
    // value read from a file is judged as it is. Every test of such a length or distance takes
    // its values through here; scales, which the file holds with fifteen significant digits,
    // are tested as given.
    double Judged(double value) const;
    // The length test on such a value.
    bool PassesLength(double value) const { return ZTKComFunctionC::IsLength(Judged(value)); }
    // The distance of two points held in that form.
    double JudgedDistance(double x1, double y1, double x2, double y2) const;

    // Records a violation under the label with the feature id text, the values and the label,
    // and returns its code.
    template <class Code, class... A>
    int Fail(const Code& code, const A&... values) const {
        return ZTKFail(code, label_, featureId_, values..., label_);
    }
    // Records a violation under the label with the values alone; returns its code.
    template <class Code, class... A>
    int FailPlain(const Code& code, const A&... values) const {
        return ZTKFail(code, label_, values...);
    }

    const char* Label() const { return label_; }

    int fontCode_ = 0;
    int lineTypeCode_ = 0;
    int widthCode_ = 0;
    int colourCode_ = 0;
    int layerCode_ = 0;

protected:
    std::string featureId_;
    const char* label_ = "";
    ZTKTableManagerC* tables_ = nullptr;
    ZTKOpenInfo* openInfo_ = nullptr;
};

// The table-code tests of the feature checks: each asks the table manager for the codes in the
// context and records the first one that names no element.
class ZTKTableCheckC : public virtual ZTKCheckInfoC {
public:
    // Layer, colour, line type, line width.
    int CheckCurveCodes();
    // The four style codes, then the font when the text flag is 1.
    int CheckDimensionCodes(int textFlag);
    // Colour, line type, line width (a composite curve has no layer).
    int CheckStyleCodes();
    // Layer, colour, font.
    int CheckTextCodes();
    // Layer, colour.
    int CheckLayerColourCodes();
    // Layer; then the colour when the colour flag is not 0.
    int CheckSymbolCodes(int colourFlag);
    int CheckLayerCode();
    // The layer, only when it is not 0 (layer 0 is the placeholder that placements may use).
    int CheckPlacementLayerCode();
    int CheckColourCode();
    int CheckLineTypeCode();
    int CheckWidthCode();
    int CheckFontCode();

    // A curve kind's own style: copies the codes and runs CheckCurveCodes, except inside a
    // composite curve (assembly type 3), where a segment carries no style of its own.
    int CheckCurveCodesUnlessSegment(const ZTKStyleCodes& codes, int assemblyType);

private:
    // 0 when the table of the type holds an element of the code, else the failure code (recorded).
    int TestCode(int tableType, int code, ZTKFeatureCode<ZTKInt> failure);
};

// The uniqueness test of the table-element checks, against the candidate stored before it.
class ZTKTableUniqueCheckC : public virtual ZTKCheckInfoC {
public:
    // 0 when the candidate is new in the table of the type (types 3 and others: always 0);
    // else kDuplicateName (name) or kDuplicateLineWidth (width), recorded.
    int CheckUnique(int tableType);

    double candidateWidth_ = 0.0;
    std::string candidateName_;
};

// The text of a fixed 257-byte field, never read past the field.
std::string ZTKCheckFieldText(const char* field);

}  // namespace ztk
