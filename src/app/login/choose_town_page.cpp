/*
 * Lists the towns as buttons and reports which one was picked, or that none was. ShowWith fills
 * the page and hands it the callback last; a button only records the choice and starts the hiding,
 * and OnHide then deletes the page and makes the call. The callback therefore runs once, after the
 * page is done with.
 */
#include "app/login/choose_town_page.h"

#include <ctime>

#include "app/login/damaged_save_page.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/scene/templates.h"
#include "foundation/game_text.h"
#include "ui/ui_system.h"

namespace tamwick {

std::string UIPChooseTown::Particulars(const GameDataLocalStorge::Town& town) {
    std::vector<std::string> said;
    if (town.lastPlayed != 0) {
        // On this computer's clock, to the minute, in a form that reads alike in every language.
        const std::time_t when = static_cast<std::time_t>(town.lastPlayed);
        std::tm local{};
        localtime_r(&when, &local);
        char date[32] = {};
        std::strftime(date, sizeof(date), "%Y-%m-%d %H:%M", &local);
        said.push_back(GameConfig::GetString("UIPChooseTown.LastPlayed", date));
    }
    if (!town.inviteCode.empty()) said.push_back(GameConfig::GetString("UIPChooseTown.InviteCode", town.inviteCode));
    return fmt::format("{}", fmt::join(said, GameConfig::GetString("UIPChooseTown.Between")));
}

void UIPChooseTown::ShowWith(std::vector<GameDataLocalStorge::Town> towns,
                             const GameDataLocalStorge::DamagedSave& damaged, Chosen then) {
    // OnCreateChild must have run by the time this returns, since the loop below puts its cells
    // under m_List.
    const auto page = UISystem::CreateAndGetUIPage<UIPChooseTown>();
    // The highest first: the player's own town of many months is the likelier one.
    std::ranges::stable_sort(towns, std::greater{}, &GameDataLocalStorge::Town::level);
    for (size_t each = 0; each < towns.size(); ++each) {
        const GameDataLocalStorge::Town& town = towns[each];
        const Ref<Node> cell = Templates::Instantiate("UIRes/UICell/UIChooseTownCell", page->m_List);
        cell->SetName(fmt::format("Town{}", each + 1));
        // A nameless town goes by its id: player 42 is listed as "#42".
        const std::string name = town.name.empty() ? fmt::format("#{}", town.playerId) : town.name;
        if (const Ref<Node> label = cell->Find("BtnTown/Text")) {
            if (const auto text = label->Get<Text>()) {
                text->SetText(GameConfig::GetString("UIPChooseTown.Town", name, town.level));
            }
        }
        if (const Ref<Node> label = cell->Find("BtnTown/Particulars")) {
            if (const auto text = label->Get<Text>()) text->SetText(Particulars(town));
        }
        // The id is copied because the list of towns ends with this call, long before a click.
        page->Clickable(cell->Find("BtnTown"), [page, id = town.playerId] {
            if (page) page->Choose(id);
        });
    }
    page->m_TxtKept->SetText(UIPDamagedSave::KeptText(damaged));
    page->m_Then = std::move(then);
    page->AnimationShow();
}

void UIPChooseTown::OnCreateChild() {
    const auto scroll = Child<ScrollView>("Towns/Scroll View");
    m_List = scroll ? scroll->Content() : Ref<Node>();
    m_TxtKept = Child<Text>("Kept");
    Clickable("BtnAnew", [this] { Choose(std::nullopt); });
}

void UIPChooseTown::Choose(std::optional<uint32_t> playerId) {
    // The first choice stands: further clicks while the page is hiding change nothing.
    if (!pVisible() || m_Then == nullptr || m_Choice) return;
    // Zero stands for beginning anew, so that a set m_Choice means that a button was pressed. No
    // town can be chosen by the id 0, which OnHide turns back into no town.
    m_Choice = playerId.value_or(0);
    AnimationHide();
}

void UIPChooseTown::OnHide() {
    // Both are taken out of the page first, since deleting it may end its members.
    const Chosen then = std::exchange(m_Then, {});
    const std::optional<uint32_t> choice = m_Choice && *m_Choice != 0 ? m_Choice : std::nullopt;
    UISystem::DeleteUIPage(this);
    if (then) then(choice);
}

}  // namespace tamwick
