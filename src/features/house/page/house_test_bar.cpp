/*
 * Turns the row id in a text field into a preview picture and, on a click, into a request for that
 * piece. Typing and the two arrows both end in a change of the text, which redraws the preview.
 * The bar only raises PieceWanted; its listener creates the piece.
 */
#include "features/house/page/house_test_bar.h"

#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/scene/templates.h"
#include "features/house/house_config.h"
#include "foundation/convert_helper.h"
#include "fx/effects/render_texture_ctrl.h"

namespace tamwick {

void HouseTestBar::OnComponentInit() {
    m_Input = Child<InputField>("BtnNewTest/InputField");
    m_Input->SetText("1");
    // Connected after the first SetText, so the starting value draws no preview yet.
    m_Input->onValueChanged.Connect({this, [this](const std::string&) { RefreshPreview(); }});
    Clickable("BtnNewTest", [this] { PieceWanted.Raise(TypedId()); });
    Clickable("BtnNewTest/ImgLeft", [this] { Step(-1); });
    Clickable("BtnNewTest/ImgRight", [this] { Step(1); });
}

int HouseTestBar::TypedId() const { return ConvertHelper::StringToInt(m_Input->GetText()); }

void HouseTestBar::Step(int by) {
    const int id = TypedId() + by;
    // The step is taken only if the new id has a row, so the arrows stop at either end and at
    // gaps.
    if (HouseConfigMgr::GetFurnitureConfigUnit(id)) m_Input->SetText(std::to_string(id));
}

void HouseTestBar::RefreshPreview() {
    constexpr int kSide = 256;
    // The old preview goes first, even if the new id turns out to have none.
    DestroyPreview();
    const Ref<RawImage> picture = Child<RawImage>("RawImage");
    const FurnitureConfigUnit* row = HouseConfigMgr::GetFurnitureConfigUnit(TypedId());
    // A hidden picture would cost a camera for nothing.
    if (!row || !picture->node().ActiveSelf()) return;

    const Ref<Node> model = Templates::Instantiate(row->m_ModelId);
    if (!model) return;
    model->SetLocalScale(model->LocalScale() * 2.0f);
    const Vec3 offset = row->IsOnWall() ? Vec3(-0.766f, -1.2f, 28.309f) : Vec3(0.11f, -1.1f, 28.51f);
    m_RTU = RenderTextureCtrl::CreateRenderTextureUnit(kSide, kSide, model, offset, {row->IsOnWall() ? -90 : 0, 0, 0});
    picture->SetTexture(m_RTU->rt);
}

void HouseTestBar::DestroyPreview() {
    // The member is emptied before the texture goes, so a second call does nothing.
    if (const auto unit = std::exchange(m_RTU, {})) RenderTextureCtrl::DestroyRenderTexture(unit->rt);
}

}  // namespace tamwick
