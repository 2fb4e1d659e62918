/*
 * Sorts a drawing's instances into one sheet, its composite curves and its subfigure definitions,
 * then hands these assemblies and their features to the caller one at a time. AddAssemblyInstance
 * registers the records; PrepareAssemblies must follow, since it drops definitions with a repeated
 * name and works out the order in which ReadAssemblyName walks the rest. ReadAssemblyName maps one
 * assembly and loads its item list, and ReadNextFeature steps through that list, mapping one
 * feature ahead so that it can tell the caller which one is last. The mappers receive the manager
 * itself and ask it for definitions, assembly numbers and curve styles while they work.
 */
#include "readmap/read_manager.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/errors.h"
#include "base/kinds.h"
#include "base/status.h"
#include "handout/handout.h"
#include "p21/split_params.h"
#include "readmap/entity_mappers.h"
#include "readmap/read_map_manager.h"
#include "tables/table_manager.h"
#include "ztk_ap202_types.h"

namespace ztk {

namespace {

// Lends an arena to the instance table for the life of the scope.
class ZTKScratchLoan {
public:
    ZTKScratchLoan(const ZTKInstanceIDC* table, ZTKScratchArena* arena) : table_(table) {
        if (table_) table_->LendScratch(arena);
    }
    // Takes the arena back on every way out of the scope, early returns included, so the table
    // does not keep a pointer to it after the scope ends.
    ~ZTKScratchLoan() {
        if (table_) table_->LendScratch(nullptr);
    }
    // A copy would end the loan a first time when it is destroyed, while the original scope is
    // still using the arena.
    ZTKScratchLoan(const ZTKScratchLoan&) = delete;
    ZTKScratchLoan& operator=(const ZTKScratchLoan&) = delete;

private:
    const ZTKInstanceIDC* table_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// substr cuts at the end of the text, so a text shorter than the prefix compares unequal instead
// of reading past its end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The text-to-integer conversion: optional blanks and sign, then digits up to the first other
// character; bounded to the int range.
int ToInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    bool negative = false;
    // The sign is stepped over whether it is plus or minus; only a minus sets the flag.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // The cap sits one above INT_MAX so that a negated value can still reach INT_MIN. As it is
        // applied after each digit, the product never overflows: "99999999999" ends as INT_MAX and
        // "-99999999999" as INT_MIN. A text without digits gives 0.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The ids of a reference list "(#a,#b,...)", appended: 1, or 0 when the text is no list.
int ParseIDList(std::string_view text, std::vector<int>& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    // The closing bracket must be the very last character; nothing has been appended yet when this
    // returns 0.
    if (text.empty() || text.front() != '(' || text.back() != ')') return 0;
    while (!text.empty() && text.front() == '(') text.remove_prefix(1);
    while (!text.empty() && text.back() == ')') text.remove_suffix(1);
    // An empty list "()" is valid and adds nothing, whereas going on would append an id 0.
    if (TrimBlanks(text).empty()) return 1;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string_view item = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!item.empty() && IsBlank(item.front())) item.remove_prefix(1);
        while (!item.empty() && item.front() == '#') item.remove_prefix(1);
        // For "(#5, #7)" the loop appends 5, then 7. An item without digits still takes a place,
        // as 0.
        out.push_back(ToInt(item));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return 1;
}

// The parameters of an instance, or false when the id names none.
bool Parameters(const ZTKInstanceIDC* instances, int id, std::string* entity, ZTKParamList& params) {
    // A null table counts as an unknown id, and on failure neither output is touched.
    const ZTKEntityDataC* e = instances ? instances->FindEntity(id) : nullptr;
    if (!e) return false;
    *entity = e->GetEntityName();
    params.clear();
    e->GetParamList(params);
    return true;
}

// The id of a reference "#n" standing alone, else 0.
int Reference(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty() || text.front() != '#') return 0;
    return ToInt(text.substr(1));
}

// An empty view stands for a null table or an unknown id, so callers can compare the result with
// an entity name without a check of their own.
std::string_view EntityOf(const ZTKInstanceIDC* instances, int id) {
    const ZTKEntityDataC* e = instances ? instances->FindEntity(id) : nullptr;
    return e ? e->GetEntityName() : std::string_view();
}

}  // namespace

