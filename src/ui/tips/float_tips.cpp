#include "ui/tips/float_tips.h"

#include <limits>
#include <optional>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "ui/events/listeners.h"
#include "ui/tips/clear_spot.h"
#include "ui/tween/button_effects.h"
#include "ui/tween/play_tween.h"
#include "ui/tween/tweens.h"
#include "ui/ui_system.h"

namespace tamwick {

// The page of one notice. Its template fits it to its text.
class UIPSysFloatTips final : public UIPageCore {
public:
    void OnCreateChild() override { mTxtContent = Child<Text>("Text"); }
    void SetText(std::string_view text) { mTxtContent->SetText(text); }
    // Wrapped too narrow, a word is cut in two.
    bool SplitsAWord() const { return mTxtContent && mTxtContent->Lines().splitsWord; }
    size_t LineCount() const { return mTxtContent ? mTxtContent->Lines().lines.size() : 0; }
    Vec2 TextSize() const { return mTxtContent ? mTxtContent->Lines().size : Vec2(0); }

    void AnimMove(float y) {
        if (const auto move = UITweenerBase::GetTween<UITweenPosition>(NodeRef(), "TweenMove")) {
            move->SetStartToCurrentValue();
            move->to = {move->from.x, y, move->from.z};
        }
        PlayTween::Replay(NodeRef(), "Move");
    }

    void InvokeNextFrame(Action callback, int frames) { Start(CorInvoke(std::move(callback), frames)); }

    void Close() {
        AnimationHide({this, [this] { UISystem::DeleteUIPage(this); }});
    }

private:
    void OnShow() override { Layout::Rebuild(NodeRef()); }

    static Sequence CorInvoke(Action callback, int frames) {
        for (int frame = 0; frame < std::max(frames, 1); ++frame) co_await EndOfFrame{};
        callback();
    }

