/*
 * Checks the boat-point ranking against a player store: each test uploads players with chosen
 * points, asks for the list of kind 1 (everyone) or 0 (friends), and compares the players' ids in
 * row order.
 */
#include "server/boat_rank.h"

#include <gmock/gmock.h>

#include "support/frames.h"

namespace tamwick {
namespace {

using wire::BoatPointRank;
using wire::C2G_UploadGameData;

class BoatRanking : public testing::Test {
protected:
    void Upload(uint32_t id, uint32_t points, std::string name) {
        m_Store.Add(id, "secret");
        // The level follows from the id, so player 8 is stored with level 8, which the first test
        // looks for in the top row.
        m_Store.KeepUpload(id, C2G_UploadGameData{.m_Lvl = id % 50, .m_Name = std::move(name), .m_BoatPoint = points});
    }
    static std::vector<uint32_t> Ids(const wire::G2C_GetBoatPointTopList& answer) {
        std::vector<uint32_t> ids;
        for (const BoatPointRank& row : answer.m_TopList) ids.push_back(row.m_PlayerId);
        return ids;
    }

    PlayerStore m_Store{MakeTempFolder()};
};

TEST_F(BoatRanking, EveryonesListRunsFromTheMostPointsAndEndsAtItsLength) {
    Upload(7, 30, "Low");
    Upload(8, 500, "High");
    Upload(9, 120, "Middle");
    const auto answer = BoatRank::Answer(m_Store, 9, 1).value();
    EXPECT_EQ(answer.m_TopListType, 1);
    EXPECT_THAT(Ids(answer), testing::ElementsAre(8, 9, 7));
    EXPECT_EQ(answer.m_TopList[0].m_VillageName, "High");
    EXPECT_EQ(answer.m_TopList[0].m_Lvl, 8u);

    // With the three above, this makes three players more than the list may hold.
    for (uint32_t id = 100; id < 100 + BoatRank::kMostRows; ++id) Upload(id, 1000 + id, "Many");
    EXPECT_EQ(BoatRank::Answer(m_Store, 9, 1)->m_TopList.size(), BoatRank::kMostRows);
}

TEST_F(BoatRanking, TheFriendsListHoldsTheAskingPlayerAndOtherKindsGetNoAnswer) {
    Upload(7, 30, "Mine");
    Upload(8, 500, "Stranger");
    EXPECT_THAT(Ids(BoatRank::Answer(m_Store, 7, 0).value()), testing::ElementsAre(7));
    EXPECT_TRUE(BoatRank::Answer(m_Store, 5, 0).value().m_TopList.empty()) << "a player who never uploaded";
    EXPECT_FALSE(BoatRank::Answer(m_Store, 7, 2));
    Upload(9, 90, "Friend");
    // The caller names the friends: 9 with 90 points comes before the asking player's 30, while 8
    // stays out despite its 500.
    EXPECT_THAT(Ids(BoatRank::Answer(m_Store, 7, 0, {9}).value()), testing::ElementsAre(9, 7));
}

}  // namespace
}  // namespace tamwick
