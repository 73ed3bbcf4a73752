/*
 * Serves visits to other players' towns, the help that friends give there, and the thanks for it.
 * Handle sends a message to the method for its kind; a help method first looks for a reason to
 * refuse, then has Give store and push the help, and except for trees it then tells the onlookers.
 * What an owner asks for comes from the last upload: AskedBy looks in m_Asked, then in the store,
 * then in the save itself. For a new upload, MayKeep is asked before it is kept, KeepNotesOfUpload
 * belongs in its transaction, and RememberUpload follows once that has succeeded. m_Visiting,
 * filled by Visit and emptied by Leave, adds visitors to the friends who are told of help.
 */
#include "server/social/visit_service.h"

#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "save/lzma_blob.h"
#include "save/payload.h"
#include "save/save_codec.h"
#include "save/secrets.h"
#include "save/signature.h"
#include "server/peer_log.h"

namespace tamwick {
namespace {

using namespace wire;
using State = SocialStore::State;

constexpr uint64_t kDay = 86'400;
// The next bit of an upload's m_Help after those of the train lines (0x01 to 0x04) and the boat
// groups (0x08 to 0x20).
constexpr uint32_t kExpeditionBit = 0x40;
constexpr uint8_t kLines = 3;  // Train lines, and box groups of the cargo boat.

// Days are counted in UTC, as for gifts.
int64_t DayOf(uint64_t unixSeconds) { return static_cast<int64_t>(unixSeconds / kDay); }

// The whole of an uploaded save's signed payload, read as the visitors' games read it, without the counts that a game
// logs of its own.
std::optional<PlayerDataFromLocal> ReadSave(ByteView payload, const SaveLookups& lookups) {
    PlayerDataFromLocal save;
    // Body goes on where Head left the stream, so their order is fixed. Errors are asked for once,
    // after both, and a save read only in part is thrown away whole.
    SaveStream io(payload);
    Payload::Head(io, save);
    Payload::Body(io, save, lookups);
    if (!io.Error().empty()) return std::nullopt;
    return save;
}

// The help flag of train line or boat group 1 to 3, or 0 for any other number.
uint32_t TrainBit(uint8_t line) { return line >= 1 && line <= 3 ? 0x01u << (line - 1) : 0; }
// Group 1 gives 0x08 and group 3 gives 0x08 << 2 = 0x20. The range is tested first because group 0
// would shift by a negative count, which is undefined.
uint32_t BoatBit(uint8_t group) { return group >= 1 && group <= 3 ? 0x08u << (group - 1) : 0; }

}  // namespace

// The two social stores and the player store are held by reference and must outlive the service.
VisitService::VisitService(PlayerStore& players, SocialStore& social, HelpStore& help, std::function<uint64_t()> clock,
                           Push push, SaveLookups lookups, TownOf towns)
    : m_Players(players),
      m_Social(social),
      m_Help(help),
      m_Clock(std::move(clock)),
      m_Push(std::move(push)),
      m_Lookups(std::move(lookups)),
      m_Towns(towns ? std::move(towns) : [&players](uint32_t owner) -> std::shared_ptr<const VisitedTown> {
          // The lambda outlives the constructor, but what it captures refers to the store itself
          // and not to the parameter, so it holds for as long as the store does.
          const std::optional<C2G_UploadGameData> upload = players.LastUpload(owner);
          return upload ? VisitedTown::Of(*upload) : nullptr;
      }) {}

// True means that the message was one of these kinds, not that it was granted: refused help is
// only logged, and its sender gets no answer.
bool VisitService::Handle(uint32_t sender, const Send& reply, MSG_ID id, const NetMessage& message) {
    switch (id) {
        case MSG_ID::VISIT_OTHER: Visit(sender, message.Read<C2G_VisitOther>().m_OtherPlayerId, reply); return true;
        case MSG_ID::COLLECT_HELP: {
            const auto collected = message.Read<C2G_CollectHelp>();
            // This only notes that the client took the help; KeepNotesOfUpload retires what is
            // acknowledged. An unknown serial is logged and otherwise ignored.
            if (!m_Help.AcknowledgeHelp(sender, collected.m_SerialId, collected.m_FromPlayerId)) {
                PeerLog::Info("The server has no help {} of {} for {}", collected.m_SerialId, collected.m_FromPlayerId,
                              sender);
            }
            return true;
        }
        case MSG_ID::TRAIN_ITEM_TO_HELP: HelpTrain(sender, message.Read<C2G_TrainItemToHelp>()); return true;
        case MSG_ID::BOAT_ORDER_TO_HELP: HelpBoat(sender, message.Read<C2G_BoatOrderLoadToHelp>()); return true;
        case MSG_ID::HELP_TREE_GROW: HelpTree(sender, message.Read<C2G_HelpTreeGrow>()); return true;
        case MSG_ID::EXPEDITION_TO_HELP:
            HelpExpedition(sender, reply, message.Read<C2G_ExpeditionToHelp>());
            return true;
        case MSG_ID::ADV_THANK_ITEM_HELPER: Thank(sender, message.Read<C2G_ThankItemHelper>()); return true;
        case MSG_ID::COLLECT_THANK_MAIL: {
            const int32_t serial = message.Read<C2G_CollectThankMail>().m_SerialId;
            if (!m_Help.AcknowledgeThankMail(sender, serial)) {
                PeerLog::Info("The server has no thank mail {} for {}", serial, sender);
            }
            return true;
        }
        default: return false;
    }
}

// Sends everything open in one list of each kind, where Give and Thank push the same records with
// a single entry. An empty list is not sent.
void VisitService::Welcome(uint32_t playerId, const Send& reply) {
    // Both go again until an upload shows that the client has kept them; it knows the serials it has taken.
    G2C_NotifyHelpPatch help{m_Help.OpenHelpFor(playerId)};
    if (!help.m_HelpPatchList.empty()) reply(NetMessage::Of(help, playerId));
    G2C_NotifyThankMail mails{m_Help.ThankMailsFor(playerId)};
    if (!mails.m_ThankMailList.empty()) reply(NetMessage::Of(mails, playerId));
}

// The payload is set only when there is data, it unpacks and its signature holds; any failure
// before that leaves it empty. It is a view into m_Unpacked, so it must not be used after this
// object is gone, and a copy of the object would point into the bytes of the first.
VisitService::OpenedSave::OpenedSave(const C2G_UploadGameData& upload) {
    if (upload.m_Data.empty()) return;
    m_Unpacked = LzmaBlob::Decompress(upload.m_Data);
    if (m_Unpacked) m_Payload = Signature::Open(*m_Unpacked, Secrets::SAVE_SALT);
}

bool VisitService::MayKeep(uint32_t playerId, const C2G_UploadGameData& upload, const OpenedSave& save) const {
    // A save that cannot be opened can mislead nobody: visitors' clients refuse it as well.
    if (!save.Payload()) return true;
    // The player's id stands in the head, so the body is not read and no lookups are needed.
    PlayerDataFromLocal head;
    SaveStream io(*save.Payload());
    Payload::Head(io, head);
    if (head.playerId == playerId) return true;
    PeerLog::Warning("The server refuses an upload of {} whose save is of {}", playerId, head.playerId);
    return false;
}

// The outer optional of `read` tells whether the save was tried at all, the inner one whether it
// could be read. Only a result that was read goes into the store; in the other cases AskedBy has
// the save read when help first needs it.
void VisitService::KeepNotesOfUpload(uint32_t playerId, const std::optional<std::optional<Asked>>& read) {
    m_Help.RetireAcknowledged(playerId, DayOf(m_Clock()));
    if (read && *read) m_Players.KeepHelpAsked(playerId, **read);
}

// Kept apart from the store's part because a map in memory does not roll back: were this done
// before the commit, a failed upload would leave its answers here. The old entry goes in any case,
// since its serials belong to the upload before.
void VisitService::RememberUpload(uint32_t playerId, const std::optional<std::optional<Asked>>& read) {
    m_Asked.erase(playerId);
    // Else nothing is asked, and the save is not read again in this run.
    if (read) m_Asked[playerId] = read->value_or(Asked{});
}

// None means that the owner has no upload; an owner who asks for nothing has an empty Asked. The
// reference points into m_Asked and holds until RememberUpload erases the entry, as inserting
// other owners does not move it.
const std::optional<VisitService::Asked>& VisitService::AskedBy(uint32_t owner) const {
    if (const auto known = m_Asked.find(owner); known != m_Asked.end()) return known->second;
    // The entry is made before the store is asked, so that an owner without an upload is
    // remembered too and costs no second query.
    std::optional<Asked>& asked = m_Asked[owner];
    if (const std::optional<C2G_UploadGameData> head = m_Players.LastUploadHead(owner)) {
        asked = m_Players.HelpAskedBy(owner);
        if (!asked) asked = ReadAsked(owner, *head);
    }
    return asked;
}

// Not kept in the store when the save cannot be read: a server with the tables that this one lacks may read it after a
// restart.
VisitService::Asked VisitService::ReadAsked(uint32_t owner, const C2G_UploadGameData& head) const {
    // With no help bit set the answer is known from the head alone, and the whole upload need not
    // be loaded.
    if (head.m_Help == 0) {
        m_Players.KeepHelpAsked(owner, Asked{});
        return {};
    }
    const std::optional<C2G_UploadGameData> upload = m_Players.LastUpload(owner);
    const std::optional<Asked> asked = upload ? AskedIn(*upload) : std::nullopt;
    // An empty Asked, not none, is given back: the owner does have a town, so Refusal still lets
    // tree help through, while Unasked turns down the rest.
    if (!asked) {
        PeerLog::Warning("The server cannot read what the last upload of {} asks friends for", owner);
        return {};
    }
    m_Players.KeepHelpAsked(owner, *asked);
    return *asked;
}

// The same tests as the owner's game makes when it sets the bits.
std::optional<VisitService::Asked> VisitService::AskedIn(const C2G_UploadGameData& upload,
                                                         const OpenedSave& opened) const {
    Asked asked;
    if (upload.m_Help == 0) return asked;
    const std::optional<PlayerDataFromLocal> save =
        opened.Payload() ? ReadSave(*opened.Payload(), m_Lookups) : std::nullopt;
    if (!save) return std::nullopt;
    // Lines count from 1 and the list from 0. The save may hold fewer than three trains, so the
    // shorter of the two ends the loop.
    for (uint8_t line = 1; line <= std::min<size_t>(kLines, save->trainList.size()); ++line) {
        const TrainUnit& train = save->trainList[line - 1];
        if ((upload.m_Help & TrainBit(line)) && train.m_OrderId > 0 && train.HasSendItemHelpAndUnloaded()) {
            asked.trains[line - 1] = train.m_SerialId;
        }
    }
    // A boat that has set out takes no more help, so its groups are passed over.
    if (const std::optional<BoatOrderUnit>& boat = save->boatOrderUnit; boat && !boat->m_IsSetOut) {
        for (uint8_t group = 1; group <= kLines; ++group) {
            // One box is enough to keep the group open: marked for help, helped by nobody and not
            // yet loaded.
            const bool open = std::ranges::any_of(boat->m_GroupData[group - 1].m_BoxUnit, [](const BoatBoxUnit& box) {
                return box.m_IsHelp && box.m_HelpPlayerId == 0 && !box.m_IsLoaded;
            });
            // The groups share the boat's one serial, and only the place in the array tells them
            // apart. That is why Unasked and Helped take the slot as well as the serial.
            if ((upload.m_Help & BoatBit(group)) && open) asked.boatGroups[group - 1] = boat->m_SerialId;
        }
    }
    const std::optional<ExpeditionBoatUnit>& boat = save->myBoat;
    // A voyage can be helped only while it is under way, its owner has sent for help and no helper
    // is entered in the save.
    if ((upload.m_Help & kExpeditionBit) && save->expIsSendHelp && save->expHelpMePlayerId == 0 && boat &&
        boat->m_State == EXPEDITION_BOAT_STATE::GOING) {
        asked.voyage = boat->m_SerialId;
    }
    return asked;
}

void VisitService::Visit(uint32_t sender, uint32_t target, const Send& reply) {
    // The system friend is never looked up as an owner, and so gets the same answer as a player
    // without a town.
    const std::shared_ptr<const VisitedTown> town = target == kSystemFriendId ? nullptr : m_Towns(target);
    if (!town || town->scrambledSave->empty()) {
        // A failed visit also ends the one before, so the sender is no longer told of help at the
        // town visited earlier.
        m_Visiting.erase(sender);
        return reply(NetMessage::Of(G2C_VisitOther{}, sender, MSG_CODE::NO_VISIT_PLAYER));
    }
    // A visitor has one entry, so a new visit takes the place of the last.
    m_Visiting[sender] = target;
    // The open help goes along because help given since the owner's last upload is not in the
    // saved town.
    reply(town->Answer(target, sender, m_Social.HasLiked(sender, target), m_Social.LikesOf(target),
                       m_Help.OpenHelpFor(target)));
}

// Gives a text for the log, or null when the help may go on. The relation is read from the owner's
// side, so it is the owner who must see the sender as a friend. It must pass before Unasked is
// called, which relies on the owner having an upload.
const char* VisitService::Refusal(uint32_t sender, uint32_t owner) const {
    const std::optional<SocialStore::Relation> relation = m_Social.RelationOf(owner, sender);
    if (!relation || relation->state != State::Friends) return "they are not friends";
    if (!AskedBy(owner)) return "the owner has uploaded no town";
    return nullptr;
}

const char* VisitService::Unasked(uint32_t owner, HelpType type, uint8_t slot, int32_t serial) const {
    // Throws if the owner has no upload, which Refusal has ruled out by now.
    const Asked& asked = AskedBy(owner).value();
    std::optional<int32_t> wanted;
    if (type == HelpType::Expedition) wanted = asked.voyage;
    // The slot comes from the client's message, so its range is tested before it is used as an
    // index. For slot 4 `wanted` stays empty.
    if (slot >= 1 && slot <= kLines && type == HelpType::Train) wanted = asked.trains[slot - 1];
    if (slot >= 1 && slot <= kLines && type == HelpType::Boat) wanted = asked.boatGroups[slot - 1];
    if (wanted != serial) return "the owner's last upload does not ask for it";
    if (m_Help.Helped(owner, type, serial, slot)) return "someone has given it already";
    return nullptr;
}

bool VisitService::StillAsks(uint32_t owner) const {
    const Asked asked = AskedBy(owner).value_or(Asked{});
    const auto open = [&](HelpType type, uint8_t slot, const std::optional<int32_t>& serial) {
        return serial && !m_Help.Helped(owner, type, *serial, slot);
    };
    for (uint8_t line = 1; line <= kLines; ++line) {
        if (open(HelpType::Train, line, asked.trains[line - 1]) ||
            open(HelpType::Boat, line, asked.boatGroups[line - 1]))
            return true;
    }
    // A voyage has no slot; 0 stands for it here as in HelpExpedition, and the two must stay the
    // same for Helped to find it.
    return open(HelpType::Expedition, 0, asked.voyage);
}

// Makes no checks of its own: callers must have found no refusal first.
wire::HelpPatchUnit VisitService::Give(uint32_t sender, uint32_t owner, wire::HelpPatchUnit patch) {
    // The clock is read once, so the day and the time kept with the help agree even at midnight.
    const uint64_t now = m_Clock();
    const std::optional<C2G_UploadGameData> helper = m_Players.LastUploadHead(sender);
    patch.m_FromPlayerId = sender;
    // A helper who has uploaded nothing yet appears with head 0 and no name.
    patch.m_FromHeadResIcon = helper ? helper->m_HeadIcon : int16_t{0};
    patch.m_FromVillageName = helper ? VillageNameOf(*helper) : "";
    // The serial must be in the patch before it is pushed, since the owner's client acknowledges
    // the help by it.
    patch.m_SerialId = m_Help.AddHelp(owner, patch, DayOf(now), now);
    m_Help.NoteHelpTime(owner, sender, now);
    m_Push(owner, NetMessage::Of(G2C_NotifyHelpPatch{{patch}}, owner));
    return patch;
}

// A set, so a friend who is also visiting is told once. Whether a friend is online is not asked
// here.
std::set<uint32_t> VisitService::Onlookers(uint32_t owner, uint32_t helper) const {
    std::set<uint32_t> onlookers;
    for (const auto& [visitor, visited] : m_Visiting) {
        if (visited == owner) onlookers.insert(visitor);
    }
    for (const SocialStore::Relation& relation : m_Social.RelationsOf(owner)) {
        if (relation.state == State::Friends) onlookers.insert(relation.other);
    }
    // Both are taken out last, as either may have come in as a visitor or friend. The owner has
    // the help from Give already.
    onlookers.erase(helper);
    onlookers.erase(owner);
    return onlookers;
}

void VisitService::HelpTrain(uint32_t sender, const C2G_TrainItemToHelp& help) {
    const uint32_t owner = help.m_ToPlayerId;
    const char* refusal = Refusal(sender, owner);
    // The train's m_SceneIdx is its line, 1 to 3, and serves as the slot. The serial ties the help
    // to one train, so help meant for an earlier one is refused.
    if (!refusal) refusal = Unasked(owner, HelpType::Train, help.m_SceneIdx, help.m_TrainSerialId);
    if (refusal) return PeerLog::Info("The server refuses train help of {} for {}: {}", sender, owner, refusal);
    const wire::HelpPatchUnit given =
        Give(sender, owner,
             {.m_HelpType = HelpType::Train, .m_TrainSerialId = help.m_TrainSerialId, .m_TrainIdx = help.m_SceneIdx});
    // Built after Give, because StillAsks must already find this help in the store.
    TellOnlookers(owner, sender,
                  G2C_NotifyOtherTrainLoad{.m_NeedHelpPlayerId = owner,
                                           .m_SceneIdx = help.m_SceneIdx,
                                           .m_TrainSerialId = help.m_TrainSerialId,
                                           .m_PlayerId = sender,
                                           .m_HeadIcon = given.m_FromHeadResIcon,
                                           .m_NeedHelpIsHelp = StillAsks(owner)});
}

void VisitService::HelpBoat(uint32_t sender, const C2G_BoatOrderLoadToHelp& help) {
    const uint32_t owner = help.m_ToPlayerId;
    const char* refusal = Refusal(sender, owner);
    // The slot is the box group. One help answers for the whole group of that boat, even if
    // several of its boxes were open.
    if (!refusal) refusal = Unasked(owner, HelpType::Boat, help.m_Group, help.m_SerialId);
    if (refusal) return PeerLog::Info("The server refuses boat help of {} for {}: {}", sender, owner, refusal);
    const wire::HelpPatchUnit given = Give(
        sender, owner, {.m_HelpType = HelpType::Boat, .m_BoatSerialId = help.m_SerialId, .m_BoatGroup = help.m_Group});
    TellOnlookers(owner, sender,
                  G2C_NotifyOtherBoatOrderLoad{.m_NeedHelpPlayerId = owner,
                                               .m_SerialId = help.m_SerialId,
                                               .m_Group = help.m_Group,
                                               .m_PlayerId = sender,
                                               .m_HeadIcon = given.m_FromHeadResIcon,
                                               .m_NeedHelpIsHelp = StillAsks(owner)});
}

void VisitService::HelpTree(uint32_t sender, const C2G_HelpTreeGrow& help) {
    const uint32_t owner = help.m_ToPlayerId;
    const char* refusal = help.m_TreeBuildingId == 0 ? "no tree" : Refusal(sender, owner);
    // Trees are not among the things an upload asks for, so a count takes the place of Unasked. It
    // is kept for each helper, owner and UTC day: at 0, 1 or 2 helps another is taken, at 3 it is
    // refused.
    if (!refusal && m_Help.TreeHelpsOn(sender, owner, DayOf(m_Clock())) >= kTreeHelpsADay) {
        refusal = "the day's tree help is given";
    }
    if (refusal) return PeerLog::Info("The server refuses tree help of {} for {}: {}", sender, owner, refusal);
    Give(sender, owner, {.m_HelpType = HelpType::Tree, .m_TreeBuildingId = help.m_TreeBuildingId});
}

void VisitService::HelpExpedition(uint32_t sender, const Send& reply, const C2G_ExpeditionToHelp& help) {
    const uint32_t owner = help.m_ToHelpPlayerId;
    const char* refusal = Refusal(sender, owner);
    if (!refusal) refusal = Unasked(owner, HelpType::Expedition, 0, help.m_ExpBoatSerialId);
    if (refusal) return PeerLog::Info("The server refuses voyage help of {} for {}: {}", sender, owner, refusal);
    const wire::HelpPatchUnit given =
        Give(sender, owner, {.m_HelpType = HelpType::Expedition, .m_ExpBoatSerialId = help.m_ExpBoatSerialId});
    // Of the four kinds of help only this one answers the helper, and only once the help has been
    // kept.
    reply(NetMessage::Of(G2C_ExpeditionStart{}, sender));
    TellOnlookers(owner, sender,
                  G2C_NotifyOtherExpeditionBeHelp{.m_NeedHelpPlayerId = owner,
                                                  .m_ExpBoatSerialId = help.m_ExpBoatSerialId,
                                                  .m_PlayerId = sender,
                                                  .m_HeadIcon = given.m_FromHeadResIcon,
                                                  .m_NeedHelpIsHelp = StillAsks(owner)});
}

// Here the sender is the owner who was helped, and m_ToPlayerId is the helper who gets the mail.
void VisitService::Thank(uint32_t sender, const C2G_ThankItemHelper& thanks) {
    // These starting values are already right for a voyage, so its case below changes nothing.
    HelpType type = HelpType::Expedition;
    uint8_t slot = 0;
    switch (thanks.m_HelpWhat) {
        case HelpWhat::Train: type = HelpType::Train, slot = thanks.m_SceneIdx; break;
        case HelpWhat::Boat: type = HelpType::Boat, slot = thanks.m_Group; break;
        case HelpWhat::Expedition: break;
        // Tree help has no case of its own above, and any value without one ends here before the
        // store is touched.
        default: return PeerLog::Info("The server ignores thanks of {} for help {}", sender, int(thanks.m_HelpWhat));
    }
    // Thank mails carry hearts, so each help is thanked once at most; and only with its mail, so that thanks whose
    // mail the store cannot keep leave the help to be thanked when they come again.
    Transaction transaction(m_Players.database());
    if (!m_Help.Thank(sender, thanks.m_ToPlayerId, type, slot)) {
        return PeerLog::Info("The server refuses thanks of {} to {}: no such help waits for them", sender,
                             thanks.m_ToPlayerId);
    }
    // A helper whose account the store has let go since is thanked with no mail: nothing would ever remove it.
    if (!m_Players.Knows(thanks.m_ToPlayerId)) return transaction.Commit();
    // The mail shows the thanking player's head and name from the last upload, or 0 and no name
    // without one.
    const std::optional<C2G_UploadGameData> owner = m_Players.LastUploadHead(sender);
    wire::ThankMailUnit mail{.m_MailType = static_cast<int16_t>(type),
                             .m_FromPlayerId = sender,
                             .m_FromHeadResIcon = owner ? owner->m_HeadIcon : int16_t{0},
                             .m_FromVillageName = owner ? VillageNameOf(*owner) : ""};
    mail.m_SerialId = m_Help.AddThankMail(thanks.m_ToPlayerId, mail, m_Clock());
    transaction.Commit();
    // Pushed only after the commit, so that no client is handed a mail the store did not keep.
    m_Push(thanks.m_ToPlayerId, NetMessage::Of(G2C_NotifyThankMail{{mail}}, thanks.m_ToPlayerId));
}

}  // namespace tamwick
