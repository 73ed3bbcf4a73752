/*
 * Carries out one frame in a fixed order: time and input, scenes and events, starts and updates,
 * layout, drawing, then the work that waits for the end of the frame.
 */
#include "engine/frame.h"

#include "engine/anim/clip_mixer.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/sequence_run.h"
#include "engine/scene/timers.h"
#include "engine/tween/tween.h"
#include "engine/world/rendering.h"

namespace tamwick::Frame {
namespace {

// Allocated once and never freed, so it stays usable while the process ends.
std::function<void()>& Watch() {
    static auto& watch = *new std::function<void()>;
    return watch;
}

}  // namespace

void WatchTheDraw(std::function<void()> watch) { Watch() = std::move(watch); }

void Step(Draw draw) {
    Time::BeginFrame();
    Input::BeginFrame();
    Scenes::Update();
    EventSystem::Dispatch();

    Scheduler::RunStarts();
    Scheduler::RunUpdates();
    Tween::UpdateAll();
    Timers::Update();
    SequenceRun::ResumeDue();
    // What the frame has made so far starts before it is first drawn.
    Scheduler::RunStarts();
    ClipMixer::UpdateAll();
    Scheduler::RunLateUpdates();
    Canvases::Layout();

    // An empty function would throw when called, hence the test. The watch runs with Draw::No too.
    if (Watch()) Watch()();
    if (draw == Draw::Yes) Rendering::DrawFrame();
    SequenceRun::ResumeAtEndOfFrame();
    Scheduler::EndFrame();
}

}  // namespace tamwick::Frame
