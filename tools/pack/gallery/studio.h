#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "pack/gallery/gallery.h"
#include "pack/gallery/sheet.h"

namespace tamwick::pack {

// A node of a template by the names of it and its named ancestors below the root; nameless nodes between are skipped.
using NamePath = std::vector<std::string>;
// Nodes to switch on (true) or off.
using Switches = std::vector<std::pair<NamePath, bool>>;

// Sets up one template at a time in an empty scene and takes its picture.
class Studio {
public:
    // `texts` are by key, in the language to show.
    Studio(const GalleryOptions& options, std::map<std::string, std::string> texts);
    ~Studio();

    // From the town camera, on a lawn of `tiles`. One picture, or several moments of the pose.
    std::vector<Exhibit> Model(const std::string& name, Vec2 tiles, int pixels);
    // On a canvas, cut down to what it covers, with some nodes switched as code would.
    Exhibit Page(const std::string& name, bool halfSize, const Switches& switches = {});

private:
    Ref<Node> Stage(const std::string& name, Ref<Node> parent, const Switches& switches = {});
    void Run(float seconds);
    // Starts the chosen clip and gives the times at which to look at it.
    std::vector<float> BeginPose(const Ref<Node>& root);

    const GalleryOptions& m_Options;
    std::map<std::string, std::string> m_Texts;
    VirtualTime m_Clock;
};

}  // namespace tamwick::pack
