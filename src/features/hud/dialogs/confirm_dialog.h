#pragma once

#include <memory>
#include <span>
#include <vector>

#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

namespace wire {
struct CooperativeTask;
struct CooperativeTaskPacket;
}  // namespace wire

// The one shared question. OK starts the hide and then calls back; any other way out calls nothing.
// Titles, contents and captions are finished texts, not keys.
class UIPConfirmDialog final : public UIModalPage {
public:
    using Items = std::vector<ItemIDAndNumUnit>;
    using BuyItemCallback = Callback<const Items&, int /*diamondPrice*/>;

    // Whether spending diamonds is to be confirmed: the player wants that, and no guide is running.
    static bool IsWanted();
    static bool IsShowing();

    static Ref<UIPConfirmDialog> ShowWithSpeedUp(int diamonds, Action callback);
    static Ref<UIPConfirmDialog> ShowWithBuyOther(std::string_view title, std::string_view content,
                                                  std::string_view sprite, int priceItemId, int price,
                                                  std::string_view caption, Action callback);
    // A price below 1 stands for the items' diamond price.
    static Ref<UIPConfirmDialog> ShowWithBuyItem(std::string_view title, std::string_view content, int itemId,
                                                 int itemNum, int priceItemId, int price, std::string_view caption,
                                                 Action callback, bool closeOnItemChange);
    static Ref<UIPConfirmDialog> ShowWithBuyItem(std::string_view title, std::string_view content,
                                                 std::span<const ItemIDAndNumUnit> items, int priceItemId, int price,
                                                 std::string_view caption, Action callback, bool closeOnItemChange);
    // Paying and granting are left to the callback.
    static Ref<UIPConfirmDialog> ShowWithItemLack(std::span<const ItemIDAndNumUnit> missing, BuyItemCallback callback,
                                                  bool closeOnItemChange);
    static Ref<UIPConfirmDialog> ShowWithTip(std::string_view title, std::string_view content, std::string_view sprite,
                                             std::string_view caption, Action callback = {});
    // Has no OK button.
    static Ref<UIPConfirmDialog> ShowWithLevelLow(Action callback = {});
    // Closes a purchase whose price came from the old counts.
    static void OnItemNumChange();

    // Guild tasks
    using Task = wire::CooperativeTask;
    using TaskPacket = wire::CooperativeTaskPacket;
    static Ref<UIPConfirmDialog> ShowWithAcceptData(const Task& task, Action callback);
    static Ref<UIPConfirmDialog> ShowWithAcceptTaskInPacketData(const TaskPacket& packet, int taskIdx, Action callback);
    static Ref<UIPConfirmDialog> ShowWithBookData(const Task& task, float bookSeconds, Action callback);
    static Ref<UIPConfirmDialog> ShowWithCancelBookData(const Task& task, Action callback);
    static Ref<UIPConfirmDialog> ShowWithGiveupData(const Task& task, Action callback);
    static Ref<UIPConfirmDialog> ShowWithGiveupGoingData(const Task& task, Action callback);
    static Ref<UIPConfirmDialog> ShowWithGiveupTaskPacketData(const TaskPacket& packet, Action callback);
    static Ref<UIPConfirmDialog> ShowWithGiveupGoingTaskInPacketData(const TaskPacket& packet, int taskIdx,
                                                                     Action callback);
    static void OnMyBookTimeUpdate(const Task& task, float seconds);
    // These close a question that the news has made stale.
    static void OnRecvTaskList();
    static void OnRecvTaskUpdate(const std::vector<Task>& tasks);
    static void OnRecvTaskPacketUpdate(const std::vector<TaskPacket>& packets);

    void OnCreateChild() override;

private:
    // The keys of a guild question, as numbers behind "UIPCoopTaskConfirm.T".
    struct TaskWording {
        int title, content, caption;
        bool givesUp = false;
    };
    // What belongs to one question, and is dropped when the page is asked another.
    struct Question {
        Action m_Callback;
        BuyItemCallback m_BuyItemCallback;
        Items m_BuyItemArray;
        int m_BuyItemDiamonPrice = 0;
        bool m_CloseOnItemChange = false;
        bool m_IsCancelBook = false;
        std::shared_ptr<const Task> m_Task;
        std::shared_ptr<const TaskPacket> m_TaskPacket;
        int m_TaskInPacketIdx = -1;  // -1 for the whole packet
    };

    static Ref<UIPConfirmDialog> Ask(std::string_view title, std::string_view content, std::string_view caption,
                                     Action callback);
    static Ref<UIPConfirmDialog> AskAboutGuild(TaskWording wording, std::string_view icon, Action callback);
    static Ref<UIPConfirmDialog> AskAboutTask(TaskWording wording, const Task& task, Action callback);
    static Ref<UIPConfirmDialog> AskAboutPacket(TaskWording wording, const TaskPacket& packet, int taskIdx,
                                                Action callback);

    void ResetLook();
    void SetPicture(std::string_view sprite);
    // Gives their diamond price.
    int SetItems(std::span<const ItemIDAndNumUnit> items);
    void SetPrice(int itemId, int amount);
    void ShowBookPanel();
    void SetBookTime(float seconds);
    void RaiseItems();
    bool IsStale(const TaskPacket& update) const;
    void OnOk();
    void OnToggleAskAgain();

    Ref<Node> m_BtnOk, m_BtnHookAskAgain, m_ImgHookAskAgain, m_ItemsRoot;
    Ref<Image> m_ImgBtnIcon, m_ImgIcon;
    Ref<Text> m_TxtBtnNum, m_TxtBtnName, m_TxtNum, m_TxtTitle, m_TxtTitle2, m_TxtBookTime;
    // As the template has them.
    Vec2 m_ItemsRootPos{0}, m_ContentPos{0};
    float m_Width = 0;

    Question m_Question;
    std::vector<Ref<Node>> m_ExtraSlots;
};

}  // namespace tamwick
