/*
 * Runs one attempt at the resource update and then serves the configuration bundle it opened.
 * StartCheckUpdate copies the built-in bundles where they are wanted and begins the server
 * discovery, which reports back through OnServerChosen. From there a sequence settles the
 * manifest, downloads what the data folder lacks and opens each bundle in turn, and ends in the
 * page's OnDone or in Fail. The page, the manifest and the configuration bundle are members that
 * the sequences share, so a new attempt first stops those still running. LoadConfigAsset gives
 * nothing until the configuration bundle is open.
 */
#include "app/update/check_update.h"

#include "app/update/bundle_store.h"
#include "app/update/disk_room.h"
#include "app/update/start_pages.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/net/web_request.h"
#include "engine/platform/platform.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/time_helper.h"
#include "net/game_session.h"
#include "net/server_discovery.h"
#include "net/time_log.h"
#include "save/scramble.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr std::string_view FailedText = "UIPCheckUpdate.T3";
constexpr std::string_view DiskFullText = "UIPCheckUpdate.DiskFull";
constexpr std::string_view CheckingText = "UIPCheckUpdate.T4";
constexpr std::string_view CompleteText = "UIPCheckUpdate.T5";
constexpr std::string_view LoadingText = "UIPCheckUpdate.T6";

// An empty text is no failure.
bool Succeeded(std::string_view failure) {
    // Turns the failure texts of BundleStore and WebRequest into a yes or no, and reports a
    // failure to both the log and the player. Callers that ignore the result want just that
    // report.
    if (failure.empty()) return true;
    Log::Warning("{}", failure);
    UISystem::pFloatTips().ShowFixedLine(failure);
    return false;
}

// Rounded to a whole number: a progress of 0.256 reads as 26%.
std::string Percent(std::string_view textKey, float progress) {
    return fmt::format("{}{:.0f}%", GameConfig::GetString(textKey), progress * 100);
}

// No readable manifest means not intact, while a manifest that lists no bundles passes. The check
// stops at the first bundle that is not held.
bool IsIntact(const BundleStore& store) {
    const auto manifest = store.ReadManifest();
    return manifest && std::ranges::all_of(manifest->bundles, [&](const auto& bundle) { return store.Holds(bundle); });
}

// Also when a stored bundle is damaged, since the game's own server has none to download.
bool BuiltInIsWanted() {
    const BundleStore stored = BundleStore::Stored();
    // With built-in version 12 and stored 11, or none stored (-1), the first test decides and no
    // stored bundle is hashed. With 12 on both sides it is the bundles' hashes that decide.
    return BundleStore::BuiltIn().ReadResVersionCode() > stored.ReadResVersionCode() || !IsIntact(stored);
}

void CopyBuiltInIfNewer() {
    if (!BuiltInIsWanted()) return;
    const BundleStore builtIn = BundleStore::BuiltIn();
    const BundleStore stored = BundleStore::Stored();
    const int version = builtIn.ReadResVersionCode();
    const auto manifest = builtIn.ReadManifest();
    if (!Succeeded(manifest ? "" : "The built-in manifest cannot be read")) return;
    bool allCopied = true;
    for (const Manifest::Entry& bundle : manifest->bundles) {
        Log::Warning("Copying {}", builtIn.PathOf(bundle.name).string());
        // The &= still runs Put for the bundles after a failure, so one bad file does not keep the
        // rest from being copied. A file that cannot be read arrives as empty bytes and is left to
        // Put's hash check.
        allCopied &= Succeeded(stored.Put(bundle, Files::Read(builtIn.PathOf(bundle.name)).value_or(Bytes())));
    }
    // Without the commit the stored version stays as it was, so a newer built-in set is still
    // wanted at the next start.
    if (allCopied) Succeeded(stored.Commit(*manifest, version));
}

}  // namespace

uint64_t CheckUpdate::BuiltInBytesToCopy() {
    if (!BuiltInIsWanted()) return 0;
    const BundleStore builtIn = BundleStore::BuiltIn();
    const auto manifest = builtIn.ReadManifest();
    uint64_t bytes = 0;
    for (const Manifest::Entry& bundle : manifest ? manifest->bundles : std::vector<Manifest::Entry>{}) {
        std::error_code ignored;
        const uintmax_t size = std::filesystem::file_size(builtIn.PathOf(bundle.name), ignored);
        // On an error file_size returns the largest uintmax_t, which would wrap the sum, so such a
        // file is left out.
        if (!ignored) bytes += size;
    }
    return bytes;
}

