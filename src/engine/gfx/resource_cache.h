#pragma once

#include <string>
#include <unordered_map>

#include "engine/assets/resources.h"

namespace tamwick {

// The resources of one kind, each unpacked once and kept for the run.
template <class Pointer>
class ResourceCache {
public:
    explicit ResourceCache(std::string_view kind) : m_Kind(kind) {}

    // `unpack` turns bytes into a pointer, and may look up other resources. Null when there is no such resource.
    Pointer Find(std::string_view name, const auto& unpack) {
        std::string key = AsciiLower(name);
        if (const auto known = m_Known.find(key); known != m_Known.end()) return known->second;
        const std::optional<ByteView> bytes = Resources::Find(m_Kind, name);
        if (!bytes) return nullptr;
        // Null until it is done, which ends a resource that refers to itself.
        Pointer& entry = m_Known[std::move(key)];
        entry = unpack(*bytes);
        return entry;
    }

private:
    std::string m_Kind;
    std::unordered_map<std::string, Pointer> m_Known;
};

}  // namespace tamwick
