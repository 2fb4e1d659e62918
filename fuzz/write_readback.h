// A random writer with a read-back oracle. The input bytes choose a sequence of export calls
// (table elements, assemblies and features of every kind, in any order, with odd numbers and
// texts); the file is closed, and when close returned 0 it is read back through the read
// exports and everything that a write call accepted is looked for in what reading hands out,
// field by field. Shared by the fuzz target and the corpus test, so that a finding replays
// exactly as it was found.
//
// What the file legally changes or leaves out, and the oracle therefore allows:
// - layers without members are not written, so the read layer codes count only the layers that
//   have members, in code order; code 0 (the placeholder layer) stays 0;
// - one attribute block: the first written is read back, last in the sheet; later ones are
//   accepted and ignored;
// - subfigure definitions that neither the sheet nor a placed definition places are not handed
//   out; the others come each before every definition that places it;
// - assemblies finished without features are not written, and give their number to the next;
// - reading numbers the assemblies anew: the sheet 1, the composite curves from 2 in file order,
//   then the subfigure definitions; hatch and fill boundaries come back with the read numbers;
// - coincident polyline, label and balloon vertices are dropped by the write check already,
//   which lowers the caller's count (the oracle keeps the structure as the call left it);
// - bytes that start no CP932 character, and double-byte codes the code page leaves undefined,
//   come back as U+3000; two codes of one character come back as one of them (texts are
//   compared as UTF-16);
// - reals are written with six decimals (angles in radians with 15 digits): lengths and
//   coordinates come back within the rounding of the written text;
// - a width that falls within the first tolerance of a fixed width reads back with that fixed
//   width's code and the value the file holds (the caller's);
// - a text that the file holds longer than 256 bytes (a byte turned U+3000 takes two) is cut to
//   256 bytes on reading;
// - a user line type keeps its pitches in visible/invisible pairs: an odd last pitch is left out;
// - composite curve segments carry no style of their own: their codes come back as 0;
// - a symbol written without colour comes back with colour -1;
// - the sheet of a drawing with an attribute block is named after the block's title; a sheet of
//   a standard size comes back with that size's width and height.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/errors.h"
#include "handout/feature_kinds.h"
#include "p21/cp932_table.h"
#include "ztk_ap202.h"

