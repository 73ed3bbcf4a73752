#pragma once

#include <optional>

#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "engine/scene/scene_singleton.h"

namespace tamwick {

class UIPCheckUpdate;
class WebRequest;

// Brings the bundles in the data folder up to date, from the built-in copies and then from the address that the
// directory gives, and afterwards serves the configuration bundle.
class CheckUpdate final : public SceneSingleton<CheckUpdate> {
public:
    static constexpr std::string_view m_ConfigAssetsName = "config.ab";

    // The whole attempt; also the retry.
    void StartCheckUpdate();
    // The discovery's share of the bar.
    void ShowCheckProgress(float progress);
    // The discovery has chosen the game server.
    void OnServerChosen();
    // The discovery's server does not answer: the page says so and offers to try again at once, while the
    // discovery goes on asking. The page's percentage comes back with the first answer.
    void ShowUnreachable(const std::string& address);
    void OnReached();

    // Unscrambled, unless it is one of the plain ones.
    static std::optional<Bytes> LoadConfigAsset(std::string_view name);
    // What a start copies from the built-in bundles into the data folder: nothing where those are as new and whole.
    static uint64_t BuiltInBytesToCopy();

private:
    Sequence LoadRootAssetBundleManifest();
    Sequence CorDownloadManifest(std::string url);
    Sequence CorDownloadBundle(Manifest::Entry bundle, std::string url);
    void ShowDownloadProgress(const WebRequest& request);
    static uint64_t TotalBytesOf(const WebRequest& request);
    bool LoadBundle(const Manifest::Entry& bundle);
    void Fail();

    Ref<UIPCheckUpdate> m_PageCheckUpdate;
    std::optional<Manifest> m_AssetBundleRootManifest;
    std::optional<Bundle> m_ConfigAssetBundle;
    // What the downloads of this attempt that could not be kept wanted of the disk.
    uint64_t m_RoomForDownloads = 0;
};

}  // namespace tamwick
