#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace tamwick {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger, or the held mouse button. Positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    Vec2 deltaPosition{0};
    // A quick hand may report several places in one frame: those before `position`, in the order it passed them.
    std::vector<Vec2> passed;
};

enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Escape, Paste };

// What the player does in this frame. A touch is seen as Began for one frame and as Ended for a later one.
namespace Input {

// The held mouse button. Unlike a finger, which always trembles a little, a mouse at rest reports nothing, and a slow
// one reports a whole pixel now and then.
inline constexpr int MouseFinger = 0;

const std::vector<Touch>& Touches();
inline int TouchCount() { return static_cast<int>(Touches().size()); }
// Where the first touch is, or last was.
Vec2 PointerPosition();

// Notches of the mouse wheel; positive is away from the player. The canvas takes it when the mouse is over something
// that scrolls. What is left when the frame ends becomes a two-finger pinch about the mouse.
float Wheel();
Vec2 MousePosition();
// The mouse moved in this frame with no button held, which no finger can do: the player is at work all the same.
bool Hovered();
void ConsumeWheel();
// Whether the present touches are that pinch: they are not real fingers, and press nothing on the canvas.
bool IsWheelPinch();
// By how many pixels a notch moves that pinch's fingers apart or together, whatever the window.
inline constexpr float WheelPinchPerNotch = 36;

const std::string& TypedText();
// Text that an input method is still putting together.
const std::string& Composition();
const std::vector<Key>& Keys();

// For the platform and the driver. Events take effect at the next BeginFrame.
void FeedDown(int fingerId, Vec2 position);
void FeedMove(int fingerId, Vec2 position);
void FeedUp(int fingerId, Vec2 position);
void FeedCancelAll();
void FeedWheel(float notches, Vec2 mousePosition);
void FeedHover(Vec2 mousePosition);
void FeedText(std::string_view text);
void FeedComposition(std::string_view text);
void FeedKey(Key key);
void BeginFrame();

}  // namespace Input
}  // namespace tamwick
