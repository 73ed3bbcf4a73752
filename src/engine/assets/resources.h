#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"

// The built-in assets: every bundle in the content folder's "resources", mounted on first use.
// An asset's name in its bundle is kind + "/" + name, such as "template/UIPage/UIPBarn".
namespace tamwick::Resources {

// Valid to the end of the run.
std::optional<ByteView> Find(std::string_view kind, std::string_view name);
// Without the kind.
std::vector<std::string> Names(std::string_view kind);
// Its assets hide those of the same name mounted before.
void Mount(Bundle bundle);
// Call when an asset has been unpacked, so that it is not in memory twice. Its bytes stay valid.
void Release(ByteView asset);
// The first `most` bytes of an asset (all of a shorter one), for a look at its head that leaves none of it in memory.
Bytes Head(ByteView asset, size_t most);

}  // namespace tamwick::Resources
