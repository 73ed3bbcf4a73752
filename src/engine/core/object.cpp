/*
 * Words the errors for dead references and logs exceptions that the callers have caught.
 */
#include "engine/core/object.h"

#include <cxxabi.h>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/core/callback.h"

namespace tamwick {

std::string ShortTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string_view name = demangled ? demangled.get() : type.name();
    // The search runs backwards from the first '<', so scopes inside template arguments do not
    // count: "a::Box<b::C>*" becomes "Box<b::C>" once the star is gone.
    const size_t scope = name.rfind("::", name.find('<'));
    if (scope != name.npos) name.remove_prefix(scope + 2);
    if (name.ends_with('*')) name.remove_suffix(1);
    return std::string(name);
}

void ThrowDeadRef(const std::type_info& pointerType, bool wasSet) {
    throw Misuse(
        fmt::format("used {} {}", wasSet ? "a destroyed" : "an empty reference to a", ShortTypeName(pointerType)));
}

void ReportException(std::string_view what) {
    try {
        // Rethrows the exception in flight to learn its type, so this must be called from within a
        // catch block; elsewhere a bare throw ends the program.
        throw;
    } catch (const std::exception& failure) {
        Log::Error("Exception in {}: {}", what, failure.what());
    } catch (...) {
        Log::Error("Unknown exception in {}", what);
    }
}

}  // namespace tamwick
