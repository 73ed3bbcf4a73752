#include "player/game_data_local_storge.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences.h"
#include "engine/platform/window.h"
#include "foundation/config_assets.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/time_helper.h"
#include "player/compress_worker.h"
#include "player/folder_lock.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "save/lzma_blob.h"
#include "save/new_player.h"
#include "save/signature.h"

namespace tamwick {
namespace {

namespace fs = std::filesystem;

constexpr int SYS_FRIEND_HEAD_ICON = -1;
constexpr uint64_t FISHING_LAST_TIME = 999;  // what every save holds there
// The largest town is a small fraction of this, and an upload may not unpack to more.
constexpr uintmax_t LARGEST_SAVE = LzmaBlob::MAX_SIZE;

std::string_view KindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::not_found: return "not there";
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a pipe";
        case fs::file_type::socket: return "a socket";
        case fs::file_type::block:
        case fs::file_type::character: return "a device";
        default: return "something other than a file";
    }
}

std::optional<PlayerDataFromLocal> ReadAsset(std::string_view name) {
    const auto blob = ConfigAssets::Load(name);
    return blob ? GameDataLocalStorge::Read(*blob) : std::nullopt;
}

std::string Unreadable(const fs::path& path, const std::error_code& error) {
    return fmt::format("Tamwick cannot read its save {} ({}).", path.string(), error.message());
}

// Held from the start's first look at the folder until the save takes it over.
std::unique_ptr<FolderLock> g_ClaimedFolder;

}  // namespace

bool GameDataLocalStorge::ClaimFolder() {
    if (!g_ClaimedFolder) g_ClaimedFolder = std::make_unique<FolderLock>(Platform::DataFolder());
    return !g_ClaimedFolder->TakenByAnother();
}

GameDataLocalStorge::GameDataLocalStorge() : m_Worker(std::make_unique<CompressWorker>()) {}

GameDataLocalStorge::~GameDataLocalStorge() = default;

bool GameDataLocalStorge::DoInit(bool testServer) {
    GameDataLocalStorge& self = instance();
    if (self.m_Lock) return !self.m_Lock->TakenByAnother() && !self.m_Unreadable;

    self.m_TestServer = testServer;
    self.m_Lock = g_ClaimedFolder ? std::move(g_ClaimedFolder) : std::make_unique<FolderLock>(Platform::DataFolder());
    if (self.m_Lock->TakenByAnother()) {
        Log::Error("Tamwick is already running on {}", Platform::DataFolder().string());
        return false;
    }
    self.m_Path = Platform::DataFolder() / FILE_NAME;
    std::error_code ignored;
    const bool noTown = !fs::exists(fs::symlink_status(self.m_Path, ignored)) || fs::is_empty(self.m_Path, ignored);
    // A wait for the server's copy that the last run left unfinished comes first; an empty file in the save's place
    // is then written over by the town that comes back.
    if (noTown) self.TakeUpLeftDamage();
    // A sound save is the player's whatever the own server last heard: a backup put back after a restore, which gave
    // the account a new password there, is let in with its own.
    if (!self.m_Damaged && self.ReadFile(true) && OwnServerOfTheFolder.takeSignedSave) {
        OwnServerOfTheFolder.takeSignedSave({self.m_Data.playerId, self.m_Data.pwd});
    }
    const bool named = self.m_Damaged && self.m_Damaged->playerId != 0;
    PlayerMgr::instance().pPlayerId = named ? self.m_Damaged->playerId : self.m_Data.playerId;
    PlayerMgr::instance().pGuestPwd = named ? self.m_Damaged->pwd : self.m_Data.pwd;
    return !self.m_Unreadable;
}

std::optional<std::string> GameDataLocalStorge::WhyNotASave(const fs::path& path) {
    std::error_code error;
    const fs::file_status place = fs::symlink_status(path, error);
    if (fs::is_symlink(place) && !fs::exists(path, error)) {
        return fmt::format("is a link to {}, which is not there", fs::read_symlink(path, error).string());
    }
    const fs::file_status target = fs::status(path, error);
    if (!fs::is_regular_file(target)) return fmt::format("is {}", KindOf(target.type()));
    const uintmax_t size = fs::file_size(path, error);
    // Read unseen, a sparse file of many gigabytes would have to fit in memory.
    if (!error && size > LARGEST_SAVE) return fmt::format("holds {} bytes, far more than any town", size);
    return std::nullopt;
}

