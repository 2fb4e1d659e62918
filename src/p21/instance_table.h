// The read-side table of all instances of a file, by instance id.
#pragma once

namespace ztk {

class ZTKInstanceIDC {
public:
    ZTKInstanceIDC();
    virtual ~ZTKInstanceIDC();
    ZTKInstanceIDC(const ZTKInstanceIDC&) = delete;
    ZTKInstanceIDC& operator=(const ZTKInstanceIDC&) = delete;

    // Creates the work file that holds the parameter texts: 1 done, 0 failed.
    int CreateWorkFile(long long size);
};

}  // namespace ztk