namespace ztkfuzz {

// At most this many export calls per input: enough for every kind, small enough to stay fast.
constexpr int kMaxCalls = 48;

// ---- Reading the input ----

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    unsigned U8() { return at_ < size_ ? data_[at_++] : 0u; }
    unsigned U16() { return U8() | (U8() << 8); }
    // A value in lo..hi (inclusive).
    int Range(int lo, int hi) { return lo + static_cast<int>(U8() % static_cast<unsigned>(hi - lo + 1)); }
    // Mostly a value of lo..hi, now and then one beside it.
    int Near(int lo, int hi) {
        const unsigned b = U8();
        if (b >= 248) return b & 1 ? lo - 1 : hi + 1;
        return lo + static_cast<int>(b % static_cast<unsigned>(hi - lo + 1));
    }
    double Raw() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(U8()) << (8 * i);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // A coordinate or length: mostly eighths and thousandths, sometimes an odd value.
    double Real() {
        static const double kOdd[] = {0.0,    1e-7,   4.9e-7, 5e-7,   5.1e-7, 1e-6,   5e-15,   1e-3,
                                      0.01,   0.0101, 0.0099, 1e6,    1e9,    1e12,   9.9e14,  1e15,
                                      1e300,  -1e-7,  -0.0,   360.0,  720.0,  -360.0, 1.0 / 3, 2.0 / 3,
                                      0.3,    0.35,   0.355,  0.6,    2.0,    0.125,  1e-300,  123456.789012345};
        const unsigned kind = U8() % 16;
        if (kind < 8) return static_cast<std::int16_t>(U16()) / 8.0;
        if (kind < 10) return static_cast<std::int16_t>(U16()) / 1000.0;
        if (kind == 10) return kOdd[U8() % (sizeof kOdd / sizeof *kOdd)];
        if (kind == 11) return Raw();
        return static_cast<std::int8_t>(U8());
    }
    // A positive size, mostly.
    double Size() {
        const unsigned kind = U8() % 8;
        if (kind == 0) return Real();
        return (1 + U8() % 64) / 4.0;
    }
    // An angle in degrees, mostly of the admitted 0..360.
    double Angle() {
        const unsigned kind = U8() % 8;
        if (kind < 5) return 15.0 * (U8() % 25);
        if (kind == 5) return (U16() % 36001) / 100.0;
        if (kind == 6) {
            static const double kOdd[] = {-0.0, 360.0, 359.9999999, 1e-9, -1e-9, 360.0000001, 720.0, -90.0, 0.0005};
            return kOdd[U8() % (sizeof kOdd / sizeof *kOdd)];
        }
        return Real();
    }
    // A text of at most 256 bytes: words, CP932 characters, stray bytes, quotes and escapes.
    std::string Text() {
        static const char* const kPieces[] = {
            "A",        "b",        " ",        "'",          "\\",       "\\X2\\",  "$$",       "-",
            "\x82\xa0", "\x81\x40", "\x81\x5f", "\x81\x60",   "\x87\x40", "\xed\x40", "\xfa\x40", "\xb1",
            "\x80",     "\xa0",     "\xfd",     "\xff",       "\x81",     "\x81 ",   "\x85\x40", "\x82\x7f",
            "\xe0\xfc", "\x88\x9f", "x",        "0.8-0.2",    "\xfc\x4b", "\xa1",    "\r\n",     "\t",
            "$$ZTK_FM_", "$$ZTK_P_", "$$ZTK_", "\xfa\x5c", "\xed\x40", " ", "  ",       "\x81\x40 "};
        std::string out;
        const unsigned kind = U8() % 8;
        if (kind == 0) return out;
        if (kind == 1) {  // a long text
            const char* piece = kPieces[U8() % (sizeof kPieces / sizeof *kPieces)];
            while (out.size() + std::strlen(piece) <= 256) out += piece;
            return out;
        }
        const int n = 1 + static_cast<int>(U8() % 8);
        for (int i = 0; i < n; ++i) {
            const unsigned b = U8();
            if (b < 192) {
                out += kPieces[b % (sizeof kPieces / sizeof *kPieces)];
            } else {
                const char c = static_cast<char>(U8() | 1);  // any byte but NUL
                out += c;
            }
        }
        if (out.size() > 256) out.resize(256);
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// ---- Structures as lists of fields ----

enum class F {
    Layer,     // layer code
    Colour,    // colour code
    LineType,  // line-type code
    Width,     // line-width code
    Font,      // text-font code
    Coord,     // coordinate
    Length,    // a length that must be positive
    Angle,     // degrees, travelling as a value (arc trims, slants)
    Direction, // degrees, travelling as a direction: it comes back in 0..360, 360 as 0
    Int,       // flag or code compared as it is
    Text,      // 257-byte text
    Curve,     // number of a composite curve
    Subfigure, // name of a subfigure definition
    Count,     // element count of the lists that follow
    XList,     // array of x coordinates
    YList,     // array of y coordinates
    Holes,     // array of composite curve numbers
};

struct Field {
    const char* name;
    std::size_t offset;
    F kind;
    int lo = 0, hi = 0;  // Int: the usual range
    int pattern = -1;    // hatch pattern slot: the field counts only below pattern_count
};

#define ZTKF_FIELD(S, f, kind, ...) Field{#f, offsetof(S, f), F::kind, __VA_ARGS__}
#define ZTKF_STYLE(S)                                                                                  \
    ZTKF_FIELD(S, style.layer, Layer), ZTKF_FIELD(S, style.color, Colour), ZTKF_FIELD(S, style.type, LineType), \
        ZTKF_FIELD(S, style.line_width, Width)
#define ZTKF_TEXTFIELDS(S)                                                                               \
    ZTKF_FIELD(S, text.text_flag, Int, 0, 1), ZTKF_FIELD(S, text.font, Font), ZTKF_FIELD(S, text.str, Text), \
        ZTKF_FIELD(S, text.text_x, Coord), ZTKF_FIELD(S, text.text_y, Coord),                          \
        ZTKF_FIELD(S, text.text_height, Length), ZTKF_FIELD(S, text.text_width, Length),               \
        ZTKF_FIELD(S, text.text_spacing, Length), ZTKF_FIELD(S, text.text_angle, Direction),               \
        ZTKF_FIELD(S, text.text_slant, Angle), ZTKF_FIELD(S, text.text_base_point, Int, 1, 9),         \
        ZTKF_FIELD(S, text.text_direction, Int, 1, 2)
#define ZTKF_ARROW(S, a)                                                                        \
    ZTKF_FIELD(S, a.code, Int, 1, 11), ZTKF_FIELD(S, a.side, Int, 0, 2), ZTKF_FIELD(S, a.x, Coord), \
        ZTKF_FIELD(S, a.y, Coord), ZTKF_FIELD(S, a.scale, Length)
#define ZTKF_PROJECTION(S, p)                                                                     \
    ZTKF_FIELD(S, p.flag, Int, 0, 1), ZTKF_FIELD(S, p.x0, Coord), ZTKF_FIELD(S, p.y0, Coord),       \
        ZTKF_FIELD(S, p.x1, Coord), ZTKF_FIELD(S, p.y1, Coord), ZTKF_FIELD(S, p.x2, Coord),         \
        ZTKF_FIELD(S, p.y2, Coord)
#define ZTKF_BOUNDARY(S)                                                                            \
    ZTKF_FIELD(S, boundary.out_id, Curve), ZTKF_FIELD(S, boundary.hole_count, Count),               \
        ZTKF_FIELD(S, boundary.in_id, Holes)
#define ZTKF_PATTERN(S, i)                                                                               \
    ZTKF_FIELD(S, color[i], Colour, 0, 0, i), ZTKF_FIELD(S, type[i], LineType, 0, 0, i),                  \
        ZTKF_FIELD(S, line_width[i], Width, 0, 0, i), ZTKF_FIELD(S, start_x[i], Coord, 0, 0, i),         \
        ZTKF_FIELD(S, start_y[i], Coord, 0, 0, i), ZTKF_FIELD(S, spacing[i], Length, 0, 0, i),           \
        ZTKF_FIELD(S, angle[i], Direction, 0, 0, i)

struct Layout {
    const char* name;
    std::vector<Field> fields;
};

inline const std::vector<Layout>& FeatureLayouts() {
    static const std::vector<Layout> layouts = {
        {"LINE",
         {ZTKF_STYLE(ZTKF_LINE), ZTKF_FIELD(ZTKF_LINE, start_x, Coord), ZTKF_FIELD(ZTKF_LINE, start_y, Coord),
          ZTKF_FIELD(ZTKF_LINE, end_x, Coord), ZTKF_FIELD(ZTKF_LINE, end_y, Coord)}},
        {"ATTRIBUTE",
         {ZTKF_FIELD(ZTKF_ATTRIBUTE, contract_purpose, Text), ZTKF_FIELD(ZTKF_ATTRIBUTE, contract_name, Text),
          ZTKF_FIELD(ZTKF_ATTRIBUTE, contract_type, Text), ZTKF_FIELD(ZTKF_ATTRIBUTE, title, Text),
          ZTKF_FIELD(ZTKF_ATTRIBUTE, drawing_number, Text), ZTKF_FIELD(ZTKF_ATTRIBUTE, drawing_type, Text),
          ZTKF_FIELD(ZTKF_ATTRIBUTE, revision, Text), ZTKF_FIELD(ZTKF_ATTRIBUTE, year, Int, 1900, 2100),
          ZTKF_FIELD(ZTKF_ATTRIBUTE, month, Int, 1, 12), ZTKF_FIELD(ZTKF_ATTRIBUTE, day, Int, 1, 31),
          ZTKF_FIELD(ZTKF_ATTRIBUTE, creator_name, Text), ZTKF_FIELD(ZTKF_ATTRIBUTE, owner_name, Text)}},
        {"TEXT",
         {ZTKF_FIELD(ZTKF_TEXT, layer, Layer), ZTKF_FIELD(ZTKF_TEXT, color, Colour), ZTKF_FIELD(ZTKF_TEXT, font, Font),
          ZTKF_FIELD(ZTKF_TEXT, str, Text), ZTKF_FIELD(ZTKF_TEXT, x, Coord), ZTKF_FIELD(ZTKF_TEXT, y, Coord),
          ZTKF_FIELD(ZTKF_TEXT, height, Length), ZTKF_FIELD(ZTKF_TEXT, width, Length),
          ZTKF_FIELD(ZTKF_TEXT, spacing, Length), ZTKF_FIELD(ZTKF_TEXT, angle, Direction),
          ZTKF_FIELD(ZTKF_TEXT, slant, Angle), ZTKF_FIELD(ZTKF_TEXT, base_point, Int, 1, 9),
          ZTKF_FIELD(ZTKF_TEXT, direction, Int, 1, 2)}},
        {"CIRCLE",
         {ZTKF_STYLE(ZTKF_CIRCLE), ZTKF_FIELD(ZTKF_CIRCLE, center_x, Coord), ZTKF_FIELD(ZTKF_CIRCLE, center_y, Coord),
          ZTKF_FIELD(ZTKF_CIRCLE, radius, Length)}},
        {"POINT_MARKER",
         {ZTKF_FIELD(ZTKF_POINT_MARKER, layer, Layer), ZTKF_FIELD(ZTKF_POINT_MARKER, color, Colour),
          ZTKF_FIELD(ZTKF_POINT_MARKER, x, Coord), ZTKF_FIELD(ZTKF_POINT_MARKER, y, Coord),
          ZTKF_FIELD(ZTKF_POINT_MARKER, marker_code, Int, 1, 7),
          ZTKF_FIELD(ZTKF_POINT_MARKER, rotation_angle, Direction), ZTKF_FIELD(ZTKF_POINT_MARKER, scale, Length)}},
        {"ARC",
         {ZTKF_STYLE(ZTKF_ARC), ZTKF_FIELD(ZTKF_ARC, center_x, Coord), ZTKF_FIELD(ZTKF_ARC, center_y, Coord),
          ZTKF_FIELD(ZTKF_ARC, radius, Length), ZTKF_FIELD(ZTKF_ARC, direction, Int, 0, 1),
          ZTKF_FIELD(ZTKF_ARC, start_angle, Angle), ZTKF_FIELD(ZTKF_ARC, end_angle, Angle)}},
        {"ELLIPSE",
         {ZTKF_STYLE(ZTKF_ELLIPSE), ZTKF_FIELD(ZTKF_ELLIPSE, center_x, Coord),
          ZTKF_FIELD(ZTKF_ELLIPSE, center_y, Coord), ZTKF_FIELD(ZTKF_ELLIPSE, radius_x, Length),
          ZTKF_FIELD(ZTKF_ELLIPSE, radius_y, Length), ZTKF_FIELD(ZTKF_ELLIPSE, rotation_angle, Direction)}},
        {"ELLIPSE_ARC",
         {ZTKF_STYLE(ZTKF_ELLIPSE_ARC), ZTKF_FIELD(ZTKF_ELLIPSE_ARC, center_x, Coord),
          ZTKF_FIELD(ZTKF_ELLIPSE_ARC, center_y, Coord), ZTKF_FIELD(ZTKF_ELLIPSE_ARC, radius_x, Length),
          ZTKF_FIELD(ZTKF_ELLIPSE_ARC, radius_y, Length), ZTKF_FIELD(ZTKF_ELLIPSE_ARC, direction, Int, 0, 1),
          ZTKF_FIELD(ZTKF_ELLIPSE_ARC, rotation_angle, Direction), ZTKF_FIELD(ZTKF_ELLIPSE_ARC, start_angle, Angle),
          ZTKF_FIELD(ZTKF_ELLIPSE_ARC, end_angle, Angle)}},
        {"POLYLINE",
         {ZTKF_STYLE(ZTKF_POLYLINE), ZTKF_FIELD(ZTKF_POLYLINE, number, Count), ZTKF_FIELD(ZTKF_POLYLINE, x, XList),
          ZTKF_FIELD(ZTKF_POLYLINE, y, YList)}},
        {"SPLINE",
         {ZTKF_STYLE(ZTKF_SPLINE), ZTKF_FIELD(ZTKF_SPLINE, open_close, Int, 0, 1),
          ZTKF_FIELD(ZTKF_SPLINE, number, Count), ZTKF_FIELD(ZTKF_SPLINE, x, XList),
          ZTKF_FIELD(ZTKF_SPLINE, y, YList)}},
        {"CLOTHOID",
         {ZTKF_STYLE(ZTKF_CLOTHOID), ZTKF_FIELD(ZTKF_CLOTHOID, base_x, Coord), ZTKF_FIELD(ZTKF_CLOTHOID, base_y, Coord),
          ZTKF_FIELD(ZTKF_CLOTHOID, parameter, Length), ZTKF_FIELD(ZTKF_CLOTHOID, direction, Int, 0, 1),
          ZTKF_FIELD(ZTKF_CLOTHOID, angle, Direction), ZTKF_FIELD(ZTKF_CLOTHOID, start_length, Coord),
          ZTKF_FIELD(ZTKF_CLOTHOID, end_length, Coord)}},
        {"SFIG_LOCATE",
         {ZTKF_FIELD(ZTKF_SFIG_LOCATE, layer, Layer), ZTKF_FIELD(ZTKF_SFIG_LOCATE, name, Subfigure),
          ZTKF_FIELD(ZTKF_SFIG_LOCATE, x, Coord), ZTKF_FIELD(ZTKF_SFIG_LOCATE, y, Coord),
          ZTKF_FIELD(ZTKF_SFIG_LOCATE, angle, Direction), ZTKF_FIELD(ZTKF_SFIG_LOCATE, scale_x, Length),
          ZTKF_FIELD(ZTKF_SFIG_LOCATE, scale_y, Length)}},
        {"EXTERNALLY_DEFINED_SYMBOL",
         {ZTKF_FIELD(ZTKF_EXTERNALLY_DEFINED_SYMBOL, layer, Layer),
          ZTKF_FIELD(ZTKF_EXTERNALLY_DEFINED_SYMBOL, color_flag, Int, 0, 1),
          ZTKF_FIELD(ZTKF_EXTERNALLY_DEFINED_SYMBOL, color, Colour),
          ZTKF_FIELD(ZTKF_EXTERNALLY_DEFINED_SYMBOL, name, Text), ZTKF_FIELD(ZTKF_EXTERNALLY_DEFINED_SYMBOL, x, Coord),
          ZTKF_FIELD(ZTKF_EXTERNALLY_DEFINED_SYMBOL, y, Coord),
          ZTKF_FIELD(ZTKF_EXTERNALLY_DEFINED_SYMBOL, angle, Direction),
          ZTKF_FIELD(ZTKF_EXTERNALLY_DEFINED_SYMBOL, scale, Length)}},
        {"LINEAR_DIMENSION",
         {ZTKF_STYLE(ZTKF_LINEAR_DIMENSION), ZTKF_FIELD(ZTKF_LINEAR_DIMENSION, dim_x1, Coord),
          ZTKF_FIELD(ZTKF_LINEAR_DIMENSION, dim_y1, Coord), ZTKF_FIELD(ZTKF_LINEAR_DIMENSION, dim_x2, Coord),
          ZTKF_FIELD(ZTKF_LINEAR_DIMENSION, dim_y2, Coord), ZTKF_PROJECTION(ZTKF_LINEAR_DIMENSION, projection1),
          ZTKF_PROJECTION(ZTKF_LINEAR_DIMENSION, projection2), ZTKF_ARROW(ZTKF_LINEAR_DIMENSION, arrow1),
          ZTKF_ARROW(ZTKF_LINEAR_DIMENSION, arrow2), ZTKF_TEXTFIELDS(ZTKF_LINEAR_DIMENSION)}},
        {"CURVE_DIMENSION",
         {ZTKF_STYLE(ZTKF_CURVE_DIMENSION), ZTKF_FIELD(ZTKF_CURVE_DIMENSION, center_x, Coord),
          ZTKF_FIELD(ZTKF_CURVE_DIMENSION, center_y, Coord), ZTKF_FIELD(ZTKF_CURVE_DIMENSION, radius, Length),
          ZTKF_FIELD(ZTKF_CURVE_DIMENSION, start_angle, Angle), ZTKF_FIELD(ZTKF_CURVE_DIMENSION, end_angle, Angle),
          ZTKF_PROJECTION(ZTKF_CURVE_DIMENSION, projection1), ZTKF_PROJECTION(ZTKF_CURVE_DIMENSION, projection2),
          ZTKF_ARROW(ZTKF_CURVE_DIMENSION, arrow1), ZTKF_ARROW(ZTKF_CURVE_DIMENSION, arrow2),
          ZTKF_TEXTFIELDS(ZTKF_CURVE_DIMENSION)}},
        {"ANGULAR_DIMENSION", {}},  // the layout of "CURVE_DIMENSION", filled below
        {"RADIUS_DIMENSION",
         {ZTKF_STYLE(ZTKF_RADIUS_DIMENSION), ZTKF_FIELD(ZTKF_RADIUS_DIMENSION, dim_x1, Coord),
          ZTKF_FIELD(ZTKF_RADIUS_DIMENSION, dim_y1, Coord), ZTKF_FIELD(ZTKF_RADIUS_DIMENSION, dim_x2, Coord),
          ZTKF_FIELD(ZTKF_RADIUS_DIMENSION, dim_y2, Coord), ZTKF_ARROW(ZTKF_RADIUS_DIMENSION, arrow1),
          ZTKF_TEXTFIELDS(ZTKF_RADIUS_DIMENSION)}},
        {"DIAMETER_DIMENSION",
         {ZTKF_STYLE(ZTKF_DIAMETER_DIMENSION), ZTKF_FIELD(ZTKF_DIAMETER_DIMENSION, dim_x1, Coord),
          ZTKF_FIELD(ZTKF_DIAMETER_DIMENSION, dim_y1, Coord), ZTKF_FIELD(ZTKF_DIAMETER_DIMENSION, dim_x2, Coord),
          ZTKF_FIELD(ZTKF_DIAMETER_DIMENSION, dim_y2, Coord), ZTKF_ARROW(ZTKF_DIAMETER_DIMENSION, arrow1),
          ZTKF_ARROW(ZTKF_DIAMETER_DIMENSION, arrow2), ZTKF_TEXTFIELDS(ZTKF_DIAMETER_DIMENSION)}},
        {"LABEL",
         {ZTKF_STYLE(ZTKF_LABEL), ZTKF_FIELD(ZTKF_LABEL, vertex_count, Count), ZTKF_FIELD(ZTKF_LABEL, x, XList),
          ZTKF_FIELD(ZTKF_LABEL, y, YList), ZTKF_FIELD(ZTKF_LABEL, arrow_code, Int, 1, 11),
          ZTKF_FIELD(ZTKF_LABEL, arrow_scale, Length), ZTKF_TEXTFIELDS(ZTKF_LABEL)}},
        {"BALLOON",
         {ZTKF_STYLE(ZTKF_BALLOON), ZTKF_FIELD(ZTKF_BALLOON, vertex_count, Count), ZTKF_FIELD(ZTKF_BALLOON, x, XList),
          ZTKF_FIELD(ZTKF_BALLOON, y, YList), ZTKF_FIELD(ZTKF_BALLOON, center_x, Coord),
          ZTKF_FIELD(ZTKF_BALLOON, center_y, Coord), ZTKF_FIELD(ZTKF_BALLOON, radius, Length),
          ZTKF_FIELD(ZTKF_BALLOON, arrow_code, Int, 1, 11), ZTKF_FIELD(ZTKF_BALLOON, arrow_scale, Length),
          ZTKF_TEXTFIELDS(ZTKF_BALLOON)}},
        {"EXTERNALLY_DEFINED_HATCH",
         {ZTKF_FIELD(ZTKF_EXTERNALLY_DEFINED_HATCH, layer, Layer), ZTKF_FIELD(ZTKF_EXTERNALLY_DEFINED_HATCH, name, Text),
          ZTKF_BOUNDARY(ZTKF_EXTERNALLY_DEFINED_HATCH)}},
        {"FILL_AREA_STYLE_COLOUR",
         {ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_COLOUR, layer, Layer), ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_COLOUR, color, Colour),
          ZTKF_BOUNDARY(ZTKF_FILL_AREA_STYLE_COLOUR)}},
        {"FILL_AREA_STYLE_HATCHING",
         {ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_HATCHING, layer, Layer),
          ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_HATCHING, pattern_count, Int, 1, 4),
          ZTKF_PATTERN(ZTKF_FILL_AREA_STYLE_HATCHING, 0), ZTKF_PATTERN(ZTKF_FILL_AREA_STYLE_HATCHING, 1),
          ZTKF_PATTERN(ZTKF_FILL_AREA_STYLE_HATCHING, 2), ZTKF_PATTERN(ZTKF_FILL_AREA_STYLE_HATCHING, 3),
          ZTKF_BOUNDARY(ZTKF_FILL_AREA_STYLE_HATCHING)}},
        {"FILL_AREA_STYLE_TILES",
         {ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, layer, Layer), ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, name, Text),
          ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, color, Colour), ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, x, Coord),
          ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, y, Coord),
          ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, vector1_size, Length),
          ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, vector1_angle, Direction),
          ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, vector2_size, Length),
          ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, vector2_angle, Direction),
          ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, scale_x, Length),
          ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, scale_y, Length), ZTKF_FIELD(ZTKF_FILL_AREA_STYLE_TILES, angle, Direction),
          ZTKF_BOUNDARY(ZTKF_FILL_AREA_STYLE_TILES)}},
    };
    return layouts;
}

