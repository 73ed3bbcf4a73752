#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"

// Load tests that a developer can put on a node of a scene. No scene has them.
namespace tamwick::Dev {

// Fills the ground with ever wider rings of spinning copies of a model.
class Test final : public Component {
public:
    void Describe(Settings& s) override { s("model", m_Model); }

private:
    static constexpr int COPIES = 10000;
    static constexpr float INTERVAL = 0.1f;
    static constexpr float RING_GAP = 0.5f;
    static constexpr float DEGREES_PER_SECOND = 90;

    void OnStart() override {
        m_Transforms.push_back(m_Model);
        Start(CorDelay());
    }

    void OnUpdate() override {
        for (const Ref<Node>& copy : m_Transforms) copy->Rotate({0, DEGREES_PER_SECOND * Time::Delta(), 0});
    }

    Sequence CorDelay() {
        float angle = 0;
        float step = 36;
        float radius = RING_GAP;
        for (int i = 0; i < COPIES; ++i, angle += step) {
            if (angle >= 360) {
                angle = 0;
                step *= 0.8f;
                radius += RING_GAP;
            }
            const Vec3 offset = Math::Euler(0, angle, 0) * Vec3(0, 0, radius);
            const Ref<Node> copy = m_Transforms.emplace_back(m_Model->Clone(m_Model->Parent()));
            copy->SetPosition(m_Model->Position() + offset);
            co_await Seconds{INTERVAL};
        }
    }

    Ref<Node> m_Model;
    std::vector<Ref<Node>> m_Transforms;
};
TAMWICK_COMPONENT(Test);

// Typing B or N drops a model at the origin.
class MyTest final : public Component {
    void OnEnable() override { Platform::SetTextInput(true); }
    void OnDisable() override { Platform::SetTextInput(false); }

    void OnUpdate() override {
        for (const char key : Input::TypedText()) {
            if (key == 'b') Templates::Instantiate("Market", Vec3(0));
            if (key == 'n') Templates::Instantiate("unlock_area_01_nolightmap", Vec3(0));
        }
    }
};
TAMWICK_COMPONENT(MyTest);

}  // namespace tamwick::Dev