ZTKReadAP202ManagerC::ZTKReadAP202ManagerC(ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo)
    : instances_(instances), tables_(tables), openInfo_(openInfo) {}

ZTKReadAP202ManagerC::~ZTKReadAP202ManagerC() { FreeHeld(); }

// The look-ahead feature belongs to the manager until ReadNextFeature hands it over. heldName_
// must still be the name that came with held_, as the release goes by it; clearing the pointer
// makes a second call do nothing.
void ZTKReadAP202ManagerC::FreeHeld() {
    if (held_) ZTKReleaseFeature(heldName_, held_);
    held_ = nullptr;
}

// Returns 1 only for a record kept as an assembly; a second sheet is reported and left out, and
// the first one stays.
int ZTKReadAP202ManagerC::AddAssemblyInstance(const ZTKInstanceRecord& record) {
    const std::string& name = record.entityName;
    if (name == "DRAWING_SHEET_REVISION_USAGE") {
        if (sheetId_ != 0) {
            ZTKRecordError(msg::kOneSheetOnly, "");
            return 0;
        }
        sheetId_ = record.id;
    } else if (name == "COMPOSITE_CURVE") {
        curveIds_.push_back(record.id);
        curveIndex_.emplace(record.id, static_cast<int>(curveRecords_.size()));
        // curveRecords_ grows in step with curveIds_, so a curve has the same position in both.
        // Its number is fixed here for good, while the numbers of definitions are derived from
        // their position when asked for.
        curveRecords_.push_back({record.id, curveCounter_ + 1, 0});
        ++curveCounter_;
    } else if (name == "SYMBOL_REPRESENTATION_MAP") {
        subfigureIndex_.emplace(record.id, static_cast<int>(subfigureIds_.size()));
        subfigureIds_.push_back(record.id);
        subfigureIdSet_.insert(record.id);
    } else {
        return 0;
    }
    assemblyIds_.push_back(record.id);
    return 1;
}

// Without definitions there is nothing to order, and it succeeds before the sheet is looked at.
// Otherwise it gives 0 for a definition that cannot be mapped, for a missing sheet or when the
// ordering fails.
int ZTKReadAP202ManagerC::PrepareAssemblies() {
    if (subfigureIds_.empty()) return 1;
    // A definition whose name is taken already is dropped: the ones after it move up and keep
    // their turn.
    std::vector<int> kept;
    kept.reserve(subfigureIds_.size());
    for (int id : subfigureIds_) {
        ZTKReadAP202MapManagerC mapper(instances_, tables_, openInfo_, this);
        void* structure = mapper.MapAssembly(id) ? mapper.GetAssembly() : nullptr;
        if (!structure) return 0;
        const auto* definition = static_cast<const ZTKA_SFIG_ORG*>(structure);
        ZTKSubfigureEntry entry;
        entry.instanceId = id;
        entry.type = definition->kind;
        entry.name = definition->name;
        // Only the kind and name are needed and both are copied by now, so the mapped structure
        // goes back before the name is tested and neither branch has to release it.
        ZTKReleaseAssembly(kZTKSubfigureDefinition, structure);
        if (subfigureNames_.count(entry.name)) {
            // CollectSubfigureRefs checks against this set, so an item that places the dropped
            // definition makes the ordering fail.
            subfigureIdSet_.erase(id);
            ZTKRecordError(msg::kDuplicateName, "SFIG_ORG", entry.name);
            continue;
        }
        // The name is copied here before the next statement moves the entry away. Both maps are
        // filled together, which FindSubfigureByID relies on.
        subfigureNameById_.emplace(id, entry.name);
        subfigureNames_.emplace(entry.name, std::move(entry));
        kept.push_back(id);
    }
    subfigureIds_ = std::move(kept);
    // Dropping a definition shifts the positions after it, and GetAssemblyCode derives numbers
    // from them. With 3 curves and definitions #40, #41 and #42, losing #41 moves #42 to position
    // 1, so its number becomes 3 + 2 + 1 = 6.
    subfigureIndex_.clear();
    for (std::size_t j = 0; j < subfigureIds_.size(); ++j) subfigureIndex_.emplace(subfigureIds_[j], static_cast<int>(j));
    if (sheetId_ == 0) {
        ZTKRecordError(msg::kNoSheet, "SHEET");
        return 0;
    }
    return OrderSubfigures(sheetId_);
}

