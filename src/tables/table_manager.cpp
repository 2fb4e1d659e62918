/*
 * Registers table elements for a drawing being written and answers lookups on them by code or
 * name. WriteTable hands each caller structure to the writer of its type, which picks a code, maps
 * the structure through a fresh map manager, writes the instances and stores the element only once
 * that has succeeded. Layers differ: they are only listed at first, then gather member ids through
 * AddLayerItem and a sheet id through SetLayerSheetID. WriteLayers therefore has to come after
 * those calls, and WriteLayerInvisibility after WriteLayers, whose list of hidden layers it uses.
 */
#include "tables/table_manager.h"

#include <algorithm>

#include "base/errors.h"
#include "base/open_info.h"
#include "base/status.h"
#include "tables/builtin_tables.h"
#include "tables/table_desc.h"
#include "tables/table_map_manager.h"

namespace ztk {

namespace {

// Writes the instances of a mapped element: its instance id, or a negative code (-1 when
// nothing was built, which reaches the caller of write_table as it is).
int WriteMapped(ZTKTableMapManagerC& mapManager, int type) {
    // The result of the write is only a status; the id has to be asked for separately, and only
    // after the write has succeeded.
    int r = mapManager.WriteElement(type);
    if (r == status::kNotBuilt) return -1;
    if (r < 0) return r;
    return mapManager.GetInstanceId(type);
}

// Works on the vectors and on the fixed slot arrays alike, since it needs nothing but a name
// member. In a slot array the unfilled slots are compared too, with the name a default element
// has.
template <class Elements>
bool HoldsName(const Elements& elements, const std::string& name) {
    return std::any_of(std::begin(elements), std::end(elements), [&](const auto& e) { return e.name == name; });
}

}  // namespace

// file_ and writer_ stay null and writing_ stays false here, so a map manager made by this variant
// gets a null file.
ZTKTableManagerC::ZTKTableManagerC(ZTKOpenInfo* openInfo, ZTKInstanceIDC* instances)
    : openInfo_(openInfo), instances_(instances) {}

ZTKTableManagerC::ZTKTableManagerC(ZTKPart21FileC* file, ZTKOpenInfo* openInfo, ZTKPart21WriterC* writer,
                                   ZTKInstanceIDC* instances)
    : file_(file), openInfo_(openInfo), writer_(writer), instances_(instances), writing_(true) {}

// Defined here, where table_map_manager.h is included, because destroying the map managers that
// the elements own needs their complete type.
ZTKTableManagerC::~ZTKTableManagerC() = default;

// Both WriteLineWidth and IsNewWidth match fixed widths with this value, so the check and the
// registration agree on what counts as a fixed width. Without open info the tolerance is 0.
double ZTKTableManagerC::WidthTolerance() const { return openInfo_ ? openInfo_->tolerance1 : 0.0; }

// Each manager gets a pointer to this object's own instance space, so it must not be used after
// the table manager is gone.
std::unique_ptr<ZTKTableMapManagerC> ZTKTableManagerC::NewMapManager() {
    return std::make_unique<ZTKTableMapManagerC>(file_, &space_, openInfo_, instances_);
}

// The count is the number of elements already held, without the one to be added: with a limit of
// 5, a count of 4 passes and a count of 5 is refused. A refusal records an error as a side effect,
// so ask only when an element is really about to be added.
bool ZTKTableManagerC::IsFull(const ZTKTableDesc& desc, std::size_t count) {
    if (count < static_cast<std::size_t>(desc.limit)) return false;
    ZTKRecordError(desc.fullCode, desc.recordName);
    return true;
}

// Any mapping failure becomes -1, while a failed write keeps its own negative code. On failure the
// local map manager is destroyed on return and the caller's pointer is left as it was.
int ZTKTableManagerC::RegisterStructure(int type, const void* data, std::unique_ptr<ZTKTableMapManagerC>* mapManager) {
    auto mm = NewMapManager();
    if (mm->MapElement(type, data) < 0) return -1;
    int id = WriteMapped(*mm, type);
    if (id >= 0) *mapManager = std::move(mm);
    return id;
}

// The type alone decides how the untyped pointer is cast, so it must name the structure that data
// really points to; a mismatch cannot be detected here.
int ZTKTableManagerC::WriteTable(int type, void* data) {
    if (!data) return -1;
    switch (type) {
        case kZTKTableLayer: return WriteLayer(*static_cast<const ZTKT_LAYER*>(data));
        case kZTKTablePreColour: return WritePreColour(*static_cast<const ZTKT_PREDEF_COLOUR*>(data));
        case kZTKTableUserColour: return WriteUserColour(*static_cast<const ZTKT_USER_COLOUR*>(data));
        case kZTKTablePreLineType: return WritePreLineType(*static_cast<const ZTKT_PREDEF_LINETYPE*>(data));
        case kZTKTableUserLineType: return WriteUserLineType(*static_cast<const ZTKT_USER_LINETYPE*>(data));
        case kZTKTableLineWidth: return WriteLineWidth(*static_cast<const ZTKT_LINE_WIDTH*>(data));
        case kZTKTableTextFont: return WriteTextFont(*static_cast<const ZTKT_TEXT_FONT*>(data));
        default: return -1;
    }
}

// Layers are only registered here; their instances are written at close, when their member
// lists are complete.
int ZTKTableManagerC::WriteLayer(const ZTKT_LAYER& data) {
    // The placeholder takes index 0 before the first real layer is added, which makes a layer's
    // code equal to its index. Its display flag of 1 keeps it out of the hidden layers.
    if (firstLayer_) {
        ZTKLayerC placeholder;
        placeholder.code = 0;
        placeholder.name = kZTKDummyLayerName;
        placeholder.displayFlag = 1;
        placeholder.mapManager = NewMapManager();
        layers_.push_back(std::move(placeholder));
        firstLayer_ = 0;
    }
    const ZTKTableDesc& desc = *ZTKFindTableDesc(kZTKTableLayer);
    // The placeholder does not count towards the limit, hence the size less one.
    if (IsFull(desc, layers_.size() - 1)) return desc.fullCode.value();
    ZTKLayerC layer;
    // With only the placeholder present the size is 1, so the first real layer gets code 1 and
    // lands at index 1.
    layer.code = static_cast<int>(layers_.size());
    layer.name = ZTKFieldText(data.name);
    layer.displayFlag = data.flag;
    layer.mapManager = NewMapManager();
    layers_.push_back(std::move(layer));
    return layers_.back().code;
}

// The name decides the code and the code decides the slot, so writing the same name again replaces
// the earlier element in its slot. The caller supplies the mapping step because colours are mapped
// from the looked-up element and line types from the caller's structure.
template <class E, class Map>
int ZTKTableManagerC::WriteBuiltIn(int type, const char* field, std::array<E, kZTKBuiltInCodeCount>& slots, Map map) {
    const ZTKTableDesc& desc = *ZTKFindTableDesc(type);
    std::string name = ZTKFieldText(field);
    E element;
    if (!element.Set(name.c_str())) {
        return ZTKFail(desc.unknownNameCode, desc.recordName, name);
    }
    auto mm = NewMapManager();
    if (map(*mm, element) < 0) return -1;
    element.instanceId = WriteMapped(*mm, type);
    if (element.instanceId < 0) return element.instanceId;
    element.mapManager = std::move(mm);
    // The code is taken before the element is moved into its slot, so it is not read from a
    // moved-from object.
    int code = element.code;
    slots[static_cast<std::size_t>(code - 1)] = std::move(element);
    return code;
}

// The code follows from the list size: with two elements held, the new one gets firstCode + 2 and
// goes to index 2. Since a failed element is never appended, codes stay without gaps and an
// element can be found by subtracting the first code.
template <class E, class Fill>
int ZTKTableManagerC::WriteListed(int type, const void* data, std::vector<E>& list, Fill fill) {
    const ZTKTableDesc& desc = *ZTKFindTableDesc(type);
    if (IsFull(desc, list.size())) return desc.fullCode.value();
    E element;
    element.code = desc.firstCode + static_cast<int>(list.size());
    fill(element);
    element.instanceId = RegisterStructure(type, data, &element.mapManager);
    if (element.instanceId < 0) return element.instanceId;
    list.push_back(std::move(element));
    return list.back().code;
}

int ZTKTableManagerC::WritePreColour(const ZTKT_PREDEF_COLOUR& data) {
    // The element carries the built-in RGB, which the mapping writes for codes beyond 8.
    return WriteBuiltIn(kZTKTablePreColour, data.name, preColours_,
                        [](ZTKTableMapManagerC& mm, const ZTKPreDefColorC& colour) { return mm.MapPreDefColour(colour); });
}

int ZTKTableManagerC::WritePreLineType(const ZTKT_PREDEF_LINETYPE& data) {
    return WriteBuiltIn(kZTKTablePreLineType, data.name, preLineTypes_,
                        [&data](ZTKTableMapManagerC& mm, const ZTKPreDefFontC&) {
                            return mm.MapElement(kZTKTablePreLineType, &data);
                        });
}

int ZTKTableManagerC::WriteUserColour(const ZTKT_USER_COLOUR& data) {
    return WriteListed(kZTKTableUserColour, &data, userColours_, [&data](ZTKUserDefColorC& colour) {
        colour.red = data.red;
        colour.green = data.green;
        colour.blue = data.blue;
    });
}

int ZTKTableManagerC::WriteUserLineType(const ZTKT_USER_LINETYPE& data) {
    return WriteListed(kZTKTableUserLineType, &data, userLineTypes_, [&data](ZTKUserDefFontC& lineType) {
        lineType.name = ZTKFieldText(data.name);
        // The count is kept as given while the pitches are bounded, so the two can differ; go by
        // the size of pitches when walking them. A count of 3 copies pitch[0] to pitch[2], and a
        // negative one copies none.
        lineType.segmentCount = data.segment;
        // The structure holds eight pitches, whatever its segment count says.
        int n = std::clamp(data.segment, 0, kZTKMaxPitches);
        lineType.pitches.assign(data.pitch, data.pitch + n);
    });
}

int ZTKTableManagerC::WriteTextFont(const ZTKT_TEXT_FONT& data) {
    return WriteListed(kZTKTableTextFont, &data, fonts_, [&data](ZTKTextFontC& font) {
        font.name = ZTKFieldText(data.name);
        // The caller's structure is not asked for the ratios; they are worked out from the name
        // once and kept for GetTextFontRatios.
        ZTKFontRatiosFromName(font.name, &font.ascentRatio, &font.descentRatio);
    });
}

// A width near a fixed one takes that fixed code; any other takes the next further code, starting
// at 11. Code 3 is stored in widths_[2] and the first further width in widths_[10]. Both kinds
// share one array, so the two code ranges must not overlap.
int ZTKTableManagerC::WriteLineWidth(const ZTKT_LINE_WIDTH& data) {
    const ZTKTableDesc& desc = *ZTKFindTableDesc(kZTKTableLineWidth);
    double w = data.width;
    int fixed = ZTKWidthC::GetFixedWidthCode(w, WidthTolerance());
    ZTKWidthC width;
    if (fixed >= 1) {
        if (int r = ClaimFixedWidth(fixed, w, &width)) return r;
    } else {
        if (IsFull(desc, static_cast<std::size_t>(furtherWidthCounter_ - desc.firstCode))) {
            return desc.fullCode.value();
        }
        width.code = furtherWidthCounter_;
        width.width = w;
    }
    // The instance carries the caller's width, also where the element keeps the fixed one.
    width.instanceId = RegisterStructure(kZTKTableLineWidth, &data, &width.mapManager);
    // Nothing in the tables has changed up to this point. The fixed flag and the further counter
    // move only after a successful write, so a failed width uses up no code and may be tried
    // again.
    if (width.instanceId < 0) return width.instanceId;
    if (fixed >= 1) {
        fixedWidthRegistered_[static_cast<std::size_t>(fixed)] = 1;
    } else {
        ++furtherWidthCounter_;
    }
    int code = width.code;
    widths_[static_cast<std::size_t>(code - 1)] = std::move(width);
    return code;
}

// Only checks and fills the width; the fixed code is not marked as taken here, because the write
// that follows may still fail.
int ZTKTableManagerC::ClaimFixedWidth(int fixed, double w, ZTKWidthC* width) const {
    if (fixedWidthRegistered_[static_cast<std::size_t>(fixed)]) {
        const ZTKTableDesc& desc = *ZTKFindTableDesc(kZTKTableLineWidth);
        return ZTKFail(msg::kDuplicateLineWidth, desc.recordName, w);
    }
    width->code = fixed;
    ZTKDefaultWidthTable::CodeToWidth(fixed, &width->width);
    return 0;
}

void ZTKTableManagerC::WriteLayers() {
    for (ZTKLayerC& layer : layers_) {
        // A layer that cannot be mapped, such as one without members or a sheet id, is skipped and
        // the remaining layers are still written.
        if (!layer.mapManager || layer.mapManager->MapLayer(layer) < 0) continue;
        int id = WriteMapped(*layer.mapManager, kZTKTableLayer);
        if (id < 0) continue;
        layer.instanceId = id;
        // Only layers whose instances were written get in, so the invisibility list never refers
        // to an id that was not produced. The ids are appended without clearing the list, so this
        // pass is meant to run once.
        if (layer.displayFlag == 0) invisibleIds_.push_back(static_cast<unsigned>(id));
    }
}

bool ZTKTableManagerC::WriteLayerInvisibility() {
    if (invisibleIds_.empty()) return false;
    NewMapManager()->MapInvisibility(invisibleIds_);
    return true;
}

int ZTKTableManagerC::AddLayerItem(int layerCode, unsigned instanceId) {
    // Until the first layer is written the list is empty, so even code 0 is not found then.
    if (layerCode < 0 || layerCode >= static_cast<int>(layers_.size())) return status::kNotFound;
    layers_[static_cast<std::size_t>(layerCode)].memberIds.push_back(instanceId);
    return 0;
}

void ZTKTableManagerC::SetLayerSheetID(int sheetRepresentationId) {
    // Reaches only the layers registered so far; one added later does not get the id.
    for (ZTKLayerC& layer : layers_) layer.sheetRepresentationId = sheetRepresentationId;
}

const ZTKLayerC* ZTKTableManagerC::GetLayer(int code) const {
    if (code < 0 || code >= static_cast<int>(layers_.size())) return nullptr;
    return &layers_[static_cast<std::size_t>(code)];
}

int ZTKTableManagerC::GetElementID(int type, int code) const {
    // Also shuts out layer 0, so the placeholder does not exist for this lookup, although GetLayer
    // and AddLayerItem accept it.
    if (code < 1) return -1;
    auto listed = [code](const auto& list) {
        if (code < kZTKFirstUserCode || code >= kZTKFirstUserCode + static_cast<int>(list.size())) return -1;
        return list[static_cast<std::size_t>(code - kZTKFirstUserCode)].instanceId;
    };
    switch (type) {
        case kZTKTableLayer:
            // A hidden layer gives 0, so test the result for being negative, not for being
            // non-zero.
            return code < static_cast<int>(layers_.size()) ? layers_[static_cast<std::size_t>(code)].displayFlag : -1;
        case kZTKTablePreColour:
            return code > kZTKBuiltInCodeCount ? -1 : preColours_[static_cast<std::size_t>(code - 1)].instanceId;
        case kZTKTableUserColour:
            return listed(userColours_);
        case kZTKTablePreLineType:
            return code >= kZTKFirstUserCode ? -1 : preLineTypes_[static_cast<std::size_t>(code - 1)].instanceId;
        case kZTKTableUserLineType:
            return listed(userLineTypes_);
        case kZTKTableLineWidth:
            return code > kZTKBuiltInCodeCount ? -1 : widths_[static_cast<std::size_t>(code - 1)].instanceId;
        case kZTKTableTextFont:
            return code > static_cast<int>(fonts_.size()) ? -1 : fonts_[static_cast<std::size_t>(code - 1)].instanceId;
        default:
            return -1;
    }
}

// Either output may be null when the caller wants only the other ratio.
bool ZTKTableManagerC::GetTextFontRatios(int fontCode, double* ascent, double* descent) const {
    if (fontCode < 1 || fontCode > static_cast<int>(fonts_.size())) return false;
    const ZTKTextFontC& font = fonts_[static_cast<std::size_t>(fontCode - 1)];
    if (ascent) *ascent = font.ascentRatio;
    if (descent) *descent = font.descentRatio;
    return true;
}

int ZTKTableManagerC::SetAttribute(const ZTKF_ATTRIBUTE* attribute) {
    if (!attribute) return status::kRefused;
    // The first block wins and a later one still reports success; null is refused even when a
    // block is already held.
    if (attribute_) return 0;
    // The new block starts zeroed, so whatever is not copied below stays zero.
    auto copy = std::make_unique<ZTKF_ATTRIBUTE>();
    // The texts are taken with the bound of their fields, so an unterminated field is cut.
    using TextField = char (ZTKF_ATTRIBUTE::*)[ZTK_TEXT_FIELD_SIZE];
    static constexpr TextField kTexts[] = {
        &ZTKF_ATTRIBUTE::contract_purpose, &ZTKF_ATTRIBUTE::contract_name, &ZTKF_ATTRIBUTE::contract_type,
        &ZTKF_ATTRIBUTE::title,            &ZTKF_ATTRIBUTE::drawing_number, &ZTKF_ATTRIBUTE::drawing_type,
        &ZTKF_ATTRIBUTE::revision,         &ZTKF_ATTRIBUTE::creator_name,  &ZTKF_ATTRIBUTE::owner_name,
    };
    for (TextField field : kTexts) ZTKCopyBounded(copy.get()->*field, ZTK_TEXT_FIELD_SIZE, attribute->*field);
    copy->year = attribute->year;
    copy->month = attribute->month;
    copy->day = attribute->day;
    attribute_ = std::move(copy);
    return 0;
}

// The stored names went through ZTKFieldText as well, so both sides of the comparison are cut
// alike. Once a layer has been written, the placeholder's name counts as taken too.
bool ZTKTableManagerC::IsNewLayerName(const char* name) const { return !HoldsName(layers_, ZTKFieldText(name)); }
bool ZTKTableManagerC::IsNewPreColourName(const char* name) const {
    return !HoldsName(preColours_, ZTKFieldText(name));
}
bool ZTKTableManagerC::IsNewPreTypeName(const char* name) const {
    return !HoldsName(preLineTypes_, ZTKFieldText(name));
}
bool ZTKTableManagerC::IsNewTextFontName(const char* name) const { return !HoldsName(fonts_, ZTKFieldText(name)); }
bool ZTKTableManagerC::IsNewUserTypeName(const char* name) const {
    return !HoldsName(userLineTypes_, ZTKFieldText(name));
}

// A width that matches no fixed one is reported as new even if an equal further width exists,
// because only fixed codes are tracked. The test fixed >= 1 must come first, as it guards the
// array index.
bool ZTKTableManagerC::IsNewWidth(double width) const {
    int fixed = ZTKWidthC::GetFixedWidthCode(width, WidthTolerance());
    return !(fixed >= 1 && fixedWidthRegistered_[static_cast<std::size_t>(fixed)]);
}

}  // namespace ztk
