// The read-side table of all instances of a file, by instance id, and the parsed form of one
// data instance that the reader hands to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/open_table.h"
#include "platform/work_file.h"

namespace ztk {

class ZTKScratchArena;

class ZTKViewList;  // p21/split_params.h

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

// One data instance as the reader finds it: the texts are views into the reader's buffer and last
// until its next read.
struct ZTKInstanceText {
    int id = 0;
    std::string_view entityName;
    std::string_view paramText;  // from the opening parenthesis to the closing one
};

// One parsed data instance, with texts of its own.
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

// One entry of the instance table. Its parameter text lives in the table's work file and stays
// valid as long as the table does.
class ZTKEntityDataC {
public:
    ZTKEntityDataC() = default;

    // The entity name; it lives in the table and stays valid as long as the table does.
    std::string_view GetEntityName() const;
    int GetInstanceId() const { return id_; }
    // The record kind (ZTKRecordKind); -1 for an empty entry.
    int GetKind() const { return name_ ? ZTKRecordKindOf(GetEntityName()) : -1; }
    // The parameter text, NUL-terminated; null when the record has none.
    const char* GetParamTextPtr() const { return text_; }
    std::string_view GetParamView() const { return text_ ? std::string_view(text_, length_) : std::string_view(); }

    // The parameter text: 1, or 0 (out unchanged) when the record has none.
    int GetParamText(std::string& out) const;
    // Appends the parameters to out: the partial entities of a complex instance, else the
    // top-level parameters of the list. 1 when the record has a parameter text, else 0. The
    // views point into the table's storage and stay valid as long as the table does.
    int GetParamList(ZTKViewList& out) const;
    // The same as copies.
    int GetParamList(std::vector<std::string>& out) const;

    // Fills the entry with the record's id, its stored name (see ZTKStoreName) and its text of
    // length bytes, which has already been copied (with its NUL) to text.
    int SetRecord(int id, const char* name, const char* text, std::uint32_t length);

    // Writes a name as the entries keep it (its length, 7 bits a byte, then its bytes) to out,
    // which has ZTKStoredNameSize bytes; returns out.
    static char* ZTKStoreName(std::string_view name, char* out);
    static std::size_t ZTKStoredNameSize(std::string_view name);

private:
    // 24 bytes: a file of millions of instances keeps one entry per instance.
    const char* name_ = nullptr;  // a stored name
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

    // The id list that the records of a name enter (see GetIdList).
    enum class IdList { None, Complex, Styled };
    // An entity name as the table keeps it: its stored form, or null when the name is stored with
    // each of its records; its record kind (ZTKRecordKindOf); and the id list of its records.
    struct NameEntry {
        const char* stored = nullptr;
        int kind = ZTKRecordOrdinary;
        IdList list = IdList::None;
    };
    // The entry of a name, which the table keeps from now on where it keeps names (see names_).
    NameEntry FindName(std::string_view name);

    // Stores one record: 1 stored; 0 refused because a record of that id exists, the id is
    // negative, or its text does not fit in what is left of the work file.
    int AddEntity(const ZTKInstanceRecord& record) {
        return AddEntity(record.id, record.entityName, FindName(record.entityName), record.paramText);
    }
    // The same for a record's texts, with the entry of its name from FindName.
    int AddEntity(int id, std::string_view entityName, const NameEntry& name, std::string_view paramText);
    // The record of that id, or null.
    const ZTKEntityDataC* FindEntity(int id) const;
    // Where the record of that id stands in GetRecords(), plus one; 0 when there is none.
    std::uint32_t FindPosition(int id) const { return id < 0 ? 0 : FindIndex(id); }
    // The ids of the stored complex instances for "ZTK_COMPLEX_INSTANCE", of the STYLED_ITEM
    // instances for "STYLED_ITEM", in file order; null for any other name.
    const std::vector<int>* GetIdList(std::string_view entityName) const;

    // The arena lent to the readers of the table for the objects they make and drop while they
    // read one feature; null while none is lent.
    ZTKScratchArena* GetScratch() const { return scratch_; }
    void LendScratch(ZTKScratchArena* arena) const { scratch_ = arena; }

    // Every stored record in the order stored.
    const std::deque<ZTKEntityDataC>& GetRecords() const { return records_; }
    std::size_t GetRecordCount() const { return records_.size(); }

    const std::string& GetWorkFilePath() const { return workFile_.path(); }
    // Slots of the id index (it follows the number of records, not the largest id).
    std::size_t GetIndexCapacity() const { return ordered_.capacity() + hashed_.capacity(); }

private:
    // Where a record is: its id and its position in records_ + 1.
    struct Slot {
        int id;
        std::uint32_t index;
    };

    // The position + 1 of the record of id, or 0.
    std::uint32_t FindIndex(int id) const;
    std::uint32_t FindOrdered(int id) const;

    std::deque<ZTKEntityDataC> records_;
    ZTKWorkFile workFile_;
    std::size_t used_ = 0;  // bytes of the work file taken by texts
    // The id index. Files list their instances by rising id, so those go to a sorted array that
    // finds an id where it is expected (and keeps neighbouring ids together in memory); an id
    // that comes out of order goes to a hash table, by id the position + 1. Both grow with the
    // number of records, never with the size of the ids.
    std::vector<Slot> ordered_;
    // Whether the sorted array holds the ids first, first + step, first + 2 step, ... of the
    // records in the order stored (as a file the library writes has them): then the place of an
    // id is worked out without looking into the array.
    bool evenlySpaced_ = true;
    long long step_ = 0;
    ZTKOpenTable<int, std::uint32_t> hashed_;
    mutable ZTKScratchArena* scratch_ = nullptr;
    std::vector<int> complexIds_;
    std::vector<int> styledIds_;
    // The interned names, each in its stored form, found by a hash table of their own keyed by a
    // view of the name's bytes in the stored form. Files use a few hundred names, which are kept
    // once; past kInternedNames distinct names (a file that gives instances names of their own)
    // or for a long name, each record keeps its name in the work file, beside its text, where it
    // costs no more than it took in the file.
    static constexpr std::size_t kInternedNames = 4096;
    static constexpr std::size_t kInternedNameBytes = 256;
    std::deque<std::string> names_;
    ZTKOpenTable<std::string_view, NameEntry> nameIndex_;
};

}  // namespace ztk
