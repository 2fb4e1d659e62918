// The read side of the table manager: the table and invisibility instances gathered at load,
// the tables rebuilt from them after the load, and the elements handed out one at a time.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/errors.h"
#include "base/open_info.h"
#include "p21/split_params.h"
#include "tables/builtin_tables.h"
#include "tables/table_desc.h"
#include "tables/table_manager.h"
#include "tables/table_map_manager.h"

namespace ztk {

namespace {

// The layer table's entry 0 on reading until a file's placeholder layer takes its place.
constexpr const char* kBlankLayerName = "BLANK";

// Trims in place at both ends. Text made of blanks alone becomes empty, which ParseIdList then
// rejects as a part without an id.
void TrimBlanks(std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    std::size_t first = s.find_first_not_of(blanks);
    // Handled apart because substr with a start of npos would throw std::out_of_range.
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s = s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The decimal id after a '#', bounded to the range of ids.
unsigned IdAfterHash(const std::string& part) {
    // Skips the '#', so the part must not be empty; ParseIdList checks that first. Reading stops
    // at the first character that is no digit: "#12x" gives 12 and "#" alone gives 0. Digits
    // beyond the range of long long saturate, and the bounds below cut the result further.
    long long v = std::strtoll(part.c_str() + 1, nullptr, 10);
    // A negative id passes through int so that a later cast back to int restores it: with 32-bit
    // int, "#-5" is held as 4294967291 and reads as -5 again.
    if (v < 0) return static_cast<unsigned>(static_cast<int>(std::max<long long>(v, INT_MIN)));
    return static_cast<unsigned>(std::min<long long>(v, INT_MAX));
}

// Looks through the whole container, so on the built-in slots it also sees the unregistered ones
// with their empty names.
template <class Elements>
bool HoldsName(const Elements& elements, const std::string& name) {
    return std::any_of(std::begin(elements), std::end(elements), [&](const auto& e) { return e.name == name; });
}

}  // namespace

// Leaves the parameter text out of the kept record; ReadInvisibility takes that text from the
// caller's record instead.
void ZTKTableManagerC::NoteLoadRecord(const ZTKInstanceRecord& record) {
    ZTKInstanceRecord noted;
    noted.kind = record.kind;
    noted.id = record.id;
    noted.entityName = record.entityName;
    loadRecords_.push_back(std::move(noted));
}

// Reads a list such as "(#12, #15)" and appends 12 and 15 to ids, returning 1. A part without a
// leading '#' gives 0, but the ids read before it stay in the vector, so a caller has to discard
// them itself.
int ZTKTableManagerC::ParseIdList(const std::string& text, std::vector<unsigned>& ids) {
    if (text.empty() || text.front() != '(' || text.back() != ')') return 0;
    // Strips whole runs of parentheses, so "((#1,#2))" reads the same as "(#1,#2)".
    std::size_t first = text.find_first_not_of('(');
    std::size_t last = text.find_last_not_of(')');
    // For "()" first is 1 and last is 0, so an empty list succeeds and adds no id.
    if (first == std::string::npos || last == std::string::npos || last < first) return 1;
    std::string rest = text.substr(first, last - first + 1);
    std::vector<std::string> parts;
    ZTKSplitByDelimiter(rest, ',', parts);
    for (std::string& part : parts) {
        TrimBlanks(part);
        if (part.empty() || part[0] != '#') return 0;
        ids.push_back(IdAfterHash(part));
    }
    return 1;
}

// The record is noted even when its list turns out malformed. The ids go through a local vector
// first, so a list that fails halfway adds nothing to the invisible ids.
int ZTKTableManagerC::ReadInvisibility(const ZTKInstanceRecord& record) {
    NoteLoadRecord(record);
    std::vector<unsigned> ids;
    if (!ParseIdList(record.paramText, ids)) return 0;
    for (unsigned id : ids) {
        // The same id goes into both containers, and they have to stay in step. The list keeps the
        // order of arrival and any repeats.
        invisibleIds_.push_back(id);
        invisibleSet_.insert(id);
    }
    return 1;
}

// Goes through the gathered instances in order, and that order decides the codes of layers, user
// colours, user line types, fonts and further widths, which are numbered as they come. An instance
// that fails is skipped and the rest go on, so the result is 1 in every case.
int ZTKTableManagerC::BuildTables() {
    for (unsigned id : tableInstanceIds_) {
        // Each instance needs a map manager of its own, because the element registered from it
        // takes ownership. This manager is passed as the layer visibility that decides the display
        // flag of a layer.
        auto mapManager = std::make_unique<ZTKTableMapManagerC>(this, instances_, openInfo_);
        if (!mapManager->MapInstance(static_cast<int>(id))) continue;
        int type = 0;
        // The structure lives inside the map manager. Moving the unique_ptr into an element does
        // not move the object it points to, so the pointer stays good during registration.
        void* structure = mapManager->GetElement(&type);
        if (!structure) continue;
        // A map manager that was not taken is deleted here: the element is left out.
        RegisterElement(static_cast<int>(id), type, structure, mapManager);
    }
    return 1;
}

// Gives 1 for a layer entered, 0 for a further placeholder whose members were merged, and the
// failure code when the table is full. The map manager is taken over only in the first case.
int ZTKTableManagerC::RegisterLayer(int instanceId, const ZTKT_LAYER& data,
                                    std::unique_ptr<ZTKTableMapManagerC>& mapManager) {
    // Entry 0 is made before the first real layer, so a layer's code equals its index and real
    // layers start at 1 even if no placeholder ever arrives.
    if (layers_.empty()) {
        ZTKLayerC blank;
        blank.code = 0;
        blank.name = kBlankLayerName;
        layers_.push_back(std::move(blank));
    }
    ZTKLayerC layer;
    layer.name = ZTKFieldText(data.name);
    layer.displayFlag = data.flag;
    layer.instanceId = instanceId;
    // The members must be copied before the map manager is moved into the layer, since they are
    // reached through it.
    for (int member : mapManager->GetMemberIds()) layer.memberIds.push_back(static_cast<unsigned>(member));
    if (layer.name == kZTKDummyLayerName) {
        // The blank name at entry 0 means no placeholder has come yet; another name there means
        // one already holds the place.
        if (layers_[0].name != kBlankLayerName) {
            // A second placeholder is ignored; its members stand on the first one, as every
            // item of a placeholder stands on layer 0.
            std::vector<unsigned>& members = layers_[0].memberIds;
            members.insert(members.end(), layer.memberIds.begin(), layer.memberIds.end());
            return 0;
        }
        // The placeholder takes entry 0 whenever it arrives, so the codes of layers registered
        // before it do not shift.
        layer.code = 0;
        layer.mapManager = std::move(mapManager);
        layers_[0] = std::move(layer);
        return 1;
    }
    const ZTKTableDesc& desc = *ZTKFindTableDesc(kZTKTableLayer);
    // The size includes entry 0, hence '>' and not '>='. With a limit of 3, a size of 3 still
    // gives code 3, and a size of 4 is refused.
    if (layers_.size() > static_cast<std::size_t>(desc.limit)) {
        return ZTKFail(desc.fullCode, desc.recordName);
    }
    layer.code = static_cast<int>(layers_.size());
    layer.mapManager = std::move(mapManager);
    layers_.push_back(std::move(layer));
    return 1;
}

// Built-in elements sit at the index of their code less one, not in order of arrival, so the code
// that Set finds for the name must lie in 1..kZTKBuiltInCodeCount. The map manager stays with the
// caller when the name is unknown or already registered.
template <class E>
int ZTKTableManagerC::RegisterBuiltIn(int type, const char* field, std::array<E, kZTKBuiltInCodeCount>& slots, int instanceId,
                                      std::unique_ptr<ZTKTableMapManagerC>& mapManager) {
    const ZTKTableDesc& desc = *ZTKFindTableDesc(type);
    std::string name = ZTKFieldText(field);
    E element;
    if (!element.Set(name.c_str())) {
        return ZTKFail(desc.unknownNameCode, desc.recordName, name);
    }
    // A slot not yet registered has the empty name, so the empty name is always taken.
    if (HoldsName(slots, name)) {
        const E& first = slots[static_cast<std::size_t>(element.code - 1)];
        // The second instance gets no element, yet references to it must still resolve. If #20
        // registered code 3 and #40 repeats the name, #40 is noted with code 3 as well. An
        // unregistered slot has no code to pass on.
        if (first.code > 0) NoteDuplicate(instanceId, type, first.code);
        return ZTKFail(desc.duplicateCode, desc.recordName, name);
    }
    element.instanceId = instanceId;
    element.mapManager = std::move(mapManager);
    slots[static_cast<std::size_t>(element.code - 1)] = std::move(element);
    return 1;
}

// Widths share one array of slots but get codes in two ways: a width matching a fixed one within
// the tolerance takes that one's code, and others take the next code from furtherWidthCounter_.
// Either way the slot is the code less one.
int ZTKTableManagerC::RegisterWidth(int instanceId, const ZTKT_LINE_WIDTH& data,
                                    std::unique_ptr<ZTKTableMapManagerC>& mapManager) {
    const ZTKTableDesc& desc = *ZTKFindTableDesc(kZTKTableLineWidth);
    const double w = data.width;
    if (w <= 0.0) {
        // The message names the instance; a width of 0 has no code, so 0 stands in for it.
        ZTKRecordError(msg::kBadLineWidthCode, desc.recordName, "#" + std::to_string(instanceId), 0,
                       "LENGTH_MEASURE_WITH_UNIT");
        return -1;
    }
    ZTKWidthC width;
    int fixed = ZTKWidthC::GetFixedWidthCode(w, WidthTolerance());
    if (fixed >= 1) {
        // A result other than 0 is a refusal and is passed on, after noting the instance under the
        // fixed code. On success the claim has to fill in width.code, because the slot is chosen
        // from it below.
        if (int r = ClaimFixedWidth(fixed, w, &width)) {
            NoteDuplicate(instanceId, kZTKTableLineWidth, fixed);
            return r;
        }
        // This array is indexed by the code itself, unlike widths_, which uses the code less one.
        fixedWidthRegistered_[static_cast<std::size_t>(fixed)] = 1;
    } else {
        // The comparison with further widths already numbered is exact, without the tolerance used
        // for fixed ones, so two values that differ in the last bit get two codes.
        for (int code = desc.firstCode; code < furtherWidthCounter_; ++code) {
            if (widths_[static_cast<std::size_t>(code - 1)].width == w) {
                NoteDuplicate(instanceId, kZTKTableLineWidth, code);
                return ZTKFail(msg::kDuplicateLineWidth, desc.recordName, w);
            }
        }
        // The counter holds the next code to give, so when it equals kZTKBuiltInCodeCount the last
        // slot is still free, and one more means full.
        if (furtherWidthCounter_ > kZTKBuiltInCodeCount) {
            return ZTKFail(desc.fullCode, desc.recordName);
        }
        width.code = furtherWidthCounter_++;
        width.width = w;
    }
    width.instanceId = instanceId;
    width.mapManager = std::move(mapManager);
    int code = width.code;
    widths_[static_cast<std::size_t>(code - 1)] = std::move(width);
    return 1;
}

// Keeps the code of the element registered first under the id of the repeated instance.
// BuildCodeMap later enters these notes beside the real elements.
void ZTKTableManagerC::NoteDuplicate(int instanceId, int tableType, int code) {
    duplicateCodes_.push_back(ZTKTableCodeElem{instanceId, code, tableType});
}

// The structure is cast by type without a check, so the two must belong together, as they do when
// both come from GetElement. A result of 1 means the element was entered and now owns the map
// manager; otherwise the caller still holds it.
int ZTKTableManagerC::RegisterElement(int instanceId, int type, const void* structure,
                                      std::unique_ptr<ZTKTableMapManagerC>& mapManager) {
    if (!structure || !mapManager) return -1;
    // The descriptor is dereferenced only inside the cases of known types, so the default branch
    // can answer a type that has none.
    const ZTKTableDesc* desc = ZTKFindTableDesc(type);
    switch (type) {
        case kZTKTableLayer:
            return RegisterLayer(instanceId, *static_cast<const ZTKT_LAYER*>(structure), mapManager);
        case kZTKTablePreColour:
            return RegisterBuiltIn(type, static_cast<const ZTKT_PREDEF_COLOUR*>(structure)->name, preColours_,
                                   instanceId, mapManager);
        case kZTKTablePreLineType:
            return RegisterBuiltIn(type, static_cast<const ZTKT_PREDEF_LINETYPE*>(structure)->name, preLineTypes_,
                                   instanceId, mapManager);
        case kZTKTableUserColour: {
            // User colours are not compared with each other: two instances with equal RGB values
            // get two consecutive codes, counted from firstCode.
            if (IsFull(*desc, userColours_.size())) return desc->fullCode.value();
            const auto& data = *static_cast<const ZTKT_USER_COLOUR*>(structure);
            ZTKUserDefColorC colour;
            colour.code = desc->firstCode + static_cast<int>(userColours_.size());
            colour.instanceId = instanceId;
            colour.red = data.red;
            colour.green = data.green;
            colour.blue = data.blue;
            colour.mapManager = std::move(mapManager);
            userColours_.push_back(std::move(colour));
            return 1;
        }
        case kZTKTableUserLineType: {
            if (IsFull(*desc, userLineTypes_.size())) return desc->fullCode.value();
            const auto& data = *static_cast<const ZTKT_USER_LINETYPE*>(structure);
            ZTKUserDefFontC lineType;
            lineType.code = desc->firstCode + static_cast<int>(userLineTypes_.size());
            lineType.instanceId = instanceId;
            lineType.name = ZTKFieldText(data.name);
            lineType.segmentCount = data.segment;
            // The clamp keeps the copy inside the pitch array whatever the count says: a negative
            // segment gives no pitches, and one above kZTKMaxPitches copies just that many.
            lineType.pitches.assign(data.pitch, data.pitch + std::clamp(data.segment, 0, kZTKMaxPitches));
            lineType.mapManager = std::move(mapManager);
            userLineTypes_.push_back(std::move(lineType));
            return 1;
        }
        case kZTKTableLineWidth:
            return RegisterWidth(instanceId, *static_cast<const ZTKT_LINE_WIDTH*>(structure), mapManager);
        case kZTKTableTextFont: {
            if (IsFull(*desc, fonts_.size())) return desc->fullCode.value();
            std::string name = ZTKFieldText(static_cast<const ZTKT_TEXT_FONT*>(structure)->name);
            // The map gives the code of the font first read under this name, so the repeated
            // instance can be noted with it before the failure is returned.
            if (const auto first = readFontNames_.find(name); first != readFontNames_.end()) {
                NoteDuplicate(instanceId, type, first->second);
                return ZTKFail(desc->duplicateCode, desc->recordName, name);
            }
            ZTKTextFontC font;
            // Fonts have no entry 0, so the code is the index plus one, where a layer's code is
            // the index itself.
            font.code = static_cast<int>(fonts_.size()) + 1;
            font.instanceId = instanceId;
            font.name = name;
            ZTKFontRatiosFromName(font.name, &font.ascentRatio, &font.descentRatio);
            font.mapManager = std::move(mapManager);
            readFontNames_.emplace(name, font.code);
            fonts_.push_back(std::move(font));
            return 1;
        }
        default:
            return -1;
    }
}

namespace {

// The index among the registered slots (code order) of the slot that holds entry `index`, or -1.
template <class E>
int RegisteredSlot(const std::array<E, kZTKBuiltInCodeCount>& slots, int index) {
    // Counts registered slots until the wanted one. With codes 1, 4 and 7 registered, index 1
    // gives slot 3, which holds code 4. A negative index or one past the last gives -1.
    int seen = 0;
    for (int slot = 0; slot < kZTKBuiltInCodeCount; ++slot) {
        if (slots[static_cast<std::size_t>(slot)].code <= 0) continue;
        if (seen++ == index) return slot;
    }
    return -1;
}

// Must use the same test as RegisteredSlot, so that each index below this count finds a slot.
template <class E>
int RegisteredCount(const std::array<E, kZTKBuiltInCodeCount>& slots) {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const E& e) { return e.code > 0; }));
}

