#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "protocol/net_message.h"
#include "protocol/records/session.h"
#include "protocol/records/social_requests.h"
#include "save/save_codec.h"
#include "server/player_store.h"
#include "server/social/help_store.h"
#include "server/social/social_service.h"
#include "server/visited_towns.h"

namespace tamwick {

// Visits and the help that friends give on them: train seats, boat boxes, fruit trees and voyages, and the thanks
// that answer them. Help is taken only from a friend, and only for what the owner's last upload asks.
class VisitService {
public:
    using Send = SocialService::Send;
    using Push = SocialService::Push;

    // Trees of one friend that a player may help in a day.
    static constexpr int kTreeHelpsADay = 3;

    // The town of an owner's last upload as visits bring it, or none. By default made from the store at each visit.
    using TownOf = std::function<std::shared_ptr<const VisitedTown>(uint32_t owner)>;

    // `lookups` read the owners' saves, which alone say what a train, boat or voyage asks for.
    VisitService(PlayerStore& players, SocialStore& social, HelpStore& help, std::function<uint64_t()> clock, Push push,
                 SaveLookups lookups, TownOf towns = {});

    // False for a message that is not about visits, help or thanks.
    bool Handle(uint32_t sender, const Send& reply, const wire::NetMessage& message) {
        return Handle(sender, reply, message.GetPacketHead().value().mMsgId, message);
    }
    // The same, for one whose head the caller has read already.
    bool Handle(uint32_t sender, const Send& reply, wire::MSG_ID id, const wire::NetMessage& message);
    // After the login's answers: the help and thanks that waited.
    void Welcome(uint32_t playerId, const Send& reply);
    // False, with a warning, for an upload that may not be kept: one whose save names another player than the one
    // logged in. (The packet head is not asked: the connection's login alone says who sent it.) Of any thread.
    bool MayKeep(uint32_t playerId, const wire::C2G_UploadGameData& upload) const {
        return MayKeep(playerId, upload, OpenedSave(upload));
    }
    // An upload's save unpacked, and what it holds once its signature is checked: unpacked and checked once however
    // much is read of it.
    class OpenedSave {
    public:
        explicit OpenedSave(const wire::C2G_UploadGameData& upload);
        OpenedSave(const OpenedSave&) = delete;
        OpenedSave& operator=(const OpenedSave&) = delete;
        // None if there is no save, or it cannot be unpacked or is not signed as the game signs it.
        const std::optional<ByteView>& Payload() const { return m_Payload; }

    private:
        std::optional<Bytes> m_Unpacked;
        std::optional<ByteView> m_Payload;  // Of m_Unpacked.
    };
    // The same, with its save opened already.
    bool MayKeep(uint32_t playerId, const wire::C2G_UploadGameData& upload, const OpenedSave& save) const;
    // What the owner's last upload asks friends for, by the serials in its save. Its save is read only for an upload
    // that asks something; none when it cannot be read. Of any thread: it reads nothing but the upload.
    using Asked = PlayerStore::HelpAsked;
    std::optional<Asked> AskedIn(const wire::C2G_UploadGameData& upload) const {
        if (upload.m_Help == 0) return Asked{};
        return AskedIn(upload, OpenedSave(upload));
    }
    // The same, with its save opened already.
    std::optional<Asked> AskedIn(const wire::C2G_UploadGameData& upload, const OpenedSave& save) const;
    // After the upload is kept, with what AskedIn read of it, if it was read already.
    void OnUpload(uint32_t playerId, std::optional<std::optional<Asked>> read = std::nullopt) {
        KeepNotesOfUpload(playerId, read);
        RememberUpload(playerId, read);
    }
    // The store's part, which goes in the upload's own transaction, and what is remembered once that has been kept.
    void KeepNotesOfUpload(uint32_t playerId, const std::optional<std::optional<Asked>>& read);
    void RememberUpload(uint32_t playerId, const std::optional<std::optional<Asked>>& read);
    // The connection has closed.
    void Leave(uint32_t playerId) { m_Visiting.erase(playerId); }

private:
    void Visit(uint32_t sender, uint32_t target, const Send& reply);
    void HelpTrain(uint32_t sender, const wire::C2G_TrainItemToHelp& help);
    void HelpBoat(uint32_t sender, const wire::C2G_BoatOrderLoadToHelp& help);
    void HelpTree(uint32_t sender, const wire::C2G_HelpTreeGrow& help);
    void HelpExpedition(uint32_t sender, const Send& reply, const wire::C2G_ExpeditionToHelp& help);
    void Thank(uint32_t sender, const wire::C2G_ThankItemHelper& thanks);

    // What the owner's last upload asks friends for, or nothing for an owner without an upload. A serial is there
    // only while its help bit is set and the save shows that help still wanted. The save is read once an upload, and
    // what it asks is kept beside the upload in the store, and here.
    const std::optional<Asked>& AskedBy(uint32_t owner) const;
    Asked ReadAsked(uint32_t owner, const wire::C2G_UploadGameData& head) const;

    // Why help of `sender` for `owner` is refused, or nothing.
    const char* Refusal(uint32_t sender, uint32_t owner) const;
    // Why help for that slot and serial is refused, or nothing: when the owner's save does not ask for it there, or
    // someone already gave it.
    const char* Unasked(uint32_t owner, wire::HelpType type, uint8_t slot, int32_t serial) const;
    // Keeps the help, delivers it to the owner and gives it back with its serial.
    wire::HelpPatchUnit Give(uint32_t sender, uint32_t owner, wire::HelpPatchUnit patch);
    // Whether the owner's last upload asks for any help that no one has given yet.
    bool StillAsks(uint32_t owner) const;
    // To those who may be looking at the owner's town: its visitors and its online friends, but not the helper.
    std::set<uint32_t> Onlookers(uint32_t owner, uint32_t helper) const;
    template <class Record>
    void TellOnlookers(uint32_t owner, uint32_t helper, const Record& notice) {
        for (const uint32_t onlooker : Onlookers(owner, helper))
            m_Push(onlooker, wire::NetMessage::Of(notice, onlooker));
    }

    PlayerStore& m_Players;
    SocialStore& m_Social;
    HelpStore& m_Help;
    std::function<uint64_t()> m_Clock;
    Push m_Push;
    SaveLookups m_Lookups;
    TownOf m_Towns;
    std::map<uint32_t, uint32_t> m_Visiting;  // Visitor to the visited, from the visitor's last visit.
    // By owner, until the owner's next upload: a flood of help costs no query of the store for it.
    mutable std::map<uint32_t, std::optional<Asked>> m_Asked;
};

}  // namespace tamwick