// Follows a placed subfigure from its occurrence to its definition by reading the parameter text:
// the last part names the styled item, that item is a mapped item, and its first reference is the
// map. Each form that does not fit gives 0, which CollectSubfigureRefs takes as an ordinary item.
int ZTKReadAP202ManagerC::GetSubfigureOccurrenceMap(int itemId) const {
    static constexpr std::string_view kOccurrence = "ANNOTATION_SUBFIGURE_OCCURRENCE";
    const ZTKEntityDataC* item = instances_ ? instances_->FindEntity(itemId) : nullptr;
    if (!item || item->GetEntityName() != ZTK_COMPLEX_INSTANCE) return 0;
    const std::string_view text = item->GetParamView();
    // A cheap text search turns away the other complex instances before the costlier split.
    if (text.find(kOccurrence) == std::string_view::npos) return 0;
    ZTKParamList parts;
    if (ZTKSplitComplexParams(text, parts) != 7) return 0;
    std::string second;
    for (char c : parts[1]) {
        if (c != '(' && c != ')') second += c;
    }
    if (TrimBlanks(second) != kOccurrence) return 0;
    std::string_view styled = parts[6];
    if (!StartsWith(styled, "STYLED_ITEM")) return 0;
    // The item follows the style list, so the last '#' is the one wanted: "STYLED_ITEM((#5),#12)"
    // leaves "12)", and without the bracket 12.
    std::size_t hash = styled.rfind('#');
    if (hash == std::string::npos) return 0;
    std::string tail;
    for (char c : std::string_view(styled).substr(hash + 1)) {
        if (c != ')') tail += c;
    }
    const ZTKEntityDataC* mapped = instances_->FindEntity(ToInt(TrimBlanks(tail)));
    if (!mapped || mapped->GetEntityName() != ZTK_COMPLEX_INSTANCE) return 0;
    // The split refills parts, so the view of the styled item taken above must not be used from
    // here on.
    if (ZTKSplitComplexParams(mapped->GetParamView(), parts) != 4 || !StartsWith(parts[2], "MAPPED_ITEM")) return 0;
    std::string_view mappedItem = parts[2];
    std::size_t first = mappedItem.find('#');
    if (first == std::string_view::npos) return 0;
    std::size_t comma = mappedItem.find(',', first);
    const int source = ToInt(mappedItem.substr(first + 1, comma == std::string_view::npos ? std::string_view::npos
                                                                                        : comma - first - 1));
    return EntityOf(instances_, source) == "SYMBOL_REPRESENTATION_MAP" ? source : 0;
}

// Appends to ids, repeats included and in item order, without clearing it first. It gives 0 when
// the items cannot be read or when a placed definition is not among those kept.
int ZTKReadAP202ManagerC::CollectSubfigureRefs(int assemblyId, std::vector<int>& ids) const {
    std::vector<int> items;
    if (!GetAssemblyItems(assemblyId, items)) return 0;
    for (int item : items) {
        const int definition = GetSubfigureOccurrenceMap(item);
        if (!definition) continue;
        if (!subfigureIdSet_.count(definition)) return 0;
        ids.push_back(definition);
    }
    return 1;
}

