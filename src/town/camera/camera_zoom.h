#pragma once

namespace tamwick {

// The town camera's zoom, as a vertical field of view in degrees. A pinch may overshoot the limits a little.
class CameraZoom {
public:
    float Fov() const { return m_Fov; }
    void SetFov(float fov) { m_Fov = fov; }

    // 0 at the closest zoom, 1 at the widest.
    float Factor() const;
    // The present field of view for a factor outside 0 to 1.
    float FovFor(float factor) const;

    // `spread` is how many pixels the fingers moved apart.
    void Pinch(float spread);
    // Returns whether there was an overshoot to take back.
    bool SpringBack(float deltaTime);

private:
    float m_Fov = 6.78f;
};

}  // namespace tamwick