inline const Layout* FindFeatureLayout(const std::string& name) {
    static const std::vector<Layout>* layouts = [] {
        auto* all = new std::vector<Layout>(FeatureLayouts());
        for (Layout& l : *all) {
            if (std::string(l.name) == "ANGULAR_DIMENSION") {
                for (const Layout& c : *all)
                    if (std::string(c.name) == "CURVE_DIMENSION") l.fields = c.fields;
            }
        }
        return all;
    }();
    for (const Layout& l : *layouts)
        if (name == l.name) return &l;
    return nullptr;
}

// Assemblies by type 1..3 and table elements by type 1..7.
inline const Layout& AssemblyLayout(int type) {
    static const Layout layouts[3] = {
        {"SHEET",
         {ZTKF_FIELD(ZTKA_SHEET, name, Text), ZTKF_FIELD(ZTKA_SHEET, sheet_size, Int, 0, 4),
          ZTKF_FIELD(ZTKA_SHEET, orientation, Int, 0, 1), ZTKF_FIELD(ZTKA_SHEET, width, Int, 1, 2000),
          ZTKF_FIELD(ZTKA_SHEET, height, Int, 1, 2000)}},
        {"SFIG_ORG", {ZTKF_FIELD(ZTKA_SFIG_ORG, name, Text), ZTKF_FIELD(ZTKA_SFIG_ORG, kind, Int, 1, 4)}},
        {"COMPOSITE_CURVE_ORG",
         {ZTKF_FIELD(ZTKA_COMPOSITE_CURVE_ORG, color, Colour), ZTKF_FIELD(ZTKA_COMPOSITE_CURVE_ORG, type, LineType),
          ZTKF_FIELD(ZTKA_COMPOSITE_CURVE_ORG, line_width, Width), ZTKF_FIELD(ZTKA_COMPOSITE_CURVE_ORG, flag, Int, 0, 1)}},
    };
    return layouts[type - 1];
}

