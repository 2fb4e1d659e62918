#include "base/message_codes.h"
#include "checks/check_rules.h"

namespace ztk {

bool ZTKPassesReal(ZTKRuleTest test, double value) {
    switch (test) {
        case ZTKRuleTest::Scale: return ZTKComFunctionC::IsLength(value);
        case ZTKRuleTest::Angle: return ZTKComFunctionC::IsAngle(value);
        case ZTKRuleTest::Spacing: return ZTKComFunctionC::IsSpacing(value);
        case ZTKRuleTest::Slant: return ZTKComFunctionC::IsSlant(value);
        case ZTKRuleTest::Sign: return value >= 0.0 && std::isfinite(value);
        default: return true;
    }
}

int ZTKTestPoint(const ZTKCheckInfoC& context, double x, double y) {
    if (std::isfinite(x) && std::isfinite(y)) return 0;
    return context.Fail(msg::kBadPoint, x, y);
}

int ZTKTestExternalName(const ZTKCheckInfoC& context, const char* name, const char* entity) {
    if (name[0] != '\0') return 0;
    return context.FailPlain(msg::kTooFewArguments, 0, entity);
}

int ZTKCleanVertices(ZTKCheckInfoC& context, ZTKDoubleArray& x, ZTKDoubleArray& y, int& number) {
    const double tol = context.Tolerance1();
    double* px = x.GetData();
    double* py = y.GetData();
    struct Vertex {
        double x, y;
    };
    auto at = [&](int i) { return Vertex{context.Judged(px[i]), context.Judged(py[i])}; };
    auto coincide = [tol](const Vertex& a, const Vertex& b) {
        return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
    };
    int n = number;
    if (n >= 2) {
        // Every vertex but the last is compared with the vertex kept before it; the last always
        // stays. Kept vertices move down in place, so the pass never looks at a vertex twice.
        int kept = 1;
        Vertex last = at(0);
        for (int j = 1; j < n - 1; ++j) {
            const Vertex v = at(j);
            if (coincide(v, last)) continue;
            px[kept] = px[j];
            py[kept] = py[j];
            last = v;
            ++kept;
        }
        px[kept] = px[n - 1];
        py[kept] = py[n - 1];
        ++kept;
        // The last but one gives way to the end point it coincides with.
        if (kept > 2 && coincide(last, at(kept - 1))) {
            px[kept - 2] = px[kept - 1];
            py[kept - 2] = py[kept - 1];
            --kept;
        }
        if (kept < n) {
            // Elements beyond the counted vertices follow the kept ones, as single removals
            // would have left them.
            x.RemoveAt(kept, n - kept);
            y.RemoveAt(kept, n - kept);
        }
        n = kept;
    }
    number = n;
    if (n == 2 && coincide(at(0), at(1))) return context.Fail(msg::kCoincidentPoints, px[0], py[0]);
    return 0;
}

}  // namespace ztk
