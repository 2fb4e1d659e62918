// Both passes of the conformance check over the records of a file opened for reading.
#pragma once

#include "schema/type_model.h"

namespace ztk {

// Checks every record against the dictionary in stored order, recording each record's first
// finding, then records kUnreferenced for every record that no parameter referenced and whose entity
// name is not exempt. Findings are recorded errors; returns 1.
int ZTKCheckSchemaRecords(const ZTKCKRecordSource& records);

// True for the entity names that the unreferenced report leaves out.
bool ZTKIsUnreferencedExempt(std::string_view entityName);

}  // namespace ztk
