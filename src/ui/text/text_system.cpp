#include "ui/text/text_system.h"

#include "engine/base/log.h"
#include "foundation/game_config.h"
#include "foundation/simple_xml.h"
#include "player/player_mgr.h"
#include "ui/text/escapes.h"

namespace tamwick {
namespace {

struct BuiltInText {
    std::string_view key, simplified, traditional, english;

    std::string_view In(ELangType language) const {
        if (language == ELangType::CHS) return simplified;
        return language == ELangType::ZHT ? traditional : english;
    }
};

constexpr BuiltInText BUILT_IN_TEXTS[] = {
    {"UIPCheckUpdate.T1", "检查更新", "檢查更新", "CHECK FOR DATA"},
    {"UIPCheckUpdate.T2", "重试", "重試", "RETRY"},
    {"UIPCheckUpdate.T3", "更新失败，请重试", "更新失敗，請重試", "UPDATE FAILED,PLEASE RETRY"},
    {"UIPCheckUpdate.T4", "更新中 ", "更新中 ", "CHECKING... "},
    {"UIPCheckUpdate.T5", "完成 ", "完成 ", "COMPLETE "},
    {"UIPCheckUpdate.T6", "加载中 ", "加載中 ", "LOADING "},
    {"UIPUpgrade.tip", "请更新到最新版本", "請更新到最新版本", "PLEASE UPDATE THE NEW VERSION"},
    {"UIPUpgrade.btn", "更新", "更新", "UPGRADE"},
    {"UIPClosedNotice.tip", "服务器维护中，请稍后再试\n给您带来的不便，敬请谅解！",
     "服務器維護中，請稍後再試\n給您帶來的不便，敬請諒解！", "THE SERVER IS UNDER MAINTENANCE.PLEASE TRY AGAIN LATER."},
};

std::string LanguageCode(ELangType language) {
    switch (language) {
        case ELangType::CHS: return "CHS";
        case ELangType::ZHT: return "ZHT";
        case ELangType::ENG: return "ENG";
        default: return std::to_string(static_cast<int>(language));
    }
}

}  // namespace

std::string GameTextCollector::GetData(std::string_view key) const {
    const auto text = mTextDict.find(key);
    return text == mTextDict.end() ? "" : DecodeEscapes(text->second);
}

std::string GameTextCollector::GetData(std::string_view key, std::span<const FormatArg> args) const {
    return DecodeEscapes(StringEx::FormatList(GetData(key), args));
}

std::string GameTextCollector::GetTextStringById(std::string_view key) {
    const Dictionary& texts = TextSystem::instance().pGameText().GetTextDict();
    const auto text = texts.find(key);
    return text == texts.end() ? "" : text->second;
}

void GameTextCollector::LoadTextInner(ELangType language) {
    for (const BuiltInText& text : BUILT_IN_TEXTS) mTextDict.emplace(text.key, text.In(language));
}

void GameTextCollector::LoadConfig_Merge(const SimpleXml& reader, ELangType language) {
    LoadTextInner(language);
    for (const TableRow& row : reader.Rows()) {
        std::string key = row.String("string_id");
        if (!key.empty()) mTextDict.emplace(std::move(key), row.String("string_value"));
    }
}

void TextSystem::DoInitBuildIn() { mGameTextCollector.LoadTextInner(PlayerMgr::instance().pLanguage()); }

void TextSystem::DoInit() {
    if (!std::exchange(mIsInitialzied, true)) LoadAll(PlayerMgr::instance().pLanguage());
}

void TextSystem::DoReload(ELangType language) {
    ClearAll();
    LoadAll(language);
}

void TextSystem::DoTerminate() {
    ClearAll();
    mIsInitialzied = false;
}

void TextSystem::LoadAll(ELangType language) {
    if (language != PlayerMgr::instance().pLanguage()) PlayerMgr::instance().pLanguage(language);
    SimpleXml reader;
    if (!reader.Parse("TextAssets/Language/strings_" + LanguageCode(language), GameConfig::NeedLoadConfig)) {
        Log::Error("[TextSystem] Load GameText fail");
    }
    mGameTextCollector.LoadConfig_Merge(reader, language);
}

}  // namespace tamwick
