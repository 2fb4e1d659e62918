// The receiver of the records that the reader loads: the reader knows only this interface, and
// the layers above decide what each kind of record means to them.
#pragma once

namespace ztk {

struct ZTKInstanceRecord;

class ZTKRecordReceiver {
public:
    virtual ~ZTKRecordReceiver() = default;

    // A table element or an assembly root: whether the record is kept. Only a kept one enters
    // the instance table.
    virtual bool Keep(const ZTKInstanceRecord& record) = 0;
    // A record of any other kind but the ordinary one (ZTKRecordKind), once it has entered the
    // instance table.
    virtual void Receive(const ZTKInstanceRecord& record) = 0;
    // Every instance of the file has been read and stored: what follows references from one
    // record to others is resolved now, so that it does not depend on the order of the file.
    virtual void LoadEnded() {}
};

}  // namespace ztk