// The definitions placed by the sheet form the first level, those placed by a level's
// definitions the next. The read order lists the deepest level first and, within a level, the
// later placements first, each definition once at its deepest place: so every definition comes
// before each definition that places it.
//
// Only the last occurrence of a definition within a level decides where it goes, so each level
// is kept with its repeats removed (the last one kept) and each definition's placements are
// collected once. In a file whose placements form no cycle a level lies deeper than the number
// of definitions only when a definition places itself through others: that file is refused.
int ZTKReadAP202ManagerC::OrderSubfigures(int sheetId) {
    std::unordered_map<int, std::vector<int>> placedBy;  // definition -> what its items place
    // Pointers into placedBy stay valid while more definitions are added, because an unordered_map
    // does not move its elements when it grows. A null result means the items could not be
    // collected and stops the ordering.
    auto children = [&](int id) -> const std::vector<int>* {
        auto it = placedBy.find(id);
        if (it != placedBy.end()) return &it->second;
        std::vector<int> refs;
        if (!CollectSubfigureRefs(id, refs)) return nullptr;
        return &placedBy.emplace(id, std::move(refs)).first->second;
    };
    // Keeps the last occurrence of every id, in order.
    auto lastOccurrences = [](const std::vector<int>& ids) {
        std::unordered_set<int> seen;
        std::vector<int> out;
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            // Walking backwards makes the first sighting the last occurrence, and the final
            // reverse restores the order: 1, 2, 1 becomes 2, 1.
            if (seen.insert(*it).second) out.push_back(*it);
        }
        std::reverse(out.begin(), out.end());
        return out;
    };

    std::vector<int> placed;
    if (!CollectSubfigureRefs(sheetId, placed)) return 0;
    std::vector<int> level = lastOccurrences(placed);
    struct Place {
        std::size_t level;
        std::size_t position;
    };
    std::unordered_map<int, Place> deepest;
    for (std::size_t depth = 0; !level.empty(); ++depth) {
        // Without a cycle, n definitions fill at most the levels 0 to n - 1. A cycle would keep
        // yielding new levels, so this test is what ends the loop then.
        if (depth > subfigureIds_.size()) {
            ZTKRecordError(msg::kWrongReferencedEntity, "SYMBOL_REPRESENTATION_MAP", level[0],
                           "SYMBOL_REPRESENTATION_MAP", std::to_string(level[0]));
            return 0;
        }
        // Levels are visited from shallow to deep, so overwriting leaves each definition at its
        // deepest place. If the sheet places A and B, and A places B and C, then A stays at level
        // 0 while B moves to level 1, position 0, and C takes position 1.
        for (std::size_t i = 0; i < level.size(); ++i) deepest[level[i]] = {depth, i};
        std::vector<int> next;
        for (int id : level) {
            const std::vector<int>* refs = children(id);
            if (!refs) return 0;
            next.insert(next.end(), refs->begin(), refs->end());
        }
        level = lastOccurrences(next);
    }
    std::vector<std::pair<Place, int>> order;
    order.reserve(deepest.size());
    for (const auto& [id, place] : deepest) order.push_back({place, id});
    // A level and position pair belongs to one definition only, so the result does not depend on
    // the map's iteration order. The example above is read as C, B, A. A definition that the sheet
    // does not reach through placements is not in the list.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.first.level != b.first.level) return a.first.level > b.first.level;
        return a.first.position > b.first.position;
    });
    readOrder_.clear();
    for (const auto& entry : order) readOrder_.push_back(entry.second);
    return 1;
}

// The result replaces the old contents of items, and a failure leaves it empty. A sheet's list is
// found one reference further on, in its sheet revision, and a definition's in its representation;
// a composite curve holds its own.
int ZTKReadAP202ManagerC::GetAssemblyItems(int assemblyId, std::vector<int>& items) const {
    items.clear();
    std::string entity;
    ZTKParamList params;
    if (!Parameters(instances_, assemblyId, &entity, params)) return 0;
    if (entity == "DRAWING_SHEET_REVISION_USAGE") {
        if (params.empty()) return 0;
        const int sheet = Reference(params[0]);
        if (EntityOf(instances_, sheet) != "DRAWING_SHEET_REVISION") return 0;
        if (!Parameters(instances_, sheet, &entity, params) || params.size() < 2) return 0;
        if (!ParseIDList(params[1], items)) return 0;
        const int attribute = tables_ ? tables_->GetAttributeID() : -1;
        // The table manager's attribute instance, if it has one, is read as the sheet's last item
        // although the sheet's own list does not name it.
        if (attribute != -1) items.push_back(attribute);
        return 1;
    }
    if (entity == "SYMBOL_REPRESENTATION_MAP") {
        if (params.size() != 2) return 0;
        const int representation = Reference(params[1]);
        if (EntityOf(instances_, representation) != "DRAUGHTING_SUBFIGURE_REPRESENTATION") return 0;
        if (!Parameters(instances_, representation, &entity, params)) return 0;
    } else if (entity != "DRAUGHTING_SUBFIGURE_REPRESENTATION" && entity != "COMPOSITE_CURVE") {
        return 0;
    }
    // The size test has to come first, as it guards the access to the second parameter.
    return params.size() >= 2 && ParseIDList(params[1], items);
}

