/*
 * Loads the XML sources, hands their expanded definitions to the steps that turn them into output,
 * and gathers assets and faults from those steps. The constructor does all the reading: files are
 * parsed in parallel, sorted into a library and a list of sources, expanded, and filed by tag.
 * Steps then take definitions by tag and add resources or config entries under one shared mutex. A
 * failing job is recorded as a fault, so a single run can report many. Conclude comes last, since
 * it judges what was taken and provided until then.
 */
#include "pack/build.h"

#include <fmt/format.h>
#include <atomic>
#include <random>
#include <thread>

#include "engine/base/files.h"
#include "pack/source/expander.h"
#include "save/scramble.h"

namespace tamwick::pack {
namespace {

namespace fs = std::filesystem;

// The name is lowered but the kind is not: ("sprite", "BtnClose") gives "sprite/btnclose", while
// ("text", "BtnClose") stays "text/BtnClose".
std::string Key(std::string_view kind, std::string_view name) {
    // Text keys are the only names in which case matters.
    return fmt::format("{}/{}", kind, kind == "text" ? std::string(name) : AsciiLower(name));
}

std::vector<fs::path> SourceFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the order of definitions the same from
    // run to run.
    std::ranges::sort(files);
    return files;
}

std::vector<Element> ReadSource(const fs::path& path, const fs::path& folder) {
    // ReadFileOf strips this "content/" prefix again to find files that stand beside the source,
    // so the two must agree.
    const std::string name = "content/" + path.lexically_relative(folder).string();
    const std::optional<Bytes> bytes = Files::Read(path);
    if (!bytes) throw SourceError(Place::In(name), "cannot be read");
    std::vector<Element> elements = ParseXml(AsText(*bytes), name);
    if (elements.size() == 1 && elements[0].m_Tag == "Content") return std::move(elements[0].m_Children);
    return elements;
}

// Texts may stand beside what uses them, at any depth.
void TakeTexts(Element& parent, std::vector<Element>& texts) {
    const auto isText = [](const Element& child) { return child.m_Tag == "T" || child.m_Tag == "Texts"; };
    for (Element& child : parent.m_Children) {
        if (isText(child)) {
            // Copied, not moved: the erase below recognises the child by its tag, which a move
            // could empty. A "Texts" is taken whole, with its children.
            texts.push_back(child);
        } else {
            TakeTexts(child, texts);
        }
    }
    std::erase_if(parent.m_Children, isText);
}

}  // namespace

Build::Build(Options options) : m_Options(std::move(options)) {
    fs::create_directories(m_Options.m_Cache);
    ReadSources();
}

void Build::ReadSources() {
    const std::vector<fs::path> paths = SourceFiles(ContentFolder());
    // Each job fills only its own slot, which needs no lock and keeps the sorted order. A file
    // that fails leaves its slot empty.
    std::vector<std::vector<Element>> files(paths.size());
    ForEach(paths.size(), [&](size_t index) { files[index] = ReadSource(paths[index], ContentFolder()); });

    Library library;
    // These point into `files`, which must stay unchanged until expansion is over.
    std::vector<const Element*> sources;
    // Colours first, for constants may be made of them.
    for (const bool palettes : {true, false}) {
        for (const std::vector<Element>& file : files) {
            for (const Element& element : file) {
                if ((element.m_Tag == "Palette") != palettes) continue;
                Try([&] {
                    if (!library.Add(element)) sources.push_back(&element);
                });
            }
        }
    }
    m_Palette = library.Colors();

    std::vector<std::vector<Element>> expanded(sources.size());
    // Expansion starts only after every file has been offered to the library, so the order of
    // files does not limit what a source can use.
    ForEach(sources.size(), [&](size_t index) { expanded[index] = Expand(*sources[index], library); });
    for (std::vector<Element>& definitions : expanded) {
        for (Element& definition : definitions) Collect(std::move(definition));
    }
}

void Build::Collect(Element definition) {
    if (definition.m_Tag == "Texts") {
        for (Element& child : definition.m_Children) {
            const char* attribute = child.m_Tag == "Texts" ? "prefix" : "key";
            // Prefixes add up on the way down: "a." around "b." around the key "c" ends as
            // "a.b.c".
            child.Set(attribute, definition.Get("prefix") + child.Get(attribute));
            Collect(std::move(child));
        }
        return;
    }
    std::vector<Element> texts;
    TakeTexts(definition, texts);
    for (Element& text : texts) Collect(std::move(text));
    m_Definitions[definition.m_Tag].push_back(std::move(definition));
}

// The lock covers the lookup, not the caller's reading. Define with the same tag may move the
// elements, so it must not run while someone walks the list.
const std::vector<Element>& Build::Definitions(std::string_view tag) {
    const std::scoped_lock lock(m_Mutex);
    m_TakenTags.emplace(tag);
    return m_Definitions[std::string(tag)];
}

