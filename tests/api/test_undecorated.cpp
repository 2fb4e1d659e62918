// The undecorated family: the entry table, the plain/array conversions and the feature calls
// that use them. Spies in the entry table show what reaches the decorated side.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/plain_layout.h"
#include "api/undecorated.h"
#include "base/errors.h"
#include "base/process_state.h"
#include "handout/handout.h"
#include "support/test_support.h"
#include "ztk_ap202.h"

using ztktest::Pop;

namespace {

// Written as a plain array, not a literal, because the open call gets it for four of its text
// arguments; the tests never fill it.
char g_empty[257];

// What the spy write saw of the structure it was given.
struct Seen {
    // Raised before the type is looked at, so calls with types other than POLYLINE count too.
    int calls = 0;
    // Kept as an address to compare with the caller's structure; the tests never read through it,
    // as the structure belongs to the call that passed it.
    const void* data = nullptr;
    int number = 0;
    // The full size of the x array, while x and y below keep at most the first four values.
    int xSize = 0;
    double x[4] = {};
    double y[4] = {};
} g_seen;

// Stands in the entry table for the decorated write. It copies what it needs out of the structure
// during the call, and returns 1234 so that a test can see the result come back unchanged.
int ZTK_STDCALL SpyWritePolyline(char* type, void* data) {
    ++g_seen.calls;
    g_seen.data = data;
    // Must come before the cast: a structure of another type has no polyline layout. For such a
    // call only the count and the address are updated; the other fields keep what an earlier
    // polyline left.
    if (std::strcmp(type, "POLYLINE") != 0) return 1234;
    auto* p = static_cast<ZTKF_POLYLINE*>(data);
    g_seen.number = p->number;
    g_seen.xSize = p->x.GetSize();
    for (int i = 0; i < p->x.GetSize() && i < 4; ++i) g_seen.x[i] = p->x[i];
    for (int i = 0; i < p->y.GetSize() && i < 4; ++i) g_seen.y[i] = p->y[i];
    // The check drops vertices from the structure it is given: here the copy.
    p->x.RemoveAt(0);
    // With the element removed above, this makes the structure differ from the caller's 3
    // vertices, so a conversion that shared storage or copied back would show up in the test.
    p->number = 99;
    return 1234;
}

// A read that hands out the structure prepared in g_next under the name in g_nextName.
void* g_next = nullptr;
const char* g_nextName = "";
int g_readResult = 0;

// The name is copied even when the read is set to fail, so the caller's buffer must hold it in
// either case.
int ZTK_STDCALL SpyRead(char* type, void*& data, int* end) {
    std::strcpy(type, g_nextName);
    *end = 0;
    // A negative result leaves the data pointer as the caller passed it and keeps the prepared
    // structure for a later read.
    if (g_readResult >= 0) {
        data = g_next;
        // Ownership goes to the reader with the pointer; clearing it keeps a second read from
        // handing out the same structure again.
        g_next = nullptr;
    }
    return g_readResult;
}

int g_deletes = 0;
// Really releases the structure through the registry, so nothing leaks, and counts the calls so
// that a test can tell whether a delete reached the decorated side.
int ZTK_STDCALL SpyDelete(char* type, void*& data) {
    ++g_deletes;
    ztk::ZTKReleaseFeature(type, data);
    return 0;
}

// The spies start every test as they were at the start of the program, so that a second run of
// the tests in the same process sees the same counts.
class Undecorated : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen = Seen{};
        g_next = nullptr;
        g_nextName = "";
        g_readResult = 0;
        g_deletes = 0;
    }
};

}  // namespace

