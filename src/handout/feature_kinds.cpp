/*
 * Describes, mostly at compile time, how to create and free each feature structure and, for types
 * with array members, how it lines up with its plain twin. Spans of ordinary fields become byte
 * runs, array members become offsets with typed functions behind untyped pointers, and a
 * ZTKListLayout joins both with the position of the count. The kinds table points to these
 * layouts, so code that converts between the two forms can work from offsets without knowing the
 * type. Static assertions guard the spacing of the fields and the order of the table.
 */
#include "handout/feature_kinds.h"

#include <cstring>
#include <iterator>
#include <new>

#include "ztk_ap202_types.h"

namespace ztk {

namespace {

// The parentheses value-initialize the structure, which the zero fill promised in the header rests
// on. The nothrow form turns a failed allocation into null.
template <class S>
void* Create() {
    return new (std::nothrow) S();
}

// A void pointer has lost its type, so this must be the instance for the same S that Create used;
// otherwise the wrong destructor would run on the array members.
template <class S>
void Destroy(void* p) {
    delete static_cast<S*>(p);
}

// T must be the element type the array was declared with, and one that may be copied as bytes;
// here it is double or int. For n = 0 nothing is read, so src may then be null.
template <class T>
bool Fill(void* arrayObject, const void* src, int n) {
    auto& a = *static_cast<ZTKArray<T>*>(arrayObject);
    if (!a.SetSize(n)) return false;
    if (n > 0) std::memcpy(a.GetData(), src, sizeof(T) * static_cast<std::size_t>(n));
    return true;
}

// Reverse of Fill, with the same demand on T: the cast trusts that the object is a ZTKArray<T>.
template <class T>
const void* Elements(const void* arrayObject, int* count) {
    const auto& a = *static_cast<const ZTKArray<T>*>(arrayObject);
    *count = a.GetSize();
    return a.GetData();
}

// A run from field offsets: [begin, end) in the array layout and [plainBegin, plainEnd) in the
// plain one. Both must be equally long, which LayoutsAgree checks at compile time.
struct Span {
    // Ends are exclusive. A span of 8 to 24 against 16 to 32 gives a run of 16 bytes from offset 8
    // to offset 16; against 16 to 36 the lengths are 16 and 20 and Agrees is false.
    std::size_t begin, end, plainBegin, plainEnd;
    constexpr ZTKFieldRun Run() const { return {begin, plainBegin, end - begin}; }
    // Compares total lengths only, so the fields inside a span must also be declared in the same
    // order and with the same types in both structures.
    constexpr bool Agrees() const { return end - begin == plainEnd - plainBegin; }
};

// Offset of the first byte after field f, without any padding that follows it.
#define ZTK_END_OF(S, f) (offsetof(S, f) + sizeof(S::f))
// The fields from `first` to `last` of a structure A and its twin P.
#define ZTK_SPAN(A, P, first, last) \
    Span { offsetof(A, first), ZTK_END_OF(A, last), offsetof(P, first), ZTK_END_OF(P, last) }
// The fields of a structure A and its twin P from `first` to the hole count of their boundary.
#define ZTK_SPAN_TO_HOLE_COUNT(A, P, first)                                                       \
    Span {                                                                                         \
        offsetof(A, first), offsetof(A, boundary) + ZTK_END_OF(ZTKHoleFields, hole_count),         \
            offsetof(P, first), offsetof(P, boundary) + ZTK_END_OF(ZTKHoleFields_C, hole_count)    \
    }

// Pairs the offsets with Fill and Elements for one T. Nothing compares T with the declared array,
// so the macros below must name the right type.
template <class T>
constexpr ZTKListMember Member(std::size_t arrayOffset, std::size_t plainOffset) {
    return {arrayOffset, plainOffset, sizeof(T), &Fill<T>, &Elements<T>};
}

// Gives two members, x and y, that share the one count field of their structure.
#define ZTK_COORDS(A, P) \
    Member<double>(offsetof(A, x), offsetof(P, x)), Member<double>(offsetof(A, y), offsetof(P, y))
// The ids lie inside the nested boundary group, so two offsets add up: a group at 40 with in_id at
// 8 inside it gives 48.
#define ZTK_HOLES(A, P)                                                 \
    Member<int>(offsetof(A, boundary) + offsetof(ZTKHoleFields, in_id), \
                offsetof(P, boundary) + offsetof(ZTKHoleFields_C, in_id))

// The list-holding types: the fields around their array members and the members themselves.
template <std::size_t NR, std::size_t NM>
struct ListDesc {
    // Kept beside the runs because a run no longer holds the plain end, which LayoutsAgree needs.
    Span spans[NR];
    ZTKFieldRun runs[NR];
    ZTKListMember members[NM];
};

// The array references let the compiler deduce NR and NM, so adding a span or member to a list
// below adjusts the counts by itself.
template <std::size_t NR, std::size_t NM>
constexpr ListDesc<NR, NM> MakeDesc(const Span (&spans)[NR], const ZTKListMember (&members)[NM]) {
    ListDesc<NR, NM> d{};
    for (std::size_t i = 0; i < NR; ++i) {
        d.spans[i] = spans[i];
        d.runs[i] = spans[i].Run();
    }
    for (std::size_t i = 0; i < NM; ++i) d.members[i] = members[i];
    return d;
}

template <std::size_t NR, std::size_t NM>
constexpr bool LayoutsAgree(const ListDesc<NR, NM>& d) {
    for (const Span& s : d.spans)
        if (!s.Agrees()) return false;
    return true;
}

// The run ends with the count field and includes it, so copying the run also copies the count. The
// arrays stay out because an array object and a bare pointer do not share a layout.
constexpr Span kPolylineSpans[] = {ZTK_SPAN(ZTKF_POLYLINE, ZTKF_POLYLINE_C, style, number)};
constexpr Span kSplineSpans[] = {ZTK_SPAN(ZTKF_SPLINE, ZTKF_SPLINE_C, style, number)};
// Labels and balloons have ordinary fields on both sides of their arrays and need two runs, the
// second starting after the arrays.
constexpr Span kLabelSpans[] = {ZTK_SPAN(ZTKF_LABEL, ZTKF_LABEL_C, style, vertex_count),
                                ZTK_SPAN(ZTKF_LABEL, ZTKF_LABEL_C, arrow_code, text)};
constexpr Span kBalloonSpans[] = {ZTK_SPAN(ZTKF_BALLOON, ZTKF_BALLOON_C, style, vertex_count),
                                  ZTK_SPAN(ZTKF_BALLOON, ZTKF_BALLOON_C, center_x, text)};
constexpr Span kExtHatchSpans[] = {
    ZTK_SPAN_TO_HOLE_COUNT(ZTKF_EXTERNALLY_DEFINED_HATCH, ZTKF_EXTERNALLY_DEFINED_HATCH_C, layer)};
constexpr Span kFillColourSpans[] = {
    ZTK_SPAN_TO_HOLE_COUNT(ZTKF_FILL_AREA_STYLE_COLOUR, ZTKF_FILL_AREA_STYLE_COLOUR_C, layer)};
constexpr Span kFillHatchingSpans[] = {
    ZTK_SPAN_TO_HOLE_COUNT(ZTKF_FILL_AREA_STYLE_HATCHING, ZTKF_FILL_AREA_STYLE_HATCHING_C, layer)};
constexpr Span kFillTilesSpans[] = {
    ZTK_SPAN_TO_HOLE_COUNT(ZTKF_FILL_AREA_STYLE_TILES, ZTKF_FILL_AREA_STYLE_TILES_C, layer)};

constexpr ZTKListMember kPolylineMembers[] = {ZTK_COORDS(ZTKF_POLYLINE, ZTKF_POLYLINE_C)};
constexpr ZTKListMember kSplineMembers[] = {ZTK_COORDS(ZTKF_SPLINE, ZTKF_SPLINE_C)};
constexpr ZTKListMember kLabelMembers[] = {ZTK_COORDS(ZTKF_LABEL, ZTKF_LABEL_C)};
constexpr ZTKListMember kBalloonMembers[] = {ZTK_COORDS(ZTKF_BALLOON, ZTKF_BALLOON_C)};
constexpr ZTKListMember kExtHatchMembers[] = {ZTK_HOLES(ZTKF_EXTERNALLY_DEFINED_HATCH, ZTKF_EXTERNALLY_DEFINED_HATCH_C)};
constexpr ZTKListMember kFillColourMembers[] = {ZTK_HOLES(ZTKF_FILL_AREA_STYLE_COLOUR, ZTKF_FILL_AREA_STYLE_COLOUR_C)};
constexpr ZTKListMember kFillHatchingMembers[] = {
    ZTK_HOLES(ZTKF_FILL_AREA_STYLE_HATCHING, ZTKF_FILL_AREA_STYLE_HATCHING_C)};
constexpr ZTKListMember kFillTilesMembers[] = {ZTK_HOLES(ZTKF_FILL_AREA_STYLE_TILES, ZTKF_FILL_AREA_STYLE_TILES_C)};

constexpr auto kPolylineDesc = MakeDesc(kPolylineSpans, kPolylineMembers);
constexpr auto kSplineDesc = MakeDesc(kSplineSpans, kSplineMembers);
constexpr auto kLabelDesc = MakeDesc(kLabelSpans, kLabelMembers);
constexpr auto kBalloonDesc = MakeDesc(kBalloonSpans, kBalloonMembers);
constexpr auto kExtHatchDesc = MakeDesc(kExtHatchSpans, kExtHatchMembers);
constexpr auto kFillColourDesc = MakeDesc(kFillColourSpans, kFillColourMembers);
constexpr auto kFillHatchingDesc = MakeDesc(kFillHatchingSpans, kFillHatchingMembers);
constexpr auto kFillTilesDesc = MakeDesc(kFillTilesSpans, kFillTilesMembers);

// A field added or resized within a span of only one twin stops the build here, where a byte copy
// would otherwise shift the fields behind it.
static_assert(LayoutsAgree(kPolylineDesc) && LayoutsAgree(kSplineDesc) && LayoutsAgree(kLabelDesc) &&
                  LayoutsAgree(kBalloonDesc) && LayoutsAgree(kExtHatchDesc) && LayoutsAgree(kFillColourDesc) &&
                  LayoutsAgree(kFillHatchingDesc) && LayoutsAgree(kFillTilesDesc),
              "the fields around the array members keep their spacing in the plain twins");

// The result points into d, so d must outlive it; the descriptions passed below are namespace
// constants and last as long as the program.
template <class P, class D>
constexpr ZTKListLayout List(const D& d, std::size_t countOffset, std::size_t countPlainOffset) {
    return {sizeof(P), countOffset, countPlainOffset, d.runs, static_cast<int>(std::size(d.runs)), d.members,
            static_cast<int>(std::size(d.members))};
}

// The count field: a named field of both layouts, or the hole count of their boundary group.
#define ZTK_LIST_COUNTED_BY(A, P, desc, field) List<P>(desc, offsetof(A, field), offsetof(P, field))
#define ZTK_LIST_OF_HOLES(A, P, desc)                                                      \
    List<P>(desc, offsetof(A, boundary) + offsetof(ZTKHoleFields, hole_count), \
            offsetof(P, boundary) + offsetof(ZTKHoleFields_C, hole_count))

// The polyline layout comes out with 1 run and 2 members, the label layout with 2 and 2, and each
// layout counted by holes with 1 and 1.
const ZTKListLayout kPolylineList = ZTK_LIST_COUNTED_BY(ZTKF_POLYLINE, ZTKF_POLYLINE_C, kPolylineDesc, number);
const ZTKListLayout kSplineList = ZTK_LIST_COUNTED_BY(ZTKF_SPLINE, ZTKF_SPLINE_C, kSplineDesc, number);
const ZTKListLayout kLabelList = ZTK_LIST_COUNTED_BY(ZTKF_LABEL, ZTKF_LABEL_C, kLabelDesc, vertex_count);
const ZTKListLayout kBalloonList = ZTK_LIST_COUNTED_BY(ZTKF_BALLOON, ZTKF_BALLOON_C, kBalloonDesc, vertex_count);
const ZTKListLayout kExtHatchList =
    ZTK_LIST_OF_HOLES(ZTKF_EXTERNALLY_DEFINED_HATCH, ZTKF_EXTERNALLY_DEFINED_HATCH_C, kExtHatchDesc);
const ZTKListLayout kFillColourList =
    ZTK_LIST_OF_HOLES(ZTKF_FILL_AREA_STYLE_COLOUR, ZTKF_FILL_AREA_STYLE_COLOUR_C, kFillColourDesc);
const ZTKListLayout kFillHatchingList =
    ZTK_LIST_OF_HOLES(ZTKF_FILL_AREA_STYLE_HATCHING, ZTKF_FILL_AREA_STYLE_HATCHING_C, kFillHatchingDesc);
const ZTKListLayout kFillTilesList =
    ZTK_LIST_OF_HOLES(ZTKF_FILL_AREA_STYLE_TILES, ZTKF_FILL_AREA_STYLE_TILES_C, kFillTilesDesc);

// Name and size come from the shared feature row, so they are not stated twice. A type with array
// members must be given its list: with null it would count as having no plain twin.
template <ZTKFeatureId K>
constexpr ZTKFeatureKind Kind(const ZTKListLayout* list = nullptr) {
    using S = ZTKFeatureStruct<K>;
    return {K, ZTKFeatureRowOf(K).name, ZTKFeatureRowOf(K).size, &Create<S>, &Destroy<S>, list};
}

// Position matters: an entry is found by its feature index, not by searching, so a new kind goes
// in the same place as in the shared kinds.
constexpr ZTKFeatureKind kKinds[] = {
    Kind<ZTKFeatureId::Line>(),
    Kind<ZTKFeatureId::Attribute>(),
    Kind<ZTKFeatureId::Text>(),
    Kind<ZTKFeatureId::Circle>(),
    Kind<ZTKFeatureId::PointMarker>(),
    Kind<ZTKFeatureId::Arc>(),
    Kind<ZTKFeatureId::Ellipse>(),
    Kind<ZTKFeatureId::EllipseArc>(),
    Kind<ZTKFeatureId::Polyline>(&kPolylineList),
    Kind<ZTKFeatureId::Spline>(&kSplineList),
    Kind<ZTKFeatureId::Clothoid>(),
    Kind<ZTKFeatureId::SfigLocate>(),
    Kind<ZTKFeatureId::ExternallyDefinedSymbol>(),
    Kind<ZTKFeatureId::LinearDimension>(),
    Kind<ZTKFeatureId::CurveDimension>(),
    Kind<ZTKFeatureId::AngularDimension>(),
    Kind<ZTKFeatureId::RadiusDimension>(),
    Kind<ZTKFeatureId::DiameterDimension>(),
    Kind<ZTKFeatureId::Label>(&kLabelList),
    Kind<ZTKFeatureId::Balloon>(&kBalloonList),
    Kind<ZTKFeatureId::ExternallyDefinedHatch>(&kExtHatchList),
    Kind<ZTKFeatureId::FillAreaStyleColour>(&kFillColourList),
    Kind<ZTKFeatureId::FillAreaStyleHatching>(&kFillHatchingList),
    Kind<ZTKFeatureId::FillAreaStyleTiles>(&kFillTilesList),
};
// Without this, a misplaced entry would hand back the create and destroy functions of another
// type.
static_assert(ZTKCoversFeatureKinds(kKinds), "one structure kind per feature kind, in the kinds' order");

constexpr int kKindCount = kZTKFeatureKindCount;

}  // namespace

// Goes from name to shared row to id to table entry, so names are compared in one place only.
const ZTKFeatureKind* ZTKFindFeatureKind(const char* typeName) {
    const ZTKFeatureRow* row = ZTKFindFeatureRow(typeName);
    return row ? &ZTKFeatureKindOf(row->id) : nullptr;
}

// Has no range test of its own; the id must be that of a real kind, such as one taken from a
// feature row.
const ZTKFeatureKind& ZTKFeatureKindOf(ZTKFeatureId id) { return kKinds[ZTKFeatureIndex(id)]; }

// With 24 kinds, 0 to 23 give an entry, while -1 and 24 give null, so a caller can loop until
// null.
const ZTKFeatureKind* ZTKFeatureKindAt(int index) {
    return index >= 0 && index < kKindCount ? &kKinds[index] : nullptr;
}

int ZTKFeatureKindCount() { return kKindCount; }

}  // namespace ztk
