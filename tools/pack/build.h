#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "pack/source/element.h"
#include "pack/source/palette.h"

namespace tamwick::pack {

using Blob = Bytes;

// A digest of the code that bakes models and sprites.
const char* BakerVersion();
// And of all code that the output depends on.
const char* ToolVersion();

struct Options {
    std::filesystem::path m_Content;  // the sources
    std::filesystem::path m_Output;   // gets "resources" and "android"
    std::filesystem::path m_Cache;
    bool m_Check = false;
    // When set, the measured figures of the sounds and a plain table of the texts are written here.
    std::filesystem::path m_Report;
};

// One run of the content tool: what its steps read, and where they put their results. Safe on any thread.
class Build {
public:
    struct Asset {
        std::string m_Name;
        Blob m_Bytes;
        Place m_Place;
    };
    // By kind, then by lower-case name.
    using Assets = std::map<std::string, std::map<std::string, Asset>, std::less<>>;

    // Reads and expands every XML file of the content folder.
    explicit Build(Options options);

    const std::filesystem::path& ContentFolder() const { return m_Options.m_Content; }
    // True under --check: time for the checks that are too slow or too strict for every build.
    bool Checking() const { return m_Options.m_Check; }
    const Palette& Colors() const { return m_Palette; }
    const std::filesystem::path& ReportFolder() const { return m_Options.m_Report; }

    // The top-level elements with this tag, expanded, in file order. A tag that no step asks for is a fault.
    const std::vector<Element>& Definitions(std::string_view tag);
    // Adds a generated definition, as if a source had it, for the steps that come later.
    void Define(Element definition);
    // A file named by a definition, relative to the definition's own file.
    Blob ReadFileOf(const Element& definition, std::string_view file) const;

    // A built-in resource, found in the game by Resources::Find(kind, name).
    void AddResource(std::string_view kind, std::string_view name, Blob bytes, Place place = {});
    void AddResource(std::string_view kind, std::string_view name, std::string_view text, Place place = {});
    // A table or other text of "config.ab" under its bare name; it is stored scrambled.
    void AddConfigText(std::string_view name, std::string_view text, Place place = {});
    // One of the assets of "config.ab" that are stored as they are.
    void AddConfigPlain(std::string_view name, Blob bytes, Place place = {});

    // Fails the run once all steps are through.
    void Fault(Place place, std::string_view reason);
    // Under --check, a fault unless some step provides the thing. Kinds: "text", "sprite", and those of resources
    // ("template", "audio"...). Adding a resource provides it.
    void Require(std::string_view kind, std::string_view name, Place place);
    void Provide(std::string_view kind, std::string_view name);
    bool Provides(std::string_view kind, std::string_view name) const;

    // What `make` gave in any earlier run for the same recipe, which must spell out all that the result depends on.
    Blob Cached(std::string_view recipe, const std::function<Blob()>& make) const;
    // Runs job(0) to job(count - 1) on all cores. What a job throws becomes a fault.
    void ForEach(size_t count, const std::function<void(size_t)>& job);
    // The same for one job on this thread.
    void Try(const std::function<void()>& job);

    // Reports definitions that no step took and, when checking, requirements that none met.
    void Conclude();
    // Each as "file:line: reason".
    const std::set<std::string>& Faults() const { return m_Faults; }
    const Assets& Resources() const { return m_Resources; }
    const std::map<std::string, Asset>& Config() const { return m_Config; }

private:
    struct Requirement {
        std::string m_Kind;
        std::string m_Name;
        Place m_Place;
    };

    void ReadSources();
    void Collect(Element definition);
    void Add(std::map<std::string, Asset>& assets, Asset asset);

    Options m_Options;
    Palette m_Palette;
    mutable std::recursive_mutex m_Mutex;
    std::map<std::string, std::vector<Element>, std::less<>> m_Definitions;
    std::set<std::string, std::less<>> m_TakenTags;
    Assets m_Resources;
    std::map<std::string, Asset> m_Config;
    std::set<std::string> m_Provided;
    std::vector<Requirement> m_Requirements;
    std::set<std::string> m_Faults;
};

}  // namespace tamwick::pack
