// One pending error or notice, as the recorders make it (base/errors.h) and the process state
// keeps it until PopMsg takes it.
#pragma once

#include <string>

namespace ztk {

class ZTKErrorRecC {
public:
    ZTKErrorRecC(int code, const char* name);
    virtual ~ZTKErrorRecC() = default;

    int code;              // negative, as recorded
    std::string message;   // the formatted message (CP932); the table text before formatting
    std::string name;      // the feature, table, assembly or instance concerned (bounded); may be empty

    // The log line: name, " : ", the positive code, " : ", the message, a line end.
    std::string LogLine() const;
};

}  // namespace ztk
