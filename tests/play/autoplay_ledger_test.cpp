/*
 * Runs single chores of the scripted player in a small town and checks the row that the ledger
 * writes about them. Each test starts a town with a wonder and gems for it, opens the ledger, and
 * sends its chores through Run, which brackets each one between Begin and Note.
 */
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/ledger.h"
#include "features/production/production_rules.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "items/item_mgr.h"
#include "support/play.h"

namespace tamwick {
namespace {

class Ledger : public Play {
protected:
    void TearDown() override {
        // The tests reach the ledger through static calls, so it is closed here and not at the end
        // of a test: TearDown also runs when a failed ASSERT has cut the test short.
        Autoplay::Ledger::Close();
        Play::TearDown();
    }
    static bool Run(Autoplay::Hands& hands, std::string_view chore, bool (*run)(Autoplay::Hands&)) {
        // Note needs the mark taken before the chore ran, and is called even when the chore
        // reports failure. The way home comes after the entry, outside the span that is booked.
        const Autoplay::Ledger::Mark before = Autoplay::Ledger::Begin(chore);
        const bool done = run(hands);
        Autoplay::Ledger::Note(chore, before);
        hands.ReturnToTown();
        return done;
    }
    static std::map<int, uint32_t> Crops() {
        std::map<int, uint32_t> held;
        for (const ItemConfigUnit* crop : ItemConfigMgr::GetItemConfigListByType(EItemType::Crops)) {
            // Each crop gets an entry whatever its count, so before.at(crop) finds every crop that
            // a later call lists.
            held[crop->m_Id] = ItemMgr::instance().GetItemCnt(crop->m_Id);
        }
        return held;
    }
};

// The harvest cup doubles the crops: the second of each pair is the wonder's, with its experience, in a column of
// the wonders' own. A set's star pays coins and a gem, which go to the collections' column.
TEST_F(Ledger, AWondersEffectAndASetsStarEachHaveTheirOwnColumn) {
    SaveBuilder town = Town(22)
                           .WithBuilding(BuildingId::Fengshoushengbei, 31, 33)
                           .With(ItemId::Coin, 5000)
                           .With(ItemId::GemTopaz, 2)
                           .With(ItemId::GemJade, 1);
    for (const int fossil : {5001, 5002, 5003, 5004, 5005}) town.With(fossil, 1);
    StartTown(town);
    Autoplay::Ledger::Open();
    Autoplay::Hands hands(Game());
    ASSERT_TRUE(Run(hands, "sowing", Autoplay::SowFields));
    Skip(6 * 3600);
    ASSERT_TRUE(Run(hands, "harvesting", Autoplay::HarvestFields));
    EXPECT_THAT(Autoplay::Ledger::Table(), testing::EndsWith("|  |  |\n")) << "no effect in force, nothing added";

    ASSERT_TRUE(Run(hands, "sowing", Autoplay::SowFields));
    Skip(6 * 3600);
    ASSERT_TRUE(Run(hands, "using a wonder", Autoplay::UseWonder));
    ASSERT_TRUE(MiracleMgr::instance().IsActive(EffectId::DoubleCrops));
    const std::map<int, uint32_t> before = Crops();
    ASSERT_TRUE(Run(hands, "harvesting", Autoplay::HarvestFields));
    long long exp = 0, goods = 0;
    for (const auto& [crop, held] : Crops()) {
        // Half of what a doubled harvest adds is the wonder's: a rise from 10 to 18 makes 4 pairs,
        // so 4 crops count with their experience and price. The price is rounded per crop, before
        // it is multiplied.
        const int pairs = static_cast<int>(held - before.at(crop)) / 2;
        exp += Production::ExperienceFor(crop, pairs);
        goods += pairs * std::llround(ItemConfigMgr::GetItemConfigUnit(crop)->m_SellPrice);
    }
    ASSERT_GT(exp, 0);

    ASSERT_TRUE(Run(hands, "claiming a collection", Autoplay::ClaimCollections));
    EXPECT_THAT(Autoplay::Ledger::Table(),
                testing::HasSubstr(
                    fmt::format("| 3 gems used; crops +{} exp +{} goods | +1500 coins, +2 Topaz |\n", exp, goods)));
}

// The tower's effect shortens the workshops' batches: the time that it took off each batch begun is booked.
TEST_F(Ledger, TheTimeAWondersEffectTookOffTheBatchesIsBooked) {
    StartTown(Town(22)
                  .With(ItemId::Wheat, 40)
                  .WithBuilding(BuildingId::Tongtianta, 31, 33)
                  .With(ItemId::GemTopaz, 2)
                  .With(ItemId::GemJade, 1));
    Autoplay::Ledger::Open();
    Autoplay::Hands hands(Game());
    ASSERT_TRUE(Run(hands, "using a wonder", Autoplay::UseWonder));
    ASSERT_TRUE(MiracleMgr::instance().IsActive(EffectId::FastFactories));
    ASSERT_TRUE(Run(hands, "running a workshop", Autoplay::RunWorkshops));
    // The minutes are matched by form alone, with one decimal as in 12.5.
    EXPECT_THAT(Autoplay::Ledger::Table(),
                testing::ContainsRegex("\\| 3 gems used; workshops [0-9]+\\.[0-9] min sooner \\|"));
}

}  // namespace
}  // namespace tamwick
