/*
 * Reads and changes single switches and the language field inside one 64-bit word. The setters
 * work out the new word and leave storing and signalling to Change.
 */
#include "player/client_settings.h"

#include "player/local_storge_const.h"

namespace tamwick {
namespace {

constexpr int LANGUAGE_SHIFT = 3;
constexpr uint64_t LANGUAGE_MASK = 15;

}  // namespace

bool ClientSettings::IsSettingDefaultFalse(EClintSwitchSettings setting) {
    return setting != MUSIC && setting != SOUND && setting != DIAMOND_CONFIRM && setting != JOIN_COOP_SEASONAL;
}

bool ClientSettings::GetClientSetting(EClintSwitchSettings setting) const {
    // Equal means on: a clear bit gives true for MUSIC, which starts on, and false for
    // HEAD_ICON_SHOW.
    const bool bitSet = m_ClientSettings & SettingBit(setting);
    return bitSet == IsSettingDefaultFalse(setting);
}

void ClientSettings::SetClientSetting(EClintSwitchSettings setting, bool on) {
    // Flipping the bit suits both polarities. LANG is left out since its bit belongs to the
    // language number.
    if (setting != LANG && on != GetClientSetting(setting)) Change(m_ClientSettings ^ SettingBit(setting));
}

void ClientSettings::InitClientSettings() {
    if (std::exchange(m_ClientSettings, 0) != 0) SettingsChanged.Raise(0);
}

ELangType ClientSettings::GetLangSetting() const {
    return static_cast<ELangType>((m_ClientSettings >> LANGUAGE_SHIFT & LANGUAGE_MASK) + 1);
}

void ClientSettings::SetLangSetting(ELangType language) {
    Change(WithLanguage(m_ClientSettings, language));
    LocalStorgeConst::SaveLanguage(static_cast<int>(GetLangSetting()));
}

uint64_t ClientSettings::WithLanguage(uint64_t word, ELangType language) {
    // Language 3 becomes field 2, which is 16 in the word; GetLangSetting shifts it back and adds
    // 1.
    const uint64_t field = (static_cast<uint64_t>(language) - 1) & LANGUAGE_MASK;
    return (word & ~(LANGUAGE_MASK << LANGUAGE_SHIFT)) | field << LANGUAGE_SHIFT;
}

void ClientSettings::Change(uint64_t word) {
    if (std::exchange(m_ClientSettings, word) != word && CAN_UPLOAD_SETTING) SettingsChanged.Raise(word);
}

}  // namespace tamwick