std::optional<std::string> GameDataLocalStorge::WhyUnreadable(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)) || WhyNotASave(path)) return std::nullopt;
    if (Files::Read(path, error)) return std::nullopt;
    return Unreadable(path, error);
}

bool GameDataLocalStorge::ReadFile(bool createBaseData) {
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(m_Path, ignored))) return false;
    if (const auto why = WhyNotASave(m_Path)) {
        Log::Warning("The save {} {}", m_Path.string(), *why);
        SetDamaged({});
        return false;
    }
    if (fs::is_empty(m_Path, ignored)) {
        if (!std::exchange(m_EmptyFileLogged, true)) Log::Warning("The save {} is empty", m_Path.string());
        // The game's own saves are written whole and synced, so an empty one was left by something else: a copy that
        // failed, a sync tool, a repair of the file system. Where the own server holds a town, or where a town was
        // played in this folder, it held that one.
        const bool lost = OwnServerOfTheFolder.towns ? AskOwnServer(std::nullopt).Found() : LastPlayed() != 0;
        if (!m_Damaged && lost) {
            SetDamaged({});
            return false;
        }
        // Otherwise nothing was lost, and the next save takes its place.
        return false;
    }

    std::error_code error;
    const auto blob = Files::Read(m_Path, error);
    if (!blob) {
        // No sign of damage: a file that the system will not let us read (its permissions, a failing disk) is left
        // where it is and never written over, and the game stops until the player has seen to it.
        m_Unreadable = m_FileInTheWay = true;
        m_UnreadableWhy = Unreadable(m_Path, error);
        Log::Error("{}", m_UnreadableWhy);
        return false;
    }
    auto data = createBaseData ? SaveCodec::ReadHead(*blob) : Read(*blob);
    if (!data) {
        SetDamaged(*blob);
        return false;
    }
    // The template takes the place of a save without an account, and would be written over it.
    if (data->playerId == 0) {
        MoveAside("unclaimed");
        return false;
    }
    m_Data = std::move(*data);
    return true;
}

std::optional<fs::path> GameDataLocalStorge::MoveAside(std::string_view reason,
                                                       const std::function<void(const fs::path&)>& beforeMove) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(m_Path, error))) return std::nullopt;
    const fs::path aside = Files::UnusedName(m_Path, reason);
    if (beforeMove) beforeMove(aside);
    fs::rename(m_Path, aside, error);
    m_FileInTheWay = static_cast<bool>(error);
    if (error) {
        Log::Error("Could not move the {} save {} aside: {}", reason, m_Path.string(), error.message());
        return std::nullopt;
    }
    Log::Warning("The {} save was moved to {}", reason, aside.string());
    return aside;
}

void GameDataLocalStorge::SetDamaged(ByteView blob) {
    DamagedSave damaged{.keptAs = m_Path};
    // A save that fails only its full read had its head signed, and the account in it is the player's for sure.
    const auto account = m_Data.playerId != 0 ? std::optional(m_Data) : SaveCodec::ReadAccountUnsigned(blob);
    TakeAccount(damaged, account);
    // The mark first: a start after a kill between the two finds the save still in its place, or the mark.
    const auto aside = MoveAside("damaged", [this](const fs::path& keptAs) { MarkTheWait(keptAs); });
    if (aside) damaged.keptAs = *aside;
    if (!aside && m_FileInTheWay) EndTheWait();
    m_Damaged = std::move(damaged);
}

