/*
 * Ties game events to clip names, so that callers ask for an event and a clip can be exchanged in
 * one place. A getter returns a bare name; Sound::PlayGameSound picks the next take of it, and
 * SoundContent turns the result into a path below "Audio/Game/". Takes are counted by clip name
 * and not by event, so events that return the same name move one shared rotation along. The views
 * point at string literals, which last as long as the program, so a caller may keep them.
 */
#pragma once

#include <string_view>

// Which clip of "Audio/Game/" goes with which event. Play one with GameConfig::PlayGameSound.
namespace tamwick::GameConfig {

// Buttons and pages
constexpr std::string_view GetClickButtonSound() { return "ClickButton"; }
constexpr std::string_view GetModalPageShowSound() { return "BigOpen"; }

// Fishing
constexpr std::string_view GetFishBigFishGetSound() { return "FlyInCoins"; }
constexpr std::string_view GetFishingPullOutWater() { return "PlaceWater"; }
constexpr std::string_view GetFishDragLineSound() { return "FishDragLine"; }
// Bait, fishing area, net and the plain water click further down all use this clip. Replacing the
// clip itself changes all four; to give one of them its own sound, change the name in its getter.
constexpr std::string_view GetFishingBaitDropWaterSound() { return "ClickOnWater"; }
constexpr std::string_view GetClickFishingAreaSound() { return "ClickOnWater"; }
constexpr std::string_view GetFishingNetUseSound() { return "ClickOnWater"; }

// The mine and chests
constexpr std::string_view GetSpadeToolUseSound() { return "PickRock"; }
constexpr std::string_view GetExplosiveToolUseSound() { return "DinamiteUse"; }
constexpr std::string_view GetTNTToolUseSound() { return "TNTUse"; }
// The box sounds like the TNT tool. If the clip has takes, using the tool and then setting off a
// box plays two different ones.
constexpr std::string_view GetDiggingTNTBoxSound() { return "TNTUse"; }
constexpr std::string_view GetDiggingCantUseSound() { return "DiggingCantUse"; }
constexpr std::string_view GetDiggingItemFallSound() { return "ItemFall"; }
constexpr std::string_view GetRockCrackSound() { return "RockCrack"; }
// The 2 is part of the clip's name and does not make it a take of "PickRock": takes are written
// with a "#", as in "PickRock#2". The two clips therefore rotate separately.
constexpr std::string_view GetMineTileExplodeSound() { return "PickRock2"; }
constexpr std::string_view GetMineMovingSound() { return "GroundMove"; }
constexpr std::string_view GetChestOpenedSound() { return "FadeDiggingChestOpened"; }
constexpr std::string_view GetChestClosedSound() { return "FadeDiggingChestClosed"; }
// Same clip as GetChestOpenedSound, kept as an event of its own so that either can change without
// touching the callers of the other.
constexpr std::string_view GetDiggingChestOpenedSound() { return "FadeDiggingChestOpened"; }

// Around the town
constexpr std::string_view GetBigBoatStartSailSound() { return "BoatFinishMove"; }
constexpr std::string_view GetBigBoatWakeSound() { return "BoatWake"; }
constexpr std::string_view GetFarmlandSowSound() { return "Field1"; }
// Selecting and sowing share a clip, so a selection followed by a sowing plays it twice, or two
// takes of it if it has them.
constexpr std::string_view GetFarmlandSelectSound() { return "Field1"; }
constexpr std::string_view GetNormalBuildingSelectSound() { return "TapBuilding"; }
// The name goes into the path unchanged, here "Audio/Game/harvestSickle", so the small first
// letter has to stay as the clip has it.
constexpr std::string_view GetHarvestSound() { return "harvestSickle"; }
constexpr std::string_view GetBuildingHammerSound() { return "Hammer1_building"; }
constexpr std::string_view GetAreaUnlockHammerSound() { return "saw1"; }
constexpr std::string_view GetAnimalCollectSound() { return "CollectField1"; }
// Animals and other collecting share this clip and its rotation.
constexpr std::string_view GetNormalCollectSound() { return "CollectField1"; }
// The fanfare that nine getters in this header return. With takes present, a finished building may
// play "china_Applause" and a level-up right after it "china_Applause#2", because both advance the
// same counter.
constexpr std::string_view GetBuildingCompleteCheckSound() { return "china_Applause"; }
constexpr std::string_view GetAreaUnlockCompleteCheckSound() { return "china_Applause"; }
constexpr std::string_view GetBuildingPlaceGroundSound() { return "PlaceGround"; }
constexpr std::string_view GetClickWaterSound() { return "ClickOnWater"; }
constexpr std::string_view GetBarnFullTipSound() { return "NeedMoreSpace"; }
constexpr std::string_view GetSpeedUpSound() { return "SpeedUp"; }
constexpr std::string_view GetHitBeastSound() { return "HitBeast"; }
// One more user of the shared fanfare; a different name here would also take this event out of the
// common rotation.
constexpr std::string_view GetDefeatBeastSound() { return "china_Applause"; }

// Production, orders and rewards
constexpr std::string_view GetPickSickleSound() { return "pickSickle"; }
constexpr std::string_view GetPickProductItemSound() { return "LotClick"; }
constexpr std::string_view GetFeedSound() { return "FeedCow"; }
constexpr std::string_view GetFallItemSound() { return "FallPin"; }
constexpr std::string_view GetProductBoxCloseSound() { return "LoadFactoryBox"; }
constexpr std::string_view GetProductBoxMoveSound() { return "ShutterMove"; }
constexpr std::string_view GetLvlUpSound() { return "china_Applause"; }
constexpr std::string_view GetStageExpAwardSound() { return "china_Applause"; }
constexpr std::string_view GetBuildingRecycleSound() { return "flyToStash"; }
constexpr std::string_view GetAdvManLoadCompleteSound() { return "Wow"; }
// Shared with the finished loading above and the chat gift below, so a change of the clip is heard
// in all three.
constexpr std::string_view GetOrderSendSound() { return "Wow"; }
constexpr std::string_view GetExpAddSound() { return "XPFly"; }
// Borrowed from selecting a normal building.
constexpr std::string_view GetClickAdvManSound() { return "TapBuilding"; }
constexpr std::string_view GetAdvStartOutSound() { return "china_Applause"; }
constexpr std::string_view GetGiveChatItemSound() { return "Wow"; }
constexpr std::string_view GuestVisitorHappySound() { return "china_Applause"; }
constexpr std::string_view GuestOpenGivingTreeSound() { return "TalkPeople"; }
constexpr std::string_view GuestGetGivingTreeKernelSound() { return "StorehouseAdd"; }
// Shares its clip with GetExpAddSound, while getting a kernel uses "StorehouseAdd".
constexpr std::string_view GuestClickGivingTreeKernelSound() { return "XPFly"; }
constexpr std::string_view GetTrainHomeSound() { return "china_Applause"; }
constexpr std::string_view GetCoinAddSound() { return "FlyInCoins"; }
// Coins, diamonds and the big fish return the same clip. When coins and diamonds are added
// together it is started twice, each time with a handle of its own.
constexpr std::string_view GetDiamondAddSound() { return "FlyInCoins"; }
constexpr std::string_view GetSellProductSound() { return "SellProduct"; }
constexpr std::string_view GetBuildingTipNPCPageShowSound() { return "StorehouseAdd"; }
constexpr std::string_view GetLeverSmelteryUpSound() { return "LeverSmelteryUp"; }
constexpr std::string_view GetLeverSmelteryDownSound() { return "LeverSmelteryDown"; }
// Showing and hiding a talk use two different clips; the one for showing is also heard when a
// guest opens the giving tree.
constexpr std::string_view GetNPCTalkShowSound() { return "TalkPeople"; }
constexpr std::string_view GetNPCTalkHideSound() { return "TutorialTextSwitch"; }
constexpr std::string_view GetOrderCenterOpenSound() { return "wave2_building"; }

// The clips of the looping sounds
constexpr std::string_view GetAdvManRunSound() { return "run_lr"; }
// These names do not loop by themselves: Sound::PlayGameSound leaves mLoop off and would play them
// once. A loop needs PlaySound with mLoop set, and a handle kept to stop it.
constexpr std::string_view GetTrainEmptySound() { return "train2hit"; }
constexpr std::string_view GetTrainAwardBackSound() { return "train3hit"; }
// Start and award-back name the same clip, so exchanging it alters both.
constexpr std::string_view GetTrainStartSound() { return "train3hit"; }
constexpr std::string_view GetStartWorkSound() { return "StartWork"; }

// Voices and noises of the story
constexpr std::string_view GetHelloGirlSound() { return "hello_girl"; }
constexpr std::string_view GetHelloBoySound() { return "hello_boy"; }
constexpr std::string_view GetSmileGirlSound() { return "smile_girl"; }
constexpr std::string_view GetHaHaGirlSound() { return "hahaha_girl"; }
constexpr std::string_view GetHaHaBoySound() { return "hahaha_boy"; }
constexpr std::string_view GetWaOhGirlSound() { return "waoh_girl"; }
constexpr std::string_view GetXiTouSound() { return "liaoXitou"; }
constexpr std::string_view GetHeavyRainSound() { return "HeavyRain"; }
constexpr std::string_view GetHeQianBoySound() { return "heqian_boy"; }
constexpr std::string_view GetPhoneSound() { return "phone"; }
constexpr std::string_view GetQiaoMenSound() { return "qiaomen"; }
constexpr std::string_view GetHappyCGSound() { return "china_Applause"; }
// "Loop" in the name has no effect on playback; looping is a setting of the audio source.
constexpr std::string_view GetTextLongLooGSound() { return "TextLongLoop"; }
constexpr std::string_view GetTanQiGirlSound() { return "tanqi_girl"; }
// A separate clip with its own getter, not a second take, so the caller chooses between the two.
// The same goes for "hahaha_man2" below.
constexpr std::string_view GetTanQiGirl2Sound() { return "tanqi_girl2"; }
constexpr std::string_view GetHaHaManSound() { return "hahaha_man"; }
constexpr std::string_view GetHaHaMan2Sound() { return "hahaha_man2"; }
constexpr std::string_view GetTanQiManSound() { return "tanqi_man"; }
constexpr std::string_view GetPenTiBoySound() { return "penti_boy"; }
constexpr std::string_view GetYesBoySound() { return "yes_boy"; }
constexpr std::string_view GetJianJiaoGirlSound() { return "jianjiao_girl"; }
constexpr std::string_view GetCryGirlSound() { return "cry_girl"; }
constexpr std::string_view GetJingBaoSound() { return "jingbao"; }
constexpr std::string_view GetAngryManSound() { return "angry_man"; }
constexpr std::string_view GetOhNoGirlSound() { return "ohno_girl"; }
constexpr std::string_view GetAngryBoySound() { return "angry_boy"; }
constexpr std::string_view GetMoTuoSound() { return "motuo"; }

// The voice of the animal in a pen or hive; empty for any other id.
std::string_view GetAnimalSound(int animalId);

}  // namespace tamwick::GameConfig