TEST_F(Undecorated, ChangeKestalBindsEveryDecoratedExport) {
    // The table has to be empty here, or the comparisons below would not prove that the binding
    // call filled it.
    EXPECT_EQ(ztk::ZTKProcess().entryTable.open, nullptr);
    WRAP_ChangeKestal(0);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.deleteAssembly, &ZTKdelete_assembly_AP202);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.deleteFeature, &ZTKdelete_feature_AP202);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.open, &ZTKopen_AP202);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.close, &ZTKclose_AP202);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.writeNextFeature, &ZTKwrite_next_feature_AP202);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.readAssemblyName, &ZTKread_assembly_name_AP202);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.readNextFeature, &ZTKread_next_feature_AP202);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.writeAssemblyName, &ZTKwrite_assembly_name_AP202);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.writeTable, &ZTKwrite_table_AP202);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.readTable, &ZTKread_table_AP202);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.popMsg, &ZTKPopMsg_AP202);
}

TEST_F(Undecorated, CallBeforeChangeKestalBindsTheTableItself) {
    ASSERT_EQ(ztk::ZTKProcess().entryTable.close, nullptr);
    // With no file open the close fails, but the table is bound on the way. The failure is
    // returned as -10014 and recorded as 10014, which the pop below gives both as its result and
    // through the code argument.
    EXPECT_EQ(ZTK_close(), -10014);
    EXPECT_EQ(ztk::ZTKProcess().entryTable.close, &ZTKclose_AP202);
    char* name = nullptr;
    char* message = nullptr;
    int code = 0;
    EXPECT_EQ(ZTK_PopMsg(name, &code, message), 10014);
    EXPECT_EQ(code, 10014);
}

TEST_F(Undecorated, OpenAndCloseReachTheLibrary) {
    char file[] = "plain.stp";
    EXPECT_EQ(ZTK_open(file, 1, 0.01, 0.001, 0.0, 2, 2, g_empty, g_empty, g_empty, g_empty), 0);
    // The refused second open leaves the first file open: the close below answers -30001, not the
    // -10014 of a library with no file.
    EXPECT_EQ(ZTK_open(file, 1, 0.01, 0.001, 0.0, 2, 2, g_empty, g_empty, g_empty, g_empty), -10012);
    EXPECT_EQ(ZTK_close(), -30001);
    EXPECT_NE(ztktest::ReadFile("plain.stp").find("ISO-10303-21;"), std::string::npos);
    int end = 0;
    void* data = nullptr;
    ZTKT_LAYER layer{};
    // From here the file is closed, and each of these calls answers -10014 without needing a
    // usable structure.
    EXPECT_EQ(ZTK_read_table(1, &layer, &end), -10014);
    EXPECT_EQ(ZTK_read_assembly_name(1, data, &end), -10014);
    EXPECT_EQ(ZTK_write_table(1, &layer), -10014);
    EXPECT_EQ(ZTK_write_assembly_name(1, &layer), -10014);
    EXPECT_EQ(ZTK_delete_assembly(1, data), -10014);
}

TEST_F(Undecorated, PlainPolylineReachesTheWriteAsArrayCopy) {
    WRAP_ChangeKestal(0);
    // Replaced only after the exports are bound, since binding stores the real write in this same
    // entry.
    ztk::ZTKProcess().entryTable.writeNextFeature = &SpyWritePolyline;

    double xs[3] = {1.0, 2.0, 3.0};
    double ys[3] = {4.0, 5.0, 6.0};
    ZTKF_POLYLINE_C plain = {{1, 2, 3, 4}, 3, xs, ys};
    char type[] = "POLYLINE";
    EXPECT_EQ(ZTK_write_next_feature(type, &plain), 1234);
    EXPECT_EQ(g_seen.calls, 1);
    // A different address shows that the write was given a converted copy and not the plain
    // structure itself.
    EXPECT_NE(g_seen.data, &plain);
    EXPECT_EQ(g_seen.number, 3);
    ASSERT_EQ(g_seen.xSize, 3);
    EXPECT_EQ(g_seen.x[2], 3.0);
    EXPECT_EQ(g_seen.y[0], 4.0);
    EXPECT_EQ(g_seen.y[2], 6.0);

    // The caller's structure and lists are as they were.
    EXPECT_EQ(plain.number, 3);
    // The fourth of the style values {1, 2, 3, 4}.
    EXPECT_EQ(plain.style.line_width, 4);
    EXPECT_EQ(plain.x, xs);
    EXPECT_EQ(xs[0], 1.0);
    // The converted copy is not in the registry of handed-out structures, so a caller could not
    // free it through the delete calls.
    EXPECT_FALSE(ztk::ZTKIsHandedOut(g_seen.data));

    // Another type passes unchanged.
    ZTKF_LINE line{};
    char lineType[] = "LINE";
    EXPECT_EQ(ZTK_write_next_feature(lineType, &line), 1234);
    EXPECT_EQ(g_seen.data, &line);
}

