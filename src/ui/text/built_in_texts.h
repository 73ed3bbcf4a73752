/*
 * Holds the texts needed before any table is loaded, one row for each key with its wording in
 * three languages, and picks the wording for a language.
 */
#pragma once

#include <string_view>

#include "foundation/ids.h"

namespace tamwick {

// A text of the pages that show before any table is loaded.
struct BuiltInText {
    // Views of string literals, which live as long as the program, so nothing here owns or frees
    // memory.
    std::string_view key, simplified, traditional, english;

    std::string_view In(ELangType language) const {
        if (language == ELangType::CHS) return simplified;
        // Any language other than the two Chinese ones gets the English text.
        return language == ELangType::ZHT ? traditional : english;
    }
};

// A {0} is filled in by whoever formats the text, so it has to stay in all three wordings of a
// row.
inline constexpr BuiltInText BUILT_IN_TEXTS[] = {
    {"UIPCheckUpdate.T1", "检查更新", "檢查更新", "CHECK FOR DATA"},
    {"UIPCheckUpdate.T2", "重试", "重試", "RETRY"},
    {"UIPCheckUpdate.T3", "更新失败，请重试", "更新失敗，請重試", "UPDATE FAILED, PLEASE RETRY"},
    {"UIPCheckUpdate.DiskFull", "磁盘已满：游戏需要{0}可用空间，请腾出空间后重试",
     "磁碟已滿：遊戲需要{0}可用空間，請騰出空間後重試",
     "THE DISK IS FULL: THE GAME NEEDS {0} FREE. MAKE ROOM, THEN RETRY"},
    {"UIPCheckUpdate.T4", "更新中 ", "更新中 ", "CHECKING... "},
    {"UIPCheckUpdate.T5", "完成 ", "完成 ", "COMPLETE "},
    {"UIPCheckUpdate.T6", "加载中 ", "載入中 ", "LOADING "},
    // The discovery's server does not answer; {0} is its address.
    {"UIPCheckUpdate.Unreachable", "无法连接服务器（{0}），正在重试……", "無法連線伺服器（{0}），正在重試……",
     "CANNOT REACH THE SERVER ({0}). TRYING AGAIN..."},
    {"UIPUpgrade.tip", "请更新到最新版本", "請更新到最新版本", "PLEASE UPDATE THE NEW VERSION"},
    {"UIPUpgrade.btn", "更新", "更新", "UPGRADE"},
    {"UIPClosedNotice.tip", "服务器维护中，请稍后再试。\n给您带来的不便，敬请谅解！",
     "伺服器維護中，請稍後再試。\n給您帶來的不便，敬請諒解！",
     "THE SERVER IS UNDER MAINTENANCE. PLEASE TRY AGAIN LATER."},
};

}  // namespace tamwick
