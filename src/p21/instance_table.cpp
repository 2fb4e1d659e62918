#include "p21/instance_table.h"

#include <cstring>

#include "p21/split_params.h"

namespace ztk {

namespace {

struct KindRow {
    const char* name;
    int kind;
};

const KindRow kKindRows[] = {
    {"PRESENTATION_LAYER_USAGE", ZTKRecordTableElement},
    {"DRAUGHTING_PRE_DEFINED_CURVE_FONT", ZTKRecordTableElement},
    {"COLOUR_RGB", ZTKRecordTableElement},
    {"DRAUGHTING_PRE_DEFINED_COLOUR", ZTKRecordTableElement},
    {"LENGTH_MEASURE_WITH_UNIT", ZTKRecordTableElement},
    {"EXTERNALLY_DEFINED_TEXT_FONT", ZTKRecordTableElement},
    {"CURVE_STYLE_FONT", ZTKRecordTableElement},
    {"SYMBOL_REPRESENTATION_MAP", ZTKRecordAssemblyRoot},
    {"DRAWING_SHEET_REVISION_USAGE", ZTKRecordAssemblyRoot},
    {"COMPOSITE_CURVE", ZTKRecordAssemblyRoot},
    {"INVISIBILITY", ZTKRecordInvisibility},
    {"PRESENTATION_SIZE", ZTKRecordPresentationSize},
    {"DRAUGHTING_TITLE", ZTKRecordDraughtingTitle},
    {"DRAUGHTING_CONTRACT_ASSIGNMENT", ZTKRecordTitleAssignment},
    {"DRAUGHTING_APPROVAL_ASSIGNMENT", ZTKRecordTitleAssignment},
    {"APPROVAL_DATE_TIME", ZTKRecordTitleAssignment},
    {"DRAUGHTING_ORGANIZATION_ASSIGNMENT", ZTKRecordTitleAssignment},
};

constexpr char kStyledItem[] = "STYLED_ITEM";

}  // namespace

int ZTKRecordKindOf(std::string_view entityName) {
    for (const KindRow& row : kKindRows) {
        if (entityName == row.name) return row.kind;
    }
    return ZTKRecordOrdinary;
}

// ---- ZTKEntityDataC ----

std::size_t ZTKEntityDataC::ZTKStoredNameSize(std::string_view name) {
    std::size_t n = 1;
    for (std::size_t v = name.size(); v >= 0x80; v >>= 7) ++n;
    return n + name.size();
}

char* ZTKEntityDataC::ZTKStoreName(std::string_view name, char* out) {
    char* p = out;
    std::size_t v = name.size();
    for (; v >= 0x80; v >>= 7) *p++ = static_cast<char>((v & 0x7F) | 0x80);
    *p++ = static_cast<char>(v);
    if (!name.empty()) std::memcpy(p, name.data(), name.size());
    return out;
}

std::string_view ZTKEntityDataC::GetEntityName() const {
    if (!name_) return std::string_view();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name_);
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        unsigned char b = *p++;
        length |= static_cast<std::size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    return std::string_view(reinterpret_cast<const char*>(p), length);
}

int ZTKEntityDataC::SetRecord(int id, const char* name, const char* text, std::uint32_t length) {
    name_ = name;
    id_ = id;
    text_ = text;
    length_ = text ? length : 0;
    return 1;
}

int ZTKEntityDataC::GetParamText(std::string& out) const {
    if (!text_) return 0;
    out.assign(text_, length_);
    return 1;
}

int ZTKEntityDataC::GetParamList(ZTKViewList& out) const {
    if (!text_) return 0;
    // AddEntity writes a NUL after every stored text, and the length ends at the first one.
    ZTKAppendRecordParams(ZTKTerminatedText(text_, length_), GetEntityName() == ZTK_COMPLEX_INSTANCE, out);
    return 1;
}

int ZTKEntityDataC::GetParamList(std::vector<std::string>& out) const {
    ZTKViewList parts;
    if (!GetParamList(parts)) return 0;
    out.insert(out.end(), parts.begin(), parts.end());
    return 1;
}

// ---- ZTKInstanceIDC ----

ZTKInstanceIDC::ZTKInstanceIDC() = default;
ZTKInstanceIDC::~ZTKInstanceIDC() = default;

int ZTKInstanceIDC::CreateWorkFile(long long size) {
    used_ = 0;
    if (size <= 0 || static_cast<unsigned long long>(size) > static_cast<unsigned long long>(SIZE_MAX)) {
        workFile_.Release();
        return 0;
    }
    return workFile_.Create(static_cast<std::size_t>(size)) ? 1 : 0;
}