void CheckUpdate::StartCheckUpdate() {
    // A retry can come while the previous attempt still waits on a download; two sequences would
    // write the same members and the same download file.
    StopAllSequences();
    m_PageCheckUpdate = UISystem::CreateAndGetUIPage<UIPCheckUpdate>();
    m_PageCheckUpdate->Show();
    m_ConfigAssetBundle.reset();
    // Must come before ShowCheckProgress, which leaves the status line alone while the page is
    // held up.
    m_PageCheckUpdate->EndHeldUp();
    ShowCheckProgress(0);

    // Done before the discovery begins, so that the version compared with the directory's is the
    // one just copied.
    CopyBuiltInIfNewer();
    GameSession::IS_RELOGIN = false;
    ServerDiscovery::instance().BeginResolveDNS();
}

void CheckUpdate::ShowCheckProgress(float progress) {
    if (!m_PageCheckUpdate) return;
    if (m_PageCheckUpdate->pHeldUp()) return m_PageCheckUpdate->SetProgressValue(progress);
    m_PageCheckUpdate->SetProgress(progress, Percent(CheckingText, progress));
}

void CheckUpdate::ShowUnreachable(const std::string& address) {
    if (m_PageCheckUpdate) m_PageCheckUpdate->ShowUnreachable(address);
}

void CheckUpdate::OnReached() {
    if (m_PageCheckUpdate) m_PageCheckUpdate->EndHeldUp();
}

void CheckUpdate::OnServerChosen() { Start(LoadRootAssetBundleManifest()); }

Sequence CheckUpdate::LoadRootAssetBundleManifest() {
    const float startTime = Time::SinceStartup();
    const auto directory = ServerDiscovery::instance().pGameServerInfo();
    // The stamp is taken once, so the addresses of one attempt share it: the name config.ab with
    // stamp 1700 becomes the base address followed by config.ab?t=1700. No slash is put between
    // base and name.
    const auto addressOf = [&directory, stamp = UnixTime::GetTimestamp()](std::string_view name) {
        return fmt::format("{}{}?t={}", directory.m_AssetBundleUrl, name, stamp);
    };
    co_await EndOfFrame{};

    const BundleStore stored = BundleStore::Stored();
    const int announced = directory.m_ResVersionCode;
    m_AssetBundleRootManifest = stored.ReadManifest();
    GameConfig::RES_VERSION = stored.ReadResVersionCode();
    // Stored 7 is current for an announced 7 or 6, but not for 8. NoVersion needs its own test,
    // since 7 >= -1 would pass for current.
    const bool current =
        m_AssetBundleRootManifest && announced != BundleStore::NoVersion && GameConfig::RES_VERSION >= announced;
    if (!current) {
        GameConfig::RES_VERSION = announced;
        co_await CorDownloadManifest(addressOf(directory.m_AssetBundleManifestName));
    }
    if (!m_AssetBundleRootManifest) co_return Fail();

    for (const Manifest::Entry& bundle : m_AssetBundleRootManifest->bundles) {
        co_await EndOfFrame{};
        // Bundles already held with the right hash are skipped, so an interrupted update goes on
        // where it stopped. The result of a download is not looked at here: LoadBundle checks the
        // file again and fails the attempt if it is still wrong. When the version is current
        // nothing is downloaded, and a damaged bundle fails there too.
        if (!current && !stored.Holds(bundle)) co_await CorDownloadBundle(bundle, addressOf(bundle.name));
        m_PageCheckUpdate->SetProgress(1, Percent(LoadingText, 1));
        co_await NextFrame{};
        if (!LoadBundle(bundle)) co_return Fail();
        m_PageCheckUpdate->SetProgress(1, Percent(CompleteText, 1));
    }
    // The loop can succeed without the configuration bundle if the manifest does not list it.
    if (!m_ConfigAssetBundle) co_return Fail();

    TimeLog::Finish("检查并加载资源结束", startTime);
    // Comes after every bundle is in place and opened. A failed commit does not stop this start;
    // the old version number stays, and the next start goes through the update again.
    if (!current) Succeeded(stored.Commit(*m_AssetBundleRootManifest, announced));
    m_PageCheckUpdate->OnDone(true);
}

