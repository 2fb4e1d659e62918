#include "p21/reader.h"

#include "base/errors.h"
#include "base/open_info.h"
#include "p21/input_file.h"
#include "p21/record_receiver.h"

namespace ztk {

ZTKPart21ReaderC::ZTKPart21ReaderC(ZTKRecordReceiver* receiver, ZTKOpenInfo* openInfo, ZTKInstanceIDC* instances)
    : instances_(instances), receiver_(receiver), openInfo_(openInfo) {}

ZTKPart21ReaderC::~ZTKPart21ReaderC() = default;

int ZTKPart21ReaderC::Load(const char* fileName) {
    const char* name = fileName ? fileName : "";
    file_ = std::make_unique<ZTKPart21FileExC>();
    ZTKFileError err = file_->OpenRead(fileName);
    if (err != ZTKFileError::None) {
        if (err == ZTKFileError::NotFound) return ZTKFail(msg::kFileNotFound, "", name);
        return ZTKFail(msg::kFileOpenFailed, "", name);
    }

    // Every parameter text is a part of the file's text, so the file's length bounds them all.
    // An empty file holds nothing to read; a work file that cannot be made leaves the data
    // unreadable.
    workFileSize_ = file_->GetLength();
    if (workFileSize_ == 0) {
        ZTKRecordError(msg::kNoInstances, "");
        return -1;
    }
    if (!instances_ || workFileSize_ < 0 || !instances_->CreateWorkFile(workFileSize_)) {
        ZTKRecordError(msg::kBadInstanceData, "");
        return -1;
    }

    int r = file_->ReadHeader(&header_);
    if (r < 0) {
        return ZTKFail(msg::kNoHeader, "", name);
    }
    if (r == 0) {
        header_.fileName.clear();
        header_.author.clear();
        header_.organization.clear();
        header_.preprocessorVersion.clear();
        header_.originatingSystem.clear();
        header_.level = 2;
        header_.mode = 2;
        header_.headerFlag = -1;
    }
    if (openInfo_) {
        r = openInfo_->CheckHeader(header_.level, header_.mode, header_.headerFlag == -1 ? 1 : 0);
        if (r < 0) return r;
    }

    for (;;) {
        r = file_->ReadInstance(&text_);
        if (r == -2) continue;
        if (r == -1 || r == -3) break;
        Route(text_);
    }
    // The whole file has been read: what only reading needed goes now, not at close.
    const bool ended = file_->ReachedEnd();
    file_->ReleaseBuffers();
    text_ = ZTKInstanceText();
    current_ = ZTKInstanceRecord();
    if (receiver_) receiver_->LoadEnded();
    // A file cut short would hand out part of a drawing as if it were whole.
    if (!ended) {
        return ZTKFail(msg::kBadInstanceData, "");
    }
    if (r == -3) {
        ZTKRecordError(msg::kNoInstances, "");
        return -1;
    }
    return 1;
}

const ZTKInstanceRecord& ZTKPart21ReaderC::Record(const ZTKInstanceText& text, int kind) {
    current_.Clear();
    current_.kind = kind;
    current_.id = text.id;
    current_.entityName.assign(text.entityName);
    current_.paramText.assign(text.paramText);
    return current_;
}

void ZTKPart21ReaderC::Route(const ZTKInstanceText& text) {
    // A second instance of an id already stored is dropped before the receiver sees it, so the
    // layers above never hold an id whose record is another instance.
    if (instances_->FindEntity(text.id)) return;
    const ZTKInstanceIDC::NameEntry name = instances_->FindName(text.entityName);
    const bool kept = name.kind == ZTKRecordTableElement || name.kind == ZTKRecordAssemblyRoot;
    // The texts of an ordinary record go from the read buffer straight to the instance table.
    if (name.kind == ZTKRecordOrdinary || !receiver_) {
        if (!kept) instances_->AddEntity(text.id, text.entityName, name, text.paramText);
        return;
    }
    // The few records a receiver is handed are copied for it; the buffers then give back what a
    // long one made them grow to, so that its text is held twice at most (here and in the table).
    const ZTKInstanceRecord& record = Record(text, name.kind);
    file_->ShrinkBuffers();
    if (kept) {
        if (receiver_->Keep(record)) instances_->AddEntity(record.id, record.entityName, name, record.paramText);
        return;
    }
    instances_->AddEntity(record.id, record.entityName, name, record.paramText);
    receiver_->Receive(record);
}

int ZTKPart21ReaderC::GetHeader(int* level, int* mode, std::string* fileName, std::string* author,
                                std::string* organization, std::string* preprocessorVersion,
                                std::string* originatingSystem) const {
    if (level) *level = header_.level;
    if (mode) *mode = header_.mode;
    if (fileName) *fileName = header_.fileName;
    if (author) *author = header_.author;
    if (organization) *organization = header_.organization;
    if (preprocessorVersion) *preprocessorVersion = header_.preprocessorVersion;
    if (originatingSystem) *originatingSystem = header_.originatingSystem;
    return 1;
}

int ZTKPart21ReaderC::Close() {
    if (file_) file_->CloseRead();
    return 1;
}

}  // namespace ztk
