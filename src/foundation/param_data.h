/*
 * Keeps mixed values in a tree whose tables and arrays hold shared pointers to ParamData nodes. A
 * typed getter or setter casts the node to the matching leaf class, so the kind is fixed by the
 * C++ class and no number is converted to another. Tables create or replace leaves as they are
 * set; an array's typed setters only change a slot that already has that kind, and new slots come
 * from AddValue, AddTable or AddArray. As ownership is shared, a container must not end up inside
 * itself, or the cycle keeps itself alive.
 */
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A small tree of typed values. Values are shared: a container put into another is not copied.
namespace tamwick {

// Reports a node's kind to callers; lookups in the tree go by class, not by this value.
enum class EPDType {
    Unknow,
    Int,
    UInt,
    Int16,
    UInt16,
    Byte,
    SByte,
    Float,
    Double,
    String,
    Bool,
    Enum,
    Object,
    Table,
    Array
};

class ParamData {
public:
    virtual ~ParamData() = default;
    virtual EPDType GetDataType() const = 0;
};

// A leaf of the tree.
template <class T, EPDType Kind>
class PDValue final : public ParamData {
public:
    using Value = T;

    EPDType GetDataType() const override { return Kind; }
    const T& Get() const { return mData; }
    void Set(T value) { mData = std::move(value); }

private:
    T mData{};
};

using PDInt = PDValue<int32_t, EPDType::Int>;
using PDUInt = PDValue<uint32_t, EPDType::UInt>;
using PDInt16 = PDValue<int16_t, EPDType::Int16>;
using PDUInt16 = PDValue<uint16_t, EPDType::UInt16>;
using PDByte = PDValue<uint8_t, EPDType::Byte>;
using PDSByte = PDValue<int8_t, EPDType::SByte>;
using PDFloat = PDValue<float, EPDType::Float>;
using PDDouble = PDValue<double, EPDType::Double>;
using PDString = PDValue<std::string, EPDType::String>;
using PDBool = PDValue<bool, EPDType::Bool>;
using PDEnum = PDValue<int32_t, EPDType::Enum>;
using PDObject = PDValue<std::any, EPDType::Object>;

// Here PDTable names this class only in shared pointers. The bodies that cast to it sit in the
// .cpp, since dynamic_pointer_cast needs the complete class.
class PDArray;

// Values by key. The empty key is never stored. A leaf getter gives its fallback for a missing key or another kind.
class PDTable final : public ParamData {
public:
    EPDType GetDataType() const override { return EPDType::Table; }

    static bool IsKeyValid(std::string_view key) { return !key.empty(); }
    bool HasValue(std::string_view key) const { return mData.contains(key); }
    void DelValue(std::string_view key) { mData.erase(std::string(key)); }
    void Clear() { mData.clear(); }

    void SetInt(std::string_view key, int32_t value) { Set<PDInt>(key, value); }
    int32_t GetInt(std::string_view key, int32_t fallback = {}) const { return Get<PDInt>(key, fallback); }
    void SetUInt(std::string_view key, uint32_t value) { Set<PDUInt>(key, value); }
    uint32_t GetUInt(std::string_view key, uint32_t fallback = {}) const { return Get<PDUInt>(key, fallback); }
    void SetInt16(std::string_view key, int16_t value) { Set<PDInt16>(key, value); }
    int16_t GetInt16(std::string_view key, int16_t fallback = {}) const { return Get<PDInt16>(key, fallback); }
    void SetUInt16(std::string_view key, uint16_t value) { Set<PDUInt16>(key, value); }
    uint16_t GetUInt16(std::string_view key, uint16_t fallback = {}) const { return Get<PDUInt16>(key, fallback); }
    void SetFloat(std::string_view key, float value) { Set<PDFloat>(key, value); }
    float GetFloat(std::string_view key, float fallback = {}) const { return Get<PDFloat>(key, fallback); }
    void SetString(std::string_view key, std::string value) { Set<PDString>(key, value); }
    std::string GetString(std::string_view key, std::string fallback = {}) const {
        return Get<PDString>(key, fallback);
    }
    void SetBool(std::string_view key, bool value) { Set<PDBool>(key, value); }
    bool GetBool(std::string_view key, bool fallback = {}) const { return Get<PDBool>(key, fallback); }
    // PDEnum and PDInt both hold an int32_t but are different classes, so GetInt gives its
    // fallback for an enum entry.
    void SetEnum(std::string_view key, auto value) { Set<PDEnum>(key, static_cast<int32_t>(value)); }
    void SetObject(std::string_view key, std::any value) { Set<PDObject>(key, value); }
    std::any GetObject(std::string_view key) const { return Get<PDObject>(key, {}); }
    template <class T>
    T GetObject(std::string_view key, T fallback = {}) const {
        // The local copy keeps the value alive while `value` points into it. T must be the exact
        // stored type: an int asked for as a float gives the fallback.
        const std::any object = GetObject(key);
        const T* value = std::any_cast<T>(&object);
        return value ? *value : fallback;
    }

