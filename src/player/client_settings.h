/*
 * Packs the player's switches and language into one 64-bit number and offers them through typed
 * accessors. The named pairs hold nothing themselves: they pass a setting's number to
 * GetClientSetting or SetClientSetting, which find its bit and allow for its default. The language
 * has its own pair, since it takes four bits rather than one. While CAN_UPLOAD_SETTING is true, a
 * setter that alters the word raises the signal with the new one.
 */
#pragma once

#include <cstdint>

#include "engine/core/signal.h"
#include "foundation/ids.h"

namespace tamwick {

// Setting s is bit s - 1 of the settings word.
enum class EClintSwitchSettings {
    // The numbers fix the bits of words already saved, so renumbering a setting would make an old
    // word read differently.
    MUSIC = 1,
    SOUND = 2,
    DIAMOND_CONFIRM = 3,
    // Takes bits 3 to 6, which is why 5, 6 and 7 must stay free.
    LANG = 4,  // four bits wide
    HEAD_ICON_SHOW = 8,
    FINISH_GUIDE_MIRACLE_BUILDING = 9,
    FINISH_GUIDE_SPEED_HEART = 10,
    FINISH_GUIDE_BEAST = 11,
    FINISH_GUIDE_GUEST_VISITOR = 12,
    FINISH_GUIDE_ROAD = 13,
    FINISH_GUIDE_BARN_FULL = 14,
    FINISH_GUIDE_FRIENDS = 15,
    FINISH_GUIDE_FRIENDS_HELP = 16,
    FINISH_GUIDE_DUCK_PRODUCE = 17,
    FINISH_GUIDE_MINE_CLAY = 18,
    FINISH_GUIDE_THANKMAIL = 19,
    FINISH_GUIDE_FIRST_PLOT_TASK = 20,
    FINISH_GUIDE_FRIEND_SCIENCE_BOAT = 21,
    FINISH_GUIDE_UNLOCK_GRASS_2 = 22,
    // Starts on, unlike its neighbours, so its bit 22 is set when the player turns it off.
    JOIN_COOP_SEASONAL = 23,
    FINISH_GUIDE_MIRACLE_GIVE_GEM = 24,
};

// The player's switches, language and once-only guide marks, in one saved word. Switches that start out on are stored
// inverted, so that a word of 0 is every default. PlayerMgr is the one object of this class.
class ClientSettings {
    using enum EClintSwitchSettings;

public:
    // Shared by the whole program. While it is false, Change still stores a new word but raises
    // nothing, and setting it back to true does not raise what was held back.
    static inline bool CAN_UPLOAD_SETTING = true;
    // The word has changed in a way that the server should hear of.
    Signal<uint64_t> SettingsChanged;

    // The raw word, with the inverted switches as stored; a single switch is read through
    // GetClientSetting instead.
    uint64_t pClientSettings() const { return m_ClientSettings; }
    static bool IsSettingDefaultFalse(EClintSwitchSettings setting);
    // The 64-bit one leaves room for settings up to 64, and the lowest number allowed is 1.
    // HEAD_ICON_SHOW, 8, gives 1 << 7 = 128.
    static uint64_t SettingBit(EClintSwitchSettings setting) { return uint64_t{1} << (static_cast<int>(setting) - 1); }
    // With LANG this would test only the lowest bit of the language field; GetLangSetting reads
    // all four.
    bool GetClientSetting(EClintSwitchSettings setting) const;
    // Ignores LANG.
    void SetClientSetting(EClintSwitchSettings setting, bool on);
    // Back to every default, the language too.
    void InitClientSettings();

    ELangType GetLangSetting() const;
    // Also stores the preference.
    void SetLangSetting(ELangType language);
    ELangType pLanguage() const { return GetLangSetting(); }
    // Goes the way of SetLangSetting, so it writes the preference as well, even when the language
    // stays the same.
    void pLanguage(ELangType language) { SetLangSetting(language); }
    // A settings word with its language replaced.
    static uint64_t WithLanguage(uint64_t word, ELangType language);