// Elements without a map manager, such as the blank layer made by RegisterLayer, have no structure
// and give null.
const void* StructOf(const ZTKTableElementBase& element) {
    return element.mapManager ? element.mapManager->GetStruct(nullptr) : nullptr;
}

}  // namespace

int ZTKTableManagerC::EntryCount(int type) const {
    switch (type) {
        // Includes entry 0, so a table with nothing but the placeholder counts 1 although
        // ReadTable has no layer to hand out.
        case kZTKTableLayer: return static_cast<int>(layers_.size());
        case kZTKTablePreColour: return RegisteredCount(preColours_);
        case kZTKTableUserColour: return static_cast<int>(userColours_.size());
        case kZTKTablePreLineType: return RegisteredCount(preLineTypes_);
        case kZTKTableUserLineType: return static_cast<int>(userLineTypes_.size());
        case kZTKTableLineWidth: return RegisteredCount(widths_);
        case kZTKTableTextFont: return static_cast<int>(fonts_.size());
        default: return 0;
    }
}

// Lists are indexed directly, while built-in slots are indexed by rank among the registered ones,
// so gaps between codes stay hidden. The outputs are written only when an entry is found, and both
// pointers must be valid.
bool ZTKTableManagerC::Entry(int type, int index, int* code, const void** structure) const {
    const ZTKTableElementBase* element = nullptr;
    auto listed = [&](const auto& list) {
        if (index >= 0 && index < static_cast<int>(list.size())) element = &list[static_cast<std::size_t>(index)];
    };
    auto slotted = [&](const auto& slots) {
        int slot = RegisteredSlot(slots, index);
        if (slot >= 0) element = &slots[static_cast<std::size_t>(slot)];
    };
    switch (type) {
        case kZTKTableLayer: listed(layers_); break;
        case kZTKTablePreColour: slotted(preColours_); break;
        case kZTKTableUserColour: listed(userColours_); break;
        case kZTKTablePreLineType: slotted(preLineTypes_); break;
        case kZTKTableUserLineType: listed(userLineTypes_); break;
        case kZTKTableLineWidth: slotted(widths_); break;
        case kZTKTableTextFont: listed(fonts_); break;
        default: break;
    }
    if (!element) return false;
    *code = element->code;
    *structure = StructOf(*element);
    return true;
}

