/*
 * Takes a snapshot of the node count, the heap's bytes and a census of repeated siblings and
 * components, and compares it with an earlier one. Outgrows judges by the two totals alone, while
 * Since uses the census to name the paths behind the growth.
 */
#include "drive/footprint.h"

#include <fmt/ranges.h>
#include <malloc.h>

#include "engine/scene/scenes.h"

// There only under the address sanitizer, whose heap the C library does not see.
extern "C" [[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes();

namespace tamwick {
namespace {

constexpr size_t kMiB = 1 << 20;
constexpr int kSpareNodes = 2500;
constexpr size_t kSpareBytes = 24 * kMiB;

size_t HeapBytes() {
    // A weak symbol that nothing defines has a null address, so this test tells whether the
    // sanitizer is linked in.
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that malloc maps on their own are not part of uordblks, so hblkhd adds them.
    return heap.uordblks + heap.hblkhd;
}

// Only twins count: a page seen for the first time has few, and what leaks piles up in one place.
void CountTwins(const std::vector<Ref<Node>>& siblings, std::map<std::string, int>& census) {
    std::map<std::string, int> here;
    for (const Ref<Node>& node : siblings) {
        const std::string path = node->Path();
        ++here[path];
        std::map<std::string, int> classes;
        for (const auto& component : node->ComponentList()) {
            const Component& it = *component;
            ++classes[ShortTypeName(typeid(it))];
        }
        for (const auto& [name, count] : classes) {
            if (count > 1) census[path + ":" + name] = std::max(census[path + ":" + name], count);
        }
        CountTwins(node->Children(), census);
    }
    for (const auto& [path, count] : here) {
        // Twins share a path, so their children are counted under one key by separate calls. The
        // largest group stands, not the sum: two twins with 3 and 5 equal children leave 5.
        if (count > 1) census[path] = std::max(census[path], count);
    }
}

}  // namespace

Footprint Footprint::Measure() {
    Footprint footprint{.nodes = Scenes::NodeCount(), .heapBytes = HeapBytes()};
    CountTwins(Scenes::Roots(), footprint.census);
    return footprint;
}

bool Footprint::Outgrows(const Footprint& earlier) const {
    return nodes > earlier.nodes + kSpareNodes || heapBytes > earlier.heapBytes + kSpareBytes;
}

std::string Footprint::Since(const Footprint& earlier) const {
    constexpr size_t kNamed = 4;
    std::vector<std::pair<int, std::string>> risen;
    for (const auto& [path, count] : census) {
        const auto before = earlier.census.find(path);
        // A path must be in both censuses to be named; one that went from 2 to 9 is listed with 7.
        if (before != earlier.census.end() && count > before->second) risen.emplace_back(count - before->second, path);
    }
    std::ranges::sort(risen, std::greater());
    risen.resize(std::min(risen.size(), kNamed));
    return fmt::format("nodes {} to {}, heap {} to {} MiB, most added {}", earlier.nodes, nodes,
                       earlier.heapBytes / kMiB, heapBytes / kMiB, risen);
}

}  // namespace tamwick
