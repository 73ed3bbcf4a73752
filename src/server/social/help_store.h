#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/records/social.h"
#include "server/social/social_store.h"

namespace tamwick {

// What friends did for each other's towns: the help each owner receives, delivered until its owner's save holds it,
// and the thank mails each helper receives. Beside the friends' tables in the same file.
class HelpStore {
public:
    // One help as the server keeps it; `thanked` outlives its delivery, since thanks come after.
    struct Help {
        wire::HelpPatchUnit patch;
        int64_t day = 0;
        bool thanked = false;
    };

    HelpStore(Database& database, SocialStore& social);

    // Keeps the help for its receiver and gives it its serial.
    int32_t AddHelp(uint32_t receiver, wire::HelpPatchUnit patch, int64_t day, uint64_t now);
    // Not yet retired, by serial: what the receiver's town may still lack.
    std::vector<wire::HelpPatchUnit> OpenHelpFor(uint32_t receiver) const;
    // False when the receiver has no such help.
    bool AcknowledgeHelp(uint32_t receiver, int32_t serial, uint32_t sender);
    // True when someone already helped that voyage, train line or boat group of that serial.
    bool Helped(uint32_t receiver, wire::HelpType type, int32_t serial, uint8_t slot) const;
    int TreeHelpsOn(uint32_t sender, uint32_t receiver, int64_t day) const;
    // Marks the oldest unthanked help of that kind (and train line or boat group, when given) from `helper` as
    // thanked. False when there is none.
    bool Thank(uint32_t receiver, uint32_t helper, wire::HelpType type, uint8_t slot);

    // A player whose account is let go: the help and thank mails on their way to it go. What it gave stays with
    // those it helped.
    void Forget(uint32_t playerId);

    int32_t AddThankMail(uint32_t receiver, wire::ThankMailUnit mail, uint64_t now);
    std::vector<wire::ThankMailUnit> ThankMailsFor(uint32_t receiver) const;
    bool AcknowledgeThankMail(uint32_t receiver, int32_t serial);

    // An upload of the receiver has arrived: what it had acknowledged is in its save now. Tree help of earlier
    // days goes for good; other help stays, retired, until it is thanked.
    void RetireAcknowledged(uint32_t receiver, int64_t today);

    // The helper's side of a friendship remembers when it last helped.
    void NoteHelpTime(uint32_t owner, uint32_t helper, uint64_t now);

private:
    Database& m_Database;
    SocialStore& m_Social;
};

}  // namespace tamwick
