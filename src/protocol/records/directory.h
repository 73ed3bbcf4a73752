/*
 * Lays out the messages by which a client gets from a root directory to a directory and on to a
 * game server. A record lists its members once, in Fields, for reading and writing alike, so that
 * list sets the wire order in both directions. Both directory answers carry ServerEntry lists.
 */
#pragma once

#include "protocol/fields.h"
#include "protocol/msg_id.h"

// Finding the game server: root directory, directory and the round-trip echo.
namespace tamwick::wire {

using GameVersion = std::array<uint8_t, 3>;
using DirToken = std::array<uint8_t, 16>;

// Where a directory server or a game server listens.
struct ServerEntry {
    std::string m_Host;
    std::string m_IPv6;
    std::array<uint8_t, 4> m_Ip{};  // In network order.
    uint16_t m_Port = 0;
    void Fields(auto& io) { io(UpToZero(m_Host), UpToZero(m_IPv6), m_Ip, m_Port); }
};

struct C2RD_GetDirServerInfo {
    static constexpr MSG_ID ID = MSG_ID::GET_DIR_SERVER_INFO;
    uint32_t mSpId = 0;
    GameVersion mVersion = {};
    int32_t m_VersionCode = 0;
    void Fields(auto& io) { io(mSpId, mVersion, m_VersionCode); }
};

struct RD2C_GetDirServerInfo {
    static constexpr MSG_ID ID = MSG_ID::GET_DIR_SERVER_INFO;
    std::vector<ServerEntry> m_EntryList;
    void Fields(auto& io) { io(List<int16_t>(m_EntryList)); }
};

struct C2Dir_GetGameServerInfo {
    static constexpr MSG_ID ID = MSG_ID::GET_GAME_SERVER_INFO;
    uint32_t mSpId = 0;
    GameVersion mVersion = {};
    uint8_t mLange = 1;
    int32_t m_VersionCode = 0;
    uint8_t m_Platform = 0;
    std::array<uint8_t, 28> mReserve{};
    void Fields(auto& io) { io(mSpId, mVersion, mLange, m_VersionCode, m_Platform, mReserve); }
};

struct Dir2C_GetGameServerInfo {
    static constexpr MSG_ID ID = MSG_ID::GET_GAME_SERVER_INFO;
    DirToken m_DirToken = {};
    uint64_t m_Timestamp = 0;
    std::vector<ServerEntry> m_EntryList;
    bool m_Upgrade = false;
    std::string m_UpgradeUrl;
    bool m_Closed = false;
    std::string m_AssetBundleManifestName;
    std::string m_AssetBundleUrl;
    int32_t m_ResVersionCode = 0;
    std::string m_FirstAdsId;
    std::string m_SecondAdsId;
    int32_t m_FirstAdsWeight = 0;
    int32_t m_SecondAdsWeight = 0;

    void Fields(auto& io) {
        io(m_DirToken, m_Timestamp, List<int16_t>(m_EntryList), m_Upgrade, UpToZero(m_UpgradeUrl), m_Closed,
           UpToZero(m_AssetBundleManifestName), UpToZero(m_AssetBundleUrl), m_ResVersionCode, UpToZero(m_FirstAdsId),
           UpToZero(m_SecondAdsId), m_FirstAdsWeight, m_SecondAdsWeight);
        // The adjustments below are for received values; writing sends the members as they stand.
        if (!io.kReading) return;
        // "cdn/a" becomes "cdn/a/", and an empty URL becomes a lone "/", so after reading this
        // member is not empty.
        if (!m_AssetBundleUrl.ends_with('/')) m_AssetBundleUrl += '/';
        // Pointers, so that the loop clears the members themselves and not copies.
        for (std::string* adsId : {&m_FirstAdsId, &m_SecondAdsId}) {
            if (*adsId == "todo") adsId->clear();  // What a directory says while it has no id yet.
        }
    }
};

// Has no ID, so NetMessage::Of, which uses Record::ID, cannot build a message from it.
struct C2Dir_GetAdsId {
    int32_t mGetType = 0;
    void Fields(auto& io) { io(mGetType); }
};

struct C2S_RTT {
    static constexpr MSG_ID ID = MSG_ID::RTT;
    int32_t m_Seq = 0;
    void Fields(auto& io) { io(m_Seq); }
};

// Inherits the sequence number and Fields, so a change to the request's layout changes the echo
// too.
struct S2C_RTT : C2S_RTT {
    static constexpr MSG_ID ID = MSG_ID::RTT;
};

}  // namespace tamwick::wire