void GameDataLocalStorge::TakeAccount(DamagedSave& damaged, const std::optional<PlayerDataFromLocal>& named) {
    std::optional<Account> account;
    if (named && named->playerId != 0) account = Account{named->playerId, named->pwd};
    // A damaged head may name an account that is none, or with a password that is not its own. The game's own server
    // belongs to the folder, and knows which towns it holds.
    if (OwnServerOfTheFolder.towns) {
        // Where it holds no town to go by, the file's own account still logs in: the server takes an account it does
        // not know, and the player hears that it holds no copy.
        const OwnAnswer& own = AskOwnServer(account);
        if (own.Found()) account = own.account;
        damaged.choices = own.choices;
    }
    if (account && account->pwd.empty()) {
        // Cut before its password, which only the save held: no server lets it in to ask for its town.
        account.reset();
    }
    if (account) {
        damaged.playerId = account->playerId;
        damaged.pwd = account->pwd;
    }
    damaged.accountUnknown = !account && damaged.choices.empty() && !OwnServerOfTheFolder.towns;
    if (damaged.accountUnknown) damaged.lockedOut = named && named->playerId != 0 ? named->playerId : LastPlayed();
}

const GameDataLocalStorge::OwnAnswer& GameDataLocalStorge::AskOwnServer(const std::optional<Account>& named) {
    if (m_OwnAnswer) return *m_OwnAnswer;
    OwnAnswer& answer = m_OwnAnswer.emplace();
    const OwnServer& own = OwnServerOfTheFolder;
    if (named && !named->pwd.empty() && own.admits(*named)) {
        answer.account = named;
        return answer;
    }
    const std::vector<Town> towns = own.towns();
    const auto holds = [&towns](uint32_t playerId) {
        return playerId != 0 && std::ranges::any_of(towns, [&](const Town& town) { return town.playerId == playerId; });
    };
    // What is left of the file tells what was in the save's place, even where another's town was played there last
    // and the player's own save was then put back: an id that the store holds a town of is no chance of damaged bytes.
    // The store's only town is the folder's only where the folder names no account of its own: where it names one
    // that the store holds no town of, the only town may well be a friend's, and is not taken unasked.
    std::optional<uint32_t> chosen;
    if (named && holds(named->playerId)) {
        chosen = named->playerId;
    } else if (holds(LastPlayed())) {
        chosen = LastPlayed();
    } else if (towns.size() == 1 && LastPlayed() == 0) {
        chosen = towns.front().playerId;
    }
    if (chosen) {
        answer.account = own.letIn(*chosen);
        if (answer.account) {
            Log::Warning("The save names no account that the game's own server lets in: it holds a town of player {}",
                         *chosen);
        }
    } else if (!towns.empty()) {
        Log::Warning(
            "The save names no account that the game's own server lets in, and it holds {} towns, none of which "
            "is known to be the folder's",
            towns.size());
        answer.choices = towns;
    }
    return answer;
}

uint32_t GameDataLocalStorge::LastPlayed() { return LocalStorgeConst::GetPlayerId(); }

// Written as soon as it changes, since a game may well be killed rather than quit.
void GameDataLocalStorge::KeepLastPlayed(uint32_t playerId) const {
    if (playerId == 0 || LastPlayed() == playerId) return;
    LocalStorgeConst::SavePlayerId(playerId);
    Preferences::Save();
}

fs::path GameDataLocalStorge::WaitMark() const { return m_Path.string() + ".waiting"; }

void GameDataLocalStorge::MarkTheWait(const fs::path& keptAs) const {
    const std::string kept = keptAs.filename().string();
    if (const auto error = Files::Replace(WaitMark(), AsBytes(kept), Files::Access::OwnerOnly)) {
        Log::Error("Could not note that the town waits for the server's copy: {}", error.message());
    }
}

void GameDataLocalStorge::EndTheWait() const {
    std::error_code ignored;
    fs::remove(WaitMark(), ignored);
}