// Hands out the next entry of the table and returns its code. One cursor serves all types, so
// reading two tables in turn restarts each of them at every switch. With a placeholder and layers
// 1 and 2, the calls give 1, then 2 with end set, then the failure for the end.
int ZTKTableManagerC::ReadTable(int type, void* data, int* end) {
    // Preset so that the early returns below also tell the caller to stop.
    if (end) *end = 1;
    const ZTKTableDesc* desc = ZTKFindTableDesc(type);
    if (!desc) {
        return ZTKFail(msg::kBadTableType, "", type);
    }
    if (cursorIndex_ != 0 && cursorType_ != type) cursorIndex_ = 0;
    cursorType_ = type;
    // The layer table's entry 0 is the placeholder, which is never handed out.
    if (type == kZTKTableLayer && cursorIndex_ == 0) cursorIndex_ = 1;
    const int count = EntryCount(type);
    // An empty table is recorded as a notice, while reading on past the last entry of a filled one
    // is a failure; both carry the same end code.
    if (count == 0) {
        ZTKRecordNotice(desc->endCode, desc->recordName);
        return desc->endCode.value();
    }
    if (cursorIndex_ >= count) {
        return ZTKFail(desc->endCode, desc->recordName);
    }
    int code = -1;
    const void* structure = nullptr;
    Entry(type, cursorIndex_, &code, &structure);
    if (end) *end = cursorIndex_ == count - 1 ? 1 : 0;
    // The buffer must hold structSize bytes of the type asked for. With null data the entry is
    // still passed over, so a caller can walk the codes alone.
    if (data && structure) std::memcpy(data, structure, static_cast<std::size_t>(desc->structSize));
    ++cursorIndex_;
    return code;
}