Sequence CheckUpdate::CorDownloadManifest(std::string url) {
    // Drops the stored manifest first, so that a failed download leaves none and the caller fails
    // instead of going on with the old list.
    m_AssetBundleRootManifest.reset();
    const WebRequest request(url);
    co_await Until{[&] { return request.Done(); }};
    if (!Succeeded(request.Error())) co_return;
    m_AssetBundleRootManifest = Manifest::Parse(Bytes(request.Body().begin(), request.Body().end()));
    Succeeded(m_AssetBundleRootManifest ? "" : "The downloaded manifest cannot be used");
}

// The live bundle is replaced only by a whole download with the right hash.
Sequence CheckUpdate::CorDownloadBundle(Manifest::Entry bundle, std::string url) {
    // The bundle and the address are taken by value because the sequence outlives the call across
    // its waits. One fixed file name is enough for the download, as the caller awaits each bundle
    // before the next.
    const BundleStore stored = BundleStore::Stored();
    const std::filesystem::path download = stored.PathOf("download");
    const WebRequest request(url, download);
    while (!request.Done()) {
        ShowDownloadProgress(request);
        co_await NextFrame{};
    }
    ShowDownloadProgress(request);
    co_await NextFrame{};
    const bool kept =
        Succeeded(request.Error()) && Succeeded(stored.Put(bundle, Files::Read(download).value_or(Bytes())));
    // A download that the disk had no room for says how much it wanted.
    if (!kept) m_RoomForDownloads += std::max(request.DownloadedBytes(), TotalBytesOf(request));
    std::error_code ignored;
    std::filesystem::remove(download, ignored);
}

// Estimates the whole size from the share received: 300 bytes at a progress of 0.25 make 1200. At
// progress 0 it gives 0 instead of dividing by it, which is why CorDownloadBundle takes the larger
// of this and the bytes received.
uint64_t CheckUpdate::TotalBytesOf(const WebRequest& request) {
    const float progress = request.Progress();
    const uint64_t bytes = request.DownloadedBytes();
    return progress > 0 ? static_cast<uint64_t>(std::ceil(static_cast<double>(bytes) / progress)) : 0;
}

void CheckUpdate::ShowDownloadProgress(const WebRequest& request) {
    const float progress = request.Progress();
    const uint64_t bytes = request.DownloadedBytes();
    const uint64_t total = TotalBytesOf(request);
    const std::string percent = Percent(request.Done() ? CompleteText : CheckingText, progress);
    // Adding 1 to the whole kilobytes keeps a small or unknown size from reading as 0KB; 5000
    // bytes show as 5KB.
    m_PageCheckUpdate->SetProgress(progress, fmt::format("{} {}KB/{}KB", percent, bytes / 1024 + 1, total / 1024 + 1));
}

bool CheckUpdate::LoadBundle(const Manifest::Entry& bundle) {
    const BundleStore stored = BundleStore::Stored();
    // The hash is checked right before opening, whichever way the file got there. Bundles other
    // than the configuration one are opened just to prove that they can be, and let go on return.
    auto loaded = stored.Holds(bundle) ? Bundle::Open(stored.PathOf(bundle.name)) : std::nullopt;
    if (!loaded) return false;
    if (bundle.name == m_ConfigAssetsName) m_ConfigAssetBundle = std::move(loaded);
    return true;
}

void CheckUpdate::Fail() {
    // A full disk is the player's to mend, and a retry does not mend it.
    const std::filesystem::path& folder = Platform::DataFolder();
    // The exchange empties the count, so the next attempt does not add this one's lost downloads
    // again.
    const uint64_t needed = DiskRoom::ToStart(folder, BuiltInBytesToCopy() + std::exchange(m_RoomForDownloads, 0));
    // Where the free space cannot be read TooFull gives nothing, and the player sees the general
    // failure text.
    const bool full = DiskRoom::TooFull(folder, needed).has_value();
    m_PageCheckUpdate->SetProgressTxt(full ? GameConfig::GetString(DiskFullText, DiskRoom::SizeText(needed))
                                           : GameConfig::GetString(FailedText));
    m_PageCheckUpdate->OnDone(false);
}

std::optional<Bytes> CheckUpdate::LoadConfigAsset(std::string_view name) {
    const auto& bundle = instance().m_ConfigAssetBundle;
    const auto stored = bundle ? bundle->Find(name) : std::nullopt;
    if (!stored) return std::nullopt;
    // Copied, so that Scramble works on the caller's bytes and not on the bundle's.
    Bytes asset(stored->begin(), stored->end());
    if (!ConfigAsset::IsPlain(name)) ConfigAsset::Scramble(asset);
    return asset;
}

}  // namespace tamwick
