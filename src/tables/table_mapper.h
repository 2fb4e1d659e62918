// The table mapper: turns one table instance of a read file into a table element.
#pragma once

#include <variant>
#include <vector>

#include "readbase/map_base.h"
#include "tables/table_elements.h"

namespace ztk {

class ZTKLayerVisibility;
struct ZTKOpenInfo;

class ZTKMapTableC : public ZTKMapEntityBaseC {
public:
    // The open information is kept for the table map manager and not read; the visibility
    // answers which layer assignments are invisible (without one every layer is shown).
    ZTKMapTableC(const ZTKInstanceIDC* instances, ZTKOpenInfo* openInfo, const ZTKLayerVisibility* visibility);
    ~ZTKMapTableC() override;

    // Converts the bound instance into an element: 0 with its table type (1..7) and the element
    // (a ZTKLayerC for type 1, ZTKPreDefColorC for 2, ... ZTKTextFontC for 7, owned by the
    // mapper); a negative code with both outputs 0. The element's code, instance id and limits
    // are left to the table manager.
    int MapEntity(int* type, const void** element);

    // The member items of a layer, in the order of its assignment.
    const std::vector<int>& GetMemberIds() const { return memberIds_; }

private:
    template <class Member, class Make>
    int Convert(Make make);
    int MapLayer();
    int MapPreDefColour();
    int MapColourRGB();
    int MapPreDefLineType();
    int MapCurveStyleFont();
    int MapWidth();
    int MapTextFont();
    // Sets the predefined colour of a name from the built-in table: type 2, or kNotPredefinedColour (recorded
    // with `shown` as the value).
    int SetPreDefColour(const std::string& name, const std::string& shown);

    using Element = std::variant<std::monostate, ZTKLayerC, ZTKPreDefColorC, ZTKUserDefColorC, ZTKPreDefFontC,
                                 ZTKUserDefFontC, ZTKWidthC, ZTKTextFontC>;

    std::vector<int> memberIds_;
    int type_ = 0;
    Element element_;
    [[maybe_unused]] ZTKOpenInfo* openInfo_;
    const ZTKLayerVisibility* visibility_;
};

}  // namespace ztk