ZTKInstanceIDC::NameEntry ZTKInstanceIDC::FindName(std::string_view name) {
    if (!name.data()) name = std::string_view("", 0);  // a view without data marks a free slot
    if (const NameEntry* known = nameIndex_.Find(name)) return *known;
    NameEntry entry;
    entry.kind = ZTKRecordKindOf(name);
    // The complex name is not in the file's text, so the work file has no room for it.
    const bool complex = name == ZTK_COMPLEX_INSTANCE;
    entry.list = complex ? IdList::Complex : name == kStyledItem ? IdList::Styled : IdList::None;
    if (!complex && (names_.size() >= kInternedNames || name.size() > kInternedNameBytes)) return entry;
    std::string& stored = names_.emplace_back(ZTKEntityDataC::ZTKStoredNameSize(name), '\0');
    ZTKEntityDataC::ZTKStoreName(name, stored.data());
    entry.stored = stored.data();
    nameIndex_.Insert(std::string_view(stored.data() + stored.size() - name.size(), name.size()), entry);
    return entry;
}

std::uint32_t ZTKInstanceIDC::FindOrdered(int id) const {
    if (ordered_.empty() || id < ordered_.front().id || id > ordered_.back().id) return 0;
    if (evenlySpaced_ && step_ > 0) {
        const long long offset = static_cast<long long>(id) - ordered_.front().id;
        return offset % step_ ? 0 : static_cast<std::uint32_t>(offset / step_ + 1);
    }
    // Interpolation finds an id of an evenly numbered file at the first guess; taking turns with
    // bisection keeps any other numbering within twice the steps of a binary search.
    std::size_t lo = 0, hi = ordered_.size() - 1;
    bool interpolate = true;
    while (lo <= hi) {
        long long a = ordered_[lo].id, b = ordered_[hi].id;
        if (id < a || id > b) return 0;
        std::size_t mid;
        if (interpolate && b > a) {
            mid = lo + static_cast<std::size_t>(static_cast<double>(id - a) / static_cast<double>(b - a) *
                                                static_cast<double>(hi - lo));
            if (mid > hi) mid = hi;
        } else {
            mid = lo + (hi - lo) / 2;
        }
        interpolate = !interpolate;
        int m = ordered_[mid].id;
        if (m == id) return ordered_[mid].index;
        if (m < id) {
            lo = mid + 1;
        } else {
            if (mid == 0) return 0;
            hi = mid - 1;
        }
    }
    return 0;
}

std::uint32_t ZTKInstanceIDC::FindIndex(int id) const {
    if (std::uint32_t i = FindOrdered(id)) return i;
    const std::uint32_t* hashed = hashed_.Find(id);
    return hashed ? *hashed : 0;
}

const ZTKEntityDataC* ZTKInstanceIDC::FindEntity(int id) const {
    if (id < 0) return nullptr;
    std::uint32_t i = FindIndex(id);
    return i ? &records_[i - 1] : nullptr;
}

int ZTKInstanceIDC::AddEntity(int id, std::string_view entityName, const NameEntry& entry,
                              std::string_view paramText) {
    if (id < 0) return 0;
    bool rising = ordered_.empty() || id > ordered_.back().id;
    if (!rising && FindIndex(id)) return 0;
    // The name when it is not interned, the text and its NUL go to the next free place of the work
    // file; a record that does not fit (the input grew after its length was taken) is refused
    // rather than written past the end. Both are parts of the record's text in the file, which
    // also held its id, "#", "=" and ";", so they fit in a work file of the file's length.
    const char* name = entry.stored;
    std::size_t nameBytes = name ? 0 : ZTKEntityDataC::ZTKStoredNameSize(entityName);
    std::size_t need = nameBytes + paramText.size() + 1;
    if (!workFile_.data() || need > workFile_.size() - used_ || paramText.size() >= UINT32_MAX ||
        records_.size() >= UINT32_MAX) {
        return 0;
    }
    char* place = workFile_.data() + used_;
    if (!name) name = ZTKEntityDataC::ZTKStoreName(entityName, place);
    char* text = place + nameBytes;
    if (!paramText.empty()) std::memcpy(text, paramText.data(), paramText.size());
    text[paramText.size()] = '\0';
    used_ += need;

    // The text ends at its first NUL, as the entries hand it out.
    const void* nul = paramText.empty() ? nullptr : std::memchr(text, '\0', paramText.size());
    const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : paramText.size();
    records_.emplace_back().SetRecord(id, name, text, static_cast<std::uint32_t>(length));
    Slot slot{id, static_cast<std::uint32_t>(records_.size())};
    if (rising) {
        if (ordered_.size() == 1) step_ = static_cast<long long>(id) - ordered_.back().id;
        if (!ordered_.empty() && (static_cast<long long>(id) - ordered_.back().id != step_ ||
                                  slot.index != ordered_.size() + 1)) {
            evenlySpaced_ = false;
        }
        ordered_.push_back(slot);
    } else {
        hashed_.Insert(slot.id, slot.index);
    }

    // Only stored records enter the id lists, so a dropped duplicate never lists an id whose
    // record is another entity.
    if (entry.list == IdList::Complex) {
        complexIds_.push_back(id);
    } else if (entry.list == IdList::Styled) {
        styledIds_.push_back(id);
    }
    return 1;
}

const std::vector<int>* ZTKInstanceIDC::GetIdList(std::string_view entityName) const {
    if (entityName == ZTK_COMPLEX_INSTANCE) return &complexIds_;
    if (entityName == kStyledItem) return &styledIds_;
    return nullptr;
}

}  // namespace ztk
