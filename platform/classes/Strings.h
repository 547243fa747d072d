#pragma once
// TStrings / TStringList: texts, each with an attached object, in insertion order.
#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"

#include <string>
#include <vector>

namespace oi {

class TStrings : public TPersistent {
    OI_DECLARE_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    virtual const std::string& Strings(int index) const = 0;
    // Replaces the text at `index`; a sorted list moves the entry to its sorted place.
    virtual void SetStrings(int index, const std::string& text) = 0;
    virtual TObject* Objects(int index) const = 0;
    virtual void SetObjects(int index, TObject* object) = 0;
    virtual void InsertObject(int index, const std::string& text, TObject* object) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // Appends and returns the new entry's index.
    virtual int Add(const std::string& text) { return AddObject(text, nullptr); }
    virtual int AddObject(const std::string& text, TObject* object);
    void Insert(int index, const std::string& text) { InsertObject(index, text, nullptr); }
    // First entry equal to `text`, ASCII case ignored; -1 when none.
    virtual int IndexOf(std::string_view text) const;
    // First entry carrying `object`; -1 when none.
    int IndexOfObject(const TObject* object) const;
    // Replaces the entries with copies of another TStrings' texts and objects.
    void Assign(const TPersistent* source) override;
    // Form files may give the entries as `List.Strings = ( ... )`; the writer gives them as
    // `List = ( ... )`, so this is read only.
    void DefineProperties(TFiler& filer) override;
    void AddStrings(const TStrings& other);
    // All entries, each followed by a line break.
    std::string Text() const;
    // Replaces the entries with the lines of `text` (LF or CR LF separated).
    void SetText(const std::string& text);
    // Grouped changes; list views redraw once at the end.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Entry texts as a vector, for form files and tests.
    std::vector<std::string> ToVector() const;

protected:
    // Called after every change outside BeginUpdate/EndUpdate.
    virtual void Changed() {}
    [[noreturn]] void RaiseIndex(int index) const;

private:
    int FUpdateCount = 0;
};

class TStringList : public TStrings {
    OI_DECLARE_CLASS(TStringList, TStrings)
public:
    TStringList() = default;

    int Count() const override { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int index) const override;
    void SetStrings(int index, const std::string& text) override;
    TObject* Objects(int index) const override;
    void SetObjects(int index, TObject* object) override;
    // Raises EListError on a sorted list, whose order decides each entry's place.
    void InsertObject(int index, const std::string& text, TObject* object) override;
    // Appends, or puts the entry at its sorted place when Sorted is on.
    int AddObject(const std::string& text, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;
    int IndexOf(std::string_view text) const override;

    // Room for at least `capacity` entries, so adding that many does not regrow the list.
    void SetCapacity(int capacity);

    bool Sorted() const { return FSorted; }
    // Switching on reorders ascending ignoring ASCII case, each entry keeping its object;
    // equal texts keep their order.
    void SetSorted(bool sorted);
    void Sort();

    // Called after each change.
    TNotifyEvent OnChange;

protected:
    void Changed() override;

private:
    struct Item {
        std::string Text;
        TObject* Object = nullptr;
    };
    void CheckIndex(int index) const;
    void SortItems();
    std::vector<Item> FItems;
    bool FSorted = false;
};

} // namespace oi