// Returns the assembly's number and, through data, a structure that then belongs to the caller; on
// failure data is null. The end flag is set with the last assembly of the type, not one call
// later.
int ZTKReadAP202ManagerC::ReadAssemblyName(int type, void*& data, int* end, int* instanceId) {
    int endFlag = 0;
    int outId = -1;
    data = nullptr;
    auto finish = [&](int result) {
        if (end) *end = endFlag;
        if (instanceId) *instanceId = outId;
        return result;
    };
    if (type < 1 || type > 3) {
        return finish(ZTKFail(msg::kBadAssemblyType, "", type));
    }
    // Whether a curve was empty is known only when the caller moves on, so the curve read before
    // is judged here: if none of its features was handed out, IsValidCompositeCurveCode refuses
    // its number from now on.
    if (currentType_ == 3 && handedOut_ == 0 && !curveRecords_.empty() &&
        assemblyIndex_ <= static_cast<int>(curveIds_.size())) {
        auto it = curveIndex_.find(currentId_);
        if (it != curveIndex_.end()) curveRecords_[it->second].empty = 1;
    }
    // Asking for another type starts that type's list from the beginning, also when it had been
    // partly read before.
    if (type != currentType_) {
        currentType_ = 0;
        assemblyIndex_ = 0;
    }
    if (type == kZTKSheet) {
        currentId_ = sheetId_;
        endFlag = 1;
    } else {
        const std::vector<int>& list = type == kZTKSubfigureDefinition ? readOrder_ : curveIds_;
        const char* name = type == kZTKSubfigureDefinition ? "SFIGORG" : "CCURVE_ORG";
        const int n = static_cast<int>(list.size());
        if (assemblyIndex_ >= n) {
            currentId_ = 0;
            endFlag = 1;
            // Reading past the end of a filled list is recorded as an error, while a file with no
            // assembly of the type gets only a notice. The return value is the same.
            if (n > 0) {
                ZTKRecordError(msg::kNoAssemblyToRead, name);
            } else {
                ZTKRecordNotice(msg::kNoAssemblyToRead, name);
            }
            return finish(msg::kNoAssemblyToRead.value());
        }
        endFlag = assemblyIndex_ == n - 1 ? 1 : 0;
        currentId_ = list[static_cast<std::size_t>(assemblyIndex_)];
    }
    if (currentType_ == 0) {
        currentType_ = type;
        if (type != 1) {
            featureCursor_ = 0;
            handedOut_ = 0;
        }
    }
    outId = currentId_;
    ZTKReadAP202MapManagerC mapper(instances_, tables_, openInfo_, this);
    if (!mapper.MapAssembly(currentId_)) {
        // The index moves on after a failure too, so the next call tries the following assembly
        // rather than the same one again.
        ++assemblyIndex_;
        return finish(ZTKFail(msg::kNoAssemblyToRead, ""));
    }
    data = mapper.GetAssembly();
    if (!data) {
        ++assemblyIndex_;
        return finish(-1);
    }
    featureCursor_ = 0;
    handedOut_ = 0;
    if (!GetAssemblyItems(currentId_, items_)) {
        // The caller gets either a structure with its items loaded or nothing, so the structure
        // mapped above is released here.
        ZTKReleaseAssembly(type, data);
        data = nullptr;
        ++assemblyIndex_;
        return finish(-1);
    }
    ++assemblyIndex_;
    return finish(GetAssemblyCode(currentId_));
}

