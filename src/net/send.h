#pragma once

#include "net/net_code_mgr.h"
#include "net/net_message_builder.h"
#include "net/net_mgr.h"

// For the files that define NetCodeMgr's senders. They make records with parentheses where an argument is to be
// narrowed to its field, which braces would refuse.
namespace tamwick {

template <class Record>
void NetCodeMgr::Send(const Record& record) {
    if (IsConnected()) NetMgr::instance().SendTcp(pGSConn(), NetMessageBuilder::PackageC2GNetData(record));
}

template <class Record>
void NetCodeMgr::SendAfterEarlierSaves(const Record& record) {
    if (m_SavesBeingPacked == 0) return Send(record);
    m_AfterSavesPacked.push_back([this, record] { Send(record); });
}

}  // namespace tamwick
