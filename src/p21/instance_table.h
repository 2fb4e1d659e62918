// The read-side table of all instances of a file, by instance id, and the parsed form of one
// data instance that the reader hands to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/work_file.h"

namespace ztk {

// The kind of a data instance, decided by its entity name (ZTKRecordKindOf).
enum ZTKRecordKind {
    ZTKRecordOrdinary = 11,
    ZTKRecordTableElement = 12,
    ZTKRecordAssemblyRoot = 13,
    ZTKRecordInvisibility = 14,
    ZTKRecordPresentationSize = 15,
    ZTKRecordDraughtingTitle = 16,
    ZTKRecordTitleAssignment = 17,  // contract, approval and organization assignments, approval date-times
};

// The entity name under which a complex instance is stored; its parameter text is the whole
// parenthesised list of its partial entities.
inline constexpr const char ZTK_COMPLEX_INSTANCE[] = "ZTK_COMPLEX_INSTANCE";

// The kind of an entity name (exact, case-sensitive); 11 for every name not listed.
int ZTKRecordKindOf(std::string_view entityName);

// One parsed data instance.
struct ZTKInstanceRecord {
    int kind = 0;
    int id = 0;
    std::string entityName;
    std::string paramText;  // from the opening parenthesis to the closing one

    // Back to kind and id 0 with empty texts. The texts keep their storage for the next record,
    // unless one long instance made it large: that goes, so it does not stay for the whole open.
    void Clear() {
        kind = 0;
        id = 0;
        ClearText(entityName);
        ClearText(paramText);
    }

private:
    static constexpr std::size_t kKeptCapacity = 64 * 1024;
    static void ClearText(std::string& text) {
        if (text.capacity() > kKeptCapacity) {
            std::string().swap(text);
        } else {
            text.clear();
        }
    }
};

// An entity name as the table keeps it once for all its records, with the kind it stands for.
struct ZTKEntityName {
    std::string name;
    int kind;
};

// One entry of the instance table. Its parameter text lives in the table's work file and stays
// valid as long as the table does.
class ZTKEntityDataC {
public:
    ZTKEntityDataC() = default;

    const std::string& GetEntityName() const { return name_ ? name_->name : EmptyName(); }
    int GetInstanceId() const { return id_; }
    // The record kind (ZTKRecordKind); -1 for an empty entry.
    int GetKind() const { return name_ ? name_->kind : -1; }
    // The parameter text, NUL-terminated; null when the record has none.
    const char* GetParamTextPtr() const { return text_; }
    std::string_view GetParamView() const { return text_ ? std::string_view(text_, length_) : std::string_view(); }

    // The parameter text: 1, or 0 (out unchanged) when the record has none.
    int GetParamText(std::string& out) const;
    // Appends the parameters to out: the partial entities of a complex instance, else the
    // top-level parameters of the list. 1 when the record has a parameter text, else 0.
    int GetParamList(std::vector<std::string>& out) const;

    // Fills the entry with the record's id, its interned name (which gives its kind) and its text, which has
    // already been copied (with its NUL) to text.
    int SetRecord(const ZTKInstanceRecord& record, const ZTKEntityName* name, const char* text);

private:
    static const std::string& EmptyName();

    // 24 bytes: a file of millions of instances keeps one entry per instance.
    const ZTKEntityName* name_ = nullptr;
    const char* text_ = nullptr;
    int id_ = -1;
    std::uint32_t length_ = 0;
};

class ZTKInstanceIDC {
public:
    ZTKInstanceIDC();
    virtual ~ZTKInstanceIDC();
    ZTKInstanceIDC(const ZTKInstanceIDC&) = delete;
    ZTKInstanceIDC& operator=(const ZTKInstanceIDC&) = delete;

    // Creates the work file that holds the parameter texts: 1 done, 0 failed.
    int CreateWorkFile(long long size);

    // Stores one record: 1 stored; 0 refused because a record of that id exists, the id is
    // negative, or its text does not fit in what is left of the work file.
    int AddEntity(const ZTKInstanceRecord& record);
    // The record of that id, or null.
    const ZTKEntityDataC* FindEntity(int id) const;
    // The ids of the stored complex instances for "ZTK_COMPLEX_INSTANCE", of the STYLED_ITEM
    // instances for "STYLED_ITEM", in file order; null for any other name.
    const std::vector<int>* GetIdList(std::string_view entityName) const;

    // Every stored record in the order stored.
    const std::deque<ZTKEntityDataC>& GetRecords() const { return records_; }
    std::size_t GetRecordCount() const { return records_.size(); }

    long long GetWorkFileSize() const { return workFileSize_; }
    const std::string& GetWorkFilePath() const { return workFile_.path(); }
    // Slots of the id index (it follows the number of records, not the largest id).
    std::size_t GetIndexCapacity() const { return ordered_.capacity() + slots_.size(); }

private:
    // Where a record is: its id and its position in records_ + 1 (0 marks a free hash slot).
    struct Slot {
        int id;
        std::uint32_t index;
    };

    // The position + 1 of the record of id, or 0.
    std::uint32_t FindIndex(int id) const;
    std::uint32_t FindOrdered(int id) const;
    std::uint32_t FindHashed(int id) const;
    void InsertHashed(Slot entry);
    void GrowHash();
    std::size_t SlotOf(int id) const;
    const ZTKEntityName* InternName(std::string_view name);

    std::deque<ZTKEntityDataC> records_;
    long long workFileSize_ = 5000000;
    ZTKWorkFile workFile_;
    std::size_t used_ = 0;  // bytes of the work file taken by texts
    // The id index. Files list their instances by rising id, so those go to a sorted array that
    // finds an id where it is expected (and keeps neighbouring ids together in memory); an id
    // that comes out of order goes to a hash table (open addressing, power-of-two size, at most
    // half full). Both grow with the number of records, never with the size of the ids.
    std::vector<Slot> ordered_;
    std::vector<Slot> slots_;
    std::size_t hashed_ = 0;
    int hashShift_ = 64;
    std::vector<int> complexIds_;
    std::vector<int> styledIds_;
    std::deque<ZTKEntityName> names_;
    std::unordered_map<std::string_view, const ZTKEntityName*> nameIndex_;
};

}  // namespace ztk
