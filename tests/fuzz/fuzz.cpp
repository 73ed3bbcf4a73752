/*
 * Connects the fuzz targets to libFuzzer. Targets enter themselves in a map by name while static
 * objects are constructed, before libFuzzer calls LLVMFuzzerInitialize. That call picks one target
 * by its flag, writes its seeds into the corpus folder and hands back a longer argument list.
 * Every input then goes to the chosen target through g_Chosen.
 */
#include "fuzz/fuzz.h"

#include <fmt/ranges.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace tamwick::Fuzz {
namespace {

constexpr std::string_view kTargetFlag = "--target=";  // libFuzzer leaves flags with two dashes alone.

const Target* g_Chosen = nullptr;

// The map is built on first use, since targets in other source files may register before this
// file's own globals exist.
std::map<std::string, const Target*>& Targets() {
    static std::map<std::string, const Target*> targets;
    return targets;
}

const Target& Choose(const std::vector<char*>& arguments) {
    std::vector<std::string> names;
    for (const auto& [name, target] : Targets()) {
        if (std::ranges::count(arguments, std::string(kTargetFlag) + name) > 0) return *target;
        names.push_back(name);
    }
    fmt::print(stderr, "usage: tamwick-fuzz {}{} [libFuzzer flags] [CORPUS_FOLDER | INPUT_FILE...]\n", kTargetFlag,
               fmt::join(names, "|"));
    std::exit(EXIT_FAILURE);
}

// Puts the seeds into the corpus folder, which is a temporary one if none was named. Files are only replayed.
void Sow(std::vector<char*>& arguments) {
    const auto isPath = [](const char* argument) { return *argument != '-'; };
    if (std::none_of(arguments.begin() + 1, arguments.end(), isPath)) {
        static std::string temporary = TempFolder();
        arguments.push_back(temporary.data());
    }
    const std::filesystem::path corpus = *std::find_if(arguments.begin() + 1, arguments.end(), isPath);
    if (!std::filesystem::is_directory(corpus)) return;
    for (const Bytes& seed : g_Chosen->seeds()) {
        // Naming a seed by its hash makes a repeated run overwrite it instead of adding a copy.
        std::ofstream(corpus / ToHex(Md5(seed)), std::ios::binary) << AsText(seed);
    }
}

}  // namespace

Target::Target(std::string name, void (*run)(ByteView), std::vector<Bytes> (*seeds)()) : run(run), seeds(seeds) {
    Targets()[std::move(name)] = this;
}

void Require(bool holds, std::source_location where) {
    if (holds) return;
    // Goes to stdout because LLVMFuzzerInitialize has stderr closed, and is flushed because abort
    // need not do so.
    fmt::print("{}:{}: a requirement does not hold\n", where.file_name(), where.line());
    std::fflush(stdout);
    std::abort();
}

// The exchange moves the input on by one byte but yields the old view, whose front is the byte
// taken.
uint8_t TakeByte(ByteView& input) { return input.empty() ? 0 : std::exchange(input, input.subspan(1)).front(); }

std::string TempFolder() {
    struct Folders : std::vector<std::string> {
        ~Folders() {
            for (const std::string& folder : *this) std::filesystem::remove_all(folder);
        }
    };
    static Folders folders;
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // path afterwards.
    std::string folder = std::filesystem::temp_directory_path() / "tamwick-fuzz-XXXXXX";
    Require(mkdtemp(folder.data()) != nullptr);
    return folders.emplace_back(folder);
}

extern "C" int LLVMFuzzerInitialize(int* count, char*** values) {
    // Refusals are logged by the thousand. This closes the console to them, but not to findings.
    static std::string quiet = "-close_fd_mask=2";
    // Static, because libFuzzer goes on using the array after this function returns.
    static std::vector<char*> arguments(*values, *values + *count);
    arguments.insert(arguments.begin() + 1, quiet.data());
    g_Chosen = &Choose(arguments);
    // Needs g_Chosen, and may grow the vector, so the array's address is taken only afterwards.
    Sow(arguments);
    *count = static_cast<int>(arguments.size());
    *values = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_Chosen->run({data, size});
    return 0;
}

}  // namespace tamwick::Fuzz
