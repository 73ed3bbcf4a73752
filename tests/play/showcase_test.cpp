#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/templates.h"
#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// One picture of all that the engine draws: lit and animated models, a camera's texture, sliced panels, a recycling
// list, and outlined Latin and Chinese text.
TEST_F(Play, EveryKindOfDrawingFitsInOnePicture) {
    constexpr int kBakery = BuildingId::XianBingFactory;
    StartTown(Town(12).WithPlenty().Grown().InLanguage(ELangType::CHS));
    GameView::PanTo(Game(), BuildingOf(kBakery));
    // A first tap may only collect what is ready.
    for (int taps = 0; taps < 8 && !Visible("UIPProductMenu"); ++taps) {
        Tap(BuildingOf(kBakery));
        Wait(1);
    }
    Templates::Define("Showcase", R"(<Node size="240 460" pos="-490 60">
        <Node name="List" size="220 380"><Mask/><RecyclingList cell="ShowcaseCell" spacing="6" count="1000"/>
            <Node name="Content" anchor="stretch"/></Node></Node>)");
    Templates::Define("ShowcaseCell", R"(<Node size="220 70"><Image sprite="card_blue"/>
        <Node name="Text" size="200 50"><Text text="Bread 面包" size="30" color="#FFFFFF" align="center"/>
            <Outline color="#5B3A1E" width="2.5"/></Node></Node>)");
    const Ref<Node> list = Templates::Instantiate("Showcase", UISystem::pUIRootRectTransform());
    Wait(1);
    Look("showcase");
    EXPECT_TRUE(Target("UIPProductMenu").Find()->GetInChildren<RawImage>());
    EXPECT_THAT(list->GetAllInChildren<Text>().size(), testing::AllOf(testing::Ge(5u), testing::Le(10u)));
}

}  // namespace
}  // namespace tamwick
