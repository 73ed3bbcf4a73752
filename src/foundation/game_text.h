#pragma once

#include "foundation/string_helper.h"

namespace tamwick {

// The text table of the player's language, which the UI layer owns.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::string GetData(std::string_view key) const = 0;
    virtual std::string GetData(std::string_view key, std::span<const FormatArg> args) const = 0;
};

namespace GameConfig {

// The source must outlive its use. Without one every text is empty.
void SetTextSource(const TextSource* source);

// The text of a key such as "Common.OfflineTip"; empty when there is none.
std::string GetString(std::string_view key);
std::string GetStringWithList(std::string_view key, std::span<const FormatArg> args);
// With the arguments in place of {0}, {1}...
template <class... Args>
std::string GetString(std::string_view key, const Args&... args) {
    return GetStringWithList(key, std::array{FormatArg(args)...});
}

// The names of the story's cast.
inline std::string GetName_Leo() { return GetString("Name_Leo"); }
inline std::string GetName_MeiLa() { return GetString("Name_MeiLa"); }
inline std::string GetName_ShiRuiKe() { return GetString("Name_ShiRuiKe"); }
inline std::string GetName_KaLuoEr() { return GetString("Name_KaLuoEr"); }
inline std::string GetName_ZhangLao() { return GetString("Name_ZhangLao"); }
inline std::string GetName_HaiYa() { return GetString("Name_HaiYa"); }
inline std::string GetName_AiLiEr() { return GetString("Name_AiLiEr"); }
inline std::string GetName_PanXi() { return GetString("Name_PanXi"); }
inline std::string GetName_AnQiEr() { return GetString("Name_AnQiEr"); }
inline std::string GetName_WeiErSen() { return GetString("Name_WeiErSen"); }
inline std::string GetName_YaLiKeSi() { return GetString("Name_YaLiKeSi"); }
inline std::string GetName_LinBoShi() { return GetString("Name_LinBoShi"); }
inline std::string GetName_ChaEr() { return GetString("Name_ChaEr"); }
inline std::string GetName_KaiEn() { return GetString("Name_KaiEn"); }
inline std::string GetName_GirlNPC2() { return GetString("Name_GirlNPC2"); }
inline std::string GetName_GirlNPC1() { return GetString("Name_GirlNPC1"); }
inline std::string GetName_SaiBaSiDing() { return GetString("Name_SaiBaSiDing"); }
inline std::string GetName_WuSuLa() { return GetString("Name_WuSuLa"); }
inline std::string GetName_DuoMa() { return GetString("Name_DuoMa"); }
inline std::string GetName_DanNiEr() { return GetString("Name_DanNiEr"); }

}  // namespace GameConfig
}  // namespace tamwick
