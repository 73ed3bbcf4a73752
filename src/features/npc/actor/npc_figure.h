#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace tamwick {

class Animator;

// The part of NPCUnit that makes its figure and gives it things to carry. A factory neither places nor shows.
class NPCFigure {
public:
    Ref<Node> m_NPC;
    // None for boats and groups.
    Ref<Animator> m_Animator;
    // Tiles a second, on roads.
    float m_Speed = 0.15f;
    bool m_IsAnimal = false;

    // The story's cast.
    void CreatePlotOtherNPCGameObject(std::string_view npcName) { CreateCharacter(npcName); }
    void CreatePlotLeoGameObject() { CreateCharacter("Leo"); }
    void CreatePlotLeo2GameObject() { CreateCharacter("Leo2"); }
    void CreatePlotMeiLaGameObject() { CreateCharacter("Amy"); }
    void CreatePlotMeiLa2GameObject() { CreateCharacter("Amy2"); }
    void CreatePlotZhangLaoGameObject() { CreateCharacter("ZhangLao"); }
    void CreatePlotChaErGameObject() { CreateCharacter("ChaEr"); }
    void CreatePlotShiRuiKeGameObject() { CreateCharacter("ShiRuiKe", kStroll); }
    void CreatePlotPanXiGameObject() { CreateCharacter("PanXi"); }
    void CreatePlotLinBoShiGameObject() { CreateCharacter("LinBoShi"); }
    void CreatePlotNpc5GameObject() { CreateCharacter("AnQiEr", kStroll); }
    void CreatePlotHaiYaGameObject() { CreateCharacter("HaiYa"); }
    void CreatePlotAiLiErGameObject() { CreateCharacter("AiLiEr"); }
    void CreatePlotKaLuoErGameObject() { CreateCharacter("KaLuoEr", kStroll); }
    void CreatePlotWeiErSenGameObject() { CreateCharacter("WeiErSen"); }
    void CreatePlotSaiBaSiDingGameObject() { CreateCharacter("SaiBaSiDing"); }
    void CreatePlotDuoMaGameObject() { CreateCharacter("DuoMa"); }
    void CreatePlotDanNiErGameObject() { CreateCharacter("DanNiEr"); }

    void CreateDuckProducterGameObject() { CreateCharacter("KaiEn"); }
    void CreateFarmerNpcGameObject();
    // Gives the number of the look that it drew, 0 to 9.
    int CreateGuestVisitorManGameObject();

    void CreateBigBoatGameObject();
    void CreatePlotBoatGameObject();
    void CreateOrderBoatNPCGameObject() { CreateBoat("dingdan_boat", 1); }
    void CreateExpeditionBoatGameObject() { CreateBoat("kekao_boat", 1); }
    void CreateExpeditionHelpBoatGameObject() { CreateBoat("kekao_boat2", 1); }
    void CreateExpeditionBoatInIslandSceneGameObject() { CreateBoat("kekao_boat", 0.7f); }
    void CreateExpeditionHelpBoatInIslandSceneGameObject() { CreateBoat("kekao_boat2", 0.7f); }

    void Create3DBeeGameObject() { CreateAnimal("animals/bee"); }
    void CreateAnimalChickenGameObject() { CreateAnimal("animals/chicken"); }
    void CreateAnimalSheepGameObject() { CreateAnimal("animals/sheep"); }
    void CreateAnimalGoatGameObject() { CreateAnimal("animals/goat"); }
    void CreateAnimalRabbitGameObject() { CreateAnimal("animals/rabbit"); }
    void CreateAnimalCowObject() { CreateAnimal("animals/cow"); }
    void CreateAnimalPigObject() { CreateAnimal("animals/pig"); }
    void CreateRoadDogGameObject() { CreatePet("animals/dog"); }
    void CreateRoadCatGameObject() { CreatePet("animals/cat"); }

    // Townsfolk: little scenes that move as one figure, each member keeping the animation it was given.
    void CreateNpcCarryFishGameObject();
    void CreateNpcCarryGuitarObject();
    void CreateNpcCarryBagObject();
    void CreateNpcClownWalkObject();
    void CreateNpcAdultAndChildGameObject();
    void CreateNpcTalkAndWalkGameObject();
    void CreateNpcCart1GameObject();
    void CreateNpcCart2GameObject();
    void CreateNpcForkliftGameObject();
    void CreateNpcPicnicObject();
    void CreateNpcClownIdleObject();
    void CreateNpcTalkAndIdleGameObject();
    void CreateNpcMerryPeopleObject();
    // Different adults: at least one, at most all six.
    static std::vector<std::string> GetRandomNPCPrefabName(int n = 1);

    // Each gives the new thing: in the hand, under the whole body, on the chest, on the head.
    Ref<Node> HandleSomething(std::string_view path) const { return HandleSomething(m_NPC, path); }
    Ref<Node> DriveSomething(std::string_view path) const;
    static Ref<Node> HandleSomething(const Ref<Node>& npc, std::string_view path);
    static Ref<Node> CarrySomething(const Ref<Node>& npc, std::string_view path);
    static Ref<Node> HeadCarrySomething(const Ref<Node>& npc, std::string_view path);
    static Ref<Node> ShowFlashLight(const Ref<Node>& parent);

    void PlayBoatFoams() const { SetBoatFoams(true); }
    void StopBoatFoams() const { SetBoatFoams(false); }

protected:
    ~NPCFigure() = default;

    // m_NPC has just been made.
    virtual void OnFigureCreated() = 0;

private:
    static constexpr float kStroll = 0.25f;
    static constexpr float kBrisk = 0.3f;
    static constexpr float kPeopleScale = 1.2f;

    void Adopt(const Ref<Node>& figure, float speed);
    void CreateCharacter(std::string_view name, float speed = kBrisk);
    void CreateBoat(std::string_view name, float scale);
    void CreateCargoBoat();
    void CreateAnimal(std::string_view name, float speed = kBrisk);
    void CreatePet(std::string_view name);
    void CreateGroup(float speed = kStroll);
    // A member of the group; things have no trigger.
    Ref<Node> AddMember(std::string_view name, std::string_view trigger, Vec3 place = Vec3(0), float turn = 0) const;
    void SetBoatFoams(bool sailing) const;
};

}  // namespace tamwick