// Returns the instance id of the feature it hands out. With items 10, 11 and 12, where 11 yields
// no feature, the first call maps all three, returns 10 and holds 12; the second returns 12 with
// the end flag set; a third reports that none is left.
int ZTKReadAP202ManagerC::ReadNextFeature(char* typeName, void*& data, int* end) {
    data = nullptr;
    int endFlag = 0;
    auto finish = [&](int result) {
        if (end) *end = endFlag;
        return result;
    };
    auto noneLeft = [&]() {
        endFlag = 1;
        return finish(ZTKFail(msg::kNoFeatureInAssembly, ""));
    };
    if (featureCursor_ > items_.size()) return noneLeft();
    int result = 0;
    char outName[kZTKFeatureNameSize] = "";
    if (featureCursor_ > 0) {
        // Items have been mapped before but nothing is held, so the last feature is already out.
        if (!held_) return noneLeft();
        std::memcpy(outName, heldName_, sizeof outName);
        data = held_;
        result = heldId_;
        // Ownership passes to data here; if held_ kept the pointer, FreeHeld below would release
        // the feature the caller is about to get.
        held_ = nullptr;
    }
    auto handOut = [&]() {
        // The whole name array is copied whatever the length of the name, so the caller's buffer
        // must hold kZTKFeatureNameSize characters.
        if (typeName) std::memcpy(typeName, outName, sizeof outName);
    };
    while (featureCursor_ < items_.size()) {
        heldId_ = items_[featureCursor_];
        // Declared before the mapper so that it is destroyed after it: the arena stays lent for as
        // long as the mapper lives, and is taken back before the next item.
        const ZTKScratchLoan loan(instances_, &scratch_);
        ZTKReadAP202MapManagerC mapper(instances_, tables_, openInfo_, this);
        if (!mapper.MapFeature(heldId_)) {
            // A failing item hands out nothing, so the feature already in hand would have no owner
            // left.
            if (data) ZTKReleaseFeature(outName, data);
            data = nullptr;
            return finish(ZTKFail(msg::kNoFeatureInAssembly, ""));
        }
        FreeHeld();  // a look-ahead left from an earlier assembly
        held_ = mapper.GetFeature(heldName_);
        ++featureCursor_;
        // A second feature proves that the one in hand is not the last; it stays held for the next
        // call.
        if (held_ && data) {
            ++handedOut_;
            handOut();
            return finish(result);
        }
        // This is the first feature found, so it becomes the one to hand out and the loop goes on
        // to look for its successor. Items that yield no feature are passed over.
        if (held_) {
            std::memcpy(outName, heldName_, sizeof outName);
            data = held_;
            result = heldId_;
            held_ = nullptr;
        }
    }
    if (!data) return noneLeft();
    endFlag = 1;
    heldName_[0] = '\0';
    heldId_ = 0;
    ++handedOut_;
    handOut();
    return finish(result);
}

// A null or unknown name gives false and sets both outputs to -1; either output may be null.
bool ZTKReadAP202ManagerC::FindSubfigure(const char* name, int* type, int* placed) const {
    auto it = name ? subfigureNames_.find(name) : subfigureNames_.end();
    const bool found = it != subfigureNames_.end();
    if (type) *type = found ? it->second.type : -1;
    if (placed) *placed = found ? it->second.placed : -1;
    return found;
}

bool ZTKReadAP202ManagerC::IsNewSubfigureName(const char* name) const {
    return !FindSubfigure(name, nullptr, nullptr);
}

int ZTKReadAP202ManagerC::MarkSubfigurePlaced(const char* name) {
    auto it = name ? subfigureNames_.find(name) : subfigureNames_.end();
    if (it == subfigureNames_.end()) return status::kNotFound;
    it->second.placed = 1;
    return 0;
}

bool ZTKReadAP202ManagerC::IsValidCompositeCurveCode(int number) const {
    // With 3 curves the valid numbers are 2 to 4, and number 4 looks at record 2. The range test
    // must come first, as it keeps the index inside curveRecords_.
    if (number < 2 || number > static_cast<int>(curveIds_.size()) + 1) return false;
    // The records stand in file order, numbered from 2.
    return !curveRecords_[static_cast<std::size_t>(number - 2)].empty;
}

int ZTKReadAP202ManagerC::FindSubfigureByID(int instanceId, int* type, std::string* name) const {
    auto it = subfigureNameById_.find(instanceId);
    if (it == subfigureNameById_.end()) return 0;
    const ZTKSubfigureEntry& entry = subfigureNames_.at(it->second);
    if (type) *type = entry.type;
    if (name) *name = entry.name;
    return 1;
}

