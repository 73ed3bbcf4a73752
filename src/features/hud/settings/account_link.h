#pragma once

namespace tamwick {

namespace wire {
struct PacketHead;
struct G2C_Reconnect;
struct G2C_ConnectQZOpenId;
struct G2C_DisconnectQZOpenId;
}  // namespace wire

// Ties the town to an account, by a sign-in in the browser. The state is in PlayerMgr.
namespace AccountLink {

// Leaves the game server, opens the sign-in page and logs in again.
void BeginLinking();
void Unlink();
// Sends the id that came back from the browser, if one is waiting.
void CheckOauthedQZOpenIdAndConnect();
void BeginConnectAccountUIBlock();
void ClearConnectAccountUIBlock();

// Any login brings back the connection that linking closed.
void OnLoggedBackIn();
void OnRecvReconnect(const wire::PacketHead& head, const wire::G2C_Reconnect& data);
void OnRecvConnectQZOpenId(const wire::PacketHead& head, const wire::G2C_ConnectQZOpenId& data);
void OnRecvNotifyDisconnectQZOpenId(const wire::G2C_DisconnectQZOpenId& data);

}  // namespace AccountLink
}  // namespace tamwick
