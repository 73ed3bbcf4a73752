#pragma once

#include <string>

#include "protocol/records/session.h"
#include "ui/page/plain_dialog.h"

namespace tamwick {

class Image;
class InputField;

// The account has a town already: the player keeps this one, or goes over to that.
class UIPConnectSelect final : public UIPlainDialog {
public:
    static void ShowWithData(const wire::G2C_ConnectQZOpenId& data);

    void OnCreateChild() override;

private:
    void OnShow() override;
    void ShowTown(const std::string& side, const wire::G2C_ConnectQZOpenId& town);
    void OnKeepLocal();
    void OnTakeRemote();

    wire::G2C_ConnectQZOpenId m_Data;
};

// Has the player type a word before a town is given up.
class UIPSelectConnectConfirm final : public UIPlainDialog {
public:
    static void ShowWithOKFeedback(Action onOK);

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnTyped();
    void OnOk();

    Ref<InputField> m_InputField;
    Ref<Image> m_ImgBtn;
    std::string m_ConfirmString;
    Action m_OnOK;
};

class UIPDisconnectAccountConfirm final : public UIPlainDialog {
public:
    static Ref<UIPDisconnectAccountConfirm> ShowWithCallback(Action yesCB);

    void OnCreateChild() override;

private:
    Action m_YesCB;
};

// A help text in a large speech bubble.
class UIPNPCBigBubbleTextTips final : public UIPlainDialog {
public:
    static void ShowWithTextTip(std::string_view tip);
};

}  // namespace tamwick
