// The open arguments, kept for the other parts of the library.
#pragma once

#include <string>
#include <string_view>

#include "base/text_util.h"

namespace ztk {

struct ZTKOpenInfo {
    char fileName[260] = {};
    int readWrite = 0;  // 0 reading, 1 writing
    double tolerance1 = 0.0;  // minimum length, coincidence of points
    double tolerance2 = 0.0;  // equality of angles
    double tolerance3 = 0.0;
    int level = 0;
    int mode = 0;
    char author[257] = {};
    char organization[257] = {};
    char originatingSystem[257] = {};

    void SetForRead(const char* file, int rw, double tol1, double tol2, double tol3, int level, int mode);
    void SetForWrite(const char* file, int rw, double tol1, double tol2, double tol3, int level, int mode,
                     const char* text1, const char* text2, const char* text3);
    void GetReadWrite(int* out) const { *out = readWrite; }
    void GetTolerances(double* tol1, double* tol2) const {
        *tol1 = tolerance1;
        *tol2 = tolerance2;
    }
    // Takes level and mode from a read file's header: 0, or kBadLevel / kBadMode (recorded).
    int CheckHeader(int headerLevel, int headerMode, int foreign);
};

// A read header's preprocessor-version text parted at its first "$$": the open call's fourth
// text before it (cut to 256 bytes, as every text handed out) and the file version after it (cut
// to 256 bytes; empty without "$$"). Both cuts fall on character boundaries.
void ZTKSplitPreprocessorVersion(std::string_view text, std::string& fourthText, std::string& fileVersion);

}  // namespace ztk
