// Test helpers over hand-written instance lines and the pending error records.
#pragma once

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/process_state.h"
#include "p21/instance_table.h"

namespace ztktest {

// An instance table over lines "#id=NAME(params)" and "#id=(PART()PART())".
class Instances {
public:
    explicit Instances(const std::vector<std::string>& lines) {
        table.CreateWorkFile(1 << 16);
        for (const std::string& line : lines) {
            ztk::ZTKInstanceRecord r;
            std::size_t eq = line.find('='), open = line.find('(');
            r.id = std::stoi(line.substr(1, eq - 1));
            r.entityName = open == eq + 1 ? ztk::ZTK_COMPLEX_INSTANCE : line.substr(eq + 1, open - eq - 1);
            r.kind = ztk::ZTKRecordKindOf(r.entityName);
            r.paramText = line.substr(open);
            table.AddEntity(r);
        }
    }
    ztk::ZTKInstanceIDC table;
};

// The codes of the pending records, oldest first; the list is emptied.
inline std::vector<int> PendingCodes() {
    std::vector<int> codes;
    for (const auto& r : ztk::ZTKProcess().errors) codes.push_back(r->code);
    ztk::ZTKClearErrorList();
    return codes;
}

}  // namespace ztktest
