#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "save/save_codec.h"
#include "save/scramble.h"

namespace tamwick {

class CompressWorker;
class FolderLock;

// The save file, which is the truth about the player's town. app/wiring/save.cpp lists who restores from it and
// who fills it.
class GameDataLocalStorge : public SceneSingleton<GameDataLocalStorge> {
public:
    static constexpr int STORGE_VERSION = 0;
    static constexpr std::string_view FILE_NAME = ConfigAsset::TEMPLATE_SAVE;
    static constexpr std::string_view SYS_FRIEND_FILE_NAME = ConfigAsset::SYS_FRIEND_SAVE;

    // The output is empty when the job failed.
    using OnCompressOrDecompressFinish = Callback<const Bytes& /*input*/, const Bytes& /*output*/>;

    static inline SaveLookups Lookups;
    // Each feature overwrites its sections; the others stay as they were loaded. If it throws, nothing is saved.
    static inline std::function<void(PlayerDataFromLocal&)> Gather;
    // The own save was read in full, or made from the template.
    static inline Signal<const PlayerDataFromLocal&> Loaded;
    // The template has been reset for a new player; what needs other tables can still be changed.
    static inline Signal<PlayerDataFromLocal&> MakingNewPlayer;
    // A save did not reach the disk. Play must not go on without the player knowing.
    static inline Signal<> SaveFailed;

    // An account that can log in.
    struct Account {
        uint32_t playerId = 0;
        std::string pwd;
    };
    // A town as the player knows it: by its name and level, and, to tell two of one name and level apart, when it was
    // last played here (Unix seconds, 0 if never) and its invite code (empty if it has none).
    struct Town {
        uint32_t playerId = 0;
        std::string name;
        uint32_t level = 0;
        uint64_t lastPlayed = 0;
        std::string inviteCode;
    };
    // A save that did not load, or that the server refused, as this start met it. The player is to be told, and the
    // town may still come back from the last upload that a server holds.
    struct DamagedSave {
        std::filesystem::path keptAs;  // where the file lies now: moved aside, or where it was when it could not be
        // The account whose town to ask for, or 0. Read from a damaged file it is unsigned, but a server takes it
        // only with its password. For a file that names none, the one that the game's own server holds (below).
        uint32_t playerId = 0;
        std::string pwd;
        // The file names no account that can log in, and the game plays on a separate server, which cannot say
        // whose town it was.
        bool accountUnknown = false;
        // With that, the account that the file or the folder still names, which no server lets in without the
        // password that only the save held; 0 where nothing names one.
        uint32_t lockedOut = 0;
        // The game's own server holds towns, and none is known to be this folder's: the player chooses.
        std::vector<Town> choices;
        // A town came back where the own server holds others too: the notice that names it offers them all.
        std::vector<Town> others;
        // The player chose to begin anew, and needs no word that a new town begins.
        bool choseAnew = false;
        // The file was sound, but the server would not let its account in.
        bool refused = false;
    };

    // The game's own server, which keeps its store in the data folder, so that the towns it holds are those that this
    // folder's game played. Left empty where the game plays on a separate server, whose accounts are not the folder's.
    struct OwnServer {
        std::function<bool(const Account&)> admits;
        std::function<std::vector<Town>()> towns;
        // Gives the account a new password, which only this game learns: the one in the save is lost with it.
        std::function<std::optional<Account>(uint32_t playerId)> letIn;
        // A sound save: the account that the store holds takes its password, so that a backup put back after a
        // restore, which gave the account a new one, is let in. Its trailer shows only that the file is whole, since
        // every copy of the game can sign one; that is enough here, as the store lies in the save's own folder.
        std::function<void(const Account&)> takeSignedSave;
    };
    static inline OwnServer OwnServerOfTheFolder;

    GameDataLocalStorge();
    ~GameDataLocalStorge() override;

    // Takes the data folder for this game before the start touches anything in it, and keeps it for the run; false
    // when another game has it. Two games started at the same moment thus meet here, and the second says so.
    static bool ClaimFolder();
    // Claims the data folder, unless ClaimFolder has, and reads who the player is. False, with the reason logged, when
    // another game has the folder or the save cannot be read: this one must then exit. A second call does nothing.
    static bool DoInit(bool testServer = false);
    // Once the tables are loaded: reads the whole save, or makes a new player's, and the system friend's. After a
    // damaged save whose account is known, neither happens until the server's copy is asked (pAwaitingUpload).
    void OnCheckUpdateFinish();
    // The server's last upload of a damaged save's account, unpacked, becomes the town: the same account, with its
    // signature checked. False, with nothing changed, for a blob that is not this player's signed save. Nothing is
    // written until the player has seen whose town it is (KeepTheTownBroughtBack), so a start that is killed or quit
    // before then asks again.
    bool TakeUpload(ByteView unpacked);
    // The player has seen the town that came back and keeps it: it becomes the save.
    void KeepTheTownBroughtBack();
    // The player has seen the town that came back and chose another of the own server's towns in its place, or, with
    // none, a new one: it is dropped unwritten, and the chosen account is to log in anew.
    void ChooseAgain(std::optional<uint32_t> playerId);
    // The server holds no upload of it, or refused its account: the town begins anew.
    void BeginAnew();
    // The server does not know this player: the save is moved aside and a new one made.
    void OnLoginInvalidIdOrPwd();

