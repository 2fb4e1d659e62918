#include "readmap/feature_holders.h"

#include <cmath>

#include "base/errors.h"
#include "base/open_info.h"
#include "p21/text_forms.h"

namespace ztk {

namespace {

constexpr double kUnitTolerance = 1e-6;     // components of two equal unit vectors
constexpr double kAngleTolerance = 0.0001;  // degrees of two equal angles

// The unit vector of (x, y); false for a vector of no length.
bool Unit(double x, double y, double* ux, double* uy) {
    const double n = std::hypot(x, y);
    if (!(n > 0.0) || !std::isfinite(n)) return false;
    *ux = x / n;
    *uy = y / n;
    return true;
}

bool SameUnit(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < kUnitTolerance && std::fabs(ay - by) < kUnitTolerance;
}

// Two direction angles are equal when they differ by less than the tolerance modulo 360: a radius
// at 0 degrees turned by -90 is the direction 270.
bool SameAngle(double a, double b) {
    const double d = std::fabs(std::fmod(a - b, 360.0));
    return d < kAngleTolerance || 360.0 - d < kAngleTolerance;
}

// The side of one arrow of a dimension line with unit direction d: `along` when the arrow
// points along d, `against` when it points against it, 0 otherwise.
int LinearSide(bool present, double dx, double dy, bool haveD, double ax, double ay, int along, int against) {
    double ux = 0.0, uy = 0.0;
    if (!present || !haveD || !Unit(ax, ay, &ux, &uy)) return 0;
    if (SameUnit(ux, uy, dx, dy)) return along;
    if (SameUnit(ux, uy, -dx, -dy)) return against;
    return 0;
}

// The side of one arrow of an arc dimension whose radius vector has the angle r (degrees).
int AngularSide(bool present, double r, double ax, double ay, int turnedPlus, int turnedMinus) {
    if (!present) return 0;
    const double a = ZTKVectorAngle(ay, ax);
    if (SameAngle(a, r + 90.0)) return turnedPlus;
    if (SameAngle(a, r - 90.0)) return turnedMinus;
    return 0;
}

constexpr const char* kBasePointNames[] = {
    "$$ZTK_baseline left",   "$$ZTK_baseline centre",   "$$ZTK_baseline right",
    "$$ZTK_middleline left", "$$ZTK_middleline centre", "$$ZTK_middleline right",
    "$$ZTK_topline left",    "$$ZTK_topline centre",    "$$ZTK_topline right",
};
constexpr const char* kAlignmentNames[] = {"baseline left", "baseline centre", "baseline right"};

// The index + 1 of the first name equal to text, else 0.
template <std::size_t N>
int IndexOf(const char* const (&names)[N], const std::string& text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

void ZTKCopyHolderText(char* field, const std::string& text) {
    ZTKCopyBounded(field, ZTK_TEXT_FIELD_SIZE, text.c_str());
}

void ZTKMapF_SFIGORGC::SetName(const std::string& representationName) {
    static constexpr const char* kPrefixes[] = {"$$ZTK_FM_", "$$ZTK_FG_", "$$ZTK_G_", "$$ZTK_P_"};
    std::size_t start = 0;
    while (start < representationName.size() &&
           (representationName[start] == ' ' || representationName[start] == '\t')) {
        ++start;
    }
    const std::string name = representationName.substr(start);
    // The prefix that the name starts with, where the writer puts it, comes first: the name
    // after it is the caller's and may hold these prefixes too.
    for (int k = 0; k < 4; ++k) {
        const std::size_t length = std::char_traits<char>::length(kPrefixes[k]);
        if (name.compare(0, length, kPrefixes[k]) == 0) {
            f.kind = k + 1;
            text = name.substr(length);
            return;
        }
    }
    int kind = 1;
    for (const char* prefix : kPrefixes) {
        std::size_t at = name.find(prefix);
        if (at != std::string::npos) {
            f.kind = kind;
            text = name.substr(at + std::char_traits<char>::length(prefix));
            return;
        }
        ++kind;
    }
}

void ZTKMapF_LINEC::SetProjectionIndex(const std::string& occurrenceName) {
    projectionIndex = occurrenceName == "$$ZTK_prj_1" ? 1 : occurrenceName == "$$ZTK_prj_2" ? 2 : 0;
}

void ZTKMapF_TERMSYMBOLC::SetArrowIndex(const std::string& occurrenceName) {
    arrowIndex = occurrenceName == "$$ZTK_arw_1" ? 1 : occurrenceName == "$$ZTK_arw_2" ? 2 : 0;
}

int ZTKMapF_TEXTSTRINGC::GetStruct(void* out) const {
    if (text.size() >= ZTK_TEXT_FIELD_SIZE - 1) {
        ZTKRecordError(msg::kTextCut, "", "#" + std::to_string(GetInstanceId()), "TEXT");
    }
    return ZTKMapF_HolderC::GetStruct(out);
}

void ZTKMapF_TEXTSTRINGC::SetAlignment(const std::string& literalName, const std::string& alignment) {
    if (int i = IndexOf(kBasePointNames, literalName)) {
        f.base_point = i;
    } else if (int j = IndexOf(kAlignmentNames, alignment)) {
        f.base_point = j;
    } else {
        f.base_point = -1;
    }
}

void ZTKMapF_TEXTSTRINGC::SetPath(const std::string& path) {
    if (path == ".RIGHT." || path == ".LEFT.") {
        f.direction = 1;
    } else if (path == ".DOWN." || path == ".UP.") {
        f.direction = 2;
    } else {
        f.direction = -1;
    }
}

// With s the sum of the ratios, the baseline lies (r1 - s/2) h / s below the middle line and the
// top line h r1 / s above the baseline. Ratios that add up to no height leave the anchor at
// the placement point.
int ZTKMapF_TEXTSTRINGC::ComputeAnchor(double x0, double y0, double ascent, double descent) {
    if (f.base_point == -1) return 0;
    const double a = std::acos(-1.0) * f.angle / 180.0;
    const double h = f.height;
    const double s = ascent + descent;
    if (s == 0.0 || !std::isfinite(s)) {
        f.x = x0;
        f.y = y0;
        return 1;
    }
    const double k = (ascent - s / 2.0) * h / s;
    if (f.base_point >= 1 && f.base_point <= 3) {
        f.x = x0 + std::sin(a) * k;
        f.y = y0 - std::cos(a) * k;
    } else if (f.base_point >= 4 && f.base_point <= 6) {
        f.x = x0 - std::sin(a) * k;
        f.y = y0 + std::cos(a) * k;
    } else {
        const double m = h * ascent / s;
        f.x = x0 - std::sin(a) * m;
        f.y = y0 + std::cos(a) * m;
    }
    return 1;
}

ZTKArrowSides ZTKLinearArrowSides(bool arrow1, bool arrow2, double x1, double y1, double x2, double y2, double a1x,
                                  double a1y, double a2x, double a2y) {
    double dx = 0.0, dy = 0.0;
    const bool haveD = Unit(x2 - x1, y2 - y1, &dx, &dy);
    ZTKArrowSides sides;
    sides.side1 = LinearSide(arrow1, dx, dy, haveD, a1x, a1y, 2, 1);
    sides.side2 = LinearSide(arrow2, dx, dy, haveD, a2x, a2y, 1, 2);
    return sides;
}

ZTKArrowSides ZTKRadiusArrowSides(bool arrow, double x1, double y1, double x2, double y2, double ax, double ay) {
    double dx = 0.0, dy = 0.0;
    const bool haveD = Unit(x2 - x1, y2 - y1, &dx, &dy);
    ZTKArrowSides sides;
    sides.side1 = LinearSide(arrow, dx, dy, haveD, ax, ay, 1, 2);
    return sides;
}

ZTKArrowSides ZTKAngularArrowSides(bool arrow1, bool arrow2, double cx, double cy, double x1, double y1, double x2,
                                   double y2, double a1x, double a1y, double a2x, double a2y) {
    const double r1 = ZTKVectorAngle(y1 - cy, x1 - cx);
    const double r2 = ZTKVectorAngle(y2 - cy, x2 - cx);
    ZTKArrowSides sides;
    sides.side1 = AngularSide(arrow1, r1, a1x, a1y, 2, 1);
    sides.side2 = AngularSide(arrow2, r2, a2x, a2y, 1, 2);
    return sides;
}

int ZTKMapF_RADIUSDIMC::SetArrowSides(bool arrow, double x1, double y1, double x2, double y2, double ax, double ay) {
    f.arrow1.side = ZTKRadiusArrowSides(arrow, x1, y1, x2, y2, ax, ay).side1;
    return 1;
}

int ZTKMapF_ANGULARDIMC::SetArrowSides(bool arrow1, bool arrow2, double cx, double cy, double x1, double y1,
                                       double x2, double y2, double a1x, double a1y, double a2x, double a2y) {
    ZTKArrowSides s = ZTKAngularArrowSides(arrow1, arrow2, cx, cy, x1, y1, x2, y2, a1x, a1y, a2x, a2y);
    f.arrow1.side = s.side1;
    f.arrow2.side = s.side2;
    return 1;
}

template <class S>
int ZTKMapF_LeaderHolderC<S>::SetLeader(double px, double py, int n, const std::vector<double>& x,
                                        const std::vector<double>& y) {
    if (n < 0 || static_cast<std::size_t>(n) > x.size() || static_cast<std::size_t>(n) > y.size()) return 0;
    S& leader = this->f;
    leader.x.SetSize(0);
    leader.y.SetSize(0);
    if (n == 0) return 1;
    const double first = std::hypot(x[0] - px, y[0] - py);
    const double last = std::hypot(x[n - 1] - px, y[n - 1] - py);
    const bool reverse = !(last > first);
    for (int i = 0; i < n; ++i) {
        const int k = reverse ? n - 1 - i : i;
        leader.x.Add(x[k]);
        leader.y.Add(y[k]);
    }
    return 1;
}

template class ZTKMapF_LeaderHolderC<ZTKF_LABEL>;
template class ZTKMapF_LeaderHolderC<ZTKF_BALLOON>;

}  // namespace ztk