inline const Layout& TableLayout(int type) {
    static const Layout layouts[7] = {
        {"LAYER", {ZTKF_FIELD(ZTKT_LAYER, name, Text), ZTKF_FIELD(ZTKT_LAYER, flag, Int, 0, 1)}},
        {"PREDEFINED_COLOUR", {ZTKF_FIELD(ZTKT_PREDEF_COLOUR, name, Text)}},
        {"USERDEFINED_COLOUR",
         {ZTKF_FIELD(ZTKT_USER_COLOUR, red, Int, 0, 255), ZTKF_FIELD(ZTKT_USER_COLOUR, green, Int, 0, 255),
          ZTKF_FIELD(ZTKT_USER_COLOUR, blue, Int, 0, 255)}},
        {"PREDEFINED_LINETYPE", {ZTKF_FIELD(ZTKT_PREDEF_LINETYPE, name, Text)}},
        {"USERDEFINED_LINETYPE",
         {ZTKF_FIELD(ZTKT_USER_LINETYPE, name, Text), ZTKF_FIELD(ZTKT_USER_LINETYPE, segment, Int, 2, 8),
          ZTKF_FIELD(ZTKT_USER_LINETYPE, pitch[0], Length, 0, 0, 0), ZTKF_FIELD(ZTKT_USER_LINETYPE, pitch[1], Length, 0, 0, 1),
          ZTKF_FIELD(ZTKT_USER_LINETYPE, pitch[2], Length, 0, 0, 2), ZTKF_FIELD(ZTKT_USER_LINETYPE, pitch[3], Length, 0, 0, 3),
          ZTKF_FIELD(ZTKT_USER_LINETYPE, pitch[4], Length, 0, 0, 4), ZTKF_FIELD(ZTKT_USER_LINETYPE, pitch[5], Length, 0, 0, 5),
          ZTKF_FIELD(ZTKT_USER_LINETYPE, pitch[6], Length, 0, 0, 6), ZTKF_FIELD(ZTKT_USER_LINETYPE, pitch[7], Length, 0, 0, 7)}},
        {"LINE_WIDTH", {ZTKF_FIELD(ZTKT_LINE_WIDTH, width, Length)}},
        {"TEXT_FONT", {ZTKF_FIELD(ZTKT_TEXT_FONT, name, Text)}},
    };
    return layouts[type - 1];
}

#undef ZTKF_FIELD
#undef ZTKF_STYLE
#undef ZTKF_TEXTFIELDS
#undef ZTKF_ARROW
#undef ZTKF_PROJECTION
#undef ZTKF_BOUNDARY
#undef ZTKF_PATTERN

// One field's value, taken from a structure.
struct Value {
    double real = 0;
    int integer = 0;
    std::string text;
    std::vector<double> reals;
    std::vector<int> integers;
};

// A structure as the values of its layout's fields.
struct Record {
    const Layout* layout = nullptr;
    std::vector<Value> values;
    const Value& Of(const char* name) const {
        for (std::size_t i = 0; i < layout->fields.size(); ++i)
            if (std::strcmp(layout->fields[i].name, name) == 0) return values[i];
        static const Value none;
        return none;
    }
};

inline const void* ArrayElements(const void* arrayObject, int* count) {
    // Every array member has the layout of ZTKArray: the element pointer after the table pointer.
    const auto& a = *static_cast<const ZTKArray<char>*>(arrayObject);
    *count = a.count;
    return a.elements;
}

inline Record Take(const Layout& layout, const void* data) {
    Record r;
    r.layout = &layout;
    const char* base = static_cast<const char*>(data);
    for (const Field& f : layout.fields) {
        Value v;
        const char* p = base + f.offset;
        switch (f.kind) {
            case F::Coord:
            case F::Length:
            case F::Angle:
            case F::Direction:
                std::memcpy(&v.real, p, sizeof(double));
                break;
            case F::Text:
            case F::Subfigure:
                v.text.assign(p, strnlen(p, ZTK_TEXT_FIELD_SIZE));
                break;
            case F::XList:
            case F::YList: {
                int n = 0;
                const double* e = static_cast<const double*>(ArrayElements(p, &n));
                if (e && n > 0) v.reals.assign(e, e + n);
                break;
            }
            case F::Holes: {
                int n = 0;
                const int* e = static_cast<const int*>(ArrayElements(p, &n));
                if (e && n > 0) v.integers.assign(e, e + n);
                break;
            }
            default:
                std::memcpy(&v.integer, p, sizeof(int));
                break;
        }
        r.values.push_back(v);
    }
    return r;
}

// ---- Texts as UTF-16 ----

// The code units of a CP932 text as reading hands it back. A lead byte (0x81-0x9F, 0xE0-0xFC)
// takes the byte after it when that is a trail byte (0x40-0x7E, 0x80-0xFC); a pair the code page
// leaves undefined (the user-defined rows among them) becomes U+3000. A lead byte without its
// trail byte, and a byte that starts no character (0x80, 0xA0, 0xFD-0xFF), become U+3000, and
// the byte after stays a character of its own.
inline std::vector<std::uint16_t> Units(const std::string& text) {
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned char t = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c < 0x80) {
            out.push_back(c);
        } else if (c >= 0xA1 && c <= 0xDF) {
            out.push_back(ztk::g_ZTKCP932SingleByte[c - 0xA0]);
        } else if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && t >= 0x40 && t <= 0xFC && t != 0x7F) {
            const int row = ztk::ZTKCP932RowOfLead(c);
            out.push_back(row >= 0 ? ztk::g_ZTKCP932DoubleByte[row][t - ztk::kCP932TrailFirst] : 0x3000);
            ++i;
        } else {
            out.push_back(0x3000);
        }
    }
    return out;
}

// The CP932 text that reading hands back for a written one, in at most the 256 bytes of a text
// field and whole characters: each character by the lowest code of the code page for it.
inline std::string AsRead(const std::string& text) {
    std::string out;
    for (std::uint16_t u : Units(text)) {
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u >= 0xFF61 && u <= 0xFF9F) {
            out += static_cast<char>(u - 0xFF61 + 0xA1);
        } else {
            const ztk::ZTKCP932ReverseEntry* begin = ztk::g_ZTKCP932Reverse;
            const ztk::ZTKCP932ReverseEntry* end = begin + ztk::kCP932ReverseCount;
            const auto* e = std::lower_bound(begin, end, u, [](const ztk::ZTKCP932ReverseEntry& a, std::uint16_t b) {
                return a.unit < b;
            });
            if (e != end && e->unit == u) {
                if (out.size() + 2 > 256) break;
                out += static_cast<char>(e->code >> 8);
                out += static_cast<char>(e->code & 0xFF);
            }
        }
        if (out.size() > 256) out.resize(256);
        if (out.size() == 256) break;
    }
    return out;
}

// A text as it appears in a message: bytes outside ASCII in hexadecimal.
inline std::string Shown(const std::string& text) {
    std::string out = "'";
    for (unsigned char c : text) {
        char buf[8];
        if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
        else std::snprintf(buf, sizeof buf, "<%02x>", c), out += buf;
    }
    return out + "'";
}

// Whether the text read back holds what was written: the same characters, or, when reading cut
// the text at 256 bytes, their beginning (the last one may be the half of a character cut).
inline bool SameText(const std::string& written, const std::string& read) {
    const std::vector<std::uint16_t> w = Units(written), r = Units(read);
    if (w == r) return true;
    if (read.size() < 255 || r.size() > w.size() || r.empty()) return false;
    return std::equal(r.begin(), r.end() - 1, w.begin());
}

// ---- The oracle ----

// What one written feature should read back as.
struct WrittenFeature {
    std::string type;
    int id = 0;
    Record record;
};

struct WrittenAssembly {
    int type = 0;
    int number = 0;  // the number that writing returned
    Record record;
    std::vector<WrittenFeature> features;  // accepted with an instance id, in call order
    std::vector<std::string> placed;       // the subfigure names its placements name
};

struct WrittenTable {
    int type = 0;
    int code = 0;
    Record record;
};

class WriteReadBack {
public:
    // What the last run did: features accepted on writing, and compared after reading back.
    int written = 0;
    int compared = 0;
    std::set<std::string> comparedKinds;
    // The write calls by type and result ("LINE 1" accepted, "LINE -31004" refused so).
    std::map<std::string, int> calls;

    // Runs the input; "" when everything came back as it should, else what did not.
    std::string Run(const std::uint8_t* data, std::size_t size) {
        Bytes in(data, size);
        const int rw = 1;
        static const double kTol1[] = {0.01, 0.001, 0.1, 0.01};
        tol1_ = kTol1[in.U8() % 4];
        tol2_ = in.U8() % 2 ? 0.001 : 0.01;
        const int level = in.U8() % 8 ? 2 : 1;
        const int mode = in.U8() % 4 % 3 == 0 ? 2 : in.U8() % 3;
        header_[0] = in.Text();
        header_[1] = in.Text();
        header_[2] = in.Text();
        version_ = in.U8() % 4 == 0 ? in.Text() : std::string();
        {
            std::string v = version_;
            ZTKset_file_version_AP202(v.empty() ? nullptr : &v[0]);
        }
        char path[] = "written.stp";
        char texts[4][ZTK_TEXT_FIELD_SIZE] = {};
        for (int i = 0; i < 3; ++i) std::snprintf(texts[i], sizeof texts[i], "%s", header_[i].c_str());
        if (ZTKopen_AP202(path, rw, tol1_, tol2_, 0.0, level, mode, texts[0], texts[1], texts[2], texts[3]) != 0) {
            ztk::ZTKClearErrorList();
            return "";
        }
        WriteUsualTables(in.U8());
        for (int call = 0; call < kMaxCalls && !in.Empty(); ++call) {
            const unsigned op = in.U8() % 16;
            if (op < 3) {
                WriteTable(in);
            } else if (op < 5) {
                WriteAssembly(in);
            } else {
                WriteFeature(in);
            }
            ztk::ZTKClearErrorList();
        }
        const int closed = ZTKclose_AP202();
        ztk::ZTKClearErrorList();
        if (closed != 0) return "";
        MapTables();
        return ReadBack();
    }

private:
    // ---- writing ----

