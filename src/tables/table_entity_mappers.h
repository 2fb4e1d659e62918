// The per-entity mappers of the instances behind the drawing tables: layers, predefined and
// user colours, predefined and user line types, line widths and text fonts. The table mapper
// binds the top one with the values it holds and turns its stored values into a table element.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "readbase/map_entity.h"

namespace ztk {

// PRESENTATION_LAYER_ASSIGNMENT: the layer's name, description and member items. Every
// parameter between the first and the last is joined into the description with ","; the last
// is always the item list.
class ZTKMapE_PRESENTATION_LAYER_ASSIGNMENTC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_PRESENTATION_LAYER_ASSIGNMENTC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    std::string description;
    std::vector<int> itemIds;
};

// PRESENTATION_LAYER_USAGE: the assignment (followed) and the presentation it is used in.
class ZTKMapE_PRESENTATION_LAYER_USAGEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_PRESENTATION_LAYER_USAGEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    int assignmentId = 0;
    ZTKMapChild<ZTKMapE_PRESENTATION_LAYER_ASSIGNMENTC> assignment;
    int presentationId = 0;
};

// COLOUR_RGB: name and components, each of which must lie in 0..1 (kBadRgbValue).
class ZTKMapE_COLOUR_RGBC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_COLOUR_RGBC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

// The conversion of a predefined item that is named only: DRAUGHTING_PRE_DEFINED_COLOUR and
// DRAUGHTING_PRE_DEFINED_CURVE_FONT.
class ZTKMapPreDefinedItemC : public ZTKMapEntityMemberC {
public:
    using ZTKMapEntityMemberC::ZTKMapEntityMemberC;
    int MapEntity() override;

    std::string name;
};

class ZTKMapE_DRAUGHTING_PRE_DEFINED_COLOURC : public ZTKMapPreDefinedItemC {
public:
    explicit ZTKMapE_DRAUGHTING_PRE_DEFINED_COLOURC(const ZTKInstanceIDC* instances)
        : ZTKMapPreDefinedItemC(instances, "DRAUGHTING_PRE_DEFINED_COLOUR") {}
};

class ZTKMapE_DRAUGHTING_PRE_DEFINED_CURVE_FONTC : public ZTKMapPreDefinedItemC {
public:
    explicit ZTKMapE_DRAUGHTING_PRE_DEFINED_CURVE_FONTC(const ZTKInstanceIDC* instances)
        : ZTKMapPreDefinedItemC(instances, "DRAUGHTING_PRE_DEFINED_CURVE_FONT") {}
};

// CURVE_STYLE_FONT_PATTERN: exactly two parameters, the visible and invisible lengths.
class ZTKMapE_CURVE_STYLE_FONT_PATTERNC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_CURVE_STYLE_FONT_PATTERNC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    double visibleLength = 0.0;
    double invisibleLength = 0.0;
};

// CURVE_STYLE_FONT: name and at least one pattern, each followed in list order.
class ZTKMapE_CURVE_STYLE_FONTC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_CURVE_STYLE_FONTC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string name;
    std::vector<int> patternIds;
    std::vector<ZTKMapChild<ZTKMapE_CURVE_STYLE_FONT_PATTERNC>> patterns;
};

// LENGTH_MEASURE_WITH_UNIT: the number inside the typed value (whatever its type name), which
// must not be negative (kLineWidthOutOfRange), and the unit's id (not followed).
class ZTKMapE_LENGTH_MEASURE_WITH_UNITC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_LENGTH_MEASURE_WITH_UNITC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    double value = 0.0;
    int unitId = 0;
};

// EXTERNALLY_DEFINED_TEXT_FONT: the font name is the item id.
class ZTKMapE_EXTERNAL_DEFINED_TEXT_FONTC : public ZTKMapExternalItemC {
public:
    explicit ZTKMapE_EXTERNAL_DEFINED_TEXT_FONTC(const ZTKInstanceIDC* instances)
        : ZTKMapExternalItemC(instances, "EXTERNALLY_DEFINED_TEXT_FONT") {}
};

}  // namespace ztk
