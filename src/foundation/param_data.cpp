/*
 * Implements how the tree's containers store, replace and merge nodes. Insertions into a table go
 * through Put, which drops empty keys, while arrays grow by AddValue and otherwise replace a node
 * where one exists. Pointers are passed on, not cloned, so edits made through one holder show in
 * the others.
 */
#include "foundation/param_data.h"

#include "engine/base/log.h"

namespace tamwick {
namespace {

// A missing key and an entry of another class both give null, and the log line does not tell them
// apart.
template <class Class>
std::shared_ptr<Class> ExpectEntry(const PDTable& table, std::string_view key) {
    auto value = table.TryGetValue<Class>(key);
    if (!value) Log::Error("PDTable can not get:{}", key);
    return value;
}

}  // namespace

void PDTable::Put(std::string_view key, std::shared_ptr<ParamData> value) {
    if (IsKeyValid(key)) mData[std::string(key)] = std::move(value);
}

std::shared_ptr<PDTable> PDTable::GetTable(std::string_view key) const { return ExpectEntry<PDTable>(*this, key); }

std::shared_ptr<PDArray> PDTable::GetArray(std::string_view key) const { return ExpectEntry<PDArray>(*this, key); }

void PDTable::SetTable(std::string_view key, std::shared_ptr<PDTable> table) { Put(key, std::move(table)); }

void PDTable::SetArray(std::string_view key, std::shared_ptr<PDArray> array) { Put(key, std::move(array)); }

std::shared_ptr<PDTable> PDTable::AddTable(std::string_view key) {
    Put(key, std::make_shared<PDTable>());
    // Looking the entry up again gives null for an empty key, since Put stored nothing.
    return TryGetValue<PDTable>(key);
}

std::shared_ptr<PDArray> PDTable::AddArray(std::string_view key) {
    if (HasValue(key)) return nullptr;
    Put(key, std::make_shared<PDArray>());
    return TryGetValue<PDArray>(key);
}

void PDTable::AddTable(const PDTable& other) {
    // Shares the nodes of `other`: a later SetInt on a merged PDInt changes the value in both
    // tables.
    for (const auto& [key, value] : other.mData) Put(key, value);
}

template <class Leaf>
bool PDTable::SetIfHeld(std::string_view key, const std::any& value) {
    // any_cast matches the exact type without converting, so an int64_t is not taken as an
    // int32_t.
    const auto* held = std::any_cast<typename Leaf::Value>(&value);
    if (held) Set<Leaf>(key, *held);
    return held != nullptr;
}

void PDTable::AddFromHashtable(const std::map<std::string, std::any>& values) {
    for (const auto& [key, value] : values) {
        const bool plain = SetIfHeld<PDInt>(key, value) || SetIfHeld<PDUInt>(key, value) ||
                           SetIfHeld<PDInt16>(key, value) || SetIfHeld<PDUInt16>(key, value) ||
                           SetIfHeld<PDFloat>(key, value) || SetIfHeld<PDString>(key, value);
        // A bool or a double also lands here, so GetObject<bool> finds it while GetBool gives its
        // fallback.
        if (!plain) SetObject(key, value);
    }
}

void PDArray::Complain(std::string_view verb, int index) { Log::Error("PDArray can not {}:{}", verb, index); }

void PDArray::DelValue(int index) {
    if (HasValue(index)) mData.erase(mData.begin() + index);
}

bool PDArray::SetValue(int index, std::shared_ptr<ParamData> value) {
    if (HasValue(index)) mData[index] = std::move(value);
    return HasValue(index);
}

void PDArray::SetTable(int index, std::shared_ptr<PDTable> table) {
    // The slot must already hold a table, so this neither appends nor changes the slot's kind.
    if (Expect<PDTable>(index, "set")) SetValue(index, std::move(table));
}

void PDArray::SetArray(int index, std::shared_ptr<PDArray> array) {
    if (Expect<PDArray>(index, "set")) SetValue(index, std::move(array));
}

std::shared_ptr<PDTable> PDArray::AddTable() {
    const auto table = std::make_shared<PDTable>();
    AddValue(table);
    return table;
}

std::shared_ptr<PDArray> PDArray::AddArray() {
    const auto array = std::make_shared<PDArray>();
    AddValue(array);
    return array;
}

}  // namespace tamwick