    std::vector<int> Codes(int tableType) const {
        std::vector<int> out;
        for (const WrittenTable& t : tables_)
            if (t.type == tableType) out.push_back(t.code);
        return out;
    }
    int PickCode(Bytes& in, std::vector<int> codes, int lo, int hi) {
        if (!codes.empty() && in.U8() % 8) return codes[in.U8() % codes.size()];
        return in.Near(lo, hi);
    }
    int PickColour(Bytes& in) {
        std::vector<int> c = Codes(2), u = Codes(3);
        c.insert(c.end(), u.begin(), u.end());
        return PickCode(in, c, 0, 256);
    }
    int PickLineType(Bytes& in) {
        std::vector<int> c = Codes(4), u = Codes(5);
        c.insert(c.end(), u.begin(), u.end());
        return PickCode(in, c, 0, 32);
    }
    int PickCurve(Bytes& in) {
        if (!curveNumbers_.empty() && in.U8() % 8) return curveNumbers_[in.U8() % curveNumbers_.size()];
        return in.Near(1, 8);
    }

    void SetText(char* field, const std::string& text) {
        std::memset(field, 0, ZTK_TEXT_FIELD_SIZE);
        std::memcpy(field, text.data(), text.size() < 256 ? text.size() : 256);
    }

    // Fills a structure field by field; `names` offers the texts of a name field.
    void Fill(Bytes& in, const Layout& layout, void* data, const std::vector<std::string>& names = {}) {
        char* base = static_cast<char*>(data);
        int count = 0;
        std::vector<double> xs;
        for (const Field& f : layout.fields) {
            char* p = base + f.offset;
            int integer = 0;
            double real = 0;
            bool isReal = false;
            switch (f.kind) {
                case F::Layer: integer = PickCode(in, LayerCodes(), 0, 4); break;
                case F::Colour: integer = PickColour(in); break;
                case F::LineType: integer = PickLineType(in); break;
                case F::Width: integer = PickCode(in, Codes(6), 0, 16); break;
                case F::Font: integer = PickCode(in, Codes(7), 0, 4); break;
                case F::Int: integer = f.hi > 16 ? in.Near(f.lo, f.lo + 15) : in.Near(f.lo, f.hi); break;
                case F::Curve: integer = PickCurve(in); break;
                case F::Coord: real = in.Real(); isReal = true; break;
                case F::Length: real = in.Size(); isReal = true; break;
                case F::Angle:
                case F::Direction: real = in.Angle(); isReal = true; break;
                case F::Text:
                case F::Subfigure: {
                    std::string t;
                    if (!names.empty() && in.U8() % 4) t = names[in.U8() % names.size()];
                    else if (f.kind == F::Subfigure && !subfigureNames_.empty() && in.U8() % 8)
                        t = subfigureNames_[in.U8() % subfigureNames_.size()];
                    else t = in.Text();
                    SetText(p, t);
                    continue;
                }
                case F::Count: {
                    const unsigned k = in.U8() % 16;
                    count = k < 12 ? static_cast<int>(k % 6) + 1 : k < 15 ? static_cast<int>(in.U8() % 40) : -1;
                    integer = count < 0 ? 0 : count;
                    if (in.U8() % 16 == 0) integer += in.U8() % 2 ? 1 : -1;  // a count beside the lists
                    break;
                }
                case F::XList:
                case F::YList:
                case F::Holes: {
                    const int n = count < 0 ? 0 : count;
                    const ztk::ZTKFeatureKind* kind = ztk::ZTKFindFeatureKind(layout.name);
                    const ztk::ZTKListMember* member = nullptr;
                    for (int m = 0; kind && kind->list && m < kind->list->memberCount; ++m)
                        if (kind->list->members[m].arrayOffset == f.offset) member = &kind->list->members[m];
                    if (!member) continue;
                    if (f.kind == F::Holes) {
                        std::vector<int> ids;
                        for (int i = 0; i < n; ++i) ids.push_back(PickCurve(in));
                        member->fill(p, ids.data(), n);
                    } else {
                        std::vector<double> v;
                        for (int i = 0; i < n; ++i) {
                            // Now and then a vertex repeats the one before.
                            if (i > 0 && in.U8() % 8 == 0) v.push_back(v.back());
                            else v.push_back(in.Real());
                        }
                        if (f.kind == F::YList && xs.size() == v.size()) {
                            for (int i = 1; i < n; ++i)
                                if (xs[i] == xs[i - 1] && in.U8() % 2) v[i] = v[i - 1];
                        }
                        if (f.kind == F::XList) xs = v;
                        member->fill(p, v.data(), n);
                    }
                    continue;
                }
            }
            if (isReal) std::memcpy(p, &real, sizeof real);
            else std::memcpy(p, &integer, sizeof integer);
        }
    }

    std::vector<int> LayerCodes() const {
        std::vector<int> c = Codes(1);
        c.push_back(0);
        return c;
    }

    void WriteTable(Bytes& in) {
        static const std::vector<std::string> kColours = {
            "black", "red",        "green",     "blue",     "yellow",    "magenta",  "cyan", "white", "deeppink",
            "brown", "orange",     "lightgreen", "lightblue", "lavender", "lightgray", "darkgray", "Red"};
        static const std::vector<std::string> kLineTypes = {"continuous",
                                                            "dashed",
                                                            "dashed spaced",
                                                            "long dashed dotted",
                                                            "long dashed double-dotted",
                                                            "long dashed triplicate-dotted",
                                                            "dotted",
                                                            "chain",
                                                            "chain double dash",
                                                            "dashed dotted",
                                                            "double-dashed dotted",
                                                            "dashed double-dotted",
                                                            "double-dashed double-dotted",
                                                            "dashed triplicate-dotted",
                                                            "double-dashed triplicate-dotted",
                                                            ""};
        static const double kWidths[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7,  1.0,   1.4,     2.0,    0.3, 0.6,
                                         0.3,  0.9,  0.355, 0.14, 0.1, 1e-7, 0.0,   -1.0,    2.005,  1.2, 0.1399999996};
        const int type = in.Near(1, 7);
        alignas(8) unsigned char data[sizeof(ZTKT_USER_LINETYPE) + 16] = {};
        if (type >= 1 && type <= 7) {
            Fill(in, TableLayout(type), data,
                 type == 2 ? kColours : type == 4 ? kLineTypes : std::vector<std::string>{});
            if (type == 6 && in.U8() % 4) {
                const double w = kWidths[in.U8() % (sizeof kWidths / sizeof *kWidths)];
                std::memcpy(data, &w, sizeof w);
            }
        }
        const int code = ZTKwrite_table_AP202(type, data);
        ++calls["table " + std::to_string(type) + " " + std::to_string(code >= 0 ? 1 : code)];
        if (code < 0) return;
        WrittenTable t;
        t.type = type;
        t.code = code;
        t.record = Take(TableLayout(type), data);
        tables_.push_back(t);
    }

    void WriteAssembly(Bytes& in) {
        const int type = in.Near(1, 3);
        alignas(8) unsigned char data[sizeof(ZTKA_SHEET) + 16] = {};
        if (type >= 1 && type <= 3) {
            Fill(in, AssemblyLayout(type), data);
            if (type == 1 && in.U8() % 4 == 0) reinterpret_cast<ZTKA_SHEET*>(data)->sheet_size = 9;
        }
        const int number = ZTKwrite_assembly_name_AP202(type, data);
        ++calls["assembly " + std::to_string(type) + " " + std::to_string(number >= 0 ? 1 : number)];
        // Any name, accepted or not, finishes the assembly open so far.
        if (open_ >= 0) Finish();
        if (number < 0) return;
        WrittenAssembly a;
        a.type = type;
        a.number = number;
        a.record = Take(AssemblyLayout(type), data);
        assemblies_.push_back(a);
        open_ = static_cast<int>(assemblies_.size()) - 1;
        if (type == 2) subfigureNames_.push_back(a.record.values[0].text);
        if (type == 3) curveNumbers_.push_back(number);
        if (type == 1) sheetOpened_ = true;
    }

    // The assembly open so far is finished: written when it holds a feature.
    void Finish() {
        WrittenAssembly& a = assemblies_[open_];
        if (a.features.empty() && a.type == 3) {
            curveNumbers_.erase(std::remove(curveNumbers_.begin(), curveNumbers_.end(), a.number),
                                curveNumbers_.end());
        }
        open_ = -1;
    }