// Builds two indexes: a vector sorted by id for the members of layers, and elementCodes_ for the
// other elements. GetCodeOfInstance calls it on the first lookup, so elements registered after
// that are not found until it runs again.
void ZTKTableManagerC::BuildCodeMap() {
    codeMapBuilt_ = true;
    memberCodes_.clear();
    // The finger is an index into the vector being rebuilt, so an old value would point at an
    // unrelated entry.
    memberFinger_ = 0;
    auto byId = [](const ZTKTableCodeElem& a, const ZTKTableCodeElem& b) { return a.instanceId < b.instanceId; };
    std::vector<std::size_t> runEnds;  // where each layer's members end
    bool runsSorted = true;
    for (const ZTKLayerC& layer : layers_) {
        const std::size_t begin = memberCodes_.size();
        for (unsigned member : layer.memberIds) {
            memberCodes_.push_back(ZTKTableCodeElem{static_cast<int>(member), layer.code, kZTKTableLayer});
        }
        // Tests just the run appended by this layer, and once one run is out of order the later
        // ones are no longer tested.
        runsSorted = runsSorted && std::is_sorted(memberCodes_.begin() + static_cast<std::ptrdiff_t>(begin),
                                                  memberCodes_.end(), byId);
        runEnds.push_back(memberCodes_.size());
    }
    // By id, the entries of one id in the order entered; the last of them stands for the id. A
    // drawing's few layers each list their members in file order: merged, not sorted again.
    constexpr std::size_t kMergedLayers = 8;
    // Both branches are stable and give the same order. Each merge passes over everything gathered
    // so far, which pays for a few layers; with more, one sort does the work.
    if (runsSorted && runEnds.size() <= kMergedLayers) {
        for (std::size_t r = 1; r < runEnds.size(); ++r) {
            // For layers with 4, 2 and 3 members the ends are 4, 6 and 9: the first pass merges
            // 0..4 with 4..6, the second 0..6 with 6..9.
            std::inplace_merge(memberCodes_.begin(), memberCodes_.begin() + static_cast<std::ptrdiff_t>(runEnds[r - 1]),
                               memberCodes_.begin() + static_cast<std::ptrdiff_t>(runEnds[r]), byId);
        }
    } else {
        std::stable_sort(memberCodes_.begin(), memberCodes_.end(), byId);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < memberCodes_.size(); ++i) {
        // Skips an entry when the next has the same id, so the layer entered last wins: id 5 in
        // layers 1 and 3 keeps layer 3. The write index does not pass the read index, so no unread
        // entry is overwritten.
        if (i + 1 < memberCodes_.size() && memberCodes_[i + 1].instanceId == memberCodes_[i].instanceId) continue;
        memberCodes_[kept++] = memberCodes_[i];
    }
    memberCodes_.resize(kept);
    memberCodes_.shrink_to_fit();

    // Unregistered slots are counted too, so this is an upper bound.
    const std::size_t elements = preColours_.size() + userColours_.size() + preLineTypes_.size() +
                                 userLineTypes_.size() + widths_.size() + fonts_.size() + duplicateCodes_.size();
    elementCodes_.Clear();
    elementCodes_.Reserve(elements);
    // Entered in this order, a later entry of an id replacing an earlier one.
    auto add = [this](const auto& list, int type) {
        for (const auto& e : list) {
            if (e.code <= 0) continue;  // a slot not registered
            elementCodes_.Assign(e.instanceId, ZTKTableCodeElem{e.instanceId, e.code, type});
        }
    };
    // Layers are not entered here: an instance leads to a layer code through the member index, not
    // through the layer's own id.
    add(preColours_, kZTKTablePreColour);
    add(userColours_, kZTKTableUserColour);
    add(preLineTypes_, kZTKTablePreLineType);
    add(userLineTypes_, kZTKTableUserLineType);
    add(widths_, kZTKTableLineWidth);
    add(fonts_, kZTKTableTextFont);
    for (const ZTKTableCodeElem& duplicate : duplicateCodes_) elementCodes_.Assign(duplicate.instanceId, duplicate);
}

