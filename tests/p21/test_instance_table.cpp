// The instance table: storing and finding by id, id lists, parameter lists and the work file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "p21/instance_table.h"
#include "support/test_support.h"
#include "p21/test_load_support.h"

using ztk::ZTKEntityDataC;
using ztk::ZTKInstanceIDC;
using ztk::ZTKInstanceRecord;

using ztkloadtest::PrivateTempDir;

namespace {

ZTKInstanceRecord Rec(int id, std::string name, std::string params) {
    ZTKInstanceRecord r;
    r.id = id;
    r.entityName = std::move(name);
    r.kind = ztk::ZTKRecordKindOf(r.entityName);
    r.paramText = std::move(params);
    return r;
}


int FilesIn(const std::string& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

// The /proc entry of an open descriptor of this process whose target starts with `target`, or "".
std::string OpenFileNamed(const std::string& target) {
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        std::string to = std::filesystem::read_symlink(e.path(), ec).string();
        if (!ec && to.rfind(target, 0) == 0) return e.path().string();
    }
    return std::string();
}

}  // namespace

TEST(InstanceTable, IdsAcrossBucketsAndPagesAreFoundAgain) {
    ZTKInstanceIDC table;
    ASSERT_EQ(table.CreateWorkFile(4096), 1);
    const int ids[] = {7, 10 * 32768 + 7, 17, 17 + 7000000, 27, INT_MAX, 0};
    for (int id : ids) EXPECT_EQ(table.AddEntity(Rec(id, "CIRCLE", "(#" + std::to_string(id) + ")")), 1) << id;
    for (int id : ids) {
        const ZTKEntityDataC* e = table.FindEntity(id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e->GetInstanceId(), id);
        EXPECT_EQ(std::string(e->GetParamTextPtr()), "(#" + std::to_string(id) + ")");
    }
    for (int id : {8, 37, 10 * 32768 + 17, -7, INT_MIN}) EXPECT_EQ(table.FindEntity(id), nullptr) << id;
    ASSERT_EQ(table.GetRecordCount(), 7u);
    EXPECT_EQ(table.GetRecords()[1].GetInstanceId(), 10 * 32768 + 7);  // stored order
}

TEST(InstanceTable, EmptyTableFindsNothing) {
    ZTKInstanceIDC table;
    EXPECT_EQ(table.FindEntity(20), nullptr);
    EXPECT_EQ(table.AddEntity(Rec(20, "CIRCLE", "()")), 0);  // no work file to hold the text
}

TEST(InstanceTable, IndexFollowsTheNumberOfRecordsNotTheLargestId) {
    ZTKInstanceIDC low, high;
    ASSERT_EQ(low.CreateWorkFile(64), 1);
    ASSERT_EQ(high.CreateWorkFile(64), 1);
    low.AddEntity(Rec(20, "A", "()"));
    high.AddEntity(Rec(INT_MAX, "A", "()"));
    EXPECT_EQ(low.GetIndexCapacity(), high.GetIndexCapacity());

    ZTKInstanceIDC many;
    ASSERT_EQ(many.CreateWorkFile(1 << 20), 1);
    for (int i = 0; i < 50000; ++i) ASSERT_EQ(many.AddEntity(Rec(INT_MAX - i * 40000, "A", "()")), 1);
    EXPECT_LE(many.GetIndexCapacity(), 4u * 50000);
    EXPECT_NE(many.FindEntity(INT_MAX - 49999 * 40000), nullptr);
}