void GameDataLocalStorge::TakeUpLeftDamage() {
    // An earlier start moved a damaged save aside and was quit or killed before any town took its place, such as
    // while it waited for the server: its town may still be on the server, which this start asks for in turn. A
    // damaged file of an earlier damage whose wait ended is only kept: a player who removes the save begins anew.
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(WaitMark(), ignored))) return;
    // It names a file beside the save, and nothing else.
    const auto named = Files::Read(WaitMark());
    const std::string name = named ? std::string(AsText(*named)) : std::string();
    const fs::path left = m_Path.parent_path() / name;
    const bool sound = !name.empty() && name.find('/') == std::string::npos && name != "." && name != ".." &&
                       fs::exists(fs::symlink_status(left, ignored));
    if (!sound) {
        Log::Warning("The town waited for the server's copy of a damaged save that is no longer there");
        return EndTheWait();
    }
    // A sound save that the server refused, whose notice the last run did not get to show or the player to close: a
    // new town begins again, and the player hears why.
    if (name.starts_with(fmt::format("{}.refused-", FILE_NAME))) {
        Log::Warning("No town took the place of the refused save {}: the player is told again", left.string());
        m_Damaged = DamagedSave{.keptAs = left, .refused = true};
        return;
    }
    // What was moved aside unread, such as a folder, is not read now either.
    const auto blob = WhyNotASave(left) ? std::nullopt : Files::Read(left);
    DamagedSave damaged{.keptAs = left};
    TakeAccount(damaged, blob ? SaveCodec::ReadAccountUnsigned(*blob) : std::nullopt);
    Log::Warning("No town took the place of the damaged save {}: its town is asked for again", left.string());
    m_Damaged = std::move(damaged);
}

void GameDataLocalStorge::KeepCopy() {
    std::error_code error;
    if (std::exchange(m_CopyKept, true) || !fs::exists(m_Path, error)) return;
    const fs::path copy = Files::UnusedName(m_Path, "kept");
    if (!fs::copy_file(m_Path, copy, error)) return Log::Error("Could not copy the save: {}", error.message());
    Log::Warning("A copy of the save was kept as {}", copy.string());
}

void GameDataLocalStorge::LeftOut(std::string_view what) {
    // A badly damaged town could fill the log, and the first few tell what happened.
    constexpr int kListed = 20;
    KeepCopy();
    if (++m_LeftOutCount <= kListed) return Log::Warning("The save's {} was left out", what);
    if (m_LeftOutCount == kListed + 1) Log::Warning("More of the save was left out than is listed here");
}

void GameDataLocalStorge::OnCheckUpdateFinish() {
    LoadSysFriend();
    PlayerMgr& player = PlayerMgr::instance();
    const bool hadAccount = m_Data.playerId != 0;
    if (!m_FileInTheWay && ReadFile(false)) {
        EndTheWait();
        return Finish(false);
    }
    if (m_Unreadable) {
        // The save became unreadable after the start looked at it: the game stops as a start that found it so does,
        // saying why in a box as well as in the log.
        Window::ShowStartFailure(m_UnreadableWhy);
        return Platform::RequestQuit();
    }

    // The own server holds several towns, and the player is to say which one was in the save: nothing logs in until
    // then, and nothing is written.
    if (m_Damaged && !m_Damaged->choices.empty() && !m_FileInTheWay) {
        player.pPlayerId = 0;
        player.pGuestPwd.clear();
        m_Data = {};
        m_Choosing = true;
        return;
    }
    // The town of a damaged save may still be on the server: its account logs in, and the town waits for its copy.
    // Not where the damaged file could not be moved aside, since the copy would be written over it.
    if (m_Damaged && m_Damaged->playerId != 0 && !m_FileInTheWay) {
        player.pPlayerId = m_Damaged->playerId;
        player.pGuestPwd = m_Damaged->pwd;
        m_Data = {};
        m_AwaitingUpload = true;
        m_LanguageOfTheRun = player.pLanguage();
        return;
    }
    // A new town must not go up to the server in place of the one that was just moved aside.
    if (hadAccount && m_Data.playerId == player.pPlayerId) {
        player.pPlayerId = 0;
        player.pGuestPwd.clear();
    }
    Finish(LoadTemplate());
}

