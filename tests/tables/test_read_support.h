// Helpers of the table reading tests: the objects of an open for reading, loaded directly so
// that the table manager can be asked, and a file made of given instance lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/log.h"
#include "base/open_info.h"
#include "p21/instance_table.h"
#include "p21/reader.h"
#include "readmap/read_manager.h"
#include "readmap/record_router.h"
#include "support/test_support.h"
#include "tables/table_manager.h"

namespace readtest {

// The objects of an open for reading, with the log open; the direct load runs no schema check.
struct Loaded {
    ztk::ZTKOpenInfo info;
    ztk::ZTKInstanceIDC table;
    ztk::ZTKTableManagerC tables{&info, &table};
    ztk::ZTKReadAP202ManagerC reads{&table, &tables, &info};
    ztk::ZTKReadRecordRouterC router{&tables, &reads};
    ztk::ZTKPart21ReaderC reader{&router, &info, &table};

    Loaded() {
        ztk::ZTKOpenLog();
        info.level = 2;
        info.mode = 2;
        info.tolerance1 = 0.01;
    }
    ~Loaded() { ztk::ZTKCloseLog(); }
    // Loads the file and, when that succeeded, rebuilds the tables: the load's result.
    int Load(const char* path) {
        int r = reader.Load(path);
        if (r == 1) tables.BuildTables();
        return r;
    }
};

inline const char kHeader[] =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('TALVEK level2 AP202_mode'),'2;1');\n"
    "FILE_NAME('t.stp','2024-01-01T00:00:00',(''),(''),'TALVEK_API_Ver3.20','',' ');\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n"
    "#10=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\n";

// Writes a file of the instance lines and loads it.
inline void LoadLines(Loaded& l, const std::string& lines) {
    ztktest::WriteFile("in.stp", std::string(kHeader) + lines + "ENDSEC;\nEND-ISO-10303-21;\n");
    ASSERT_EQ(1, l.Load("in.stp"));
}

// The id of the first instance line of a file's text that holds the text, or -1.
inline int IdOf(const std::string& file, const std::string& text) {
    std::size_t at = file.find(text);
    if (at == std::string::npos) return -1;
    std::size_t start = file.rfind('#', at);
    return start == std::string::npos ? -1 : std::stoi(file.substr(start + 1));
}

}  // namespace readtest
