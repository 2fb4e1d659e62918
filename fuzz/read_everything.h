// Reads a whole file through the read exports: every table, every assembly of each type and every
// feature of each, each loop bounded, freeing what it is handed. Shared by the fuzz target and the
// corpus test, so that a finding replays exactly as it was found.
#pragma once

#include "base/errors.h"
#include "ztk_ap202.h"

namespace ztkfuzz {

// Opens `name` for reading and reads everything; the number of features handed out, or -1 when
// the open failed. Pending records are dropped at the end.
inline int ReadEverything(const char* name) {
    char path[260] = {};
    for (int i = 0; i < 259 && name[i]; ++i) path[i] = name[i];
    char texts[4][257];
    int features = -1;
    if (ZTKopen_AP202(path, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]) == 0) {
        features = 0;
        for (int type = 1; type <= 7; ++type) {
            for (int i = 0; i < 300; ++i) {
                alignas(8) unsigned char element[400] = {};
                int end = 1;
                if (ZTKread_table_AP202(type, element, &end) < 0 || end) break;
            }
        }
        for (int type : {1, 3, 2}) {
            for (int a = 0; a < 50; ++a) {
                void* assembly = nullptr;
                int end = 1;
                const int r = ZTKread_assembly_name_AP202(type, assembly, &end);
                if (assembly) ZTKdelete_assembly_AP202(type, assembly);
                if (r < 0) break;
                for (int f = 0; f < 500; ++f) {
                    char feature[64] = "";
                    void* data = nullptr;
                    int last = 1;
                    const int k = ZTKread_next_feature_AP202(feature, data, &last);
                    if (data) {
                        ++features;
                        ZTKdelete_feature_AP202(feature, data);
                    }
                    if (k < 0 || last) break;
                }
                if (end || type == 1) break;
            }
        }
        ZTKclose_AP202();
    }
    ztk::ZTKClearErrorList();
    return features;
}

}  // namespace ztkfuzz
