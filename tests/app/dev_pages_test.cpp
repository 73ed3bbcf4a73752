/*
 * Checks that the code page holds back the update on a wrong code, lets it start on the right one,
 * and does not ask again afterwards.
 */
#include <gtest/gtest.h>

#include "app/dev/test_pages.h"
#include "engine/scene/templates.h"
#include "save/secrets.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

TEST(DevPages, TheGateOpensForTheRightCodeAndRemembersIt) {
    Templates::Define(
        "UIPage/UIPTestCode",
        R"(<Node size="9 9"><UIPageInterface/><Node name="BtnEnter"/><Node name="InputField"><InputField/></Node></Node>)");
    int updates = 0;
    const Action startUpdate(Forever, [&updates] { ++updates; });
    UIPTestCode::CheckOrShow(startUpdate);
    const auto gate = UISystem::GetUIPage<UIPTestCode>();
    gate->CheckCodeAndEnterGame("wrong");
    EXPECT_EQ(updates, 0);
    gate->CheckCodeAndEnterGame(std::string(Secrets::TEST_CODE));
    UIPTestCode::CheckOrShow(startUpdate);
    // One update comes from the right code, the other from the second CheckOrShow, which runs the
    // action without opening the page again.
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(UISystem::GetUIPage<UIPTestCode>());
}

}  // namespace
}  // namespace tamwick
