// Style assignments: styled items, presentation style assignments, symbol and text styles.
#include "base/errors.h"
#include "p21/instance_table.h"
#include "readmap/entity_mappers.h"

namespace ztk {

ZTKMapE_STYLED_ITEMC::ZTKMapE_STYLED_ITEMC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "STYLED_ITEM") {}

// The styles and the item are not followed. A styled item without a style list is a missing
// parameter.
int ZTKMapE_STYLED_ITEMC::MapEntity() {
    styleId = 0;
    itemId = 0;
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    int count = 0;
    if (int r = Require(p.GetFirstReference(1, &count, &styleId))) return r;
    p.GetReference(2, &itemId);
    return 0;
}

ZTKMapE_SYMBOL_COLOURC::ZTKMapE_SYMBOL_COLOURC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "SYMBOL_COLOUR") {}

int ZTKMapE_SYMBOL_COLOURC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    p.GetReference(0, &colourId);
    return 0;
}

ZTKMapE_SYMBOL_STYLEC::ZTKMapE_SYMBOL_STYLEC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "SYMBOL_STYLE") {}

int ZTKMapE_SYMBOL_STYLEC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    p.GetReference(1, &colourId);
    if (GetParameterList().size() > 1 && GetParameterList()[1] == "$") {
        colour = MakeChild<ZTKMapE_SYMBOL_COLOURC>();
        colourOmitted = true;
        return 1;
    }
    return Follow(colour, colourId);
}

ZTKMapE_TEXT_STYLE_FOR_DEFINED_FONTC::ZTKMapE_TEXT_STYLE_FOR_DEFINED_FONTC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "TEXT_STYLE_FOR_DEFINED_FONT") {}

int ZTKMapE_TEXT_STYLE_FOR_DEFINED_FONTC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    return Require(p.GetReference(0, &colourId));
}

ZTKMapE_TEXT_STYLEC::ZTKMapE_TEXT_STYLEC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "TEXT_STYLE") {}

// A plain TEXT_STYLE has no partial entities: nothing is selected and the font style's binding
// fails. Box characteristics lacking one of the four types are a missing parameter.
int ZTKMapE_TEXT_STYLEC::MapEntity() {
    ZTKMapEntCConvC c(*this);
    c.SelectPart("TEXT_STYLE");
    c.GetString(0, &name);
    c.GetReference(1, &fontStyleId);
    if (int r = Follow(fontStyle, fontStyleId)) return r;
    c.SelectPart("TEXT_STYLE_WITH_BOX_CHARACTERISTICS");
    static const char* const kBoxTypes[] = {"BOX_HEIGHT", "BOX_WIDTH", "BOX_SLANT_ANGLE", "BOX_ROTATE_ANGLE"};
    constexpr int kBoxCount = 4;
    double* const box[kBoxCount] = {&boxHeight, &boxWidth, &boxSlantAngle, &boxRotateAngle};
    double values[kBoxCount] = {};
    bool found[kBoxCount] = {};
    c.GetFirstTypedReals(0, kBoxTypes, kBoxCount, values, found);
    // The values are stored in this order up to the first type missing.
    for (int i = 0; i < kBoxCount; ++i) {
        if (!found[i]) return RecordMissing();
        *box[i] = values[i];
    }
    c.SelectPart("TEXT_STYLE_WITH_SPACING");
    c.GetTypedReal(0, "LENGTH_MEASURE", &characterSpacing);
    return 0;
}

ZTKMapE_PRESENTATION_STYLE_ASSIGNMENTC::ZTKMapE_PRESENTATION_STYLE_ASSIGNMENTC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "PRESENTATION_STYLE_ASSIGNMENT") {}

// The first style is converted by the kind its entity name names; the null style has no child.
// An assignment without parameters is a missing parameter.
int ZTKMapE_PRESENTATION_STYLE_ASSIGNMENTC::MapEntity() {
    if (GetParameterList().empty()) return RecordMissing();
    if (GetParameterList()[0].find("NULL_STYLE") != std::string::npos) {
        styleKind = kNull;
        return 0;
    }
    ZTKMapEntAConvC p = Params();
    p.GetFirstReference(0, &styleCount, &styleId);
    if (styleId == 0) return kZTKMapNoKind;
    const std::string_view style = GetEntityName(styleId);
    auto has = [&](const char* word) { return style.find(word) != std::string::npos; };
    if (has("CURVE_STYLE")) {
        styleKind = kCurve;
        return Follow(curveStyle, styleId);
    }
    if (has("SYMBOL_STYLE")) {
        styleKind = kSymbol;
        int r = Follow(symbolStyle, styleId);
        if (r < 0) return r;
        if (symbolStyle && symbolStyle->colourOmitted) styleKind = kSymbolNoColour;
        return 0;
    }
    if (has("FILL_AREA_STYLE")) {
        styleKind = kFillArea;
        return Follow(fillAreaStyle, styleId);
    }
    if (has(ZTK_COMPLEX_INSTANCE) || has("TEXT_STYLE")) {
        styleKind = kText;
        int r = Follow(textStyle, styleId);
        if (r < 0) return r;
        if (GetParameterText(styleId).find("TEXT_STYLE") == std::string::npos) return kZTKMapNoKind;
        return 0;
    }
    const std::string name(style);
    return ZTKFail(msg::kEntityOutsideSubset, name, styleId, name);
}

}  // namespace ztk
