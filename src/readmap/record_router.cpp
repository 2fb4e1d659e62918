/*
 * Sorts the records of a file being loaded by kind: Keep asks a manager whether to store one,
 * Receive passes some on through a table of member functions, and LoadEnded starts the work that
 * needs the whole file.
 */
#include "readmap/record_router.h"

#include "p21/instance_table.h"
#include "readmap/read_manager.h"
#include "tables/table_manager.h"

namespace ztk {

namespace {

// The kinds handed to a receiver of the table manager once they are in the instance table.
struct TableRecordRoute {
    int kind;
    int (ZTKTableManagerC::*receive)(const ZTKInstanceRecord&);
};
const TableRecordRoute kTableRecordRoutes[] = {
    {ZTKRecordInvisibility, &ZTKTableManagerC::ReadInvisibility},
    {ZTKRecordPresentationSize, &ZTKTableManagerC::ReadPresentationSize},
    {ZTKRecordDraughtingTitle, &ZTKTableManagerC::NoteTitleRecord},
    {ZTKRecordTitleAssignment, &ZTKTableManagerC::NoteTitleRecord},
};

}  // namespace

// A null manager refuses its kind, and other kinds are never claimed here.
bool ZTKReadRecordRouterC::Keep(const ZTKInstanceRecord& record) {
    if (record.kind == ZTKRecordTableElement) return tables_ && tables_->AddTableInstance(record.id);
    if (record.kind == ZTKRecordAssemblyRoot) return readManager_ && readManager_->AddAssemblyInstance(record);
    return false;
}

void ZTKReadRecordRouterC::Receive(const ZTKInstanceRecord& record) {
    // Every route leads to the table manager, so without one there is nothing to do.
    if (!tables_) return;
    for (const TableRecordRoute& route : kTableRecordRoutes) {
        if (route.kind == record.kind) (tables_->*route.receive)(record);
    }
}

void ZTKReadRecordRouterC::LoadEnded() {
    if (tables_) tables_->GatherTitleData();
}

}  // namespace ztk