TEST_F(Undecorated, UnsoundPlainListsGiveEmptyArraysWithTheirCount) {
    double xs[2] = {1.0, 2.0};
    struct Case {
        int number;
        double* x;
        double* y;
    } cases[] = {{-2, xs, xs}, {2, nullptr, nullptr}, {2, xs, nullptr}, {0, xs, xs}};
    // The count is carried over as given, while each array is filled only if the count is positive
    // and its own list is present. For {2, xs, nullptr} the copy has number 2, two x values and no
    // y values; for {-2, xs, xs} it has number -2 and both arrays empty.
    for (const Case& c : cases) {
        ZTKF_POLYLINE_C plain = {{1, 1, 1, 1}, c.number, c.x, c.y};
        void* copy = nullptr;
        ASSERT_EQ(ztk::ZTKToArrayStruct(copy, "POLYLINE", &plain), ztk::ZTK_COPY_MADE);
        auto* a = static_cast<ZTKF_POLYLINE*>(copy);
        EXPECT_EQ(a->number, c.number);
        EXPECT_EQ(a->x.GetSize(), c.number > 0 && c.x ? c.number : 0);
        EXPECT_EQ(a->y.GetSize(), c.number > 0 && c.y ? c.number : 0);
        ztk::ZTKFreeArrayCopy("POLYLINE", copy);
        EXPECT_EQ(copy, nullptr);
    }
    // Starts as a non-null value that is never read through, to show that a refused conversion
    // sets the pointer to null itself.
    void* copy = reinterpret_cast<void*>(1);
    EXPECT_EQ(ztk::ZTKToArrayStruct(copy, "LINE", xs), ztk::ZTK_COPY_NOT_LISTED);
    EXPECT_EQ(copy, nullptr);
    // A null source is answered like an unlisted type, even though POLYLINE is listed.
    EXPECT_EQ(ztk::ZTKToArrayStruct(copy, "POLYLINE", nullptr), ztk::ZTK_COPY_NOT_LISTED);
    EXPECT_EQ(copy, nullptr);
}

