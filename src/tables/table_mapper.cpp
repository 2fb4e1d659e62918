/*
 * Turns one bound table instance into a table element held here. MapEntity looks up the instance's
 * entity name in a table of methods; the method found runs Convert, which reads the parameters
 * through a mapper of that entity and passes it to a lambda that fills element_. The pointer
 * handed out points into element_, so it lasts until the next MapEntity or the end of this object.
 * A failure empties the element and the member list.
 */
#include "tables/table_mapper.h"

#include <climits>
#include <cstring>
#include <string>

#include "base/errors.h"
#include "tables/table_entity_mappers.h"
#include "tables/layer_visibility.h"

namespace ztk {

namespace {

// The prefix of a predefined colour written as COLOUR_RGB.
constexpr const char kReservedPrefix[] = "$$ZTK_";
// The size of the array counts the closing zero, so one is taken off: 7 - 1 = 6 characters.
constexpr std::size_t kReservedPrefixLength = sizeof kReservedPrefix - 1;

int Scale255(double component) { return static_cast<int>(component * 255.0 + 0.5); }

}  // namespace

ZTKMapTableC::ZTKMapTableC(const ZTKInstanceIDC* instances, ZTKOpenInfo* openInfo,
                           const ZTKLayerVisibility* visibility)
    : ZTKMapEntityBaseC(instances), openInfo_(openInfo), visibility_(visibility) {}

ZTKMapTableC::~ZTKMapTableC() = default;

// Binds a mapper of the instance's entity to the values held here, converts it and, when that
// succeeded, makes the element from it.
template <class Member, class Make>
int ZTKMapTableC::Convert(Make make) {
    // The member lives only during this call, so the lambda has to copy or move out whatever the
    // element keeps.
    Member member(instances_);
    // The member reads the same views of the instance table.
    member.SetInstanceText(instanceId_, entityName_, GetParameterList());
    int r = member.MapEntity();
    // Returns before the lambda runs, so a failed conversion puts nothing into element_.
    if (r < 0) return r;
    return make(member);
}

int ZTKMapTableC::MapEntity(int* type, const void** element) {
    if (type) *type = 0;
    if (element) *element = nullptr;
    struct Row {
        const char* entity;
        int (ZTKMapTableC::*map)();
    };
    static constexpr Row kRows[] = {
        {"PRESENTATION_LAYER_USAGE", &ZTKMapTableC::MapLayer},
        {"DRAUGHTING_PRE_DEFINED_COLOUR", &ZTKMapTableC::MapPreDefColour},
        {"COLOUR_RGB", &ZTKMapTableC::MapColourRGB},
        {"DRAUGHTING_PRE_DEFINED_CURVE_FONT", &ZTKMapTableC::MapPreDefLineType},
        {"CURVE_STYLE_FONT", &ZTKMapTableC::MapCurveStyleFont},
        {"LENGTH_MEASURE_WITH_UNIT", &ZTKMapTableC::MapWidth},
        {"EXTERNALLY_DEFINED_TEXT_FONT", &ZTKMapTableC::MapTextFont},
    };
    // Stands when no row matches the entity name. It has to be negative, so that the branch below
    // treats an unknown entity as a failure.
    int r = kZTKMapNoKind;
    for (const Row& row : kRows) {
        if (entityName_ == row.entity) {
            r = (this->*row.map)();
            break;
        }
    }
    // Clears what an earlier conversion left, so that no old element or member list can be taken
    // for this instance's.
    if (r < 0) {
        element_ = std::monostate{};
        memberIds_.clear();
        type_ = 0;
        return r;
    }
    // The table type is the position of the alternative in the variant, with the empty state at 0.
    // The order of the alternatives must therefore follow the table type numbers.
    type_ = static_cast<int>(element_.index());
    if (type) *type = type_;
    // Gives the address of the alternative held, not of a copy; the empty state has no element and
    // gives null.
    if (element) *element = std::visit([](const auto& e) -> const void* {
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, std::monostate>) {
            return nullptr;
        } else {
            return &e;
        }
    }, element_);
    return 0;
}

