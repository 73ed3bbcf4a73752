#pragma once

#include "engine/base/bytes.h"
#include "ui/page/page_core.h"

// Pages for developers. Nothing in the game opens them.
namespace tamwick {

class InputField;

// The gate of a closed test: the resource update starts only once the access code has been typed.
class UIPTestCode final : public UIPageCore {
public:
    // Goes straight on when the code was given in an earlier run.
    static void CheckOrShow(Action startUpdate = {Forever, StartUpdate});

    void OnCreateChild() override;
    void CheckCodeAndEnterGame(const std::string& code);

private:
    static void StartUpdate();
    void OnClickEnter();

    Ref<InputField> m_InputField;
    Action m_StartUpdate{Forever, StartUpdate};
};

// Shows a recycling list of numbered cells.
class UIPScrollTest final : public UIPageCore {
public:
    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClickClose();
};

// To hand to GameDataLocalStorge::Compress: shows the size of the result as a tip.
void OnCompress(const Bytes& input, const Bytes& output);

}  // namespace tamwick
