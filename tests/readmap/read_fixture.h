// Helpers of the read-road tests: open a file for reading, read assemblies and every feature of
// the current assembly through the exports.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "ztk_ap202.h"

namespace readtest {

// One feature handed out by read_next_feature.
struct Read {
    std::string type;
    void* data = nullptr;
    int result = 0;
    int end = 0;
};

// Owns what it reads and hands it back to the delete exports.
class Reader {
public:
    ~Reader() { Free(); }

    int Open(const char* path) {
        char file[260];
        std::snprintf(file, sizeof file, "%s", path);
        char texts[4][257] = {};
        return ZTKopen_AP202(file, 0, 0.01, 0.01, 0.01, 2, 2, texts[0], texts[1], texts[2], texts[3]);
    }
    // The assembly of the type: its number; the structure is kept until the next call.
    int Assembly(int type, int* end = nullptr) {
        FreeAssembly();
        int e = -7;
        assemblyType_ = type;
        int r = ZTKread_assembly_name_AP202(type, assembly_, &e);
        if (end) *end = e;
        return r;
    }
    template <class S>
    const S& AssemblyAs() const {
        return *static_cast<const S*>(assembly_);
    }
    // Every feature of the current assembly up to the end flag or an error (at most `limit`).
    const std::vector<Read>& Features(int limit = 1000) {
        FreeFeatures();
        for (int i = 0; i < limit; ++i) {
            Read r;
            char type[64] = "";
            r.end = -7;
            r.result = ZTKread_next_feature_AP202(type, r.data, &r.end);
            r.type = type;
            features_.push_back(r);
            if (r.result < 0 || r.end == 1) break;
        }
        return features_;
    }
    // The types of the features read last, "!" and the code for a failed call.
    std::vector<std::string> Types() const {
        std::vector<std::string> out;
        for (const Read& r : features_) out.push_back(r.result < 0 ? "!" + std::to_string(r.result) : r.type);
        return out;
    }
    std::vector<int> Ends() const {
        std::vector<int> out;
        for (const Read& r : features_) out.push_back(r.end);
        return out;
    }
    template <class S>
    const S& At(std::size_t i) const {
        return *static_cast<const S*>(features_.at(i).data);
    }
    void Free() {
        FreeFeatures();
        FreeAssembly();
    }

private:
    void FreeFeatures() {
        for (Read& r : features_) {
            if (r.data) {
                char type[64];
                std::snprintf(type, sizeof type, "%s", r.type.c_str());
                ZTKdelete_feature_AP202(type, r.data);
            }
        }
        features_.clear();
    }
    void FreeAssembly() {
        if (assembly_) ZTKdelete_assembly_AP202(assemblyType_, assembly_);
        assembly_ = nullptr;
    }

    std::vector<Read> features_;
    void* assembly_ = nullptr;
    int assemblyType_ = 0;
};

// The codes of the pending records, newest first (the records are taken out).
inline std::vector<int> Codes() {
    std::vector<int> out;
    for (const auto& p : ztktest::PopAll()) out.push_back(p.code);
    return out;
}

}  // namespace readtest