TEST_F(Undecorated, ConversionsKeepEveryOtherField) {
    // Label: fields on both sides of the arrays.
    ZTKF_LABEL label{};
    label.style = {5, 6, 7, 8};
    label.vertex_count = 2;
    ASSERT_TRUE(label.x.SetSize(2) && label.y.SetSize(2));
    label.x[1] = 11.5;
    label.y[1] = -3.25;
    label.arrow_code = 9;
    label.arrow_scale = 1.5;
    label.text.text_flag = 1;
    // Fills 256 characters and leaves the zero that follows from the initialisation, so the length
    // checked below is exactly 256.
    std::memset(label.text.str, 'a', 256);
    label.text.text_direction = 2;

    void* plain = nullptr;
    ASSERT_EQ(ztk::ZTKToPlainStruct(plain, "LABEL", &label), ztk::ZTK_COPY_MADE);
    auto* pl = static_cast<ZTKF_LABEL_C*>(plain);
    // Unlike the array copy made for a write, a plain copy goes into the registry, which is how a
    // later delete recognises it.
    EXPECT_TRUE(ztk::ZTKIsHandedOut(pl));
    EXPECT_EQ(pl->style.line_width, 8);
    EXPECT_EQ(pl->vertex_count, 2);
    EXPECT_EQ(pl->x[1], 11.5);
    EXPECT_EQ(pl->y[1], -3.25);
    EXPECT_EQ(pl->arrow_code, 9);
    EXPECT_EQ(pl->arrow_scale, 1.5);
    EXPECT_EQ(std::strlen(pl->text.str), 256u);
    EXPECT_EQ(pl->text.text_direction, 2);

    void* back = nullptr;
    ASSERT_EQ(ztk::ZTKToArrayStruct(back, "LABEL", pl), ztk::ZTK_COPY_MADE);
    auto* bl = static_cast<ZTKF_LABEL*>(back);
    EXPECT_EQ(bl->y.GetSize(), 2);
    EXPECT_EQ(bl->y[1], -3.25);
    EXPECT_EQ(bl->arrow_scale, 1.5);
    // Compares the whole text block byte by byte, so a change in any of its fields would fail
    // here.
    EXPECT_EQ(std::memcmp(&bl->text, &label.text, sizeof label.text), 0);
    ztk::ZTKFreeArrayCopy("LABEL", back);
    ztk::ZTKFreePlainStruct("LABEL", plain);
    EXPECT_EQ(plain, nullptr);

    // Tiles: the hole list in the boundary group after the doubles.
    ZTKF_FILL_AREA_STYLE_TILES tiles{};
    tiles.color = 17;
    tiles.angle = 45.0;
    tiles.boundary.out_id = 3;
    tiles.boundary.hole_count = 2;
    ASSERT_TRUE(tiles.boundary.in_id.Add(4) && tiles.boundary.in_id.Add(5));
    ASSERT_EQ(ztk::ZTKToPlainStruct(plain, "FILL_AREA_STYLE_TILES", &tiles), ztk::ZTK_COPY_MADE);
    auto* pt = static_cast<ZTKF_FILL_AREA_STYLE_TILES_C*>(plain);
    EXPECT_EQ(pt->color, 17);
    EXPECT_EQ(pt->angle, 45.0);
    EXPECT_EQ(pt->boundary.out_id, 3);
    EXPECT_EQ(pt->boundary.hole_count, 2);
    EXPECT_EQ(pt->boundary.in_id[1], 5);
    ztk::ZTKFreePlainStruct("FILL_AREA_STYLE_TILES", plain);
    EXPECT_EQ(plain, nullptr);
}

TEST_F(Undecorated, PlainLabelHoldsVertexCountValuesPerAxis) {
    // A count beyond the array's elements gives zeros past them, never a read past the array;
    // a count of 0 gives null element pointers.
    for (int count : {3, 5, 0}) {
        ZTKF_LABEL label{};
        label.vertex_count = count;
        ASSERT_TRUE(label.x.SetSize(3) && label.y.SetSize(3));
        for (int i = 0; i < 3; ++i) {
            label.x[i] = i + 1;
            label.y[i] = -(i + 1);
        }
        void* plain = nullptr;
        ASSERT_EQ(ztk::ZTKToPlainStruct(plain, "LABEL", &label), ztk::ZTK_COPY_MADE);
        auto* pl = static_cast<ZTKF_LABEL_C*>(plain);
        EXPECT_EQ(pl->vertex_count, count);
        if (count == 0) {
            EXPECT_EQ(pl->x, nullptr);
            EXPECT_EQ(pl->y, nullptr);
        }
        for (int i = 0; i < count; ++i) {
            // With a count of 5 over three elements, x reads 1, 2, 3, 0, 0 and y reads -1, -2, -3,
            // 0, 0.
            EXPECT_EQ(pl->x[i], i < 3 ? i + 1 : 0.0) << count << " " << i;
            EXPECT_EQ(pl->y[i], i < 3 ? -(i + 1) : 0.0) << count << " " << i;
        }
        ztk::ZTKFreePlainStruct("LABEL", plain);
    }
}