// The pointer points into memberCodes_ and ends with the next BuildCodeMap. A miss leaves the
// finger where it was.
const ZTKTableCodeElem* ZTKTableManagerC::FindMemberCode(int instanceId) {
    const std::size_t n = memberCodes_.size();
    // The features ask in the order of their ids: the member after the one found last is the
    // usual answer.
    for (std::size_t at = memberFinger_; at < n && at <= memberFinger_ + 1; ++at) {
        // With members 10, 12 and 15 and the finger on 12, a request for 12 or 15 is answered
        // here, and one for 10 goes to the binary search.
        if (memberCodes_[at].instanceId == instanceId) {
            memberFinger_ = at;
            return &memberCodes_[at];
        }
    }
    const auto it = std::lower_bound(memberCodes_.begin(), memberCodes_.end(), instanceId,
                                     [](const ZTKTableCodeElem& e, int id) { return e.instanceId < id; });
    if (it == memberCodes_.end() || it->instanceId != instanceId) return nullptr;
    memberFinger_ = static_cast<std::size_t>(it - memberCodes_.begin());
    return &*it;
}

// Table elements are asked before layer members, so an id that is both yields the element's code.
// An unknown id gives -1 and leaves type untouched.
int ZTKTableManagerC::GetCodeOfInstance(int instanceId, int* type) {
    if (!codeMapBuilt_) BuildCodeMap();
    const ZTKTableCodeElem* e = elementCodes_.Find(instanceId);
    if (!e) e = FindMemberCode(instanceId);
    if (!e) return -1;
    if (type) *type = e->tableType;
    return e->code;
}

}  // namespace ztk