    Ref<Text> mTxtContent;
};

namespace {

// Of the boxes that the pages keep in view, those of a button or of the words on one; the others are words alone.
std::vector<bool> OnButtons(const std::vector<Rect>& taken) {
    std::vector<Rect> pressed;
    const float largest = static_cast<float>(Screen::Width()) * static_cast<float>(Screen::Height()) / 24;
    Canvas::Main()->NodeRef()->Visit(Search::ActiveOnly, [&](const Node& node) {
        const auto click = node.Get<EventClickListener>();
        if (!node.Get<Selectable>() && !node.Get<UIPressEffect>() && !(click && click->onPointerClick)) return;
        const Rect box = Canvases::ScreenRect(Ref<Node>(const_cast<Node*>(&node)));
        if (box.width * box.height < largest) pressed.push_back(box);
    });
    std::vector<bool> onButton;
    for (const Rect& box : taken) {
        const float area = box.width * box.height;
        onButton.push_back(std::ranges::any_of(
            pressed, [&](const Rect& button) { return ClearSpot::Hidden(box, std::span(&button, 1)) >= 0.9f * area; }));
    }
    return onButton;
}

// ClearSpot::Nearest, to the bit, for the fine grids of a notice's search: a box's overlap with each thing to avoid is
// the product of its overlaps along each axis, and along one axis it depends only on the grid line. So the overlaps
// are worked out once a line, and a place looks only at what its row reaches, in the same order and with the same
// sums, instead of cutting every box anew at every place of the grid.
Vec2 NearestOnLines(Vec2 preferred, Vec2 size, const Rect& room, std::span<const Rect> taken, float step) {
    const Vec2 half = size / 2.0f;
    const Vec2 low = room.Min() + half, high = room.Max() - half;
    if (step <= 0 || low.x > high.x || low.y > high.y) return preferred;
    const std::vector<float> xs = ClearSpot::GridLines(preferred.x, low.x, high.x, step),
                             ys = ClearSpot::GridLines(preferred.y, low.y, high.y, step);
    // How far the box on each line reaches into each thing, as Area(Intersection(box, thing)) measures it.
    const auto overlaps = [&](const std::vector<float>& at, int axis) {
        std::vector<float> amount(at.size() * taken.size());
        for (size_t line = 0; line < at.size(); ++line) {
            Vec2 place(0);
            place[axis] = at[line];
            const Rect box = Rect::FromCorners(place - half, place + half);
            for (size_t i = 0; i < taken.size(); ++i) {
                const float from = std::max(box.Min()[axis], taken[i].Min()[axis]);
                const float to = std::min(box.Max()[axis], taken[i].Max()[axis]);
                amount[line * taken.size() + i] = std::max(0.0f, std::max(from, to) - from);
            }
        }
        return amount;
    };
    const std::vector<float> alongX = overlaps(xs, 0), alongY = overlaps(ys, 1);
    // For each row, the things that it reaches, in their own order.
    std::vector<std::vector<uint32_t>> inRow(ys.size());
    for (size_t row = 0; row < ys.size(); ++row) {
        for (size_t i = 0; i < taken.size(); ++i) {
            if (alongY[row * taken.size() + i] > 0) inRow[row].push_back(static_cast<uint32_t>(i));
        }
    }
    const auto hiddenAt = [&](size_t column, size_t row) {
        float hidden = 0;
        for (const uint32_t i : inRow[row]) {
            const float across = alongX[column * taken.size() + i];
            if (across > 0) hidden += across * alongY[row * taken.size() + i];
        }
        return hidden;
    };
    // Nearest's order is the distance, and between places as far off the order of its columns and rows: the first clear
    // place in it, or else the first of those that hide the least, is found in one pass, without sorting them all.
    struct Found {
        float hidden = std::numeric_limits<float>::max(), distance = 0;
        size_t order = 0;
        Vec2 at{0};
    };
    std::optional<Found> clear, least;
    for (size_t column = 0; column < xs.size(); ++column) {
        for (size_t row = 0; row < ys.size(); ++row) {
            const Vec2 at(xs[column], ys[row]);
            const Found place{hiddenAt(column, row), glm::length(at - preferred), column * ys.size() + row, at};
            const auto before = [&](const std::optional<Found>& other) {
                return !other || place.distance < other->distance ||
                       (place.distance == other->distance && place.order < other->order);
            };
            if (place.hidden == 0) {
                if (before(clear)) clear = place;
            } else if (!clear &&
                       (!least || place.hidden < least->hidden || (place.hidden == least->hidden && before(least)))) {
                least = place;
            }
        }
    }
    return clear ? clear->at : least->at;
}

// A place on a grid may lie a few pixels over the edge of something to avoid, where the gap beside it is just wide
// enough: the box moved the least way, no further than `most`, that leaves all of `avoided` in view inside `room`.
Rect OffTheEdge(const Rect& box, const Rect& room, std::span<const Rect> avoided, float most) {
    std::vector<Vec2> shifts;
    for (const Rect& other : avoided) {
        if (!other.Overlaps(box)) continue;
        shifts.insert(shifts.end(), {{0, other.Max().y - box.y},
                                     {0, other.y - box.Max().y},
                                     {other.Max().x - box.x, 0},
                                     {other.x - box.Max().x, 0}});
    }
    std::ranges::stable_sort(shifts, {}, [](Vec2 shift) { return glm::length(shift); });
    for (const Vec2& shift : shifts) {
        if (glm::length(shift) > most) break;
        const Rect moved{box.x + shift.x, box.y + shift.y, box.width, box.height};
        const bool inside = glm::all(glm::greaterThanEqual(moved.Min(), room.Min())) &&
                            glm::all(glm::lessThanEqual(moved.Max(), room.Max()));
        if (inside && ClearSpot::Hidden(moved, avoided) == 0) return moved;
    }
    return box;
}

// A box that lies clear of `avoided` in a narrow gap, moved to the middle of the gap, along each axis in turn, by no
// more than `most` each way: a notice squeezed between two rows keeps as much room from the one as from the other.
Rect MiddleOfTheGap(Rect box, const Rect& room, std::span<const Rect> avoided, float most, float step) {
    for (const Vec2& axis : {Vec2(0, 1), Vec2(1, 0)}) {
        const auto clearAt = [&](float shift) {
            const Rect moved{box.x + axis.x * shift, box.y + axis.y * shift, box.width, box.height};
            return glm::all(glm::greaterThanEqual(moved.Min(), room.Min())) &&
                   glm::all(glm::lessThanEqual(moved.Max(), room.Max())) && ClearSpot::Hidden(moved, avoided) == 0;
        };
        float low = 0, high = 0;
        while (low - step >= -most && clearAt(low - step)) low -= step;
        while (high + step <= most && clearAt(high + step)) high += step;
        // A gap wider than the search is no narrow one: the box stays where it was found.
        if (low - step < -most || high + step > most) continue;
        const float shift = (low + high) / 2;
        box = {box.x + axis.x * shift, box.y + axis.y * shift, box.width, box.height};
    }
    return box;
}

// The template's place for a notice is the middle of the screen, where a page's buttons and words often are. A new
// notice takes the place nearest to it, or to the notices already up, from which it and the ones that will rise above
// it hide no button and no word; failing that it wraps its text narrower and tries again. Once placed, it keeps its
// place as the newest, and the older ones rise above it. `others` are the notices already up, newest first. It wraps
// no narrower than a few lines: a long notice squeezed into a column reads a word or two a line. Where no place at
// such a width leaves everything in view, it lies over words rather than over a button, as few words as it can, out
// to the window's very edge if need be: a finger must still find every button. A notice `inDialog` looks inside the
// topmost dialog before anywhere else.
void PlaceClear(UIPSysFloatTips& page, const std::vector<Ref<UIPSysFloatTips>>& others, bool inDialog) {
    constexpr float MARGIN = 8, STEP = 12, NEAR = 4, STEP_INSIDE = 3;
    constexpr size_t MOST_LINES = 4;
    // How much of the canvas the HUD's bars take at the top and the bottom.
    constexpr float HUD_TOP = 96, HUD_BOTTOM = 124;
    constexpr float NARROWER[] = {560, 420, 320, 260, 200};
    const Ref<Node> node = page.NodeRef(), parent = node->Parent();
    if (!parent || !Canvas::Main()) return;
    Canvases::Layout();
    const float pixels = glm::length(Canvases::LocalToScreen(parent, {1, 0}) - Canvases::LocalToScreen(parent, {0, 0}));
    if (pixels <= 0) return;
    // A middle as it stands once popped in.
    const auto middle = [&](const Ref<Node>& tip) {
        return Canvases::LocalToScreen(parent, Vec2(tip->LocalPosition()) + tip->Rect().LocalRect().Center());
    };
    const Vec2 centre = middle(node);
    // Where the notices already up stand, and how high they reach once the new one is under them.
    Vec2 preferred = centre;
    float above = 0;
    size_t kept = 0;
    for (const Ref<UIPSysFloatTips>& other : others) {
        if (!other) continue;
        if (kept++ == 0) preferred = middle(other->NodeRef());
        above += other->pPixelHeight() * pixels;
        if (kept + 1 >= UIFloatTips::FLOAT_TIPS_MAX) break;
    }
    const Rect window = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    const Rect screen = Rect::FromCorners(Vec2(MARGIN * pixels), Vec2(Screen::Size()) - MARGIN * pixels);
    // Under a dialog the HUD has put its bars away, and brings them back when the dialog closes, perhaps while the
    // notice still stands: their bands at the top and the bottom are the last place to look. Beside the topmost
    // dialog is best of all, where a dialog that opens over it next hardly reaches.
    struct Room {
        Rect room;
        bool besideDialog;
        // Inside a dialog, whose gaps are narrow: places are tried on a finer grid, and the notice may come nearer to
        // what it leaves in view.
        bool inside = false;
    };
    std::vector<Room> rooms{{screen, false}};
    std::optional<Rect> dialog;
    if (const Ref<UIPageCore> top = UISystem::pPageController().GetTopModalPage()) {
        const Rect between =
            Rect::FromCorners(screen.Min() + Vec2(0, HUD_BOTTOM * pixels), screen.Max() - Vec2(0, HUD_TOP * pixels));
        rooms.insert(rooms.begin(), {between, false});
        dialog = ClearSpot::Extent(top->NodeRef());
        if (dialog) rooms.insert(rooms.begin(), {between, true});
        if (dialog && inDialog) {
            const Vec2 low = glm::max(dialog->Min(), between.Min()), high = glm::min(dialog->Max(), between.Max());
            if (glm::all(glm::lessThan(low, high)))
                rooms.insert(rooms.begin(), {Rect::FromCorners(low, high), false, true});
        }
    }
    // Pictures, plates and the rims of windows are left in view where there is room for that; buttons and words always.
    std::vector<Rect> seen, taken, takenNear, takenAndDialog;
    const auto keep = [&](ClearSpot::Keep what) {
        seen = ClearSpot::Taken({}, what);
        taken = seen;
        for (Rect& box : taken) box = Rect::FromCorners(box.Min() - MARGIN * pixels, box.Max() + MARGIN * pixels);
        takenNear = seen;
        for (Rect& box : takenNear) box = Rect::FromCorners(box.Min() - NEAR * pixels, box.Max() + NEAR * pixels);
        takenAndDialog = taken;
        if (dialog) takenAndDialog.push_back(*dialog);
    };
    keep(ClearSpot::Keep::All);

    struct Choice {
        Vec2 centre;
        float hidden;  // of what the pages must keep in view
        bool clear;    // of all that this room avoids
    };
    // The column that the notice and those above it take, from the notice's own middle, clear of `avoided`.
    const auto tryColumn = [&](const Room& room, std::span<const Rect> avoided, float height, float reach) {
        const Vec2 size(page.pPixelWidth() * pixels, reach);
        const Vec2 lift(0, (reach - height) / 2);
        const Vec2 found =
            NearestOnLines(preferred + lift, size, room.room, avoided, (room.inside ? STEP_INSIDE : STEP) * pixels);
        const Rect column = Rect::FromCorners(found - size / 2.0f, found + size / 2.0f);
        return std::pair{found - lift, column};
    };
    const auto fitter = node->Get<ContentSizeFitter>();
    const float natural = fitter ? fitter->MaxWidth() : 0;
    const auto wrap = [&](float width) {
        if (fitter && fitter->MaxWidth() != width) {
            fitter->SetMaxWidth(width);
            Layout::Rebuild(node);
        }
    };
    // Each width, from its own down to the narrowest at which it still reads as a sentence, tried in turn.
    const auto eachWidth = [&](const auto& tryAt) {
        wrap(natural);
        for (size_t narrower = 0; narrower <= std::size(NARROWER); ++narrower) {
            if (narrower > 0) {
                const float width = NARROWER[narrower - 1];
                if (!fitter || width >= page.pPixelWidth()) continue;
                wrap(width);
                if (page.SplitsAWord() || page.LineCount() > MOST_LINES) return false;
            }
            if (tryAt(page.pPixelHeight() * pixels)) return true;
        }
        return false;
    };
    std::optional<Choice> best;
    float bestWidth = natural;
    for (const ClearSpot::Keep what : {ClearSpot::Keep::All, ClearSpot::Keep::ButtonsAndWords}) {
        if (best && best->clear) break;
        if (what != ClearSpot::Keep::All) {
            // The place that hides least of everything is good enough while it hides no button and no word.
            wrap(bestWidth);
            const Vec2 half = Vec2(page.pPixelWidth(), page.pPixelHeight()) * pixels / 2.0f;
            const Rect box = Rect::FromCorners(best->centre - half, best->centre + half);
            if (ClearSpot::Hidden(box, ClearSpot::Taken({}, what)) == 0) break;
            keep(what);
            best.reset();
        }
        for (const Room& room : rooms) {
            const bool found = eachWidth([&](float height) {
                // Room for a full stack first, so that later notices find their place above this one.
                for (const float reach :
                     {std::max(height + above, height * UIFloatTips::FLOAT_TIPS_MAX), height + above}) {
                    const std::vector<Rect>& avoided = room.besideDialog ? takenAndDialog
                                                       : room.inside     ? takenNear
                                                                         : taken;
                    const auto [at, column] = tryColumn(room, avoided, height, reach);
                    Choice choice{at, ClearSpot::Hidden(column, taken), ClearSpot::Hidden(column, avoided) == 0};
                    if (room.inside && choice.clear) {
                        const Rect middle = MiddleOfTheGap(column, room.room, avoided, 6 * MARGIN * pixels, pixels);
                        choice.centre += middle.Center() - column.Center();
                    }
                    if (!best || choice.clear || choice.hidden < best->hidden) {
                        best = choice;
                        bestWidth = fitter ? fitter->MaxWidth() : 0;
                    }
                    if (choice.clear) return true;
                }
                return false;
            });
            if (found) break;
        }
    }
    std::vector<Rect> buttons, buttonsWithMargin, words;
    if (!best->clear) {
        const std::vector<bool> onButton = OnButtons(seen);
        for (size_t i = 0; i < seen.size(); ++i) {
            (onButton[i] ? buttons : words).push_back(seen[i]);
            if (onButton[i]) buttonsWithMargin.push_back(taken[i]);
        }
        wrap(bestWidth);
    }
    const Vec2 half = Vec2(page.pPixelWidth(), page.pPixelHeight()) * pixels / 2.0f;
    if (!best->clear && ClearSpot::Hidden(Rect::FromCorners(best->centre - half, best->centre + half), buttons) > 0) {
        // No place leaves everything in view, and the one that hides the least hides a button: the one that hides
        // none, with a margin if it can and without if it must, and the fewest words.
        std::vector<Room> overWords = rooms;
        overWords.push_back({window, false});
        std::optional<float> fewest;
        for (const std::vector<Rect>* avoided : {&buttonsWithMargin, &buttons}) {
            for (const Room& room : overWords) {
                eachWidth([&](float height) {
                    const auto [at, found] = tryColumn(room, *avoided, height, height);
                    Rect box = OffTheEdge(found, room.room, *avoided, 2 * STEP * pixels);
                    // Along the gap that it found, as near the middle as the buttons let it stand.
                    const float lowest = room.room.x, highest = room.room.Max().x - box.width;
                    if (lowest <= highest) {
                        Rect centred = box;
                        centred.x = std::clamp(preferred.x - box.width / 2, lowest, highest);
                        if (ClearSpot::Hidden(centred, *avoided) == 0) box = centred;
                    }
                    const float hidden = ClearSpot::Hidden(box, words);
                    // Over words, but not with its own: what it says must not be written over what the page says.
                    const Vec2 text = page.TextSize() * pixels / 2.0f;
                    const Rect lines = Rect::FromCorners(box.Center() - text, box.Center() + text);
                    const bool writtenOver = std::ranges::any_of(words, [&](const Rect& word) {
                        return ClearSpot::Hidden(lines, std::span(&word, 1)) >
                               0.33f * std::min(lines.width * lines.height, word.width * word.height);
                    });
                    if (!writtenOver && ClearSpot::Hidden(box, buttons) == 0 && (!fewest || hidden < *fewest)) {
                        fewest = hidden;
                        best = Choice{at + box.Center() - found.Center(), hidden, false};
                        bestWidth = fitter ? fitter->MaxWidth() : 0;
                    }
                    return false;
                });
            }
            if (fewest) break;
        }
    }
    wrap(bestWidth);
    node->Rect().SetAnchoredPosition(node->Rect().AnchoredPosition() + (best->centre - centre) / pixels);
}

// A tip stands where it was placed until it goes. A dialog that opens under it later, or a list that fills or a tab
// that changes there, may bring a button or words under it: then the tip has had its say, and goes as it would by age,
// rather than lie over what the player reads and taps next. How much of the dialog it hides, at its full size.
float HiddenOf(const UIPSysFloatTips& tip, const Ref<UIPageCore>& dialog) {
    const Ref<Node> node = tip.NodeRef(), parent = node->Parent();
    if (!parent) return 0;
    const Vec2 centre =
        Canvases::LocalToScreen(parent, Vec2(node->LocalPosition()) + node->Rect().LocalRect().Center());
    const float pixels = glm::length(Canvases::LocalToScreen(parent, {1, 0}) - Canvases::LocalToScreen(parent, {0, 0}));
    const Vec2 half = Vec2(tip.pPixelWidth(), tip.pPixelHeight()) * pixels / 2.0f;
    return ClearSpot::Hidden(Rect::FromCorners(centre - half, centre + half), ClearSpot::Taken(dialog->NodeRef()));
}

}  // namespace

void UIFloatTips::ShowFixedLine(std::string_view text) {
    PopAllTips();
    Show(text);
}

void UIFloatTips::ShowFixedLineDoNotHide(std::string_view text) {
    PopAllTips();
    ShowDoNotHide(text);
}

void UIFloatTips::Push(std::string_view text, bool doNotHide, bool inDialog) {
    constexpr int FRAMES_BEFORE_RESTACK = 3;
    if (text.empty()) return;
    const auto page = UISystem::AtomCreateAndGetUISysPage<UIPSysFloatTips>(FLOAT_TIPS_DLG_PAGENAME);
    if (!page) return Log::Error("[UIFloatTips] Can not create page:{}", FLOAT_TIPS_DLG_PAGENAME);
    page->SetText(text);
    page->Show();
    std::vector<Ref<UIPSysFloatTips>> others;
    for (auto tip = mFloatTipsList.rbegin(); tip != mFloatTipsList.rend(); ++tip) others.push_back(tip->mPage);
    PlaceClear(*page, others, inDialog);
    mFloatTipsList.push_back({page, doNotHide});
    page->InvokeNextFrame({page, [this] { DoMoveAllTips(); }}, FRAMES_BEFORE_RESTACK);
}

// The newest stays where its template put it, and the others stack upwards from it, edge to edge.
void UIFloatTips::DoMoveAllTips() {
    std::optional<float> top;
    for (auto tip = mFloatTipsList.rbegin(); tip != mFloatTipsList.rend(); ++tip) {
        if (!tip->mPage) continue;
        const float halfHeight = tip->mPage->pPixelHeight() / 2;
        const float y = top ? *top + halfHeight : tip->mPage->pRectTransform().AnchoredPosition().y;
        if (top) tip->mPage->AnimMove(y);
        top = y + halfHeight;
    }
    if (mFloatTipsList.size() > FLOAT_TIPS_MAX) PopTips();
}

void UIFloatTips::PopTips() {
    if (mFloatTipsList.empty()) return;
    if (const auto page = mFloatTipsList.front().mPage) page->Close();
    mFloatTipsList.erase(mFloatTipsList.begin());
}

void UIFloatTips::PopAllTips() {
    for (const TipInfo& tip : std::exchange(mFloatTipsList, {})) UISystem::DeleteUIPage(tip.mPage);
}

void UIFloatTips::DoUpdate(float deltaTime) {
    // Seconds between looks at what lies under each tip.
    constexpr float LOOK_EVERY = 0.2f;
    const Ref<UIPageCore> top = UISystem::pPageController().GetTopModalPage();
    for (TipInfo& tip : mFloatTipsList) {
        tip.mElapseTime += deltaTime;
        if (tip.mPage && !tip.mDoNotHide && tip.mElapseTime >= FLOAT_TIPS_LIFT_TIME)
            std::exchange(tip.mPage, {})->Close();
        // A tip that never expires leaves only when newer ones push it out.
        if (!tip.mPage || tip.mDoNotHide || (tip.mLooked && (tip.mSinceLook += deltaTime) < LOOK_EVERY)) continue;
        tip.mSinceLook = 0;
        const float hidden = top ? HiddenOf(*tip.mPage, top) : 0;
        // A dialog opened in the frame of the tip, by the same tap, is one it was placed for.
        if (!std::exchange(tip.mLooked, true)) {
            tip.mUnder = top;
            tip.mHidden = hidden;
        } else if (hidden > (top == tip.mUnder ? tip.mHidden : 0) + 1) {
            std::exchange(tip.mPage, {})->Close();
        }
    }
    std::erase_if(mFloatTipsList, [](const TipInfo& tip) { return !tip.mPage; });
}

}  // namespace tamwick