int ZTKReadAP202ManagerC::GetAssemblyCode(int instanceId) const {
    // An id of 0 is ruled out because sheetId_ is also 0 while no sheet is known.
    if (instanceId != 0 && instanceId == sheetId_) return 1;
    if (auto it = curveIndex_.find(instanceId); it != curveIndex_.end()) return curveRecords_[it->second].number;
    if (auto it = subfigureIndex_.find(instanceId); it != subfigureIndex_.end()) {
        // Definitions are numbered after the sheet and all curves: with 3 curves the first one
        // gets 3 + 2 + 0 = 5. The position is the one in file order, not the one in readOrder_.
        return static_cast<int>(curveIds_.size()) + 2 + it->second;
    }
    return -1;
}

void ZTKReadAP202ManagerC::IndexPlainCurveStyles() {
    // Set before the work so that the pass runs once, even when the file has no plain styled item.
    plainStylesIndexed_ = true;
    const ZTKMapInstIDC lookup(instances_);
    if (const std::vector<int>* plain = lookup.GetInstanceList("STYLED_ITEM")) {
        plainStyles_.reserve(plainStyles_.size() + plain->size());  // no rehash while they go in
        for (int id : *plain) {
            ZTKMapE_STYLED_ITEMC styled(instances_);
            if (ZTKMapTop(styled, id) < 0) continue;
            // emplace leaves an existing entry alone, so the first styled item of a curve wins.
            plainStyles_.emplace(styled.itemId, CurveStyle{styled.styleId, id});
        }
    }
}

// The complex styled items are indexed in file order only as far as the first one that styles
// the curve: the composite curves of a file come before the features that use them, so their
// styled items are among the first, and the many of the sheet's features are never split for
// this. Nothing here records a message.
const ZTKReadAP202ManagerC::CurveStyle* ZTKReadAP202ManagerC::FindComplexCurveStyle(int curveId) {
    if (auto known = complexStyles_.find(curveId); known != complexStyles_.end()) return &known->second;
    const std::vector<int>* complex = ZTKMapInstIDC(instances_).GetInstanceList(ZTK_COMPLEX_INSTANCE);
    if (!complex) return nullptr;
    // complexIndexed_ keeps its place between calls, so each instance is examined at most once. A
    // curve that no complex item styles drives the index to the end of the list; later misses then
    // cost one lookup.
    while (complexIndexed_ < complex->size()) {
        const int id = (*complex)[complexIndexed_++];
        const ZTKEntityDataC* e = instances_->FindEntity(id);
        if (!e || e->GetParamView().find("STYLED_ITEM") == std::string_view::npos) continue;
        ZTKParamList parts;
        e->GetParamList(parts);
        ZTKMapEntCConvC c(&parts);
        c.SelectPart("STYLED_ITEM");
        int count = 0;
        int firstStyle = 0;
        int item = 0;
        c.GetFirstReference(0, &count, &firstStyle);
        c.GetReference(1, &item);
        // The first styled item of an item stays.
        const auto entry = complexStyles_.emplace(item, CurveStyle{firstStyle, id}).first;
        if (item == curveId) return &entry->second;
    }
    return nullptr;
}

int ZTKReadAP202ManagerC::FindCurveStyle(int curveId, int* styleId, int* styledItemId) {
    // The plain styled items are all mapped at the first question, as their messages come then.
    if (!plainStylesIndexed_) IndexPlainCurveStyles();
    *styleId = 0;
    *styledItemId = 0;
    if (const CurveStyle* complex = FindComplexCurveStyle(curveId)) {
        *styleId = complex->styleId;
        *styledItemId = complex->styledItemId;
        // A complex styled item with a style takes precedence. One without a style lets a plain
        // item replace both outputs; if there is none either, the result is 0 although the styled
        // item id stays set.
        if (*styleId != 0) return 1;
    }
    auto plain = plainStyles_.find(curveId);
    if (plain != plainStyles_.end()) {
        *styleId = plain->second.styleId;
        *styledItemId = plain->second.styledItemId;
    }
    return *styleId != 0 ? 1 : 0;
}

}  // namespace ztk
