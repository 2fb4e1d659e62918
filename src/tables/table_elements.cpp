/*
 * Fills table elements from the built-in tables, reads font ratios out of a name, and turns a
 * finished element into the plain structure a caller receives. ZTKTableFeatureC owns that
 * structure as raw bytes: Set picks the structure by table type, allocates it, copies the fields
 * and records the type last, after which GetStruct lends out the pointer.
 */
#include "tables/table_elements.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/open_info.h"
#include "base/status.h"
#include "tables/builtin_tables.h"
#include "ztk_ap202_types.h"

namespace ztk {

// The lookup writes to locals, so a name that is not found leaves the element's earlier colour
// intact.
bool ZTKPreDefColorC::Set(const char* colourName) {
    int c = 0, r = 0, g = 0, b = 0;
    if (!ZTKDefaultColourTable::FindColour(colourName, &c, &r, &g, &b)) return false;
    code = c;
    red = r;
    green = g;
    blue = b;
    name = colourName;
    return true;
}

bool ZTKPreDefFontC::Set(const char* typeName) {
    // The code is overwritten before the test, so a failed call loses the earlier code but keeps
    // the earlier name.
    code = ZTKDefaultLineTypeTable::FindCode(typeName);
    if (code <= 0) return false;
    name = typeName;
    return true;
}

int ZTKWidthC::GetFixedWidthCode(double w, double tolerance) {
    return ZTKDefaultWidthTable::WidthToCode(w, tolerance);
}

namespace {

// The decimal number at the start of a text; 0.0 when the text does not begin with one.
double LeadingNumber(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

void ZTKFontRatiosFromName(const std::string& name, double* ascent, double* descent) {
    std::size_t last = name.rfind('-');
    // A dash at position 0 is excluded because last - 1 would wrap round to npos and the same dash
    // would be found again. For A-0.8-0.2 the dashes are at 5 and 1, which gives ascent 0.8 and
    // descent 0.2.
    std::size_t before = (last == std::string::npos || last == 0) ? std::string::npos : name.rfind('-', last - 1);
    if (before == std::string::npos) {
        *ascent = 1.0;
        *descent = 0.0;
        return;
    }
    *ascent = LeadingNumber(name.substr(before + 1, last - before - 1));
    *descent = LeadingNumber(name.substr(last + 1));
}

std::string ZTKFieldText(const char* field) {
    if (!field) return std::string();
    return std::string(field, static_cast<std::size_t>(ZTKBoundedLength(field, kZTKTableNameLimit)));
}

namespace {

// Copies a name into a 257-byte caller field: at most 256 bytes, cut on a character boundary.
void CopyName(char (&field)[ZTK_TEXT_FIELD_SIZE], const std::string& name) {
    ZTKCopyBounded(field, ZTK_TEXT_FIELD_SIZE, name.c_str());
}

// Replaces any earlier structure, so pointers taken from it become invalid. The storage is freed
// as bytes and no destructor of T runs, so T must stay a plain structure that owns nothing.
template <class T>
T* MakeStruct(std::unique_ptr<unsigned char[]>& storage) {
    storage.reset(new unsigned char[sizeof(T)]());
    return new (storage.get()) T{};
}

}  // namespace

ZTKTableFeatureC::ZTKTableFeatureC() = default;
ZTKTableFeatureC::~ZTKTableFeatureC() = default;

// The element pointer is untyped and cast by type alone, so the two must agree. A refused call
// returns before any allocation and leaves the earlier structure and type in place.
int ZTKTableFeatureC::Set(int type, const void* element) {
    if (!element) return status::kRefused;
    switch (type) {
        case kZTKTableLayer: {
            auto& e = *static_cast<const ZTKLayerC*>(element);
            auto* s = MakeStruct<ZTKT_LAYER>(structure_);
            CopyName(s->name, e.name);
            s->flag = e.displayFlag;
            break;
        }
        case kZTKTablePreColour: {
            auto* s = MakeStruct<ZTKT_PREDEF_COLOUR>(structure_);
            CopyName(s->name, static_cast<const ZTKPreDefColorC*>(element)->name);
            break;
        }
        case kZTKTableUserColour: {
            auto& e = *static_cast<const ZTKUserDefColorC*>(element);
            auto* s = MakeStruct<ZTKT_USER_COLOUR>(structure_);
            s->red = e.red;
            s->green = e.green;
            s->blue = e.blue;
            break;
        }
        case kZTKTablePreLineType: {
            auto* s = MakeStruct<ZTKT_PREDEF_LINETYPE>(structure_);
            CopyName(s->name, static_cast<const ZTKPreDefFontC*>(element)->name);
            break;
        }
        case kZTKTableUserLineType: {
            auto& e = *static_cast<const ZTKUserDefFontC*>(element);
            auto* s = MakeStruct<ZTKT_USER_LINETYPE>(structure_);
            CopyName(s->name, e.name);
            s->segment = e.segmentCount;
            // The structure has eight places: never more pitches than that, nor more than the
            // element holds.
            int n = std::min({e.segmentCount, kZTKMaxPitches, static_cast<int>(e.pitches.size())});
            // A segment count still at -1 makes n negative, and no pitch is copied.
            for (int i = 0; i < n; ++i) s->pitch[i] = e.pitches[static_cast<std::size_t>(i)];
            break;
        }
        case kZTKTableLineWidth: {
            auto* s = MakeStruct<ZTKT_LINE_WIDTH>(structure_);
            s->width = static_cast<const ZTKWidthC*>(element)->width;
            break;
        }
        case kZTKTableTextFont: {
            auto* s = MakeStruct<ZTKT_TEXT_FONT>(structure_);
            CopyName(s->name, static_cast<const ZTKTextFontC*>(element)->name);
            break;
        }
        default:
            return status::kRefused;
    }
    type_ = type;
    return 0;
}

// Ownership stays here: the pointer is good until the next successful Set or the destruction of
// this object.
void* ZTKTableFeatureC::GetStruct(int* type) const {
    if (type) *type = type_;
    return structure_.get();
}

}  // namespace ztk
