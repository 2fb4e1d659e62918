#include "schema/entity_schema.h"

namespace ztk {

int ZTKEntitySchemaC::CheckSchema() { return 1; }

}  // namespace ztk
