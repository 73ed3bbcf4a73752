#pragma once

#include "engine/core/ref.h"

namespace tamwick {

class Node;

// Takes a floating text tip over the pages away as soon as a page that opens after it comes over it: what the tip
// spoke of is then under that page, and the tip would lie over the new page's buttons and words. `body` is what the
// tip draws. A page opened in the frame that made the tip, by the same tap, is one that the tip may stand over.
void RemoveTipUnderNewPages(const Ref<Node>& tip, const Ref<Node>& body);

}  // namespace tamwick