TEST_F(Undecorated, ReadHandsOutPlainCopyFreedAfterClose) {
    WRAP_ChangeKestal(0);
    ztk::ZTKProcess().entryTable.readNextFeature = &SpyRead;
    ztk::ZTKProcess().entryTable.deleteFeature = &SpyDelete;

    auto* label = static_cast<ZTKF_LABEL*>(ztk::ZTKAllocFeature("LABEL"));
    label->vertex_count = 2;
    ASSERT_TRUE(label->x.SetSize(2) && label->y.SetSize(2));
    label->x[0] = 7.0;
    label->y[1] = 8.0;
    g_next = label;
    g_nextName = "LABEL";
    g_readResult = 250;

    char type[64] = "";
    void* data = nullptr;
    int end = -1;
    // The wrapper reads through the spy, makes the plain copy, returns the array-layout label
    // through the delete entry, which is the one delete counted below, and passes on the result
    // 250.
    EXPECT_EQ(ZTK_read_next_feature(type, data, &end), 250);
    EXPECT_STREQ(type, "LABEL");
    EXPECT_EQ(g_deletes, 1);
    // Only the address is looked up; the label has been freed and must not be read.
    EXPECT_FALSE(ztk::ZTKIsHandedOut(label));  // the array-layout structure went back
    ASSERT_NE(data, nullptr);
    auto* pl = static_cast<ZTKF_LABEL_C*>(data);
    EXPECT_EQ(pl->x[0], 7.0);
    EXPECT_EQ(pl->y[1], 8.0);

    // No file is open: the plain copy is still freed, without reaching the decorated delete.
    EXPECT_EQ(ZTK_delete_feature(type, data), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(g_deletes, 1);

    // A feature without arrays is handed out as it is and deleted through the decorated call.
    void* line = ztk::ZTKAllocFeature("LINE");
    g_next = line;
    g_nextName = "LINE";
    EXPECT_EQ(ZTK_read_next_feature(type, data, &end), 250);
    EXPECT_EQ(data, line);
    EXPECT_EQ(ZTK_delete_feature(type, data), 0);
    EXPECT_EQ(g_deletes, 2);
    EXPECT_EQ(data, nullptr);

    // A failed read converts nothing.
    g_readResult = -20041;
    g_nextName = "POLYLINE";
    // POLYLINE is a type that would be converted, so the negative result alone stops it. The
    // pointer is still null from the delete before, and no further delete is counted.
    EXPECT_EQ(ZTK_read_next_feature(type, data, &end), -20041);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(g_deletes, 2);
}

TEST_F(Undecorated, DeleteFeatureOfForeignPointersFreesNothing) {
    ZTKF_POLYLINE_C own = {{1, 1, 1, 1}, 0, nullptr, nullptr};
    void* p = &own;
    char type[] = "POLYLINE";
    // No file open: the decorated delete answers.
    EXPECT_EQ(ZTK_delete_feature(type, p), -10014);
    // Without an open file the call fails before it touches the pointer; with one open, the same
    // pointer is refused but set to null and the result is 0.
    EXPECT_EQ(p, &own);
    EXPECT_EQ(Pop().code, 10014);

    char file[] = "plain.stp";
    ASSERT_EQ(ZTK_open(file, 1, 0.01, 0.001, 0.0, 2, 2, g_empty, g_empty, g_empty, g_empty), 0);
    // Empties the recorded messages so that the next pop can only give the code of the delete
    // under test.
    ztktest::PopAll();
    EXPECT_EQ(ZTK_delete_feature(type, p), 0);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(Pop().code, 10003);

    // A plain copy freed twice: the second time it is an unknown pointer.
    ZTKF_POLYLINE array;
    array.number = 1;
    ASSERT_TRUE(array.x.Add(1.0) && array.y.Add(2.0));
    void* plain = nullptr;
    ASSERT_EQ(ztk::ZTKToPlainStruct(plain, "POLYLINE", &array), ztk::ZTK_COPY_MADE);
    // Keeps the address, because the first delete sets its own argument to null.
    void* again = plain;
    EXPECT_EQ(ZTK_delete_feature(type, plain), 0);
    EXPECT_EQ(plain, nullptr);
    EXPECT_TRUE(ztk::ZTKProcess().errors.empty());
    // The result is 0 for the refused delete as for the good one; only the recorded 10003 tells
    // them apart.
    EXPECT_EQ(ZTK_delete_feature(type, again), 0);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(Pop().code, 10003);
    EXPECT_EQ(ZTK_close(), -30001);
}