int ZTKMapTableC::MapLayer() {
    return Convert<ZTKMapE_PRESENTATION_LAYER_USAGEC>([this](ZTKMapE_PRESENTATION_LAYER_USAGEC& usage) {
        ZTKLayerC layer;
        layer.name = usage.assignment->name;
        // The ids stay in the mapper, beside the element, and reach RegisterLayer through
        // GetMemberIds.
        memberIds_ = usage.assignment->itemIds;
        // Visibility is asked by the id of the assignment, not of the usage that is bound here.
        // Without a visibility source the layer counts as shown.
        bool hidden = visibility_ && visibility_->IsInvisible(usage.assignmentId);
        layer.displayFlag = hidden ? 0 : 1;
        element_ = std::move(layer);
        return 0;
    });
}

// Looks up name but reports shown. For "$$ZTK_" followed by a colour name, the lookup uses the
// part after the prefix and the message quotes the full name from the file.
int ZTKMapTableC::SetPreDefColour(const std::string& name, const std::string& shown) {
    ZTKPreDefColorC colour;
    if (!colour.Set(name.c_str())) {
        return ZTKFail(msg::kNotPredefinedColour, "PREDEFINED_COLOUR", shown);
    }
    element_ = std::move(colour);
    return 0;
}

int ZTKMapTableC::MapPreDefColour() {
    return Convert<ZTKMapE_DRAUGHTING_PRE_DEFINED_COLOURC>(
        [this](ZTKMapE_DRAUGHTING_PRE_DEFINED_COLOURC& m) { return SetPreDefColour(m.name, m.name); });
}

int ZTKMapTableC::MapColourRGB() {
    return Convert<ZTKMapE_COLOUR_RGBC>([this](ZTKMapE_COLOUR_RGBC& m) {
        // A name shorter than the prefix simply compares unequal, so the substr below starts
        // inside the string or at its end.
        if (m.name.compare(0, kReservedPrefixLength, kReservedPrefix) == 0) {
            return SetPreDefColour(m.name.substr(kReservedPrefixLength), m.name);
        }
        ZTKUserDefColorC colour;
        colour.red = Scale255(m.red);
        colour.green = Scale255(m.green);
        colour.blue = Scale255(m.blue);
        element_ = std::move(colour);
        return 0;
    });
}

int ZTKMapTableC::MapPreDefLineType() {
    return Convert<ZTKMapE_DRAUGHTING_PRE_DEFINED_CURVE_FONTC>([this](ZTKMapE_DRAUGHTING_PRE_DEFINED_CURVE_FONTC& m) {
        ZTKPreDefFontC lineType;
        if (!lineType.Set(m.name.c_str())) {
            return ZTKFail(msg::kNotPredefinedLineType, "PREDEFINED_LINETYPE", m.name);
        }
        element_ = std::move(lineType);
        return 0;
    });
}

int ZTKMapTableC::MapCurveStyleFont() {
    return Convert<ZTKMapE_CURVE_STYLE_FONTC>([this](ZTKMapE_CURVE_STYLE_FONTC& m) {
        ZTKUserDefFontC lineType;
        lineType.name = m.name;
        // Each pattern gives two pitches, the visible length and then the invisible one, so 3
        // patterns make 6. The count is bounded to int here; GetElement lowers it to what the
        // caller's structure can hold.
        std::size_t pitches = 2 * m.patterns.size();
        lineType.segmentCount = pitches > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(pitches);
        lineType.pitches.reserve(pitches);
        for (const auto& pattern : m.patterns) {
            lineType.pitches.push_back(pattern->visibleLength);
            lineType.pitches.push_back(pattern->invisibleLength);
        }
        element_ = std::move(lineType);
        return 0;
    });
}

int ZTKMapTableC::MapWidth() {
    return Convert<ZTKMapE_LENGTH_MEASURE_WITH_UNITC>([this](ZTKMapE_LENGTH_MEASURE_WITH_UNITC& m) {
        ZTKWidthC width;
        // Takes the value as it stands. Its sign is checked and its code chosen later, in
        // RegisterWidth.
        width.width = m.value;
        element_ = std::move(width);
        return 0;
    });
}

int ZTKMapTableC::MapTextFont() {
    return Convert<ZTKMapE_EXTERNAL_DEFINED_TEXT_FONTC>([this](ZTKMapE_EXTERNAL_DEFINED_TEXT_FONTC& m) {
        ZTKTextFontC font;
        // The font's name is the item id of the external reference. Code and ratios are set when
        // RegisterElement makes the table's own font entry.
        font.name = m.itemId;
        element_ = std::move(font);
        return 0;
    });
}

}  // namespace ztk
