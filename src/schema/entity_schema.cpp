/*
 * Presents the reader's instance table as the record source that the conformance check works on,
 * and runs the check over it. CheckSchema builds the adapter on its stack for one call, and the
 * adapter just refers to the table. Without a reader or a table it returns 1 with nothing checked.
 */
#include "schema/entity_schema.h"

#include "p21/instance_table.h"
#include "p21/reader.h"
#include "schema/schema_check.h"

namespace ztk {

namespace {

// The instance table as the check reads it.
class InstanceTableRecords : public ZTKCKRecordSource {
public:
    explicit InstanceTableRecords(const ZTKInstanceIDC& table) : table_(table) {}

    bool FindRecord(int id, ZTKCKRecord* out) const override {
        // Positions are one-based here, with 0 for an id that is not in the table: position 1 is
        // record index 0.
        const std::uint32_t position = table_.FindPosition(id);
        if (!position) return false;
        *out = RecordAt(position - 1);
        return true;
    }
    std::size_t RecordCount() const override { return table_.GetRecordCount(); }
    ZTKCKRecord RecordAt(std::size_t index) const override {
        const ZTKEntityDataC& e = table_.GetRecords()[index];
        return ZTKCKRecord{e.GetInstanceId(), e.GetEntityName(), e.GetParamView(), index};
    }

private:
    const ZTKInstanceIDC& table_;
};

}  // namespace

int ZTKEntitySchemaC::CheckSchema() {
    const ZTKInstanceIDC* table = reader_ ? reader_->GetInstanceTable() : nullptr;
    if (!table) return 1;
    InstanceTableRecords records(*table);
    return ZTKCheckSchemaRecords(records);
}

}  // namespace ztk