    bool pMusicSwitch() const { return GetClientSetting(MUSIC); }
    // Turning music off sets bit 0 and turning it on clears it; repeating the present value
    // changes nothing and raises nothing.
    void pMusicSwitch(bool on) { SetClientSetting(MUSIC, on); }
    bool pSoundSwitch() const { return GetClientSetting(SOUND); }
    void pSoundSwitch(bool on) { SetClientSetting(SOUND, on); }
    bool pShowDiamondConfirm() const { return GetClientSetting(DIAMOND_CONFIRM); }
    void pShowDiamondConfirm(bool on) { SetClientSetting(DIAMOND_CONFIRM, on); }
    bool pShowHeadIcon() const { return GetClientSetting(HEAD_ICON_SHOW); }
    void pShowHeadIcon(bool on) { SetClientSetting(HEAD_ICON_SHOW, on); }
    // The guide marks start false and are set one by one; InitClientSettings clears them all
    // together.
    bool pFinishGuideMiracleBuilding() const { return GetClientSetting(FINISH_GUIDE_MIRACLE_BUILDING); }
    void pFinishGuideMiracleBuilding(bool on) { SetClientSetting(FINISH_GUIDE_MIRACLE_BUILDING, on); }
    bool pIfFinishGuideSpeedHeart() const { return GetClientSetting(FINISH_GUIDE_SPEED_HEART); }
    void pIfFinishGuideSpeedHeart(bool on) { SetClientSetting(FINISH_GUIDE_SPEED_HEART, on); }
    bool pFinishGuideBeastStep() const { return GetClientSetting(FINISH_GUIDE_BEAST); }
    void pFinishGuideBeastStep(bool on) { SetClientSetting(FINISH_GUIDE_BEAST, on); }
    bool pIfFinishGuideRoad() const { return GetClientSetting(FINISH_GUIDE_ROAD); }
    void pIfFinishGuideRoad(bool on) { SetClientSetting(FINISH_GUIDE_ROAD, on); }
    bool pIfFinishGuideBarnFull() const { return GetClientSetting(FINISH_GUIDE_BARN_FULL); }
    void pIfFinishGuideBarnFull(bool on) { SetClientSetting(FINISH_GUIDE_BARN_FULL, on); }
    bool pIfFinishGuideFriends() const { return GetClientSetting(FINISH_GUIDE_FRIENDS); }
    void pIfFinishGuideFriends(bool on) { SetClientSetting(FINISH_GUIDE_FRIENDS, on); }
    bool pIfFinishGuideFriendsHelp() const { return GetClientSetting(FINISH_GUIDE_FRIENDS_HELP); }
    void pIfFinishGuideFriendsHelp(bool on) { SetClientSetting(FINISH_GUIDE_FRIENDS_HELP, on); }
    bool pIfFinishGuideDuckProduce() const { return GetClientSetting(FINISH_GUIDE_DUCK_PRODUCE); }
    void pIfFinishGuideDuckProduce(bool on) { SetClientSetting(FINISH_GUIDE_DUCK_PRODUCE, on); }
    bool pFinishGuideMineClay() const { return GetClientSetting(FINISH_GUIDE_MINE_CLAY); }
    void pFinishGuideMineClay(bool on) { SetClientSetting(FINISH_GUIDE_MINE_CLAY, on); }
    bool pIfFinishGuideThankMail() const { return GetClientSetting(FINISH_GUIDE_THANKMAIL); }
    void pIfFinishGuideThankMail(bool on) { SetClientSetting(FINISH_GUIDE_THANKMAIL, on); }
    bool pIfFinishGuideFirstPlotTask() const { return GetClientSetting(FINISH_GUIDE_FIRST_PLOT_TASK); }
    void pIfFinishGuideFirstPlotTask(bool on) { SetClientSetting(FINISH_GUIDE_FIRST_PLOT_TASK, on); }
    bool pFinishGuideFriendScienceBoat() const { return GetClientSetting(FINISH_GUIDE_FRIEND_SCIENCE_BOAT); }
    void pFinishGuideFriendScienceBoat(bool on) { SetClientSetting(FINISH_GUIDE_FRIEND_SCIENCE_BOAT, on); }
    bool pIfFinishGuideUnlockGrass_2() const { return GetClientSetting(FINISH_GUIDE_UNLOCK_GRASS_2); }
    void pIfFinishGuideUnlockGrass_2(bool on) { SetClientSetting(FINISH_GUIDE_UNLOCK_GRASS_2, on); }
    bool pJoinCoopSeasonalSwitch() const { return GetClientSetting(JOIN_COOP_SEASONAL); }
    void pJoinCoopSeasonalSwitch(bool on) { SetClientSetting(JOIN_COOP_SEASONAL, on); }
    bool pIsFinishGuideMiracleGiveGem() const { return GetClientSetting(FINISH_GUIDE_MIRACLE_GIVE_GEM); }
    void pIsFinishGuideMiracleGiveGem(bool on) { SetClientSetting(FINISH_GUIDE_MIRACLE_GIVE_GEM, on); }

protected:
    // Open to derived classes, which can put a whole word here without raising SettingsChanged.
    uint64_t m_ClientSettings = 0;

private:
    // Stores the word before raising, so a listener that reads the settings sees the new ones.
    void Change(uint64_t word);
};

}  // namespace tamwick
