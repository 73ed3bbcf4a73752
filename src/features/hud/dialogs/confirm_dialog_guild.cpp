// The confirm dialog's questions about guild tasks.
#include "features/hud/dialogs/confirm_dialog.h"
#include "foundation/time_helper.h"
#include "player/player_mgr.h"
#include "protocol/records/guild_tasks.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Stands for the packet as a whole where a task index is expected. Being negative, it makes TaskAt
// return null, AskAboutPacket take the packet's own icon and IsStale answer true.
constexpr int kWholePacket = -1;

// Number 13 reads the string "UIPCoopTaskConfirm.T13"; the numbers in the wordings below are all
// of this kind.
std::string TaskText(int number) { return GameConfig::GetString(fmt::format("UIPCoopTaskConfirm.T{}", number)); }

// Gives the visible confirm page whatever it is asking, so the handlers below look at m_Question
// before they touch it.
Ref<UIPConfirmDialog> OpenPage() { return UISystem::GetVisibleUIPage<UIPConfirmDialog>(); }

// Points into the packet's own list, so the result must not outlive the packet. With three tasks,
// indexes 0 to 2 give a task, while -1 and 3 give null. The test for a negative index is needed,
// since cmp_less would count -1 as below the size.
const wire::CooperativeTaskInPacket* TaskAt(const wire::CooperativeTaskPacket& packet, int idx) {
    return idx >= 0 && std::cmp_less(idx, packet.m_Task.size()) ? &packet.m_Task[idx] : nullptr;
}

}  // namespace

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithAcceptData(const Task& task, Action callback) {
    return AskAboutTask({.title = 3, .content = 5, .caption = 1}, task, std::move(callback));
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithAcceptTaskInPacketData(const TaskPacket& packet, int taskIdx,
                                                                       Action callback) {
    return AskAboutPacket({.title = 3, .content = 5, .caption = 1}, packet, taskIdx, std::move(callback));
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithBookData(const Task& task, float bookSeconds, Action callback) {
    const auto page = AskAboutTask({.title = 12, .content = 13, .caption = 11}, task, std::move(callback));
    page->ShowBookPanel();
    // The time is set once here. This question does not set m_IsCancelBook, the flag that
    // OnMyBookTimeUpdate looks for.
    page->SetBookTime(bookSeconds);
    return page;
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithCancelBookData(const Task& task, Action callback) {
    const auto page = AskAboutTask({.title = 16, .content = 17, .caption = 15}, task, std::move(callback));
    page->ShowBookPanel();
    // No time is passed in, so the text depends on OnMyBookTimeUpdate, which refreshes it only on
    // a page with this flag.
    page->m_Question.m_IsCancelBook = true;
    return page;
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithGiveupData(const Task& task, Action callback) {
    return AskAboutTask({.title = 4, .content = 6, .caption = 2, .givesUp = true}, task, std::move(callback));
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithGiveupGoingData(const Task& task, Action callback) {
    return AskAboutTask({.title = 4, .content = 7, .caption = 2, .givesUp = true}, task, std::move(callback));
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithGiveupTaskPacketData(const TaskPacket& packet, Action callback) {
    // With no single task to compare, IsStale is true for this question, so an update that holds
    // the packet's serial id closes it.
    return AskAboutPacket({.title = 9, .content = 8, .caption = 2, .givesUp = true}, packet, kWholePacket,
                          std::move(callback));
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithGiveupGoingTaskInPacketData(const TaskPacket& packet, int taskIdx,
                                                                            Action callback) {
    return AskAboutPacket({.title = 4, .content = 10, .caption = 2, .givesUp = true}, packet, taskIdx,
                          std::move(callback));
}

void UIPConfirmDialog::OnMyBookTimeUpdate(const Task& task, float seconds) {
    const auto page = OpenPage();
    if (!page || !page->m_Question.m_IsCancelBook) return;
    // m_Task is read without a check because the flag is set after AskAboutTask has stored the
    // task.
    if (page->m_Question.m_Task->m_SerialId == task.m_SerialId) page->SetBookTime(seconds);
}

// A full list closes a task or packet question without comparing anything; other questions stay
// up.
void UIPConfirmDialog::OnRecvTaskList() {
    const auto page = OpenPage();
    if (page && (page->m_Question.m_Task || page->m_Question.m_TaskPacket)) page->ClosePage();
}

void UIPConfirmDialog::OnRecvTaskUpdate(const std::vector<Task>& tasks) {
    const auto page = OpenPage();
    if (!page || !page->m_Question.m_Task) return;
    // The serial id alone decides: an update that holds this task closes the page even if nothing
    // in it differs.
    if (std::ranges::count(tasks, page->m_Question.m_Task->m_SerialId, &Task::m_SerialId) > 0) page->ClosePage();
}

void UIPConfirmDialog::OnRecvTaskPacketUpdate(const std::vector<TaskPacket>& packets) {
    const auto page = OpenPage();
    if (!page || !page->m_Question.m_TaskPacket) return;
    const auto update = std::ranges::find(packets, page->m_Question.m_TaskPacket->m_SerialId, &TaskPacket::m_SerialId);
    // A packet missing from the update leaves the question open.
    if (update != packets.end() && page->IsStale(*update)) page->ClosePage();
}

// A question about one task of the packet is stale once the packet stops being open or going, or that task changed.
// When the copy shown has no task at the index there is nothing of it to compare.
bool UIPConfirmDialog::IsStale(const TaskPacket& update) const {
    using enum wire::COOPERATIVE_TASK_STATUS;
    const int idx = m_Question.m_TaskInPacketIdx;
    if (idx < 0 || (update.m_Status != IDLE && update.m_Status != GOING)) return true;
    const wire::CooperativeTaskInPacket* shown = TaskAt(*m_Question.m_TaskPacket, idx);
    if (!shown) return false;
    const wire::CooperativeTaskInPacket* now = TaskAt(update, idx);
    // A task that is gone from its index counts as changed.
    return !now || !shown->IsEqual(*now);
}

Ref<UIPConfirmDialog> UIPConfirmDialog::AskAboutGuild(TaskWording wording, std::string_view icon, Action callback) {
    const auto page = ShowWithTip(TaskText(wording.title), TaskText(wording.content), icon, TaskText(wording.caption),
                                  std::move(callback));
    // Grey marks the wordings that give something up; the others pass false.
    Tools::SetGrey(page->m_BtnOk, wording.givesUp);
    return page;
}

Ref<UIPConfirmDialog> UIPConfirmDialog::AskAboutTask(TaskWording wording, const Task& task, Action callback) {
    const auto page = AskAboutGuild(wording, task.m_TaskIcon, std::move(callback));
    // The question keeps a copy, as the caller's task may be gone before the player answers. It is
    // stored after the page has been opened, because the page holds it.
    page->m_Question.m_Task = std::make_shared<Task>(task);
    return page;
}

Ref<UIPConfirmDialog> UIPConfirmDialog::AskAboutPacket(TaskWording wording, const TaskPacket& packet, int taskIdx,
                                                       Action callback) {
    const wire::CooperativeTaskInPacket* task = TaskAt(packet, taskIdx);
    // With three tasks, -1 takes the packet's icon, 2 the third task's, and 3 an empty name.
    const std::string icon = taskIdx < 0 ? packet.m_PacketIcon : task ? task->m_TaskIcon : std::string();
    const auto page = AskAboutGuild(wording, icon, std::move(callback));
    page->m_Question.m_TaskPacket = std::make_shared<TaskPacket>(packet);
    // IsStale uses this index on both the stored copy and the update, so a task is matched by its
    // position in the packet.
    page->m_Question.m_TaskInPacketIdx = taskIdx;
    return page;
}

void UIPConfirmDialog::ShowBookPanel() {
    // Switches on the parent of the time text, so that whatever shares that node appears with it.
    m_TxtBookTime->node().Parent()->SetActive(true);
    RaiseItems();
}

void UIPConfirmDialog::SetBookTime(float seconds) {
    m_TxtBookTime->SetText(TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage()));
}

}  // namespace tamwick