// Goes straight into the list without Collect, so texts nested in a generated definition are not
// lifted out.
void Build::Define(Element definition) {
    const std::scoped_lock lock(m_Mutex);
    std::vector<Element>& definitions = m_Definitions[definition.m_Tag];
    definitions.push_back(std::move(definition));
}

Blob Build::ReadFileOf(const Element& definition, std::string_view file) const {
    // For a definition in "content/shop/ui.xml", the file "icon.png" is read from "shop" in the
    // content folder.
    const fs::path source = fs::path(definition.m_Place.m_File).lexically_relative("content");
    std::optional<Bytes> bytes = Files::Read(ContentFolder() / source.parent_path() / file);
    if (!bytes) definition.Fail(fmt::format("cannot read \"{}\"", file));
    return std::move(*bytes);
}

void Build::Add(std::map<std::string, Asset>& assets, Asset asset) {
    // try_emplace leaves `asset` untouched when the name is taken, so it can still be compared
    // below. Equal bytes pass silently; otherwise the first asset stays and the second is a fault.
    const auto [known, added] = assets.try_emplace(AsciiLower(asset.m_Name), std::move(asset));
    if (added || known->second.m_Bytes == asset.m_Bytes) return;
    Fault(asset.m_Place, fmt::format("\"{}\" is also defined at {}", asset.m_Name, known->second.m_Place.Text()));
}

void Build::AddResource(std::string_view kind, std::string_view name, Blob bytes, Place place) {
    // Provide, and Fault by way of Add, lock again on this thread, which is why the mutex is
    // recursive.
    const std::scoped_lock lock(m_Mutex);
    Provide(kind, name);
    Add(m_Resources[std::string(kind)], {std::string(name), std::move(bytes), place});
}

void Build::AddResource(std::string_view kind, std::string_view name, std::string_view text, Place place) {
    AddResource(kind, name, ToBytes(text), place);
}

void Build::AddConfigText(std::string_view name, std::string_view text, Place place) {
    Bytes bytes = ToBytes(text);
    ConfigAsset::Scramble(bytes);
    AddConfigPlain(name, std::move(bytes), place);
}

void Build::AddConfigPlain(std::string_view name, Blob bytes, Place place) {
    const std::scoped_lock lock(m_Mutex);
    Add(m_Config, {std::string(name), std::move(bytes), place});
}

void Build::Fault(Place place, std::string_view reason) {
    const std::scoped_lock lock(m_Mutex);
    // The set drops repeats and sorts by text, so the thread that reports first makes no
    // difference.
    m_Faults.insert(fmt::format("{}: {}", place.Text(), reason));
}

void Build::Require(std::string_view kind, std::string_view name, Place place) {
    if (!Checking()) return;
    const std::scoped_lock lock(m_Mutex);
    // Only noted here, for a later step may still provide it; Conclude decides.
    m_Requirements.push_back({std::string(kind), std::string(name), place});
}

void Build::Provide(std::string_view kind, std::string_view name) {
    const std::scoped_lock lock(m_Mutex);
    m_Provided.insert(Key(kind, name));
}

bool Build::Provides(std::string_view kind, std::string_view name) const {
    const std::scoped_lock lock(m_Mutex);
    return m_Provided.contains(Key(kind, name));
}

Blob Build::Cached(std::string_view recipe, const std::function<Blob()>& make) const {
    const fs::path path = m_Options.m_Cache / ToHex(Md5(AsBytes(recipe)));
    // An empty entry counts as missing, so an empty result is made anew each time.
    if (std::optional<Bytes> known = Files::Read(path); known && !known->empty()) return std::move(*known);
    Bytes made = make();
    // Other runs may be making the same entry. A cache that cannot be written only costs time.
    const fs::path own = fmt::format("{}.{:x}", path.string(), std::random_device()());
    if (std::error_code error = Files::Replace(own, made); !error) fs::rename(own, path, error);
    return made;
}

void Build::Try(const std::function<void()>& job) {
    try {
        job();
    } catch (const SourceError& error) {
        Fault(error.m_Place, error.what());
    } catch (const std::exception& error) {
        Fault({}, error.what());
    }
}

void Build::ForEach(size_t count, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t index = next++; index < count; index = next++) Try([&] { job(index); });
    };
    std::vector<std::jthread> workers;
    // This thread works too: a count of 3 on 8 cores starts two workers, and a count of 0 or 1
    // starts none. The workers join on return, before `next` and `work` go away.
    while (workers.size() + 1 < std::min<size_t>(count, std::thread::hardware_concurrency()))
        workers.emplace_back(work);
    work();
}

void Build::Conclude() {
    for (const auto& [tag, definitions] : m_Definitions) {
        if (m_TakenTags.contains(tag)) continue;
        for (const Element& definition : definitions) {
            Fault(definition.m_Place, tag.empty() ? "stray text" : fmt::format("<{}> is no part or definition", tag));
        }
    }
    for (const auto& [kind, name, place] : m_Requirements) {
        if (!Provides(kind, name)) Fault(place, fmt::format("there is no {} \"{}\"", kind, name));
    }
}

}  // namespace tamwick::pack