    // Mostly the tables that most features use, so that many calls get past the table codes:
    // each bit of `mask` that is clear writes one of them.
    void WriteUsualTables(unsigned mask) {
        if (mask >= 0xF0) return;
        ZTKT_LAYER layer{};
        std::snprintf(layer.name, sizeof layer.name, "BASE");
        layer.flag = mask & 1 ? 0 : 1;
        ZTKT_PREDEF_COLOUR colour{};
        std::snprintf(colour.name, sizeof colour.name, "black");
        ZTKT_PREDEF_LINETYPE type{};
        std::snprintf(type.name, sizeof type.name, "continuous");
        ZTKT_LINE_WIDTH width{0.35};
        ZTKT_TEXT_FONT font{};
        std::snprintf(font.name, sizeof font.name, "GOTHIC");
        const std::pair<int, void*> usual[] = {{1, &layer}, {2, &colour}, {4, &type}, {6, &width}, {7, &font}};
        for (std::size_t i = 0; i < 5; ++i) {
            if (mask & (2u << i)) continue;
            const int code = ZTKwrite_table_AP202(usual[i].first, usual[i].second);
            if (code < 0) continue;
            WrittenTable t;
            t.type = usual[i].first;
            t.code = code;
            t.record = Take(TableLayout(t.type), usual[i].second);
            tables_.push_back(t);
        }
        ztk::ZTKClearErrorList();
    }

    // Now and then the geometry of a dimension made consistent, so that its projection lines
    // and arrows pass their checks: projection lines along one direction, arrows at the ends of
    // the dimension line or of the arc.
    static void Tidy(Bytes& in, const std::string& name, void* data) {
        if (in.U8() % 2) return;
        const double vx = static_cast<std::int8_t>(in.U8()) / 4.0, vy = static_cast<std::int8_t>(in.U8()) / 4.0;
        const auto project = [&](ZTKProjectionFields& p, double x, double y) {
            p.x0 = x;
            p.y0 = y;
            p.x1 = x + vx;
            p.y1 = y + vy;
            p.x2 = x + 3 * vx;
            p.y2 = y + 3 * vy;
        };
        const auto place = [](ZTKArrowFields& a, double x, double y) {
            a.x = x;
            a.y = y;
        };
        if (name == "LINEAR_DIMENSION") {
            auto& d = *static_cast<ZTKF_LINEAR_DIMENSION*>(data);
            project(d.projection1, d.dim_x1, d.dim_y1);
            project(d.projection2, d.dim_x2, d.dim_y2);
            place(d.arrow1, d.dim_x1, d.dim_y1);
            place(d.arrow2, d.dim_x2, d.dim_y2);
        } else if (name == "DIAMETER_DIMENSION") {
            auto& d = *static_cast<ZTKF_DIAMETER_DIMENSION*>(data);
            place(d.arrow1, d.dim_x1, d.dim_y1);
            place(d.arrow2, d.dim_x2, d.dim_y2);
        } else if (name == "RADIUS_DIMENSION") {
            auto& d = *static_cast<ZTKF_RADIUS_DIMENSION*>(data);
            place(d.arrow1, d.dim_x2, d.dim_y2);
        } else if (name == "CURVE_DIMENSION" || name == "ANGULAR_DIMENSION") {
            auto& d = *static_cast<ZTKF_CURVE_DIMENSION*>(data);
            const double pi = std::acos(-1.0);
            const double s = d.start_angle * pi / 180, e = d.end_angle * pi / 180;
            place(d.arrow1, d.center_x + d.radius * std::cos(s), d.center_y + d.radius * std::sin(s));
            place(d.arrow2, d.center_x + d.radius * std::cos(e), d.center_y + d.radius * std::sin(e));
            project(d.projection1, d.center_x, d.center_y);
            project(d.projection2, d.center_x, d.center_y);
        }
    }

    void WriteFeature(Bytes& in) {
        // Mostly an assembly is opened first when none is open.
        if (open_ < 0 && !sheetOpened_ && in.U8() % 4) WriteAssembly(in);
        const int pick = in.U8() % 27;
        const ztk::ZTKFeatureKind* kind = nullptr;
        std::string name;
        const bool inCurve = open_ >= 0 && assemblies_[open_].type == 3;
        static const char* const kSegments[] = {"ARC", "ELLIPSE_ARC", "POLYLINE", "SPLINE", "CLOTHOID"};
        if (inCurve && pick < 16) {
            name = kSegments[pick % 5];
        } else if (pick < 24) {
            name = ztk::ZTKFeatureKindAt(pick)->name;
        } else {
            name = pick == 24 ? "line" : pick == 25 ? "" : "ATTRIBUTE";
        }
        kind = ztk::ZTKFindFeatureKind(name.c_str());
        const Layout* layout = FindFeatureLayout(name);
        void* data = kind ? kind->create() : std::calloc(1, 64);
        if (!data) return;
        if (layout) {
            Fill(in, *layout, data);
            Tidy(in, name, data);
        }
        char type[64];
        std::snprintf(type, sizeof type, "%s", name.c_str());
        const int id = ZTKwrite_next_feature_AP202(type, data);
        ++calls[name + " " + std::to_string(id >= 0 ? 1 : id)];
        if (id >= 0 && layout && open_ >= 0) {
            WrittenFeature f;
            f.type = name;
            f.id = id;
            f.record = Take(*layout, data);
            WrittenAssembly& a = assemblies_[open_];
            ++written;
            if (name == "ATTRIBUTE") {
                if (!attribute_) attribute_.reset(new Record(f.record));
            } else {
                a.features.push_back(f);
                if (name == "SFIG_LOCATE") a.placed.push_back(f.record.Of("name").text);
            }
        }
        if (kind) kind->destroy(data);
        else std::free(data);
    }


    // ---- reading back ----