TEST(InstanceTable, DuplicateIsRefusedAndNotListed) {
    ZTKInstanceIDC table;
    ASSERT_EQ(table.CreateWorkFile(4096), 1);
    EXPECT_EQ(table.AddEntity(Rec(30, "ZTK_COMPLEX_INSTANCE", "(A()B())")), 1);
    EXPECT_EQ(table.AddEntity(Rec(40, "STYLED_ITEM", "('',(#50),#60)")), 1);
    EXPECT_EQ(table.AddEntity(Rec(40, "CIRCLE", "(1)")), 0);
    EXPECT_EQ(table.AddEntity(Rec(30, "STYLED_ITEM", "(2)")), 0);
    EXPECT_EQ(table.AddEntity(Rec(10, "ZTK_COMPLEX_INSTANCE", "(C())")), 1);
    EXPECT_EQ(table.AddEntity(Rec(50, "CIRCLE", "(3)")), 1);

    ASSERT_NE(table.GetIdList("ZTK_COMPLEX_INSTANCE"), nullptr);
    EXPECT_EQ(*table.GetIdList("ZTK_COMPLEX_INSTANCE"), (std::vector<int>{30, 10}));
    EXPECT_EQ(*table.GetIdList("STYLED_ITEM"), (std::vector<int>{40}));
    EXPECT_EQ(table.GetIdList("CIRCLE"), nullptr);
    EXPECT_EQ(table.FindEntity(40)->GetEntityName(), "STYLED_ITEM");
    EXPECT_EQ(table.GetRecordCount(), 4u);
}

TEST(InstanceTable, ParamListSplitsByKind) {
    ZTKInstanceIDC table;
    ASSERT_EQ(table.CreateWorkFile(4096), 1);
    table.AddEntity(Rec(10, "ZTK_COMPLEX_INSTANCE", "(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))"));
    table.AddEntity(Rec(20, "CARTESIAN_POINT", "('',(0.,1.))"));
    table.AddEntity(Rec(30, "LENGTH_UNIT", "()"));

    std::vector<std::string> out = {"kept"};
    EXPECT_EQ(table.FindEntity(10)->GetParamList(out), 1);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "LENGTH_UNIT()", "NAMED_UNIT(*)", "SI_UNIT(.MILLI.,.METRE.)"}));
    out.clear();
    table.FindEntity(20)->GetParamList(out);
    EXPECT_EQ(out, (std::vector<std::string>{"''", "(0.,1.)"}));
    out.clear();
    EXPECT_EQ(table.FindEntity(30)->GetParamList(out), 1);
    EXPECT_TRUE(out.empty());

    ZTKEntityDataC blank;
    std::string text = "unchanged";
    EXPECT_EQ(blank.GetParamText(text), 0);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(blank.GetParamList(out), 0);
    EXPECT_EQ(blank.GetInstanceId(), -1);
    EXPECT_EQ(blank.GetKind(), -1);
    EXPECT_EQ(blank.GetEntityName(), "");
}

TEST(InstanceTable, NoTextIsWrittenPastTheWorkFile) {
    ZTKInstanceIDC table;
    ASSERT_EQ(table.CreateWorkFile(11), 1);
    EXPECT_EQ(table.AddEntity(Rec(20, "A", "(12345)")), 1);  // 8 bytes with the NUL
    EXPECT_EQ(table.AddEntity(Rec(30, "A", "(12)")), 0);     // 5 more would pass the end
    EXPECT_EQ(table.AddEntity(Rec(40, "A", "()")), 1);       // 3 fit exactly
    EXPECT_EQ(table.FindEntity(30), nullptr);
    EXPECT_STREQ(table.FindEntity(40)->GetParamTextPtr(), "()");
}