    // Both log an error when there is none.
    std::shared_ptr<PDTable> GetTable(std::string_view key) const;
    std::shared_ptr<PDArray> GetArray(std::string_view key) const;
    void SetTable(std::string_view key, std::shared_ptr<PDTable> table);
    void SetArray(std::string_view key, std::shared_ptr<PDArray> array);
    // A new table replaces what was there; a new array is refused where there is something.
    std::shared_ptr<PDTable> AddTable(std::string_view key);
    std::shared_ptr<PDArray> AddArray(std::string_view key);
    // Both overwrite the entries that have the same keys.
    void AddTable(const PDTable& other);
    void AddFromHashtable(const std::map<std::string, std::any>& values);

    // Null unless the entry is of that class.
    template <class Class>
    std::shared_ptr<Class> TryGetValue(std::string_view key) const {
        // A const table does not protect its nodes: the caller gets a pointer through which the
        // entry can be changed.
        const auto found = mData.find(key);
        return found != mData.end() ? std::dynamic_pointer_cast<Class>(found->second) : nullptr;
    }

private:
    void Put(std::string_view key, std::shared_ptr<ParamData> value);
    template <class Leaf>
    bool SetIfHeld(std::string_view key, const std::any& value);

    template <class Leaf>
    void Set(std::string_view key, const Leaf::Value& value) {
        // A leaf of the same kind is changed in place, so whoever shares it sees the new value.
        // Another kind is replaced: after SetInt("n", 1) and SetFloat("n", 2), GetInt("n", 7)
        // gives 7. With an empty key Put stores nothing, and the value is lost with the temporary
        // leaf.
        auto leaf = TryGetValue<Leaf>(key);
        if (!leaf) Put(key, leaf = std::make_shared<Leaf>());
        leaf->Set(value);
    }
    template <class Leaf>
    Leaf::Value Get(std::string_view key, const Leaf::Value& fallback) const {
        const auto leaf = TryGetValue<Leaf>(key);
        return leaf ? leaf->Get() : fallback;
    }

    // std::less<> lets find and contains take a string_view without building a string; DelValue
    // builds one for erase.
    std::map<std::string, std::shared_ptr<ParamData>, std::less<>> mData;
};

// Values by position. A getter or setter that meets a bad index or another kind logs an error and does nothing.
class PDArray final : public ParamData {
public:
    EPDType GetDataType() const override { return EPDType::Array; }

    int GetCount() const { return static_cast<int>(mData.size()); }
    // The lower bound matters: a negative int would turn into a huge vector index.
    bool HasValue(int index) const { return index >= 0 && index < GetCount(); }
    void DelValue(int index);
    void Clear() { mData.clear(); }

    // Typed setters do not extend the array: SetInt(0, 5) on an empty one logs an error and stores
    // nothing.
    void SetInt(int index, int32_t value) { Set<PDInt>(index, value); }
    int32_t GetInt(int index) const { return Get<PDInt>(index); }
    void SetUInt(int index, uint32_t value) { Set<PDUInt>(index, value); }
    uint32_t GetUInt(int index) const { return Get<PDUInt>(index); }
    void SetFloat(int index, float value) { Set<PDFloat>(index, value); }
    float GetFloat(int index) const { return Get<PDFloat>(index); }
    void SetString(int index, std::string value) { Set<PDString>(index, value); }
    std::string GetString(int index) const { return Get<PDString>(index); }
    void SetObject(int index, std::any value) { Set<PDObject>(index, value); }
    std::any GetObject(int index) const { return Get<PDObject>(index); }

    std::shared_ptr<PDTable> GetTable(int index) const { return Expect<PDTable>(index, "get"); }
    std::shared_ptr<PDArray> GetArray(int index) const { return Expect<PDArray>(index, "get"); }
    void SetTable(int index, std::shared_ptr<PDTable> table);
    void SetArray(int index, std::shared_ptr<PDArray> array);
    std::shared_ptr<PDTable> AddTable();
    std::shared_ptr<PDArray> AddArray();

    // These three are silent.
    void AddValue(std::shared_ptr<ParamData> value) { mData.push_back(std::move(value)); }
    // Swaps in a node of any kind and returns whether the index existed.
    bool SetValue(int index, std::shared_ptr<ParamData> value);
    template <class Class>
    std::shared_ptr<Class> TryGetValue(int index) const {
        // Null means a bad index, another class or a stored null pointer.
        return HasValue(index) ? std::dynamic_pointer_cast<Class>(mData[index]) : nullptr;
    }

private:
    static void Complain(std::string_view verb, int index);

    template <class Class>
    std::shared_ptr<Class> Expect(int index, std::string_view verb) const {
        // `verb` only words the log line: calling GetInt(1) where a string is stored logs "PDArray
        // can not get:1".
        auto value = TryGetValue<Class>(index);
        if (!value) Complain(verb, index);
        return value;
    }
    template <class Leaf>
    void Set(int index, const Leaf::Value& value) {
        if (const auto leaf = Expect<Leaf>(index, "set")) leaf->Set(value);
    }
    template <class Leaf>
    Leaf::Value Get(int index) const {
        const auto leaf = Expect<Leaf>(index, "get");
        // A failed read gives 0 or an empty value, which a stored one may equal; TryGetValue tells
        // the two apart.
        return leaf ? leaf->Get() : typename Leaf::Value();
    }

    // Indexes are plain positions, so DelValue moves the later values down by one.
    std::vector<std::shared_ptr<ParamData>> mData;
};

}  // namespace tamwick
