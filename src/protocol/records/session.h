/*
 * Covers the life of a session: a login or a reconnect opens it, heartbeats keep it going, uploads
 * carry the save and events, and a logout notice ends it. Requests and answers often share an ID
 * while their bodies differ, so the C2G_ and G2C_ types tell them apart. Strings use several
 * encodings here, chosen by the wrapper in the io call and not by the member's type. Changing a
 * wrapper therefore changes the format even though the struct looks the same.
 */
#pragma once

#include "protocol/records/directory.h"

// Logging in, staying logged in, uploads, and the account.
namespace tamwick::wire {

// The guest password fields in this file write their width as a literal 20, so a new width has to
// be set there as well.
constexpr size_t kPasswordWidth = 20;

// The strings have fixed widths, so their length does not move the members behind them. The io
// order decides the layout, and a member added in the middle shifts all that follows.
struct C2G_LoginGame {
    static constexpr MSG_ID ID = MSG_ID::LOGIN_GAME;
    DirToken mDirToken = {};
    uint64_t mDirTimestamp = 0;
    std::string mPlayerName;
    std::string mGuestPwd;
    std::string mImei;
    // Goes out as 34 zero bytes unless set. Dropping it would move mSpId and everything after it.
    std::array<uint8_t, 34> mReserve1{};
    uint32_t mSpId = 0;
    GameVersion mVersion = {};
    uint8_t mLange = 0;
    float m_ClientTime = 0;
    uint32_t m_OtherPlayerIdToCopy = 0;
    int32_t m_RTT = 0;  // Milliseconds; -1 when unknown.
    std::array<uint8_t, 21> mReserve{};
    void Fields(auto& io) {
        io(mDirToken, mDirTimestamp, Fixed<34>(mPlayerName), Fixed<20>(mGuestPwd), Fixed<42>(mImei), mReserve1, mSpId,
           mVersion, mLange, m_ClientTime, m_OtherPlayerIdToCopy, m_RTT, mReserve);
    }
};

// Answers under the same ID as the request with another layout. The name and the password have the
// same widths as in the request, 34 and 20.
struct G2C_LoginGame {
    static constexpr MSG_ID ID = MSG_ID::LOGIN_GAME;
    std::string m_PlayerName;
    std::string m_GuestPwd;
    std::string m_ReconnectKey;
    float m_ClientTime = 0;  // Echoed from the request.
    uint64_t m_ServerTime = 0;
    std::string m_InviteCode;
    bool m_FinishNewbieGuide = false;
    bool m_FinishGuideMiracleGiveGem = false;
    uint64_t m_ClientSettings = 0;
    uint32_t m_QZOpenId = 0;
    void Fields(auto& io) {
        io(Fixed<34>(m_PlayerName), Fixed<20>(m_GuestPwd), Fixed<20>(m_ReconnectKey), m_ClientTime, m_ServerTime,
           Fixed<7>(m_InviteCode), m_FinishNewbieGuide, m_FinishGuideMiracleGiveGem, m_ClientSettings, m_QZOpenId);
    }
};

struct C2G_Heartbeat {
    static constexpr MSG_ID ID = MSG_ID::HEARTBEAT;
    void Fields(auto&) {}
};

// Takes the empty Fields from the request, so neither direction has a body. It is a type of its
// own so that code can still tell the directions apart.
struct G2C_Heartbeat : C2G_Heartbeat {
    static constexpr MSG_ID ID = MSG_ID::HEARTBEAT;
};

// Diamonds come before coins here, while G2C_ConnectQZOpenId sends coins first. All are uint32_t,
// so a mix-up compiles.
struct C2G_UploadGameData {
    static constexpr MSG_ID ID = MSG_ID::UPLOAD_GAME_DATA;
    uint32_t m_Lvl = 0;
    int16_t m_HeadIcon = 0;
    std::string m_Name;
    Bytes m_Data;  // The compressed save.
    uint32_t m_BoatPoint = 0;
    uint32_t m_Diamond = 0;
    uint32_t m_Coin = 0;
    uint32_t m_Exp = 0;
    // The type has 32 bits, which limits the requests that can be flagged to 32.
    uint32_t m_Help = 0;  // One bit for each open request for help.
    void Fields(auto& io) {
        io(m_Lvl, m_HeadIcon, Terminated(m_Name), List<int32_t>(m_Data), m_BoatPoint, m_Diamond, m_Coin, m_Exp, m_Help);
    }
};

// Uses two string encodings: the event name is terminated, while the last two strings carry a
// uint16_t count. The m_Token of C2G_ConnectQZOpenId has a fixed width of 16 instead.
struct C2G_UploadEvent {
    static constexpr MSG_ID ID = MSG_ID::UPLOAD_EVENT;
    std::string m_Event;
    bool m_IsNewbie = false;
    uint32_t m_Lvl = 0;
    uint32_t m_Diamond = 0;
    uint32_t m_Coin = 0;
    uint16_t m_BarnLvl = 0;
    int32_t m_SPId = 0;
    int32_t m_Value1 = 0;
    int16_t m_Value2 = 0;
    int16_t m_Value3 = 0;
    std::string m_Sku;
    std::string m_Token;
    void Fields(auto& io) {
        io(Terminated(m_Event), m_IsNewbie, m_Lvl, m_Diamond, m_Coin, m_BarnLvl, m_SPId, m_Value1, m_Value2, m_Value3,
           Counted<uint16_t>(m_Sku), Counted<uint16_t>(m_Token));
    }
};

struct G2C_NotifyVillageName {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_VILLAGE_NAME;
    std::string m_VillageName;
    void Fields(auto& io) { io(Counted<uint16_t>(m_VillageName)); }
};

// A text that the player sent holds a forbidden word.
struct G2C_NotifyContainKeyword {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_CONTAIN_KEYWORD;
    uint32_t m_FromMsgId = 0;
    void Fields(auto& io) { io(m_FromMsgId); }
};

// The key has the same width of 20 as in G2C_LoginGame, which hands one out. G2C_Reconnect brings
// a key again, in that width too.
struct C2G_Reconnect {
    static constexpr MSG_ID ID = MSG_ID::RECONNECT;
    std::string m_ReconnectKey;
    int32_t m_RTT = 0;
    void Fields(auto& io) { io(Fixed<20>(m_ReconnectKey), m_RTT); }
};

struct G2C_Reconnect {
    static constexpr MSG_ID ID = MSG_ID::RECONNECT;
    std::string m_ReconnectKey;
    void Fields(auto& io) { io(Fixed<20>(m_ReconnectKey)); }
};

struct G2C_NotifyLogout {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_LOGOUT;
    int32_t mReason = 0;
    void Fields(auto& io) { io(mReason); }
};

struct C2G_ChangeVillageName {
    static constexpr MSG_ID ID = MSG_ID::CHANGE_VILLAGE_NAME;
    std::string m_Name;
    void Fields(auto& io) { io(Terminated(m_Name)); }
};

struct C2G_ChangeHeadIcon {
    static constexpr MSG_ID ID = MSG_ID::CHANGE_HEAD_ICON;
    int16_t m_HeadIconRes = 0;
    void Fields(auto& io) { io(m_HeadIconRes); }
};

struct C2G_UploadClientSettings {
    static constexpr MSG_ID ID = MSG_ID::UPLOAD_CLIENT_SETTINGS;
    uint64_t m_ClientSettings = 0;
    void Fields(auto& io) { io(m_ClientSettings); }
};

struct C2G_ConnectQZOpenId {
    static constexpr MSG_ID ID = MSG_ID::CONNECT_QZ_OPENID;
    std::string m_Token;
    uint32_t m_QZOpenId = 0;
    bool m_IgnoreConnected = false;
    void Fields(auto& io) { io(Fixed<16>(m_Token), m_QZOpenId, m_IgnoreConnected); }
};

struct C2G_DisconnectQZOpenId {
    static constexpr MSG_ID ID = MSG_ID::DISCONNECT_QZ_OPENID;
    uint32_t m_QZOpenId = 0;
    void Fields(auto& io) { io(m_QZOpenId); }
};

// Without another town the answer is just two ids. The remaining members then keep their defaults
// in a fresh object and describe nobody.
struct G2C_ConnectQZOpenId {
    static constexpr MSG_ID ID = MSG_ID::CONNECT_QZ_OPENID;
    uint32_t m_QZOpenId = 0;
    uint32_t m_ConnectedOtherPlayerId = 0;  // The town that the account already belongs to, described below.
    uint32_t m_Coin = 0;
    uint32_t m_Diamond = 0;
    uint32_t m_Lvl = 0;
    uint32_t m_Exp = 0;
    std::string m_ConnectedGuestPwd;
    uint64_t m_LastLoginTime = 0;
    std::string m_VillageName;

    void Fields(auto& io) {
        io(m_QZOpenId, m_ConnectedOtherPlayerId);
        // The id doubles as the flag: 0 ends the message, and any other value is followed by the
        // seven members about that town.
        if (m_ConnectedOtherPlayerId == 0) return;
        io(m_Coin, m_Diamond, m_Lvl, m_Exp, Fixed<20>(m_ConnectedGuestPwd), m_LastLoginTime, m_VillageName);
    }
};

struct G2C_DisconnectQZOpenId {
    static constexpr MSG_ID ID = MSG_ID::DISCONNECT_QZ_OPENID;
    bool m_IsByOtherPlayer = false;
    uint32_t m_QZOpenId = 0;
    void Fields(auto& io) { io(m_IsByOtherPlayer, m_QZOpenId); }
};

}  // namespace tamwick::wire