    // As last read; writing does not update it.
    const PlayerDataFromLocal& pData() const { return m_Data; }
    const PlayerDataFromLocal* pSysFriendGameData() const {
        return m_SysFriendGameData ? &*m_SysFriendGameData : nullptr;
    }
    const std::filesystem::path& pPath() const { return m_Path; }
    const std::optional<DamagedSave>& pDamaged() const { return m_Damaged; }
    // The town waits for the server's copy of a damaged save.
    bool pAwaitingUpload() const { return m_AwaitingUpload; }
    // The login waits for the player to choose among the own server's towns (pDamaged()->choices).
    bool pChoosing() const { return m_Choosing; }
    // The player's choice: that town's account logs in and its town is asked for, or, with none, a new town begins.
    void ChooseTown(std::optional<uint32_t> playerId);

    // Reads the file into pData, only its head with `createBaseData`. A file that does not load is moved aside.
    bool ReadFile(bool createBaseData);
    // Copies the file aside, once a run, because the next save will lack something that it holds.
    void KeepCopy();
    // A restore leaves `what` out of the town: logs it and keeps the file as it was.
    void LeftOut(std::string_view what);
    // Another player's blob, uncompressed. Changes nothing.
    static std::optional<PlayerDataFromLocal> Read(ByteView blob) { return SaveCodec::Read(blob, Lookups); }
    // Saves the live state and returns the blob, also when the disk refused it. Nothing before the town is entered.
    std::optional<Bytes> Write();
    // The same, but returns the copy without the password.
    std::optional<Bytes> WriteForUpload();

    // What makes `path` unfit to be read as a save, if anything does: it is missing, no file, or far larger than any
    // town. Asked before a save is read, so that nothing reads a sparse file of many gigabytes into memory.
    static std::optional<std::string> WhyNotASave(const std::filesystem::path& path);
    // Why the game cannot start on the save at `path`, as a sentence for the player: the system will not let it read
    // the file. Such a save is not damaged, and is left as it is. Nothing for a save that can be read, or is no file.
    static std::optional<std::string> WhyUnreadable(const std::filesystem::path& path);

    // Both work off the main thread; results arrive in order, one a frame.
    static void Compress(ByteView bytes, OnCompressOrDecompressFinish onFinish);
    static void Decompress(ByteView blob, OnCompressOrDecompressFinish onFinish);
    // Blocks until the queued jobs are ready to be delivered, for runs on virtual time.
    void WaitForWorker();

private:
    void OnUpdate() override;
    std::optional<PlayerDataFromLocal> LiveState() const;
    bool LoadTemplate();
    void LoadSysFriend();
    // The path that the file was moved to, or none. `beforeMove` hears the path just before the file is moved there.
    std::optional<std::filesystem::path> MoveAside(
        std::string_view reason, const std::function<void(const std::filesystem::path&)>& beforeMove = {});
    void SetDamaged(ByteView blob);
    // With no town in the file: the damaged save whose town the last run was still waiting for, if it left one.
    void TakeUpLeftDamage();
    // What the account of a damaged save is to be, from what the file names, if anything.
    void TakeAccount(DamagedSave& damaged, const std::optional<PlayerDataFromLocal>& named);
    // The own server's answer for a damaged save, worked out once a run: the account to log in with, or the towns to
    // choose among, or neither. The account that what is left of the file names comes first, where the store holds its
    // town; then the folder's own, as the preferences name it; and only where the folder names none, the store's only
    // town. Otherwise the player chooses.
    struct OwnAnswer {
        std::optional<Account> account;
        std::vector<Town> choices;
        bool Found() const { return account || !choices.empty(); }
    };
    const OwnAnswer& AskOwnServer(const std::optional<Account>& named);
    // The account whose town this folder played last, or 0.
    static uint32_t LastPlayed();
    void KeepLastPlayed(uint32_t playerId) const;
    // From just before a damaged save is moved aside until a town is in its place, a mark beside the save names the
    // damaged file, so that the next start takes up a run that was quit or killed meanwhile, such as while it waited
    // for the server's copy, or even between the mark and the move.
    std::filesystem::path WaitMark() const;
    void MarkTheWait(const std::filesystem::path& keptAs) const;
    void EndTheWait() const;
    void Finish(bool isNewbie, bool afterLogin = false);

    std::filesystem::path m_Path;
    bool m_TestServer = false;
    // A file that could be neither read nor moved aside must not be overwritten.
    bool m_FileInTheWay = false;
    bool m_CopyKept = false;
    bool m_EmptyFileLogged = false;
    bool m_Unreadable = false;
    // Why, in the words that the player is shown.
    std::string m_UnreadableWhy;
    bool m_AwaitingUpload = false;
    // The town that came back, signed with its password, until the player keeps it.
    std::optional<Bytes> m_BroughtBack;
    ELangType m_LanguageOfTheRun = ELangType::ENG;
    std::optional<DamagedSave> m_Damaged;
    bool m_Choosing = false;
    std::optional<OwnAnswer> m_OwnAnswer;
    int m_LeftOutCount = 0;
    PlayerDataFromLocal m_Data;
    std::optional<PlayerDataFromLocal> m_SysFriendGameData;
    std::unique_ptr<FolderLock> m_Lock;
    std::unique_ptr<CompressWorker> m_Worker;
};

}  // namespace tamwick
