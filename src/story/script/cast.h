/*
 * Lists the parts of the story as constants, each pairing a text key with the NPCFigure method
 * that builds the figure. Staging a role calls that method on a new unit, while speech needs only
 * the key.
 */
#pragma once

#include <string_view>

#include "features/npc/actor/npc_figure.h"

namespace tamwick {

// A part in the story. `who` leads to its name, "Name_<who>", and its portraits, "<who>_<mood>".
struct Role {
    // A view, so the text has to outlive the role, as the literals below do.
    std::string_view who;
    // Staging a role calls this without a check, so a role left at null can only be a voice.
    void (NPCFigure::*makeFigure)() = nullptr;
};

// chapter.cpp uses the value as an index into its list of mood names, so a change here needs the
// same change there.
enum class Mood { Normal, Happy, Sleepy, Cry };

// docs/people.md has their names and looks.
namespace Cast {

inline constexpr Role Leo{"Leo", &NPCFigure::CreatePlotLeoGameObject};
// Shares `who` with Leo, so the name and portraits stay the same and only the figure differs.
inline constexpr Role LeoBathing{"Leo", &NPCFigure::CreatePlotLeo2GameObject};
inline constexpr Role MeiLa{"MeiLa", &NPCFigure::CreatePlotMeiLaGameObject};
inline constexpr Role MeiLaBathing{"MeiLa", &NPCFigure::CreatePlotMeiLa2GameObject};
inline constexpr Role ZhangLao{"ZhangLao", &NPCFigure::CreatePlotZhangLaoGameObject};
inline constexpr Role KaLuoEr{"KaLuoEr", &NPCFigure::CreatePlotKaLuoErGameObject};
inline constexpr Role ShiRuiKe{"ShiRuiKe", &NPCFigure::CreatePlotShiRuiKeGameObject};
inline constexpr Role DuoMa{"DuoMa", &NPCFigure::CreatePlotDuoMaGameObject};
inline constexpr Role HaiYa{"HaiYa", &NPCFigure::CreatePlotHaiYaGameObject};
inline constexpr Role PanXi{"PanXi", &NPCFigure::CreatePlotPanXiGameObject};
inline constexpr Role AiLiEr{"AiLiEr", &NPCFigure::CreatePlotAiLiErGameObject};
inline constexpr Role SaiBaSiDing{"SaiBaSiDing", &NPCFigure::CreatePlotSaiBaSiDingGameObject};
inline constexpr Role ChaEr{"ChaEr", &NPCFigure::CreatePlotChaErGameObject};
inline constexpr Role DanNiEr{"DanNiEr", &NPCFigure::CreatePlotDanNiErGameObject};
inline constexpr Role WeiErSen{"WeiErSen", &NPCFigure::CreatePlotWeiErSenGameObject};
inline constexpr Role LinBoShi{"LinBoShi", &NPCFigure::CreatePlotLinBoShiGameObject};
inline constexpr Role AnQiEr{"AnQiEr", &NPCFigure::CreatePlotNpc5GameObject};
inline constexpr Role Boat{"", &NPCFigure::CreatePlotBoatGameObject};

}  // namespace Cast
}  // namespace tamwick
