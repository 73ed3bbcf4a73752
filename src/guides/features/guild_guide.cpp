#include "guides/features/guild_guide.h"

#include "features/guild/cooperative_building.h"
#include "features/guild/pages/uip_cooperative.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideCoop {
namespace {

constexpr Vec3 kCameraOffset{2, 0, 3};
constexpr float kCameraZoom = 0.35f, kCameraTime = 2;
constexpr float kArrowUpOffset = -90;
constexpr std::string_view kCreateButton = "ImgRoot/PanelCreate/CreateBase/BtnCreate";
constexpr std::string_view kMailTab = "ImgRoot/TagBtns/BtnMail";

// Where a widget is out of sight the arrow does not point at it.
Ref<Node> IfShown(Ref<Node> widget) { return widget && widget->ActiveInHierarchy() ? widget : nullptr; }

class Script final : public TownGuide<Script, pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        co_await Opening("GuideCoop.NpcTalk.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});

        const Ref<CooperativeBuilding> hall = CooperativeBuilding::instance;
        if (!hall) co_return End();
        CameraTo(hall->pTransform()->Position() + kCameraOffset, kCameraZoom, kCameraTime);
        co_await Seconds{kCameraTime + 0.5f};
        Mask();
        co_await Seconds{0.5f};

        // The mask stays, so only the arrow's tap counts. The hall does not open itself while a guide runs, so that
        // tap opens its page here; while the guild is hidden there is no page to show, and nothing more to say.
        Prompt("GuideCoop.NpcTalk.2", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        pageGuide->ArrowBuilding(hall->pTransform(), Confirm(&m_ClickConfirm), kArrowUpOffset);
        co_await Await(&m_ClickConfirm);
        HideTalk();
        HideArrow();
        Mask();
        if (CooperativeBuilding::LOCK) co_return End();
        UISystem::CreateAndGetUIPage<UIPCooperative>()->AnimationShow();
        co_await Seconds{1};

        const Ref<UIPCooperative> page = UISystem::GetVisibleUIPage<UIPCooperative>();
        if (!page) co_return End();
        co_await Point("GuideCoop.NpcTalk.3", {DIALOG_TYPE::RIGHT_BOTTOM, 8}, ARROW_GUIDE_POS::TOP,
                       IfShown(page->node().Find(kCreateButton)));
        co_await Line("GuideCoop.NpcTalk.4", {DIALOG_TYPE::LEFT_BOTTOM, 6}, After::Mask);
        co_await Line("GuideCoop.NpcTalk.5", {DIALOG_TYPE::LEFT_BOTTOM, 6}, After::Mask);
        co_await Point("GuideCoop.NpcTalk.6", {DIALOG_TYPE::LEFT_BOTTOM, 6}, ARROW_GUIDE_POS::BOTTOM,
                       IfShown(page->node().Find(kMailTab)));
        co_await Line("GuideCoop.NpcTalk.7", {DIALOG_TYPE::LEFT_BOTTOM, 6}, After::Mask);
        End();
    }
};

}  // namespace

void BeginGuide() { Script::BeginInTown(pBeginThisGuide); }

void DoDestroy() { Script::DestroyExisting(); }

}  // namespace tamwick::GuideCoop