TEST(InstanceTable, WorkFileIsPrivateAndRemovedWithTheTable) {
    std::string dir = PrivateTempDir();
    {
        ZTKInstanceIDC table;
        ASSERT_EQ(table.CreateWorkFile(1000000), 1);
        const std::string& path = table.GetWorkFilePath();
        EXPECT_EQ(path.rfind(dir + "/ZTK", 0), 0u) << path;
        // The name is gone at once, so a killed process leaves nothing; the open file stays.
        EXPECT_EQ(FilesIn(dir), 0);
        std::string open = OpenFileNamed(path + " (deleted)");
        ASSERT_FALSE(open.empty());
        struct stat st;
        ASSERT_EQ(::stat(open.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600);
        EXPECT_EQ(st.st_size, 1000000);
        ASSERT_EQ(table.AddEntity(Rec(10, "A", "(1)")), 1);
        EXPECT_STREQ(table.FindEntity(10)->GetParamTextPtr(), "(1)");
    }
    EXPECT_EQ(FilesIn(dir), 0);
    EXPECT_EQ(OpenFileNamed(dir), "");
    {
        ZTKInstanceIDC table;
        EXPECT_EQ(table.CreateWorkFile(0), 0);  // an empty store cannot be mapped
    }
    EXPECT_EQ(FilesIn(dir), 0);
    setenv("TMPDIR", (dir + "/missing").c_str(), 1);
    ZTKInstanceIDC table;
    EXPECT_EQ(table.CreateWorkFile(100), 0);
    unsetenv("TMPDIR");
}

// Files that give instances names of their own: past the interned names, a name is kept beside its
// record's text, and a work file of the file's length still holds every record (its "#", id, "="
// and ";" leave room for the name's length). A long name and the complex name read back too.
TEST(InstanceTable, NamesOfTheirOwnFitInAWorkFileOfTheFileLength) {
    std::vector<ZTKInstanceRecord> records;
    long long fileBytes = 0;
    auto add = [&](int id, std::string name, std::string params) {
        fileBytes += static_cast<long long>(1 + std::to_string(id).size() + 1 + params.size() + 1);
        if (name != ztk::ZTK_COMPLEX_INSTANCE) fileBytes += static_cast<long long>(name.size());
        records.push_back(Rec(id, std::move(name), std::move(params)));
    };
    for (int i = 1; i <= 6000; ++i) add(i, "E" + std::to_string(i), "()");
    add(7000, std::string(300, 'L'), "()");
    add(7001, std::string(70000, 'M'), "(1.)");
    add(7002, ztk::ZTK_COMPLEX_INSTANCE, "(A()B())");
    for (int i = 1; i <= 9; ++i) add(8000 + i, "E" + std::to_string(i), "(#1)");  // repeated names
    ZTKInstanceIDC table;
    ASSERT_EQ(table.CreateWorkFile(fileBytes), 1);
    for (const ZTKInstanceRecord& r : records) ASSERT_EQ(table.AddEntity(r), 1) << r.id;
    for (const ZTKInstanceRecord& r : records) {
        const ZTKEntityDataC* e = table.FindEntity(r.id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetEntityName(), r.entityName);
        EXPECT_EQ(e->GetParamView(), r.paramText);
        EXPECT_EQ(e->GetKind(), ztk::ZTKRecordOrdinary);
    }
    EXPECT_EQ((std::vector<int>{7002}), *table.GetIdList(ztk::ZTK_COMPLEX_INSTANCE));
}

// The kind and id list of a name are found once and kept with it, also for a name first seen past
// the interned names; an entry's text ends at a NUL the text holds, as it always has.
TEST(InstanceTable, NamesKeepTheirKindAndIdList) {
    ZTKInstanceIDC table;
    ASSERT_EQ(table.CreateWorkFile(1 << 20), 1);
    for (int i = 1; i <= 5000; ++i) ASSERT_EQ(table.AddEntity(Rec(i, "E" + std::to_string(i), "()")), 1);
    const std::pair<const char*, ZTKInstanceIDC::IdList> lists[] = {
        {"STYLED_ITEM", ZTKInstanceIDC::IdList::Styled},
        {ztk::ZTK_COMPLEX_INSTANCE, ZTKInstanceIDC::IdList::Complex},
        {"COLOUR_RGB", ZTKInstanceIDC::IdList::None},
        {"INVISIBILITY", ZTKInstanceIDC::IdList::None},
        {"E17", ZTKInstanceIDC::IdList::None},
    };
    int id = 6000;
    for (const auto& [name, list] : lists) {
        for (int twice = 0; twice < 2; ++twice) {
            const ZTKInstanceIDC::NameEntry entry = table.FindName(name);
            EXPECT_EQ(entry.kind, ztk::ZTKRecordKindOf(name)) << name;
            EXPECT_EQ(entry.list, list) << name;
            ASSERT_EQ(table.AddEntity(++id, name, entry, "(1)"), 1);
            EXPECT_EQ(table.FindEntity(id)->GetEntityName(), name);
            EXPECT_EQ(table.FindEntity(id)->GetKind(), ztk::ZTKRecordKindOf(name));
        }
    }
    EXPECT_EQ(*table.GetIdList("STYLED_ITEM"), (std::vector<int>{6001, 6002}));
    EXPECT_EQ(*table.GetIdList(ztk::ZTK_COMPLEX_INSTANCE), (std::vector<int>{6003, 6004}));

    ASSERT_EQ(table.AddEntity(Rec(7000, "A", std::string("('a\0b')", 7))), 1);
    EXPECT_EQ(table.FindEntity(7000)->GetParamView(), "('a");
}

// Evenly spaced ids (as the library writes them) are found without a search; ids between them,
// outside them, or once a record comes out of order or off the spacing are found as before.
TEST(InstanceTable, EvenlySpacedIdsAndTheirBreaks) {
    const auto check = [](const std::vector<int>& ids) {
        ZTKInstanceIDC table;
        ASSERT_EQ(table.CreateWorkFile(1 << 20), 1);
        for (int id : ids) ASSERT_EQ(table.AddEntity(Rec(id, "A", "(" + std::to_string(id) + ")")), 1) << id;
        std::vector<int> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        for (int probe = sorted.front() - 12; probe <= sorted.back() + 12; ++probe) {
            const ZTKEntityDataC* e = table.FindEntity(probe);
            const bool held = std::binary_search(sorted.begin(), sorted.end(), probe);
            ASSERT_EQ(e != nullptr, held) << probe;
            if (e) {
                EXPECT_EQ(e->GetInstanceId(), probe);
                EXPECT_EQ(e->GetParamView(), "(" + std::to_string(probe) + ")");
                EXPECT_EQ(&table.GetRecords()[table.FindPosition(probe) - 1], e);
            }
        }
    };
    std::vector<int> even;
    for (int id = 10; id <= 5000; id += 10) even.push_back(id);
    check(even);
    check({7});
    check({7, 8});
    std::vector<int> late = even;
    late.insert(late.begin() + 3, 5);  // out of order: hashed, and the later places shift by one
    check(late);
    // Records a few places ahead of their turn, those they skipped coming just after (60 before
    // 20..50, 120 before 80..110), and one skipped place never taken.
    std::vector<int> ahead = {10, 60, 20, 30, 40, 50, 70, 120, 80, 90, 100, 110, 130, 150, 160};
    for (int id = 170; id <= 5000; id += 10) ahead.push_back(id);
    check(ahead);
    check({10, 20, 30, 1000000, 40});  // too wide a skip: the spacing is given up
    std::vector<int> off = even;
    off.push_back(5003);  // off the spacing at the end
    off.push_back(5013);
    check(off);
}

TEST(InstanceRecord, ClearGivesBackTheStorageOfALongInstanceOnly) {
    ZTKInstanceRecord r = Rec(10, "COLOUR_RGB", "('" + std::string(1 << 20, 'A') + "',1.,0.,0.)");
    r.Clear();
    EXPECT_TRUE(r.paramText.empty());
    EXPECT_LT(r.paramText.capacity(), std::size_t{1} << 20);
    r.paramText.assign(1000, 'x');
    const std::size_t kept = r.paramText.capacity();
    r.Clear();
    EXPECT_EQ(r.paramText.capacity(), kept);  // ordinary records reuse it
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.kind, 0);
}
