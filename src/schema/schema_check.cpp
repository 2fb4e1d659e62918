/*
 * Runs the conformance check in two passes over one record source, with a dictionary and a context
 * that live for that call. The first pass checks each record and gathers the positions that
 * references reach; the second reports the records outside that set whose names are not exempt.
 * The second pass has to wait for the whole first one, because a record may be referenced by one
 * stored after it.
 */
#include "schema/schema_check.h"

#include "base/errors.h"
#include "schema/param_reader.h"

namespace ztk {

bool ZTKIsUnreferencedExempt(std::string_view entityName) {
    // Instances that stand on their own in a drawing file: nothing references them.
    static const char* const kExempt[] = {
        "DIMENSION_CALLOUT_RELATIONSHIP", "DRAUGHTING_TITLE",
        "INVISIBILITY",                   "PRESENTATION_LAYER_USAGE",
        "PRESENTATION_SIZE",              "DRAWING_SHEET_REVISION_USAGE",
        "DRAUGHTING_CONTRACT_ASSIGNMENT", "DRAUGHTING_APPROVAL_ASSIGNMENT",
        "APPROVAL_DATE_TIME",             "DRAUGHTING_ORGANIZATION_ASSIGNMENT",
    };
    for (const char* name : kExempt) {
        if (entityName == name) return true;
    }
    return false;
}

int ZTKCheckSchemaRecords(const ZTKCKRecordSource& records) {
    auto dictionary = std::make_unique<ZTKCKDictionaryC>();
    MyContextC context;
    dictionary->SetInstanceTable(&records);
    // Has to come before the first pass: the set ignores positions at or past its size, so without
    // this no reference would be kept.
    context.referenced.Reset(records.RecordCount());
    records.ForEachRecord([&](const ZTKCKRecord& r) { dictionary->CheckInstance(context, r); });
    records.ForEachRecord([&](const ZTKCKRecord& r) {
        if (context.referenced.contains(r.position) || ZTKIsUnreferencedExempt(r.name)) return;
        const std::string name(r.name);
        ZTKRecordError(msg::kUnreferenced, name, r.id, name);
    });
    return 1;
}

}  // namespace ztk
