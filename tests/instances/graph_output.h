// Writes instance graphs into a real output file and reads back what reached the disk.
#pragma once

#include <initializer_list>
#include <string>

#include "instances/instance.h"
#include "p21/output_file.h"
#include "support/test_support.h"

namespace ztktest {

// The text of a file with every CR LF turned back into '\n' (a lone '\n' is kept, so that a
// missing CR shows as a difference).
inline std::string WithoutCR(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out += bytes[i];
    }
    return out;
}

// An output file in the test's directory; Text() closes it and returns what it holds.
class GraphOutput {
public:
    explicit GraphOutput(const char* name = "graph.p21") : path_(name) { file_.Open(path_.c_str()); }
    ztk::ZTKPart21FileC* file() { return &file_; }
    int Write(std::initializer_list<ztk::ZTKInstanceC*> roots) {
        for (ztk::ZTKInstanceC* r : roots) {
            if (int rc = r->WriteInstance(&file_)) return rc;
        }
        return 0;
    }
    std::string Bytes() {
        file_.Close();
        return ReadFile(path_);
    }
    std::string Text() { return WithoutCR(Bytes()); }

private:
    std::string path_;
    ztk::ZTKPart21FileC file_;
};

}  // namespace ztktest
