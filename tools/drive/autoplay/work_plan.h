#pragma once

#include <map>
#include <vector>

namespace tamwick {

struct BuildingConfigUnit;
enum class EQuestKind;

namespace Autoplay {

// How much more the story task asks of that kind; 0 while it asks for something else.
int TaskAsks(EQuestKind kind);

// What has to be made for the task, the orders and the animals, worked back to the crops.
class WorkPlan {
public:
    // Of the town as it is now.
    WorkPlan();

    // An entry for each run or field that has yet to be started, the most pressing first.
    const std::vector<int>& Runs() const { return m_Runs; }
    // In the barn or in the making, and promised to nothing.
    int Spare(int itemId) const;
    // Wanted, but made by nothing that the town has: it must come from elsewhere, such as a trader.
    int Lacking(int itemId) const;

private:
    void CountSupplies();
    void Want(int itemId, int count);
    void WantTrainLoads();
    void WantBoatLoads();
    void PlanRun(const BuildingConfigUnit& maker, int itemId);

    std::map<int, int> m_Spare;
    std::map<int, int> m_Lacking;
    std::vector<int> m_Runs;
};

}  // namespace Autoplay
}  // namespace tamwick