void GameDataLocalStorge::ChooseTown(std::optional<uint32_t> playerId) {
    if (!std::exchange(m_Choosing, false) || !m_Damaged) return;
    // Asked once: a later preparing of the save, such as after a refused login, goes by the choice.
    m_Damaged->choices.clear();
    PlayerMgr& player = PlayerMgr::instance();
    const std::optional<Account> account = playerId ? OwnServerOfTheFolder.letIn(*playerId) : std::nullopt;
    if (account) {
        Log::Warning("The player chose the game's own server's town of player {}", account->playerId);
        m_Damaged->playerId = player.pPlayerId = account->playerId;
        m_Damaged->pwd = player.pGuestPwd = account->pwd;
        m_AwaitingUpload = true;
        m_LanguageOfTheRun = player.pLanguage();
        return;
    }
    Log::Warning("The player chose to begin a new town in place of the damaged save");
    m_Damaged->choseAnew = true;
    Finish(LoadTemplate());
}

void GameDataLocalStorge::Finish(bool isNewbie, bool afterLogin) {
    PlayerMgr& player = PlayerMgr::instance();
    player.pIsNewbiePlayer = isNewbie;
    player.pIsNewbiePlayerForBegin = isNewbie;
    // The login, which applies the save's settings, came before this save; the texts of the run are loaded already.
    if (afterLogin) {
        player.OnRecvClientSettings(m_Data.settings);
        player.pLanguage(m_LanguageOfTheRun);
    }
    Loaded.Raise(m_Data);
}

bool GameDataLocalStorge::TakeUpload(ByteView unpacked) {
    if (!m_AwaitingUpload) return false;
    PlayerMgr& player = PlayerMgr::instance();
    auto data = Read(unpacked);
    if (!data || data->playerId != player.pPlayerId) {
        Log::Warning("The server's copy of the town is not a save of player {}", player.pPlayerId);
        return false;
    }
    // An upload carries no password; the file needs the one that the account has just logged in with.
    data->pwd = player.pGuestPwd;
    auto blob = SaveCodec::Write(*data, Lookups);
    if (!blob) return false;
    m_BroughtBack = std::move(blob);
    // The town that the folder's own server guessed may be a friend's that was played here: the player may take
    // another of its towns in its place.
    if (m_Damaged) {
        std::vector<Town> towns = OwnServerOfTheFolder.towns ? OwnServerOfTheFolder.towns() : std::vector<Town>();
        m_Damaged->others = towns.size() > 1 ? std::move(towns) : std::vector<Town>();
    }
    Log::Warning("The town was brought back from the server's copy, at level {}", data->level);
    m_Data = std::move(*data);
    m_AwaitingUpload = false;
    Finish(false, true);
    return true;
}

void GameDataLocalStorge::KeepTheTownBroughtBack() {
    const auto blob = std::exchange(m_BroughtBack, std::nullopt);
    if (!blob) return;
    if (const auto error = Files::Replace(m_Path, *blob, Files::Access::OwnerOnly)) {
        // The town comes back all the same, and the next save tries the disk again.
        Log::Error("The town brought back from the server was not saved to {}: {}", m_Path.string(), error.message());
        return;
    }
    EndTheWait();
    KeepLastPlayed(m_Data.playerId);
}

void GameDataLocalStorge::ChooseAgain(std::optional<uint32_t> playerId) {
    if (!m_Damaged || !std::exchange(m_BroughtBack, std::nullopt)) return;
    Log::Warning("The player did not keep the town of player {} that came back", m_Data.playerId);
    m_Damaged->others.clear();
    m_Data = {};
    PlayerMgr& player = PlayerMgr::instance();
    player.pPlayerId = 0;
    player.pGuestPwd.clear();
    m_Choosing = true;
    ChooseTown(playerId);
}

void GameDataLocalStorge::BeginAnew() {
    if (!std::exchange(m_AwaitingUpload, false)) return;
    Log::Warning("The server holds no town of player {}: a new one begins", PlayerMgr::instance().pPlayerId);
    Finish(LoadTemplate(), true);
}

