#pragma once

namespace tamwick::pack {

class Build;

// Makes the tables, the island and the built-in saves. It defines texts and models, so it runs before their steps.
void PackData(Build& build);

}  // namespace tamwick::pack