    static double Round6(double v) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.6f", v);
        return std::strtod(buf, nullptr);
    }

    // The fixed width code of a width: the first of the nine whose distance is below the
    // tolerance and below the distance to the next one.
    int FixedWidthCode(double w) const {
        static const double kFixed[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0, 0.0};
        for (int i = 0; i < 9; ++i) {
            const double d = std::fabs(w - kFixed[i]);
            if (d < tol1_ && std::fabs(w - kFixed[i + 1]) > d) return i + 1;
        }
        return 0;
    }

    // Codes that reading gives the layers and widths written: layers without members are not
    // written; a width reads back by the value the file holds, and one equal to a width before
    // it reads back with that width's code.
    void MapTables() {
        std::map<int, int> members;
        for (const WrittenAssembly& a : assemblies_) {
            if (a.type == 3) continue;  // segments belong to no layer
            for (const WrittenFeature& f : a.features) {
                const Value& layer = f.record.layout->fields[0].kind == F::Layer ? f.record.values[0] : Value();
                if (f.record.layout->fields[0].kind == F::Layer) ++members[layer.integer];
            }
        }
        int next = 1;
        layerCode_.clear();
        layerCode_[0] = 0;
        for (const WrittenTable& t : tables_) {
            if (t.type == 1 && members[t.code] > 0) layerCode_[t.code] = next++;
        }
        widthCode_.clear();
        readWidths_.clear();
        std::set<int> fixed;
        std::vector<std::pair<double, int>> further;
        int counter = 11;
        for (const WrittenTable& t : tables_) {
            if (t.type != 6) continue;
            const double w = Round6(t.record.values[0].real);
            const int c = FixedWidthCode(w);
            int code = -1;
            if (c >= 1) {
                if (!fixed.count(c)) {
                    fixed.insert(c);
                    code = c;
                    readWidths_[c] = w;
                }
            } else {
                for (const auto& e : further)
                    if (e.first == w) code = e.second, duplicateWidths_.insert(t.code);
                if (code < 0 && counter <= 16) {
                    code = counter++;
                    further.emplace_back(w, code);
                    readWidths_[code] = w;
                }
            }
            widthCode_[t.code] = code;
        }
        // Fonts are told apart by their names as the file gives them back: a font whose name
        // reads back like an earlier one is dropped on reading, and later fonts move up a code.
        fontCode_.clear();
        std::vector<std::pair<std::string, int>> names;
        for (const WrittenTable& t : tables_) {
            if (t.type != 7) continue;
            const std::string units = AsRead(t.record.values[0].text);
            int code = -1;
            for (const auto& e : names)
                if (e.first == units) code = e.second, duplicateFonts_.insert(t.code);
            if (code < 0) {
                code = static_cast<int>(names.size()) + 1;
                names.emplace_back(units, code);
            }
            fontCode_[t.code] = code;
        }
    }

    static bool Near(double expected, double read, double scale = 0) {
        if (std::isnan(expected) || std::isnan(read)) return std::isnan(expected) && std::isnan(read);
        const double tol = 1e-6 + 1e-13 * (std::fabs(expected) + scale);
        return std::fabs(expected - read) <= tol;
    }

    std::string Mismatch(const std::string& what, const Field& f, const std::string& expected,
                         const std::string& read) const {
        return what + ": " + f.name + " written " + expected + ", read " + read;
    }
    static std::string Num(double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return buf;
    }

    // Field by field: "" when the read record holds what was written.
    std::string Compare(const std::string& what, const Record& w, const Record& r, bool segment) const {
        const Layout& layout = *w.layout;
        const int patterns = layout.name == std::string("FILL_AREA_STYLE_HATCHING") ? w.Of("pattern_count").integer
                           : layout.name == std::string("USERDEFINED_LINETYPE")    ? w.Of("segment").integer / 2 * 2
                                                                                     : 8;
        for (std::size_t i = 0; i < layout.fields.size(); ++i) {
            const Field& f = layout.fields[i];
            const Value& a = w.values[i];
            const Value& b = r.values[i];
            if (f.pattern >= patterns) continue;
            if (Absent(w, f)) continue;
            int expected = a.integer;
            switch (f.kind) {
                case F::Layer:
                case F::Colour:
                case F::LineType:
                case F::Width:
                case F::Font:
                case F::Int:
                case F::Count:
                case F::Curve: {
                    if (segment && i < 4) expected = 0;
                    else if (f.kind == F::Layer) expected = LayerCode(a.integer);
                    else if (f.kind == F::Width) expected = WidthCode(a.integer);
                    else if (f.kind == F::Font) expected = FontCode(a.integer);
                    else if (f.kind == F::Curve) expected = CurveNumber(a.integer);
                    if (b.integer != expected)
                        return Mismatch(what, f, std::to_string(expected) + " (" + std::to_string(a.integer) + ")",
                                        std::to_string(b.integer));
                    break;
                }
                case F::Coord:
                case F::Length:
                case F::Angle:
                    if (!Near(a.real, b.real)) return Mismatch(what, f, Num(a.real), Num(b.real));
                    break;
                case F::Direction: {
                    double d = std::fmod(a.real - b.real, 360.0);
                    if (d > 180) d -= 360;
                    if (d < -180) d += 360;
                    if (!(std::fabs(d) <= 1e-6)) return Mismatch(what, f, Num(a.real), Num(b.real));
                    break;
                }
                case F::Text:
                case F::Subfigure:
                    if (!SameText(a.text, b.text)) return Mismatch(what, f, Shown(a.text), Shown(b.text));
                    break;
                case F::XList:
                case F::YList:
                    if (a.reals.size() != b.reals.size())
                        return Mismatch(what, f, std::to_string(a.reals.size()) + " values",
                                        std::to_string(b.reals.size()));
                    for (std::size_t k = 0; k < a.reals.size(); ++k)
                        if (!Near(a.reals[k], b.reals[k]))
                            return Mismatch(what, f, "[" + std::to_string(k) + "] " + Num(a.reals[k]), Num(b.reals[k]));
                    break;
                case F::Holes: {
                    std::vector<int> e;
                    for (int v : a.integers) e.push_back(CurveNumber(v));
                    if (e != b.integers) {
                        const auto list = [](const std::vector<int>& v) {
                            std::string t;
                            for (int n : v) t += (t.empty() ? "" : ",") + std::to_string(n);
                            return "(" + t + ")";
                        };
                        return Mismatch(what, f, list(e), list(b.integers));
                    }
                    break;
                }
            }
        }
        return "";
    }

    // The record that reading should hand out for a written feature.
    static Record Expected(const WrittenFeature& f) {
        Record w = f.record;
        const auto at = [&](const char* name) -> Value& {
            for (std::size_t i = 0; i < w.layout->fields.size(); ++i)
                if (std::strcmp(w.layout->fields[i].name, name) == 0) return w.values[i];
            static Value none;
            return none = Value();
        };
        // A symbol written without colour comes back with colour -1.
        if (f.type == "EXTERNALLY_DEFINED_SYMBOL" && at("color_flag").integer == 0) at("color").integer = -1;
        // Writing takes the first `number` (vertex_count, hole_count) elements of the lists.
        for (std::size_t i = 0; i + 1 < w.layout->fields.size(); ++i) {
            if (w.layout->fields[i].kind != F::Count) continue;
            const std::size_t n = static_cast<std::size_t>(std::max(0, w.values[i].integer));
            for (std::size_t k = i + 1; k < w.layout->fields.size() && k <= i + 2; ++k) {
                if (w.values[k].reals.size() > n) w.values[k].reals.resize(n);
                if (w.values[k].integers.size() > n) w.values[k].integers.resize(n);
            }
        }
        // The leader of a label or balloon comes back with the vertex nearest its arrow first; the
        // arrow stands at the first vertex, so a leader that ends where it starts comes back
        // reversed.
        if (f.type == "LABEL" || f.type == "BALLOON") {
            std::vector<double>& x = at("x").reals;
            std::vector<double>& y = at("y").reals;
            if (x.size() > 1 && x.size() == y.size() && std::hypot(x.back() - x[0], y.back() - y[0]) < 1e-5) {
                std::reverse(x.begin(), x.end());
                std::reverse(y.begin(), y.end());
            }
        }
        // The arrows of a linear or diameter dimension travel as directions along the dimension
        // line: when both are present and arrow 1 lies farther from the line's first point than
        // arrow 2, writing takes arrow 2 as the near one, and reading, which goes by the arrow
        // numbers, hands out both sides the other way round.
        if (f.type == "LINEAR_DIMENSION" || f.type == "DIAMETER_DIMENSION") {
            Value& s1 = at("arrow1.side");
            Value& s2 = at("arrow2.side");
            const double x1 = at("dim_x1").real, y1 = at("dim_y1").real;
            const double d1 = std::hypot(at("arrow1.x").real - x1, at("arrow1.y").real - y1);
            const double d2 = std::hypot(at("arrow2.x").real - x1, at("arrow2.y").real - y1);
            if (s1.integer != 0 && s2.integer != 0 && d2 < d1) {
                s1.integer = 3 - s1.integer;
                s2.integer = 3 - s2.integer;
            }
        }
        // A dimension, label or balloon text that is empty comes back without its text flag.
        if (at("text.text_flag").integer == 1 && at("text.str").text.empty()) at("text.text_flag").integer = 0;
        return w;
    }

    // A field of a group that the structure says is not there: the text of a dimension, label or
    // balloon without its text flag, an arrow of side 0, a projection line of flag 0. Such groups
    // are not written, and their fields come back as reading fills them.
    static bool Absent(const Record& w, const Field& f) {
        const char* dot = std::strchr(f.name, '.');
        if (!dot) return false;
        const std::string group(f.name, dot);
        for (const char* presence : {".side", ".flag", ".text_flag"}) {
            const std::string name = group + presence;
            if (name == f.name) return false;
            for (std::size_t i = 0; i < w.layout->fields.size(); ++i)
                if (name == w.layout->fields[i].name) return w.values[i].integer == 0;
        }
        return false;
    }

    // The code (or number) that reading gives what writing numbered `written`; -100, which no
    // read element has, when reading leaves it out.
    static int ReadCode(const std::map<int, int>& codes, int written) {
        const auto it = codes.find(written);
        return it == codes.end() ? -100 : it->second;
    }
    int LayerCode(int writtenCode) const { return ReadCode(layerCode_, writtenCode); }
    int WidthCode(int writtenCode) const { return ReadCode(widthCode_, writtenCode); }
    int FontCode(int writtenCode) const { return ReadCode(fontCode_, writtenCode); }
    int CurveNumber(int writtenNumber) const { return ReadCode(curveRead_, writtenNumber); }

    std::string ReadTables() {
        // The written elements of each type as reading hands them out: predefined colours and
        // line types and widths in code order, the others in the order written.
        for (int type = 1; type <= 7; ++type) {
            std::vector<const WrittenTable*> expected;
            for (const WrittenTable& t : tables_) {
                if (t.type != type) continue;
                if (type == 1 && LayerCode(t.code) < 1) continue;
                if (type == 6 && widthCode_[t.code] < 0) continue;
                if (type == 6 && duplicateWidths_.count(t.code)) continue;
                if (type == 7 && duplicateFonts_.count(t.code)) continue;
                expected.push_back(&t);
            }
            auto readCode = [&](const WrittenTable* t) {
                return type == 1 ? LayerCode(t->code) : type == 6 ? WidthCode(t->code) : type == 7 ? FontCode(t->code) : t->code;
            };
            std::stable_sort(expected.begin(), expected.end(),
                             [&](const WrittenTable* x, const WrittenTable* y) { return readCode(x) < readCode(y); });
            std::size_t k = 0;
            for (int i = 0; i < 1100; ++i) {
                alignas(8) unsigned char element[sizeof(ZTKT_USER_LINETYPE) + 16] = {};
                int end = -7;
                const int code = ZTKread_table_AP202(type, element, &end);
                ztk::ZTKClearErrorList();
                if (code < 0) break;
                const std::string what = std::string("table ") + TableLayout(type).name + " " + std::to_string(code);
                if (k >= expected.size()) return what + ": not written";
                const WrittenTable& t = *expected[k++];
                if (code != readCode(&t)) return what + ": written as code " + std::to_string(t.code);
                Record r = Take(TableLayout(type), element);
                Record w = t.record;
                if (type == 6) w.values[0].real = readWidths_[code];
                if (type == 5) w.values[1].integer = w.values[1].integer / 2 * 2;
                const std::string diff = Compare(what, w, r, false);
                if (!diff.empty()) return diff;
                if (end) break;
            }
            if (k < expected.size())
                return std::string("table ") + TableLayout(type).name + " " + std::to_string(expected[k]->code) +
                       ": lost";
        }
        return "";
    }

    // The features of the assembly read last against those written.
    std::string ReadFeatures(const WrittenAssembly& a, const std::string& where) {
        std::vector<bool> seen(a.features.size(), false);
        std::size_t next = 0;
        const bool attribute = a.type == 1 && attribute_;
        bool attributeSeen = false;
        for (int i = 0; i < 2000; ++i) {
            char type[ZTK_FEATURE_TYPE_BUFFER_SIZE] = "";
            void* data = nullptr;
            int end = -7;
            const int id = ZTKread_next_feature_AP202(type, data, &end);
            std::vector<int> codes;
            {
                char* name = nullptr;
                char* message = nullptr;
                int code = 0;
                while (ZTKPopMsg_AP202(name, &code, message) != ZTK_NO_MESSAGE && codes.size() < 8) codes.push_back(code);
                ztk::ZTKClearErrorList();
            }
            if (id == -20036 && !data) break;
            std::string diff;
            if (!data) {
                while (next < seen.size() && seen[next]) ++next;
                std::string codeText;
                for (int c : codes) codeText += " " + std::to_string(c);
                if (next < seen.size())
                    diff = where + " " + a.features[next].type + " #" + std::to_string(a.features[next].id) +
                           ": refused on reading (" + std::to_string(id) + ";" + codeText + ")";
                else
                    diff = where + ": a read refused (" + std::to_string(id) + ";" + codeText + ")";
            } else if (std::string(type) == "ATTRIBUTE" && attribute && !attributeSeen) {
                attributeSeen = true;
                diff = Compare(where + " ATTRIBUTE", *attribute_, Take(*FindFeatureLayout("ATTRIBUTE"), data), false);
            } else {
                std::size_t k = 0;
                while (k < a.features.size() && (a.features[k].id != id || seen[k])) ++k;
                // A dimension is handed out under the id of its second item, which writing does
                // not return: it is the first of its type not read yet.
                if (k == a.features.size() && std::strstr(type, "_DIMENSION")) {
                    k = 0;
                    while (k < a.features.size() && (a.features[k].type != type || seen[k])) ++k;
                }
                if (k == a.features.size()) {
                    diff = where + " " + type + " #" + std::to_string(id) + ": not written";
                } else {
                    seen[k] = true;
                    ++compared;
                    comparedKinds.insert(type);
                    const WrittenFeature& f = a.features[k];
                    if (f.type != type) {
                        diff = where + " #" + std::to_string(id) + ": written " + f.type + ", read " + type;
                    } else {
                        const Record w = Expected(f);
                        diff = Compare(where + " " + f.type + " #" + std::to_string(id), w, Take(*w.layout, data),
                                       a.type == 3);
                    }
                }
            }
            if (data) ZTKdelete_feature_AP202(type, data);
            if (!diff.empty()) return diff;
            if (end == 1) break;
        }
        for (std::size_t k = 0; k < seen.size(); ++k)
            if (!seen[k]) return where + " " + a.features[k].type + " #" + std::to_string(a.features[k].id) + ": lost";
        if (attribute && !attributeSeen) return where + " ATTRIBUTE: lost";
        return "";
    }

    std::string ReadAssemblies() {
        // The sheet first.
        const WrittenAssembly* sheet = nullptr;
        std::vector<const WrittenAssembly*> curves, subfigures;
        for (const WrittenAssembly& a : assemblies_) {
            if (a.features.empty()) continue;
            if (a.type == 1) sheet = &a;
            if (a.type == 3) curves.push_back(&a);
            if (a.type == 2) subfigures.push_back(&a);
        }
        if (!sheet) return "no sheet written, yet close returned 0";
        {
            void* data = nullptr;
            int end = -7;
            const int n = ZTKread_assembly_name_AP202(1, data, &end);
            ztk::ZTKClearErrorList();
            if (n != 1 || !data) {
                if (data) ZTKdelete_assembly_AP202(1, data);
                return "sheet: read " + std::to_string(n);
            }
            Record w = sheet->record;
            Record r = Take(AssemblyLayout(1), data);
            ZTKdelete_assembly_AP202(1, data);
            // The name comes from the attribute block's title when there is one; the size box of a
            // standard size is that size's.
            if (attribute_) w.values[0].text = attribute_->Of("title").text;
            if (w.values[1].integer != 9) {
                w.values[3].integer = r.values[3].integer;
                w.values[4].integer = r.values[4].integer;
            } else {
                w.values[2].integer = r.values[2].integer;
            }
            const std::string diff = Compare("sheet", w, r, false);
            if (!diff.empty()) return diff;
            const std::string features = ReadFeatures(*sheet, "sheet");
            if (!features.empty()) return features;
        }
        for (std::size_t i = 0; i <= curves.size(); ++i) {
            void* data = nullptr;
            int end = -7;
            const int n = ZTKread_assembly_name_AP202(3, data, &end);
            ztk::ZTKClearErrorList();
            const std::string where = "curve " + std::to_string(i + 2);
            if (i == curves.size()) {
                if (data) ZTKdelete_assembly_AP202(3, data);
                if (n >= 0) return where + ": not written";
                break;
            }
            if (n != static_cast<int>(i) + 2 || !data) {
                if (data) ZTKdelete_assembly_AP202(3, data);
                return where + " (written " + std::to_string(curves[i]->number) + "): read " + std::to_string(n);
            }
            Record r = Take(AssemblyLayout(3), data);
            ZTKdelete_assembly_AP202(3, data);
            std::string diff = Compare(where, curves[i]->record, r, false);
            if (diff.empty()) diff = ReadFeatures(*curves[i], where);
            if (!diff.empty()) return diff;
        }
        // Subfigure definitions: those placed from the sheet, directly or through placed ones
        // (placements name their definitions byte for byte).
        std::set<std::size_t> placed, handed;
        std::vector<const WrittenAssembly*> walk = {sheet};
        while (!walk.empty()) {
            const WrittenAssembly* a = walk.back();
            walk.pop_back();
            for (const std::string& name : a->placed) {
                for (std::size_t j = 0; j < subfigures.size(); ++j)
                    if (subfigures[j]->record.values[0].text == name && placed.insert(j).second)
                        walk.push_back(subfigures[j]);
            }
        }
        for (int i = 0; i < 200; ++i) {
            void* data = nullptr;
            int end = -7;
            const int n = ZTKread_assembly_name_AP202(2, data, &end);
            ztk::ZTKClearErrorList();
            if (n < 0 || !data) {
                if (data) ZTKdelete_assembly_AP202(2, data);
                break;
            }
            Record r = Take(AssemblyLayout(2), data);
            ZTKdelete_assembly_AP202(2, data);
            const std::string& name = r.values[0].text;
            std::size_t j = 0;
            while (j < subfigures.size() && !SameText(subfigures[j]->record.values[0].text, name)) ++j;
            const std::string where = "subfigure " + Shown(name);
            if (j == subfigures.size()) return where + ": not written";
            if (!placed.count(j)) return where + ": handed out though never placed";
            if (n != static_cast<int>(curves.size() + 2 + j)) return where + ": number " + std::to_string(n);
            for (const std::string& p : subfigures[j]->placed) {
                for (std::size_t k = 0; k < subfigures.size(); ++k)
                    if (subfigures[k]->record.values[0].text == p && !handed.count(k))
                        return where + ": handed out before " + Shown(p) + " that it places";
            }
            handed.insert(j);
            std::string diff = Compare(where, subfigures[j]->record, r, false);
            if (diff.empty()) diff = ReadFeatures(*subfigures[j], where);
            if (!diff.empty()) return diff;
            if (end) break;
        }
        for (std::size_t j : placed)
            if (!handed.count(j))
                return "subfigure " + Shown(subfigures[j]->record.values[0].text) + ": placed but not handed out";
        return "";
    }

    std::string ReadBack() {
        curveRead_.clear();
        int n = 2;
        for (const WrittenAssembly& a : assemblies_)
            if (a.type == 3 && !a.features.empty()) curveRead_[a.number] = n++;
        char path[] = "written.stp";
        char texts[4][ZTK_TEXT_FIELD_SIZE] = {};
        const int opened = ZTKopen_AP202(path, 0, tol1_, tol2_, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]);
        ztk::ZTKClearErrorList();
        if (opened != 0) return "the written file does not open: " + std::to_string(opened);
        std::string diff;
        for (int i = 0; i < 3 && diff.empty(); ++i) {
            if (!SameText(header_[i], texts[i]))
                diff = "header text " + std::to_string(i + 1) + ": written " + Shown(header_[i]) + ", read " +
                       Shown(texts[i]);
        }
        if (diff.empty()) {
            char version[1024] = {};
            ZTKget_file_version_AP202(version);
            if (!SameText(version_, version))
                diff = "file version: written " + Shown(version_) + ", read " + Shown(version);
        }
        if (diff.empty()) diff = ReadTables();
        if (diff.empty()) diff = ReadAssemblies();
        ZTKclose_AP202();
        ztk::ZTKClearErrorList();
        return diff;
    }

    double tol1_ = 0.01, tol2_ = 0.001;
    std::string header_[3];
    std::string version_;
    std::vector<WrittenTable> tables_;
    std::vector<WrittenAssembly> assemblies_;
    std::vector<std::string> subfigureNames_;
    std::vector<int> curveNumbers_;
    std::unique_ptr<Record> attribute_;
    std::map<int, int> layerCode_, widthCode_, curveRead_;
    std::map<int, double> readWidths_;
    std::map<int, int> fontCode_;
    std::set<int> duplicateWidths_, duplicateFonts_;
    int open_ = -1;
    bool sheetOpened_ = false;
};

}  // namespace ztkfuzz