void GameDataLocalStorge::OnLoginInvalidIdOrPwd() {
    // Marked as a damaged save's wait is, so that a start killed or quit before the player has read the notice says it
    // again rather than begin a new town in silence.
    const auto refusedAt = MoveAside("refused", [this](const fs::path& keptAs) { MarkTheWait(keptAs); });
    // The account that a damaged save named is not this player's after all, or its password was damaged: a separate
    // server may still hold the town, but lets it in only with the password that was in the save.
    if (m_Damaged) {
        m_Damaged->accountUnknown = !OwnServerOfTheFolder.towns;
        if (m_Damaged->accountUnknown) m_Damaged->lockedOut = m_Damaged->playerId;
        m_Damaged->playerId = 0;
    } else if (refusedAt) {
        // A sound save is never put aside for a new town without a word.
        m_Damaged = DamagedSave{.keptAs = *refusedAt, .refused = true};
    }
    m_AwaitingUpload = false;
    m_Data = {};
    OnCheckUpdateFinish();
}

// The template stays off the disk: a player who quits before the first save is still new next time.
bool GameDataLocalStorge::LoadTemplate() {
    m_Data = ReadAsset(FILE_NAME).value_or(PlayerDataFromLocal());
    if (m_Data.playerId == 0) return false;

    PlayerMgr& player = PlayerMgr::instance();
    const ELangType language = player.pLanguage();
    player.InitClientSettings();
    player.pLanguage(language);

    ResetForNewPlayer(m_Data, Lookups);
    m_Data.villageName = GameConfig::GetString("island_name");
    MakingNewPlayer.Raise(m_Data);
    return true;
}

void GameDataLocalStorge::LoadSysFriend() {
    m_SysFriendGameData = ReadAsset(SYS_FRIEND_FILE_NAME);
    if (!m_SysFriendGameData) return;
    m_SysFriendGameData->playerId = 0;
    m_SysFriendGameData->headIcon = SYS_FRIEND_HEAD_ICON;
}

// Nothing when a feature fails half-way, since half a town must not replace the whole one.
std::optional<PlayerDataFromLocal> GameDataLocalStorge::LiveState() const {
    PlayerDataFromLocal data = m_Data;
    data.storgeVersion = STORGE_VERSION;
    data.timestamp = UnixTime::GetTimestamp();
    data.fishingLastTime = FISHING_LAST_TIME;
    data.trainList.resize(PlayerDataFromLocal::TRAIN_LINE_COUNT);
    PlayerMgr::instance().WriteTo(data);
    try {
        if (Gather) Gather(data);
    } catch (...) {
        ReportException("gathering the save");
        return std::nullopt;
    }
    return data;
}

std::optional<Bytes> GameDataLocalStorge::Write() {
    if (!GameConfig::IS_ENTER_GAME || m_Path.empty()) return std::nullopt;

    const auto data = LiveState();
    auto blob = data ? SaveCodec::Write(*data, Lookups) : std::nullopt;
    if (!blob) {
        Log::Error("The game was not saved: its state cannot be stored");
    } else if (m_FileInTheWay) {
        Log::Error("The game was not saved: {} is in the way", m_Path.string());
    } else if (const auto error = Files::Replace(m_Path, *blob, Files::Access::OwnerOnly)) {
        Log::Error("The game was not saved to {}: {}", m_Path.string(), error.message());
    } else {
        Log::Warning("write bytes count:{} sign length:{}", blob->size(), Signature::SIZE);
        if (m_Damaged) EndTheWait();
        KeepLastPlayed(data->playerId);
        return blob;
    }
    SaveFailed.Raise();
    return blob;
}

std::optional<Bytes> GameDataLocalStorge::WriteForUpload() {
    const auto blob = Write();
    return blob ? SaveCodec::WithoutPassword(*blob) : std::nullopt;
}

void GameDataLocalStorge::Compress(ByteView bytes, OnCompressOrDecompressFinish onFinish) {
    instance().m_Worker->Queue(bytes, false, std::move(onFinish));
}

void GameDataLocalStorge::Decompress(ByteView blob, OnCompressOrDecompressFinish onFinish) {
    instance().m_Worker->Queue(blob, true, std::move(onFinish));
}

void GameDataLocalStorge::WaitForWorker() { m_Worker->WaitUntilDone(); }

void GameDataLocalStorge::OnUpdate() { m_Worker->DeliverOne(); }

}  // namespace tamwick
