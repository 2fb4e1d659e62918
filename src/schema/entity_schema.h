// The conformance check of every file read against the supported AP202 subset.
#pragma once

namespace ztk {

class ZTKPart21ReaderC;

class ZTKEntitySchemaC {
public:
    explicit ZTKEntitySchemaC(ZTKPart21ReaderC* reader) : reader_(reader) {}
    virtual ~ZTKEntitySchemaC() = default;
    // Checks every record of the reader's instance table and reports the unreferenced ones;
    // findings are recorded errors and never stop the open. Returns 1.
    int CheckSchema();

private:
    ZTKPart21ReaderC* reader_;
};

}  // namespace ztk
