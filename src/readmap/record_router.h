// The receiver of a file being read: hands each loaded record to the table manager or the read
// manager by its kind.
#pragma once

#include "p21/record_receiver.h"

namespace ztk {

class ZTKTableManagerC;
class ZTKReadAP202ManagerC;

class ZTKReadRecordRouterC : public ZTKRecordReceiver {
public:
    // Either manager may be null: its records are then not kept.
    ZTKReadRecordRouterC(ZTKTableManagerC* tables, ZTKReadAP202ManagerC* readManager)
        : tables_(tables), readManager_(readManager) {}

    // Table elements are kept when the table manager takes their id, assembly roots when the read
    // manager takes the record.
    bool Keep(const ZTKInstanceRecord& record) override;
    // The invisibility, presentation size, title and title assignment records go to the table
    // manager; the others need no receiver.
    void Receive(const ZTKInstanceRecord& record) override;
    // The table manager gathers the drawing-title data, which refer to instances anywhere in the
    // file.
    void LoadEnded() override;

private:
    ZTKTableManagerC* tables_;
    ZTKReadAP202ManagerC* readManager_;
};

}  // namespace ztk
