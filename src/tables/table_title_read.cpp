// The drawing-title data of a read file: the PRESENTATION_SIZE pairs, kept as the file loads, and
// the DRAUGHTING_TITLE instances with their drawing revisions and definitions and the contract,
// approval and organization assignments that fill the attribute block of a titled revision,
// gathered once the whole file is loaded.
//
// A title, an assignment or a date may come before or after the instances it refers to: the
// gathering follows references through the instance table, which then holds every instance. A
// step that cannot follow its chain of references keeps nothing more and returns 0.
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/open_info.h"
#include "base/text_util.h"
#include "p21/split_params.h"
#include "readbase/map_base.h"
#include "tables/table_elements.h"
#include "tables/table_manager.h"

namespace ztk {

namespace {

bool StartsWith(std::string_view text, char c) {
    std::size_t i = text.find_first_not_of(" \t\r\n\v\f");
    return i != std::string_view::npos && text[i] == c;
}
bool IsReference(std::string_view text) { return StartsWith(text, '#'); }
bool IsList(std::string_view text) { return StartsWith(text, '('); }
bool IsString(std::string_view text) { return StartsWith(text, '\''); }

// One instance reached through a reference: its id, entity name and parameters.
struct Followed {
    int id = 0;
    std::string entityName;
    ZTKParamList params;
};

// Follows a reference into the instance table: false when the instance is missing or its
// parameter count lies outside [minCount, maxCount].
bool Follow(const ZTKInstanceIDC* instances, int id, std::size_t minCount, std::size_t maxCount, Followed* out) {
    const ZTKEntityDataC* e = instances ? instances->FindEntity(id) : nullptr;
    if (!e) return false;
    out->id = id;
    out->entityName = e->GetEntityName();
    out->params.clear();
    e->GetParamList(out->params);
    return out->params.size() >= minCount && out->params.size() <= maxCount;
}
bool Follow(const ZTKInstanceIDC* instances, int id, std::size_t count, Followed* out) {
    return Follow(instances, id, count, count, out);
}

std::string StringAt(const ZTKParamList& params, int k) {
    std::string s;
    ZTKMapEntAConvC(&params).GetString(k, &s);
    return s;
}
int ReferenceAt(const ZTKParamList& params, int k) {
    int id = 0;
    ZTKMapEntAConvC(&params).GetReference(k, &id);
    return id;
}
std::vector<int> ReferencesAt(const ZTKParamList& params, int k) {
    std::vector<int> ids;
    int count = 0;
    ZTKMapEntAConvC(&params).GetReferenceList(k, &count, &ids);
    return ids;
}
int IntegerAt(const ZTKParamList& params, int k) {
    int v = 0;
    ZTKMapEntAConvC(&params).GetInteger(k, &v);
    return v;
}

}  // namespace

void ZTKTableManagerC::TakeTitleText(char* field, const std::string& text, const std::string& entityName, int id) {
    if (text.size() > static_cast<std::size_t>(kZTKTableNameLimit)) {
        ZTKRecordError(msg::kTextCut, entityName, "#" + std::to_string(id), entityName);
    }
    ZTKCopyBounded(field, ZTK_TEXT_FIELD_SIZE, text.c_str());
}

int ZTKTableManagerC::ReadPresentationSize(const ZTKInstanceRecord& record) {
    NoteLoadRecord(record);
    ZTKParamList params;
    ZTKSplitParams(record.paramText, params);
    if (params.size() != 2 || !IsReference(params[0]) || !IsReference(params[1])) return 0;
    ZTKPresentationSizeC size{ReferenceAt(params, 0), ReferenceAt(params, 1)};
    presentationIndex_.emplace(size.representationId, presentationSizes_.size());
    presentationSizes_.push_back(size);
    return 1;
}

int ZTKTableManagerC::FindPresentationSize(int representationId) const {
    auto it = presentationIndex_.find(representationId);
    return it == presentationIndex_.end() ? -1 : presentationSizes_[it->second].sizeId;
}

int ZTKTableManagerC::NoteTitleRecord(const ZTKInstanceRecord& record) {
    NoteLoadRecord(record);
    return 1;
}

void ZTKTableManagerC::GatherTitleData() {
    titles_.clear();
    titleItemIndex_.clear();
    attributeInfos_.clear();
    attributeIndex_.clear();
    approvalDates_.clear();
    approvalIndex_.clear();
    if (!instances_) return;
    // The assignments fill the blocks that the titles make, and an approval assignment takes the
    // date of an APPROVAL_DATE_TIME: each group is gathered before the ones that look for it.
    enum Group { kTitles, kDates, kAssignments, kGroupCount };
    auto groupOf = [](const ZTKInstanceRecord& r) {
        if (r.kind == ZTKRecordDraughtingTitle) return kTitles;
        return r.entityName == "APPROVAL_DATE_TIME" ? kDates : kAssignments;
    };
    for (int group = kTitles; group < kGroupCount; ++group) {
        for (const ZTKInstanceRecord& noted : loadRecords_) {
            if (noted.kind != ZTKRecordDraughtingTitle && noted.kind != ZTKRecordTitleAssignment) continue;
            if (groupOf(noted) != group) continue;
            // A record whose text did not fit in the instance table was never stored.
            const ZTKEntityDataC* stored = instances_->FindEntity(noted.id);
            if (!stored) continue;
            if (group == kTitles) {
                ReadDraughtingTitle(noted, stored->GetParamView());
            } else {
                ReadTitleInstance(noted, stored->GetParamView());
            }
        }
    }
}

int ZTKTableManagerC::ReadDraughtingTitle(const ZTKInstanceRecord& record, std::string_view text) {
    ZTKParamList params;
    ZTKSplitParams(text, params);
    if (params.size() != 3 || !IsList(params[0]) || !IsString(params[2])) return 0;
    ZTKDranghtingTitleC title;
    title.itemIds = ReferencesAt(params, 0);
    title.name = StringAt(params, 2);
    for (int item : title.itemIds) titleItemIndex_.emplace(item, titles_.size());
    titles_.push_back(std::move(title));
    ReadTitle(record, text);
    return 1;
}

int ZTKTableManagerC::FindDrawingTitle(int itemId, std::string* name) const {
    auto it = titleItemIndex_.find(itemId);
    if (it == titleItemIndex_.end()) return 0;
    if (name) *name = titles_[it->second].name;
    return 1;
}

int ZTKTableManagerC::ReadTitleInstance(const ZTKInstanceRecord& record, std::string_view text) {
    using Step = int (ZTKTableManagerC::*)(const ZTKInstanceRecord&, std::string_view);
    static const std::pair<const char*, Step> kSteps[] = {
        {"DRAUGHTING_TITLE", &ZTKTableManagerC::ReadTitle},
        {"DRAUGHTING_CONTRACT_ASSIGNMENT", &ZTKTableManagerC::ReadContractAssignment},
        {"APPROVAL_DATE_TIME", &ZTKTableManagerC::ReadApprovalDateTime},
        {"DRAUGHTING_APPROVAL_ASSIGNMENT", &ZTKTableManagerC::ReadApprovalAssignment},
        {"DRAUGHTING_ORGANIZATION_ASSIGNMENT", &ZTKTableManagerC::ReadOrganizationAssignment},
    };
    if (!instances_) return 0;
    for (const auto& [name, step] : kSteps) {
        if (record.entityName == name) return (this->*step)(record, text);
    }
    return 1;
}

// DRAUGHTING_TITLE((items),language,'contents'): one attribute record per titled drawing
// revision, with the title, the revision and the number and type of its drawing definition.
int ZTKTableManagerC::ReadTitle(const ZTKInstanceRecord& record, std::string_view text) {
    if (!instances_) return 0;
    ZTKParamList params;
    ZTKSplitParams(text, params);
    if (params.size() != 3) return 0;
    const std::string contents = StringAt(params, 2);
    for (int item : ReferencesAt(params, 0)) {
        if (!instances_->FindEntity(item)) continue;
        // Built where it is kept, its padding zeroed: the structure is handed out byte for byte.
        attributeInfos_.emplace_back();
        tagATTRIBUTEINFO& info = attributeInfos_.back();
        std::memset(static_cast<void*>(&info.attribute), 0, sizeof info.attribute);
        info.id = item;
        TakeTitleText(info.attribute.title, contents, record.entityName, record.id);
        Followed revision, definition;
        if (!Follow(instances_, item, 3, &revision)) {
            attributeInfos_.pop_back();
            return 0;
        }
        TakeTitleText(info.attribute.revision, StringAt(revision.params, 2), revision.entityName, revision.id);
        if (!Follow(instances_, ReferenceAt(revision.params, 1), 2, &definition)) {
            attributeInfos_.pop_back();
            return 0;
        }
        TakeTitleText(info.attribute.drawing_number, StringAt(definition.params, 0), definition.entityName,
                      definition.id);
        TakeTitleText(info.attribute.drawing_type, StringAt(definition.params, 1), definition.entityName,
                      definition.id);
        attributeIndex_.emplace(item, attributeInfos_.size() - 1);
    }
    return 1;
}

tagATTRIBUTEINFO* ZTKTableManagerC::FindAttributeRecord(int itemId) {
    auto it = attributeIndex_.find(itemId);
    return it == attributeIndex_.end() ? nullptr : &attributeInfos_[it->second];
}

const tagATTRIBUTEINFO* ZTKTableManagerC::FindAttributeInfo(int itemId) const {
    auto it = attributeIndex_.find(itemId);
    return it == attributeIndex_.end() ? nullptr : &attributeInfos_[it->second];
}

// DRAUGHTING_CONTRACT_ASSIGNMENT(#contract,(items)): the contract's name and purpose and its
// type's description.
int ZTKTableManagerC::ReadContractAssignment(const ZTKInstanceRecord& record, std::string_view text) {
    ZTKParamList params;
    ZTKSplitParams(text, params);
    if (params.size() != 2 || !IsReference(params[0]) || !IsList(params[1])) return 0;
    Followed contract, contractType;
    if (!Follow(instances_, ReferenceAt(params, 0), 3, &contract) || !IsReference(contract.params[2])) return 0;
    if (!Follow(instances_, ReferenceAt(contract.params, 2), 1, &contractType)) return 0;
    const std::string name = StringAt(contract.params, 0);
    const std::string purpose = StringAt(contract.params, 1);
    const std::string description = StringAt(contractType.params, 0);
    for (int item : ReferencesAt(params, 1)) {
        tagATTRIBUTEINFO* info = FindAttributeRecord(item);
        if (!info) continue;
        info->attributeInstanceId = record.id;
        TakeTitleText(info->attribute.contract_name, name, contract.entityName, contract.id);
        TakeTitleText(info->attribute.contract_purpose, purpose, contract.entityName, contract.id);
        TakeTitleText(info->attribute.contract_type, description, contractType.entityName, contractType.id);
    }
    return 1;
}

// APPROVAL_DATE_TIME(#date,#approval).
int ZTKTableManagerC::ReadApprovalDateTime(const ZTKInstanceRecord&, std::string_view text) {
    ZTKParamList params;
    ZTKSplitParams(text, params);
    if (params.size() != 2 || !IsReference(params[0]) || !IsReference(params[1])) return 0;
    tagAPPDATETIMEINFO date{ReferenceAt(params, 0), ReferenceAt(params, 1)};
    approvalIndex_.emplace(date.approvalId, approvalDates_.size());
    approvalDates_.push_back(date);
    return 1;
}

// DRAUGHTING_APPROVAL_ASSIGNMENT(#approval,(items)): the calendar date of the approval's first
// APPROVAL_DATE_TIME, CALENDAR_DATE(year,day,month).
int ZTKTableManagerC::ReadApprovalAssignment(const ZTKInstanceRecord&, std::string_view text) {
    ZTKParamList params;
    ZTKSplitParams(text, params);
    if (params.size() != 2 || !IsReference(params[0])) return 0;
    auto date = approvalIndex_.find(ReferenceAt(params, 0));
    if (date == approvalIndex_.end() || !IsList(params[1])) return 0;
    Followed calendar;
    if (!Follow(instances_, approvalDates_[date->second].calendarDateId, 3, &calendar)) return 0;
    const int year = IntegerAt(calendar.params, 0);
    const int day = IntegerAt(calendar.params, 1);
    const int month = IntegerAt(calendar.params, 2);
    for (int item : ReferencesAt(params, 1)) {
        tagATTRIBUTEINFO* info = FindAttributeRecord(item);
        if (!info) continue;
        info->attribute.year = year;
        info->attribute.month = month;
        info->attribute.day = day;
    }
    return 1;
}

// DRAUGHTING_ORGANIZATION_ASSIGNMENT(#organization,#role,(items)): the organization's name as
// the creator or the owner, by the role.
int ZTKTableManagerC::ReadOrganizationAssignment(const ZTKInstanceRecord&, std::string_view text) {
    ZTKParamList params;
    ZTKSplitParams(text, params);
    if (params.size() != 3 || !IsReference(params[0]) || !IsReference(params[1]) || !IsList(params[2])) return 0;
    Followed organization, role;
    if (!Follow(instances_, ReferenceAt(params, 0), 2, 3, &organization)) return 0;
    if (!Follow(instances_, ReferenceAt(params, 1), 1, &role)) return 0;
    const std::string roleName = StringAt(role.params, 0);
    const std::string name = StringAt(organization.params, organization.params.size() == 2 ? 0 : 1);
    const bool creator = ZTKEqualsNoCase(roleName, "creator");
    const bool owner = ZTKEqualsNoCase(roleName, "owner");
    for (int item : ReferencesAt(params, 2)) {
        tagATTRIBUTEINFO* info = FindAttributeRecord(item);
        if (!info) continue;
        if (creator) TakeTitleText(info->attribute.creator_name, name, organization.entityName, organization.id);
        if (owner) TakeTitleText(info->attribute.owner_name, name, organization.entityName, organization.id);
    }
    return 1;
}

void ZTKTableManagerC::GetAttributeData(ZTKF_ATTRIBUTE* out) const {
    if (!out) return;
    std::memset(out, 0, sizeof *out);
    if (titleId_ == -1) return;
    if (const tagATTRIBUTEINFO* info = FindAttributeInfo(titleId_)) std::memcpy(out, &info->attribute, sizeof *out);
}

int ZTKTableManagerC::GetAttributeID() const {
    if (titleId_ == -1) return -1;
    const tagATTRIBUTEINFO* info = FindAttributeInfo(titleId_);
    return info ? info->attributeInstanceId : -1;
}

}  // namespace ztk
